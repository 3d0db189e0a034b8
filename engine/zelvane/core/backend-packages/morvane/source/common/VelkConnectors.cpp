#include "morvane/VelkConnectors.h"

#include "core/Log.h"
#include "morvane/SocialConnectApis.h"

#include <cstring>

namespace Morvane
{
namespace
{
bool Equal(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// Stands in while nobody is signed in: does nothing and never answers.
class CNullConnector : public IVelkConnector
{
public:
    SignInNetwork GetSignInNetwork() override { return SignInNetwork_None; }
    bool CanReconnect(Social::ISession*) override { return false; }
    void PreConnect(IConnectCallback*) override {}
    void Connect(const IOstrelAccount&, EPlatform, ESubPlatform, Social::ISession*, IConnectCallback*) override {}
    void Disconnect(Social::ISession*, bool) override {}
    void Unregister(Social::ISession*, IConnectCallback*) override {}
};

class CNullSession : public Social::ISession
{
public:
    void AddSessionListener(Social::ISessionListener*) override {}
    void RemoveSessionListener(Social::ISessionListener*) override {}
    void SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>&) override {}
    void Open(const char*, bool) override {}
    void Close(ECloseActionUser, ECloseActionCache) override {}
    void Poll() override {}
    Social::IDialog* GetDialog() override { return nullptr; }
    Social::IPosting* GetPosting() override { return nullptr; }
    Social::ICurrentUser* GetCurrentUser() override { return nullptr; }
    Social::IFriends* GetFriends() override { return nullptr; }
    Social::IInvitableFriends* GetInvitableFriends() override { return nullptr; }
    Social::IMessagePolling* GetMessagePolling() override { return nullptr; }
    Social::IPermission* GetPermission() override { return nullptr; }
    int GetState() override { return EState_Unusable; }
    const Social::IAccessInfo* GetAccessInfo() const override { return nullptr; }
    const char* GetSdkVersion() override { return ""; }
    const char* GetSocialNetworkDescription() override { return ""; }
    bool HandleUrl(const char*) override { return false; }
    void HandleAppGotFocus() override {}
    void HandleAppLostFocus() override {}
    void HandleAppWillTerminate() override {}
};

const char* const kStatusLogin = "LOGIN";
const char* const kStatusNewUser = "NEW_USER";
const char* const kStatusChangedCoreUser = "CHANGED_CORE_USER";
const char* const kStatusCoreUserMismatch = "CORE_USER_MISMATCH";
const char* const kStatusWrongPassword = "ERR_WRONG_PASSWORD";
const char* const kStatusFacebookError = "ERR_FACEBOOK";
} // namespace

IVelkConnector::SConnectData IVelkConnector::Failure(SignInNetwork network)
{
    SConnectData data;
    data.mSignInNetwork = network;
    return data;
}

// ---- connector factory ----

CVelkConnectorFactory::CVelkConnectorFactory(SApiInitData& init, const SRpcData& rpc,
                                             const SVelkAppDeviceData& device, IInstallIdProvider& installIds,
                                             ICoreUserIdProvider& users)
    : mInit(init), mRpc(rpc), mDevice(device), mInstallIds(installIds), mUsers(users)
{
}

CVelkConnectorFactory::~CVelkConnectorFactory()
{
    delete mWechatApi;
    delete mQqApi;
    delete mKakaoApi;
}

IVelkConnector* CVelkConnectorFactory::Create(SignInNetwork network, ISocialNetworkFriendsCache& cache,
                                              ISocialNetworkFriendsProvider& provider)
{
    // The shared API reads the friends of the context it serves now, never a released one.
    const auto shared = [&](IVelkConnectApi*& api, auto make) {
        if (api == nullptr)
            api = make();
        api->SetFriendsProvider(&provider);
        return api;
    };
    switch (network)
    {
    case SignInNetwork_Facebook:
        return new CVelkConnectorFacebook(mInit, mRpc, mDevice, mInstallIds, cache);
    case SignInNetwork_Ostrel:
        return new CVelkConnectorOstrel(mInit, mRpc, mDevice, mInstallIds);
    case SignInNetwork_Kakao:
        return new CVelkConnectorKakao(
            shared(mKakaoApi, [&] {
                return new CKakaoVelkConnectApi(mInit, mRpc, mDevice, &mInstallIds, &mUsers, &provider);
            }),
            cache);
    case SignInNetwork_WeChat:
        return new CVelkConnectorTencent(
            shared(mWechatApi, [&] {
                return new CWechatVelkConnectApi(mInit, mRpc, mDevice, &mInstallIds, &mUsers, &provider);
            }),
            cache);
    case SignInNetwork_QQ:
        return new CVelkConnectorTencent(
            shared(mQqApi, [&] {
                return new CQQVelkConnectApi(mInit, mRpc, mDevice, &mInstallIds, &mUsers, &provider);
            }),
            cache);
    default:
        return nullptr;
    }
}

SignInSource CVelkConnectorFactory::GetSignInSource(SignInNetwork network, EPlatform platform,
                                                    ESubPlatform subPlatform)
{
    return SignInSourceFor(network, platform, subPlatform);
}

SignInSource CVelkConnectorFactory::SignInSourceFor(SignInNetwork network, EPlatform platform,
                                                    ESubPlatform subPlatform)
{
    const int p = static_cast<int>(platform);
    const int sub = static_cast<int>(subPlatform);
    int source = SignInSource_Unknown;
    if (network == SignInNetwork_Kakao)
        return CKakaoVelkConnectApi::SignInSourceOf(platform);
    if (network == SignInNetwork_WeChat)
        return CWechatVelkConnectApi::SignInSourceOf(platform);
    if (network == SignInNetwork_QQ)
        return CQQVelkConnectApi::SignInSourceOf(platform);
    if (network == SignInNetwork_Facebook)
    {
        if (p >= 2 && p <= 4)
            source = 21;
        else if (p == 1)
            source = sub == 1 ? 18 : 3;
        else if (p == 0)
            source = 1;
    }
    else if (network == SignInNetwork_Ostrel)
    {
        if (p >= 2 && p <= 4)
            source = 22;
        else if (p == 1)
            source = sub == 0 ? 8 : sub == 1 ? 17 : sub == 2 ? 26 : 6;
        else if (p == 0)
            source = sub == 2 ? 24 : sub == 0 ? 7 : 6;
    }
    return static_cast<SignInSource>(source);
}

// ---- friends cache ----

bool CSocialNetworkFriends::GetExternalCurrentUser(ICurrentUserListener::SCurrentUserData& user)
{
    if (mUser.mTexts[0].mText == nullptr)
        return false;
    for (int i = 0; i < 9; ++i)
        user.mTexts[i] = mUser.mTexts[i].mText;
    user.mFlag1 = mUser.mFlag1;
    user.mPlaysApp = mUser.mFlag2;
    return true;
}

void CSocialNetworkFriends::GetExternalFriends(CVector<IFriendsListener::SFriendData>& friends)
{
    for (const SUserData& stored : mFriends)
    {
        IFriendsListener::SFriendData data;
        data.mId = stored.mTexts[0].mText;
        data.mFirstName = stored.mTexts[1].mText;
        data.mPicture = stored.mTexts[2].mText;
        data.mFourth = stored.mTexts[8].mText;
        data.mFlag1 = stored.mFlag1;
        data.mPlaysApp = stored.mFlag2;
        friends.PushBack(data);
    }
}

void CSocialNetworkFriends::SetExternalCurrentUser(const ICurrentUserListener::SCurrentUserData& user)
{
    for (int i = 0; i < 7; ++i)
        mUser.mTexts[i] = user.mTexts[i];
    mUser.mTexts[7] = static_cast<const char*>(nullptr);
    mUser.mTexts[8] = user.mTexts[8];
    mUser.mFlag1 = user.mFlag1;
    mUser.mFlag2 = user.mPlaysApp;
}

void CSocialNetworkFriends::SetExternalFriends(const CVector<IFriendsListener::SFriendData>& friends)
{
    mFriends.Clear();
    for (const IFriendsListener::SFriendData& data : friends)
    {
        SUserData stored;
        stored.mTexts[0] = data.mId;
        stored.mTexts[1] = data.mFirstName;
        stored.mTexts[2] = data.mPicture;
        stored.mTexts[8] = data.mFourth;
        stored.mFlag1 = data.mFlag1;
        stored.mFlag2 = data.mPlaysApp;
        mFriends.PushBack(stored);
    }
}

// ---- contexts ----

CConnectionContext::CConnectionContext(IVelkConnector* connector, Social::ISession* session,
                                       CSocialNetworkFriends* friends)
    : mConnector(connector), mSession(session), mFriends(friends)
{
}

CConnectionContext::~CConnectionContext()
{
    delete mConnector;
    delete mSession;
    delete mFriends;
}

SignInNetwork CConnectionContext::GetSignInNetwork()
{
    return mConnector != nullptr ? mConnector->GetSignInNetwork() : SignInNetwork_None;
}

void CConnectionContext::Update()
{
    if (mSession != nullptr)
        mSession->Poll();
}

void CConnectionContext::Disconnect(bool clearCache)
{
    if (IsUsable())
        mConnector->Disconnect(mSession, clearCache);
}

void CConnectionContext::Unregister(IVelkConnector::IConnectCallback* callback)
{
    if (IsUsable())
        mConnector->Unregister(mSession, callback);
}

void CConnectionContext::AddSessionListener(Social::ISessionListener* listener)
{
    if (mSession != nullptr)
        mSession->AddSessionListener(listener);
}

void CConnectionContext::OpenSession(const char* url, bool flag)
{
    if (mSession != nullptr)
        mSession->Open(url, flag);
}

void CConnectionContext::PreConnect(IVelkConnector::IConnectCallback* callback)
{
    if (IsUsable())
        mConnector->PreConnect(callback);
}

void CConnectionContext::SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>& data)
{
    if (mSession != nullptr)
        mSession->SetNetWorkConnectionData(data);
}

