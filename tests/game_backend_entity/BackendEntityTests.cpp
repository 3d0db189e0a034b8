// The backend entity's component and its managers over scripted services: the connection rules, the
// synchronisation, level freshness, round tracking, the social graph's refusals, the popups, the
// avatar pictures, push and the spinner.

#include "BackendTestUtil.h"
#include "EngineFixture.h"
#include "Framework/HeadlessApplication.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/AvatarMessages.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IPushNotificationServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/entities/spinner/ISpinnerEntity.h"
#include "entities/backend/IBackendEntity.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "morvane/TimeProvider.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace EngineTest;
namespace GB = Game::Messages::Backend;
namespace OB = Orvask::Backend::Messages;

// The network is online at all times and keeps no listeners, so no test here gets a reachability
// report from it. Tests that need one call the manager or emit the message themselves.
class CNetwork : public BrantisBackend::Manager::INetworkManager
{
public:
    void Update() override {}
    bool InternetConnectionAvailable() const override { return true; }
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
};

// A connection service in the state the test sets; connects and disconnects are counted.
class CConnection : public BrantisBackend::Service::IConnectionService
{
public:
    void OnConnectionStateChanged(Tessun::EConnectionState) override {}
    void OnVersionCheckStarted() override {}
    void OnVersionCheckFinished(bool, bool) override {}
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult&) override {}
    Tessun::EConnectionState GetConnectionState() override { return state; }
    void Connect(bool fromGame, Morvane::SignInNetwork network) override
    {
        // A call is written down as who asked and which network, so Connect(false, 0) becomes
        // "player:0" and the whole history compares as a list of strings.
        connects.push_back(std::string(fromGame ? "game" : "player") + ":" + std::to_string(network));
    }
    void Disconnect() override { ++disconnects; }
    void InhibitReconnection(bool) override {}
    bool IsPreviouslySocialNetworkConnected() const override { return previouslyConnected; }
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return network; }
    void AddListener(IListener* l) override { listeners.push_back(l); }
    // Every entry equal to the pointer goes, so an empty list after the manager's destruction
    // shows that it has unsubscribed.
    void RemoveListener(IListener* l) override { std::erase(listeners, l); }
    bool IsUpdateAvailable() override { return false; }
    bool IsUpdateRequired() override { return false; }

    // The state changes only when a test writes it. Connect and Disconnect leave it alone, so
    // calling TryToConnect again meets the same state.
    Tessun::EConnectionState state = Tessun::Disconnected;
    bool previouslyConnected = false;
    std::vector<std::string> connects;
    int disconnects = 0;
    std::vector<IListener*> listeners;
    CNetwork network;
};

// A progression with a record for level 7 and no other. The remaining levels answer null, which is
// how the tests reach the paths for a level without record.
class CProgression : public Orvask::Backend::IProgressionService
{
public:
    CProgression()
    {
        seven.levelId = 7;
        seven.score = 12345;
        seven.stars = 3;
    }
    // The pointer leads into this object, so it is good only while the progression lives.
    const Tessun::CStarLevel* GetLevel(int level) const override { return level == 7 ? &seven : nullptr; }
    void UpdateLevel(int, int) override {}
    int GetCurrentLevel() override { return 1; }
    long long GetLastStartLevelTimestamp() override { return 0; }
    void InvalidateLevels() override { ++invalidations; }
    // The round id is derived from the level but differs from it: level 7 gives 1007, so a mix-up
    // of the two would show in the test.
    long long TrackStartLevel(int level, long long) override { return 1000 + level; }
    void TrackEndLevel(int level, int score, int, const char*) override
    {
        // An ended round is kept as level and score, for example "7:1200".
        ends.push_back(std::to_string(level) + ":" + std::to_string(score));
    }
    int invalidations = 0;
    std::vector<std::string> ends;
    Tessun::CStarLevel seven;
};

// Time stands still until a test moves it. Both readings come from the same seconds value, so they
// cannot disagree.
class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return now * 1000; }
    long long GetSecsSince1970() const override { return now; }
    long long now = 1767000000;
};

