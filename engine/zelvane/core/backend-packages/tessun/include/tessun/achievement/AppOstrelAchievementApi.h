/*
 * Turns the backend's achievement calls into typed C++ requests and answers. A call on
 * AppOstrelAchievementApi returns an int request id, and the answer reaches the caller's typed
 * listener with a request id and either a filled record or an error. Definitions and progress
 * lists are only read from JSON, while a progress record travels both ways and can also write
 * itself. Callers with several requests open match answers by id, as CAchievementManager does with
 * the ids it stores.
 */
#pragma once

// The backend's achievement service shared by the publisher's apps: the definitions, a user's
// progress, balance increases and the start of a timed achievement. Every key of a record is
// optional on reading; a list member of another JSON type reads as empty.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ApiCall.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ResultResponseListener.h"
#include "tessun/booster/AppBoosterApi.h"

namespace Tessun
{
// One achievement definition as the service sends it.
class AppAchievementDto
{
public:
    long long GetId() const { return mId; }
    // Gives an empty string when the label has no text, so callers need no null test. The pointer
    // refers to this record's own text and must not be kept longer than the record.
    const char* GetLabel() const { return mLabel.GetText() != nullptr ? mLabel.GetText() : ""; }
    bool IsActivated() const { return mActivated; }
    long long GetFromTimeInSec() const { return mFromTime; }
    long long GetToTimeInSec() const { return mToTime; }
    // In hours, while the times above are in seconds, so combining them takes a factor of 3600: 2
    // hours are 7200 seconds.
    int GetCompleteHours() const { return mCompleteHours; }
    const char* GetImageUrl() const { return mImageUrl.GetText() != nullptr ? mImageUrl.GetText() : ""; }
    const CVector<AppTaskDto>& GetTasks() const { return mTasks; }
    int GetType() const { return mType; }
    int GetDifficulty() const { return mDifficulty; }

    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mId = 0;
    CString mLabel;
    bool mActivated = false;
    long long mFromTime = 0;
    long long mToTime = 0;
    int mCompleteHours = 0;
    CString mImageUrl;
    CVector<AppTaskDto> mTasks;
    int mType = 0;
    int mDifficulty = 0;
};

// One user's progress on one achievement.
class AppAchievementDataDto
{
public:
    AppAchievementDataDto() = default;
    // Serves records that are to be sent; the default constructor serves reading, where
    // FromJsonObject fills the members. For a balance increase the task counts are the amounts to
    // add and not totals: 3 new events on top of 7 confirmed ones are sent as 3.
    AppAchievementDataDto(long long achievementId, long long startTimeInSec, const CVector<AppTaskDataDto>& tasks)
        : mAchievementId(achievementId), mStartTime(startTimeInSec), mTasks(tasks)
    {
    }
    long long GetAchievementId() const { return mAchievementId; }
    long long GetStartTimeInSec() const { return mStartTime; }
    const CVector<AppTaskDataDto>& GetTasks() const { return mTasks; }

    void FromJsonObject(const Json::CJsonNode* object);
    // "achievementId", "startTimeInSec", "tasks".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    long long mAchievementId = 0;
    long long mStartTime = 0;
    CVector<AppTaskDataDto> mTasks;
};

// Every progress record of one user.
class AppAchievementDataListDto
{
public:
    // The answer names its own user, because getAchievementDataList can ask about users other than
    // the current one. The value is 0 until a record has been read.
    Morvane::CCoreUserId GetCoreUserId() const { return mCoreUserId; }
    const CVector<AppAchievementDataDto>& GetAchievementDataDtos() const { return mDatas; }

