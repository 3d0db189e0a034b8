/*
 * Drives a LifeService through its public calls and checks the three places where its effects
 * show: the state file, the calls recorded by the backend, and the events noted by mRecorder. Make
 * builds the service, which reads the state file as it is constructed, so a test that needs stored
 * state writes the file first. Time moves through mClock.mSecs, and flows advance as the test
 * pumps. The lives themselves sit in mLives, which the service shares with mSocialLives, so a test
 * can change the count behind the service.
 */
#include "ServiceTestUtil.h"
#include "core/CLogCapture.h"
#include "morvane/AppProductApi.h"
#include "morvane/COstrelAccountStorage.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using BrantisBackend::Service::LifeService;

constexpr const char* kFile = LifeService::kSentLivesStateFilename;

// Holds the managers that the service is built on, while the backend, clock, recorder and proxies
// come from the base. Members are constructed in the order they are declared, so mProductApi must
// stay above mLives, and mLives above mSocialLives, which takes it as an argument.
class LifeServiceTest : public ServiceTest::CServiceTest
{
protected:
    // The service goes while everything it was built with still exists: this body runs before any
    // member or base is destroyed.
    ~LifeServiceTest() override { mService.reset(); }

    LifeService& Make(const std::string& configuration = "")
    {
        // The old service must go before the next line replaces the configuration object it was
        // constructed from. A second Make in one test therefore acts as a restart that reads the
        // state file again.
        mService.reset();
        mConfiguration = Configuration(configuration);
        mService = std::make_unique<LifeService>(mLives, mSocialLives, mPersistence, mUser, mHelpers, mUsers,
                                                 mLifeProxy, mNotifications, *mConfiguration, mAccountProxy,
                                                 mConnectionProxy, mClock);
        // The recorder joins after construction, so events reported from within the constructor
        // would not reach it.
        mService->AddListener(&mRecorder);
        return *mService;
    }
    // Pumps until the running flow ended.
    void AwaitFlowEnd()
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the test's later
        // checks still run after a timeout.
        ASSERT_TRUE(PumpUntil([&] { return !mService->IsFlowInProgress(); })) << "the flow's end";
    }

    Morvane::AppProductApi mProductApi{mInit};
    // Five lives at most and 1800 seconds for each to come back. The tests below count with these
    // two numbers.
    Tessun::CLifeManager mLives{mRpc,   5,           1800, mPersistence, mProviders, mUser, mProviders,
                                mClock, mProductApi, static_cast<Morvane::ItemType>(9000)};
    Tessun::CLifeService mSocialLives{"Title", "Body", mUsers, mLives, mLifeProxy};
    std::unique_ptr<BrantisBackend::XmlConfigProvider> mConfiguration;
    std::unique_ptr<LifeService> mService;
};

// The cap applies when time is added, not when the remaining time is read, and expiry takes effect
// in Update rather than by the clock alone.
TEST_F(LifeServiceTest, UnlimitedLivesReachAtMostADayAheadAndEndAtTheFirstUpdateAfterExpiry)
{
    LifeService& service = Make();
    EXPECT_FALSE(service.AreUnlimitedLivesActive());
    EXPECT_EQ(service.GetUnlimitedLivesRemainingTime(), 0);
    service.AddUnlimitedLivesTime(3600);
    service.AddUnlimitedLivesTime(3600);
    EXPECT_EQ(service.GetUnlimitedLivesRemainingTime(), 7200);
    // 7200 + 100000 would be 107200, which is cut to 86400 seconds from now.
    service.AddUnlimitedLivesTime(100000);
    EXPECT_EQ(service.GetUnlimitedLivesRemainingTime(), 86400);

    service.RemoveLives(2);
    EXPECT_EQ(service.GetLives(), 5) << "no life is taken while unlimited";
    // The expiration is a fixed moment, so moving the clock back by 3600 gives 86400 + 3600 =
    // 90000, above the cap.
    mClock.mSecs -= 3600;
    EXPECT_EQ(service.GetUnlimitedLivesRemainingTime(), 90000) << "a clock set back lengthens them";
    // Lands exactly on the expiration: the 3600 taken off above are put back and the 86400 then
    // run out. A remaining time of 0 already counts as expired for the next Update.
    mClock.mSecs += 3600 + 86400;
    EXPECT_EQ(service.GetUnlimitedLivesRemainingTime(), 0);
    EXPECT_TRUE(service.AreUnlimitedLivesActive()) << "until the next update";
    service.Update();
    EXPECT_FALSE(service.AreUnlimitedLivesActive());
    // The closing brace in the searched text also pins the expiration as the last member of the
    // file. It shows that Update saved the end of the unlimited time, not just dropped it in
    // memory.
    EXPECT_NE(StateText(kFile).find("\"unlimitedLivesExpirationTimestamp\":0}"), std::string::npos) << StateText(kFile);
    service.RemoveLives(2);
    EXPECT_EQ(service.GetLives(), 3);
}