// The store's refreshes: counted, answered when the test says.
class CStore : public Orvask::Backend::IStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long) override { ++balances; }
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return false; }
    void GetGameBooster(int, BrantisBackend::Model::GameBooster&) override {}
    void GetGameProductPackage(int, BrantisBackend::Model::GameProductPackage&) override {}
    void UpdateGameBoosterAmount(int, int, const char*, const char*) override {}
    void RefreshProductList(unsigned long) override { ++productLists; }
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }
    void AddListener(IListener* l) override { listener = l; }
    void RemoveListener(IListener* l) override
    {
        // Only the registered listener can clear the slot; removing another one changes nothing.
        if (listener == l)
            listener = nullptr;
    }
    // There is room for one listener, and a second AddListener would replace the first. Tests also
    // call through this pointer to give the store's answers.
    IListener* listener = nullptr;
    int balances = 0;
    int productLists = 0;
};

// A social graph with one friend, core id 42, whose external id is "fb42". The two ids differ so
// that a publication shows which of them it carries.
class CSocial : public Orvask::Backend::ISocialService
{
public:
    CSocial() { friendOf42.mExternalUserId = "fb42"; }
    const BrantisBackend::Model::SocialUser* GetCurrentUser() const override { return nullptr; }
    const BrantisBackend::Model::SocialUser* GetFriendById(long long coreUserId) const override
    {
        return coreUserId == 42 ? &friendOf42 : nullptr;
    }
    BrantisBackend::Model::SocialUser friendOf42;
    void AddListener(IListener* l) override { listener = l; }
    void RemoveListener(IListener* l) override
    {
        if (listener == l)
            listener = nullptr;
    }
    IListener* listener = nullptr;
};

