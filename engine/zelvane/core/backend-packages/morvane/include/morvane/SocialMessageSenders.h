#pragma once

// The network senders and trackers of the message helper (SocialMessageHelper.h). Each sender
// keeps the callback of its running send until it completes it once; answers that do not belong
// to the running send are ignored. Every backend client is the sender's own, so destroying a
// sender drops the answers still on their way.

#include "morvane/AppFacebookEventTracking.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/AppSocialNetworkApis.h"
#include "morvane/SocialMessageHelper.h"

namespace Morvane
{
// The social network's request dialog: the player confirms (or picks the friends) there.
class CSocialSessionMessageSender : public IMessageSender, public Social::IDialogListener
{
public:
    CSocialSessionMessageSender(IAppSocialUserManager& users, ISessionProvider& sessions);
    // Leaves the dialog service of the session current then.
    ~CSocialSessionMessageSender() override;
    CSocialSessionMessageSender(const CSocialSessionMessageSender&) = delete;
    CSocialSessionMessageSender& operator=(const CSocialSessionMessageSender&) = delete;

    bool CanSendMessageTo(CUserId) override { return true; }
    void SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                     IMessageSenderCallback& callback) override;

    void OnDialogComplete(unsigned id, const CVector<const char*>& recipients,
                          const SocialDialogResults& results) override;
    void OnDialogCancel(unsigned id) override;
    void OnDialogError(unsigned id, const char* message) override;

private:
    bool IsRunningDialog(unsigned id) const { return mCallback != nullptr && mDialogOpen && id == mDialogId; }
    void Complete(const IMessageSenderCallback::SSendResult& result);

    IAppSocialUserManager& mUsers;
    ISessionProvider& mSessions;
    unsigned mDialogId = 0;
    bool mDialogOpen = false;
    IMessageSenderCallback* mCallback = nullptr;
};

// What the senders that end with backend messages share: the requests of the running send, one
// per friend, and the friends reached.
class CBackendMessageSends
{
public:
    struct SPending
    {
        int mRequestId = 0;
        CUserId mRecipient;
    };

    void Add(int requestId, CUserId recipient);
    // Takes the request out; false when it is not one of the running send's.
    bool Answer(int requestId, bool reached);
    bool IsEmpty() const { return mPending.IsEmpty(); }
    // The result once nothing is pending: sent to the friends reached, or failed; forgets them.
    IMessageSenderCallback::SSendResult TakeResult();
    void Clear();

private:
    CVector<SPending> mPending;
    CVector<CUserId> mReached;
};

// The account network: one backend message per friend ("AppOstrelApi.sendMessage").
class COstrelMessageSender : public IMessageSender, public IAppOstrelApiSendMessageResponseListener
{
public:
    COstrelMessageSender(SApiInitData& init, const SRpcData& rpc, IAppSocialUserManager& users);

    bool CanSendMessageTo(CUserId) override { return true; }
    void SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                     IMessageSenderCallback& callback) override;

    void onSendMessageSuccess(int requestId) override;
    void onSendMessageFailed(int requestId, const SRpcError& error) override;

private:
    void Answered(int requestId, bool reached);

    const SRpcData& mRpc;
    IAppSocialUserManager& mUsers;
    AppOstrelApi mApi;
    IMessageSenderCallback* mCallback = nullptr;
    CBackendMessageSends mSends;
};

// The networks that post messages themselves: a post per friend through the session's posting
// service, then a backend message to each friend that plays the app. The cookie of every post is
// the sender itself.
class CPostingMessageSender : public IMessageSender,
                              public Social::IPostMessageListener,
                              public IAppSocialApiSendMessageResponseListener
{
public:
    CPostingMessageSender(const SRpcData& rpc, IAppSocialUserManager& users, ISessionProvider& sessions,
                          CSocialNetworkApiBase& api);
    // Leaves the posting service of the session current then.
    ~CPostingMessageSender() override;
    CPostingMessageSender(const CPostingMessageSender&) = delete;
    CPostingMessageSender& operator=(const CPostingMessageSender&) = delete;

    void onSendMessageSuccess(int requestId) override { Answered(requestId, true); }
    void onSendMessageFailed(int requestId, const SRpcError&) override { Answered(requestId, false); }

protected:
    long long Cookie() const { return reinterpret_cast<long long>(this); }
    Social::IPosting* GetPosting();
    void Register(Social::IPosting& posting) { posting.AddPostMessageListener(this); }
    void Unregister();
    void Keep(const SSocialMessage& message);
    // The running send ends with result; the callback is forgotten.
    void Complete(const IMessageSenderCallback::SSendResult& result);
    static IMessageSenderCallback::SSendResult Failed(Social::EErrorCode error = Social::EErrorCode_Failed);
    // A backend message to the friend of that network id when it plays the app; false when not.
    bool SendBackendMessage(const char* receiverId);
    virtual void Answered(int requestId, bool reached);

    const SRpcData& mRpc;
    IAppSocialUserManager& mUsers;
    ISessionProvider& mSessions;
    CSocialNetworkApiBase& mApi;
    IMessageSenderCallback* mCallback = nullptr;
    CString mEncodedMessage;
    CString mTrackingType;
    CBackendMessageSends mSends;
};

