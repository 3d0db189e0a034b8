/*
 * Runs tracking calls through the API, the log on disk, the tracker and a fake backend, and checks
 * what arrives and when. A call stores a record in a bundle; PublishAndWait then tries to send one
 * bundle and gives the number of records in it, also when the sending fails. A failed bundle stays
 * open and the tracker waits before it sends again, so the tests move mClock by hand to pass or
 * just miss that wait. Log, tracker, clock and backend are shared members that come from the base
 * fixture.
 */
#include "BackendTestUtil.h"
#include "core/CLogCapture.h"
#include "morvane/AppApi.h"
#include "testsupport/FakeBackendServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace Morvane;
using TestSupport::EFault;

class TrackerTest : public BackendTest::CTrackingTest
{
protected:
    // A client time-out of two seconds, so that a slow answer is late within the test.
    TrackerTest() : CTrackingTest(2) { TestSupport::AddTrackingServices(mBackend); }

    void Shown(int gui) { mApi.trackGuiShown2(mRpc, 2, 77, "install", mClock.mSecs, gui); }
    std::vector<std::string> DeliveredMethods() const
    {
        std::vector<std::string> methods;
        for (const auto& call : DeliveredCalls())
            methods.push_back(call.first);
        return methods;
    }
    // Counts bundles that are open or in flight; 0 means that everything stored has been sent and
    // completed.
    int OpenBundles() const
    {
        int open = 0;
        for (int i = 0; i < mLog->GetBundleCount(); ++i)
            open += mLog->GetBundleMeta(i).mState != CTrackingLog::EState_Free ? 1 : 0;
        return open;
    }

    AppApi mApi{mInit};
};

TEST_F(TrackerTest, ACallMadeOfflineIsStoredAtOnceAndDeliveredWithoutItsSessionOnceTheBackendIsBack)
{
    // The key is set just for the call and changed before the sending, so a key kept with the
    // record would show in the requests checked below.
    mBackend.SetOffline(true);
    mRpc.mSessionKey = "secret-key";
    EXPECT_EQ(mApi.trackGuiShown2(mRpc, 2, 77, "install", mClock.mSecs, 5), 0);
    mRpc.mSessionKey = "";
    // In the files before anything is sent.
    {
        // A second log on the same path reads what the files hold, not what mLog has in memory.
        std::unique_ptr<CTrackingLog> reopened(CTrackingLog::Open(mLogPath.c_str(), ITrackingLog::EMode_OpenOrCreate));
        ASSERT_EQ(reopened->GetBundleCount(), 1);
        EXPECT_EQ(reopened->GetBundleMeta(0).mRecordCount, 1);
        EXPECT_EQ(reopened->GetBundleMeta(0).mPriority, 1);
        reopened->Close();
    }
    // The result counts records sent, not delivered: it is 1 although the backend is offline.
    EXPECT_EQ(PublishAndWait(), 1);
    EXPECT_EQ(mTracker->GetWait(), 1);
    EXPECT_EQ(OpenBundles(), 1);
    mBackend.SetOffline(false);
    // A sending needs more seconds since the last one than the wait. With a wait of 1, one second
    // is refused (1 > 1 fails) and two are enough.
    mClock.mSecs += 1;
    EXPECT_EQ(PublishAndWait(), 0); // not more than the wait yet
    mClock.mSecs += 1;
    EXPECT_EQ(PublishAndWait(), 1);
    EXPECT_EQ(OpenBundles(), 0);
    EXPECT_EQ(DeliveredMethods(), std::vector<std::string>{"AppApi.trackGuiShown2"});
    for (const TestSupport::SRpcCall& call : mBackend.Calls())
    {
        EXPECT_EQ(call.path, "/rpc");
        EXPECT_EQ(call.query, "");
    }
    // A success clears the wait: the next record goes at once.
    EXPECT_EQ(mTracker->GetWait(), -1);
    // The clock has not moved since the last sending: 0 seconds is still more than the cleared
    // wait of -1.
    Shown(6);
    EXPECT_EQ(PublishAndWait(), 1);
    EXPECT_EQ(mBackend.Delivered().size(), 2u);
}

TEST_F(TrackerTest, FailuresInARowWaitLongerEachTimeUpToAnHour)
{
    mBackend.SetOffline(true);
    Shown(1);
    // The wait doubles with each failure until the cap: after 2048 comes 3600, not 4096, and it
    // stays there.
    const long long waits[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 3600, 3600};
    for (size_t i = 0; i < sizeof(waits) / sizeof(waits[0]); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(PublishAndWait(), 1);
        ASSERT_EQ(mTracker->GetWait(), waits[i]);
        // Each round moves the clock by the wait plus one second, so the next round's sending is
        // the first one allowed.
        mClock.mSecs += waits[i];
        ASSERT_EQ(PublishAndWait(), 0) << "sent after exactly the wait";
        mClock.mSecs += 1;
    }
    mBackend.SetOffline(false);
    EXPECT_EQ(PublishAndWait(), 1);
    EXPECT_EQ(mBackend.Delivered().size(), 1u);
    // After a success a new failure starts again at one second.
    mBackend.SetOffline(true);
    Shown(2);
    EXPECT_EQ(PublishAndWait(), 1);
    EXPECT_EQ(mTracker->GetWait(), 1);
}

