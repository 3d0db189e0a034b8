/*
 * Holds the progress of the player per star level and reconciles it between play, local files and
 * the backend. CStarLevelProvider parses the level definitions, and CStarLevelManager builds its
 * levels from them and rebuilds on each reload. Progress from any source goes through Merge, which
 * can only improve a level. Improvements are queued in mPendingSynchronizations, saved, sent when
 * connected, and dropped from the queue once the backend has confirmed exactly what was sent.
 * Toplists follow a separate path: a cache per level, one shared request per level, and a saved
 * copy that answers when the request fails.
 */
#include "tessun/starlevel/StarLevelManager.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "core/Sort.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/ProductTypes.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Tessun
{
// These names locate data that is already stored, so changing one, spelling included, would leave
// existing progress unread. The toplist name is a prefix to which ToplistFileName adds the level
// and the network.
const char* const CStarLevelManager::mFilenameProgression = "level-progression.dat";
const char* const CStarLevelManager::mFilenamePendingSyncs = "pending-syncronizations.dat";
const char* const CStarLevelManager::mFilenameToplist = "toplist.dat";

namespace
{
// Ignores null and items already in the list, so a listener registered twice is called once and
// needs one removal.
template <typename T> void AddUnique(CVector<T*>& list, T* item)
{
    if (item != nullptr && list.Find(item) < 0)
    {
        list.PushBack(item);
    }
}

// Fills the gap with the last element instead of shifting the rest, so order is not kept: removing
// index 1 from [A, B, C, D] gives [A, D, C]. The index has to be valid, which also rules out an
// empty list.
template <typename T> void RemoveSwapAt(CVector<T>& list, int index)
{
    const int last = list.GetSize() - 1;
    // When the last element itself is removed there is nothing to move, and the self-assignment is
    // avoided.
    if (index != last)
    {
        list[index] = list[last];
    }
    list.PopBack();
}

// An item that is not in the list is ignored, so removing a listener twice has no effect.
template <typename T> void RemoveSwap(CVector<T*>& list, T* item)
{
    const int index = list.Find(item);
    if (index >= 0)
    {
        RemoveSwapAt(list, index);
    }
}

// The root of text when it is an array, else null.
const Json::CJsonNode* ParseArray(const CString& text, Json::CJsonParser& parser)
{
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    return root != nullptr && root->IsType(Json::CJsonNode::TYPE_ARRAY) ? root : nullptr;
}

// The levels of a progression or pending file: "id" absent -1, of another type 0; the other keys 0
// or false when absent or of another type; "unlockTime" is not read. A file that is not a list of
// levels is set aside (name, of user) before the next write replaces it, and reads as none.
CVector<CStarLevel> ReadLevels(const CString& text, const Morvane::IPersistenceManager& persistence, const char* name,
                               Morvane::CCoreUserId user)
{
    CVector<CStarLevel> levels;
    Json::CJsonParser parser;
    const Json::CJsonNode* root = ParseArray(text, parser);
    if (root == nullptr)
    {
        // Empty text holds nothing worth keeping, so only text with content that fails to parse as
        // an array is set aside.
        if (text.GetSize() > 0)
            (void)Morvane::StateFiles::SetAside(persistence, name, text, user);
        return levels;
    }
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            continue;
        }
        CStarLevel level;
        const Json::CJsonNode* id = element->GetObjectValue("id");
        level.levelId = id == nullptr ? -1 : static_cast<int>(id->GetInteger());
        Morvane::Api::ReadMember(element, "score", level.score);
        Morvane::Api::ReadMember(element, "stars", level.stars);
        Morvane::Api::ReadMember(element, "locked", level.locked);
        levels.PushBack(level);
    }
    return levels;
}

// Produces the array of objects that ReadLevels expects, for both the progression and the pending
// file. An empty list becomes an empty array, which reads back as no levels and is not set aside
// as a broken file.
CString WriteLevels(const CVector<CStarLevel>& levels)
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (const CStarLevel& level : levels)
    {
        Json::CJsonNode* object = root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        object->AddObjectValue("id", level.levelId);
        object->AddObjectValue("score", level.score);
        object->AddObjectValue("stars", level.stars);
        object->AddObjectValue("locked", level.locked);
        object->AddObjectValue("unlockTime", level.unlockTime);
    }
    return Json::CJsonEncoder::Encode(root);
}

AppStarLevelDto ToDto(const CStarLevel& level)
{
    return AppStarLevelDto(level.levelId, level.score, level.stars, level.locked, level.unlockTime);
}

