/*
 * Checks how the systems builder validates its options, which managers it creates, and in what
 * order it creates and deletes them. The fixture fills one init data object with pointers to its
 * own members, and each test picks options, calls Build and takes ownership of the result, which
 * is null when the options are refused. Because the init data holds pointers, a test can change
 * the paths or the backend systems after filling it in and the next Build sees the change.
 * Creation and deletion order is read from debug log lines, and message services are checked
 * through a registry that records what was added.
 */
#include "TessunTestUtil.h"
#include "core/CLogCapture.h"
#include "LockTestUtil.h"
#include "tessun/TessunSystems.h"
#include "core/CTimer.h"
#include "core/IFileSystem.h"
#include "morvane/CTimeManager.h"
#include "tessun/achievement/AchievementManager.h"
#include "tessun/deferral/DeferralManager.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/life/LifeManager.h"
#include "tessun/services/MessageServices.h"
#include "tessun/starlevel/GameRounds.h"
#include "tessun/starlevel/StarLevelManager.h"
#include "tessun/starlevel/UserProgression.h"

#include <memory>

namespace
{
// One object serves as the listener for three managers. The builder refuses the booster manager
// when its listener is null, so an object that ignores every callback is needed.
class CNullListeners : public Tessun::IStarLevelManagerListener,
                       public Tessun::IStarLevelUserProgressionManagerListener,
                       public Tessun::IBoosterManagerListener
{
public:
    void OnBoosterUnlocked(const Tessun::AppBoosterDto&) override {}
    void OnLevelUnlocked(const Tessun::CStarLevel&) override {}
    void OnUsersBeaten(int, const CVector<Morvane::CCoreUserId>&) override {}
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent) override {}
    void OnUsersPassed(const CVector<Tessun::CUserProgression>&) override {}
    void OnGetUserProgression(const Tessun::CUserProgression&,
                              const CVector<Tessun::CUserProgression>&) override
    {
    }
    void OnGetUserProgressionError() override {}
};

// The achievement and deferral options' collaborators: a home folder, the server's time, a
// settings object and listeners that keep nothing.
class COptionalParts : public IFileSystem,
                       public Morvane::ITimeManager,
                       public Tessun::IAchievementSettings,
                       public Tessun::IDeferralManagerListener
{
public:
    explicit COptionalParts(std::string home) : mHome(std::move(home)) {}
    // The pointer stays valid as long as this object lives and mHome is left unchanged.
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mHome.c_str(); }
    const char* GetCacheDirectory() override { return mHome.c_str(); }
    void Update() override {}
    bool HasTime() const override { return true; }
    // The same instant as GetTimeInSeconds, in milliseconds; the two have to agree. The deferral
    // test depends on 4000 seconds for its remaining time.
    long long GetTime() const override { return 4000000; }
    long long GetTimeInSeconds() const override { return 4000; }
    bool CanSynchronize() override { return true; }
    void OnDeferralLocked(const Tessun::CDeferral&) override {}
    // Counted because it is the one callback here that a test checks.
    void OnDeferralElapsed(const Tessun::CDeferral&) override { ++elapsed; }
    void OnDeferralSyncState(int) override {}
    std::string mHome;
    int elapsed = 0;
};

class BuilderTest : public TessunTest::CTessunTest
{
protected:
    // The omniverse holds a single star level, which the order test relies on when it expects one
    // level. mBuilderInit keeps addresses of members, so those members must stay in place while a
    // builder or its systems use them.
    BuilderTest()
    {
        WriteOmniverse(R"({"starlevel": {"1": [10]}})");
        mBuilderInit.system = reinterpret_cast<ISystem*>(&mSystemStandIn);
        mBuilderInit.morvaneSystems = &mSystems;
        mBuilderInit.omniverseFilePathProvider = &mPaths;
        mBuilderInit.fileSystem = &mParts;
        mSystems.mTimeManager = &mParts;
    }
    // Every option this build can make.
    Tessun::CTessunSystemsBuilder& Full(Tessun::CTessunSystemsBuilder& builder)
    {
        // The order of these calls does not set the order of creation: achievements come ninth
        // here, yet their manager is created before the booster manager. The first life argument
        // is the maximum number of lives, read back as 5 in the order test.
        return builder.WithStarLevelManager(&mListeners, nullptr)
            .WithStarLevelGameRoundManager()
            .WithStarLevelUserProgressionManager(&mListeners)
            .WithLevelDataManager("", "levels.json")
            .WithBoosterManager(&mListeners, nullptr)
            .WithCollaborationManager(&mCollaborationListener, nullptr)
            .WithLifeManager(5, 1800, Morvane::ItemType_Default)
            .WithLockManager(nullptr, nullptr)
            .WithAchievementManager(mParts, nullptr)
            .WithDeferralManager(mParts, nullptr);
    }

