#pragma once

// Achievements of the game-services library as their readers see them: the definitions, one
// user's progress, and the manager's contract with its listener.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "tessun/IBaseManager.h"

namespace Tessun
{
// The game event a task counts.
using GameTriggerType = int;

// Progress of one task: the trigger and how often it happened.
struct STaskData
{
    GameTriggerType trigger = 0;
    int count = 0;
};

// One user's progress on one achievement.
class CAchievementData
{
public:
    CAchievementData() = default;
    explicit CAchievementData(long long id, long long startTimeSeconds = 0)
        : mId(id), mStartTime(startTimeSeconds)
    {
    }

    long long GetId() const { return mId; }
    const CVector<STaskData>& GetAllTaskData() const { return mTaskData; }
    // The element of the trigger, or null.
    const STaskData* GetTaskData(GameTriggerType trigger) const
    {
        for (const STaskData& data : mTaskData)
        {
            if (data.trigger == trigger)
            {
                return &data;
            }
        }
        return nullptr;
    }
    // The element of the trigger, appended as {trigger, 0} when missing.
    STaskData& GetOrCreateTaskData(GameTriggerType trigger)
    {
        for (STaskData& data : mTaskData)
        {
            if (data.trigger == trigger)
            {
                return data;
            }
        }
        mTaskData.PushBack(STaskData{trigger, 0});
        return mTaskData[mTaskData.GetSize() - 1];
    }
    // Seconds since 1970; 0 while not started.
    long long GetStartTimeSeconds() const { return mStartTime; }
    void SetStartTimeSeconds(long long seconds) { mStartTime = seconds; }

private:
    long long mId = 0;
    CVector<STaskData> mTaskData;
    long long mStartTime = 0;
};

// One task of a definition: count a trigger in an app up to an amount.
struct SAchievementTask
{
    Morvane::VelkApp app = 0;
    GameTriggerType trigger = 0;
    int amount = 0;
};

// One achievement definition. Type 2 runs for its complete hours from the user's own start; every
// other type is open at all times.
class CAchievement
{
public:
    static constexpr int kTypeTimedPerUser = 2;

    CAchievement() = default;
    CAchievement(long long id, const char* label, bool activated, long long fromTime, long long toTime,
                 int completeHours, const char* imageUrl, int type)
        : mId(id), mActivated(activated), mFromTime(fromTime), mToTime(toTime), mCompleteHours(completeHours),
          mType(type)
    {
        mLabel.Set(label);
        mImageUrl.Set(imageUrl);
    }

    void AddTask(Morvane::VelkApp app, GameTriggerType trigger, int amount)
    {
        mTasks.PushBack(SAchievementTask{app, trigger, amount});
    }

    long long GetId() const { return mId; }
    const char* GetLabel() const { return mLabel.GetText() != nullptr ? mLabel.GetText() : ""; }
    bool IsActivated() const { return mActivated; }
    long long GetFromTime() const { return mFromTime; }
    long long GetToTime() const { return mToTime; }
    int GetCompleteHours() const { return mCompleteHours; }
    const char* GetImageUrl() const { return mImageUrl.GetText() != nullptr ? mImageUrl.GetText() : ""; }
    int GetType() const { return mType; }
    const CVector<SAchievementTask>& GetTasks() const { return mTasks; }

    // Whether the achievement can be worked on at now (seconds since 1970) with the user's data.
    bool IsOpen(long long now, const CAchievementData* data) const
    {
        if (mType != kTypeTimedPerUser)
        {
            return true;
        }
        return data != nullptr &&
               data->GetStartTimeSeconds() + static_cast<long long>(mCompleteHours) * 3600 > now;
    }
    bool HasTrigger(GameTriggerType trigger) const { return GetTask(trigger) != nullptr; }
    bool HasTriggerForVelkApp(Morvane::VelkApp app) const
    {
        for (const SAchievementTask& task : mTasks)
        {
            if (task.app == app)
            {
                return true;
            }
        }
        return false;
    }
    // The first task with the trigger, or null.
    const SAchievementTask* GetTask(GameTriggerType trigger) const
    {
        for (const SAchievementTask& task : mTasks)
        {
            if (task.trigger == trigger)
            {
                return &task;
            }
        }
        return nullptr;
    }
    bool IsCompletedBy(const CAchievementData& data) const
    {
        if (data.GetId() != mId)
        {
            return false;
        }
        for (const SAchievementTask& task : mTasks)
        {
            const STaskData* progress = data.GetTaskData(task.trigger);
            if (progress == nullptr || progress->count < task.amount)
            {
                return false;
            }
        }
        return true;
    }

private:
    long long mId = -1;
    CString mLabel;
    bool mActivated = false;
    long long mFromTime = 0;
    long long mToTime = 0;
    int mCompleteHours = 0;
    CString mImageUrl;
    int mType = 1;
    CVector<SAchievementTask> mTasks;
};

// What the achievement manager tells.
class IAchievementManagerListener
{
public:
    virtual ~IAchievementManagerListener() = default;
    virtual void OnAchievementsRefreshed(bool success) = 0;
    virtual void OnAchievementDatasRefreshed(bool success) = 0;
    virtual void OnGetAchievmentDataForUserSuccess(Morvane::CCoreUserId user,
                                                   const CVector<CAchievementData>* data) = 0;
    virtual void OnGetAchievmentDataForUserFailure(Morvane::CCoreUserId user) = 0;
    virtual void OnAchievementUpdated(const CAchievementData& data) = 0;
    virtual void OnAchievementCompleted(const CAchievementData& data) = 0;
    virtual void OnAchievementDataSyncComplete(bool success) = 0;
    virtual void OnAchievementStartedSuccess() = 0;
    virtual void OnAchievementStartedFail() = 0;
};

// The achievement manager of the game-services library.
class IAchievementManager : public IBaseManager
{
public:
    ~IAchievementManager() override = default;
    void Initialize() override = 0;
    virtual void ForceSyncNow() = 0;
    virtual void GetAchievmentDataForUser(Morvane::CCoreUserId user) = 0;
    // Null when unknown.
    virtual const CAchievement* GetAchievement(long long id) const = 0;
    // Appends the definitions of the app.
    virtual void GetAchievementsForVelkApp(Morvane::VelkApp app, CVector<const CAchievement*>& out) = 0;
    virtual void SaveAndSync() = 0;
    virtual void StartAchievement(long long id) = 0;
    virtual void AddListener(IAchievementManagerListener* listener) = 0;
    virtual void RemoveListener(const IAchievementManagerListener* listener) = 0;
};
} // namespace Tessun
