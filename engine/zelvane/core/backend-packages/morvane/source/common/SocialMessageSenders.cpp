/*
 * Delivers social messages in three ways and reports each outcome once through a stored callback.
 * The Facebook sender opens the session's dialog and waits for its event. The Ostrel sender makes
 * one backend request per friend and answers when the last is settled. The Kakao and Tencent
 * senders first post through the network, then send a backend message to the receiver named in the
 * answer. CBackendMessageSends does the counting for both backend paths, and the trackers at the
 * end report sent messages.
 */
#include "morvane/SocialMessageSenders.h"

#include "morvane/CVelkConnectionManager.h"
#include "morvane/TimeProvider.h"

#include <cstring>

namespace Morvane
{
namespace
{
// Turns null into an empty string, so the result can go to strcmp or a string constructor.
const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}

Social::IDialog* CurrentDialog(ISessionProvider& sessions)
{
    Social::ISession* session = sessions.GetSession();
    return session != nullptr ? session->GetDialog() : nullptr;
}

// Stores the pointer to dialogResults, not the pairs, so the result must be used up before the
// dialog event returns. Recipients are added by the caller.
IMessageSenderCallback::SSendResult Result(ISocialMessageHelperListener::EResult result, Social::EErrorCode error,
                                           const SocialDialogResults* dialogResults = nullptr)
{
    IMessageSenderCallback::SSendResult out;
    out.mResult = result;
    out.mError = error;
    out.mDialogResults = dialogResults;
    return out;
}
} // namespace

// Ids that are not friends are skipped, so the list can be shorter than ids and positions need not
// match.
CVector<CString> ExternalIdsOf(const IAppSocialUserManager& users, const CVector<CUserId>& ids)
{
    CVector<CString> out;
    for (CUserId id : ids)
    {
        if (const CAppSocialUser* user = users.GetFriendById(id))
            out.PushBack(CString(Text(user->mExternalUserId.GetText())));
    }
    return out;
}

// The returned text belongs to the pairs and lives no longer than they do. Null results, a missing
// key or a null value all give an empty string.
const char* DialogRequestId(const SocialDialogResults* results)
{
    const char* found = "";
    if (results == nullptr)
        return found;
    for (const CPair<const char*, const char*>& pair : *results)
    {
        // No early exit, so the last match wins: with request=12, to=34, request=56 the result is
        // "56".
        if (pair.mFirst != nullptr && std::strcmp(pair.mFirst, "request") == 0)
            found = Text(pair.mSecond);
    }
    return found;
}

// ---- the social network's dialog ----

CSocialSessionMessageSender::CSocialSessionMessageSender(IAppSocialUserManager& users, ISessionProvider& sessions)
    : mUsers(users), mSessions(sessions)
{
}

// Without this the dialog would keep a pointer to a deleted listener.
CSocialSessionMessageSender::~CSocialSessionMessageSender()
{
    if (Social::IDialog* dialog = CurrentDialog(mSessions))
        dialog->RemoveDialogListener(this);
}

void CSocialSessionMessageSender::SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                                              IMessageSenderCallback& callback)
{
    mCallback = &callback;
    mDialogOpen = false;
    Social::CDialogData data;
    data.mTitle = message.mTitle;
    data.mMessage = message.mMessage;
    data.mData = message.mData;
    for (CUserId id : recipients)
    {
        // Recipients who are not friends are dropped: of three ids with one friend, the dialog
        // opens with that one.
        if (const CAppSocialUser* user = mUsers.GetFriendById(id))
            data.mRecipients.PushBack(Text(user->mExternalUserId.GetText()));
    }
    Social::IDialog* dialog = CurrentDialog(mSessions);
    // An empty recipients list is allowed and opens the dialog without preset recipients. A list
    // whose ids were all dropped must fail instead, or it would look like that case.
    if ((!recipients.IsEmpty() && data.mRecipients.IsEmpty()) || dialog == nullptr)
    {
        IMessageSenderCallback::SSendResult result = Result(ISocialMessageHelperListener::EResult_Failed,
                                                            Social::EErrorCode_Failed);
        // This failure names the requested ids, while a completed dialog names those it returned.
        result.mRecipients = recipients;
        Complete(result);
        return;
    }
    mDialogId = dialog->OpenDialog(data);
    mDialogOpen = true;
}

