// The progression service over the game-services library's star levels, locks, collaborations,
// game rounds and friends' progression, against the fake backend on the loopback server.

#include "BackendServiceHost.h"
#include "Orvask/Backend/ProgressionService.h"
#include "tessun/starlevel/GameRounds.h"
#include "tessun/starlevel/UserProgression.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvaskServiceTest;
using Orvask::Backend::ProgressionService;

// Keeps the level ids in the order the reports come in, repeats included, so a test can tell one
// update of level 1 from two: {1} against {1, 1}.
class CLevelUpdates : public BrantisBackend::ListenerProxy::ILevelUpdatedListener
{
public:
    void OnLevelUpdated(const Tessun::CStarLevel& level) override { levels.push_back(level.levelId); }
    std::vector<int> levels;
};

// Levels 1 to 6 (one star at 10, two at 20, three at 30); level n + 1 opens with a star on level n,
// except level 6, behind the gate of collaboration 12 (two slots) after level 4 as well.
const char* const kOmniverse = R"({"starlevel": {"1": [10, 20, 30], "2": [10, 20, 30], "3": [10, 20, 30],
                                                 "4": [10, 20, 30], "5": [10, 20, 30], "6": [10, 20, 30]},
    "collaboration": {"12": 2},
    "lock": {"2": ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"starlevel": 2}]],
             "3": ["starlock", {"stars": 1}, [{"starlevel": 2}], [{"starlevel": 3}]],
             "4": ["starlock", {"stars": 1}, [{"starlevel": 3}], [{"starlevel": 4}]],
             "5": ["starlock", {"stars": 1}, [{"starlevel": 4}], [{"starlevel": 5}]],
             "40": ["starlock", {"stars": 1}, [{"starlevel": 4}], []],
             "3001": ["collaborationlock", {}, [{"collaboration": 12}], []],
             "6": ["andlock", {}, [{"lock": 4}, {"lock": 3001}], [{"starlevel": 6}]]}})";

// The fixture's constructor sets only the player and the recorders. Each test calls Start before
// it touches mProgression, which is null until then.
class ProgressionServiceTest : public CServiceHost
{
protected:
    ProgressionServiceTest()
    {
        // The id matters beyond the session: the friends' progression test puts an entry of user
        // 1001 into the backend's answer and expects it to be left out.
        mUser.mId = 1001;
        mRpc.mSessionKey = "key-1001";
        mLevelUpdatedProxy.AddListener(&mUpdates);
        mAnswers->Watch<Msg::GetTopList>("top list");
        mAnswers->Watch<Msg::GetUserProgression>("progression");
        mBroadcast->Watch<Msg::ActivityStateChanged>("activity");
        mBroadcast->Watch<Msg::LevelUnlocked>("unlocked");
        mBroadcast->Watch<Msg::ProgressionUpdated>("progression updated");
        mBroadcast->Watch<Msg::FriendsBeaten>("beaten");
        mBroadcast->Watch<Msg::FriendsPassed>("passed");
    }
    ~ProgressionServiceTest() override
    {
        // mUpdates belongs to this class and is gone before the base destructor runs, while the
        // proxy that points to it belongs to the base. So the service goes first, then the
        // listener is taken off the proxy, and nothing can report to a dead object.
        mProgression.reset();
        mLevelUpdatedProxy.RemoveListener(&mUpdates);
    }
    void Start(int lastAvailable = 6)
    {
        // Make has to come first: MakeProgressionService hands the service plain pointers to the
        // star levels, locks and collaborations that Make builds.
        Make(kOmniverse);
        MakeProgressionService(lastAvailable);
    }
    // Calls add up. Collaboration 12 has two slots, so FillGate(1) twice opens the gate just as
    // FillGate(2) does.
    void FillGate(int slots)
    {
        for (int i = 0; i < slots; ++i)
            mCollaborations->AddPurchasedCollaboration(12);
    }
    bool Frames(const std::function<bool()>& done)
    {
        return PumpUntil(
            [&]
            {
                // The messages are delivered before the condition is asked, because a recorder
                // sees an answer only after the queues have been passed on. A condition on a
                // recorder's count would otherwise lag behind.
                Deliver();
                return done();
            });
    }

    CLevelUpdates mUpdates;
};

