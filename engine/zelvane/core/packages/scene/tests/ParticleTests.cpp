/*
 * Checks particle effects from single emission steps up to loading whole libraries. The first
 * tests drive one effect with fixed time steps and read back its particles and mesh; later ones go
 * through a system that gives effects slots and ids, and through handles that reach an effect by
 * its id. The loader tests parse definitions from strings in two formats. The library tests join
 * these parts: files become definitions, definitions become running effects, and dead effects are
 * reused. Ids keep an old handle from touching an effect that has since been reused.
 */
#include "testsupport/CTempFolder.h"

#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CParticleEffect.h"
#include "core/CParticleEffectLoader.h"
#include "core/CParticleEffects.h"
#include "core/CParticleSystem.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"
#include "core/Math.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
CTimer Frame(float delta)
{
    CTimer timer;
    timer.delta = delta;
    return timer;
}

// GetActiveCount() bounds the particles an effect may use, not those alive: in one test below it
// equals the pool size before anything is emitted. Live ones are therefore counted by their
// remaining time.
int LiveParticles(const CParticleEffect& effect)
{
    int live = 0;
    for (int i = 0; i < effect.GetActiveCount(); ++i)
    {
        live += effect.GetParticles()[i].mTimeLeft > 0.0f ? 1 : 0;
    }
    return live;
}

// A long-lived, motionless definition, so particles stay alive over a test's frames.
SParticleEffectData Steady()
{
    // Fields not set here keep their defaults, among them the 0.1 emission interval that the tests
    // below calculate with.
    SParticleEffectData definition;
    definition.mTimeToLiveMin = 10.0f;
    definition.mTimeToLiveMax = 10.0f;
    definition.mVelocityMin = 0.0f;
    definition.mVelocityMax = 0.0f;
    return definition;
}

bool LoadPfx(const std::string& text, SParticleEffectData& definition)
{
    return CParticleEffectPfxLoader::Load(reinterpret_cast<const unsigned char*>(text.data()),
                                          static_cast<unsigned int>(text.size()), definition);
}

bool LoadXml(const std::string& text, SParticleEffectData& definition)
{
    return CParticleEffectXMLLoader::Load(text.data(), static_cast<unsigned int>(text.size()), definition);
}
} // namespace

TEST(ParticleEmissionTest, AccumulatorEmitsOnePerIntervalAndKeepsAtMostOne)
{
    struct SCase
    {
        int maxParticles;
        int expectedEmitted;
        float expectedAccumulator;
    };
    // The accumulator starts at one interval: 0.1 + 0.35 covers four intervals and leaves 0.05;
    // with two particles only two leave and the rest is capped at one interval.
    for (const SCase& c : {SCase{16, 4, 0.05f}, SCase{2, 2, 0.1f}})
    {
        SParticleEffectData definition = Steady();
        definition.mMaxParticles = c.maxParticles;
        CParticleEffect effect(nullptr, 1, nullptr, {0, 0}, definition, 0.0f, CParticleEffect::POOL_SIZE);
        EXPECT_TRUE(effect.Update(Frame(0.35f)));
        EXPECT_EQ(LiveParticles(effect), c.expectedEmitted) << c.maxParticles;
        // With two particles, 0.45 - 0.2 leaves 0.25, which is cut to 0.1, so a full pool cannot
        // save up a burst for later.
        EXPECT_NEAR(effect.GetEmitter().GetAccumulator(), c.expectedAccumulator, 1e-5f) << c.maxParticles;
    }
}

