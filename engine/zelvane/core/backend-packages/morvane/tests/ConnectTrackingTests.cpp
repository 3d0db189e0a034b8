// The network statistics tracker and the social-network connect tracker, over a recording tracker.

#include "RecordingTracking.h"
#include "morvane/AppApi.h"
#include "morvane/CNetworkStatisticsTracker.h"
#include "morvane/CSocialNetworkConnectTracker.h"

#include <gtest/gtest.h>

using namespace Morvane;
using ClientServicesTest::SCall;
using Event = Http::IHttpStatisticsListener::SHttpStatisticsEvent;

namespace
{
class CNetwork : public INetworkTypeProvider
{
public:
    int GetNetworkType() const override { return type; }
    int type = 3;
};

class CClientTrackingTest : public ::testing::Test
{
protected:
    CClientTrackingTest()
    {
        mInit.mTracker = &mTracker;
        mInit.mTrackingRequestHandler = &mHandler;
        mInit.mIdGenerator = &mIds;
        mApi = std::make_unique<AppApi>(mInit);
    }
    ClientServicesTest::CRecordingTracker mTracker;
    CNullTrackingRequestHandler mHandler;
    CIdGenerator mIds;
    SApiInitData mInit;
    SRpcData mRpc;
    ClientServicesTest::CProviders mProviders;
    std::unique_ptr<AppApi> mApi;
};

class CNetworkStatisticsTest : public CClientTrackingTest
{
protected:
    void Request(int id, int durationMs, int kind = Http::IHttpStatisticsListener::EEventType_Succeeded,
                 int code = 0)
    {
        mStats.OnHttpStatisticsEvent(Event{Http::IHttpStatisticsListener::EEventType_Started, id, -1, "curl"});
        mProviders.ms += durationMs;
        mStats.OnHttpStatisticsEvent(Event{kind, id, code, "curl"});
    }
    // Sends what was counted: moves the clock past the interval.
    std::vector<SCall> Send()
    {
        mTracker.calls.clear();
        mProviders.secs += 61;
        mStats.UpdateAndSendNetworkStatisticsAfterInterval();
        return mTracker.calls;
    }
    CNetwork mNetwork;
    ClientServicesTest::CDevice mDevice;
    CNetworkStatisticsTracker mStats{mProviders, mProviders, mProviders, mProviders, mNetwork,
                                     mDevice,    *mApi,      mRpc,       600000,     60};
};

// The report's counters 0 to 10 (params 7 to 17).
std::vector<std::string> Counters(const SCall& call)
{
    return std::vector<std::string>(call.params.begin() + 7, call.params.end());
}
} // namespace

TEST_F(CNetworkStatisticsTest, LatenciesFallIntoTheirBucketsAtTheEdges)
{
    const struct
    {
        int latency;
        int bucket;
    } cases[] = {{0, 4}, {499, 4}, {500, 5}, {999, 5}, {1999, 6}, {2999, 7}, {3000, 8}, {9999, 9}, {10000, 10}};
    for (const auto& c : cases)
    {
        Request(1, c.latency);
        const std::vector<SCall> sent = Send();
        ASSERT_EQ(sent.size(), 1u) << c.latency;
        EXPECT_EQ(sent[0].method, "AppApi.trackNetworkStats");
        std::vector<std::string> expected(11, "0");
        expected[0] = "1";
        expected[c.bucket] = "1";
        EXPECT_EQ(Counters(sent[0]), expected) << c.latency;
    }
    EXPECT_EQ(mStats.GetStatististics().mCounters[0], 9) << "the all-networks record is never cleared";
}

