/*
 * Four thin adapters let game code reach the backend's level-data, network-growth,
 * push-notification and start-up services through the game's own interfaces. A call runs the
 * service's method of the same name before it returns, so results and side effects are the
 * service's own. Each adapter gets its service at construction and has no way to change it later,
 * so the service must exist first and outlive the adapter.
 */
#pragma once

// The proxies that only forward: each passes every call to its backend service (not owned) and
// returns the answer unchanged. They keep no state and post no messages.

#include "BrantisBackend/Service/LevelDataService.h"
#include "BrantisBackend/Service/NetworkGrowthService.h"
#include "BrantisBackend/Service/PushNotificationService.h"
#include "BrantisBackend/Service/StartupService.h"
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "Orvask/Backend/INetworkGrowthServiceProxy.h"
#include "Orvask/Backend/IPushNotificationServiceProxy.h"
#include "Orvask/Backend/IStartupServiceProxy.h"

namespace Orvask::Backend
{
class LevelDataServiceProxy final : public ILevelDataServiceProxy
{
public:
    // The pointer must not be null: it is stored untested, and a null would only show at the first
    // forwarded call.
    explicit LevelDataServiceProxy(BrantisBackend::Service::ILevelDataService* service) : mService(service) {}

    void Refresh() override { mService->Refresh(); }
    void GetLevelHeaders(CString& text) override { mService->GetLevelHeaders(text); }
    // Nothing clears text here, and the interface leaves it unchanged when a level has no data: a
    // string reused from level 12 would still hold level 12's JSON after asking for a missing
    // level 13.
    void GetLevelData(int level, CString& text) override { mService->GetLevelData(level, text); }

private:
    BrantisBackend::Service::ILevelDataService* mService;
};

class NetworkGrowthServiceProxy final : public INetworkGrowthServiceProxy
{
public:
    explicit NetworkGrowthServiceProxy(BrantisBackend::Service::INetworkGrowthService* service) : mService(service) {}

    // The held offer is the service's state, so two proxies over one service share it; a second
    // call answers false until ReleaseCrossPromotion.
    bool GetCrossPromotion(BrantisBackend::Model::CrossPromotion& promotion) override
    {
        return mService->GetCrossPromotion(promotion);
    }
    bool NotifyCrossPromotionEvent(const BrantisBackend::Model::CrossPromotion& promotion,
                                   ECrossPromotionEvent event) override
    {
        return mService->NotifyCrossPromotionEvent(promotion, event);
    }
    bool ReleaseCrossPromotion() override { return mService->ReleaseCrossPromotion(); }
    bool IsPromotionApplicationInstalled(const BrantisBackend::Model::CrossPromotion& promotion) const override
    {
        return mService->IsPromotionApplicationInstalled(promotion);
    }

private:
    BrantisBackend::Service::INetworkGrowthService* mService;
};

class PushNotificationServiceProxy final : public IPushNotificationServiceProxy
{
public:
    explicit PushNotificationServiceProxy(BrantisBackend::Service::IPushNotificationService* service)
        : mService(service)
    {
    }

    void InitializePushNotifications(const char* senderId) override { mService->InitializePushNotifications(senderId); }
    bool IsPushSupported() const override { return mService->IsPushSupported(); }
    bool IsPushEnabled() const override { return mService->IsPushEnabled(); }

private:
    BrantisBackend::Service::IPushNotificationService* mService;
};

class StartupServiceProxy final : public IStartupServiceProxy
{
public:
    explicit StartupServiceProxy(BrantisBackend::Service::IStartupService* service) : mService(service) {}

    Morvane::CCoreUserId GetCoreUserId() const override { return mService->GetCoreUserId(); }
    // The service's own pointer, not a copy, so it stays valid only as long as the service keeps
    // the text.
    const char* GetInstallId() const override { return mService->GetInstallId(); }
    // The interface deals in plain int, so callers see the numeric value of the service's id type.
    int GetSignInSourceId() const override { return static_cast<int>(mService->GetSignInSourceId()); }

private:
    BrantisBackend::Service::IStartupService* mService;
};
} // namespace Orvask::Backend
