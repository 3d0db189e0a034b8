/*
 * Tests how named effect definitions turn into running particles and sounds, first through the
 * registry directly, then through a scene object's component, and last through scene files. The
 * registry gets a recording sound player and, in the first test, a particle library backed by a
 * real particle system, so a check can compare what was asked for with what still runs. Sounds
 * here never end by themselves: a test stops them through a handle or empties the player's map.
 */
#include "core/CEffects.h"
#include "core/CParticleEffect.h"
#include "core/CParticleSystem.h"
#include "core/CSceneObject.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObjectEffects.h"
#include "core/CSceneResources.h"
#include "core/SMemoryChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace
{
// A sound player that keeps which sounds play, and a particle library whose effects live until
// killed or finished; both record the calls they get.
class CSoundPlayer : public ISoundPlayer
{
public:
    // Marks one-shot sounds as playing too, so a stop that is missing for one of them shows only
    // in the stops list. The result is 1 for a looping sound (once is 0) and 0 for a one-shot.
    int PlaySound(const CStringId& name, int once, float a, float) override
    {
        plays.push_back({name, once, a});
        playing[name.GetId()] = true;
        return once == 0 ? 1 : 0;
    }
    void StopSound(const CStringId& name) override
    {
        stops.push_back(name);
        playing[name.GetId()] = false;
    }
    bool IsPlayingSound(const CStringId& name) const override
    {
        // Uses find because operator[] would insert and cannot be called in a const method; a name
        // that was never played counts as silent.
        auto it = playing.find(name.GetId());
        return it != playing.end() && it->second;
    }
    struct SPlay
    {
        CStringId name;
        int once;
        float a;
    };
    std::vector<SPlay> plays;
    std::vector<CStringId> stops;
    std::map<unsigned int, bool> playing;
};

// Effects that emit for ever, registered in a real particle system.
class CParticles : public IParticleEffectLibrary
{
public:
    CParticles() { definition.mTimeToEmit = -1.0f; }
    CParticleEffectHandle CreateParticleEffect(const CStringId& name, const Math::CVector2f& position, CSceneObject* parent,
                                               float depth, int layer) override
    {
        parents.push_back(parent);
        layers.push_back(layer);
        // The system gets a raw pointer while the vector owns the effect. Growing the vector moves
        // the unique_ptrs only, so the addresses the system holds stay valid.
        effects.push_back(std::make_unique<CParticleEffect>(nullptr, layer, nullptr, position, definition, depth, 4));
        return CParticleEffectHandle(system.AddEffect(effects.back().get()), &system, name);
    }
    // The index is the order of creation and is not checked. A killed effect stays in the vector,
    // so IsEffectAlive can still be asked about it.
    void KillEffect(size_t index) { effects[index]->Kill(); }
    bool IsEffectAlive(size_t index) const { return effects[index]->IsAlive(); }
    SParticleEffectData definition;
    // Declared first, so the system (which kills its effects) goes before them.
    std::vector<std::unique_ptr<CParticleEffect>> effects;
    CParticleSystem system{8};
    std::vector<CSceneObject*> parents;
    std::vector<int> layers;
};

// Keeps the order of both lists, which the tests rely on when they index the recorded calls.
CEffects::CEffectDefinition Definition(std::initializer_list<CEffects::CEffectDefinition::SParticleEffectDefinition> particles,
                                       std::initializer_list<CEffects::CEffectDefinition::SSoundEffectDefinition> sounds)
{
    CEffects::CEffectDefinition definition;
    for (const auto& p : particles)
    {
        definition.mParticles.PushBack(p);
    }
    for (const auto& s : sounds)
    {
        definition.mSounds.PushBack(s);
    }
    return definition;
}
} // namespace

TEST(EffectsTest, HandlesOfUnknownLoopingAndSelectedEffects)
{
    CSoundPlayer sounds;
    CParticles particles;
    CSceneObject defaultParent;
    CEffects effects(CStringId("hd"), &defaultParent, &particles, &sounds);
    // With the selector "hd", sparks (empty selector) and hd_glow start and sd_glow does not. The
    // last flag decides whether the handle keeps the particles: true for sparks, false for
    // hd_glow.
    effects.SetEffectDefinition(CStringId("Burst"),
                                Definition({{CStringId("sparks"), CStringId(), true},
                                            {CStringId("hd_glow"), CStringId("hd"), false},
                                            {CStringId("sd_glow"), CStringId("sd"), true}},
                                           {{CStringId("hum"), true, 0.5f}, {CStringId("pop"), false, 1.0f}}));

    // An unknown name yields a dead handle whose Kill reaches neither the player nor the library.
    CEffectHandle unknown = effects.CreateEffect(CStringId("None"), {0, 0}, -1, nullptr, 0, nullptr);
    EXPECT_FALSE(unknown.IsAlive());
    unknown.Kill();
    EXPECT_TRUE(sounds.stops.empty());
    EXPECT_TRUE(particles.parents.empty());

    CVector<CParticleEffectHandle> started;
    CEffectHandle burst = effects.CreateEffect(CStringId("Burst"), {1, 2}, 3, nullptr, 0, &started);
    EXPECT_EQ(burst.GetName(), CStringId("Burst"));
    // The effect of the other selector is skipped; both others start on the default parent.
    ASSERT_EQ(particles.parents.size(), 2u);
    EXPECT_EQ(particles.parents[0], &defaultParent);
    EXPECT_EQ(particles.layers[1], 3);
    // The caller's list receives both started particle effects, the handle only the kept one,
    // sparks.
    EXPECT_EQ(started.GetSize(), 2);
    EXPECT_EQ(burst.GetParticleEffects().GetSize(), 1);
    ASSERT_EQ(sounds.plays.size(), 2u);
    // A looping sound is played with once 0, the one-shot pop with once 1.
    EXPECT_EQ(sounds.plays[0].once, 0);
    EXPECT_EQ(sounds.plays[0].a, 0.5f);
    EXPECT_EQ(sounds.plays[1].once, 1);
    EXPECT_EQ(burst.GetLoopingSounds().GetSize(), 1);

    // Alive while the kept particles or the looping sound run.
    EXPECT_TRUE(burst.IsAlive());
    particles.KillEffect(0);
    // Sparks is dead now, so the looping hum alone keeps the handle alive.
    EXPECT_TRUE(burst.IsAlive());
    burst.Kill();
    // Dead although hd_glow still runs and pop is still marked as playing: neither belongs to the
    // handle.
    EXPECT_FALSE(burst.IsAlive());
    ASSERT_EQ(sounds.stops.size(), 1u);
    EXPECT_EQ(sounds.stops[0], CStringId("hum"));
    EXPECT_TRUE(particles.IsEffectAlive(1)); // not kept, not killed
}

