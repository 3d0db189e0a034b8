/*
 * A connection context factory joins a network's connector, its session and a friends cache into
 * one CConnectionContext, through which a sign-in is then driven. PreConnect and Connect give
 * their results later through IConnectCallback, because the connectors are themselves the
 * listeners of the backend calls they send. Answers are matched to the waiting callback by request
 * id. The friends cache has a writing side for connectors and a reading side for whoever needs the
 * user and friends, both working on the same data.
 */
#pragma once

// How one network signs in to the backend (the connectors), and what one sign-in attempt holds
// (a connection context: the network's session, its connector and a cache of its user and friends).

#include "core/SP.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/ClientInfo.h"
#include "morvane/SocialSession.h"

namespace Morvane
{
using Social::ICurrentUserListener;
using Social::IFriendsListener;

class IVelkConnector
{
public:
    enum EConnectStatus : int
    {
        EConnectStatus_NewUser = 0,
        EConnectStatus_Login = 1,
        EConnectStatus_ChangedCoreUser = 2,
        EConnectStatus_CoreUserMismatch = 3,
        EConnectStatus_WrongPassword = 4,
        EConnectStatus_FacebookError = 5,
        EConnectStatus_Cancelled = 6,
        EConnectStatus_Failed = 7,
    };

    // One connect result. The texts are valid during the callback only.
    struct SConnectData
    {
        // A record left at its defaults reads as a failure: no success, status Failed, no network,
        // core user id 0 and null texts. Code that reports a success therefore has to set every
        // field the receiver relies on.
        bool mSuccess = false;
        EConnectStatus mStatus = EConnectStatus_Failed;
        SignInNetwork mSignInNetwork = SignInNetwork_None;
        CCoreUserId mCoreUserId = 0;
        const char* mSessionKey = nullptr;
        const char* mEmail = nullptr;
        int mUnused = 0;
        bool mConsolidateTemporalCredentials = false;
        bool mTemporalCredentialsValid = false;
    };

    class IConnectCallback
    {
    public:
        virtual ~IConnectCallback() = default;
        // The pairs hold bare pointers, so copying the vector does not copy the texts.
        // CConnectionContext::SetNetWorkConnectionData takes the same type, which lets the
        // receiver pass them straight on.
        virtual void OnVelkPreConnectConnectCompleted(const CVector<CPair<const char*, const char*>>& data) = 0;
        virtual void OnVelkConnectCompleted(const SConnectData& data) = 0;
        // Carries no data, so the receiver learns neither which network finished nor whether it
        // went well.
        virtual void OnVelkUnregisterCompleted() = 0;
    };

    // The record a connector sends for any failure.
    static SConnectData Failure(SignInNetwork network);

    virtual ~IVelkConnector() = default;
    virtual SignInNetwork GetSignInNetwork() = 0;
    virtual bool CanReconnect(Social::ISession* session) = 0;
    virtual void PreConnect(IConnectCallback* callback) = 0;
    // The connectors below have pointer fields for the account, callback and session instead of
    // copies. The caller must keep these alive until the result has arrived.
    virtual void Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform,
                         Social::ISession* session, IConnectCallback* callback) = 0;
    virtual void Disconnect(Social::ISession* session, bool clearCache) = 0;
    virtual void Unregister(Social::ISession* session, IConnectCallback* callback) = 0;
};

// The reading side of the friends cache, kept apart from the writing side so that a user of the
// data cannot change it.
class ISocialNetworkFriendsProvider
{
public:
    virtual ~ISocialNetworkFriendsProvider() = default;
    virtual bool GetExternalCurrentUser(ICurrentUserListener::SCurrentUserData& user) = 0;
    virtual void GetExternalFriends(CVector<IFriendsListener::SFriendData>& friends) = 0;
};

// The writing side: a connector given only this interface can store what it read from the network
// but not read it back.
class ISocialNetworkFriendsCache
{
public:
    virtual ~ISocialNetworkFriendsCache() = default;
    virtual void SetExternalCurrentUser(const ICurrentUserListener::SCurrentUserData& user) = 0;
    virtual void SetExternalFriends(const CVector<IFriendsListener::SFriendData>& friends) = 0;
};

