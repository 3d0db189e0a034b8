/*
 * Tests the collaboration service, which guards gates in the level map that open through friends'
 * help, a purchase or a deadline. The fixture builds a small lock graph and the service on top of
 * it, with a clock the tests move by hand, and a recorder notes the events as short strings. The
 * tests win levels through a helper, then check the events, the gate's slots, the scheduled
 * notification and the state file. Building the service again within a test plays the part of a
 * restart, as the persistence, the clock and the won levels carry over.
 */
#include "ServiceTestUtil.h"
#include "core/CLogCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using BrantisBackend::Service::CollaborationService;
using BrantisBackend::Service::SCollaborationLock;

constexpr const char* kFile = CollaborationService::kCollaborationFilename;

// Eight levels with the game's lock scheme: star lock L over level L, a gate after level 3
// (container 1, AND lock 2003 over lock 3 and collaboration lock 3001) and one after level 6
// (container 2), which lies at the level bound of the tests and so is never reported.
const char* const kOmniverse = R"({
  "starlevel": {"1": [10], "2": [10], "3": [10], "4": [10], "5": [10], "6": [10], "7": [10], "8": [10]},
  "collaboration": {"1": 3, "2": 3},
  "lock": {
    "1": ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"starlevel": 2}]],
    "2": ["starlock", {"stars": 1}, [{"starlevel": 2}], [{"starlevel": 3}]],
    "3": ["starlock", {"stars": 1}, [{"starlevel": 3}], []],
    "4": ["starlock", {"stars": 1}, [{"starlevel": 4}], [{"starlevel": 5}]],
    "5": ["starlock", {"stars": 1}, [{"starlevel": 5}], [{"starlevel": 6}]],
    "6": ["starlock", {"stars": 1}, [{"starlevel": 6}], []],
    "7": ["starlock", {"stars": 1}, [{"starlevel": 7}], [{"starlevel": 8}]],
    "8": ["starlock", {"stars": 1}, [{"starlevel": 8}], []],
    "2003": ["andlock", {}, [{"lock": 3}, {"lock": 3001}], [{"starlevel": 4}]],
    "2006": ["andlock", {}, [{"lock": 6}, {"lock": 3002}], [{"starlevel": 7}]],
    "3001": ["collaborationlock", {}, [{"collaboration": 1}], []],
    "3002": ["collaborationlock", {}, [{"collaboration": 2}], []]
  }})";
// Level 6 has a gate in the graph but equals the bound, so the service reports the gate after
// level 3 and not this one.
constexpr int kLevelBound = 6;
// Five days in seconds (5 × 86400), the unlock timeout the service gets when the configuration
// does not set one.
constexpr long long kTimeout = 432000;

// Writes a lock as its level and three slots, each a friend id followed by "f" if filled and "p"
// if purchased, with "-" for no. "3 -1fp -2fp -3fp" is the gate after level 3 with three bought
// slots; "-1 -1-- -1-- -1--" is an empty lock.
std::string Describe(const SCollaborationLock& lock)
{
    std::string out = std::to_string(lock.level);
    for (int i = 0; i < 3; ++i)
    {
        out += " " + std::to_string(lock.friendIds[i]) + (lock.filled[i] ? "f" : "-") + (lock.purchased[i] ? "p" : "-");
    }
    return out;
}

class CollaborationServiceTest : public ServiceTest::CServiceTest
{
protected:
    CollaborationServiceTest()
    {
        // Builds the lock graph first; the social service below and the tested service are then
        // set up around it.
        CLockTest::Make(kOmniverse);
        mSocialService = std::make_unique<Tessun::CCollaborationService>("Title", "Body", mUsers, *mCollaborations,
                                                                         mCollaborationProxy);
    }
    ~CollaborationServiceTest() override
    {
        // The tested service was built on the social service, so it has to go first.
        mService.reset();
        mSocialService.reset();
    }

