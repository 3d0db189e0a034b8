/*
 * Checks materials, their packed filter and blend settings, a light's directional test, and the
 * pool and manager that hand materials out. The material tests build on one list of expected
 * defaults, which is applied to a fresh material, to one whose setters refused their input, and to
 * one created by the manager. CMaterialManager takes its materials from a block pool, so the
 * pool's rules on slot reuse, zeroing and refused pointers are tested by themselves first. Texture
 * reference counts then show whether deleted materials really let go of what they held.
 */
#include "core/CDynamicObjectPool.h"
#include "core/CLight.h"
#include "core/CMaterial.h"
#include "core/CMaterialManager.h"
#include "core/CTextureResource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Texture resources without a GL context: only their identity matters here.
struct STextures
{
    CTextureResource first{nullptr};
    CTextureResource second{nullptr};
    // Each call wraps the resource in a new CTexture, so two results can differ as objects and
    // still share one resource.
    SP<CTexture> Make(CTextureResource& resource) { return SP<CTexture>(new CTexture(&resource)); }
};

CMaterialTexture Slot(const SP<CTexture>& texture, unsigned int nameId = 0)
{
    CMaterialTexture slot;
    slot.mTexture = texture;
    slot.mTextureId = CStringId(nameId);
    return slot;
}

// Expects an empty name and an empty texture list, so a material created under an id must have its
// name cleared before it is passed in.
void ExpectNewMaterialDefaults(const CMaterial& m)
{
    EXPECT_EQ(m.mShaderProgram, nullptr);
    EXPECT_EQ(m.GetCullFace(), CMaterial::CullFront);
    EXPECT_FALSE(m.IsCullEnabled());
    EXPECT_EQ(m.mBlendState.GetSourceFactor(), CBlendState::Zero);
    EXPECT_EQ(m.mBlendState.GetDestinationFactor(), CBlendState::Zero);
    EXPECT_FALSE(m.mBlendState.IsEnabled());
    EXPECT_EQ(m.GetDepthFunction(), 0u);
    EXPECT_FALSE(m.IsDepthWriteEnabled());
    EXPECT_FALSE(m.IsDepthTestEnabled());
    EXPECT_EQ(m.mColor, CColorf(0, 0, 0, 0));
    EXPECT_TRUE(m.mTextures.IsEmpty());
    EXPECT_TRUE(m.mName.IsEmpty());
    EXPECT_EQ(m.mLightState.mAmbient, CColorf(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(m.mLightState.mDiffuse, CColorf(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(m.mLightState.mSpecular, CColorf(0, 0, 0, 1));
    EXPECT_EQ(m.mLightState.mEmissive, CColorf(0, 0, 0, 1));
    EXPECT_EQ(m.mLightState.mShininess, 0.0f);
    EXPECT_TRUE(m.mLightState.mLightingEnabled);
}
} // namespace

TEST(CMaterial, NewMaterialIsZeroExceptTheLightState)
{
    ExpectNewMaterialDefaults(CMaterial());
}

TEST(CMaterial, DefaultFiltersAreOneByteOf89AndSettersRefuseValuesOutsideTheTables)
{
    CTextureFilters filters;
    // 89 is 1 + 8 + 16 + 64: the value 1 in each of the four fields, which start at bits 0, 3, 4
    // and 6. That means linear for both filters and clamping for both wraps.
    EXPECT_EQ(filters.GetBits(), 89);
    EXPECT_EQ(CMaterialTexture().mFilters.GetBits(), 89);
    EXPECT_EQ(filters.GetMinFilter(), CTextureFilters::MinLinear);
    EXPECT_EQ(filters.GetMagFilter(), CTextureFilters::MagLinear);
    EXPECT_EQ(filters.GetWrapS(), CTextureFilters::WrapClampToEdge);
    EXPECT_EQ(filters.GetWrapT(), CTextureFilters::WrapClampToEdge);

    EXPECT_TRUE(filters.SetMinFilter(CTextureFilters::MinLinearMipmapLinear));
    EXPECT_TRUE(filters.SetMagFilter(CTextureFilters::MagNearest));
    EXPECT_TRUE(filters.SetWrapS(CTextureFilters::WrapMirroredRepeat));
    EXPECT_TRUE(filters.SetWrapT(CTextureFilters::WrapRepeat));
    // The shifts spell out the layout: minifying filter, magnifying filter, wrap S, wrap T. Here 5
    // + 32 gives 37.
    EXPECT_EQ(filters.GetBits(), 5 | (0 << 3) | (2 << 4) | (0 << 6));

    // The fields have room for values the renderer's tables do not have.
    const unsigned char before = filters.GetBits();
    // 6 would fit in the three bits of the minifying filter, so masking alone would let it
    // through. A 2 needs more than the single magnifying bit and could spill into wrap S if it
    // were stored unchecked.
    EXPECT_FALSE(filters.SetMinFilter(static_cast<CTextureFilters::EMinFilter>(6)));
    EXPECT_FALSE(filters.SetMagFilter(static_cast<CTextureFilters::EMagFilter>(2)));
    EXPECT_FALSE(filters.SetWrapS(static_cast<CTextureFilters::EWrap>(3)));
    EXPECT_FALSE(filters.SetWrapT(static_cast<CTextureFilters::EWrap>(-1)));
    EXPECT_EQ(filters.GetBits(), before);

    CMaterial m;
    EXPECT_FALSE(m.SetCullFace(static_cast<CMaterial::ECullFace>(3)));
    EXPECT_FALSE(m.mBlendState.SetSourceFactor(static_cast<CBlendState::EBlendingFactor>(10)));
    // The source factor is valid and the destination is not. The pair is refused as a whole, so
    // the source must still be Zero in the check below.
    EXPECT_FALSE(m.mBlendState.SetFactors(CBlendState::One, static_cast<CBlendState::EBlendingFactor>(15)));
    EXPECT_FALSE(m.SetDepthFunction(8));
    ExpectNewMaterialDefaults(m);
    EXPECT_TRUE(m.SetCullFace(CMaterial::CullFrontAndBack));
    EXPECT_TRUE(m.mBlendState.SetFactors(CBlendState::DstColor, CBlendState::OneMinusDstColor));
    EXPECT_TRUE(m.SetDepthFunction(CMaterial::DEPTH_FUNCTION_LESS));
    EXPECT_EQ(m.GetCullFace(), CMaterial::CullFrontAndBack);
    EXPECT_EQ(m.mBlendState.GetSourceFactor(), CBlendState::DstColor);
    EXPECT_EQ(m.mBlendState.GetDestinationFactor(), CBlendState::OneMinusDstColor);
    EXPECT_EQ(m.GetDepthFunction(), 1u);
}

// Identity means that two materials would render alike: state, colours, filters and texture
// resources count, while the material's name, the texture's name id and the CTexture object do
// not.
TEST(CMaterial, IsIdenticalIgnoresNamesAndComparesTexturesByResource)
{
    STextures t;
    CMaterial a;
    a.mColor = CColorf(1, 0.5f, 0.25f, 1);
    a.mTextures.PushBack(Slot(t.Make(t.first), 11));
    CMaterial b = a;
    b.mName = CStringId("other");
    b.mTextures[0] = Slot(t.Make(t.first), 22); // another CTexture over the same resource
    EXPECT_TRUE(a.IsIdentical(b));
    EXPECT_TRUE(b.IsIdentical(a));

    using Change = std::function<void(CMaterial&)>;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each entry alters one property of a copy, so a comparison that forgets a field fails under
    // that entry's label. The program entry uses the material's own address merely as a pointer
    // value that differs from null.
    const std::vector<std::pair<const char*, Change>> differences = {
        {"cull face", [](CMaterial& m) { m.SetCullFace(CMaterial::CullBack); }},
        {"cull flag", [](CMaterial& m) { m.SetCullEnabled(true); }},
        {"source factor", [](CMaterial& m) { m.mBlendState.SetSourceFactor(CBlendState::One); }},
        {"destination factor", [](CMaterial& m) { m.mBlendState.SetDestinationFactor(CBlendState::One); }},
        {"blend flag", [](CMaterial& m) { m.mBlendState.SetEnabled(true); }},
        {"depth function", [](CMaterial& m) { m.SetDepthFunction(1); }},
        {"depth write", [](CMaterial& m) { m.SetDepthWriteEnabled(true); }},
        {"depth test", [](CMaterial& m) { m.SetDepthTestEnabled(true); }},
        {"program", [](CMaterial& m) { m.mShaderProgram = reinterpret_cast<CDefaultShaderProgram*>(&m); }},
        {"colour", [](CMaterial& m) { m.mColor.a = 0.5f; }},
        {"shininess", [](CMaterial& m) { m.mLightState.mShininess = 1; }},
        {"emissive", [](CMaterial& m) { m.mLightState.mEmissive.g = 1; }},
        {"lighting", [](CMaterial& m) { m.mLightState.mLightingEnabled = false; }},
        {"filters", [](CMaterial& m) { m.mTextures[0].mFilters.SetWrapS(CTextureFilters::WrapRepeat); }},
        {"texture count", [](CMaterial& m) { m.mTextures.PopBack(); }},
        {"texture resource", [&t](CMaterial& m) { m.mTextures[0].mTexture = t.Make(t.second); }},
        {"no texture", [](CMaterial& m) { m.mTextures[0].mTexture.Reset(); }},
    };
    for (const auto& [what, change] : differences)
    {
        CMaterial c = a;
        change(c);
        // Both directions are tried because the comparison could be lopsided: with one texture
        // against none, a loop over just the shorter list would find no difference.
        EXPECT_FALSE(a.IsIdentical(c)) << what;
        EXPECT_FALSE(c.IsIdentical(a)) << what;
    }

    // NaN never compares equal, so such a material is not even identical to itself.
    for (const Change& poison : {Change([nan](CMaterial& m) { m.mColor.g = nan; }),
                                 Change([nan](CMaterial& m) { m.mLightState.mDiffuse.b = nan; }),
                                 Change([nan](CMaterial& m) { m.mLightState.mShininess = nan; })})
    {
        CMaterial c = a;
        poison(c);
        // Rules out a shortcut on equal addresses or a bytewise comparison, since either would
        // call this material identical to itself.
        EXPECT_FALSE(c.IsIdentical(c));
        EXPECT_FALSE(c.IsIdentical(a));
    }
}

// Source factor depends on premultiplied alone and depth writing on enable alone; the factors are
// set even when blending is off.
TEST(CMaterialUtil, SetBlendPicksFactorsAndDepthWrites)
{
    struct SCase
    {
        bool enable;
        bool premultiplied;
        CBlendState::EBlendingFactor source;
        bool depthWrite;
    };
    for (const SCase& c :
         {SCase{true, true, CBlendState::One, false}, SCase{true, false, CBlendState::SrcAlpha, false},
          SCase{false, false, CBlendState::SrcAlpha, true}, SCase{false, true, CBlendState::One, true}})
    {
        CMaterial m;
        m.SetDepthFunction(5);
        // Starts from the opposite of the expected value, so the check passes only if SetBlend
        // writes the flag. The depth function 5 set above must come through untouched.
        m.SetDepthWriteEnabled(!c.depthWrite);
        CMaterialUtil::SetBlend(&m, c.enable, c.premultiplied);
        EXPECT_EQ(m.mBlendState.IsEnabled(), c.enable);
        EXPECT_EQ(m.mBlendState.GetSourceFactor(), c.source);
        EXPECT_EQ(m.mBlendState.GetDestinationFactor(), CBlendState::OneMinusSrcAlpha);
        EXPECT_TRUE(m.IsDepthTestEnabled());
        EXPECT_EQ(m.IsDepthWriteEnabled(), c.depthWrite);
        EXPECT_EQ(m.GetDepthFunction(), 5u);
    }
    // A null material is accepted and ignored.
    CMaterialUtil::SetBlend(nullptr, true, true);
}

// The fourth component is the homogeneous w: 0 describes a direction, 1 a point in space.
TEST(CLight, DirectionalWhenWIsZero)
{
    CLight light;
    EXPECT_TRUE(light.IsDirectional());
    light.mPosition[3] = 1.0f;
    EXPECT_FALSE(light.IsDirectional());
}

namespace
{
// Counts live instances and dirties its slot's bytes, so that reuse without zeroing shows.
struct SCounted
{
    static inline int live = 0;
    int value = 0;
    int tag; // left to the slot's bytes by the constructor
    SCounted() { ++live; }
    ~SCounted()
    {
        --live;
        value = -1;
        tag = 0x5A5A5A5A;
    }
};
} // namespace

TEST(CDynamicObjectPool, HandsOutTheLowestFreeSlotAndGrowsByBlocks)
{
    // The counter is static and would carry over from an earlier run in the same process. The
    // inner scope ends the pool's life before the final count.
    SCounted::live = 0;
    {
        CDynamicObjectPool<SCounted, 4> pool;
        EXPECT_EQ(pool.GetNumBlocks(), 1);
        EXPECT_EQ(pool.GetFirstFree(0), 0);
        SCounted* slots[6];
        for (SCounted*& slot : slots)
        {
            slot = pool.Allocate();
            ASSERT_NE(slot, nullptr);
        }
        // Six objects in blocks of four fill block 0, shown by -1, and take slots 0 and 1 of block
        // 1, whose first free slot is then 2.
        EXPECT_EQ(pool.GetNumBlocks(), 2);
        EXPECT_EQ(pool.GetFirstFree(0), -1);
        EXPECT_EQ(pool.GetFirstFree(1), 2);
        EXPECT_EQ(slots[1], slots[0] + 1);
        EXPECT_EQ(SCounted::live, 6);

        // Freed out of order, the slots come back lowest first.
        slots[3]->value = 7;
        EXPECT_TRUE(pool.Free(slots[3]));
        EXPECT_TRUE(pool.Free(slots[0]));
        EXPECT_TRUE(pool.Free(slots[2]));
        EXPECT_EQ(pool.GetFirstFree(0), 0);
        // Slots 3, 0 and 2 were freed in that order and come back as 0, 2, 3.
        EXPECT_EQ(pool.Allocate(), slots[0]);
        EXPECT_EQ(pool.Allocate(), slots[2]);
        SCounted* reused = pool.Allocate();
        EXPECT_EQ(reused, slots[3]);
        EXPECT_EQ(reused->value, 0);
        // The constructor sets value but not tag, so a tag of 0 can only come from the pool
        // zeroing the slot after the destructor had filled it with 0x5A5A5A5A.
        EXPECT_EQ(reused->tag, 0);

        // Foreign, interior, null and already freed pointers are refused.
        SCounted outside;
        EXPECT_FALSE(pool.Free(&outside));
        EXPECT_FALSE(pool.Free(nullptr));
        // One byte past a slot's start lies within the block but is no slot address, so a range
        // check alone would wrongly accept it.
        EXPECT_FALSE(pool.Free(reinterpret_cast<SCounted*>(reinterpret_cast<char*>(slots[1]) + 1)));
        EXPECT_TRUE(pool.Free(slots[5]));
        EXPECT_FALSE(pool.Free(slots[5]));
        EXPECT_EQ(SCounted::live, 6); // five in the pool and the one outside
    }
    EXPECT_EQ(SCounted::live, 0); // the pool destroyed what was still allocated
}

TEST(CMaterialManager, CreatesLooksUpAndDeletesPooledMaterials)
{
    CTextureResource resource(nullptr);
    SP<CTexture> texture(new CTexture(&resource));
    auto manager = std::make_unique<CMaterialManager>();
    EXPECT_EQ(manager->GetMaterial(CStringId("none")), nullptr);
    EXPECT_EQ(manager->CreateMaterial(CStringId()), nullptr);

    CMaterial* button = manager->CreateMaterial(CStringId("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mName, CStringId("button"));
    // Clears the name for the defaults check. The lookups that follow still find the material, so
    // the manager goes by the id it was created with and not by mName.
    button->mName = CStringId();
    ExpectNewMaterialDefaults(*button);
    EXPECT_EQ(manager->CreateMaterial(CStringId("button")), button);
    EXPECT_EQ(manager->GetMaterial(CStringId("button")), button);

    button->mTextures.PushBack(Slot(texture));
    button->mColor = CColorf(1, 1, 1, 1);
    EXPECT_EQ(texture.GetReferenceCount(), 2);
    EXPECT_TRUE(manager->DeleteMaterial(button));
    // Deleting must run the material's destructor: its texture slot gives up the second reference
    // and the local one remains.
    EXPECT_EQ(texture.GetReferenceCount(), 1);
    EXPECT_EQ(manager->GetMaterial(CStringId("button")), nullptr);
    // The pointer is stale by now; the manager has to refuse it without treating it as a live
    // material.
    EXPECT_FALSE(manager->DeleteMaterial(button));
    CMaterial outside;
    EXPECT_FALSE(manager->DeleteMaterial(&outside));
    EXPECT_FALSE(manager->DeleteMaterial(nullptr));

    // The freed slot is reused, and a reused slot starts as a new material.
    CMaterial* again = manager->CreateMaterial(CStringId("again"));
    // The pool gives out its lowest free slot, so the address is the same, yet the colour and
    // texture set before deletion must be gone.
    EXPECT_EQ(again, button);
    EXPECT_EQ(again->mColor, CColorf(0, 0, 0, 0));
    EXPECT_TRUE(again->mTextures.IsEmpty());

    // More than one block's worth of materials, each keeping a texture reference.
    const int count = CMaterialManager::POOL_BLOCK_SIZE + 3;
    for (int i = 0; i < count; ++i)
    {
        CMaterial* m = manager->CreateMaterial(CStringId(1000 + i));
        ASSERT_NE(m, nullptr) << i;
        m->mTextures.PushBack(Slot(texture));
    }
    // The three extra materials plus the one named "again" overflow the first block, so a second
    // is added. That earlier material is also the + 1 in the material count, whereas in the
    // reference count the + 1 is the local texture, as "again" holds none.
    EXPECT_EQ(manager->GetPool().GetNumBlocks(), 2);
    EXPECT_EQ(manager->GetNumMaterials(), count + 1);
    EXPECT_EQ(texture.GetReferenceCount(), count + 1);
    // The materials are still allocated here, so the manager's destruction has to release their
    // texture references.
    manager.reset();
    EXPECT_EQ(texture.GetReferenceCount(), 1);
}