// Aggregate initialisation by position: the order has to follow the field order of CStarLevel,
// where score and stars are both ints and would swap silently.
CStarLevel FromDto(const AppStarLevelDto& dto)
{
    return CStarLevel{dto.GetId(), dto.GetScore(), dto.GetStars(), dto.IsLocked(), dto.GetUnlockTime()};
}

// Returns the first index that holds the user, or -1 when the user is not listed.
int IndexOfUser(const CVector<AppToplistEntryDto>& entries, Morvane::CCoreUserId user)
{
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        if (entries[i].GetUserId() == user)
        {
            return i;
        }
    }
    return -1;
}
} // namespace

// Reads at once, so the definitions are there before a CStarLevelManager built on this provider
// asks for them in its own constructor.
CStarLevelProvider::CStarLevelProvider(IOmniverseManager& omniverse) : mOmniverse(omniverse)
{
    mOmniverse.AddReloadListener(this);
    Read();
}

CStarLevelProvider::~CStarLevelProvider()
{
    // Without this the omniverse would call a destroyed object on its next reload.
    mOmniverse.RemoveReloadListener(this);
}

void CStarLevelProvider::AddProviderListener(IProviderListener* listener)
{
    AddUnique(mListeners, listener);
}

void CStarLevelProvider::RemoveProviderListener(IProviderListener* listener)
{
    RemoveSwap(mListeners, listener);
}

void CStarLevelProvider::OnOmniverseReloaded()
{
    // Has to come before the notifications, because listeners fetch the new definitions from
    // inside OnDataReloaded.
    Read();
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnDataReloaded();
    }
}

void CStarLevelProvider::Read()
{
    // Cleared before any check, so text that is absent or does not parse leaves no definitions
    // instead of outdated ones.
    mDefinitions.Clear();
    const char* text = mOmniverse.GetOmniverse();
    if (text == nullptr)
    {
        return;
    }
    Json::CJsonParser parser;
    const CString copy(text);
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(copy.mText, copy.GetSize(), parser);
    if (root == nullptr)
    {
        ZV_LOG_WARNING("tessun", "the omniverse does not parse; no star levels");
        return;
    }
    const Json::CJsonNode* section = root->GetObjectValue("starlevel");
    if (section == nullptr || !section->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        ZV_LOG_WARNING("tessun", "the omniverse has no \"starlevel\" object; no star levels");
        return;
    }
    // Each member maps a level id to its score thresholds: "12": [100, 200, 300] becomes level 12
    // with three star scores. The order of the members matters too, because ResetLevels opens the
    // first level and locks the others.
    for (const Json::CJsonNamedNode* member : section->GetObjectMembers())
    {
        const Json::CJsonNode* thresholds = member != nullptr ? member->GetValue() : nullptr;
        if (thresholds == nullptr || !thresholds->IsType(Json::CJsonNode::TYPE_ARRAY))
        {
            ZV_LOG_WARNING("tessun", "star level '%s' has no threshold array; skipped",
                           member != nullptr ? member->GetName() : "");
            continue;
        }
        CStarLevelDefinition definition;
        // atoi yields 0 for a name that does not start with a number, so such a member becomes
        // level 0.
        definition.levelId = std::atoi(member->GetName());
        for (const Json::CJsonNode* threshold : thresholds->GetArrayElements())
        {
            // A null element becomes 0 instead of being skipped, because the position decides
            // which star a threshold stands for. Skipping it would shift the later stars down by
            // one.
            definition.starScores.PushBack(threshold != nullptr ? static_cast<int>(threshold->GetInteger())
                                                                : 0);
        }
        mDefinitions.PushBack(definition);
    }
}

CStarLevelManager::CStarLevelManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                     IStarLevelProvider& provider, Morvane::IPersistenceManager& persistence,
                                     Morvane::IInstallIdProvider& installIds,
                                     Morvane::ICoreUserIdProvider& coreUserIds,
                                     Morvane::ISignInSourceProvider& signInSources,
                                     Morvane::CClientFlavourProvider& clientFlavour,
                                     Morvane::ITimeProvider& time, Morvane::IConnectionState& connection,
                                     IStarLevelManagerListener& listener)
    : mRpc(rpc), mInstallIds(installIds), mCoreUserIds(coreUserIds), mSignInSources(signInSources),
      mClientFlavour(clientFlavour), mTime(time), mConnection(connection), mProvider(provider),
      mApi(new AppStarLevelApi(init)), mToplists(HashMapHash::Identity<int>, 20, true),
      mLevelIndex(HashMapHash::Identity<int>, 20, true), mListener(listener),
      mToplistRequests(HashMapHash::Identity<int>, 20, true), mPersistence(persistence)
{
    // The three event subscriptions and the provider registration are undone one by one in the
    // destructor; an addition here needs its counterpart there.
    CLockEvents::LockStateChanged.Add(this, &CStarLevelManager::OnLockStateChanged);
    CTessunEvents::InternalStateChanged.Add(this, &CStarLevelManager::OnInternalStateChanged);
    CTessunEvents::ConnectionEstablished.Add(this, &CStarLevelManager::OnConnectionEstablished);
    mProvider.AddProviderListener(this);
    // Comes last because it reads from the provider, the persistence and the user id, and fills
    // the maps initialised above.
    ResetLevels();
}

