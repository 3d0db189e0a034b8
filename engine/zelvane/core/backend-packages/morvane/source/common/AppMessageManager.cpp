#include "morvane/AppMessageManager.h"

#include "core/Log.h"

namespace Morvane
{
namespace
{
IState::SStateResult Change(int target, long long delay = 0, int next = IState::ETarget_None)
{
    IState::SStateResult result;
    result.mKind = IState::EKind_Change;
    result.mTarget = target;
    result.mDelay = delay;
    result.mNext = next;
    return result;
}

IState::SStateResult Busy()
{
    IState::SStateResult result;
    result.mKind = IState::EKind_Busy;
    return result;
}
} // namespace

// ---- poll ----

CPollSocialSessionState::CPollSocialSessionState(ISessionProvider& sessions, IConnectionState& connection,
                                                 long long pollInterval)
    : mSessions(sessions), mConnection(connection), mPollInterval(pollInterval)
{
}

CPollSocialSessionState::~CPollSocialSessionState()
{
    Unregister();
}

IState::SStateResult CPollSocialSessionState::Update()
{
    if (mResult.mKind == EKind_Ready && mConnection.IsConnected())
    {
        Social::ISession* session = mSessions.GetSession();
        Social::IMessagePolling* polling = session != nullptr ? session->GetMessagePolling() : nullptr;
        if (polling != nullptr)
        {
            mResult = Busy();
            mPolling = polling;
            polling->AddMessagePollingListener(this);
            polling->PollForNewMessages();
        }
        else
        {
            mResult = Change(ETarget_Wait, mPollInterval, ETarget_Fetch);
        }
    }
    return mResult;
}

void CPollSocialSessionState::Unregister()
{
    // The service is told only when the current session still offers it.
    Social::ISession* session = mSessions.GetSession();
    if (mPolling != nullptr && session != nullptr && session->GetMessagePolling() == mPolling)
    {
        mPolling->RemoveMessagePollingListener(this);
    }
    mPolling = nullptr;
}

void CPollSocialSessionState::OnPollForNewMessagesComplete(const Social::SMessagePollingData& data)
{
    Unregister();
    mResult = data.mCount > 0 ? Change(ETarget_Trigger) : Change(ETarget_Wait, mPollInterval, ETarget_Fetch);
}

void CPollSocialSessionState::OnPollForNewMessagesFailed(const char* message)
{
    Unregister();
    ZV_LOG_INFO("morvane", "polling for app requests failed: %s", message != nullptr ? message : "");
    mResult = Change(ETarget_Wait, mPollInterval, ETarget_Trigger);
}

// ---- trigger ----

CTriggerRequestDownloadState::CTriggerRequestDownloadState(const SRpcData& rpc, SApiInitData& init)
    : mRpc(rpc), mApi(init)
{
}

IState::SStateResult CTriggerRequestDownloadState::Update()
{
    if (mResult.mKind == EKind_Ready)
    {
        mResult = Busy();
        mApi.triggerRequestsDownload(mRpc, *this);
    }
    return mResult;
}

void CTriggerRequestDownloadState::onTriggerRequestsDownloadSuccess(int)
{
    mResult = Change(ETarget_Wait, mFollowUpDelay, ETarget_Fetch);
}

void CTriggerRequestDownloadState::onTriggerRequestsDownloadFailed(int, const SRpcError&)
{
    mResult = Change(ETarget_Fetch);
}

// ---- fetch ----

CFetchAndDeleteMessagesState::CFetchAndDeleteMessagesState(const SRpcData& rpc, SApiInitData& init,
                                                           long long pollInterval, IMessageManagerListener* listener)
    : mRpc(rpc), mApi(init), mPollInterval(pollInterval)
{
    if (listener != nullptr)
    {
        mListeners.PushBack(listener);
    }
}

IState::SStateResult CFetchAndDeleteMessagesState::Update()
{
    if (mResult.mKind == EKind_Ready)
    {
        mResult = Busy();
        mApi.fetchAndDeleteMessages(mRpc, *this);
    }
    return mResult;
}

void CFetchAndDeleteMessagesState::onFetchAndDeleteMessagesSuccess(int, const CVector<MessageDto>& messages)
{
    CVector<CAppMessage> received;
    for (int i = 0; i < messages.GetSize(); ++i)
    {
        const MessageDto& dto = messages[i];
        CAppMessage message;
        message.mToUserId = dto.GetToUserId();
        message.mFromUserId = dto.GetFromUserId();
        message.mTime = dto.GetTime();
        message.mType = dto.GetType();
        message.mData = dto.GetData();
        received.PushBack(message);
    }
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnMessagesReceived(received);
    }
    mResult = Change(ETarget_Wait, mPollInterval, ETarget_Poll);
}

void CFetchAndDeleteMessagesState::onFetchAndDeleteMessagesFailed(int, const SRpcError&)
{
    mResult = Change(ETarget_Wait, mPollInterval, ETarget_Poll);
}

// ---- wait ----

IState::SStateResult CWaitState::Update()
{
    if (mActive && mTime.GetSecsSince1970() >= mDeadline)
    {
        mResult = Change(mNext);
        mDeadline = 0;
        mActive = false;
    }
    return mResult;
}

