/*
 * Sends level calls to two backend services and turns the JSON replies into typed records. A call
 * takes the shared rpc data, its own parameters and, except in the short forms of the game round
 * calls, a listener. The answer comes back through that listener's success or failure callback,
 * and the request id passed there tells apart calls that overlap. Between the two sits a JSON
 * response listener class per method, which is bound to the typed listener interface through its
 * template argument. The records are value types without setters: they are filled by a constructor
 * or from a JSON object and then read through getters.
 */
#pragma once

// The backend's level progression services: progression, top lists and friends' progression
// (AppStarLevelApi), and the start and end of a played level (AppStarLevelGameRoundApi), with the
// records that travel in them. Every key of a record is optional on reading.

#include "morvane/ApiCall.h"

namespace Tessun
{
// Travels both ways: getLevels delivers a list of these and synchronizeLevels sends one. That is
// why the class has a reader and a writer, and why the two must agree on the key names; a key
// renamed on one side would read back as its default.
class AppStarLevelDto
{
public:
    AppStarLevelDto() = default;
    // The first three arguments are all ints, so a wrong order still compiles. Level 12 with 4500
    // points and 3 stars is (12, 4500, 3, ...); written as (12, 3, 4500, ...) it would be a record
    // with 4500 stars.
    AppStarLevelDto(int id, int score, int stars, bool locked, long long unlockTime)
        : mId(id), mScore(score), mStars(stars), mLocked(locked), mUnlockTime(unlockTime)
    {
    }
    int GetId() const { return mId; }
    int GetScore() const { return mScore; }
    int GetStars() const { return mStars; }
    bool IsLocked() const { return mLocked; }
    long long GetUnlockTime() const { return mUnlockTime; }

    void FromJsonObject(const Json::CJsonNode* object);
    // "id", "score", "stars", "locked", "unlockTime".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    int mId = 0;
    int mScore = 0;
    int mStars = 0;
    bool mLocked = false;
    long long mUnlockTime = 0;
};

// One user's place in a top list. The entry can write itself to JSON but AppToplistDto cannot, so
// code that stores a whole list has to build the array from GetEntries() and call AddToJsonNode
// per entry.
class AppToplistEntryDto
{
public:
    AppToplistEntryDto() = default;
    AppToplistEntryDto(long long userId, long long value) : mUserId(userId), mValue(value) {}
    long long GetUserId() const { return mUserId; }
    long long GetValue() const { return mValue; }

    void FromJsonObject(const Json::CJsonNode* object);
    // "userId", "value".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    long long mUserId = 0;
    long long mValue = 0;
};

// The entries are held in a plain vector with no index by user, so finding one user's value means
// walking the list.
class AppToplistDto
{
public:
    AppToplistDto() = default;
    explicit AppToplistDto(const CVector<AppToplistEntryDto>& entries) : mEntries(entries) {}
    const CVector<AppToplistEntryDto>& GetEntries() const { return mEntries; }

