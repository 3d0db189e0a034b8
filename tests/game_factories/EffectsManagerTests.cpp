/*
 * Checks which effects the effects manager lists under a name and which stay alive, with a real
 * particle system underneath. The fixture gives the manager a creation function that starts
 * effects in the library, so Start runs through the manager into the library and comes back as a
 * handle, which Listed then counts by name. Killing an effect and freeing its slot are separate
 * steps: the slot returns when the particle system is next updated, so a test that needs it back
 * runs an update first.
 */
#include "factories/EffectsManager.h"

#include "core/CParticleEffects.h"
#include "core/CParticleSystem.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Engine::Common::String;
using Engine::Common::StringId;

// A real particle system and effect library with two long-running definitions, behind the effects
// manager; each effect starts under one scene object.
class EffectsManagerTest : public ::testing::Test
{
protected:
    // The creation function captures this and uses effects and root only when called. It ignores
    // the render object argument and puts the effects under root, which is why Start can pass
    // nullptr.
    EffectsManagerTest()
        : system(8), effects(nullptr, nullptr, &system),
          manager([this](const StringId& name, const Math::CVector2f& position,
                         Engine::Common::SharedPtr<Engine::Framework::IRenderObject>, float depth, int extra)
                  { return effects.CreateParticleEffect(name, position, &root, depth, extra); })
    {
        SParticleEffectData definition;
        definition.mTimeToEmit = -1.0f; // emits until stopped
        definition.mTimeToLiveMin = 10.0f;
        definition.mTimeToLiveMax = 10.0f;
        effects.AddParticleEffect(StringId("WaterDrop"), "", definition, false);
        effects.AddParticleEffect(StringId("WaterStars"), "", definition, false);
    }

    CParticleEffectHandle Start(const char* name, unsigned long cap)
    {
        return manager.CreateParticleEffect(String(name), {0, 0}, nullptr, 9.0f, -1, cap);
    }
    int Listed(const char* name) const
    {
        // A name that was never listed gives a null list, counted here as 0, so this helper does
        // not tell an absent list from an empty one.
        const CVector<CParticleEffectHandle>* listed = manager.GetParticleEffects(StringId(name));
        return listed != nullptr ? listed->GetSize() : 0;
    }
    void Frame()
    {
        CTimer timer;
        timer.delta = 0.1f;
        system.Update(timer);
    }

    // The order of these members matters: effects is built with the address of system, and the
    // manager's function reaches into effects and root. The manager comes last, so it is destroyed
    // before what it uses.
    CParticleSystem system;
    CParticleEffects effects;
    CSceneObject root;
    EffectsManager manager;
};

TEST_F(EffectsManagerTest, ACapKeepsAtMostThatManyHandlesOfANameAndZeroMeansNoCap)
{
    const struct
    {
        unsigned long cap;
        int starts;
        int listed;
    } cases[] = {{2, 3, 2}, {1, 3, 1}, {3, 3, 3}, {0, 5, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cap);
        // Empties the list of the previous case. Without the frame after it, the four cases would
        // need 3 + 3 + 3 + 5 = 14 slots in a system built with 8.
        manager.DestroyParticleEffect(String("WaterDrop"));
        Frame(); // frees the slots of the killed effects
        std::vector<CParticleEffectHandle> started;
        for (int i = 0; i < c.starts; ++i)
        {
            started.push_back(Start("WaterDrop", c.cap));
            ASSERT_TRUE(started.back().IsAlive());
        }
        EXPECT_EQ(Listed("WaterDrop"), c.listed);
        // The oldest ones were stopped and killed to make room; the newest run on.
        for (int i = 0; i < c.starts; ++i)
        {
            // With cap 2 and three starts, 3 - 2 = 1, so effect 0 is dead and effects 1 and 2
            // live. With cap 0, 5 - 5 = 0 and all five live.
            EXPECT_EQ(started[i].IsAlive(), i >= c.starts - c.listed) << "effect " << i;
        }
    }
    // Another name has a list of its own.
    EXPECT_TRUE(Start("WaterStars", 1).IsAlive());
    EXPECT_EQ(Listed("WaterStars"), 1);
    EXPECT_EQ(Listed("WaterDrop"), 5);
}

TEST_F(EffectsManagerTest, AFailedCreationIsReturnedButNotListed)
{
    const CParticleEffectHandle missing = Start("NoSuchEffect", 3);
    EXPECT_FALSE(missing.IsAlive());
    EXPECT_EQ(Listed("NoSuchEffect"), 0);

    // Through the render manager, while there is none: nothing starts, nothing is listed.
    EffectsManager unrendered;
    EXPECT_FALSE(unrendered.CreateParticleEffect(String("WaterDrop"), {0, 0}, nullptr, 0, -1, 0).IsAlive());
    EXPECT_EQ(unrendered.GetParticleEffects(StringId("WaterDrop")), nullptr);
}

