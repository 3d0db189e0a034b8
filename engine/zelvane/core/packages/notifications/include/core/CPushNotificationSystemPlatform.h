#pragma once

class IPushNotificationSystemPlatformCallback;

// The platform side of the push service: installs the service as the application delegate's push
// callback and asks the platform whether remote notifications are on.
class CPushNotificationSystemPlatform
{
public:
    explicit CPushNotificationSystemPlatform(IPushNotificationSystemPlatformCallback* owner);
    // Clears the delegate's push callback, so notifications are kept again.
    ~CPushNotificationSystemPlatform();

    CPushNotificationSystemPlatform(const CPushNotificationSystemPlatform&) = delete;
    CPushNotificationSystemPlatform& operator=(const CPushNotificationSystemPlatform&) = delete;

    void EnableForPush();
    bool IsPushEnabled() const;

private:
    IPushNotificationSystemPlatformCallback* mOwner;
    bool mInstalled = false;
};
