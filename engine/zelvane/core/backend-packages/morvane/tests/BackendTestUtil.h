#pragma once

// What the backend client's tests share: a loopback server, the real HTTP client and JSON-RPC
// sender over it, the init data and endpoint of the generated clients, a clock the test moves,
// and a temporary folder.

#include "core/CHttpCurlAsyncSender.h"
#include "core/CJsonRpcSender.h"
#include "morvane/CCoreUserId.h"
#include "morvane/RpcData.h"
#include "morvane/TimeProvider.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace BackendTest
{
class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return mMs; }
    long long GetSecsSince1970() const override { return mSecs; }
    long long mMs = 0;
    long long mSecs = 1700000000;
};

class CUser : public Morvane::ICoreUserIdProvider
{
public:
    Morvane::CCoreUserId GetCoreUserId() const override { return mId; }
    Morvane::CCoreUserId mId = 0;
};

class CBackendTest : public ::testing::Test
{
protected:
    // Made here rather than in SetUp, so that members of derived fixtures get working init data.
    CBackendTest()
    {
        EXPECT_TRUE(mServer.IsRunning());
        mClient = Http::CHttpCurlAsyncSender::Create(4, nullptr);
        if (mClient == nullptr)
        {
            ADD_FAILURE() << "no HTTP client";
            std::abort();
        }
        mSender = new JsonRpc::CSender(*mClient, false, 10, nullptr);
        mInit.mSender = mSender;
        mInit.mIdGenerator = &mIds;
        mRpc.mHost = "127.0.0.1";
        mRpc.mPath = "rpc";
        mRpc.mPort = mServer.Port();
    }
    ~CBackendTest() override
    {
        delete mSender;
        Http::CHttpCurlAsyncSender::Destroy();
    }

    // One frame of the pump: queued calls leave, finished answers are delivered.
    void Pump()
    {
        mSender->SendAll(false);
        mClient->Poll();
    }
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 15000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end)
        {
            Pump();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Pumps until the server has seen count requests and a little longer, so their answers arrive.
    void PumpRequests(size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return mServer.Requests().size() >= count; })) << "waiting for " << count;
        for (int i = 0; i < 30; ++i)
        {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }

    TestSupport::CLoopbackHttpServer mServer;
    TestSupport::CTempFolder mFolder{"backend"};
    Http::CHttpCurlAsyncSender* mClient = nullptr;
    JsonRpc::CSender* mSender = nullptr;
    Morvane::CIdGenerator mIds;
    Morvane::SApiInitData mInit;
    Morvane::SRpcData mRpc;
    CClock mClock;
    CUser mUser;
};

// Two different texts prefix + n + suffix with one name id, found by a birthday search.
std::pair<std::string, std::string> CollidingNames(const std::string& prefix, const std::string& suffix);
} // namespace BackendTest
