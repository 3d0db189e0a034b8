/*
 * Runs one social invite at a time: it stores the request, hands it to a sender chosen by network,
 * tracks it if it was sent and tells the listener the outcome. A sender answers through
 * OnSendCompleted, either later from a dialog event or at once, while SendInvite is still running.
 * The senders here share the result numbers 0 for sent, 1 for cancelled and 2 for failed. The
 * factory pairs sender and tracker, and registers the dialog sender as a listener because that
 * sender does not do so itself.
 */
#include "morvane/SocialInviteHelper.h"

#include "morvane/CVelkConnectionManager.h"
#include "morvane/SocialMessageSenders.h"
#include "morvane/TimeProvider.h"

namespace Morvane
{
namespace
{
// Looked up again for each use instead of being stored; null when there is no session or the
// session has no dialog.
Social::IDialog* CurrentDialog(ISessionProvider& sessions)
{
    Social::ISession* session = sessions.GetSession();
    return session != nullptr ? session->GetDialog() : nullptr;
}

// Only the pointer to dialogResults is kept, so a result is good no longer than the dialog event
// that delivered the pairs. Callers that know the ids fill mIds themselves.
IInviteSenderCallback::SSendResult Result(int result, Social::EErrorCode error,
                                          const CVector<CPair<const char*, const char*>>* dialogResults = nullptr)
{
    IInviteSenderCallback::SSendResult out;
    out.mResult = result;
    out.mError = error;
    out.mDialogResults = dialogResults;
    return out;
}
} // namespace

CSocialInviteHelper::CSocialInviteHelper(IInviteSender* sender, ISocialInviteTracker* tracker,
                                         ISignInSourceProvider& signInSources, ICoreUserIdProvider& coreUserIds,
                                         ISocialInviteHelperListener& listener)
    : mSender(sender), mTracker(tracker), mSignInSources(signInSources), mCoreUserIds(coreUserIds),
      mListener(listener)
{
}

// The helper owns the sender and tracker passed to it; deleting a CSocialSessionInviteSender also
// takes it off the dialog.
CSocialInviteHelper::~CSocialInviteHelper()
{
    delete mSender;
    delete mTracker;
}

bool CSocialInviteHelper::SendInvite(const Social::SInvitableId& id, const SSocialInvite& invite)
{
    CVector<Social::SInvitableId> ids;
    ids.PushBack(id);
    return SendMultipleInvites(ids, invite);
}

bool CSocialInviteHelper::SendMultipleInvites(const CVector<Social::SInvitableId>& ids, const SSocialInvite& invite)
{
    // A second request during a running flow is refused before any stored field changes, and the
    // listener hears nothing of it.
    if (mBusy)
        return false;
    mBusy = true;
    mIds = ids;
    mTitle = invite.mTitle;
    mMessage = invite.mMessage;
    mTrackingType = invite.mTrackingType;
    // Called after mBusy is set, so an invite started from inside this callback gets false.
    mListener.OnInviteFlowStarted();
    SSocialInvite copy;
    copy.mTitle = mTitle.GetText();
    copy.mMessage = mMessage.GetText();
    copy.mTrackingType = mTrackingType.GetText();
    // A local copy, because the sender may answer at once and the listener may then start the next
    // invite, which overwrites mIds while the sender still holds a reference to this list.
    const CVector<Social::SInvitableId> sent(mIds);
    mSender->SendInvite(copy, sent, *this);
    return true;
}

void CSocialInviteHelper::OnSendCompleted(const SSendResult& result)
{
    if (!mBusy)
        return;
    // Tracking comes before mBusy is cleared, while mTrackingType still belongs to this flow.
    // Cancelled and failed invites are not tracked.
    if (result.mResult == 0)
    {
        mTracker->TrackInviteSent(result, mTrackingType.GetText(), mSignInSources.GetSignInSource(),
                                  mCoreUserIds.GetCoreUserId());
    }
    // Cleared before the listener is told, so that it can start the next invite from inside the
    // callback.
    mBusy = false;
    mListener.OnInviteFlowCompleted(result.mResult, result.mError);
}

CSocialSessionInviteSender::CSocialSessionInviteSender(ISessionProvider& sessions) : mSessions(sessions) {}

CSocialSessionInviteSender::~CSocialSessionInviteSender()
{
    if (Social::IDialog* dialog = CurrentDialog(mSessions))
        dialog->RemoveDialogListener(this);
}

void CSocialSessionInviteSender::SendInvite(const SSocialInvite& invite, const CVector<Social::SInvitableId>& ids,
                                            IInviteSenderCallback& callback)
{
    mCallback = &callback;
    mDialogOpen = false;
    Social::IDialog* dialog = CurrentDialog(mSessions);
    // With no dialog the send fails inside this call, and the result names the requested ids.
    if (dialog == nullptr)
    {
        IInviteSenderCallback::SSendResult result = Result(2, Social::EErrorCode_Failed);
        result.mIds = ids;
        Complete(result);
        return;
    }
    Social::CDialogData data;
    data.mTitle = invite.mTitle;
    data.mMessage = invite.mMessage;
    for (const Social::SInvitableId& id : ids)
        data.mRecipients.PushBack(id.mId.GetText() != nullptr ? id.mId.GetText() : "");
    mDialogId = dialog->OpenDialog(data);
    mDialogOpen = true;
}

void CSocialSessionInviteSender::OnDialogComplete(unsigned id, const CVector<const char*>& recipients,
                                                  const CVector<CPair<const char*, const char*>>& results)
{
    if (!IsRunningDialog(id))
        return;
    // A dialog that completes without recipients counts as failed, so the helper does not track
    // it. With two recipients the result is 0 and mIds holds two entries.
    if (recipients.IsEmpty())
    {
        Complete(Result(2, Social::EErrorCode_Failed, &results));
        return;
    }
    IInviteSenderCallback::SSendResult result = Result(0, Social::EErrorCode_None, &results);
    for (const char* recipient : recipients)
        result.mIds.PushBack(Social::SInvitableId{CString(recipient != nullptr ? recipient : "")});
    Complete(result);
}

void CSocialSessionInviteSender::OnDialogCancel(unsigned id)
{
    if (IsRunningDialog(id))
        Complete(Result(1, Social::EErrorCode_Cancelled));
}

void CSocialSessionInviteSender::OnDialogError(unsigned id, const char*)
{
    if (IsRunningDialog(id))
        Complete(Result(2, Social::EErrorCode_Failed));
}

void CSocialSessionInviteSender::Complete(const IInviteSenderCallback::SSendResult& result)
{
    // The callback is taken and the state reset before the call, since the callback may lead
    // straight into another SendInvite; resetting afterwards would wipe the new callback. A
    // repeated Complete finds null and does nothing.
    IInviteSenderCallback* callback = mCallback;
    mCallback = nullptr;
    mDialogOpen = false;
    if (callback != nullptr)
        callback->OnSendCompleted(result);
}

CFacebookInviteTracker::CFacebookInviteTracker(SApiInitData& init, const SRpcData& rpc, ITimeProvider& time)
    : mRpc(rpc), mTime(time), mApi(init)
{
}

void CFacebookInviteTracker::TrackInviteSent(const IInviteSenderCallback::SSendResult& result,
                                             const char* trackingType, SignInSource signInSource,
                                             CCoreUserId coreUserId)
{
    // Sends the number of invited ids with an empty id list, and 0 in the place where
    // CFacebookMessageTracker passes its message id.
    mApi.trackNotificationSent5(mRpc, static_cast<int>(signInSource), coreUserId, mTime.GetSecsSince1970(),
                                DialogRequestId(result.mDialogResults), 0, result.mIds.GetSize(), CVector<CString>(),
                                trackingType != nullptr ? trackingType : "");
}

void CVoidInviteSender::SendInvite(const SSocialInvite&, const CVector<Social::SInvitableId>&,
                                   IInviteSenderCallback& callback)
{
    // Answers before SendInvite returns. The listener therefore sees the flow start and fail
    // within SendMultipleInvites, which still returns true.
    callback.OnSendCompleted(Result(2, Social::EErrorCode_Failed));
}

CSocialInviteHelperFactory::CSocialInviteHelperFactory(SApiInitData& init, const SRpcData& rpc, ITimeProvider& time,
                                                       ISignInSourceProvider& signInSources,
                                                       ISessionProvider& sessions)
    : mInit(init), mRpc(rpc), mTime(time), mSignInSources(signInSources), mSessions(sessions)
{
}

ISocialInviteHelper* CSocialInviteHelperFactory::Create(SignInNetwork network, ICoreUserIdProvider& coreUserIds,
                                                        ISocialInviteHelperListener& listener)
{
    switch (network)
    {
    case SignInNetwork_Facebook:
    {
        CSocialSessionInviteSender* sender = new CSocialSessionInviteSender(mSessions);
        // The counterpart of this registration is in the sender's destructor.
        if (Social::IDialog* dialog = CurrentDialog(mSessions))
            dialog->AddDialogListener(sender);
        return new CSocialInviteHelper(sender, new CFacebookInviteTracker(mInit, mRpc, mTime), mSignInSources,
                                       coreUserIds, listener);
    }
    case SignInNetwork_Ostrel:
    case SignInNetwork_Kakao:
    case SignInNetwork_WeChat:
    case SignInNetwork_QQ:
        // These networks get a usable helper, but each invite sent through it ends with result 2.
        return new CSocialInviteHelper(new CVoidInviteSender(), new CVoidInviteTracker(), mSignInSources, coreUserIds,
                                       listener);
    default:
        // Any other network has no helper, so callers must check for null.
        return nullptr;
    }
}
} // namespace Morvane
