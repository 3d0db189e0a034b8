/*
 * Turns achievement calls into JSON messages and JSON answers into data objects. Each call comes
 * in two forms: the one taking a listener reference forwards to the one taking a priority and a
 * pointer, which builds the message and hands it to SendWith with the response listener for that
 * method. The returned int is the request id by which a caller can match the later answer. On the
 * way back the FromJsonObject methods fill the objects, with nested lists read through ReadList.
 */
#include "tessun/achievement/AppOstrelAchievementApi.h"

#include "common/ManagerUtil.h"

namespace Tessun
{
using Morvane::ITrackingLog;
namespace Api = Morvane::Api;

namespace
{
bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->IsType(Json::CJsonNode::TYPE_OBJECT);
}

// The elements of object's member key when it is an array; none for any other type.
const CVector<Json::CJsonNode*>& ArrayMember(const Json::CJsonNode* object, const char* key)
{
    // Static, so that the returned reference outlives the call and ReadList can loop over it
    // directly.
    static const CVector<Json::CJsonNode*> kNone;
    const Json::CJsonNode* member = IsObject(object) ? object->GetObjectValue(key) : nullptr;
    return member != nullptr && member->IsType(Json::CJsonNode::TYPE_ARRAY) ? member->GetArrayElements() : kNone;
}

// Replaces the content of the output list. An element that is not an object still adds an entry,
// with default values, so the list has as many entries as the JSON array.
template <typename TDto> void ReadList(const Json::CJsonNode* object, const char* key, CVector<TDto>& out)
{
    out.Clear();
    for (const Json::CJsonNode* element : ArrayMember(object, key))
    {
        TDto dto;
        dto.FromJsonObject(element);
        out.PushBack(dto);
    }
}
} // namespace

void AppAchievementDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppAchievementDto();
    // The object has already been reset, so a reused one keeps nothing from an earlier read, and
    // JSON of the wrong type leaves it with its defaults.
    if (!IsObject(object))
    {
        return;
    }
    Api::ReadMember(object, "id", mId);
    Api::ReadTextMember(object, "label", mLabel);
    Api::ReadMember(object, "activated", mActivated);
    Api::ReadMember(object, "fromTimeInSec", mFromTime);
    Api::ReadMember(object, "toTimeInSec", mToTime);
    Api::ReadMember(object, "completeHours", mCompleteHours);
    Api::ReadTextMember(object, "imageUrl", mImageUrl);
    ReadList(object, "tasks", mTasks);
    Api::ReadMember(object, "type", mType);
    Api::ReadMember(object, "difficulty", mDifficulty);
}

void AppAchievementDataDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppAchievementDataDto();
    if (!IsObject(object))
    {
        return;
    }
    Api::ReadMember(object, "achievementId", mAchievementId);
    Api::ReadMember(object, "startTimeInSec", mStartTime);
    ReadList(object, "tasks", mTasks);
}

// The keys match those read by FromJsonObject above, since the same type travels in both
// directions. A record without tasks is sent with an empty array, not without the member.
void AppAchievementDataDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("achievementId", mAchievementId);
    object.AddObjectValue("startTimeInSec", mStartTime);
    Json::CJsonNode* tasks = object.AddObjectValue("tasks", Json::CJsonNode::TYPE_ARRAY);
    for (const AppTaskDataDto& task : mTasks)
    {
        task.AddToJsonNode(*tasks->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
}

void AppAchievementDataListDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppAchievementDataListDto();
    if (!IsObject(object))
    {
        return;
    }
    // Read through a long long because the member has the user id type; it starts at 0 so that it
    // has a defined value before the read.
    long long user = 0;
    Api::ReadMember(object, "coreUserId", user);
    mCoreUserId = user;
    ReadList(object, "achievementDataDtos", mDatas);
}

// Creates one JSON response listener per kind of call. Calls of the same kind share it, while the
// caller's own listener is passed along with each request.
AppOstrelAchievementApi::AppOstrelAchievementApi(const Morvane::SApiInitData& init)
    : mInit(init), mIncreaseListener(new AppOstrelAchievementApiIncreaseAchievementDataBalanceJsonResponseListener()),
      mGetAllListener(new AppOstrelAchievementApiGetAllAchievementsJsonResponseListener()),
      mDataListListener(new AppOstrelAchievementApiGetAchievementDataListJsonResponseListener()),
      mStartListener(new AppOstrelAchievementApiStartAchievementJsonResponseListener()),
      mTranslationsListener(new AppOstrelAchievementApiGetAchievementTranslationsUrlJsonResponseListener())
{
}

