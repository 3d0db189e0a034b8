#pragma once

// Collaborations: gates on the level map that friends help to open. A container has a fixed number
// of slots, each filled by one friend who answered or bought; the manager keeps the player's
// containers per core user, fills slots and synchronises them with the backend both ways (an answer
// only ever fills empty slots). Which containers exist comes from the omniverse's "collaboration"
// section; the collaboration lock is open when every slot of the containers it names is filled.

#include "core/CHashMap.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "tessun/IBaseManager.h"
#include "tessun/Omniverse.h"
#include "tessun/TessunEvents.h"
#include "tessun/collaboration/AppCollaborationApi.h"
#include "tessun/lock/LockManager.h"

namespace Morvane
{
class IPersistenceManager;
class ICoreUserIdProvider;
} // namespace Morvane

namespace Tessun
{
// A friend's slot holds the friend's core user id; a bought slot -(n + 1) for the slot's index n;
// a slot never filled -1.
struct CCollaborationSlot
{
    Morvane::CCoreUserId friendId = -1;
    bool filled = false;

    bool operator==(const CCollaborationSlot& other) const
    {
        return friendId == other.friendId && filled == other.filled;
    }
};

struct CCollaborationContainer
{
    int id = 0;
    CVector<CCollaborationSlot> slots;
};

using CollaborationContainers = CHashMap<int, CCollaborationContainer>;

struct SCollaborationContainerDefinition
{
    int id = 0;
    int slotCount = 0;
};

class ICollaborationProvider
{
public:
    virtual ~ICollaborationProvider() = default;
    virtual const CVector<SCollaborationContainerDefinition>& GetCollaborationContainerDefinitions() const = 0;
    virtual void AddProviderListener(IProviderListener* listener) = 0;
    virtual void RemoveProviderListener(IProviderListener* listener) = 0;
};

class ICollaborationProviderFactory
{
public:
    virtual ~ICollaborationProviderFactory() = default;
    virtual ICollaborationProvider* CreateProvider(IOmniverseManager& omniverse) = 0;
};

// Reads {"collaboration": {"<container id>": <slot count>, ...}} in document order; a slot count that
// is not an integer gives 0. Without text, or when the text does not parse, the definitions stay.
class CCollaborationProvider final : public ICollaborationProvider, public IOmniverseManager::IReloadListener
{
public:
    explicit CCollaborationProvider(IOmniverseManager& omniverse);
    ~CCollaborationProvider() override;
    CCollaborationProvider(const CCollaborationProvider&) = delete;
    CCollaborationProvider& operator=(const CCollaborationProvider&) = delete;

    const CVector<SCollaborationContainerDefinition>& GetCollaborationContainerDefinitions() const override
    {
        return mDefinitions;
    }
    void AddProviderListener(IProviderListener* listener) override;
    void RemoveProviderListener(IProviderListener* listener) override;
    // Reads the definitions again, then tells every provider listener.
    void OnOmniverseReloaded() override;

private:
    void Read();

    IOmniverseManager& mOmniverse;
    CVector<SCollaborationContainerDefinition> mDefinitions;
    CVector<IProviderListener*> mListeners;
};

class ICollaborationManagerListener
{
public:
    enum ESynchronizationEvent : int
    {
        ESynchronizationEvent_Started = 0, // a synchronisation began while none was running
        ESynchronizationEvent_Done = 1,    // the running requests completed
        ESynchronizationEvent_Failed = 2,  // a request failed
    };

