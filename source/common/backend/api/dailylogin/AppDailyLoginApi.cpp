/*
 * Reads the daily login replies from JSON into DTOs and sends the matching backend calls. Each
 * FromJsonObject first clears its object, then reads members only if the node is a JSON object, so
 * bad input leaves an empty DTO rather than a half-old one. A call builds a message with an id
 * from the generator in the init data and passes it to Api::SendWith, along with the API object's
 * own JSON listener for that call and the caller's listener. Those JSON listeners are made once in
 * the constructor and serve repeated calls until the destructor gives them up.
 */
#include "backend/api/dailylogin/AppDailyLoginApi.h"

#include "core/CJsonNode.h"

using Morvane::ITrackingLog;
namespace Api = Morvane::Api;

namespace
{
// Covers a missing node as well as one of the wrong type; the readers look up members on the node
// right after this test.
bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->GetType() == Json::CJsonNode::TYPE_OBJECT;
}

// A list member: emptied, then filled in array order; a value that is not an array gives none.
template <typename T> void ReadListMember(const Json::CJsonNode* object, const char* key, CVector<T>& list)
{
    // Cleared before the lookup, so a missing key also leaves an empty list and not the entries of
    // an earlier read.
    list.Clear();
    const Json::CJsonNode* value = object->GetObjectValue(key);
    if (value != nullptr)
    {
        Api::ReadResult(*value, list);
    }
}
} // namespace

// A prize read into a used object starts from the defaults, so an earlier day or mystery prize id
// cannot carry over when the new node is not an object.
void AppDailyPrizeDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppDailyPrizeDto();
    if (!IsObject(object))
        return;
    Api::ReadMember(object, "day", mDay);
    Api::ReadMember(object, "itemType", mItemType);
    Api::ReadMember(object, "amount", mAmount);
    Api::ReadMember(object, "mysteryPrizeId", mMysteryPrizeId);
}

void AppDailyLoginCalendarDto::Initialize(int id, const CVector<AppDailyPrizeDto>& dailyPrizes)
{
    mId = id;
    mDailyPrizes = dailyPrizes;
}

// The id is zeroed and the prizes are emptied before the type check, so a null node leaves a
// calendar with id 0 and no prizes.
void AppDailyLoginCalendarDto::FromJsonObject(const Json::CJsonNode* object)
{
    mId = 0;
    mDailyPrizes.Clear();
    if (!IsObject(object))
        return;
    Api::ReadMember(object, "id", mId);
    ReadListMember(object, "dailyPrizes", mDailyPrizes);
}

// Sets every field that the JSON reader fills, which lets FromJsonObject use it as a reset; a
// field added to one has to be added to the other.
void AppDailyLoginDto::Initialize(long long startTimestamp, long long lastTimestamp, int counter, int calendarId,
                                  const CVector<long long>& boosters, bool isFirstTime, bool isFirstTimeToday)
{
    mStartTimestamp = startTimestamp;
    mLastTimestamp = lastTimestamp;
    mCounter = counter;
    mCalendarId = calendarId;
    mBoosters = boosters;
    mIsFirstTime = isFirstTime;
    mIsFirstTimeToday = isFirstTimeToday;
}

void AppDailyLoginDto::FromJsonObject(const Json::CJsonNode* object)
{
    Initialize(0, 0, 0, 0, CVector<long long>(), false, false);
    if (!IsObject(object))
        return;
    Api::ReadMember(object, "startTimestamp", mStartTimestamp);
    Api::ReadMember(object, "lastTimestamp", mLastTimestamp);
    Api::ReadMember(object, "counter", mCounter);
    // This key ends in a capital ID, unlike the calendarId parameter of getDailyLoginCalendar; the
    // two spellings are not interchangeable.
    Api::ReadMember(object, "calendarID", mCalendarId);
    const Json::CJsonNode* boosters = object->GetObjectValue("boosters");
    if (boosters != nullptr && boosters->GetType() == Json::CJsonNode::TYPE_ARRAY)
    {
        const CVector<Json::CJsonNode*>& elements = boosters->GetArrayElements();
        for (int i = 0; i < elements.GetSize(); ++i)
        {
            const bool integer = elements[i] != nullptr && elements[i]->GetType() == Json::CJsonNode::TYPE_INTEGER;
            // An element that is not an integer becomes 0 instead of being skipped, so the others
            // keep their index: 5, "x", 7 is read as 5, 0, 7.
            mBoosters.PushBack(integer ? elements[i]->GetInteger() : 0);
        }
    }
    Api::ReadMember(object, "isFirstTime", mIsFirstTime);
    Api::ReadMember(object, "isFirstTimeToday", mIsFirstTimeToday);
}

// The reply uses short keys: "it" for the item type, "a" for the amount and "d" for the weight.
void AppMysteryPrizeDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppMysteryPrizeDto();
    if (!IsObject(object))
        return;
    Api::ReadMember(object, "it", mItemType);
    Api::ReadMember(object, "a", mAmount);
    Api::ReadMember(object, "d", mWeight);
}

