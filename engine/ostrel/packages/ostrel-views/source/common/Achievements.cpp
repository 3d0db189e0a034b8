/*
 * Joins achievement definitions with one user's progress and writes the result as JSON. The model
 * holds two lists that arrive separately, the current app's definitions and the current user's
 * data, with an index from achievement id to the positions in both; listeners are told once both
 * are in. A fetch either asks the manager for a sync or reloads what changed, and the manager's
 * callbacks store the results. The views handed out point at the model's entries, so they must not
 * be kept across a refresh.
 */
#include "Ostrel/Achievements.h"

#include "core/CJsonNode.h"
#include "core/CTime.h"

namespace Ostrel
{
namespace
{
// The default clock; the constructor accepts another, which lets a caller control the time.
long long SystemSeconds()
{
    return CTime::GetSecsSince1970();
}

// The index map's size when made.
constexpr int kIndexBuckets = 20;
} // namespace

// The fraction is cut off, not rounded: 2 of 3 gives 66.67 and returns 66. Missing data is tested
// first, so a task without data reports 0 even when its total is 0.
int CTask::GetProgressPercentage() const
{
    if (mData == nullptr)
    {
        return 0;
    }
    const int total = GetTotalAmmount();
    // A task that asks for nothing is done (and divides by nothing).
    if (total <= 0)
    {
        return 100;
    }
    return static_cast<int>(static_cast<float>(mData->count) * 100.0f / static_cast<float>(total));
}

int CAchievement::GetNumberOfTasks() const
{
    return mAchievement != nullptr ? mAchievement->GetTasks().GetSize() : 0;
}

// An index out of range gives an empty task. Without user data the task still has its definition,
// and its progress reads 0.
CTask CAchievement::GetTask(int index) const
{
    if (index < 0 || index >= GetNumberOfTasks())
    {
        return CTask();
    }
    const Tessun::SAchievementTask& task = mAchievement->GetTasks()[index];
    // Progress is looked up by the task's trigger, not by its position in the list.
    return CTask(&task, mData != nullptr ? mData->GetTaskData(task.trigger) : nullptr);
}

// The integer mean of the task percentages: tasks at 100, 66 and 0 give 166 / 3 = 55. Returning
// early for no tasks also avoids a division by zero.
int CAchievement::GetProgressPercentage() const
{
    const int tasks = GetNumberOfTasks();
    if (tasks == 0)
    {
        return 0;
    }
    int sum = 0;
    for (int i = 0; i < tasks; ++i)
    {
        sum += GetTask(i).GetProgressPercentage();
    }
    return sum / tasks;
}

int CAchievement::GetType() const
{
    return mAchievement != nullptr && mAchievement->GetType() == Tessun::CAchievement::kTypeTimedPerUser ? 1
                                                                                                         : 0;
}

long long CAchievement::GetDurationSeconds() const
{
    return mAchievement != nullptr ? static_cast<long long>(mAchievement->GetCompleteHours()) * 3600 : 0;
}

// A start time of 0 in the user's data means the user has not started, and the definition's own
// dates apply.
long long CAchievement::GetStartTimeEpoch() const
{
    if (mData != nullptr && mData->GetStartTimeSeconds() != 0)
    {
        return mData->GetStartTimeSeconds();
    }
    return mAchievement != nullptr ? mAchievement->GetFromTime() : 0;
}

// Tests the same condition as the start time, so both ends come from one source. A user who
// started at 1000000 with 24 hours to complete ends at 1000000 + 86400 = 1086400.
long long CAchievement::GetEndTimeEpoch() const
{
    if (mData != nullptr && mData->GetStartTimeSeconds() != 0)
    {
        return mData->GetStartTimeSeconds() + GetDurationSeconds();
    }
    return mAchievement != nullptr ? mAchievement->GetToTime() : 0;
}

int CAchievement::GetStatus(long long now) const
{
    if (mAchievement == nullptr)
    {
        return EStatus_NotStarted;
    }
    if (mData == nullptr)
    {
        // Without user data just the timed type can expire, and it does so at the end time itself,
        // not a second later.
        const bool timed = mAchievement->GetType() == Tessun::CAchievement::kTypeTimedPerUser;
        return timed && now >= mAchievement->GetToTime() ? EStatus_Expired : EStatus_NotStarted;
    }
    // Completion is tested before the time window, so a finished achievement stays completed after
    // the window closes. Tasks at 100 and 99 average 99 and do not pass.
    if (GetProgressPercentage() > 99)
    {
        return EStatus_Completed;
    }
    return mAchievement->IsOpen(now, mData) ? EStatus_InProgress : EStatus_Expired;
}

// Masking to 32 bits gives the same hash whether unsigned long has 32 or 64 bits. Ids 1 and
// 4294967297 both hash to 1.
unsigned long CAchievementModel::HashId(long long id)
{
    return static_cast<unsigned long>(static_cast<unsigned long long>(id) & 0xFFFFFFFFull);
}

CAchievementModel::CAchievementModel(Tessun::IAchievementManager* manager, Clock clock)
    : mManager(manager), mClock(clock != nullptr ? clock : &SystemSeconds),
      mIndex(&HashId, kIndexBuckets, true)
{
    if (mManager != nullptr)
    {
        mManager->AddListener(this);
    }
}

// The manager is used again here, so it must outlive the model.
CAchievementModel::~CAchievementModel()
{
    if (mManager != nullptr)
    {
        mManager->RemoveListener(this);
    }
}

void CAchievementModel::AddListener(IAchievementModelListener* listener)
{
    // Null and repeated listeners are ignored, so one removal is enough to stop the calls.
    if (listener != nullptr && mListeners.Find(listener) < 0)
    {
        mListeners.PushBack(listener);
    }
}

void CAchievementModel::RemoveListener(IAchievementModelListener* listener)
{
    const int index = mListeners.Find(listener);
    if (index >= 0)
    {
        mListeners.RemoveAt(index);
    }
}

// Replaces the definitions without touching the index, so callers must rebuild it before looking
// anything up by id. Without a manager the list ends up empty.
void CAchievementModel::LoadAchievements(Morvane::VelkApp app)
{
    mAchievements.Clear();
    if (mManager != nullptr)
    {
        mManager->GetAchievementsForVelkApp(app, mAchievements);
    }
}

// Each entry starts with data position -1, meaning no user data is linked. Null definitions keep
// their place in the list but get no entry; of two equal ids the later one wins.
void CAchievementModel::RebuildIndex()
{
    mIndex.Clear();
    for (int i = 0; i < mAchievements.GetSize(); ++i)
    {
        if (mAchievements[i] != nullptr)
        {
            mIndex[mAchievements[i]->GetId()] = SIndex{i, -1};
        }
    }
}

void CAchievementModel::Notify()
{
    // The list is walked in place, so a listener must not add or remove listeners from inside the
    // call.
    for (IAchievementModelListener* listener : mListeners)
    {
        listener->OnAchievementsUpdated(true);
    }
}

// Takes the flag of the list that has just arrived. If the definitions come first, the index is
// built and the method returns; when the user data follows, both flags are set, the data positions
// are linked and the listeners are told. The reverse order works too.
void CAchievementModel::Complete(int loaded)
{
    mLoaded |= loaded;
    if ((loaded & kAchievementsLoaded) != 0)
    {
        RebuildIndex();
    }
    if (mLoaded != (kAchievementsLoaded | kUserDataLoaded))
    {
        return;
    }
    // Data indexes of an earlier data list must not point into this one.
    for (int i = 0; i < mAchievements.GetSize(); ++i)
    {
        if (mAchievements[i] != nullptr)
        {
            if (SIndex* index = mIndex.Find(mAchievements[i]->GetId()))
            {
                index->data = -1;
            }
        }
    }
    for (int i = 0; i < mData.GetSize(); ++i)
    {
        // Data whose id has no definition in the current list is passed over.
        if (SIndex* index = mIndex.Find(mData[i].GetId()))
        {
            index->data = i;
        }
    }
    Notify();
}

void CAchievementModel::FetchAchievements(const Morvane::CCoreUserId& user, Morvane::VelkApp app,
                                          long long maxAgeSeconds)
{
    const long long now = mClock();
    // The comparison is strict: with a maximum age of 60, a refresh 60 seconds ago still serves
    // and one 61 seconds ago starts a sync.
    if (now - mLastRefresh > maxAgeSeconds)
    {
        mLoaded = 0;
        if (mManager != nullptr)
        {
            mManager->ForceSyncNow();
        }
    }
    else
    {
        if (app != mCurrentApp)
        {
            LoadAchievements(app);
            RebuildIndex();
            mLoaded |= kAchievementsLoaded;
        }
        if (user != mCurrentUser)
        {
            mLoaded &= ~kUserDataLoaded;
            if (mManager != nullptr)
            {
                // Set before the request, because the success callback drops replies for any other
                // user, including one that arrives during the call.
                mCurrentUser = user;
                mManager->GetAchievmentDataForUser(user);
            }
        }
    }
    mCurrentUser = user;
    mCurrentApp = app;
    if (mLoaded == (kAchievementsLoaded | kUserDataLoaded))
    {
        Notify();
    }
}

CAchievement CAchievementModel::GetAchievement(int index) const
{
    if (index < 0 || index >= mAchievements.GetSize() || mAchievements[index] == nullptr)
    {
        return CAchievement();
    }
    const Tessun::CAchievement* achievement = mAchievements[index];
    const SIndex* entry = mIndex.Find(achievement->GetId());
    const Tessun::CAchievementData* data = nullptr;
    if (entry != nullptr && entry->data >= 0 && entry->data < mData.GetSize())
    {
        data = &mData[entry->data];
    }
    return CAchievement(achievement, data);
}

void CAchievementModel::OnAchievementsRefreshed(bool success)
{
    if (!success)
    {
        return;
    }
    LoadAchievements(mCurrentApp);
    // The time moves on success alone, so after a failed sync the list still counts as old and the
    // next fetch can try again.
    mLastRefresh = mClock();
    Complete(kAchievementsLoaded);
}

void CAchievementModel::OnAchievementDatasRefreshed(bool success)
{
    if (success && mManager != nullptr)
    {
        mManager->GetAchievmentDataForUser(mCurrentUser);
    }
}

void CAchievementModel::OnGetAchievmentDataForUserSuccess(Morvane::CCoreUserId user,
                                                          const CVector<Tessun::CAchievementData>* data)
{
    // A late reply for a user who has since been switched away from is dropped.
    if (user != mCurrentUser)
    {
        return;
    }
    // The entries are copied in. A null list counts as loaded, with no progress for any
    // achievement.
    mData.Clear();
    if (data != nullptr)
    {
        for (const Tessun::CAchievementData& entry : *data)
        {
            mData.PushBack(entry);
        }
    }
    Complete(kUserDataLoaded);
}

void CAchievementModel::OnGetAchievmentDataForUserFailure(Morvane::CCoreUserId) {}

// The changed record is not patched in; the user's whole data is requested again, and the reply
// relinks the index.
void CAchievementModel::OnAchievementUpdated(const Tessun::CAchievementData&)
{
    if (mManager != nullptr)
    {
        mManager->GetAchievmentDataForUser(mCurrentUser);
    }
}

void CAchievementModel::OnAchievementCompleted(const Tessun::CAchievementData&)
{
    if (mManager != nullptr)
    {
        mManager->GetAchievmentDataForUser(mCurrentUser);
    }
}

void CAchievementModel::OnAchievementDataSyncComplete(bool) {}
void CAchievementModel::OnAchievementStartedSuccess() {}
void CAchievementModel::OnAchievementStartedFail() {}

// The key names, including their spelling, are the format the JSON's reader sees. The time is
// passed in so that all entries of a list are judged at the same moment.
void CAchievementJson::AchievementToJson(const CAchievement& achievement, long long now, Json::CJsonNode& out)
{
    out.AddObjectValue("id", achievement.GetId());
    out.AddObjectValue("type", achievement.GetType());
    out.AddObjectValue("label", achievement.GetLabel());
    out.AddObjectValue("description", achievement.GetDescription());
    out.AddObjectValue("imageUrl", achievement.GetImageUrl());
    out.AddObjectValue("status", achievement.GetStatus(now));
    out.AddObjectValue("progressPercentage", achievement.GetProgressPercentage());
    out.AddObjectValue("durationTime", achievement.GetDurationSeconds());
    out.AddObjectValue("startDate", achievement.GetStartTimeEpoch());
    out.AddObjectValue("endDate", achievement.GetEndTimeEpoch());
    Json::CJsonNode* tasks = out.AddObjectValue("tasks", Json::CJsonNode::TYPE_ARRAY);
    if (tasks == nullptr)
    {
        return;
    }
    for (int i = 0; i < achievement.GetNumberOfTasks(); ++i)
    {
        const CTask task = achievement.GetTask(i);
        Json::CJsonNode* item = tasks->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        if (item == nullptr)
        {
            return;
        }
        // The id is the task's position in its achievement, so it is unique within this array and
        // not beyond it.
        item->AddObjectValue("id", i);
        item->AddObjectValue("appId", task.GetAppId());
        item->AddObjectValue("currentAmmount", task.GetCurrentAmmount());
        item->AddObjectValue("totalAmmount", task.GetTotalAmmount());
        item->AddObjectValue("description", task.GetDescription());
    }
}

void CAchievementJson::AchievementListToJson(const CAchievementModel& model, long long now,
                                             Json::CJsonNode& out)
{
    if (Json::CJsonNode* list = out.AddObjectValue("achievementList", Json::CJsonNode::TYPE_ARRAY))
    {
        for (int i = 0; i < model.GetNumberOfAchievements(); ++i)
        {
            if (Json::CJsonNode* item = list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT))
            {
                AchievementToJson(model.GetAchievement(i), now, *item);
            }
        }
    }
    if (Json::CJsonNode* user = out.AddObjectValue("userItem", Json::CJsonNode::TYPE_OBJECT))
    {
        user->AddObjectValue("name", kSampleUserName);
        user->AddObjectValue("imageUrl", "images/samples/avatar.png");
    }
    if (Json::CJsonNode* apps = out.AddObjectValue("appList", Json::CJsonNode::TYPE_ARRAY))
    {
        apps->AddArrayValue(model.GetCurrentApp());
    }
    if (Json::CJsonNode* app = out.AddObjectValue("appItem", Json::CJsonNode::TYPE_OBJECT))
    {
        app->AddObjectValue("id", model.GetCurrentApp());
    }
}
} // namespace Ostrel
