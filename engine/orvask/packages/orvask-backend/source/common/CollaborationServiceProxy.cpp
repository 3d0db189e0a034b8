/*
 * Passes collaboration calls on to the backend service and turns the service's callbacks into
 * mediator messages. Unlocks and activity changes are broadcast, while the start and finish of a
 * request flow go to the one requester that began it. One flow runs at a time: the sending methods
 * claim it through BeginFlow, and the finished callback frees it. The service and the mediator are
 * held by reference and must outlive the proxy.
 */
#include "Orvask/Backend/CollaborationServiceProxy.h"

#include "Common/UniqueId.h"
#include "Orvask/Backend/Messages/BackendMessages.h"

namespace Orvask::Backend
{
namespace Msg = Messages;

// Registration happens in the body, after all members are set, so a callback arriving at once
// finds the mediator and the sender id ready.
CollaborationServiceProxy::CollaborationServiceProxy(SorvikMediator& mediator,
                                                     BrantisBackend::Service::ICollaborationService& service)
    : mService(service), mMediator(mediator), mSenderId(Engine::Common::CreateUniqueId())
{
    mService.AddListener(this);
}

// Unregistering keeps the service from calling a destroyed listener; the service must therefore
// still be alive here.
CollaborationServiceProxy::~CollaborationServiceProxy() { mService.RemoveListener(this); }

void CollaborationServiceProxy::ScheduleAutomaticUnlock(int collaborationId)
{
    mService.ScheduleAutomaticUnlock(collaborationId);
}
int CollaborationServiceProxy::CheckAndConsumeAutomaticUnlockCondition()
{
    return mService.CheckAndConsumeAutomaticUnlockCondition();
}
void CollaborationServiceProxy::CancelNotifications() { mService.CancelNotifications(); }
void CollaborationServiceProxy::EnableNotifications() { mService.EnableNotifications(); }
void CollaborationServiceProxy::DisableNotifications() { mService.DisableNotifications(); }
void CollaborationServiceProxy::ToggleNotifications() { mService.ToggleNotifications(); }
bool CollaborationServiceProxy::AreNotificationsEnabled() const { return mService.AreNotificationsEnabled(); }

const Tessun::CCollaborationContainer* CollaborationServiceProxy::GetCollaboration(int collaborationId) const
{
    return mService.GetCollaboration(collaborationId);
}
int CollaborationServiceProxy::GetCollaborationIdForLevel(int level) const
{
    return mService.GetCollaborationIdForLevel(level);
}
void CollaborationServiceProxy::AddFriendToSlot(int lockId, Morvane::CCoreUserId coreUserId)
{
    mService.AddFriendToSlot(lockId, coreUserId);
}
void CollaborationServiceProxy::PurchaseSlotsForLevel(int level) { mService.PurchaseSlotsForLevel(level); }
void CollaborationServiceProxy::PurchaseSlots(int lockId) { mService.PurchaseSlots(lockId); }

// Claims the single flow and remembers who gets its messages. While requester 7 has a flow
// running, a call for requester 9 returns false and 7 stays recorded. A separate flag marks the
// flow as busy, so requester 0 occupies it like any other value.
bool CollaborationServiceProxy::BeginFlow(unsigned long requester)
{
    if (mFlowInProgress)
    {
        return false;
    }
    mFlowInProgress = true;
    mRequester = requester;
    return true;
}

void CollaborationServiceProxy::RequestCollaborationHelpToUsers(int lockId, const CVector<Morvane::CUserId>& users,
                                                                const char* title, const char* message,
                                                                const char* data, unsigned long requester)
{
    // A request made while another flow is running is dropped: the service is not called and the
    // new requester gets no message. Both SendResponseCollaboration overloads share this rule and
    // the same flow.
    if (BeginFlow(requester))
    {
        mService.RequestCollaborationHelpToUsers(lockId, users, title, message, data);
    }
}

void CollaborationServiceProxy::SendResponseCollaboration(int lockId, Morvane::CUserId user, const char* title,
                                                          const char* message, const char* data,
                                                          unsigned long requester)
{
    if (BeginFlow(requester))
    {
        mService.SendResponseCollaboration(lockId, user, title, message, data);
    }
}

void CollaborationServiceProxy::SendResponseCollaboration(int lockId, const CVector<Morvane::CUserId>& users,
                                                          const char* title, const char* message,
                                                          const char* data, unsigned long requester)
{
    if (BeginFlow(requester))
    {
        mService.SendResponseCollaboration(lockId, users, title, message, data);
    }
}

int CollaborationServiceProxy::GetNumberOfUnfilledSlotsForCollaboration(int lockId) const
{
    return mService.GetNumberOfUnfilledSlotsForCollaboration(lockId);
}
SCollaborationLock CollaborationServiceProxy::GetCollaborationLock(int levelCount, int index) const
{
    return mService.GetCollaborationLock(levelCount, index);
}
SCollaborationLock CollaborationServiceProxy::GetCollaborationLockById(int id) const
{
    return mService.GetCollaborationLockById(id);
}
CVector<SCollaborationLock> CollaborationServiceProxy::GetAllCollaborationLocks(int levelCount) const
{
    return mService.GetAllCollaborationLocks(levelCount);
}
int CollaborationServiceProxy::GetCurrentCollaborationLockId() const { return mService.GetCurrentCollaborationLockId(); }
long long CollaborationServiceProxy::GetSecondsUntilAutounlock() const { return mService.GetSecondsUntilAutounlock(); }

// Broadcast to all listeners rather than sent to a requester, since an unlock need not come from a
// flow started here.
void CollaborationServiceProxy::OnCollaborationUnlocked(EUnlockType type, int collaborationId)
{
    // The game's unlock kinds count the other way round: 0 by waiting, 1 bought, 2 by friends.
    int kind = -1;
    switch (type)
    {
    case EUnlockType_Friend:
        kind = 2;
        break;
    case EUnlockType_Purchased:
        kind = 1;
        break;
    case EUnlockType_Automatic:
        kind = 0;
        break;
    }
    // An unlock type outside the three cases leaves kind at -1 and sends nothing, so listeners see
    // just 0, 1 or 2.
    if (kind >= 0)
    {
        mMediator.EmitMessage(mSenderId, Msg::CollaborationUnlocked{kind, collaborationId});
    }
}

void CollaborationServiceProxy::OnActivityStateChanged(EActivtityState state)
{
    // Values outside the range from idle to failed are dropped before the state is passed on as a
    // plain int.
    if (state >= EActivtityState_Idle && state <= EActivtityState_Failed)
    {
        mMediator.EmitMessage(mSenderId, Msg::ActivityStateChanged{static_cast<int>(state)});
    }
}

void CollaborationServiceProxy::OnCollaborationRequestFlowStarted()
{
    // A start reported while no flow is claimed has no requester to tell, so it is ignored.
    if (mFlowInProgress)
    {
        mMediator.SendMessage(mSenderId, mRequester, Msg::CollaborationRequestFlowStarted{});
    }
}

void CollaborationServiceProxy::OnCollaborationRequestFlowFinished(bool success)
{
    // A finish without a claimed flow is ignored too, which also covers a second finish for the
    // same flow.
    if (!mFlowInProgress)
    {
        return;
    }
    // The requester is copied and the flow freed before the message goes out. A handler may then
    // start its next request straight from the finished message; with the flow still marked busy,
    // BeginFlow would refuse it.
    const unsigned long requester = mRequester;
    mRequester = 0;
    mFlowInProgress = false;
    // The message carries failure, not success, hence the negation: success true is sent as false.
    mMediator.SendMessage(mSenderId, requester, Msg::CollaborationRequestFlowFinished{!success});
}
} // namespace Orvask::Backend
