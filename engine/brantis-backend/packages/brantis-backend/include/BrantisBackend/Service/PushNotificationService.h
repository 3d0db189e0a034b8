/*
 * Connects the platform's push callbacks to the backend: calls from the game go to the push
 * manager, while device tokens and received messages come in through the callback interface. The
 * application has to report both gaining and losing focus, because the service keeps that state
 * itself in mHasFocus.
 */
#pragma once

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Manager/PushNotificationManager.h"

namespace BrantisBackend::Service
{
class IPushNotificationService
{
public:
    virtual ~IPushNotificationService() = default;
    virtual void InitializePushNotifications(const char* senderId) = 0;
    virtual bool IsPushSupported() const = 0;
    virtual bool IsPushEnabled() const = 0;
    virtual void ProcessAppGotFocus() = 0;
    virtual void ProcessAppLostFocus() = 0;
};

// Forwards initialisation and queries to the manager, sends the device token the platform reports,
// and reports every received push message to the backend ("gcm" on Android, "ios" otherwise).
// Joins the push listener proxy for its lifetime.
class PushNotificationService : public IPushNotificationService, public IPushNotificationSystemCallback
{
public:
    PushNotificationService(Manager::PushNotificationManager& manager, const Morvane::ISignInSourceProvider& signInSource,
                            const Morvane::ICoreUserIdProvider& coreUserId,
                            ListenerProxy::IPushNotificationListenerProxy& proxy, EPlatform platform,
                            const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init);
    ~PushNotificationService() override;
    // The proxy knows this one object as its listener; a copy would never have joined, yet its
    // destructor would run the same leaving step.
    PushNotificationService(const PushNotificationService&) = delete;
    PushNotificationService& operator=(const PushNotificationService&) = delete;

    void InitializePushNotifications(const char* senderId) override { mManager.InitializePushNotifications(senderId); }
    bool IsPushSupported() const override { return mManager.IsPushSupported(); }
    bool IsPushEnabled() const override { return mManager.IsPushEnabled(); }
    void ProcessAppGotFocus() override;
    // Only clears the flag; nothing is sent or cancelled when focus goes.
    void ProcessAppLostFocus() override { mHasFocus = false; }

    void OnDeviceIdRegistered(const char* token) override;
    void OnPushNotificationReceived(const SPushNotification& notification) override;

private:
    Manager::PushNotificationManager& mManager;
    const Morvane::ISignInSourceProvider& mSignInSource;
    const Morvane::ICoreUserIdProvider& mCoreUserId;
    ListenerProxy::IPushNotificationListenerProxy& mProxy;
    EPlatform mPlatform;
    // Starts true, so the application counts as focused from construction until the first
    // ProcessAppLostFocus.
    bool mHasFocus = true;
    Morvane::AppApi mApi;
    // Kept by reference, so the caller's object must live as long as the service, as must the
    // manager, the providers and the proxy.
    const Morvane::SRpcData& mRpc;
};
} // namespace BrantisBackend::Service
