#pragma once

// The app-database service's client: the list of the maker's apps for this platform, and the
// report of which of them are installed on the device.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ResultResponseListener.h"

namespace Morvane
{
// One app of the list: "an" its name, "dt" its identifier on this platform, "un" its URI scheme,
// "id" its app id. Missing texts read as empty, a missing id as 0.
class AppDbItemDto
{
public:
    const char* GetAn() const { return mAn.mText; }
    const char* GetDt() const { return mDt.mText; }
    const char* GetUn() const { return mUn.mText; }
    int GetId() const { return mId; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CString mAn{""};
    CString mDt{""};
    CString mUn{""};
    int mId = 0;
};

// "items": the apps in order; a missing "items", or one that is no array, gives none.
class AppDbDto
{
public:
    const CVector<AppDbItemDto>& GetItems() const { return mItems; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CVector<AppDbItemDto> mItems;
};

// "appDbDto": the list; missing, the list is empty.
class AppDatabaseResponse
{
public:
    const AppDbDto& GetAppDbDto() const { return mAppDbDto; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    AppDbDto mAppDbDto;
};

ZV_MORVANE_RESULT_METHOD(AppDatabaseApi, GetAppDatabase, AppDatabaseResponse)
ZV_MORVANE_NO_RESULT_METHOD(AppDatabaseApi, TrackInstalledApps)

// The app-database service, with the two forms of the generated clients per method.
class AppDatabaseApi
{
public:
    explicit AppDatabaseApi(const SApiInitData& init);
    ~AppDatabaseApi();
    AppDatabaseApi(const AppDatabaseApi&) = delete;
    AppDatabaseApi& operator=(const AppDatabaseApi&) = delete;

    // "AppDatabaseApi.getAppDatabase" (signInSourceId).
    int getAppDatabase(const SRpcData& rpc, int signInSourceId, IAppDatabaseApiGetAppDatabaseResponseListener& listener);
    int getAppDatabase(const SRpcData& rpc, int signInSourceId, ITrackingLog::EPriority priority,
                       IAppDatabaseApiGetAppDatabaseResponseListener* listener);
    // "AppDatabaseApi.trackInstalledApps" (signInSourceId, coreUserId, installId, appIdentifiers);
    // the short form goes through the tracker at priority 0.
    int trackInstalledApps(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                           const CVector<CString>& appIdentifiers);
    int trackInstalledApps(const SRpcData& rpc, int signInSourceId, long long coreUserId, const char* installId,
                           const CVector<CString>& appIdentifiers, ITrackingLog::EPriority priority,
                           IAppDatabaseApiTrackInstalledAppsResponseListener* listener);

private:
    SApiInitData mInit;
    AppDatabaseApiGetAppDatabaseJsonResponseListener* mGetAppDatabase;
    AppDatabaseApiTrackInstalledAppsJsonResponseListener* mTrackInstalledApps;
};
} // namespace Morvane
