#pragma once

#include "core/CString.h"
#include "core/EPlatform.h"
#include "core/IPushNotificationSystem.h"
#include "morvane/AppApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"

namespace BrantisBackend::Manager
{
// Enables remote notifications on the platform and sends the device token to the backend.
class PushNotificationManager : public Morvane::IAppApiUpdatePushTokenResponseListener
{
public:
    static constexpr int kMaxSenderIdLength = 31;

    // language: the device locale's language, sent with the token.
    PushNotificationManager(EPlatform platform, IPushNotificationSystem& pushSystem,
                            const Morvane::ISignInSourceProvider& signInSource,
                            const Morvane::ICoreUserIdProvider& coreUserId,
                            const Morvane::IInstallIdProvider& installId, const Morvane::SRpcData& rpc,
                            const Morvane::SApiInitData& init, const char* language);

    // Only the first call acts: the sender id (cut to 31 characters) goes to the push system.
    void InitializePushNotifications(const char* senderId);
    bool IsPushSupported() const { return mPushSystem.IsPushSupported(); }
    bool IsPushEnabled() const { return mPushSystem.IsPushEnabled(); }
    // Sends a non-null token with the player's ids and the language; the answer is not read.
    void UpdateDeviceToken(const char* token);
    // After the system's permission dialog (iOS): reads the answer once; nothing is sent.
    void TrackIosDialogChoice();

    bool IsInitialised() const { return mInitialised; }
    bool IsDialogChoicePending() const { return mDialogChoicePending; }

    void onUpdatePushTokenSuccess(int) override {}
    void onUpdatePushTokenFailed(int, const Morvane::SRpcError&) override {}

private:
    EPlatform mPlatform;
    IPushNotificationSystem& mPushSystem;
    const Morvane::ISignInSourceProvider& mSignInSource;
    const Morvane::ICoreUserIdProvider& mCoreUserId;
    const Morvane::IInstallIdProvider& mInstallId;
    Morvane::AppApi mApi;
    const Morvane::SRpcData& mRpc;
    CString mLanguage;
    bool mDialogChoicePending = false;
    bool mInitialised = false;
};
} // namespace BrantisBackend::Manager
