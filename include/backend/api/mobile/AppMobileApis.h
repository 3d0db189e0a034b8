/*
 * Declares three independent services of one shape: each keeps its own init data and one JSON
 * listener per method, and takes the call data anew with each request. Only the campaign status
 * brings back a record; the room report and the stories carry a record out, and their listeners
 * have no result type. Most calls come in two forms, a short one with a listener reference and a
 * longer one with a tracking priority and a listener pointer.
 */
#pragma once

// Three of the game's own backend services: the mobile sales campaign's status, the end-of-room
// report and the open-graph stories of the social network.

#include "backend/api/mobile/AppMobileDtos.h"
#include "morvane/ResultResponseListener.h"

// In the answer record a missing "isValid" stays false and a missing "remainingTimeMillis" stays
// 0, so an empty object reads as no running campaign.
ZV_MORVANE_RESULT_METHOD(AppQuarroxCampaignApi, GetMobilePromotionCampaignStatus, AppCampaignStatusDto)

class AppQuarroxCampaignApi
{
public:
    explicit AppQuarroxCampaignApi(const Morvane::SApiInitData& init);
    ~AppQuarroxCampaignApi();
    // Copying is deleted because the listener is held by raw pointer, and a copied object would
    // share it with the first.
    AppQuarroxCampaignApi(const AppQuarroxCampaignApi&) = delete;
    AppQuarroxCampaignApi& operator=(const AppQuarroxCampaignApi&) = delete;

    // "AppQuarroxCampaignApi.getMobilePromotionCampaignStatus", no parameters.
    int getMobilePromotionCampaignStatus(
        const Morvane::SRpcData& rpc, IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener& listener);
    // The listener is a pointer here, so unlike the reference form this one does not force the
    // caller to have a listener object.
    int getMobilePromotionCampaignStatus(
        const Morvane::SRpcData& rpc, Morvane::ITrackingLog::EPriority priority,
        IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener* listener);

private:
    Morvane::SApiInitData mInit;
    AppQuarroxCampaignApiGetMobilePromotionCampaignStatusJsonResponseListener* mStatusListener;
};

// This macro takes no result type, since the report's answer carries no record to parse.
ZV_MORVANE_NO_RESULT_METHOD(AppCustomEventTrackingApi, TrackEndRoomEvent)

class AppCustomEventTrackingApi
{
public:
    explicit AppCustomEventTrackingApi(const Morvane::SApiInitData& init);
    ~AppCustomEventTrackingApi();
    AppCustomEventTrackingApi(const AppCustomEventTrackingApi&) = delete;
    AppCustomEventTrackingApi& operator=(const AppCustomEventTrackingApi&) = delete;

    // "AppCustomEventTrackingApi.trackEndRoomEvent"(details). The game's form: through the tracker
    // with priority 2, kept in the tracking log until it is sent, never answered; returns 0.
    int trackEndRoomEvent(const Morvane::SRpcData& rpc, AppEndRoomDetailsDto& details);
    // The details are const here, so a temporary will do; the two-argument form takes a non-const
    // reference and needs a modifiable object. Leaving out the listener therefore changes both the
    // overload and what may be passed.
    int trackEndRoomEvent(const Morvane::SRpcData& rpc, const AppEndRoomDetailsDto& details,
                          IAppCustomEventTrackingApiTrackEndRoomEventResponseListener& listener);
    int trackEndRoomEvent(const Morvane::SRpcData& rpc, const AppEndRoomDetailsDto& details,
                          Morvane::ITrackingLog::EPriority priority,
                          IAppCustomEventTrackingApiTrackEndRoomEventResponseListener* listener);

private:
    Morvane::SApiInitData mInit;
    AppCustomEventTrackingApiTrackEndRoomEventJsonResponseListener* mTrackEndRoomEventListener;
};

