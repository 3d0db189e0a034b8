/*
 * Drives the deferral manager against a fake backend and a hand-set server clock, then checks its
 * listener reports, its two state files and the locks tied to it. Make builds the manager over a
 * JSON setup, SyncAndWait carries starts in from the backend, and Step feeds frame time to the
 * countdowns. A deferral ends at its start plus its duration, in seconds, and a start of -1 means
 * not started. State files have to be written before Make, and a second Make in one test needs
 * Unmake first.
 */
#include "LockTestUtil.h"
#include "core/CJsonParser.h"
#include "core/CLogCapture.h"
#include "morvane/StateFiles.h"
#include "core/CTimer.h"
#include "morvane/CTimeManager.h"
#include "tessun/deferral/DeferralManager.h"
#include "testsupport/FakeAchievementServices.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Tessun::CDeferralManager;

namespace
{
// A clock that moves only when a test sets it. The two getters share one field, so 4000 seconds
// reads as 4000000 from GetTime.
class CServerTime : public Morvane::ITimeManager
{
public:
    void Update() override {}
    bool HasTime() const override { return hasTime; }
    long long GetTime() const override { return seconds * 1000; }
    long long GetTimeInSeconds() const override { return seconds; }
    bool hasTime = true;
    long long seconds = 4000;
};

// Keeps the manager's reports in the order they come. In the states list 0 marks a round begun, 1
// a round finished and 2 a round failed.
class CDeferralRecorder : public Tessun::IDeferralManagerListener
{
public:
    void OnDeferralLocked(const Tessun::CDeferral& deferral) override { locked.push_back(deferral.id); }
    void OnDeferralElapsed(const Tessun::CDeferral& deferral) override { elapsed.push_back(deferral.id); }
    void OnDeferralSyncState(int state) override { states.push_back(state); }
    std::vector<int> locked;
    std::vector<int> elapsed;
    std::vector<int> states;
};

class DeferralTest : public TessunTest::CLockTest
{
protected:
    DeferralTest()
    {
        // The deferral service has to be installed before a test runs a round. The manager pointer
        // for the locks stays null until BeforeLocks has built a manager.
        mService.Install(mBackend);
        mDeferralsForLocks = nullptr;
        Tessun::CDeferralEvents::DeferralUpdated.Add(this, &DeferralTest::OnUpdated);
    }
    // Members of this class are destroyed before those of the base, so without these resets the
    // base's locks would outlive the deferral manager they were given. The event is released
    // first, so nothing reported during teardown reaches OnUpdated.
    ~DeferralTest() override
    {
        Tessun::CDeferralEvents::DeferralUpdated.Remove(this);
        mLocks.reset();
        mLockProvider.reset();
        mDeferrals.reset();
        mDeferralProvider.reset();
    }
    // Everything Make built, in the order the fixture deletes it, so that Make can run again.
    void Unmake()
    {
        // Users go before what they were built on: locks before deferrals, each manager before its
        // provider, and the omniverse last. Resetting an empty pointer does nothing, so this also
        // works before the first Make.
        mLocks.reset();
        mLockProvider.reset();
        mDeferrals.reset();
        mDeferralProvider.reset();
        mCollaborations.reset();
        mCollaborationProvider.reset();
        mStarLevels.reset();
        mStarLevelProvider.reset();
        mOmniverse.reset();
    }
    // The provider comes first because the manager is constructed over it. The pointers set at the
    // end hand this manager and the hand-set clock to the locks, which do not exist yet.
    void BeforeLocks() override
    {
        mDeferralProvider = std::make_unique<Tessun::CDeferralProvider>(*mOmniverse);
        mDeferrals = std::make_unique<CDeferralManager>(mRpc, mInit, mTime, mPersistence, mUser, *mDeferralProvider,
                                                        mListener);
        mDeferralsForLocks = mDeferrals.get();
        mTimeForLocks = &mTime;
    }
    bool OnUpdated(int id)
    {
        updated.push_back(id);
        return true;
    }
    // Synchronises and waits for the round to finish (1) or fail (2).
    void SyncAndWait()
    {
        // Without this, a 1 or 2 left from an earlier round would end the wait at once, before the
        // new answer is in.
        mListener.states.clear();
        mDeferrals->ForceSyncWithServer();
        Await([&] { return !mListener.states.empty() && mListener.states.back() != 0; }, "the deferral round");
    }
    // Advances the countdowns alone: mTime stays where it is, so a deferral can run out here while
    // the server clock still shows time left.
    void Step(float seconds)
    {
        CTimer timer;
        timer.delta = seconds;
        mDeferrals->Update(timer);
    }
    long long StartOf(int id) const
    {
        const Tessun::CDeferral* deferral = mDeferrals->GetDeferral(id);
        // An unknown id gives -2, which keeps it apart from -1, a known deferral that has not
        // started.
        return deferral != nullptr ? deferral->startTime : -2;
    }