void CConnectionContext::Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform,
                                 IVelkConnector::IConnectCallback* callback)
{
    if (IsUsable())
        mConnector->Connect(account, platform, subPlatform, mSession, callback);
}

void CConnectionContext::HandleUrl(const char* url)
{
    if (mSession != nullptr)
        mSession->HandleUrl(url);
}

void CConnectionContext::HandleGotFocus()
{
    if (mSession != nullptr)
        mSession->HandleAppGotFocus();
}

void CConnectionContext::HandleLostFocus()
{
    if (mSession != nullptr)
        mSession->HandleAppLostFocus();
}

void CConnectionContext::HandleWillTerminate()
{
    if (mSession != nullptr)
        mSession->HandleAppWillTerminate();
}

CConnectionContextFactory::CConnectionContextFactory(IVelkConnectorFactory* connectors,
                                                     Social::CSocialFactory* sessions)
    : mConnectors(connectors), mSessions(sessions)
{
}

SP<CConnectionContext> CConnectionContextFactory::Create(SignInNetwork network)
{
    CSocialNetworkFriends* friends = new CSocialNetworkFriends();
    IVelkConnector* connector = mConnectors->Create(network, *friends, *friends);
    Social::ISocialConstructor* constructor = mSessions->Find(network);
    Social::ISession* session = constructor != nullptr ? constructor->CreateSession() : nullptr;
    return SP<CConnectionContext>(new CConnectionContext(connector, session, friends));
}

