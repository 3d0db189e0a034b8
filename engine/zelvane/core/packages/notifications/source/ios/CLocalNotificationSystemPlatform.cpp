/*
 * Turns schedule and cancel requests into calls on the host notification centre, where a request
 * is cancelled by time, title and body rather than by an id.
 */
#include "core/CLocalNotificationSystemPlatform.h"

#include "platform/CHostNotificationCentre.h"

void CLocalNotificationSystemPlatform::Schedule(const char* title, const char* body, long long time)
{
    CHostNotificationCentre::SLocalNotification notification;
    // A null title is scheduled as empty text, as is a null body.
    notification.alertAction = title != nullptr ? title : "";
    notification.alertBody = body != nullptr ? body : "";
    notification.fireDate = time;
    notification.repeats = false;
    notification.defaultSound = true;
    notification.defaultTimeZone = true;
    notification.badgeNumber = 1;
    CHostNotificationCentre::Get().ScheduleLocalNotification(notification);
}

void CLocalNotificationSystemPlatform::Cancel(const char* title, const char* body, long long time)
{
    CHostNotificationCentre::Get().CancelLocalNotification(time, title, body);
}
