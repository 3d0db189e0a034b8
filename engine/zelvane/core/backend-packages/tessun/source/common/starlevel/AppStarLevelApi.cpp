/*
 * Turns typed calls into named remote messages and turns the JSON answers back into the DTOs that
 * callers receive. A request runs from a short overload, which fills in priority and listener, to
 * a long one, which adds the parameters in order and passes the message to Api::SendWith with a
 * parameter name table and a JSON response listener. That response listener decodes the result, or
 * forwards the error, to the typed listener of the caller. The response listeners are created in
 * the API constructors and given up in the destructors, so both must change together when a remote
 * method is added.
 */
#include "tessun/starlevel/AppStarLevelApi.h"

namespace Tessun
{
using Morvane::ITrackingLog;
namespace Api = Morvane::Api;

namespace
{
// The null test comes first, so callers can pass the result of a failed lookup or a null array
// element straight in.
bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->IsType(Json::CJsonNode::TYPE_OBJECT);
}

// The objects of the array under key of object, each read by T::FromJsonObject.
template <typename T> void ReadEntries(const Json::CJsonNode* object, const char* key, CVector<T>& out)
{
    // Clearing before the checks means that a missing key or a value of the wrong type leaves an
    // empty list, not the entries of an earlier read.
    out.Clear();
    // IsObject guards the lookup, so a null object takes the same early return as a missing key.
    const Json::CJsonNode* entries = IsObject(object) ? object->GetObjectValue(key) : nullptr;
    if (entries == nullptr || !entries->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        return;
    }
    for (const Json::CJsonNode* element : entries->GetArrayElements())
    {
        // A fresh entry for each element keeps values from leaking from one to the next. An
        // element that is not an object still adds an entry, left as constructed: [{"userId":1},
        // 5] gives two entries, so positions match the array.
        T entry;
        entry.FromJsonObject(element);
        out.PushBack(entry);
    }
}

} // namespace

// Reads into the existing fields. When the node is null or not an object, the fields keep what
// they held, so callers pass in a freshly constructed DTO.
void AppStarLevelDto::FromJsonObject(const Json::CJsonNode* object)
{
    if (!IsObject(object))
    {
        return;
    }
    Api::ReadMember(object, "id", mId);
    Api::ReadMember(object, "score", mScore);
    Api::ReadMember(object, "stars", mStars);
    Api::ReadMember(object, "locked", mLocked);
    Api::ReadMember(object, "unlockTime", mUnlockTime);
}

// Writes the same five keys that FromJsonObject reads, so a record written here can be read back.
// A renamed key has to change in both methods. synchronizeLevels uses this to fill each element of
// its levels parameter.
void AppStarLevelDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("id", mId);
    object.AddObjectValue("score", mScore);
    object.AddObjectValue("stars", mStars);
    object.AddObjectValue("locked", mLocked);
    object.AddObjectValue("unlockTime", mUnlockTime);
}

// Leaves both fields untouched for a node that is not an object. This also reads the elements of a
// saved toplist file, so its keys are a storage format as well as an answer format.
void AppToplistEntryDto::FromJsonObject(const Json::CJsonNode* object)
{
    if (!IsObject(object))
    {
        return;
    }
    Api::ReadMember(object, "userId", mUserId);
    Api::ReadMember(object, "value", mValue);
}

// CStarLevelManager saves toplists through this method and loads them through FromJsonObject.
// Renaming a key here alone would make files that are already stored lose that value on the next
// load.
void AppToplistEntryDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("userId", mUserId);
    object.AddObjectValue("value", mValue);
}

// Expects an object that holds the list under "entries", and any other shape gives an empty
// toplist. A toplist saved on disk is a bare array instead and is not read through this method.
void AppToplistDto::FromJsonObject(const Json::CJsonNode* object)
{
    ReadEntries(object, "entries", mEntries);
}

void AppUserProgressionEntryDto::FromJsonObject(const Json::CJsonNode* object)
{
    if (!IsObject(object))
    {
        return;
    }
    Api::ReadMember(object, "userId", mUserId);
    Api::ReadMember(object, "levelId", mLevelId);
    Api::ReadMember(object, "stars", mStars);
    Api::ReadMember(object, "timestamp", mTimestamp);
}

// Replaces the whole list through ReadEntries, so progressions from an earlier read do not remain.
void AppUserProgressionDto::FromJsonObject(const Json::CJsonNode* object)
{
    ReadEntries(object, "entries", mEntries);
}