// Each line supplies the listener types for one story, so a new story needs its line here as well
// as its field and publish functions in the class.
ZV_MORVANE_NO_RESULT_METHOD(AppOpenGraphPublisherApi, PublishCompletedLevel)
ZV_MORVANE_NO_RESULT_METHOD(AppOpenGraphPublisherApi, PublishGaveLife)
ZV_MORVANE_NO_RESULT_METHOD(AppOpenGraphPublisherApi, PublishPassFriends)
ZV_MORVANE_NO_RESULT_METHOD(AppOpenGraphPublisherApi, PublishBeatFriends)
ZV_MORVANE_NO_RESULT_METHOD(AppOpenGraphPublisherApi, PublishEpisodeUnlocked)

// Each story is one object parameter. The service also understands an episode-unlocked story,
// which the game never publishes.
class AppOpenGraphPublisherApi
{
public:
    explicit AppOpenGraphPublisherApi(const Morvane::SApiInitData& init);
    ~AppOpenGraphPublisherApi();
    AppOpenGraphPublisherApi(const AppOpenGraphPublisherApi&) = delete;
    AppOpenGraphPublisherApi& operator=(const AppOpenGraphPublisherApi&) = delete;

    // The story's constructor takes three plain ints in the order level, score, stars: (12, 45000,
    // 3) is written as levelId 12, score 45000, stars 3. Swapped arguments would still compile.
    int publishCompletedLevel(const Morvane::SRpcData& rpc, const AppCompletedLevelDto& story,
                              IAppOpenGraphPublisherApiPublishCompletedLevelResponseListener& listener);
    int publishCompletedLevel(const Morvane::SRpcData& rpc, const AppCompletedLevelDto& story,
                              Morvane::ITrackingLog::EPriority priority,
                              IAppOpenGraphPublisherApiPublishCompletedLevelResponseListener* listener);
    // The record holds a single receiver, so lives given to three friends take three calls, unlike
    // the friend lists below.
    int publishGaveLife(const Morvane::SRpcData& rpc, const AppGaveLifeDto& story,
                        IAppOpenGraphPublisherApiPublishGaveLifeResponseListener& listener);
    int publishGaveLife(const Morvane::SRpcData& rpc, const AppGaveLifeDto& story,
                        Morvane::ITrackingLog::EPriority priority,
                        IAppOpenGraphPublisherApiPublishGaveLifeResponseListener* listener);
    int publishPassFriends(const Morvane::SRpcData& rpc, const AppFriendPassedDto& story,
                           IAppOpenGraphPublisherApiPublishPassFriendsResponseListener& listener);
    int publishPassFriends(const Morvane::SRpcData& rpc, const AppFriendPassedDto& story,
                           Morvane::ITrackingLog::EPriority priority,
                           IAppOpenGraphPublisherApiPublishPassFriendsResponseListener* listener);
    // Passed and beaten friends have the same contents, a list of ids and a level, but separate
    // record types with different JSON keys, so the compiler rejects one handed to the other's
    // function.
    int publishBeatFriends(const Morvane::SRpcData& rpc, const AppFriendBeatenDto& story,
                           IAppOpenGraphPublisherApiPublishBeatFriendsResponseListener& listener);
    int publishBeatFriends(const Morvane::SRpcData& rpc, const AppFriendBeatenDto& story,
                           Morvane::ITrackingLog::EPriority priority,
                           IAppOpenGraphPublisherApiPublishBeatFriendsResponseListener* listener);

private:
    // Declared first, so it is initialised before the listener pointers whatever order a
    // constructor's initialiser list uses.
    Morvane::SApiInitData mInit;
    AppOpenGraphPublisherApiPublishCompletedLevelJsonResponseListener* mCompletedLevelListener;
    AppOpenGraphPublisherApiPublishGaveLifeJsonResponseListener* mGaveLifeListener;
    AppOpenGraphPublisherApiPublishPassFriendsJsonResponseListener* mPassFriendsListener;
    AppOpenGraphPublisherApiPublishBeatFriendsJsonResponseListener* mBeatFriendsListener;
    // No publish function here takes this story; the field relies on the PublishEpisodeUnlocked
    // macro line for its type, so the two must be kept or removed together.
    AppOpenGraphPublisherApiPublishEpisodeUnlockedJsonResponseListener* mEpisodeUnlockedListener;
};