// Three starting points are told apart: no file takes the configured default, a readable file is
// taken member by member, and an unparsable one is dropped as a whole.
TEST_F(LifeServiceTest, TheStateFileIsReadWrittenAndSetAsideWhenDamaged)
{
    // Missing: the configured default, written at once.
    Make("<life><notification-activate-default>true</notification-activate-default></life>");
    EXPECT_TRUE(mService->AreNotificationsEnabled());
    EXPECT_EQ(StateText(kFile),
              "{\"version\":1,\"sentLives\":[],\"notifications\":true,\"unlimitedLivesExpirationTimestamp\":0}");

    // Stored: an expiration already passed loads as active and ends at the first update; entries
    // with missing values read 0, mistyped members their defaults.
    WriteState(kFile, "{\"sentLives\":[{\"userId\":2002,\"timeStamp\":1699990000},{\"timeStamp\":5},"
                      "{\"userId\":2003,\"timeStamp\":\"x\"}],\"notifications\":1,"
                      "\"unlimitedLivesExpirationTimestamp\":1699999999}");
    // The stored expiration lies 9999 seconds after the first gift, so a clock just past the one
    // still finds the other inside the 86400 seconds that count as recent.
    Make();
    EXPECT_FALSE(mService->AreNotificationsEnabled()) << "not a bool";
    EXPECT_TRUE(mService->AreUnlimitedLivesActive());
    EXPECT_EQ(mService->GetUnlimitedLivesRemainingTime(), 0);
    EXPECT_TRUE(mService->HasUserBeenSentALifeRecently(2002));
    // Ending the unlimited time makes the service save, which brings the values it substituted
    // while reading into the file for the check below.
    mService->Update();
    EXPECT_FALSE(mService->AreUnlimitedLivesActive());
    // All three entries survive in their order, the incomplete ones with 0 filled in, and the
    // version is added although the text read had none.
    EXPECT_EQ(StateText(kFile), "{\"version\":1,\"sentLives\":[{\"userId\":2002,\"timeStamp\":1699990000},"
                                "{\"userId\":0,\"timeStamp\":5},{\"userId\":2003,\"timeStamp\":0}],"
                                "\"notifications\":false,\"unlimitedLivesExpirationTimestamp\":0}");

    // Damaged: the construction defaults, the text kept beside the file, nothing rewritten.
    const std::string damaged = "{\"sentLives\":[{\"userId\":7";
    WriteState(kFile, damaged);
    {
        // Captures only the lines logged while the service is constructed, since the capture ends
        // with this block.
        CLogCapture log;
        Make("<life><notification-activate-default>true</notification-activate-default></life>");
        EXPECT_FALSE(log.Lines().empty());
    }
    // The configuration says true here, yet the result is false: the configured default is for a
    // missing file, not for a damaged one.
    EXPECT_FALSE(mService->AreNotificationsEnabled());
    EXPECT_FALSE(mService->AreUnlimitedLivesActive());
    // Even the user id 7 that stands complete in the cut-off text is not taken over.
    EXPECT_EQ(mService->GetSentLives().GetSize(), 0);
    EXPECT_EQ(StateText(kFile), damaged);
    EXPECT_EQ(StateText("OBS-lives-service-state.dat.damaged"), damaged);
    // The first change after the damage saves again and replaces the damaged text with a complete
    // state.
    mService->EnableNotifications();
    EXPECT_EQ(StateText(kFile),
              "{\"version\":1,\"sentLives\":[],\"notifications\":true,\"unlimitedLivesExpirationTimestamp\":0}");
}

