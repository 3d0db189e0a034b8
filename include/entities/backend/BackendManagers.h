/*
 * Puts the backend services behind three interfaces, each with one final implementation:
 * connection and refresh state, social-graph publications, and round and screen tracking. The
 * synchronization manager both calls its services and listens to them, so results return through
 * its overrides and are kept as flags that callers can query. The other two send through API
 * clients they own, while services, call records and the clock are borrowed and have to stay alive
 * as long as they are used. A round must be started before it can be ended.
 */
#pragma once

#include "BrantisBackend/Service/ConnectionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/IStoreService.h"
#include "backend/api/mobile/AppMobileApis.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/GuiTracking.h"

#include <memory>

namespace Morvane
{
class CClientFlavourProvider;
class ITimeProvider;
struct SRpcData;
} // namespace Morvane
namespace Orvask::Backend
{
class IProgressionService;
class IStartupServiceProxy;
class ITrackingServiceProxy;
} // namespace Orvask::Backend

// Whether a social-network connection can start now or must wait, the synchronisation after a
// connection (product list, balance, social users), and fresh levels while the network is reachable.
class IBackendSynchronizationManager
{
public:
    // Needed because BackendComponentLogic owns each manager through a unique_ptr to its
    // interface; deleting the object that way is undefined behaviour without a virtual destructor.
    virtual ~IBackendSynchronizationManager() = default;
    virtual bool WillConnectAtStartup() = 0;
    // False when a social-network connection is under way or open already.
    virtual bool TryToConnect() = 0;
    // Returns no result; whether the refresh has finished is asked separately through
    // IsSynchronizationComplete.
    virtual void Synchronize() = 0;
    virtual void Disconnect() = 0;
    virtual void NotifyNetworkReachabilityUpdated(bool reachable) = 0;
    virtual bool IsSynchronizationComplete() const = 0;
    virtual bool IsNetworkReachable() const = 0;
    virtual void Update() = 0;
    virtual bool IsConnectionScheduled() = 0;
};

// The three listener bases let this one object register itself with the store, social and
// connection services, which then call it back through those interfaces.
class BackendSynchronizationManager final : public IBackendSynchronizationManager,
                                            public Orvask::Backend::IStoreService::IListener,
                                            public Orvask::Backend::ISocialService::IListener,
                                            public BrantisBackend::Service::IConnectionService::IListener
{
public:
    using EActivtityState = BrantisBackend::Service::IConnectionService::EActivtityState;
    using EVelkConnectionState = Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState;
    using SVelkConnectionResult = Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult;

    // Levels are invalidated at most once per this many seconds while reachable.
    static constexpr long long kLevelInvalidationSeconds = 300;

    // Joins the store, social and connection services' listeners (each may be null); the destructor
    // leaves them.
    BackendSynchronizationManager(BrantisBackend::Service::IConnectionService* connection,
                                  Orvask::Backend::ISocialService* social, Orvask::Backend::IStoreService* store,
                                  Orvask::Backend::IProgressionService* progression, Morvane::ITimeProvider* time);
    // Leaving the listener lists means calling the services, so those passed to the constructor
    // must still exist when this object is destroyed.
    ~BackendSynchronizationManager() override;
    // The services know this object by its address. A copy would not be in their listener lists,
    // yet its destructor would try to leave them. Deleting the copy operations also rules out
    // moves, which would leave the services with the old address.
    BackendSynchronizationManager(const BackendSynchronizationManager&) = delete;
    BackendSynchronizationManager& operator=(const BackendSynchronizationManager&) = delete;

    bool WillConnectAtStartup() override;
    bool TryToConnect() override;
    void Synchronize() override;
    void Disconnect() override;
    void NotifyNetworkReachabilityUpdated(bool reachable) override;
    bool IsSynchronizationComplete() const override;
    // Gives the last stored state and probes nothing. The flag defaults to false, so the network
    // counts as unreachable until it is set.
    bool IsNetworkReachable() const override { return mNetworkReachable; }
    void Update() override;
    // A plain read that does not clear the flag, so asking repeatedly is harmless.
    bool IsConnectionScheduled() override { return mConnectionScheduled; }

    // Mind the polarity: true means failure here and in OnBalanceRefreshed, but success in
    // OnSocialUsersUpdated. Treating all three alike would take a failed refresh for a good one.
    void OnProductListRefreshed(bool failed) override;
    void OnBalanceRefreshed(bool failed) override;
    void OnSocialUsersUpdated(bool success) override;
    // The connection events with empty bodies leave the flags below unchanged; OnConnectDone is
    // the one that is not ignored.
    void OnActivityStateChanged(EActivtityState) override {}
    void OnAccountChanged(const Morvane::IOstrelAccount&, const Morvane::IOstrelAccount*) override {}
    void OnConnectionStateChanged(Tessun::EConnectionState) override {}
    void OnVersionCheckStarted() override {}
    void OnVersionCheckFinished(bool, bool) override {}
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override;

private:
    // Borrowed pointers, never deleted here. The constructor allows connection, social and store
    // to be null, so check them before use.
    BrantisBackend::Service::IConnectionService* mConnection;
    Orvask::Backend::ISocialService* mSocial;
    Orvask::Backend::IStoreService* mStore;
    Orvask::Backend::IProgressionService* mProgression;
    Morvane::ITimeProvider* mTime;
    // One flag for each part of a synchronisation, kept apart so that the three answers may arrive
    // in any order.
    bool mSocialUsersUpdated = false;
    bool mProductListRefreshed = false;
    bool mBalanceRefreshed = false;
    bool mNetworkReachable = false;
    // Start of the current wait between invalidations: with 1000 stored here and a wait of 300
    // seconds, the next may come no earlier than 1300.
    long long mLastLevelInvalidation = 0;
    bool mConnectionScheduled = false;
};

