/*
 * Builds locks from the "lock" object of the omniverse data, works out whether each is locked, and
 * announces the changes. The provider owns the locks and their items and replaces them all on a
 * reload, so the manager works with ids and looks a lock up again before each test. An update
 * event for a star level, collaboration or deferral leads to the locks that have its id as an
 * input; each is tested, and those whose state changed are announced. That announcement comes back
 * to the manager and carries the change on to locks that depend on other locks.
 */
#include "tessun/lock/LockManager.h"

#include "common/ManagerUtil.h"
#include "core/Log.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/deferral/DeferralManager.h"
#include "tessun/starlevel/StarLevelManager.h"

#include <cstdlib>
#include <cstring>

namespace Tessun
{
namespace
{
bool IsArray(const Json::CJsonNode* node)
{
    return node != nullptr && node->IsType(Json::CJsonNode::TYPE_ARRAY);
}

bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->IsType(Json::CJsonNode::TYPE_OBJECT);
}

int IntegerOf(const Json::CJsonNode* node)
{
    return node != nullptr ? static_cast<int>(node->GetInteger()) : 0;
}

enum class EKind
{
    Unknown,
    Star,
    Collaboration,
    And,
    Deferral,
};

EKind KindOf(const char* name)
{
    if (std::strcmp(name, "starlock") == 0)
        return EKind::Star;
    if (std::strcmp(name, "collaborationlock") == 0)
        return EKind::Collaboration;
    if (std::strcmp(name, "andlock") == 0)
        return EKind::And;
    if (std::strcmp(name, "deferrallock") == 0)
        return EKind::Deferral;
    return EKind::Unknown;
}

// The key of an input object for a kind of lock.
const char* InputKey(EKind kind)
{
    switch (kind)
    {
    case EKind::Star:
        return "starlevel";
    case EKind::Collaboration:
        return "collaboration";
    case EKind::And:
        return "lock";
    // Deferral is the only kind left for this branch, since MakeLock turns unknown kinds away
    // first. MakeInput relies on the same.
    default:
        return "deferral";
    }
}

ILockItem* MakeInput(EKind kind, int id)
{
    switch (kind)
    {
    case EKind::Star:
        return new CStarLevelLockItem(id);
    case EKind::Collaboration:
        return new CCollaborationLockItem(id);
    case EKind::And:
        return new CAndLockItem(id);
    default:
        return new CDeferralLockItem(id);
    }
}

// The item a target object names by its first member, or null for any other name.
ILockItem* MakeTarget(const Json::CJsonNamedNode& member)
{
    const char* name = member.GetName();
    const int id = IntegerOf(member.GetValue());
    if (std::strcmp(name, "starlevel") == 0)
        return new CStarLevelLockItem(id);
    if (std::strcmp(name, "booster") == 0)
        return new CBoosterLockItem(id);
    if (std::strcmp(name, "collaboration") == 0)
        return new CCollaborationLockItem(id);
    if (std::strcmp(name, "deferral") == 0)
        return new CDeferralLockItem(id);
    return nullptr;
}

// The way from an id to a table key. A negative id wraps, so -1 becomes the largest key, and a
// lookup matches only if it converts the id as Build did.
unsigned long KeyOf(int id)
{
    return static_cast<unsigned long>(static_cast<long>(id));
}
} // namespace

// Copies the lists but does not take over the items, which the provider deletes in Clear.
void CLockBase::Init(const CVector<ILockItem*>& inputs, const CVector<ILockItem*>& targets)
{
    mInputs = inputs;
    mTargets = targets;
}

// Compares a fresh answer from IsLockedNow with the stored one. The first call after Reset reports
// a change whatever the answer is; later a change is reported once, to the caller that finds it,
// and then counts as known.
SLockState CLockBase::CalculateState()
{
    // An and-lock asks other locks for their state, so a ring of them leads back here. Answering
    // at once ends the recursion and leaves the stored state for the outer call to set.
    if (mEvaluating)
    {
        ZV_LOG_WARNING("tessun", "lock %d depends on itself; it counts as locked", mId);
        return SLockState{true, false};
    }
    mEvaluating = true;
    const bool locked = IsLockedNow();
    mEvaluating = false;
    if (mHasState && locked == mLocked)
    {
        return SLockState{locked, false};
    }
    mHasState = true;
    mLocked = locked;
    return SLockState{locked, true};
}

// Sends no event, but makes the next CalculateState report a change even if the answer is the same
// as before.
void CLockBase::Reset()
{
    mHasState = false;
    mLocked = false;
}

CStarLevelLock::CStarLevelLock(int id, int requiredStars, const IStarLevelManager& starLevels)
    : CLockBase(id), mRequiredStars(requiredStars), mStarLevels(starLevels)
{
}

