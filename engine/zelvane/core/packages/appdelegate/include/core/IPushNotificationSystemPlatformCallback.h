#pragma once

struct SPushNotification;

// What the application delegate tells the push service.
class IPushNotificationSystemPlatformCallback
{
public:
    virtual ~IPushNotificationSystemPlatformCallback() = default;
    // The device token as hexadecimal digits.
    virtual void OnDeviceIdRegistered(const char* deviceId) = 0;
    virtual void OnNotificationReceived(const SPushNotification& notification) = 0;
};