SP<CConnectionContext> CConnectionContextFactory::CreateEmpty()
{
    return SP<CConnectionContext>(new CConnectionContext(new CNullConnector(), new CNullSession(),
                                                         new CSocialNetworkFriends()));
}

SignInSource CConnectionContextFactory::GetSignInSource(SignInNetwork network, EPlatform platform,
                                                        ESubPlatform subPlatform)
{
    return mConnectors->GetSignInSource(network, platform, subPlatform);
}

bool CConnectionContextFactory::IsSupported(SignInNetwork network)
{
    if (mSessions->Find(network) == nullptr)
        return false;
    CSocialNetworkFriends friends;
    IVelkConnector* connector = mConnectors->Create(network, friends, friends);
    delete connector;
    return connector != nullptr;
}

// ---- Facebook connector ----

const char* const CVelkConnectorFacebook::mConnectStatusOk = "OK";

CVelkConnectorFacebook::CVelkConnectorFacebook(const SApiInitData& init, const SRpcData& rpc,
                                               const SVelkAppDeviceData& device, IInstallIdProvider& installIds,
                                               ISocialNetworkFriendsCache& cache)
    : mRpc(rpc), mFacebookApi(init), mOstrelApi(init), mDevice(device), mInstallIds(installIds), mCache(cache)
{
}

