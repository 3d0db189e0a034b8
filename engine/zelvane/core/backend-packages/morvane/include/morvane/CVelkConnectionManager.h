#pragma once

#include "core/JsonRpc.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/TimeProvider.h"
#include "morvane/VelkConnectors.h"

namespace Morvane
{
class ISignInNetworkProvider
{
public:
    virtual ~ISignInNetworkProvider() = default;
    virtual SignInNetwork GetSignInNetwork() const = 0;
};

class ISessionProvider
{
public:
    virtual ~ISessionProvider() = default;
    virtual Social::ISession* GetSession() = 0;
};

class IConnectionState
{
public:
    virtual ~IConnectionState() = default;
    virtual bool IsConnected() const = 0;
};

// Signs the player in to the backend and keeps the backend session: one attempt at a time, each
// through a connection context of the chosen network, run from Update.
class CVelkConnectionManager : public IVelkConnectionManager,
                               public IVelkConnector::IConnectCallback,
                               public ISignInSourceProvider,
                               public ISignInNetworkProvider,
                               public ICoreUserIdProvider,
                               public ISessionProvider,
                               public ISocialNetworkFriendsProvider,
                               public IConnectionState,
                               public Social::ISessionListener,
                               public JsonRpc::IJsonRpcErrorHandler
{
public:
    using IVelkConnectionListener = IVelkConnectionManager::IVelkConnectionListener;

    struct SConnectAction
    {
        SignInNetwork mSignInNetwork = SignInNetwork_Ostrel;
    };

    static const char* const mVelkConnectionDataFilename;
    static const long long mSessionKeyMaxAgeSeconds;
    // An attempt whose answers have not all come after this long ends as a failure.
    static const long long mConnectTimeoutMs;

    CVelkConnectionManager(IVelkConnectorFactory* connectorFactory, SRpcData& rpcData, EPlatform platform,
                           ESubPlatform subPlatform, IPersistenceManager* persistence, IOstrelAccountManager& accounts,
                           ITimeProvider& time);
    ~CVelkConnectionManager() override;
    CVelkConnectionManager(const CVelkConnectionManager&) = delete;
    CVelkConnectionManager& operator=(const CVelkConnectionManager&) = delete;

    void AddConnectionListener(IVelkConnectionListener* listener) override;
    void RemoveConnectionListener(IVelkConnectionListener* listener) override;
    void SetSocialNetworkConnectTracker(ISocialNetworkConnectTracker* tracker) override { mTracker = tracker; }
    void RemoveSocialNetworkConnectTracker() override { mTracker = nullptr; }
    void Update() override;
    void Connect(SignInNetwork network) override;
    void Connect() override;
    void DisconnectFromSocialNetwork() override;
    void UnregisterFromSocialNetwork() override;
    SignInNetwork GetSignInNetwork() const override { return mSignInNetwork; }
    Social::ISession* GetSession() override { return mCurrent->GetSession(); }
    bool IsConnected() const override;
    bool IsConnecting() const override { return mConnecting || !mQueue.IsEmpty(); }
    void HandleUrl(const char* url) override;
    void HandleGotFocus() override;
    void HandleLostFocus() override;
    void HandleWillTerminate() override;

    SignInSource GetSignInSource() const override;
    CCoreUserId GetCoreUserId() const override;
    bool GetExternalCurrentUser(ICurrentUserListener::SCurrentUserData& user) override;
    void GetExternalFriends(CVector<IFriendsListener::SFriendData>& friends) override;

    void OnVelkPreConnectConnectCompleted(const CVector<CPair<const char*, const char*>>& data) override;
    void OnVelkConnectCompleted(const IVelkConnector::SConnectData& data) override;
    void OnVelkUnregisterCompleted() override;

    void OnSessionOpen(Social::ISession* session, const Social::CSessionInfo& info) override;
    void OnSessionOpenFailed(Social::ISession* session, const char* message, Social::ESessionResult result) override;
    void OnSessionClose(Social::ISession*) override {}
    void OnPublishPermissionsRequested(Social::ISession*, const char*, Social::ESessionResult) override {}

    void OnJsonRpcError(const JsonRpc::SJsonRpcError& error) override;

private:
    void RunConnect(SignInNetwork network);
    void ActivatePendingAccount();
    // Makes the account of the user active when there is one, else gives the active account that id.
    void SwitchToUser(CCoreUserId id);
    void StoreKey(const char* key);
    void Succeed(SignInNetwork network, const char* key, CCoreUserId id, SignInSource source);
    void Fail(SignInNetwork network, IVelkConnector::EConnectStatus status);
    void CleanUp();
    void LoadFile();
    void SaveFile();
    void TellState(IVelkConnectionListener::EVelkConnectionState state);
    void TellDone(int kind, SignInNetwork network, CCoreUserId id, SignInSource source);

    CVector<IVelkConnectionListener*> mListeners;
    CConnectionContextFactory* mContexts;
    SP<CConnectionContext> mCurrent;
    SP<CConnectionContext> mWorking;
    SP<CConnectionContext> mReleased;
    SRpcData& mRpc;
    EPlatform mPlatform;
    ESubPlatform mSubPlatform;
    IPersistenceManager* mPersistence;
    IOstrelAccountManager& mAccounts;
    ITimeProvider& mTime;
    ISocialNetworkConnectTracker* mTracker = nullptr;
    bool mConnecting = false;
    SignInNetwork mSignInNetwork = SignInNetwork_Ostrel;
    SignInNetwork mPreviousNetwork = SignInNetwork_None;
    const IOstrelAccount* mPendingAccount = nullptr;
    CString mPendingUrl;
    CVector<SConnectAction> mQueue;
    long long mAttemptStartMs = 0;
    // The sign-in network before the running attempt, which a failed attempt restores.
    SignInNetwork mNetworkBeforeAttempt = SignInNetwork_Ostrel;
};
} // namespace Morvane
