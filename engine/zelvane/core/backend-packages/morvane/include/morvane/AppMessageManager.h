#pragma once

// The player's inbox of app messages: a loop that asks the social session whether requests are
// waiting, has the backend import them, fetches (and so deletes) the messages and hands them to a
// listener, then waits and starts again. Beside it, the managers that keep, for every registered
// message service and invite service, the helper of the network the player is connected to.

#include "core/CVector.h"
#include "morvane/AppFacebookApi.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/MessageApi.h"
#include "morvane/SocialInviteHelper.h"
#include "morvane/SocialMessageHelper.h"
#include "morvane/SocialSession.h"
#include "morvane/TimeProvider.h"

namespace Morvane
{
// One fetched message; the texts belong to the fetched records and live during the listener call.
struct CAppMessage
{
    long long mToUserId = 0;
    long long mFromUserId = 0;
    long long mTime = 0;
    const char* mType = nullptr;
    const char* mData = nullptr;
};

class IMessageManagerListener
{
public:
    virtual ~IMessageManagerListener() = default;
    virtual void OnMessagesReceived(const CVector<CAppMessage>& messages) = 0;
};

// A service that takes the messages of its types.
class IAppMessageConsumer
{
public:
    virtual ~IAppMessageConsumer() = default;
    virtual bool CanConsumeAppMessage(const CAppMessage& message) = 0;
    virtual void ConsumeAppMessage(const CAppMessage& message) = 0;
};

// Told whenever the helper of a service was made anew (null: taken away).
class ISocialMessageHelperLifecycleListener
{
public:
    virtual ~ISocialMessageHelperLifecycleListener() = default;
    virtual void OnSocialMessageHelperRecreated(ISocialMessageHelper* helper) = 0;
};

class ISocialInviteHelperLifecycleListener
{
public:
    virtual ~ISocialInviteHelperLifecycleListener() = default;
    virtual void OnSocialInviteHelperRecreated(ISocialInviteHelper* helper) = 0;
};

// One step of the inbox loop.
class IState
{
public:
    enum EKind : int
    {
        EKind_Busy = 0,
        EKind_Change = 1,
        EKind_Ready = 2,
    };
    enum ETarget : int
    {
        ETarget_Poll = 0,
        ETarget_Trigger = 1,
        ETarget_Fetch = 2,
        ETarget_Wait = 3,
        ETarget_None = 4,
    };
    struct SStateResult
    {
        int mKind = EKind_Ready;
        int mTarget = ETarget_None;
        long long mDelay = 0; // seconds, for the wait
        int mNext = ETarget_None; // the state after the wait
    };

    virtual ~IState() = default;
    virtual void OnEnterState() = 0;
    virtual SStateResult Update() = 0;
};

// Asks the session's polling service how many requests wait.
class CPollSocialSessionState : public IState, public Social::IMessagePollingListener
{
public:
    CPollSocialSessionState(ISessionProvider& sessions, IConnectionState& connection, long long pollInterval);
    ~CPollSocialSessionState() override;
    CPollSocialSessionState(const CPollSocialSessionState&) = delete;
    CPollSocialSessionState& operator=(const CPollSocialSessionState&) = delete;

    void OnEnterState() override { mResult.mKind = EKind_Ready; }
    SStateResult Update() override;
    void OnPollForNewMessagesComplete(const Social::SMessagePollingData& data) override;
    void OnPollForNewMessagesFailed(const char* message) override;

private:
    void Unregister();

    ISessionProvider& mSessions;
    IConnectionState& mConnection;
    SStateResult mResult;
    long long mPollInterval;
    Social::IMessagePolling* mPolling = nullptr; // the service asked, while its answer is out
};

// Has the backend import the waiting requests as messages.
class CTriggerRequestDownloadState : public IState, public IAppFacebookApiTriggerRequestsDownloadResponseListener
{
public:
    CTriggerRequestDownloadState(const SRpcData& rpc, SApiInitData& init);

    void OnEnterState() override { mResult.mKind = EKind_Ready; }
    SStateResult Update() override;
    void onTriggerRequestsDownloadSuccess(int requestId) override;
    void onTriggerRequestsDownloadFailed(int requestId, const SRpcError& error) override;

private:
    const SRpcData& mRpc;
    AppFacebookApi mApi;
    long long mFollowUpDelay = 5;
    SStateResult mResult;
};

// Fetches the messages (the backend deletes them) and hands them to the listeners.
class CFetchAndDeleteMessagesState : public IState, public IMessageApiFetchAndDeleteMessagesResponseListener
{
public:
    CFetchAndDeleteMessagesState(const SRpcData& rpc, SApiInitData& init, long long pollInterval,
                                 IMessageManagerListener* listener);