TEST(ParticleEmissionTest, PoolLimitsStartDelayAndDirection)
{
    SParticleEffectData definition = Steady();
    // More than the pool holds, so the active count below is the pool size and not 100.
    definition.mMaxParticles = 100;
    definition.mStartDelay = 0.25f;
    definition.mTimeToEmit = 1.0f;
    // With no spread a particle leaves exactly along the angle: (cos, sin) of -90 degrees times 50
    // is (0, -50).
    definition.mAngle = -Math::Pi / 2.0f;
    definition.mSpread = 0.0f;
    definition.mVelocityMin = definition.mVelocityMax = 50.0f;
    CParticleEffect effect(nullptr, 1, nullptr, {0, 0}, definition, 0.0f, CParticleEffect::POOL_SIZE);
    EXPECT_EQ(effect.GetActiveCount(), CParticleEffect::POOL_SIZE);

    // The delay holds emission back; the time beyond it counts against the emission time.
    effect.Update(Frame(0.2f));
    EXPECT_EQ(LiveParticles(effect), 0);
    // Of this 0.1, the first 0.05 finishes the delay and the rest comes off the emission time, 1.0
    // to 0.95, but nothing is emitted until the next update.
    effect.Update(Frame(0.1f));
    EXPECT_EQ(LiveParticles(effect), 0);
    EXPECT_EQ(effect.GetStartDelay(), 0.0f);
    EXPECT_NEAR(effect.GetTimeToEmit(), 0.95f, 1e-5f);
    // The accumulator starts with a full interval, so even a step of 0.05 is enough for a first
    // particle.
    effect.Update(Frame(0.05f));
    ASSERT_GT(LiveParticles(effect), 0);
    const SParticle& first = effect.GetParticles()[0];
    EXPECT_NEAR(first.mVelocityX, 0.0f, 1e-4f);
    EXPECT_NEAR(first.mVelocityY, -50.0f, 1e-4f);
}

TEST(ParticleEmissionTest, LifetimeEndsParticlesAndStopEndsEndlessEffects)
{
    SParticleEffectData definition = Steady();
    definition.mTimeToLiveMin = definition.mTimeToLiveMax = 0.5f;
    // A negative emission time means endless: 100 steps of 0.1 cover twenty lifetimes of 0.5, and
    // the effect must still run.
    definition.mTimeToEmit = -1.0f;
    definition.mMaxParticles = 1;
    CParticleEffect effect(nullptr, 1, nullptr, {0, 0}, definition, 0.0f, CParticleEffect::POOL_SIZE);
    for (int frame = 0; frame < 100; ++frame)
    {
        ASSERT_TRUE(effect.Update(Frame(0.1f))) << frame;
    }
    EXPECT_TRUE(effect.IsAlive());

    // A particle past its lifetime goes back to the origin with no size and is not drawn.
    SParticle& particle = effect.EditParticles()[0];
    particle.mX = 30.0f;
    // Less time is left than the step of 0.1, so this update crosses the end; the time is clamped
    // to 0 rather than left at -0.09. The x of 30 makes the reset visible.
    particle.mTimeLeft = 0.01f;
    EXPECT_FALSE(effect.UpdateParticle(particle, 0.1f));
    EXPECT_EQ(particle.mTimeLeft, 0.0f);
    EXPECT_EQ(particle.mX, 0.0f);
    EXPECT_EQ(particle.mSizeX, 0.0f);

    effect.Stop();
    int frames = 0;
    while (effect.Update(Frame(0.1f)) && frames < 100)
    {
        ++frames;
    }
    EXPECT_TRUE(effect.IsDead());
    // After Stop nothing new is emitted and a particle lasts at most 0.5, five steps of 0.1; the
    // limit allows one more.
    EXPECT_LE(frames, 6);
    EXPECT_EQ(effect.GetSceneObject()->GetVisibility(), CSceneObject::EVisibility_Never);
}