    // "entries": an array of entries; absent or of another type gives an empty list.
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CVector<AppToplistEntryDto> mEntries;
};

// The level id is a long long here but an int in AppStarLevelDto and in the calls of
// AppStarLevelApi. Code that uses it as an int key narrows it.
class AppUserProgressionEntryDto
{
public:
    AppUserProgressionEntryDto() = default;
    // Stars come before the timestamp, while the similar constructor of Tessun::CUserProgression
    // takes the timestamp before the stars. Both are integers, so mixing up the two orders
    // compiles.
    AppUserProgressionEntryDto(long long userId, long long levelId, int stars, long long timestamp)
        : mUserId(userId), mLevelId(levelId), mStars(stars), mTimestamp(timestamp)
    {
    }
    long long GetUserId() const { return mUserId; }
    long long GetLevelId() const { return mLevelId; }
    int GetStars() const { return mStars; }
    long long GetTimestamp() const { return mTimestamp; }

    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mUserId = 0;
    long long mLevelId = 0;
    int mStars = 0;
    long long mTimestamp = 0;
};

// Has a reader and no writer, as this record is just received. Code that wants to store
// progressions converts the entries to a form of its own.
class AppUserProgressionDto
{
public:
    const CVector<AppUserProgressionEntryDto>& GetEntries() const { return mEntries; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    CVector<AppUserProgressionEntryDto> mEntries;
};

// The levels arrive by const reference and the interface promises no lifetime beyond the call, so
// a receiver that needs them later copies them.
class IAppStarLevelApiGetLevelsResponseListener
{
public:
    virtual ~IAppStarLevelApiGetLevelsResponseListener() = default;
    virtual void onGetLevelsSuccess(int requestId, const CVector<AppStarLevelDto>& levels) = 0;
    virtual void onGetLevelsFailed(int requestId, const Morvane::SRpcError& error) = 0;
};

// Supplies the listener interface and the JSON listener class for synchronizeLevels, whose success
// callback carries a request id and no result. It has to stand before AppStarLevelApi, which uses
// both names.
ZV_MORVANE_NO_RESULT_METHOD(AppStarLevelApi, SynchronizeLevels)

class IAppStarLevelApiGetLevelToplistResponseListener
{
public:
    virtual ~IAppStarLevelApiGetLevelToplistResponseListener() = default;
    virtual void onGetLevelToplistSuccess(int requestId, const AppToplistDto& toplist) = 0;
    virtual void onGetLevelToplistFailed(int requestId, const Morvane::SRpcError& error) = 0;
};

// Implemented by both managers of this package's level code, but CStarLevelManager leaves the two
// callbacks empty; CStarLevelUserProgressionManager is the one that acts on them.
class IAppStarLevelApiGetUserProgressionsResponseListener
{
public:
    virtual ~IAppStarLevelApiGetUserProgressionsResponseListener() = default;
    virtual void onGetUserProgressionsSuccess(int requestId, const AppUserProgressionDto& progressions) = 0;
    virtual void onGetUserProgressionsFailed(int requestId, const Morvane::SRpcError& error) = 0;
};

// "result" of getLevels: an array of levels (another type reads as no levels).
class AppStarLevelApiGetLevelsJsonResponseListener
    : public Morvane::Api::CFunctionResponseListener<IAppStarLevelApiGetLevelsResponseListener>
{
public:
    AppStarLevelApiGetLevelsJsonResponseListener();
};
class AppStarLevelApiGetLevelToplistJsonResponseListener
    : public Morvane::Api::CFunctionResponseListener<IAppStarLevelApiGetLevelToplistResponseListener>
{
public:
    AppStarLevelApiGetLevelToplistJsonResponseListener();
};
class AppStarLevelApiGetUserProgressionsJsonResponseListener
    : public Morvane::Api::CFunctionResponseListener<IAppStarLevelApiGetUserProgressionsResponseListener>
{
public:
    AppStarLevelApiGetUserProgressionsJsonResponseListener();
};

// Copying is deleted because the listener members are raw pointers: a memberwise copy would leave
// two objects sharing the same ones.
class AppStarLevelApi
{
public:
    explicit AppStarLevelApi(const Morvane::SApiInitData& init);
    ~AppStarLevelApi();
    AppStarLevelApi(const AppStarLevelApi&) = delete;
    AppStarLevelApi& operator=(const AppStarLevelApi&) = delete;