    // Builds the service from a configuration fragment and returns it. A second call replaces the
    // service, so a reference from an earlier call must not be used afterwards. The recorder is
    // attached after construction, so events raised while the service is being built are not
    // recorded.
    CollaborationService& Make(const std::string& configuration = "")
    {
        // The old service goes before its configuration is replaced, and before a new one
        // registers on the same proxies; otherwise both would react to the same events.
        mService.reset();
        mConfiguration = Configuration(configuration);
        mService = std::make_unique<CollaborationService>(
            *mCollaborations, *mSocialService, *mLocks, *mStarLevels, mPersistence, mUser, mHelpers, mNotifications,
            *mConfiguration, kLevelBound, mCollaborationProxy, mStarLevelProxy, mAccountProxy, mLevelUpdatedProxy,
            mConnectionProxy, mClock);
        mService->AddListener(&mRecorder);
        return *mService;
    }
    // Levels first … last won with a score, each reported as improved.
    void Complete(int first, int last, int score = 100)
    {
        for (int level = first; level <= last; ++level)
        {
            // A closed gate stops the helper: Complete(1, 4) fails at level 4 while the gate after
            // level 3 is shut. The assertion leaves only this helper, and the calling test runs
            // on.
            ASSERT_TRUE(IsOpen(level)) << level;
            mStarLevels->UpdateLevel(level, score, 1);
            // The update is announced by hand through the proxy, which is how the service learns
            // that a level was won.
            mLevelUpdatedProxy.OnLevelUpdated(*mStarLevels->GetLevel(level));
        }
    }

    std::unique_ptr<Tessun::CCollaborationService> mSocialService;
    std::unique_ptr<BrantisBackend::XmlConfigProvider> mConfiguration;
    std::unique_ptr<CollaborationService> mService;
};

TEST_F(CollaborationServiceTest, TheGateAheadOpensByItselfOnceItsDeadlinePassed)
{
    CollaborationService& service = Make();
    service.EnableNotifications();
    Complete(1, 2);
    EXPECT_FALSE(service.IsAutomaticUnlockScheduled()) << "no gate after level 2";
    // The deadline is counted from the moment level 3 is won, so the time is kept for the exact
    // comparison further down.
    const long long t = mClock.mSecs;
    Complete(3, 3);
    EXPECT_EQ(service.GetCurrentCollaborationLockId(), 1);
    EXPECT_EQ(service.GetSecondsUntilAutounlock(), kTimeout);
    ASSERT_EQ(mNotifications.GetRegisteredNotifications().GetSize(), 1);
    // The notification is due when the gate opens, so its delay equals the full timeout.
    EXPECT_EQ(mNotifications.GetRegisteredNotifications()[0].notificationType, 2);
    EXPECT_EQ(mNotifications.GetRegisteredNotifications()[0].secondsFromNow, kTimeout);

    mClock.mSecs += 1000;
    // Level 3 is won again 1000 seconds later with a better score. The deadline stays put, so
    // 431000 seconds are left rather than a fresh 432000, and no second notification is added.
    Complete(3, 3, 500);
    EXPECT_EQ(service.GetSecondsUntilAutounlock(), kTimeout - 1000) << "a better score does not move it";
    EXPECT_EQ(mNotifications.GetRegisteredNotifications().GetSize(), 1);

    // Exactly at the deadline nothing happens yet; one second later the gate opens.
    mClock.mSecs = t + kTimeout;
    service.Update();
    EXPECT_TRUE(mRecorder.Take().empty()) << "not before the deadline has passed";
    mClock.mSecs += 1;
    service.Update();
    // The second update shows that the unlock is reported once. In the recorded text the first
    // number is the cause (0 for friends, 1 for a purchase, 2 for the deadline) and the second is
    // the collaboration id.
    service.Update();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"unlocked 2 1"}));
    EXPECT_EQ(service.GetNumberOfUnfilledSlotsForCollaboration(1), 0);
    EXPECT_TRUE(IsOpen(4)) << "the gate opened in the lock graph";
    // The deadline fills the slots as if they had been bought, with the placeholder ids -1, -2 and
    // -3 instead of friends.
    EXPECT_EQ(Describe(service.GetCollaborationLock(8, 1)), "3 -1fp -2fp -3fp");
    // With the schedule used up the deadline is back to -1, and the condition holds the id of the
    // opened collaboration until it is consumed.
    EXPECT_EQ(StateText(kFile), "{\"version\":1,\"notifications\":true,\"autoUnlockScheduled\":false,"
                                "\"serverTimeUntilAutoUnlock\":-1,\"autounlockConditionMet\":1}");
    EXPECT_TRUE(mNotifications.GetRegisteredNotifications().IsEmpty()) << "the opened gate cancels it";
    // The first call returns the id and clears it, also in the file, so a restart does not report
    // the same unlock again.
    EXPECT_EQ(service.CheckAndConsumeAutomaticUnlockCondition(), 1);
    EXPECT_EQ(service.CheckAndConsumeAutomaticUnlockCondition(), -1);
    EXPECT_NE(StateText(kFile).find("\"autounlockConditionMet\":-1}"), std::string::npos);
}

