#pragma once

// The managers a lock needs, over an omniverse the test writes: star levels, collaborations and the
// locks themselves, with a record of everything the locks announce.

#include "TessunTestUtil.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/lock/LockManager.h"
#include "tessun/starlevel/StarLevelManager.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace TessunTest
{
class CNullStarLevelListener : public Tessun::IStarLevelManagerListener
{
public:
    void OnLevelUnlocked(const Tessun::CStarLevel& level) override { unlocked.push_back(level.levelId); }
    void OnUsersBeaten(int, const CVector<Morvane::CCoreUserId>&) override {}
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent) override {}
    std::vector<int> unlocked;
};

// Records the collaboration manager's reports and passes them on to forward, when set.
class CCollaborationRecorder : public Tessun::ICollaborationManagerListener
{
public:
    void OnCollaborationUnlocked(const Tessun::CCollaborationContainer& container) override
    {
        unlocked.push_back(container.id);
        if (forward != nullptr)
            forward->OnCollaborationUnlocked(container);
    }
    void OnCollaborationSynchronizationEvent(ESynchronizationEvent event) override
    {
        events.push_back(event);
        if (forward != nullptr)
            forward->OnCollaborationSynchronizationEvent(event);
    }
    std::vector<int> unlocked;
    std::vector<int> events;
    Tessun::ICollaborationManagerListener* forward = nullptr;
};

class CLockTest : public CTessunTest
{
protected:
    ~CLockTest() override
    {
        Tessun::CLockEvents::LockStateChanged.Remove(this);
        Tessun::CLockEvents::LockItemChanged.Remove(this);
        mLocks.reset();
        mLockProvider.reset();
        mCollaborations.reset();
        mCollaborationProvider.reset();
        mStarLevels.reset();
        mStarLevelProvider.reset();
        mOmniverse.reset();
    }

    // Every manager over the document, initialised in the library's order; offline unless told.
    void Make(const std::string& omniverse)
    {
        WriteOmniverse(omniverse);
        mProviders.mConnected = false;
        mOmniverse = std::make_unique<Tessun::COmniverseManager>(mPaths, mResources);
        mStarLevelProvider = std::make_unique<Tessun::CStarLevelProvider>(*mOmniverse);
        mStarLevels = std::make_unique<Tessun::CStarLevelManager>(mRpc, mInit, *mStarLevelProvider, mPersistence,
                                                                  mProviders, mUser, mProviders, mFlavour, mClock,
                                                                  mProviders, mStarLevelListener);
        mCollaborationProvider = std::make_unique<Tessun::CCollaborationProvider>(*mOmniverse);
        mCollaborations = std::make_unique<Tessun::CCollaborationManager>(
            mRpc, mInit, *mCollaborationProvider, mPersistence, mUser, mCollaborationListener);
        BeforeLocks();
        mLockProvider = std::make_unique<Tessun::CLockProvider>(*mOmniverse, *mStarLevels, *mCollaborations,
                                                                mDeferralsForLocks, mTimeForLocks);
        mLocks = std::make_unique<Tessun::CLockManager>(*mLockProvider, nullptr);
        if (!mRecording)
        {
            Tessun::CLockEvents::LockStateChanged.Add(this, &CLockTest::OnState);
            Tessun::CLockEvents::LockItemChanged.Add(this, &CLockTest::OnItem);
            mRecording = true;
        }
        mStarLevels->Initialize();
        mCollaborations->Initialize();
        mLocks->Initialize();
    }

    // Where a fixture makes the managers that come between the collaborations and the locks.
    virtual void BeforeLocks() {}

    // Level won with stars.
    void Win(int level, int stars) { mStarLevels->UpdateLevel(level, 0, stars); }
    bool IsOpen(int level) const
    {
        const Tessun::CStarLevel* record = mStarLevels->GetLevel(level);
        return record != nullptr && !record->locked;
    }
    // Takes the announcements made so far.
    std::vector<std::tuple<int, int, bool>> TakeStates()
    {
        std::vector<std::tuple<int, int, bool>> out;
        out.swap(states);
        return out;
    }
    std::vector<int> TakeItems()
    {
        std::vector<int> out;
        out.swap(items);
        return out;
    }

    bool OnState(Tessun::SLockStateChangedContent content)
    {
        states.emplace_back(content.item->GetType(), content.item->GetId(), content.locked);
        return true;
    }
    bool OnItem(int id)
    {
        items.push_back(id);
        return true;
    }

    CNullStarLevelListener mStarLevelListener;
    CCollaborationRecorder mCollaborationListener;
    std::unique_ptr<Tessun::COmniverseManager> mOmniverse;
    std::unique_ptr<Tessun::CStarLevelProvider> mStarLevelProvider;
    std::unique_ptr<Tessun::CStarLevelManager> mStarLevels;
    std::unique_ptr<Tessun::CCollaborationProvider> mCollaborationProvider;
    std::unique_ptr<Tessun::CCollaborationManager> mCollaborations;
    std::unique_ptr<Tessun::CLockProvider> mLockProvider;
    std::unique_ptr<Tessun::CLockManager> mLocks;
    // Each announced target as {item type, id, locked}, and each lock that changed.
    std::vector<std::tuple<int, int, bool>> states;
    std::vector<int> items;
    bool mRecording = false;
    // What the lock provider gets for its deferral locks; none unless a fixture sets them.
    const Tessun::IDeferralManager* mDeferralsForLocks = nullptr;
    Morvane::ITimeManager* mTimeForLocks = nullptr;
};
} // namespace TessunTest
