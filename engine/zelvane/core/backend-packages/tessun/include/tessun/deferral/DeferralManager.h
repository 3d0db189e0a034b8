#pragma once

// Deferrals: timed waits defined in the omniverse's "deferral" section (an id and a duration in
// seconds) that the backend starts. The deferral manager keeps every deferral's start time per
// user ("deferral-locks.dat") with the records not yet confirmed by the backend
// ("deferral-pending-syncronizations.dat"), synchronises them, and tells its listener when a
// deferral has run out. A deferral lock stays locked while one of its deferrals has not started or
// is still running; a lock whose target is a deferral makes the manager send that deferral.

#include "core/CHashMap.h"
#include "core/CPair.h"
#include "core/CVector.h"
#include "core/ITimeOutListener.h"
#include "morvane/CCoreUserId.h"
#include "morvane/RpcData.h"
#include "tessun/IBaseManager.h"
#include "tessun/Omniverse.h"
#include "tessun/TessunEvents.h"
#include "tessun/deferral/AppDeferralApi.h"
#include "tessun/lock/LockManager.h"

class CTimeOut;
struct CTimer;

namespace Morvane
{
class IPersistenceManager;
class ITimeManager;
} // namespace Morvane

namespace Tessun
{
struct CDeferralDefinition
{
    int id = 0;
    int duration = 0; // seconds
};

struct CDeferral
{
    int id = 0;
    long long startTime = -1; // seconds since 1970 on the backend's clock; -1 while not started
};

class IDeferralProvider
{
public:
    virtual ~IDeferralProvider() = default;
    virtual const CVector<CDeferralDefinition>& GetDeferralDefinitions() const = 0;
    virtual void AddProviderListener(IProviderListener* listener) = 0;
    virtual void RemoveProviderListener(IProviderListener* listener) = 0;
};

// The definitions of the omniverse's "deferral" object in document order: a member's name is the id
// (as atoi reads it), its value the duration (0 unless an integer). Rebuilt on every reload, after
// which every provider listener hears OnDataReloaded in registration order.
class CDeferralProvider final : public IDeferralProvider, public IOmniverseManager::IReloadListener
{
public:
    explicit CDeferralProvider(IOmniverseManager& omniverse);
    ~CDeferralProvider() override;
    CDeferralProvider(const CDeferralProvider&) = delete;
    CDeferralProvider& operator=(const CDeferralProvider&) = delete;

    const CVector<CDeferralDefinition>& GetDeferralDefinitions() const override { return mDefinitions; }
    void AddProviderListener(IProviderListener* listener) override;
    // Removes the first match and keeps the order of the rest.
    void RemoveProviderListener(IProviderListener* listener) override;
    void OnOmniverseReloaded() override;

private:
    void InitDeferralDefinitionsFromOmniverse();

    IOmniverseManager& mOmniverse;
    CVector<CDeferralDefinition> mDefinitions;
    CVector<IProviderListener*> mListeners;
};

class IDeferralProviderFactory
{
public:
    virtual ~IDeferralProviderFactory() = default;
    virtual IDeferralProvider* CreateDeferralProvider(IOmniverseManager& omniverse) = 0;
};

class CDefaultDeferralProviderFactory final : public IDeferralProviderFactory
{
public:
    IDeferralProvider* CreateDeferralProvider(IOmniverseManager& omniverse) override
    {
        return new CDeferralProvider(omniverse);
    }
};

// The one listener of the manager, given by the builder's deferral option.
class IDeferralManagerListener
{
public:
    virtual ~IDeferralManagerListener() = default;
    // A lock whose target is this deferral reported locked.
    virtual void OnDeferralLocked(const CDeferral& deferral) = 0;
    // The deferral's start plus duration has been reached.
    virtual void OnDeferralElapsed(const CDeferral& deferral) = 0;
    // 0 a synchronisation round started, 1 it finished, 2 a request of it failed.
    virtual void OnDeferralSyncState(int state) = 0;
};

class IDeferralManager : public IBaseManager
{
public:
    void Initialize() override = 0;
    // Steps the countdowns by the frame's delta.
    virtual void Update(const CTimer& timer) = 0;
    virtual const CDeferral* GetDeferral(int id) const = 0;
    virtual const CDeferralDefinition* GetDefinition(int id) const = 0;
    virtual void ForceSyncWithServer() = 0;
};

// Waits for one deferral, named by id; once it fires it emits CDeferralEvents::DeferralPassed and
// becomes inactive.
class CDeferralTimeOutListener final : public ITimeOutListener
{
public:
    explicit CDeferralTimeOutListener(int deferralId) : mDeferralId(deferralId) {}
    void OnTimeOut() override;
    int GetDeferralId() const { return mDeferralId; }
    bool IsActive() const { return mActive; }

private:
    int mDeferralId;
    bool mActive = true;
};

class CDeferralManager final : public IDeferralManager,
                               public IProviderListener,
                               public IAppDeferralApiGetDeferralsResponseListener,
                               public IAppDeferralApiSynchronizeDeferralsResponseListener
{
public:
    static const char* const mFilenameDeferrals;
    static const char* const mFilenamePendingSyncs;

    CDeferralManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init, Morvane::ITimeManager& time,
                     Morvane::IPersistenceManager& persistence, Morvane::ICoreUserIdProvider& coreUserIds,
                     IDeferralProvider& provider, IDeferralManagerListener& listener);
    ~CDeferralManager() override;
    CDeferralManager(const CDeferralManager&) = delete;
    CDeferralManager& operator=(const CDeferralManager&) = delete;

