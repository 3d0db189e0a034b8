#pragma once

#include "BrantisBackend/ListenerProxy/VoidOstrelAccountManagerListener.h"
#include "BrantisBackend/IConfigProvider.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/OstrelAccounts.h"
#include "morvane/SocialUserManager.h"

namespace BrantisBackend::Manager
{
class ISocialManager
{
public:
    virtual ~ISocialManager() = default;
    virtual bool IsOstrelEnabled() const = 0;
};

// Tells the social user manager whether friends are fetched, and keeps per account whether the
// account system is enabled for the player ("OBS-social-ostrel-state.dat" under the current core
// user id), asking the account manager each time the connection comes up. It hears the answer as
// one of the account manager's listeners (joined through the account-manager fan-out proxy); every
// other account result is none of its business.
class SocialManager : public ISocialManager,
                      public Morvane::IAppSocialUserManagerSettings,
                      public Morvane::IVelkConnectionManager::IVelkConnectionListener,
                      public ListenerProxy::CVoidOstrelAccountManagerListener
{
public:
    static constexpr const char* kOstrelFileName = "OBS-social-ostrel-state.dat";
    static constexpr int kOstrelFileVersion = 1;

    SocialManager(const IConfigProvider& configuration, const Morvane::ICoreUserIdProvider& coreUserId,
                  const Morvane::IPersistenceManager& persistence, Morvane::IOstrelAccountManager& accounts);

    bool IsOstrelEnabled() const override;

    // The social user manager's settings.
    bool IsGetFriendsEnabled() const override;
    bool IsIncludeSelfInFriendsEnabled() const override { return true; }
    const CVector<Morvane::CPictureSize>& GetPreferredImageSizes() const override { return mPreferredImageSizes; }

    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult&) override {}

    void OnIsOstrelBasicsEnabledSuccess(bool enabled) override;
    void OnIsOstrelBasicsEnabledFailure() override {}

private:
    void Load();
    void Save() const;

    const IConfigProvider& mConfiguration;
    const Morvane::ICoreUserIdProvider& mCoreUserId;
    const Morvane::IPersistenceManager& mPersistence;
    Morvane::IOstrelAccountManager& mAccounts;
    bool mOstrelEnabled = false;
    EVelkConnectionState mLastConnectionState = Disconnected;
    CVector<Morvane::CPictureSize> mPreferredImageSizes;
};
} // namespace BrantisBackend::Manager
