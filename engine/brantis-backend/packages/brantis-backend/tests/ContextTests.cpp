// The backend's root over the real backend client and game-services library, against the fake
// backend on the loopback server in TLS mode with a certificate authority made at run time.

#include "AllocationCounter.h"
#include "BrantisBackend/Manager/LocalNotificationManager.h"
#include "BrantisBackend/Service/ConnectionService.h"
#include "BrantisBackend/Service/StartupService.h"
#include "ContextTestHost.h"
#include "RecordingTracking.h"
#include "RootTestUtil.h"
#include "core/CLocalNotificationSystem.h"
#include "core/CLogCapture.h"
#include "core/CTimer.h"
#include "core/IFileLocator.h"
#include "morvane/CAdTruth.h"
#include "morvane/SocialSession.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using BrantisBackend::Context;
using BrantisBackend::ContextInitParams;
using RootTest::ContextTest;

// Hears the backend client's connection reports through the root's connection proxy.
class CConnectionEvents : public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    void OnConnectionStateChange(EVelkConnectionState) override { ++changes; }
    void OnConnectDone(SVelkConnectionResult&) override { ++done; }
    int changes = 0;
    int done = 0;
};

// Records the game-services core's connection states as the connection service passes them on.
class CConnectionStates : public BrantisBackend::Service::IConnectionService::IListener
{
public:
    void OnActivityStateChanged(BrantisBackend::Service::IConnectionService::EActivtityState) override {}
    void OnAccountChanged(const Morvane::IOstrelAccount&, const Morvane::IOstrelAccount*) override {}
    void OnConnectionStateChanged(Tessun::EConnectionState state) override { states.push_back(state); }
    void OnVersionCheckStarted() override {}
    void OnVersionCheckFinished(bool, bool) override {}
    void OnConnectionStateChange(Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState) override {}
    void OnConnectDone(Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult&) override {}
    std::vector<Tessun::EConnectionState> states;
};

