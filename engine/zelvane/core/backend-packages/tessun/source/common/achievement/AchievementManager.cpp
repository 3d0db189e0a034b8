/*
 * Tracks a user's achievements: definitions and progress are downloaded through mApi, game
 * triggers raise the counts, and the increases are sent back to the server. Three stores share the
 * work: mAchievements holds the definitions, mCache the progress lists by user, and mUnconfirmed
 * the increases still to be sent. A sync moves mUnconfirmed to mInFlight; success discards that
 * batch and failure merges it back. The persistence class keeps the three stores in JSON files,
 * which Initialize reads before it asks the server for fresh data. Answers are matched to requests
 * by id, and results reach callers through the listeners.
 */
#include "tessun/achievement/AchievementManager.h"

#include "common/ManagerUtil.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonEncoder.h"
#include "core/IFileSystem.h"
#include "core/Log.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Tessun
{
// These are base names only; PathOf puts the home folder in front and the user id behind, so each
// user has a separate set of the three files.
const char* const CAchievementManager::mFilenameAchievements = "achievements.dat";
const char* const CAchievementManager::mFilenameSync = "achievementdata-sync.dat";
const char* const CAchievementManager::mFilenameCache = "achievementdata-cache.dat";

namespace
{
// Compared as text with the fileVersion member. After a change of this value, files already on
// disk no longer match: they load as empty and a copy of each is kept under another name.
constexpr const char* kFileVersion = "1";
constexpr unsigned int kMaxPathLength = 255;

bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->IsType(Json::CJsonNode::TYPE_OBJECT);
}

// The object must not be null; HasAll checks that before it calls here.
bool Has(const Json::CJsonNode* object, const char* key)
{
    return object->GetObjectValue(key) != nullptr;
}

// Every key present in object; a non-object has none.
bool HasAll(const Json::CJsonNode* object, std::initializer_list<const char*> keys)
{
    if (!IsObject(object))
    {
        return false;
    }
    for (const char* key : keys)
    {
        if (!Has(object, key))
        {
            return false;
        }
    }
    return true;
}

// A missing key gives 0, so a caller that must tell a missing value from a stored 0 has to check
// with HasAll first.
long long Int64Of(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object->GetObjectValue(key);
    return value != nullptr ? value->GetInteger() : 0;
}

// The value is narrowed to int, so this suits only members whose values fit one; ids and times go
// through Int64Of.
int IntOf(const Json::CJsonNode* object, const char* key)
{
    return static_cast<int>(Int64Of(object, key));
}

// Never returns null: a missing key or a value without text becomes an empty string.
const char* TextOf(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object->GetObjectValue(key);
    const char* text = value != nullptr ? value->GetString() : nullptr;
    return text != nullptr ? text : "";
}

// A missing member or one of another type gives the shared empty list. That list is static so that
// the returned reference stays valid and callers can loop over the result without a check.
const CVector<Json::CJsonNode*>& ArrayOf(const Json::CJsonNode* object, const char* key)
{
    static const CVector<Json::CJsonNode*> kNone;
    const Json::CJsonNode* value = object->GetObjectValue(key);
    return value != nullptr && value->IsType(Json::CJsonNode::TYPE_ARRAY) ? value->GetArrayElements() : kNone;
}

// Tells an empty array from a missing one, which ArrayOf cannot do because both come back from it
// as an empty list.
bool IsArrayMember(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object->GetObjectValue(key);
    return value != nullptr && value->IsType(Json::CJsonNode::TYPE_ARRAY);
}

// One progress record of a file, or false when it lacks one of its keys.
bool ReadData(const Json::CJsonNode* element, CAchievementData& out)
{
    if (!HasAll(element, {"achievementId", "startTime"}))
    {
        return false;
    }
    out = CAchievementData(Int64Of(element, "achievementId"), Int64Of(element, "startTime"));
    // The task list is optional: a record without taskDatas still loads, with no tasks. An entry
    // that lacks trigger or count is skipped without rejecting the whole record.
    for (const Json::CJsonNode* task : ArrayOf(element, "taskDatas"))
    {
        if (HasAll(task, {"trigger", "count"}))
        {
            out.GetOrCreateTaskData(IntOf(task, "trigger")).count = IntOf(task, "count");
        }
    }
    return true;
}

// Counterpart of ReadData. The key names in both must stay the same, or records written here are
// skipped or lose their tasks when they are loaded.
void WriteData(const CAchievementData& data, Json::CJsonNode& object)
{
    object.AddObjectValue("achievementId", data.GetId());
    object.AddObjectValue("startTime", data.GetStartTimeSeconds());
    Json::CJsonNode* tasks = object.AddObjectValue("taskDatas", Json::CJsonNode::TYPE_ARRAY);
    for (const STaskData& task : data.GetAllTaskData())
    {
        Json::CJsonNode* element = tasks->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        element->AddObjectValue("trigger", task.trigger);
        element->AddObjectValue("count", task.count);
    }
}

// Returns a pointer into the vector itself, so a caller can change the record in place but must
// not keep the pointer across an addition to or clearing of that vector.
CAchievementData* FindData(CVector<CAchievementData>& datas, long long id)
{
    for (CAchievementData& data : datas)
    {
        if (data.GetId() == id)
        {
            return &data;
        }
    }
    return nullptr;
}

// Searching before adding keeps one record per id in the list. The reference points into the
// vector and has the same short life as the pointer from FindData.
CAchievementData& GetOrCreateData(CVector<CAchievementData>& datas, long long id)
{
    CAchievementData* found = FindData(datas, id);
    if (found != nullptr)
    {
        return *found;
    }
    datas.PushBack(CAchievementData(id));
    return datas[datas.GetSize() - 1];
}

// A root object of the right version, with the file kept aside when it holds anything else.
class CFileReader
{
public:
    explicit CFileReader(const CString& path)
    {
        CFileData data;
        // A missing or empty file is the normal state before the first save, so it leaves mRoot
        // null without a warning or a copy.
        if (!data.LoadFile(path.GetText(), false, false) || data.GetSize() == 0)
        {
            return;
        }
        const char* text = reinterpret_cast<const char*>(data.GetData());
        const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text, static_cast<int>(data.GetSize()), mParser);
        const Json::CJsonNode* version = IsObject(root) ? root->GetObjectValue("fileVersion") : nullptr;
        // The text is checked for null before the comparison because strcmp must not be given a
        // null pointer; a version member that yields no text counts as a mismatch.
        if (version != nullptr && version->GetString() != nullptr &&
            std::strcmp(version->GetString(), kFileVersion) == 0)
        {
            mRoot = root;
            return;
        }
        // With the path "/data/achievements.dat.42" the copy goes to
        // "/data/achievements.dat.42.damaged". The copy matters because the next save writes to
        // the original path, and the content that could not be used would then be gone.
        const std::string aside = std::string(path.GetText()) + ".damaged";
        ZV_LOG_WARNING("tessun", "%s is not an achievement file of version %s; it is set aside as %s",
                       path.GetText(), kFileVersion, aside.c_str());
        if (!CFileUtil::WriteFileAtomically(aside.c_str(), data.GetData(), data.GetSize()))
        {
            ZV_LOG_ERROR("tessun", "%s could not be set aside", path.GetText());
        }
    }
    // Null when the file was missing, empty or not accepted; loaders then leave their output as it
    // was.
    const Json::CJsonNode* Root() const { return mRoot; }

private:
    // The parser is a member rather than a local of the constructor, so it lives as long as the
    // mRoot obtained through it. Nodes should not be used after the reader is gone.
    Json::CJsonParser mParser;
    const Json::CJsonNode* mRoot = nullptr;
};

