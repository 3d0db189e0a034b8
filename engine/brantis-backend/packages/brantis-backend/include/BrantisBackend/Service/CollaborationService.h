#pragma once

// The backend's collaboration service: the game's view of the collaboration gates of the level map.
// It finds the gate that guards the way on from a level, counts and fills its slots (by friends or
// bought) and reports every unlock with its kind, opens a gate by itself a configured time after the
// player reached it (with an optional local notification at that moment), and sends help requests
// and answers to friends in batches. Its state is "OBS-collaboration-service-state.dat".

#include "BrantisBackend/IConfigProvider.h"
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Manager/LocalNotificationManager.h"
#include "BrantisBackend/Service/ServiceSupport.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/lock/LockManager.h"
#include "tessun/starlevel/StarLevelManager.h"

namespace BrantisBackend::Service
{
// One gate as the map shows it. A slot position the container does not have keeps friend id -1
// and both flags false; an empty record also has level -1.
struct SCollaborationLock
{
    static constexpr int kSlots = 3;

    int level = -1; // the level after which the gate stands; -1 when made from a collaboration id
    long long friendIds[kSlots] = {-1, -1, -1};
    bool filled[kSlots] = {false, false, false};
    bool purchased[kSlots] = {false, false, false}; // filled without a friend
};

class ICollaborationService
{
public:
    class IListener
    {
    public:
        enum EUnlockType : int
        {
            EUnlockType_Friend = 0,    // a friend filled the last slot
            EUnlockType_Purchased = 1, // the slots were bought
            EUnlockType_Automatic = 2, // the waiting time passed
        };
        enum EActivtityState : int
        {
            EActivtityState_Idle = 0,
            EActivtityState_Started = 1,
            EActivtityState_Succeeded = 2,
            EActivtityState_Failed = 3,
        };
        virtual ~IListener() = default;
        virtual void OnCollaborationUnlocked(EUnlockType type, int collaborationId) = 0;
        virtual void OnActivityStateChanged(EActivtityState state) = 0;
        virtual void OnCollaborationRequestFlowStarted() = 0;
        virtual void OnCollaborationRequestFlowFinished(bool success) = 0;
    };

