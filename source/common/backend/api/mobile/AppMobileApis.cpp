/*
 * Sends the mobile backend calls for the sales campaign status, the end-of-room report and the
 * open-graph stories. The shorter overloads of a call lead to the one that takes a priority and a
 * listener pointer, and that one goes through the Send template, which packs the records into a
 * message and hands it to Api::SendWith. Each API object keeps one JSON listener per kind of call,
 * made in the constructor and given to Api::Forget in the destructor. The caller's own listener
 * travels beside it.
 */
#include "backend/api/mobile/AppMobileApis.h"

using Morvane::ITrackingLog;
using Morvane::SRpcData;
namespace Api = Morvane::Api;

namespace
{
// A call whose parameters are the given records, in order, each as one object.
template <typename TJson, typename TListener, typename... TRecords>
int Send(const Morvane::SApiInitData& init, const SRpcData& rpc, const char* method,
         std::initializer_list<const char*> names, ITrackingLog::EPriority priority, TJson* json, TListener* listener,
         const TRecords&... records)
{
    // The comma fold below runs left to right, so the parameters enter the message in the order of
    // the arguments; with no records it adds nothing.
    Api::CMessage message(method, *init.mIdGenerator);
    (Api::AddParam(message, records), ...);
    // The names pair with the records by position, and nothing here checks that the counts agree.
    // The array behind the list lives until the end of the caller's Send expression, which covers
    // this call but not a pointer kept beyond it.
    return Api::SendWith(init, rpc, message, names.begin(), static_cast<int>(names.size()), priority, json, listener);
}
} // namespace

// ---- sales campaign ----

AppQuarroxCampaignApi::AppQuarroxCampaignApi(const Morvane::SApiInitData& init)
    : mInit(init), mStatusListener(new AppQuarroxCampaignApiGetMobilePromotionCampaignStatusJsonResponseListener())
{
}

// The listener is a raw pointer from new, and this is where the object lets go of it, with the
// same init data that its calls were sent with.
AppQuarroxCampaignApi::~AppQuarroxCampaignApi()
{
    Api::Forget(mInit, mStatusListener);
}