    void OnEnterState() override { mResult.mKind = EKind_Ready; }
    SStateResult Update() override;
    void onFetchAndDeleteMessagesSuccess(int requestId, const CVector<MessageDto>& messages) override;
    void onFetchAndDeleteMessagesFailed(int requestId, const SRpcError& error) override;

private:
    const SRpcData& mRpc;
    MessageApi mApi;
    long long mPollInterval;
    SStateResult mResult;
    CVector<IMessageManagerListener*> mListeners;
};

// Waits until a deadline, then names the state that follows.
class CWaitState : public IState
{
public:
    explicit CWaitState(ITimeProvider& time) : mTime(time) {}

    void OnEnterState() override { mResult.mKind = EKind_Ready; }
    SStateResult Update() override;
    void Begin(long long deadline, int next);

private:
    ITimeProvider& mTime;
    long long mDeadline = 0;
    int mNext = ETarget_None;
    bool mActive = false;
    SStateResult mResult;
};

class IAppMessageManager
{
public:
    virtual ~IAppMessageManager() = default;
    virtual void Update() = 0;
};

class CAppMessageManager : public IAppMessageManager
{
public:
    // The composition root passes an interval of 60 seconds.
    CAppMessageManager(const SRpcData& rpc, SApiInitData& init, ISessionProvider& sessions,
                       IConnectionState& connection, ITimeProvider& time, IMessageManagerListener* listener,
                       long long pollInterval);
    ~CAppMessageManager() override;
    CAppMessageManager(const CAppMessageManager&) = delete;
    CAppMessageManager& operator=(const CAppMessageManager&) = delete;

    // One step of the loop.
    void Update() override;
    // True while the loop waits for its clock (after a trigger, a fetch or a failure).
    bool IsWaiting() const { return mCurrent != nullptr && mCurrent == mWait; }

private:
    ITimeProvider& mTime;
    CPollSocialSessionState* mPoll;
    CTriggerRequestDownloadState* mTrigger;
    CFetchAndDeleteMessagesState* mFetch;
    CWaitState* mWait;
    IState* mCurrent;
};

class IAppMessageServiceManager
{
public:
    virtual ~IAppMessageServiceManager() = default;
    virtual void AddAppMessageService(IAppMessageConsumer* consumer, ISocialMessageHelperListener* helperListener,
                                      ISocialMessageHelperLifecycleListener* lifecycleListener) = 0;
};

class CAppMessageServiceManager : public IAppMessageServiceManager,
                                  public IVelkConnectionManager::IVelkConnectionListener
{
public:
    CAppMessageServiceManager(ISocialMessageHelperFactory& factory, IVelkConnectionManager& connections,
                              ICoreUserIdProvider& coreUserIds);
    ~CAppMessageServiceManager() override;
    CAppMessageServiceManager(const CAppMessageServiceManager&) = delete;
    CAppMessageServiceManager& operator=(const CAppMessageServiceManager&) = delete;

    // All three must be given; the same triple is kept once. No helper until the next connection.
    void AddAppMessageService(IAppMessageConsumer* consumer, ISocialMessageHelperListener* helperListener,
                              ISocialMessageHelperLifecycleListener* lifecycleListener) override;

    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override;

    struct SEntry
    {
        IAppMessageConsumer* mConsumer = nullptr;
        ISocialMessageHelperListener* mHelperListener = nullptr;
        ISocialMessageHelperLifecycleListener* mLifecycleListener = nullptr;
        ISocialMessageHelper* mHelper = nullptr; // owned
    };
    const CVector<SEntry>& GetEntries() const { return mEntries; }

private:
    CVector<SEntry> mEntries;
    ISocialMessageHelperFactory& mFactory;
    IVelkConnectionManager& mConnections;
    ICoreUserIdProvider& mCoreUserIds;
};

class IAppInviteServiceManager
{
public:
    virtual ~IAppInviteServiceManager() = default;
};

// The invite helpers' twin of the message-service manager; nothing registers with it yet, so it
// offers no add operation.
class CAppInviteServiceManager : public IAppInviteServiceManager,
                                 public IVelkConnectionManager::IVelkConnectionListener
{
public:
    CAppInviteServiceManager(ISocialInviteHelperFactory& factory, IVelkConnectionManager& connections,
                             ICoreUserIdProvider& coreUserIds);
    ~CAppInviteServiceManager() override;
    CAppInviteServiceManager(const CAppInviteServiceManager&) = delete;
    CAppInviteServiceManager& operator=(const CAppInviteServiceManager&) = delete;

    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override;

private:
    struct SEntry
    {
        ISocialInviteHelperListener* mHelperListener = nullptr;
        ISocialInviteHelperLifecycleListener* mLifecycleListener = nullptr;
        ISocialInviteHelper* mHelper = nullptr; // owned
    };
    CVector<SEntry> mEntries;
    ISocialInviteHelperFactory& mFactory;
    IVelkConnectionManager& mConnections;
    ICoreUserIdProvider& mCoreUserIds;
};
} // namespace Morvane