// TryToConnect answers true exactly where it connects at once or schedules a connection, and it
// never does both. The three states on the way into the social network, or already in it, answer
// false and do neither.
TEST(BackendSynchronization, TryToConnectFollowsTheConnectionState)
{
    const struct
    {
        Tessun::EConnectionState state;
        bool result;
        bool connects;
        bool schedules;
    } rows[] = {
        {Tessun::Disconnected, true, true, false},
        {Tessun::Disconnecting, true, false, true},
        {Tessun::ConnectingSocialNetwork, false, false, false},
        {Tessun::ConnectedSocialNetwork, false, false, false},
        {Tessun::SigningInSocialNetwork, false, false, false},
        {Tessun::Failed, true, false, true},
        {Tessun::FailedConnectorStatus6, true, true, false},
        {Tessun::ConnectingWithoutSocialNetwork, true, false, true},
        {Tessun::ConnectedWithoutSocialNetwork, true, true, false},
        {Tessun::FailedWithoutSocialNetwork, true, false, true},
    };
    for (const auto& row : rows)
    {
        // Each row gets its own connection and manager, since a recorded connect or a scheduled
        // connection would otherwise carry over into the next row.
        CConnection connection;
        connection.state = row.state;
        // Only the connection service is given; the other services are null, so these calls have
        // to manage without them.
        BackendSynchronizationManager sync(&connection, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(sync.TryToConnect(), row.result) << row.state;
        // The connect is expected as the player's, not the game's, and through network 0.
        EXPECT_EQ(connection.connects, row.connects ? std::vector<std::string>{"player:0"} : std::vector<std::string>{})
            << row.state;
        EXPECT_EQ(sync.IsConnectionScheduled(), row.schedules) << row.state;
    }
    // A scheduled connection survives a sign-in through the account network, not one through the
    // social network or a failure.
    CConnection connection;
    // In this state TryToConnect only schedules, which leaves a pending connection for the results
    // below to keep or drop.
    connection.state = Tessun::ConnectingWithoutSocialNetwork;
    BackendSynchronizationManager sync(&connection, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(sync.TryToConnect());
    BrantisBackend::Service::IConnectionService::SVelkConnectionResult result;
    result.mResult = 0;
    result.mSignInNetwork = static_cast<Morvane::SignInNetwork>(3);
    sync.OnConnectDone(result);
    EXPECT_TRUE(sync.IsConnectionScheduled());
    result.mSignInNetwork = Morvane::SignInNetwork_Facebook;
    sync.OnConnectDone(result);
    EXPECT_FALSE(sync.IsConnectionScheduled());
    // The last result dropped the schedule, so it is made again. The connection still reports the
    // same state, and the manager schedules as before.
    ASSERT_TRUE(sync.TryToConnect());
    // The network is the one that kept the schedule above, so only the non-zero result can be the
    // reason that it is dropped now.
    result.mResult = 3;
    result.mSignInNetwork = static_cast<Morvane::SignInNetwork>(3);
    sync.OnConnectDone(result);
    EXPECT_FALSE(sync.IsConnectionScheduled());
}

// Walks one manager through its life: subscribing, one synchronisation with its three answers, the
// limit on how often levels are invalidated, and unsubscribing. The invalidation count only grows,
// so each expected number builds on the one before.
TEST(BackendSynchronization, SynchronisationCompletesOnItsThreeAnswersAndLevelsStayFresh)
{
    CConnection connection;
    CStore store;
    CSocial social;
    CProgression progression;
    CClock clock;
    {
        // The inner block ends the manager's life while the services still exist, so the checks
        // after it can see that the destructor removed its listeners.
        BackendSynchronizationManager sync(&connection, &social, &store, &progression, &clock);
        EXPECT_EQ(store.listener, &sync);
        EXPECT_EQ(social.listener, &sync);
        EXPECT_EQ(connection.listeners.size(), 1u);
        // Synchronize asks the store for products and balance. The third answer it waits for comes
        // from the social service, through the listener call below.
        sync.Synchronize();
        EXPECT_EQ(store.productLists, 1);
        EXPECT_EQ(store.balances, 1);
        store.listener->OnProductListRefreshed(true); // a failure counts as done
        store.listener->OnBalanceRefreshed(false);
        // Two answers out of three are not enough; the social users are still missing.
        EXPECT_FALSE(sync.IsSynchronizationComplete());
        social.listener->OnSocialUsersUpdated(false);
        EXPECT_TRUE(sync.IsSynchronizationComplete());
        // The first check invalidates at once; then at most once per 300 s.
        sync.Update();
        EXPECT_EQ(progression.invalidations, 1);
        // Exactly 300 seconds after the last invalidation is still too early. One second more, 301
        // in all, invalidates again and brings the count to 2.
        clock.now += 300;
        sync.Update();
        EXPECT_EQ(progression.invalidations, 1);
        clock.now += 1;
        sync.Update();
        EXPECT_EQ(progression.invalidations, 2);
        // The time since the last invalidation is now negative, which has to count as not yet due.
        clock.now -= 1000; // a clock set back
        sync.Update();
        EXPECT_EQ(progression.invalidations, 2);
        // An unreachable network does not invalidate; every reachable report does, at once.
        sync.NotifyNetworkReachabilityUpdated(false);
        EXPECT_FALSE(sync.IsNetworkReachable());
        EXPECT_EQ(progression.invalidations, 2);
        // Two reports in a row raise the count from 2 to 4 although the clock has not moved, so
        // the 300 second limit holds for Update and not for these reports.
        sync.NotifyNetworkReachabilityUpdated(true);
        sync.NotifyNetworkReachabilityUpdated(true);
        EXPECT_EQ(progression.invalidations, 4);
    }
    EXPECT_EQ(store.listener, nullptr);
    EXPECT_EQ(social.listener, nullptr);
    EXPECT_TRUE(connection.listeners.empty());
}

// A round is open from TrackStartLevel until the first TrackEndLevel. An end without an open round
// is refused and does not reach the progression service.
TEST(BackendTracking, ARoundEndsOnceAndScreensGoToTheTrackingProxy)
{
    CProgression progression;
    // Everything but the progression is null, so starting and ending a round may depend on no
    // other service.
    BackendTrackingManager tracking(nullptr, &progression, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(tracking.TrackEndLevel(10, 0, CString("none")));
    tracking.TrackStartLevel(7, 0);
    // The id is the one the progression handed out: 1000 + 7.
    EXPECT_EQ(tracking.GetGameRoundId(), 1007);
    // Only the score is passed here; the level is remembered from the start, which is why the
    // service records "7:1200".
    EXPECT_TRUE(tracking.TrackEndLevel(1200, 0, CString("none")));
    // The call before closed the round, so the higher score 1300 is refused and is missing from
    // the record below.
    EXPECT_FALSE(tracking.TrackEndLevel(1300, 0, CString("none")));
    EXPECT_EQ(progression.ends, (std::vector<std::string>{"7:1200"}));
    // A level the progression does not define is not reported.
    IBackendTrackingManager::TrackEndRoomParameters room;
    room.levelId = 7;
    EXPECT_FALSE(tracking.TrackEndRoom(room));
}

// The RPC data and the publisher are null, so both calls have to give up before they reach for
// them: user 43 is no friend, and level 3 has no record.
TEST(BackendOpenGraph, ALifeForAStrangerIsNotPublished)
{
    CSocial social;
    CProgression progression;
    BackendOpenGraphManager openGraph(&social, &progression, nullptr, nullptr);
    EXPECT_FALSE(openGraph.PublishLifeGiven(43));
    openGraph.PublishCompletedLevel(3); // no record: nothing
}

using BackendOpenGraphOverTheBackend = BackendTest::CTrackingTest;

// What reaches the backend of each publication, and nothing for a stranger or a level without record.
TEST_F(BackendOpenGraphOverTheBackend, ThePublicationsAreSentAsTheBackendRecordsThem)
{
    // The four methods the publications use are named here before the manager sends anything.
    mBackend.Accept({"AppOpenGraphPublisherApi.publishCompletedLevel", "AppOpenGraphPublisherApi.publishGaveLife",
                     "AppOpenGraphPublisherApi.publishPassFriends", "AppOpenGraphPublisherApi.publishBeatFriends"});
    CSocial social;
    CProgression progression;
    // The publisher is handed over and belongs to the manager from here on, while the RPC data
    // stays the fixture's and is only pointed to.
    BackendOpenGraphManager openGraph(&social, &progression, &mRpc, std::make_unique<AppOpenGraphPublisherApi>(mInit));
    // Level 7 has a record and is sent. Level 8 has none, so the second call must leave no trace
    // at the backend.
    openGraph.PublishCompletedLevel(7);
    openGraph.PublishCompletedLevel(8);
    EXPECT_TRUE(openGraph.PublishLifeGiven(42));
    EXPECT_FALSE(openGraph.PublishLifeGiven(43));
    CVector<CString> passed;
    // The names go in out of alphabetical order, so the expected ["f2","f1"] also proves that the
    // list is sent in the order given.
    passed.PushBack(CString("f2"));
    passed.PushBack(CString("f1"));
    // Only a completed level needs a record: level 8 is refused above but is sent here with the
    // friends passed.
    openGraph.PublishPassFriends(8, passed);
    // An empty list is no reason to hold the publication back; it arrives as [].
    openGraph.PublishBeatFriends(9, CVector<CString>());
    // Requests arrive some time after the call, so the test pumps until four are there. Waiting
    // for at least four, not exactly four, means that an extra one fails the count at the end and
    // does not keep the loop running.
    ASSERT_TRUE(PumpUntil([&] { return mBackend.Calls().size() >= 4; }));
    // Pumps on after the fourth call, so that a request wrongly sent for level 8 or user 43 has a
    // chance to turn up before the total is checked.
    PumpRequests(1);
    // Collects the raw parameters of one method in order of arrival. They are compared as text, so
    // the order of the JSON keys counts too.
    const auto params = [&](const char* method)
    {
        std::vector<std::string> out;
        for (const auto& call : mBackend.Calls(method))
            out.push_back(call.paramsJson);
        return out;
    };
    EXPECT_EQ(params("AppOpenGraphPublisherApi.publishCompletedLevel"),
              std::vector<std::string>{R"([{"levelId":7,"score":12345,"stars":3}])"});
    // The receiver is the friend's external id, looked up from core id 42.
    EXPECT_EQ(params("AppOpenGraphPublisherApi.publishGaveLife"),
              std::vector<std::string>{R"([{"receiverFacebookId":"fb42"}])"});
    EXPECT_EQ(params("AppOpenGraphPublisherApi.publishPassFriends"),
              std::vector<std::string>{R"([{"friendPassedFacebookIdList":["f2","f1"],"levelId":8}])"});
    EXPECT_EQ(params("AppOpenGraphPublisherApi.publishBeatFriends"),
              std::vector<std::string>{R"([{"friendBeatenFacebookIdList":[],"levelId":9}])"});
    EXPECT_EQ(mBackend.Calls().size(), 4u);
}

// The managers as the component meets them: scripted answers, calls counted.
class CSync : public IBackendSynchronizationManager
{
public:
    bool WillConnectAtStartup() override { return connectedBefore; }
    bool TryToConnect() override
    {
        ++tries;
        // The answer is set by the test and does not follow from the other fields. True lets the
        // component go on with connecting, false makes it leave everything as it is.
        return tryAnswer;
    }
    void Synchronize() override { ++synchronizations; }
    void Disconnect() override { ++disconnects; }
    // The parameter hides the field of the same name, hence this->. IsNetworkReachable reads the
    // same field back.
    void NotifyNetworkReachabilityUpdated(bool reachable) override { this->reachable = reachable; }
    // The component asks for this while frames run. A test therefore ends a synchronisation by
    // setting the field and stepping, without any message.
    bool IsSynchronizationComplete() const override { return complete; }
    bool IsNetworkReachable() const override { return reachable; }
    void Update() override { ++updates; }
    bool IsConnectionScheduled() override { return scheduled; }
    bool connectedBefore = false;
    bool tryAnswer = true;
    bool complete = false;
    bool reachable = false;
    bool scheduled = false;
    int tries = 0;
    int synchronizations = 0;
    int disconnects = 0;
    int updates = 0;
};

class CPush : public Orvask::Backend::IPushNotificationServiceProxy
{
public:
    void InitializePushNotifications(const char*) override { ++registrations; }
    bool IsPushSupported() const override { return true; }
    bool IsPushEnabled() const override { return true; }
    int registrations = 0;
};

// A facade that has nothing but the push proxy.
class CFacade : public Orvask::Backend::Context
{
public:
    void Update(const CTimer&) override {}
    void OnSystemGotFocus() override {}
    void OnSystemLostFocus() override {}
    void OnSystemWillTerminate() override {}
    void OnOpenUrl(const char*) override {}
    void CreateConnectionServiceProxy() override {}
    void CreateLevelDataServiceProxy() override {}
    void CreateLifeServiceProxy() override {}
    void CreateStartupServiceProxy() override {}
    void CreateTrackingServiceProxy() override {}
    void CreatePushNotificationServiceProxy() override {}
    void CreateCollaborationServiceProxy() override {}
    void CreateNetworkGrowthServiceProxy() override {}
    // The services are null because the component gets its synchronisation manager through Init,
    // not through the facade.
    Orvask::Backend::IStoreService* GetStoreService() override { return nullptr; }
    Orvask::Backend::ISocialService* GetSocialService() override { return nullptr; }
    Orvask::Backend::ILifeServiceProxy* GetLifeServiceProxy() override { return nullptr; }
    Orvask::Backend::ICollaborationServiceProxy* GetCollaborationServiceProxy() override { return nullptr; }
    Orvask::Backend::ITrackingServiceProxy* GetTrackingServiceProxy() override { return nullptr; }
    Orvask::Backend::IProgressionService* GetProgressionService() override { return nullptr; }
    Orvask::Backend::IConnectionServiceProxy* GetConnectionServiceProxy() override { return nullptr; }
    Orvask::Backend::ILevelDataServiceProxy* GetLevelDataServiceProxy() override { return nullptr; }
    // The proxy is a member of the facade, so the pointer holds as long as the fixture does.
    Orvask::Backend::IPushNotificationServiceProxy* GetPushNotificationServiceProxy() override { return &push; }
    const Morvane::SRpcData* GetRpcData() const override { return nullptr; }
    const Morvane::SApiInitData* GetApiInitData() const override { return nullptr; }
    CPush push;
};

// The creation functor is a plain function without access to the fixture, so its count lives
// outside the class. It outlasts a test, and SetUp puts it back to 0.
int gSpinnersMade = 0;

// Takes the place of the real spinner: it counts the creation, checks that three parameters came
// along, and returns an entity without components.
IEntity MakeSpinner(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters& parameters)
{
    ++gSpinnersMade;
    EXPECT_EQ(parameters.size(), 3u);
    return IEntity::Create(scope, parent);
}

// Runs the component on a live entity inside a headless application. Tests put messages in with
// Emit, script the answers through the sync pointer, and read what came out from the recorder.
// Everything sent since SetUp is kept, so States and Popups return the whole history and not the
// latest change.
class BackendEntityTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        application = std::make_unique<HeadlessApplication>();
        // The facade is in place before the component exists, as the component reaches the push
        // proxy through this singleton.
        Engine::Common::Singleton<Orvask::Backend::Context*>::Inject(&facade);
        // Registered under the spinner's type name, so a spinner made by the component comes from
        // MakeSpinner.
        entities->RegisterEntityCreationFunctor(Engine::Common::StringId(Orvask::ISpinnerEntity::kTypeName),
                                                &MakeSpinner);
        gSpinnersMade = 0;
        // Recording begins before the component is created, so messages sent during its start
        // would be in the history too.
        recorder = std::make_unique<TestSupport::MessageRecorder>(application->GetMessageManager());
        recorder->Watch<GB::SocialConnectionStateChanged>("state");
        recorder->Watch<Game::Messages::SceneDirector::OpenPopup>("popup");
        recorder->Watch<Orvask::ClearAvatarTextures>("clear");
        auto owned = std::make_unique<CSync>();
        // Init takes over the ownership below. The raw pointer kept here is for scripting and
        // counting, and is good only while the component lives.
        sync = owned.get();
        // Copied before Init, since the component settles its first state from this answer while
        // starting.
        sync->connectedBefore = connectedBefore;
        entity = IEntity::Create(0, IEntity());
        auto* component = new BackendComponentLogic(0);
        component->Init(std::move(owned), nullptr, nullptr);
        logicComponent = component;
        IComponentLogic handle(component);
        entity.AddComponent(handle);
        // Lets the component start, so a test begins with its first state already settled.
        Step();
    }
    void TearDown() override
    {
        // The recorder was given the application's message manager, so it goes while the
        // application is still there.
        recorder.reset();
        entity.Destroy();
        // These rounds run while the application and the facade still exist, so what is left of
        // the entity's destruction can use both.
        Step();
        // The singleton points to a member of this fixture. Left set, it would dangle into the
        // next test. It is set to null and not deleted, because the facade was never allocated on
        // its own.
        Engine::Common::Internal::SingletonHolder<Orvask::Backend::Context*>::ms_instance = nullptr;
        application.reset();
        EngineFixture::TearDown();
    }
    void Step()
    {
        // A message can cause another message or work in the next frame. Three rounds of delivery
        // followed by a frame let such a chain finish before the test looks.
        for (int i = 0; i < 3; ++i)
        {
            application->GetMessageManager().Update();
            Frame();
        }
    }
    // Emits with id 0, naming no entity as the asker, and then steps, so the effects are visible
    // as soon as the call returns.
    template <typename M> void Emit(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Step();
    }
    // The states sent so far, oldest first: 0 is connecting, 1 connected, 2 disconnected. The
    // state at start-up is not among them and is read with GetSocialConnectionState.
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (const auto& m : recorder->All<GB::SocialConnectionStateChanged>())
            states.push_back(m.state);
        return states;
    }
    std::vector<int> Popups() const
    {
        std::vector<int> popups;
        for (const auto& m : recorder->All<Game::Messages::SceneDirector::OpenPopup>())
            popups.push_back(static_cast<int>(m.popup));
        return popups;
    }
    // Builds a connection result. Kind 0 is a success, and the network tells which sign-in led to
    // it: 0 for the social network, 3 for the account network.
    OB::ConnectionDone Done(int kind, int network)
    {
        OB::ConnectionDone done;
        done.result.mResult = kind;
        done.result.mSignInNetwork = static_cast<Morvane::SignInNetwork>(network);
        return done;
    }

    // Read in SetUp, so a derived fixture has to set it before it calls the base version.
    bool connectedBefore = false;
    std::unique_ptr<HeadlessApplication> application;
    CFacade facade;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    CSync* sync = nullptr;
    BackendComponentLogic* logicComponent = nullptr;
    IEntity entity;
};