// Each listener created in the constructor is passed to Forget here. One added for a new call
// needs its line in both places.
AppOstrelAchievementApi::~AppOstrelAchievementApi()
{
    Api::Forget(mInit, mIncreaseListener);
    Api::Forget(mInit, mGetAllListener);
    Api::Forget(mInit, mDataListListener);
    Api::Forget(mInit, mStartListener);
    Api::Forget(mInit, mTranslationsListener);
}

int AppOstrelAchievementApi::increaseAchievementDataBalance(
    const Morvane::SRpcData& rpc, const CVector<AppAchievementDataDto>& datas,
    IAppOstrelAchievementApiIncreaseAchievementDataBalanceResponseListener& listener)
{
    return increaseAchievementDataBalance(rpc, datas, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelAchievementApi::increaseAchievementDataBalance(
    const Morvane::SRpcData& rpc, const CVector<AppAchievementDataDto>& datas, ITrackingLog::EPriority priority,
    IAppOstrelAchievementApiIncreaseAchievementDataBalanceResponseListener* listener)
{
    // The names describe the parameters in order, and their number is passed to SendWith
    // separately. Adding a parameter means changing the message, this array and the count
    // together.
    static const char* const kNames[] = {"achievementDataDtos"};
    Api::CMessage message("AppOstrelAchievementApi.increaseAchievementDataBalance", *mInit.mIdGenerator);
    // The records go into one inner array, which is the single parameter. Added straight to
    // Params, each record would become a parameter of its own and no longer fit the one name.
    Json::CJsonNode* array = message.Params().AddArrayValue(Json::CJsonNode::TYPE_ARRAY);
    for (const AppAchievementDataDto& data : datas)
    {
        data.AddToJsonNode(*array->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    return Util::SendWith(mInit, rpc, message, kNames, 1, priority, mIncreaseListener, listener);
}

int AppOstrelAchievementApi::getAllAchievements(const Morvane::SRpcData& rpc,
                                                IAppOstrelAchievementApiGetAllAchievementsResponseListener& listener)
{
    return getAllAchievements(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppOstrelAchievementApi::getAllAchievements(const Morvane::SRpcData& rpc, ITrackingLog::EPriority priority,
                                                IAppOstrelAchievementApiGetAllAchievementsResponseListener* listener)
{
    Api::CMessage message("AppOstrelAchievementApi.getAllAchievements", *mInit.mIdGenerator);
    // A call without parameters passes no names and a count of 0.
    return Util::SendWith(mInit, rpc, message, nullptr, 0, priority, mGetAllListener, listener);
}

int AppOstrelAchievementApi::getAchievementDataList(
    const Morvane::SRpcData& rpc, Morvane::CCoreUserId user,
    IAppOstrelAchievementApiGetAchievementDataListResponseListener& listener)
{
    return getAchievementDataList(rpc, user, ITrackingLog::EPriority_0, &listener);
}

// The user is an argument and not taken from the login data, so the same call serves the current
// user and lookups of others.
int AppOstrelAchievementApi::getAchievementDataList(
    const Morvane::SRpcData& rpc, Morvane::CCoreUserId user, ITrackingLog::EPriority priority,
    IAppOstrelAchievementApiGetAchievementDataListResponseListener* listener)
{
    static const char* const kNames[] = {"coreUserId"};
    Api::CMessage message("AppOstrelAchievementApi.getAchievementDataList", *mInit.mIdGenerator);
    message.Add(static_cast<long long>(user));
    return Util::SendWith(mInit, rpc, message, kNames, 1, priority, mDataListListener, listener);
}

int AppOstrelAchievementApi::startAchievement(const Morvane::SRpcData& rpc, long long achievementId,
                                              IAppOstrelAchievementApiStartAchievementResponseListener& listener)
{
    return startAchievement(rpc, achievementId, ITrackingLog::EPriority_0, &listener);
}

// Sends only the achievement id; no start time goes with the request.
int AppOstrelAchievementApi::startAchievement(const Morvane::SRpcData& rpc, long long achievementId,
                                              ITrackingLog::EPriority priority,
                                              IAppOstrelAchievementApiStartAchievementResponseListener* listener)
{
    static const char* const kNames[] = {"achievementId"};
    Api::CMessage message("AppOstrelAchievementApi.startAchievement", *mInit.mIdGenerator);
    message.Add(achievementId);
    return Util::SendWith(mInit, rpc, message, kNames, 1, priority, mStartListener, listener);
}
} // namespace Tessun
