/*
 * Keeps pending local notifications in a list owned by one process-wide object, and answers
 * registration requests through an optional observer. Scheduling appends and cancelling erases; no
 * code here acts on an entry when its date arrives, so it stays until cancelled or reset.
 */
#include "platform/CHostNotificationCentre.h"

#include "core/Log.h"

#include <cstring>

namespace
{
constexpr const char* kChannel = "notifications";

// Null counts as empty text, so cancelling with a null action matches a notification stored
// without one.
bool Same(const std::string& text, const char* other)
{
    return text == (other != nullptr ? other : "");
}
} // namespace

CHostNotificationCentre& CHostNotificationCentre::Get()
{
    static CHostNotificationCentre centre;
    return centre;
}

void CHostNotificationCentre::ScheduleLocalNotification(const SLocalNotification& notification)
{
    mScheduled.push_back(notification);
    ZV_LOG_INFO(kChannel, "Local notification scheduled for %lld: \"%s\" \"%s\"", notification.fireDate,
                notification.alertAction.c_str(), notification.alertBody.c_str());
}

bool CHostNotificationCentre::CancelLocalNotification(long long fireDate, const char* alertAction,
                                                      const char* alertBody)
{
    for (auto it = mScheduled.begin(); it != mScheduled.end(); ++it)
    {
        if (it->fireDate == fireDate && Same(it->alertAction, alertAction) && Same(it->alertBody, alertBody))
        {
            // Erasing invalidates the iterator, so the loop must end here; of two equal
            // notifications the second stays pending.
            mScheduled.erase(it);
            ZV_LOG_INFO(kChannel, "Local notification for %lld cancelled", fireDate);
            return true;
        }
    }
    return false;
}

void CHostNotificationCentre::RegisterUserNotificationSettings(int types)
{
    mSettingsTypes = types;
    if (mObserver != nullptr)
    {
        mObserver->OnUserSettingsRegistered(types);
    }
}

void CHostNotificationCentre::RegisterForRemoteNotificationTypes(int types)
{
    mSettingsTypes = types;
    RegisterForRemoteNotifications();
}

void CHostNotificationCentre::RegisterForRemoteNotifications()
{
    if (mFailureReported)
    {
        return;
    }
    // Set before the call so that an observer registering again from its callback returns early.
    // The log line uses up the one report as well: an observer set afterwards hears nothing until
    // Reset.
    mFailureReported = true;
    if (mObserver != nullptr)
    {
        mObserver->OnRegistrationFailed("this host has no push notification service");
    }
    else
    {
        ZV_LOG_INFO(kChannel, "This host has no push notification service: no device token");
    }
}

// The observer stays set.
void CHostNotificationCentre::Reset()
{
    mScheduled.clear();
    mSettingsTypes = 0;
    mFailureReported = false;
}
