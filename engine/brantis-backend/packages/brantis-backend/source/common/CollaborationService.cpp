#include "BrantisBackend/Service/CollaborationService.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"

namespace BrantisBackend::Service
{
namespace
{
// Lock item types of the lock graph.
constexpr int kCollaborationItem = Tessun::CCollaborationLockItem::kType;
constexpr int kAndLockItem = Tessun::CAndLockItem::kType;
} // namespace

CollaborationService::CollaborationService(
    Tessun::ICollaborationManager& collaborations, Tessun::CCollaborationService& socialService,
    const Tessun::ILockManager& locks, const Tessun::IStarLevelManager& starLevels,
    const Morvane::IPersistenceManager& persistence, Morvane::ICoreUserIdProvider& coreUserIds,
    Morvane::ISocialMessageHelperFactory& helpers, Manager::ILocalNotificationManager& notifications,
    const IConfigProvider& configuration, int levelBound,
    ListenerProxy::ICollaborationManagerListenerProxy& collaborationProxy,
    ListenerProxy::IStarLevelManagerListenerProxy& starLevelProxy,
    ListenerProxy::IOstrelAccountChangeListenerProxy& accountProxy,
    ListenerProxy::ILevelUpdatedListenerProxy& levelUpdatedProxy,
    ListenerProxy::IVelkConnectionListenerProxy& connectionProxy, const Morvane::ITimeProvider& time)
    : mCollaborations(collaborations), mSocialService(socialService), mLocks(locks), mStarLevels(starLevels),
      mFile(persistence, kCollaborationFilename), mNotifications(notifications), mConfiguration(configuration),
      mAccountProxy(accountProxy), mConnectionProxy(connectionProxy), mTime(time),
      mHelper(helpers, coreUserIds, socialService, mBatches), mLevelBound(levelBound), mBatches(*this, "collaboration"),
      mCollaborationProxy(collaborationProxy), mStarLevelProxy(starLevelProxy), mLevelUpdatedProxy(levelUpdatedProxy)
{
    mLevelUpdatedProxy.AddListener(this);
    mCollaborationProxy.AddListener(static_cast<Tessun::ICollaborationManagerListener*>(this));
    mCollaborationProxy.AddFlowListener(static_cast<Tessun::ICollaborationServiceListener*>(this));
    mStarLevelProxy.AddListener(this);
    mAccountProxy.AddListener(this);
    mConnectionProxy.AddListener(this);
    if (!Load())
    {
        mNotificationsEnabled = configuration.IsCollaborationNotificationActivateDefault();
        Save();
    }
    ScheduleAutomaticUnlock(GetCollaborationIdForLevel(LastCompletedLevel()));
}

CollaborationService::~CollaborationService()
{
    mConnectionProxy.RemoveListener(this);
    mAccountProxy.RemoveListener(this);
    mStarLevelProxy.RemoveListener(this);
    mCollaborationProxy.RemoveFlowListener(static_cast<Tessun::ICollaborationServiceListener*>(this));
    mCollaborationProxy.RemoveListener(static_cast<Tessun::ICollaborationManagerListener*>(this));
    mLevelUpdatedProxy.RemoveListener(this);
}

bool CollaborationService::Load()
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = nullptr;
    const CServiceStateFile::ERead read = mFile.Read(parser, root);
    if (read != CServiceStateFile::ERead::Read)
    {
        // A damaged file still had text: the construction defaults stay and nothing is written.
        return read == CServiceStateFile::ERead::Damaged;
    }
    mNotificationsEnabled = CServiceStateFile::Bool(*root, "notifications");
    mAutomaticUnlockScheduled = CServiceStateFile::Bool(*root, "autoUnlockScheduled");
    // Absent, both mean "none": a deadline of 0 would open the gate at the next update, and a
    // condition of 0 would report a gate that was never opened.
    mDeadline = CServiceStateFile::Integer(*root, "serverTimeUntilAutoUnlock", -1);
    mAutomaticUnlockConditionMet = static_cast<int>(CServiceStateFile::Integer(*root, "autounlockConditionMet", -1));
    // A schedule without a deadline is none: the next gate reached schedules afresh.
    if (mDeadline == -1)
    {
        mAutomaticUnlockScheduled = false;
    }
    return true;
}

