/*
 * Tracks which friends, or purchases, have filled the slots of each collaboration, and keeps that
 * in step with the server. A fill is saved locally, noted in a second map of pending containers
 * and sent; the pending entry goes only when the server confirms exactly those slots.
 * ForceSyncWithServer sends what is pending and fetches the server's containers, whose fills are
 * merged into slots still empty here. A generation number, raised when the account state is
 * replaced, marks answers to older requests as out of date. Listeners may change the maps, so data
 * needed after a notification is copied or looked up again.
 */
#include "tessun/collaboration/CollaborationManager.h"

#include "common/ManagerUtil.h"
#include "core/CJsonEncoder.h"
#include "core/Log.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/IVelkConnectionManager.h"

#include <cstdlib>

namespace Tessun
{
const char* const CCollaborationManager::mFilenameContainers = "collaboration-containers.dat";
const char* const CCollaborationManager::mFilenamePendingSyncs = "collaboration-pending-syncronizations.dat";

namespace
{
// A gate needs a handful of friends; a definition asking for more slots than this is content gone
// wrong and gets this many.
constexpr int kMaxSlots = 100;

bool HoldsFriend(const CVector<CCollaborationSlot>& slots, Morvane::CCoreUserId friendId)
{
    for (const CCollaborationSlot& slot : slots)
    {
        // Only filled slots count: an empty one may carry a friend id that means nothing.
        if (slot.filled && slot.friendId == friendId)
        {
            return true;
        }
    }
    return false;
}

// True for a container without slots too. Such a container does not lock anything, and a merge
// into it does not announce an unlock.
bool IsFull(const CVector<CCollaborationSlot>& slots)
{
    for (const CCollaborationSlot& slot : slots)
    {
        if (!slot.filled)
        {
            return false;
        }
    }
    return true;
}

// Fills the empty slots of target from the filled slots of source, in order, with a cursor on source
// that only moves forward: a friend's slot is taken only when target does not hold that friend yet,
// a bought slot (friend id 0 or less) unless target holds the same purchase (bought slots carry
// their index, so the server's copy of a local purchase names the same id). True when a slot was
// taken.
bool MergeSlots(CVector<CCollaborationSlot>& target, const CVector<CCollaborationSlot>& source)
{
    // With target [7, empty, empty] and source [9, 7, 4], the first gap takes 9, then 7 is passed
    // over as already held and the second gap takes 4, giving [7, 9, 4]. Filled slots of target
    // are not touched and target does not grow, so fills beyond its gaps are dropped.
    bool changed = false;
    int cursor = 0;
    for (int i = 0; i < target.GetSize() && cursor < source.GetSize(); ++i)
    {
        if (target[i].filled)
        {
            continue;
        }
        while (cursor < source.GetSize())
        {
            // The cursor moves on even when the slot is refused. Going back would gain nothing, as
            // target only gains friends and a refused slot would be refused again.
            const CCollaborationSlot slot = source[cursor++];
            if (slot.filled && (slot.friendId == 0 || !HoldsFriend(target, slot.friendId)))
            {
                target[i] = slot;
                changed = true;
                break;
            }
        }
    }
    return changed;
}

// Compares by position, so the same friends in another order count as different. For a pending
// container this errs towards sending it again.
bool SameSlots(const CVector<CCollaborationSlot>& a, const CVector<CCollaborationSlot>& b)
{
    if (a.GetSize() != b.GetSize())
    {
        return false;
    }
    for (int i = 0; i < a.GetSize(); ++i)
    {
        if (!(a[i] == b[i]))
        {
            return false;
        }
    }
    return true;
}

AppCollaborationContainerDto ToDto(const CCollaborationContainer& container)
{
    CVector<AppCollaborationSlotDto> slots;
    for (const CCollaborationSlot& slot : container.slots)
    {
        slots.PushBack(AppCollaborationSlotDto(slot.filled, slot.friendId));
    }
    AppCollaborationContainerDto dto;
    dto.Initialize(container.id, slots);
    return dto;
}
} // namespace

CCollaborationProvider::CCollaborationProvider(IOmniverseManager& omniverse) : mOmniverse(omniverse)
{
    Read();
    mOmniverse.AddReloadListener(this);
}

CCollaborationProvider::~CCollaborationProvider()
{
    mOmniverse.RemoveReloadListener(this);
}

void CCollaborationProvider::AddProviderListener(IProviderListener* listener)
{
    Util::AddUnique(mListeners, listener);
}

void CCollaborationProvider::RemoveProviderListener(IProviderListener* listener)
{
    Util::RemoveSwap(mListeners, listener);
}

// The definitions are renewed before the listeners run, so that they find the new ones when they
// ask the provider.
void CCollaborationProvider::OnOmniverseReloaded()
{
    Read();
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnDataReloaded();
    }
}