    int mSystemStandIn = 0; // the system is only handed on, never called, by this build
    COptionalParts mParts{mFolder.Path()};
    Tessun::SBuilderInitData mBuilderInit;
    CNullListeners mListeners;
    TessunTest::CCollaborationRecorder mCollaborationListener;
};

// Runs a table of setups through Build and compares whether systems came back. Null and empty
// differ: a null path is refused, while an empty local path is accepted.
TEST_F(BuilderTest, ValidationRefusesMissingPrerequisitesAndNullPathsButTakesAnEmptyPath)
{
    struct SCase
    {
        const char* name;
        // Receives the builder and its init data, so a case can enable options, clear a
        // prerequisite or do both before Build runs.
        std::function<void(Tessun::CTessunSystemsBuilder&, Tessun::SBuilderInitData&)> setup;
        bool built;
    };
    const SCase cases[] = {
        {"nothing enabled", [](auto&, auto&) {}, true},
        {"lock without collaborations",
         [&](auto& b, auto&)
         { b.WithStarLevelManager(&mListeners, nullptr).WithLockManager(nullptr, nullptr); },
         false},
        {"lock without star levels",
         [&](auto& b, auto&)
         { b.WithCollaborationManager(&mCollaborationListener, nullptr).WithLockManager(nullptr, nullptr); },
         false},
        {"collaboration service alone", [](auto& b, auto&) { b.WithCollaborationService(nullptr, "t", "b"); },
         false},
        {"life service alone", [](auto& b, auto&) { b.WithLifeService(nullptr, "t", "b"); }, false},
        {"no system", [](auto&, auto& init) { init.system = nullptr; }, false},
        {"no backend client", [](auto&, auto& init) { init.morvaneSystems = nullptr; }, false},
        {"null local path", [&](auto&, auto&) { mPaths.mLocal = nullptr; }, false},
        {"null remote path", [&](auto&, auto&) { mPaths.mRemote = nullptr; }, false},
        {"empty local path", [&](auto&, auto&) { mPaths.mLocal = ""; }, true},
        {"boosters without a listener", [](auto& b, auto&) { b.WithBoosterManager(nullptr, nullptr); }, false},
        {"collaborations without a listener",
         [](auto& b, auto&) { b.WithCollaborationManager(nullptr, nullptr); }, false},
        {"achievements without a file system",
         [&](auto& b, auto& init)
         {
             b.WithAchievementManager(mParts, nullptr);
             init.fileSystem = nullptr;
         },
         false},
        {"deferrals without server time",
         [&](auto& b, auto&)
         {
             b.WithDeferralManager(mParts, nullptr);
             mSystems.mTimeManager = nullptr;
         },
         false},
        {"every option of this build", [&](auto& b, auto&) { Full(b); }, true},
    };
    for (const SCase& c : cases)
    {
        // Cases change these shared members, so they are restored on each pass. The paths are
        // assigned in place, which keeps the address held in the init data valid.
        mPaths = TessunTest::COmniversePaths();
        mSystems.mTimeManager = &mParts;
        // A fresh copy for each case. The setup alters it after the builder was constructed and
        // the change must still count, so the builder reads this object at Build and it has to
        // outlive the builder.
        Tessun::SBuilderInitData init = mBuilderInit;
        Tessun::CTessunSystemsBuilder builder(init);
        c.setup(builder, init);
        // Started after the setup, so the lines checked below come from Build itself.
        CLogCapture log;
        std::unique_ptr<Tessun::CTessunSystems> systems(builder.Build());
        EXPECT_EQ(systems != nullptr, c.built) << c.name;
        if (!c.built)
        {
            EXPECT_FALSE(log.Lines().empty()) << c.name << ": a refusal says why";
        }
    }
}