TEST_F(CNetworkStatisticsTest, ReportCarriesTheNetworkAndTheOperatorCodes)
{
    mDevice.networkOperator = "2400";
    Request(1, 10);
    mNetwork.type = 0;
    Request(2, 10, Http::IHttpStatisticsListener::EEventType_Failed);
    const std::vector<SCall> sent = Send();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].params[4], "\"\"") << "type 0 goes first, with an empty name";
    EXPECT_EQ(sent[1].params[4], "\"wifi\"");
    EXPECT_EQ(sent[1].params[5], "\"240\"");
    EXPECT_EQ(sent[1].params[6], "\"0\"");
    EXPECT_EQ(sent[0].params[8], "1") << "the failure";
    EXPECT_EQ(sent[1].params[0], "2");
    EXPECT_EQ(sent[1].params[1], "77");
    EXPECT_EQ(sent[1].params[2], "\"inst-1\"");
    EXPECT_EQ(sent[1].priority, ITrackingLog::EPriority_1);
    EXPECT_TRUE(Send().empty()) << "the per-network records were cleared";
}

TEST_F(CNetworkStatisticsTest, NothingIsSentBeforeTheIntervalHasPassed)
{
    Request(1, 10);
    mProviders.secs += 60;
    mStats.UpdateAndSendNetworkStatisticsAfterInterval();
    EXPECT_TRUE(mTracker.calls.empty());
    EXPECT_EQ(Send().size(), 1u);
}

TEST_F(CNetworkStatisticsTest, RequestThatNeverEndsCountsAsTimeOutAfterTheLimit)
{
    mStats.OnHttpStatisticsEvent(Event{Http::IHttpStatisticsListener::EEventType_Started, 5, -1, "curl"});
    EXPECT_TRUE(Send().empty()) << "only pending requests send nothing";
    mProviders.ms += 600000;
    Request(6, 0);
    EXPECT_EQ(mStats.GetStatististics().mCounters[2], 0) << "600000 ms is not yet too old";
    mProviders.ms += 1;
    mStats.OnHttpStatisticsEvent(Event{Http::IHttpStatisticsListener::EEventType_Started, 7, -1, "curl"});
    const std::vector<SCall> sent = Send();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> expected(11, "0");
    expected[0] = "1";
    expected[2] = "1";
    expected[4] = "1";
    expected[10] = "1";
    EXPECT_EQ(Counters(sent[0]), expected);
}

TEST_F(CNetworkStatisticsTest, UnknownRequestIdCountsNothing)
{
    mStats.OnHttpStatisticsEvent(Event{Http::IHttpStatisticsListener::EEventType_Succeeded, 42, 7, "curl"});
    EXPECT_TRUE(mTracker.calls.empty()) << "no error report either";
    EXPECT_TRUE(Send().empty());
    EXPECT_EQ(mStats.GetStatististics().mCounters[0], 0);
}

TEST_F(CNetworkStatisticsTest, ErrorReportMarksEachChangeOfTheResultCode)
{
    for (int i = 0; i < 4; ++i)
        Request(i, 10);
    EXPECT_TRUE(mTracker.calls.empty()) << "code 0 repeats the initial code";
    for (int i = 10; i < 13; ++i)
        Request(i, 10, Http::IHttpStatisticsListener::EEventType_Failed, 7);
    ASSERT_EQ(mTracker.calls.size(), 1u);
    EXPECT_EQ(mTracker.calls[0].method, "AppApi.trackNetworkRequestError");
    EXPECT_EQ(std::vector<std::string>(mTracker.calls[0].params.begin() + 4, mTracker.calls[0].params.end()),
              (std::vector<std::string>{"\"curl\"", "0", "4", "7"}));
    Request(20, 10);
    ASSERT_EQ(mTracker.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(mTracker.calls[1].params.begin() + 4, mTracker.calls[1].params.end()),
              (std::vector<std::string>{"\"curl\"", "7", "3", "0"}));
}

namespace
{
class CConnectTrackerTest : public CClientTrackingTest
{
protected:
    std::unique_ptr<CSocialNetworkConnectTracker> Make()
    {
        return std::make_unique<CSocialNetworkConnectTracker>(mProviders, mProviders, mProviders, mProviders, *mApi,
                                                              mRpc);
    }
};
} // namespace