void CCollaborationProvider::Read()
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Util::ParseOmniverse(mOmniverse, parser);
    const Json::CJsonNode* section = root != nullptr ? root->GetObjectValue("collaboration") : nullptr;
    // Without a "collaboration" object the definitions read before stay in force.
    if (section == nullptr || !section->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return;
    }
    mDefinitions.Clear();
    for (const Json::CJsonNamedNode* member : section->GetObjectMembers())
    {
        if (member == nullptr)
        {
            continue;
        }
        const Json::CJsonNode* count = member->GetValue();
        // The member name is the id and its value the number of slots, so "12": 3 defines
        // container 12 with three slots. A name that does not start with a number gives id 0.
        mDefinitions.PushBack(SCollaborationContainerDefinition{
            std::atoi(member->GetName()), count != nullptr ? static_cast<int>(count->GetInteger()) : 0});
    }
}

// Only registers for events and loads nothing: the maps stay empty until Reset runs, for instance
// on a state change of kind 0. Until then AddFriendCollaboration finds no container and does
// nothing.
CCollaborationManager::CCollaborationManager(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                             ICollaborationProvider& provider,
                                             Morvane::IPersistenceManager& persistence,
                                             Morvane::ICoreUserIdProvider& coreUserIds,
                                             ICollaborationManagerListener& listener)
    : mRpc(rpc), mCoreUserIds(coreUserIds), mProvider(provider), mApi(init), mPersistence(persistence),
      mContainers(HashMapHash::Identity<int>, 20, true), mPending(HashMapHash::Identity<int>, 20, true),
      mListener(listener)
{
    CTessunEvents::InternalStateChanged.Add(this, &CCollaborationManager::OnInternalStateChanged);
    CTessunEvents::SocialNetworkConnected.Add(this, &CCollaborationManager::OnSocialNetworkConnected);
    mProvider.AddProviderListener(this);
}

CCollaborationManager::~CCollaborationManager()
{
    CTessunEvents::InternalStateChanged.Remove(this);
    CTessunEvents::SocialNetworkConnected.Remove(this);
    mProvider.RemoveProviderListener(this);
}

// Rebuilds both maps for the current user: first a container with empty slots for each definition,
// then the saved containers over them. The clearing matters because Load only adds and replaces,
// and would leave another user's entries in place.
void CCollaborationManager::Reset()
{
    mContainers.Clear();
    mPending.Clear();
    for (const SCollaborationContainerDefinition& definition : mProvider.GetCollaborationContainerDefinitions())
    {
        // A count of -3 becomes 0 and one of 250 becomes 100; only the upper limit is worth a
        // warning.
        int count = definition.slotCount < 0 ? 0 : definition.slotCount;
        if (count > kMaxSlots)
        {
            ZV_LOG_WARNING("tessun", "collaboration %d asks for %d slots; it gets %d", definition.id, count,
                           kMaxSlots);
            count = kMaxSlots;
        }
        CCollaborationContainer& container = mContainers[definition.id];
        container.id = definition.id;
        container.slots.Clear();
        for (int i = 0; i < count; ++i)
        {
            container.slots.PushBack(CCollaborationSlot{});
        }
    }
    // Comes after the definitions, so a saved container replaces the empty one with its id,
    // including its number of slots.
    Load(mFilenameContainers, mContainers);
    Load(mFilenamePendingSyncs, mPending);
}