// One input level with enough stars opens the lock: with mRequiredStars at 2, levels with 1 and 3
// stars open it. A lock without inputs is open.
bool CStarLevelLock::IsLockedNow()
{
    if (GetInputs().IsEmpty())
    {
        return false;
    }
    // Levels that do not exist are passed over; with none left the lock stays locked.
    for (const ILockItem* input : GetInputs())
    {
        const CStarLevel* level = mStarLevels.GetLevel(input->GetId());
        if (level != nullptr && level->stars >= mRequiredStars)
        {
            return false;
        }
    }
    return true;
}

CAndLock::CAndLock(int id, const ILockProvider& provider) : CLockBase(id), mProvider(provider) {}

// Locked as long as one of the named locks is locked. Ids that have no lock are passed over, and
// no inputs at all means open.
bool CAndLock::IsLockedNow()
{
    for (const ILockItem* input : GetInputs())
    {
        // Looked up on each call, so the order of the entries in the data does not matter and a
        // rebuilt table is seen at once.
        ILock* const* lock = mProvider.GetLocks().Find(KeyOf(input->GetId()));
        if (lock != nullptr && (*lock)->CalculateState().locked)
        {
            return true;
        }
    }
    return false;
}

CLockProvider::CLockProvider(IOmniverseManager& omniverse, const IStarLevelManager& starLevels,
                             const ICollaborationManager& collaborations, const IDeferralManager* deferrals,
                             Morvane::ITimeManager* time)
    : mLocks(HashMapHash::Identity<unsigned long>, 20, true), mOmniverse(omniverse), mStarLevels(starLevels),
      mCollaborations(collaborations), mDeferrals(deferrals), mTime(time)
{
    mOmniverse.AddReloadListener(this);
    Build();
}

CLockProvider::~CLockProvider()
{
    mOmniverse.RemoveReloadListener(this);
    Clear();
}

void CLockProvider::AddProviderListener(IProviderListener* listener)
{
    Util::AddUnique(mListeners, listener);
}

void CLockProvider::RemoveProviderListener(IProviderListener* listener)
{
    Util::RemoveSwap(mListeners, listener);
}

void CLockProvider::OnOmniverseReloaded()
{
    // The new locks must be in place before the listeners are told, as a listener may read the
    // table right away.
    Build();
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnDataReloaded();
    }
}

// Deletes the locks before the items they point to. Pointers to locks or items taken earlier must
// not be used after this.
void CLockProvider::Clear()
{
    for (int i = 0; i < mLocks.GetSize(); ++i)
    {
        delete mLocks.GetValueAt(i);
    }
    mLocks.Clear();
    for (ILockItem* item : mItems)
    {
        delete item;
    }
    mItems.Clear();
}

void CLockProvider::Build()
{
    // Emptied before parsing, so data that cannot be read leaves no locks rather than the old
    // ones.
    Clear();
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Util::ParseOmniverse(mOmniverse, parser);
    if (root == nullptr)
    {
        return;
    }
    const Json::CJsonNode* section = root->GetObjectValue("lock");
    if (!IsObject(section))
    {
        ZV_LOG_WARNING("tessun", "the omniverse has no \"lock\" object; no locks");
        return;
    }
    for (const Json::CJsonNamedNode* member : section->GetObjectMembers())
    {
        if (member == nullptr)
        {
            continue;
        }
        ILock* lock = MakeLock(member->GetName(), member->GetValue());
        if (lock == nullptr)
        {
            continue;
        }
        // For a new id the slot is expected to hold null, on which delete does nothing. The items
        // of a replaced lock stay in mItems until the next Clear.
        ILock*& slot = mLocks[KeyOf(lock->GetId())];
        delete slot; // a later entry with the same id takes the place
        slot = lock;
    }
}

