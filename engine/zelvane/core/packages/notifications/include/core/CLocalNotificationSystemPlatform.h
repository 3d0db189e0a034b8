#pragma once

// The platform's scheduler of local notifications.
class CLocalNotificationSystemPlatform
{
public:
    // Schedules an alert with that action text and body at the time (seconds since 1970), no
    // repetition, the default sound and time zone, and badge number 1.
    void Schedule(const char* title, const char* body, long long time);
    // Cancels the pending notification with the same time, title and body.
    void Cancel(const char* title, const char* body, long long time);
};
