#pragma once

// The game-services library's achievements as the profile card shows them: views of one
// achievement and its tasks with the player's progress, the model that fetches and indexes them,
// and the JSON the card's page reads. Only profile-card mode creates the model.

#include "core/CHashMap.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "tessun/Achievements.h"

namespace Json
{
class CJsonNode;
}

namespace Ostrel
{
// One task of an achievement with the player's data for its trigger (may be absent).
class CTask
{
public:
    CTask() = default;
    CTask(const Tessun::SAchievementTask* task, const Tessun::STaskData* data) : mTask(task), mData(data) {}

    Morvane::VelkApp GetAppId() const { return mTask != nullptr ? mTask->app : 0; }
    Tessun::GameTriggerType GetTriggerType() const { return mTask != nullptr ? mTask->trigger : 0; }
    int GetTotalAmmount() const { return mTask != nullptr ? mTask->amount : 0; }
    int GetCurrentAmmount() const { return mData != nullptr ? mData->count : 0; }
    // Whole percent done; 0 without data.
    int GetProgressPercentage() const;
    const char* GetDescription() const { return "<Not implemented>"; }

private:
    const Tessun::SAchievementTask* mTask = nullptr;
    const Tessun::STaskData* mData = nullptr;
};

// One achievement with the player's data for it; both may be absent. Copied by value.
class CAchievement
{
public:
    enum EStatus : int
    {
        EStatus_NotStarted = 0,
        EStatus_InProgress = 1,
        EStatus_Completed = 2,
        EStatus_Expired = 3,
    };

    CAchievement() = default;
    CAchievement(const Tessun::CAchievement* achievement, const Tessun::CAchievementData* data)
        : mAchievement(achievement), mData(data)
    {
    }

    long long GetId() const { return mAchievement != nullptr ? mAchievement->GetId() : -1; }
    const char* GetLabel() const { return mAchievement != nullptr ? mAchievement->GetLabel() : ""; }
    const char* GetDescription() const { return "AchievementDescription: Not implemented"; }
    const char* GetImageUrl() const { return mAchievement != nullptr ? mAchievement->GetImageUrl() : ""; }
    int GetStatus(long long now) const;
    // The whole mean of the tasks' percentages; 0 without tasks or achievement.
    int GetProgressPercentage() const;
    // 1 for achievements timed per user, else 0.
    int GetType() const;
    long long GetStartTimeEpoch() const;
    long long GetEndTimeEpoch() const;
    long long GetDurationSeconds() const;
    int GetNumberOfTasks() const;
    CTask GetTask(int index) const;
    bool HasData() const { return mData != nullptr; }

private:
    const Tessun::CAchievement* mAchievement = nullptr;
    const Tessun::CAchievementData* mData = nullptr;
};

class IAchievementModelListener
{
public:
    virtual ~IAchievementModelListener() = default;
    virtual void OnAchievementsUpdated(bool success) = 0;
    virtual void OnAchievementStartResponse(bool success, const long long& id) = 0;
};

// The current app's achievements with the current user's data, kept up to date from the manager.
class CAchievementModel : public Tessun::IAchievementManagerListener
{
public:
    using Clock = long long (*)();
    // The manager is required; the model listens to it until it goes. The clock gives seconds
    // since 1970 (null: the system's).
    explicit CAchievementModel(Tessun::IAchievementManager* manager, Clock clock = nullptr);
    ~CAchievementModel() override;

    CAchievementModel(const CAchievementModel&) = delete;
    CAchievementModel& operator=(const CAchievementModel&) = delete;

    // Refreshes everything when the last refresh is older than maxAgeSeconds; otherwise loads
    // what changed of app and user.
    void FetchAchievements(const Morvane::CCoreUserId& user, Morvane::VelkApp app, long long maxAgeSeconds);
    int GetNumberOfAchievements() const { return mAchievements.GetSize(); }
    // An empty view for an index out of range.
    CAchievement GetAchievement(int index) const;
    // Each listener is added once.
    void AddListener(IAchievementModelListener* listener);
    void RemoveListener(IAchievementModelListener* listener);
    Morvane::VelkApp GetCurrentApp() const { return mCurrentApp; }

    void OnAchievementsRefreshed(bool success) override;
    void OnAchievementDatasRefreshed(bool success) override;
    void OnGetAchievmentDataForUserSuccess(Morvane::CCoreUserId user,
                                           const CVector<Tessun::CAchievementData>* data) override;
    void OnGetAchievmentDataForUserFailure(Morvane::CCoreUserId user) override;
    void OnAchievementUpdated(const Tessun::CAchievementData& data) override;
    void OnAchievementCompleted(const Tessun::CAchievementData& data) override;
    void OnAchievementDataSyncComplete(bool success) override;
    void OnAchievementStartedSuccess() override;
    void OnAchievementStartedFail() override;

private:
    static constexpr int kAchievementsLoaded = 1;
    static constexpr int kUserDataLoaded = 2;

    struct SIndex
    {
        int achievement = -1;
        int data = -1;
    };

    static unsigned long HashId(long long id);
    void LoadAchievements(Morvane::VelkApp app);
    void RebuildIndex();
    void Complete(int loaded);
    void Notify();

    CVector<IAchievementModelListener*> mListeners;
    Tessun::IAchievementManager* mManager;
    Clock mClock;
    CVector<const Tessun::CAchievement*> mAchievements;
    CHashMap<long long, SIndex> mIndex;
    long long mLastRefresh = 0;
    CVector<Tessun::CAchievementData> mData;
    // No user or app yet.
    Morvane::CCoreUserId mCurrentUser = -1;
    Morvane::VelkApp mCurrentApp = -1;
    int mLoaded = 0;
};

// The JSON of the profile card's page.
class CAchievementJson
{
public:
    // The sample user the card shows.
    static constexpr const char* kSampleUserName = "Wren Halloway";

    // Fills the object node with one achievement.
    static void AchievementToJson(const CAchievement& achievement, long long now, Json::CJsonNode& out);
    // Fills the object node with the model's achievements, the sample user and the current app.
    static void AchievementListToJson(const CAchievementModel& model, long long now, Json::CJsonNode& out);
};
} // namespace Ostrel