TEST(ParticleMeshTest, QuadsOfLiveParticlesWithTheirColourAndFrame)
{
    SParticleEffectData definition = Steady();
    definition.mMaxParticles = 3;
    definition.mSizeMin = definition.mSizeMax = Math::CVector2f(10.0f, 4.0f);
    definition.mSizeChangeMin = definition.mSizeChangeMax = Math::CVector2f(0.0f, 0.0f);
    definition.mSpread = 0.0f;
    definition.mAngle = 0.0f;
    definition.mFramesX = 2;
    definition.mFramesY = 2;
    definition.mStartFrame = 3;
    definition.mSpriteU0 = definition.mSpriteV0 = 0.0f;
    definition.mSpriteU1 = definition.mSpriteV1 = 1.0f;
    definition.mColorTable[0] = CColorf(1, 0, 0, 1);
    // The same colour in each entry makes the result independent of a particle's age.
    for (CColorf& colour : definition.mColorTable)
    {
        colour = CColorf(1, 0, 0, 1);
    }
    CSceneObject parent;
    CParticleEffect effect(&parent, 1, nullptr, {5, 6}, definition, 0.0f, CParticleEffect::POOL_SIZE);
    effect.Update(Frame(0.15f)); // two particles leave
    ASSERT_TRUE(effect.UpdateMesh());
    const CMeshData* data = effect.GetMesh()->GetMeshData().Get();
    // Only live particles get a quad: 2 of the 3 allowed give 2 * 4 vertices and 2 * 6 indices.
    EXPECT_EQ(data->GetVertexCount(), 8);
    EXPECT_EQ(data->GetIndexCount(), 12);
    const float* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
    // Three floats per vertex, so index 9 starts vertex 3, the corner opposite vertex 0. The quad
    // is centred on 0 and not on the effect's position (5, 6): half of 10 by 4 is 5 and 2 each
    // way.
    EXPECT_FLOAT_EQ(positions[0], -5.0f);
    EXPECT_FLOAT_EQ(positions[1], -2.0f);
    EXPECT_FLOAT_EQ(positions[9], 5.0f);
    EXPECT_FLOAT_EQ(positions[10], 2.0f);
    // Frame 3 of a 2 by 2 grid is the bottom-right cell.
    const float* uvs = data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
    // Column 3 % 2 = 1 and row 3 / 2 = 1, with cells 0.5 wide, give u and v from 0.5 to 1. Two
    // floats per vertex put the u of vertex 3 at index 6.
    EXPECT_FLOAT_EQ(uvs[0], 0.5f);
    EXPECT_FLOAT_EQ(uvs[1], 0.5f);
    EXPECT_FLOAT_EQ(uvs[6], 1.0f);
    const float* colours = data->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData();
    EXPECT_FLOAT_EQ(colours[0], 1.0f);
    EXPECT_FLOAT_EQ(colours[1], 0.0f);
    const unsigned short* indices = data->GetIndices();
    // The pattern 0, 1, 2, 1, 3, 2 moved on by the first quad's four vertices; the two triangles
    // share the edge between corners 1 and 2.
    const unsigned short second[6] = {4, 5, 6, 5, 7, 6};
    EXPECT_EQ(std::memcmp(indices + 6, second, sizeof(second)), 0);
    EXPECT_EQ(effect.GetSceneObject()->GetParent(), &parent);
}

TEST(ParticleSystemTest, SlotsIdsKillsAndHandlesAfterRecycling)
{
    SParticleEffectData endless = Steady();
    endless.mTimeToEmit = -1.0f;
    CParticleEffect a(nullptr, 1, nullptr, {0, 0}, endless, 0.0f, 4);
    CParticleEffect b(nullptr, 1, nullptr, {0, 0}, endless, 0.0f, 4);
    CParticleEffect c(nullptr, 1, nullptr, {0, 0}, endless, 0.0f, 4);
    CParticleSystem system(2); // after the effects: it kills them when it goes
    const int idA = system.AddEffect(&a);
    EXPECT_EQ(idA, 1);
    // Adding an effect that is already in the system gives back its id and takes no second slot,
    // which leaves room for b.
    EXPECT_EQ(system.AddEffect(&a), idA);
    const int idB = system.AddEffect(&b);
    EXPECT_EQ(idB, 2);
    // No free slot: the effect dies at once.
    EXPECT_EQ(system.AddEffect(&c), -1);
    EXPECT_TRUE(c.IsDead());

    CParticleEffectHandle handle(idA, &system, CStringId("a"));
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(handle.IsAlive());
    handle.SetDirection({0.0f, 1.0f});
    EXPECT_NEAR(a.GetEmitter().GetRotation(), Math::Pi / 2.0f, 1e-6f);
    handle.SetPosition({7.0f, 8.0f});
    EXPECT_EQ(a.GetSceneObject()->GetOwnTransformation().GetTranslation().x, 7.0f);
    handle.SetUpdatePaused(true);
    EXPECT_TRUE(a.IsUpdatePaused());
    handle.Kill();
    EXPECT_TRUE(handle.IsDead());
    system.Update(Frame(0.1f));

    // The freed slot goes to the next effect under a new id; the old handle forgets its id.
    a.Set(nullptr, 1, nullptr, {0, 0}, endless, 0.0f);
    const int idAgain = system.AddEffect(&a);
    // Ids count up instead of following the slot: 1 and 2 were given out, and the refused third
    // effect used none.
    EXPECT_EQ(idAgain, 3);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.GetId(), -1);
    EXPECT_TRUE(handle.IsDead());
    handle.Stop(); // harmless
    EXPECT_TRUE(a.IsAlive());
    CParticleEffectHandle invalid;
    invalid.Kill();
    EXPECT_FALSE(invalid.IsAlive());
}