CStarLevelManager::~CStarLevelManager()
{
    // Subscriptions end before mApi is deleted, so no event can start a request on a deleted API.
    CLockEvents::LockStateChanged.Remove(this);
    CTessunEvents::InternalStateChanged.Remove(this);
    CTessunEvents::ConnectionEstablished.Remove(this);
    mProvider.RemoveProviderListener(this);
    delete mApi;
}

// Points into mLevels, and ResetLevels clears that vector. A caller should not keep the pointer
// across a reload, a wipe or a state change.
const CStarLevel* CStarLevelManager::GetLevel(int levelId) const
{
    const int* index = mLevelIndex.Find(levelId);
    return index != nullptr ? &mLevels[*index] : nullptr;
}

CStarLevel* CStarLevelManager::FindLevel(int levelId)
{
    const int* index = mLevelIndex.Find(levelId);
    return index != nullptr ? &mLevels[*index] : nullptr;
}

// Scans in order and returns the first match, which agrees with mLevelIndex, where the first
// definition of an id wins as well. The pointer ends with the next ResetLevels.
const CStarLevelDefinition* CStarLevelManager::GetLevelDefinition(int levelId) const
{
    for (const CStarLevelDefinition& definition : mDefinitions)
    {
        if (definition.levelId == levelId)
        {
            return &definition;
        }
    }
    return nullptr;
}

// Takes the better of each value separately and reports whether target changed. A target of score
// 500, 2 stars, locked, merged with 400, 3 stars, unlocked, becomes 500, 3 stars, unlocked.
// Merging the same source again returns false, so files and answers can be applied repeatedly and
// in any order. The level id and unlockTime of the target stay as they are.
bool CStarLevelManager::Merge(CStarLevel& target, const CStarLevel& source)
{
    bool changed = false;
    // A stored file or an answer may claim any count: a level has 0 to 3 stars.
    const int stars = std::clamp(source.stars, 0, 3);
    // A score counts only when it comes with at least one star: 900 points with 0 stars leave a
    // stored 500 in place.
    if (source.score > target.score && stars > 0)
    {
        target.score = source.score;
        changed = true;
    }
    if (stars > target.stars)
    {
        target.stars = stars;
        changed = true;
    }
    // Locking goes one way. A locked source never closes a level that is open.
    if (target.locked && !source.locked)
    {
        target.locked = false;
        changed = true;
    }
    return changed;
}

// The position of the last threshold reached gives the stars: with thresholds 100, 200, 300 a
// score of 250 passes the first two and returns 2. A score exactly on a threshold earns its star.
// The count is not capped here; Merge limits it to 3.
int CStarLevelManager::ResolveStars(int levelId, int score)
{
    const CStarLevelDefinition* definition = GetLevelDefinition(levelId);
    if (definition == nullptr)
    {
        ZV_LOG_WARNING("tessun", "no star level %d; no stars for score %d", levelId, score);
        return 0;
    }
    int stars = 0;
    for (int i = 0; i < definition->starScores.GetSize(); ++i)
    {
        if (score >= definition->starScores[i])
        {
            stars = i + 1;
        }
    }
    return stars;
}

void CStarLevelManager::OnDataReloaded()
{
    ResetLevels();
}

// Rebuilds everything from the definitions, so progress in memory survives only through the two
// files loaded at the end. UpdateLevel writes its result to the pending file and not to the
// progression file, so leaving out either load could lose stars.
void CStarLevelManager::ResetLevels()
{
    mDefinitions.Clear();
    mLevels.Clear();
    mLevelIndex.Clear();
    mPendingSynchronizations.Clear();
    const CVector<CStarLevelDefinition>& definitions = mProvider.GetLevelDefinitions();
    for (int i = 0; i < definitions.GetSize(); ++i)
    {
        mDefinitions.PushBack(definitions[i]);
        // The first definition starts open and the rest start locked, until stored or received
        // progress opens them.
        mLevels.PushBack(CStarLevel{definitions[i].levelId, 0, 0, i != 0, 0});
        // When an id is defined twice, the index keeps the first. The second still takes a place
        // in mLevels but cannot be reached through FindLevel.
        if (!mLevelIndex.Contains(definitions[i].levelId))
        {
            mLevelIndex[definitions[i].levelId] = mLevels.GetSize() - 1;
        }
    }
    // Both loads look levels up by id, so they have to follow the loop that creates the levels and
    // the index.
    LoadLocalProgression();
    LoadPendingSyncronizations();
}

