/*
 * Converts booster and task records to and from JSON, and sends two backend calls: one unlocks a
 * booster, the other reports that a booster was used. A call packs its arguments into a message in
 * a fixed order and hands it to Util::SendWith with the argument names, a priority and one of the
 * two JSON listeners made in the constructor. The int a call returns is what the caller later
 * compares with the id its listener receives. Reading a record from a node that is not an object
 * leaves the record as it was.
 */
#include "tessun/booster/AppBoosterApi.h"

#include "common/ManagerUtil.h"

namespace Tessun
{
using Morvane::ITrackingLog;
namespace Api = Morvane::Api;

namespace
{
// Takes null as well, so the readers below can be given the result of a failed lookup directly.
bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->IsType(Json::CJsonNode::TYPE_OBJECT);
}

// An integer member: its value, 0 when missing or of another type.
template <typename T> void ReadInteger(const Json::CJsonNode* object, const char* key, T& member)
{
    // An absent key still overwrites the member, so a record read a second time keeps no number
    // from its first reading.
    const Json::CJsonNode* value = object->GetObjectValue(key);
    // The cast follows the type of the member: a number too large for an int member is narrowed
    // here.
    member = value != nullptr ? static_cast<T>(value->GetInteger()) : 0;
}
} // namespace

void AppBoosterDto::Initialize(const char* type, long long typeId, long long amount, const char* category,
                               int availability)
{
    // Null text is stored as empty text, so an item type without a name still gives a complete
    // record.
    mType.Set(type != nullptr ? type : "");
    mTypeId = typeId;
    mAmount = amount;
    mCategory.Set(category != nullptr ? category : "");
    mAvailability = availability;
}

void AppBoosterDto::FromJsonObject(const Json::CJsonNode* object)
{
    if (!IsObject(object))
    {
        return;
    }
    Api::ReadTextMember(object, "type", mType);
    ReadInteger(object, "typeId", mTypeId);
    ReadInteger(object, "amount", mAmount);
    Api::ReadTextMember(object, "category", mCategory);
    ReadInteger(object, "availability", mAvailability);
}

// Writes the same five keys that FromJsonObject reads, which lets CBoosterManager save a record
// and load it back. A number written under another key would come back as 0.
void AppBoosterDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("type", GetType());
    object.AddObjectValue("typeId", mTypeId);
    object.AddObjectValue("amount", mAmount);
    object.AddObjectValue("category", GetCategory());
    object.AddObjectValue("availability", mAvailability);
}

void AppTaskDto::FromJsonObject(const Json::CJsonNode* object)
{
    if (!IsObject(object))
    {
        return;
    }
    ReadInteger(object, "triggerId", mTriggerId);
    ReadInteger(object, "amount", mAmount);
    ReadInteger(object, "velkAppId", mVelkAppId);
}

void AppTaskDataDto::FromJsonObject(const Json::CJsonNode* object)
{
    if (!IsObject(object))
    {
        return;
    }
    ReadInteger(object, "triggerId", mTriggerId);
    ReadInteger(object, "count", mCount);
}

// The two keys must stay those of FromJsonObject above, or a written count is read back as 0.
void AppTaskDataDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("triggerId", mTriggerId);
    object.AddObjectValue("count", mCount);
}

AppBoosterApiUnlockBoosterJsonResponseListener::AppBoosterApiUnlockBoosterJsonResponseListener()
    : CFunctionResponseListener(
          [](IAppBoosterApiUnlockBoosterResponseListener& listener, int id, const Json::CJsonNode& result)
          {
              // The record lives only as long as this handler runs, so a listener that needs it
              // later must copy it. A result that is not an object still counts as a success and
              // arrives as a default record.
              AppBoosterDto booster;
              booster.FromJsonObject(&result);
              listener.onUnlockBoosterSuccess(id, booster);
          },
          [](IAppBoosterApiUnlockBoosterResponseListener& listener, int id, const Morvane::SRpcError& error)
          { listener.onUnlockBoosterFailed(id, error); })
{
}

