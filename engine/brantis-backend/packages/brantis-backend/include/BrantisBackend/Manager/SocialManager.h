#pragma once

#include "BrantisBackend/IConfigProvider.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/SocialUserManager.h"

namespace BrantisBackend::Manager
{
class ISocialManager
{
public:
    virtual ~ISocialManager() = default;
    virtual bool IsOstrelEnabled() const = 0;
};

// The account manager's question whether the maker's account system is enabled for the player; the
// answer comes back through SocialManager::OnIsOstrelBasicsEnabledSuccess or ...Failure.
class IOstrelBasicsQuery
{
public:
    virtual ~IOstrelBasicsQuery() = default;
    virtual void IsOstrelBasicsEnabled() = 0;
};

// Tells the social user manager whether friends are fetched, and keeps per account whether the
// account system is enabled for the player ("OBS-social-ostrel-state.dat" under the current core
// user id), asking the backend each time the connection comes up.
class SocialManager : public ISocialManager, public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    static constexpr const char* kOstrelFileName = "OBS-social-ostrel-state.dat";
    static constexpr int kOstrelFileVersion = 1;

    SocialManager(const IConfigProvider& configuration, const Morvane::ICoreUserIdProvider& coreUserId,
                  const Morvane::IPersistenceManager& persistence, IOstrelBasicsQuery& accounts);

    bool IsOstrelEnabled() const override;

    // The social user manager's settings.
    bool IsGetFriendsEnabled() const;
    bool IsIncludeSelfInFriendsEnabled() const { return true; }
    const CVector<Morvane::CPictureSize>& GetPreferredImageSizes() const { return mPreferredImageSizes; }

    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult&) override {}

    void OnIsOstrelBasicsEnabledSuccess(bool enabled);
    void OnIsOstrelBasicsEnabledFailure() {}

private:
    void Load();
    void Save() const;

    const IConfigProvider& mConfiguration;
    const Morvane::ICoreUserIdProvider& mCoreUserId;
    const Morvane::IPersistenceManager& mPersistence;
    IOstrelBasicsQuery& mAccounts;
    bool mOstrelEnabled = false;
    EVelkConnectionState mLastConnectionState = Disconnected;
    CVector<Morvane::CPictureSize> mPreferredImageSizes;
};
} // namespace BrantisBackend::Manager
