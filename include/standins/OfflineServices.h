#pragma once

#include "BrantisBackend/Manager/INetworkManager.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "backend/Episode.h"
#include "backend/IABTestsManager.h"
#include "backend/PurchasePlacementProvider.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class IFileLocator;

// The game's services while the backend is not there: one offline implementation of each service
// contract, reached through the same singleton slots the backend's services will take. See
// README.md in this folder.
namespace Standins
{
// Levels from the packaged "level-data" folder, found through the file locator.
class OfflineLevelDataService : public Orvask::Backend::ILevelDataServiceProxy
{
public:
    static constexpr const char* kLevelFormat = "level-data/%03d.json";
    static constexpr const char* kHeadersFile = "level-data/levelHeaders.json";

    explicit OfflineLevelDataService(IFileLocator* locator) : mLocator(locator) {}
    void GetLevelData(int level, CString& text) override;
    void GetLevelHeaders(CString& text) override;
    // Whether the level's file is there.
    bool HasLevel(int level) const;

private:
    bool Read(const char* name, CString& text) const;
    IFileLocator* mLocator;
};

// The player's best score per level, kept in the file "progress.json" of a folder (the user's data
// folder in the game): {"version": 1, "levels": [[level, score], ...]}. A missing or damaged file
// starts with no level completed.
class OfflineProgressionService : public Orvask::Backend::IProgressionService
{
public:
    static constexpr const char* kFileName = "progress.json";

    // folder ends with '/'.
    explicit OfflineProgressionService(std::string folder);
    // A positive score completes the level; the file is written at once.
    void UpdateLevel(int level, int score) override;
    // The first level from 1 on without a score.
    int GetCurrentLevel() override;
    long long GetLastStartLevelTimestamp() override { return 0; }
    int GetScore(int level) const;
    // A completed level counts one star: the offline record keeps the score only.
    const Tessun::CStarLevel* GetLevel(int level) const override;

private:
    void Load();
    bool Save() const;
    std::string mPath;
    std::map<int, int> mScores;
    mutable Tessun::CStarLevel mRecord;
};

// Lives are not limited: the stock is always full and nothing is taken.
class UnlimitedLifeService : public Orvask::Backend::ILifeServiceProxy
{
public:
    static constexpr int kLives = 5;
    void AddLives(int, const char*) override {}
    void RemoveLives(int) override {}
    int GetLives() const override { return kLives; }
    int GetMaxLives() const override { return kLives; }
    long long GetTimeToNextRegeneration() const override { return 0; }
};

// A store that offers nothing: no product, package or booster is registered, and every purchase
// fails at once with IStoreService::kPurchaseResultUnavailable, reported to the requesting entity.
class EmptyStoreService : public Orvask::Backend::IStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    // The balance cannot be had: the listeners hear that the refresh failed.
    void RefreshBalance(unsigned long entityId) override;
    void AddListener(IListener* listener) override;
    void RemoveListener(IListener* listener) override;
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return false; }
    void GetGameBooster(int, BrantisBackend::Model::GameBooster&) override {}
    void GetGameProductPackage(int, BrantisBackend::Model::GameProductPackage&) override {}
    void UpdateGameBoosterAmount(int, int, const char*, const char*) override {}
    // There is no list to fetch: the entity hears at once that the refresh failed.
    void RefreshProductList(unsigned long entityId) override;
    void PurchaseGameProductPackage(int package, const char* placement, unsigned long entityId) override;
    bool Purchase(const Morvane::SProductDefinition& product, const char* placement, unsigned long entityId) override;

private:
    std::vector<IListener*> mListeners;
};

// Tracking goes to the log.
class LoggingTrackingService : public Orvask::Backend::ITrackingServiceProxy
{
public:
    void SendCustomFunnelTrack(const char* funnel, const char* checkpoint, const char* funnelId) override;
    void SendStats() override;
    // GUI and level tracking go to the log too. A round's end is logged once per started round, with
    // the level kept from its start; an end without a start is dropped.
    void TrackGUIShown(Morvane::EGui gui) override;
    void TrackGUILeft(Morvane::EGui gui, int reason) override;
    void TrackGUIInteraction(Morvane::EGui gui, int interaction) override;
    void TrackStartLevel(int level, int value) override;
    void TrackEndLevel(int score, int endReason, const char* text) override;
    void TrackEndRoom(const Orvask::Backend::RoomCounters& counters) override;

private:
    bool mRoundStarted = false;
    int mRoundLevel = 0;
    long long mRoundId = 0;
};

// Nobody is signed in.
class NoUserSocialService : public Orvask::Backend::ISocialService
{
public:
    const BrantisBackend::Model::SocialUser* GetCurrentUser() const override { return nullptr; }
};

// Never connected, and no internet as far as the backend is concerned.
class OfflineConnectionService : public Orvask::Backend::IConnectionServiceProxy,
                                 public BrantisBackend::Manager::INetworkManager
{
public:
    Tessun::EConnectionState GetConnectionState() const override { return Tessun::Disconnected; }
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return *this; }
    void Update() override {}
    bool InternetConnectionAvailable() const override { return false; }
    // Offline for good: no change is ever reported.
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
};

// The playable levels are the consecutive level files from 001 on; no episode is ever new.
class OfflineEpisodeManager : public Episode::IManager
{
public:
    explicit OfflineEpisodeManager(const OfflineLevelDataService& levels);
    void Update() override {}
    int GetNumLevels() const override { return mNumLevels; }
    bool IsNewEpisodeAvailable() const override { return false; }

private:
    int mNumLevels = 0;
};

// Nobody is in an A/B-test group.
class NoABTests : public IABTestsManager
{
public:
    bool IsInLevelsABTestGroup() const override { return false; }
};

// All of the above, with the purchase-placement provider over the progression, put into the engine's
// singleton slots for as long as the object lives. Slots that are taken already are left alone.
class OfflineServices
{
public:
    // Which slots the object fills: all of them, or only the backend's services, when the game
    // makes its own episode, A/B-test and purchase-placement managers over a real backend.
    enum class ESlots
    {
        All,
        BackendServicesOnly,
    };

    // progressFolder: where "progress.json" lives (ends with '/').
    OfflineServices(IFileLocator* locator, std::string progressFolder, ESlots slots = ESlots::All);
    ~OfflineServices();
    OfflineServices(const OfflineServices&) = delete;
    OfflineServices& operator=(const OfflineServices&) = delete;

    OfflineLevelDataService& LevelData() { return mLevelData; }
    OfflineProgressionService& Progression() { return mProgression; }

private:
    OfflineLevelDataService mLevelData;
    OfflineProgressionService mProgression;
    UnlimitedLifeService mLives;
    EmptyStoreService mStore;
    LoggingTrackingService mTracking;
    NoUserSocialService mSocial;
    OfflineConnectionService mConnection;
    OfflineEpisodeManager mEpisodes;
    NoABTests mABTests;
    PurchasePlacementProvider mPlacement;
};
} // namespace Standins
