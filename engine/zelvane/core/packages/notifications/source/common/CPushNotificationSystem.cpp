/*
 * Forwards push calls to a platform object and relays what comes back to one listener. The public
 * class owns an implementation object, which owns the platform object and gives itself to it as
 * the callback target. The listener is only borrowed, may be null, and must outlive the service.
 */
#include "core/CPushNotificationSystem.h"

#include "core/CPushNotificationSystemPlatform.h"

CPushNotificationSystem::CPushNotificationSystemImpl::CPushNotificationSystemImpl(
    IPushNotificationSystemCallback* listener)
    : mPlatform(new CPushNotificationSystemPlatform(this)), mListener(listener)
{
}

CPushNotificationSystem::CPushNotificationSystemImpl::~CPushNotificationSystemImpl()
{
    delete mPlatform;
}

void CPushNotificationSystem::CPushNotificationSystemImpl::OnDeviceIdRegistered(const char* deviceId)
{
    // Stored before the relay, so GetDeviceId already returns the new id when the listener asks
    // from inside its callback.
    mLastDeviceId.Set(deviceId);
    if (mListener != nullptr)
    {
        mListener->OnDeviceIdRegistered(mLastDeviceId.mText);
    }
}

void CPushNotificationSystem::CPushNotificationSystemImpl::OnNotificationReceived(
    const SPushNotification& notification)
{
    if (mListener != nullptr)
    {
        mListener->OnPushNotificationReceived(notification);
    }
}

CPushNotificationSystem::CPushNotificationSystem(IPushNotificationSystemCallback* listener)
    : mImpl(new CPushNotificationSystemImpl(listener))
{
}

CPushNotificationSystem::~CPushNotificationSystem()
{
    delete mImpl;
}

void CPushNotificationSystem::EnableForPush(const SPushConfig& config)
{
    (void)config;
    mImpl->mPlatform->EnableForPush();
}

bool CPushNotificationSystem::IsPushEnabled() const
{
    return mImpl->mPlatform->IsPushEnabled();
}

const char* CPushNotificationSystem::GetDeviceId() const
{
    return mImpl->mLastDeviceId.mText;
}
