/*
 * Builds locks from small JSON documents and checks what they announce. A star lock looks at the
 * stars won on its input levels, an AND lock at other locks, and a change is reported for each
 * target and then for the lock itself. The fixture records these reports from the first Initialize
 * on, and TakeStates and TakeItems empty the records, so each expectation covers only what
 * happened since the last take.
 */
#include "LockTestUtil.h"
#include "core/CLogCapture.h"

#include <tuple>
#include <vector>

using State = std::tuple<int, int, bool>; // item type, id, locked

namespace
{
// Item type numbers as the announcements carry them.
constexpr int kLevel = 0;
constexpr int kBooster = 3;

class LockTest : public TessunTest::CLockTest
{
};

TEST_F(LockTest, StarLocksFollowTheirLevelsAndInitializeAnnouncesEveryTarget)
{
    // A lock entry is its id mapped to four parts: type, parameters, inputs and targets.
    Make(R"({"starlevel": {"1": [10], "2": [10], "3": [10]},
             "lock": {"2":  ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"starlevel": 2}]],
                      "10": ["starlock", {"stars": 1}, [{"starlevel": 99}], [{"booster": 5}]],
                      "11": ["starlock", {"stars": 2}, [{"starlevel": 1}, {"starlevel": 3}], [{"booster": 6}]],
                      "12": ["starlock", {}, [], [{"booster": 7}]]}})");
    // A lock over a level that does not exist is locked, one without inputs is open.
    EXPECT_EQ(TakeStates(), (std::vector<State>{{kLevel, 2, true}, {kBooster, 5, true}, {kBooster, 6, true},
                                                {kBooster, 7, false}}));
    EXPECT_EQ(TakeItems(), (std::vector<int>{2, 10, 11, 12}));

    // Either input level opens the lock; one without enough stars does not.
    Win(1, 1);
    // One star is enough for lock 2 but not for lock 11, which asks for two and so stays silent
    // until level 3 is won with two.
    EXPECT_EQ(TakeStates(), (std::vector<State>{{kLevel, 2, false}}));
    EXPECT_TRUE(IsOpen(2));
    Win(3, 2);
    EXPECT_EQ(TakeStates(), (std::vector<State>{{kBooster, 6, false}}));
    Win(1, 3);
    EXPECT_TRUE(TakeStates().empty()) << "the lock was open already";
}

TEST_F(LockTest, ATestAnnouncesOnlyAChangeUntilTheLockIsReset)
{
    Make(R"({"starlevel": {"1": [10]},
             "lock": {"12": ["starlock", {}, [], [{"booster": 7}]],
                      "13": ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"booster": 8}]]}})");
    TakeStates();
    TakeItems();
    mLocks->TestLock(12);
    EXPECT_TRUE(TakeStates().empty());
    // Reset forgets the last known state, so the next test announces the result even though it is
    // the same as before.
    mLocks->GetLockById(12)->Reset();
    mLocks->TestLock(12);
    EXPECT_EQ(TakeStates(), (std::vector<State>{{kBooster, 7, false}}));

    // Another account or a wiped progression forgets every state without testing again.
    for (int round = 0; round < 2; ++round)
    {
        if (round == 0)
        {
            Tessun::SInternalStateChangedContent content;
            content.kind = 0;
            Tessun::CTessunEvents::InternalStateChanged.Emit(content);
        }
        else
        {
            mStarLevels->WipeProgression(mUser.mId);
        }
        // Forgetting is silent. The two tests that follow announce both locks afresh, including
        // lock 13, which is still locked because level 1 has no stars.
        EXPECT_TRUE(TakeStates().empty()) << round;
        mLocks->TestLock(12);
        mLocks->TestLock(13);
        EXPECT_EQ(TakeStates(), (std::vector<State>{{kBooster, 7, false}, {kBooster, 8, true}})) << round;
    }
    mLocks->TestLock(404); // no such lock
    EXPECT_TRUE(TakeStates().empty());
}

