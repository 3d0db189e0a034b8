/*
 * Signs a player in and out of the backend through a social network by chaining answers that
 * arrive later. A connector reads the user and friends from the network's session, then calls its
 * connect API, which may first validate temporary credentials and then sends the network's connect
 * call. Answers travel back the same way: client listener, shared API base, pending callback,
 * connector. The session, account, friends cache and backend session data are held by address
 * across these waits, so they have to stay alive until the last answer. Kakao wraps each run in a
 * sequence object with its own state, while the Tencent connector keeps the state of its one run
 * in its own members.
 */
#pragma once

// Sign-in through Kakao, QQ and WeChat: the connect APIs that send a network's connect and
// unregister calls to the backend, the Kakao connector with its connect and unregister sequences,
// and the Tencent connector that serves QQ and WeChat.

#include "morvane/AppSocialNetworkApis.h"
#include "morvane/VelkConnectors.h"

namespace Morvane
{
class ICoreUserIdProvider;

// The answers of a connect API.
class IVelkConnectApiCallback
{
public:
    virtual ~IVelkConnectApiCallback() = default;
    // The connect call was answered; the record may still report a failure (an unknown status).
    virtual void OnConnectSuccess(const IVelkConnector::SConnectData& data) = 0;
    virtual void OnConnectFailed(const SRpcError& error) = 0;
    // Carries no request id, so a receiver can tell only which callback was called, not which call
    // is being answered.
    virtual void OnUnregisterSuccess() = 0;
    virtual void OnUnregisterFailed(const SRpcError& error) = 0;
};

// The backend calls of one social network. It keeps one pending callback: each Connect or
// Unregister replaces it and each answer clears it after calling it.
class IVelkConnectApi
{
public:
    virtual ~IVelkConnectApi() = default;
    virtual SignInNetwork GetSigninNetwork() = 0;
    // Returns the request id of the call sent (of the validation call when one goes first).
    virtual int Connect(const IOstrelAccount& account, EPlatform platform, Social::ISession* session,
                        IVelkConnectApiCallback* callback) = 0;
    // Unlike Connect it returns no request id, so the outcome can be followed only through the
    // callback.
    virtual void Unregister(IVelkConnectApiCallback* callback) = 0;
    // The callback goes away: no answer reaches it any more, and connects still waiting for their
    // validation on its behalf are dropped.
    virtual void Withdraw(IVelkConnectApiCallback* callback) = 0;
    // The friends store of the connection context being served; the friend ids come from it.
    virtual void SetFriendsProvider(ISocialNetworkFriendsProvider* friends) = 0;
    virtual SignInSource GetSignInSource(EPlatform platform) = 0;
};

// What the three networks' connect APIs share: the check of the account's temporary credentials,
// the pending callback, the answer's status table and the unregister call.
class CVelkConnectApiBase : public IVelkConnectApi,
                            public IAppOstrelApiValidateEmailAndPasswordResponseListener
{
public:
    // All that is needed to take up a connect again once its validation is answered. The answer
    // brings only a request id and a response, so everything else about the connect has to wait
    // here.
    struct SValidateCredentialsCallbackData
    {
        // Generated request ids count up from 1, so -1 stands for a record that is not yet tied to
        // a call.
        int mRequestId = -1;
        // Kept as an address, not a copy: the account given to Connect must still exist when the
        // validation answer arrives.
        const IOstrelAccount* mAccount = nullptr;
        EPlatform mPlatform{};
        Social::ISession* mSession = nullptr;
        // Held by value, so the ids gathered for this connect do not depend on what happens to the
        // friends store during the wait.
        CVector<CString> mFriendIds;
        // Each waiting connect has its own callback, which lets Withdraw pick out the records of
        // one caller and leave the others.
        IVelkConnectApiCallback* mCallback = nullptr;
    };

    SignInNetwork GetSigninNetwork() override { return mNetwork; }
    int Connect(const IOstrelAccount& account, EPlatform platform, Social::ISession* session,
                IVelkConnectApiCallback* callback) override;
    void Unregister(IVelkConnectApiCallback* callback) override;
    void Withdraw(IVelkConnectApiCallback* callback) override;
    // Only swaps the pointer. An API shared by several connection contexts therefore has to be
    // given the right store before the connect that reads from it.
    void SetFriendsProvider(ISocialNetworkFriendsProvider* friends) override { mFriends = friends; }
    SignInSource GetSignInSource(EPlatform platform) override { return SignInSourceFor(platform); }
    // The lookup behind GetSignInSource, without a virtual call and usable on a const object. Its
    // table has entries for platform values 0 to 4 only.
    SignInSource SignInSourceFor(EPlatform platform) const;

    // The request id links the answer to its record in mValidations, since several validations can
    // be open together.
    void onValidateEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& response) override;
    void onValidateEmailAndPasswordFailed(int requestId, const SRpcError& error) override;