void CCollaborationManager::Load(const char* name, CollaborationContainers& map)
{
    CString text;
    const Morvane::CCoreUserId user = mCoreUserIds.GetCoreUserId();
    // A missing or empty file means nothing has been stored yet, and the map stays as the caller
    // prepared it.
    if (!mPersistence.LoadText(name, text, user) || text.GetSize() == 0)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Util::ParseText(text, parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        // Kept beside the file for a look later; the next write replaces the file itself.
        ZV_LOG_WARNING("tessun", "%s is not an array of containers; not read", name);
        (void)Morvane::StateFiles::SetAside(mPersistence, name, text, user);
        return;
    }
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        AppCollaborationContainerDto stored;
        stored.FromJsonObject(element);
        // Creates the entry when the id has no definition, so saved progress is kept even for a
        // collaboration the current data does not name.
        CCollaborationContainer& container = map[stored.GetId()];
        container.id = stored.GetId();
        container.slots.Clear();
        for (const AppCollaborationSlotDto& slot : stored.GetSlots())
        {
            container.slots.PushBack(CCollaborationSlot{slot.GetFriendId(), slot.IsFilled()});
        }
    }
}

// Writes one array of containers, the form Load insists on, under the id of the user current at
// this moment. It must therefore run before the user changes.
void CCollaborationManager::Save(const char* name, const CollaborationContainers& map) const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (const auto& entry : map)
    {
        ToDto(entry.value).AddToJsonNode(*root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    const CString text = Json::CJsonEncoder::Encode(root);
    mPersistence.SaveText(name, text.mText != nullptr ? text.mText : "[]", 0, mCoreUserIds.GetCoreUserId());
}

// Puts a friend, or a purchase when the id is -1, into the first empty slot, then saves, sends and
// announces it. An unknown container, a friend already in it or a container with no gap left ends
// the call without any effect.
void CCollaborationManager::AddFriendCollaboration(int id, Morvane::CCoreUserId friendId)
{
    CCollaborationContainer* container = mContainers.Find(id);
    if (container == nullptr)
    {
        return;
    }
    const bool purchase = friendId == -1;
    // Purchases skip this check. The first slot, when bought, holds -1 itself, so a later purchase
    // would be taken for a friend already present.
    if (!purchase && HoldsFriend(container->slots, friendId))
    {
        return;
    }
    int index = 0;
    while (index < container->slots.GetSize() && container->slots[index].filled)
    {
        ++index;
    }
    if (index == container->slots.GetSize())
    {
        return;
    }
    // A purchase is stored as minus the slot's position counted from 1: slot 0 gives -1 and slot 2
    // gives -3. Purchases in one container thus have different ids, and MergeSlots can recognise
    // each when the server sends it back.
    container->slots[index] = CCollaborationSlot{purchase ? -(index + 1) : friendId, true};
    Save(mFilenameContainers, mContainers);
    // A copy, because SynchronizeContainer may call the listener before it has finished with the
    // container, and the pointer into the map may not outlast that.
    const CCollaborationContainer filled = *container;
    SynchronizeContainer(filled);
    CCollaborationEvents::CollaborationUpdated.Emit(id);
    // Looked up again: a handler may have changed the containers.
    container = mContainers.Find(id);
    if (container != nullptr && IsFull(container->slots))
    {
        mListener.OnCollaborationUnlocked(*container);
    }
}

bool CCollaborationManager::HasFriendCollaboration(int id, Morvane::CCoreUserId friendId) const
{
    const CCollaborationContainer* container = mContainers.Find(id);
    return container != nullptr && HoldsFriend(container->slots, friendId);
}

// Records a container as pending and sends it. The pending map is saved before the request goes
// out, so a fill whose answer does not arrive is still on file and leaves with a later
// ForceSyncWithServer.
void CCollaborationManager::SynchronizeContainer(const CCollaborationContainer& container)
{
    // Asked before the new request is recorded, so that Started marks the step from no traffic to
    // some and is not repeated for a request that overlaps others.
    if (Idle())
    {
        mListener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::ESynchronizationEvent_Started);
    }
    CCollaborationContainer* pending = mPending.Find(container.id);
    if (pending == nullptr)
    {
        // A new record starts as the container itself, so that every fill it holds goes out again
        // should this request fail.
        mPending[container.id] = container;
    }
    else
    {
        // Adds only the new fills: pending [7, empty] and container [7, 9] make [7, 9].
        MergeSlots(pending->slots, container.slots);
    }
    Save(mFilenamePendingSyncs, mPending);
    CVector<CCollaborationContainer> one;
    one.PushBack(container);
    SendSynchronization(one);
}