TEST_F(LockTest, AnAndChainOpensInOneCascade)
{
    Make(R"({"starlevel": {"1": [10], "2": [10], "3": [10], "4": [10]},
             "lock": {"1":  ["starlock", {"stars": 1}, [{"starlevel": 1}], []],
                      "20": ["andlock", {}, [{"lock": 1}], [{"starlevel": 2}]],
                      "21": ["andlock", {}, [{"lock": 20}], [{"starlevel": 3}]],
                      "22": ["andlock", {}, [{"lock": 21}, {"lock": 77}], [{"starlevel": 4}]],
                      "23": ["andlock", {}, [{"lock": 500}], [{"booster": 9}]]}})");
    // Input ids that name no lock leave an AND lock open.
    EXPECT_EQ(TakeStates(), (std::vector<State>{{kLevel, 2, true}, {kLevel, 3, true}, {kLevel, 4, true},
                                                {kBooster, 9, false}}));
    // Drops the items announced by Initialize, so the list below holds the cascade alone.
    TakeItems();
    Win(1, 1);
    EXPECT_TRUE(IsOpen(2) && IsOpen(3) && IsOpen(4));
    EXPECT_EQ(TakeStates(), (std::vector<State>{{kLevel, 2, false}, {kLevel, 3, false}, {kLevel, 4, false}}));
    // The recorder hears each lock after the manager's own handler has followed it down the chain.
    EXPECT_EQ(TakeItems(), (std::vector<int>{22, 21, 20, 1}));
    // Lock 21 is the one with lock 20 as an input, and lock 22 the one with level 4 as a target.
    EXPECT_EQ(mLocks->GetLocksForInput(20).GetSize(), 1);
    EXPECT_EQ(mLocks->GetLocksForTarget(4).GetSize(), 1);
}

TEST_F(LockTest, AReloadReplacesEveryLockAndAnnouncesItAgain)
{
    Make(R"({"starlevel": {"1": [10], "2": [10]},
             "lock": {"2": ["starlock", {"stars": 1}, [{"starlevel": 1}], [{"starlevel": 2}]]}})");
    TakeStates();
    WriteOmniverse(R"({"starlevel": {"1": [10], "2": [10]},
                       "lock": {"5": ["starlock", {}, [], [{"booster": 5}]],
                                "6": ["starlock", {"stars": 1}, [{"starlevel": 2}], [{"booster": 6}]]}})");
    // Initialize is not called again here: the reload itself replaces the table and tests the new
    // locks.
    mOmniverse->Reload(false);
    EXPECT_EQ(mLocks->GetLockById(2), nullptr);
    ASSERT_NE(mLocks->GetLockById(5), nullptr);
    EXPECT_EQ(mLocks->GetLocks().GetSize(), 2);
    EXPECT_EQ(TakeStates(), (std::vector<State>{{kBooster, 5, false}, {kBooster, 6, true}}));
}

