#pragma once

#include "core/CTelephonyNetworkInfo.h"
#include "core/JsonRpc.h"
#include "morvane/AppApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "morvane/GuiTracking.h"
#include "morvane/RpcData.h"
#include "morvane/TimeProvider.h"

#include <utility>
#include <vector>

namespace BrantisBackend::Service
{
class ITrackingService
{
public:
    virtual ~ITrackingService() = default;
    virtual void SendStats() = 0;
    virtual void SendCustomTrack(const char* message, const char* funnelName, const char* interaction) = 0;
    virtual void SendCustomFunnelTrack(const char* name, const char* checkpoint, const char* funnelId) = 0;
    virtual void SendGuiShown(Morvane::EGui gui) = 0;
    virtual void SendGuiInteraction(Morvane::EGui gui, Morvane::EGuiElement element) = 0;
    virtual void SendGuiLeft(Morvane::EGui gui, Morvane::EGuiElement element) = 0;
};

// Custom, funnel and screen tracking through AppApi, and the JSON-RPC request statistics per
// network type, sent and cleared by SendStats.
class TrackingService : public ITrackingService, public JsonRpc::IRpcStatisticsListener
{
public:
    struct SNetworkStatistics
    {
        int mRequests = 0;
        int mFailedRequests = 0;
        int mTimedOutRequests = 0;
        int mRetries = 0;
        int mBelow500 = 0;
        int m500To999 = 0;
        int m1000To1999 = 0;
        int m2000To2999 = 0;
        int m3000To4999 = 0;
        int m5000To9999 = 0;
        int m10000AndMore = 0;
    };

    // Where the current network type comes from; by default the platform's reachability.
    class INetworkTypeSource
    {
    public:
        virtual ~INetworkTypeSource() = default;
        virtual int GetNetworkType() const = 0;
    };

    // The sender, the rpc data and the client may be null (nothing is then sent); a null time
    // provider is the device clock and a null network-type source the platform's.
    TrackingService(const Morvane::ISignInSourceProvider& signInSource,
                    const Morvane::IInstallIdProvider& installId,
                    const Morvane::ICoreUserIdProvider& coreUserId, JsonRpc::ISender* sender,
                    const Morvane::SRpcData* rpc, Morvane::AppApi* api,
                    const Morvane::ITimeProvider* time = nullptr,
                    const INetworkTypeSource* networkType = nullptr);
    ~TrackingService() override;
    TrackingService(const TrackingService&) = delete;
    TrackingService& operator=(const TrackingService&) = delete;

    void SendStats() override;
    void SendCustomTrack(const char* message, const char* funnelName, const char* interaction) override;
    void SendCustomFunnelTrack(const char* name, const char* checkpoint, const char* funnelId) override;
    void SendGuiShown(Morvane::EGui gui) override;
    void SendGuiInteraction(Morvane::EGui gui, Morvane::EGuiElement element) override;
    void SendGuiLeft(Morvane::EGui gui, Morvane::EGuiElement element) override;

    void OnRequestComplete(SJsonRpcStatisticsData& data) override;

    // The counters of a network type, or null before its first request.
    const SNetworkStatistics* GetStatistics(int networkType) const;
    // The name a network type is sent by: 1 "modem" … 6 "offline", anything else "unknown".
    static const char* GetNetworkTypeName(int networkType);

private:
    class CPlatformNetworkType : public INetworkTypeSource
    {
    public:
        int GetNetworkType() const override;
    };

    const Morvane::ISignInSourceProvider& mSignInSource;
    const Morvane::IInstallIdProvider& mInstallId;
    const Morvane::ICoreUserIdProvider& mCoreUserId;
    // Network type and its counters, in order of first appearance.
    std::vector<std::pair<int, SNetworkStatistics>> mStatistics;
    Network::CTelephonyNetworkInfo mCarrier;
    JsonRpc::ISender* mSender;
    const Morvane::SRpcData* mRpc;
    Morvane::AppApi* mApi;
    Morvane::CTimeProvider mDeviceClock;
    const Morvane::ITimeProvider& mTime;
    CPlatformNetworkType mPlatformNetworkType;
    const INetworkTypeSource& mNetworkType;
};
} // namespace BrantisBackend::Service