class IVelkConnectorFactory
{
public:
    virtual ~IVelkConnectorFactory() = default;
    // A new connector the caller owns, or null when no connector serves the network.
    virtual IVelkConnector* Create(SignInNetwork network, ISocialNetworkFriendsCache& cache,
                                   ISocialNetworkFriendsProvider& provider) = 0;
    virtual SignInSource GetSignInSource(SignInNetwork network, EPlatform platform, ESubPlatform subPlatform) = 0;
};

// Pointers are enough for the factory's fields, so the type can stay incomplete here. Code that
// deletes through them needs the full definition, which is why the factory's destructor is not
// defined inline.
class IVelkConnectApi;

// The connectors of every network. Kakao, WeChat and QQ share one connect API each, made on first
// use and kept as long as the factory; each new connector hands its context's friends store to it.
class CVelkConnectorFactory : public IVelkConnectorFactory
{
public:
    // The arguments are kept as references, and the connectors in turn keep references to the rpc
    // data, device data and install id provider. All of them must outlive the factory and each
    // connector made from it.
    CVelkConnectorFactory(SApiInitData& init, const SRpcData& rpc, const SVelkAppDeviceData& device,
                          IInstallIdProvider& installIds, ICoreUserIdProvider& users);
    ~CVelkConnectorFactory() override;
    // A copy would hold the same three connect API pointers as the original, leaving two owners
    // for each.
    CVelkConnectorFactory(const CVelkConnectorFactory&) = delete;
    CVelkConnectorFactory& operator=(const CVelkConnectorFactory&) = delete;
    IVelkConnector* Create(SignInNetwork network, ISocialNetworkFriendsCache& cache,
                           ISocialNetworkFriendsProvider& provider) override;
    SignInSource GetSignInSource(SignInNetwork network, EPlatform platform, ESubPlatform subPlatform) override;
    // The table of sign-in sources of the Facebook and account networks; 6 for any other.
    static SignInSource SignInSourceFor(SignInNetwork network, EPlatform platform, ESubPlatform subPlatform);

private:
    SApiInitData& mInit;
    const SRpcData& mRpc;
    const SVelkAppDeviceData& mDevice;
    IInstallIdProvider& mInstallIds;
    ICoreUserIdProvider& mUsers;
    IVelkConnectApi* mWechatApi = nullptr;
    IVelkConnectApi* mQqApi = nullptr;
    IVelkConnectApi* mKakaoApi = nullptr;
};

// The friends cache of one context: the network's current user and friends, as the connector
// read them.
class CSocialNetworkFriends : public ISocialNetworkFriendsProvider, public ISocialNetworkFriendsCache
{
public:
    // One shape for the current user and for friends. The texts are known by index only, so the
    // Set and Get methods must agree on which index holds which field; a change in one has to be
    // made in the other.
    struct SUserData
    {
        CString mTexts[9];
        bool mFlag1 = false;
        bool mFlag2 = false;
    };

    bool GetExternalCurrentUser(ICurrentUserListener::SCurrentUserData& user) override;
    void GetExternalFriends(CVector<IFriendsListener::SFriendData>& friends) override;
    void SetExternalCurrentUser(const ICurrentUserListener::SCurrentUserData& user) override;
    void SetExternalFriends(const CVector<IFriendsListener::SFriendData>& friends) override;

private:
    // No separate mark says whether a user was ever set: before the first SetExternalCurrentUser
    // this is a record of default texts and false flags.
    SUserData mUser;
    CVector<SUserData> mFriends;
};

// One sign-in attempt's connector, session (may be none) and friends cache; owns all three.
class CConnectionContext
{
public:
    // Takes over the three pointers, so the caller must not delete them afterwards. The session
    // may be null, but friends must not be, since GetSocialNetworkFriendsProvider dereferences it
    // unchecked.
    CConnectionContext(IVelkConnector* connector, Social::ISession* session, CSocialNetworkFriends* friends);
    ~CConnectionContext();
    // Two copies would both own, and delete, the same three objects. Share a context through SP
    // instead, as CConnectionContextFactory does.
    CConnectionContext(const CConnectionContext&) = delete;
    CConnectionContext& operator=(const CConnectionContext&) = delete;

    // Whether the context can run an attempt: it has both a connector and a session.
    bool IsUsable() const { return mConnector != nullptr && mSession != nullptr; }