    TestSupport::CFakeDeferralService mService;
    CServerTime mTime;
    CDeferralRecorder mListener;
    std::unique_ptr<Tessun::CDeferralProvider> mDeferralProvider;
    std::unique_ptr<CDeferralManager> mDeferrals;
    std::vector<int> updated;
};

// Deferral 5 starts at 1000 and lasts 3600, so it ends at 4600. At 4000 there are 600 s left and a
// countdown runs; at exactly 4600 nothing is left, which already counts as elapsed. With no server
// time the start is stored, but neither a countdown nor a report follows.
TEST_F(DeferralTest, AStartFromTheServerCountsDownTheRestOrReportsElapsedAtOnce)
{
    struct SCase
    {
        const char* name;
        bool hasTime;
        long long now;
        int countdowns;
        std::vector<int> elapsedAtOnce;
    };
    const SCase cases[] = {
        {"600 s left", true, 4000, 1, {}},
        {"just run out", true, 4600, 0, {5}},
        {"long run out", true, 9000, 0, {5}},
        {"no server time", false, 4000, 0, {}},
    };
    for (const SCase& c : cases)
    {
        // The previous case saved a start of 1000 for deferral 5; left in place, it would be
        // loaded by Make and the check for -1 would fail.
        mPersistence.Remove(CDeferralManager::mFilenameDeferrals, mUser.mId);
        mBackend.Locked([&] { mService.starts = {{5, 1000}}; });
        mTime.hasTime = c.hasTime;
        mTime.seconds = c.now;
        Unmake();
        // A duration that is no number, as for 6, reads as 0 and the deferral still exists.
        Make(R"({"starlevel": {"1": [10]}, "deferral": {"5": 3600, "6": "long"}})");
        // Assigned in place, so the manager's reference to the listener stays good while reports
        // made during Make are dropped.
        mListener = CDeferralRecorder();
        updated.clear();
        EXPECT_EQ(StartOf(5), -1) << c.name;
        EXPECT_EQ(mDeferrals->GetDefinition(6)->duration, 0) << c.name;
        SyncAndWait();
        EXPECT_EQ(mListener.states, (std::vector<int>{0, 1})) << c.name;
        EXPECT_EQ(StartOf(5), 1000) << c.name;
        EXPECT_EQ(updated, (std::vector<int>{5})) << c.name;
        EXPECT_EQ(mDeferrals->GetCountdownCount(), c.countdowns) << c.name;
        EXPECT_EQ(mListener.elapsed, c.elapsedAtOnce) << c.name;
        if (c.countdowns == 1)
        {
            // 599 of the 600 s must not fire yet; the last second brings the countdown to zero and
            // removes it.
            Step(599.0f);
            EXPECT_TRUE(mListener.elapsed.empty());
            Step(1.0f);
            EXPECT_EQ(mListener.elapsed, (std::vector<int>{5}));
            EXPECT_EQ(mDeferrals->GetCountdownCount(), 0);
        }
        // The same start again changes nothing and tells nothing.
        mListener.elapsed.clear();
        SyncAndWait();
        // This list was not cleared before the second round, so a repeated update would show as 5
        // twice.
        EXPECT_EQ(updated, (std::vector<int>{5})) << c.name;
        EXPECT_TRUE(mListener.elapsed.empty()) << c.name;
        EXPECT_EQ(ReadUserFile(CDeferralManager::mFilenameDeferrals, mUser.mId),
                  R"([{"id":5,"ts":1000},{"id":6,"ts":-1}])")
            << c.name;
    }
}

TEST_F(DeferralTest, ADeferralLockOpensOnceItsDeferralHasRun)
{
    mTime.seconds = 2000;
    Make(R"({"starlevel": {"1": [10], "2": [10], "3": [10]}, "deferral": {"5": 3600},
             "lock": {"7001": ["deferrallock", {}, [{"deferral": 5}], [{"starlevel": 2}]],
                      "7002": ["deferrallock", {}, [{"deferral": 99}], [{"starlevel": 3}]],
                      "7003": ["deferrallock", {}, [], [{"starlevel": 1}]]}})");
    EXPECT_EQ(mLocks->GetLocks().GetSize(), 3);
    EXPECT_TRUE(mLockProvider->GetLocks().Find(7001) != nullptr);
    EXPECT_TRUE((*mLockProvider->GetLocks().Find(7001))->CalculateState().locked) << "not started";
    // A lock whose input cannot be found, or that has no inputs, has nothing to wait for and is
    // open.
    EXPECT_FALSE((*mLockProvider->GetLocks().Find(7002))->CalculateState().locked) << "names no deferral";
    EXPECT_FALSE((*mLockProvider->GetLocks().Find(7003))->CalculateState().locked) << "no inputs";
    EXPECT_FALSE(IsOpen(2));

