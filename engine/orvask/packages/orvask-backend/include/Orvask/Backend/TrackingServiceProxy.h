#pragma once

#include "BrantisBackend/Service/TrackingService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"

namespace Orvask::Backend
{
// The game's usage tracking over the backend's tracking service: statistics, custom and funnel
// events and the screens' events go to the service unchanged (a screen's leave reason and
// interaction are its GUI element). The level and room events are the game-round manager's and do
// nothing here. Made by the facade over its tracking service: TrackingServiceProxy proxy(service);
// the service is not owned and outlives the proxy.
class TrackingServiceProxy final : public ITrackingServiceProxy
{
public:
    explicit TrackingServiceProxy(BrantisBackend::Service::ITrackingService& service) : mService(service) {}

    void SendStats() override { mService.SendStats(); }
    void SendCustomTrack(const char* name, const char* where, const char* action) override
    {
        mService.SendCustomTrack(name, where, action);
    }
    void SendCustomFunnelTrack(const char* funnel, const char* checkpoint, const char* funnelId) override
    {
        mService.SendCustomFunnelTrack(funnel, checkpoint, funnelId);
    }
    void TrackGUIShown(Morvane::EGui gui) override { mService.SendGuiShown(gui); }
    void TrackGUIInteraction(Morvane::EGui gui, int element) override
    {
        mService.SendGuiInteraction(gui, static_cast<Morvane::EGuiElement>(element));
    }
    void TrackGUILeft(Morvane::EGui gui, int element) override
    {
        mService.SendGuiLeft(gui, static_cast<Morvane::EGuiElement>(element));
    }

private:
    BrantisBackend::Service::ITrackingService& mService;
};
} // namespace Orvask::Backend