    static const char* const mValidationStatusOk;

protected:
    // sources: the sign-in source of the platforms 0 to 4.
    CVelkConnectApiBase(SignInNetwork network, const int (&sources)[5], const SApiInitData& init,
                        const SRpcData& rpc, const SVelkAppDeviceData& device, IInstallIdProvider* installIds,
                        ICoreUserIdProvider* users, ISocialNetworkFriendsProvider* friends);

    // The arguments of one connect call, gathered so that each network's client can pick the ones
    // it takes. The texts, session and friend list are borrowed pointers, so an implementation of
    // SendConnect that needs them after it returns has to copy them.
    struct SConnectParameters
    {
        const char* mEmail = nullptr;
        const char* mPassword = nullptr;
        const char* mCountryCode = nullptr;
        const char* mLocale = nullptr;
        SignInSource mSignInSource = SignInSource_Unknown;
        const char* mInstallId = nullptr;
        const char* mTimeZone = nullptr;
        Social::ISession* mSession = nullptr;
        const CVector<CString>* mFriendIds = nullptr;
    };
    // Sends the network's connect call; answers its request id.
    virtual int SendConnect(const SConnectParameters& parameters) = 0;
    // Receives the user id and session key as arguments, so a network class needs no access to the
    // private user provider.
    virtual int SendUnregister(CCoreUserId coreUserId, const char* sessionKey) = 0;

    // The network's answers.
    void ConnectAnswered(const ConnectResponse& response);
    void ConnectFailed(const SRpcError& error);
    // Takes a pointer where ConnectFailed takes a reference, because one method serves both
    // outcomes and a success has no error to pass.
    void UnregisterAnswered(const SRpcError* error);

    // A reference to the shared session data, so a key renewed after construction is seen by the
    // next call. It is protected because the network classes send with it too.
    const SRpcData& mRpc;

private:
    // The friend ids come in as an argument instead of being read from mFriends here, so a connect
    // resumed from a validation record can use the list stored in that record.
    int ConnectWithCredentials(const IOstrelAccount& account, EPlatform platform, Social::ISession* session,
                               const CVector<CString>& friendIds, bool useTemporary);
    IVelkConnectApiCallback* TakeCallback();

    SignInNetwork mNetwork;
    // Sign-in sources indexed by platform value. The constructor takes a reference to an array of
    // exactly five, so a table of another length does not compile.
    int mSources[5];
    // The client for the credential check only; the network's own connect and unregister calls go
    // through the client in the derived class.
    AppOstrelApi mOstrelApi;
    const SVelkAppDeviceData& mDevice;
    IInstallIdProvider* mInstallIds;
    ICoreUserIdProvider* mUsers;
    ISocialNetworkFriendsProvider* mFriends;
    // One slot for connect and unregister together, null when nothing is pending. A caller that
    // wants both answers has to wait for the first before starting the second call.
    IVelkConnectApiCallback* mCallback = nullptr;
    bool mTemporalCredentialsInUse = false;
    // A list, where mCallback is a single slot: connects that are still being validated have not
    // reached the network call and can wait side by side.
    CVector<SValidateCredentialsCallbackData> mValidations;
};