TEST_F(EffectsManagerTest, DestroyingByNameLeavesEndedEffectsListedAndTheCapCountsThem)
{
    CParticleEffectHandle ended = Start("WaterDrop", 0);
    CParticleEffectHandle running = Start("WaterDrop", 0);
    // Stopping does not unlist the effect. The destroy by name then kills and removes the running
    // one and passes over the stopped one, which is the single entry left.
    ended.Stop();
    manager.DestroyParticleEffect(String("WaterDrop"));
    EXPECT_FALSE(running.IsAlive());
    EXPECT_EQ(Listed("WaterDrop"), 1);
    // Destroying a name never listed changes nothing.
    manager.DestroyParticleEffect(String("WaterStars"));

    // With a cap of 1 the ended effect is the oldest and makes room for the new one.
    const CParticleEffectHandle next = Start("WaterDrop", 1);
    EXPECT_TRUE(next.IsAlive());
    ASSERT_EQ(Listed("WaterDrop"), 1);
    EXPECT_EQ(manager.GetParticleEffects(StringId("WaterDrop"))->operator[](0).GetId(), next.GetId());
}

TEST_F(EffectsManagerTest, DestroyingByHandleRemovesOnlyThatEffectUnderWhicheverName)
{
    CParticleEffectHandle drop = Start("WaterDrop", 0);
    CParticleEffectHandle stars = Start("WaterStars", 0);
    CParticleEffectHandle drop2 = Start("WaterDrop", 0);
    manager.DestroyParticleEffect(stars);
    EXPECT_FALSE(stars.IsAlive());
    EXPECT_TRUE(drop.IsAlive());
    EXPECT_TRUE(drop2.IsAlive());
    EXPECT_EQ(Listed("WaterStars"), 0);
    EXPECT_EQ(Listed("WaterDrop"), 2);
    // Again: no longer listed, nothing changes.
    manager.DestroyParticleEffect(stars);
    EXPECT_EQ(Listed("WaterDrop"), 2);
    manager.DestroyParticleEffect(drop2);
    EXPECT_TRUE(drop.IsAlive());
    EXPECT_EQ(Listed("WaterDrop"), 1);
}

TEST_F(EffectsManagerTest, AStaleHandleNeverDestroysTheEffectThatReusesItsSlot)
{
    // With one slot, the second effect can only start in the place of the first.
    CParticleSystem oneSlot(1);
    CParticleEffects library(nullptr, nullptr, &oneSlot);
    SParticleEffectData definition;
    definition.mTimeToEmit = -1.0f;
    library.AddParticleEffect(StringId("Spark"), "", definition, false);
    library.AddParticleEffect(StringId("Smoke"), "", definition, false);
    EffectsManager single([&](const StringId& name, const Math::CVector2f& position,
                              Engine::Common::SharedPtr<Engine::Framework::IRenderObject>, float depth, int extra)
                          { return library.CreateParticleEffect(name, position, &root, depth, extra); });

    CParticleEffectHandle old = single.CreateParticleEffect(String("Spark"), {0, 0}, nullptr, 0, -1, 0);
    ASSERT_TRUE(old.IsAlive());
    // Killing through a copy goes around the manager, whose Spark list is not told that the effect
    // is gone.
    CParticleEffectHandle copy = old;
    copy.Kill();
    CTimer timer;
    oneSlot.Update(timer); // frees the only slot
    CParticleEffectHandle reusing = single.CreateParticleEffect(String("Smoke"), {0, 0}, nullptr, 0, -1, 0);
    ASSERT_TRUE(reusing.IsAlive());

    // The old handle refers to the slot Smoke now occupies, so a match by slot alone would kill
    // the wrong effect.
    single.DestroyParticleEffect(old);
    EXPECT_TRUE(reusing.IsAlive());
    ASSERT_NE(single.GetParticleEffects(StringId("Smoke")), nullptr);
    EXPECT_EQ(single.GetParticleEffects(StringId("Smoke"))->GetSize(), 1);
    single.DestroyParticleEffect(reusing);
    EXPECT_FALSE(reusing.IsAlive());
    // The emptied list is still there, so the pointer can be followed, unlike the null for a name
    // that never had a list.
    EXPECT_EQ(single.GetParticleEffects(StringId("Smoke"))->GetSize(), 0);
}
} // namespace