void CollaborationService::Save() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kVersion);
    root.AddObjectValue("notifications", mNotificationsEnabled);
    root.AddObjectValue("autoUnlockScheduled", mAutomaticUnlockScheduled);
    root.AddObjectValue("serverTimeUntilAutoUnlock", mDeadline);
    root.AddObjectValue("autounlockConditionMet", mAutomaticUnlockConditionMet);
    mFile.Write(root);
}

int CollaborationService::LastCompletedLevel() const
{
    int last = 0;
    for (const Tessun::CStarLevel& level : mStarLevels.GetLevels())
    {
        if (level.locked || level.score <= 0)
        {
            break;
        }
        last = level.levelId;
    }
    return last;
}

int CollaborationService::GetCollaborationIdForLevel(int level) const
{
    if (level >= mLevelBound)
    {
        return -1;
    }
    // From the locks over the level, through an AND lock's inputs, to a collaboration input; the
    // lock that input names has the container as its first input.
    for (const Tessun::ILock* lock : mLocks.GetLocksForInput(static_cast<unsigned long>(level)))
    {
        for (const Tessun::ILockItem* input : lock->GetInputs())
        {
            if (input == nullptr || input->GetType() != kAndLockItem)
            {
                continue;
            }
            const Tessun::ILock* andLock = mLocks.GetLockById(static_cast<unsigned long>(input->GetId()));
            if (andLock == nullptr)
            {
                continue;
            }
            for (const Tessun::ILockItem* andInput : andLock->GetInputs())
            {
                if (andInput == nullptr || andInput->GetType() != kCollaborationItem)
                {
                    continue;
                }
                const Tessun::ILock* named = mLocks.GetLockById(static_cast<unsigned long>(andInput->GetId()));
                if (named != nullptr && !named->GetInputs().IsEmpty() && named->GetInputs()[0] != nullptr)
                {
                    return named->GetInputs()[0]->GetId();
                }
            }
        }
    }
    return -1;
}

const Tessun::CCollaborationContainer* CollaborationService::GetCollaboration(int id) const
{
    return mCollaborations.GetCollaborationContainer(id);
}

int CollaborationService::GetNumberOfUnfilledSlotsForCollaboration(int id) const
{
    const Tessun::CCollaborationContainer* container = mCollaborations.GetCollaborationContainer(id);
    if (container == nullptr)
    {
        return 3;
    }
    int unfilled = container->slots.GetSize();
    for (const Tessun::CCollaborationSlot& slot : container->slots)
    {
        unfilled -= slot.filled ? 1 : 0;
    }
    return unfilled;
}

int CollaborationService::GetCurrentCollaborationLockId() const
{
    const int id = GetCollaborationIdForLevel(LastCompletedLevel());
    return id == -1 || GetNumberOfUnfilledSlotsForCollaboration(id) == 0 ? -1 : id;
}

void CollaborationService::Unlocked(IListener::EUnlockType type, int id)
{
    mListeners.Dispatch([&](IListener& l) { l.OnCollaborationUnlocked(type, id); });
}

void CollaborationService::BuyUnfilledSlots(int id)
{
    for (int i = GetNumberOfUnfilledSlotsForCollaboration(id); i > 0; --i)
    {
        mCollaborations.AddPurchasedCollaboration(id);
    }
}

void CollaborationService::AddFriendToSlot(int id, Morvane::CCoreUserId friendId)
{
    mCollaborations.AddFriendCollaboration(id, friendId);
    if (GetNumberOfUnfilledSlotsForCollaboration(id) == 0)
    {
        Unlocked(IListener::EUnlockType_Friend, id);
    }
}

void CollaborationService::PurchaseSlots(int id)
{
    BuyUnfilledSlots(id);
    Unlocked(IListener::EUnlockType_Purchased, id);
}

