#pragma once

namespace Orvask::Backend
{
// Push notifications as the game reaches them.
class IPushNotificationServiceProxy
{
public:
    virtual ~IPushNotificationServiceProxy() = default;
    // Registers the application for push notifications with the sender id.
    virtual void InitializePushNotifications(const char* senderId) = 0;
    virtual bool IsPushSupported() const = 0;
    virtual bool IsPushEnabled() const = 0;
};
} // namespace Orvask::Backend
