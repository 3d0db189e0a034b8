#pragma once

#include "core/CString.h"
#include "core/IPushNotificationSystem.h"
#include "core/IPushNotificationSystemPlatformCallback.h"

class CPushNotificationSystemPlatform;

// Registers the device for remote notifications, hands the device token to its listener and relays
// every remote notification, whether the game was running or was launched by it. Silent until
// EnableForPush. Main thread only.
class CPushNotificationSystem : public IPushNotificationSystem
{
public:
    explicit CPushNotificationSystem(IPushNotificationSystemCallback* listener);
    ~CPushNotificationSystem() override;

    CPushNotificationSystem(const CPushNotificationSystem&) = delete;
    CPushNotificationSystem& operator=(const CPushNotificationSystem&) = delete;

    void EnableForPush(const SPushConfig& config) override;
    bool IsPushSupported() const override { return true; }
    bool IsPushEnabled() const override;
    const char* GetDeviceId() const override;
    void Update() {}

    class CPushNotificationSystemImpl : public IPushNotificationSystemPlatformCallback
    {
    public:
        explicit CPushNotificationSystemImpl(IPushNotificationSystemCallback* listener);
        ~CPushNotificationSystemImpl() override;

        void OnDeviceIdRegistered(const char* deviceId) override;
        void OnNotificationReceived(const SPushNotification& notification) override;

        CString mLastDeviceId;
        CPushNotificationSystemPlatform* mPlatform; // owned
        IPushNotificationSystemCallback* mListener;
    };

private:
    CPushNotificationSystemImpl* mImpl; // owned
};
