#include "morvane/AppFacebookEventTracking.h"

namespace Morvane
{
AppFacebookEventTracking::AppFacebookEventTracking(const SApiInitData& init)
    : mInit(init), mTrackNotificationSent4Listener(
                       new AppFacebookEventTrackingTrackNotificationSent4JsonResponseListener()),
      mTrackNotificationSent5Listener(
          new AppFacebookEventTrackingTrackNotificationSent5JsonResponseListener())
{
}

AppFacebookEventTracking::~AppFacebookEventTracking()
{
    Api::Forget(mInit, mTrackNotificationSent4Listener);
    Api::Forget(mInit, mTrackNotificationSent5Listener);
}

int AppFacebookEventTracking::trackNotificationSent4(const SRpcData& rpc, int signInSourceId,
                                                     long long coreUserId, long long timeSeconds,
                                                     const char* externalMessageId, long long velkMessageId,
                                                     const CVector<CString>& receiverExtIds,
                                                     const char* trackingType)
{
    return trackNotificationSent4(rpc, signInSourceId, coreUserId, timeSeconds, externalMessageId,
                                  velkMessageId, receiverExtIds, trackingType, ITrackingLog::EPriority_0,
                                  nullptr);
}

int AppFacebookEventTracking::trackNotificationSent4(
    const SRpcData& rpc, int signInSourceId, long long coreUserId, long long timeSeconds,
    const char* externalMessageId, long long velkMessageId, const CVector<CString>& receiverExtIds,
    const char* trackingType, ITrackingLog::EPriority priority,
    IAppFacebookEventTrackingTrackNotificationSent4ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId",    "coreUserId",    "timeSeconds",
                                         "externalMessageId", "velkMessageId", "receiverExtIds",
                                         "trackingType"};
    if (listener != nullptr)
        mTrackNotificationSent4Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppFacebookEventTracking.trackNotificationSent4", kNames, priority,
                     listener != nullptr ? mTrackNotificationSent4Listener : nullptr, signInSourceId,
                     coreUserId, timeSeconds, externalMessageId, velkMessageId, receiverExtIds, trackingType);
}

int AppFacebookEventTracking::trackNotificationSent5(const SRpcData& rpc, int signInSourceId,
                                                     long long coreUserId, long long timeSeconds,
                                                     const char* externalMessageId, long long velkMessageId,
                                                     int unknownReceivers,
                                                     const CVector<CString>& receiverExtIds,
                                                     const char* trackingType)
{
    return trackNotificationSent5(rpc, signInSourceId, coreUserId, timeSeconds, externalMessageId,
                                  velkMessageId, unknownReceivers, receiverExtIds, trackingType,
                                  ITrackingLog::EPriority_0, nullptr);
}

int AppFacebookEventTracking::trackNotificationSent5(
    const SRpcData& rpc, int signInSourceId, long long coreUserId, long long timeSeconds,
    const char* externalMessageId, long long velkMessageId, int unknownReceivers,
    const CVector<CString>& receiverExtIds, const char* trackingType, ITrackingLog::EPriority priority,
    IAppFacebookEventTrackingTrackNotificationSent5ResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId",    "coreUserId",    "timeSeconds",
                                         "externalMessageId", "velkMessageId", "unknownReceivers",
                                         "receiverExtIds",    "trackingType"};
    if (listener != nullptr)
        mTrackNotificationSent5Listener->SetListener(listener);
    return Api::Call(mInit, rpc, "AppFacebookEventTracking.trackNotificationSent5", kNames, priority,
                     listener != nullptr ? mTrackNotificationSent5Listener : nullptr, signInSourceId,
                     coreUserId, timeSeconds, externalMessageId, velkMessageId, unknownReceivers,
                     receiverExtIds, trackingType);
}

} // namespace Morvane
