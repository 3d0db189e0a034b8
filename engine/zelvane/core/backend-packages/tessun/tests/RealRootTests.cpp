// The game-services library over the backend client's real composition root, every option of both
// switched on as the game's facade sets them: both build, step together and go, the library first;
// and a social sign-in over the simulated network whose inbox brings a life.

#include "LockTestUtil.h"
#include "RecordingTracking.h"
#include "RootTestUtil.h"
#include "core/CTimer.h"
#include "morvane/AppMessageManager.h"
#include "morvane/FacebookSession.h"
#include "morvane/SocialUserManager.h"
#include "platform/CHostRunLoop.h"
#include "platform/SocialSdk.h"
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
#include "testsupport/FakeProductServices.h"
#include "testsupport/FakeSocialNetwork.h"
#include "testsupport/FakeSocialServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace
{
// One object that satisfies every listener the builder calls ask for and ignores what it hears.
// The tests look at the managers and at the inbox instead.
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

// Builds the backend client's root and then the library on top of it, steps both for a few frames
// and takes them down again. Apart from a few values read from the managers, the point is that
// building, stepping and teardown all complete.
TEST(TessunOverTheRoot, EveryManagerBuildsOverTheRealRootAndBothGoInOrder)
{
    // The server, the backend and the other helpers are declared before the root, so they outlive
    // everything that refers to them, even if a failed ASSERT leaves the test early.
    TestSupport::CLoopbackHttpServer server;
    TestSupport::CFakeBackend backend{server};
    TestSupport::AddTrackingServices(backend);
    TestSupport::CTempFolder folder{"tessun-root"};
    // This setting is global to the process, so it is put back at the end; otherwise later tests
    // would be left with this test's temporary folder.
    CPlatformFolders::SetUserDataFolder((folder.Path() + "shared/").c_str());
    RootTestUtil::CFolders folders{folder.Path()};
    RootTestUtil::CProfile profile;
    RootTestUtil::CLocale locale;
    RootTestUtil::CDefinitions definitions;
    ClientServicesTest::CDevice device;
    const int screen[2] = {1280, 720};
    const Morvane::CMorvaneSystemsBuilder::SBuilderInitData init =
        RootTestUtil::InitData(server.Port(), screen, &profile);
    // Passed to the product manager by address and left empty. It has to live as long as the root
    // does.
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
    // The document is saved through the root's own persistence manager, so the root has to exist
    // first. It must also be there before the library is built, because the level count is checked
    // below without any reload in between.
    ASSERT_TRUE(root->GetPersistenceManager()->SaveText("omniverse.json", R"({"starlevel": {"1": [10]}})", 0, 0));

    TessunTest::COmniversePaths paths;
    CListeners listeners;
    TessunTest::CCollaborationRecorder collaborations;
    int systemStandIn = 0; // only handed on by this build
    Tessun::SBuilderInitData tessunInit;
    // The address of an int serves as a non-null system pointer. It may be passed along, but must
    // never be used as an ISystem.
    tessunInit.system = reinterpret_cast<ISystem*>(&systemStandIn);
    // The library gets a plain pointer and does not own the root, so the root has to stay alive
    // until the library is gone.
    tessunInit.morvaneSystems = root.get();
    tessunInit.omniverseFilePathProvider = &paths;
    Tessun::CTessunSystemsBuilder tessunBuilder(tessunInit);
    // Turns on ten parts of the library. The file levels.json is never written in this test, so
    // the build also shows that the level data manager copes without its document.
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
    // The saved document defines a single level, "1", so exactly one is expected.
    EXPECT_EQ(systems->GetStarLevelManager()->GetLevels().GetSize(), 1);
    EXPECT_EQ(systems->GetLifeManager()->GetMaxLives(), 5);

    CTimer timer;
    // Twenty steps of a sixtieth of a second make a third of a second of game time, with no
    // waiting in between. The root steps before the library in each frame, because the library
    // works on the root's managers.
    for (int frame = 0; frame < 20; ++frame)
    {
        timer.delta = 1.0f / 60.0f;
        timer.total += timer.delta;
        root->Update();
        systems->Update(timer);
    }
    // The library uses the root's managers, so it is destroyed first. Letting the root go before
    // it would leave the library with dangling pointers during its own teardown.
    systems.reset();
    root.reset();
    CPlatformFolders::SetUserDataFolder(nullptr);
}

namespace
{
// The social network's sessions as the game registers them: over the simulated client SDK.
class CFacebookSessions : public Social::ISocialConstructor
{
public:
    CFacebookSessions()
    {
        mData.mTexts[0] = "77";
        // Sessions ask for permission to read the friends list, which the friend merge in the
        // sign-in test is about.
        mData.mReadPermissions.PushBack(Social::EReadPermission_UserFriends);
    }
    // Every session is created from the same stored data, so what the constructor sets applies to
    // each of them.
    Social::ISession* CreateSession() override { return Facebook::CSocialSessionFactory::Create(mData); }
    bool IsValidUrl(const char* url) override { return Facebook::CSocialSessionFactory::IsValidUrl(url); }

private:
    Social::CSessionData mData;
};

// The facade's part of the inbox: fetched messages go to the services that take them.
class CInbox : public Morvane::IMessageManagerListener
{
public:
    // Counts every message, also those that no consumer takes, so a test waiting on received sees
    // the fetch itself. The message is handed over in the same call, which means its effect is in
    // place once the step that raised the count returns.
    void OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages) override
    {
        for (int i = 0; i < messages.GetSize(); ++i)
        {
            ++received;
            if (consumer != nullptr && consumer->CanConsumeAppMessage(messages[i]))
                consumer->ConsumeAppMessage(messages[i]);
        }
    }
    // Not owned, and null until the library exists: the inbox goes to the root's builder before
    // there is a life service. Messages that arrive before it is set are counted and dropped.
    Morvane::IAppMessageConsumer* consumer = nullptr;
    int received = 0;
};
} // namespace