void CStarLevelManager::LoadLocalProgression()
{
    CString text;
    if (!mPersistence.LoadText(mFilenameProgression, text, mCoreUserIds.GetCoreUserId()))
    {
        return;
    }
    // Merged and not assigned, because InvalidateLevels runs this again while newer progress may
    // be in memory. Records for levels without a definition are ignored.
    for (const CStarLevel& stored : ReadLevels(text, mPersistence, mFilenameProgression, mCoreUserIds.GetCoreUserId()))
    {
        CStarLevel* level = FindLevel(stored.levelId);
        if (level != nullptr)
        {
            Merge(*level, stored);
        }
    }
}

// Adds the stored records to those in memory, merges them all into the levels and then rebuilds
// the queue with one record per level. Two records for level 5, one with 300 points and 1 star,
// one with 250 points and 2 stars, turn a fresh level 5 into 300 points and 2 stars, and a single
// record with those values remains.
void CStarLevelManager::LoadPendingSyncronizations()
{
    const Morvane::CCoreUserId user = mCoreUserIds.GetCoreUserId();
    CString text;
    // A missing or empty file leaves the queue in memory untouched.
    if (!mPersistence.LoadText(mFilenamePendingSyncs, text, user) || text.GetSize() == 0)
    {
        return;
    }
    for (const CStarLevel& stored : ReadLevels(text, mPersistence, mFilenamePendingSyncs, user))
    {
        mPendingSynchronizations.PushBack(stored);
    }
    // Collects each level id once, in order of first appearance. Records whose level has no
    // definition do not get in and so leave the queue.
    CVector<int> noted;
    for (const CStarLevel& pending : mPendingSynchronizations)
    {
        CStarLevel* level = FindLevel(pending.levelId);
        if (level == nullptr)
        {
            continue;
        }
        Merge(*level, pending);
        if (noted.Find(pending.levelId) < 0)
        {
            noted.PushBack(pending.levelId);
        }
    }
    mPendingSynchronizations.Clear();
    for (int id : noted)
    {
        // The result of FindLevel can be used unchecked, since noted holds only ids that were
        // found in the loop above. The copy is taken after all merges and therefore carries the
        // combined best values.
        mPendingSynchronizations.PushBack(*FindLevel(id));
    }
    // Writes the condensed queue back, so duplicates do not return with the next load.
    SavePendingSynchronizations(user);
}

bool CStarLevelManager::UpdateLevel(int levelId, int score, int stars)
{
    if (FindLevel(levelId) == nullptr)
    {
        ZV_LOG_WARNING("tessun", "no star level %d; the result is not kept", levelId);
        return false;
    }
    // -1 asks for the stars to be worked out from the score thresholds; other values are taken as
    // given and limited in Merge.
    if (stars == -1)
    {
        stars = ResolveStars(levelId, score);
    }
    // The record is marked unlocked, so a result with a score or stars also opens a level that was
    // still locked.
    return UpdateLevel(CStarLevel{levelId, score, stars, false, 0});
}

// Every step after the merge depends on a real improvement: for an unknown level, or a record that
// betters nothing, this returns false without saving, sending or emitting.
bool CStarLevelManager::UpdateLevel(const CStarLevel& record)
{
    CStarLevel* level = FindLevel(record.levelId);
    if (level == nullptr || !Merge(*level, record))
    {
        return false;
    }
    // The queue gets the whole merged level, not the incoming record. If a level at 500 points and
    // 1 star receives 400 points and 2 stars, 500 points and 2 stars are queued.
    const CStarLevel updated = *level;
    bool merged = false;
    for (CStarLevel& pending : mPendingSynchronizations)
    {
        if (pending.levelId == record.levelId)
        {
            Merge(pending, updated);
            // Keeps the queue at one record per level, which onSynchronizeLevelsSuccess relies on
            // when it stops at the first match.
            merged = true;
            break;
        }
    }
    if (!merged)
    {
        mPendingSynchronizations.PushBack(updated);
    }
    // Saved before sending, so the improvement is still on disk if there is no connection or the
    // request fails.
    SavePendingSynchronizations(mCoreUserIds.GetCoreUserId());
    SynchronizeLevels();
    UpdateLocalToplistPlayerScore(record.levelId, updated.score);
    CStarLevelEvents::StarLevelUpdated.Emit(SStarLevelUpdateContent{record.levelId, record.stars});
    return true;
}