int AppQuarroxCampaignApi::getMobilePromotionCampaignStatus(
    const SRpcData& rpc, IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener& listener)
{
    // A caller that needs another priority uses the longer overload directly.
    return getMobilePromotionCampaignStatus(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppQuarroxCampaignApi::getMobilePromotionCampaignStatus(
    const SRpcData& rpc, ITrackingLog::EPriority priority,
    IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener* listener)
{
    // No parameters: the empty name list goes with an empty record pack.
    return Send(mInit, rpc, "AppQuarroxCampaignApi.getMobilePromotionCampaignStatus", {}, priority, mStatusListener,
                listener);
}

// ---- end-of-room report ----

AppCustomEventTrackingApi::AppCustomEventTrackingApi(const Morvane::SApiInitData& init)
    : mInit(init), mTrackEndRoomEventListener(new AppCustomEventTrackingApiTrackEndRoomEventJsonResponseListener())
{
}

AppCustomEventTrackingApi::~AppCustomEventTrackingApi()
{
    Api::Forget(mInit, mTrackEndRoomEventListener);
}

int AppCustomEventTrackingApi::trackEndRoomEvent(const SRpcData& rpc, AppEndRoomDetailsDto& details)
{
    // Sends the report without a reply listener, at priority 2 where the overload with a listener
    // uses 0. Only the overload with a pointer can take the null.
    return trackEndRoomEvent(rpc, details, ITrackingLog::EPriority_2, nullptr);
}

int AppCustomEventTrackingApi::trackEndRoomEvent(const SRpcData& rpc, const AppEndRoomDetailsDto& details,
                                                 IAppCustomEventTrackingApiTrackEndRoomEventResponseListener& listener)
{
    return trackEndRoomEvent(rpc, details, ITrackingLog::EPriority_0, &listener);
}

int AppCustomEventTrackingApi::trackEndRoomEvent(const SRpcData& rpc, const AppEndRoomDetailsDto& details,
                                                 ITrackingLog::EPriority priority,
                                                 IAppCustomEventTrackingApiTrackEndRoomEventResponseListener* listener)
{
    // The whole report is one record. It comes last because Send collects its trailing arguments,
    // after the caller's listener, as records.
    return Send(mInit, rpc, "AppCustomEventTrackingApi.trackEndRoomEvent", {"endRoomDetails"}, priority,
                mTrackEndRoomEventListener, listener, details);
}

// ---- open-graph stories ----

AppOpenGraphPublisherApi::AppOpenGraphPublisherApi(const Morvane::SApiInitData& init)
    : mInit(init), mCompletedLevelListener(new AppOpenGraphPublisherApiPublishCompletedLevelJsonResponseListener()),
      mGaveLifeListener(new AppOpenGraphPublisherApiPublishGaveLifeJsonResponseListener()),
      mPassFriendsListener(new AppOpenGraphPublisherApiPublishPassFriendsJsonResponseListener()),
      mBeatFriendsListener(new AppOpenGraphPublisherApiPublishBeatFriendsJsonResponseListener()),
      mEpisodeUnlockedListener(new AppOpenGraphPublisherApiPublishEpisodeUnlockedJsonResponseListener())
{
}

AppOpenGraphPublisherApi::~AppOpenGraphPublisherApi()
{
    // One Forget for each listener made in the constructor; a story added there needs its line
    // here too.
    Api::Forget(mInit, mCompletedLevelListener);
    Api::Forget(mInit, mGaveLifeListener);
    Api::Forget(mInit, mPassFriendsListener);
    Api::Forget(mInit, mBeatFriendsListener);
    Api::Forget(mInit, mEpisodeUnlockedListener);
}

int AppOpenGraphPublisherApi::publishCompletedLevel(
    const SRpcData& rpc, const AppCompletedLevelDto& story,
    IAppOpenGraphPublisherApiPublishCompletedLevelResponseListener& listener)
{
    return publishCompletedLevel(rpc, story, ITrackingLog::EPriority_0, &listener);
}

int AppOpenGraphPublisherApi::publishCompletedLevel(
    const SRpcData& rpc, const AppCompletedLevelDto& story, ITrackingLog::EPriority priority,
    IAppOpenGraphPublisherApiPublishCompletedLevelResponseListener* listener)
{
    // The name completedLevel labels the story object as a whole; level, score and stars are
    // members inside it.
    return Send(mInit, rpc, "AppOpenGraphPublisherApi.publishCompletedLevel", {"completedLevel"}, priority,
                mCompletedLevelListener, listener, story);
}

int AppOpenGraphPublisherApi::publishGaveLife(const SRpcData& rpc, const AppGaveLifeDto& story,
                                              IAppOpenGraphPublisherApiPublishGaveLifeResponseListener& listener)
{
    return publishGaveLife(rpc, story, ITrackingLog::EPriority_0, &listener);
}

int AppOpenGraphPublisherApi::publishGaveLife(const SRpcData& rpc, const AppGaveLifeDto& story,
                                              ITrackingLog::EPriority priority,
                                              IAppOpenGraphPublisherApiPublishGaveLifeResponseListener* listener)
{
    // Each story has a JSON listener of its own, so a method copied from this one has to change
    // the method string, the parameter name and the listener together.
    return Send(mInit, rpc, "AppOpenGraphPublisherApi.publishGaveLife", {"gaveLife"}, priority, mGaveLifeListener,
                listener, story);
}

int AppOpenGraphPublisherApi::publishPassFriends(const SRpcData& rpc, const AppFriendPassedDto& story,
                                                 IAppOpenGraphPublisherApiPublishPassFriendsResponseListener& listener)
{
    return publishPassFriends(rpc, story, ITrackingLog::EPriority_0, &listener);
}

int AppOpenGraphPublisherApi::publishPassFriends(const SRpcData& rpc, const AppFriendPassedDto& story,
                                                 ITrackingLog::EPriority priority,
                                                 IAppOpenGraphPublisherApiPublishPassFriendsResponseListener* listener)
{
    // friendPassed names the parameter; the id list inside it has a key of its own,
    // friendPassedFacebookIdList.
    return Send(mInit, rpc, "AppOpenGraphPublisherApi.publishPassFriends", {"friendPassed"}, priority,
                mPassFriendsListener, listener, story);
}

int AppOpenGraphPublisherApi::publishBeatFriends(const SRpcData& rpc, const AppFriendBeatenDto& story,
                                                 IAppOpenGraphPublisherApiPublishBeatFriendsResponseListener& listener)
{
    return publishBeatFriends(rpc, story, ITrackingLog::EPriority_0, &listener);
}

int AppOpenGraphPublisherApi::publishBeatFriends(const SRpcData& rpc, const AppFriendBeatenDto& story,
                                                 ITrackingLog::EPriority priority,
                                                 IAppOpenGraphPublisherApiPublishBeatFriendsResponseListener* listener)
{
    // Differs from publishPassFriends in the record type, the strings and the listener. The
    // compiler does not check the strings, so a mix-up there would only show at run time.
    return Send(mInit, rpc, "AppOpenGraphPublisherApi.publishBeatFriends", {"friendBeaten"}, priority,
                mBeatFriendsListener, listener, story);
}