void CWaitState::Begin(long long deadline, int next)
{
    mDeadline = deadline;
    mNext = next;
    mActive = true;
}

// ---- the loop ----

CAppMessageManager::CAppMessageManager(const SRpcData& rpc, SApiInitData& init, ISessionProvider& sessions,
                                       IConnectionState& connection, ITimeProvider& time,
                                       IMessageManagerListener* listener, long long pollInterval)
    : mTime(time), mPoll(new CPollSocialSessionState(sessions, connection, pollInterval)),
      mTrigger(new CTriggerRequestDownloadState(rpc, init)),
      mFetch(new CFetchAndDeleteMessagesState(rpc, init, pollInterval, listener)), mWait(new CWaitState(time)),
      mCurrent(mPoll)
{
}

CAppMessageManager::~CAppMessageManager()
{
    delete mPoll;
    delete mTrigger;
    delete mFetch;
    delete mWait;
}

void CAppMessageManager::Update()
{
    const IState::SStateResult result = mCurrent->Update();
    if (result.mKind != IState::EKind_Change)
    {
        return;
    }
    switch (result.mTarget)
    {
    case IState::ETarget_Poll:
        mCurrent = mPoll;
        break;
    case IState::ETarget_Trigger:
        mCurrent = mTrigger;
        break;
    case IState::ETarget_Fetch:
        mCurrent = mFetch;
        break;
    case IState::ETarget_Wait:
        mWait->Begin(mTime.GetSecsSince1970() + result.mDelay, result.mNext);
        mCurrent = mWait;
        break;
    default:
        break;
    }
    mCurrent->OnEnterState();
}

// ---- the service managers ----

CAppMessageServiceManager::CAppMessageServiceManager(ISocialMessageHelperFactory& factory,
                                                     IVelkConnectionManager& connections,
                                                     ICoreUserIdProvider& coreUserIds)
    : mFactory(factory), mConnections(connections), mCoreUserIds(coreUserIds)
{
    mConnections.AddConnectionListener(this);
}

CAppMessageServiceManager::~CAppMessageServiceManager()
{
    for (int i = 0; i < mEntries.GetSize(); ++i)
    {
        delete mEntries[i].mHelper;
    }
    mConnections.RemoveConnectionListener(this);
}

void CAppMessageServiceManager::AddAppMessageService(IAppMessageConsumer* consumer,
                                                     ISocialMessageHelperListener* helperListener,
                                                     ISocialMessageHelperLifecycleListener* lifecycleListener)
{
    if (consumer == nullptr || helperListener == nullptr || lifecycleListener == nullptr)
    {
        return;
    }
    for (int i = 0; i < mEntries.GetSize(); ++i)
    {
        const SEntry& entry = mEntries[i];
        if (entry.mConsumer == consumer && entry.mHelperListener == helperListener &&
            entry.mLifecycleListener == lifecycleListener)
        {
            return;
        }
    }
    SEntry entry;
    entry.mConsumer = consumer;
    entry.mHelperListener = helperListener;
    entry.mLifecycleListener = lifecycleListener;
    mEntries.PushBack(entry);
}

void CAppMessageServiceManager::OnConnectDone(SVelkConnectionResult& result)
{
    for (int i = 0; i < mEntries.GetSize(); ++i)
    {
        SEntry& entry = mEntries[i];
        entry.mLifecycleListener->OnSocialMessageHelperRecreated(nullptr);
        delete entry.mHelper;
        entry.mHelper = nullptr;
    }
    if (result.mResult != 0)
    {
        return;
    }
    for (int i = 0; i < mEntries.GetSize(); ++i)
    {
        SEntry& entry = mEntries[i];
        entry.mHelper = mFactory.Create(result.mSignInNetwork, mCoreUserIds, *entry.mHelperListener);
        entry.mLifecycleListener->OnSocialMessageHelperRecreated(entry.mHelper);
    }
}

CAppInviteServiceManager::CAppInviteServiceManager(ISocialInviteHelperFactory& factory,
                                                   IVelkConnectionManager& connections,
                                                   ICoreUserIdProvider& coreUserIds)
    : mFactory(factory), mConnections(connections), mCoreUserIds(coreUserIds)
{
    mConnections.AddConnectionListener(this);
}

CAppInviteServiceManager::~CAppInviteServiceManager()
{
    for (int i = 0; i < mEntries.GetSize(); ++i)
    {
        delete mEntries[i].mHelper;
    }
    mConnections.RemoveConnectionListener(this);
}

void CAppInviteServiceManager::OnConnectDone(SVelkConnectionResult& result)
{
    for (int i = 0; i < mEntries.GetSize(); ++i)
    {
        SEntry& entry = mEntries[i];
        entry.mLifecycleListener->OnSocialInviteHelperRecreated(nullptr);
        delete entry.mHelper;
        entry.mHelper = nullptr;
    }
    if (result.mResult != 0)
    {
        return;
    }
    for (int i = 0; i < mEntries.GetSize(); ++i)
    {
        SEntry& entry = mEntries[i];
        entry.mHelper = mFactory.Create(result.mSignInNetwork, mCoreUserIds, *entry.mHelperListener);
        entry.mLifecycleListener->OnSocialInviteHelperRecreated(entry.mHelper);
    }
}
} // namespace Morvane
