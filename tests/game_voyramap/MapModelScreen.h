/*
 * A test writes its answers into the fake services' public fields, the map asks for them through
 * the facade, and counters and lists keep what the map asked. SetUp fills the singleton slots,
 * builds the render component on the map entity, then attaches the message recorders. Load makes
 * the model from the component's first renderable and empties the recorders. TearDown drops
 * recorder and model first, lets the base class finish, and then clears the slots. Derived
 * fixtures steer this by overriding BeforeMap, MapFile, MapLayout and LoadAtOnce.
 */
#pragma once

// The level map's model over the generated map: the map render component on a map entity, a
// backend facade of the test's own in the facade's slot handing out services whose answers the
// test sets, and an entity factory with the avatar and the lock kinds (the fan and the dog-ear
// button are plain entities here).

#include "MapScreen.h"

#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/entities/avatar/IAvatarEntity.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "backend/IDailyBonusManager.h"
#include "entities/collaboration_lock/ICollaborationLockEntity.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/voyramap/map/SVoyraMapData.h"
#include "scenes/voyramap/map/VoyraMapUtils.h"
#include "scenes/voyramap/map/component/VoyraMapSceneComponentRender.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace MapModelTests
{
using namespace MapTests;

// A level the test never set has no record, which is not the same as a record with zero stars. The
// current level is a separate field: a test that wins level 1 with SetStars also has to move
// current to 2 itself.
class Progression : public Orvask::Backend::IProgressionService
{
public:
    void UpdateLevel(int level, int score) override { updates.push_back({level, score}); }
    int GetCurrentLevel() override { return current; }
    long long GetLastStartLevelTimestamp() override { return 0; }
    // Gives null for a level without a record. Otherwise the pointer leads into the map, whose
    // nodes stay in place when other levels are added, so it remains good across later SetStars
    // calls and shows the new stars.
    const Tessun::CStarLevel* GetLevel(int level) const override
    {
        const auto found = levels.find(level);
        return found == levels.end() ? nullptr : &found->second;
    }
    void GetUserProgression(int first, int last, unsigned long requester) override
    {
        ++friendRequests;
        // The cast is needed because brace initialisation does not accept narrowing from unsigned
        // long to int.
        lastRequest = {first, last, static_cast<int>(requester)};
    }
    // Without star scores, a score earns the stars stored for its level.
    int ResolveStars(int level, int) override
    {
        // After SetStars(7, 2), any score at level 7 gives 2; a level without a record gives 0.
        const Tessun::CStarLevel* record = GetLevel(level);
        return record != nullptr ? record->stars : 0;
    }
    void SetStars(int level, int stars)
    {
        // Indexing creates the record on first use and reuses it afterwards, so SetStars(level, 0)
        // still leaves a record and GetLevel no longer answers null.
        Tessun::CStarLevel& record = levels[level];
        record.levelId = level;
        record.stars = stars;
        record.locked = false;
    }

    int current = 1;
    std::map<int, Tessun::CStarLevel> levels;
    std::vector<std::pair<int, int>> updates;
    int friendRequests = 0;
    // All zero until the first request; friendRequests tells whether one has come.
    struct
    {
        int first, last, requester;
    } lastRequest{0, 0, 0};
};

class Lives : public Orvask::Backend::ILifeServiceProxy
{
public:
    void AddLives(int, const char*) override {}
    void RemoveLives(int) override {}
    int GetLives() const override { return lives; }
    int GetMaxLives() const override { return 5; }
    int lives = 5;
};

class Collaboration : public Orvask::Backend::ICollaborationServiceProxy
{
public:
    int GetCurrentCollaborationLockId() const override { return current; }
    void PurchaseSlots(int) override {}
    // The entries are default-built, so just their number carries meaning. The argument is
    // ignored, and callers all get the same list.
    CVector<Orvask::Backend::SCollaborationLock> GetAllCollaborationLocks(int) const override
    {
        CVector<Orvask::Backend::SCollaborationLock> all;
        for (int i = 0; i < locks; ++i)
        {
            all.PushBack(Orvask::Backend::SCollaborationLock());
        }
        return all;
    }
    int current = -1;
    int locks = 4;
};

// Listeners are not kept, so changing internet during a test notifies nobody; the new value is
// seen when the map next asks.
class Network : public BrantisBackend::Manager::INetworkManager
{
public:
    void Update() override {}
    bool InternetConnectionAvailable() const override { return internet; }
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    bool internet = true;
};

// The connection state and the network's availability are set separately. By default the internet
// is there but the session is disconnected.
class Connection : public Orvask::Backend::IConnectionServiceProxy
{
public:
    Tessun::EConnectionState GetConnectionState() const override { return state; }
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return network; }
    Tessun::EConnectionState state = Tessun::Disconnected;
    Network network;
};

