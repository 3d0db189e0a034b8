#pragma once

// The player's boosters: one record per booster type with its amount and whether it is unlocked.
// Boosters are spent, added and unlocked here and kept per core user in "boosters.dat"; the backend
// only hears of the changes. Which types exist comes from the omniverse's "boosterIds".

#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ProductTypes.h"
#include "tessun/IBaseManager.h"
#include "tessun/Omniverse.h"
#include "tessun/TessunEvents.h"
#include "tessun/booster/AppBoosterApi.h"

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
class IBoosterProvider
{
public:
    virtual ~IBoosterProvider() = default;
    virtual const CVector<long long>& GetBoosterIds() const = 0;
    virtual void AddProviderListener(IProviderListener* listener) = 0;
    virtual void RemoveProviderListener(IProviderListener* listener) = 0;
};

class IBoosterProviderFactory
{
public:
    virtual ~IBoosterProviderFactory() = default;
    virtual IBoosterProvider* CreateProvider(IOmniverseManager& omniverse) = 0;
};

// Reads {"boosterIds": [id, ...]}; an element that is not an integer gives 0. Without text, or when
// the text does not parse or lacks the array, the ids stay. A reload tells the provider listeners.
class CBoosterProvider final : public IBoosterProvider, public IOmniverseManager::IReloadListener
{
public:
    explicit CBoosterProvider(IOmniverseManager& omniverse);
    ~CBoosterProvider() override;
    CBoosterProvider(const CBoosterProvider&) = delete;
    CBoosterProvider& operator=(const CBoosterProvider&) = delete;

    const CVector<long long>& GetBoosterIds() const override { return mIds; }
    void AddProviderListener(IProviderListener* listener) override;
    void RemoveProviderListener(IProviderListener* listener) override;
    void OnOmniverseReloaded() override;

private:
    void Read();

    IOmniverseManager& mOmniverse;
    CVector<long long> mIds;
    CVector<IProviderListener*> mListeners;
};

class IBoosterManagerListener
{
public:
    virtual ~IBoosterManagerListener() = default;
    virtual void OnBoosterUnlocked(const AppBoosterDto& booster) = 0;
};

class IBoosterManager : public IBaseManager
{
public:
    // The record of the type (compared in its low 32 bits), or null.
    virtual const AppBoosterDto* GetBooster(Morvane::ItemType type) const = 0;
    virtual const CVector<AppBoosterDto*>& GetBoosters() const = 0;
    // Asks the backend to unlock the booster; it unlocks here whatever the answer.
    virtual void UnlockBooster(Morvane::ItemType type) = 0;
    // Spends each use from an unlocked record that holds enough; the records spent from, in order.
    virtual CVector<AppBoosterDto*> UseBoosters(const CVector<AppBoosterAmountDto>& uses, const char* placement) = 0;
    // Adds to the type's record (made unlocked when there is none); transactionType may be null.
    virtual void AddBooster(Morvane::ItemType type, long long amount, const char* placement,
                            const Morvane::TransactionType* transactionType) = 0;
    // Empties the user's file and starts again from the catalogue.
    virtual void WipeBoosters(Morvane::CCoreUserId user) = 0;
};

class CBoosterManager final : public IBoosterManager,
                              public IAppBoosterApiUnlockBoosterResponseListener,
                              public IProviderListener
{
public:
    static const char* const mFilename;

    CBoosterManager(IBoosterProvider& provider, const Morvane::IPersistenceManager& persistence,
                    const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                    Morvane::IInstallIdProvider& installIds, Morvane::ISignInSourceProvider& signInSources,
                    Morvane::ICoreUserIdProvider& coreUserIds, Morvane::ITimeProvider& time,
                    Morvane::AppProductApi* productApi, IBoosterManagerListener& listener);
    ~CBoosterManager() override;
    CBoosterManager(const CBoosterManager&) = delete;
    CBoosterManager& operator=(const CBoosterManager&) = delete;

    void Initialize() override {}
    const AppBoosterDto* GetBooster(Morvane::ItemType type) const override;
    const CVector<AppBoosterDto*>& GetBoosters() const override { return mBoosters; }
    void UnlockBooster(Morvane::ItemType type) override { RequestUnlock(static_cast<long long>(type)); }
    CVector<AppBoosterDto*> UseBoosters(const CVector<AppBoosterAmountDto>& uses, const char* placement) override;
    void AddBooster(Morvane::ItemType type, long long amount, const char* placement,
                    const Morvane::TransactionType* transactionType) override;
    void WipeBoosters(Morvane::CCoreUserId user) override;
    // The provider read its ids again.
    void OnDataReloaded() override;

    void onUnlockBoosterSuccess(int requestId, const AppBoosterDto& booster) override;
    void onUnlockBoosterFailed(int requestId, const Morvane::SRpcError& error) override;

private:
    struct SPendingUnlock
    {
        int requestId = 0;
        long long type = 0;
    };

    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnLockStateChanged(SLockStateChangedContent content);

    AppBoosterDto* Find(long long type) const;
    void BuildList();
    void Load();
    void Save() const;
    void RequestUnlock(long long type);
    void AnswerUnlock(int requestId);

    IBoosterProvider& mProvider;
    Morvane::IInstallIdProvider& mInstallIds;
    Morvane::ISignInSourceProvider& mSignInSources;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
    Morvane::ITimeProvider& mTime;
    const Morvane::IPersistenceManager& mPersistence;
    const Morvane::SRpcData& mRpc;
    AppBoosterApi mApi;
    Morvane::AppProductApi* mProductApi;
    CVector<AppBoosterDto*> mBoosters;
    CVector<SPendingUnlock> mPendingUnlocks;
    IBoosterManagerListener& mListener;
};
} // namespace Tessun