// A failure is logged and not reported to the caller, so the lists in memory carry on as if the
// save had worked.
void WriteFile(const CString& path, const Json::CJsonNode& root)
{
    CString text;
    if (!Json::CJsonEncoder::Encode(root, text) ||
        !CFileUtil::WriteFileAtomically(path.GetText(), text.mText, static_cast<unsigned int>(text.GetSize())))
    {
        ZV_LOG_ERROR("tessun", "%s could not be written", path.GetText());
    }
}

// A file's root object with its version; the caller adds its list.
void StartRoot(Json::CJsonNode& root)
{
    root.AddObjectValue("fileVersion", kFileVersion);
}
} // namespace

CAchievementPersistence::CAchievementPersistence(IFileSystem* fileSystem, Morvane::ICoreUserIdProvider& coreUserIds)
    : mFileSystem(fileSystem), mCoreUserIds(coreUserIds)
{
}

// Builds home, name, a dot and the user id: "/data/", "achievements.dat" and 42 give
// "/data/achievements.dat.42". No separator is inserted, so the home folder has to end with one.
// The id is read at each call, so the same name leads to another file once the current user
// changes. On false the caller neither loads nor saves.
bool CAchievementPersistence::PathOf(const char* name, CString& path) const
{
    const char* home = mFileSystem != nullptr ? mFileSystem->GetHomeDirectory() : nullptr;
    if (home == nullptr)
    {
        ZV_LOG_WARNING("tessun", "no home folder for %s", name);
        return false;
    }
    return Morvane::StateFiles::Format(path, kMaxPathLength, name, "%s%s.%lld", home, name,
                                       static_cast<long long>(mCoreUserIds.GetCoreUserId()));
}

