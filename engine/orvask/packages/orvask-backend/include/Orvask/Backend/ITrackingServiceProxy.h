#pragma once

namespace Orvask::Backend
{
// The backend's usage tracking as the game reaches it. The running game's proxy sits in the
// engine's singleton slot of ITrackingServiceProxy*.
class ITrackingServiceProxy
{
public:
    virtual ~ITrackingServiceProxy() = default;
    // One checkpoint of a custom funnel, sent with the user's ids and the current time.
    virtual void SendCustomFunnelTrack(const char* funnel, const char* checkpoint, const char* funnelId) = 0;
    // The network-statistics event.
    virtual void SendStats() = 0;
};
} // namespace Orvask::Backend