    virtual ~ICollaborationService() = default;
    virtual void ScheduleAutomaticUnlock(int collaborationId) = 0;
    virtual int CheckAndConsumeAutomaticUnlockCondition() = 0;
    virtual void CancelNotifications() = 0;
    virtual void EnableNotifications() = 0;
    virtual void DisableNotifications() = 0;
    virtual void ToggleNotifications() = 0;
    virtual bool AreNotificationsEnabled() const = 0;
    virtual const Tessun::CCollaborationContainer* GetCollaboration(int id) const = 0;
    virtual int GetCollaborationIdForLevel(int level) const = 0;
    virtual void AddFriendToSlot(int id, Morvane::CCoreUserId friendId) = 0;
    virtual void PurchaseSlotsForLevel(int level) = 0;
    virtual void PurchaseSlots(int id) = 0;
    virtual void RequestCollaborationHelpToUsers(int id, CVector<Morvane::CUserId> users, const char* title,
                                                 const char* message, const char* data) = 0;
    virtual void SendResponseCollaboration(int id, Morvane::CUserId user, const char* title, const char* message,
                                           const char* data) = 0;
    virtual void SendResponseCollaboration(int id, const CVector<Morvane::CUserId>& users, const char* title,
                                           const char* message, const char* data) = 0;
    virtual int GetNumberOfUnfilledSlotsForCollaboration(int id) const = 0;
    // The index-th gate (from 1) of levels 1 to levelCount; empty outside 1..count.
    virtual SCollaborationLock GetCollaborationLock(int levelCount, int index) const = 0;
    virtual SCollaborationLock GetCollaborationLockById(int id) const = 0;
    virtual CVector<SCollaborationLock> GetAllCollaborationLocks(int levelCount) const = 0;
    virtual int GetCurrentCollaborationLockId() const = 0;
    virtual long long GetSecondsUntilAutounlock() const = 0;
    virtual void AddListener(IListener* listener) = 0;
    virtual void RemoveListener(IListener* listener) = 0;
};

class CollaborationService final : public ICollaborationService,
                                   public Tessun::ICollaborationManagerListener,
                                   public Tessun::ICollaborationServiceListener,
                                   public Tessun::IStarLevelManagerListener,
                                   public Morvane::IOstrelAccountChangeListener,
                                   public ListenerProxy::ILevelUpdatedListener,
                                   public Morvane::IVelkConnectionManager::IVelkConnectionListener,
                                   private CFriendBatches::IOwner
{
public:
    static constexpr const char* kCollaborationFilename = "OBS-collaboration-service-state.dat";
    static constexpr int kVersion = 1;
    static constexpr int kBatchSize = CFriendBatches::kBatchSize;

    // levelBound: the last level of the last unlocked episode; no level at or beyond it has a gate.
    CollaborationService(Tessun::ICollaborationManager& collaborations, Tessun::CCollaborationService& socialService,
                         const Tessun::ILockManager& locks, const Tessun::IStarLevelManager& starLevels,
                         const Morvane::IPersistenceManager& persistence, Morvane::ICoreUserIdProvider& coreUserIds,
                         Morvane::ISocialMessageHelperFactory& helpers,
                         Manager::ILocalNotificationManager& notifications, const IConfigProvider& configuration,
                         int levelBound, ListenerProxy::ICollaborationManagerListenerProxy& collaborationProxy,
                         ListenerProxy::IStarLevelManagerListenerProxy& starLevelProxy,
                         ListenerProxy::IOstrelAccountChangeListenerProxy& accountProxy,
                         ListenerProxy::ILevelUpdatedListenerProxy& levelUpdatedProxy,
                         ListenerProxy::IVelkConnectionListenerProxy& connectionProxy,
                         const Morvane::ITimeProvider& time = DeviceClock());
    ~CollaborationService() override;
    CollaborationService(const CollaborationService&) = delete;
    CollaborationService& operator=(const CollaborationService&) = delete;

    // Once per update of the backend: opens the gate in front of the player once the deadline passed.
    void Update();

    void ScheduleAutomaticUnlock(int collaborationId) override;
    // The gate the last automatic unlock opened, once; -1 otherwise.
    int CheckAndConsumeAutomaticUnlockCondition() override;
    void CancelNotifications() override;
    void EnableNotifications() override;
    void DisableNotifications() override;
    void ToggleNotifications() override;
    bool AreNotificationsEnabled() const override { return mNotificationsEnabled; }
    const Tessun::CCollaborationContainer* GetCollaboration(int id) const override;
    int GetCollaborationIdForLevel(int level) const override;
    void AddFriendToSlot(int id, Morvane::CCoreUserId friendId) override;
    void PurchaseSlotsForLevel(int level) override { PurchaseSlots(GetCollaborationIdForLevel(level)); }
    void PurchaseSlots(int id) override;
    void RequestCollaborationHelpToUsers(int id, CVector<Morvane::CUserId> users, const char* title,
                                         const char* message, const char* data) override;
    void SendResponseCollaboration(int id, Morvane::CUserId user, const char* title, const char* message,
                                   const char* data) override;
    void SendResponseCollaboration(int id, const CVector<Morvane::CUserId>& users, const char* title,
                                   const char* message, const char* data) override;
    // A gate without a container counts as three unfilled slots.
    int GetNumberOfUnfilledSlotsForCollaboration(int id) const override;
    SCollaborationLock GetCollaborationLock(int levelCount, int index) const override;
    SCollaborationLock GetCollaborationLockById(int id) const override;
    CVector<SCollaborationLock> GetAllCollaborationLocks(int levelCount) const override;
    int GetCurrentCollaborationLockId() const override;
    // Not clamped: negative once the deadline passed without a gate to open.
    long long GetSecondsUntilAutounlock() const override { return mDeadline - Now(); }
    void AddListener(IListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(IListener* listener) override { mListeners.Remove(listener); }

    void OnCollaborationUnlocked(const Tessun::CCollaborationContainer& container) override;
    void OnCollaborationSynchronizationEvent(Tessun::ICollaborationManagerListener::ESynchronizationEvent) override {}
    void OnCollaborationFlowStarted() override;
    void OnCollaborationFlowFinished(const Tessun::ICollaborationServiceListener::SResult& result,
                                     Social::EErrorCode error) override;
    void OnLevelUnlocked(const Tessun::CStarLevel&) override {}
    void OnUsersBeaten(int, const CVector<Morvane::CCoreUserId>&) override {}
    void OnStarLevelSynchronizationEvent(Tessun::IStarLevelManagerListener::ESynchronizationEvent event) override;
    void OnLevelUpdated(const Tessun::CStarLevel& level) override;
    void OnOstrelAccountChanged(const Morvane::IOstrelAccount& newAccount, const Morvane::IOstrelAccount* oldAccount,
                                EOstrelAccountChangeAction action) override;
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override { mHelper.OnConnectDone(result); }

    bool IsAutomaticUnlockScheduled() const { return mAutomaticUnlockScheduled; }

private:
    enum EFlowMode : int
    {
        EFlowMode_Answer = 1,
        EFlowMode_Request = 2,
    };

    void SendBatch(const CVector<Morvane::CUserId>& batch) override;
    void OnFlowEnded(bool failed) override;
    void StartFlow(EFlowMode mode, int id, const CVector<Morvane::CUserId>& users, const char* title,
                   const char* message, const char* data);
    void Unlocked(IListener::EUnlockType type, int id);
    void BuyUnfilledSlots(int id);
    // The last level passed from the first on: open and scored; 0 when the first one is not.
    int LastCompletedLevel() const;
    void FillLock(SCollaborationLock& lock, int id) const;
    // Whether the file held any text.
    bool Load();
    void Save() const;
    long long Now() const { return mTime.GetSecsSince1970(); }

    Tessun::ICollaborationManager& mCollaborations;
    Tessun::CCollaborationService& mSocialService;
    const Tessun::ILockManager& mLocks;
    const Tessun::IStarLevelManager& mStarLevels;
    CServiceStateFile mFile;
    Manager::ILocalNotificationManager& mNotifications;
    const IConfigProvider& mConfiguration;
    ListenerProxy::IOstrelAccountChangeListenerProxy& mAccountProxy;
    ListenerProxy::IVelkConnectionListenerProxy& mConnectionProxy;
    const Morvane::ITimeProvider& mTime;
    CMessageHelperSlot mHelper;
    bool mNotificationsEnabled = false;
    bool mAutomaticUnlockScheduled = false;
    int mAutomaticUnlockConditionMet = -1;
    long long mDeadline = -1;
    bool mStarLevelSynchronizing = false;
    int mLevelBound;
    int mFlowCollaborationId = 0;
    CFriendBatches mBatches;
    ListenerProxy::ICollaborationManagerListenerProxy& mCollaborationProxy;
    ListenerProxy::IStarLevelManagerListenerProxy& mStarLevelProxy;
    ListenerProxy::ILevelUpdatedListenerProxy& mLevelUpdatedProxy;
    ListenerProxy::CListenerList<IListener> mListeners;
};
} // namespace BrantisBackend::Service