    virtual ~ICollaborationManagerListener() = default;
    // Called once, when the last empty slot of the container was filled.
    virtual void OnCollaborationUnlocked(const CCollaborationContainer& container) = 0;
    virtual void OnCollaborationSynchronizationEvent(ESynchronizationEvent event) = 0;
};

class ICollaborationManager : public IBaseManager
{
public:
    // One bought slot.
    virtual void AddPurchasedCollaboration(int id) = 0;
    // The friend's slot, unless the friend holds one already or the container is full or unknown.
    virtual void AddFriendCollaboration(int id, Morvane::CCoreUserId friendId) = 0;
    virtual bool HasFriendCollaboration(int id, Morvane::CCoreUserId friendId) const = 0;
    virtual const CCollaborationContainer* GetCollaborationContainer(int id) const = 0;
    virtual const CollaborationContainers& GetCollaborationContainers() const = 0;
    // Sends every fill still to be confirmed, then asks for the server's containers.
    virtual void ForceSyncWithServer() = 0;
    // Empties both files of the user and starts again from the definitions.
    virtual void RemoveLocalCollaborations(Morvane::CCoreUserId user) = 0;
};

class CCollaborationManager final : public ICollaborationManager,
                                    public IAppCollaborationApiGetCollaborationContainersResponseListener,
                                    public IAppCollaborationApiSynchronizeCollaborationContainersResponseListener,
                                    public IProviderListener
{
public:
    static const char* const mFilenameContainers;
    static const char* const mFilenamePendingSyncs;

    CCollaborationManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                          ICollaborationProvider& provider, Morvane::IPersistenceManager& persistence,
                          Morvane::ICoreUserIdProvider& coreUserIds, ICollaborationManagerListener& listener);
    ~CCollaborationManager() override;
    CCollaborationManager(const CCollaborationManager&) = delete;
    CCollaborationManager& operator=(const CCollaborationManager&) = delete;

    // Builds the containers from the definitions and the files.
    void Initialize() override { Reset(); }
    void AddPurchasedCollaboration(int id) override { AddFriendCollaboration(id, -1); }
    void AddFriendCollaboration(int id, Morvane::CCoreUserId friendId) override;
    bool HasFriendCollaboration(int id, Morvane::CCoreUserId friendId) const override;
    const CCollaborationContainer* GetCollaborationContainer(int id) const override { return mContainers.Find(id); }
    const CollaborationContainers& GetCollaborationContainers() const override { return mContainers; }
    void ForceSyncWithServer() override;
    void RemoveLocalCollaborations(Morvane::CCoreUserId user) override;
    void OnDataReloaded() override { Reset(); }

    void onGetCollaborationContainersSuccess(int requestId,
                                             const CVector<AppCollaborationContainerDto>& containers) override;
    void onGetCollaborationContainersFailed(int requestId, const Morvane::SRpcError& error) override;
    void onSynchronizeCollaborationContainersSuccess(int requestId) override;
    void onSynchronizeCollaborationContainersFailed(int requestId, const Morvane::SRpcError& error) override;

    // The fills waiting for the backend's confirmation.
    const CollaborationContainers& GetPendingSynchronizations() const { return mPending; }

private:
    // One synchronisation in flight: the containers as they went out. generation tells the requests
    // made for the account active now from those of an account left since.
    struct SSynchronization
    {
        int requestId = 0;
        CVector<CCollaborationContainer> sent;
        int generation = 0;
    };
    struct SFetch
    {
        int requestId = 0;
        int generation = 0;
    };

    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnSocialNetworkConnected(SSocialNetworkConnectedContent& content);

    void Reset();
    void Load(const char* name, CollaborationContainers& map);
    void Save(const char* name, const CollaborationContainers& map) const;
    void SynchronizeContainer(const CCollaborationContainer& container);
    void SendSynchronization(const CVector<CCollaborationContainer>& containers);
    bool Idle() const { return mSynchronizations.IsEmpty() && mFetches.IsEmpty(); }

    const Morvane::SRpcData& mRpc;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
    ICollaborationProvider& mProvider;
    AppCollaborationApi mApi;
    Morvane::IPersistenceManager& mPersistence;
    CollaborationContainers mContainers;
    CollaborationContainers mPending;
    ICollaborationManagerListener& mListener;
    // The requests in flight: a synchronisation is running while the first list is not empty, a
    // fetch while the second is not.
    CVector<SSynchronization> mSynchronizations;
    CVector<SFetch> mFetches;
    int mGeneration = 0;
};

// Open when every slot of the containers its inputs name is filled; open without inputs.
class CCollaborationLock final : public CLockBase
{
public:
    CCollaborationLock(int id, const ICollaborationManager& collaborations);

private:
    bool IsLockedNow() override;

    const ICollaborationManager& mCollaborations;
};
} // namespace Tessun
