// An omniverse text of arbitrary bytes read by every provider of the game-services library: star
// levels, boosters, collaborations and locks. The lock manager then tests every lock, follows the
// changes of a few levels and containers, and does it all again after a reload.
#include "tessun/booster/BoosterManager.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/lock/LockManager.h"
#include "tessun/starlevel/StarLevelManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// Keeps the listeners as plain pointers it does not own: one that dies while still registered
// would be called by the next Reload.
class COmniverse : public Tessun::IOmniverseManager
{
public:
    void Initialize() override {}
    const char* GetOmniverse() const override { return mText.c_str(); }
    // The text stays as it is and the flag is ignored; a reload here only makes the listeners read
    // the same bytes again.
    void Reload(bool) override
    {
        // The loop runs over a copy, so a listener that adds or removes itself while being told
        // does not disturb the iteration; one added meanwhile waits for the next Reload.
        const CVector<IReloadListener*> listeners = mListeners;
        for (IReloadListener* listener : listeners)
            listener->OnOmniverseReloaded();
    }
    void AddReloadListener(IReloadListener* listener) override { mListeners.PushBack(listener); }
    void RemoveReloadListener(IReloadListener* listener) override
    {
        // A listener that was never added gives a negative index and is ignored. One call removes
        // one entry, so a listener added twice needs two removals.
        const int index = mListeners.Find(listener);
        if (index >= 0)
            mListeners.RemoveAt(index);
    }
    // Assigned with an explicit size, so zero bytes in the input are kept, but code reading
    // GetOmniverse() as a C string stops at the first of them.
    std::string mText;
    CVector<IReloadListener*> mListeners;
};

// Every defined level, with a few stars by its id.
class CStarLevels : public Tessun::IStarLevelManager
{
public:
    explicit CStarLevels(const Tessun::IStarLevelProvider& provider) : mProvider(provider) {}
    void Initialize() override {}
    const Tessun::CStarLevel* GetLevel(int levelId) const override
    {
        // Searches the provider's definitions anew on each call and caches nothing, so the answer
        // follows what the provider holds after a reload.
        for (const Tessun::CStarLevelDefinition& definition : mProvider.GetLevelDefinitions())
        {
            if (definition.levelId == levelId)
            {
                // The stars are the id's two lowest bits: level 4 gets 0, level 5 gets 1, level 7
                // gets 3. There is one scratch object, so the next successful call overwrites what
                // an earlier returned pointer shows.
                mScratch = Tessun::CStarLevel{levelId, 0, (levelId & 3), false, 0};
                return &mScratch;
            }
        }
        return nullptr;
    }
    const Tessun::CStarLevelDefinition* GetLevelDefinition(int) const override { return nullptr; }
    const CVector<Tessun::CStarLevel>& GetLevels() const override { return mNone; }
    const CVector<Tessun::CStarLevelDefinition>& GetLevelDefinitions() const override
    {
        return mProvider.GetLevelDefinitions();
    }
    void GetLevelToplist(int, Tessun::IGetLevelToplistListener&) override {}
    void CancelLevelToplist(Tessun::IGetLevelToplistListener&) override {}
    bool UpdateLevel(int, int, int) override { return false; }
    int ResolveStars(int, int) override { return 0; }
    void InvalidateLevelToplist(int) override {}
    void InvalidateLevels() override {}
    void WipeProgression(Morvane::CCoreUserId) override {}

private:
    const Tessun::IStarLevelProvider& mProvider;
    mutable Tessun::CStarLevel mScratch;
    CVector<Tessun::CStarLevel> mNone;
};

// A container per definition, with its first slots filled, at most a hundred slots.
class CCollaborations : public Tessun::ICollaborationManager
{
public:
    explicit CCollaborations(const Tessun::ICollaborationProvider& provider)
        : mProvider(provider), mContainers(HashMapHash::Identity<int>, 20, true)
    {
    }
    void Initialize() override
    {
        mContainers.Clear();
        for (const Tessun::SCollaborationContainerDefinition& definition :
             mProvider.GetCollaborationContainerDefinitions())
        {
            // Definitions that repeat an id share one container. Clearing its slots before filling
            // makes the last definition win: 3 slots, then 2 for the same id, leave 2.
            Tessun::CCollaborationContainer& container = mContainers[definition.id];
            container.id = definition.id;
            container.slots.Clear();
            // The count comes from the input text, so it is held to 0 to 100 to bound the memory
            // used: -4 gives 0 and 250 gives 100. Slots 0 and 1 are the filled ones.
            const int count = definition.slotCount < 0 ? 0 : definition.slotCount > 100 ? 100 : definition.slotCount;
            for (int i = 0; i < count; ++i)
                container.slots.PushBack(Tessun::CCollaborationSlot{i, i < 2});
        }
    }
    void AddPurchasedCollaboration(int) override {}
    void AddFriendCollaboration(int, Morvane::CCoreUserId) override {}
    bool HasFriendCollaboration(int, Morvane::CCoreUserId) const override { return false; }
    const Tessun::CCollaborationContainer* GetCollaborationContainer(int id) const override
    {
        return mContainers.Find(id);
    }
    const Tessun::CollaborationContainers& GetCollaborationContainers() const override { return mContainers; }
    void ForceSyncWithServer() override {}
    void RemoveLocalCollaborations(Morvane::CCoreUserId) override {}

private:
    const Tessun::ICollaborationProvider& mProvider;
    Tessun::CollaborationContainers mContainers;
};
} // namespace

// No result is checked here; a run fails only by crashing or by tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
        return 0;
    // Declared before the objects that refer to it, and so destroyed after them.
    COmniverse omniverse;
    omniverse.mText.assign(reinterpret_cast<const char*>(data), size);
    Tessun::CStarLevelProvider starLevelProvider(omniverse);
    Tessun::CBoosterProvider boosterProvider(omniverse);
    Tessun::CCollaborationProvider collaborationProvider(omniverse);
    CStarLevels starLevels(starLevelProvider);
    CCollaborations collaborations(collaborationProvider);
    // Builds the containers from what the provider has read. This class is no reload listener, so
    // they are not rebuilt later, which is harmless as the text never changes.
    collaborations.Initialize();
    {
        Tessun::CLockProvider lockProvider(omniverse, starLevels, collaborations, nullptr, nullptr);
        Tessun::CLockManager locks(lockProvider, nullptr);
        // The second round initialises the same manager again after the first round's reload; the
        // second reload is followed only by destruction.
        for (int round = 0; round < 2; ++round)
        {
            locks.Initialize();
            for (int id = 0; id < 8; ++id)
            {
                // Ids 0 to 7 are sent whether or not the input defines them, so changes to unknown
                // levels and containers are exercised too.
                Tessun::CStarLevelEvents::StarLevelUpdated.Emit(Tessun::SStarLevelUpdateContent{id, 1});
                Tessun::CCollaborationEvents::CollaborationUpdated.Emit(id);
            }
            omniverse.Reload(false);
        }
    }
    (void)boosterProvider.GetBoosterIds().GetSize();
    return 0;
}