// Adds to the output without clearing it, as the other two loaders do; the caller clears first if
// it wants just the file's content.
void CAchievementPersistence::LoadAchievements(const char* name, CVector<CAchievement>& out)
{
    CString path;
    if (!PathOf(name, path))
    {
        return;
    }
    CFileReader file(path);
    if (file.Root() == nullptr)
    {
        return;
    }
    for (const Json::CJsonNode* element : ArrayOf(file.Root(), "achievements"))
    {
        // All eight members are required, and an element that lacks one is skipped while the rest
        // still load. The tasks member is not in the list, so a definition without tasks is
        // accepted.
        if (!HasAll(element,
                    {"id", "label", "activated", "fromTime", "toTime", "completeHours", "imageUrl", "type"}))
        {
            continue;
        }
        // Can be used without a null check because HasAll has just found the key.
        const Json::CJsonNode* activated = element->GetObjectValue("activated");
        CAchievement achievement(Int64Of(element, "id"), TextOf(element, "label"), activated->GetBool(),
                                 Int64Of(element, "fromTime"), Int64Of(element, "toTime"),
                                 IntOf(element, "completeHours"), TextOf(element, "imageUrl"), IntOf(element, "type"));
        for (const Json::CJsonNode* task : ArrayOf(element, "tasks"))
        {
            if (HasAll(task, {"velkApp", "trigger", "amount"}))
            {
                achievement.AddTask(IntOf(task, "velkApp"), IntOf(task, "trigger"), IntOf(task, "amount"));
            }
        }
        out.PushBack(achievement);
    }
}