// Completed levels, given lives and beaten or passed friends on the social graph.
class IBackendOpenGraphManager
{
public:
    virtual ~IBackendOpenGraphManager() = default;
    virtual void PublishCompletedLevel(int level) = 0;
    // False, and nothing is sent, when the user is no friend.
    virtual bool PublishLifeGiven(long long friendCoreUserId) = 0;
    // Friends are string ids here and in PublishPassFriends, but a numeric core user id in
    // PublishLifeGiven, so the two forms are not interchangeable.
    virtual void PublishBeatFriends(int level, const CVector<CString>& ids) = 0;
    virtual void PublishPassFriends(int level, const CVector<CString>& ids) = 0;
};

// The four response bases let this object act as the listener for the publisher's calls, one base
// for each kind of publication.
class BackendOpenGraphManager final : public IBackendOpenGraphManager,
                                      public IAppOpenGraphPublisherApiPublishBeatFriendsResponseListener,
                                      public IAppOpenGraphPublisherApiPublishCompletedLevelResponseListener,
                                      public IAppOpenGraphPublisherApiPublishGaveLifeResponseListener,
                                      public IAppOpenGraphPublisherApiPublishPassFriendsResponseListener
{
public:
    // Owns the publisher.
    BackendOpenGraphManager(Orvask::Backend::ISocialService* social, Orvask::Backend::IProgressionService* progression,
                            const Morvane::SRpcData* rpc, std::unique_ptr<AppOpenGraphPublisherApi> publisher);
    ~BackendOpenGraphManager() override;

    void PublishCompletedLevel(int level) override;
    bool PublishLifeGiven(long long friendCoreUserId) override;
    void PublishBeatFriends(int level, const CVector<CString>& ids) override;
    void PublishPassFriends(int level, const CVector<CString>& ids) override;

    // Publications that fail are not retried.
    void onPublishBeatFriendsSuccess(int) override {}
    void onPublishBeatFriendsFailed(int, const Morvane::SRpcError&) override {}
    void onPublishCompletedLevelSuccess(int) override {}
    void onPublishCompletedLevelFailed(int, const Morvane::SRpcError&) override {}
    void onPublishGaveLifeSuccess(int) override {}
    void onPublishGaveLifeFailed(int, const Morvane::SRpcError&) override {}
    void onPublishPassFriendsSuccess(int) override {}
    void onPublishPassFriendsFailed(int, const Morvane::SRpcError&) override {}

private:
    Orvask::Backend::ISocialService* mSocial;
    Orvask::Backend::IProgressionService* mProgression;
    const Morvane::SRpcData* mRpc;
    std::unique_ptr<AppOpenGraphPublisherApi> mPublisher;
};