// Hands the base class two functions, one that decodes a result and one that passes an error on.
// This result is a bare array, unlike the toplist and progression results, which wrap their list
// in an object.
AppStarLevelApiGetLevelsJsonResponseListener::AppStarLevelApiGetLevelsJsonResponseListener()
    : CFunctionResponseListener(
          [](IAppStarLevelApiGetLevelsResponseListener& listener, int id, const Json::CJsonNode& result)
          {
              // A result that is not an array is still reported as a success, with no levels. The
              // vector lives only for the duration of the callback, so a listener that needs the
              // levels later has to copy them.
              CVector<AppStarLevelDto> levels;
              if (result.IsType(Json::CJsonNode::TYPE_ARRAY))
              {
                  for (const Json::CJsonNode* element : result.GetArrayElements())
                  {
                      // Constructed inside the loop because FromJsonObject leaves the fields alone
                      // for an element that is not an object. Such an element is still added, with
                      // its constructed values.
                      AppStarLevelDto level;
                      level.FromJsonObject(element);
                      levels.PushBack(level);
                  }
              }
              listener.onGetLevelsSuccess(id, levels);
          },
          [](IAppStarLevelApiGetLevelsResponseListener& listener, int id, const Morvane::SRpcError& error)
          { listener.onGetLevelsFailed(id, error); })
{
}

// The result is passed by address because FromJsonObject takes a pointer that may be null. A
// result without an "entries" array reaches the listener as a success with an empty toplist.
AppStarLevelApiGetLevelToplistJsonResponseListener::AppStarLevelApiGetLevelToplistJsonResponseListener()
    : CFunctionResponseListener(
          [](IAppStarLevelApiGetLevelToplistResponseListener& listener, int id, const Json::CJsonNode& result)
          {
              AppToplistDto toplist;
              toplist.FromJsonObject(&result);
              listener.onGetLevelToplistSuccess(id, toplist);
          },
          [](IAppStarLevelApiGetLevelToplistResponseListener& listener, int id,
             const Morvane::SRpcError& error) { listener.onGetLevelToplistFailed(id, error); })
{
}

// Works like the toplist listener: a result of another shape becomes a success with an empty list,
// and the error function is left for errors that the base class reports.
AppStarLevelApiGetUserProgressionsJsonResponseListener::
    AppStarLevelApiGetUserProgressionsJsonResponseListener()
    : CFunctionResponseListener(
          [](IAppStarLevelApiGetUserProgressionsResponseListener& listener, int id,
             const Json::CJsonNode& result)
          {
              AppUserProgressionDto progressions;
              progressions.FromJsonObject(&result);
              listener.onGetUserProgressionsSuccess(id, progressions);
          },
          [](IAppStarLevelApiGetUserProgressionsResponseListener& listener, int id,
             const Morvane::SRpcError& error) { listener.onGetUserProgressionsFailed(id, error); })
{
}

// One response listener per remote method is created here and reused for all calls to that method.
// The listener that belongs to a single call is passed to SendWith beside it.
AppStarLevelApi::AppStarLevelApi(const Morvane::SApiInitData& init)
    : mInit(init), mGetLevelsListener(new AppStarLevelApiGetLevelsJsonResponseListener()),
      mSynchronizeLevelsListener(new AppStarLevelApiSynchronizeLevelsJsonResponseListener()),
      mGetLevelToplistListener(new AppStarLevelApiGetLevelToplistJsonResponseListener()),
      mGetUserProgressionsListener(new AppStarLevelApiGetUserProgressionsJsonResponseListener())
{
}

// Each listener created in the constructor is handed to Api::Forget together with mInit. A
// listener added above needs its own line here.
AppStarLevelApi::~AppStarLevelApi()
{
    Api::Forget(mInit, mGetLevelsListener);
    Api::Forget(mInit, mSynchronizeLevelsListener);
    Api::Forget(mInit, mGetLevelToplistListener);
    Api::Forget(mInit, mGetUserProgressionsListener);
}

// Takes the listener by reference, so this form cannot be called without one, and uses
// EPriority_0.
int AppStarLevelApi::getLevels(const Morvane::SRpcData& rpc,
                               IAppStarLevelApiGetLevelsResponseListener& listener)
{
    return getLevels(rpc, ITrackingLog::EPriority_0, &listener);
}