void AppMysteryPrizesDto::FromJsonObject(const Json::CJsonNode* object)
{
    mId = 0;
    mPrizes.Clear();
    if (!IsObject(object))
        return;
    Api::ReadMember(object, "id", mId);
    ReadListMember(object, "prizes", mPrizes);
}

void AppMysteryPrizesListDto::Initialize(const CVector<AppMysteryPrizesDto>& mysteryPrizesDtos)
{
    mMysteryPrizesDtos = mysteryPrizesDtos;
}

void AppMysteryPrizesListDto::FromJsonObject(const Json::CJsonNode* object)
{
    mMysteryPrizesDtos.Clear();
    if (!IsObject(object))
        return;
    ReadListMember(object, "mysteryPrizesDtos", mMysteryPrizesDtos);
}

// The listeners are raw pointers made with new, one for each kind of call. The destructor has to
// name each of them, so a new one needs a line in both places.
AppDailyLoginApi::AppDailyLoginApi(const Morvane::SApiInitData& init)
    : mInit(init), mRegisterDailyLoginListener(new AppDailyLoginApiRegisterDailyLoginJsonResponseListener()),
      mGetDailyLoginCalendarListener(new AppDailyLoginApiGetDailyLoginCalendarJsonResponseListener()),
      mGetMysteryPrizesListener(new AppDailyLoginApiGetMysteryPrizesJsonResponseListener()),
      mGetDailyLoginCounterListener(new AppDailyLoginApiGetDailyLoginCounterJsonResponseListener()),
      mGetUnclaimedBonusListener(new AppDailyLoginApiGetUnclaimedBonusJsonResponseListener()),
      mRedeemUnclaimedBonusListener(new AppDailyLoginApiRedeemUnclaimedBonusJsonResponseListener())
{
}

AppDailyLoginApi::~AppDailyLoginApi()
{
    Api::Forget(mInit, mRegisterDailyLoginListener);
    Api::Forget(mInit, mGetDailyLoginCalendarListener);
    Api::Forget(mInit, mGetMysteryPrizesListener);
    Api::Forget(mInit, mGetDailyLoginCounterListener);
    Api::Forget(mInit, mGetUnclaimedBonusListener);
    Api::Forget(mInit, mRedeemUnclaimedBonusListener);
}

// Shorthand for a caller that wants the reply: it sends at priority 0, and as the listener comes
// in by reference, the pointer passed on is not null.
int AppDailyLoginApi::registerDailyLogin(const Morvane::SRpcData& rpc,
                                         IAppDailyLoginApiRegisterDailyLoginResponseListener& listener)
{
    return registerDailyLogin(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppDailyLoginApi::registerDailyLogin(const Morvane::SRpcData& rpc, ITrackingLog::EPriority priority,
                                         IAppDailyLoginApiRegisterDailyLoginResponseListener* listener)
{
    // The init data has to carry an id generator by the time of this call. No parameters are
    // added, hence the null names and the count of 0.
    Api::CMessage message("AppDailyLoginApi.registerDailyLogin", *mInit.mIdGenerator);
    return Api::SendWith(mInit, rpc, message, nullptr, 0, priority, mRegisterDailyLoginListener, listener);
}

int AppDailyLoginApi::getDailyLoginCalendar(const Morvane::SRpcData& rpc, int calendarId,
                                            IAppDailyLoginApiGetDailyLoginCalendarResponseListener& listener)
{
    return getDailyLoginCalendar(rpc, calendarId, ITrackingLog::EPriority_0, &listener);
}

int AppDailyLoginApi::getDailyLoginCalendar(const Morvane::SRpcData& rpc, int calendarId,
                                            ITrackingLog::EPriority priority,
                                            IAppDailyLoginApiGetDailyLoginCalendarResponseListener* listener)
{
    // The names run parallel to the Add calls below: one name, one value, and the count of 1
    // passed to SendWith. A new parameter changes all three.
    static const char* const kNames[] = {"calendarId"};
    Api::CMessage message("AppDailyLoginApi.getDailyLoginCalendar", *mInit.mIdGenerator);
    message.Add(calendarId);
    return Api::SendWith(mInit, rpc, message, kNames, 1, priority, mGetDailyLoginCalendarListener, listener);
}

int AppDailyLoginApi::getMysteryPrizes(const Morvane::SRpcData& rpc,
                                       IAppDailyLoginApiGetMysteryPrizesResponseListener& listener)
{
    return getMysteryPrizes(rpc, ITrackingLog::EPriority_0, &listener);
}

int AppDailyLoginApi::getMysteryPrizes(const Morvane::SRpcData& rpc, ITrackingLog::EPriority priority,
                                       IAppDailyLoginApiGetMysteryPrizesResponseListener* listener)
{
    Api::CMessage message("AppDailyLoginApi.getMysteryPrizes", *mInit.mIdGenerator);
    return Api::SendWith(mInit, rpc, message, nullptr, 0, priority, mGetMysteryPrizesListener, listener);
}
