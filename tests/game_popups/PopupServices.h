#pragma once

// Fakes of the backend facade's services for the popup tests, in their slots for as long as a
// CPopupServices lives: the facade itself (Orvask::Backend::Context), a store that knows the boosters
// a test gives it, a progression with a current level and level definitions, the social service,
// lives, tracking and the connection (disconnected, no internet, unless a test says otherwise),
// the number of levels, the purchase placement, the entity factory with the booster buttons, and the level data model over level documents a test
// writes (from the packaged level 1 with its game mode, objective and one-star score replaced).

#include "../../engine/orvask/packages/orvask-common/tests/SocialServiceFakes.h"
#include "BrantisBackend/Model/GameBooster.h"
#include "Common/Singleton.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/IStoreService.h"
#include "backend/Episode.h"
#include "backend/PurchasePlacementProvider.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/EntitiesTypes.h"
#include "entities/booster_button/IBoosterButtonEntity.h"
#include "factories/EntitiesFactory.h"
#include "scenes/popups/startlevel/toplist/TopListUserEntity.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PopupTest
{
// Knows the boosters put into it; every other call does nothing.
class CBoosterStore : public Orvask::Backend::IStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long) override {}
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return true; }
    void GetGameBooster(int id, BrantisBackend::Model::GameBooster& record) override
    {
        const auto found = boosters.find(id);
        if (found != boosters.end())
        {
            record = found->second;
        }
    }
    void GetGameProductPackage(int, BrantisBackend::Model::GameProductPackage&) override {}
    // The daily bonus's grants are counted (booster, delta).
    void UpdateGameBoosterAmount(int booster, int delta, const char*, const char*) override
    {
        updates.emplace_back(booster, delta);
    }
    void RefreshProductList(unsigned long) override {}
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }

    // The booster as the store would hold it: known, locked or not, with an amount.
    void Put(int booster, bool unlocked, long long amount)
    {
        BrantisBackend::Model::GameBooster record;
        record.mGameBoosterId = booster;
        record.mUnlocked = unlocked;
        record.mAmount = amount;
        boosters[booster] = record;
    }
    std::map<int, BrantisBackend::Model::GameBooster> boosters;
    std::vector<std::pair<int, int>> updates;
};

// A current level and the star thresholds of the levels a test defines.
class CLevelProgression : public Orvask::Backend::IProgressionService
{
public:
    const Tessun::CStarLevelDefinition* GetLevelDefinition(int level) const override
    {
        const auto found = definitions.find(level);
        return found != definitions.end() ? &found->second : nullptr;
    }
    void UpdateLevel(int, int) override {}
    int GetCurrentLevel() override { return current; }
    long long GetLastStartLevelTimestamp() override { return 0; }
    // The top-list requests by level and requester; the test answers them.
    void GetLevelToplist(int level, unsigned long requester) override { toplists.push_back({level, requester}); }

    void Define(int level, std::initializer_list<int> thresholds)
    {
        Tessun::CStarLevelDefinition definition;
        definition.levelId = level;
        for (const int threshold : thresholds)
        {
            definition.starScores.PushBack(threshold);
        }
        definitions[level] = definition;
    }
    int current = 1;
    std::map<int, Tessun::CStarLevelDefinition> definitions;
    std::vector<std::pair<int, unsigned long>> toplists;
};

// Level documents by number; a level without one has no data.
class CLevelDocuments : public Orvask::Backend::ILevelDataServiceProxy
{
public:
    void GetLevelHeaders(CString& text) override { text = CString(""); }
    void GetLevelData(int level, CString& text) override
    {
        const auto found = documents.find(level);
        text = CString(found != documents.end() ? found->second.c_str() : "");
    }
    std::map<int, std::string> documents;
};

// The number of playable levels.
class CEpisodes : public Episode::IManager
{
public:
    void Update() override {}
    int GetNumLevels() const override { return levels; }
    bool IsNewEpisodeAvailable() const override { return false; }
    int levels = 330;
};

class CServicesFacade : public SocialTest::CFakeFacade
{
public:
    Orvask::Backend::IStoreService* GetStoreService() override { return store; }
    Orvask::Backend::IStoreService* store = nullptr;
};

