/*
 * Wraps the backend services in three managers that keep the game's side of a session. The
 * synchronisation manager registers as a listener, collects the services' callbacks in flags and
 * lets its owner poll them. The open graph and tracking managers turn game events into service or
 * API calls, and the tracking one carries the level and the round id from the start of a level to
 * its later reports. The service pointers are borrowed and can be null, so they are tested before
 * use.
 */
#include "entities/backend/BackendManagers.h"

#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/IStartupServiceProxy.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/TimeProvider.h"

#include <utility>

// --- synchronisation ---

BackendSynchronizationManager::BackendSynchronizationManager(BrantisBackend::Service::IConnectionService* connection,
                                                             Orvask::Backend::ISocialService* social,
                                                             Orvask::Backend::IStoreService* store,
                                                             Orvask::Backend::IProgressionService* progression,
                                                             Morvane::ITimeProvider* time)
    : mConnection(connection), mSocial(social), mStore(store), mProgression(progression), mTime(time)
{
    // Only the starting value is read from the service. Later changes arrive through
    // NotifyNetworkReachabilityUpdated.
    mNetworkReachable = mConnection != nullptr && mConnection->GetNetworkManager().InternetConnectionAvailable();
    if (mStore != nullptr)
    {
        mStore->AddListener(this);
    }
    if (mSocial != nullptr)
    {
        mSocial->AddListener(this);
    }
    if (mConnection != nullptr)
    {
        mConnection->AddListener(this);
    }
}

// Each registration made in the constructor is undone here, since a service would otherwise call
// an object that no longer exists. The services therefore have to live at least as long as this
// manager.
BackendSynchronizationManager::~BackendSynchronizationManager()
{
    if (mStore != nullptr)
    {
        mStore->RemoveListener(this);
    }
    if (mSocial != nullptr)
    {
        mSocial->RemoveListener(this);
    }
    if (mConnection != nullptr)
    {
        mConnection->RemoveListener(this);
    }
}

bool BackendSynchronizationManager::WillConnectAtStartup()
{
    return mConnection != nullptr && mConnection->IsPreviouslySocialNetworkConnected();
}

// True means that an attempt was started or scheduled, not that a connection exists. False means
// that there is no service or that its state calls for no new attempt.
bool BackendSynchronizationManager::TryToConnect()
{
    if (mConnection == nullptr)
    {
        return false;
    }
    switch (mConnection->GetConnectionState())
    {
    case Tessun::Disconnected:
    case Tessun::FailedConnectorStatus6:
    case Tessun::ConnectedWithoutSocialNetwork:
        // Cleared before connecting, so that the synchronisation waits for the friends of the new
        // connection. Synchronize does not reset this flag; it resets only the two that belong to
        // the store.
        mSocialUsersUpdated = false;
        mConnection->Connect(false, Morvane::SignInNetwork_Facebook);
        return true;
    case Tessun::Disconnecting:
    case Tessun::Failed:
    case Tessun::ConnectingWithoutSocialNetwork:
    case Tessun::FailedWithoutSocialNetwork:
        // The service is still busy or failed, so the wish is only remembered. The owner sees it
        // through IsConnectionScheduled once a synchronisation completes, and calls this method
        // again.
        mConnectionScheduled = true;
        return true;
    default:
        // Connecting, connected or signing in through the social network already.
        return false;
    }
}

void BackendSynchronizationManager::OnConnectDone(SVelkConnectionResult& result)
{
    // A failure cancels the scheduled attempt, and a success through Facebook fulfils it. A
    // success through another network keeps it, so the connection the player asked for still
    // follows.
    if (result.mResult != 0 || result.mSignInNetwork == Morvane::SignInNetwork_Facebook)
    {
        mConnectionScheduled = false;
    }
}

void BackendSynchronizationManager::Disconnect()
{
    // A player who disconnects must not be connected again by an attempt scheduled earlier.
    mConnectionScheduled = false;
    if (mConnection != nullptr)
    {
        mConnection->Disconnect();
    }
}

void BackendSynchronizationManager::Synchronize()
{
    // The flags are cleared before the requests go out. If a refresh called back at once, clearing
    // them afterwards would wipe out its result. Without a store both stay false and the
    // synchronisation does not complete.
    mProductListRefreshed = false;
    mBalanceRefreshed = false;
    if (mStore != nullptr)
    {
        mStore->RefreshProductList(0);
        mStore->RefreshBalance(0);
    }
}

