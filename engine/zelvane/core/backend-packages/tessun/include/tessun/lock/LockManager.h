#pragma once

// Locks decide which levels, boosters and collaborations are open. A lock looks at its inputs and
// opens or closes its targets; the table of locks comes from the omniverse's "lock" section. The
// lock manager tests a lock again whenever one of its inputs changes and, when its state flips,
// announces the new state of each target on CLockEvents::LockStateChanged.

#include "core/CHashMap.h"
#include "core/CVector.h"
#include "tessun/IBaseManager.h"
#include "tessun/Omniverse.h"
#include "tessun/TessunEvents.h"

namespace Morvane
{
class ITimeManager;
}

namespace Tessun
{
class IStarLevelManager;
class ICollaborationManager;
class IDeferralManager;

// An item of a lock with its one id; Type is what GetType reports.
template <int Type> class CTypedLockItem : public ILockItem
{
public:
    static constexpr int kType = Type;
    explicit CTypedLockItem(int id) : mId(id) {}
    int GetType() const override { return Type; }
    int GetId() const override { return mId; }

private:
    int mId;
};

class CStarLevelLockItem final : public CTypedLockItem<0> // a level id
{
public:
    using CTypedLockItem::CTypedLockItem;
};
class CCollaborationLockItem final : public CTypedLockItem<2> // a collaboration id
{
public:
    using CTypedLockItem::CTypedLockItem;
};
class CBoosterLockItem final : public CTypedLockItem<3> // a booster item type
{
public:
    using CTypedLockItem::CTypedLockItem;
};
class CAndLockItem final : public CTypedLockItem<7> // the id of another lock, as an AND lock's input
{
public:
    using CTypedLockItem::CTypedLockItem;
};
class CDeferralLockItem final : public CTypedLockItem<8> // a deferral id
{
public:
    using CTypedLockItem::CTypedLockItem;
};

struct SLockState
{
    bool locked = false;
    bool changed = false;
};

class ILock : public ILockItem
{
public:
    static constexpr int kItemType = 6;
    int GetType() const override { return kItemType; }
    // Copies both lists; the items are not owned.
    virtual void Init(const CVector<ILockItem*>& inputs, const CVector<ILockItem*>& targets) = 0;
    // The state now, and whether it differs from the state last reported (always after a Reset).
    virtual SLockState CalculateState() = 0;
    virtual const CVector<ILockItem*>& GetInputs() const = 0;
    virtual const CVector<ILockItem*>& GetTargets() const = 0;
    // Forgets the state last reported.
    virtual void Reset() = 0;
};

// What every kind of lock shares: id, inputs, targets and the state last reported. A kind only
// says whether it is locked now.
class CLockBase : public ILock
{
public:
    explicit CLockBase(int id) : mId(id) {}
    int GetId() const override { return mId; }
    void Init(const CVector<ILockItem*>& inputs, const CVector<ILockItem*>& targets) override;
    SLockState CalculateState() final;
    const CVector<ILockItem*>& GetInputs() const override { return mInputs; }
    const CVector<ILockItem*>& GetTargets() const override { return mTargets; }
    void Reset() override;

protected:
    virtual bool IsLockedNow() = 0;

private:
    int mId;
    CVector<ILockItem*> mInputs;
    CVector<ILockItem*> mTargets;
    bool mHasState = false;
    bool mLocked = false;
    // Set while this lock is being worked out: a lock that reaches itself again through its inputs
    // counts as locked there, so a cycle in the table can never recurse without end.
    bool mEvaluating = false;
};

using LockTable = CHashMap<unsigned long, ILock*>;

class ILockProvider
{
public:
    virtual ~ILockProvider() = default;
    virtual const LockTable& GetLocks() const = 0;
    virtual void AddProviderListener(IProviderListener* listener) = 0;
    virtual void RemoveProviderListener(IProviderListener* listener) = 0;
};

class ILockProviderFactory
{
public:
    virtual ~ILockProviderFactory() = default;
    virtual ILockProvider* CreateProvider(IOmniverseManager& omniverse, const IStarLevelManager& starLevels,
                                          const ICollaborationManager& collaborations,
                                          const IDeferralManager* deferrals, Morvane::ITimeManager* time) = 0;
};

// Locked until one of its input levels has at least the required stars; open without inputs, locked
// when none of its input levels exists.
class CStarLevelLock final : public CLockBase
{
public:
    CStarLevelLock(int id, int requiredStars, const IStarLevelManager& starLevels);

private:
    bool IsLockedNow() override;