TEST(ParticleLoaderTest, PfxKeysAndValues)
{
    SParticleEffectData d;
    // Words that are no known key, such as Stray, 4 and the quoted one, are passed over, and the
    // keys after them still count.
    ASSERT_TRUE(LoadPfx("Texture spark.png NumParticles 12.7 StartColor 0.5 0.25 0.125 oops "
                        "NumTextureFrames x 3 Angle 90 Spread 45 Stray 4 \"Quoted\" "
                        "EmissionRadius 1 2 SizeMin 3 4 WorldSpace false BlendMode ADD "
                        "CentrifugalForce 5 TimeToEmit -1",
                        d));
    EXPECT_STREQ(d.mTexture.GetText(), "spark.png");
    EXPECT_EQ(d.mMaxParticles, 12);
    // Three numbers and a word: red, green and blue change, alpha stays.
    EXPECT_EQ(d.mColorTable[0], CColorf(0.5f, 0.25f, 0.125f, 1.0f));
    // x is not a number, so the horizontal count keeps its 1, but its place is used up and 3 goes
    // to the vertical count.
    EXPECT_EQ(d.mFramesX, 1);
    EXPECT_EQ(d.mFramesY, 3);
    // Degrees in the file, radians in the definition.
    EXPECT_NEAR(d.mAngle, Math::Pi / 2.0f, 1e-6f);
    EXPECT_NEAR(d.mSpread, Math::Pi / 4.0f, 1e-6f);
    EXPECT_EQ(d.mEmissionRadiusMin, 1.0f);
    EXPECT_EQ(d.mEmissionRadiusMax, 2.0f);
    EXPECT_EQ(d.mSizeMin, Math::CVector2f(3.0f, 4.0f));
    EXPECT_EQ(d.mSpace, SParticleEffectData::ESpace_Local);
    EXPECT_EQ(d.mBlend, SParticleEffectData::EBlend_Add);
    // One number then a key: the key is used up as the failed second value.
    EXPECT_EQ(d.mCentrifugalForceMin, 5.0f);
    // This 5 is the default emission time, not the force: with its key gone, the -1 that follows
    // belongs to nothing.
    EXPECT_EQ(d.mTimeToEmit, 5.0f);

    SParticleEffectData quoted;
    ASSERT_TRUE(LoadPfx("Texture \"a b.png\" NumParticles 1e30", quoted));
    EXPECT_EQ(quoted.mTexture.GetSize(), 0);
    // 1e30 does not fit an int; the test asks only that the count stays positive, not which value
    // it gets.
    EXPECT_GT(quoted.mMaxParticles, 0);
    EXPECT_FALSE(LoadPfx("", quoted));
}