void CSocialSessionMessageSender::OnDialogComplete(unsigned id, const CVector<const char*>& recipients,
                                                   const SocialDialogResults& results)
{
    if (!IsRunningDialog(id))
        return;
    // Completion without recipients counts as failed, which keeps the helper from tracking it.
    if (recipients.IsEmpty())
    {
        Complete(Result(ISocialMessageHelperListener::EResult_Failed, Social::EErrorCode_Failed, &results));
        return;
    }
    IMessageSenderCallback::SSendResult result =
        Result(ISocialMessageHelperListener::EResult_Sent, Social::EErrorCode_None, &results);
    for (const char* externalId : recipients)
    {
        // Maps the network's ids back to local ones. A recipient who is not a known friend is left
        // out, so a sent result can list fewer users than the dialog did, or none.
        if (const CAppSocialUser* user = mUsers.GetFriendByExternalId(externalId))
            result.mRecipients.PushBack(user->mUserId);
    }
    Complete(result);
}

void CSocialSessionMessageSender::OnDialogCancel(unsigned id)
{
    if (IsRunningDialog(id))
        Complete(Result(ISocialMessageHelperListener::EResult_Cancelled, Social::EErrorCode_Cancelled));
}

void CSocialSessionMessageSender::OnDialogError(unsigned id, const char*)
{
    if (IsRunningDialog(id))
        Complete(Result(ISocialMessageHelperListener::EResult_Failed, Social::EErrorCode_Failed));
}

void CSocialSessionMessageSender::Complete(const IMessageSenderCallback::SSendResult& result)
{
    // Detached before the call because the callback may start the next send, which sets mCallback
    // again. A second Complete finds null and stays silent.
    IMessageSenderCallback* callback = mCallback;
    mCallback = nullptr;
    mDialogOpen = false;
    if (callback != nullptr)
        callback->OnSendCompleted(result);
}

// ---- backend messages per friend ----

void CBackendMessageSends::Add(int requestId, CUserId recipient)
{
    mPending.PushBack(SPending{requestId, recipient});
}

// Settles one request and returns false for an id that is not pending, so stray or repeated
// answers change nothing. With 7 and 8 pending, Answer(7, true) records the recipient of 7 and
// leaves 8; a second Answer(7, true) returns false.
bool CBackendMessageSends::Answer(int requestId, bool reached)
{
    for (int i = 0; i < mPending.GetSize(); ++i)
    {
        if (mPending[i].mRequestId != requestId)
            continue;
        if (reached)
            mReached.PushBack(mPending[i].mRecipient);
        mPending.RemoveAt(i);
        return true;
    }
    return false;
}

// One reached recipient is enough for Sent: if two of three requests fail, the result is Sent with
// one recipient. mReached is emptied, so the result can be taken only once.
IMessageSenderCallback::SSendResult CBackendMessageSends::TakeResult()
{
    IMessageSenderCallback::SSendResult result =
        mReached.IsEmpty() ? Result(ISocialMessageHelperListener::EResult_Failed, Social::EErrorCode_Failed)
                           : Result(ISocialMessageHelperListener::EResult_Sent, Social::EErrorCode_None);
    result.mRecipients = mReached;
    mReached.Clear();
    return result;
}

void CBackendMessageSends::Clear()
{
    mPending.Clear();
    mReached.Clear();
}

COstrelMessageSender::COstrelMessageSender(SApiInitData& init, const SRpcData& rpc, IAppSocialUserManager& users)
    : mRpc(rpc), mUsers(users), mApi(init)
{
}