    void Initialize() override { ResetDeferrals(); }
    void Update(const CTimer& timer) override;
    const CDeferral* GetDeferral(int id) const override { return mDeferrals.Find(id); }
    const CDeferralDefinition* GetDefinition(int id) const override { return mDefinitions.Find(id); }
    // Sends the pending records (when there are any) and asks for the start of every deferral.
    void ForceSyncWithServer() override;
    void OnDataReloaded() override { ResetDeferrals(); }

    void onGetDeferralsSuccess(int requestId, const CVector<AppDeferralDto>& deferrals) override;
    void onGetDeferralsFailed(int requestId, const Morvane::SRpcError& error) override;
    void onSynchronizeDeferralsSuccess(int requestId, const CVector<AppDeferralDto>& deferrals) override;
    void onSynchronizeDeferralsFailed(int requestId, const Morvane::SRpcError& error) override;

    // What tests look at.
    const CHashMap<int, CDeferral>& GetDeferrals() const { return mDeferrals; }
    const CHashMap<int, CDeferral>& GetPendingSynchronizations() const { return mPending; }
    int GetCountdownCount() const { return mCountdowns.GetSize(); }

private:
    using DeferralTable = CHashMap<int, CDeferral>;

    void ResetDeferrals();
    void Load(const char* name, DeferralTable& table);
    void Save(const char* name, const DeferralTable& table) const;
    void SaveBoth() const;
    void SendSynchronize(const CVector<CDeferral>& deferrals);
    void ApplyDeferralDtos(const CVector<AppDeferralDto>& dtos);
    void NotifyDeferralPassed(const CDeferral& deferral);

    bool OnLockStateChanged(SLockStateChangedContent content);
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnConnectionEstablished(SConnectionEstablishedContent& content);
    bool OnDeferralPassed(int id);

    const Morvane::SRpcData& mRpc;
    Morvane::ITimeManager& mTime;
    Morvane::IPersistenceManager& mPersistence;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
    IDeferralProvider& mProvider;
    IDeferralManagerListener& mListener;
    AppDeferralApi* mApi;
    DeferralTable mDeferrals;
    CHashMap<int, CDeferralDefinition> mDefinitions;
    DeferralTable mPending;
    CVector<CPair<CTimeOut*, CDeferralTimeOutListener*>> mCountdowns;
    bool mSynchronizeInFlight = false;
    bool mGetInFlight = false;
    // The records each synchronisation carried, by request id: its answer confirms only those
    // pending records that have not changed since.
    CVector<CPair<int, CVector<CDeferral>>> mSentSynchronizations;
};

// Locked while any input deferral has not started or has not run its duration yet (now from the time
// manager's server time); open without inputs or when no input names a deferral.
class CDeferralLock final : public CLockBase
{
public:
    CDeferralLock(int id, const IDeferralManager& deferrals, Morvane::ITimeManager& time);

private:
    bool IsLockedNow() override;

    const IDeferralManager& mDeferralManager;
    Morvane::ITimeManager& mTime;
    CVector<CPair<const CDeferral*, const CDeferralDefinition*>> mScratch;
};
} // namespace Tessun
