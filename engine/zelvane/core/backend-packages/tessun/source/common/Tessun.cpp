/*
 * Defines the library's static events and turns callbacks from the backend client into them.
 * CTessun listens to the connection manager, the account manager and the version checker, packs
 * what they report into content structs and emits those. The dispatcher passes three of the events
 * on to a single ITessunListener; as the events are static, it takes its handlers off again when
 * destroyed. mLastCoreUserId carries the user id from before a connect or disconnect into a later
 * account callback. Managers are initialized in list order, and the first Update starts the
 * version check.
 */
#include "tessun/Tessun.h"

#include "core/Log.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/ProductTypes.h"

namespace Tessun
{
CTessunEvent<bool, EConnectionState> CTessunEvents::ConnectionStateChanged;
CTessunEvent<bool, bool> CTessunEvents::VersionCheckStarted;
CTessunEvent<bool, SVersionCheckFinishedContent> CTessunEvents::VersionCheckFinished;
CTessunEvent<bool, const SInternalStateChangedContent&> CTessunEvents::InternalStateChanged;
CTessunEvent<bool, SConnectionEstablishedContent&> CTessunEvents::ConnectionEstablished;
CTessunEvent<bool, SSocialNetworkConnectedContent&> CTessunEvents::SocialNetworkConnected;
CTessunEvent<bool, int> CLockEvents::LockItemChanged;
CTessunEvent<bool, SLockStateChangedContent> CLockEvents::LockStateChanged;
CTessunEvent<bool, const SStarLevelUpdateContent&> CStarLevelEvents::StarLevelUpdated;
CTessunEvent<bool, bool> CStarLevelEvents::StarLevelProgressionWiped;
CTessunEvent<bool, const SStarLevelGameRoundContent&> CStarLevelGameRoundEvents::GameStarted;
CTessunEvent<bool, const SStarLevelGameRoundContent&> CStarLevelGameRoundEvents::GameEnded;
CTessunEvent<bool, SBoosterEventContent> CBoosterEvents::BoosterUpdated;
CTessunEvent<bool, int> CCollaborationEvents::CollaborationUpdated;
CTessunEvent<bool, int> CDeferralEvents::DeferralUpdated;
CTessunEvent<bool, int> CDeferralEvents::DeferralPassed;
CTessunEvent<bool, GameTriggerType> CGameTriggerEvents::GameTriggerReported;

namespace
{
// Calls f with every static event of the library.
template <typename F> void ForEachEvent(F&& f)
{
    // The list is kept by hand: an event defined above but left out here would be missed by both
    // the reset and the handler count.
    f(CTessunEvents::ConnectionStateChanged);
    f(CTessunEvents::VersionCheckStarted);
    f(CTessunEvents::VersionCheckFinished);
    f(CTessunEvents::InternalStateChanged);
    f(CTessunEvents::ConnectionEstablished);
    f(CTessunEvents::SocialNetworkConnected);
    f(CLockEvents::LockItemChanged);
    f(CLockEvents::LockStateChanged);
    f(CStarLevelEvents::StarLevelUpdated);
    f(CStarLevelEvents::StarLevelProgressionWiped);
    f(CStarLevelGameRoundEvents::GameStarted);
    f(CStarLevelGameRoundEvents::GameEnded);
    f(CBoosterEvents::BoosterUpdated);
    f(CCollaborationEvents::CollaborationUpdated);
    f(CDeferralEvents::DeferralUpdated);
    f(CDeferralEvents::DeferralPassed);
    f(CGameTriggerEvents::GameTriggerReported);
}

// Used when there is no startup provider, because the version checker is given a reference, which
// cannot be null. The empty id matches what CTessun::InstallId returns in that case.
class CNoInstallId : public Morvane::IInstallIdProvider
{
public:
    const char* GetInstallId() const override { return ""; }
};
CNoInstallId gNoInstallId;
} // namespace

void ResetAllEventsForTests()
{
    ForEachEvent([](auto& event) { event.ResetForTests(); });
}

int CountAllEventHandlers()
{
    int count = 0;
    // One live listener dispatcher adds 3 to this sum, one for each event it registers with.
    ForEachEvent([&](const auto& event) { count += event.GetHandlerCount(); });
    return count;
}

CTessunListenerEventDispatcher::CTessunListenerEventDispatcher(ITessunListener& listener)
    : mListener(listener)
{
    // Each Add needs its Remove in the destructor; a handler left behind would be called on a
    // destroyed object.
    CTessunEvents::ConnectionStateChanged.Add(this,
                                              &CTessunListenerEventDispatcher::OnConnectionStateChanged);
    CTessunEvents::VersionCheckStarted.Add(this, &CTessunListenerEventDispatcher::OnVersionCheckStarted);
    CTessunEvents::VersionCheckFinished.Add(this, &CTessunListenerEventDispatcher::OnVersionCheckFinished);
}

CTessunListenerEventDispatcher::~CTessunListenerEventDispatcher()
{
    CTessunEvents::ConnectionStateChanged.Remove(this);
    CTessunEvents::VersionCheckStarted.Remove(this);
    CTessunEvents::VersionCheckFinished.Remove(this);
}

bool CTessunListenerEventDispatcher::OnConnectionStateChanged(EConnectionState state)
{
    mListener.OnConnectionStateChanged(state);
    return true;
}

bool CTessunListenerEventDispatcher::OnVersionCheckStarted(bool)
{
    // The event's bool is dropped, as the listener's method takes no argument.
    mListener.OnVersionCheckStarted();
    return true;
}

bool CTessunListenerEventDispatcher::OnVersionCheckFinished(SVersionCheckFinishedContent content)
{
    mListener.OnVersionCheckFinished(content.newVersionAvailable, content.updateRequired);
    return true;
}

CTessun::CTessun(STessunInitData& init, const Morvane::SVelkAppDeviceData& device,
                 Morvane::IInstallIdProvider* startup, Morvane::IVelkConnectionManager* connection,
                 Morvane::IOstrelAccountManager* accounts, Morvane::ICoreUserIdProvider* coreUserIds,
                 Morvane::ISignInSourceProvider* signInSources, Morvane::ISessionProvider* sessions,
                 const CVector<IBaseManager*>& managers)
    : mStartup(startup), mConnection(connection), mAccounts(accounts), mCoreUserIds(coreUserIds),
      mSignInSources(signInSources), mSessions(sessions), mManagers(managers), mDispatcher(*init.listener)
{
    mVersionCheckStarted = false;
    // The listener, apiInitData and rpcData of init are dereferenced during construction and must
    // be set, while startup, connection and accounts may be null. The checker gets this object as
    // its callback receiver and is deleted in the destructor.
    mVersionChecker = new Morvane::CClientVersionChecker(mStartup != nullptr ? *mStartup : gNoInstallId,
                                                         device, *init.apiInitData, *init.rpcData, this);
    mLastCoreUserId = 0;
    if (mConnection != nullptr)
    {
        mConnection->AddConnectionListener(this);
    }
    if (mAccounts != nullptr)
    {
        mAccounts->AddAccountChangeListener(this);
    }
}

CTessun::~CTessun()
{
    // Unregistering comes first, so neither manager can call back into an object that is being
    // torn down. A connection or account manager passed to the constructor must therefore outlive
    // this object.
    if (mConnection != nullptr)
    {
        mConnection->RemoveConnectionListener(this);
    }
    if (mAccounts != nullptr)
    {
        mAccounts->RemoveAccountChangeListener(this);
    }
    delete mVersionChecker;
}

const char* CTessun::InstallId() const
{
    return mStartup != nullptr ? mStartup->GetInstallId() : "";
}

void CTessun::Initialize()
{
    // List order is call order, so a manager that relies on another one being initialized must
    // come after it.
    for (int i = 0; i < mManagers.GetSize(); ++i)
    {
        if (mManagers[i] != nullptr)
        {
            mManagers[i]->Initialize();
        }
    }
}

void CTessun::Update()
{
    if (mVersionCheckStarted)
    {
        return;
    }
    // Set before the call, so an Update made from inside a version-check callback cannot start a
    // second check. Nothing resets the flag, which gives one check per CTessun object whatever its
    // outcome.
    mVersionCheckStarted = true;
    mVersionChecker->CheckClientVersion();
}

void CTessun::Connect()
{
    // Remembered before connecting, since the connection may change the user;
    // OnOstrelAccountChanged falls back on this id. Both mCoreUserIds and mConnection must be set
    // for this call.
    mLastCoreUserId = mCoreUserIds->GetCoreUserId();
    mConnection->Connect();
}

void CTessun::ConnectToSocialNetwork(Morvane::SignInNetwork network)
{
    mLastCoreUserId = mCoreUserIds->GetCoreUserId();
    mConnection->Connect(network);
}

void CTessun::DisconnectFromSocialNetwork()
{
    // The sign-in source and the user id have to be read before the disconnect, because the event
    // reports them next to the values read after it.
    const Morvane::SignInSource before = mSignInSources->GetSignInSource();
    mLastCoreUserId = mCoreUserIds->GetCoreUserId();
    mConnection->DisconnectFromSocialNetwork();
    SInternalStateChangedContent content;
    // Here coreUserId is still the old user, unlike in OnConnectDone. If the disconnect changes
    // the user from 7 to 9, the event carries 7, 7 and 9.
    content.previousCoreUserId = mLastCoreUserId;
    content.coreUserId = mLastCoreUserId;
    content.newCoreUserId = mCoreUserIds->GetCoreUserId();
    content.previousSignInSource = before;
    content.signInSource = mSignInSources->GetSignInSource();
    content.installId.Set(InstallId());
    content.kind = 3;
    CTessunEvents::InternalStateChanged.Emit(content);
}

bool CTessun::MapConnectionState(EVelkConnectionState state, EConnectionState& out)
{
    using S = Tessun::EConnectionState;
    // Indexed by the numeric value of EVelkConnectionState, so the entries must follow that enum's
    // order. Value 4 gives ConnectingSocialNetwork; value 10 is past the ten entries and returns
    // false, with out left unchanged.
    static const S kMap[] = {
        S::Disconnected,
        S::ConnectingWithoutSocialNetwork,
        S::ConnectedWithoutSocialNetwork,
        S::FailedWithoutSocialNetwork,
        S::ConnectingSocialNetwork,
        S::SigningInSocialNetwork,
        S::ConnectedSocialNetwork,
        S::FailedConnectorStatus6,
        S::Failed,
        S::Disconnecting,
    };
    const int index = static_cast<int>(state);
    if (index < 0 || index >= static_cast<int>(sizeof kMap / sizeof kMap[0]))
    {
        return false;
    }
    out = kMap[index];
    return true;
}

void CTessun::OnConnectionStateChange(EVelkConnectionState state)
{
    Tessun::EConnectionState mapped = Tessun::Disconnected;
    // A state without a mapping emits nothing, so the start value Disconnected is never sent by
    // mistake.
    if (MapConnectionState(state, mapped))
    {
        CTessunEvents::ConnectionStateChanged.Emit(mapped);
    }
}

void CTessun::OnConnectDone(SVelkConnectionResult& result)
{
    // Result 3 is reported as a plain disconnect, 0 goes on to the three events below, and any
    // other value ends here without an event.
    if (result.mResult == 3)
    {
        CTessunEvents::ConnectionStateChanged.Emit(Tessun::Disconnected);
        return;
    }
    if (result.mResult != 0)
    {
        return;
    }
    const Morvane::SignInSource current = mSignInSources->GetSignInSource();
    SInternalStateChangedContent content;
    content.previousCoreUserId = result.mCoreUserId;
    content.coreUserId = mCoreUserIds->GetCoreUserId();
    content.newCoreUserId = content.coreUserId;
    content.previousSignInSource = result.mSignInSource;
    content.signInSource = current;
    content.installId.Set(InstallId());
    // The networks are compared, not the sources: two different sources that belong to the same
    // network still give kind 3.
    content.kind = Morvane::getSignInNetworkFromSignInSource(result.mSignInSource) !=
                           Morvane::getSignInNetworkFromSignInSource(current)
                       ? 2
                       : 3;
    CTessunEvents::InternalStateChanged.Emit(content);

    // The internal state change has gone out by now, so handlers of the next two events run after
    // those that track the user and the sign-in source.
    SConnectionEstablishedContent established;
    established.signInSource = current;
    CTessunEvents::ConnectionEstablished.Emit(established);

    SSocialNetworkConnectedContent social;
    // Without a session provider the session is null, and handlers have to allow for that.
    social.session = mSessions != nullptr ? mSessions->GetSession() : nullptr;
    social.signInNetwork = result.mSignInNetwork;
    CTessunEvents::SocialNetworkConnected.Emit(social);
}

void CTessun::OnOstrelAccountChanged(const Morvane::IOstrelAccount& account,
                                     const Morvane::IOstrelAccount* previous,
                                     Morvane::EOstrelAccountChangeAction action)
{
    SInternalStateChangedContent content;
    content.previousCoreUserId = previous != nullptr ? previous->GetCoreUserId() : 0;
    // When the callback names the same user twice, the id saved before the last connect or
    // disconnect is used: previous 7, account 7 and mLastCoreUserId 5 report 5. A missing previous
    // account counts as id 0.
    if (content.previousCoreUserId == account.GetCoreUserId())
    {
        content.previousCoreUserId = mLastCoreUserId;
    }
    content.coreUserId = account.GetCoreUserId();
    content.newCoreUserId = account.GetCoreUserId();
    // One reading fills both fields, so this event never shows a change of sign-in source.
    content.previousSignInSource = mSignInSources->GetSignInSource();
    content.signInSource = content.previousSignInSource;
    content.installId.Set(InstallId());
    // Actions 0 and 1 become the kind of the same number; for any other action the filled content
    // is dropped and no event goes out.
    switch (static_cast<int>(action))
    {
    case 1:
        content.kind = 1;
        break;
    case 0:
        content.kind = 0;
        break;
    default:
        return;
    }
    CTessunEvents::InternalStateChanged.Emit(content);
}

void CTessun::OnCheckClientVersionStarted()
{
    CTessunEvents::VersionCheckStarted.Emit(false);
}

void CTessun::OnCheckClientVersionComplete(SCheckClientVersionResponse& response)
{
    SVersionCheckFinishedContent content;
    // Only result 0 copies the two flags; otherwise content keeps its initial values. The finished
    // event is emitted either way, so listeners see the end of a failed check too.
    if (response.mResult == 0)
    {
        content.newVersionAvailable = response.mNewVersionAvailable;
        content.updateRequired = response.mUpdateRequired;
    }
    CTessunEvents::VersionCheckFinished.Emit(content);
}
} // namespace Tessun