// Follows the states through a whole session. They add up to 0, 1 for the first connect and 0, 2
// for the failed one; the refused request in between adds nothing.
TEST_F(BackendEntityTest, AConnectOpensTheConnectingPopupAndEndsConnectedOnceSynchronised)
{
    EXPECT_EQ(logicComponent->GetSocialConnectionState(), 2);
    Emit(GB::ConnectToSocialNetwork{});
    EXPECT_EQ(Popups(), (std::vector<int>{41}));
    // A success alone does not mean connected. It starts the synchronisation, and the component
    // stays in that phase until the manager reports it complete.
    Emit(Done(0, 0));
    EXPECT_EQ(sync->synchronizations, 1);
    EXPECT_TRUE(logicComponent->IsSynchronising());
    sync->complete = true;
    Step();
    EXPECT_EQ(States(), (std::vector<int>{0, 1}));
    // Connected through the social network: a second request changes nothing.
    sync->tryAnswer = false;
    Emit(GB::ConnectToSocialNetwork{});
    EXPECT_EQ(Popups(), (std::vector<int>{41}));
    // A failed connection ends disconnected; a kind above 3 does nothing.
    sync->tryAnswer = true;
    Emit(GB::ConnectToSocialNetwork{});
    // Result 2 ends the attempt with state 2. The result 4 after it must not add a further entry.
    Emit(Done(2, 0));
    Emit(Done(4, 0));
    EXPECT_EQ(States(), (std::vector<int>{0, 1, 0, 2}));
    Emit(GB::DisconnectFromSocialNetwork{});
    EXPECT_EQ(sync->disconnects, 1);
    EXPECT_EQ(States().back(), 2);
}

