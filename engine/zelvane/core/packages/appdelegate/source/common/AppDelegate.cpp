/*
 * Passes URLs and remote notifications from the platform to the installed callbacks. With no
 * callback, the newest of each is kept, and installing a callback delivers it once. Registration
 * answers come in through the notification centre's observer methods, which forward to the
 * matching did... methods. The callbacks are not owned, so whoever installs one must clear it
 * before it dies.
 */
#include "core/AppDelegate.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/IOpenUrlSystemPlatformCallback.h"
#include "core/IPushNotificationSystemPlatformCallback.h"
#include "core/Log.h"

#include <string>

namespace
{
constexpr const char* kChannel = "appdelegate";
constexpr int kAllTypes = CHostNotificationCentre::TYPE_BADGE | CHostNotificationCentre::TYPE_SOUND |
                          CHostNotificationCentre::TYPE_ALERT;

// Accepts a null node and answers null for a missing entry, so callers need no checks of their
// own.
const char* StringEntry(const Json::CJsonNode* node, const char* name)
{
    const Json::CJsonNode* entry = node != nullptr ? node->GetObjectValue(name) : nullptr;
    return entry != nullptr ? entry->GetString() : nullptr;
}
} // namespace

AppDelegate& AppDelegate::Get()
{
    // Built on the first call, and the constructor registers the observer: until something calls
    // Get(), no registration answer reaches this object.
    static AppDelegate instance;
    return instance;
}

AppDelegate::AppDelegate()
{
    CHostNotificationCentre::Get().SetObserver(this);
}

AppDelegate::~AppDelegate()
{
    CHostNotificationCentre::Get().SetObserver(nullptr);
    delete mLastPushNotification;
}

void AppDelegate::SetOpenUrlCallback(IOpenUrlSystemPlatformCallback* callback)
{
    mOpenUrlCallback = callback;
    if (callback != nullptr && mLastUrl.mText != nullptr)
    {
        // The URL is taken out of the member before the call, so a callback that installs itself
        // again does not receive it twice, and a URL kept during the call is not wiped afterwards.
        const CString url(static_cast<CString&&>(mLastUrl));
        mLastUrl.Set(nullptr);
        callback->OnOpenUrl(url.mText);
    }
}

bool AppDelegate::handleUrl(const char* url)
{
    if (url == nullptr)
    {
        // A null URL is still answered with true and leaves a kept one in place.
        return true;
    }
    if (mOpenUrlCallback != nullptr)
    {
        mOpenUrlCallback->OnOpenUrl(url);
    }
    else
    {
        mLastUrl.Set(url);
    }
    return true;
}

void AppDelegate::SetPushNotificationCallback(IPushNotificationSystemPlatformCallback* callback)
{
    mPushNotificationCallback = callback;
    if (callback != nullptr && mLastPushNotification != nullptr)
    {
        ZV_LOG_INFO(kChannel, "Unhandled Push Notification found, calling callback.");
        // Detached before the call for the same reason: the member may be filled again meanwhile,
        // and only the delivered notification is deleted.
        SPushNotification* kept = mLastPushNotification;
        mLastPushNotification = nullptr;
        callback->OnNotificationReceived(*kept);
        delete kept;
    }
}

void AppDelegate::RequestDeviceId()
{
    CHostNotificationCentre& centre = CHostNotificationCentre::Get();
    if (centre.HasUserNotificationSettings())
    {
        // With user notification settings the types and the remote registration are two separate
        // requests; the other branch does both in one.
        centre.RegisterUserNotificationSettings(kAllTypes);
        centre.RegisterForRemoteNotifications();
    }
    else
    {
        centre.RegisterForRemoteNotificationTypes(kAllTypes);
    }
}