void CStarLevelManager::SynchronizeLevels()
{
    // Offline, the records simply stay queued. OnConnectionEstablished leads back here through
    // InvalidateLevels.
    if (!mConnection.IsConnected())
    {
        return;
    }
    SSynchronizeData data;
    CVector<AppStarLevelDto> records;
    for (const CStarLevel& pending : mPendingSynchronizations)
    {
        // A level that is part of an unanswered request is left out, so two requests never carry
        // the same level at once. If its record has changed by then, the success handler sends it
        // again.
        bool inFlight = false;
        for (const SSynchronizeData& flight : mSynchronizationsInFlight)
        {
            inFlight = inFlight || flight.levelIds.Find(pending.levelId) >= 0;
        }
        if (inFlight)
        {
            continue;
        }
        records.PushBack(ToDto(pending));
        data.levelIds.PushBack(pending.levelId);
        // Keeps the exact values sent, which are compared with the queue when the answer arrives.
        data.sent.PushBack(pending);
    }
    if (records.GetSize() == 0)
    {
        return;
    }
    // The request id is known only when the call returns, so the entry is listed afterwards. Both
    // answer handlers find it by this id.
    data.requestId =
        mApi->synchronizeLevels(mRpc, static_cast<int>(mSignInSources.GetSignInSource()),
                                static_cast<long long>(mClientFlavour.GetClientFlavour()),
                                mInstallIds.GetInstallId(), mTime.GetSecsSince1970(), records, *this);
    mSynchronizationsInFlight.PushBack(data);
}

void CStarLevelManager::onSynchronizeLevelsSuccess(int requestId)
{
    const Morvane::CCoreUserId user = mCoreUserIds.GetCoreUserId();
    // Progression is written before the confirmed records leave the pending file. If the process
    // ends in between, each record is still in at least one of the two files.
    SaveProgression(user);
    int index = -1;
    for (int i = 0; i < mSynchronizationsInFlight.GetSize(); ++i)
    {
        if (mSynchronizationsInFlight[i].requestId == requestId)
        {
            index = i;
            break;
        }
    }
    if (index < 0)
    {
        return;
    }
    // A copy, because RemoveSwapAt overwrites or drops this slot on the next line.
    const SSynchronizeData data = mSynchronizationsInFlight[index];
    // The entry has to go before SynchronizeLevels is called below, which would otherwise still
    // treat these levels as in flight and skip them.
    RemoveSwapAt(mSynchronizationsInFlight, index);
    bool changedInFlight = false;
    for (const CStarLevel& sent : data.sent)
    {
        for (int i = 0; i < mPendingSynchronizations.GetSize(); ++i)
        {
            if (mPendingSynchronizations[i].levelId != sent.levelId)
            {
                continue;
            }
            // A record that changed while its request was out stays for the next synchronisation.
            if (mPendingSynchronizations[i] == sent)
            {
                // This moves another record into position i, which does no harm because the loop
                // ends right after.
                RemoveSwapAt(mPendingSynchronizations, i);
            }
            else
            {
                changedInFlight = true;
            }
            break;
        }
    }
    SavePendingSynchronizations(user);
    if (changedInFlight)
    {
        // Sends the newer values now, since the earlier call skipped them while the request was
        // out.
        SynchronizeLevels();
    }
}

// Removes only the in-flight entry, which makes its levels eligible again. There is no immediate
// retry: the records go out with the next SynchronizeLevels, after an improvement or a new
// connection.
void CStarLevelManager::onSynchronizeLevelsFailed(int requestId, const Morvane::SRpcError& error)
{
    ZV_LOG_INFO("tessun", "level synchronisation %d failed (kind %d, code %d); the records stay pending",
                requestId, error.mKind, error.mCode);
    for (int i = 0; i < mSynchronizationsInFlight.GetSize(); ++i)
    {
        if (mSynchronizationsInFlight[i].requestId == requestId)
        {
            RemoveSwapAt(mSynchronizationsInFlight, i);
            return;
        }
    }
}

// Local progress is merged and sent first, then the levels of the backend are requested. Started
// is announced before the request, and onGetLevelsSuccess or onGetLevelsFailed answers it with
// Done or Failed.
void CStarLevelManager::InvalidateLevels()
{
    LoadLocalProgression();
    LoadPendingSyncronizations();
    SynchronizeLevels();
    mListener.OnStarLevelSynchronizationEvent(IStarLevelManagerListener::ESynchronizationEvent_Started);
    mApi->getLevels(mRpc, *this);
}