// Follows one path from end to end: sign in, load and merge the friends, receive a waiting life
// through the inbox and see it added. The root, the library and the host run loop are stepped
// together until each stage is reached or its time runs out.
TEST(TessunOverTheRoot, ASocialSignInMergesTheFriendsAndAGivenLifeFromTheInboxIsAdded)
{
    TestSupport::CLoopbackHttpServer server;
    TestSupport::CFakeBackend backend{server};
    TestSupport::AddTrackingServices(backend);
    // Makes a handler that gives the same JSON answer to each call. The text is captured by value
    // because the handler runs long after the temporary string passed in is gone.
    const auto result = [](const std::string& json) {
        return [json](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
            return TestSupport::SRpcAnswer::Result(json);
        };
    };
    backend.Handle("AppTimeApi.getServerTime", result("1767000000123"));
    backend.Handle("AppFacebookApi.enableNewFacebookAPI", result("true"));
    // The sign-in answer makes the player 1001, the same id the waiting message is addressed to.
    backend.Handle("AppFacebookApi.connectUsingFacebook2",
                   result("{\"status\":\"LOGIN\",\"coreUserId\":1001,\"sessionKey\":\"fb-key\","
                          "\"email\":\"me@example.org\"}"));
    backend.Handle("AppFacebookApi.triggerRequestsDownload", result("null"));
    TestSupport::CFakeSocialUserService users;
    // The external ids 501 and 502 are the uids the network reports below, and they link the two
    // lists. The backend does not know 503.
    users.appFriendsJson = "[{\"userId\":2002,\"externalUserId\":\"501\",\"name\":\"Ann\"},"
                           "{\"userId\":2003,\"externalUserId\":\"502\",\"name\":\"Bo\"}]";
    users.Install(backend);
    TestSupport::CFakeMessageService messages;
    // The waiting gift comes from 2002, the core user id of the friend with external id 501.
    messages.messagesJson = "[{\"id\":1,\"toUserId\":1001,\"fromUserId\":2002,\"time\":77,\"type\":\"giveLife\","
                            "\"data\":\"\"}]";
    messages.Install(backend);
    TestSupport::CFakeVirtualCurrencyService currency;
    currency.Install(backend);
    TestSupport::CFakeProductService products;
    products.Install(backend);
    // The network: three friends, two of whom play and are known to the backend; one waiting request.
    TestSupport::CFakeSocialNetwork network;
    network.friendsJson = R"({"data":[{"uid":501,"first_name":"Ann","pic_square":"p1","is_app_user":true},
                                     {"uid":502,"first_name":"Bo","pic_square":"p2","is_app_user":true},
                                     {"uid":503,"first_name":"Cy","pic_square":"p3"}]})";
    network.requestsJson = R"({"apprequests":{"data":[{"id":"r1"}]}})";

    TestSupport::CTempFolder folder{"tessun-root-social"};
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
    // Declared before the root, which gets its address, so that it is still there when the root is
    // destroyed.
    CInbox inbox;
    Morvane::CMorvaneSystemsBuilder builder(init, &folders, &device, &locale);
    builder.WithVelkConnection(nullptr, nullptr, server.Url("/firststart").c_str(), nullptr, nullptr, true)
        .WithSocialMessageHelper(nullptr)
        .WithMessageManager(&inbox)
        .WithVirtualCurrencyManager(nullptr)
        .WithStoreTracker(&definitions, false, false, RootTestUtil::FakeStoreTrackers())
        .WithSocialNetworkTracker()
        .WithProductManager(&packages, nullptr, nullptr, false);
    std::unique_ptr<Morvane::CMorvaneSystems> root(builder.Build());
    ASSERT_NE(root, nullptr);
    // The script is global state, so it is cleared before use. Its HTTP sender belongs to the
    // root, which is why this can only happen after the root is built.
    SocialSdk::Script() = SocialSdk::SScript();
    SocialSdk::Script().graphAddress = network.Install(server);
    SocialSdk::Script().http = root->GetHttpAsyncSender();
    CFacebookSessions sessions;
    // Registration has to come before Connect, which needs a way to create sessions for this
    // network. The factory gets only a pointer, so sessions must stay alive until it is
    // unregistered.
    Social::CSocialFactory::Get().Register(Morvane::SignInNetwork::SignInNetwork_Facebook, &sessions);
    ASSERT_TRUE(root->GetPersistenceManager()->SaveText("omniverse.json", R"({"starlevel": {"1": [10]}})", 0, 0));

    TessunTest::COmniversePaths paths;
    CListeners listeners;
    int systemStandIn = 0;
    Tessun::SBuilderInitData tessunInit;
    tessunInit.system = reinterpret_cast<ISystem*>(&systemStandIn);
    tessunInit.morvaneSystems = root.get();
    tessunInit.omniverseFilePathProvider = &paths;
    Tessun::CTessunSystemsBuilder tessunBuilder(tessunInit);
    // Only the life manager and the life service are turned on, which is all that a gift from the
    // inbox needs.
    tessunBuilder.WithLifeManager(5, 1800, Morvane::ItemType_Default).WithLifeService(&listeners, "t", "b");
    std::unique_ptr<Tessun::CTessunSystems> systems(tessunBuilder.Build());
    ASSERT_NE(systems, nullptr);
    // The cast goes down to the concrete service to reach its message consumer side. It relies on
    // the library having built a CLifeService, since static_cast checks nothing at run time.
    inbox.consumer = static_cast<Tessun::CLifeService*>(systems->GetLifeService());
    Tessun::ILifeManager& lives = *systems->GetLifeManager();
    // Makes room for the gift: at the maximum of 5 it would be ignored, and the test could not
    // tell it from a message that never came.
    lives.RemoveLives(2);
    ASSERT_EQ(lives.GetLives(), 3);

    CTimer timer;
    // Steps everything until done holds, and returns false if the given milliseconds pass first.
    // The condition is tested after each step, so it sees the state that step left. The deadline
    // uses real time, while the timer moves a sixtieth of a second per step however long the step
    // took.
    const auto frames = [&](const std::function<bool()>& done, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end)
        {
            timer.delta = 1.0f / 60.0f;
            timer.total += timer.delta;
            root->Update();
            systems->Update(timer);
            // Runs work queued for the host's main loop; nothing else in this test would run it
            // while waiting.
            CHostRunLoop::Main().RunOnce();
            if (done())
                return true;
            // A short pause leaves time for the server to answer instead of spinning at full load.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    Morvane::IAppSocialUserManager& socialUsers = *root->GetAppSocialUserManager();
    // Signing in is only started here, and the wait below lets it finish. The refresh comes
    // afterwards, so that it runs for the connected user.
    root->GetVelkConnectionManager()->Connect(Morvane::SignInNetwork::SignInNetwork_Facebook);
    ASSERT_TRUE(frames([&] { return root->GetConnectionState()->IsConnected(); }, 15000));
    socialUsers.Refresh(Morvane::IAppSocialUserManager::ERefreshType_Full);
    // Counts into a fresh list each time, so repeated calls do not add up. The expected number is
    // 3 and not 5: 501 and 502 come from both the network and the backend, and each must count
    // once.
    const auto friendCount = [&] {
        CVector<Morvane::CUserId> all;
        socialUsers.GetAllFriends(all);
        return all.GetSize();
    };
    ASSERT_TRUE(frames([&] { return friendCount() == 3; }, 15000)) << friendCount();
    CVector<Morvane::CUserId> app, nonApp;
    socialUsers.GetAppFriends(app);
    socialUsers.GetNonAppFriends(nonApp);
    // 501 and 502 are marked as app users by the network and 503 is not, which gives two and one.
    EXPECT_EQ(app.GetSize(), 2);
    EXPECT_EQ(nonApp.GetSize(), 1);
    const Morvane::CAppSocialUser* ann = socialUsers.GetFriendByExternalId("501");
    ASSERT_NE(ann, nullptr);
    // The core user id comes only from the backend's list, so finding it under the network's id
    // shows that the two records were joined.
    EXPECT_EQ(ann->mCoreUserId, 2002);
    const Morvane::CAppSocialUser* cy = socialUsers.GetFriendByExternalId("503");
    ASSERT_NE(cy, nullptr);
    EXPECT_EQ(cy->mCoreUserId, 0) << "the backend does not know the third";

    // The inbox: the network's waiting request triggers the download, the fetch five seconds later
    // brings the life.
    EXPECT_TRUE(frames([&] { return inbox.received > 0; }, 20000));
    // One waiting request must lead to one download call, not one for each step or check.
    EXPECT_EQ(backend.Calls("AppFacebookApi.triggerRequestsDownload").size(), 1u);
    // Three lives were left and the gift makes four. No further wait is needed, because the inbox
    // passes the message on in the same call that raised the count.
    EXPECT_EQ(lives.GetLives(), 4);

    // The order matters: the library goes before the root it uses, and the sessions are
    // unregistered only once the root is gone. The inbox still points at the destroyed service, so
    // the root must not be stepped again after the first line.
    systems.reset();
    root.reset();
    Social::CSocialFactory::Get().Unregister(&sessions);
    // Gives work that teardown left on the main loop a few turns to run, while the script and the
    // folder are still set.
    for (int i = 0; i < 3; ++i)
        CHostRunLoop::Main().RunOnce();
    // The script still holds the destroyed root's HTTP sender. Clearing it, and then the folder,
    // keeps this test's global state from reaching the next one.
    SocialSdk::Script() = SocialSdk::SScript();
    CPlatformFolders::SetUserDataFolder(nullptr);
}