// Three orders are pinned here and they differ. The lock manager, for instance, is created before
// the game-round manager but comes last in the manager list.
TEST_F(BuilderTest, CreationManagersAndDestructionFollowTheirOrders)
{
    Tessun::CTessunSystemsBuilder builder(mBuilderInit);
    Full(builder);
    const Log::ELevel level = Log::GetMinimumLevel();
    // The created and deleted lines are needed in the capture, so the minimum level is lowered to
    // Debug and put back once the capture has ended.
    Log::SetMinimumLevel(Log::ELevel::Debug);
    std::vector<std::string> steps;
    {
        CLogCapture log;
        std::unique_ptr<Tessun::CTessunSystems> systems(builder.Build());
        ASSERT_NE(systems, nullptr);
        CVector<Tessun::IBaseManager*> managers;
        systems->GetManagers(managers);
        // GetManagers must return exactly this sequence. Comparing with the getters also shows
        // that both ways lead to the same objects.
        const Tessun::IBaseManager* expected[] = {
            systems->GetOmniverseManager(),     systems->GetAchievementManager(),
            systems->GetBoosterManager(),       systems->GetCollaborationManager(),
            systems->GetDeferralManager(),      systems->GetLevelDataManager(),
            systems->GetLifeManager(),          systems->GetStarLevelManager(),
            systems->GetStarLevelGameRoundManager(), systems->GetStarLevelUserProgressionManager(),
            systems->GetLockManager()};
        ASSERT_EQ(managers.GetSize(), 11);
        for (int i = 0; i < 11; ++i)
        {
            EXPECT_NE(managers[i], nullptr) << i;
            EXPECT_EQ(managers[i], expected[i]) << i;
        }
        EXPECT_EQ(systems->GetStarLevelManager()->GetLevels().GetSize(), 1);
        EXPECT_NE(systems->GetBoosterProvider(), nullptr);
        EXPECT_NE(systems->GetCollaborationProvider(), nullptr);
        EXPECT_NE(systems->GetLockProvider(), nullptr);
        EXPECT_EQ(systems->GetLifeManager()->GetMaxLives(), 5);
        EXPECT_NE(systems->GetDeferralProvider(), nullptr);
        // Deleted here, while the capture is still alive, so the deletion lines are caught too.
        systems.reset();
        // The search with position 0 matches only at the start of the message, so other lines on
        // the channel that merely contain these words are left out.
        for (const CLogCapture::SLine& line : log.Lines())
            if (line.channel == "tessun" &&
                (line.message.rfind("created ", 0) == 0 || line.message.rfind("deleted ", 0) == 0))
                steps.push_back(line.message);
    }
    Log::SetMinimumLevel(level);
    // Both halves have 19 entries, but deletion is not the reverse of creation. Each manager goes
    // before its own provider or persistence, the product api goes after the booster manager, and
    // the omniverse manager goes last because the providers are built on it.
    EXPECT_EQ(steps,
              (std::vector<std::string>{
                  "created product api", "created omniverse manager", "created achievement persistence",
                  "created achievement manager", "created booster provider",
                  "created booster manager", "created collaboration provider", "created collaboration manager",
                  "created deferral provider", "created deferral manager", "created level-data provider", "created level-data manager", "created life manager",
                  "created star-level provider", "created star-level manager", "created lock provider",
                  "created lock manager", "created game-round manager", "created user-progression manager",
                  "deleted achievement manager", "deleted achievement persistence",
                  "deleted booster manager", "deleted booster provider", "deleted collaboration manager",
                  "deleted collaboration provider", "deleted deferral manager", "deleted deferral provider",
                  "deleted level-data manager", "deleted level-data provider",
                  "deleted life manager", "deleted product api", "deleted star-level manager",
                  "deleted star-level provider", "deleted game-round manager", "deleted user-progression manager",
                  "deleted lock manager", "deleted lock provider", "deleted omniverse manager"}));
}

TEST_F(BuilderTest, DeferralLocksAreBuiltOverTheDeferralsAndTheSystemsStepTheirCountdowns)
{
    // Replaces the fixture's omniverse before Build reads it. Lock 9 refers to deferral 5 and star
    // level 2, so both are defined in the same text.
    WriteOmniverse(R"({"starlevel": {"1": [10], "2": [10]}, "deferral": {"5": 3600},
                       "lock": {"9": ["deferrallock", {}, [{"deferral": 5}], [{"starlevel": 2}]]}})");
    Tessun::CTessunSystemsBuilder builder(mBuilderInit);
    Full(builder);
    std::unique_ptr<Tessun::CTessunSystems> systems(builder.Build());
    ASSERT_NE(systems, nullptr);
    Tessun::ILock* const* lock = systems->GetLockProvider()->GetLocks().Find(9);
    ASSERT_NE(lock, nullptr);
    // Nothing has been started yet, so the lock is closed.
    EXPECT_TRUE((*lock)->CalculateState().locked);

    // The cast down to the concrete class gives access to the success callback, so the answer can
    // be handed in directly without a request.
    auto* deferrals = static_cast<Tessun::CDeferralManager*>(systems->GetDeferralManager());
    CVector<Tessun::AppDeferralDto> started;
    // Deferral 5 started at second 1000 and lasts 3600, so it ends at 4600. The server time is
    // 4000, which leaves 600 seconds to count down.
    started.PushBack(Tessun::AppDeferralDto(5, 1000));
    deferrals->onGetDeferralsSuccess(0, started);
    ASSERT_EQ(deferrals->GetCountdownCount(), 1);
    CTimer timer;
    // Exactly the 600 seconds left, so a single update must finish the countdown, report it once
    // and remove it.
    timer.delta = 600.0f;
    systems->Update(timer);
    EXPECT_EQ(mParts.elapsed, 1);
    EXPECT_EQ(deferrals->GetCountdownCount(), 0);
}

