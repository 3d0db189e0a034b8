#pragma once

// Sending a message (a life given, a life or help asked for, a collaboration) from the player to
// friends on the network the player is connected to. The backend first turns the message into an
// encoded URL message; a network's sender then delivers it (a request dialog of the social
// network, a backend message of the account network, or a network post followed by a backend
// message), and after a successful send the network's tracker reports it. A helper runs one send
// at a time; the factory builds the helper of a sign-in network.

#include "core/CHashMap.h"
#include "morvane/ClientInfo.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/MessageApi.h"
#include "morvane/SocialSession.h"
#include "morvane/SocialUserManager.h"

namespace Morvane
{
class ISessionProvider;
class ITimeProvider;

// What a service asks to send. The texts belong to the caller. In the record a sender gets, the
// data field holds the encoded URL message instead.
struct SSocialMessage
{
    const char* mData = nullptr; // the message's own data; null when it has none
    const char* mTitle = nullptr;
    const char* mMessage = nullptr;
    const char* mThirdText = nullptr; // carried along; no sender reads it
    const char* mMessageType = nullptr;
    const char* mTrackingType = nullptr;
    Social::CKeyValueData mExtra;
};

class IMessageDataProviderCallback
{
public:
    struct SMessageDataResponse
    {
        bool mSuccess = false;
        long long mMessageId = 0;
        const char* mEncodedMessage = nullptr; // valid during the call
    };
    virtual ~IMessageDataProviderCallback() = default;
    virtual void OnGetMessageDataComplete(const SMessageDataResponse& response) = 0;
};

// Gets the encoded URL message of a message.
class IMessageDataProvider
{
public:
    virtual ~IMessageDataProvider() = default;
    virtual void GetMessageData(const char* data, const char* messageType, const char* trackingType,
                                IMessageDataProviderCallback& callback) = 0;
};

// What the helper's listener hears.
class ISocialMessageHelperListener
{
public:
    enum EResult : int
    {
        EResult_Sent = 0,
        EResult_Cancelled = 1,
        EResult_Failed = 2,
    };
    virtual ~ISocialMessageHelperListener() = default;
    virtual void OnMessageFlowStarted() = 0;
    virtual void OnMessageFlowCompleted(EResult result, Social::EErrorCode error) = 0;
};

using SocialDialogResults = CVector<CPair<const char*, const char*>>;

class IMessageSenderCallback
{
public:
    struct SSendResult
    {
        ISocialMessageHelperListener::EResult mResult = ISocialMessageHelperListener::EResult_Failed;
        CVector<CUserId> mRecipients; // the friends the message reached
        const SocialDialogResults* mDialogResults = nullptr; // the dialog's key/value results, if any
        Social::EErrorCode mError = Social::EErrorCode_Failed;
    };
    virtual ~IMessageSenderCallback() = default;
    virtual void OnSendCompleted(const SSendResult& result) = 0;
};

// Delivers an encoded message on one network and answers once through the callback.
class IMessageSender
{
public:
    virtual ~IMessageSender() = default;
    virtual bool CanSendMessageTo(CUserId user) = 0;
    virtual void SendMessage(const SSocialMessage& message, const CVector<CUserId>& recipients,
                             IMessageSenderCallback& callback) = 0;
};

// Reports a successful send to the backend.
class ISocialMessageTracker
{
public:
    virtual ~ISocialMessageTracker() = default;
    virtual void TrackMessageSent(const IMessageSenderCallback::SSendResult& result, long long messageId,
                                  const char* trackingType, SignInSource signInSource, CCoreUserId coreUserId) = 0;
};

// Adds a network's own pairs to a message's extra pairs.
class ISocialMessageNetworkDataProvider
{
public:
    struct SNetworkData
    {
        CUserId mCurrentUserId;
        SignInNetwork mSignInNetwork = SignInNetwork_None;
    };
    virtual ~ISocialMessageNetworkDataProvider() = default;
    virtual void AddNetworkData(Social::CKeyValueData& extra, const SSocialMessage& message,
                                const SNetworkData& data) = 0;
};

class ISocialMessageHelper
{
public:
    virtual ~ISocialMessageHelper() = default;
    virtual bool CanSendMessageTo(CUserId user) = 0;
    // Sends without recipients: the player picks them (on the social network, in the dialog).
    virtual bool SendMessageSelectUsers(const SSocialMessage& message) = 0;
    virtual bool SendMessageToUser(CUserId user, const SSocialMessage& message) = 0;
    // False, and nothing happens, while a send runs.
    virtual bool SendMessageToMultipleUsers(const CVector<CUserId>& users, const SSocialMessage& message) = 0;
};

class ISocialMessageHelperFactory
{
public:
    virtual ~ISocialMessageHelperFactory() = default;
    // A new helper the caller owns, or null for a network without messaging.
    virtual ISocialMessageHelper* Create(SignInNetwork network, ICoreUserIdProvider& coreUserIds,
                                         ISocialMessageHelperListener& listener) = 0;
};

// The encoded message from the backend's message service, one request per message.
class CMessageApiMessageDataProvider : public IMessageDataProvider,
                                       public IMessageApiGetUrlMessageOncePerId2ResponseListener,
                                       public IMessageApiGetUrlMessageDataOncePerId2ResponseListener
{
public:
    CMessageApiMessageDataProvider(SApiInitData& init, const SRpcData& rpc);

    // With data "MessageApi.getUrlMessageDataOncePerId2", without "MessageApi.getUrlMessageOncePerId2".
    void GetMessageData(const char* data, const char* messageType, const char* trackingType,
                        IMessageDataProviderCallback& callback) override;

    void onGetUrlMessageOncePerId2Success(int requestId, const EncodedUrlMessageDto& message) override;
    void onGetUrlMessageOncePerId2Failed(int requestId, const SRpcError& error) override;
    void onGetUrlMessageDataOncePerId2Success(int requestId, const EncodedUrlMessageDto& message) override;
    void onGetUrlMessageDataOncePerId2Failed(int requestId, const SRpcError& error) override;

private:
    void Answer(int requestId, const EncodedUrlMessageDto* message);

    const SRpcData& mRpc;
    CHashMap<int, IMessageDataProviderCallback*> mCallbacks;
    MessageApi mApi;
};

// One network's send flow: message data, then the sender, then the tracker.
class CSocialMessageHelper : public ISocialMessageHelper,
                             public IMessageDataProviderCallback,
                             public IMessageSenderCallback
{
public:
    // Owns the data provider, the sender and the tracker; the network data provider may be null.
    CSocialMessageHelper(IMessageDataProvider* dataProvider, IMessageSender* sender, ISocialMessageTracker* tracker,
                         ISignInSourceProvider& signInSources, ICoreUserIdProvider& coreUserIds,
                         IAppSocialUserManager& users, ISocialMessageHelperListener& listener, SignInNetwork network,
                         ISocialMessageNetworkDataProvider* networkData);
    ~CSocialMessageHelper() override;
    CSocialMessageHelper(const CSocialMessageHelper&) = delete;
    CSocialMessageHelper& operator=(const CSocialMessageHelper&) = delete;

    bool CanSendMessageTo(CUserId user) override;
    bool SendMessageSelectUsers(const SSocialMessage& message) override;
    bool SendMessageToUser(CUserId user, const SSocialMessage& message) override;
    bool SendMessageToMultipleUsers(const CVector<CUserId>& users, const SSocialMessage& message) override;

    void OnGetMessageDataComplete(const SMessageDataResponse& response) override;
    void OnSendCompleted(const SSendResult& result) override;

    bool IsBusy() const { return mBusy; }

private:
    IMessageDataProvider* mDataProvider;
    IMessageSender* mSender;
    ISocialMessageTracker* mTracker;
    ISignInSourceProvider& mSignInSources;
    ICoreUserIdProvider& mCoreUserIds;
    IAppSocialUserManager& mUsers;
    ISocialMessageHelperListener& mListener;
    CVector<CUserId> mRecipients;
    CString mTitle;
    CString mMessage;
    CString mThirdText;
    CString mMessageType;
    CString mTrackingType;
    long long mMessageId = 0;
    Social::CKeyValueData mExtra;
    SignInNetwork mNetwork;
    ISocialMessageNetworkDataProvider* mNetworkData;
    bool mBusy = false;
};

// The helpers of every network: the sender and tracker by the table of the networks.
class CSocialMessageHelperFactory : public ISocialMessageHelperFactory
{
public:
    CSocialMessageHelperFactory(SApiInitData& init, const SRpcData& rpc, IAppSocialUserManager& users,
                                ITimeProvider& time, ISignInSourceProvider& signInSources, ISessionProvider& sessions,
                                ISocialMessageNetworkDataProvider* networkData = nullptr);

    ISocialMessageHelper* Create(SignInNetwork network, ICoreUserIdProvider& coreUserIds,
                                 ISocialMessageHelperListener& listener) override;

private:
    SApiInitData& mInit;
    const SRpcData& mRpc;
    IAppSocialUserManager& mUsers;
    ITimeProvider& mTime;
    ISignInSourceProvider& mSignInSources;
    ISessionProvider& mSessions;
    ISocialMessageNetworkDataProvider* mNetworkData;
};
} // namespace Morvane
