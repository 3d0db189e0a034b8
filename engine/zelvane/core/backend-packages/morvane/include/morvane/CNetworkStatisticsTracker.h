#pragma once

// Counts the HTTP client's requests per network type (succeeded, failed, timed out and a latency
// histogram), sends the counts with "AppApi.trackNetworkStats" once per send interval, and reports
// every change of the transfer library's result code with "AppApi.trackNetworkRequestError".

#include "core/CVector.h"
#include "core/HttpInterfaces.h"
#include "morvane/RpcData.h"

class IDevice;

namespace Morvane
{
class AppApi;
class ICoreUserIdProvider;
class IInstallIdProvider;
class ISignInSourceProvider;
class ITimeProvider;

// The current network: 0 unknown, 1 modem, 2 lan, 3 wifi, 4 wwan, 5 proxy, 6 offline.
class INetworkTypeProvider
{
public:
    virtual ~INetworkTypeProvider() = default;
    virtual int GetNetworkType() const = 0;
};

// The platform's network type; a code outside 0 to 6 reads as 0.
class CNetworkTypeProvider : public INetworkTypeProvider
{
public:
    int GetNetworkType() const override;
};

// One set of counters, in the order of the report's parameters.
struct SNetworkStatistics
{
    enum ECounter
    {
        ECounter_Requests = 0,
        ECounter_Failed = 1,
        ECounter_TimedOut = 2,
        ECounter_Retries = 3,
        ECounter_Below500 = 4,
        ECounter_500To999 = 5,
        ECounter_1000To1999 = 6,
        ECounter_2000To2999 = 7,
        ECounter_3000To4999 = 8,
        ECounter_5000To9999 = 9,
        ECounter_10000AndMore = 10,
        ECounter_Count = 11
    };
    int mCounters[ECounter_Count] = {};
};

class INetworkStatisticsProvider
{
public:
    virtual ~INetworkStatisticsProvider() = default;
    // The counts over every network since the start.
    virtual const SNetworkStatistics& GetStatististics() const = 0;
};

class CNetworkStatisticsTracker : public Http::IHttpStatisticsListener, public INetworkStatisticsProvider
{
public:
    static constexpr int kNetworkTypeCount = 7;

    CNetworkStatisticsTracker(ICoreUserIdProvider& coreUserIdProvider, IInstallIdProvider& installIdProvider,
                              ISignInSourceProvider& signInSourceProvider, ITimeProvider& timeProvider,
                              INetworkTypeProvider& networkTypeProvider, IDevice& device, AppApi& api,
                              const SRpcData& rpc, int pendingLimitMs, int sendIntervalSeconds);

    void OnHttpStatisticsEvent(const SHttpStatisticsEvent& event) override;
    const SNetworkStatistics& GetStatististics() const override { return mAllNetworks; }

    // Once per frame: sends and clears the per-network counts when the interval has passed.
    void UpdateAndSendNetworkStatisticsAfterInterval();

    // The name a network type is reported by; the empty text for 0 and anything unknown.
    static const char* GetNetworkTypeName(int networkType);

private:
    struct SPending
    {
        int mRequestId;
        long long mStartMs;
    };

    void Count(int networkType, int counter, int latencyMs);
    void DropTooOld(int networkType);
    void TrackExternalErrorCode(int code, const char* library);

    ICoreUserIdProvider& mCoreUserIdProvider;
    IInstallIdProvider& mInstallIdProvider;
    ISignInSourceProvider& mSignInSourceProvider;
    ITimeProvider& mTimeProvider;
    INetworkTypeProvider& mNetworkTypeProvider;
    IDevice& mDevice;
    AppApi& mApi;
    const SRpcData& mRpc;
    SNetworkStatistics mPerNetwork[kNetworkTypeCount];
    SNetworkStatistics mAllNetworks;
    CVector<SPending> mPending;
    int mPendingLimitMs;
    int mSendIntervalSeconds;
    long long mLastSendSeconds;
    int mLastErrorCode = 0;
    int mLastErrorCount = 0;
};
} // namespace Morvane