TEST(ParticleLoaderTest, XmlElementsAndTheirDefaults)
{
    SParticleEffectData d;
    ASSERT_TRUE(LoadXml("<ParticleEffect maxParticles=\"20\" space=\"Local\">"
                        "<Texture filename=\"star.png\" numFramesX=\"4\" blend=\"Add\"/>"
                        "<Emitter angle=\"-90\" spread=\"0\"><Position x=\"3\"/></Emitter>"
                        "<Velocity min=\"10\"/><StartColor r=\"0\" a=\"128\"/>"
                        "<Size><Min xy=\"2\"/></Size><TextureFrame startFrame=\"2\"/></ParticleEffect>",
                        d));
    EXPECT_EQ(d.mMaxParticles, 20);
    // An attribute missing from an element that is present takes the loader's default, 10 here,
    // while a PFX text without the key leaves the definition's 5.
    EXPECT_EQ(d.mTimeToEmit, 10.0f);
    EXPECT_EQ(d.mSpace, SParticleEffectData::ESpace_Local);
    EXPECT_STREQ(d.mTexture.GetText(), "star.png");
    EXPECT_EQ(d.mFramesX, 4);
    EXPECT_EQ(d.mFramesY, 1);
    EXPECT_EQ(d.mBlend, SParticleEffectData::EBlend_Add);
    EXPECT_EQ(d.mEmissionInterval, 1.0f);
    EXPECT_NEAR(d.mAngle, -Math::Pi / 2.0f, 1e-6f);
    EXPECT_EQ(d.mSpread, 0.0f);
    EXPECT_EQ(d.mPosition, Math::CVector2f(3.0f, 0.0f));
    EXPECT_EQ(d.mVelocityMin, 10.0f);
    EXPECT_EQ(d.mVelocityMax, 0.0f);
    // Colours are written from 0 to 255 and stored from 0 to 1; a channel left out, like g, is
    // full.
    EXPECT_EQ(d.mColorTable[0].r, 0.0f);
    EXPECT_EQ(d.mColorTable[0].g, 1.0f);
    EXPECT_NEAR(d.mColorTable[0].a, 128.0f / 255.0f, 1e-6f);
    // xy sets both axes at once. Max is absent, so it gets its own default of 8 by 8 and does not
    // follow Min.
    EXPECT_EQ(d.mSizeMin, Math::CVector2f(2.0f, 2.0f));
    EXPECT_EQ(d.mSizeMax, Math::CVector2f(8.0f, 8.0f));
    EXPECT_EQ(d.mTextureAnimationFrames, 0);
    // Absent elements keep the definition's values.
    EXPECT_EQ(d.mTimeToLiveMin, 0.4f);
    EXPECT_EQ(d.mDampeningMin, 0.98f);

    SParticleEffectData other;
    // A root with another name is refused and its attribute is not taken: the count stays at its
    // default 16, not 3.
    EXPECT_FALSE(LoadXml("<Sprite maxParticles=\"3\"/>", other));
    EXPECT_EQ(other.mMaxParticles, 16);
    EXPECT_FALSE(LoadXml("<ParticleEffect", other));
}