// A game round tied to the progression service, the end-of-room report and screen tracking.
class IBackendTrackingManager
{
public:
    // The counters of one room as the game reports them.
    struct TrackEndRoomParameters
    {
        int levelId = 0;
        CString roomId;
        // Defaults to -1 while the counters default to 0, so a reason that was never filled in
        // stays distinct from reason code 0.
        int gameEndReason = -1;
        int gameMode = 0;
        CString nextRoomId;
        int roomScore = 0;
        int cumulativeScore = 0;
        int movesUsed = 0;
        int cumulativeMoves = 0;
        int movesGiven = 0;
        int itemsCollected = 0;
        int cumulativeItemsCollected = 0;
        int collectedTarget = 0;
        long long timeSpentInSeconds = 0;
        long long totalTimeInSeconds = 0;
        CString powerUpsUsed;
        CString powerUpsGiven;
    };

    virtual ~IBackendTrackingManager() = default;
    virtual void TrackStartLevel(int level, long long value) = 0;
    // False when no round runs.
    virtual bool TrackEndLevel(int score, int outcome, const CString& data) = 0;
    // False for a level the progression does not define.
    virtual bool TrackEndRoom(const TrackEndRoomParameters& parameters) = 0;
    virtual void TrackGuiShown(Morvane::EGui gui) = 0;
    // The element is a plain int, so the compiler cannot check that it belongs to the given
    // screen; the caller has to pair them correctly.
    virtual void TrackGuiInteraction(Morvane::EGui gui, int element) = 0;
    virtual void TrackGuiLeft(Morvane::EGui gui, int element) = 0;
};

class BackendTrackingManager final : public IBackendTrackingManager
{
public:
    // Owns the end-of-room client.
    BackendTrackingManager(Morvane::CClientFlavourProvider* flavour, Orvask::Backend::IProgressionService* progression,
                           Orvask::Backend::IStoreService* store, Orvask::Backend::IStartupServiceProxy* startup,
                           Orvask::Backend::ITrackingServiceProxy* tracking, const Morvane::SRpcData* rpc,
                           std::unique_ptr<AppCustomEventTrackingApi> endRoom);
    ~BackendTrackingManager() override;

    void TrackStartLevel(int level, long long value) override;
    bool TrackEndLevel(int score, int outcome, const CString& data) override;
    bool TrackEndRoom(const TrackEndRoomParameters& parameters) override;
    void TrackGuiShown(Morvane::EGui gui) override;
    void TrackGuiInteraction(Morvane::EGui gui, int element) override;
    void TrackGuiLeft(Morvane::EGui gui, int element) override;

    // This getter and the next are not in the interface, so code holding an
    // IBackendTrackingManager cannot reach them.
    long long GetGameRoundId() const { return mGameRoundId; }
    int GetCurrentLevel() const { return mCurrentLevel; }

private:
    Morvane::CClientFlavourProvider* mFlavour;
    Orvask::Backend::IProgressionService* mProgression;
    [[maybe_unused]] Orvask::Backend::IStoreService* mStore; // kept for the store's tracking
    Orvask::Backend::IStartupServiceProxy* mStartup;
    Orvask::Backend::ITrackingServiceProxy* mTracking;
    const Morvane::SRpcData* mRpc;
    std::unique_ptr<AppCustomEventTrackingApi> mEndRoom;
    // The round's id and level are kept as members because TrackEndLevel receives neither. Both
    // default to -1, so before a first round the getters return -1 and not something that looks
    // like a real id or level 0.
    long long mGameRoundId = -1;
    int mCurrentLevel = -1;
};