    // Started but still running: locked; once start plus duration has passed: open.
    mBackend.Locked([&] { mService.starts = {{5, 1000}}; });
    SyncAndWait();
    EXPECT_FALSE(IsOpen(2));
    mTime.seconds = 4600;
    // 1001 + 3600 = 4601, one second past the clock. The later start of 900 gives 4500, which has
    // passed, so a differing start from the server replaces the stored one.
    mBackend.Locked([&] { mService.starts = {{5, 1001}}; });
    SyncAndWait();
    EXPECT_TRUE((*mLockProvider->GetLocks().Find(7001))->CalculateState().locked) << "1 s left";
    mBackend.Locked([&] { mService.starts = {{5, 900}}; });
    SyncAndWait();
    EXPECT_TRUE(IsOpen(2));
}

TEST_F(DeferralTest, ALockOverADeferralSendsItAndOnlyAnUnchangedRecordIsConfirmed)
{
    mTime.seconds = 5000;
    mBackend.Locked([&] { mService.now = 4000; });
    Make(R"({"starlevel": {"1": [10], "2": [10]}, "deferral": {"5": 3600},
             "lock": {"7001": ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"deferral": 5}]]}})");
    // Locking the target sends it at once, and a not started deferral counts as run out.
    EXPECT_EQ(mListener.states, (std::vector<int>{0}));
    EXPECT_EQ(mListener.locked, (std::vector<int>{5}));
    EXPECT_EQ(mListener.elapsed, (std::vector<int>{5}));
    // The record is on disk while its answer is still outstanding.
    EXPECT_EQ(ReadUserFile(CDeferralManager::mFilenamePendingSyncs, mUser.mId), R"([{"id":5,"ts":-1}])");
    // The start from a get arrives before that answer, and a second lock change sends the new record;
    // the first answer must not confirm it, and the second fails.
    CVector<Tessun::AppDeferralDto> fromGet;
    fromGet.PushBack(Tessun::AppDeferralDto(5, 3000));
    // Called directly to put the get's start in place while the first synchronisation is
    // unanswered: the record goes from -1 to 3000, so that answer no longer matches it.
    mDeferrals->onGetDeferralsSuccess(0, fromGet);
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::None, TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppDeferralApi.synchronizeDeferrals", plan);
    // The lock asks for one star in level 1, so this win changes its state and triggers the second
    // send.
    Win(1, 1);
    // Two recorded calls do not mean two handled answers, so the wait also asks for the failure to
    // have been reported.
    Await([&] { return mBackend.Calls("AppDeferralApi.synchronizeDeferrals").size() == 2 &&
                       mListener.states.back() == 2; },
          "both synchronisations");
    EXPECT_EQ(mBackend.Calls("AppDeferralApi.synchronizeDeferrals")[0].paramsJson, R"([[{"id":5,"ts":-1}]])");
    EXPECT_EQ(mBackend.Calls("AppDeferralApi.synchronizeDeferrals")[1].paramsJson, R"([[{"id":5,"ts":3000}]])");
    ASSERT_NE(mDeferrals->GetPendingSynchronizations().Find(5), nullptr);
    EXPECT_EQ(mDeferrals->GetPendingSynchronizations().Find(5)->startTime, 3000);

    // The next round sends it again, and its answer confirms it.
    SyncAndWait();
    EXPECT_TRUE(mDeferrals->GetPendingSynchronizations().IsEmpty());
    EXPECT_EQ(ReadUserFile(CDeferralManager::mFilenamePendingSyncs, mUser.mId), "[]");
    EXPECT_EQ(StartOf(5), 3000);

    // A new core user id for the same account sends every deferral again.
    Tessun::SInternalStateChangedContent renamed;
    renamed.kind = 1;
    Tessun::CTessunEvents::InternalStateChanged.Emit(renamed);
    EXPECT_EQ(mDeferrals->GetPendingSynchronizations().GetSize(), 1);
}

