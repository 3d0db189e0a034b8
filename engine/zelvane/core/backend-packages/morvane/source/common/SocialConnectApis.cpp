#include "morvane/SocialConnectApis.h"

#include "core/CTime.h"
#include "morvane/CCoreUserId.h"

#include <cstring>

namespace Morvane
{
namespace
{
bool Is(const char* text, const char* expected)
{
    return text != nullptr && std::strcmp(text, expected) == 0;
}

// The status texts of a connect answer; anything else is a failure.
bool StatusOf(const char* status, IVelkConnector::EConnectStatus& out)
{
    if (Is(status, "LOGIN"))
        out = IVelkConnector::EConnectStatus_Login;
    else if (Is(status, "CHANGED_CORE_USER"))
        out = IVelkConnector::EConnectStatus_ChangedCoreUser;
    else if (Is(status, "NEW_USER"))
        out = IVelkConnector::EConnectStatus_NewUser;
    else if (Is(status, "CORE_USER_MISMATCH"))
        out = IVelkConnector::EConnectStatus_CoreUserMismatch;
    else
        return false;
    return true;
}

template <typename TInfo> const TInfo* AccessInfoOf(Social::ISession* session)
{
    return session != nullptr ? dynamic_cast<const TInfo*>(session->GetAccessInfo()) : nullptr;
}

const char* TextOf(const CString& text)
{
    return text.mText != nullptr ? text.mText : "";
}

constexpr int kKakaoSources[5] = {25, 27, 28, 28, 28};
constexpr int kQqSources[5] = {35, 36, 37, 37, 37};
constexpr int kWechatSources[5] = {32, 33, 34, 34, 34};

SignInSource SourceFrom(const int (&sources)[5], EPlatform platform)
{
    const int p = static_cast<int>(platform);
    return static_cast<SignInSource>(p >= 0 && p < 5 ? sources[p] : SignInSource_Unknown);
}
} // namespace

// ---- the connect APIs' shared part ----

const char* const CVelkConnectApiBase::mValidationStatusOk = "OK";

CVelkConnectApiBase::CVelkConnectApiBase(SignInNetwork network, const int (&sources)[5],
                                         const SApiInitData& init, const SRpcData& rpc,
                                         const SVelkAppDeviceData& device, IInstallIdProvider* installIds,
                                         ICoreUserIdProvider* users, ISocialNetworkFriendsProvider* friends)
    : mRpc(rpc), mNetwork(network), mOstrelApi(init), mDevice(device), mInstallIds(installIds), mUsers(users),
      mFriends(friends)
{
    for (int i = 0; i < 5; ++i)
        mSources[i] = sources[i];
}

SignInSource CVelkConnectApiBase::SignInSourceFor(EPlatform platform) const
{
    return SourceFrom(mSources, platform);
}

int CVelkConnectApiBase::Connect(const IOstrelAccount& account, EPlatform platform, Social::ISession* session,
                                 IVelkConnectApiCallback* callback)
{
    mCallback = callback;
    CVector<CString> friendIds;
    if (mFriends != nullptr)
    {
        CVector<Social::IFriendsListener::SFriendData> friends;
        mFriends->GetExternalFriends(friends);
        for (const Social::IFriendsListener::SFriendData& one : friends)
            friendIds.PushBack(CString(one.mId));
    }
    if (account.HasTemporalCredentials())
    {
        const int id = mOstrelApi.validateEmailAndPassword(mRpc, account.GetTemporalEmail(),
                                                           account.GetTemporalPassword(), *this);
        SValidateCredentialsCallbackData waiting;
        waiting.mRequestId = id;
        waiting.mAccount = &account;
        waiting.mPlatform = platform;
        waiting.mSession = session;
        waiting.mFriendIds = friendIds;
        waiting.mCallback = callback;
        mValidations.PushBack(waiting);
        return id;
    }
    return ConnectWithCredentials(account, platform, session, friendIds, false);
}

int CVelkConnectApiBase::ConnectWithCredentials(const IOstrelAccount& account, EPlatform platform,
                                                Social::ISession* session, const CVector<CString>& friendIds,
                                                bool useTemporary)
{
    CString timeZone("UTC");
    CTime::GetTimeZone(timeZone);
    mTemporalCredentialsInUse = useTemporary;
    SConnectParameters parameters;
    parameters.mEmail = useTemporary ? account.GetTemporalEmail() : account.GetUserEmail();
    parameters.mPassword = useTemporary ? account.GetTemporalPassword() : account.GetUserPassword();
    parameters.mCountryCode = mDevice.mCountryCode.mText;
    parameters.mLocale = mDevice.mLocale.mText;
    parameters.mSignInSource = SignInSourceFor(platform);
    parameters.mInstallId = mInstallIds != nullptr ? mInstallIds->GetInstallId() : nullptr;
    parameters.mTimeZone = timeZone.mText;
    parameters.mSession = session;
    parameters.mFriendIds = &friendIds;
    return SendConnect(parameters);
}

void CVelkConnectApiBase::onValidateEmailAndPasswordSuccess(int requestId,
                                                            const OstrelApiResponseDto& response)
{
    for (int i = 0; i < mValidations.GetSize(); ++i)
    {
        if (mValidations[i].mRequestId != requestId)
            continue;
        const SValidateCredentialsCallbackData waiting = mValidations[i];
        mValidations.RemoveAt(i);
        ConnectWithCredentials(*waiting.mAccount, waiting.mPlatform, waiting.mSession, waiting.mFriendIds,
                               Is(response.GetStatus(), mValidationStatusOk));
        return;
    }
}

void CVelkConnectApiBase::onValidateEmailAndPasswordFailed(int requestId, const SRpcError& error)
{
    for (int i = 0; i < mValidations.GetSize(); ++i)
    {
        if (mValidations[i].mRequestId == requestId)
        {
            mValidations.RemoveAt(i);
            break;
        }
    }
    if (IVelkConnectApiCallback* callback = TakeCallback())
        callback->OnConnectFailed(error);
}

IVelkConnectApiCallback* CVelkConnectApiBase::TakeCallback()
{
    IVelkConnectApiCallback* callback = mCallback;
    mCallback = nullptr;
    return callback;
}

void CVelkConnectApiBase::ConnectAnswered(const ConnectResponse& response)
{
    IVelkConnectApiCallback* callback = TakeCallback();
    if (callback == nullptr)
        return;
    IVelkConnector::SConnectData data;
    data.mSuccess = StatusOf(response.GetStatus(), data.mStatus);
    if (!data.mSuccess)
        data.mStatus = IVelkConnector::EConnectStatus_Failed;
    data.mSignInNetwork = GetSigninNetwork();
    data.mCoreUserId = response.GetCoreUserId();
    data.mSessionKey = response.GetSessionKey();
    data.mEmail = response.GetEmail();
    data.mConsolidateTemporalCredentials = true;
    data.mTemporalCredentialsValid = data.mSuccess && mTemporalCredentialsInUse;
    callback->OnConnectSuccess(data);
}

void CVelkConnectApiBase::ConnectFailed(const SRpcError& error)
{
    if (IVelkConnectApiCallback* callback = TakeCallback())
        callback->OnConnectFailed(error);
}

void CVelkConnectApiBase::Unregister(IVelkConnectApiCallback* callback)
{
    mCallback = callback;
    SendUnregister(mUsers != nullptr ? mUsers->GetCoreUserId() : 0, mRpc.mSessionKey.mText);
}

void CVelkConnectApiBase::UnregisterAnswered(const SRpcError* error)
{
    IVelkConnectApiCallback* callback = TakeCallback();
    if (callback == nullptr)
        return;
    if (error == nullptr)
        callback->OnUnregisterSuccess();
    else
        callback->OnUnregisterFailed(*error);
}

void CVelkConnectApiBase::Withdraw(IVelkConnectApiCallback* callback)
{
    if (callback == nullptr)
        return;
    if (mCallback == callback)
        mCallback = nullptr;
    for (int i = mValidations.GetSize() - 1; i >= 0; --i)
        if (mValidations[i].mCallback == callback)
            mValidations.RemoveAt(i);
}

// ---- Kakao ----

CKakaoVelkConnectApi::CKakaoVelkConnectApi(const SApiInitData& init, const SRpcData& rpc,
                                           const SVelkAppDeviceData& device, IInstallIdProvider* installIds,
                                           ICoreUserIdProvider* users, ISocialNetworkFriendsProvider* friends)
    : CVelkConnectApiBase(SignInNetwork_Kakao, kKakaoSources, init, rpc, device, installIds, users, friends),
      mApi(init)
{
}

SignInSource CKakaoVelkConnectApi::SignInSourceOf(EPlatform platform)
{
    return SourceFrom(kKakaoSources, platform);
}

int CKakaoVelkConnectApi::SendConnect(const SConnectParameters& p)
{
    const CKakaoAccessInfo* access = AccessInfoOf<CKakaoAccessInfo>(p.mSession);
    const char* sdk = p.mSession != nullptr ? p.mSession->GetSdkVersion() : nullptr;
    return mApi.connect3(mRpc, p.mEmail, p.mPassword, p.mCountryCode, p.mLocale, p.mSignInSource,
                         p.mInstallId, sdk, p.mTimeZone,
                         access != nullptr ? TextOf(access->mKakaoUserId) : "",
                         access != nullptr ? TextOf(access->mHashedKakaoUserId) : "",
                         access != nullptr ? access->mClientId : 0,
                         access != nullptr ? TextOf(access->mAccessToken) : "", *p.mFriendIds, *this);
}

int CKakaoVelkConnectApi::SendUnregister(CCoreUserId coreUserId, const char* sessionKey)
{
    return mApi.unregister(mRpc, coreUserId, sessionKey, *this);
}

void CKakaoVelkConnectApi::onConnect3Success(int, const KakaoResponse& response)
{
    ConnectAnswered(response);
}
void CKakaoVelkConnectApi::onConnect3Failed(int, const SRpcError& error)
{
    ConnectFailed(error);
}
void CKakaoVelkConnectApi::onUnregisterSuccess(int)
{
    UnregisterAnswered(nullptr);
}
void CKakaoVelkConnectApi::onUnregisterFailed(int, const SRpcError& error)
{
    UnregisterAnswered(&error);
}

// ---- QQ and WeChat ----

template <typename TClient, typename TResponse>
CTencentVelkConnectApi<TClient, TResponse>::CTencentVelkConnectApi(
    SignInNetwork network, const int (&sources)[5], const SApiInitData& init, const SRpcData& rpc,
    const SVelkAppDeviceData& device, IInstallIdProvider* installIds, ICoreUserIdProvider* users,
    ISocialNetworkFriendsProvider* friends)
    : CVelkConnectApiBase(network, sources, init, rpc, device, installIds, users, friends), mApi(init)
{
}

template <typename TClient, typename TResponse>
int CTencentVelkConnectApi<TClient, TResponse>::SendConnect(const SConnectParameters& p)
{
    const CTencentAccessInfo* access = AccessInfoOf<CTencentAccessInfo>(p.mSession);
    TencentProfileDto profile;
    if (access != nullptr)
    {
        profile.mNickName = access->mNickName;
        profile.mOpenId = access->mOpenId;
        profile.mGender = access->mGender;
        profile.mPictureSmall = access->mPictureSmall;
        profile.mPictureMiddle = access->mPictureMiddle;
        profile.mPictureLarge = access->mPictureLarge;
        profile.mProvince = access->mProvince;
        profile.mCity = access->mCity;
    }
    return mApi.connect(mRpc, p.mEmail, p.mPassword, p.mCountryCode, p.mLocale, p.mSignInSource, p.mInstallId,
                        p.mTimeZone, access != nullptr ? TextOf(access->mOpenId) : "",
                        access != nullptr ? TextOf(access->mAccessToken) : "", profile, *p.mFriendIds, *this);
}

template <typename TClient, typename TResponse>
int CTencentVelkConnectApi<TClient, TResponse>::SendUnregister(CCoreUserId coreUserId, const char* sessionKey)
{
    return mApi.unregister(mRpc, coreUserId, sessionKey, *this);
}

template <typename TClient, typename TResponse>
void CTencentVelkConnectApi<TClient, TResponse>::onConnectSuccess(int, const TResponse& response)
{
    ConnectAnswered(response);
}
template <typename TClient, typename TResponse>
void CTencentVelkConnectApi<TClient, TResponse>::onConnectFailed(int, const SRpcError& error)
{
    ConnectFailed(error);
}
template <typename TClient, typename TResponse>
void CTencentVelkConnectApi<TClient, TResponse>::onUnregisterSuccess(int)
{
    UnregisterAnswered(nullptr);
}
template <typename TClient, typename TResponse>
void CTencentVelkConnectApi<TClient, TResponse>::onUnregisterFailed(int, const SRpcError& error)
{
    UnregisterAnswered(&error);
}

template class CTencentVelkConnectApi<AppQqApi, QqResponseDto>;
template class CTencentVelkConnectApi<AppWechatApi, WechatResponseDto>;

CQQVelkConnectApi::CQQVelkConnectApi(const SApiInitData& init, const SRpcData& rpc,
                                     const SVelkAppDeviceData& device, IInstallIdProvider* installIds,
                                     ICoreUserIdProvider* users, ISocialNetworkFriendsProvider* friends)
    : CTencentVelkConnectApi(SignInNetwork_QQ, kQqSources, init, rpc, device, installIds, users, friends)
{
}

SignInSource CQQVelkConnectApi::SignInSourceOf(EPlatform platform)
{
    return SourceFrom(kQqSources, platform);
}

CWechatVelkConnectApi::CWechatVelkConnectApi(const SApiInitData& init, const SRpcData& rpc,
                                             const SVelkAppDeviceData& device, IInstallIdProvider* installIds,
                                             ICoreUserIdProvider* users,
                                             ISocialNetworkFriendsProvider* friends)
    : CTencentVelkConnectApi(SignInNetwork_WeChat, kWechatSources, init, rpc, device, installIds, users,
                             friends)
{
}

SignInSource CWechatVelkConnectApi::SignInSourceOf(EPlatform platform)
{
    return SourceFrom(kWechatSources, platform);
}

// ---- Kakao sequences and connector ----

CKakaoConnectSequence::CKakaoConnectSequence(IVelkConnectApi* api, const IOstrelAccount* account,
                                             ISocialNetworkFriendsCache* cache, EPlatform platform,
                                             Social::ISession* session,
                                             IVelkConnector::IConnectCallback* callback,
                                             ISequenceCallback* sequenceCallback, int id)
    : mApi(api), mAccount(account), mCache(cache), mPlatform(platform), mSession(session),
      mCallback(callback), mSequenceCallback(sequenceCallback), mId(id)
{
}

CKakaoConnectSequence::~CKakaoConnectSequence()
{
    Cancel();
    if (mApi != nullptr)
        mApi->Withdraw(this);
}

void CKakaoConnectSequence::StopListening()
{
    if (mSession == nullptr)
        return;
    if (Social::ICurrentUser* user = mSession->GetCurrentUser())
        user->RemoveCurrentUserListener(this);
    if (Social::IFriends* friends = mSession->GetFriends())
        friends->RemoveFriendsListener(this);
}

void CKakaoConnectSequence::Finish()
{
    StopListening();
    if (mSequenceCallback != nullptr)
        mSequenceCallback->OnSequenceDone(mId);
}

void CKakaoConnectSequence::ReportFailure()
{
    mState = EState_Idle;
    if (mCallback != nullptr)
        mCallback->OnVelkConnectCompleted(IVelkConnector::Failure(SignInNetwork_None));
}

void CKakaoConnectSequence::Run()
{
    mState = EState_WaitingForCurrentUser;
    Social::ICurrentUser* user = mSession != nullptr ? mSession->GetCurrentUser() : nullptr;
    if (user == nullptr)
    {
        ReportFailure();
        Finish();
        return;
    }
    user->AddCurrentUserListener(this);
    user->RequestCurrentUser();
}

void CKakaoConnectSequence::FriendsStep()
{
    if (mState == EState_Cancelled)
    {
        Finish();
        return;
    }
    Social::IFriends* friends = mSession != nullptr ? mSession->GetFriends() : nullptr;
    if (friends == nullptr)
    {
        ReportFailure();
        Finish();
        return;
    }
    friends->AddFriendsListener(this);
    friends->RequestFriends();
}

void CKakaoConnectSequence::BackendStep()
{
    if (mState == EState_Cancelled)
    {
        Finish();
        return;
    }
    if (mApi != nullptr && mAccount != nullptr)
        mApi->Connect(*mAccount, mPlatform, mSession, this);
}

void CKakaoConnectSequence::Cancel()
{
    mState = EState_Cancelled;
    StopListening();
}

void CKakaoConnectSequence::OnGetCurrentUser(const SCurrentUserData& user)
{
    if (mState == EState_Cancelled)
    {
        Finish();
        return;
    }
    if (mCache != nullptr)
        mCache->SetExternalCurrentUser(user);
    mState = EState_WaitingForFriends;
    FriendsStep();
}

void CKakaoConnectSequence::OnGetCurrentUserFailed(const char*)
{
    if (mState == EState_Cancelled)
        return;
    mState = EState_WaitingForFriends;
    FriendsStep();
}

void CKakaoConnectSequence::OnGetFriendsList(const CVector<SFriendData>& friends)
{
    if (mState == EState_Cancelled)
    {
        Finish();
        return;
    }
    if (mCache != nullptr)
        mCache->SetExternalFriends(friends);
    mState = EState_WaitingForBackend;
    BackendStep();
}

void CKakaoConnectSequence::OnGetFriendsListFailed(const char*)
{
    if (mState == EState_Cancelled)
    {
        Finish();
        return;
    }
    mState = EState_WaitingForBackend;
    BackendStep();
}

void CKakaoConnectSequence::OnConnectSuccess(const IVelkConnector::SConnectData& data)
{
    if (mState != EState_Cancelled && mCallback != nullptr)
        mCallback->OnVelkConnectCompleted(data);
    Finish();
}

void CKakaoConnectSequence::OnConnectFailed(const SRpcError&)
{
    if (mState != EState_Cancelled)
        ReportFailure();
    Finish();
}

CKakaoUnregisterSequence::CKakaoUnregisterSequence(IVelkConnectApi* api,
                                                   IVelkConnector::IConnectCallback* callback,
                                                   ISequenceCallback* sequenceCallback, int id)
    : mApi(api), mCallback(callback), mSequenceCallback(sequenceCallback), mId(id)
{
}

CKakaoUnregisterSequence::~CKakaoUnregisterSequence()
{
    if (mApi != nullptr)
        mApi->Withdraw(this);
}

void CKakaoUnregisterSequence::Run()
{
    if (mApi != nullptr)
        mApi->Unregister(this);
}

void CKakaoUnregisterSequence::OnUnregisterSuccess()
{
    if (mCallback != nullptr)
        mCallback->OnVelkUnregisterCompleted();
    if (mSequenceCallback != nullptr)
        mSequenceCallback->OnSequenceDone(mId);
}

void CKakaoUnregisterSequence::OnUnregisterFailed(const SRpcError&)
{
    OnUnregisterSuccess();
}

CVelkConnectorKakao::CVelkConnectorKakao(IVelkConnectApi* api, ISocialNetworkFriendsCache& cache)
    : mApi(api), mCache(cache)
{
}

CVelkConnectorKakao::~CVelkConnectorKakao()
{
    for (IKakaoSequence* sequence : mSequences)
        sequence->Cancel();
    for (IKakaoSequence* sequence : mSequences)
        delete sequence;
}

void CVelkConnectorKakao::PreConnect(IConnectCallback* callback)
{
    if (callback != nullptr)
        callback->OnVelkPreConnectConnectCompleted(CVector<CPair<const char*, const char*>>());
}

void CVelkConnectorKakao::Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform,
                                  Social::ISession* session, IConnectCallback* callback)
{
    for (IKakaoSequence* sequence : mSequences)
        sequence->Cancel();
    IKakaoSequence* sequence = new CKakaoConnectSequence(mApi, &account, &mCache, platform, session, callback,
                                                         this, mIds.IncrementAndGet());
    mSequences.PushBack(sequence);
    sequence->Run();
}