void CollaborationService::ScheduleAutomaticUnlock(int collaborationId)
{
    if (collaborationId == -1 || GetNumberOfUnfilledSlotsForCollaboration(collaborationId) == 0 ||
        mAutomaticUnlockScheduled)
    {
        return;
    }
    const int timeout = mConfiguration.GetAutomaticUnlockTimeoutSeconds();
    if (mNotificationsEnabled)
    {
        Model::Notification notification;
        notification.notificationType = Model::ENotificationType_Collaboration;
        notification.internalType = 0;
        notification.secondsFromNow = timeout;
        notification.timeInSeconds = -1;
        notification.title = mConfiguration.GetCollaborationNotificationTitle();
        notification.body = mConfiguration.GetCollaborationNotificationBody();
        mNotifications.RegisterNotification(notification);
    }
    mDeadline = Now() + timeout;
    mAutomaticUnlockScheduled = true;
    mAutomaticUnlockConditionMet = -1;
    Save();
}

void CollaborationService::Update()
{
    if (!mAutomaticUnlockScheduled || Now() <= mDeadline)
    {
        return;
    }
    // With no gate ahead of the player the schedule stays, to be tried again at the next update.
    const int id = GetCollaborationIdForLevel(LastCompletedLevel());
    if (id == -1)
    {
        return;
    }
    mAutomaticUnlockConditionMet = id;
    BuyUnfilledSlots(id);
    Unlocked(IListener::EUnlockType_Automatic, id);
    mAutomaticUnlockScheduled = false;
    mDeadline = -1;
    Save();
}

int CollaborationService::CheckAndConsumeAutomaticUnlockCondition()
{
    const int id = mAutomaticUnlockConditionMet;
    if (id != -1)
    {
        mAutomaticUnlockConditionMet = -1;
        Save();
    }
    return id;
}

void CollaborationService::CancelNotifications()
{
    mNotifications.CancelNotificationsOfType(Model::ENotificationType_Collaboration, 0);
}

void CollaborationService::EnableNotifications()
{
    mNotificationsEnabled = true;
    Save();
}

void CollaborationService::DisableNotifications()
{
    mNotificationsEnabled = false;
    Save();
}

void CollaborationService::ToggleNotifications()
{
    mNotificationsEnabled = !mNotificationsEnabled;
    Save();
}

void CollaborationService::OnCollaborationUnlocked(const Tessun::CCollaborationContainer& container)
{
    if (container.id != GetCollaborationIdForLevel(LastCompletedLevel()))
    {
        return;
    }
    CancelNotifications();
    if (mAutomaticUnlockScheduled)
    {
        mAutomaticUnlockScheduled = false;
        mDeadline = -1;
        Save();
    }
}

void CollaborationService::OnLevelUpdated(const Tessun::CStarLevel& level)
{
    if (!mStarLevelSynchronizing)
    {
        ScheduleAutomaticUnlock(GetCollaborationIdForLevel(level.levelId));
    }
}

void CollaborationService::OnStarLevelSynchronizationEvent(Tessun::IStarLevelManagerListener::ESynchronizationEvent event)
{
    if (event == Tessun::IStarLevelManagerListener::ESynchronizationEvent_Done)
    {
        mStarLevelSynchronizing = false;
        ScheduleAutomaticUnlock(GetCollaborationIdForLevel(LastCompletedLevel()));
        return;
    }
    mStarLevelSynchronizing = event == Tessun::IStarLevelManagerListener::ESynchronizationEvent_Started;
}

void CollaborationService::OnOstrelAccountChanged(const Morvane::IOstrelAccount&, const Morvane::IOstrelAccount*,
                                                  EOstrelAccountChangeAction action)
{
    if (action == EOstrelAccountChangeAction_ActiveAccountChanged)
    {
        (void)Load();
    }
}

// ---- help requests and answers ----

void CollaborationService::StartFlow(EFlowMode mode, int id, const CVector<Morvane::CUserId>& users,
                                     const char* title, const char* message, const char* data)
{
    if (!mBatches.IsInProgress())
    {
        mFlowCollaborationId = id;
    }
    mBatches.Start(mode, mHelper.HasHelper(), users, title, message, data);
}