void BackendSynchronizationManager::OnProductListRefreshed(bool)
{
    // The argument is ignored here and in the two callbacks below: a reported refresh counts as
    // finished whatever value it carries.
    mProductListRefreshed = true;
}

void BackendSynchronizationManager::OnBalanceRefreshed(bool)
{
    mBalanceRefreshed = true;
}

void BackendSynchronizationManager::OnSocialUsersUpdated(bool)
{
    mSocialUsersUpdated = true;
}

bool BackendSynchronizationManager::IsSynchronizationComplete() const
{
    return mSocialUsersUpdated && mProductListRefreshed && mBalanceRefreshed;
}

void BackendSynchronizationManager::NotifyNetworkReachabilityUpdated(bool reachable)
{
    mNetworkReachable = reachable;
    // Levels may have become outdated while the network was away, so they are invalidated as soon
    // as it is reported reachable. The time of the last periodic invalidation is not changed by
    // this.
    if (reachable && mProgression != nullptr)
    {
        mProgression->InvalidateLevels();
    }
}

void BackendSynchronizationManager::Update()
{
    if (!IsSynchronizationComplete() || !mNetworkReachable || mTime == nullptr || mProgression == nullptr)
    {
        return;
    }
    // The comparison below is strict. With a last invalidation at 1000 and a limit of 60 seconds,
    // for example, 1060 does nothing and 1061 invalidates the levels and becomes the new starting
    // point.
    const long long now = mTime->GetSecsSince1970();
    // A clock set back counts as no time passed.
    if (now > mLastLevelInvalidation && now - mLastLevelInvalidation > kLevelInvalidationSeconds)
    {
        mLastLevelInvalidation = now;
        mProgression->InvalidateLevels();
    }
}

// --- open graph ---

BackendOpenGraphManager::BackendOpenGraphManager(Orvask::Backend::ISocialService* social,
                                                 Orvask::Backend::IProgressionService* progression,
                                                 const Morvane::SRpcData* rpc,
                                                 std::unique_ptr<AppOpenGraphPublisherApi> publisher)
    : mSocial(social), mProgression(progression), mRpc(rpc), mPublisher(std::move(publisher))
{
}

BackendOpenGraphManager::~BackendOpenGraphManager() = default;

void BackendOpenGraphManager::PublishCompletedLevel(int level)
{
    // The score and the stars come from the stored record, not from the caller, so the result has
    // to be in the progression service before this is called. A level without a record is not
    // published.
    const Tessun::CStarLevel* record = mProgression != nullptr ? mProgression->GetLevel(level) : nullptr;
    if (record == nullptr || mRpc == nullptr || mPublisher == nullptr)
    {
        return;
    }
    mPublisher->publishCompletedLevel(*mRpc, AppCompletedLevelDto(level, record->score, record->stars), *this);
}

bool BackendOpenGraphManager::PublishLifeGiven(long long friendCoreUserId)
{
    // The id is looked up among the player's friends, because the publisher needs the friend's
    // external id. An unknown friend gives false; true means only that the request was handed to
    // the publisher.
    const BrantisBackend::Model::SocialUser* user =
        mSocial != nullptr ? mSocial->GetFriendById(friendCoreUserId) : nullptr;
    if (user == nullptr || mRpc == nullptr || mPublisher == nullptr)
    {
        return false;
    }
    mPublisher->publishGaveLife(*mRpc, AppGaveLifeDto(user->mExternalUserId.GetText()), *this);
    return true;
}

void BackendOpenGraphManager::PublishBeatFriends(int level, const CVector<CString>& ids)
{
    // The ids are passed on as received, without a lookup and without a test for an empty list.
    // PublishPassFriends does the same.
    if (mRpc != nullptr && mPublisher != nullptr)
    {
        mPublisher->publishBeatFriends(*mRpc, AppFriendBeatenDto(ids, level), *this);
    }
}

void BackendOpenGraphManager::PublishPassFriends(int level, const CVector<CString>& ids)
{
    if (mRpc != nullptr && mPublisher != nullptr)
    {
        mPublisher->publishPassFriends(*mRpc, AppFriendPassedDto(ids, level), *this);
    }
}

// --- tracking ---