void CVelkConnectorKakao::Unregister(Social::ISession* session, IConnectCallback* callback)
{
    IKakaoSequence* sequence = new CKakaoUnregisterSequence(mApi, callback, this, mIds.IncrementAndGet());
    mSequences.PushBack(sequence);
    sequence->Run();
    if (session != nullptr)
        session->Close(Social::ISession::ECloseActionUser_Leave, Social::ISession::ECloseActionCache_Clear);
}

void CVelkConnectorKakao::OnSequenceDone(int id)
{
    for (int i = 0; i < mSequences.GetSize(); ++i)
    {
        if (mSequences[i]->GetId() == id)
        {
            IKakaoSequence* done = mSequences[i];
            mSequences.RemoveAt(i);
            delete done;
            return;
        }
    }
}

void CVelkConnectorKakao::Disconnect(Social::ISession* session, bool clearCache)
{
    if (session != nullptr)
        session->Close(Social::ISession::ECloseActionUser_Disconnect,
                       clearCache ? Social::ISession::ECloseActionCache_Clear
                                  : Social::ISession::ECloseActionCache_Keep);
}

// ---- Tencent connector ----

CVelkConnectorTencent::CVelkConnectorTencent(IVelkConnectApi* api, ISocialNetworkFriendsCache& cache)
    : mApi(api), mCache(cache)
{
}