void CStarLevelManager::onGetLevelsSuccess(int, const CVector<AppStarLevelDto>& levels)
{
    // Changes are collected first and emitted after the loop, so a subscriber that looks at other
    // levels sees the complete answer already merged. Levels that did not improve produce no
    // event.
    CVector<SStarLevelUpdateContent> changes;
    for (const AppStarLevelDto& dto : levels)
    {
        CStarLevel* level = FindLevel(dto.GetId());
        if (level != nullptr && Merge(*level, FromDto(dto)))
        {
            changes.PushBack(SStarLevelUpdateContent{dto.GetId(), dto.GetStars()});
        }
    }
    for (const SStarLevelUpdateContent& change : changes)
    {
        CStarLevelEvents::StarLevelUpdated.Emit(change);
    }
    mListener.OnStarLevelSynchronizationEvent(IStarLevelManagerListener::ESynchronizationEvent_Done);
    SaveProgression(mCoreUserIds.GetCoreUserId());
}

void CStarLevelManager::onGetLevelsFailed(int, const Morvane::SRpcError&)
{
    mListener.OnStarLevelSynchronizationEvent(IStarLevelManagerListener::ESynchronizationEvent_Failed);
}

// Reacts to items of type 0 whose id belongs to a known level. It returns true on all paths,
// whether or not the event was used.
bool CStarLevelManager::OnLockStateChanged(SLockStateChangedContent content)
{
    if (content.item == nullptr || content.item->GetType() != 0)
    {
        return true;
    }
    const CStarLevel* level = GetLevel(content.item->GetId());
    if (level == nullptr)
    {
        return true;
    }
    // Starts from the current values so that the lock is the only difference. As Merge does not
    // close levels, a change to locked ends in UpdateLevel returning false.
    CStarLevel record = *level;
    record.locked = content.locked;
    // Unlocking a level that is already open changes nothing, so the listener is not told a second
    // time.
    if (UpdateLevel(record) && !content.locked)
    {
        mListener.OnLevelUnlocked(*GetLevel(record.levelId));
    }
    return true;
}

bool CStarLevelManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    switch (content.kind)
    {
    // Drops what is in memory and loads the files of whichever user the id provider now reports.
    case 0:
        mToplists.Clear();
        ResetLevels();
        break;
    case 1:
    {
        // Clearing loses no progress, since queued records were already merged into mLevels. The
        // queue is refilled with all open levels, so that the next synchronisation sends them in
        // full.
        mPendingSynchronizations.Clear();
        for (const CStarLevel& level : mLevels)
        {
            if (!level.locked)
            {
                mPendingSynchronizations.PushBack(level);
            }
        }
        // Progress in memory is carried over to the new user id, which is why the save methods
        // take the id as a parameter instead of asking mCoreUserIds.
        SavePendingSynchronizations(content.newCoreUserId);
        SaveProgression(content.newCoreUserId);
        for (int i = 0; i < mToplists.GetSize(); ++i)
        {
            SaveToplist(mToplists.GetKeyAt(i), content.newCoreUserId);
        }
        break;
    }
    case 2:
        // Levels and queue stay; toplists are requested again when next asked for.
        mToplists.Clear();
        break;
    default:
        break;
    }
    return true;
}

bool CStarLevelManager::OnConnectionEstablished(SConnectionEstablishedContent&)
{
    InvalidateLevels();
    return true;
}

void CStarLevelManager::WipeProgression(Morvane::CCoreUserId coreUserId)
{
    // Both files are overwritten before ResetLevels, which reads them again and would otherwise
    // bring the old progress back. "[]" is a valid empty list, so it is not set aside as broken.
    // ResetLevels loads the files of the current user, so memory shows the wipe when coreUserId is
    // that user.
    mPersistence.SaveText(mFilenameProgression, "[]", 0, coreUserId);
    mPersistence.SaveText(mFilenamePendingSyncs, "[]", 0, coreUserId);
    ResetLevels();
    CStarLevelEvents::StarLevelProgressionWiped.Emit(true);
}

