#pragma once

#include "Orvask/AvatarImageProvider.h"
#include "Orvask/Backend/Context.h"
#include "standins/OfflineServices.h"
#include "standins/OfflineSocialUserManager.h"

#include <memory>
#include <string>

// The backend facade while there is no backend: its services are the offline stand-ins (see
// OfflineServices), created with the facade and put into their singleton slots; the getters answer
// with whatever those slots hold (a test's fake or the offline service) once the matching proxy is
// created, and null for the services that have no stand-in (collaboration, and the start-up, push,
// network-growth proxies, which nobody reads). It owns the avatar image provider over the social
// users in their slot when a test put some there, else over the offline ones (who have no
// pictures), and has no HTTP sender. The frame step and the system events
// do nothing but count and log.
namespace Standins
{
class OfflineBackendContext final : public Orvask::Backend::Context
{
public:
    // progressFolder: where "progress.json" lives (ends with '/').
    OfflineBackendContext(const Orvask::Backend::ContextInitParams& params, std::string progressFolder);

    void Update(const CTimer& timer) override;
    void OnSystemGotFocus() override;
    void OnSystemLostFocus() override;
    void OnSystemWillTerminate() override;
    void OnOpenUrl(const char* url) override;

    void CreateConnectionServiceProxy() override { mConnectionProxy = true; }
    void CreateLevelDataServiceProxy() override { mLevelDataProxy = true; }
    void CreateLifeServiceProxy() override { mLifeProxy = true; }
    void CreateTrackingServiceProxy() override { mTrackingProxy = true; }
    void CreateStartupServiceProxy() override;
    void CreatePushNotificationServiceProxy() override;
    void CreateCollaborationServiceProxy() override;
    void CreateNetworkGrowthServiceProxy() override;

    Orvask::Backend::IStoreService* GetStoreService() override;
    Orvask::Backend::ISocialService* GetSocialService() override;
    Orvask::Backend::ILifeServiceProxy* GetLifeServiceProxy() override;
    Orvask::Backend::ICollaborationServiceProxy* GetCollaborationServiceProxy() override { return nullptr; }
    Orvask::Backend::ITrackingServiceProxy* GetTrackingServiceProxy() override;
    Orvask::Backend::IProgressionService* GetProgressionService() override;
    Orvask::Backend::IConnectionServiceProxy* GetConnectionServiceProxy() override;
    Orvask::Backend::ILevelDataServiceProxy* GetLevelDataServiceProxy() override;
    const Morvane::SRpcData* GetRpcData() const override { return nullptr; }
    const Morvane::SApiInitData* GetApiInitData() const override { return nullptr; }
    Orvask::AvatarImageProvider* GetAvatarImageProvider() override { return mAvatars.get(); }

    OfflineServices& Services() { return mServices; }
    const Orvask::Backend::ContextInitParams& GetInitParams() const { return mParams; }
    int GetFrames() const { return mFrames; }

private:
    Orvask::Backend::ContextInitParams mParams;
    OfflineServices mServices;
    OfflineSocialUserManager mSocialUsers;
    std::unique_ptr<Orvask::AvatarImageProvider> mAvatars; // goes before the user manager
    int mFrames = 0;
    bool mConnectionProxy = false;
    bool mLevelDataProxy = false;
    bool mLifeProxy = false;
    bool mTrackingProxy = false;
};
} // namespace Standins
