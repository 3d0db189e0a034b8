#pragma once

// The achievement manager: downloads the definitions and the current user's progress, counts the
// game events reported on CGameTriggerEvents::GameTriggerReported, keeps the increases the backend
// has not confirmed and sends them as balance increases, and starts timed achievements. Its three
// files are plain JSON in the home folder, one set per core user.

#include "core/CPair.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/RpcData.h"
#include "tessun/Achievements.h"
#include "tessun/TessunEvents.h"
#include "tessun/achievement/AppOstrelAchievementApi.h"

class IFileSystem;

namespace Morvane
{
class ITimeProvider;
}

namespace Tessun
{
using UserAchievementDatas = CVector<CPair<Morvane::CCoreUserId, CVector<CAchievementData>>>;

// Whether increases may be sent now.
class IAchievementSettings
{
public:
    virtual ~IAchievementSettings() = default;
    virtual bool CanSynchronize() = 0;
};

// The three achievement files. Loads append to the vector they are given.
class IAchievementPersistence
{
public:
    virtual ~IAchievementPersistence() = default;
    virtual void LoadAchievements(const char* name, CVector<CAchievement>& out) = 0;
    virtual void SaveAchievements(const char* name, const CVector<CAchievement>& achievements) = 0;
    virtual void LoadAchievementDatas(const char* name, CVector<CAchievementData>& out) = 0;
    virtual void SaveAchievementDatas(const char* name, const CVector<CAchievementData>& datas) = 0;
    virtual void LoadUserAchievementDatas(const char* name, UserAchievementDatas& out) = 0;
    virtual void SaveUserAchievementDatas(const char* name, const UserAchievementDatas& datas) = 0;
};

// Each file is "<home><name>.<core user id>", a JSON object with "fileVersion" "1", written whole
// and atomically. A file that cannot be read (not JSON, no object, another version) reads as
// nothing and is kept beside it as "<file>.damaged" before the next write replaces it.
class CAchievementPersistence final : public IAchievementPersistence
{
public:
    CAchievementPersistence(IFileSystem* fileSystem, Morvane::ICoreUserIdProvider& coreUserIds);

    void LoadAchievements(const char* name, CVector<CAchievement>& out) override;
    void SaveAchievements(const char* name, const CVector<CAchievement>& achievements) override;
    void LoadAchievementDatas(const char* name, CVector<CAchievementData>& out) override;
    void SaveAchievementDatas(const char* name, const CVector<CAchievementData>& datas) override;
    void LoadUserAchievementDatas(const char* name, UserAchievementDatas& out) override;
    void SaveUserAchievementDatas(const char* name, const UserAchievementDatas& datas) override;

private:
    // The file's path for the current user; false (logged) when there is no home or it is too long.
    bool PathOf(const char* name, CString& path) const;

    IFileSystem* mFileSystem;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
};

class CAchievementManager final : public IAchievementManager,
                                  public IAppOstrelAchievementApiGetAchievementDataListResponseListener,
                                  public IAppOstrelAchievementApiIncreaseAchievementDataBalanceResponseListener,
                                  public IAppOstrelAchievementApiGetAllAchievementsResponseListener,
                                  public IAppOstrelAchievementApiStartAchievementResponseListener
{
public:
    static const char* const mFilenameAchievements;
    static const char* const mFilenameSync;
    static const char* const mFilenameCache;

    CAchievementManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                        Morvane::ICoreUserIdProvider& coreUserIds, Morvane::ITimeProvider& time,
                        IAchievementSettings& settings, IAchievementPersistence& persistence,
                        IAchievementManagerListener* listener);
    ~CAchievementManager() override;
    CAchievementManager(const CAchievementManager&) = delete;
    CAchievementManager& operator=(const CAchievementManager&) = delete;

    // Loads the three files, then ForceSyncNow.
    void Initialize() override;
    // Asks for the definitions and the current user's progress, each unless already asked.
    void ForceSyncNow() override;
    // From the cache at once, else asked from the backend; the answer reaches the success or the
    // failure notification.
    void GetAchievmentDataForUser(Morvane::CCoreUserId user) override;
    const CAchievement* GetAchievement(long long id) const override;
    // Appends every type-1 definition with a task for the app.
    void GetAchievementsForVelkApp(Morvane::VelkApp app, CVector<const CAchievement*>& out) override;
    // Saves the unconfirmed increases, then sends them when the settings allow and none are on the way.
    void SaveAndSync() override;
    // Only a timed achievement the user has not started yet is started; anything else fails at once.
    void StartAchievement(long long id) override;
    void AddListener(IAchievementManagerListener* listener) override;
    void RemoveListener(const IAchievementManagerListener* listener) override;

    void onGetAchievementDataListSuccess(int requestId, const AppAchievementDataListDto& list) override;
    void onGetAchievementDataListFailed(int requestId, const Morvane::SRpcError& error) override;
    void onIncreaseAchievementDataBalanceSuccess(int requestId, const CVector<AppAchievementDataDto>& datas) override;
    void onIncreaseAchievementDataBalanceFailed(int requestId, const Morvane::SRpcError& error) override;
    void onGetAllAchievementsSuccess(int requestId, const CVector<AppAchievementDto>& achievements) override;
    void onGetAllAchievementsFailed(int requestId, const Morvane::SRpcError& error) override;
    void onStartAchievementSuccess(int requestId, const AppAchievementDataDto& data) override;
    void onStartAchievementFailed(int requestId, const Morvane::SRpcError& error) override;

    // What tests and the account screens look at.
    const CVector<CAchievementData>& GetUnconfirmedIncreases() const { return mUnconfirmed; }
    const CVector<CAchievementData>& GetIncreasesInFlight() const { return mInFlight; }
    const UserAchievementDatas& GetUserAchievementDatas() const { return mCache; }
    const CVector<CAchievement>& GetAchievements() const { return mAchievements; }

private:
    bool OnGameTriggerReported(GameTriggerType trigger);
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    void IncreaseTaskCounter(GameTriggerType trigger, int amount);
    bool SyncAchievementData();
    // Replaces the user's cached records with the DTOs and saves the cache; the user's list.
    const CVector<CAchievementData>& ProcessServerAchievementData(Morvane::CCoreUserId user,
                                                                  const CVector<AppAchievementDataDto>& datas);
    // The user's cached list, or null.
    CVector<CAchievementData>* FindUserDatas(Morvane::CCoreUserId user);
    CVector<CAchievementData>& GetOrCreateUserDatas(Morvane::CCoreUserId user);

    const Morvane::SRpcData& mRpc;
    Morvane::ICoreUserIdProvider& mCoreUserIds;
    Morvane::ITimeProvider& mTime;
    IAchievementSettings& mSettings;
    CVector<IAchievementManagerListener*> mListeners;
    IAchievementPersistence& mPersistence;
    AppOstrelAchievementApi mApi;
    // The sender's request ids start at 0, so an open call is marked by an id that is not -1.
    static constexpr int kNoRequest = -1;
    int mGetAllRequest = kNoRequest;
    int mDataListRequest = kNoRequest;
    int mIncreaseRequest = kNoRequest;
    // The requests of GetAchievmentDataForUser for users not in the cache, with their users.
    CVector<CPair<int, Morvane::CCoreUserId>> mUserRequests;
    CVector<CAchievement> mAchievements;
    CVector<CAchievementData> mUnconfirmed;
    CVector<CAchievementData> mInFlight;
    UserAchievementDatas mCache;
};
} // namespace Tessun