// Plain 64-bit arithmetic would overflow on these values. With a clock at 1700000000, for example,
// the lowest expiration minus now would wrap to 9223372035154775808, a huge remaining time instead
// of none.
TEST_F(LifeServiceTest, StoredMomentsAtTheEndsOfTheRangeNeitherWrapNorGrantUnlimitedLives)
{
    // An expiration and a gift at the bottom of the range are long past; at the top, still ahead.
    WriteState(kFile, "{\"sentLives\":[{\"userId\":2002,\"timeStamp\":-9223372036854775808},"
                      "{\"userId\":2003,\"timeStamp\":9223372036854775807}],"
                      "\"unlimitedLivesExpirationTimestamp\":-9223372036854775808}");
    Make();
    EXPECT_EQ(mService->GetUnlimitedLivesRemainingTime(), 0);
    EXPECT_FALSE(mService->HasUserBeenSentALifeRecently(2002));
    EXPECT_TRUE(mService->HasUserBeenSentALifeRecently(2003));
    mService->Update();
    EXPECT_FALSE(mService->AreUnlimitedLivesActive());
    // Taking a life proves that unlimited lives really ended, because RemoveLives changes nothing
    // while they are active: 5 - 1 = 4.
    mService->RemoveLives(1);
    EXPECT_EQ(mService->GetLives(), 4);

    // Time added to an expiration at the top stays there, and at most the cap from now.
    WriteState(kFile, "{\"unlimitedLivesExpirationTimestamp\":9223372036854775807}");
    Make();
    // The sum must stop at the top of the range before the cap brings it down to now plus 86400. A
    // wrapped sum would be negative and leave 0 seconds.
    mService->AddUnlimitedLivesTime(3600);
    EXPECT_EQ(mService->GetUnlimitedLivesRemainingTime(), LifeService::kUnlimitedLivesTimeCapInSeconds);
    WriteState(kFile, "{\"unlimitedLivesExpirationTimestamp\":-9223372036854775807}");
    Make();
    // Time is added to the stored expiration even when that has passed, so 3600 more seconds leave
    // it far behind the clock. With the fresh state's expiration of 0, the first addition counts
    // from now instead.
    mService->AddUnlimitedLivesTime(3600);
    EXPECT_EQ(mService->GetUnlimitedLivesRemainingTime(), 0) << "an expiration long past stays past";
}

// 120 friends split into batches of 50, 50 and 20. Each batch reports its own start and fetches
// its own message data, while the end is reported once for the whole flow.
TEST_F(LifeServiceTest, GivingToManyFriendsSendsBatchesOneAfterAnotherAndStampsThem)
{
    MakeFriends(120);
    LifeService& service = Make();
    Connect();
    const long long t = mClock.mSecs;
    service.SendGiveLife(Friends(1, 120), "Title", "A life", "http://pic/me");
    EXPECT_TRUE(service.IsFlowInProgress());
    AwaitFlowEnd();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"started", "started", "started", "finished 0"}));
    EXPECT_EQ(mBackend.Calls("MessageApi.getUrlMessageOncePerId2").size(), 3u);
    EXPECT_EQ(MessagedFriends().size(), 120u);
    // Friends 1 to 50 were messaged between the first and the second message's data, 51 to 100
    // before the third's, the rest after it: each message went out once the previous one was sent.
    const std::vector<TestSupport::SRpcCall> data = mBackend.Calls("MessageApi.getUrlMessageOncePerId2");
    for (const TestSupport::SRpcCall& send : mBackend.Calls("AppOstrelApi.sendMessage"))
    {
        const long long receiver = std::stoll(send.Params()[0]);
        // Friend ids start at 2001, so 2050 gives 49 / 50 = 0, 2051 gives 1 and 2120 gives 119 /
        // 50 = 2.
        const size_t batch = static_cast<size_t>((receiver - 2001) / 50);
        EXPECT_GT(send.httpIndex, data[batch].httpIndex) << receiver;
        // The last batch has no later message data that it must come before.
        if (batch + 1 < data.size())
        {
            EXPECT_LT(send.httpIndex, data[batch + 1].httpIndex) << receiver;
        }
        if (receiver == 2001)
        {
            EXPECT_EQ(send.paramsJson, "[2001,\"Title\",\"enc:giveLife\",\"giveLifeTo\"]");
        }
    }

    ASSERT_EQ(service.GetSentLives().GetSize(), 120);
    // A gift counts as recent for less than 86400 seconds: one second short still does, the full
    // day no longer does.
    mClock.mSecs = t + 86399;
    EXPECT_TRUE(service.HasUserBeenSentALifeRecently(2120));
    mClock.mSecs = t + 86400;
    EXPECT_FALSE(service.HasUserBeenSentALifeRecently(2120));
    mClock.mSecs = t - 100000;
    EXPECT_TRUE(service.HasUserBeenSentALifeRecently(2001)) << "a clock set back keeps it recent";
    EXPECT_FALSE(service.HasUserBeenSentALifeRecently(3000)) << "never given";
}