// What a Kakao session's GetAccessInfo answers.
class CKakaoAccessInfo : public Social::IAccessInfo
{
public:
    // Points into this object, so the text is valid only while the object lives and its token is
    // unchanged.
    const char* GetAccessToken() const override { return mAccessToken.mText; }
    // This and the other plain fields have no accessor, so code holding a Social::IAccessInfo
    // needs the concrete type to read them.
    CString mKakaoUserId;
    CString mAccessToken;
    CString mHashedKakaoUserId;
    long long mClientId = 0;
};

// What a QQ or WeChat session's GetAccessInfo answers.
class CTencentAccessInfo : public Social::IAccessInfo
{
public:
    const char* GetAccessToken() const override { return mAccessToken.mText; }
    CString mOpenId;
    CString mAccessToken;
    CString mNickName;
    CString mGender;
    CString mPictureSmall;
    CString mPictureMiddle;
    CString mPictureLarge;
    CString mProvince;
    CString mCity;
};

// Supplies the two sends the base leaves open and is itself the listener of the Kakao client. The
// base offers ConnectAnswered, ConnectFailed and UnregisterAnswered as the common end of those
// answers.
class CKakaoVelkConnectApi : public CVelkConnectApiBase,
                             public IAppKakaoApiConnect3ResponseListener,
                             public IAppKakaoApiUnregisterResponseListener
{
public:
    CKakaoVelkConnectApi(const SApiInitData& init, const SRpcData& rpc, const SVelkAppDeviceData& device,
                         IInstallIdProvider* installIds, ICoreUserIdProvider* users,
                         ISocialNetworkFriendsProvider* friends);
    // Static, so the source for a platform can be found without building an API and its clients.
    static SignInSource SignInSourceOf(EPlatform platform);

    void onConnect3Success(int requestId, const KakaoResponse& response) override;
    void onConnect3Failed(int requestId, const SRpcError& error) override;
    void onUnregisterSuccess(int requestId) override;
    void onUnregisterFailed(int requestId, const SRpcError& error) override;

protected:
    int SendConnect(const SConnectParameters& parameters) override;
    int SendUnregister(CCoreUserId coreUserId, const char* sessionKey) override;

private:
    AppKakaoApi mApi;
};

// The connect API of QQ (AppQqApi) or WeChat (AppWechatApi).
template <typename TClient, typename TResponse>
class CTencentVelkConnectApi : public CVelkConnectApiBase,
                               public IAppTencentApiConnectResponseListener<TResponse>,
                               public IAppSocialApiUnregisterResponseListener
{
public:
    // Network and source table are parameters here because the template is shared; the QQ and
    // WeChat classes take neither from their callers.
    CTencentVelkConnectApi(SignInNetwork network, const int (&sources)[5], const SApiInitData& init,
                           const SRpcData& rpc, const SVelkAppDeviceData& device,
                           IInstallIdProvider* installIds, ICoreUserIdProvider* users,
                           ISocialNetworkFriendsProvider* friends);

    // The response type differs per network, which is why the listener interface is a template
    // too; the unregister answers carry no data and share one plain interface.
    void onConnectSuccess(int requestId, const TResponse& response) override;
    void onConnectFailed(int requestId, const SRpcError& error) override;
    void onUnregisterSuccess(int requestId) override;
    void onUnregisterFailed(int requestId, const SRpcError& error) override;

protected:
    int SendConnect(const SConnectParameters& parameters) override;
    int SendUnregister(CCoreUserId coreUserId, const char* sessionKey) override;

private:
    TClient mApi;
};

// Fixes the client and response types and the network's constants; sending and answering are
// inherited from the template.
class CQQVelkConnectApi : public CTencentVelkConnectApi<AppQqApi, QqResponseDto>
{
public:
    CQQVelkConnectApi(const SApiInitData& init, const SRpcData& rpc, const SVelkAppDeviceData& device,
                      IInstallIdProvider* installIds, ICoreUserIdProvider* users,
                      ISocialNetworkFriendsProvider* friends);
    static SignInSource SignInSourceOf(EPlatform platform);
};