TEST_F(CollaborationServiceTest, ADeadlinePassedWithNoGateAheadWaitsForTheNextGate)
{
    CollaborationService& service = Make();
    Complete(1, 1);
    // Scheduled by hand after level 1, where there is no gate for the deadline to open.
    service.ScheduleAutomaticUnlock(1);
    mClock.mSecs += kTimeout + 50;
    service.Update();
    // An overdue deadline is kept and counts below zero: 50 seconds past gives -50.
    EXPECT_EQ(service.GetSecondsUntilAutounlock(), -50);
    EXPECT_TRUE(service.IsAutomaticUnlockScheduled());
    EXPECT_TRUE(mRecorder.Take().empty());
    EXPECT_TRUE(mNotifications.GetRegisteredNotifications().IsEmpty()) << "notifications are off by default";
    Complete(2, 3);
    // Reaching the gate does not start a new timeout; the overdue deadline opens it at the next
    // update.
    service.Update();
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"unlocked 2 1"}));
}

TEST_F(CollaborationServiceTest, NothingIsScheduledDuringAStarLevelSynchronisation)
{
    CollaborationService& service = Make();
    // Between the two events the level updates come from the synchronisation, so winning level 3
    // does not start the countdown at once.
    mStarLevelProxy.OnStarLevelSynchronizationEvent(Tessun::IStarLevelManagerListener::ESynchronizationEvent_Started);
    Complete(1, 3);
    EXPECT_FALSE(service.IsAutomaticUnlockScheduled());
    mStarLevelProxy.OnStarLevelSynchronizationEvent(Tessun::IStarLevelManagerListener::ESynchronizationEvent_Done);
    EXPECT_TRUE(service.IsAutomaticUnlockScheduled()) << "the end schedules for the last completed level";
    // The clock has not moved, so the full timeout is left.
    EXPECT_EQ(service.GetSecondsUntilAutounlock(), kTimeout);
}

TEST_F(CollaborationServiceTest, SlotsFilledByFriendsOrBoughtReportTheirUnlock)
{
    CollaborationService& service = Make("<collaboration><notification-activate-default>true"
                                         "</notification-activate-default></collaboration>");
    Complete(1, 3);
    ASSERT_TRUE(service.IsAutomaticUnlockScheduled());
    service.AddFriendToSlot(1, 2001);
    service.AddFriendToSlot(1, 2002);
    EXPECT_TRUE(mRecorder.Take().empty());
    // Two of the three slots are filled and the last is still empty. The leading -1 appears
    // because a lookup by id gives no level.
    EXPECT_EQ(Describe(service.GetCollaborationLockById(1)), "-1 2001f- 2002f- -1--");
    service.AddFriendToSlot(1, 2003);
    // The third friend completes the collaboration, which is reported with cause 0.
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"unlocked 0 1"}));
    EXPECT_FALSE(service.IsAutomaticUnlockScheduled()) << "the manager's unlock clears the schedule";
    EXPECT_TRUE(mNotifications.GetRegisteredNotifications().IsEmpty());
    EXPECT_EQ(service.GetCurrentCollaborationLockId(), -1) << "nothing left to fill";

    service.PurchaseSlotsForLevel(3);
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"unlocked 1 1"})) << "reported with nothing to buy";
    // The purchase left the friends in their slots and marked none of them as bought.
    EXPECT_EQ(Describe(service.GetCollaborationLockById(1)), "-1 2001f- 2002f- 2003f-");
}

