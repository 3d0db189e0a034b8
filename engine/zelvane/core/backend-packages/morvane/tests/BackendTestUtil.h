#pragma once

// What the backend client's tests share: a loopback server, the real HTTP client and JSON-RPC
// sender over it, the init data and endpoint of the generated clients, a clock the test moves,
// and a temporary folder.

#include "core/CHttpCurlAsyncSender.h"
#include "core/CJsonRpcSender.h"
#include "morvane/CCoreUserId.h"
#include "morvane/RpcData.h"
#include "morvane/CTracker.h"
#include "morvane/CTrackingLog.h"
#include "morvane/TimeProvider.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>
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
    explicit CBackendTest(int timeoutSeconds = 10)
    {
        EXPECT_TRUE(mServer.IsRunning());
        mClient = Http::CHttpCurlAsyncSender::Create(4, nullptr);
        if (mClient == nullptr)
        {
            ADD_FAILURE() << "no HTTP client";
            std::abort();
        }
        mSender = new JsonRpc::CSender(*mClient, false, timeoutSeconds, nullptr);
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

// The whole fire-and-forget path over the fake backend: the generated clients' init data carry a
// real tracker over a tracking log in the temporary folder, on the test's clock.
class CTrackingTest : public CBackendTest
{
protected:
    explicit CTrackingTest(int timeoutSeconds = 10) : CBackendTest(timeoutSeconds)
    {
        mLog.reset(Morvane::CTrackingLogFactory::Open(mLogPath.c_str(), Morvane::ITrackingLog::EMode_OpenOrCreate));
        mTracker = std::make_unique<Morvane::CTracker>(*mSender, mRpc, *mLog, mClock);
        mInit.mTracker = mTracker.get();
        mInit.mTrackingRequestHandler = &mNullHandler;
    }
    ~CTrackingTest() override
    {
        mTracker.reset();
        mLog->Close();
    }

    // One sending of the tracker, pumped until its answers are in; the number of requests sent.
    int PublishAndWait()
    {
        const int sent = mTracker->PublishTracking();
        if (sent > 0)
        {
            EXPECT_TRUE(PumpUntil([&] { return mTracker->GetBundleInFlight() < 0; })) << "the bundle's answers";
        }
        return sent;
    }
    // Sends until nothing more leaves now (the log is empty, or a failure set a wait).
    void Drain()
    {
        for (int i = 0; i < 1000 && PublishAndWait() > 0; ++i)
        {
        }
    }
    // The method and parameters (compact JSON each) of every message the backend answered, in the
    // order the calls were made (by "id").
    std::vector<std::pair<std::string, std::vector<std::string>>> DeliveredCalls() const
    {
        std::vector<TestSupport::SRpcCall> calls = mBackend.Delivered();
        std::stable_sort(calls.begin(), calls.end(),
                         [](const TestSupport::SRpcCall& a, const TestSupport::SRpcCall& b) { return a.id < b.id; });
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const TestSupport::SRpcCall& call : calls)
            out.emplace_back(call.method, call.Params());
        return out;
    }

    TestSupport::CFakeBackend mBackend{mServer};
    std::string mLogPath = mFolder.Path() + "tracking.dat";
    std::unique_ptr<Morvane::CTrackingLog> mLog;
    std::unique_ptr<Morvane::CTracker> mTracker;
    Morvane::CNullTrackingRequestHandler mNullHandler;
};

// Two different texts prefix + n + suffix with one name id, found by a birthday search.
std::pair<std::string, std::string> CollidingNames(const std::string& prefix, const std::string& suffix);
} // namespace BackendTest