class CWechatVelkConnectApi : public CTencentVelkConnectApi<AppWechatApi, WechatResponseDto>
{
public:
    CWechatVelkConnectApi(const SApiInitData& init, const SRpcData& rpc, const SVelkAppDeviceData& device,
                          IInstallIdProvider* installIds, ICoreUserIdProvider* users,
                          ISocialNetworkFriendsProvider* friends);
    static SignInSource SignInSourceOf(EPlatform platform);
};

// One step sequence of the Kakao connector.
class IKakaoSequence
{
public:
    class ISequenceCallback
    {
    public:
        virtual ~ISequenceCallback() = default;
        // Names the finished sequence by id, so the receiver can find it among several that are
        // running.
        virtual void OnSequenceDone(int id) = 0;
    };
    // Sequences are held through this interface, so deleting one by such a pointer needs the
    // virtual destructor.
    virtual ~IKakaoSequence() = default;
    virtual void Run() = 0;
    // Not a promise that the work stops: the connect sequence has a cancelled state, the
    // unregister sequence ignores the call.
    virtual void Cancel() = 0;
    virtual int GetId() = 0;
};

// Reads the Kakao user and friends from the session into the friends cache, then connects.
class CKakaoConnectSequence : public IKakaoSequence,
                              public IVelkConnectApiCallback,
                              public Social::ICurrentUserListener,
                              public Social::IFriendsListener
{
public:
    // The waiting states follow the order of the steps: user, friends, backend. At most one answer
    // is awaited at a time, and the state tells which.
    enum EState
    {
        EState_Idle = 0,
        EState_WaitingForCurrentUser = 1,
        EState_WaitingForFriends = 2,
        EState_WaitingForBackend = 3,
        // Distinct from idle, so a sequence that was stopped can be told from one that has not yet
        // run.
        EState_Cancelled = 4,
    };

    // Account and session are stored as pointers and are needed again at the backend step, after
    // two reads from the session, so both must outlive those waits.
    CKakaoConnectSequence(IVelkConnectApi* api, const IOstrelAccount* account,
                          ISocialNetworkFriendsCache* cache, EPlatform platform, Social::ISession* session,
                          IVelkConnector::IConnectCallback* callback, ISequenceCallback* sequenceCallback,
                          int id);
    ~CKakaoConnectSequence() override;

    void Run() override;
    void Cancel() override;
    int GetId() override { return mId; }
    EState GetState() const { return mState; }

    void OnConnectSuccess(const IVelkConnector::SConnectData& data) override;
    void OnConnectFailed(const SRpcError& error) override;
    // Empty because the shared callback interface demands it; this sequence sends no unregister
    // call.
    void OnUnregisterSuccess() override {}
    void OnUnregisterFailed(const SRpcError&) override {}
    void OnGetCurrentUser(const SCurrentUserData& user) override;
    void OnGetCurrentUserFailed(const char* message) override;
    void OnGetFriendsList(const CVector<SFriendData>& friends) override;
    void OnGetFriendsListFailed(const char* message) override;

private:
    void FriendsStep();
    void BackendStep();
    void Finish();
    void ReportFailure();
    void StopListening();

    IVelkConnectApi* mApi;
    const IOstrelAccount* mAccount;
    ISocialNetworkFriendsCache* mCache;
    EPlatform mPlatform;
    Social::ISession* mSession;
    IVelkConnector::IConnectCallback* mCallback;
    ISequenceCallback* mSequenceCallback;
    int mId;
    EState mState = EState_Idle;
};

// A single call with a single answer, so it keeps no state and needs neither account nor session.
class CKakaoUnregisterSequence : public IKakaoSequence, public IVelkConnectApiCallback
{
public:
    CKakaoUnregisterSequence(IVelkConnectApi* api, IVelkConnector::IConnectCallback* callback,
                             ISequenceCallback* sequenceCallback, int id);
    ~CKakaoUnregisterSequence() override;