TEST(ParticleLibraryTest, ListFileColourTableMaterialsAndRecycling)
{
    TestSupport::CTempFolder folder("particles");
    folder.Write("fx/glow.pfx", "Texture glow.png BlendMode ADD StartColor 1 0 0 1 EndColor 0 0 1 0 TimeToEmit 0.2");
    folder.Write("fx/dust.xml", "<ParticleEffect timeToEmit=\"0.2\"><StartColor a=\"51\"/></ParticleEffect>");
    // Definitions that do not parse are skipped: one cut short, and one with damaged bytes after its root.
    folder.Write("fx/broken.xml", "<ParticleEffect");
    folder.Write("fx/tail.xml", "<ParticleEffect timeToEmit=\"0.2\"/></b");
    // A definition of another kind registers nothing either.
    folder.Write("fx/other.xml", "<Sprite timeToEmit=\"0.2\"/>");
    folder.Write("list.xml", "<ParticleEffects>"
                             "<ParticleEffect name=\"glow\" filename=\"fx/glow.pfx\"/>"
                             "<ParticleEffect name=\"dust\" filename=\"fx/dust.xml\"/>"
                             "<ParticleEffect name=\"broken\" filename=\"fx/broken.xml\"/>"
                             "<ParticleEffect name=\"tail\" filename=\"fx/tail.xml\"/>"
                             "<ParticleEffect name=\"other\" filename=\"fx/other.xml\"/>"
                             "<ParticleEffect name=\"missing\" filename=\"fx/missing.pfx\"/>"
                             "</ParticleEffects>");
    CMultiPathFileLocator locator;
    locator.AddPath(folder.Path().c_str());
    CParticleSystem system(4);
    CParticleEffects effects(nullptr, nullptr, &system);
    // The list counts as loaded although four of its six entries fail; only glow and dust are
    // registered.
    ASSERT_TRUE(CParticleEffectsLoader::Load(effects, "list.xml", &locator));
    EXPECT_EQ(effects.GetNumDefinitions(), 2);
    EXPECT_FALSE(CParticleEffectsLoader::Load(effects, "none.xml", &locator));

    // Entry i of the table is the blend of start and end at i / 15, premultiplied by its alpha;
    // additive blending clears the alpha.
    const SParticleEffectData* glow = effects.GetDefinition(CStringId("glow"));
    ASSERT_NE(glow, nullptr);
    // t = 1/3 leaves an alpha of 2/3 on the way from red to blue: red is 2/3 * 2/3 = 4/9 and blue
    // 1/3 * 2/3 = 2/9.
    const float t = 5.0f / 15.0f;
    const float alpha = 1.0f - t;
    EXPECT_NEAR(glow->mColorTable[5].r, (1.0f - t) * alpha, 1e-5f);
    EXPECT_NEAR(glow->mColorTable[5].b, t * alpha, 1e-5f);
    EXPECT_EQ(glow->mColorTable[5].a, 0.0f);
    EXPECT_EQ(glow->mColorTable[15], CColorf(0, 0, 0, 0));
    const SParticleEffectData* dust = effects.GetDefinition(CStringId("dust"));
    ASSERT_NE(dust, nullptr);
    // An alpha of 51 is 51 / 255 = 0.2, and red, left out and so 1, is multiplied down to 0.2.
    // Without additive blending the alpha itself stays.
    EXPECT_NEAR(dust->mColorTable[0].r, 0.2f, 1e-5f);
    EXPECT_NEAR(dust->mColorTable[0].a, 0.2f, 1e-5f);
    // Without textures both definitions make the same material.
    EXPECT_EQ(effects.GetNumMaterials(), 1);

    CSceneObject root;
    EXPECT_FALSE(effects.CreateParticleEffect(CStringId("missing"), {0, 0}, &root, 0, 1).IsValid());
    CParticleEffectHandle first = effects.CreateParticleEffect(CStringId("glow"), {1, 2}, &root, 3, 1);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.GetName(), CStringId("glow"));
    EXPECT_EQ(root.GetChildren().GetSize(), 1);
    // The effect emits for 0.2 and then its particles run out. The handle turns invalid once the
    // system has let the effect go; 40 steps is only an upper bound.
    for (int frame = 0; frame < 40 && first.IsValid(); ++frame)
    {
        system.Update(Frame(0.1f));
    }
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(root.GetChildren().IsEmpty());

    // The dead effect is recycled for the next one.
    CParticleEffectHandle second = effects.CreateParticleEffect(CStringId("dust"), {0, 0}, &root, 0, 1);
    ASSERT_TRUE(second.IsValid());
    // Still one object: the list is a pool that grows only when it has no dead effect to reuse.
    EXPECT_EQ(effects.GetEffects().GetSize(), 1);
    EXPECT_EQ(root.GetChildren().GetSize(), 1);

    // Reloading reads the file again; colours are premultiplied once, not twice.
    folder.Write("fx/dust.xml", "<ParticleEffect timeToEmit=\"0.2\"><StartColor r=\"0\" a=\"51\"/></ParticleEffect>");
    effects.ReloadParticleEffects();
    EXPECT_EQ(effects.GetDefinition(CStringId("dust"))->mColorTable[0].r, 0.0f);
    // Red 1 times alpha 1 stays 1. Since additive blending cleared the alpha, a second
    // multiplication would have turned it into 0.
    EXPECT_NEAR(effects.GetDefinition(CStringId("glow"))->mColorTable[0].r, 1.0f, 1e-6f);
    effects.Clear();
    EXPECT_EQ(effects.GetNumDefinitions(), 0);
    system.Update(Frame(0.1f)); // the running effect keeps its own copy
}