TEST_F(ProgressionServiceTest, TheCurrentLevelStopsAtTheFirstOpenLevelAndBeforeAClosedGate)
{
    Start();
    // No level has a star yet, so the first level is the current one.
    EXPECT_EQ(mProgression->GetCurrentLevel(), 1);
    Stars(1, 3);
    EXPECT_EQ(mProgression->GetCurrentLevel(), 2) << "[3 stars, 0 stars, locked ...]";
    // Stars writes to the star level manager directly, past the service. With a star on levels 2
    // to 4 the lock of level 5 is satisfied, and only the gate can hold the player back.
    Stars(2, 1);
    Stars(3, 1);
    Stars(4, 1);
    // Level 5 open without stars, the gate after level 4 not filled.
    EXPECT_EQ(mProgression->GetCollaborationIdForLevel(4), 12);
    EXPECT_EQ(mProgression->GetCurrentLevel(), 4);
    FillGate(1);
    EXPECT_EQ(mProgression->GetCurrentLevel(), 4) << "one slot still empty";
    FillGate(1);
    // The second slot fills the gate, and the current level moves from 4 to 5, the first open
    // level without stars.
    EXPECT_EQ(mProgression->GetCurrentLevel(), 5);
    // At or past the last available level there is no gate.
    EXPECT_EQ(mProgression->GetCollaborationIdForLevel(6), -1);
    EXPECT_EQ(mProgression->GetCollaborationIdForLevel(3), -1);
}

TEST_F(ProgressionServiceTest, ALevelAtTheBoundHasNoGate)
{
    // The bound itself is excluded: level 4 answers 12 when the last available level is 6, and -1
    // when it is 4.
    Start(4);
    EXPECT_EQ(mProgression->GetCollaborationIdForLevel(4), -1);
}

TEST_F(ProgressionServiceTest, FinishingALevelStoresItsScoreAndAnnouncesOnlyANewlyOpenedLevel)
{
    Start();
    // One star needs 10 points. With 9 the score is not stored, no level is announced and the
    // listener hears nothing.
    mProgression->UpdateLevelScore(1, 9);
    Deliver();
    EXPECT_EQ(mStarLevels->GetLevel(1)->score, 0) << "below one star";
    EXPECT_EQ(mBroadcast->Count<Msg::LevelUnlocked>(), 0);
    EXPECT_TRUE(mUpdates.levels.empty());

    // 25 points are two stars (20 reached, 30 not). The first star on level 1 satisfies the lock
    // of level 2, so level 2 is announced, while the listener is told of level 1, the one that was
    // played.
    mProgression->UpdateLevelScore(1, 25);
    Deliver();
    ASSERT_EQ(mBroadcast->Count<Msg::LevelUnlocked>(), 1);
    EXPECT_EQ(mBroadcast->Last<Msg::LevelUnlocked>().level, 2);
    EXPECT_EQ(mUpdates.levels, std::vector<int>{1});

    // An equal or lower score: no update; the successor already completed: no unlock.
    Stars(2, 1);
    mProgression->UpdateLevelScore(1, 25);
    mProgression->UpdateLevelScore(1, 12);
    Deliver();
    EXPECT_EQ(mUpdates.levels, std::vector<int>{1});
    // 31 beats the stored 25, so the listener hears of level 1 a second time. Level 2 already has
    // a star, so the count of announced levels stays at one.
    mProgression->UpdateLevelScore(1, 31);
    Deliver();
    EXPECT_EQ(mUpdates.levels, (std::vector<int>{1, 1}));
    EXPECT_EQ(mBroadcast->Count<Msg::LevelUnlocked>(), 1);

    // The last level has no successor: its score is kept all the same.
    for (int level = 3; level <= 5; ++level)
        Stars(level, 1);
    // Level 6 needs more than stars: its lock also asks for lock 3001, which is satisfied when
    // both slots of collaboration 12 are filled.
    FillGate(2);
    mProgression->UpdateLevelScore(6, 20);
    EXPECT_EQ(mStarLevels->GetLevel(6)->score, 20);
}