void AppDelegate::dispatchPushNotifications(const Json::CJsonNode* payload)
{
    if (payload == nullptr || !payload->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return;
    }
    const char* text = nullptr;
    const Json::CJsonNode* aps = payload->GetObjectValue("aps");
    if (aps != nullptr && aps->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        // The alert is either the text itself or an object holding it:
        // {"aps":{"alert":{"body":"Hi"}}} gives "Hi". Any other type leaves the text null.
        const Json::CJsonNode* alert = aps->GetObjectValue("alert");
        if (alert != nullptr && alert->IsType(Json::CJsonNode::TYPE_STRING))
        {
            text = alert->GetString();
        }
        else if (alert != nullptr && alert->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            text = StringEntry(alert, "body");
        }
    }
    const char* trackingType = StringEntry(payload, "tt");
    const char* pl = StringEntry(payload, "pl");
    // A tracking type alone is not worth delivering; a message or a "pl" must be present.
    if (text == nullptr && pl == nullptr)
    {
        return;
    }

    SPushNotification notification;
    notification.mMessage.Set(text);
    // A missing tracking type becomes an empty text, while the message or the payload can stay
    // null, so receivers must test those two.
    notification.mTrackingType.Set(trackingType != nullptr ? trackingType : "");
    notification.mPayload.Set(pl);
    if (mPushNotificationCallback != nullptr)
    {
        // The notification lives on this stack frame; a callback that needs it later must copy it.
        mPushNotificationCallback->OnNotificationReceived(notification);
        return;
    }
    // Only the newest is kept, so an undelivered older one is freed here.
    delete mLastPushNotification;
    mLastPushNotification = new SPushNotification(static_cast<SPushNotification&&>(notification));
    ZV_LOG_INFO(kChannel, "Push Notification callback is null, storing locally.");
}

void AppDelegate::LaunchedFromPushNotification(const Json::CJsonNode* payload)
{
    if (payload == nullptr)
    {
        return;
    }
    const CString text = Json::CJsonEncoder::Encode(*payload);
    ZV_LOG_INFO(kChannel, "Launched from push notification: %s", text.mText != nullptr ? text.mText : "");
    dispatchPushNotifications(payload);
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const char* tokenDescription)
{
    if (tokenDescription == nullptr)
    {
        return;
    }
    // The token's description reads "<0a1b2c3d 4e5f...>": keep the hexadecimal digits.
    std::string token;
    // "<0a1b 2c3d>" becomes "0a1b2c3d"; characters other than the brackets and spaces pass through
    // unchecked.
    for (const char* c = tokenDescription; *c != 0; ++c)
    {
        if (*c != '<' && *c != '>' && *c != ' ')
        {
            token.push_back(*c);
        }
    }
    // Unlike a URL or a notification, a token is not kept when no callback is installed, so
    // install the push callback before calling RequestDeviceId.
    if (mPushNotificationCallback != nullptr)
    {
        mPushNotificationCallback->OnDeviceIdRegistered(token.c_str());
    }
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const char* error)
{
    ZV_LOG_WARNING(kChannel, "Failed to get token, error: %s", error != nullptr ? error : "");
}

void AppDelegate::didRegisterUserNotificationSettings(const char* settings)
{
    ZV_LOG_INFO(kChannel, "User settings: %s", settings != nullptr ? settings : "");
}

void AppDelegate::OnUserSettingsRegistered(int types)
{
    const std::string settings = std::string("types ") + std::to_string(types);
    didRegisterUserNotificationSettings(settings.c_str());
}

void AppDelegate::OnDeviceToken(const char* tokenDescription)
{
    didRegisterForRemoteNotificationsWithDeviceToken(tokenDescription);
}

void AppDelegate::OnRegistrationFailed(const char* error)
{
    didFailToRegisterForRemoteNotificationsWithError(error);
}

// The observer registration stays, so the delegate goes on relaying after a reset.
void AppDelegate::Reset()
{
    mPushNotificationCallback = nullptr;
    mOpenUrlCallback = nullptr;
    mLastUrl.Set(nullptr);
    delete mLastPushNotification;
    mLastPushNotification = nullptr;
}
