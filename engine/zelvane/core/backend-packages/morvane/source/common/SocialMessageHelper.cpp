/*
 * Sends one social message at a time in two asynchronous steps: first an encoded message and its
 * id are fetched from the backend, then a network-specific sender delivers them. The helper is the
 * callback for both steps, and mBusy spans the whole flow from the request to the listener's
 * completion call. Texts and recipients are held in members between the steps. The factory chooses
 * the sender and tracker for a network and gives each helper its own data provider.
 */
#include "morvane/SocialMessageHelper.h"

#include "morvane/CVelkConnectionManager.h"
#include "morvane/SocialMessageSenders.h"

namespace Morvane
{
// ---- message data ----

CMessageApiMessageDataProvider::CMessageApiMessageDataProvider(SApiInitData& init, const SRpcData& rpc)
    : mRpc(rpc), mCallbacks(&HashMapHash::Identity<int>, 20, true), mApi(init)
{
}

// Null data selects the request without a data argument; an empty string still counts as data.
// Both requests end in Answer.
void CMessageApiMessageDataProvider::GetMessageData(const char* data, const char* messageType,
                                                    const char* trackingType, IMessageDataProviderCallback& callback)
{
    const int requestId = data != nullptr
                              ? mApi.getUrlMessageDataOncePerId2(mRpc, data, messageType, trackingType, *this)
                              : mApi.getUrlMessageOncePerId2(mRpc, messageType, trackingType, *this);
    // Keyed by request id, so several requests can be open at once and each answer finds its own
    // callback.
    mCallbacks[requestId] = &callback;
}

void CMessageApiMessageDataProvider::Answer(int requestId, const EncodedUrlMessageDto* message)
{
    IMessageDataProviderCallback* const* found = mCallbacks.Find(requestId);
    if (found == nullptr)
        return;
    IMessageDataProviderCallback* callback = *found;
    // Removed before the callback runs, so a repeated answer for the same id finds nothing and is
    // ignored.
    mCallbacks.Remove(requestId);
    IMessageDataProviderCallback::SMessageDataResponse response;
    // A null message stands for a failed request and leaves the response at its default values.
    if (message != nullptr)
    {
        response.mSuccess = true;
        response.mMessageId = message->GetId();
        response.mEncodedMessage = message->GetEncodedMessage();
    }
    callback->OnGetMessageDataComplete(response);
}

void CMessageApiMessageDataProvider::onGetUrlMessageOncePerId2Success(int requestId,
                                                                      const EncodedUrlMessageDto& message)
{
    Answer(requestId, &message);
}

void CMessageApiMessageDataProvider::onGetUrlMessageOncePerId2Failed(int requestId, const SRpcError&)
{
    Answer(requestId, nullptr);
}

void CMessageApiMessageDataProvider::onGetUrlMessageDataOncePerId2Success(int requestId,
                                                                          const EncodedUrlMessageDto& message)
{
    Answer(requestId, &message);
}

void CMessageApiMessageDataProvider::onGetUrlMessageDataOncePerId2Failed(int requestId, const SRpcError&)
{
    Answer(requestId, nullptr);
}

// ---- helper ----

CSocialMessageHelper::CSocialMessageHelper(IMessageDataProvider* dataProvider, IMessageSender* sender,
                                           ISocialMessageTracker* tracker, ISignInSourceProvider& signInSources,
                                           ICoreUserIdProvider& coreUserIds, IAppSocialUserManager& users,
                                           ISocialMessageHelperListener& listener, SignInNetwork network,
                                           ISocialMessageNetworkDataProvider* networkData)
    : mDataProvider(dataProvider), mSender(sender), mTracker(tracker), mSignInSources(signInSources),
      mCoreUserIds(coreUserIds), mUsers(users), mListener(listener), mNetwork(network), mNetworkData(networkData)
{
}

// The three deleted objects belong to this helper alone. mNetworkData is not deleted, because the
// factory passes the same pointer to each helper it creates.
CSocialMessageHelper::~CSocialMessageHelper()
{
    delete mDataProvider;
    delete mSender;
    delete mTracker;
}

bool CSocialMessageHelper::CanSendMessageTo(CUserId user)
{
    return mSender->CanSendMessageTo(user);
}

// What an empty list means is up to the sender: the dialog sender opens a dialog without preset
// recipients, the Tencent senders post with a null receiver, and the Ostrel and Kakao senders
// report failure.
bool CSocialMessageHelper::SendMessageSelectUsers(const SSocialMessage& message)
{
    return SendMessageToMultipleUsers(CVector<CUserId>(), message);
}

bool CSocialMessageHelper::SendMessageToUser(CUserId user, const SSocialMessage& message)
{
    CVector<CUserId> users;
    users.PushBack(user);
    return SendMessageToMultipleUsers(users, message);
}

bool CSocialMessageHelper::SendMessageToMultipleUsers(const CVector<CUserId>& users, const SSocialMessage& message)
{
    // While a flow runs, a new one is refused and the stored message stays as it is.
    if (mBusy)
        return false;
    mBusy = true;
    mMessageId = 0;
    // Copied into members because the data may arrive after this method has returned, when the
    // caller's message may no longer exist.
    mRecipients = users;
    mTitle = message.mTitle;
    mMessage = message.mMessage;
    mThirdText = message.mThirdText;
    mMessageType = message.mMessageType;
    mTrackingType = message.mTrackingType;
    mExtra = message.mExtra;
    // Network data goes into the helper's own mExtra, after it was copied, so the caller's message
    // stays unchanged.
    if (mNetworkData != nullptr)
    {
        ISocialMessageNetworkDataProvider::SNetworkData data;
        data.mCurrentUserId = mUsers.GetCurrentUser().mUserId;
        data.mSignInNetwork = mNetwork;
        mNetworkData->AddNetworkData(mExtra, message, data);
    }
    mListener.OnMessageFlowStarted();
    // message.mData is used only for this request and not stored; the text to send comes back in
    // the answer.
    mDataProvider->GetMessageData(message.mData, mMessageType.GetText(), mTrackingType.GetText(), *this);
    return true;
}

void CSocialMessageHelper::OnGetMessageDataComplete(const SMessageDataResponse& response)
{
    if (!mBusy)
        return;
    // Without message data the sender is never called. mBusy is cleared first so the listener can
    // retry from its callback.
    if (!response.mSuccess)
    {
        mBusy = false;
        mListener.OnMessageFlowCompleted(ISocialMessageHelperListener::EResult_Failed, Social::EErrorCode_Failed);
        return;
    }
    mMessageId = response.mMessageId;
    // Null text becomes an empty string. record.mData refers to this local, so a sender that needs
    // the text after SendMessage returns has to copy it, as CPostingMessageSender::Keep does.
    const CString encoded(response.mEncodedMessage != nullptr ? response.mEncodedMessage : "");
    SSocialMessage record;
    record.mData = encoded.GetText();
    record.mTitle = mTitle.GetText();
    record.mMessage = mMessage.GetText();
    record.mThirdText = mThirdText.GetText();
    record.mMessageType = mMessageType.GetText();
    record.mTrackingType = mTrackingType.GetText();
    record.mExtra = mExtra;
    // Copied because a sender may complete at once, and a new flow started by the listener would
    // then replace mRecipients while the sender is still reading the list.
    const CVector<CUserId> recipients(mRecipients);
    mSender->SendMessage(record, recipients, *this);
}

void CSocialMessageHelper::OnSendCompleted(const SSendResult& result)
{
    if (!mBusy)
        return;
    // Only sent messages are tracked, and before mBusy is cleared, since the next flow overwrites
    // mMessageId and mTrackingType.
    if (result.mResult == ISocialMessageHelperListener::EResult_Sent)
    {
        mTracker->TrackMessageSent(result, mMessageId, mTrackingType.GetText(), mSignInSources.GetSignInSource(),
                                   mCoreUserIds.GetCoreUserId());
    }
    // From here on the listener may start another flow, even from within the call below.
    mBusy = false;
    mListener.OnMessageFlowCompleted(result.mResult, result.mError);
}

// ---- factory ----

CSocialMessageHelperFactory::CSocialMessageHelperFactory(SApiInitData& init, const SRpcData& rpc,
                                                         IAppSocialUserManager& users, ITimeProvider& time,
                                                         ISignInSourceProvider& signInSources,
                                                         ISessionProvider& sessions,
                                                         ISocialMessageNetworkDataProvider* networkData)
    : mInit(init), mRpc(rpc), mUsers(users), mTime(time), mSignInSources(signInSources), mSessions(sessions),
      mNetworkData(networkData)
{
}

ISocialMessageHelper* CSocialMessageHelperFactory::Create(SignInNetwork network, ICoreUserIdProvider& coreUserIds,
                                                          ISocialMessageHelperListener& listener)
{
    IMessageSender* sender = nullptr;
    ISocialMessageTracker* tracker = nullptr;
    switch (network)
    {
    case SignInNetwork_Facebook:
    {
        CSocialSessionMessageSender* dialogSender = new CSocialSessionMessageSender(mUsers, mSessions);
        Social::ISession* session = mSessions.GetSession();
        // The dialog sender only hears dialog events if it is registered here; its destructor
        // removes it.
        if (Social::IDialog* dialog = session != nullptr ? session->GetDialog() : nullptr)
            dialog->AddDialogListener(dialogSender);
        sender = dialogSender;
        tracker = new CFacebookMessageTracker(mInit, mRpc, mTime, mUsers);
        break;
    }
    case SignInNetwork_Ostrel:
        // Ostrel, WeChat and QQ messages get the void tracker; only Facebook and Kakao have
        // trackers of their own.
        sender = new COstrelMessageSender(mInit, mRpc, mUsers);
        tracker = new CVoidMessageTracker();
        break;
    case SignInNetwork_Kakao:
        sender = new CKakaoMessageSender(mInit, mRpc, mUsers, mSessions);
        tracker = new CKakaoMessageTracker(mInit, mRpc, mTime, mUsers);
        break;
    case SignInNetwork_WeChat:
        sender = new CWechatMessageSender(mInit, mRpc, mUsers, mSessions);
        tracker = new CVoidMessageTracker();
        break;
    case SignInNetwork_QQ:
        sender = new CQqMessageSender(mInit, mRpc, mUsers, mSessions);
        tracker = new CVoidMessageTracker();
        break;
    default:
        // Returns before anything has been allocated; callers must check for null.
        return nullptr;
    }
    // The helper takes ownership of the provider, sender and tracker.
    return new CSocialMessageHelper(new CMessageApiMessageDataProvider(mInit, mRpc), sender, tracker, mSignInSources,
                                    coreUserIds, mUsers, listener, network, mNetworkData);
}
} // namespace Morvane