    // "AppStarLevelApi.getLevels", no parameters.
    int getLevels(const Morvane::SRpcData& rpc, IAppStarLevelApiGetLevelsResponseListener& listener);
    // This form adds a tracking priority and takes the listener as a pointer instead of a
    // reference. The two must not be mixed: passing an address without a priority matches neither
    // overload.
    int getLevels(const Morvane::SRpcData& rpc, Morvane::ITrackingLog::EPriority priority,
                  IAppStarLevelApiGetLevelsResponseListener* listener);
    // "AppStarLevelApi.synchronizeLevels"(signInSource, clientFlavour, installId, timestamp, levels).
    int synchronizeLevels(const Morvane::SRpcData& rpc, int signInSource, long long clientFlavour,
                          const char* installId, long long timestamp, const CVector<AppStarLevelDto>& levels,
                          IAppStarLevelApiSynchronizeLevelsResponseListener& listener);
    // The priority stands between the levels and the listener, in the same relative place as in
    // the other long forms: after the call's own parameters and before the listener.
    int synchronizeLevels(const Morvane::SRpcData& rpc, int signInSource, long long clientFlavour,
                          const char* installId, long long timestamp, const CVector<AppStarLevelDto>& levels,
                          Morvane::ITrackingLog::EPriority priority,
                          IAppStarLevelApiSynchronizeLevelsResponseListener* listener);
    // "AppStarLevelApi.getLevelToplist"(levelId, count).
    int getLevelToplist(const Morvane::SRpcData& rpc, int levelId, int count,
                        IAppStarLevelApiGetLevelToplistResponseListener& listener);
    // The level id and the count are neighbouring ints, so swapping them compiles: (rpc, 12, 100,
    // ...) asks about level 12 with a count of 100, the reverse about level 100 with a count of
    // 12.
    int getLevelToplist(const Morvane::SRpcData& rpc, int levelId, int count,
                        Morvane::ITrackingLog::EPriority priority,
                        IAppStarLevelApiGetLevelToplistResponseListener* listener);
    // "AppStarLevelApi.getUserProgressions"(startLevel, endLevel, maxSize).
    int getUserProgressions(const Morvane::SRpcData& rpc, int startLevel, int endLevel, int maxSize,
                            IAppStarLevelApiGetUserProgressionsResponseListener& listener);
    // Three ints in a row: the two ends of the level range first, then the size limit of the
    // reply.
    int getUserProgressions(const Morvane::SRpcData& rpc, int startLevel, int endLevel, int maxSize,
                            Morvane::ITrackingLog::EPriority priority,
                            IAppStarLevelApiGetUserProgressionsResponseListener* listener);

private:
    // Kept by value, so the caller's own struct may go away after construction.
    Morvane::SApiInitData mInit;
    // There is one JSON listener per method, not per call. Calls to the same method share it,
    // which is why an answer has to be matched by its request id.
    AppStarLevelApiGetLevelsJsonResponseListener* mGetLevelsListener;
    AppStarLevelApiSynchronizeLevelsJsonResponseListener* mSynchronizeLevelsListener;
    AppStarLevelApiGetLevelToplistJsonResponseListener* mGetLevelToplistListener;
    AppStarLevelApiGetUserProgressionsJsonResponseListener* mGetUserProgressionsListener;
};

// As with SynchronizeLevels, these supply the listener types that AppStarLevelGameRoundApi names
// below, so they must come first.
ZV_MORVANE_NO_RESULT_METHOD(AppStarLevelGameRoundApi, StartGame)
ZV_MORVANE_NO_RESULT_METHOD(AppStarLevelGameRoundApi, EndGame)

class AppStarLevelGameRoundApi
{
public:
    explicit AppStarLevelGameRoundApi(const Morvane::SApiInitData& init);
    ~AppStarLevelGameRoundApi();
    AppStarLevelGameRoundApi(const AppStarLevelGameRoundApi&) = delete;
    AppStarLevelGameRoundApi& operator=(const AppStarLevelGameRoundApi&) = delete;

    // "AppStarLevelGameRoundApi.startGame"; the short form goes to the tracker with priority 1.
    int startGame(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId,
                  long long clientFlavour, const char* installId, long long timestamp, int levelId,
                  long long gameStartTime, long long value);
    // Ints and long longs alternate in this list and convert to each other silently, so check the
    // order at the call. The timestamp and the game's start time are separate parameters and both
    // are long long.
    int startGame(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId,
                  long long clientFlavour, const char* installId, long long timestamp, int levelId,
                  long long gameStartTime, long long value, Morvane::ITrackingLog::EPriority priority,
                  IAppStarLevelGameRoundApiStartGameResponseListener* listener);
    // "AppStarLevelGameRoundApi.endGame"; the short form goes to the tracker with priority 1.
    int endGame(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId, long long clientFlavour,
                const char* installId, long long timestamp, int levelId, long long gameStartTime, int score,
                int stars, int endReason, const char* details);
    // Repeats the game's start time, so an end report carries the start it belongs to. The end
    // reason is a plain int, which means the compiler does not check that a value is a known
    // reason.
    int endGame(const Morvane::SRpcData& rpc, int signInSource, long long coreUserId, long long clientFlavour,
                const char* installId, long long timestamp, int levelId, long long gameStartTime, int score,
                int stars, int endReason, const char* details, Morvane::ITrackingLog::EPriority priority,
                IAppStarLevelGameRoundApiEndGameResponseListener* listener);

private:
    Morvane::SApiInitData mInit;
    AppStarLevelGameRoundApiStartGameJsonResponseListener* mStartGameListener;
    AppStarLevelGameRoundApiEndGameJsonResponseListener* mEndGameListener;
};
} // namespace Tessun