TEST(ParticleLibraryTest, AnEffectKilledAndRecycledInOneFrameGetsAnIdOfItsOwn)
{
    CParticleSystem system(1);
    CParticleEffects effects(nullptr, nullptr, &system);
    SParticleEffectData definition;
    definition.mTimeToEmit = -1.0f;
    effects.AddParticleEffect(CStringId("spark"), "", definition, false);
    CSceneObject root;
    CParticleEffectHandle first = effects.CreateParticleEffect(CStringId("spark"), {0, 0}, &root, 0, 1);
    // The copy keeps the old id, standing for code that holds on to a handle after its effect has
    // gone.
    CParticleEffectHandle stale = first;
    first.Kill();
    // Before any update the dead effect is recycled for the next one, in the same slot.
    CParticleEffectHandle second = effects.CreateParticleEffect(CStringId("spark"), {0, 0}, &root, 0, 1);
    ASSERT_TRUE(second.IsAlive());
    EXPECT_EQ(effects.GetEffects().GetSize(), 1);
    // The system has a single slot, so the slot alone could not tell the two effects apart; the
    // new id does.
    EXPECT_NE(second.GetId(), stale.GetId());
    EXPECT_FALSE(stale.IsAlive());
    // If the stale handle still reached the slot, this would kill the new effect.
    stale.Kill();
    EXPECT_TRUE(second.IsAlive());

    // With every slot taken the new effect dies at once and stays in the pool; its handle names
    // the effect and the system but is invalid.
    CParticleEffectHandle full = effects.CreateParticleEffect(CStringId("spark"), {0, 0}, &root, 0, 1);
    EXPECT_EQ(full.GetId(), -1);
    EXPECT_EQ(full.GetName(), CStringId("spark"));
    EXPECT_EQ(full.GetSystem(), &system);
    EXPECT_FALSE(full.IsValid());
    EXPECT_TRUE(full.IsDead());
    // The running effect cannot be reused, so the pool grows to two. The refused one stays there
    // dead, and the root holds only the running effect's object.
    ASSERT_EQ(effects.GetEffects().GetSize(), 2);
    EXPECT_TRUE(effects.GetEffects()[1]->IsDead());
    EXPECT_EQ(root.GetChildren().GetSize(), 1);
    EXPECT_TRUE(second.IsAlive());
}

#include "testsupport/GLTestContext.h"

#include "core/COglContext.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"

TEST(ParticleLibraryTest, GameEffectsLoadWithTheirImagesInBothFormats)
{
    ZV_REQUIRE_GL();
    COglContext context(EOpenGLVersion_ES2, EPlatform_Ios);
    CMultiPathFileLocator locator;
    locator.AddPath(ZV_SOURCE_ROOT "/res/");
    CShaders shaders(&context, &locator, EPlatform_Ios, CStringId("TextureColor"));
    ASSERT_TRUE(CShadersLoader::Load(shaders, "shaders.xml", &locator));
    // The effects take the program in their constructor, so it has to be found first.
    CDefaultShaderProgram* program = shaders.GetShaderProgram(CStringId("ParticleFxHudDustRawUnlit"));
    ASSERT_NE(program, nullptr);
    CTextureManager textures(&context, nullptr, &locator, CTextureManager::ETextureResolution_High, false);
    CParticleSystem system(256);
    CParticleEffects effects(&textures, program, &system);
    ASSERT_TRUE(CParticleEffectsLoader::Load(effects, "particles/particles.xml", &locator));

    const char* names[] = {"HUD_Bonus_Sparks", "HUD_Stars_Sparks", "HUD_Stars_MoreSparks", "orb_fx", "sparkles",
                           "WaterDrop", "SmokeStartGate"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        ASSERT_NE(effects.GetDefinition(CStringId(name)), nullptr);
        const CMaterial* material = effects.GetMaterial(CStringId(name));
        ASSERT_NE(material, nullptr);
        ASSERT_EQ(material->mTextures.GetSize(), 1);
        // A definition and its material can exist even if the image was not found; this makes sure
        // a real image was loaded.
        EXPECT_FALSE(material->mTextures[0].mTexture->GetResource()->IsPlaceholder());
        EXPECT_EQ(material->mShaderProgram, program);
    }
    // Both formats are in use, and effects sharing an image share a material.
    EXPECT_GE(effects.GetNumDefinitions(), 20);
    EXPECT_LT(effects.GetNumMaterials(), effects.GetNumDefinitions());
}