void CAchievementPersistence::SaveAchievements(const char* name, const CVector<CAchievement>& achievements)
{
    CString path;
    if (!PathOf(name, path))
    {
        return;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    StartRoot(root);
    Json::CJsonNode* list = root.AddObjectValue("achievements", Json::CJsonNode::TYPE_ARRAY);
    for (const CAchievement& achievement : achievements)
    {
        Json::CJsonNode* object = list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        object->AddObjectValue("id", achievement.GetId());
        object->AddObjectValue("label", achievement.GetLabel());
        object->AddObjectValue("activated", achievement.IsActivated());
        object->AddObjectValue("fromTime", achievement.GetFromTime());
        object->AddObjectValue("toTime", achievement.GetToTime());
        object->AddObjectValue("completeHours", achievement.GetCompleteHours());
        object->AddObjectValue("imageUrl", achievement.GetImageUrl());
        object->AddObjectValue("type", achievement.GetType());
        Json::CJsonNode* tasks = object->AddObjectValue("tasks", Json::CJsonNode::TYPE_ARRAY);
        for (const SAchievementTask& task : achievement.GetTasks())
        {
            Json::CJsonNode* element = tasks->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
            // The enum is stored as its number, so renumbering its values would change the meaning
            // of files already written.
            element->AddObjectValue("velkApp", static_cast<int>(task.app));
            element->AddObjectValue("trigger", task.trigger);
            element->AddObjectValue("amount", task.amount);
        }
    }
    WriteFile(path, root);
}

void CAchievementPersistence::LoadAchievementDatas(const char* name, CVector<CAchievementData>& out)
{
    CString path;
    if (!PathOf(name, path))
    {
        return;
    }
    CFileReader file(path);
    if (file.Root() == nullptr)
    {
        return;
    }
    for (const Json::CJsonNode* element : ArrayOf(file.Root(), "achievementDatas"))
    {
        CAchievementData data;
        if (ReadData(element, data))
        {
            out.PushBack(data);
        }
    }
}

// Writes the full list in place of the previous content, so an empty list produces a file with an
// empty array, which clears what was stored before.
void CAchievementPersistence::SaveAchievementDatas(const char* name, const CVector<CAchievementData>& datas)
{
    CString path;
    if (!PathOf(name, path))
    {
        return;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    StartRoot(root);
    Json::CJsonNode* list = root.AddObjectValue("achievementDatas", Json::CJsonNode::TYPE_ARRAY);
    for (const CAchievementData& data : datas)
    {
        WriteData(data, *list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    WriteFile(path, root);
}

void CAchievementPersistence::LoadUserAchievementDatas(const char* name, UserAchievementDatas& out)
{
    CString path;
    if (!PathOf(name, path))
    {
        return;
    }
    CFileReader file(path);
    if (file.Root() == nullptr)
    {
        return;
    }
    for (const Json::CJsonNode* element : ArrayOf(file.Root(), "userAchievementDatas"))
    {
        // An entry without its array must be skipped and not loaded as an empty list. An empty
        // list in the cache means that the user's data is known, and GetAchievmentDataForUser
        // would then answer from it without asking the server.
        if (!HasAll(element, {"coreUserId"}) || !IsArrayMember(element, "achievementDatas"))
        {
            continue;
        }
        CPair<Morvane::CCoreUserId, CVector<CAchievementData>> entry;
        entry.mFirst = Int64Of(element, "coreUserId");
        for (const Json::CJsonNode* record : ArrayOf(element, "achievementDatas"))
        {
            CAchievementData data;
            if (ReadData(record, data))
            {
                entry.mSecond.PushBack(data);
            }
        }
        out.PushBack(entry);
    }
}

// One file holds the lists of all cached users, although its name carries only the current user's
// id. A user with no records is written with an empty array, so that the entry passes the check on
// loading.
void CAchievementPersistence::SaveUserAchievementDatas(const char* name, const UserAchievementDatas& datas)
{
    CString path;
    if (!PathOf(name, path))
    {
        return;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    StartRoot(root);
    Json::CJsonNode* list = root.AddObjectValue("userAchievementDatas", Json::CJsonNode::TYPE_ARRAY);
    for (const auto& entry : datas)
    {
        Json::CJsonNode* object = list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        object->AddObjectValue("coreUserId", static_cast<long long>(entry.mFirst));
        Json::CJsonNode* records = object->AddObjectValue("achievementDatas", Json::CJsonNode::TYPE_ARRAY);
        for (const CAchievementData& data : entry.mSecond)
        {
            WriteData(data, *records->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
        }
    }
    WriteFile(path, root);
}

CAchievementManager::CAchievementManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                         Morvane::ICoreUserIdProvider& coreUserIds, Morvane::ITimeProvider& time,
                                         IAchievementSettings& settings, IAchievementPersistence& persistence,
                                         IAchievementManagerListener* listener)
    : mRpc(rpc), mCoreUserIds(coreUserIds), mTime(time), mSettings(settings), mPersistence(persistence), mApi(init)
{
    // The two event registrations made here are undone in the destructor; without that, an event
    // raised later would call into a destroyed manager.
    AddListener(listener);
    CGameTriggerEvents::GameTriggerReported.Add(this, &CAchievementManager::OnGameTriggerReported);
    CTessunEvents::InternalStateChanged.Add(this, &CAchievementManager::OnInternalStateChanged);
}

CAchievementManager::~CAchievementManager()
{
    CGameTriggerEvents::GameTriggerReported.Remove(this);
    CTessunEvents::InternalStateChanged.Remove(this);
}

// Each list is cleared before its load because the loaders append; otherwise a second call would
// double the entries. The stored data is in place at once, and the downloads started at the end
// replace the definitions and the user's list when they arrive.
void CAchievementManager::Initialize()
{
    mAchievements.Clear();
    mPersistence.LoadAchievements(mFilenameAchievements, mAchievements);
    mUnconfirmed.Clear();
    mPersistence.LoadAchievementDatas(mFilenameSync, mUnconfirmed);
    mCache.Clear();
    mPersistence.LoadUserAchievementDatas(mFilenameCache, mCache);
    ForceSyncNow();
}

// Each of the two downloads has its own request id, and a download still on its way is not started
// again. The success and failure handlers both reset the id, which allows the next one.
void CAchievementManager::ForceSyncNow()
{
    if (mGetAllRequest == kNoRequest)
    {
        mGetAllRequest = mApi.getAllAchievements(mRpc, *this);
    }
    if (mDataListRequest == kNoRequest)
    {
        mDataListRequest = mApi.getAchievementDataList(mRpc, mCoreUserIds.GetCoreUserId(), *this);
    }
}

// A cached user is answered before this method returns, so callers must be ready for the callback
// during the call. Otherwise a request goes out and its id is kept with the user, because the
// answer handlers need that pair to know whom the records belong to.
void CAchievementManager::GetAchievmentDataForUser(Morvane::CCoreUserId user)
{
    const CVector<CAchievementData>* datas = FindUserDatas(user);
    if (datas != nullptr)
    {
        // The size is read again on each pass, so the loop copes with a listener list that grows
        // during a callback. The other listener loops work the same way.
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            mListeners[i]->OnGetAchievmentDataForUserSuccess(user, datas);
        }
        return;
    }
    const int id = mApi.getAchievementDataList(mRpc, user, *this);
    mUserRequests.PushBack(CPair<int, Morvane::CCoreUserId>{id, user});
}

// The pointer goes into mAchievements and must not be kept across Initialize or a successful
// download of the definitions, since both clear that list.
const CAchievement* CAchievementManager::GetAchievement(long long id) const
{
    for (const CAchievement& achievement : mAchievements)
    {
        if (achievement.GetId() == id)
        {
            return &achievement;
        }
    }
    return nullptr;
}

// Appends to the output without clearing it. The pointers have the same limited life as the one
// from GetAchievement.
void CAchievementManager::GetAchievementsForVelkApp(Morvane::VelkApp app, CVector<const CAchievement*>& out)
{
    for (const CAchievement& achievement : mAchievements)
    {
        if (achievement.GetType() == 1 && achievement.HasTriggerForVelkApp(app))
        {
            out.PushBack(&achievement);
        }
    }
}

// Saving has to come first: a sync empties mUnconfirmed, so the other order would write an empty
// list while the increases are still waiting for the server's answer.
void CAchievementManager::SaveAndSync()
{
    mPersistence.SaveAchievementDatas(mFilenameSync, mUnconfirmed);
    SyncAchievementData();
}

// Returns true only when a request was sent. One batch is under way at a time, since mInFlight has
// room for a single one and a second send would overwrite the records needed to recover from a
// failure.
bool CAchievementManager::SyncAchievementData()
{
    if (!mSettings.CanSynchronize() || mIncreaseRequest != kNoRequest || mUnconfirmed.IsEmpty())
    {
        return false;
    }
    CVector<AppAchievementDataDto> dtos;
    for (const CAchievementData& data : mUnconfirmed)
    {
        CVector<AppTaskDataDto> tasks;
        for (const STaskData& task : data.GetAllTaskData())
        {
            tasks.PushBack(AppTaskDataDto(task.trigger, task.count));
        }
        dtos.PushBack(AppAchievementDataDto(data.GetId(), data.GetStartTimeSeconds(), tasks));
    }
    mIncreaseRequest = mApi.increaseAchievementDataBalance(mRpc, dtos, *this);
    // The batch is kept until the answer arrives. Emptying mUnconfirmed lets new progress gather
    // apart from it, so that a success discards just what was sent.
    mInFlight = mUnconfirmed;
    mUnconfirmed.Clear();
    return true;
}

// Sends a request only for a known achievement of the timed type whose cached start time is
// missing or 0. An unknown id, another type or one already started is reported to the listeners as
// a failure before the method returns.
void CAchievementManager::StartAchievement(long long id)
{
    const CAchievement* achievement = GetAchievement(id);
    if (achievement != nullptr && achievement->GetType() == CAchievement::kTypeTimedPerUser)
    {
        CVector<CAchievementData>* datas = FindUserDatas(mCoreUserIds.GetCoreUserId());
        const CAchievementData* data = datas != nullptr ? FindData(*datas, id) : nullptr;
        if (data == nullptr || data->GetStartTimeSeconds() == 0)
        {
            mApi.startAchievement(mRpc, id, *this);
            return;
        }
    }
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnAchievementStartedFail();
    }
}

void CAchievementManager::AddListener(IAchievementManagerListener* listener)
{
    Util::AddUnique(mListeners, listener);
}

void CAchievementManager::RemoveListener(const IAchievementManagerListener* listener)
{
    // The cast is needed because the list stores non-const pointers.
    Util::RemoveKeepOrder(mListeners, const_cast<IAchievementManagerListener*>(listener));
}

bool CAchievementManager::OnGameTriggerReported(GameTriggerType trigger)
{
    IncreaseTaskCounter(trigger, 1);
    return true;
}

// Counts the trigger for each open achievement that has a task for it, so one report can advance
// several. The cached count, which listeners see, and the increase waiting in mUnconfirmed are
// updated separately, and both are capped at the task's amount.
void CAchievementManager::IncreaseTaskCounter(GameTriggerType trigger, int amount)
{
    const long long now = mTime.GetSecsSince1970();
    for (const CAchievement& achievement : mAchievements)
    {
        const SAchievementTask* task = achievement.GetTask(trigger);
        if (task == nullptr)
        {
            continue;
        }
        CVector<CAchievementData>* cached = FindUserDatas(mCoreUserIds.GetCoreUserId());
        if (!achievement.IsOpen(now, cached != nullptr ? FindData(*cached, achievement.GetId()) : nullptr))
        {
            continue;
        }
        // Without a download yet the user's list is made here, so that the progress is counted.
        CAchievementData& data = GetOrCreateData(GetOrCreateUserDatas(mCoreUserIds.GetCoreUserId()), achievement.GetId());
        STaskData& progress = data.GetOrCreateTaskData(trigger);
        // Held as long long so that adding the amount cannot overflow an int before the cap is
        // applied.
        const long long old = progress.count;
        const long long target = task->amount;
        progress.count = static_cast<int>(std::min(old + amount, target));
        // The part of the amount that really counts. With old 8, target 10 and amount 5 the count
        // becomes 10 and delta 2. With old already 10 delta is 0, so nothing is added for the
        // server, though the listeners are still told.
        const long long delta = std::min(static_cast<long long>(amount), target - old);
        if (delta >= 1)
        {
            CAchievementData* unconfirmed = FindData(mUnconfirmed, achievement.GetId());
            if (unconfirmed == nullptr)
            {
                mUnconfirmed.PushBack(CAchievementData(achievement.GetId()));
                unconfirmed = &mUnconfirmed[mUnconfirmed.GetSize() - 1];
                // The start time is set just when the unconfirmed record is new and the cached one
                // has none; an existing start is not replaced by the current time.
                if (data.GetStartTimeSeconds() == 0)
                {
                    unconfirmed->SetStartTimeSeconds(now);
                }
            }
            STaskData& increase = unconfirmed->GetOrCreateTaskData(trigger);
            // Increases add up between syncs: 2 waiting and a delta of 3 make 5, held to the
            // target if that is lower.
            increase.count = static_cast<int>(std::min(increase.count + delta, target));
        }
        // The listeners may look at the manager again; the record is copied out first.
        const CAchievementData updated = data;
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            mListeners[i]->OnAchievementUpdated(updated);
        }
        if (achievement.IsCompletedBy(updated))
        {
            for (int i = 0; i < mListeners.GetSize(); ++i)
            {
                mListeners[i]->OnAchievementCompleted(updated);
            }
        }
    }
}

// Replaces the user's cached list with the server's and does not merge the two; mUnconfirmed is
// left alone, so increases not yet sent are kept. The returned reference points into mCache, so a
// caller that runs listeners must copy it first.
const CVector<CAchievementData>&
CAchievementManager::ProcessServerAchievementData(Morvane::CCoreUserId user, const CVector<AppAchievementDataDto>& dtos)
{
    CVector<CAchievementData>& datas = GetOrCreateUserDatas(user);
    datas.Clear();
    for (const AppAchievementDataDto& dto : dtos)
    {
        CAchievementData data(dto.GetAchievementId(), dto.GetStartTimeInSec());
        for (const AppTaskDataDto& task : dto.GetTasks())
        {
            data.GetOrCreateTaskData(task.GetTriggerId()).count = task.GetCount();
        }
        datas.PushBack(data);
    }
    mPersistence.SaveUserAchievementDatas(mFilenameCache, mCache);
    return datas;
}

// Null means that nothing is known about the user, while an empty list means that the user is
// known to have no records. GetAchievmentDataForUser depends on this difference.
CVector<CAchievementData>* CAchievementManager::FindUserDatas(Morvane::CCoreUserId user)
{
    for (auto& entry : mCache)
    {
        if (entry.mFirst == user)
        {
            return &entry.mSecond;
        }
    }
    return nullptr;
}

CVector<CAchievementData>& CAchievementManager::GetOrCreateUserDatas(Morvane::CCoreUserId user)
{
    CVector<CAchievementData>* found = FindUserDatas(user);
    if (found != nullptr)
    {
        return *found;
    }
    // Adding an entry can move the others, so pointers and references to users' lists obtained
    // earlier must not be used after this.
    mCache.PushBack(CPair<Morvane::CCoreUserId, CVector<CAchievementData>>{user, {}});
    return mCache[mCache.GetSize() - 1].mSecond;
}

// Serves two kinds of request: the current user's refresh, known by mDataListRequest, and lookups
// listed in mUserRequests. An id that matches neither is ignored.
void CAchievementManager::onGetAchievementDataListSuccess(int requestId, const AppAchievementDataListDto& list)
{
    if (requestId == mDataListRequest)
    {
        ProcessServerAchievementData(list.GetCoreUserId(), list.GetAchievementDataDtos());
        // Reset before the listeners run, so that one of them can call ForceSyncNow and have a new
        // download start.
        mDataListRequest = kNoRequest;
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            mListeners[i]->OnAchievementDatasRefreshed(true);
        }
        return;
    }
    for (int r = 0; r < mUserRequests.GetSize(); ++r)
    {
        if (mUserRequests[r].mFirst != requestId)
        {
            continue;
        }
        // The records are the asked user's, whatever id the answer names.
        const Morvane::CCoreUserId user = mUserRequests[r].mSecond;
        // Removed before the callbacks because a listener may ask for another user and so add to
        // this list. The return after the callbacks keeps the loop from going on over a list that
        // may have changed.
        mUserRequests.RemoveAt(r);
        // A copy, since a listener may cause mCache to change while the pointer to these records
        // is in use.
        const CVector<CAchievementData> datas = ProcessServerAchievementData(user, list.GetAchievementDataDtos());
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            mListeners[i]->OnGetAchievmentDataForUserSuccess(user, &datas);
        }
        return;
    }
}

