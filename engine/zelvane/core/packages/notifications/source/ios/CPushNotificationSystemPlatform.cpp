/*
 * Registers its owner as the application delegate's push callback on enabling and removes it on
 * destruction, while the enabled state is read from the host notification centre on each call.
 */
#include "core/CPushNotificationSystemPlatform.h"

#include "core/AppDelegate.h"
#include "platform/CHostNotificationCentre.h"

CPushNotificationSystemPlatform::CPushNotificationSystemPlatform(IPushNotificationSystemPlatformCallback* owner)
    : mOwner(owner)
{
}

CPushNotificationSystemPlatform::~CPushNotificationSystemPlatform()
{
    if (mInstalled)
    {
        AppDelegate::Get().SetPushNotificationCallback(nullptr);
    }
}

void CPushNotificationSystemPlatform::EnableForPush()
{
    mInstalled = true;
    // The callback goes in before the id is requested, so an answer that arrives during the
    // request finds a receiver.
    AppDelegate::Get().SetPushNotificationCallback(mOwner);
    AppDelegate::Get().RequestDeviceId();
}

bool CPushNotificationSystemPlatform::IsPushEnabled() const
{
    const CHostNotificationCentre& centre = CHostNotificationCentre::Get();
    if (centre.HasUserNotificationSettings())
    {
        return centre.IsRegisteredForRemoteNotifications() && centre.GetCurrentSettingsTypes() != 0;
    }
    return centre.GetEnabledRemoteNotificationTypes() != 0;
}
