/*
 * Combines the library's level, lock, score and friend data into the game's progression service
 * and reports changes through the mediator. Level queries are mostly forwarded; the current level
 * also takes collaboration gates into account, and score updates use it to decide whether to
 * announce an unlock. Top lists and friends' progress are asynchronous: a request stores its
 * requester, and a callback sends the answer there. Every pointer in the parts is tested before
 * use, so the service also works with some of them absent. Parts that are present must outlive it,
 * as the destructor still calls them.
 */
#include "Orvask/Backend/ProgressionService.h"

#include "BrantisBackend/Service/ServiceSupport.h"
#include "Common/UniqueId.h"
#include "Orvask/Backend/Messages/BackendMessages.h"

#include <algorithm>

namespace Orvask::Backend
{
namespace Msg = Messages;

namespace
{
constexpr int kInitialBuckets = 20;
// A lock input of this type carries the id of another lock, which the gate search then looks up.
constexpr int kAndItem = 7;
// An input of this type marks the lock that holds it as a collaboration lock.
constexpr int kCollaborationItem = 2;
} // namespace

// Answers one top list request: copies the rows into a message for the requester, then closes the
// activity. An empty list still reaches the requester, but is broadcast as 3 (failed) rather than
// 2.
void ProgressionServiceToplistListener::OnGetLevelToplist(const Tessun::AppToplistDto& toplist)
{
    Msg::GetTopList message;
    for (const Tessun::AppToplistEntryDto& entry : toplist.GetEntries())
    {
        BrantisBackend::Model::TopListEntry row;
        row.mCoreUserId = entry.GetUserId();
        row.mValue = entry.GetValue();
        message.topList.mEntries.PushBack(row);
    }
    mMediator.SendMessage(0, mRequester, message);
    mMediator.EmitMessage(0, Msg::ActivityStateChanged{toplist.GetEntries().GetSize() == 0 ? 3 : 2});
    mMediator.EmitMessage(0, Msg::ActivityStateChanged{0});
    // Marks the listener as ready for deletion. It does not delete itself, because it is still
    // running inside the callback; GetLevelToplist or the service's destructor does that later.
    mDone = true;
}

ProgressionService::ProgressionService(const ProgressionServiceParts& parts)
    : mParts(parts), mId(Engine::Common::CreateUniqueId()),
      mToplistInvalidations(HashMapHash::Identity<int>, kInitialBuckets, true)
{
    if (mParts.starLevelProxy != nullptr)
        mParts.starLevelProxy->AddListener(this);
    if (mParts.userProgressionProxy != nullptr)
        mParts.userProgressionProxy->AddListener(this);
    // A missing definition for the last available level means the loaded level data does not reach
    // far enough, so a reload is requested.
    if (mParts.starLevels != nullptr && mParts.starLevels->GetLevelDefinition(mParts.lastAvailableLevel) == nullptr &&
        mParts.omniverse != nullptr)
    {
        mParts.omniverse->Reload(true);
    }
}

ProgressionService::~ProgressionService()
{
    // Both listener registrations are undone first, so the proxies cannot report to a service that
    // is being torn down.
    if (mParts.starLevelProxy != nullptr)
        mParts.starLevelProxy->RemoveListener(this);
    if (mParts.userProgressionProxy != nullptr)
        mParts.userProgressionProxy->RemoveListener(this);
    for (ProgressionServiceToplistListener* listener : mToplistListeners)
    {
        // A top list still on its way must not reach a listener that is gone.
        if (!listener->IsDone() && mParts.starLevels != nullptr)
            mParts.starLevels->CancelLevelToplist(*listener);
        delete listener;
    }
}

void ProgressionService::Activity(int state) const
{
    if (mParts.mediator != nullptr)
        mParts.mediator->EmitMessage(mId, Msg::ActivityStateChanged{state});
}

// Sends the outcome, 2 or 3, and then 0, so that listeners see the result before the return to
// idle.
void ProgressionService::EndActivity(bool success) const
{
    Activity(success ? 2 : 3);
    Activity(0);
}

// ---- forwarding -------------------------------------------------------------------------------

const Tessun::CStarLevel* ProgressionService::GetLevel(int level) const
{
    return mParts.starLevels != nullptr ? mParts.starLevels->GetLevel(level) : nullptr;
}

const Tessun::CStarLevelDefinition* ProgressionService::GetLevelDefinition(int level) const
{
    return mParts.starLevels != nullptr ? mParts.starLevels->GetLevelDefinition(level) : nullptr;
}

const CVector<Tessun::CStarLevel>& ProgressionService::GetLevels()
{
    // The method returns a reference, so a temporary empty vector cannot serve as the fallback;
    // the interface's own implementation supplies one instead.
    return mParts.starLevels != nullptr ? mParts.starLevels->GetLevels() : IProgressionService::GetLevels();
}

CVector<Tessun::CStarLevelDefinition> ProgressionService::GetLevelDefinitions() const
{
    return mParts.starLevels != nullptr ? mParts.starLevels->GetLevelDefinitions()
                                        : CVector<Tessun::CStarLevelDefinition>();
}

int ProgressionService::ResolveStars(int level, int score)
{
    return mParts.starLevels != nullptr ? mParts.starLevels->ResolveStars(level, score) : 0;
}

void ProgressionService::InvalidateLevels()
{
    if (mParts.starLevels != nullptr)
        mParts.starLevels->InvalidateLevels();
}

void ProgressionService::WipeProgression()
{
    WipeProgression(0);
}

void ProgressionService::WipeProgression(Morvane::CCoreUserId user)
{
    if (mParts.starLevels != nullptr)
        mParts.starLevels->WipeProgression(user);
}

// ---- the current level and the gates ----------------------------------------------------------

int ProgressionService::GetCurrentLevel()
{
    const CVector<Tessun::CStarLevel>& levels = GetLevels();
    int i = 0;
    // Counts the leading levels that are unlocked and whose predecessor is unlocked and has stars.
    // With four unlocked levels holding 3, 1, 0 and 0 stars, it passes indexes 0, 1 and 2, stops
    // at 3 because index 2 has no stars, and leaves i at 3.
    while (i < levels.GetSize() && !levels[i].locked &&
           !(i >= 1 && (levels[i - 1].locked || levels[i - 1].stars == 0)))
    {
        ++i;
    }
    // With nothing or just the first level reachable there is no earlier level that could have a
    // gate. An empty list gives 0.
    if (i <= 1)
        return i;
    // The gate is looked up on the level before the one reached: with i at 3, level 2 is asked.
    const int gate = GetCollaborationIdForLevel(i - 1);
    const Tessun::CCollaborationContainer* container =
        gate != -1 && mParts.collaborations != nullptr ? mParts.collaborations->GetCollaborationContainer(gate) : nullptr;
    if (container == nullptr)
        return i;
    for (const Tessun::CCollaborationSlot& slot : container->slots)
    {
        // One unfilled slot is enough to keep the gate closed. In the example above, the result
        // drops from 3 to 2.
        if (!slot.filled)
            return i - 1; // in front of a closed gate
    }
    return i;
}

// Follows the locks in two steps: from the level to the locks it feeds, then through their inputs
// that name another lock, until one of those holds a collaboration input. Returns -1 when there is
// no gate.
int ProgressionService::GetCollaborationIdForLevel(int level) const
{
    // The last available level has no gate after it: with 100 as the last, 99 is searched and 100
    // gives -1. Negative levels are rejected before the cast to unsigned below would turn them
    // into huge ids.
    if (level >= mParts.lastAvailableLevel || mParts.locks == nullptr || level < 0)
        return -1;
    for (const Tessun::ILock* lock : mParts.locks->GetLocksForInput(static_cast<unsigned long>(level)))
    {
        if (lock == nullptr)
            continue;
        for (const Tessun::ILockItem* item : lock->GetInputs())
        {
            if (item == nullptr || item->GetType() != kAndItem)
                continue;
            // An input naming a lock that does not exist is skipped.
            const Tessun::ILock* inner = mParts.locks->GetLockById(static_cast<unsigned long>(item->GetId()));
            if (inner == nullptr)
                continue;
            for (const Tessun::ILockItem* input : inner->GetInputs())
            {
                if (input != nullptr && input->GetType() == kCollaborationItem)
                {
                    // The collaboration lock: its first input is the gate's collaboration.
                    return inner->GetInputs()[0]->GetId();
                }
            }
        }
    }
    return -1;
}

// ---- scores -----------------------------------------------------------------------------------

void ProgressionService::UpdateLevelScore(int level, int score)
{
    const Tessun::CStarLevelDefinition* definition = GetLevelDefinition(level);
    // A score below the first star threshold is not stored at all: with a threshold of 1000, 999
    // is dropped and 1000 counts. A level without a definition or thresholds is ignored too.
    if (definition == nullptr || definition->starScores.GetSize() == 0 || score < definition->starScores[0])
        return;
    const Tessun::CStarLevel* next = GetLevel(level + 1);
    if (next == nullptr)
    {
        // The last level: its score is kept, and no level opens.
        UpdateLevel(level, score);
        return;
    }
    // Read before the update, because the update may change the next level's state. Stars on an
    // open next level show that the player has already been there, so no unlock is announced
    // again.
    const bool completedBefore = !next->locked && next->stars != 0;
    UpdateLevel(level, score);
    // Fetched again, since the pointer from before the update may no longer describe the current
    // state.
    next = GetLevel(level + 1);
    if (next == nullptr || next->locked || completedBefore)
        return;
    // The gate check: an open next level is announced only if the player can really get there.
    // After level 5 with an unfilled gate behind it, GetCurrentLevel stays at 5, which is not
    // above 5, and no message is sent.
    if (GetCurrentLevel() > level && mParts.mediator != nullptr)
        mParts.mediator->EmitMessage(mId, Msg::LevelUnlocked{level + 1});
}

void ProgressionService::UpdateLevel(int level, int score)
{
    if (mParts.starLevels == nullptr)
        return;
    const Tessun::CStarLevel* before = GetLevel(level);
    // Copied as a number before the update, so the comparison below does not read a score the
    // update has already changed. An unknown level counts as 0.
    const int oldScore = before != nullptr ? before->score : 0;
    mParts.starLevels->UpdateLevel(level, score, -1);
    const Tessun::CStarLevel* after = GetLevel(level);
    // Reported only when the new score beats the old one: 500 after 500 stays silent, 501 is
    // reported.
    if (oldScore < score && after != nullptr && mParts.levelUpdatedProxy != nullptr)
        mParts.levelUpdatedProxy->OnLevelUpdated(*after);
}

// ---- top lists --------------------------------------------------------------------------------

void ProgressionService::InvalidateLevelToplist(int level)
{
    if (mParts.starLevels != nullptr)
        mParts.starLevels->InvalidateLevelToplist(level);
    // The device clock stands in when no time provider was given, so the moment of invalidation is
    // recorded either way.
    const Morvane::ITimeProvider& time =
        mParts.time != nullptr ? *mParts.time : BrantisBackend::Service::DeviceClock();
    mToplistInvalidations[level] = time.GetSecsSince1970();
}

long long ProgressionService::LastTimeInvalidatedTopList(int level)
{
    return mToplistInvalidations[level];
}

void ProgressionService::GetLevelToplist(int level, unsigned long requester)
{
    Activity(1);
    // Finished listeners are deleted here, outside their own callbacks. Going backwards keeps the
    // remaining indexes valid: removing index 2 shifts just the entries already visited.
    for (int i = mToplistListeners.GetSize() - 1; i >= 0; --i)
    {
        if (mToplistListeners[i]->IsDone())
        {
            delete mToplistListeners[i];
            mToplistListeners.RemoveAt(i);
        }
    }
    if (mParts.mediator == nullptr || mParts.starLevels == nullptr)
        return;
    auto* listener = new ProgressionServiceToplistListener(*mParts.mediator, requester);
    // Stored before the request goes out, so the service already owns the listener if the answer
    // comes back during the call.
    mToplistListeners.PushBack(listener);
    mParts.starLevels->GetLevelToplist(level, *listener);
}

// ---- friends' progression ---------------------------------------------------------------------

void ProgressionService::GetUserProgression(int firstLevel, int lastLevel, unsigned long requester)
{
    // Recorded before the library is called, so an immediate answer finds its requester. There is
    // room for one, so the answer goes to whoever asked last.
    mProgressionRequester = requester;
    mProgressionPending = true;
    Activity(1);
    if (mParts.userProgression != nullptr)
        mParts.userProgression->GetUserProgression(firstLevel, lastLevel);
}

// The player's own progression is ignored; only the friends' entries are copied. The activity is
// closed before the data is sent to the requester.
void ProgressionService::OnGetUserProgression(const Tessun::CUserProgression&,
                                              const CVector<Tessun::CUserProgression>& friends)
{
    EndActivity(true);
    Msg::GetUserProgression message;
    for (const Tessun::CUserProgression& progression : friends)
        message.entries.PushBack({progression.GetUserId(), progression.GetLevelId(), progression.GetTimestamp()});
    if (mParts.mediator != nullptr)
        mParts.mediator->SendMessage(mId, mProgressionRequester, message);
    mProgressionPending = false;
    mProgressionRequester = 0;
}

void ProgressionService::OnGetUserProgressionError()
{
    EndActivity(false);
    Msg::GetUserProgression message;
    // The requester gets the same message type as on success, so it must check this flag before
    // treating an empty list as a result.
    message.failed = true;
    if (mParts.mediator != nullptr)
        mParts.mediator->SendMessage(mId, mProgressionRequester, message);
    mProgressionPending = false;
    mProgressionRequester = 0;
}

// ---- the library's reports --------------------------------------------------------------------

void ProgressionService::OnStarLevelSynchronizationEvent(ESynchronizationEvent event)
{
    switch (event)
    {
    case ESynchronizationEvent_Started:
        Activity(1);
        break;
    case ESynchronizationEvent_Done:
        EndActivity(true);
        break;
    case ESynchronizationEvent_Failed:
        EndActivity(false);
        break;
    default:
        break;
    }
    // Sent for every event, including those the switch leaves alone, and after the activity
    // messages.
    if (mParts.mediator != nullptr)
        mParts.mediator->EmitMessage(mId, Msg::ProgressionUpdated{static_cast<int>(event)});
}

// Users who are not found among the friends are left out, so the result may be shorter than the
// input: three users with one stranger give two ids. Positions therefore do not match the input.
CVector<CString> ProgressionService::FriendIds(const CVector<Morvane::CCoreUserId>& users) const
{
    CVector<CString> ids;
    if (mParts.socialUsers == nullptr)
        return ids;
    for (Morvane::CCoreUserId user : users)
    {
        if (const Morvane::CAppSocialUser* found = mParts.socialUsers->GetFriendById(user))
            ids.PushBack(found->mExternalUserId);
    }
    return ids;
}

void ProgressionService::OnUsersBeaten(int level, const CVector<Morvane::CCoreUserId>& users)
{
    if (mParts.mediator != nullptr)
        mParts.mediator->EmitMessage(mId, Msg::FriendsBeaten{level, FriendIds(users)});
}

void ProgressionService::OnUsersPassed(const CVector<Tessun::CUserProgression>& progressions)
{
    // The message takes its level from the first entry, so an empty list has to be turned away
    // here.
    if (progressions.GetSize() == 0)
        return;
    CVector<Morvane::CCoreUserId> users;
    for (const Tessun::CUserProgression& progression : progressions)
        users.PushBack(progression.GetUserId());
    if (mParts.mediator != nullptr)
        mParts.mediator->EmitMessage(mId, Msg::FriendsPassed{progressions[0].GetLevelId(), FriendIds(users)});
}

// ---- rounds -----------------------------------------------------------------------------------

long long ProgressionService::TrackStartLevel(int level, long long value)
{
    mLastStartLevelId = level;
    if (mParts.gameRounds != nullptr)
        mLastStartTimestamp = mParts.gameRounds->start(level, value);
    // Without a round tracker this is the timestamp already stored, as no new round was started.
    return mLastStartTimestamp;
}

void ProgressionService::TrackEndLevel(int level, int score, int outcome, const char* data)
{
    // The stars are worked out from the score here, so callers do not supply them; without level
    // data they are 0.
    const int stars = ResolveStars(level, score);
    if (mParts.gameRounds != nullptr)
        mParts.gameRounds->end(level, score, stars, outcome, data);
}
} // namespace Orvask::Backend
