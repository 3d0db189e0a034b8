// The game services' state files found damaged at start: each manager starts from its defaults
// and the bytes stay beside the file as "<name>.damaged"; the next write replaces the file itself.
#include "LockTestUtil.h"
#include "core/CLogCapture.h"
#include "morvane/AppProductApi.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/life/LifeManager.h"

#include <functional>
#include <memory>

namespace
{
class DamagedStateFileTest : public TessunTest::CLockTest
{
protected:
    static constexpr const char* kOmniverse =
        R"({"starlevel": {"1": [10], "2": [10]}, "collaboration": {"12": 3}, "boosterIds": [9154, 9159]})";

    struct SCase
    {
        const char* name;
        const char* content;
        // True when the manager over the file holds its defaults.
        std::function<bool()> startsFromDefaults;
    };

    int Lives()
    {
        Morvane::AppProductApi products(mInit);
        Tessun::CLifeManager lives(mRpc, 5, 1800, mPersistence, mProviders, mUser, mProviders, mClock, products,
                                   static_cast<Morvane::ItemType>(9000));
        return lives.GetLives();
    }
    std::vector<std::pair<long long, long long>> Boosters()
    {
        Tessun::CBoosterProvider provider(*mOmniverse);
        Morvane::AppProductApi products(mInit);
        CBoosterListener listener;
        Tessun::CBoosterManager boosters(provider, mPersistence, mRpc, mInit, mProviders, mProviders, mUser, mClock,
                                         &products, listener);
        std::vector<std::pair<long long, long long>> out;
        for (const Tessun::AppBoosterDto* booster : boosters.GetBoosters())
            out.emplace_back(booster->GetTypeId(), booster->GetAmount());
        return out;
    }
    size_t EmptySlots(int id) const
    {
        const Tessun::CCollaborationContainer* container = mCollaborations->GetCollaborationContainer(id);
        size_t empty = 0;
        for (int i = 0; container != nullptr && i < container->slots.GetSize(); ++i)
            empty += container->slots[i].filled ? 0 : 1;
        return empty;
    }

    class CBoosterListener : public Tessun::IBoosterManagerListener
    {
    public:
        void OnBoosterUnlocked(const Tessun::AppBoosterDto&) override {}
    };
};

TEST_F(DamagedStateFileTest, EachManagerStartsFromItsDefaultsAndTheFileIsSetAside)
{
    const SCase cases[] = {
        {"lifedto.dat", "{\"lives\":", [this] { return Lives() == 5; }},
        // A document of another shape is as damaged as one cut short: it never reads as no lives.
        {"lifedto.dat", "[2, 3]", [this] { return Lives() == 5; }},
        {"boosters.dat", "{\"localState\": [{\"typeId\": 9154, \"amount\": 7",
         [this]
         { return Boosters() == std::vector<std::pair<long long, long long>>{{9154, 0}, {9159, 0}}; }},
        {"boosters.dat", "{\"state\": []}",
         [this] { return Boosters().size() == 2 && Boosters()[0].second == 0; }},
        {"collaboration-containers.dat", "[{\"id\":12,\"slots\":[{\"filled\":tr",
         [this] { return EmptySlots(12) == 3; }},
        {"collaboration-pending-syncronizations.dat", "{\"id\":12}",
         [this] { return EmptySlots(12) == 3; }},
        {"level-progression.dat", "[{\"id\":1,\"score\":",
         [this] { return mStarLevels->GetLevel(1) != nullptr && mStarLevels->GetLevel(1)->stars == 0; }},
    };
    CLogCapture log;
    for (const SCase& c : cases)
    {
        const std::string aside = std::string(c.name) + ".damaged";
        mPersistence.Remove(aside.c_str(), mUser.mId);
        mPersistence.SaveText(c.name, c.content, 0, mUser.mId);
        // A fresh set of managers per case, torn down in the order they were made.
        mLocks.reset();
        mLockProvider.reset();
        mCollaborations.reset();
        mCollaborationProvider.reset();
        mStarLevels.reset();
        mStarLevelProvider.reset();
        mOmniverse.reset();
        Make(kOmniverse);
        EXPECT_TRUE(c.startsFromDefaults()) << c.name << ": " << c.content;
        EXPECT_EQ(ReadUserFile(aside.c_str(), mUser.mId), c.content) << c.name << " was not set aside";
        mPersistence.Remove(c.name, mUser.mId);
    }
}
} // namespace
