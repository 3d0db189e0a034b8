/*
 * Gives the game three small backend services: A/B test groups, cross-promotion offers and usage
 * tracking. The first two register themselves on a connection proxy when built and leave it when
 * destroyed; on a new connection the A/B service asks for a sync, while the promotion service
 * identifies the user again and requests fresh offers. An offer goes through a hold: fetching one
 * locks the manager, events are accepted while it is held, and releasing it unlocks the manager
 * again. The tracking service listens to the RPC sender, sums up finished requests per network
 * type and sends those sums, as well as single GUI and funnel events, through the tracking API.
 */
#include "BrantisBackend/Service/AbTestService.h"
#include "BrantisBackend/Service/NetworkGrowthService.h"
#include "BrantisBackend/Service/TrackingService.h"

#include "core/CReachability.h"
#include "core/CUrlLauncher.h"
#include "core/Log.h"

#include <cstring>

namespace BrantisBackend::Service
{
// The manager may be null, in which case the service still registers but its methods do nothing or
// return a neutral value. Both proxies are used again in the destructor, so they must outlive this
// object.
AbTestService::AbTestService(Morvane::IAbTestManager* manager,
                             ListenerProxy::IAbTestManagerListenerProxy& abProxy,
                             ListenerProxy::IVelkConnectionListenerProxy& connectionProxy)
    : mManager(manager), mAbProxy(abProxy), mConnectionProxy(connectionProxy)
{
    mConnectionProxy.AddListener(this);
    mAbProxy.AddListener(this);
}

AbTestService::~AbTestService()
{
    // Undoes the constructor's registrations in reverse order; a proxy that kept this pointer
    // would call into a destroyed object.
    mAbProxy.RemoveListener(this);
    mConnectionProxy.RemoveListener(this);
}

void AbTestService::SetSyncInterval(int seconds)
{
    if (mManager != nullptr)
    {
        mManager->SetSyncInterval(seconds);
    }
}

void AbTestService::Update()
{
    if (mManager != nullptr)
    {
        mManager->Update();
    }
}

// Without a manager this is false even for group 0, although GetUserAbCaseGroup then returns 0, so
// the two answers are not interchangeable.
bool AbTestService::IsUserInAbCaseGroup(const char* caseName, int group)
{
    return mManager != nullptr && mManager->IsUserInAbCaseGroup(caseName, group);
}

int AbTestService::GetUserAbCaseGroup(const char* caseName)
{
    return mManager != nullptr ? mManager->GetUserAbCaseGroup(caseName) : 0;
}

void AbTestService::OnConnectionStateChange(EVelkConnectionState state)
{
    // Only the social network connection triggers a sync; ConnectedOstrel, which
    // NetworkGrowthService also reacts to, is ignored here.
    if (state == ConnectedSocialNetwork && mManager != nullptr)
    {
        mManager->RequestSync();
    }
}

// A null version becomes an empty text, and a null time source falls back to the service's own
// device clock. The request interval is read from the configuration once, so a later change there
// has no effect on this object.
NetworkGrowthService::NetworkGrowthService(
    const Morvane::ISignInSourceProvider& signInSource, const Morvane::ICoreUserIdProvider& coreUserId,
    CrossPromo::CCrossPromoManager& manager, Morvane::IVelkAppDb& appDb,
    ListenerProxy::IVelkConnectionListenerProxy& connectionProxy, EPlatform platform, int screenWidth,
    int screenHeight, const char* applicationVersion, const IConfigProvider& configuration,
    const Morvane::ITimeProvider* time)
    : mSignInSource(signInSource), mCoreUserId(coreUserId), mManager(manager), mAppDb(appDb),
      mConnectionProxy(connectionProxy), mPlatform(platform), mScreenWidth(screenWidth),
      mScreenHeight(screenHeight),
      mApplicationVersion(applicationVersion != nullptr ? applicationVersion : ""),
      mTime(time != nullptr ? *time : mDeviceClock),
      mRequestInterval(configuration.GetCrossPromoRequestIntervalSeconds())
{
    mConnectionProxy.AddListener(this);
    // The ids are set before the request goes out, so that the manager already knows the user when
    // it asks for offers. OnConnectionStateChange keeps the same order.
    Identify();
    RequestOffers();
}

NetworkGrowthService::~NetworkGrowthService()
{
    mConnectionProxy.RemoveListener(this);
}

void NetworkGrowthService::Identify()
{
    mManager.SetCoreUserId(mCoreUserId.GetCoreUserId());
    mManager.SetSignInSource(static_cast<int>(mSignInSource.GetSignInSource()));
}

void NetworkGrowthService::RequestOffers()
{
    mManager.SendCrossPromoRequest(mPlatform, mScreenWidth, mScreenHeight, mApplicationVersion.mText);
    // Starts the interval that GetCrossPromotion measures. The time is noted when the request is
    // sent, whatever becomes of it, so a failed request is not repeated before the interval has
    // passed.
    mLastRequest = mTime.GetSecsSince1970();
}

void NetworkGrowthService::OnConnectionStateChange(EVelkConnectionState state)
{
    // Either kind of connection may change the core user id or the sign-in source, so both are
    // handed over again before new offers are requested.
    if (state == ConnectedOstrel || state == ConnectedSocialNetwork)
    {
        Identify();
        RequestOffers();
    }
}

// Maps the model's placement to the manager's own enum. A value other than the two known ones
// becomes EPlacement_None rather than an error, and callers pass that on to the manager.
CrossPromo::CCrossPromoEntry::EPlacement
NetworkGrowthService::Placement(const Model::CrossPromotion& promotion)
{
    switch (static_cast<int>(promotion.mPlacement))
    {
    case Model::CrossPromotionPlacement_MainMenu:
        return CrossPromo::CCrossPromoEntry::EPlacement_MainMenu;
    case Model::CrossPromotionPlacement_BackToMap:
        return CrossPromo::CCrossPromoEntry::EPlacement_BackToMap;
    default:
        return CrossPromo::CCrossPromoEntry::EPlacement_None;
    }
}

// Fills the promotion and returns true when the manager has a dog-ear or takeover offer for its
// placement. On success the manager stays locked until ReleaseCrossPromotion, so a caller that
// gets true must release the offer later. When it returns false, the promotion is left as it was
// and nothing is held.
bool NetworkGrowthService::GetCrossPromotion(Model::CrossPromotion& promotion)
{
    // One offer at a time: a second Lock would not be matched, since ReleaseCrossPromotion unlocks
    // once and then clears the flag.
    if (mOfferHeld)
    {
        return false;
    }
    // The comparison is strict. With an interval of 60 and the last request at second 100, a call
    // at 160 sends nothing and a call at 161 sends a new request. The current call then goes on
    // with what the manager returns now.
    if (mTime.GetSecsSince1970() - mLastRequest > mRequestInterval)
    {
        RequestOffers();
    }
    const CrossPromo::CCrossPromoEntry::EPlacement placement = Placement(promotion);
    const int mode = mManager.UpdateCrossPromo(placement);
    if (mode == CrossPromo::CCrossPromoEntry::EPromoMode_Dogear ||
        mode == CrossPromo::CCrossPromoEntry::EPromoMode_Takeover)
    {
        const CrossPromo::CCrossPromoEntry* entry = mManager.GetCurrentCrossPromoEntryForPlacement(placement);
        // Checked before Lock, so that this exit leaves neither the lock nor the held flag set.
        if (entry == nullptr)
        {
            return false;
        }
        mManager.Lock();
        mOfferHeld = true;
        // The model uses plain numbers for the mode: 2 for a dog-ear, 1 otherwise. The value comes
        // from the entry itself, not from the mode returned by UpdateCrossPromo.
        promotion.mMode = entry->mMode == CrossPromo::CCrossPromoEntry::EPromoMode_Dogear ? 2 : 1;
        promotion.mCampaignKind = entry->mCampaignKind;
        // The entry holds image names; the manager turns them into paths in its progress folder,
        // written straight into the promotion.
        mManager.GetPathInProgressFolder(promotion.mDogEarImagePath, entry->mDogearImagePath.mText);
        mManager.GetPathInProgressFolder(promotion.mBackgroundImagePath, entry->mBackgroundImagePath.mText);
        promotion.mTrackingUrl = entry->mTrackingUrl;
        return true;
    }
    // A non-zero mode that is neither dog-ear nor takeover cannot be shown here, so it is reported
    // as not seen, with a reason. Mode 0 is not reported.
    if (mode != 0)
    {
        mManager.TrackUserSawCallToAction(placement, false, kNotShownReason);
    }
    return false;
}

// Passes on what happened to the held offer and returns whether it was passed on. The placement is
// taken from the caller's promotion, so it must be the one filled by GetCrossPromotion. The closed
// events do not end the hold; ReleaseCrossPromotion has to follow separately.
bool NetworkGrowthService::NotifyCrossPromotionEvent(const Model::CrossPromotion& promotion,
                                                     ECrossPromotionEvent event)
{
    if (!mOfferHeld)
    {
        return false;
    }
    const CrossPromo::CCrossPromoEntry::EPlacement placement = Placement(promotion);
    switch (event)
    {
    case CrossPromotionShown:
        mManager.TrackUserSawCallToAction(placement, true, "");
        return true;
    case CrossPromotionClicked:
        mManager.TrackUserClickedCallToAction(placement);
        return true;
    case CrossPromotionGoToStore:
    {
        // Only a web address is opened: the redirect goes through the backend's tracking link.
        const char* link = promotion.mTrackingUrl.mText != nullptr ? promotion.mTrackingUrl.mText : "";
        if (std::strncmp(link, "https://", 8) != 0 && std::strncmp(link, "http://", 7) != 0)
        {
            ZV_LOG_WARNING("backend",
                           "a cross-promotion store link that is no http(s) address is not opened");
            return false;
        }
        mManager.SendUserToAppStoreWithRedirect(placement, link);
        return true;
    }
    case CrossPromotionClosed:
        // The flag tells the manager whether the user closed the offer: false here, true in the
        // next case.
        mManager.TrackUserClosedCallToAction(placement, false);
        return true;
    case CrossPromotionClosedByUser:
        mManager.TrackUserClosedCallToAction(placement, true);
        return true;
    }
    return false;
}

// Ends the hold begun by GetCrossPromotion. The flag makes a repeated call harmless: the second
// one returns false and does not unlock again.
bool NetworkGrowthService::ReleaseCrossPromotion()
{
    if (!mOfferHeld)
    {
        return false;
    }
    mManager.Unlock();
    mOfferHeld = false;
    return true;
}

// Needs no held offer. It looks up the manager's current entry for the placement, not the values
// copied into the promotion, and answers false when there is no entry.
bool NetworkGrowthService::IsPromotionApplicationInstalled(const Model::CrossPromotion& promotion) const
{
    const CrossPromo::CCrossPromoEntry* entry =
        mManager.GetCurrentCrossPromoEntryForPlacement(Placement(promotion));
    if (entry == nullptr)
    {
        return false;
    }
    return CApplicationInstalled::IsAppInstalled(
        mAppDb.GetPlatformApplicationIdentifier(entry->mTargetAppId, mPlatform));
}

int TrackingService::CPlatformNetworkType::GetNetworkType() const
{
    return static_cast<int>(Network::CReachability::GetNetworkType());
}

// Sender, RPC data and API may each be null, which turns off the matching part of the work. A null
// time source or network source is replaced by the service's own member.
TrackingService::TrackingService(const Morvane::ISignInSourceProvider& signInSource,
                                 const Morvane::IInstallIdProvider& installId,
                                 const Morvane::ICoreUserIdProvider& coreUserId, JsonRpc::ISender* sender,
                                 const Morvane::SRpcData* rpc, Morvane::AppApi* api,
                                 const Morvane::ITimeProvider* time, const INetworkTypeSource* networkType)
    : mSignInSource(signInSource), mInstallId(installId), mCoreUserId(coreUserId), mSender(sender), mRpc(rpc),
      mApi(api), mTime(time != nullptr ? *time : mDeviceClock),
      mNetworkType(networkType != nullptr ? *networkType : mPlatformNetworkType)
{
    mStatistics.reserve(20);
    if (mSender != nullptr)
    {
        // The sender keeps this object as its statistics listener until the destructor clears it,
        // so the sender must outlive the service.
        mSender->SetRpcStatisticsListener(this);
    }
}

TrackingService::~TrackingService()
{
    if (mSender != nullptr)
    {
        mSender->SetRpcStatisticsListener(nullptr);
    }
}

const char* TrackingService::GetNetworkTypeName(int networkType)
{
    static const char* const kNames[] = {"unknown", "modem", "lan", "wifi", "wwan", "proxy", "offline"};
    // The names are indexed by type. Type 3 gives "wifi", while 0, 7 or a negative value gives
    // "unknown", so the table is not read out of bounds.
    return networkType >= 1 && networkType <= 6 ? kNames[networkType] : kNames[0];
}

// A linear search, enough for a handful of network types. The pointer refers into the vector and
// may become invalid once a new type is added.
const TrackingService::SNetworkStatistics* TrackingService::GetStatistics(int networkType) const
{
    for (const auto& entry : mStatistics)
    {
        if (entry.first == networkType)
        {
            return &entry.second;
        }
    }
    return nullptr;
}

void TrackingService::OnRequestComplete(SJsonRpcStatisticsData& data)
{
    // A request counts for the network type in use when it finishes, which need not be the one it
    // started on.
    const int type = mNetworkType.GetNetworkType();
    SNetworkStatistics* stats = const_cast<SNetworkStatistics*>(GetStatistics(type));
    if (stats == nullptr)
    {
        mStatistics.emplace_back(type, SNetworkStatistics());
        // Taken after the insertion, since growing the vector may move its entries.
        stats = &mStatistics.back().second;
    }
    stats->mRequests += 1;
    stats->mRetries += data.mRetryCount;
    if (data.mResult == EResult_TimedOut)
    {
        stats->mTimedOutRequests += 1;
        // Timed-out and failed requests leave before the latency buckets, so the buckets add up to
        // the requests that did neither.
        return;
    }
    if (data.mResult == EResult_Failed)
    {
        stats->mFailedRequests += 1;
        return;
    }
    const long long ms = data.mLatencyMs;
    // Each upper bound is exclusive: 499 ms counts as below 500, 500 ms falls into 500 to 999, and
    // 10000 ms into the last bucket.
    int& bucket = ms < 500     ? stats->mBelow500
                  : ms < 1000  ? stats->m500To999
                  : ms < 2000  ? stats->m1000To1999
                  : ms < 3000  ? stats->m2000To2999
                  : ms < 5000  ? stats->m3000To4999
                  : ms < 10000 ? stats->m5000To9999
                               : stats->m10000AndMore;
    bucket += 1;
}

// Sends one message per network type seen so far and then clears its counters, so each report
// covers the time since the previous one. The counters are cleared even when there is nothing to
// send through, and the types stay in the list.
void TrackingService::SendStats()
{
    for (auto& entry : mStatistics)
    {
        const SNetworkStatistics& s = entry.second;
        if (mApi != nullptr && mRpc != nullptr)
        {
            mApi->trackNetworkStats(
                *mRpc, static_cast<int>(mSignInSource.GetSignInSource()), mCoreUserId.GetCoreUserId(),
                mInstallId.GetInstallId(), mTime.GetSecsSince1970(), GetNetworkTypeName(entry.first),
                mCarrier.GetMobileCountryCode(), mCarrier.GetMobileNetworkCode(), s.mRequests,
                s.mFailedRequests, s.mTimedOutRequests, s.mRetries, s.mBelow500, s.m500To999, s.m1000To1999,
                s.m2000To2999, s.m3000To4999, s.m5000To9999, s.m10000AndMore);
        }
        entry.second = SNetworkStatistics();
    }
}

void TrackingService::SendCustomTrack(const char* message, const char* funnelName, const char* interaction)
{
    if (mApi != nullptr && mRpc != nullptr)
    {
        mApi->trackCustomMessage2(*mRpc, static_cast<int>(mSignInSource.GetSignInSource()),
                                  mInstallId.GetInstallId(), mCoreUserId.GetCoreUserId(),
                                  mTime.GetSecsSince1970(), message, funnelName, interaction);
    }
}

void TrackingService::SendCustomFunnelTrack(const char* name, const char* checkpoint, const char* funnelId)
{
    if (mApi != nullptr && mRpc != nullptr)
    {
        mApi->trackAppCustomFunnel2(*mRpc, static_cast<int>(mSignInSource.GetSignInSource()),
                                    mCoreUserId.GetCoreUserId(), mInstallId.GetInstallId(),
                                    mTime.GetSecsSince1970(), name, checkpoint, funnelId);
    }
}

void TrackingService::SendGuiShown(Morvane::EGui gui)
{
    if (mApi != nullptr && mRpc != nullptr)
    {
        mApi->trackGuiShown2(*mRpc, static_cast<int>(mSignInSource.GetSignInSource()),
                             mCoreUserId.GetCoreUserId(), mInstallId.GetInstallId(), mTime.GetSecsSince1970(),
                             static_cast<int>(gui));
    }
}

void TrackingService::SendGuiInteraction(Morvane::EGui gui, Morvane::EGuiElement element)
{
    if (mApi != nullptr && mRpc != nullptr)
    {
        mApi->trackGuiInteraction2(*mRpc, static_cast<int>(mSignInSource.GetSignInSource()),
                                   mCoreUserId.GetCoreUserId(), mInstallId.GetInstallId(),
                                   mTime.GetSecsSince1970(), static_cast<int>(gui),
                                   static_cast<int>(element));
    }
}

void TrackingService::SendGuiLeft(Morvane::EGui gui, Morvane::EGuiElement element)
{
    if (mApi != nullptr && mRpc != nullptr)
    {
        mApi->trackGuiLeft2(*mRpc, static_cast<int>(mSignInSource.GetSignInSource()),
                            mCoreUserId.GetCoreUserId(), mInstallId.GetInstallId(), mTime.GetSecsSince1970(),
                            static_cast<int>(gui), static_cast<int>(element));
    }
}
} // namespace BrantisBackend::Service