BackendTrackingManager::BackendTrackingManager(Morvane::CClientFlavourProvider* flavour,
                                               Orvask::Backend::IProgressionService* progression,
                                               Orvask::Backend::IStoreService* store,
                                               Orvask::Backend::IStartupServiceProxy* startup,
                                               Orvask::Backend::ITrackingServiceProxy* tracking,
                                               const Morvane::SRpcData* rpc,
                                               std::unique_ptr<AppCustomEventTrackingApi> endRoom)
    : mFlavour(flavour), mProgression(progression), mStore(store), mStartup(startup), mTracking(tracking), mRpc(rpc),
      mEndRoom(std::move(endRoom))
{
}

BackendTrackingManager::~BackendTrackingManager() = default;

void BackendTrackingManager::TrackStartLevel(int level, long long value)
{
    // Remembered because TrackEndLevel is not told the level. The round id goes into the room
    // reports of TrackEndRoom, and is 0 when there is no progression service.
    mCurrentLevel = level;
    mGameRoundId = mProgression != nullptr ? mProgression->TrackStartLevel(level, value) : 0;
}

bool BackendTrackingManager::TrackEndLevel(int score, int outcome, const CString& data)
{
    // A level of -1 means that none is running. Ending the same level twice therefore reports it
    // once, and the second call returns false. The round id is not reset, so a room report sent
    // after the level's end still carries it.
    if (mCurrentLevel == -1)
    {
        return false;
    }
    if (mProgression != nullptr)
    {
        mProgression->TrackEndLevel(mCurrentLevel, score, outcome, data.mText != nullptr ? data.mText : "");
    }
    mCurrentLevel = -1;
    return true;
}

bool BackendTrackingManager::TrackEndRoom(const TrackEndRoomParameters& p)
{
    // The definition supplies the target score, so a level without one sends no report and gives
    // false.
    const Tessun::CStarLevelDefinition* definition =
        mProgression != nullptr ? mProgression->GetLevelDefinition(p.levelId) : nullptr;
    if (definition == nullptr || mRpc == nullptr || mEndRoom == nullptr)
    {
        return false;
    }
    // The target is the first entry of the star scores: a list of 1000, 2000 and 3000 gives 1000.
    // An empty list gives 0.
    const int targetScore = definition->starScores.IsEmpty() ? 0 : definition->starScores[0];
    const long long coreUserId = mStartup != nullptr ? mStartup->GetCoreUserId() : 0;
    const char* installId = mStartup != nullptr ? mStartup->GetInstallId() : "";
    const long long flavour =
        mFlavour != nullptr ? static_cast<long long>(static_cast<unsigned long long>(mFlavour->GetClientFlavour())) : 0;
    // Each text is tested because its getter can return null, and an empty string takes its place.
    // The two times are converted to int by way of unsigned int, which leaves an ordinary value
    // such as 90 seconds unchanged.
    AppEndRoomDetailsDto details(coreUserId, flavour, installId != nullptr ? installId : "", p.levelId, mGameRoundId,
                                 p.roomId.GetText() != nullptr ? p.roomId.GetText() : "", p.gameEndReason, p.gameMode,
                                 p.nextRoomId.GetText() != nullptr ? p.nextRoomId.GetText() : "", p.roomScore,
                                 p.cumulativeScore, targetScore, p.movesUsed, p.cumulativeMoves, p.movesGiven,
                                 p.itemsCollected, p.cumulativeItemsCollected, p.collectedTarget,
                                 static_cast<int>(static_cast<unsigned int>(p.timeSpentInSeconds)),
                                 static_cast<int>(static_cast<unsigned int>(p.totalTimeInSeconds)),
                                 p.powerUpsUsed.GetText() != nullptr ? p.powerUpsUsed.GetText() : "",
                                 p.powerUpsGiven.GetText() != nullptr ? p.powerUpsGiven.GetText() : "");
    mEndRoom->trackEndRoomEvent(*mRpc, details);
    return true;
}

void BackendTrackingManager::TrackGuiShown(Morvane::EGui gui)
{
    // The three interface reports need neither a running level nor a round id, so they also work
    // outside a game. Without a tracking service they do nothing.
    if (mTracking != nullptr)
    {
        mTracking->TrackGUIShown(gui);
    }
}

void BackendTrackingManager::TrackGuiInteraction(Morvane::EGui gui, int element)
{
    if (mTracking != nullptr)
    {
        mTracking->TrackGUIInteraction(gui, element);
    }
}

void BackendTrackingManager::TrackGuiLeft(Morvane::EGui gui, int element)
{
    if (mTracking != nullptr)
    {
        mTracking->TrackGUILeft(gui, element);
    }
}
