#pragma once

#include "core/SPushNotification.h"

// The push configuration: the sender id of the push service (at most 31 characters, zero-terminated;
// platforms without a sender id ignore it).
struct SPushConfig
{
    char mSenderId[32] = {};
};

// Told the device token and every remote notification.
class IPushNotificationSystemCallback
{
public:
    virtual ~IPushNotificationSystemCallback() = default;
    virtual void OnDeviceIdRegistered(const char* deviceId) = 0;
    virtual void OnPushNotificationReceived(const SPushNotification& notification) = 0;
};

class IPushNotificationSystem
{
public:
    virtual ~IPushNotificationSystem() = default;
    // Starts relaying tokens and notifications to the listener and registers the device.
    virtual void EnableForPush(const SPushConfig& config) = 0;
    virtual bool IsPushSupported() const = 0;
    virtual bool IsPushEnabled() const = 0;
    // The last device token received; null before the first.
    virtual const char* GetDeviceId() const = 0;
};