    SignInNetwork GetSignInNetwork();
    // Still owned by the context: do not delete it or keep it longer than the context, and expect
    // null when there is no session.
    Social::ISession* GetSession() { return mSession; }
    void Update();
    void Disconnect(bool clearCache);
    void Unregister(IVelkConnector::IConnectCallback* callback);
    void AddSessionListener(Social::ISessionListener* listener);
    void OpenSession(const char* url, bool flag);
    void PreConnect(IVelkConnector::IConnectCallback* callback);
    void SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>& data);
    // Has no session parameter, unlike the connector's Connect, because the context already holds
    // the session that belongs to its connector.
    void Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform,
                 IVelkConnector::IConnectCallback* callback);
    void HandleUrl(const char* url);
    void HandleGotFocus();
    void HandleLostFocus();
    void HandleWillTerminate();
    // The reference is valid only as long as the context, so hold the SP while using it.
    ISocialNetworkFriendsProvider& GetSocialNetworkFriendsProvider() { return *mFriends; }

private:
    IVelkConnector* mConnector;
    Social::ISession* mSession;
    // A connector may keep a reference to this cache, as the Facebook one does in mCache, so the
    // cache must not be destroyed while the connector can still use it.
    CSocialNetworkFriends* mFriends;
};

// Builds contexts from two sources, connectors from one factory and sessions from the other. The
// friends cache has to exist before the connector, because IVelkConnectorFactory::Create takes it
// as an argument, in both its roles.
class CConnectionContextFactory
{
public:
    CConnectionContextFactory(IVelkConnectorFactory* connectors, Social::CSocialFactory* sessions);
    // Ask IsSupported beforehand, or IsUsable on the result, before starting an attempt: both a
    // connector and a session are needed.
    SP<CConnectionContext> Create(SignInNetwork network);
    // The do-nothing connector and session with an empty cache.
    SP<CConnectionContext> CreateEmpty();
    SignInSource GetSignInSource(SignInNetwork network, EPlatform platform, ESubPlatform subPlatform);
    // Whether an attempt can run for the network: a connector serves it and a session constructor
    // is registered for it.
    bool IsSupported(SignInNetwork network);

private:
    IVelkConnectorFactory* mConnectors;
    Social::CSocialFactory* mSessions;
};

// Signs in with a Facebook session and stores the network's friends in the context's cache.
// Account, session and connect callback are single fields, so they describe one connect attempt at
// a time, while mPending can hold several backend calls, each with its own callback.
class CVelkConnectorFacebook : public IVelkConnector,
                               public IAppFacebookApiConnectUsingFacebook2ResponseListener,
                               public IAppOstrelApiValidateEmailAndPasswordResponseListener,
                               public IAppFacebookApiEnableNewFacebookAPIResponseListener,
                               public Social::IFriendsListener
{
public:
    // Ties a backend call to the callback waiting for it. The defaults, id -1 and a null callback,
    // stand for no call.
    struct SCallbackData
    {
        int mRequestId = -1;
        IConnectCallback* mCallback = nullptr;
    };

    CVelkConnectorFacebook(const SApiInitData& init, const SRpcData& rpc, const SVelkAppDeviceData& device,
                           IInstallIdProvider& installIds, ISocialNetworkFriendsCache& cache);

    SignInNetwork GetSignInNetwork() override { return SignInNetwork_Facebook; }
    bool CanReconnect(Social::ISession* session) override;
    void PreConnect(IConnectCallback* callback) override;
    void Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform, Social::ISession* session,
                 IConnectCallback* callback) override;
    void Disconnect(Social::ISession* session, bool clearCache) override;
    void Unregister(Social::ISession* session, IConnectCallback* callback) override;

    void onConnectUsingFacebook2Success(int requestId, const ConnectResponse& response) override;
    void onConnectUsingFacebook2Failed(int requestId, const SRpcError& error) override;
    void onValidateEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& response) override;
    void onValidateEmailAndPasswordFailed(int requestId, const SRpcError& error) override;
    void onEnableNewFacebookAPISuccess(int requestId, bool enabled) override;
    void onEnableNewFacebookAPIFailed(int requestId, const SRpcError& error) override;
    // A friends list comes without a request id, so it cannot be looked up in mPending like the
    // backend's answers.
    void OnGetFriendsList(const CVector<SFriendData>& friends) override;
    void OnGetFriendsListFailed(const char* message) override;

    static const char* const mConnectStatusOk;