// A sign-in through the account network can complete while a connection to the social network is
// still scheduled. The component then tries again and does not call itself connected.
TEST_F(BackendEntityTest, AScheduledConnectionIsTriedAgainOnceSynchronised)
{
    Emit(GB::ConnectToSocialNetwork{});
    // Set after the first request, so the first try is an ordinary one and the second can only
    // come from the finished synchronisation.
    sync->scheduled = true;
    Emit(Done(0, 3));
    sync->complete = true;
    Step();
    EXPECT_EQ(sync->tries, 2);
    // The component has been connecting all along, so the second try repeats no state and 1 is
    // never sent.
    EXPECT_EQ(States(), (std::vector<int>{0}));
}

// The networks arrive as 3, 3, 0. The first clears, the second is the same network and does not,
// the third is a change and clears again: two in all. Push registration happens once over all
// three.
TEST_F(BackendEntityTest, PicturesAreClearedForANewNetworkAndPushIsRegisteredOnce)
{
    Emit(Done(0, 3)); // the first one after start-up always clears
    Emit(Done(0, 3));
    Emit(Done(0, 0));
    EXPECT_EQ(recorder->All<Orvask::ClearAvatarTextures>().size(), 2u);
    EXPECT_EQ(facade.push.registrations, 1);
}

// The first flag is an available update, the second a required one. An available update alone
// opens nothing.
TEST_F(BackendEntityTest, OnlyARequiredUpdateOpensTheNewVersionPopup)
{
    Emit(OB::ClientVersionCheck{true, false});
    EXPECT_TRUE(Popups().empty());
    Emit(OB::ClientVersionCheck{false, true});
    EXPECT_EQ(Popups(), (std::vector<int>{49}));
}