class Social : public Orvask::Backend::ISocialService
{
public:
    const BrantisBackend::Model::SocialUser* GetCurrentUser() const override { return user; }
    // Appends to the list it is given. The pointers lead into the friends vector, so fill that
    // before the map asks: a later push_back may move the users and leave the earlier pointers
    // dangling.
    void GetFriends(CVector<const BrantisBackend::Model::SocialUser*>& out) const override
    {
        for (const BrantisBackend::Model::SocialUser& one : friends)
        {
            out.PushBack(&one);
        }
    }
    const BrantisBackend::Model::SocialUser* user = nullptr;
    std::vector<BrantisBackend::Model::SocialUser> friends;
};

class LevelData : public Orvask::Backend::ILevelDataServiceProxy
{
public:
    // The string is left as the caller passed it, so no level data ever comes from this service.
    void GetLevelData(int, CString&) override {}
    void GetLevelHeaders(CString&) override {}
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

class DailyBonus : public IDailyBonusManager
{
public:
    void AddItemTypeMapping(Morvane::ItemType, int) override {}
    const Calendar& GetCurrentCalendar() const override { return calendar; }
    void Refresh(bool) override {}
    bool HasAvailableCalendar() const override { return true; }
    bool PrizeAvailable() const override { return prize; }
    // Does not look whether a prize is left, so a second call counts again and consumed shows a
    // double claim.
    void ConsumePrize() override
    {
        prize = false;
        ++consumed;
    }
    bool prize = true;
    int consumed = 0;
    Calendar calendar;
};

// The services are members held by value, so the pointers handed out stay good as long as the
// fixture lives. That is also why the Create methods have nothing to do.
class Facade : public Orvask::Backend::Context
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
    Orvask::Backend::IStoreService* GetStoreService() override { return store; }
    Orvask::Backend::ISocialService* GetSocialService() override { return &social; }
    Orvask::Backend::ILifeServiceProxy* GetLifeServiceProxy() override { return &lives; }
    Orvask::Backend::ICollaborationServiceProxy* GetCollaborationServiceProxy() override { return &collaboration; }
    Orvask::Backend::ITrackingServiceProxy* GetTrackingServiceProxy() override { return nullptr; }
    Orvask::Backend::IProgressionService* GetProgressionService() override { return &progression; }
    Orvask::Backend::IConnectionServiceProxy* GetConnectionServiceProxy() override { return &connection; }
    Orvask::Backend::ILevelDataServiceProxy* GetLevelDataServiceProxy() override { return &levelData; }
    const Morvane::SRpcData* GetRpcData() const override { return nullptr; }
    const Morvane::SApiInitData* GetApiInitData() const override { return nullptr; }

    Progression progression;
    Lives lives;
    Collaboration collaboration;
    Connection connection;
    Social social;
    LevelData levelData;
    // Null unless a test sets it, and not owned by the facade.
    Orvask::Backend::IStoreService* store = nullptr;
};

// A plain entity under the parent, for the kinds whose own entity is not under test here.
inline Engine::Framework::IEntity MakePlainEntity(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                  const Engine::Common::GenericParameters&)
{
    // The parameters are ignored; they are in the signature so that the function can be registered
    // like IAvatarEntity::Create.
    return Engine::Framework::IEntity::Create(scopeId, parent);
}

constexpr const char* kMap = "scenes/voyramap/voyramap_E18.xml";
constexpr const char* kLayout = "scenes/voyramap/voyramap_layout.xml";

class MapModelScreen : public MapScreen
{
protected:
    explicit MapModelScreen(const char* folder) : MapScreen(folder) {}