private:
    void SendConnectCall();
    void SendConnectRequest(bool temporary);
    void PreConnectDone(int requestId, bool enabled);
    // The callback of the pending call of that id, which is dropped; null when there is none.
    IConnectCallback* TakePending(int requestId);

    const SRpcData& mRpc;
    AppFacebookApi mFacebookApi;
    AppOstrelApi mOstrelApi;
    const SVelkAppDeviceData& mDevice;
    IInstallIdProvider& mInstallIds;
    ISocialNetworkFriendsCache& mCache;
    // With calls 7 and 9 waiting, TakePending(9) gives the callback of 9 and leaves 7 in the list.
    // A second answer for 9 then finds null, so no callback is answered twice for one call.
    CVector<SCallbackData> mPending;
    // Points to the caller's account, not a copy, and is null until there is one to connect with.
    const IOstrelAccount* mAccount = nullptr;
    SignInSource mSignInSource = SignInSource_Unknown;
    Social::ISession* mSession = nullptr;
    IConnectCallback* mConnectCallback = nullptr;
    // Has to be remembered here because an answer brings only its request id and the response or
    // error, not how the request was made.
    bool mUsedTemporalCredentials = false;
    // Id of the email and password check, kept apart from mPending; -1 while none has been sent.
    int mValidationId = -1;
};

// Signs in with the account alone: it has no session or friends cache field. Each call keeps its
// own callback in a list entry, so several can wait at once without overwriting each other, unlike
// the single fields of the Facebook connector.
class CVelkConnectorOstrel : public IVelkConnector,
                             public IAppOstrelApiConnectResponseListener,
                             public IAppOstrelApiValidateEmailAndPasswordResponseListener
{
public:
    CVelkConnectorOstrel(const SApiInitData& init, const SRpcData& rpc, const SVelkAppDeviceData& device,
                         IInstallIdProvider& installIds);

    SignInNetwork GetSignInNetwork() override { return SignInNetwork_Ostrel; }
    // The answer does not depend on the session, so a null one is fine here.
    bool CanReconnect(Social::ISession*) override { return true; }
    void PreConnect(IConnectCallback* callback) override;
    void Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform, Social::ISession* session,
                 IConnectCallback* callback) override;
    void Disconnect(Social::ISession*, bool) override {}
    // The callback is not called, so OnVelkUnregisterCompleted does not come from this connector
    // and nothing should wait for it.
    void Unregister(Social::ISession*, IConnectCallback*) override {}

    void onConnectSuccess(int requestId, const OstrelApiResponseDto& response) override;
    void onConnectFailed(int requestId, const SRpcError& error) override;
    void onValidateEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& response) override;
    void onValidateEmailAndPasswordFailed(int requestId, const SRpcError& error) override;

    static const char* const mConnectStatusOk;
    static const char* const mConnectStatusNewUser;
    static const char* const mConnectStatusLogin;
    static const char* const mConnectStatusErrorWrongPassword;

private:
    // A connect request on its way. The temporal mark is stored per call, since the answer itself
    // identifies only the request.
    struct SConnectCall
    {
        int mRequestId = -1;
        IConnectCallback* mCallback = nullptr;
        bool mTemporal = false;
    };
    // Holds more than SConnectCall because a connect request may still have to follow the check:
    // account, sign-in source and callback are just what SendConnectRequest needs besides its
    // temporary flag.
    struct SValidation
    {
        int mRequestId = -1;
        IConnectCallback* mCallback = nullptr;
        const IOstrelAccount* mAccount = nullptr;
        SignInSource mSignInSource = static_cast<SignInSource>(2);
    };
    // Gets everything as parameters instead of from fields, so a request can be built from the
    // arguments of Connect as well as from a stored SValidation.
    void SendConnectRequest(const IOstrelAccount& account, SignInSource source, IConnectCallback* callback,
                            bool temporary);

    const SRpcData& mRpc;
    AppOstrelApi mApi;
    const SVelkAppDeviceData& mDevice;
    IInstallIdProvider& mInstallIds;
    // Connect calls and validations wait in separate lists because their answers arrive through
    // different methods and need different data.
    CVector<SConnectCall> mConnectCalls;
    CVector<SValidation> mValidations;
};
} // namespace Morvane
