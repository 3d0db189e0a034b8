#pragma once

// The player's lives: how many are held, the maximum, and the regeneration clock that gives one back
// every interval. No timer runs: every read of the count first credits what the wall clock has
// earned since the last update. Kept per core user in "lifedto.dat".

#include "morvane/CCoreUserId.h"
#include "morvane/ProductTypes.h"
#include "morvane/RpcData.h"
#include "tessun/IBaseManager.h"
#include "tessun/TessunEvents.h"

namespace Morvane
{
class AppProductApi;
class IPersistenceManager;
class ISignInSourceProvider;
class IInstallIdProvider;
class ITimeProvider;
} // namespace Morvane

namespace Tessun
{
class ILifeManager : public IBaseManager
{
public:
    virtual void SetRegenerationInterval(int seconds) = 0;
    // Up to the maximum; the lives actually added are tracked under the placement.
    virtual void AddLives(int count, const char* placement) = 0;
    // Down to 0; taking the first life from a full count starts the clock afresh. Callers read
    // GetLives first: this does not credit regenerated lives.
    virtual void RemoveLives(int count) = 0;
    virtual int GetMaxLives() const = 0;
    // Credits the lives earned since the last update, then answers the count.
    virtual int GetLives() = 0;
    // Seconds until the next life (0 when that moment has passed); changes nothing.
    virtual long long GetTimeToNextRegeneration() const = 0;
    // Resets the user's file and refills the current user's lives.
    virtual void WipeLives(Morvane::CCoreUserId user) = 0;
};

class CLifeManager final : public ILifeManager
{
public:
    static const char* const mFilename;
    static constexpr int kDefaultRegenerationSeconds = 1800;

    // An interval of 0 or less is refused (logged) in favour of the default.
    CLifeManager(const Morvane::SRpcData& rpc, int maxLives, int regenerationSeconds,
                 Morvane::IPersistenceManager& persistence, Morvane::ISignInSourceProvider& signInSources,
                 Morvane::ICoreUserIdProvider& coreUserIds, Morvane::IInstallIdProvider& installIds,
                 Morvane::ITimeProvider& time, Morvane::AppProductApi& productApi, Morvane::ItemType lifeItemType);
    ~CLifeManager() override;
    CLifeManager(const CLifeManager&) = delete;
    CLifeManager& operator=(const CLifeManager&) = delete;

    void Initialize() override {}
    // An interval of 0 or less is refused (logged) and the interval stays as it was.
    void SetRegenerationInterval(int seconds) override;
    void AddLives(int count, const char* placement) override;
    void RemoveLives(int count) override;
    int GetMaxLives() const override { return mMaxLives; }
    int GetLives() override;
    long long GetTimeToNextRegeneration() const override;
    void WipeLives(Morvane::CCoreUserId user) override;

    bool IsImmortal() const { return mImmortal; }
    int GetRegenerationInterval() const { return mRegenerationSeconds; }

private:
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    void Load();
    void Save(Morvane::CCoreUserId user) const;

    const Morvane::SRpcData& mRpc;
    int mLives = 0;
    long long mTimeToNextRegeneration = 0;
    bool mImmortal = false;
    long long mLastUpdated = 0;
    int mMaxLives;
    int mRegenerationSeconds;
    Morvane::IPersistenceManager& mPersistence;
    Morvane::ISignInSourceProvider& mSignInSources;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
    Morvane::IInstallIdProvider& mInstallIds;
    Morvane::ITimeProvider& mTime;
    Morvane::AppProductApi& mProductApi;
    Morvane::ItemType mLifeItemType;
};
} // namespace Tessun