// Sends the containers in one request and remembers what was sent and in which generation. The
// answer carries nothing but the request id, so this record is the only way to know what the
// server has confirmed.
void CCollaborationManager::SendSynchronization(const CVector<CCollaborationContainer>& containers)
{
    CVector<AppCollaborationContainerDto> records;
    for (const CCollaborationContainer& container : containers)
    {
        records.PushBack(ToDto(container));
    }
    SSynchronization synchronization;
    synchronization.requestId = mApi.synchronizeCollaborationContainers(mRpc, records, *this);
    synchronization.sent = containers;
    synchronization.generation = mGeneration;
    mSynchronizations.PushBack(synchronization);
}

// Hands over what is pending and then asks for the server's state, in that order, so that local
// fills go out ahead of the fetch. The fetch is made even when nothing is pending.
void CCollaborationManager::ForceSyncWithServer()
{
    if (Idle())
    {
        mListener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::ESynchronizationEvent_Started);
    }
    if (!mPending.IsEmpty())
    {
        CVector<CCollaborationContainer> pending;
        for (const auto& entry : mPending)
        {
            // All pending containers travel in a single request, so they are confirmed or fail
            // together. They stay in the map until then.
            pending.PushBack(entry.value);
        }
        SendSynchronization(pending);
    }
    CVector<int> ids;
    for (const auto& entry : mContainers)
    {
        ids.PushBack(entry.key);
    }
    mFetches.PushBack(SFetch{mApi.getCollaborationContainers(mRpc, ids, *this), mGeneration});
}

// Clears the stored collaborations of a user. The files are emptied before Reset, which would
// otherwise load the old containers straight back if that user is the current one.
void CCollaborationManager::RemoveLocalCollaborations(Morvane::CCoreUserId user)
{
    mPersistence.SaveText(mFilenameContainers, "[]", 0, user);
    mPersistence.SaveText(mFilenamePendingSyncs, "[]", 0, user);
    // Requests still on their way belong to the state being removed; with the number raised, their
    // answers no longer change the maps.
    ++mGeneration;
    Reset();
}

void CCollaborationManager::onSynchronizeCollaborationContainersSuccess(int requestId)
{
    int index = 0;
    while (index < mSynchronizations.GetSize() && mSynchronizations[index].requestId != requestId)
    {
        ++index;
    }
    if (index == mSynchronizations.GetSize())
    {
        return;
    }
    // Copied before the entry is removed, because the slots that were sent are still needed for
    // the comparison below.
    const SSynchronization done = mSynchronizations[index];
    // Removed whatever its generation, so that an outdated request does not keep the manager from
    // becoming idle.
    mSynchronizations.RemoveAt(index);
    if (done.generation == mGeneration)
    {
        // Only what the server now holds as it is here leaves: a fill made since goes out again.
        for (const CCollaborationContainer& sent : done.sent)
        {
            const CCollaborationContainer* pending = mPending.Find(sent.id);
            // Say [7, empty] was sent and 9 was added before the answer: pending is now [7, 9],
            // differs and stays. The request that carried [7, 9] removes it when its own answer
            // comes.
            if (pending != nullptr && SameSlots(pending->slots, sent.slots))
            {
                mPending.Remove(sent.id);
            }
        }
        Save(mFilenamePendingSyncs, mPending);
    }
    if (Idle())
    {
        mListener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::ESynchronizationEvent_Done);
    }
}

// The pending entries are left alone, which is what makes a later retry possible. Failed is
// reported at once, even while other requests are still out; an unknown id is ignored.
void CCollaborationManager::onSynchronizeCollaborationContainersFailed(int requestId, const Morvane::SRpcError&)
{
    for (int i = 0; i < mSynchronizations.GetSize(); ++i)
    {
        if (mSynchronizations[i].requestId == requestId)
        {
            mSynchronizations.RemoveAt(i);
            mListener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::ESynchronizationEvent_Failed);
            return;
        }
    }
}

