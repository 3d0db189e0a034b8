#pragma once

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
                      public Morvane::IOstrelAccountManagerListener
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
    void OnUpdateUserNameSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateUserNameFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserNameError) override
    {
    }
    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserEmailError) override
    {
    }
    void OnUpdateSelectableAvatarSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateSelectableAvatarFailure(const Morvane::IOstrelAccount&, const char*,
                                         EUpdateSelectableAvatarError) override
    {
    }
    void OnUpdatePasswordSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdatePasswordFailure(const Morvane::IOstrelAccount&, const char*, EUpdatePasswordError) override
    {
    }
    void OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount&, const char*, const char*,
                                         EUpdateEmailAndPasswordError) override
    {
    }
    void OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>&) override {}
    void OnRequestSelectableAvatarsFailure() override {}
    void OnRequestSendRetreivePasswordEmailSuccess() override {}
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError) override {}
    void OnMergeAccountsSuccess(const char*, Morvane::CCoreUserId) override {}
    void OnMergeAccountsFailed(EMergeAccountsError, const char*, Morvane::CCoreUserId) override {}
    void OnValidateEmailAndPasswordSuccess(const char*, Morvane::CCoreUserId) override {}
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError) override {}
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult, const char*, const char*, const char*,
                                     Morvane::CCoreUserId) override
    {
    }
    void OnCheckAccountStatusFailure(ECheckAccountStatusError) override {}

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