// Turns one entry into a lock, or returns null to skip it. The entry "12": ["starlock", {"stars":
// 2}, [{"starlevel": 5}], [{"booster": 3}]] gives lock 12 with booster 3 as its target, and it
// opens once level 5 has 2 stars.
ILock* CLockProvider::MakeLock(const char* name, const Json::CJsonNode* entry)
{
    // Gives an entry that is not an array a size of 0, so the test for four parts turns it away as
    // well.
    static const CVector<Json::CJsonNode*> kNoParts;
    const CVector<Json::CJsonNode*>& parts = IsArray(entry) ? entry->GetArrayElements() : kNoParts;
    if (parts.GetSize() != 4 || parts[0] == nullptr || !parts[0]->IsType(Json::CJsonNode::TYPE_STRING) ||
        !IsObject(parts[1]) || !IsArray(parts[2]) || !IsArray(parts[3]))
    {
        ZV_LOG_WARNING("tessun", "lock '%s' is not [kind, settings, inputs, targets]; skipped", name);
        return nullptr;
    }
    const EKind kind = KindOf(parts[0]->GetString() != nullptr ? parts[0]->GetString() : "");
    if (kind == EKind::Unknown)
    {
        ZV_LOG_WARNING("tessun", "lock '%s' has the unknown kind '%s'; skipped", name, parts[0]->GetString());
        return nullptr;
    }
    // Checked here because the deferral case further down dereferences both pointers.
    if (kind == EKind::Deferral && (mDeferrals == nullptr || mTime == nullptr))
    {
        ZV_LOG_WARNING("tessun", "lock '%s' is a deferral lock, and there are no deferrals; skipped", name);
        return nullptr;
    }
    // A name that does not begin with a number gives id 0.
    const int id = std::atoi(name);
    CVector<ILockItem*> inputs;
    const char* key = InputKey(kind);
    for (const Json::CJsonNode* input : parts[2]->GetArrayElements())
    {
        // Only the key that fits the kind of lock counts; an input object without it is left out,
        // and the lock is still made.
        const Json::CJsonNode* value = input != nullptr ? input->GetObjectValue(key) : nullptr;
        if (value == nullptr)
        {
            continue;
        }
        ILockItem* item = MakeInput(kind, IntegerOf(value));
        // mItems owns the item, while the list handed to the lock only borrows it.
        mItems.PushBack(item);
        inputs.PushBack(item);
    }
    CVector<ILockItem*> targets;
    for (const Json::CJsonNode* target : parts[3]->GetArrayElements())
    {
        if (!IsObject(target) || target->GetObjectMembers().IsEmpty() || target->GetObjectMembers()[0] == nullptr)
        {
            continue;
        }
        ILockItem* item = MakeTarget(*target->GetObjectMembers()[0]);
        if (item == nullptr)
        {
            continue;
        }
        mItems.PushBack(item);
        targets.PushBack(item);
    }
    ILock* lock = nullptr;
    switch (kind)
    {
    case EKind::Star:
        lock = new CStarLevelLock(id, IntegerOf(parts[1]->GetObjectValue("stars")), mStarLevels);
        break;
    case EKind::Collaboration:
        lock = new CCollaborationLock(id, mCollaborations);
        break;
    case EKind::Deferral:
        lock = new CDeferralLock(id, *mDeferrals, *mTime);
        break;
    default:
        lock = new CAndLock(id, *this);
        break;
    }
    lock->Init(inputs, targets);
    return lock;
}

CLockManager::CLockManager(ILockProvider& provider, ILockEventListener* listener) : mProvider(provider)
{
    // Each Add in this constructor has its Remove in the destructor. The two must stay in step, or
    // an event would call a manager that no longer exists.
    CLockEvents::LockItemChanged.Add(this, &CLockManager::OnLockItemChanged);
    CLockEvents::LockStateChanged.Add(this, &CLockManager::OnLockStateChanged);
    CTessunEvents::InternalStateChanged.Add(this, &CLockManager::OnInternalStateChanged);
    CCollaborationEvents::CollaborationUpdated.Add(this, &CLockManager::OnCollaborationUpdated);
    CDeferralEvents::DeferralUpdated.Add(this, &CLockManager::OnDeferralUpdated);
    CStarLevelEvents::StarLevelUpdated.Add(this, &CLockManager::OnStarLevelUpdated);
    CStarLevelEvents::StarLevelProgressionWiped.Add(this, &CLockManager::OnStarLevelProgressionWiped);
    mProvider.AddProviderListener(this);
    if (listener != nullptr)
    {
        mListeners.PushBack(listener);
    }
}

CLockManager::~CLockManager()
{
    CLockEvents::LockItemChanged.Remove(this);
    CLockEvents::LockStateChanged.Remove(this);
    CTessunEvents::InternalStateChanged.Remove(this);
    CCollaborationEvents::CollaborationUpdated.Remove(this);
    CDeferralEvents::DeferralUpdated.Remove(this);
    CStarLevelEvents::StarLevelUpdated.Remove(this);
    CStarLevelEvents::StarLevelProgressionWiped.Remove(this);
    mProvider.RemoveProviderListener(this);
}

void CLockManager::Initialize()
{
    // By id, not by pointer: a handler that reloads the omniverse replaces every lock.
    const LockTable& locks = mProvider.GetLocks();
    CVector<unsigned long> ids;
    for (int i = 0; i < locks.GetSize(); ++i)
    {
        ids.PushBack(locks.GetKeyAt(i));
    }
    for (unsigned long id : ids)
    {
        TestLock(id);
    }
}

ILock* CLockManager::GetLockById(unsigned long id) const
{
    ILock* const* lock = mProvider.GetLocks().Find(id);
    return lock != nullptr ? *lock : nullptr;
}