class CPopupServices
{
public:
    CPopupServices()
    {
        connection.state = Tessun::Disconnected;
        connection.internet = false;
        social.hasMe = false;
        facade.social = &social;
        facade.lives = &lives;
        facade.tracking = &tracking;
        facade.progression = &progression;
        facade.connection = &connection;
        facade.store = &store;
        mFacadeSlot = Slot<Orvask::Backend::Context>();
        mConnectionSlot = Slot<Orvask::Backend::IConnectionServiceProxy>();
        mStoreSlot = Slot<Orvask::Backend::IStoreService>();
        mProgressionSlot = Slot<Orvask::Backend::IProgressionService>();
        mEpisodesSlot = Slot<Episode::IManager>();
        Slot<Episode::IManager>() = &episodes;
        mPlacementSlot = Slot<PurchasePlacementProvider>();
        Slot<PurchasePlacementProvider>() = &placement;
        Slot<Orvask::Backend::Context>() = &facade;
        Slot<Orvask::Backend::IConnectionServiceProxy>() = &connection;
        Slot<Orvask::Backend::IStoreService>() = &store;
        Slot<Orvask::Backend::IProgressionService>() = &progression;
        for (bool& available : Game::BoosterConstants::BoosterTypes::BOOSTER_AVAILABILITY)
        {
            available = true;
        }
    }
    // Once the application runs (the entity manager and the file locator are there): the booster
    // buttons' kind and the level data model over the test's documents.
    void Start()
    {
        if (EntitiesFactory::Get() == nullptr)
        {
            Engine::Common::Singleton<EntitiesFactory*>::Inject(new EntitiesFactory());
            mOwnFactory = true;
        }
        EntitiesFactory::Get()->RegisterEntity(Game::Entities::Types::BoosterButton, &IBoosterButtonEntity::Create,
                                               false, 0);
        // The rows of the start-level family's friends' top list.
        TopListUserEntity::RegisterEntities(*EntitiesFactory::Get());
        if (Game::DataModel::DataModelManager::Get() == nullptr)
        {
            mModel = std::make_unique<Game::DataModel::DataModelManager>();
            Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(mModel.get());
        }
        Game::DataModel::DataModelManager::Get()->SetLevelDataService(&levels);
    }
    ~CPopupServices()
    {
        if (Game::DataModel::DataModelManager::Get() != nullptr)
        {
            Game::DataModel::DataModelManager::Get()->SetLevelDataService(nullptr);
        }
        if (mModel)
        {
            Engine::Common::Internal::SingletonHolder<Game::DataModel::DataModelManager*>::ms_instance = nullptr;
        }
        if (mOwnFactory)
        {
            Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        }
        for (bool& available : Game::BoosterConstants::BoosterTypes::BOOSTER_AVAILABILITY)
        {
            available = false;
        }
        Slot<Orvask::Backend::Context>() = mFacadeSlot;
        Slot<Orvask::Backend::IConnectionServiceProxy>() = mConnectionSlot;
        Slot<Orvask::Backend::IStoreService>() = mStoreSlot;
        Slot<Orvask::Backend::IProgressionService>() = mProgressionSlot;
        Slot<Episode::IManager>() = mEpisodesSlot;
        Slot<PurchasePlacementProvider>() = mPlacementSlot;
    }
    CPopupServices(const CPopupServices&) = delete;
    CPopupServices& operator=(const CPopupServices&) = delete;

    // Level 1's document with the game mode ("reachTargetScore", "collect", "rescue", "totem"), the
    // objective and the one-star score given.
    void WriteLevel(int level, const char* mode, int objective, int oneStarScore)
    {
        std::ifstream file(ZV_SOURCE_ROOT "/res/level-data/001.json");
        std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Replace(document, "\"type\": \"reachTargetScore\"", std::string("\"type\": \"") + mode + "\"");
        Replace(document, "\"objectRequirements\": 0", "\"objectRequirements\": " + std::to_string(objective));
        Replace(document, "\"oneStarScore\": 1150", "\"oneStarScore\": " + std::to_string(oneStarScore));
        levels.documents[level] = document;
    }
    // The player is signed in to the account system (or not) with internet.
    void SignedIn(bool signedIn)
    {
        connection.state = signedIn ? Tessun::ConnectedWithoutSocialNetwork : Tessun::Disconnected;
        connection.internet = signedIn;
    }

    SocialTest::CFakeSocial social;
    SocialTest::CFakeLives lives;
    SocialTest::CFakeTracking tracking;
    SocialTest::CFakeConnection connection;
    CLevelProgression progression;
    CBoosterStore store;
    CLevelDocuments levels;
    CEpisodes episodes;
    CServicesFacade facade;
    PurchasePlacementProvider placement{progression, 330};

private:
    template <typename T> static T*& Slot() { return Engine::Common::Singleton<T*>::Get(); }
    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        if (at != std::string::npos)
        {
            text.replace(at, from.size(), to);
        }
    }

    Orvask::Backend::Context* mFacadeSlot = nullptr;
    Orvask::Backend::IConnectionServiceProxy* mConnectionSlot = nullptr;
    Orvask::Backend::IStoreService* mStoreSlot = nullptr;
    Orvask::Backend::IProgressionService* mProgressionSlot = nullptr;
    Episode::IManager* mEpisodesSlot = nullptr;
    PurchasePlacementProvider* mPlacementSlot = nullptr;
    std::unique_ptr<Game::DataModel::DataModelManager> mModel;
    bool mOwnFactory = false;
};
} // namespace PopupTest