    void SetUp() override
    {
        MapScreen::SetUp();
        // A failed assertion or a skip in the base class ends only the base's SetUp, so it has to
        // be checked here before anything is built on it.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        ASSERT_TRUE(Engine::Common::Singleton<Orvask::Backend::Context*>::Inject(&facade));
        // The social-messages popup keeps the facade's social service once it has asked for it.
        Orvask::SocialMessagesPopup::msSocialService = nullptr;
        ASSERT_TRUE(Engine::Common::Singleton<IDailyBonusManager*>::Inject(&dailyBonus));
        factory = std::make_unique<EntitiesFactory>();
        ASSERT_TRUE(Engine::Common::Singleton<EntitiesFactory*>::Inject(factory.get()));
        factory->RegisterEntity(Game::Entities::Avatar, &Orvask::IAvatarEntity::Create, false, 0);
        CollaborationLocks::RegisterEntities(*factory);
        factory->RegisterEntity(Game::Entities::AvatarFan, &MakePlainEntity, false, 0);
        factory->RegisterEntity(Game::Entities::DogEarButton, &MakePlainEntity, false, 0);
        // Runs with the singleton slots filled but before the render component exists, so what an
        // override injects is in place when the component is built.
        BeforeMap();
        // MapFile and MapLayout are virtual and reach a derived fixture's overrides here; called
        // from the constructor they would not.
        render = MakeEntity<VoyraMapSceneComponentRender>(map, MapFile(), MapLayout());
        ASSERT_NE(render, nullptr);
        // The map entity's own messages are recorded by own, the application's by app. Both watch
        // before Load, which then clears them.
        own = std::make_unique<TestSupport::MessageRecorder>(map.GetMessageManager());
        own->Watch<Game::Messages::VoyraMap::LevelSet>("LevelSet");
        own->Watch<Game::Messages::VoyraMap::DrawAssetsInLevel>("Draw");
        own->Watch<Game::Messages::VoyraMap::HideAssetsInLevel>("Hide");
        own->Watch<Game::Messages::MapScroller::SetScrollFocus>("ScrollFocus");
        own->Watch<Game::Messages::MapScroller::ScrollFollowEntity>("Follow");
        own->Watch<Game::Messages::MapScroller::BlockScroll>("Block");
        app->Watch<Game::Messages::SceneDirector::OpenPopup>("OpenPopup");
        app->Watch<Game::Messages::LockSettingsExit>("LockSettingsExit");
        app->Watch<Game::Messages::VoyraMap::LockHudActions>("LockHud");
        app->Watch<Game::Messages::VarsTweaker::RegisteredVariable>("Registered");
        if (LoadAtOnce())
        {
            Load();
        }
    }
    void TearDown() override
    {
        // The recorder hangs on the map's message manager and the model was loaded on the map, so
        // both go before the base class's TearDown.
        own.reset();
        data.reset();
        MapScreen::TearDown();
        // The slot holds a raw pointer, so it is emptied before the factory is destroyed;
        // otherwise the next test could find a dangling one.
        Engine::Common::Internal::SingletonHolder<EntitiesFactory*>::ms_instance = nullptr;
        factory.reset();
        Engine::Common::Internal::SingletonHolder<IDailyBonusManager*>::ms_instance = nullptr;
        Engine::Common::Internal::SingletonHolder<Orvask::Backend::Context*>::ms_instance = nullptr;
        // The popup's pointer is static and would outlive this fixture's social service.
        Orvask::SocialMessagesPopup::msSocialService = nullptr;
    }
    virtual void BeforeMap() {}
    virtual const char* MapFile() const { return kMap; }
    virtual const char* MapLayout() const { return kLayout; }
    virtual bool LoadAtOnce() const { return true; }

    void Load()
    {
        // The old model is destroyed only after the new one is constructed. A test that rebuilds
        // the map's children resets data itself beforehand.
        data = std::make_unique<SVoyraMapData>();
        data->Load(render->GetRenderables()[0], map, 0);
        Tick();
        // What loading and the first tick sent is forgotten, so a test counts messages from here.
        // The counters inside the services are not reset.
        own->Clear();
        app->Clear();
    }

    // The render object of the map scene of that name.
    SharedPtr<IRenderObject> Find(const char* name) const
    {
        // Empty when no such object is alive, so check the result unless the map is sure to have
        // the name.
        return render->GetRenderables()[0].GetRenderObject(Engine::Common::StringId(name)).lock();
    }
    static Engine::Common::GenericParameters None() { return Engine::Common::GenericParameters(); }
    // The popups asked of the scene director, in order.
    std::vector<int> Opened() const
    {
        std::vector<int> states;
        for (const auto& open : app->All<Game::Messages::SceneDirector::OpenPopup>())
        {
            states.push_back(open.popup);
        }
        return states;
    }

    Facade facade;
    DailyBonus dailyBonus;
    std::unique_ptr<EntitiesFactory> factory;
    IEntity map;
    // Not owned: it points at the component on the map entity and is good only while that entity
    // lives.
    VoyraMapSceneComponentRender* render = nullptr;
    std::unique_ptr<TestSupport::MessageRecorder> own;
    std::unique_ptr<SVoyraMapData> data;
};
} // namespace MapModelTests