void CAchievementManager::onGetAchievementDataListFailed(int requestId, const Morvane::SRpcError&)
{
    if (requestId == mDataListRequest)
    {
        mDataListRequest = kNoRequest;
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            mListeners[i]->OnAchievementDatasRefreshed(false);
        }
        return;
    }
    for (int r = 0; r < mUserRequests.GetSize(); ++r)
    {
        if (mUserRequests[r].mFirst == requestId)
        {
            const Morvane::CCoreUserId user = mUserRequests[r].mSecond;
            mUserRequests.RemoveAt(r);
            for (int i = 0; i < mListeners.GetSize(); ++i)
            {
                mListeners[i]->OnGetAchievmentDataForUserFailure(user);
            }
            return;
        }
    }
}

// The batch is now part of the server's counts, so it is dropped, and the records in the answer
// become the current user's whole cached list.
void CAchievementManager::onIncreaseAchievementDataBalanceSuccess(int requestId,
                                                                  const CVector<AppAchievementDataDto>& datas)
{
    if (requestId != mIncreaseRequest)
    {
        return;
    }
    mInFlight.Clear();
    ProcessServerAchievementData(mCoreUserIds.GetCoreUserId(), datas);
    mIncreaseRequest = kNoRequest;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnAchievementDataSyncComplete(true);
    }
}