bool CVelkConnectorFacebook::CanReconnect(Social::ISession* session)
{
    return session != nullptr && session->GetState() == Social::ISession::EState_Open &&
           session->GetAccessInfo() != nullptr;
}

void CVelkConnectorFacebook::PreConnect(IConnectCallback* callback)
{
    const int id = mFacebookApi.enableNewFacebookAPI(mRpc, mInstallIds.GetInstallId(), mDevice.mBuildString.mText, *this);
    mPending.PushBack(SCallbackData{id, callback});
}

void CVelkConnectorFacebook::onEnableNewFacebookAPISuccess(int requestId, bool enabled) { PreConnectDone(requestId, enabled); }

void CVelkConnectorFacebook::onEnableNewFacebookAPIFailed(int requestId, const SRpcError&) { PreConnectDone(requestId, false); }

void CVelkConnectorFacebook::PreConnectDone(int requestId, bool enabled)
{
    IConnectCallback* callback = TakePending(requestId);
    if (callback == nullptr)
        return;
    CVector<CPair<const char*, const char*>> data;
    data.PushBack(CPair<const char*, const char*>{"facebook_api", enabled ? "2.1" : "1.0"});
    callback->OnVelkPreConnectConnectCompleted(data);
}

IVelkConnector::IConnectCallback* CVelkConnectorFacebook::TakePending(int requestId)
{
    for (int i = 0; i < mPending.GetSize(); ++i)
    {
        if (mPending[i].mRequestId == requestId)
        {
            IConnectCallback* callback = mPending[i].mCallback;
            mPending.RemoveAt(i);
            return callback;
        }
    }
    return nullptr;
}

void CVelkConnectorFacebook::Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform,
                                     Social::ISession* session, IConnectCallback* callback)
{
    mAccount = &account;
    mSignInSource = CVelkConnectorFactory::SignInSourceFor(SignInNetwork_Facebook, platform, subPlatform);
    mSession = session;
    mConnectCallback = callback;
    mCache.SetExternalFriends(CVector<SFriendData>());
    Social::IFriends* friends = session != nullptr ? session->GetFriends() : nullptr;
    if (friends != nullptr)
    {
        friends->AddFriendsListener(this);
        friends->RequestFriends();
    }
}

void CVelkConnectorFacebook::OnGetFriendsList(const CVector<SFriendData>& friends)
{
    mCache.SetExternalFriends(friends);
    SendConnectCall();
}

void CVelkConnectorFacebook::OnGetFriendsListFailed(const char*) { SendConnectCall(); }

void CVelkConnectorFacebook::SendConnectCall()
{
    Social::IFriends* friends = mSession != nullptr ? mSession->GetFriends() : nullptr;
    if (friends != nullptr)
        friends->RemoveFriendsListener(this);
    if (mAccount != nullptr && mAccount->HasTemporalCredentials())
    {
        mValidationId =
            mOstrelApi.validateEmailAndPassword(mRpc, mAccount->GetTemporalEmail(), mAccount->GetTemporalPassword(), *this);
        return;
    }
    SendConnectRequest(false);
}

void CVelkConnectorFacebook::onValidateEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& response)
{
    if (requestId != mValidationId)
        return;
    mValidationId = -1;
    SendConnectRequest(Equal(response.GetStatus(), mConnectStatusOk));
}

void CVelkConnectorFacebook::onValidateEmailAndPasswordFailed(int requestId, const SRpcError&)
{
    if (requestId != mValidationId)
        return;
    mValidationId = -1;
    if (mConnectCallback != nullptr)
        mConnectCallback->OnVelkConnectCompleted(Failure(SignInNetwork_Facebook));
}