TEST_F(TrackerTest, AClockSetBackHoldsTheSendingsUntilItIsPastTheLastOneAgain)
{
    Shown(1);
    ASSERT_EQ(PublishAndWait(), 1);
    const long long sentAt = mTracker->GetLastSending();
    Shown(2);
    // The cleared wait of -1 must be exceeded here too: -100 and -1 seconds since the last sending
    // are held, 0 goes.
    mClock.mSecs = sentAt - 100;
    EXPECT_EQ(PublishAndWait(), 0);
    mClock.mSecs = sentAt - 1;
    EXPECT_EQ(PublishAndWait(), 0);
    mClock.mSecs = sentAt;
    EXPECT_EQ(PublishAndWait(), 1);
    EXPECT_EQ(mBackend.Delivered().size(), 2u);
}

TEST_F(TrackerTest, ABundleWithAnErrorAnswerIsSentAgainWholeWithTheRecordsAddedMeanwhile)
{
    // The second answer of the three is an error; the answers come in reverse order, matched by id.
    TestSupport::SFaultPlan plan;
    // One scripted fault hits the first interaction call; the script is then used up, so the
    // second sending succeeds.
    plan.scripted = {EFault::ErrorElement};
    mBackend.SetFaultPlan("AppApi.trackGuiInteraction2", plan);
    mBackend.SetReverseAnswers(true);
    mApi.trackGuiShown2(mRpc, 2, 77, "install", mClock.mSecs, 10);
    mApi.trackGuiInteraction2(mRpc, 2, 77, "install", mClock.mSecs, 10, 3);
    mApi.trackGuiLeft2(mRpc, 2, 77, "install", mClock.mSecs, 10, 4);
    CLogCapture capture;
    EXPECT_EQ(PublishAndWait(), 3);
    EXPECT_EQ(mTracker->GetWait(), 1);
    EXPECT_TRUE(capture.Contains("AppApi.trackGuiInteraction2"));
    EXPECT_FALSE(capture.Contains("install")) << "no parameters in the log";
    EXPECT_EQ(mLog->GetBundleMeta(0).mRetries, 1);

    // The postponed bundle is open again and has room, so this record joins it and the next
    // sending carries 4 records instead of 3.
    mApi.trackGuiShown2(mRpc, 2, 77, "install", mClock.mSecs, 11);
    mClock.mSecs += 2;
    EXPECT_EQ(PublishAndWait(), 4);
    EXPECT_EQ(OpenBundles(), 0);
    // 3 calls from the first request and 4 from the second. The backend sees the records of a
    // failed bundle twice, even those it had answered without an error.
    const std::vector<TestSupport::SRpcCall> calls = mBackend.Calls();
    ASSERT_EQ(calls.size(), 7u);
    std::vector<std::string> resent;
    for (const TestSupport::SRpcCall& call : mBackend.Delivered())
        if (call.httpIndex == calls[3].httpIndex)
            resent.push_back(call.method);
    // One bundle, one request; the answers in reverse order.
    EXPECT_EQ(resent, (std::vector<std::string>{"AppApi.trackGuiShown2", "AppApi.trackGuiInteraction2",
                                                "AppApi.trackGuiLeft2", "AppApi.trackGuiShown2"}));
}

TEST_F(TrackerTest, AnyFaultOfTheTransportPostponesTheBundleUntilALaterSendingDeliversIt)
{
    for (const EFault fault : {EFault::Drop, EFault::Slow, EFault::ErrorElement})
    {
        SCOPED_TRACE(static_cast<int>(fault));
        TestSupport::SFaultPlan plan;
        plan.scripted = {fault};
        // 2600 ms is beyond the client time-out of two seconds, so the tracker treats the slow
        // answer as a failure.
        plan.slowMs = 2600;
        mBackend.SetFaultPlan("", plan);
        Shown(1);
        Shown(2);
        ASSERT_EQ(PublishAndWait(), 2);
        // The wait is 1 in every round, because the success at the end of the round before cleared
        // it.
        EXPECT_EQ(mTracker->GetWait(), 1);
        EXPECT_EQ(OpenBundles(), 1);
        mClock.mSecs += 2;
        ASSERT_EQ(PublishAndWait(), 2);
        EXPECT_EQ(OpenBundles(), 0);
        // The failed sending may have been counted as delivered too, so the test asks for at least
        // two and checks that the last two came with the latest request.
        const std::vector<TestSupport::SRpcCall> delivered = mBackend.Delivered();
        ASSERT_GE(delivered.size(), 2u);
        EXPECT_EQ(delivered.back().httpIndex, mBackend.HttpRequestCount() - 1);
        EXPECT_EQ(delivered[delivered.size() - 2].httpIndex, mBackend.HttpRequestCount() - 1);
        mBackend.ClearFaultPlans();
    }
}

