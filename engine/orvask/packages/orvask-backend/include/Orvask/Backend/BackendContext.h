#pragma once

#include "Orvask/Backend/Context.h"

#include <functional>
#include <memory>

namespace BrantisBackend
{
class Context;
}

namespace Orvask::Backend
{
class SorvikMediator;
class SocialService;

// The game's backend facade over the backend's composition root. It builds the root from the
// start-up record (the endpoint of the record, when set, in place of the configuration's host,
// port and security), then its own services and the avatar image provider, and broadcasts
// BackendContextInitialized once, with sender 0. The proxies are made by their Create* calls,
// each once.
//
// Services and proxies take the engine's singleton slots of their contracts, so callers that read
// a slot meet the same objects as callers that ask the facade; a slot taken already (by a test's
// fake) keeps what it holds, and the facade's getter then answers with that. A service the facade
// does not make itself (handed over from the game through SetStoreService and the like until it
// has its own) is read from its slot too. Main thread only.
class BackendContext final : public Context
{
public:
    explicit BackendContext(const ContextInitParams& params);
    ~BackendContext() override;
    BackendContext(const BackendContext&) = delete;
    BackendContext& operator=(const BackendContext&) = delete;

    // False when the backend client's builder refused its inputs; GetMissingSetting then names why.
    bool IsBackendBuilt() const;
    const char* GetMissingSetting() const;

    void Update(const CTimer& timer) override;
    void OnSystemGotFocus() override;
    void OnSystemLostFocus() override;
    void OnSystemWillTerminate() override;
    void OnOpenUrl(const char* url) override;

    void CreateConnectionServiceProxy() override;
    void CreateLevelDataServiceProxy() override;
    void CreateLifeServiceProxy() override;
    void CreateStartupServiceProxy() override;
    void CreateTrackingServiceProxy() override;
    void CreatePushNotificationServiceProxy() override;
    void CreateCollaborationServiceProxy() override;
    void CreateNetworkGrowthServiceProxy() override;

    IStoreService* GetStoreService() override;
    ISocialService* GetSocialService() override;
    IProgressionService* GetProgressionService() override;
    ILifeServiceProxy* GetLifeServiceProxy() override;
    ICollaborationServiceProxy* GetCollaborationServiceProxy() override;
    ITrackingServiceProxy* GetTrackingServiceProxy() override;
    IConnectionServiceProxy* GetConnectionServiceProxy() override;
    ILevelDataServiceProxy* GetLevelDataServiceProxy() override;
    IStartupServiceProxy* GetStartupServiceProxy() override;
    INetworkGrowthServiceProxy* GetNetworkGrowthServiceProxy() override;
    IPushNotificationServiceProxy* GetPushNotificationServiceProxy() override;
    const Morvane::SRpcData* GetRpcData() const override;
    const Morvane::SApiInitData* GetApiInitData() const override;
    Http::IHttpAsyncSender* GetHttpAsyncSender() override;
    AvatarImageProvider* GetAvatarImageProvider() override { return mAvatars.get(); }
    BrantisBackend::Context* GetBrantisBackendContext() override { return mRoot.get(); }

    SorvikMediator& GetMediator() { return *mMediator; }
    // The facade's own social service (null without the backend); GetSocialService answers with the
    // slot's.
    SocialService* GetOwnSocialService() { return mSocial.get(); }

private:
    struct SSlots;

    void CreateServices(const ContextInitParams& params);
    void DestroyServices();

    bool mInitialized = false;
    bool mProductListRequestPending = false;
    std::unique_ptr<IConnectionServiceProxy> mConnectionProxy;
    std::unique_ptr<ILevelDataServiceProxy> mLevelDataProxy;
    std::unique_ptr<ILifeServiceProxy> mLifeProxy;
    std::unique_ptr<ITrackingServiceProxy> mTrackingProxy;
    std::unique_ptr<IStartupServiceProxy> mStartupProxy;
    std::unique_ptr<INetworkGrowthServiceProxy> mNetworkGrowthProxy;
    std::unique_ptr<IPushNotificationServiceProxy> mPushProxy;
    std::unique_ptr<ICollaborationServiceProxy> mCollaborationProxy;
    std::unique_ptr<SocialService> mSocial;
    std::unique_ptr<SorvikMediator> mMediator;
    std::unique_ptr<BrantisBackend::Context> mRoot;
    std::unique_ptr<AvatarImageProvider> mAvatars;
    std::unique_ptr<SSlots> mSlots;
};
} // namespace Orvask::Backend
