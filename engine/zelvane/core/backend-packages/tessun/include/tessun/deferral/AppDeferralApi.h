#pragma once

// The backend's deferral service: the start times of a set of deferrals, and the local records
// sent for synchronisation. Both answers are lists of records; a "result" that is no array reads as
// an empty list.

#include "core/CVector.h"
#include "morvane/ApiCall.h"
#include "morvane/ResultResponseListener.h"

namespace Tessun
{
// One deferral as the backend sees it; a start of -1 means not started.
class AppDeferralDto
{
public:
    AppDeferralDto() = default;
    AppDeferralDto(int id, long long ts) : mId(id), mTs(ts) {}
    int GetId() const { return mId; }
    long long GetTs() const { return mTs; }

    // A key that is missing or not an integer reads as 0.
    void FromJsonObject(const Json::CJsonNode* object);
    // "id", "ts".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    int mId = 0;
    long long mTs = 0;
};

ZV_MORVANE_RESULT_METHOD(AppDeferralApi, GetDeferrals, CVector<AppDeferralDto>)
ZV_MORVANE_RESULT_METHOD(AppDeferralApi, SynchronizeDeferrals, CVector<AppDeferralDto>)

class AppDeferralApi
{
public:
    explicit AppDeferralApi(const Morvane::SApiInitData& init);
    ~AppDeferralApi();
    AppDeferralApi(const AppDeferralApi&) = delete;
    AppDeferralApi& operator=(const AppDeferralApi&) = delete;

    // "AppDeferralApi.getDeferrals"(deferralIds).
    int getDeferrals(const Morvane::SRpcData& rpc, const CVector<int>& ids,
                     IAppDeferralApiGetDeferralsResponseListener& listener);
    int getDeferrals(const Morvane::SRpcData& rpc, const CVector<int>& ids, Morvane::ITrackingLog::EPriority priority,
                     IAppDeferralApiGetDeferralsResponseListener* listener);
    // "AppDeferralApi.synchronizeDeferrals"(deferrals).
    int synchronizeDeferrals(const Morvane::SRpcData& rpc, const CVector<AppDeferralDto>& deferrals,
                             IAppDeferralApiSynchronizeDeferralsResponseListener& listener);
    int synchronizeDeferrals(const Morvane::SRpcData& rpc, const CVector<AppDeferralDto>& deferrals,
                             Morvane::ITrackingLog::EPriority priority,
                             IAppDeferralApiSynchronizeDeferralsResponseListener* listener);

private:
    Morvane::SApiInitData mInit;
    AppDeferralApiGetDeferralsJsonResponseListener* mGetListener;
    AppDeferralApiSynchronizeDeferralsJsonResponseListener* mSynchronizeListener;
};
} // namespace Tessun
