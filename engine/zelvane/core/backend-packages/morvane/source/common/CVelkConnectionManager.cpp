#include "morvane/CVelkConnectionManager.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/StateFiles.h"

#include <cstring>

namespace Morvane
{
using EState = IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState;

const char* const CVelkConnectionManager::mVelkConnectionDataFilename = "velk-connection-data.dat";
const long long CVelkConnectionManager::mSessionKeyMaxAgeSeconds = 43200;
const long long CVelkConnectionManager::mConnectTimeoutMs = 120000;

CVelkConnectionManager::CVelkConnectionManager(IVelkConnectorFactory* connectorFactory, SRpcData& rpcData,
                                               EPlatform platform, ESubPlatform subPlatform,
                                               IPersistenceManager* persistence, IOstrelAccountManager& accounts,
                                               ITimeProvider& time)
    : mContexts(new CConnectionContextFactory(connectorFactory, &Social::CSocialFactory::Get())),
      mRpc(rpcData),
      mPlatform(platform),
      mSubPlatform(subPlatform),
      mPersistence(persistence),
      mAccounts(accounts),
      mTime(time)
{
    LoadFile();
    mCurrent = mContexts->CreateEmpty();
    mWorking = mCurrent;
    mWorking->AddSessionListener(this);
}

CVelkConnectionManager::~CVelkConnectionManager()
{
    mReleased.Reset();
    mWorking.Reset();
    mCurrent.Reset();
    delete mContexts;
}

void CVelkConnectionManager::AddConnectionListener(IVelkConnectionListener* listener) { mListeners.PushBack(listener); }

void CVelkConnectionManager::RemoveConnectionListener(IVelkConnectionListener* listener)
{
    const int index = mListeners.Find(listener);
    if (index >= 0)
        mListeners.RemoveAt(index);
}

void CVelkConnectionManager::Connect(SignInNetwork network)
{
    if (mTracker != nullptr)
        mTracker->OnConnectStarted(network);
    if (IsConnecting())
        return;
    if (!mContexts->IsSupported(network))
    {
        // Only a network with both a connector and a session can run an attempt.
        ZV_LOG_WARNING("backend", "No sign-in through network %d; request dropped", static_cast<int>(network));
        return;
    }
    mQueue.PushBack(SConnectAction{network});
}

void CVelkConnectionManager::Connect() { Connect(GetSignInNetwork()); }

void CVelkConnectionManager::Update()
{
    mReleased.Reset();
    if (!mQueue.IsEmpty())
    {
        const SConnectAction action = mQueue.Back();
        mQueue.PopBack();
        RunConnect(action.mSignInNetwork);
    }
    else if (mConnecting && mTime.GetMs() - mAttemptStartMs > mConnectTimeoutMs)
    {
        // An answer that never comes must not block every later sign-in.
        ZV_LOG_WARNING("backend", "Sign-in through network %d timed out", static_cast<int>(mWorking->GetSignInNetwork()));
        Fail(mWorking->GetSignInNetwork(), IVelkConnector::EConnectStatus_Failed);
    }
    mWorking->Update();
}

void CVelkConnectionManager::RunConnect(SignInNetwork network)
{
    if (mPendingUrl.mText != nullptr && mPendingUrl.mText[0] != '\0')
    {
        for (const Social::CSocialFactory::SFactoryEntry& entry : Social::CSocialFactory::Get().GetEntries())
        {
            if (entry.mConstructor != nullptr && entry.mConstructor->IsValidUrl(mPendingUrl.mText))
            {
                if (mContexts->IsSupported(static_cast<SignInNetwork>(entry.mNetwork)))
                    network = static_cast<SignInNetwork>(entry.mNetwork);
                break;
            }
        }
    }
    mWorking = mContexts->Create(network);
    mWorking->AddSessionListener(this);
    TellState(network == SignInNetwork_Ostrel ? EState::ConnectingOstrel : EState::ConnectingSocialNetwork);
    mConnecting = true;
    mAttemptStartMs = mTime.GetMs();
    mNetworkBeforeAttempt = mSignInNetwork;
    mWorking->PreConnect(this);
}

void CVelkConnectionManager::OnVelkPreConnectConnectCompleted(const CVector<CPair<const char*, const char*>>& data)
{
    if (!mConnecting)
        return; // an answer of an attempt that has already ended (a time-out): it changes nothing
    mWorking->SetNetWorkConnectionData(data);
    const CString url = mPendingUrl;
    mPendingUrl = static_cast<const char*>(nullptr);
    mWorking->OpenSession(url.mText, false);
}

void CVelkConnectionManager::OnSessionOpen(Social::ISession* session, const Social::CSessionInfo&)
{
    if (!mConnecting)
        return; // an answer of an attempt that has already ended (a time-out): it changes nothing
    const SignInNetwork old = mSignInNetwork;
    mSignInNetwork = mWorking->GetSignInNetwork();
    if (mPreviousNetwork == SignInNetwork_None || mSignInNetwork != SignInNetwork_Ostrel)
        mPreviousNetwork = old;
    const IOstrelAccount& account = mAccounts.GetActiveOstrelAccount();
    if (mSignInNetwork != SignInNetwork_Ostrel)
        TellState(EState::SocialSessionOpened);
    mWorking->Connect(account, mPlatform, mSubPlatform, this);
    if (mTracker != nullptr)
        mTracker->OnSocialNetworkConnectResult(ISocialNetworkConnectTracker::EConnectResult_Success, 0, nullptr,
                                               session != nullptr ? session->GetSocialNetworkDescription() : "",
                                               session != nullptr ? session->GetSdkVersion() : "");
}

void CVelkConnectionManager::OnSessionOpenFailed(Social::ISession* session, const char* message,
                                                 Social::ESessionResult result)
{
    if (!mConnecting)
        return; // an answer of an attempt that has already ended (a time-out): it changes nothing
    if (mTracker != nullptr)
        mTracker->OnSocialNetworkConnectResult(ISocialNetworkConnectTracker::EConnectResult_Failure, result, message,
                                               session != nullptr ? session->GetSocialNetworkDescription() : "",
                                               session != nullptr ? session->GetSdkVersion() : "");
    Fail(mWorking->GetSignInNetwork(), result == Social::ESessionResult_UserCancelled
                                           ? IVelkConnector::EConnectStatus_Cancelled
                                           : IVelkConnector::EConnectStatus_Failed);
}

void CVelkConnectionManager::ActivatePendingAccount()
{
    if (mPendingAccount != nullptr)
    {
        mAccounts.SetActiveOstrelAccount(*mPendingAccount, IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
        mPendingAccount = nullptr;
    }
}

void CVelkConnectionManager::SwitchToUser(CCoreUserId id)
{
    const IOstrelAccount* known = mAccounts.GetOstrelAccountForCoreUserId(id);
    if (known != nullptr)
        mAccounts.SetActiveOstrelAccount(*known, IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
    else
        mAccounts.SetCoreUserId(mAccounts.GetActiveOstrelAccount(), id);
}

void CVelkConnectionManager::StoreKey(const char* key)
{
    if (key != nullptr && key[0] != '\0')
    {
        mRpc.mSessionKey = key;
        mRpc.mSessionKeyTime = mTime.GetSecsSince1970();
    }
    else
    {
        mRpc.mSessionKey = static_cast<const char*>(nullptr);
    }
}

void CVelkConnectionManager::OnVelkConnectCompleted(const IVelkConnector::SConnectData& data)
{
    if (!mConnecting)
        return; // an answer of an attempt that has already ended (a time-out): it changes nothing
    if (data.mConsolidateTemporalCredentials)
        mAccounts.ConsolidateTemporalCredentials(mAccounts.GetActiveOstrelAccount(), data.mTemporalCredentialsValid);
    if (mTracker != nullptr)
        mTracker->OnVelkConnectResult(data.mSuccess ? ISocialNetworkConnectTracker::EConnectResult_Success
                                                    : ISocialNetworkConnectTracker::EConnectResult_Failure,
                                      data.mStatus, nullptr);
    if (!data.mSuccess)
    {
        Fail(data.mSignInNetwork, data.mStatus);
        return;
    }
    const CCoreUserId own =
        mPendingAccount != nullptr ? mPendingAccount->GetCoreUserId() : mAccounts.GetActiveOstrelAccount().GetCoreUserId();
    switch (data.mStatus)
    {
    case IVelkConnector::EConnectStatus_NewUser:
    {
        StoreKey(data.mSessionKey);
        ActivatePendingAccount();
        const IOstrelAccount& active = mAccounts.GetActiveOstrelAccount();
        const IOstrelAccount* known = mAccounts.GetOstrelAccountForCoreUserId(data.mCoreUserId);
        if (known == nullptr || known == &active)
            mAccounts.SetNewUserDetails(active, data.mCoreUserId, data.mEmail, "");
        break;
    }
    case IVelkConnector::EConnectStatus_Login:
        if (own <= 0 && data.mCoreUserId > 0)
        {
            ActivatePendingAccount();
            mAccounts.SetCoreUserId(mAccounts.GetActiveOstrelAccount(), data.mCoreUserId);
        }
        else if (own != data.mCoreUserId)
        {
            ActivatePendingAccount();
            SwitchToUser(data.mCoreUserId);
        }
        break;
    case IVelkConnector::EConnectStatus_ChangedCoreUser:
    {
        StoreKey(data.mSessionKey);
        ActivatePendingAccount();
        SwitchToUser(data.mCoreUserId);
        break;
    }
    case IVelkConnector::EConnectStatus_CoreUserMismatch:
    {
        const IOstrelAccount* known = mAccounts.GetOstrelAccountForCoreUserId(data.mCoreUserId);
        if (known == nullptr)
            known = mAccounts.AddOstrelAccount(nullptr, nullptr, nullptr, data.mCoreUserId, nullptr);
        if (known == nullptr)
        {
            Fail(data.mSignInNetwork, data.mStatus);
            return;
        }
        mPendingAccount = known;
        mWorking->Connect(*mPendingAccount, mPlatform, mSubPlatform, this);
        return;
    }
    default:
        Fail(data.mSignInNetwork, data.mStatus);
        return;
    }
    const SignInSource source = mPreviousNetwork == SignInNetwork_None
                                    ? SignInSource_Unknown
                                    : mContexts->GetSignInSource(mPreviousNetwork, mPlatform, mSubPlatform);
    Succeed(data.mSignInNetwork, data.mSessionKey, own, source);
}

void CVelkConnectionManager::Succeed(SignInNetwork network, const char* key, CCoreUserId id, SignInSource source)
{
    ActivatePendingAccount();
    mCurrent = mWorking;
    mSignInNetwork = network;
    StoreKey(key);
    SaveFile();
    mConnecting = false;
    TellState(network == SignInNetwork_Ostrel ? EState::ConnectedOstrel : EState::ConnectedSocialNetwork);
    TellDone(0, network, id, source);
}

void CVelkConnectionManager::Fail(SignInNetwork network, IVelkConnector::EConnectStatus status)
{
    mPendingAccount = nullptr;
    mConnecting = false;
    mSignInNetwork = mNetworkBeforeAttempt;
    mWorking->Disconnect(status == IVelkConnector::EConnectStatus_WrongPassword ||
                         status == IVelkConnector::EConnectStatus_FacebookError);
    mReleased = mWorking;
    mWorking = mCurrent;
    EState state = EState::SocialSignInFailed;
    if (status == IVelkConnector::EConnectStatus_WrongPassword)
        state = EState::WrongPassword;
    else if (network == SignInNetwork_Ostrel)
        state = EState::ConnectingOstrelFailed;
    else if (status == IVelkConnector::EConnectStatus_Cancelled)
        state = EState::SocialSignInCancelled;
    TellState(state);
    const int kind = status == IVelkConnector::EConnectStatus_Cancelled       ? 1
                     : status == IVelkConnector::EConnectStatus_WrongPassword ? 2
                                                                              : 3;
    TellDone(kind, network, 0, SignInSource_Unknown);
}

void CVelkConnectionManager::DisconnectFromSocialNetwork()
{
    mWorking->Disconnect(true);
    CleanUp();
}

void CVelkConnectionManager::UnregisterFromSocialNetwork() { mWorking->Unregister(this); }

void CVelkConnectionManager::OnVelkUnregisterCompleted() { CleanUp(); }

void CVelkConnectionManager::CleanUp()
{
    mQueue.Clear();
    mPreviousNetwork = mSignInNetwork;
    mSignInNetwork = SignInNetwork_Ostrel;
    mPendingUrl = static_cast<const char*>(nullptr);
    SaveFile();
    mRpc.mSessionKey = static_cast<const char*>(nullptr);
    mConnecting = false;
    TellState(EState::Disconnecting);
    TellState(EState::Disconnected);
    Connect();
}

bool CVelkConnectionManager::IsConnected() const
{
    return mRpc.mSessionKey.mText != nullptr && mRpc.mSessionKey.mText[0] != '\0';
}

void CVelkConnectionManager::HandleUrl(const char* url)
{
    mPendingUrl = url;
    mWorking->HandleUrl(url);
}

void CVelkConnectionManager::HandleGotFocus()
{
    if (IsConnected() && mTime.GetSecsSince1970() - mRpc.mSessionKeyTime > mSessionKeyMaxAgeSeconds)
        mRpc.mSessionKey = static_cast<const char*>(nullptr);
    mWorking->HandleGotFocus();
}

void CVelkConnectionManager::HandleLostFocus() { mWorking->HandleLostFocus(); }

void CVelkConnectionManager::HandleWillTerminate() { mWorking->HandleWillTerminate(); }

SignInSource CVelkConnectionManager::GetSignInSource() const
{
    return mContexts->GetSignInSource(mSignInNetwork, mPlatform, mSubPlatform);
}

CCoreUserId CVelkConnectionManager::GetCoreUserId() const { return mAccounts.GetActiveOstrelAccount().GetCoreUserId(); }

bool CVelkConnectionManager::GetExternalCurrentUser(ICurrentUserListener::SCurrentUserData& user)
{
    return mCurrent->GetSocialNetworkFriendsProvider().GetExternalCurrentUser(user);
}

void CVelkConnectionManager::GetExternalFriends(CVector<IFriendsListener::SFriendData>& friends)
{
    mCurrent->GetSocialNetworkFriendsProvider().GetExternalFriends(friends);
}

void CVelkConnectionManager::OnJsonRpcError(const JsonRpc::SJsonRpcError& error)
{
    if (error.mCode != 2 || !IsConnected())
        return;
    mRpc.mSessionKey = static_cast<const char*>(nullptr);
    mWorking->Disconnect(false);
    TellState(EState::Disconnected);
}

void CVelkConnectionManager::LoadFile()
{
    if (mPersistence == nullptr)
        return;
    if (!mPersistence->Exists(mVelkConnectionDataFilename, 0))
    {
        SaveFile();
        return;
    }
    CString text;
    if (!mPersistence->LoadText(mVelkConnectionDataFilename, text, 0) || text.mText == nullptr)
        return;
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        StateFiles::ParseJson(text.mText, static_cast<int>(std::strlen(text.mText)), parser);
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_OBJECT)
        return;
    // A missing member, or a network that cannot sign in here, falls back to the account network.
    const Json::CJsonNode* value = root->GetObjectValue("signInNetwork");
    SignInNetwork network = SignInNetwork_Ostrel;
    if (value != nullptr && value->GetType() == Json::CJsonNode::TYPE_INTEGER && value->GetInteger() >= 0 &&
        value->GetInteger() <= 0x7fffffff && mContexts->IsSupported(static_cast<SignInNetwork>(value->GetInteger())))
    {
        network = static_cast<SignInNetwork>(value->GetInteger());
    }
    mSignInNetwork = network;
}

void CVelkConnectionManager::SaveFile()
{
    if (mPersistence == nullptr)
        return;
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("signInNetwork", static_cast<int>(mSignInNetwork));
    const CString text = Json::CJsonEncoder::Encode(root);
    if (!mPersistence->SaveText(mVelkConnectionDataFilename, text.mText, 0, 0))
        ZV_LOG_WARNING("backend", "%s could not be saved", mVelkConnectionDataFilename);
}

void CVelkConnectionManager::TellState(EState state)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
        mListeners[i]->OnConnectionStateChange(state);
}

void CVelkConnectionManager::TellDone(int kind, SignInNetwork network, CCoreUserId id, SignInSource source)
{
    IVelkConnectionListener::SVelkConnectionResult result;
    result.mResult = kind;
    result.mSignInNetwork = network;
    result.mCoreUserId = id;
    result.mSignInSource = source;
    for (int i = 0; i < mListeners.GetSize(); ++i)
        mListeners[i]->OnConnectDone(result);
}
} // namespace Morvane