TEST_F(DeferralTest, CountdownsFireTogetherSurviveAResetAndAReloadDropsARemovedDeferral)
{
    mTime.seconds = 4000;
    mBackend.Locked([&] { mService.starts = {{5, 1000}, {6, 1000}}; });
    Make(R"({"starlevel": {"1": [10]}, "deferral": {"5": 3600, "6": 3600}})");
    SyncAndWait();
    ASSERT_EQ(mDeferrals->GetCountdownCount(), 2);
    mDeferrals->Initialize(); // the tables are rebuilt; the countdowns name their deferrals by id
    // 599.5 and 0.5 are exact as floats, so the two steps add up to the 600 s left without
    // rounding.
    Step(599.5f);
    EXPECT_TRUE(mListener.elapsed.empty());
    // Both run out in the same frame, and neither loses that frame's time.
    Step(0.5f);
    EXPECT_EQ(mDeferrals->GetCountdownCount(), 0);
    std::vector<int> elapsed = mListener.elapsed;
    // Sorted because the order of two deferrals ending in one frame is not part of the check.
    std::sort(elapsed.begin(), elapsed.end());
    EXPECT_EQ(elapsed, (std::vector<int>{5, 6}));

    WriteOmniverse(R"({"starlevel": {"1": [10]}, "deferral": {"5": 3600}})");
    mOmniverse->Reload(false);
    EXPECT_EQ(mDeferrals->GetDeferral(6), nullptr);
    // No round has run since the reload, so this start was carried over by the manager itself.
    EXPECT_EQ(StartOf(5), 1000);
    EXPECT_EQ(mDeferralProvider->GetDeferralDefinitions().GetSize(), 1);
}

TEST_F(DeferralTest, DamagedFilesAreSetAsideAndBadAnswersChangeNothing)
{
    // One good record, one for an id with no definition, one whose time is no number and one
    // element that is no object. The good one loads, 77 is dropped, and 6 gets 0 rather than -1.
    mPersistence.SaveText(CDeferralManager::mFilenameDeferrals,
                          R"([{"id": 5, "ts": 1200}, {"id": 77, "ts": 5}, {"id": 6, "ts": "x"}, 3])", 0, mUser.mId);
    mPersistence.SaveText(CDeferralManager::mFilenamePendingSyncs, "[{\"id\": 5", 0, mUser.mId);
    Make(R"({"starlevel": {"1": [10]}, "deferral": {"5": 3600, "6": 60}})");
    EXPECT_EQ(StartOf(5), 1200);
    EXPECT_EQ(StartOf(6), 0);
    EXPECT_EQ(mDeferrals->GetDeferral(77), nullptr);
    EXPECT_TRUE(mDeferrals->GetPendingSynchronizations().IsEmpty());
    EXPECT_EQ(ReadUserFile("deferral-pending-syncronizations.dat.damaged", mUser.mId), "[{\"id\": 5");

    // A "result" that is no list reads as none; a failure only reports.
    mBackend.Handle("AppDeferralApi.getDeferrals",
                    [](const TestSupport::SRpcCall&, const Json::CJsonNode&)
                    { return TestSupport::SRpcAnswer::Result(R"({"id": 5, "ts": 1})"); });
    SyncAndWait();
    // The round still counts as finished, yet the 1 inside the misshapen answer does not replace
    // 1200.
    EXPECT_EQ(mListener.states, (std::vector<int>{0, 1}));
    EXPECT_EQ(StartOf(5), 1200);
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppDeferralApi.getDeferrals", plan);
    SyncAndWait();
    EXPECT_EQ(mListener.states, (std::vector<int>{0, 2}));
    EXPECT_EQ(StartOf(5), 1200);
}

