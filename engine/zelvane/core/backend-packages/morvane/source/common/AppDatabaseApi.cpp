#include "morvane/AppDatabaseApi.h"

namespace Morvane
{
void AppDbItemDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppDbItemDto();
    Api::ReadMember(object, "an", mAn);
    Api::ReadMember(object, "dt", mDt);
    Api::ReadMember(object, "un", mUn);
    Api::ReadMember(object, "id", mId);
}

void AppDbDto::FromJsonObject(const Json::CJsonNode* object)
{
    mItems.Clear();
    const Json::CJsonNode* items = object != nullptr ? object->GetObjectValue("items") : nullptr;
    if (items != nullptr)
        Api::ReadResult(*items, mItems);
}

void AppDatabaseResponse::FromJsonObject(const Json::CJsonNode* object)
{
    const Json::CJsonNode* dto = object != nullptr ? object->GetObjectValue("appDbDto") : nullptr;
    mAppDbDto.FromJsonObject(dto != nullptr && dto->IsType(Json::CJsonNode::TYPE_OBJECT) ? dto : nullptr);
}

AppDatabaseApi::AppDatabaseApi(const SApiInitData& init)
    : mInit(init), mGetAppDatabase(new AppDatabaseApiGetAppDatabaseJsonResponseListener()),
      mTrackInstalledApps(new AppDatabaseApiTrackInstalledAppsJsonResponseListener())
{
}

AppDatabaseApi::~AppDatabaseApi()
{
    Api::Forget(mInit, mGetAppDatabase);
    Api::Forget(mInit, mTrackInstalledApps);
}

int AppDatabaseApi::getAppDatabase(const SRpcData& rpc, int signInSourceId,
                                   IAppDatabaseApiGetAppDatabaseResponseListener& listener)
{
    return getAppDatabase(rpc, signInSourceId, ITrackingLog::EPriority_0, &listener);
}

int AppDatabaseApi::getAppDatabase(const SRpcData& rpc, int signInSourceId, ITrackingLog::EPriority priority,
                                   IAppDatabaseApiGetAppDatabaseResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId"};
    if (listener != nullptr)
        mGetAppDatabase->SetListener(listener);
    return Api::Call(mInit, rpc, "AppDatabaseApi.getAppDatabase", kNames, priority,
                     listener != nullptr ? mGetAppDatabase : nullptr, signInSourceId);
}

int AppDatabaseApi::trackInstalledApps(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                       const char* installId, const CVector<CString>& appIdentifiers)
{
    return trackInstalledApps(rpc, signInSourceId, coreUserId, installId, appIdentifiers, ITrackingLog::EPriority_0,
                              nullptr);
}

int AppDatabaseApi::trackInstalledApps(const SRpcData& rpc, int signInSourceId, long long coreUserId,
                                       const char* installId, const CVector<CString>& appIdentifiers,
                                       ITrackingLog::EPriority priority,
                                       IAppDatabaseApiTrackInstalledAppsResponseListener* listener)
{
    static const char* const kNames[] = {"signInSourceId", "coreUserId", "installId", "appIdentifiers"};
    if (listener != nullptr)
        mTrackInstalledApps->SetListener(listener);
    return Api::Call(mInit, rpc, "AppDatabaseApi.trackInstalledApps", kNames, priority,
                     listener != nullptr ? mTrackInstalledApps : nullptr, signInSourceId, coreUserId,
                     Api::Text(installId), appIdentifiers);
}
} // namespace Morvane