    int mRequiredStars;
    const IStarLevelManager& mStarLevels;
};

// Open when every input lock that exists is open; the input locks are worked out in order up to the
// first locked one.
class CAndLock final : public CLockBase
{
public:
    CAndLock(int id, const ILockProvider& provider);

private:
    bool IsLockedNow() override;

    const ILockProvider& mProvider;
};

// Builds one lock per entry of the omniverse's "lock" section: the member's name is the lock id, its
// value [kind, settings, inputs, targets]. An entry of another shape is skipped with a log line, so
// is a deferral lock when the library is built without deferrals or without a time manager. Owns
// the locks and every item made for them.
class CLockProvider final : public ILockProvider, public IOmniverseManager::IReloadListener
{
public:
    CLockProvider(IOmniverseManager& omniverse, const IStarLevelManager& starLevels,
                  const ICollaborationManager& collaborations, const IDeferralManager* deferrals,
                  Morvane::ITimeManager* time);
    ~CLockProvider() override;
    CLockProvider(const CLockProvider&) = delete;
    CLockProvider& operator=(const CLockProvider&) = delete;

    const LockTable& GetLocks() const override { return mLocks; }
    void AddProviderListener(IProviderListener* listener) override;
    void RemoveProviderListener(IProviderListener* listener) override;
    // Rebuilds the table, then tells every provider listener.
    void OnOmniverseReloaded() override;

private:
    void Build();
    void Clear();
    // The lock of one entry with its items, or null (logged) when the entry is not one.
    ILock* MakeLock(const char* name, const Json::CJsonNode* entry);

    LockTable mLocks;
    IOmniverseManager& mOmniverse;
    const IStarLevelManager& mStarLevels;
    const ICollaborationManager& mCollaborations;
    const IDeferralManager* mDeferrals;
    Morvane::ITimeManager* mTime;
    CVector<ILockItem*> mItems;
    CVector<IProviderListener*> mListeners;
};

// Told of every lock whose state changed and of each of its targets.
class ILockEventListener
{
public:
    virtual ~ILockEventListener() = default;
    virtual void OnLockItemChanged(int lockId) = 0;
    virtual void OnLockStateChanged(const SLockStateChangedContent& content) = 0;
};

class ILockManager : public IBaseManager
{
public:
    virtual ILock* GetLockById(unsigned long id) const = 0;
    // Every lock with an input (targets: a target) whose id is id, whatever the item's type, in table
    // order; a lock is listed once per matching item.
    virtual CVector<ILock*> GetLocksForInput(unsigned long id) const = 0;
    virtual CVector<ILock*> GetLocksForTarget(unsigned long id) const = 0;
    // Works the lock out; when its state changed, announces each target and then the lock itself.
    virtual void TestLock(unsigned long id) const = 0;
    virtual const LockTable& GetLocks() const = 0;
    virtual void AddLockEventListener(ILockEventListener* listener) = 0;
    virtual void RemoveLockEventListener(ILockEventListener* listener) = 0;
    virtual void OnDataReloaded() = 0;
};

class CLockManager final : public ILockManager, public IProviderListener
{
public:
    CLockManager(ILockProvider& provider, ILockEventListener* listener);
    ~CLockManager() override;
    CLockManager(const CLockManager&) = delete;
    CLockManager& operator=(const CLockManager&) = delete;

    // Tests every lock in table order.
    void Initialize() override;
    ILock* GetLockById(unsigned long id) const override;
    CVector<ILock*> GetLocksForInput(unsigned long id) const override;
    CVector<ILock*> GetLocksForTarget(unsigned long id) const override;
    void TestLock(unsigned long id) const override;
    const LockTable& GetLocks() const override { return mProvider.GetLocks(); }
    void AddLockEventListener(ILockEventListener* listener) override;
    void RemoveLockEventListener(ILockEventListener* listener) override;
    void OnDataReloaded() override { Initialize(); }

private:
    bool OnLockItemChanged(int id);
    bool OnLockStateChanged(SLockStateChangedContent content);
    bool OnInternalStateChanged(const SInternalStateChangedContent& content);
    bool OnCollaborationUpdated(int id);
    bool OnDeferralUpdated(int id);
    bool OnStarLevelUpdated(const SStarLevelUpdateContent& content);
    bool OnStarLevelProgressionWiped(bool);

    // TestLock on every lock with an input of that id.
    void TestLocksForInput(unsigned long id) const;
    void ResetAll();

    ILockProvider& mProvider;
    CVector<ILockEventListener*> mListeners;
};
} // namespace Tessun