TEST_F(TrackerTest, ASeededFaultPlanMeetsTheSameMessagesWithTheSameFaults)
{
    TestSupport::SFaultPlan plan;
    plan.seed = 7;
    plan.errorRate = 0.5;
    mBackend.SetFaultPlan("", plan);
    for (int gui = 0; gui < 12; ++gui)
        Shown(gui);
    ASSERT_EQ(PublishAndWait(), 12);
    // Setting the plan again restarts its random sequence, so call i and call i + 12 must meet the
    // same fault.
    mBackend.SetFaultPlan("", plan); // the same seed again
    mClock.mSecs += 2;
    ASSERT_EQ(PublishAndWait(), 12);
    const std::vector<TestSupport::SRpcCall> calls = mBackend.Calls();
    ASSERT_EQ(calls.size(), 24u);
    int errors = 0;
    for (size_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(calls[i].fault, calls[i + 12].fault) << i;
        errors += calls[i].fault == EFault::ErrorElement ? 1 : 0;
    }
    // With none or all failing, the comparison above would prove little; the seed has to give a
    // mixture.
    EXPECT_GT(errors, 0);
    EXPECT_LT(errors, 12);
    EXPECT_EQ(OpenBundles(), 1) << "sent again whole, and failed again";
}

TEST_F(TrackerTest, BundlesGoOneAtATimeHighestPriorityFirst)
{
    // Stored in rising priority, so the expected order below cannot come from the order of
    // storing.
    mApi.trackCustomMessage2(mRpc, 2, "install", 77, mClock.mSecs, "message", "funnel", "shown"); // priority 0
    Shown(1);                                                                                     // priority 1
    mApi.trackAppCustomFunnel2(mRpc, 2, 77, "install", mClock.mSecs, "store", "open", "f1");       // priority 2
    EXPECT_EQ(PublishAndWait(), 1);
    // The first bundle is done; this one is left without an answer so that the next call finds a
    // bundle in flight.
    EXPECT_EQ(mTracker->PublishTracking(), 1);
    EXPECT_EQ(mTracker->PublishTracking(), 0) << "one bundle in flight at a time";
    EXPECT_TRUE(PumpUntil([&] { return mTracker->GetBundleInFlight() < 0; }));
    Drain();
    std::vector<std::string> order;
    for (const TestSupport::SRpcCall& call : mBackend.Delivered())
        order.push_back(call.method);
    EXPECT_EQ(order, (std::vector<std::string>{"AppApi.trackAppCustomFunnel2", "AppApi.trackGuiShown2",
                                               "AppApi.trackCustomMessage2"}));
}

TEST_F(TrackerTest, ARequestTheLogRefusesIsLoggedByMethodAndTheCallStillAnswersZero)
{
    // Two such records do not fit one bundle of 32768 bytes, so 128 calls use up the 128 bundles a
    // priority may have and the next is refused with -3.
    const std::string big(32000, 'm');
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(mApi.trackCustomMessage2(mRpc, 2, "install", 77, mClock.mSecs, big.c_str(), "f", "i"), 0);
    CLogCapture capture;
    EXPECT_EQ(mApi.trackCustomMessage2(mRpc, 2, "install", 77, mClock.mSecs, big.c_str(), "f", "i"), 0);
    EXPECT_TRUE(capture.Contains("AppApi.trackCustomMessage2"));
    EXPECT_TRUE(capture.Contains("(-3)"));
    EXPECT_FALSE(capture.Contains("mmmm"));
    EXPECT_EQ(mLog->GetBundleCount(), 128);
}

TEST_F(TrackerTest, BundlesOpenAtTheEndOfARunAreSentInTheNext)
{
    Shown(1);
    Shown(2);
    mBackend.SetOffline(true);
    ASSERT_EQ(PublishAndWait(), 2);
    // A run that ends with the bundle in flight.
    Shown(3);
    // Two seconds get past the wait of 1 that the offline failure left.
    mClock.mSecs += 2;
    mBackend.SetOffline(false);
    mServer.Hold();
    ASSERT_EQ(mTracker->PublishTracking(), 3);
    // The offline attempt counts as the first request, the held one as the second.
    ASSERT_TRUE(mServer.WaitForRequests(2, 5000));
    // The tracker works on the log by reference, so it goes before the log is closed.
    mTracker.reset();
    mLog->Close();
    mServer.Release();
    // The held request reaches the backend before the next run starts; nobody hears its answer.
    ASSERT_TRUE(PumpUntil([&] { return mBackend.HttpRequestCount() >= 2; }));

    mLog.reset(CTrackingLogFactory::Open(mLogPath.c_str(), ITrackingLog::EMode_OpenOrCreate));
    mTracker = std::make_unique<CTracker>(*mSender, mRpc, *mLog, mClock);
    // The clock stands where it was at the held sending, yet the new tracker sends at once: no
    // wait is carried over from the earlier run.
    EXPECT_EQ(PublishAndWait(), 3);
    EXPECT_EQ(OpenBundles(), 0);
    std::vector<std::string> guis;
    for (const TestSupport::SRpcCall& call : mBackend.Delivered())
        if (call.httpIndex == 2)
            guis.push_back(call.Params().back());
    EXPECT_EQ(guis, (std::vector<std::string>{"1", "2", "3"}));
}
} // namespace
