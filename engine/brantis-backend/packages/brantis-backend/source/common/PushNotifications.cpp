/*
 * Connects the platform's push system with the backend. The manager enables push once, sends
 * device tokens to the backend and follows up the iOS permission dialog; the service listens to
 * the push proxy and passes focus and token events to the manager. Received notifications are
 * reported to the backend by the service itself.
 */
#include "BrantisBackend/Manager/PushNotificationManager.h"
#include "BrantisBackend/Service/PushNotificationService.h"

#include <cstring>

namespace BrantisBackend::Manager
{
PushNotificationManager::PushNotificationManager(EPlatform platform, IPushNotificationSystem& pushSystem,
                                                 const Morvane::ISignInSourceProvider& signInSource,
                                                 const Morvane::ICoreUserIdProvider& coreUserId,
                                                 const Morvane::IInstallIdProvider& installId,
                                                 const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                                 const char* language)
    : mPlatform(platform), mPushSystem(pushSystem), mSignInSource(signInSource), mCoreUserId(coreUserId),
      mInstallId(installId), mApi(init), mRpc(rpc), mLanguage(language != nullptr ? language : "")
{
}

// Only the first call has an effect; a later one with another sender id is ignored.
void PushNotificationManager::InitializePushNotifications(const char* senderId)
{
    if (mInitialised)
    {
        return;
    }
    mInitialised = true;
    // Only iOS has a dialog choice to follow up, so elsewhere TrackIosDialogChoice finds nothing
    // pending.
    mDialogChoicePending = mPlatform == EPlatform_Ios;
    SPushConfig config;
    if (senderId != nullptr)
    {
        // The copy stops at the limit and is terminated by hand, so mSenderId needs room for
        // kMaxSenderIdLength characters plus one. A null id leaves the config's default.
        const size_t length = strnlen(senderId, kMaxSenderIdLength);
        std::memcpy(config.mSenderId, senderId, length);
        config.mSenderId[length] = '\0';
    }
    mPushSystem.EnableForPush(config);
}

// A null token is not sent. A missing install id or language goes out as an empty string instead.
void PushNotificationManager::UpdateDeviceToken(const char* token)
{
    if (token == nullptr)
    {
        return;
    }
    const char* installId = mInstallId.GetInstallId();
    mApi.updatePushToken(mRpc, static_cast<int>(mSignInSource.GetSignInSource()),
                         static_cast<long long>(mCoreUserId.GetCoreUserId()), installId != nullptr ? installId : "",
                         token, mLanguage.mText != nullptr ? mLanguage.mText : "", this);
}

void PushNotificationManager::TrackIosDialogChoice()
{
    if (mDialogChoicePending)
    {
        // Lowered before the query, so that of the calls coming from focus and from token
        // registration only the first gets through.
        mDialogChoicePending = false;
        (void)mPushSystem.IsPushEnabled();
    }
}
} // namespace BrantisBackend::Manager

namespace BrantisBackend::Service
{
PushNotificationService::PushNotificationService(Manager::PushNotificationManager& manager,
                                                 const Morvane::ISignInSourceProvider& signInSource,
                                                 const Morvane::ICoreUserIdProvider& coreUserId,
                                                 ListenerProxy::IPushNotificationListenerProxy& proxy,
                                                 EPlatform platform, const Morvane::SRpcData& rpc,
                                                 const Morvane::SApiInitData& init)
    : mManager(manager), mSignInSource(signInSource), mCoreUserId(coreUserId), mProxy(proxy), mPlatform(platform),
      mApi(init), mRpc(rpc)
{
    // Done last, when all members are ready, because events may arrive from here on.
    mProxy.AddListener(this);
}

PushNotificationService::~PushNotificationService()
{
    // The proxy must outlive this service, which would otherwise still be on its list or call a
    // proxy that is gone.
    mProxy.RemoveListener(this);
}

void PushNotificationService::ProcessAppGotFocus()
{
    mHasFocus = true;
    mManager.TrackIosDialogChoice();
}

// The token is passed on in any case. If the app has not had focus yet, the dialog choice waits
// for ProcessAppGotFocus.
void PushNotificationService::OnDeviceIdRegistered(const char* token)
{
    mManager.UpdateDeviceToken(token);
    if (mHasFocus)
    {
        mManager.TrackIosDialogChoice();
    }
}

void PushNotificationService::OnPushNotificationReceived(const SPushNotification& notification)
{
    const char* trackingType = notification.mTrackingType.mText;
    // Every platform other than Android is reported as "ios"; a missing tracking type is sent as
    // an empty string.
    mApi.trackPushMessageProcessed(mRpc, static_cast<int>(mSignInSource.GetSignInSource()),
                                   static_cast<long long>(mCoreUserId.GetCoreUserId()),
                                   mPlatform == EPlatform_Android ? "gcm" : "ios",
                                   trackingType != nullptr ? trackingType : "");
}
} // namespace BrantisBackend::Service