// The returned int is what SendWith gives back. CStarLevelManager stores such values as request
// ids and matches them against the id that arrives with the answer.
int AppStarLevelApi::getLevels(const Morvane::SRpcData& rpc, ITrackingLog::EPriority priority,
                               IAppStarLevelApiGetLevelsResponseListener* listener)
{
    Api::CMessage message("AppStarLevelApi.getLevels", *mInit.mIdGenerator);
    // The method has no parameters, hence the null name table and the count 0.
    return Api::SendWith(mInit, rpc, message, nullptr, 0, priority, mGetLevelsListener, listener);
}

int AppStarLevelApi::synchronizeLevels(const Morvane::SRpcData& rpc, int signInSource,
                                       long long clientFlavour, const char* installId, long long timestamp,
                                       const CVector<AppStarLevelDto>& levels,
                                       IAppStarLevelApiSynchronizeLevelsResponseListener& listener)
{
    return synchronizeLevels(rpc, signInSource, clientFlavour, installId, timestamp, levels,
                             ITrackingLog::EPriority_0, &listener);
}

int AppStarLevelApi::synchronizeLevels(const Morvane::SRpcData& rpc, int signInSource,
                                       long long clientFlavour, const char* installId, long long timestamp,
                                       const CVector<AppStarLevelDto>& levels,
                                       ITrackingLog::EPriority priority,
                                       IAppStarLevelApiSynchronizeLevelsResponseListener* listener)
{
    // The names are matched to the Add calls below by position, and the 5 passed to SendWith is
    // the length of this table. Adding or moving a parameter means changing all three together.
    static const char* const kNames[] = {"signInSource", "clientFlavour", "installId", "timestamp", "levels"};
    Api::CMessage message("AppStarLevelApi.synchronizeLevels", *mInit.mIdGenerator);
    message.Add(signInSource);
    message.Add(clientFlavour);
    message.Add(Api::Text(installId));
    message.Add(timestamp);
    // The list is a single parameter, the fifth, nested as an array inside the parameters. With no
    // levels an empty array is still added, so the count of 5 holds.
    Json::CJsonNode* array = message.Params().AddArrayValue(Json::CJsonNode::TYPE_ARRAY);
    for (const AppStarLevelDto& level : levels)
    {
        // AddArrayValue returns the node it has just appended, so each level is written in place
        // into its own object.
        level.AddToJsonNode(*array->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    return Api::SendWith(mInit, rpc, message, kNames, 5, priority, mSynchronizeLevelsListener, listener);
}

int AppStarLevelApi::getLevelToplist(const Morvane::SRpcData& rpc, int levelId, int count,
                                     IAppStarLevelApiGetLevelToplistResponseListener& listener)
{
    return getLevelToplist(rpc, levelId, count, ITrackingLog::EPriority_0, &listener);
}

int AppStarLevelApi::getLevelToplist(const Morvane::SRpcData& rpc, int levelId, int count,
                                     ITrackingLog::EPriority priority,
                                     IAppStarLevelApiGetLevelToplistResponseListener* listener)
{
    // Same order as the two Add calls. Both values are ints, so swapping them would still compile
    // and would send a level id as a count.
    static const char* const kNames[] = {"levelId", "count"};
    Api::CMessage message("AppStarLevelApi.getLevelToplist", *mInit.mIdGenerator);
    message.Add(levelId);
    message.Add(count);
    return Api::SendWith(mInit, rpc, message, kNames, 2, priority, mGetLevelToplistListener, listener);
}

int AppStarLevelApi::getUserProgressions(const Morvane::SRpcData& rpc, int startLevel, int endLevel,
                                         int maxSize,
                                         IAppStarLevelApiGetUserProgressionsResponseListener& listener)
{
    return getUserProgressions(rpc, startLevel, endLevel, maxSize, ITrackingLog::EPriority_0, &listener);
}

int AppStarLevelApi::getUserProgressions(const Morvane::SRpcData& rpc, int startLevel, int endLevel,
                                         int maxSize, ITrackingLog::EPriority priority,
                                         IAppStarLevelApiGetUserProgressionsResponseListener* listener)
{
    // Three ints in a row: the compiler cannot notice a changed order, so table, Add calls and
    // count have to be compared by eye.
    static const char* const kNames[] = {"startLevel", "endLevel", "maxSize"};
    Api::CMessage message("AppStarLevelApi.getUserProgressions", *mInit.mIdGenerator);
    message.Add(startLevel);
    message.Add(endLevel);
    message.Add(maxSize);
    return Api::SendWith(mInit, rpc, message, kNames, 3, priority, mGetUserProgressionsListener, listener);
}

AppStarLevelGameRoundApi::AppStarLevelGameRoundApi(const Morvane::SApiInitData& init)
    : mInit(init), mStartGameListener(new AppStarLevelGameRoundApiStartGameJsonResponseListener()),
      mEndGameListener(new AppStarLevelGameRoundApiEndGameJsonResponseListener())
{
}

// Gives up the two listeners in the same way as AppStarLevelApi does.
AppStarLevelGameRoundApi::~AppStarLevelGameRoundApi()
{
    Api::Forget(mInit, mStartGameListener);
    Api::Forget(mInit, mEndGameListener);
}

// Passes a null listener, so the caller is not told how the request ended, and uses EPriority_1
// where the short forms of AppStarLevelApi use EPriority_0.
int AppStarLevelGameRoundApi::startGame(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId,
                                        long long clientFlavour, const char* installId, long long timestamp,
                                        int levelId, long long gameStartTime, long long value)
{
    return startGame(rpc, signInSource, coreUserId, clientFlavour, installId, timestamp, levelId,
                     gameStartTime, value, ITrackingLog::EPriority_1, nullptr);
}

int AppStarLevelGameRoundApi::startGame(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId,
                                        long long clientFlavour, const char* installId, long long timestamp,
                                        int levelId, long long gameStartTime, long long value,
                                        ITrackingLog::EPriority priority,
                                        IAppStarLevelGameRoundApiStartGameResponseListener* listener)
{
    // Eight names for eight Add calls. timestamp and gameStartTime are separate parameters,
    // although CStarLevelGameRoundManager::start sends one clock reading for both.
    static const char* const kNames[] = {"signInSource", "coreUserId", "clientFlavour", "installId",
                                         "timestamp",    "levelId",    "gameStartTime", "value"};
    Api::CMessage message("AppStarLevelGameRoundApi.startGame", *mInit.mIdGenerator);
    message.Add(signInSource);
    message.Add(coreUserId);
    message.Add(clientFlavour);
    message.Add(Api::Text(installId));
    message.Add(timestamp);
    message.Add(levelId);
    message.Add(gameStartTime);
    message.Add(value);
    return Api::SendWith(mInit, rpc, message, kNames, 8, priority, mStartGameListener, listener);
}

// Reports without a listener, like the short startGame, so a failed report does not come back to
// the caller.
int AppStarLevelGameRoundApi::endGame(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId,
                                      long long clientFlavour, const char* installId, long long timestamp,
                                      int levelId, long long gameStartTime, int score, int stars,
                                      int endReason, const char* details)
{
    return endGame(rpc, signInSource, coreUserId, clientFlavour, installId, timestamp, levelId, gameStartTime,
                   score, stars, endReason, details, ITrackingLog::EPriority_1, nullptr);
}

int AppStarLevelGameRoundApi::endGame(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId,
                                      long long clientFlavour, const char* installId, long long timestamp,
                                      int levelId, long long gameStartTime, int score, int stars,
                                      int endReason, const char* details, ITrackingLog::EPriority priority,
                                      IAppStarLevelGameRoundApiEndGameResponseListener* listener)
{
    // The first seven names equal those of startGame, and the four that describe the result
    // follow, which gives the 11 passed to SendWith. score, stars and endReason are neighbouring
    // ints, so a swapped pair would go unnoticed by the compiler.
    static const char* const kNames[] = {"signInSource", "coreUserId", "clientFlavour", "installId",
                                         "timestamp",    "levelId",    "gameStartTime", "score",
                                         "stars",        "endReason",  "details"};
    Api::CMessage message("AppStarLevelGameRoundApi.endGame", *mInit.mIdGenerator);
    message.Add(signInSource);
    message.Add(coreUserId);
    message.Add(clientFlavour);
    message.Add(Api::Text(installId));
    message.Add(timestamp);
    message.Add(levelId);
    message.Add(gameStartTime);
    message.Add(score);
    message.Add(stars);
    message.Add(endReason);
    message.Add(Api::Text(details));
    return Api::SendWith(mInit, rpc, message, kNames, 11, priority, mEndGameListener, listener);
}
} // namespace Tessun