// Kakao: only friends on a supported device that did not block messages can be messaged.
class CKakaoMessageSender : public CPostingMessageSender
{
public:
    CKakaoMessageSender(SApiInitData& init, const SRpcData& rpc, IAppSocialUserManager& users,
                        ISessionProvider& sessions);

    bool CanSendMessageTo(CUserId user) override;
    void SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                     IMessageSenderCallback& callback) override;
    void OnPostMessageSent(Social::ISession* session, const char* receiverId, long long cookie) override;
    void OnPostMessageFailed(Social::EErrorCode code, const char* message, const char* receiverId,
                             long long cookie) override;

private:
    AppKakaoApi mKakaoApi;
};

// QQ and WeChat: without recipients one post that the player addresses.
template <typename TApi> class CTencentMessageSender : public CPostingMessageSender
{
public:
    CTencentMessageSender(SApiInitData& init, const SRpcData& rpc, IAppSocialUserManager& users,
                          ISessionProvider& sessions)
        : CPostingMessageSender(rpc, users, sessions, mTencentApi), mTencentApi(init)
    {
    }

    bool CanSendMessageTo(CUserId) override { return true; }
    void SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                     IMessageSenderCallback& callback) override;
    void OnPostMessageSent(Social::ISession* session, const char* receiverId, long long cookie) override;
    void OnPostMessageFailed(Social::EErrorCode code, const char* message, const char* receiverId,
                             long long cookie) override;

private:
    void Answered(int requestId, bool reached) override;

    TApi mTencentApi;
};

extern template class CTencentMessageSender<AppQqApi>;
extern template class CTencentMessageSender<AppWechatApi>;
using CQqMessageSender = CTencentMessageSender<AppQqApi>;
using CWechatMessageSender = CTencentMessageSender<AppWechatApi>;

// "AppFacebookEventTracking.trackNotificationSent4" with the receivers' network ids and the
// dialog's "request" result.
class CFacebookMessageTracker : public ISocialMessageTracker
{
public:
    CFacebookMessageTracker(SApiInitData& init, const SRpcData& rpc, ITimeProvider& time,
                            IAppSocialUserManager& users);
    void TrackMessageSent(const IMessageSenderCallback::SSendResult& result, long long messageId,
                          const char* trackingType, SignInSource signInSource, CCoreUserId coreUserId) override;

private:
    const SRpcData& mRpc;
    ITimeProvider& mTime;
    IAppSocialUserManager& mUsers;
    AppFacebookEventTracking mApi;
};

// "AppKakaoApi.trackMessageSent" with the receivers' network ids.
class CKakaoMessageTracker : public ISocialMessageTracker
{
public:
    CKakaoMessageTracker(SApiInitData& init, const SRpcData& rpc, ITimeProvider& time, IAppSocialUserManager& users);
    void TrackMessageSent(const IMessageSenderCallback::SSendResult& result, long long messageId,
                          const char* trackingType, SignInSource signInSource, CCoreUserId coreUserId) override;

private:
    const SRpcData& mRpc;
    ITimeProvider& mTime;
    IAppSocialUserManager& mUsers;
    AppKakaoApi mApi;
};

class CVoidMessageTracker : public ISocialMessageTracker
{
public:
    void TrackMessageSent(const IMessageSenderCallback::SSendResult&, long long, const char*, SignInSource,
                          CCoreUserId) override
    {
    }
};

// The network ids of the friends among users that the user manager knows.
CVector<CString> ExternalIdsOf(const IAppSocialUserManager& users, const CVector<CUserId>& ids);
// The value of the last dialog result keyed "request", or the empty text.
const char* DialogRequestId(const SocialDialogResults* results);
} // namespace Morvane