void CVelkConnectorFacebook::SendConnectRequest(bool temporary)
{
    const Social::IAccessInfo* access = mSession != nullptr ? mSession->GetAccessInfo() : nullptr;
    if (access == nullptr || mAccount == nullptr)
    {
        // An open session without a token cannot sign in; the attempt ends as a failure.
        ZV_LOG_WARNING("backend", "Facebook sign-in without an access token; failed");
        if (mConnectCallback != nullptr)
            mConnectCallback->OnVelkConnectCompleted(Failure(SignInNetwork_Facebook));
        return;
    }
    const char* email = temporary ? mAccount->GetTemporalEmail() : mAccount->GetUserEmail();
    const char* password = temporary ? mAccount->GetTemporalPassword() : mAccount->GetUserPassword();
    const int id = mFacebookApi.connectUsingFacebook2(mRpc, email, password, access->GetAccessToken(), true,
                                                      mDevice.mCountryCode.mText, mDevice.mLocale.mText,
                                                      mSignInSource, mInstallIds.GetInstallId(), "", *this);
    mUsedTemporalCredentials = temporary;
    mPending.PushBack(SCallbackData{id, mConnectCallback});
}

void CVelkConnectorFacebook::onConnectUsingFacebook2Success(int requestId, const ConnectResponse& response)
{
    SConnectData data;
    data.mSignInNetwork = SignInNetwork_Facebook;
    data.mCoreUserId = response.GetCoreUserId();
    data.mSessionKey = response.GetSessionKey();
    data.mEmail = response.GetEmail();
    const char* status = response.GetStatus();
    data.mSuccess = true;
    if (Equal(status, kStatusLogin))
        data.mStatus = EConnectStatus_Login;
    else if (Equal(status, kStatusNewUser))
        data.mStatus = EConnectStatus_NewUser;
    else if (Equal(status, kStatusChangedCoreUser))
        data.mStatus = EConnectStatus_ChangedCoreUser;
    else if (Equal(status, kStatusCoreUserMismatch))
        data.mStatus = EConnectStatus_CoreUserMismatch;
    else
    {
        data.mSuccess = false;
        data.mStatus = Equal(status, kStatusWrongPassword)   ? EConnectStatus_WrongPassword
                       : Equal(status, kStatusFacebookError) ? EConnectStatus_FacebookError
                                                             : EConnectStatus_Failed;
    }
    // An answer the client does not know is a server-side error: the credentials stay as they are.
    data.mConsolidateTemporalCredentials = data.mStatus != EConnectStatus_Failed;
    data.mTemporalCredentialsValid = data.mSuccess && mUsedTemporalCredentials;
    IConnectCallback* callback = TakePending(requestId);
    if (callback != nullptr)
        callback->OnVelkConnectCompleted(data);
}

void CVelkConnectorFacebook::onConnectUsingFacebook2Failed(int requestId, const SRpcError&)
{
    IConnectCallback* callback = TakePending(requestId);
    if (callback != nullptr)
        callback->OnVelkConnectCompleted(Failure(SignInNetwork_Facebook));
}

void CVelkConnectorFacebook::Disconnect(Social::ISession* session, bool clearCache)
{
    if (session != nullptr)
        session->Close(Social::ISession::ECloseActionUser_Disconnect,
                       clearCache ? Social::ISession::ECloseActionCache_Clear : Social::ISession::ECloseActionCache_Keep);
}

void CVelkConnectorFacebook::Unregister(Social::ISession* session, IConnectCallback* callback)
{
    if (session != nullptr)
        session->Close(Social::ISession::ECloseActionUser_Leave, Social::ISession::ECloseActionCache_Clear);
    if (callback != nullptr)
        callback->OnVelkUnregisterCompleted();
}

// ---- account-network connector ----

const char* const CVelkConnectorOstrel::mConnectStatusOk = "OK";
const char* const CVelkConnectorOstrel::mConnectStatusNewUser = kStatusNewUser;
const char* const CVelkConnectorOstrel::mConnectStatusLogin = kStatusLogin;
const char* const CVelkConnectorOstrel::mConnectStatusErrorWrongPassword = kStatusWrongPassword;

CVelkConnectorOstrel::CVelkConnectorOstrel(const SApiInitData& init, const SRpcData& rpc,
                                           const SVelkAppDeviceData& device, IInstallIdProvider& installIds)
    : mRpc(rpc), mApi(init), mDevice(device), mInstallIds(installIds)
{
}

void CVelkConnectorOstrel::PreConnect(IConnectCallback* callback)
{
    if (callback != nullptr)
        callback->OnVelkPreConnectConnectCompleted(CVector<CPair<const char*, const char*>>());
}