TEST_F(LifeServiceTest, AFailedBatchEndsTheFlowAndOnlyTheBatchesSentAreStamped)
{
    MakeFriends(120);
    // Makes exactly the second batch unreachable, so the first can succeed and the third must not
    // be tried.
    for (long long id = 2051; id <= 2100; ++id)
        mMessages.unreachable.insert(id);
    LifeService& service = Make();
    Connect();
    service.SendGiveLife(Friends(1, 120), "Title", "A life", "");
    AwaitFlowEnd();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"started", "started", "finished 1"}));
    EXPECT_EQ(mBackend.Calls("MessageApi.getUrlMessageOncePerId2").size(), 2u) << "no third message";
    EXPECT_EQ(service.GetSentLives().GetSize(), 50);
    EXPECT_TRUE(service.HasUserBeenSentALifeRecently(2050));
    EXPECT_FALSE(service.HasUserBeenSentALifeRecently(2051));
    // The comma after the id makes the search match the whole number and not just its leading
    // digits.
    EXPECT_NE(StateText(kFile).find("{\"userId\":2050,"), std::string::npos);
    EXPECT_EQ(StateText(kFile).find("{\"userId\":2051,"), std::string::npos);

    // A request flow messages the friends and stamps nothing.
    service.SendRequestLifeToUser(Friends(120, 120)[0], "Title", "Send me one", "");
    AwaitFlowEnd();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"started", "finished 0"}));
    EXPECT_EQ(mBackend.Calls("AppOstrelApi.sendMessage").back().paramsJson,
              "[2120,\"Title\",\"enc:requestLife\",\"requestLifeFromUser\"]");
    EXPECT_FALSE(service.HasUserBeenSentALifeRecently(2120));
}

TEST_F(LifeServiceTest, AFlowThatCannotSendFailsAtOnceAndASecondSendIsRefused)
{
    MakeFriends(3);
    LifeService& service = Make();
    service.SendGiveLife(Friends(1, 1)[0], "Title", "A life", "");
    // A flow that fails before sending anything reports an end without a start, so a listener
    // can't rely on the two coming in pairs.
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"finished 1"})) << "not connected yet";
    EXPECT_FALSE(service.IsFlowInProgress());

    Connect();
    service.SendRequestLifeToUser(CVector<Morvane::CUserId>(), "Title", "Send me one", "");
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"finished 1"})) << "no friend";
    EXPECT_FALSE(service.IsFlowInProgress());

    service.SendGiveLife(Friends(1, 2), "Title", "A life", "");
    {
        CLogCapture log;
        // Refusing a second send leaves a log line but no event: the recorder below holds just the
        // first flow's start and end.
        service.SendRequestLifeToUser(Friends(3, 3), "Title", "Send me one", "");
        EXPECT_FALSE(log.Lines().empty());
    }
    AwaitFlowEnd();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"started", "finished 0"}));
    EXPECT_EQ(MessagedFriends(), (std::vector<long long>{2001, 2002})) << "the running flow as it was";
    EXPECT_TRUE(mBackend.Calls("MessageApi.getUrlMessageOncePerId2").size() == 1u);

    // The helper busy with the automatic answer to a friend's request refuses the gift.
    Morvane::CAppMessage request;
    // Plays a friend asking the player for a life. mSocialLives answers by itself and occupies the
    // helper that the service's own flows need too.
    request.mFromUserId = 2003;
    request.mToUserId = 1001;
    request.mType = "requestLife";
    mSocialLives.ConsumeAppMessage(request);
    service.SendGiveLife(Friends(1, 1), "Title", "A life", "");
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"started", "finished 1"}));
    EXPECT_FALSE(service.IsFlowInProgress());
    // AwaitFlowEnd would return at once here, since the service reports no flow of its own while
    // the answer is still running. The recorder is watched instead.
    ASSERT_TRUE(PumpUntil([&] { return !mRecorder.log.empty(); })) << "the answer's end";
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"finished 0"}));
    // The list covers the whole test: 2003 comes from the answer, and 2001 has no second entry
    // because the refused gift sent nothing.
    EXPECT_EQ(MessagedFriends(), (std::vector<long long>{2001, 2002, 2003}));

    // A new connection replaces the helper a flow runs on: that flow can never finish, so it fails.
    service.SendGiveLife(Friends(1, 2), "Title", "A life", "");
    // The failure is reported within the reconnect itself, as nothing is pumped before the next
    // check.
    Connect();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"started", "finished 1"}));
    EXPECT_FALSE(service.IsFlowInProgress());
    service.SendGiveLife(Friends(3, 3), "Title", "A life", "");
    AwaitFlowEnd();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"started", "finished 0"})) << "the new helper sends";
}