// Sends one backend request per recipient who is a friend; the others are skipped. The callback
// runs once for the whole batch, not per recipient.
void COstrelMessageSender::SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                                       IMessageSenderCallback& callback)
{
    mCallback = &callback;
    // Forgets requests of an earlier send, so their late answers no longer match and cannot count
    // towards this one.
    mSends.Clear();
    for (CUserId id : recipients)
    {
        const CAppSocialUser* user = mUsers.GetFriendById(id);
        if (user == nullptr)
            continue;
        mSends.Add(mApi.sendMessage(mRpc, user->mCoreUserId, message.mTitle, message.mData, message.mTrackingType,
                                    *this),
                   id);
    }
    // With no request made, no answer would ever arrive, so the failure is reported here.
    if (mSends.IsEmpty())
    {
        mCallback = nullptr;
        callback.OnSendCompleted(Result(ISocialMessageHelperListener::EResult_Failed, Social::EErrorCode_Failed));
    }
}

void COstrelMessageSender::onSendMessageSuccess(int requestId)
{
    Answered(requestId, true);
}

void COstrelMessageSender::onSendMessageFailed(int requestId, const SRpcError&)
{
    Answered(requestId, false);
}

void COstrelMessageSender::Answered(int requestId, bool reached)
{
    // Goes on only when a known request was settled, none is left pending and a callback is still
    // waiting.
    if (!mSends.Answer(requestId, reached) || !mSends.IsEmpty() || mCallback == nullptr)
        return;
    IMessageSenderCallback* callback = mCallback;
    // Cleared first, because the callback may call SendMessage again and set a new one.
    mCallback = nullptr;
    callback->OnSendCompleted(mSends.TakeResult());
}

// ---- posting networks ----

CPostingMessageSender::CPostingMessageSender(const SRpcData& rpc, IAppSocialUserManager& users,
                                             ISessionProvider& sessions, CSocialNetworkApiBase& api)
    : mRpc(rpc), mUsers(users), mSessions(sessions), mApi(api)
{
}

// Keeps the posting object from calling a listener that no longer exists.
CPostingMessageSender::~CPostingMessageSender()
{
    Unregister();
}

// Null when there is no session or it offers no posting; Unregister then does nothing.
Social::IPosting* CPostingMessageSender::GetPosting()
{
    Social::ISession* session = mSessions.GetSession();
    return session != nullptr ? session->GetPosting() : nullptr;
}

void CPostingMessageSender::Unregister()
{
    if (Social::IPosting* posting = GetPosting())
        posting->RemovePostMessageListener(this);
}

// Copies the two texts that SendBackendMessage needs once the network has answered, when the
// caller's message may be gone. Dropping old pending sends keeps their answers out of this
// message.
void CPostingMessageSender::Keep(const SSocialMessage& message)
{
    mEncodedMessage = Text(message.mData);
    mTrackingType = Text(message.mTrackingType);
    mSends.Clear();
}

// A non-null mCallback also marks a send as running, so clearing it before the call lets the
// callback start another one.
void CPostingMessageSender::Complete(const IMessageSenderCallback::SSendResult& result)
{
    IMessageSenderCallback* callback = mCallback;
    mCallback = nullptr;
    if (callback != nullptr)
        callback->OnSendCompleted(result);
}

IMessageSenderCallback::SSendResult CPostingMessageSender::Failed(Social::EErrorCode error)
{
    return Result(ISocialMessageHelperListener::EResult_Failed, error);
}

// Second step after a successful post. Returns false, with no request made, if the receiver is not
// a friend or has no positive mCoreUserId; the caller must then finish the send itself.
bool CPostingMessageSender::SendBackendMessage(const char* receiverId)
{
    const CAppSocialUser* user = mUsers.GetFriendByExternalId(receiverId);
    if (user == nullptr || user->mCoreUserId <= 0)
        return false;
    // The request is filed under the local user id, which is what the result lists.
    mSends.Add(mApi.sendMessage(mRpc, user->mCoreUserId, mEncodedMessage.GetText(), mTrackingType.GetText(), *this),
               user->mUserId);
    return true;
}

// Reports once the last pending backend request is settled; the outcome is then whatever
// TakeResult collected.
void CPostingMessageSender::Answered(int requestId, bool reached)
{
    if (mSends.Answer(requestId, reached) && mSends.IsEmpty() && mCallback != nullptr)
        Complete(mSends.TakeResult());
}