    void FromJsonObject(const Json::CJsonNode* object);

private:
    Morvane::CCoreUserId mCoreUserId = 0;
    CVector<AppAchievementDataDto> mDatas;
};

// Each of these lines supplies the listener types the class below uses. GetAllAchievements, for
// instance, gives the IAppOstrelAchievementApiGetAllAchievementsResponseListener interface, with
// its Success and Failed callbacks, and the matching JsonResponseListener. The result type must
// contain no comma outside parentheses, as the preprocessor would split it into two arguments.
ZV_MORVANE_RESULT_METHOD(AppOstrelAchievementApi, IncreaseAchievementDataBalance, CVector<AppAchievementDataDto>)
ZV_MORVANE_RESULT_METHOD(AppOstrelAchievementApi, GetAllAchievements, CVector<AppAchievementDto>)
ZV_MORVANE_RESULT_METHOD(AppOstrelAchievementApi, GetAchievementDataList, AppAchievementDataListDto)
ZV_MORVANE_RESULT_METHOD(AppOstrelAchievementApi, StartAchievement, AppAchievementDataDto)
// No call of the client asks for it; the listener only reads such an answer (a URL as text).
ZV_MORVANE_RESULT_METHOD(AppOstrelAchievementApi, GetAchievementTranslationsUrl, CString)

class AppOstrelAchievementApi
{
public:
    explicit AppOstrelAchievementApi(const Morvane::SApiInitData& init);
    ~AppOstrelAchievementApi();
    // The listener members are raw pointers, which a copy would share with the original.
    AppOstrelAchievementApi(const AppOstrelAchievementApi&) = delete;
    AppOstrelAchievementApi& operator=(const AppOstrelAchievementApi&) = delete;

    // "AppOstrelAchievementApi.increaseAchievementDataBalance"(achievementDataDtos).
    int increaseAchievementDataBalance(
        const Morvane::SRpcData& rpc, const CVector<AppAchievementDataDto>& datas,
        IAppOstrelAchievementApiIncreaseAchievementDataBalanceResponseListener& listener);
    // As in the other long forms below, the caller chooses the tracking priority and passes the
    // listener as a pointer instead of a reference.
    int increaseAchievementDataBalance(
        const Morvane::SRpcData& rpc, const CVector<AppAchievementDataDto>& datas,
        Morvane::ITrackingLog::EPriority priority,
        IAppOstrelAchievementApiIncreaseAchievementDataBalanceResponseListener* listener);
    // "AppOstrelAchievementApi.getAllAchievements"().
    int getAllAchievements(const Morvane::SRpcData& rpc,
                           IAppOstrelAchievementApiGetAllAchievementsResponseListener& listener);
    int getAllAchievements(const Morvane::SRpcData& rpc, Morvane::ITrackingLog::EPriority priority,
                           IAppOstrelAchievementApiGetAllAchievementsResponseListener* listener);
    // "AppOstrelAchievementApi.getAchievementDataList"(coreUserId).
    int getAchievementDataList(const Morvane::SRpcData& rpc, Morvane::CCoreUserId user,
                               IAppOstrelAchievementApiGetAchievementDataListResponseListener& listener);
    int getAchievementDataList(const Morvane::SRpcData& rpc, Morvane::CCoreUserId user,
                               Morvane::ITrackingLog::EPriority priority,
                               IAppOstrelAchievementApiGetAchievementDataListResponseListener* listener);
    // "AppOstrelAchievementApi.startAchievement"(achievementId).
    int startAchievement(const Morvane::SRpcData& rpc, long long achievementId,
                         IAppOstrelAchievementApiStartAchievementResponseListener& listener);
    // A successful start is answered with a single progress record, which carries the start time,
    // and not with the user's whole list.
    int startAchievement(const Morvane::SRpcData& rpc, long long achievementId,
                         Morvane::ITrackingLog::EPriority priority,
                         IAppOstrelAchievementApiStartAchievementResponseListener* listener);

private:
    // Held by value, so the struct passed to the constructor need not outlive it.
    Morvane::SApiInitData mInit;
    // One JSON listener per method, since each method's result has its own type to parse.
    AppOstrelAchievementApiIncreaseAchievementDataBalanceJsonResponseListener* mIncreaseListener;
    AppOstrelAchievementApiGetAllAchievementsJsonResponseListener* mGetAllListener;
    AppOstrelAchievementApiGetAchievementDataListJsonResponseListener* mDataListListener;
    AppOstrelAchievementApiStartAchievementJsonResponseListener* mStartListener;
    AppOstrelAchievementApiGetAchievementTranslationsUrlJsonResponseListener* mTranslationsListener;
};
} // namespace Tessun
