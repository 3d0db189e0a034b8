// The game-services library over the backend client's real composition root, every option of both
// switched on as the game's facade sets them: both build, step together and go, the library first.

#include "LockTestUtil.h"
#include "RecordingTracking.h"
#include "RootTestUtil.h"
#include "core/CTimer.h"
#include "morvane/CMorvaneSystems.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/ProductManager.h"
#include "platform/CPlatformFolders.h"
#include "tessun/TessunSystems.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/life/LifeManager.h"
#include "tessun/services/MessageServices.h"
#include "tessun/starlevel/StarLevelManager.h"
#include "tessun/starlevel/UserProgression.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeBackendServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class CListeners : public Tessun::IStarLevelManagerListener,
                   public Tessun::IStarLevelUserProgressionManagerListener,
                   public Tessun::IBoosterManagerListener,
                   public Tessun::ILifeServiceListener,
                   public Tessun::ICollaborationServiceListener
{
public:
    void OnBoosterUnlocked(const Tessun::AppBoosterDto&) override {}
    void OnLevelUnlocked(const Tessun::CStarLevel&) override {}
    void OnUsersBeaten(int, const CVector<Morvane::CCoreUserId>&) override {}
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent) override {}
    void OnUsersPassed(const CVector<Tessun::CUserProgression>&) override {}
    void OnGetUserProgression(const Tessun::CUserProgression&, const CVector<Tessun::CUserProgression>&) override {}
    void OnGetUserProgressionError() override {}
    void OnLifeServiceFlowStarted() override {}
    void OnLifeServiceFlowFinished(const Tessun::ILifeServiceListener::SResult&, Social::EErrorCode) override {}
    void OnCollaborationFlowStarted() override {}
    void OnCollaborationFlowFinished(const Tessun::ICollaborationServiceListener::SResult&,
                                     Social::EErrorCode) override
    {
    }
};
} // namespace

TEST(TessunOverTheRoot, EveryManagerBuildsOverTheRealRootAndBothGoInOrder)
{
    TestSupport::CLoopbackHttpServer server;
    TestSupport::CFakeBackend backend{server};
    TestSupport::AddTrackingServices(backend);
    TestSupport::CTempFolder folder{"tessun-root"};
    CPlatformFolders::SetUserDataFolder((folder.Path() + "shared/").c_str());
    RootTestUtil::CFolders folders{folder.Path()};
    RootTestUtil::CProfile profile;
    RootTestUtil::CLocale locale;
    RootTestUtil::CDefinitions definitions;
    ClientServicesTest::CDevice device;
    const int screen[2] = {1280, 720};
    const Morvane::CMorvaneSystemsBuilder::SBuilderInitData init =
        RootTestUtil::InitData(server.Port(), screen, &profile);
    CVector<Morvane::CProductPackage> packages;

    Morvane::CMorvaneSystemsBuilder builder(init, &folders, &device, &locale);
    builder.WithVelkConnection(nullptr, nullptr, server.Url("/firststart").c_str(), nullptr, nullptr, true)
        .WithSocialMessageHelper(nullptr)
        .WithMessageManager(nullptr)
        .WithVirtualCurrencyManager(nullptr)
        .WithStoreTracker(&definitions, false, false, RootTestUtil::FakeStoreTrackers())
        .WithSocialNetworkTracker()
        .WithProductManager(&packages, nullptr, nullptr, false);
    std::unique_ptr<Morvane::CMorvaneSystems> root(builder.Build());
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->GetPersistenceManager()->SaveText("omniverse.json", R"({"starlevel": {"1": [10]}})", 0, 0));

    TessunTest::COmniversePaths paths;
    CListeners listeners;
    TessunTest::CCollaborationRecorder collaborations;
    int systemStandIn = 0; // only handed on by this build
    Tessun::SBuilderInitData tessunInit;
    tessunInit.system = reinterpret_cast<ISystem*>(&systemStandIn);
    tessunInit.morvaneSystems = root.get();
    tessunInit.omniverseFilePathProvider = &paths;
    Tessun::CTessunSystemsBuilder tessunBuilder(tessunInit);
    tessunBuilder.WithStarLevelManager(&listeners, nullptr)
        .WithStarLevelGameRoundManager()
        .WithStarLevelUserProgressionManager(&listeners)
        .WithLevelDataManager("", "levels.json")
        .WithBoosterManager(&listeners, nullptr)
        .WithCollaborationManager(&collaborations, nullptr)
        .WithLifeManager(5, 1800, Morvane::ItemType_Default)
        .WithLockManager(nullptr, nullptr)
        .WithLifeService(&listeners, "t", "b")
        .WithCollaborationService(&listeners, "t", "b");
    std::unique_ptr<Tessun::CTessunSystems> systems(tessunBuilder.Build());
    ASSERT_NE(systems, nullptr);
    EXPECT_NE(systems->GetLifeService(), nullptr);
    EXPECT_NE(systems->GetCollaborationService(), nullptr);
    EXPECT_EQ(systems->GetStarLevelManager()->GetLevels().GetSize(), 1);
    EXPECT_EQ(systems->GetLifeManager()->GetMaxLives(), 5);

    CTimer timer;
    for (int frame = 0; frame < 20; ++frame)
    {
        timer.delta = 1.0f / 60.0f;
        timer.total += timer.delta;
        root->Update();
        systems->Update(timer);
    }
    systems.reset();
    root.reset();
    CPlatformFolders::SetUserDataFolder(nullptr);
}
