#include "tessun/deferral/AppDeferralApi.h"

#include "common/ManagerUtil.h"

namespace Tessun
{
using Morvane::ITrackingLog;
namespace Api = Morvane::Api;

void AppDeferralDto::FromJsonObject(const Json::CJsonNode* object)
{
    mId = 0;
    mTs = 0;
    if (object == nullptr || !object->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return;
    }
    Api::ReadMember(object, "id", mId);
    Api::ReadMember(object, "ts", mTs);
}

void AppDeferralDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("id", mId);
    object.AddObjectValue("ts", mTs);
}

AppDeferralApi::AppDeferralApi(const Morvane::SApiInitData& init)
    : mInit(init), mGetListener(new AppDeferralApiGetDeferralsJsonResponseListener()),
      mSynchronizeListener(new AppDeferralApiSynchronizeDeferralsJsonResponseListener())
{
}

AppDeferralApi::~AppDeferralApi()
{
    Api::Forget(mInit, mGetListener);
    Api::Forget(mInit, mSynchronizeListener);
}

int AppDeferralApi::getDeferrals(const Morvane::SRpcData& rpc, const CVector<int>& ids,
                                 IAppDeferralApiGetDeferralsResponseListener& listener)
{
    return getDeferrals(rpc, ids, ITrackingLog::EPriority_0, &listener);
}

int AppDeferralApi::getDeferrals(const Morvane::SRpcData& rpc, const CVector<int>& ids,
                                 ITrackingLog::EPriority priority, IAppDeferralApiGetDeferralsResponseListener* listener)
{
    static const char* const kNames[] = {"deferralIds"};
    Api::CMessage message("AppDeferralApi.getDeferrals", *mInit.mIdGenerator);
    Json::CJsonNode* array = message.Params().AddArrayValue(Json::CJsonNode::TYPE_ARRAY);
    for (int id : ids)
    {
        array->AddArrayValue(id);
    }
    return Util::SendWith(mInit, rpc, message, kNames, 1, priority, mGetListener, listener);
}

int AppDeferralApi::synchronizeDeferrals(const Morvane::SRpcData& rpc, const CVector<AppDeferralDto>& deferrals,
                                         IAppDeferralApiSynchronizeDeferralsResponseListener& listener)
{
    return synchronizeDeferrals(rpc, deferrals, ITrackingLog::EPriority_0, &listener);
}

int AppDeferralApi::synchronizeDeferrals(const Morvane::SRpcData& rpc, const CVector<AppDeferralDto>& deferrals,
                                         ITrackingLog::EPriority priority,
                                         IAppDeferralApiSynchronizeDeferralsResponseListener* listener)
{
    static const char* const kNames[] = {"deferrals"};
    Api::CMessage message("AppDeferralApi.synchronizeDeferrals", *mInit.mIdGenerator);
    Json::CJsonNode* array = message.Params().AddArrayValue(Json::CJsonNode::TYPE_ARRAY);
    for (const AppDeferralDto& deferral : deferrals)
    {
        deferral.AddToJsonNode(*array->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    return Util::SendWith(mInit, rpc, message, kNames, 1, priority, mSynchronizeListener, listener);
}
} // namespace Tessun