TEST_F(CollaborationServiceTest, GatesAreFoundThroughTheLockGraphBelowTheLevelBound)
{
    CollaborationService& service = Make();
    // Runs from below the first level to beyond the last. Only level 3 gives an id; level 6 leads
    // to a gate too, but lies at the bound.
    for (int level = 0; level <= 9; ++level)
        EXPECT_EQ(service.GetCollaborationIdForLevel(level), level == 3 ? 1 : -1) << level;
    // The count by collaboration id does not depend on the level bound, so the second gate still
    // shows its three empty slots.
    EXPECT_EQ(service.GetNumberOfUnfilledSlotsForCollaboration(2), 3);
    EXPECT_EQ(service.GetNumberOfUnfilledSlotsForCollaboration(99), 3) << "no container";
    EXPECT_EQ(service.GetCollaboration(99), nullptr);

    service.PurchaseSlots(1);
    // The argument is the highest level to look at. Even with 8 only the gate after level 3 is
    // listed.
    const CVector<SCollaborationLock> all = service.GetAllCollaborationLocks(8);
    ASSERT_EQ(all.GetSize(), 1);
    EXPECT_EQ(Describe(all[0]), "3 -1fp -2fp -3fp");
    const std::string empty = "-1 -1-- -1-- -1--";
    // The second argument counts gates from 1, so 0 finds nothing, and neither does 2, as only one
    // gate is reported.
    EXPECT_EQ(Describe(service.GetCollaborationLock(8, 0)), empty);
    EXPECT_EQ(Describe(service.GetCollaborationLock(8, 2)), empty);
    EXPECT_EQ(Describe(service.GetCollaborationLock(2, 1)), empty) << "no gate in the first two levels";
    EXPECT_EQ(Describe(service.GetCollaborationLockById(99)), empty);
}

TEST_F(CollaborationServiceTest, AHelpRequestToManyFriendsGoesOutInBatches)
{
    MakeFriends(75);
    CollaborationService& service = Make();
    service.RequestCollaborationHelpToUsers(1, Friends(1, 75), "Title", "Help me", "");
    // Without a connection the request fails at once: activity 3 marks the failure, activity 0 the
    // return to idle, and no "request started" comes before them.
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"activity 3", "activity 0", "request finished false"}))
        << "not connected yet";

    Connect();
    service.RequestCollaborationHelpToUsers(1, Friends(1, 75), "Title", "Help me", "");
    {
        // The request above is still running, so this one is refused with a log line and adds no
        // events of its own.
        CLogCapture log;
        service.SendResponseCollaboration(1, Friends(1, 1)[0], "Title", "Here", "");
        EXPECT_FALSE(log.Lines().empty()) << "a second send is refused";
    }
    // Waits for the seven events listed below: two for each of the two batches and three for the
    // end.
    ASSERT_TRUE(PumpUntil([&] { return mRecorder.log.size() >= 7; }));
    EXPECT_EQ(mRecorder.Take(),
              (std::vector<std::string>{"activity 1", "request started", "activity 1", "request started",
                                        "activity 2", "activity 0", "request finished true"}));
    // One message is fetched per batch, so 75 friends in batches of 50 need two fetches, the
    // second for the remaining 25.
    const std::vector<TestSupport::SRpcCall> data = mBackend.Calls("MessageApi.getUrlMessageDataOncePerId2");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].paramsJson, "[\"1\",\"requestCollaboration\",\"requestCollaborationFromUser\"]");
    EXPECT_EQ(MessagedFriends().size(), 75u);
    int first = 0;
    // Counts the sends that went out before the second fetch, which shows that the batches run one
    // after the other.
    for (const TestSupport::SRpcCall& send : mBackend.Calls("AppOstrelApi.sendMessage"))
        first += send.httpIndex < data[1].httpIndex ? 1 : 0;
    EXPECT_EQ(first, 50) << "the first batch, before the second message";

    // An answer to one friend, whose message fails: the flow ends failed.
    mMessages.unreachable = {2003};
    service.SendResponseCollaboration(1, Friends(3, 3)[0], "Title", "Here", "");
    // Five events this time: activity 3 takes the place of activity 2, and the flow ends with
    // false.
    ASSERT_TRUE(PumpUntil([&] { return mRecorder.log.size() >= 5; }));
    EXPECT_EQ(mRecorder.Take(), (std::vector<std::string>{"activity 1", "request started", "activity 3", "activity 0",
                                                          "request finished false"}));
    // The third fetch overall, after the two of the help request; an answer uses message names of
    // its own.
    EXPECT_EQ(mBackend.Calls("MessageApi.getUrlMessageDataOncePerId2")[2].paramsJson,
              "[\"1\",\"sendCollaboration\",\"sendCollaborationTo\"]");
}