// Puts the failed batch back into mUnconfirmed, adding it to progress made meanwhile. Nothing is
// resent here; the increases wait for the next SyncAchievementData.
void CAchievementManager::onIncreaseAchievementDataBalanceFailed(int requestId, const Morvane::SRpcError&)
{
    if (requestId != mIncreaseRequest)
    {
        return;
    }
    for (const CAchievementData& sent : mInFlight)
    {
        // The definitions may have been replaced while the request was out, so each record and
        // task is checked against the current ones. What is no longer defined has no amount to cap
        // with and is dropped.
        const CAchievement* achievement = GetAchievement(sent.GetId());
        if (achievement == nullptr)
        {
            ZV_LOG_WARNING("tessun", "achievement %lld is no longer defined; its unsent progress is dropped",
                           sent.GetId());
            continue;
        }
        CAchievementData& unconfirmed = GetOrCreateData(mUnconfirmed, sent.GetId());
        for (const STaskData& task : sent.GetAllTaskData())
        {
            const SAchievementTask* definition = achievement->GetTask(task.trigger);
            if (definition == nullptr)
            {
                ZV_LOG_WARNING("tessun", "achievement %lld no longer counts trigger %d; its unsent count is dropped",
                               sent.GetId(), task.trigger);
                continue;
            }
            STaskData& merged = unconfirmed.GetOrCreateTaskData(task.trigger);
            // With 3 in the failed batch, 4 counted since and an amount of 5, the sum 7 is cut to
            // 5. The sum is made in long long so that it cannot overflow.
            merged.count = static_cast<int>(std::min(static_cast<long long>(merged.count) + task.count,
                                                     static_cast<long long>(definition->amount)));
        }
    }
    mInFlight.Clear();
    // Cleared before the listeners run, as SyncAchievementData refuses to send while an id is set.
    mIncreaseRequest = kNoRequest;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnAchievementDataSyncComplete(false);
    }
}