CKakaoMessageSender::CKakaoMessageSender(SApiInitData& init, const SRpcData& rpc, IAppSocialUserManager& users,
                                         ISessionProvider& sessions)
    : CPostingMessageSender(rpc, users, sessions, mKakaoApi), mKakaoApi(init)
{
}

// Allowed only for a friend whose supported value is exactly "true" and whose blocked value is not
// "true". A missing supported value refuses, while a missing blocked value does not: "true" and
// null give true, null and null give false.
bool CKakaoMessageSender::CanSendMessageTo(CUserId id)
{
    const CAppSocialUser* user = mUsers.GetFriendById(id);
    if (user == nullptr)
        return false;
    const char* supported = user->GetNetworkSpecificData(Social::KakaoContants::SUPPORTED_DEVICE_KEY);
    const char* blocked = user->GetNetworkSpecificData(Social::KakaoContants::MESSAGE_BLOCKED_KEY);
    return std::strcmp(Text(supported), "true") == 0 && std::strcmp(Text(blocked), "true") != 0;
}

void CKakaoMessageSender::SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                                      IMessageSenderCallback& callback)
{
    // One send at a time: a call during a running send is ignored and its callback is not used.
    // CSocialMessageHelper avoids this case with its own mBusy.
    if (mCallback != nullptr)
        return;
    mCallback = &callback;
    Social::IPosting* posting = GetPosting();
    if (posting == nullptr)
    {
        Complete(Failed());
        return;
    }
    // Registering and Keep must come before the first post, because an immediate answer needs both
    // the listener and the stored texts.
    Register(*posting);
    Keep(message);
    Social::SPostMessageData post;
    post.mTitle = message.mTitle;
    post.mMessage = message.mMessage;
    post.mData = mEncodedMessage.GetText();
    post.mExtra = &message.mExtra;
    bool posted = false;
    for (CUserId id : recipients)
    {
        const CAppSocialUser* user = mUsers.GetFriendById(id);
        if (user == nullptr)
            continue;
        // Set before posting and kept in a local, so an answer that completes the send during
        // PostMessage cannot trigger the failure below.
        posted = true;
        const CString receiver(user->mExternalUserId); // the answer may come at once
        posting->PostMessage(post, receiver.GetText(), Cookie());
    }
    // None of the recipients was a friend, or the list was empty, so no answer will come and the
    // send ends here.
    if (!posted)
    {
        Unregister();
        Complete(Failed());
    }
}

// The cookie picks out answers to this sender's own posts. After a successful post the listener is
// removed, and the outcome depends on the backend answer.
void CKakaoMessageSender::OnPostMessageSent(Social::ISession*, const char* receiverId, long long cookie)
{
    if (cookie != Cookie())
        return;
    Unregister();
    if (mCallback == nullptr)
        return;
    // Without a backend message there is nothing left to wait for, so the post alone counts as
    // Sent, with an empty recipient list.
    if (!SendBackendMessage(receiverId))
        Complete(Result(ISocialMessageHelperListener::EResult_Sent, Social::EErrorCode_None));
}

// Passes the network's error code on, unlike the Tencent version, which uses Failed's default.
void CKakaoMessageSender::OnPostMessageFailed(Social::EErrorCode code, const char*, const char*, long long cookie)
{
    if (cookie != Cookie() || mCallback == nullptr)
        return;
    Unregister();
    Complete(Failed(code));
}