TEST_F(ProgressionServiceTest, TopListsAnswerTheirRequesterAndAnEmptyOneCountsAsAFailure)
{
    Start();
    mBackend.Locked([&] { TessunTest::CTessunTest::mStarLevels.toplists[1] = "{\"entries\":[{\"userId\":2001,\"value\":40}]}"; });
    mBackend.Locked([&] { TessunTest::CTessunTest::mStarLevels.toplists[2] = "{\"entries\":[]}"; });
    mProviders.mConnected = true;
    mProgression->GetLevelToplist(1, mRequester.GetId());
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::GetTopList>() == 1; }));
    ASSERT_EQ(mAnswers->Last<Msg::GetTopList>().topList.mEntries.GetSize(), 1);
    EXPECT_EQ(mAnswers->Last<Msg::GetTopList>().topList.mEntries[0].mValue, 40);
    // A list with entries broadcasts 1, 2, 0. TakeActivity also empties the broadcast record, so
    // the next request is checked from its own first state on.
    EXPECT_EQ(TakeActivity(), (std::vector<int>{1, 2, 0}));
    mProgression->GetLevelToplist(2, mRequester.GetId());
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::GetTopList>() == 2; }));
    // The requester is answered even when the list is empty. Only the activity differs, with 3 in
    // the place of 2.
    EXPECT_EQ(mAnswers->Last<Msg::GetTopList>().topList.mEntries.GetSize(), 0);
    EXPECT_EQ(TakeActivity(), (std::vector<int>{1, 3, 0}));

    // A level whose list was never invalidated answers 0; afterwards it answers the clock's
    // seconds at the time of the call.
    EXPECT_EQ(mProgression->LastTimeInvalidatedTopList(1), 0);
    mProgression->InvalidateLevelToplist(1);
    EXPECT_EQ(mProgression->LastTimeInvalidatedTopList(1), mClock.mSecs);

    // A top list still on its way when the service goes reaches only who still waits for it.
    struct CProbe : Tessun::IGetLevelToplistListener
    {
        void OnGetLevelToplist(const Tessun::AppToplistDto&) override { ++heard; }
        int heard = 0;
    } probe;
    // The service and the probe both ask for level 3, and the service is destroyed before the
    // answer comes. The probe hearing it proves that the answer did arrive, so the requester's
    // count staying at 2 means that nothing was sent on for the dead service.
    mProgression->GetLevelToplist(3, mRequester.GetId());
    mStarLevels->GetLevelToplist(3, probe);
    mProgression.reset();
    ASSERT_TRUE(Frames([&] { return probe.heard == 1; }));
    EXPECT_EQ(mAnswers->Count<Msg::GetTopList>(), 2);
}

TEST_F(ProgressionServiceTest, FriendsProgressionAndItsFailureGoToTheRequester)
{
    Start();
    mBackend.Locked(
        [&]
        {
            TessunTest::CTessunTest::mStarLevels.progressionsJson =
                "{\"entries\":[{\"userId\":2001,\"levelId\":3,\"timestamp\":1700000001,\"stars\":1},"
                "{\"userId\":1001,\"levelId\":1,\"timestamp\":1700000002,\"stars\":1}]}";
        });
    mProgression->GetUserProgression(1, 5, mRequester.GetId());
    ASSERT_TRUE(Frames([&] { return mAnswers->Count<Msg::GetUserProgression>() == 1; }));
    EXPECT_FALSE(mAnswers->Last<Msg::GetUserProgression>().failed);
    bool friendFound = false;
    for (const Msg::UserProgressionEntry& entry : mAnswers->Last<Msg::GetUserProgression>().entries)
    {
        EXPECT_NE(entry.userId, 1001) << "the player's own progression is not sent";
        friendFound = friendFound || (entry.userId == 2001 && entry.levelId == 3);
    }
    EXPECT_TRUE(friendFound);

    // The constructor sets up mOtherAnswers without a watch, so the message is named here, before
    // the request.
    mOtherAnswers->Watch<Msg::GetUserProgression>("progression");
    // Drops the states of the first request, so that the last check sees those of the failed one
    // alone.
    TakeActivity();
    mProgression->GetUserProgression(1, 5, mOther.GetId());
    // The failure is reported by hand through the proxy, without waiting for the backend. It goes
    // to mOther, who asked last, as a message marked failed with no entries.
    mProgressionProxy.OnGetUserProgressionError();
    Deliver();
    ASSERT_EQ(mOtherAnswers->Count<Msg::GetUserProgression>(), 1);
    EXPECT_TRUE(mOtherAnswers->Last<Msg::GetUserProgression>().failed);
    EXPECT_EQ(mOtherAnswers->Last<Msg::GetUserProgression>().entries.GetSize(), 0);
    EXPECT_EQ(TakeActivity(), (std::vector<int>{1, 3, 0}));
}