// The download is the complete set: definitions absent from it disappear, and an empty answer
// empties the list. Pointers handed out by GetAchievement become invalid here.
void CAchievementManager::onGetAllAchievementsSuccess(int requestId, const CVector<AppAchievementDto>& achievements)
{
    if (requestId != mGetAllRequest)
    {
        return;
    }
    mAchievements.Clear();
    for (const AppAchievementDto& dto : achievements)
    {
        CAchievement achievement(dto.GetId(), dto.GetLabel(), dto.IsActivated(), dto.GetFromTimeInSec(),
                                 dto.GetToTimeInSec(), dto.GetCompleteHours(), dto.GetImageUrl(), dto.GetType());
        for (const AppTaskDto& task : dto.GetTasks())
        {
            achievement.AddTask(task.GetVelkAppId(), task.GetTriggerId(), task.GetAmount());
        }
        mAchievements.PushBack(achievement);
    }
    mPersistence.SaveAchievements(mFilenameAchievements, mAchievements);
    mGetAllRequest = kNoRequest;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnAchievementsRefreshed(true);
    }
}

// The definitions already loaded stay in use; only the request id is reset, so that ForceSyncNow
// can try again.
void CAchievementManager::onGetAllAchievementsFailed(int requestId, const Morvane::SRpcError&)
{
    if (requestId != mGetAllRequest)
    {
        return;
    }
    mGetAllRequest = kNoRequest;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnAchievementsRefreshed(false);
    }
}

