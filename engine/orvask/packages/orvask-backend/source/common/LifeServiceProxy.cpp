/*
 * Passes life calls on to the backend service and turns its callbacks into mediator messages. Gift
 * and request calls share one flow, marked busy by a nonzero requester id and freed when the
 * service reports the finish. Activity and life counts are broadcast, while the flow's start and
 * result are addressed to the requester. The service and the mediator are held by reference and
 * must outlive the proxy.
 */
#include "Orvask/Backend/LifeServiceProxy.h"

#include "Common/UniqueId.h"
#include "Orvask/Backend/Messages/BackendMessages.h"

namespace Orvask::Backend
{
namespace Msg = Messages;

LifeServiceProxy::LifeServiceProxy(SorvikMediator& mediator, BrantisBackend::Service::ILifeService& service)
    : mMediator(mediator), mService(service), mSenderId(Engine::Common::CreateUniqueId())
{
    // Done last, when the mediator and sender id that the callbacks use are already set.
    mService.AddListener(this);
}

// Removes the listener while the service is still alive, so it cannot call into a destroyed proxy.
LifeServiceProxy::~LifeServiceProxy() { mService.RemoveListener(this); }

void LifeServiceProxy::OverrideRegenerationIntervalSeconds(int seconds)
{
    mService.OverrideRegenerationIntervalSeconds(seconds);
}
void LifeServiceProxy::ScheduleOutOfLivesNotification() { mService.ScheduleOutOfLivesNotification(); }
void LifeServiceProxy::CancelNotifications() { mService.CancelNotifications(); }
void LifeServiceProxy::EnableNotifications() { mService.EnableNotifications(); }
void LifeServiceProxy::DisableNotifications() { mService.DisableNotifications(); }
void LifeServiceProxy::ToggleNotifications() { mService.ToggleNotifications(); }
bool LifeServiceProxy::AreNotificationsEnabled() const { return mService.AreNotificationsEnabled(); }
void LifeServiceProxy::AddLives(int count, const char* reason) { mService.AddLives(count, reason); }
void LifeServiceProxy::RemoveLives(int count) { mService.RemoveLives(count); }
int LifeServiceProxy::GetMaxLives() const { return mService.GetMaxLives(); }
int LifeServiceProxy::GetLives() const { return mService.GetLives(); }
long long LifeServiceProxy::GetTimeToNextRegeneration() const { return mService.GetTimeToNextRegeneration(); }

// The requester id doubles as the busy mark. With 7 stored, a call for 9 returns false and leaves
// 7 in place; after a call with 0, the next call is accepted at once.
bool LifeServiceProxy::BeginFlow(unsigned long requester)
{
    if (mRequester != 0)
    {
        return false;
    }
    // Requester 0 asks for no answer and leaves the proxy free for the next call.
    mRequester = requester;
    return true;
}

void LifeServiceProxy::SendGiveLife(Morvane::CUserId user, const char* title, const char* message,
                                    const char* data, unsigned long requester)
{
    // When the flow is taken, the call ends here without reaching the service or sending a
    // message. The other three sending methods behave the same.
    if (BeginFlow(requester))
    {
        mService.SendGiveLife(user, title, message, data);
    }
}

void LifeServiceProxy::SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                                    const char* data, unsigned long requester)
{
    if (BeginFlow(requester))
    {
        mService.SendGiveLife(users, title, message, data);
    }
}

void LifeServiceProxy::SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message,
                                             const char* data, unsigned long requester)
{
    if (BeginFlow(requester))
    {
        mService.SendRequestLifeToUser(user, title, message, data);
    }
}

void LifeServiceProxy::SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title,
                                             const char* message, const char* data, unsigned long requester)
{
    if (BeginFlow(requester))
    {
        mService.SendRequestLifeToUser(users, title, message, data);
    }
}

bool LifeServiceProxy::HasUserBeenSentALifeRecently(long long coreUserId) const
{
    return mService.HasUserBeenSentALifeRecently(coreUserId);
}
bool LifeServiceProxy::AreUnlimitedLivesActive() const { return mService.AreUnlimitedLivesActive(); }
long long LifeServiceProxy::GetUnlimitedLivesRemainingTime() const { return mService.GetUnlimitedLivesRemainingTime(); }
void LifeServiceProxy::AddUnlimitedLivesTime(long seconds) { mService.AddUnlimitedLivesTime(seconds); }

void LifeServiceProxy::OnFlowStarted()
{
    // State 1 opens the activity; OnFlowFinished closes it with 2 or 3 and then 0.
    mMediator.EmitMessage(mSenderId, Msg::ActivityStateChanged{1});
    mMediator.SendMessage(mSenderId, mRequester, Msg::LifeRequestFlowStarted{});
}

void LifeServiceProxy::OnFlowFinished(EFlowResult result)
{
    // Any result other than success counts as a failure, so further result kinds need no change
    // here.
    const bool failed = result != EFlowResult_Success;
    // Listeners see the outcome first, 2 for success or 3 for failure, and then 0. A successful
    // flow thus reads 1, 2, 0 in total.
    mMediator.EmitMessage(mSenderId, Msg::ActivityStateChanged{failed ? 3 : 2});
    mMediator.EmitMessage(mSenderId, Msg::ActivityStateChanged{0});
    // Copied and cleared before the result is sent, so a handler of that message can begin a new
    // flow. During the two activity broadcasts above, a nonzero requester is still stored and new
    // flows are refused.
    const unsigned long requester = mRequester;
    mRequester = 0;
    mMediator.SendMessage(mSenderId, requester, Msg::LifeRequestFlowFinished{failed});
}

void LifeServiceProxy::OnLifeStateChanged(int lives, int maxLives, long long secondsToNextLife)
{
    mMediator.EmitMessage(mSenderId, Msg::LifeStateChanged{lives, maxLives, secondsToNextLife});
}
} // namespace Orvask::Backend