TEST_F(BuilderTest, AGivenOmniverseManagerIsUsedAndOwned)
{
    // Created with new and not deleted by the test: ownership goes to the built systems, so it
    // must not live on the stack or be freed here.
    mBuilderInit.omniverseManager = new Tessun::COmniverseManager(mPaths, mResources);
    Tessun::CTessunSystemsBuilder builder(mBuilderInit);
    std::unique_ptr<Tessun::CTessunSystems> systems(builder.Build());
    ASSERT_NE(systems, nullptr);
    EXPECT_EQ(systems->GetOmniverseManager(), mBuilderInit.omniverseManager);
}
} // namespace

namespace
{
// Keeps each registration in order and calls nothing, so the test can see which interface pointers
// were passed and which service came first.
class CServiceRegistry : public Morvane::IAppMessageServiceManager
{
public:
    void AddAppMessageService(Morvane::IAppMessageConsumer* consumer, Morvane::ISocialMessageHelperListener* helper,
                              Morvane::ISocialMessageHelperLifecycleListener* lifecycle) override
    {
        mAdded.push_back({consumer, helper, lifecycle});
    }
    // Held as void*, so only addresses are compared. An object with several bases can have a
    // different address for each, so a check must first cast to the same interface type as the
    // matching parameter above.
    struct SAdded
    {
        void* consumer;
        void* helper;
        void* lifecycle;
    };
    std::vector<SAdded> mAdded;
};

// Both interfaces have a nested SResult, so the overrides must name the interface; the bare name
// would be ambiguous in this class.
class CServiceListeners : public Tessun::ILifeServiceListener, public Tessun::ICollaborationServiceListener
{
public:
    void OnLifeServiceFlowStarted() override {}
    void OnLifeServiceFlowFinished(const Tessun::ILifeServiceListener::SResult&, Social::EErrorCode) override {}
    void OnCollaborationFlowStarted() override {}
    void OnCollaborationFlowFinished(const Tessun::ICollaborationServiceListener::SResult&,
                                     Social::EErrorCode) override
    {
    }
};

// Adds the two missing collaborators one at a time: the first two builds are refused and the third
// succeeds.
TEST_F(BuilderTest, TheMessageServicesAreBuiltAndRegisteredWithTheMessageServices)
{
    CServiceListeners listeners;
    CServiceRegistry registry;
    // Each call uses a new builder, which is gone when the lambda returns, so the systems must not
    // depend on it afterwards. The capture takes in the lines logged by refused builds.
    const auto build = [&] {
        Tessun::CTessunSystemsBuilder builder(mBuilderInit);
        Full(builder).WithLifeService(&listeners, "t", "b").WithCollaborationService(&listeners, "t", "b");
        CLogCapture log;
        return std::unique_ptr<Tessun::CTessunSystems>(builder.Build());
    };
    EXPECT_EQ(build(), nullptr) << "no social users nor message services";
    mSystems.mMessageServices = &registry;
    EXPECT_EQ(build(), nullptr) << "no social users";
    Morvane::IAppSocialUserManager* users = reinterpret_cast<Morvane::IAppSocialUserManager*>(&mSystemStandIn);
    mSystems.mSocialUsers = users; // only kept by the services, never called while they build
    // Declared after the listeners and the registry, so the systems are destroyed before the
    // objects they were given.
    std::unique_ptr<Tessun::CTessunSystems> systems = build();
    ASSERT_NE(systems, nullptr);
    ASSERT_NE(systems->GetLifeService(), nullptr);
    ASSERT_NE(systems->GetCollaborationService(), nullptr);
    // Three builds ran but only two entries exist, so the refused ones registered nothing.
    ASSERT_EQ(registry.mAdded.size(), 2u);
    // The concrete types are needed here, because the interface casts below start from them.
    auto* collaboration = static_cast<Tessun::CCollaborationService*>(systems->GetCollaborationService());
    auto* life = static_cast<Tessun::CLifeService*>(systems->GetLifeService());
    // The collaboration service is registered first, although the life service was enabled first.
    EXPECT_EQ(registry.mAdded[0].consumer, static_cast<Morvane::IAppMessageConsumer*>(collaboration));
    EXPECT_EQ(registry.mAdded[0].lifecycle, static_cast<Morvane::ISocialMessageHelperLifecycleListener*>(collaboration));
    EXPECT_EQ(registry.mAdded[1].helper, static_cast<Morvane::ISocialMessageHelperListener*>(life));
}
} // namespace