// Records the start in mUnconfirmed, so that the next sync carries it to the server, and saves it
// before any listener runs. The time comes from mTime; the answer supplies the id.
void CAchievementManager::onStartAchievementSuccess(int, const AppAchievementDataDto& dto)
{
    CAchievementData& record = GetOrCreateData(mUnconfirmed, dto.GetAchievementId());
    record.SetStartTimeSeconds(mTime.GetSecsSince1970());
    mPersistence.SaveAchievementDatas(mFilenameSync, mUnconfirmed);
    // Copied because a listener may start a sync, which empties mUnconfirmed and would leave the
    // reference pointing at nothing.
    const CAchievementData updated = record;
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnAchievementUpdated(updated);
        mListeners[i]->OnAchievementStartedSuccess();
    }
}

void CAchievementManager::onStartAchievementFailed(int, const Morvane::SRpcError&)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnAchievementStartedFail();
    }
}

bool CAchievementManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    switch (content.kind)
    {
    case 0:
        Initialize();
        break;
    case 1:
        // Initialize clears mUnconfirmed and reads it back from the file, so progress not yet
        // saved would be lost without this step.
        mPersistence.SaveAchievementDatas(mFilenameSync, mUnconfirmed);
        Initialize();
        break;
    case 2:
        // Drops the progress lists of all users from memory; the definitions, the unconfirmed
        // increases and the files are untouched.
        mCache.Clear();
        break;
    default:
        break;
    }
    return true;
}
} // namespace Tessun