TEST_F(ProgressionServiceTest, SynchronisationEventsBecomeActivityAndProgressionUpdated)
{
    Start();
    // Starts from an empty record, so that only the events sent below are counted.
    mBroadcast->Clear();
    for (int event : {0, 1, 2, 9})
        mStarLevelProxy.OnStarLevelSynchronizationEvent(
            static_cast<Tessun::IStarLevelManagerListener::ESynchronizationEvent>(event));
    Deliver();
    EXPECT_EQ(TakeActivity(), (std::vector<int>{1, 2, 0, 3, 0}));
    // TakeActivity cleared the record; the events are sent again to read them.
    for (int event : {0, 1, 2, 9})
        mStarLevelProxy.OnStarLevelSynchronizationEvent(
            static_cast<Tessun::IStarLevelManagerListener::ESynchronizationEvent>(event));
    Deliver();
    // 9 is none of the events 0 to 2, yet its number is passed on unchanged like the others.
    std::vector<int> events;
    for (const Msg::ProgressionUpdated& message : mBroadcast->All<Msg::ProgressionUpdated>())
        events.push_back(message.event);
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 9}));
}

TEST_F(ProgressionServiceTest, RoundsAreTrackedWithTheirStartAndResolvedStars)
{
    Start();
    // The service reads its time from this clock, so it is set before the round starts; the
    // start's timestamp must equal it.
    mClock.mSecs = 1700000500;
    mProgression->TrackStartLevel(3, 7LL);
    EXPECT_EQ(mProgression->GetLastStartLevelId(), 3);
    EXPECT_EQ(mProgression->GetLastStartLevelTimestamp(), 1700000500);
    mProgression->TrackEndLevel(3, 25, 1, "x");
    // 25 points on level 3 lie between the marks 20 and 30, which gives two stars.
    EXPECT_EQ(mProgression->ResolveStars(3, 25), 2);
}
TEST_F(ProgressionServiceTest, FriendsBeatenAndPassedAreNamedByTheirNetworkIdsAndStrangersLeftOut)
{
    Start();
    // Makes users 2001 and 2002 known as "f1" and "f2". The ids 9999 and 5555 used below stay
    // unknown.
    MakeFriends(2);
    CVector<Morvane::CCoreUserId> beaten;
    for (Morvane::CCoreUserId id : {2002LL, 9999LL, 2001LL})
        beaten.PushBack(id);
    // The order of the report is kept and the stranger drops out without leaving a gap: 2002,
    // 9999, 2001 become "f2", "f1".
    mStarLevelProxy.OnUsersBeaten(3, beaten);
    CVector<Tessun::CUserProgression> passed;
    passed.PushBack(Tessun::CUserProgression(2001, 4, 1700000001, 1));
    passed.PushBack(Tessun::CUserProgression(5555, 4, 1700000002, 1));
    // Both entries name level 4, which the message carries, but only 2001 is a friend, so one name
    // remains.
    mProgressionProxy.OnUsersPassed(passed);
    Deliver();
    ASSERT_EQ(mBroadcast->Count<Msg::FriendsBeaten>(), 1);
    const Msg::FriendsBeaten& friendsBeaten = mBroadcast->Last<Msg::FriendsBeaten>();
    EXPECT_EQ(friendsBeaten.level, 3);
    ASSERT_EQ(friendsBeaten.friendIds.GetSize(), 2);
    EXPECT_STREQ(friendsBeaten.friendIds[0].GetText(), "f2");
    EXPECT_STREQ(friendsBeaten.friendIds[1].GetText(), "f1");
    ASSERT_EQ(mBroadcast->Count<Msg::FriendsPassed>(), 1);
    EXPECT_EQ(mBroadcast->Last<Msg::FriendsPassed>().levelId, 4);
    ASSERT_EQ(mBroadcast->Last<Msg::FriendsPassed>().friendIds.GetSize(), 1);
    EXPECT_STREQ(mBroadcast->Last<Msg::FriendsPassed>().friendIds[0].GetText(), "f1");
}
} // namespace
