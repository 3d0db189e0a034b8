#pragma once

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/SorvikMediator.h"
#include "core/CHashMap.h"
#include "morvane/SocialUserManager.h"
#include "tessun/Omniverse.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/lock/LockManager.h"
#include "tessun/starlevel/GameRounds.h"
#include "tessun/starlevel/StarLevelManager.h"
#include "tessun/starlevel/UserProgression.h"


namespace Orvask::Backend
{
// The one-shot listener of a level's top-list request: the answer (GetTopList) goes to the
// requester, then the activity state; done afterwards.
class ProgressionServiceToplistListener final : public Tessun::IGetLevelToplistListener
{
public:
    ProgressionServiceToplistListener(SorvikMediator& mediator, unsigned long requester)
        : mMediator(mediator), mRequester(requester)
    {
    }
    void OnGetLevelToplist(const Tessun::AppToplistDto& toplist) override;
    bool IsDone() const { return mDone; }

private:
    SorvikMediator& mMediator;
    unsigned long mRequester;
    bool mDone = false;
};

// What the progression service works with; none of it is owned, all of it outlives the service.
struct ProgressionServiceParts
{
    SorvikMediator* mediator = nullptr;
    Tessun::IOmniverseManager* omniverse = nullptr;
    Tessun::IStarLevelManager* starLevels = nullptr;
    Tessun::IStarLevelGameRoundManager* gameRounds = nullptr;
    Tessun::IStarLevelUserProgressionManager* userProgression = nullptr;
    Tessun::ILockManager* locks = nullptr;
    Tessun::ICollaborationManager* collaborations = nullptr;
    Morvane::IAppSocialUserManager* socialUsers = nullptr; // may be null: no friend is known
    int lastAvailableLevel = -1; // the last level of the last unlocked episode
    BrantisBackend::ListenerProxy::IStarLevelManagerListenerProxy* starLevelProxy = nullptr;
    BrantisBackend::ListenerProxy::IStarLevelUserProgressionManagerListenerProxy* userProgressionProxy = nullptr;
    BrantisBackend::ListenerProxy::ILevelUpdatedListenerProxy* levelUpdatedProxy = nullptr;
    const Morvane::ITimeProvider* time = nullptr; // the top lists' invalidation times; the device clock when null
};

// The game's view of the player's level progression over the game-services library's star levels,
// game rounds, friends' progression, locks and collaborations: which level is the current one (a
// closed collaboration gate holds the player before it), when finishing a level opens the next, and
// the library's reports as backend messages through the mediator. Main thread only.
//
// Made by the facade with its parts: ProgressionService service(parts); it joins the star-level and
// user-progression proxies at once (and reloads the level data when the last available level has
// no definition) and leaves them when destroyed.
class ProgressionService final : public IProgressionService,
                                 public Tessun::IStarLevelManagerListener,
                                 public Tessun::IStarLevelUserProgressionManagerListener
{
public:
    explicit ProgressionService(const ProgressionServiceParts& parts);
    ~ProgressionService() override;
    ProgressionService(const ProgressionService&) = delete;
    ProgressionService& operator=(const ProgressionService&) = delete;

    const Tessun::CStarLevel* GetLevel(int level) const override;
    const Tessun::CStarLevelDefinition* GetLevelDefinition(int level) const override;
    const CVector<Tessun::CStarLevel>& GetLevels() override;
    CVector<Tessun::CStarLevelDefinition> GetLevelDefinitions() const override;
    void GetLevelToplist(int level, unsigned long requester) override;
    void UpdateLevel(int level, int score) override;
    int ResolveStars(int level, int score) override;
    void InvalidateLevelToplist(int level) override;
    void InvalidateLevels() override;
    long long LastTimeInvalidatedTopList(int level) override;
    void WipeProgression() override;
    void WipeProgression(Morvane::CCoreUserId user) override;
    long long TrackStartLevel(int level, long long value) override;
    void TrackEndLevel(int level, int score, int outcome, const char* data) override;
    void GetUserProgression(int firstLevel, int lastLevel, unsigned long requester) override;
    int GetCurrentLevel() override;
    void UpdateLevelScore(int level, int score) override;
    int GetLastStartLevelId() override { return mLastStartLevelId; }
    long long GetLastStartLevelTimestamp() override { return mLastStartTimestamp; }
    using IProgressionService::GetLevelToplist;
    using IProgressionService::GetUserProgression;
    using IProgressionService::TrackEndLevel;
    using IProgressionService::TrackStartLevel;

    void OnUsersPassed(const CVector<Tessun::CUserProgression>& users) override;
    void OnGetUserProgression(const Tessun::CUserProgression& own,
                              const CVector<Tessun::CUserProgression>& friends) override;
    void OnGetUserProgressionError() override;
    void OnLevelUnlocked(const Tessun::CStarLevel&) override {}
    void OnUsersBeaten(int level, const CVector<Morvane::CCoreUserId>& users) override;
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent event) override;

    // The collaboration gate after the level: the collaboration id, or -1 when there is none.
    int GetCollaborationIdForLevel(int level) const;
    unsigned long GetSenderId() const { return mId; }

private:
    void Activity(int state) const;
    void EndActivity(bool success) const;
    CVector<CString> FriendIds(const CVector<Morvane::CCoreUserId>& users) const;

    ProgressionServiceParts mParts;
    unsigned long mId;
    bool mProgressionPending = false;
    unsigned long mProgressionRequester = 0;
    CHashMap<int, long long> mToplistInvalidations;
    CVector<ProgressionServiceToplistListener*> mToplistListeners; // owned
    int mLastStartLevelId = 0;
    long long mLastStartTimestamp = 0;
};
} // namespace Orvask::Backend