// State 1 is a start, while 0 and 3 both end the activity. Two starts in a row share one spinner,
// and a start after an end makes a new one, hence 2 in total.
TEST_F(BackendEntityTest, OneSpinnerShowsFromAStartUntilTheNextEnd)
{
    Emit(OB::ActivityStateChanged{1});
    Emit(OB::ActivityStateChanged{1});
    EXPECT_EQ(gSpinnersMade, 1);
    EXPECT_TRUE(logicComponent->IsSpinnerShown());
    Emit(OB::ActivityStateChanged{0});
    EXPECT_FALSE(logicComponent->IsSpinnerShown());
    Emit(OB::ActivityStateChanged{1});
    Emit(OB::ActivityStateChanged{3});
    EXPECT_EQ(gSpinnersMade, 2);
    EXPECT_FALSE(logicComponent->IsSpinnerShown());
}

TEST_F(BackendEntityTest, ReachabilityGoesToTheManagerAndTheStateQueriesAnswerTheAsker)
{
    Emit(Engine::Framework::Messages::NetworkReachabilityStateChanged{true});
    EXPECT_TRUE(sync->reachable);
    IEntity asker = IEntity::Create(0, IEntity());
    // The answers go to the asker's own message manager, so the fixture's recorder on the
    // application would not see them and a second recorder is needed.
    TestSupport::MessageRecorder answers(asker.GetMessageManager());
    answers.Watch<GB::GetCurrentSocialConnectionStateResponse>("state");
    answers.Watch<GB::GetCurrentNetworkReachabilityStateResponse>("reachable");
    Step();
    // The request carries the asker's id in place of the 0 that Emit uses, which is how the
    // component knows where to send its answer.
    application->GetMessageManager().EmitMessage(asker.GetId(), GB::GetCurrentSocialConnectionStateRequest{});
    application->GetMessageManager().EmitMessage(asker.GetId(), GB::GetCurrentNetworkReachabilityStateRequest{});
    Step();
    // Asserted, not just expected, because Last below needs at least one recorded answer.
    ASSERT_EQ(answers.All<GB::GetCurrentSocialConnectionStateResponse>().size(), 1u);
    // No connect was requested, so the state is still the 2 from start-up.
    EXPECT_EQ(answers.Last<GB::GetCurrentSocialConnectionStateResponse>().state, 2);
    ASSERT_EQ(answers.All<GB::GetCurrentNetworkReachabilityStateResponse>().size(), 1u);
    EXPECT_TRUE(answers.Last<GB::GetCurrentNetworkReachabilityStateResponse>().reachable);
    asker.Destroy();
}

class BackendEntityConnectedBefore : public BackendEntityTest
{
protected:
    void SetUp() override
    {
        // The order matters: the base SetUp copies the flag into the manager and then starts the
        // component, which reads it right away.
        connectedBefore = true;
        BackendEntityTest::SetUp();
    }
};

// No connect request is emitted. The manager's answer at start-up is enough to begin in state 0
// and not 2.
TEST_F(BackendEntityConnectedBefore, APlayerConnectedBeforeStartsConnecting)
{
    EXPECT_EQ(logicComponent->GetSocialConnectionState(), 0);
}
} // namespace
