#include "core/CHttpCurlAsyncSender.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonRpcSender.h"
#include "morvane/AppTimeApi.h"
#include "testsupport/CLoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Morvane::AppTimeApi;
using Morvane::SRpcError;
using TestSupport::CLoopbackHttpServer;
using TestSupport::SMethodScript;
using TestSupport::SRecordedRequest;
using TestSupport::SReply;

namespace
{
struct SCall
{
    int id;
    bool success;
    long long time;
    int kind;
    int code;
    std::string message;
};

class CTimeListener : public Morvane::IAppTimeApiGetServerTimeResponseListener
{
public:
    void onGetServerTimeSuccess(int requestId, long long time) override
    {
        mCalls.push_back(SCall{requestId, true, time, -1, 0, ""});
    }
    void onGetServerTimeFailed(int requestId, const SRpcError& error) override
    {
        mCalls.push_back(
            SCall{requestId, false, 0, error.mKind, error.mCode, error.mMessage.mText ? error.mMessage.mText : "<none>"});
    }
    std::vector<SCall> mCalls;
};

// Stands in for the persistent tracker: keeps what it is given.
class CKeepingTracker : public Morvane::ITracker
{
public:
    int AddRequest(const JsonRpc::CRequest& request, Morvane::ITrackingLog::EPriority priority) override
    {
        mBodies.push_back(request.mBody.mText);
        mPriorities.push_back(priority);
        return 0;
    }
    int PublishTracking() override { return 0; }
    std::vector<std::string> mBodies;
    std::vector<int> mPriorities;
};

class CKeepingHandler : public Morvane::ITrackingRequestHandler
{
public:
    void AddRequest(const Json::CJsonNode& message, const CVector<Morvane::STrackingParamInfo>& parameters) override
    {
        mMessages.push_back(Json::CJsonEncoder::Encode(message).mText);
        mParameterCounts.push_back(parameters.GetSize());
    }
    std::vector<std::string> mMessages;
    std::vector<int> mParameterCounts;
};

class AppTimeApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mServer.IsRunning());
        mClient = Http::CHttpCurlAsyncSender::Create(4, nullptr);
        ASSERT_NE(mClient, nullptr);
        mSender = new JsonRpc::CSender(*mClient, false, 10, nullptr);
        mInit.mSender = mSender;
        mInit.mTracker = &mTracker;
        mInit.mIdGenerator = &mIds;
        mInit.mTrackingRequestHandler = &mHandler;
        mApi = new AppTimeApi(mInit);
        mRpc.mHost = "127.0.0.1";
        mRpc.mPath = "/rpc";
        mRpc.mPort = mServer.Port();
    }
    void TearDown() override
    {
        delete mApi;
        delete mSender;
        Http::CHttpCurlAsyncSender::Destroy();
    }

    // One frame of the pump: the sender's SendAll, then the client's Poll, until count calls came.
    bool Pump(size_t count)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end)
        {
            mSender->SendAll(false);
            mClient->Poll();
            if (mListener.mCalls.size() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    CLoopbackHttpServer mServer;
    Http::CHttpCurlAsyncSender* mClient = nullptr;
    JsonRpc::CSender* mSender = nullptr;
    CKeepingTracker mTracker;
    CKeepingHandler mHandler;
    Morvane::CIdGenerator mIds;
    Morvane::SApiInitData mInit;
    Morvane::SRpcData mRpc;
    AppTimeApi* mApi = nullptr;
    CTimeListener mListener;
};

TEST_F(AppTimeApiTest, TwoCallsInOneFrameGoInOneRequestAndEachAnswerCarriesItsOwnId)
{
    mServer.Script("AppTimeApi.getServerTime", SMethodScript{"1767000000123", "", false, false});
    const int first = mApi->getServerTime(mRpc, mListener);
    const int second = mApi->getServerTime(mRpc, mListener);
    EXPECT_EQ(second, first + 1);
    ASSERT_TRUE(Pump(2));
    ASSERT_EQ(mServer.Requests().size(), 1u);
    const SRecordedRequest request = mServer.Requests()[0];
    EXPECT_EQ(request.target, "/rpc");
    EXPECT_EQ(request.body, "[{\"jsonrpc\":\"2.0\",\"method\":\"AppTimeApi.getServerTime\",\"params\":[],\"id\":1},"
                            "{\"jsonrpc\":\"2.0\",\"method\":\"AppTimeApi.getServerTime\",\"params\":[],\"id\":2}]");
    std::vector<int> ids;
    for (const SCall& call : mListener.mCalls)
    {
        ids.push_back(call.id);
        EXPECT_TRUE(call.success);
        EXPECT_EQ(call.time, 1767000000123LL);
    }
    EXPECT_EQ(ids, (std::vector<int>{first, second}));
}

TEST_F(AppTimeApiTest, EveryAnswerEndsInExactlyOneCallback)
{
    mServer.Route("/slow", [](const SRecordedRequest&) {
        SReply reply;
        reply.delayMs = 3000;
        return reply;
    });
    mServer.Route("/html", [](const SRecordedRequest&) {
        SReply reply;
        reply.contentType = "text/html";
        reply.body = "<html>";
        return reply;
    });
    struct SCase
    {
        const char* name;
        SMethodScript script;
        const char* path;
        bool success;
        long long time;
        int kind;
        int code;
        const char* message;
    } cases[] = {
        {"integer", {"42", "", false, false}, "/rpc", true, 42, -1, 0, ""},
        {"text result", {"\"soon\"", "", false, false}, "/rpc", true, 0, -1, 0, ""},
        {"no result", {"1", "", false, true}, "/rpc", false, 0, SRpcError::EKind_Other, 0, "<none>"},
        {"error", {"", "{\"code\":17,\"message\":\"session expired\"}", false, false}, "/rpc", false, 0,
         SRpcError::EKind_ServerError, 17, "session expired"},
        {"wrong content type", {"1", "", false, false}, "/html", false, 0, SRpcError::EKind_Other, 0, "<none>"},
        {"missing element", {"1", "", true, false}, "/rpc", false, 0, SRpcError::EKind_Other, 0, "<none>"},
    };
    for (const SCase& c : cases)
    {
        mListener.mCalls.clear();
        mServer.Script("AppTimeApi.getServerTime", c.script);
        Morvane::SRpcData rpc = mRpc;
        rpc.mPath = c.path;
        const int id = mApi->getServerTime(rpc, mListener);
        ASSERT_TRUE(Pump(1)) << c.name;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mClient->Poll();
        ASSERT_EQ(mListener.mCalls.size(), 1u) << c.name;
        const SCall& call = mListener.mCalls[0];
        EXPECT_EQ(call.id, id) << c.name;
        EXPECT_EQ(call.success, c.success) << c.name;
        EXPECT_EQ(call.time, c.time) << c.name;
        EXPECT_EQ(call.kind, c.kind) << c.name;
        EXPECT_EQ(call.code, c.code) << c.name;
        EXPECT_EQ(call.message, c.message) << c.name;
    }

    // A time-out is kind 0; a removed call kind 2.
    JsonRpc::CSender quick(*mClient, false, 1, nullptr);
    Morvane::SApiInitData init = mInit;
    init.mSender = &quick;
    AppTimeApi api(init);
    Morvane::SRpcData slow = mRpc;
    slow.mPath = "/slow";
    mListener.mCalls.clear();
    const int late = api.getServerTime(slow, mListener);
    const int removed = api.getServerTime(mRpc, mListener);
    quick.RemoveRequest(removed);
    quick.SendAll(false);
    ASSERT_TRUE(Pump(2));
    ASSERT_EQ(mListener.mCalls.size(), 2u);
    EXPECT_EQ(mListener.mCalls[0].id, removed);
    EXPECT_EQ(mListener.mCalls[0].kind, SRpcError::EKind_Other);
    EXPECT_EQ(mListener.mCalls[1].id, late);
    EXPECT_EQ(mListener.mCalls[1].kind, SRpcError::EKind_TimedOut);
}

TEST_F(AppTimeApiTest, TheSessionKeyTravelsEscapedInTheQueryOnlyWhenThereIsOne)
{
    mApi->getServerTime(mRpc, mListener);
    ASSERT_TRUE(Pump(1));
    mRpc.mSessionKey = "k&y z";
    mApi->getServerTime(mRpc, mListener);
    ASSERT_TRUE(Pump(2));
    ASSERT_EQ(mServer.Requests().size(), 2u);
    EXPECT_EQ(mServer.Requests()[0].target, "/rpc");
    EXPECT_EQ(mServer.Requests()[1].target, "/rpc?_session=k%26y%20z");
}

TEST_F(AppTimeApiTest, ACallWithoutListenerGoesToTheTrackerAndSendsNothing)
{
    EXPECT_EQ(mApi->getServerTime(mRpc, Morvane::ITrackingLog::EPriority_1, nullptr), 0);
    mSender->SendAll(true);
    mClient->Poll();
    ASSERT_EQ(mTracker.mBodies.size(), 1u);
    EXPECT_EQ(mTracker.mBodies[0], "{\"jsonrpc\":\"2.0\",\"method\":\"AppTimeApi.getServerTime\",\"params\":[],\"id\":1}");
    EXPECT_EQ(mTracker.mPriorities, (std::vector<int>{1}));
    EXPECT_EQ(mHandler.mMessages, mTracker.mBodies);
    EXPECT_EQ(mHandler.mParameterCounts, (std::vector<int>{0}));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(AppTimeApiTest, AListenerHearsNothingOnceItsClientIsGone)
{
    mServer.Hold();
    mApi->getServerTime(mRpc, mListener);
    mSender->SendAll(false);
    ASSERT_TRUE(mServer.WaitForRequests(1, 10000));
    delete mApi;
    mApi = nullptr;
    mServer.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    mClient->Poll();
    EXPECT_TRUE(mListener.mCalls.empty());
}

TEST_F(AppTimeApiTest, ACallbackMayDeleteTheClientThatCalledIt)
{
    // The listener owns the client, as a sign-in context owns its connector's clients, and drops it
    // from its callback: nothing of the client may be touched after that, for a success or a failure.
    struct CDeletingListener : Morvane::IAppTimeApiGetServerTimeResponseListener
    {
        void onGetServerTimeSuccess(int, long long) override { Drop(); }
        void onGetServerTimeFailed(int, const SRpcError&) override { Drop(); }
        void Drop()
        {
            delete mOwned;
            mOwned = nullptr;
            ++mCalls;
        }
        AppTimeApi* mOwned = nullptr;
        int mCalls = 0;
    };
    for (const char* error : {"", "{\"code\":7}"})
    {
        SMethodScript answer;
        answer.result = "1700000000123";
        answer.error = error;
        mServer.Script("AppTimeApi.getServerTime", answer);
        CDeletingListener listener;
        listener.mOwned = new AppTimeApi(mInit);
        listener.mOwned->getServerTime(mRpc, listener);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (listener.mCalls == 0 && std::chrono::steady_clock::now() < end)
        {
            mSender->SendAll(false);
            mClient->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(listener.mCalls, 1) << answer.error;
        delete listener.mOwned;
    }
}
} // namespace
