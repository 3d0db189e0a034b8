/*
 * Requests cross-promotion offers and lets the game hold one at a time. The game takes an offer
 * with GetCrossPromotion, reports what the player does with it through NotifyCrossPromotionEvent
 * and gives it back with ReleaseCrossPromotion. Focus and connection changes arrive through
 * separate calls, and Update passes straight to the cross-promotion manager.
 */
#pragma once

#include "BrantisBackend/IConfigProvider.h"
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Model/CrossPromotion.h"
#include "core/CString.h"
#include "core/EPlatform.h"
#include "morvane/CCoreUserId.h"
#include "morvane/CVelkAppDb.h"
#include "morvane/ClientInfo.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/TimeProvider.h"
#include "tessun/crosspromo/CrossPromoManager.h"

namespace BrantisBackend::Service
{
class INetworkGrowthService
{
public:
    enum ECrossPromotionEvent : int
    {
        CrossPromotionShown = 0,
        CrossPromotionClicked = 1,
        CrossPromotionGoToStore = 2,
        CrossPromotionClosed = 3,
        CrossPromotionClosedByUser = 4,
    };

    virtual ~INetworkGrowthService() = default;
    // Takes the offer of promotion's placement and holds it until released; false while one is held.
    virtual bool GetCrossPromotion(Model::CrossPromotion& promotion) = 0;
    virtual bool NotifyCrossPromotionEvent(const Model::CrossPromotion& promotion,
                                           ECrossPromotionEvent event) = 0;
    // Has to follow a successful GetCrossPromotion before another can succeed, even when the next
    // promotion has a different placement.
    virtual bool ReleaseCrossPromotion() = 0;
    virtual bool IsPromotionApplicationInstalled(const Model::CrossPromotion& promotion) const = 0;
};

// Cross-promotion of the maker's other applications: offers are requested at start, at each
// connection, at each return of focus and, when an offer is asked for, once the request interval
// has passed. At most one offer is held at a time.
class NetworkGrowthService : public INetworkGrowthService,
                             public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    static constexpr const char* kNotShownReason = "Mode was not takeover or dogear";

    // A null time provider is the device clock.
    NetworkGrowthService(const Morvane::ISignInSourceProvider& signInSource,
                         const Morvane::ICoreUserIdProvider& coreUserId,
                         CrossPromo::CCrossPromoManager& manager, Morvane::IVelkAppDb& appDb,
                         ListenerProxy::IVelkConnectionListenerProxy& connectionProxy, EPlatform platform,
                         int screenWidth, int screenHeight, const char* applicationVersion,
                         const IConfigProvider& configuration, const Morvane::ITimeProvider* time = nullptr);
    ~NetworkGrowthService() override;
    // A copy's mTime could still refer to the device clock inside the original and dangle once
    // that is destroyed, so copying is ruled out.
    NetworkGrowthService(const NetworkGrowthService&) = delete;
    NetworkGrowthService& operator=(const NetworkGrowthService&) = delete;

    bool GetCrossPromotion(Model::CrossPromotion& promotion) override;
    bool NotifyCrossPromotionEvent(const Model::CrossPromotion& promotion,
                                   ECrossPromotionEvent event) override;
    bool ReleaseCrossPromotion() override;
    bool IsPromotionApplicationInstalled(const Model::CrossPromotion& promotion) const override;

    // Goes straight to RequestOffers; the request interval is not tested here, unlike when an
    // offer is asked for.
    void ProcessAppGotFocus() { RequestOffers(); }
    void Update() { mManager.Update(); }

    void OnConnectionStateChange(EVelkConnectionState state) override;
    // Nothing to do with the result here: connections are followed through
    // OnConnectionStateChange.
    void OnConnectDone(SVelkConnectionResult&) override {}

    bool IsOfferHeld() const { return mOfferHeld; }
    long long GetLastRequestTime() const { return mLastRequest; }

private:
    // Static, so the placement follows from the promotion alone and not from the offer held.
    static CrossPromo::CCrossPromoEntry::EPlacement Placement(const Model::CrossPromotion& promotion);
    void Identify();
    void RequestOffers();

    // The reference members are not owned; the providers, manager, database and proxy must outlive
    // the service.
    const Morvane::ISignInSourceProvider& mSignInSource;
    const Morvane::ICoreUserIdProvider& mCoreUserId;
    CrossPromo::CCrossPromoManager& mManager;
    Morvane::IVelkAppDb& mAppDb;
    ListenerProxy::IVelkConnectionListenerProxy& mConnectionProxy;
    EPlatform mPlatform;
    int mScreenWidth;
    int mScreenHeight;
    CString mApplicationVersion;
    // Must stay declared before mTime: members are initialised in declaration order, and mTime
    // refers to this clock when no provider was given.
    Morvane::CTimeProvider mDeviceClock;
    const Morvane::ITimeProvider& mTime;
    // Measured against mRequestInterval when an offer is asked for, to decide whether new offers
    // are requested.
    long long mLastRequest = 0;
    bool mOfferHeld = false;
    int mRequestInterval;
};
} // namespace BrantisBackend::Service