TEST_F(LifeServiceTest, TheOutOfLivesNotificationIsScheduledOnlyWithNoLifeLeft)
{
    LifeService& service = Make();
    service.EnableNotifications();
    // Lives are taken from the shared manager directly, and the service sees the new count when it
    // decides whether to schedule: 5 - 4 = 1, then 0.
    mLives.RemoveLives(4);
    service.ScheduleOutOfLivesNotification();
    EXPECT_TRUE(mPlatform.scheduled.empty()) << "one life left";
    mLives.RemoveLives(1);
    service.ScheduleOutOfLivesNotification();
    EXPECT_EQ(mPlatform.scheduled, (std::vector<std::string>{"9000 /"}));
    service.DisableNotifications();
    service.ScheduleOutOfLivesNotification();
    EXPECT_EQ(mPlatform.scheduled.size(), 1u) << "switched off";
    EXPECT_TRUE(mNotifications.GetRegisteredNotifications().IsEmpty()) << "scheduled directly, not kept";
}

TEST_F(LifeServiceTest, AChangedLifeCountIsReportedOnceWithTheTimeToTheNextLife)
{
    // Taken before the service exists, so 3 is the count it starts from and not a change to
    // report.
    mLives.RemoveLives(2);
    LifeService& service = Make();
    service.Update();
    EXPECT_TRUE(mRecorder.Take().empty()) << "3 lives from the start";
    // 1900 seconds bring back one life after 1800 and leave 100 counted toward the next, hence 4
    // of 5 lives and 1800 - 100 = 1700 seconds.
    mClock.mSecs += 1800 + 100;
    service.Update();
    service.Update();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"lives 4/5 1700"}));
}
// Gifts already held stay, those in the file are added to them, and the notification switch is
// taken from the file.
TEST_F(LifeServiceTest, AnotherActiveAccountMergesTheStoredGiftsIntoThoseHeld)
{
    struct : Morvane::IOstrelAccountModifiedListener
    {
        void OnOstrelAccountModified(bool, const Morvane::IOstrelAccount&) override {}
    } nobody;
    const Morvane::COstrelAccount account(nobody);
    WriteState(kFile, "{\"sentLives\":[{\"userId\":2001,\"timeStamp\":1700000000}]}");
    LifeService& service = Make();
    // Replaces the file under the running service, which goes on holding 2001 until a change of
    // the active account makes it read again.
    WriteState(kFile, "{\"sentLives\":[{\"userId\":2002,\"timeStamp\":1700000000}],\"notifications\":true}");
    mAccountProxy.OnOstrelAccountChanged(account, nullptr, Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_CoreUserIdChanged);
    EXPECT_FALSE(service.HasUserBeenSentALifeRecently(2002)) << "only another active account reads the file";
    mAccountProxy.OnOstrelAccountChanged(account, nullptr, Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
    EXPECT_TRUE(service.HasUserBeenSentALifeRecently(2001));
    EXPECT_TRUE(service.HasUserBeenSentALifeRecently(2002));
    EXPECT_TRUE(service.AreNotificationsEnabled());
}
} // namespace
