#pragma once

#include "core/CString.h"
#include "core/SPushNotification.h"
#include "platform/CHostNotificationCentre.h"

class IOpenUrlSystemPlatformCallback;
class IPushNotificationSystemPlatformCallback;

namespace Json
{
class CJsonNode;
}

// The application delegate's relays between the operating system and the game's services: the
// URLs the game is opened with and the remote notifications it receives go to the callback the
// open-URL and push services install. What arrives while no callback is installed is kept (the
// newest URL and the newest notification) and delivered as soon as one is. One delegate per
// process; main thread only.
class AppDelegate : private CHostNotificationCentre::IObserver
{
public:
    static AppDelegate& Get();

    // Open-URL relay.
    void SetOpenUrlCallback(IOpenUrlSystemPlatformCallback* callback);
    // The platform's open-URL callback (either form): passes the URL on or keeps it. Answers YES.
    bool handleUrl(const char* url);

    // Push relay.
    void SetPushNotificationCallback(IPushNotificationSystemPlatformCallback* callback);
    // Registers the device for remote notifications of the types badge, sound and alert.
    void RequestDeviceId();
    // Relays a remote notification payload (a JSON object standing in for the platform's
    // dictionary), from the remote-notification callback and from the launch options.
    void dispatchPushNotifications(const Json::CJsonNode* payload);
    // The launch options carried a remote notification.
    void LaunchedFromPushNotification(const Json::CJsonNode* payload);

    // The platform's registration answers.
    void didRegisterForRemoteNotificationsWithDeviceToken(const char* tokenDescription);
    void didFailToRegisterForRemoteNotificationsWithError(const char* error);
    void didRegisterUserNotificationSettings(const char* settings);

    // Forgets both callbacks and everything kept (tests).
    void Reset();

private:
    AppDelegate();
    ~AppDelegate() override;

    void OnUserSettingsRegistered(int types) override;
    void OnDeviceToken(const char* tokenDescription) override;
    void OnRegistrationFailed(const char* error) override;

    IPushNotificationSystemPlatformCallback* mPushNotificationCallback = nullptr;
    IOpenUrlSystemPlatformCallback* mOpenUrlCallback = nullptr;
    CString mLastUrl;
    SPushNotification* mLastPushNotification = nullptr; // owned; null when none is kept
};