// Both JSON listeners are made once and serve every call of this object; the caller's own listener
// travels with each send instead.
AppBoosterApi::AppBoosterApi(const Morvane::SApiInitData& init)
    : mInit(init), mUnlockBoosterListener(new AppBoosterApiUnlockBoosterJsonResponseListener()),
      mTrackBoosterUsedListener(new AppBoosterApiTrackBoosterUsedJsonResponseListener())
{
}

AppBoosterApi::~AppBoosterApi()
{
    // Each listener made in the constructor is passed to Forget with the same init data. A further
    // call with its own listener needs its line here too.
    Api::Forget(mInit, mUnlockBoosterListener);
    Api::Forget(mInit, mTrackBoosterUsedListener);
}

// Short form for callers that want the answer: it takes the listener by reference, so there is
// one, and sends with EPriority_0.
int AppBoosterApi::unlockBooster(const Morvane::SRpcData& rpc, long long boosterTypeId,
                                 IAppBoosterApiUnlockBoosterResponseListener& listener)
{
    return unlockBooster(rpc, boosterTypeId, ITrackingLog::EPriority_0, &listener);
}

int AppBoosterApi::unlockBooster(const Morvane::SRpcData& rpc, long long boosterTypeId,
                                 ITrackingLog::EPriority priority, IAppBoosterApiUnlockBoosterResponseListener* listener)
{
    // The names pair up with the Add calls by position, and the count given to SendWith must equal
    // the number of names.
    static const char* const kNames[] = {"boosterTypeId"};
    Api::CMessage message("AppBoosterApi.unlockBooster", *mInit.mIdGenerator);
    message.Add(boosterTypeId);
    return Util::SendWith(mInit, rpc, message, kNames, 1, priority, mUnlockBoosterListener, listener);
}

// Short form that reports and moves on: no listener is passed, so the caller hears of neither
// success nor failure. It uses EPriority_1 where the unlock uses EPriority_0.
int AppBoosterApi::trackBoosterUsed(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId,
                                    const char* installId, long long timeSeconds, long long boosterTypeId,
                                    long long transactionType, long long transactionSubType, long long amount,
                                    const char* placement)
{
    return trackBoosterUsed(rpc, signInSource, coreUserId, installId, timeSeconds, boosterTypeId, transactionType,
                            transactionSubType, amount, placement, ITrackingLog::EPriority_1, nullptr);
}

int AppBoosterApi::trackBoosterUsed(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId,
                                    const char* installId, long long timeSeconds, long long boosterTypeId,
                                    long long transactionType, long long transactionSubType, long long amount,
                                    const char* placement, ITrackingLog::EPriority priority,
                                    IAppBoosterApiTrackBoosterUsedResponseListener* listener)
{
    // Nine names for nine Add calls, in the same order. The message itself takes bare values, so
    // swapping two neighbours of the same type, such as transactionType and transactionSubType,
    // would compile and send each under the other's name.
    static const char* const kNames[] = {"signInSource",    "coreUserId",         "installId",
                                         "timeSeconds",     "boosterTypeId",      "transactionType",
                                         "transactionSubType", "amount",          "placement"};
    Api::CMessage message("AppBoosterApi.trackBoosterUsed", *mInit.mIdGenerator);
    message.Add(signInSource);
    message.Add(coreUserId);
    // The two text arguments go through Api::Text, unlike the numbers, which are added as they
    // are.
    message.Add(Api::Text(installId));
    message.Add(timeSeconds);
    message.Add(boosterTypeId);
    message.Add(transactionType);
    message.Add(transactionSubType);
    message.Add(amount);
    message.Add(Api::Text(placement));
    return Util::SendWith(mInit, rpc, message, kNames, 9, priority, mTrackBoosterUsedListener, listener);
}
} // namespace Tessun