namespace
{
// Matches by id alone and not by the type of the item, so id 5 finds locks on star level 5 and on
// collaboration 5 alike. A lock is listed once per matching item. Such extra tests send no event
// by themselves, because TestLock stays silent when the state is unchanged.
CVector<ILock*> LocksWithItem(const LockTable& locks, unsigned long id, bool inputs)
{
    CVector<ILock*> found;
    for (int i = 0; i < locks.GetSize(); ++i)
    {
        ILock* lock = locks.GetValueAt(i);
        for (const ILockItem* item : inputs ? lock->GetInputs() : lock->GetTargets())
        {
            if (KeyOf(item->GetId()) == id)
            {
                found.PushBack(lock);
            }
        }
    }
    return found;
}
} // namespace

CVector<ILock*> CLockManager::GetLocksForInput(unsigned long id) const
{
    return LocksWithItem(mProvider.GetLocks(), id, true);
}

CVector<ILock*> CLockManager::GetLocksForTarget(unsigned long id) const
{
    return LocksWithItem(mProvider.GetLocks(), id, false);
}

// Evaluates one lock and, only if its state changed, announces the new state for each target and
// then the id of the lock. At each step the global event goes out before the listeners of this
// manager are called. An unknown id is ignored.
void CLockManager::TestLock(unsigned long id) const
{
    ILock* lock = GetLockById(id);
    if (lock == nullptr)
    {
        return;
    }
    const SLockState state = lock->CalculateState();
    if (!state.changed)
    {
        return;
    }
    const int lockId = lock->GetId();
    // The targets as they are now: the handlers may go on to test other locks, never to change this
    // lock's lists.
    const CVector<ILockItem*> targets = lock->GetTargets();
    // A copy, so that handlers may add or remove listeners while the loops run; such a change
    // counts from the next TestLock on.
    const CVector<ILockEventListener*> listeners = mListeners;
    for (ILockItem* target : targets)
    {
        const SLockStateChangedContent content{target, state.locked};
        CLockEvents::LockStateChanged.Emit(content);
        for (ILockEventListener* listener : listeners)
        {
            listener->OnLockStateChanged(content);
        }
    }
    // This comes back to OnLockItemChanged, which tests the locks that have this one as an input.
    // If and-lock 9 needs locks 3 and 4, and 4 is already open, the opening of 3 leads to a test
    // of 9, which then opens too. The chain ends where a state stays the same.
    CLockEvents::LockItemChanged.Emit(lockId);
    for (ILockEventListener* listener : listeners)
    {
        listener->OnLockItemChanged(lockId);
    }
}

// Null is ignored, and a listener that is added twice is told twice.
void CLockManager::AddLockEventListener(ILockEventListener* listener)
{
    if (listener != nullptr)
    {
        mListeners.PushBack(listener);
    }
}

void CLockManager::RemoveLockEventListener(ILockEventListener* listener)
{
    Util::RemoveKeepOrder(mListeners, listener);
}

void CLockManager::TestLocksForInput(unsigned long id) const
{
    // The ids are gathered before the first test, because a handler may replace the locks and
    // leave the found pointers dangling.
    CVector<unsigned long> ids;
    for (const ILock* lock : GetLocksForInput(id))
    {
        ids.PushBack(KeyOf(lock->GetId()));
    }
    for (unsigned long lockId : ids)
    {
        TestLock(lockId);
    }
}

// Only forgets the stored states. No event goes out until a lock is tested again, and that test
// then reports a change.
void CLockManager::ResetAll()
{
    const LockTable& locks = mProvider.GetLocks();
    for (int i = 0; i < locks.GetSize(); ++i)
    {
        locks.GetValueAt(i)->Reset();
    }
}

bool CLockManager::OnLockItemChanged(int id)
{
    TestLocksForInput(KeyOf(id));
    return true;
}

bool CLockManager::OnLockStateChanged(SLockStateChangedContent content)
{
    // Only a target that is itself a lock is tested here; for other items this handler does
    // nothing.
    if (content.item != nullptr && content.item->GetType() == ILock::kItemType)
    {
        TestLock(KeyOf(content.item->GetId()));
    }
    return true;
}

bool CLockManager::OnInternalStateChanged(const SInternalStateChangedContent& content)
{
    if (content.kind == 0)
    {
        ResetAll();
    }
    return true;
}

bool CLockManager::OnCollaborationUpdated(int id)
{
    TestLocksForInput(KeyOf(id));
    return true;
}

bool CLockManager::OnDeferralUpdated(int id)
{
    TestLocksForInput(KeyOf(id));
    return true;
}

bool CLockManager::OnStarLevelUpdated(const SStarLevelUpdateContent& content)
{
    TestLocksForInput(KeyOf(content.levelId));
    return true;
}

bool CLockManager::OnStarLevelProgressionWiped(bool)
{
    // Nothing is tested at this point: the locks take up the wiped progress when they are next
    // asked for their state.
    ResetAll();
    return true;
}
} // namespace Tessun
