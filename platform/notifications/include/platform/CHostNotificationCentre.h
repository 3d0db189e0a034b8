#pragma once

#include <string>
#include <vector>

// Stand-in for the phone OS's notification centre. Local notifications are kept in a list and
// logged when they are scheduled or cancelled; nothing is shown on the desktop. This host has no
// push service: registering for remote notifications never produces a device token, and says so
// once in the log. Main thread only.
class CHostNotificationCentre
{
public:
    // Notification types as bits.
    enum
    {
        TYPE_BADGE = 1,
        TYPE_SOUND = 2,
        TYPE_ALERT = 4
    };

    struct SLocalNotification
    {
        std::string alertAction;
        std::string alertBody;
        long long fireDate = 0; // seconds since 1970
        bool repeats = false;
        bool defaultSound = true;
        bool defaultTimeZone = true;
        int badgeNumber = 0;
    };

    // Told the answers of the remote-notification registration.
    class IObserver
    {
    public:
        virtual ~IObserver() = default;
        virtual void OnUserSettingsRegistered(int types) = 0;
        virtual void OnDeviceToken(const char* tokenDescription) = 0;
        virtual void OnRegistrationFailed(const char* error) = 0;
    };

    static CHostNotificationCentre& Get();

    void ScheduleLocalNotification(const SLocalNotification& notification);
    // Cancels the first pending notification with that fire date, action and body; false when
    // none matches.
    bool CancelLocalNotification(long long fireDate, const char* alertAction, const char* alertBody);
    const std::vector<SLocalNotification>& GetScheduledLocalNotifications() const { return mScheduled; }

    // Whether the host offers user notification settings (it does).
    bool HasUserNotificationSettings() const { return true; }
    void SetObserver(IObserver* observer) { mObserver = observer; }
    // Stores the allowed types and answers them to the observer.
    void RegisterUserNotificationSettings(int types);
    // Older form of the registration, by types; the same outcome.
    void RegisterForRemoteNotificationTypes(int types);
    // No push service here: the observer hears one failure, the first time only.
    void RegisterForRemoteNotifications();
    bool IsRegisteredForRemoteNotifications() const { return false; }
    int GetCurrentSettingsTypes() const { return mSettingsTypes; }
    int GetEnabledRemoteNotificationTypes() const { return 0; }

    // Forgets every pending notification, the settings and the reported failure (tests).
    void Reset();

private:
    std::vector<SLocalNotification> mScheduled;
    IObserver* mObserver = nullptr;
    int mSettingsTypes = 0;
    bool mFailureReported = false;
};