TEST_F(CConnectTrackerTest, ReasonTexts)
{
    const char* const expected[] = {"user_clicked_connect",     "automatic_on_startup",
                                    "reconnect_after_failure",  "user_reconnect_no_session",
                                    "user_connect_preferred_network", "user_reconnect_on_focus",
                                    "user_connect_fallback",    "unknown"};
    for (int reason = 0; reason < 8; ++reason)
        EXPECT_STREQ(CSocialNetworkConnectTracker::GetConnectReasonText(reason), expected[reason]);
    EXPECT_STREQ(CSocialNetworkConnectTracker::GetConnectReasonText(-1), "unknown");
}

TEST_F(CConnectTrackerTest, ResultBeforeAnyTriggerCarriesTheConstructionFunnel)
{
    auto tracker = Make();
    mProviders.secs += 5;
    tracker->OnVelkConnectResult(ISocialNetworkConnectTracker::EConnectResult_Failure, 403, "denied");
    ASSERT_EQ(mTracker.calls.size(), 1u);
    const SCall& call = mTracker.calls[0];
    EXPECT_EQ(call.method, "AppApi.trackSocialNetworkConnectionResult2");
    EXPECT_EQ(std::vector<std::string>(call.params.begin() + 3, call.params.end()),
              (std::vector<std::string>{"1700000005", "7", "\"inst-11700000000\"", "\"result_velk\"", "1", "403",
                                        "\"denied\""}));
}

TEST_F(CConnectTrackerTest, FunnelRunsFromTriggerThroughStartToResult)
{
    auto tracker = Make();
    mProviders.secs += 10;
    tracker->OnConnectTriggeredFromGame(ISocialNetworkConnectTracker::EGui_Automatic,
                                        ISocialNetworkConnectTracker::EGuiElement_Reconnect,
                                        ISocialNetworkConnectTracker::EConnectReason_Focus);
    tracker->OnConnectStarted(SignInNetwork_Facebook);
    tracker->OnSocialNetworkConnectResult(ISocialNetworkConnectTracker::EConnectResult_Success, 0, nullptr,
                                          "facebook", "9.1");
    EXPECT_EQ(mTracker.Methods(),
              (std::vector<std::string>{"AppApi.trackSocialNetworkConnectionTriggeredFromGame",
                                        "AppApi.trackSocialNetworkConnectionStarted2",
                                        "AppApi.trackSocialNetworkConnectionResult2",
                                        "AppApi.trackClientModuleVersion"}));
    const std::string funnel = "\"inst-11700000010\"";
    EXPECT_EQ(std::vector<std::string>(mTracker.calls[0].params.begin() + 4, mTracker.calls[0].params.end()),
              (std::vector<std::string>{funnel, "\"user_reconnect_on_focus\"", "1", "40"}));
    EXPECT_EQ(std::vector<std::string>(mTracker.calls[1].params.begin() + 4, mTracker.calls[1].params.end()),
              (std::vector<std::string>{"\"internal\"", "0", funnel}));
    EXPECT_EQ(std::vector<std::string>(mTracker.calls[2].params.begin() + 4, mTracker.calls[2].params.end()),
              (std::vector<std::string>{"0", funnel, "\"result_socialnetwork\"", "0", "0", "\"\""}));
    EXPECT_EQ(std::vector<std::string>(mTracker.calls[3].params.begin() + 4, mTracker.calls[3].params.end()),
              (std::vector<std::string>{"\"facebook\"", "\"9.1\""}));
}

TEST_F(CConnectTrackerTest, FailedSessionReportsTheTokenFailureWithAnEmptyMessage)
{
    auto tracker = Make();
    tracker->OnSocialNetworkConnectResult(ISocialNetworkConnectTracker::EConnectResult_Failure, 12, nullptr,
                                          nullptr, "9.1");
    EXPECT_EQ(mTracker.Methods(), (std::vector<std::string>{"AppApi.trackSocialNetworkConnectionResult2",
                                                            "AppApi.trackRequestAuthTokenFailed"}))
        << "no module version without a module name";
    EXPECT_EQ(std::vector<std::string>(mTracker.calls[1].params.begin() + 4, mTracker.calls[1].params.end()),
              (std::vector<std::string>{"12", "\"\""}));
}