CVelkConnectorTencent::~CVelkConnectorTencent()
{
    if (mSession != nullptr)
    {
        if (Social::ICurrentUser* user = mSession->GetCurrentUser())
            user->RemoveCurrentUserListener(this);
        if (Social::IFriends* friends = mSession->GetFriends())
            friends->RemoveFriendsListener(this);
    }
    if (mApi != nullptr)
        mApi->Withdraw(this);
}

void CVelkConnectorTencent::PreConnect(IConnectCallback* callback)
{
    if (callback != nullptr)
        callback->OnVelkPreConnectConnectCompleted(CVector<CPair<const char*, const char*>>());
}

void CVelkConnectorTencent::Connect(const IOstrelAccount& account, EPlatform platform, ESubPlatform,
                                    Social::ISession* session, IConnectCallback* callback)
{
    mConnectCallback = callback;
    mAccount = &account;
    mPlatform = platform;
    mSession = session;
    Social::ICurrentUser* user = session != nullptr ? session->GetCurrentUser() : nullptr;
    if (user == nullptr)
    {
        // Without the user interface the attempt cannot go on.
        if (mConnectCallback != nullptr)
            mConnectCallback->OnVelkConnectCompleted(Failure(SignInNetwork_None));
        return;
    }
    user->AddCurrentUserListener(this);
    user->RequestCurrentUser();
}