TEST_F(CollaborationServiceTest, TheStateFileIsReadWrittenAndSetAsideWhenDamaged)
{
    // Building the service with no file present already writes one with the defaults, where -1
    // stands for no deadline and no condition.
    Make();
    EXPECT_EQ(StateText(kFile), "{\"version\":1,\"notifications\":false,\"autoUnlockScheduled\":false,"
                                "\"serverTimeUntilAutoUnlock\":-1,\"autounlockConditionMet\":-1}");

    // Missing values: no deadline and no condition (a deadline of 0 would open at the next update).
    WriteState(kFile, "{\"version\":1,\"notifications\":true,\"autoUnlockScheduled\":true}");
    // The file is read while the service is being built, so it has to be written before this call.
    CollaborationService& service = Make();
    Complete(1, 3);
    service.Update();
    EXPECT_TRUE(mRecorder.Take().empty());
    EXPECT_EQ(service.GetSecondsUntilAutounlock(), kTimeout) << "scheduled afresh";
    EXPECT_EQ(service.CheckAndConsumeAutomaticUnlockCondition(), -1);
    EXPECT_TRUE(service.AreNotificationsEnabled());

    WriteState(kFile, "{\"version\":1,\"notifications\":true,\"autoUnlockScheduled\":true,"
                      "\"serverTimeUntilAutoUnlock\":1700000100,\"autounlockConditionMet\":-1}");
    // Replaces the service that the reference above points to, so the test goes on with mService.
    Make();
    // The file holds an absolute time: 1700000100 less the test clock's 1700000000 leaves 100
    // seconds. The stored deadline is kept although the gate is still ahead.
    EXPECT_EQ(mService->GetSecondsUntilAutounlock(), 100);
    mService->ToggleNotifications();
    EXPECT_EQ(StateText(kFile), "{\"version\":1,\"notifications\":false,\"autoUnlockScheduled\":true,"
                                "\"serverTimeUntilAutoUnlock\":1700000100,\"autounlockConditionMet\":-1}");

    // JSON cut off in the middle of a value, so it cannot be parsed.
    const std::string damaged = "{\"notifications\":tru";
    WriteState(kFile, damaged);
    {
        CLogCapture log;
        Make();
        EXPECT_FALSE(log.Lines().empty());
    }
    // The unreadable content is kept under another name, unchanged, before the service goes on
    // with the defaults.
    EXPECT_EQ(StateText("OBS-collaboration-service-state.dat.damaged"), damaged);
    EXPECT_FALSE(mService->AreNotificationsEnabled());
    // Levels 1 to 3 are still won, so building the service schedules the deadline again, with the
    // full timeout in place of the lost 100 seconds.
    EXPECT_TRUE(mService->IsAutomaticUnlockScheduled()) << "the defaults, then the gate ahead of the player";
    EXPECT_EQ(mService->GetSecondsUntilAutounlock(), kTimeout);
}
} // namespace
