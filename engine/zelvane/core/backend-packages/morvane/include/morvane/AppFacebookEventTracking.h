#pragma once

// The backend's tracking of events on the Facebook social network: a message sent to friends and
// an invitation sent through the network. Used fire-and-forget (priority 0, through the tracker).

#include "morvane/ApiCall.h"

namespace Morvane
{
ZV_MORVANE_NO_RESULT_METHOD(AppFacebookEventTracking, TrackNotificationSent4)
ZV_MORVANE_NO_RESULT_METHOD(AppFacebookEventTracking, TrackNotificationSent5)

class AppFacebookEventTracking
{
public:
    explicit AppFacebookEventTracking(const SApiInitData& init);
    ~AppFacebookEventTracking();
    AppFacebookEventTracking(const AppFacebookEventTracking&) = delete;
    AppFacebookEventTracking& operator=(const AppFacebookEventTracking&) = delete;

    // "AppFacebookEventTracking.trackNotificationSent4", priority 0 when tracked.
    int trackNotificationSent4(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                               long long timeSeconds, const char* externalMessageId, long long velkMessageId,
                               const CVector<CString>& receiverExtIds, const char* trackingType);
    int trackNotificationSent4(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                               long long timeSeconds, const char* externalMessageId, long long velkMessageId,
                               const CVector<CString>& receiverExtIds, const char* trackingType,
                               ITrackingLog::EPriority priority,
                               IAppFacebookEventTrackingTrackNotificationSent4ResponseListener* listener);
    // "AppFacebookEventTracking.trackNotificationSent5", priority 0 when tracked.
    int trackNotificationSent5(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                               long long timeSeconds, const char* externalMessageId, long long velkMessageId,
                               int unknownReceivers, const CVector<CString>& receiverExtIds,
                               const char* trackingType);
    int trackNotificationSent5(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                               long long timeSeconds, const char* externalMessageId, long long velkMessageId,
                               int unknownReceivers, const CVector<CString>& receiverExtIds,
                               const char* trackingType, ITrackingLog::EPriority priority,
                               IAppFacebookEventTrackingTrackNotificationSent5ResponseListener* listener);

private:
    SApiInitData mInit;
    AppFacebookEventTrackingTrackNotificationSent4JsonResponseListener* mTrackNotificationSent4Listener;
    AppFacebookEventTrackingTrackNotificationSent5JsonResponseListener* mTrackNotificationSent5Listener;
};
} // namespace Morvane