void CVelkConnectorOstrel::Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform subPlatform,
                                   Social::ISession*, IConnectCallback* callback)
{
    const SignInSource source = CVelkConnectorFactory::SignInSourceFor(SignInNetwork_Ostrel, platform, subPlatform);
    if (!account.HasTemporalCredentials())
    {
        SendConnectRequest(account, source, callback, false);
        return;
    }
    const int id = mApi.validateEmailAndPassword(mRpc, account.GetTemporalEmail(), account.GetTemporalPassword(), *this);
    mValidations.PushBack(SValidation{id, callback, &account, source});
}

void CVelkConnectorOstrel::onValidateEmailAndPasswordSuccess(int requestId, const OstrelApiResponseDto& response)
{
    for (int i = 0; i < mValidations.GetSize(); ++i)
    {
        if (mValidations[i].mRequestId == requestId)
        {
            const SValidation validation = mValidations[i];
            mValidations.RemoveAt(i);
            SendConnectRequest(*validation.mAccount, validation.mSignInSource, validation.mCallback,
                               Equal(response.GetStatus(), mConnectStatusOk));
            return;
        }
    }
}

void CVelkConnectorOstrel::onValidateEmailAndPasswordFailed(int requestId, const SRpcError&)
{
    for (int i = 0; i < mValidations.GetSize(); ++i)
    {
        if (mValidations[i].mRequestId == requestId)
        {
            IConnectCallback* callback = mValidations[i].mCallback;
            mValidations.RemoveAt(i);
            if (callback != nullptr)
                callback->OnVelkConnectCompleted(Failure(SignInNetwork_Ostrel));
            return;
        }
    }
}

void CVelkConnectorOstrel::SendConnectRequest(const IOstrelAccount& account, SignInSource source,
                                              IConnectCallback* callback, bool temporary)
{
    const char* email = temporary ? account.GetTemporalEmail() : account.GetUserEmail();
    const char* password = temporary ? account.GetTemporalPassword() : account.GetUserPassword();
    const int id = mApi.connect(mRpc, account.GetCoreUserId(), email, password, mDevice.mCountryCode.mText,
                                mDevice.mLocale.mText, source, mInstallIds.GetInstallId(), "", "", *this);
    mConnectCalls.PushBack(SConnectCall{id, callback, temporary});
}

void CVelkConnectorOstrel::onConnectSuccess(int requestId, const OstrelApiResponseDto& response)
{
    for (int i = 0; i < mConnectCalls.GetSize(); ++i)
    {
        if (mConnectCalls[i].mRequestId != requestId)
            continue;
        const SConnectCall call = mConnectCalls[i];
        mConnectCalls.RemoveAt(i);
        SConnectData data;
        data.mSignInNetwork = SignInNetwork_Ostrel;
        data.mCoreUserId = response.GetCoreUserId();
        data.mSessionKey = response.GetSessionKey();
        data.mEmail = response.GetEmail();
        const char* status = response.GetStatus();
        data.mSuccess = Equal(status, mConnectStatusLogin) || Equal(status, mConnectStatusNewUser);
        data.mStatus = Equal(status, mConnectStatusLogin)                ? EConnectStatus_Login
                       : Equal(status, mConnectStatusNewUser)            ? EConnectStatus_NewUser
                       : Equal(status, mConnectStatusErrorWrongPassword) ? EConnectStatus_WrongPassword
                                                                         : EConnectStatus_Failed;
        // A wrong password is a failed sign-in whose temporary credentials are not valid; an answer
        // the client does not know is a server-side error and changes no credentials.
        data.mConsolidateTemporalCredentials = data.mStatus != EConnectStatus_Failed;
        data.mTemporalCredentialsValid = data.mSuccess && call.mTemporal;
        if (call.mCallback != nullptr)
            call.mCallback->OnVelkConnectCompleted(data);
        return;
    }
}

void CVelkConnectorOstrel::onConnectFailed(int requestId, const SRpcError&)
{
    for (int i = 0; i < mConnectCalls.GetSize(); ++i)
    {
        if (mConnectCalls[i].mRequestId == requestId)
        {
            IConnectCallback* callback = mConnectCalls[i].mCallback;
            mConnectCalls.RemoveAt(i);
            if (callback != nullptr)
                callback->OnVelkConnectCompleted(Failure(SignInNetwork_Ostrel));
            return;
        }
    }
}
} // namespace Morvane