// Answers from the cache inside the call itself, joins a request that is already out for the
// level, or starts a new one. The listener is kept as a plain pointer, so it has to call
// CancelLevelToplist if it goes away before the answer.
void CStarLevelManager::GetLevelToplist(int levelId, IGetLevelToplistListener& listener)
{
    const AppToplistDto* cached = mToplists.Find(levelId);
    if (cached != nullptr)
    {
        // The listener gets a copy because it may invalidate or replace the cached toplist while
        // it is still reading.
        const AppToplistDto copy = *cached;
        listener.OnGetLevelToplist(copy);
        return;
    }
    SToplistRequest* request = mToplistRequests.Find(levelId);
    if (request != nullptr)
    {
        AddUnique(request->listeners, &listener);
        return;
    }
    SToplistRequest created;
    created.levelId = levelId;
    created.listeners.PushBack(&listener);
    created.requestId = mApi->getLevelToplist(mRpc, levelId, kToplistSize, *this);
    mToplistRequests[levelId] = created;
}

// Removes the listener from waiting requests as well as from an answer being delivered right now.
// A request left without listeners stays open, and its answer still fills the cache.
void CStarLevelManager::CancelLevelToplist(IGetLevelToplistListener& listener)
{
    for (int i = 0; i < mToplistRequests.GetSize(); ++i)
    {
        CVector<IGetLevelToplistListener*>& listeners = mToplistRequests.GetValueAt(i).listeners;
        const int index = listeners.Find(&listener);
        if (index >= 0)
            listeners.RemoveAt(index);
    }
    // During delivery the entry is set to null and not removed, since AnswerToplistListeners is
    // walking this list by index and would skip a listener if the rest moved up.
    if (mToplistAnswering != nullptr)
    {
        for (IGetLevelToplistListener*& answered : *mToplistAnswering)
        {
            if (answered == &listener)
                answered = nullptr;
        }
    }
}

void CStarLevelManager::AnswerToplistListeners(CVector<IGetLevelToplistListener*>& listeners,
                                               const AppToplistDto& toplist)
{
    // A listener may trigger another delivery from its callback. The previous list is remembered
    // and restored, so cancelling works again for the outer one afterwards.
    CVector<IGetLevelToplistListener*>* outer = mToplistAnswering;
    mToplistAnswering = &listeners;
    for (int i = 0; i < listeners.GetSize(); ++i)
    {
        // Null marks a listener that was cancelled by one called earlier in this loop.
        if (listeners[i] != nullptr)
            listeners[i]->OnGetLevelToplist(toplist);
    }
    mToplistAnswering = outer;
}

// Clears the cache entry but not the saved file, so the next ask sends a request and the file can
// still answer if that fails.
void CStarLevelManager::InvalidateLevelToplist(int levelId)
{
    mToplists.Remove(levelId);
}

void CStarLevelManager::onGetLevelToplistSuccess(int requestId, const AppToplistDto& toplist)
{
    for (int i = 0; i < mToplistRequests.GetSize(); ++i)
    {
        // The map is keyed by level, so the request has to be searched for by id. An id that
        // matches nothing is ignored.
        if (mToplistRequests.GetValueAt(i).requestId != requestId)
        {
            continue;
        }
        // The request leaves the map before its listeners hear, so that a listener that asks again
        // finds the cache rather than a request that no longer answers.
        SToplistRequest request = mToplistRequests.GetValueAt(i);
        mToplistRequests.Remove(request.levelId);
        // The cache is set before saving, because SaveToplist takes its data from there.
        mToplists[request.levelId] = toplist;
        SaveToplist(request.levelId, mCoreUserIds.GetCoreUserId());
        AnswerToplistListeners(request.listeners, toplist);
        return;
    }
}

// Listeners are answered on failure too: with the saved toplist if there is one, else with an
// empty toplist. They are not told that the request failed.
void CStarLevelManager::onGetLevelToplistFailed(int requestId, const Morvane::SRpcError&)
{
    for (int i = 0; i < mToplistRequests.GetSize(); ++i)
    {
        if (mToplistRequests.GetValueAt(i).requestId != requestId)
        {
            continue;
        }
        SToplistRequest request = mToplistRequests.GetValueAt(i);
        mToplistRequests.Remove(request.levelId);
        LoadLocalToplist(request.levelId);
        const AppToplistDto* cached = mToplists.Find(request.levelId);
        // Copied out of the cache, so that a listener that changes the cache does not alter what
        // the following listeners receive.
        const AppToplistDto answer = cached != nullptr ? *cached : AppToplistDto();
        AnswerToplistListeners(request.listeners, answer);
        return;
    }
}