TEST_F(DeferralTest, StartsAtTheEndsOfTheRangeHoldTheirEndsThere)
{
    // A start near the top never runs out (its end is held at the top); one near the bottom with a
    // negative duration has run out long ago. Both from the file and from an answer.
    mTime.seconds = 4000;
    // The largest 64-bit value ends in 5807, so adding 3600 to a start ending in 5000 would pass
    // it by 2793. The negative pair passes the bottom in the same way, and signed overflow is
    // undefined in C++.
    mPersistence.SaveText(CDeferralManager::mFilenameDeferrals,
                          R"([{"id": 5, "ts": 9223372036854775000}, {"id": 6, "ts": -9223372036854775000}])", 0,
                          mUser.mId);
    Make(R"({"starlevel": {"1": [10], "2": [10], "3": [10]}, "deferral": {"5": 3600, "6": -3600},
             "lock": {"7001": ["deferrallock", {}, [{"deferral": 5}], [{"starlevel": 2}]],
                      "7002": ["deferrallock", {}, [{"deferral": 6}], [{"starlevel": 3}]]}})");
    EXPECT_TRUE((*mLockProvider->GetLocks().Find(7001))->CalculateState().locked);
    EXPECT_FALSE((*mLockProvider->GetLocks().Find(7002))->CalculateState().locked);

    mBackend.Locked([&] { mService.starts = {{5, 9223372036854775800}, {6, -9223372036854775800}}; });
    SyncAndWait();
    EXPECT_EQ(StartOf(5), 9223372036854775800);
    // The listener was not cleared after Make, so 6 is reported once in all, loading included.
    EXPECT_EQ(mListener.elapsed, (std::vector<int>{6}));
    EXPECT_EQ(mDeferrals->GetCountdownCount(), 1);
    // Even a billion seconds in one frame leaves the countdown of 5 far from its end.
    Step(1e9f);
    EXPECT_EQ(mListener.elapsed, (std::vector<int>{6}));
    EXPECT_TRUE((*mLockProvider->GetLocks().Find(7001))->CalculateState().locked);
}

TEST_F(DeferralTest, WithoutDeferralsAGetSendsAnEmptyListAndElementsReadMissingKeysAsZero)
{
    // A deferral section that is a list instead of an object yields no deferrals.
    Make(R"({"starlevel": {"1": [10]}, "deferral": [1, 2]})");
    EXPECT_TRUE(mDeferrals->GetDeferrals().IsEmpty());
    SyncAndWait();
    EXPECT_EQ(mBackend.Calls("AppDeferralApi.getDeferrals").back().paramsJson, "[[]]");
    EXPECT_TRUE(mBackend.Calls("AppDeferralApi.synchronizeDeferrals").empty());

    Json::CJsonParser parser;
    const char* json = R"({"id": 7})";
    // Starts from non-zero values, so the 0 read back shows that a missing key overwrites the old
    // time rather than leaving it.
    Tessun::AppDeferralDto dto(1, 1);
    // The 9 is the length of the JSON text in characters.
    dto.FromJsonObject(Morvane::StateFiles::ParseJson(json, 9, parser));
    EXPECT_EQ(dto.GetId(), 7);
    EXPECT_EQ(dto.GetTs(), 0);
}
} // namespace