    void Run() override;
    // An unregister is left to run to its answer once started.
    void Cancel() override {}
    int GetId() override { return mId; }

    void OnConnectSuccess(const IVelkConnector::SConnectData&) override {}
    void OnConnectFailed(const SRpcError&) override {}
    void OnUnregisterSuccess() override;
    void OnUnregisterFailed(const SRpcError& error) override;

private:
    IVelkConnectApi* mApi;
    IVelkConnector::IConnectCallback* mCallback;
    ISequenceCallback* mSequenceCallback;
    int mId;
};

class CVelkConnectorKakao : public IVelkConnector, public IKakaoSequence::ISequenceCallback
{
public:
    CVelkConnectorKakao(IVelkConnectApi* api, ISocialNetworkFriendsCache& cache);
    ~CVelkConnectorKakao() override;

    SignInNetwork GetSignInNetwork() override { return mApi->GetSigninNetwork(); }
    // False for every session, so a returning player has to go through Connect again.
    bool CanReconnect(Social::ISession*) override { return false; }
    void PreConnect(IConnectCallback* callback) override;
    void Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform,
                 Social::ISession* session, IConnectCallback* callback) override;
    void Disconnect(Social::ISession* session, bool clearCache) override;
    void Unregister(Social::ISession* session, IConnectCallback* callback) override;
    void OnSequenceDone(int id) override;

    // Counts connect and unregister sequences alike, as both sit in the same list.
    int GetRunningSequences() const { return mSequences.GetSize(); }

private:
    IVelkConnectApi* mApi;
    ISocialNetworkFriendsCache& mCache;
    // Numbers the sequences, separately from the backend's request ids: the first sequence is 1
    // even if request 1 belongs to some other call.
    CIdGenerator mIds;
    CVector<IKakaoSequence*> mSequences;
};

// QQ and WeChat: reads the user and friends from the session, then lets the network's connect API
// sign in.
class CVelkConnectorTencent : public IVelkConnector,
                              public IVelkConnectApiCallback,
                              public Social::IFriendsListener,
                              public Social::ICurrentUserListener
{
public:
    CVelkConnectorTencent(IVelkConnectApi* api, ISocialNetworkFriendsCache& cache);
    ~CVelkConnectorTencent() override;

    // Asked from the API, which is how one connector class can serve both QQ and WeChat.
    SignInNetwork GetSignInNetwork() override { return mApi->GetSigninNetwork(); }
    bool CanReconnect(Social::ISession*) override { return false; }
    void PreConnect(IConnectCallback* callback) override;
    void Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform,
                 Social::ISession* session, IConnectCallback* callback) override;
    void Disconnect(Social::ISession* session, bool clearCache) override;
    void Unregister(Social::ISession* session, IConnectCallback* callback) override;

    void OnConnectSuccess(const SConnectData& data) override;
    void OnConnectFailed(const SRpcError& error) override;
    void OnUnregisterSuccess() override;
    void OnUnregisterFailed(const SRpcError& error) override;
    void OnGetCurrentUser(const SCurrentUserData& user) override;
    void OnGetCurrentUserFailed(const char* message) override;
    void OnGetFriendsList(const CVector<SFriendData>& friends) override;
    void OnGetFriendsListFailed(const char* message) override;

private:
    // Needs no arguments because Connect's account, platform and session wait in the members
    // below.
    void FriendsRead();

    // Connect and unregister have separate slots, so each outcome can go to its own caller. There
    // is room for one of each, whereas every Kakao sequence carries its own callback.
    IConnectCallback* mConnectCallback = nullptr;
    IConnectCallback* mUnregisterCallback = nullptr;
    const IOstrelAccount* mAccount = nullptr;
    EPlatform mPlatform{};
    Social::ISession* mSession = nullptr;
    IVelkConnectApi* mApi;
    ISocialNetworkFriendsCache& mCache;
};
} // namespace Morvane
