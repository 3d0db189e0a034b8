/*
 * Answers requests for the star level progress of the player and of friends from a cache kept in
 * memory and in one text file per core user id. A request goes to the backend when the cache has
 * expired or a wanted level is not covered; the reply is merged, saved and handed to the listener,
 * so an answer can come before the call returns or later through the API callbacks. The player's
 * own record also advances through star level events, and state events reload or clear the cache.
 * These paths share the friends map, the local record, the covered levels and one expiry time.
 */
#include "tessun/starlevel/UserProgression.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "core/Sort.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

namespace Tessun
{
const char* const CStarLevelUserProgressionManager::mProgressionCacheFileName = "user-progression-cache.dat";

namespace
{
// A reply's covered range beyond this many levels is not taken as covered, so that a bad reply
// cannot make the cache walk or hold billions of levels.
constexpr long long kMaxCoveredLevels = 5000;

// The value starts at 0, so a member that ReadMember does not fill in reads as 0.
long long ReadInt64Member(const Json::CJsonNode* object, const char* key)
{
    long long value = 0;
    Morvane::Api::ReadMember(object, key, value);
    return value;
}

// A record without a level comes back with level 0, which LoadProgressionCache uses to skip
// friends' entries.
CUserProgression ReadRecord(const Json::CJsonNode* object)
{
    int stars = 0;
    Morvane::Api::ReadMember(object, "stars", stars);
    return CUserProgression(ReadInt64Member(object, "userId"), ReadInt64Member(object, "levelId"),
                            ReadInt64Member(object, "timestamp"), stars);
}

void WriteRecord(Json::CJsonNode& object, const CUserProgression& record)
{
    object.AddObjectValue("userId", record.GetUserId());
    object.AddObjectValue("levelId", record.GetLevelId());
    object.AddObjectValue("timestamp", record.GetTimestamp());
}
} // namespace

// The cache is loaded before the handlers are added, so the first event already meets a filled
// local record. The manager owns the API object and deletes it in the destructor.
CStarLevelUserProgressionManager::CStarLevelUserProgressionManager(
    const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
    Morvane::IPersistenceManager& persistence, Morvane::ICoreUserIdProvider& coreUserIds,
    Morvane::ITimeProvider& time, IStarLevelUserProgressionManagerListener& listener)
    : mRpc(rpc), mApi(new AppStarLevelApi(init)), mCoreUserIds(coreUserIds), mPersistence(persistence),
      mTime(time), mListener(listener), mFriendsProgression(HashMapHash::Identity<int>, 20, true)
{
    LoadProgressionCache();
    CTessunEvents::InternalStateChanged.Add(this, &CStarLevelUserProgressionManager::OnInternalStateChanged);
    CStarLevelEvents::StarLevelUpdated.Add(this, &CStarLevelUserProgressionManager::OnStarLevelUpdated);
}

CStarLevelUserProgressionManager::~CStarLevelUserProgressionManager()
{
    // The handlers go first, so that no event can reach the manager once its members are being
    // torn down.
    CTessunEvents::InternalStateChanged.Remove(this);
    CStarLevelEvents::StarLevelUpdated.Remove(this);
    ClearCacheData(false);
    delete mApi;
}

// Returns a copy, so the caller's list does not change with later replies; a level without friends
// gives an empty list.
CVector<CUserProgression> CStarLevelUserProgressionManager::GetFriendsOnLevel(int levelId) const
{
    const CVector<CUserProgression>* list = mFriendsProgression.Find(levelId);
    return list != nullptr ? *list : CVector<CUserProgression>();
}

// Clears memory and leaves the file alone; a caller that wants the file cleared too must save
// afterwards. Expiry time 0 makes the next GetUserProgression ask the backend.
void CStarLevelUserProgressionManager::ClearCacheData(bool keepLocal)
{
    mFriendsProgression.Clear();
    if (!keepLocal)
    {
        // Level 0 is the blank start: UpdateLocalPlayerProgression then accepts any level from 1
        // up as progress.
        mLocalProgression = CUserProgression(mCoreUserIds.GetCoreUserId(), 0, 0, 0);
    }
    mCacheExpireTime = 0;
    mCachedLevelIds.Clear();
}

// False means that there was no text to read. A text that is refused for its version still gives
// true, with the cache left empty.
bool CStarLevelUserProgressionManager::LoadProgressionCache()
{
    CString text;
    const bool loaded = mPersistence.LoadText(mProgressionCacheFileName, text, mCoreUserIds.GetCoreUserId());
    // Cleared before any check, so that every early return leaves an empty cache for the current
    // user and not the previous user's friends.
    ClearCacheData(false);
    if (!loaded || text.GetSize() == 0)
    {
        return false;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    const Json::CJsonNode* version = root != nullptr ? root->GetObjectValue("version") : nullptr;
    // The version must be the integer 1; a text that does not parse ends here too, through the
    // null version.
    if (version == nullptr || !version->IsType(Json::CJsonNode::TYPE_INTEGER) || version->GetInteger() != 1)
    {
        ZV_LOG_WARNING("tessun", "'%s' is not a version 1 cache; ignored", mProgressionCacheFileName);
        return true;
    }
    // The expiry is restored as saved, so a restart does not lengthen the life of old data.
    mCacheExpireTime = ReadInt64Member(root, "cacheExpireTime");
    const Json::CJsonNode* local = root->GetObjectValue("localUserProgression");
    if (local != nullptr && local->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        mLocalProgression = ReadRecord(local);
    }
    const Json::CJsonNode* levels = root->GetObjectValue("cachedLevelIDs");
    if (levels != nullptr && levels->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        for (const Json::CJsonNode* level : levels->GetArrayElements())
        {
            mCachedLevelIds.PushBack(level != nullptr ? static_cast<int>(level->GetInteger()) : 0);
        }
    }
    const Json::CJsonNode* records = root->GetObjectValue("cachedProgressions");
    if (records != nullptr && records->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        for (const Json::CJsonNode* object : records->GetArrayElements())
        {
            const CUserProgression record = ReadRecord(object);
            // Level 0 means that the entry had no usable level, so it gets no place in the map.
            if (record.GetLevelId() != 0)
            {
                mFriendsProgression[static_cast<int>(record.GetLevelId())].PushBack(record);
            }
        }
    }
    return true;
}

// Friends are written as one flat array; LoadProgressionCache groups them again by each record's
// levelId. The version and key names here must stay in step with what it reads.
void CStarLevelUserProgressionManager::SaveProgressionCache() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", 1);
    root.AddObjectValue("cacheExpireTime", mCacheExpireTime);
    WriteRecord(*root.AddObjectValue("localUserProgression", Json::CJsonNode::TYPE_OBJECT),
                mLocalProgression);
    Json::CJsonNode* levels = root.AddObjectValue("cachedLevelIDs", Json::CJsonNode::TYPE_ARRAY);
    for (int level : mCachedLevelIds)
    {
        levels->AddArrayValue(level);
    }
    Json::CJsonNode* records = root.AddObjectValue("cachedProgressions", Json::CJsonNode::TYPE_ARRAY);
    for (const auto& entry : mFriendsProgression)
    {
        for (const CUserProgression& record : entry.value)
        {
            WriteRecord(*records->AddArrayValue(Json::CJsonNode::TYPE_OBJECT), record);
        }
    }
    const CString text = Json::CJsonEncoder::Encode(root);
    // The file belongs to whichever core user id is current at this moment, so memory must already
    // hold that user's data.
    mPersistence.SaveText(mProgressionCacheFileName, text.mText, 0, mCoreUserIds.GetCoreUserId());
}

// Both ends are inclusive, and first above last gives nothing. It walks the levels held and not
// the range, so a very wide range costs no extra steps.
void CStarLevelUserProgressionManager::CollectLevels(long long first, long long last,
                                                     CVector<CUserProgression>& out) const
{
    CVector<int> levels;
    for (const auto& entry : mFriendsProgression)
    {
        if (entry.key >= first && entry.key <= last)
        {
            levels.PushBack(entry.key);
        }
    }
    // The map's own order is not by level. Sorting makes the result ascend: with friends on 7, 3
    // and 5, the range 3 to 5 gives those on 3 and then those on 5.
    auto less = [](int a, int b) { return a < b; };
    Sort::QuickSortList(levels, less, 0, -1);
    for (int level : levels)
    {
        // Find cannot give null here, since each level was just taken from the map and nothing has
        // changed it since.
        for (const CUserProgression& record : *mFriendsProgression.Find(level))
        {
            out.PushBack(record);
        }
    }
}

// Expiry is tested before the range, so a reversed range gets the immediate answer without friends
// just while the cache is still valid.
void CStarLevelUserProgressionManager::GetUserProgression(int startLevel, int endLevel)
{
    bool request = mTime.GetSecsSince1970() >= mCacheExpireTime;
    if (!request && endLevel < startLevel)
    {
        mListener.OnGetUserProgression(mLocalProgression, CVector<CUserProgression>());
        return;
    }
    if (!request)
    {
        // One uncovered level is enough to request the whole range: with 1, 2 and 4 covered,
        // asking for 1 to 4 stops at 3. The long long counter lets the loop end even when endLevel
        // is the largest int.
        request = mCachedLevelIds.GetSize() == 0;
        for (long long level = startLevel; !request && level <= endLevel; ++level)
        {
            request = mCachedLevelIds.Find(static_cast<int>(level)) < 0;
        }
    }
    if (request)
    {
        mApi->getUserProgressions(mRpc, startLevel, endLevel, mFriendProgressionMaxSize, *this);
        return;
    }
    CVector<CUserProgression> friends;
    CollectLevels(startLevel, endLevel, friends);
    mListener.OnGetUserProgression(mLocalProgression, friends);
}

void CStarLevelUserProgressionManager::onGetUserProgressionsSuccess(int, const AppUserProgressionDto& reply)
{
    const CVector<AppUserProgressionEntryDto>& entries = reply.GetEntries();
    // An empty reply leaves covered levels and expiry as they were, so the same request goes out
    // again next time if the cache could not answer it before.
    if (entries.GetSize() == 0)
    {
        mListener.OnGetUserProgression(mLocalProgression, CVector<CUserProgression>());
        return;
    }
    // The covered range comes from the entries and not from the levels asked for: entries on 3 and
    // 6 also cover 4 and 5, where nobody was reported.
    long long lowest = entries[0].GetLevelId();
    long long highest = lowest;
    for (const AppUserProgressionEntryDto& entry : entries)
    {
        lowest = entry.GetLevelId() < lowest ? entry.GetLevelId() : lowest;
        highest = entry.GetLevelId() > highest ? entry.GetLevelId() : highest;
    }
    // The difference is one less than the number of levels: 1 to 5000 differs by 4999 and is taken
    // whole, 1 to 5001 differs by 5000 and is not.
    if (highest - lowest < kMaxCoveredLevels)
    {
        for (long long level = lowest; level <= highest; ++level)
        {
            if (mCachedLevelIds.Find(static_cast<int>(level)) < 0)
            {
                mCachedLevelIds.PushBack(static_cast<int>(level));
            }
        }
    }
    else
    {
        ZV_LOG_WARNING("tessun",
                       "a friends' progression reply spans levels %lld to %lld; only its own levels count "
                       "as covered",
                       lowest, highest);
        for (const AppUserProgressionEntryDto& entry : entries)
        {
            if (mCachedLevelIds.Find(static_cast<int>(entry.GetLevelId())) < 0)
            {
                mCachedLevelIds.PushBack(static_cast<int>(entry.GetLevelId()));
            }
        }
    }
    // Merging comes first because the answer is read back from the cache, which may also hold
    // friends in this range from earlier replies. The listener can therefore hear of passed users
    // before it gets this answer.
    UpdateProgressionCache(reply);
    CVector<CUserProgression> friends;
    CollectLevels(lowest, highest, friends);
    mListener.OnGetUserProgression(mLocalProgression, friends);
}

// Cached records, covered levels and expiry stay untouched, so levels that were answerable before
// still are.
void CStarLevelUserProgressionManager::onGetUserProgressionsFailed(int, const Morvane::SRpcError&)
{
    mListener.OnGetUserProgressionError();
}

void CStarLevelUserProgressionManager::UpdateProgressionCache(const AppUserProgressionDto& reply)
{
    const Morvane::CCoreUserId player = mCoreUserIds.GetCoreUserId();
    const CVector<AppUserProgressionEntryDto>& entries = reply.GetEntries();
    // The player's entry is handled while friends still stand where the cache last had them; the
    // passed friends are worked out from those places. The first entry for the player decides,
    // later ones are not looked at.
    for (const AppUserProgressionEntryDto& entry : entries)
    {
        if (entry.GetUserId() == player)
        {
            UpdateLocalPlayerProgression(entry.GetLevelId(), entry.GetUserId(), entry.GetStars(),
                                         entry.GetTimestamp());
            break;
        }
    }
    // A friend may have moved, so old records are removed from every level before new ones are
    // added. Adding in this same loop would let a second entry for a user delete the one just
    // added.
    for (const AppUserProgressionEntryDto& entry : entries)
    {
        for (int i = 0; i < mFriendsProgression.GetSize(); ++i)
        {
            CVector<CUserProgression>& list = mFriendsProgression.GetValueAt(i);
            for (int j = 0; j < list.GetSize();)
            {
                if (list[j].GetUserId() != entry.GetUserId())
                {
                    ++j;
                    continue;
                }
                // The last record fills the gap, so [A, B, C] without A becomes [C, B]. The index
                // stays put because the moved record has not been checked yet.
                const int last = list.GetSize() - 1;
                if (j != last)
                {
                    list[j] = list[last];
                }
                list.PopBack();
            }
        }
    }
    for (const AppUserProgressionEntryDto& entry : entries)
    {
        if (entry.GetUserId() != player)
        {
            mFriendsProgression[static_cast<int>(entry.GetLevelId())].PushBack(CUserProgression(entry));
        }
    }
    // One expiry covers the whole cache, so this also renews levels from earlier replies. It is
    // set before saving so that the file carries the new time.
    mCacheExpireTime = mTime.GetSecsSince1970() + mCacheValidityTime;
    SaveProgressionCache();
}

// The local record moves only to a higher level; for the same or a lower one, stars and timestamp
// stay as they are too.
void CStarLevelUserProgressionManager::UpdateLocalPlayerProgression(long long levelId,
                                                                    Morvane::CCoreUserId userId, int stars,
                                                                    long long timestamp)
{
    if (levelId <= mLocalProgression.GetLevelId())
    {
        return;
    }
    CVector<CUserProgression> passed;
    // Must run before the record is replaced, as it starts at the old level. Going from 4 to 7
    // passes friends on 4, 5 and 6, not those on 7.
    CollectLevels(mLocalProgression.GetLevelId(), levelId - 1, passed);
    mLocalProgression = CUserProgression(userId, levelId, timestamp, stars);
    SaveProgressionCache();
    // The listener comes last, so it finds the new record if it asks the manager from inside the
    // call.
    if (passed.GetSize() > 0)
    {
        mListener.OnUsersPassed(passed);
    }
}

// Progress made in the game takes the same path as a backend entry, so passed friends are reported
// without waiting for a reply.
bool CStarLevelUserProgressionManager::OnStarLevelUpdated(const SStarLevelUpdateContent& content)
{
    UpdateLocalPlayerProgression(content.levelId, mCoreUserIds.GetCoreUserId(), content.stars,
                                 mTime.GetSecsSince1970());
    return true;
}

bool CStarLevelUserProgressionManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    // Kind 0 reads the current user's file, kind 1 empties memory and leaves the file, kind 2
    // drops friends but keeps the player's own record and writes that state out.
    switch (content.kind)
    {
    case 0:
        LoadProgressionCache();
        break;
    case 1:
        ClearCacheData(false);
        break;
    case 2:
        ClearCacheData(true);
        SaveProgressionCache();
        break;
    default:
        break;
    }
    return true;
}
} // namespace Tessun
