#include "morvane/CNetworkStatisticsTracker.h"

#include "core/CReachability.h"
#include "core/CString.h"
#include "core/IDevice.h"
#include "morvane/AppApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "morvane/TimeProvider.h"

#include <cstring>

namespace Morvane
{
namespace
{
int LatencyCounter(int latencyMs)
{
    if (latencyMs < 500)
        return SNetworkStatistics::ECounter_Below500;
    if (latencyMs < 1000)
        return SNetworkStatistics::ECounter_500To999;
    if (latencyMs < 2000)
        return SNetworkStatistics::ECounter_1000To1999;
    if (latencyMs <= 2999)
        return SNetworkStatistics::ECounter_2000To2999;
    if (latencyMs <= 4999)
        return SNetworkStatistics::ECounter_3000To4999;
    if (latencyMs <= 9999)
        return SNetworkStatistics::ECounter_5000To9999;
    return SNetworkStatistics::ECounter_10000AndMore;
}
} // namespace

int CNetworkTypeProvider::GetNetworkType() const
{
    const int type = static_cast<int>(Network::CReachability::GetNetworkType());
    return type >= 0 && type <= 6 ? type : 0;
}

CNetworkStatisticsTracker::CNetworkStatisticsTracker(ICoreUserIdProvider& coreUserIdProvider,
                                                     IInstallIdProvider& installIdProvider,
                                                     ISignInSourceProvider& signInSourceProvider,
                                                     ITimeProvider& timeProvider,
                                                     INetworkTypeProvider& networkTypeProvider, IDevice& device,
                                                     AppApi& api, const SRpcData& rpc, int pendingLimitMs,
                                                     int sendIntervalSeconds)
    : mCoreUserIdProvider(coreUserIdProvider), mInstallIdProvider(installIdProvider),
      mSignInSourceProvider(signInSourceProvider), mTimeProvider(timeProvider),
      mNetworkTypeProvider(networkTypeProvider), mDevice(device), mApi(api), mRpc(rpc),
      mPendingLimitMs(pendingLimitMs), mSendIntervalSeconds(sendIntervalSeconds),
      mLastSendSeconds(timeProvider.GetSecsSince1970())
{
    mPending.Reserve(16);
}

const char* CNetworkStatisticsTracker::GetNetworkTypeName(int networkType)
{
    static const char* const kNames[kNetworkTypeCount] = {"", "modem", "lan", "wifi", "wwan", "proxy", "offline"};
    return networkType >= 0 && networkType < kNetworkTypeCount ? kNames[networkType] : "";
}

void CNetworkStatisticsTracker::OnHttpStatisticsEvent(const SHttpStatisticsEvent& event)
{
    int networkType = mNetworkTypeProvider.GetNetworkType();
    // A type the table does not know counts as unknown rather than outside the records.
    if (networkType < 0 || networkType >= kNetworkTypeCount)
        networkType = 0;

    if (event.mType == EEventType_Started)
    {
        mPending.PushBack(SPending{event.mRequestId, mTimeProvider.GetMs()});
    }
    else if (event.mType == EEventType_Succeeded || event.mType == EEventType_Failed ||
             event.mType == EEventType_TimedOut)
    {
        for (int i = 0; i < mPending.GetSize(); ++i)
        {
            if (mPending[i].mRequestId != event.mRequestId)
                continue;
            const long long startMs = mPending[i].mStartMs;
            mPending.RemoveAt(i);
            if (event.mRequestId != -1)
            {
                const int counter = event.mType == EEventType_Succeeded ? SNetworkStatistics::ECounter_Requests
                                    : event.mType == EEventType_Failed  ? SNetworkStatistics::ECounter_Failed
                                                                        : SNetworkStatistics::ECounter_TimedOut;
                Count(networkType, counter, static_cast<int>(mTimeProvider.GetMs() - startMs));
                TrackExternalErrorCode(event.mErrorCode,
                                       event.mLibraryName != nullptr ? event.mLibraryName : "");
            }
            break;
        }
    }
    DropTooOld(networkType);
}

void CNetworkStatisticsTracker::Count(int networkType, int counter, int latencyMs)
{
    const int bucket = LatencyCounter(latencyMs);
    ++mPerNetwork[networkType].mCounters[counter];
    ++mAllNetworks.mCounters[counter];
    ++mPerNetwork[networkType].mCounters[bucket];
    ++mAllNetworks.mCounters[bucket];
}

void CNetworkStatisticsTracker::DropTooOld(int networkType)
{
    const long long now = mTimeProvider.GetMs();
    for (int i = 0; i < mPending.GetSize();)
    {
        const long long age = now - mPending[i].mStartMs;
        if (age <= mPendingLimitMs && age >= 0)
        {
            ++i;
            continue;
        }
        const int requestId = mPending[i].mRequestId;
        mPending.RemoveAt(i);
        if (requestId != -1)
            Count(networkType, SNetworkStatistics::ECounter_TimedOut, static_cast<int>(age));
    }
}

void CNetworkStatisticsTracker::TrackExternalErrorCode(int code, const char* library)
{
    if (code == mLastErrorCode)
    {
        ++mLastErrorCount;
        return;
    }
    mApi.trackNetworkRequestError(mRpc, mSignInSourceProvider.GetSignInSource(), mCoreUserIdProvider.GetCoreUserId(),
                                  mInstallIdProvider.GetInstallId(), mTimeProvider.GetSecsSince1970(), library,
                                  mLastErrorCode, mLastErrorCount, code);
    mLastErrorCode = code;
    mLastErrorCount = 1;
}

void CNetworkStatisticsTracker::UpdateAndSendNetworkStatisticsAfterInterval()
{
    const long long now = mTimeProvider.GetSecsSince1970();
    if (now - mLastSendSeconds <= mSendIntervalSeconds)
        return;
    mLastSendSeconds = now;

    const char* operatorCode = mDevice.GetNetworkOperator();
    const char* code = operatorCode != nullptr ? operatorCode : "";
    const int length = static_cast<int>(std::strlen(code));
    const CString mcc(code, length < 3 ? length : 3);
    const CString mnc(length > 3 ? CString(code + 3, length - 3 < 2 ? length - 3 : 2) : CString(""));

    for (int type = 0; type < kNetworkTypeCount; ++type)
    {
        const int* c = mPerNetwork[type].mCounters;
        if (c[0] + c[1] + c[2] < 1)
            continue;
        mApi.trackNetworkStats(mRpc, mSignInSourceProvider.GetSignInSource(), mCoreUserIdProvider.GetCoreUserId(),
                               mInstallIdProvider.GetInstallId(), now, GetNetworkTypeName(type), mcc.GetText(),
                               mnc.GetText(), c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10]);
    }
    for (SNetworkStatistics& record : mPerNetwork)
        record = SNetworkStatistics{};
}
} // namespace Morvane