TEST_F(LockTest, EntriesOutsideTheFormatAreSkippedWithALogLine)
{
    CLogCapture log;
    // Only entry 7 has the right shape. The others fail as a whole: not an array, three or five
    // parts instead of four, inputs that are not a list, a type that is not a string or not known,
    // and a deferral lock while this fixture supplies no deferral manager.
    Make(R"({"starlevel": {"1": [10]},
             "lock": {"1": "starlock",
                      "2": ["starlock", {"stars": 1}, [{"starlevel": 1}]],
                      "3": ["starlock", {"stars": 1}, {"starlevel": 1}, []],
                      "4": [7, {}, [], []],
                      "5": ["teleportlock", {}, [], []],
                      "6": ["deferrallock", {}, [{"deferral": 1}], [{"deferral": 1}]],
                      "7": ["starlock", {"stars": "x"}, [5, {"other": 1}, {"starlevel": "2"}],
                            [{"booster": 5}, {"mystery": 1}, 3, {}]],
                      "8": ["starlock", {}, [], [], "extra"],
                      "9": null}})");
    const Tessun::LockTable& locks = mLocks->GetLocks();
    ASSERT_EQ(locks.GetSize(), 1);
    const Tessun::ILock* lock = locks.GetValueAt(0);
    EXPECT_EQ(lock->GetId(), 7);
    // Bad items inside a good entry are dropped one by one: 5 and the unknown key go, and the
    // level with a text id stays.
    ASSERT_EQ(lock->GetInputs().GetSize(), 1);
    EXPECT_EQ(lock->GetInputs()[0]->GetType(), kLevel);
    EXPECT_EQ(lock->GetInputs()[0]->GetId(), 0) << "a value that is not an integer reads as 0";
    ASSERT_EQ(lock->GetTargets().GetSize(), 1);
    EXPECT_EQ(lock->GetTargets()[0]->GetType(), kBooster);
    EXPECT_EQ(lock->GetTargets()[0]->GetId(), 5);
    int skipped = 0;
    for (const CLogCapture::SLine& line : log.Lines())
        skipped += line.message.find("skipped") != std::string::npos ? 1 : 0;
    // Nine entries less the one that was kept.
    EXPECT_EQ(skipped, 8);

    // No lock section, a lock section of the wrong type, and text that is not JSON all have to
    // give an empty table, not a failure.
    for (const char* document : {R"({"starlevel": {"1": [10]}})", R"({"lock": []})", "not json"})
    {
        // The manager is built over the provider, so it goes first. Both are made again after the
        // reload to read the new document from the start.
        mLocks.reset();
        mLockProvider.reset();
        WriteOmniverse(document);
        mOmniverse->Reload(false);
        mLockProvider = std::make_unique<Tessun::CLockProvider>(*mOmniverse, *mStarLevels, *mCollaborations,
                                                                nullptr, nullptr);
        mLocks = std::make_unique<Tessun::CLockManager>(*mLockProvider, nullptr);
        EXPECT_EQ(mLocks->GetLocks().GetSize(), 0) << document;
        TakeStates();
        mLocks->Initialize();
        // Id 7 existed in the first document, so this also shows that nothing of it is left.
        mLocks->TestLock(7);
        EXPECT_TRUE(TakeStates().empty()) << document;
    }
}

TEST_F(LockTest, ALockThatReachesItselfCountsAsLocked)
{
    // Lock 30 has itself as input, and 31 and 32 have each other. The test of such a loop must end
    // and give locked, unlike an input id that names no lock, which is ignored. Lock 32 has no
    // targets, so two states are announced.
    Make(R"({"starlevel": {"1": [10], "2": [10], "3": [10]},
             "lock": {"30": ["andlock", {}, [{"lock": 30}], [{"starlevel": 2}]],
                      "31": ["andlock", {}, [{"lock": 32}], [{"starlevel": 3}]],
                      "32": ["andlock", {}, [{"lock": 31}], []]}})");
    EXPECT_EQ(TakeStates(), (std::vector<State>{{kLevel, 2, true}, {kLevel, 3, true}}));
    EXPECT_FALSE(IsOpen(2));
}

// Puts both kinds of report into one list, so that their order relative to each other can be
// checked.
class CListener : public Tessun::ILockEventListener
{
public:
    void OnLockItemChanged(int id) override { calls.push_back("item " + std::to_string(id)); }
    void OnLockStateChanged(const Tessun::SLockStateChangedContent& content) override
    {
        calls.push_back("target " + std::to_string(content.item->GetId()));
    }
    std::vector<std::string> calls;
};

TEST_F(LockTest, LockEventListenersHearEachTargetThenTheLock)
{
    Make(R"({"lock": {"12": ["starlock", {}, [], [{"booster": 7}, {"booster": 8}]]}})");
    CListener first;
    CListener second;
    mLocks->AddLockEventListener(&first);
    mLocks->AddLockEventListener(&second);
    // Removing and adding again must leave the listener registered exactly once; a leftover would
    // show as doubled calls in the comparison with second.
    mLocks->RemoveLockEventListener(&first);
    mLocks->AddLockEventListener(&first);
    mLocks->GetLockById(12)->Reset();
    mLocks->TestLock(12);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"target 7", "target 8", "item 12"}));
    EXPECT_EQ(first.calls, second.calls);
    // The listeners live on this test's stack while the manager lives until the fixture is
    // destroyed, so they are taken off before they go out of scope.
    mLocks->RemoveLockEventListener(&first);
    mLocks->RemoveLockEventListener(&second);
}
} // namespace