void CVelkConnectorTencent::OnGetCurrentUser(const SCurrentUserData& user)
{
    if (mSession != nullptr && mSession->GetCurrentUser() != nullptr)
        mSession->GetCurrentUser()->RemoveCurrentUserListener(this);
    mCache.SetExternalCurrentUser(user);
    Social::IFriends* friends = mSession != nullptr ? mSession->GetFriends() : nullptr;
    if (friends == nullptr)
    {
        FriendsRead();
        return;
    }
    friends->AddFriendsListener(this);
    friends->RequestFriends();
}

void CVelkConnectorTencent::OnGetCurrentUserFailed(const char*)
{
    if (mSession != nullptr && mSession->GetCurrentUser() != nullptr)
        mSession->GetCurrentUser()->RemoveCurrentUserListener(this);
    Social::IFriends* friends = mSession != nullptr ? mSession->GetFriends() : nullptr;
    if (friends == nullptr)
    {
        FriendsRead();
        return;
    }
    friends->AddFriendsListener(this);
    friends->RequestFriends();
}

void CVelkConnectorTencent::OnGetFriendsList(const CVector<SFriendData>& friends)
{
    if (mSession != nullptr && mSession->GetFriends() != nullptr)
        mSession->GetFriends()->RemoveFriendsListener(this);
    mCache.SetExternalFriends(friends);
    FriendsRead();
}