TEST(SceneObjectEffectsTest, EntriesPlayAndDie)
{
    CSoundPlayer sounds;
    CEffects effects(CStringId(), nullptr, nullptr, &sounds);
    effects.SetEffectDefinition(CStringId("Loop"), Definition({}, {{CStringId("hum"), true, 0}}));
    CSceneObject node;
    // Constructing the component with a node attaches it, which is why nothing here deletes it.
    auto* component = new CSceneObjectEffects(&effects, &node);
    EXPECT_EQ(node.GetComponent<CSceneObjectEffects>(), component);

    component->AddEffect(CStringId("a"), CStringId("Loop"));
    component->AddEffect(CStringId("a"), CStringId("Other")); // the first definition stays
    component->AddEffect(CStringId("b"), CStringId("Unknown"));
    // Two entries, a and b: an unknown definition still gets an entry, and the repeated a adds
    // none.
    ASSERT_EQ(component->GetEntries().GetSize(), 2);
    EXPECT_EQ(component->GetEntries()[0].mDefinition, CStringId("Loop"));

    component->Play(CStringId("a"));
    // The first hum still runs, so the second start is added beside it.
    component->Play(CStringId("a"));
    EXPECT_EQ(component->GetStartedEffects().GetSize(), 2);
    sounds.playing.clear(); // both have finished
    // An entry whose definition is unknown starts nothing and cleans up nothing.
    component->Play(CStringId("b"));
    component->Play(CStringId("missing"));
    EXPECT_EQ(component->GetStartedEffects().GetSize(), 2);
    // Starting an effect first drops the finished ones: 2 - 2 + 1 leaves 1.
    component->Play(CStringId("a"));
    EXPECT_EQ(component->GetStartedEffects().GetSize(), 1);

    // A replacing effects component destroys the old one, which kills what it started.
    sounds.stops.clear();
    auto* replacement = new CSceneObjectEffects(nullptr, &node);
    EXPECT_EQ(node.GetComponent<CSceneObjectEffects>(), replacement);
    // One running effect with one looping sound gives one stop. The old component pointer must not
    // be used from here on.
    EXPECT_EQ(sounds.stops.size(), 1u);
    // Without a registry nothing plays.
    replacement->AddEffect(CStringId("a"), CStringId("Loop"));
    replacement->Play(CStringId("a"));
    EXPECT_TRUE(replacement->GetStartedEffects().IsEmpty());
}

// Scene files name effects per object; without a registry (as the engine's loaders are made) they
// read nothing and create nothing.
TEST(SceneObjectEffectsTest, SceneFileElements)
{
    // Covers both forms: effects inside an Effects element and a single Effect directly under the
    // object.
    const char* scene = R"(<Scene><SceneObjects>
        <SceneObject name="a"><Effects><Effect effectData="Loop" name="hum" play="true"/>
          <Effect effectData="Loop" name="later"/></Effects></SceneObject>
        <SceneObject name="b"><Effect effectData="Loop" name="one"/></SceneObject>
      </SceneObjects></Scene>)";
    const SMemoryChunk chunk(scene, static_cast<unsigned int>(std::strlen(scene)));

    // Declared before root and so destroyed after it, as the started hum refers to this player.
    CSoundPlayer sounds;
    CEffects effects(CStringId(), nullptr, nullptr, &sounds);
    effects.SetEffectDefinition(CStringId("Loop"), Definition({}, {{CStringId("hum"), true, 0}}));
    CSceneLoader loader(nullptr, nullptr, nullptr, &effects, nullptr, nullptr, nullptr, false);
    CSceneResources resources;
    CSceneObject root;
    loader.Load(resources, chunk, &root);
    const CSceneObjectEffects* a = root.Find(CStringId("a"))->GetComponent<CSceneObjectEffects>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetEntries().GetSize(), 2);
    // Both effects of a become entries, but only the one with play="true" starts.
    EXPECT_EQ(a->GetStartedEffects().GetSize(), 1);
    // Counts the whole scene, so it also shows that b, without a play attribute, started nothing.
    EXPECT_EQ(sounds.plays.size(), 1u);
    ASSERT_NE(root.Find(CStringId("b"))->GetComponent<CSceneObjectEffects>(), nullptr);

    // Differs from the first loader only in the fourth argument, the registry, and reads the same
    // chunk.
    CSceneLoader engineLoader(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    CSceneResources moreResources;
    CSceneObject otherRoot;
    engineLoader.Load(moreResources, chunk, &otherRoot);
    // The object must exist, or the missing component below could come from a failed load.
    ASSERT_NE(otherRoot.Find(CStringId("a")), nullptr);
    EXPECT_EQ(otherRoot.Find(CStringId("a"))->GetComponent<CSceneObjectEffects>(), nullptr);
}