void CollaborationService::RequestCollaborationHelpToUsers(int id, CVector<Morvane::CUserId> users,
                                                           const char* title, const char* message, const char* data)
{
    StartFlow(EFlowMode_Request, id, users, title, message, data);
}

void CollaborationService::SendResponseCollaboration(int id, Morvane::CUserId user, const char* title,
                                                     const char* message, const char* data)
{
    CVector<Morvane::CUserId> users;
    users.PushBack(user);
    StartFlow(EFlowMode_Answer, id, users, title, message, data);
}

void CollaborationService::SendResponseCollaboration(int id, const CVector<Morvane::CUserId>& users,
                                                     const char* title, const char* message, const char* data)
{
    StartFlow(EFlowMode_Answer, id, users, title, message, data);
}

void CollaborationService::SendBatch(const CVector<Morvane::CUserId>& batch)
{
    if (mBatches.GetMode() == EFlowMode_Request)
    {
        mSocialService.SendRequestCollaborationToMultipleUsers(mFlowCollaborationId, batch, mBatches.GetTitle(),
                                                               mBatches.GetMessage(), mBatches.GetData());
    }
    else
    {
        mSocialService.SendResponseCollaborationToMultipleUsers(mFlowCollaborationId, batch, mBatches.GetTitle(),
                                                                mBatches.GetMessage(), mBatches.GetData());
    }
}

void CollaborationService::OnCollaborationFlowStarted()
{
    mBatches.OnBatchStarted();
    mListeners.Dispatch(
        [](IListener& l)
        {
            l.OnActivityStateChanged(IListener::EActivtityState_Started);
            l.OnCollaborationRequestFlowStarted();
        });
}

void CollaborationService::OnCollaborationFlowFinished(const Tessun::ICollaborationServiceListener::SResult& result,
                                                       Social::EErrorCode)
{
    mBatches.OnBatchDone(result.mResult != Morvane::ISocialMessageHelperListener::EResult_Sent);
}

void CollaborationService::OnFlowEnded(bool failed)
{
    mFlowCollaborationId = 0;
    mListeners.Dispatch(
        [&](IListener& l)
        {
            l.OnActivityStateChanged(failed ? IListener::EActivtityState_Failed : IListener::EActivtityState_Succeeded);
            l.OnActivityStateChanged(IListener::EActivtityState_Idle);
            l.OnCollaborationRequestFlowFinished(!failed);
        });
}

// ---- the map's records ----

void CollaborationService::FillLock(SCollaborationLock& lock, int id) const
{
    const Tessun::CCollaborationContainer* container = mCollaborations.GetCollaborationContainer(id);
    if (container == nullptr)
    {
        return;
    }
    for (int i = 0; i < 3 && i < container->slots.GetSize(); ++i)
    {
        const Tessun::CCollaborationSlot& slot = container->slots[i];
        lock.friendIds[i] = slot.friendId;
        lock.filled[i] = slot.filled;
        lock.purchased[i] = slot.filled && slot.friendId <= 0;
    }
}

CVector<SCollaborationLock> CollaborationService::GetAllCollaborationLocks(int levelCount) const
{
    CVector<SCollaborationLock> locks;
    for (int level = 1; level <= levelCount; ++level)
    {
        const int id = GetCollaborationIdForLevel(level);
        if (id == -1)
        {
            continue;
        }
        SCollaborationLock lock;
        lock.level = level;
        FillLock(lock, id);
        locks.PushBack(lock);
    }
    return locks;
}

SCollaborationLock CollaborationService::GetCollaborationLock(int levelCount, int index) const
{
    const CVector<SCollaborationLock> locks = GetAllCollaborationLocks(levelCount);
    return index >= 1 && index <= locks.GetSize() ? locks[index - 1] : SCollaborationLock();
}

SCollaborationLock CollaborationService::GetCollaborationLockById(int id) const
{
    SCollaborationLock lock;
    FillLock(lock, id);
    return lock;
}
} // namespace BrantisBackend::Service