void CStarLevelManager::LoadLocalToplist(int levelId)
{
    CString name;
    CString text;
    // Without a file or text the cache stays as it is, and the caller looks there again to see
    // whether anything was found.
    if (!ToplistFileName(levelId, name) ||
        !mPersistence.LoadText(name.mText, text, mCoreUserIds.GetCoreUserId()) || text.GetSize() == 0)
    {
        return;
    }
    CVector<AppToplistEntryDto> entries;
    Json::CJsonParser parser;
    const Json::CJsonNode* root = ParseArray(text, parser);
    if (root != nullptr)
    {
        for (const Json::CJsonNode* element : root->GetArrayElements())
        {
            AppToplistEntryDto entry;
            entry.FromJsonObject(element);
            entries.PushBack(entry);
        }
    }
    mToplists[levelId] = AppToplistDto(entries);
}

// Puts the new score into the cached toplist, sorts it and reports who was overtaken. With A 500,
// B 400 and the player at 300, a score of 450 moves the player from position 2 to 1, and B is
// reported. Without a cached toplist nothing happens.
void CStarLevelManager::UpdateLocalToplistPlayerScore(int levelId, int score)
{
    const AppToplistDto* cached = mToplists.Find(levelId);
    if (cached == nullptr)
    {
        return;
    }
    const Morvane::CCoreUserId player = mCoreUserIds.GetCoreUserId();
    const CVector<AppToplistEntryDto> old = cached->GetEntries();
    CVector<AppToplistEntryDto> sorted = old;
    const int own = IndexOfUser(sorted, player);
    if (own >= 0)
    {
        sorted[own] = AppToplistEntryDto(player, score);
    }
    else
    {
        sorted.PushBack(AppToplistEntryDto(player, score));
    }
    auto before = [](const AppToplistEntryDto& element, const AppToplistEntryDto& pivot)
    { return element.GetValue() >= pivot.GetValue(); };
    // Highest value first, as before ranks larger values ahead.
    Sort::QuickSortList(sorted, before, 0, -1);

    // A player who was not listed counts as coming from the end, where the entry was added. With
    // 350 points against 500, 400 and 300, the old position is 3, the new one is 2, and the user
    // with 300 is beaten.
    const int oldPosition = own >= 0 ? own : sorted.GetSize() - 1;
    const int newPosition = IndexOfUser(sorted, player);
    CVector<Morvane::CCoreUserId> beaten;
    // The users between the new and the old position are those who were passed. If the player did
    // not move up, the condition fails at once and the list stays empty.
    for (int i = newPosition + 1; newPosition < oldPosition && i <= oldPosition; ++i)
    {
        beaten.PushBack(sorted[i].GetUserId());
    }
    // Stored before the listener is called, so the listener already finds the new order in the
    // cache.
    mToplists[levelId] = AppToplistDto(sorted);
    if (beaten.GetSize() > 0)
    {
        mListener.OnUsersBeaten(levelId, beaten);
    }
    SaveToplist(levelId, player);
}

// Gives each level and sign-in network its own file: level 7 with network value 2 becomes
// "toplist.dat-7-2". The longest name, with two ints of 11 characters, takes 35 characters and
// fits the buffer. The name depends on the sign-in source at the time of the call.
bool CStarLevelManager::ToplistFileName(int levelId, CString& out) const
{
    char buffer[128];
    std::snprintf(
        buffer, sizeof buffer, "%s-%d-%d", mFilenameToplist, levelId,
        static_cast<int>(Morvane::getSignInNetworkFromSignInSource(mSignInSources.GetSignInSource())));
    out.Set(buffer);
    return true;
}

// Writes all levels, locked and untouched ones included, and replaces the previous file of that
// user.
void CStarLevelManager::SaveProgression(Morvane::CCoreUserId id) const
{
    const CString text = WriteLevels(mLevels);
    mPersistence.SaveText(mFilenameProgression, text.mText, 0, id);
}

// Stores the queue as it stands, so it has to be called after each change to the list for the file
// to keep up.
void CStarLevelManager::SavePendingSynchronizations(Morvane::CCoreUserId id) const
{
    const CString text = WriteLevels(mPendingSynchronizations);
    mPersistence.SaveText(mFilenamePendingSyncs, text.mText, 0, id);
}

void CStarLevelManager::SaveToplist(int levelId, Morvane::CCoreUserId id) const
{
    const AppToplistDto* cached = mToplists.Find(levelId);
    CString name;
    // Only a cached toplist can be saved; otherwise the existing file is left alone.
    if (cached == nullptr || !ToplistFileName(levelId, name))
    {
        return;
    }
    // A bare array without the "entries" wrapper, which is the form that LoadLocalToplist parses.
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (const AppToplistEntryDto& entry : cached->GetEntries())
    {
        entry.AddToJsonNode(*root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    const CString text = Json::CJsonEncoder::Encode(root);
    mPersistence.SaveText(name.mText, text.mText, 0, id);
}
} // namespace Tessun