TEST_F(ContextTest, BuildsInItsNineStepsOverTlsPumpsTheBackendAndTearsDownInOrder)
{
    CConnectionEvents events;
    {
        Context context(Params());
        ASSERT_TRUE(context.IsBackendBuilt()) << context.GetMissingSetting();
        EXPECT_EQ(mSteps, (std::vector<std::string>{"CreateInternalDependencies", "CreateCorePrerequisites",
                                                    "CreateMorvaneSystems", "CreateSocialSessions",
                                                    "CreateTessunSystems", "CreateAdditionalZVSystems",
                                                    "CreateCoreDependencies",
                                                    "CreateInternalDependenciesCoreDependent", "CreateServices"}));
        mSteps.clear();
        // The bundle found first, verification on.
        ASSERT_NE(context.GetSecurityProfile(), nullptr);
        EXPECT_TRUE(context.GetSecurityProfile()->CheckCertificateIntegrity());
        EXPECT_EQ(std::string(context.GetSecurityProfile()->GetCertificatePemFileFilePath()),
                  mFolder.Path() + "bundle/ca-bundle.crt");

        // "friends" is no known word: [email, public profile].
        ASSERT_NE(context.GetFacebookSessionData(), nullptr);
        const auto& permissions = context.GetFacebookSessionData()->mReadPermissions;
        ASSERT_EQ(permissions.GetSize(), 2);
        EXPECT_EQ(permissions[0], Social::EReadPermission_Email);
        EXPECT_EQ(permissions[1], Social::EReadPermission_PublicProfile);
        EXPECT_EQ(std::string(context.GetFacebookSessionData()->mTexts[0].mText), "77");
        Social::ISocialConstructor* facebook = Social::CSocialFactory::Get().Find(0);
        ASSERT_NE(facebook, nullptr);
        EXPECT_NE(Social::CSocialFactory::Get().Find(3), nullptr);
        EXPECT_FALSE(Social::CSocialFactory::Get().Find(3)->IsValidUrl("fb77://authorize"));

        // No A/B test cases: no manager (so nothing joined the A/B proxy), and the service still works.
        EXPECT_EQ(context.GetAbTestManager(), nullptr);
        EXPECT_NE(context.GetAbTestService(), nullptr);
        for (auto* service : {static_cast<void*>(context.GetConnectionService()),
                              static_cast<void*>(context.GetLevelDataService()),
                              static_cast<void*>(context.GetLifeService()),
                              static_cast<void*>(context.GetTrackingService()),
                              static_cast<void*>(context.GetStartupService()),
                              static_cast<void*>(context.GetNetworkGrowthService()),
                              static_cast<void*>(context.GetPushNotificationService()),
                              static_cast<void*>(context.GetCollaborationService())})
        {
            EXPECT_NE(service, nullptr);
        }

        // The client reports into the connection proxy it was fed, and the frame pumps the
        // server's answers: the start-up call reaches the backend over TLS.
        context.GetVelkConnectionListenerProxy()->AddListener(&events);
        CConnectionStates states;
        context.GetConnectionService()->AddListener(&states);
        ASSERT_TRUE(Pump(context, [&] {
            return !mBackend.Calls().empty() && events.changes > 0 && !states.states.empty();
        })) << "calls " << mBackend.Calls().size() << ", connection reports " << events.changes;
        EXPECT_EQ(mBackend.Calls().front().path, "/rpc");
        // The game-services core reports into the proxy the connection service joined. This fake
        // backend answers no sign-in, so the core goes on to fail and disconnect: its first report
        // is the one to check, not the state at some moment.
        EXPECT_EQ(states.states.front(), Tessun::ConnectingWithoutSocialNetwork);
        context.GetConnectionService()->RemoveListener(&states);
        EXPECT_EQ(context.GetStartupService()->GetInstallId(), context.GetInstallIdProvider()->GetInstallId());
        context.GetVelkConnectionListenerProxy()->RemoveListener(&events);
    }
    EXPECT_EQ(mSteps, (std::vector<std::string>{"DestroyServices", "DestroyInternalDependenciesCoreDependent",
                                                "DestroyCoreDependencies", "DestroyAdditionalZVSystems",
                                                "DestroyTessunSystems", "DestroySocialSessions",
                                                "DestroyMorvaneSystems", "DestroyCorePrerequisites",
                                                "DestroyInternalDependencies"}));
    // The social factory went with the root.
    EXPECT_EQ(Social::CSocialFactory::sSingletonFactory, nullptr);
    EXPECT_EQ(Social::CSocialFactory::Get().Find(0), nullptr);
    delete Social::CSocialFactory::sSingletonFactory;
    Social::CSocialFactory::sSingletonFactory = nullptr;
}

TEST_F(ContextTest, TheListenerProxiesAreJoinedByTheObjectsThatListenToThem)
{
    Context context(Params());
    ASSERT_TRUE(context.IsBackendBuilt());
    struct Row
    {
        const char* proxy;
        int listeners;
        int expected;
    };
    // The social manager, connection, lives, A/B test, network-growth and collaboration services
    // hear the connection; the account managers' proxies the social manager and the services that
    // switch accounts; each game-services proxy its service. The rest wait for the facade's services.
    const Row rows[] = {
        {"connection", context.GetVelkConnectionListenerProxy()->GetListenerCount(), 6},
        {"account manager", context.GetOstrelAccountManagerListenerProxy()->GetListenerCount(), 2},
        {"account change", context.GetOstrelAccountChangeListenerProxy()->GetListenerCount(), 3},
        {"game services", context.GetTessunListenerProxy()->GetListenerCount(), 1},
        {"life manager", context.GetLifeManagerListenerProxy()->GetListenerCount(), 1},
        {"collaboration manager", context.GetCollaborationManagerListenerProxy()->GetListenerCount(), 1},
        {"collaboration flows", context.GetCollaborationManagerListenerProxy()->GetFlowListenerCount(), 1},
        {"star level", context.GetStarLevelManagerListenerProxy()->GetListenerCount(), 1},
        {"level updated", context.GetLevelUpdatedListenerProxy()->GetListenerCount(), 1},
        {"push", context.GetPushNotificationListenerProxy()->GetListenerCount(), 1},
        {"a/b test", context.GetAbTestManagerListenerProxy()->GetListenerCount(), 1},
        {"product list", context.GetProductListRefreshListenerProxy()->GetListenerCount(), 0},
        {"purchase", context.GetPurchaseListenerProxy()->GetListenerCount(), 0},
        {"virtual currency", context.GetVirtualCurrencyManagerListenerProxy()->GetListenerCount(), 0},
        {"offline transactions", context.GetVirtualCurrencyOfflineTransactionHandlerProxy()->GetListenerCount(), 0},
        {"social users", context.GetSocialUserManagerListenerProxy()->GetListenerCount(), 0},
        {"messages", context.GetMessageManagerListenerProxy()->GetListenerCount(), 0},
        {"boosters", context.GetBoosterManagerListenerProxy()->GetListenerCount(), 0},
        {"user progression", context.GetStarLevelUserProgressionManagerListenerProxy()->GetListenerCount(), 0},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.listeners, row.expected) << row.proxy;
    }
}

