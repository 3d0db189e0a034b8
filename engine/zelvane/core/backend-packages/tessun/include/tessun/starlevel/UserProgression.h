/*
 * Answers which friends stand on a range of levels, from a stored cache where possible and from
 * the backend otherwise. A query goes in through GetUserProgression and its result comes out
 * through the manager's listener, possibly before the call returns, so the caller must be ready
 * for the answer beforehand. Backend entries are converted to CUserProgression and grouped by
 * level, while the player's own position is kept apart from the friends'. Events about the user's
 * state and about updated levels also reach the manager, as both affect what it holds.
 */
#pragma once

// How far the player and the friends have come on the level map: which friends stand on a range
// of levels, from a per-user cache that is valid for six hours and covers the levels fetched so far
// ("user-progression-cache.dat"), and which friends the player has just passed.

#include "core/CHashMap.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "tessun/IBaseManager.h"
#include "tessun/TessunEvents.h"
#include "tessun/starlevel/AppStarLevelApi.h"

namespace Morvane
{
class IPersistenceManager;
class ITimeProvider;
} // namespace Morvane

namespace Tessun
{
class CUserProgression
{
public:
    CUserProgression() = default;
    // The timestamp comes before the stars here, the other way round than in
    // AppUserProgressionEntryDto.
    CUserProgression(Morvane::CCoreUserId userId, long long levelId, long long timestamp, int stars)
        : mUserId(userId), mLevelId(levelId), mTimestamp(timestamp), mStars(stars)
    {
    }
    // Copies by getter name, so the differing argument orders of the two classes do not matter
    // here. It is explicit to keep a backend entry from turning into a progression unnoticed.
    explicit CUserProgression(const AppUserProgressionEntryDto& dto)
        : mUserId(dto.GetUserId()), mLevelId(dto.GetLevelId()), mTimestamp(dto.GetTimestamp()),
          mStars(dto.GetStars())
    {
    }
    Morvane::CCoreUserId GetUserId() const { return mUserId; }
    long long GetLevelId() const { return mLevelId; }
    long long GetTimestamp() const { return mTimestamp; }
    int GetStars() const { return mStars; }

private:
    Morvane::CCoreUserId mUserId = 0;
    long long mLevelId = 0;
    long long mTimestamp = 0;
    int mStars = 0;
};

class IStarLevelUserProgressionManagerListener
{
public:
    virtual ~IStarLevelUserProgressionManagerListener() = default;
    virtual void OnUsersPassed(const CVector<CUserProgression>& users) = 0;
    // The player's own progression is passed separately, so a receiver does not have to search for
    // it among the friends.
    virtual void OnGetUserProgression(const CUserProgression& local,
                                      const CVector<CUserProgression>& friends) = 0;
    // Carries no level range, so a receiver with several queries under way cannot tell which one
    // failed.
    virtual void OnGetUserProgressionError() = 0;
};

class IStarLevelUserProgressionManager : public IBaseManager
{
public:
    // Answers through the listener: at once from a valid cache that covers the levels, else after a
    // request.
    virtual void GetUserProgression(int startLevel, int endLevel) = 0;
};

class CStarLevelUserProgressionManager : public IStarLevelUserProgressionManager,
                                         public IAppStarLevelApiGetUserProgressionsResponseListener
{
public:
    static const char* const mProgressionCacheFileName;
    // In seconds: 6 * 60 * 60 = 21600.
    static constexpr long long mCacheValidityTime = 21600;
    static constexpr int mFriendProgressionMaxSize = 150;

    // Apart from the init data, the arguments are kept as references and must outlive the manager.
    CStarLevelUserProgressionManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                     Morvane::IPersistenceManager& persistence,
                                     Morvane::ICoreUserIdProvider& coreUserIds, Morvane::ITimeProvider& time,
                                     IStarLevelUserProgressionManagerListener& listener);
    ~CStarLevelUserProgressionManager() override;
    CStarLevelUserProgressionManager(const CStarLevelUserProgressionManager&) = delete;
    CStarLevelUserProgressionManager& operator=(const CStarLevelUserProgressionManager&) = delete;

    void Initialize() override {}
    void GetUserProgression(int startLevel, int endLevel) override;

    void onGetUserProgressionsSuccess(int requestId, const AppUserProgressionDto& reply) override;
    void onGetUserProgressionsFailed(int requestId, const Morvane::SRpcError& error) override;

    const CUserProgression& GetLocalProgression() const { return mLocalProgression; }
    const CVector<int>& GetCachedLevelIds() const { return mCachedLevelIds; }
    long long GetCacheExpireTime() const { return mCacheExpireTime; }
    // The friends cached on the level, in list order (empty when none).
    CVector<CUserProgression> GetFriendsOnLevel(int levelId) const;

private:
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnStarLevelUpdated(const SStarLevelUpdateContent& content);

    // The flag separates the friends' data from the player's own position, so the former can be
    // dropped without losing the latter.
    void ClearCacheData(bool keepLocal);
    bool LoadProgressionCache();
    void SaveProgressionCache() const;
    void UpdateProgressionCache(const AppUserProgressionDto& reply);
    void UpdateLocalPlayerProgression(long long levelId, Morvane::CCoreUserId userId, int stars,
                                      long long timestamp);
    // Takes the range as long long, as in CUserProgression, though the friends' map is keyed by
    // int. Results go into the caller's vector.
    void CollectLevels(long long first, long long last, CVector<CUserProgression>& out) const;

    const Morvane::SRpcData& mRpc;
    AppStarLevelApi* mApi;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
    Morvane::IPersistenceManager& mPersistence;
    Morvane::ITimeProvider& mTime;
    IStarLevelUserProgressionManagerListener& mListener;
    // Friends grouped by level, so a range query looks up levels instead of scanning all friends.
    CHashMap<int, CVector<CUserProgression>> mFriendsProgression;
    CUserProgression mLocalProgression;
    // Starts at 0, long before any current time, so a cache that was never filled does not count
    // as valid.
    long long mCacheExpireTime = 0;
    // Kept besides the friends' map because a level that was fetched and has no friends on it must
    // be told apart from one that was not fetched; the map alone would show nothing for either.
    CVector<int> mCachedLevelIds;
};
} // namespace Tessun