void CCollaborationManager::onGetCollaborationContainersSuccess(
    int requestId, const CVector<AppCollaborationContainerDto>& containers)
{
    int index = 0;
    while (index < mFetches.GetSize() && mFetches[index].requestId != requestId)
    {
        ++index;
    }
    if (index == mFetches.GetSize())
    {
        return;
    }
    // Read before the entry is removed on the next line, as the generation goes with it.
    const bool current = mFetches[index].generation == mGeneration;
    mFetches.RemoveAt(index);
    // An answer for the account that was active before is not merged into this one's containers.
    for (int i = 0; current && i < containers.GetSize(); ++i)
    {
        const AppCollaborationContainerDto& record = containers[i];
        CVector<CCollaborationSlot> slots;
        for (const AppCollaborationSlotDto& slot : record.GetSlots())
        {
            // An empty slot is passed on as a default one, so a friend id sent along with it does
            // not get in.
            slots.PushBack(slot.IsFilled() ? CCollaborationSlot{slot.GetFriendId(), true} : CCollaborationSlot{});
        }
        CCollaborationContainer& container = mContainers[record.GetId()];
        // Taken before the merge, since the unlock below is for the step from not full to full. A
        // container that was full already is not announced again.
        const bool hadEmptySlot = !IsFull(container.slots);
        bool changed = container.id != record.GetId();
        container.id = record.GetId();
        // Local fills win: [7, empty, empty] here and [9, 7, empty] on the server give [7, 9,
        // empty]. The merge stands on the left of the or because it must run even when changed is
        // already true.
        changed = MergeSlots(container.slots, slots) || changed;
        if (!changed)
        {
            continue;
        }
        // A copy again, as the listener and the event handlers may change the map that the
        // reference points into.
        const CCollaborationContainer updated = container;
        if (hadEmptySlot && IsFull(updated.slots))
        {
            mListener.OnCollaborationUnlocked(updated);
        }
        CCollaborationEvents::CollaborationUpdated.Emit(updated.id);
    }
    if (Idle())
    {
        mListener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::ESynchronizationEvent_Done);
    }
    // The merged containers are written once, after the whole answer. An outdated answer merged
    // nothing and so leaves the file alone.
    if (current)
    {
        Save(mFilenameContainers, mContainers);
    }
}

// The containers stay as they are and nothing is asked again here; the next ForceSyncWithServer
// makes a new fetch.
void CCollaborationManager::onGetCollaborationContainersFailed(int requestId, const Morvane::SRpcError&)
{
    for (int i = 0; i < mFetches.GetSize(); ++i)
    {
        if (mFetches[i].requestId == requestId)
        {
            mFetches.RemoveAt(i);
            mListener.OnCollaborationSynchronizationEvent(ICollaborationManagerListener::ESynchronizationEvent_Failed);
            return;
        }
    }
}

bool CCollaborationManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.kind == 1)
    {
        // On kind 1 every container becomes pending, not just those with unconfirmed fills, so the
        // next forced synchronization offers the server the complete local state.
        mPending.Clear();
        for (const auto& entry : mContainers)
        {
            mPending[entry.key] = entry.value;
        }
        Save(mFilenameContainers, mContainers);
        Save(mFilenamePendingSyncs, mPending);
    }
    else if (content.kind == 0)
    {
        // On kind 0 the number rises before the maps are reloaded, so that answers to requests of
        // the former state are not merged into the new one.
        ++mGeneration;
        Reset();
    }
    return true;
}

bool CCollaborationManager::OnSocialNetworkConnected(SSocialNetworkConnectedContent&)
{
    ForceSyncWithServer();
    return true;
}

CCollaborationLock::CCollaborationLock(int id, const ICollaborationManager& collaborations)
    : CLockBase(id), mCollaborations(collaborations)
{
}

// Locked while at least one of its collaborations still has an empty slot. An input whose
// container is unknown does not hold the lock, and neither does a container without slots, since
// IsFull is true for it; a lock with no inputs is open.
bool CCollaborationLock::IsLockedNow()
{
    for (const ILockItem* input : GetInputs())
    {
        const CCollaborationContainer* container = mCollaborations.GetCollaborationContainer(input->GetId());
        if (container != nullptr && !IsFull(container->slots))
        {
            return true;
        }
    }
    return false;
}
} // namespace Tessun