TEST_F(ContextTest, AFocusLossBeforeTheNextUpdateIsCancelledByTheGainsWorkInThatUpdate)
{
    Context context(Params());
    ASSERT_TRUE(context.IsBackendBuilt()) << context.GetMissingSetting();
    Frame(context);
    BrantisBackend::Model::Notification lives;
    lives.secondsFromNow = 600;
    lives.title = "t";
    lives.body = "b";
    context.GetLocalNotificationManager()->RegisterNotification(lives);

    context.OnSystemGotFocus();
    context.OnSystemLostFocus(); // its work at once: the registered notification is scheduled
    EXPECT_EQ(context.GetLocalNotificationSystem()->GetNotificationCount(), 1);
    Frame(context); // the gain's work: every local notification cancelled
    EXPECT_EQ(context.GetLocalNotificationSystem()->GetNotificationCount(), 0);

    context.OnOpenUrl(nullptr); // ignored
    context.OnSystemWillTerminate();
}

TEST_F(ContextTest, ATimerGoingBackwardsStepsAtOnceFromTheNewTime)
{
    Context context(Params());
    ASSERT_TRUE(context.IsBackendBuilt());
    mTimer.total = 500.0;
    Frame(context);
    // A gain is handled by the next update that runs; with the timer set back that is this one.
    BrantisBackend::Model::Notification lives;
    lives.secondsFromNow = 600;
    context.GetLocalNotificationManager()->ScheduleNotification(lives);
    ASSERT_EQ(context.GetLocalNotificationSystem()->GetNotificationCount(), 1);
    context.OnSystemGotFocus();
    mTimer.total = 3.0;
    Frame(context);
    EXPECT_EQ(context.GetLocalNotificationSystem()->GetNotificationCount(), 0);
}

TEST_F(ContextTest, WithoutAHostNothingThatNeedsTheClientIsBuiltAndTheReasonIsLogged)
{
    CLogCapture log;
    {
        Context context(Params(""));
        EXPECT_FALSE(context.IsBackendBuilt());
        EXPECT_STREQ(context.GetMissingSetting(), "the backend host");
        EXPECT_TRUE(log.Contains("the backend host is missing"));
        EXPECT_EQ(context.GetConnectionService(), nullptr);
        EXPECT_EQ(context.GetTessun(), nullptr);
        EXPECT_EQ(context.GetCoreUserIdProvider(), nullptr);
        EXPECT_NE(context.GetConfigProvider(), nullptr);
        EXPECT_EQ(Social::CSocialFactory::sSingletonFactory, nullptr);
        // Every event is safe on the half-built root.
        context.OnSystemGotFocus();
        context.OnSystemLostFocus();
        Frame(context);
        context.OnOpenUrl("fb77://authorize");
        context.OnSystemWillTerminate();
    }
    EXPECT_EQ(mSteps.size(), 3u + 9u); // three build steps ran; every teardown step runs
    EXPECT_TRUE(mBackend.Calls().empty());
}

TEST_F(ContextTest, AFrameOfTheBuiltRootAllocatesNothing)
{
    Context context(Params());
    ASSERT_TRUE(context.IsBackendBuilt());
    // Let the start-up traffic settle first.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < settle)
    {
        Frame(context);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    BackendTest::CAllocationCounter counter;
    for (int frame = 0; frame < 100; ++frame)
    {
        Frame(context);
    }
    EXPECT_EQ(counter.Count(), 0);
}
} // namespace