void CVelkConnectorTencent::OnGetFriendsListFailed(const char*)
{
    if (mSession != nullptr && mSession->GetFriends() != nullptr)
        mSession->GetFriends()->RemoveFriendsListener(this);
    FriendsRead();
}

void CVelkConnectorTencent::FriendsRead()
{
    // The sender numbers its messages from 0, so every id the API answers is a call on its way;
    // only a connector without an API or account cannot connect.
    if (mApi != nullptr && mAccount != nullptr)
        mApi->Connect(*mAccount, mPlatform, mSession, this);
    else if (mConnectCallback != nullptr)
        mConnectCallback->OnVelkConnectCompleted(Failure(SignInNetwork_None));
}

void CVelkConnectorTencent::OnConnectSuccess(const SConnectData& data)
{
    if (mConnectCallback != nullptr)
        mConnectCallback->OnVelkConnectCompleted(data);
}

void CVelkConnectorTencent::OnConnectFailed(const SRpcError&)
{
    if (mConnectCallback != nullptr)
        mConnectCallback->OnVelkConnectCompleted(Failure(SignInNetwork_None));
}

void CVelkConnectorTencent::Unregister(Social::ISession* session, IConnectCallback* callback)
{
    mUnregisterCallback = callback;
    if (mApi != nullptr)
        mApi->Unregister(this);
    if (session != nullptr)
        session->Close(Social::ISession::ECloseActionUser_Leave, Social::ISession::ECloseActionCache_Clear);
}

void CVelkConnectorTencent::OnUnregisterSuccess()
{
    IConnectCallback* callback = mUnregisterCallback;
    mUnregisterCallback = nullptr;
    if (callback != nullptr)
        callback->OnVelkUnregisterCompleted();
}

void CVelkConnectorTencent::OnUnregisterFailed(const SRpcError&)
{
    OnUnregisterSuccess();
}

void CVelkConnectorTencent::Disconnect(Social::ISession* session, bool clearCache)
{
    if (session != nullptr)
        session->Close(Social::ISession::ECloseActionUser_Disconnect,
                       clearCache ? Social::ISession::ECloseActionCache_Clear
                                  : Social::ISession::ECloseActionCache_Keep);
}
} // namespace Morvane