// Shared by the QQ and WeChat senders, which differ in the backend API type. It follows the Kakao
// flow but also accepts an empty recipient list.
template <typename TApi>
void CTencentMessageSender<TApi>::SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                                              IMessageSenderCallback& callback)
{
    if (mCallback != nullptr)
        return;
    mCallback = &callback;
    Social::IPosting* posting = GetPosting();
    if (posting == nullptr)
    {
        Complete(Failed());
        return;
    }
    Register(*posting);
    Keep(message);
    Social::SPostMessageData post;
    post.mTitle = message.mTitle;
    post.mMessage = message.mMessage;
    post.mData = mEncodedMessage.GetText();
    post.mExtra = &message.mExtra;
    // With no recipients, one post goes out with a null receiver and the send stays open until its
    // answer.
    if (recipients.IsEmpty())
    {
        posting->PostMessage(post, nullptr, Cookie());
        return;
    }
    bool posted = false;
    for (CUserId id : recipients)
    {
        const CAppSocialUser* user = mUsers.GetFriendById(id);
        if (user == nullptr)
            continue;
        posted = true;
        const CString receiver(user->mExternalUserId);
        posting->PostMessage(post, receiver.GetText(), Cookie());
    }
    // Reached with false only if none of the given ids was a friend.
    if (!posted)
    {
        Unregister();
        Complete(Failed());
    }
}

template <typename TApi>
void CTencentMessageSender<TApi>::OnPostMessageSent(Social::ISession*, const char* receiverId, long long cookie)
{
    if (cookie != Cookie() || mCallback == nullptr)
        return;
    // If a backend message went out, the listener stays registered and Answered ends the send.
    // Otherwise the post alone counts as Sent, without recipients.
    if (!SendBackendMessage(receiverId))
    {
        Unregister();
        Complete(Result(ISocialMessageHelperListener::EResult_Sent, Social::EErrorCode_None));
    }
}

template <typename TApi>
void CTencentMessageSender<TApi>::OnPostMessageFailed(Social::EErrorCode, const char*, const char*, long long cookie)
{
    if (cookie != Cookie() || mCallback == nullptr)
        return;
    Unregister();
    Complete(Failed());
}

// Replaces the base version because this sender is still registered with the posting object when
// the backend answers; the Kakao sender has left it by then.
template <typename TApi> void CTencentMessageSender<TApi>::Answered(int requestId, bool reached)
{
    if (!mSends.Answer(requestId, reached) || !mSends.IsEmpty() || mCallback == nullptr)
        return;
    Complete(mSends.TakeResult());
    Unregister();
}

// The template's members are defined in this source file, so other translation units rely on these
// instantiations. A further API type needs its own line here.
template class CTencentMessageSender<AppQqApi>;
template class CTencentMessageSender<AppWechatApi>;

// ---- trackers ----

CFacebookMessageTracker::CFacebookMessageTracker(SApiInitData& init, const SRpcData& rpc, ITimeProvider& time,
                                                 IAppSocialUserManager& users)
    : mRpc(rpc), mTime(time), mUsers(users), mApi(init)
{
}

// Reports the dialog's request id together with the message id. Recipients are turned back into
// external ids, and those who are no longer friends drop out.
void CFacebookMessageTracker::TrackMessageSent(const IMessageSenderCallback::SSendResult& result, long long messageId,
                                               const char* trackingType, SignInSource signInSource,
                                               CCoreUserId coreUserId)
{
    mApi.trackNotificationSent4(mRpc, static_cast<int>(signInSource), coreUserId, mTime.GetSecsSince1970(),
                                DialogRequestId(result.mDialogResults), messageId,
                                ExternalIdsOf(mUsers, result.mRecipients), Text(trackingType));
}

CKakaoMessageTracker::CKakaoMessageTracker(SApiInitData& init, const SRpcData& rpc, ITimeProvider& time,
                                           IAppSocialUserManager& users)
    : mRpc(rpc), mTime(time), mUsers(users), mApi(init)
{
}

// The message id and the dialog results are not reported here, only the recipients' external ids
// and the tracking type.
void CKakaoMessageTracker::TrackMessageSent(const IMessageSenderCallback::SSendResult& result, long long,
                                            const char* trackingType, SignInSource signInSource,
                                            CCoreUserId coreUserId)
{
    mApi.trackMessageSent(mRpc, static_cast<int>(signInSource), coreUserId, mTime.GetSecsSince1970(),
                          ExternalIdsOf(mUsers, result.mRecipients), Text(trackingType));
}
} // namespace Morvane
