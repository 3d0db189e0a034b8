/*
 * Checks how sprite UVs come out of pixel corners, a texture size and a flip, and how one sprite's
 * region is nested in another's. The tests share one UV comparison and otherwise build their own
 * data, so they can run in any order.
 */
#include "core/SSpriteTemplateData.h"

#include <gtest/gtest.h>

namespace
{
using SRect = SSpriteTemplateData::SRectangle;

void ExpectUv(const SSpriteTemplateData& d, float u0, float v0, float u1, float v1)
{
    EXPECT_FLOAT_EQ(d.u0, u0);
    EXPECT_FLOAT_EQ(d.v0, v0);
    EXPECT_FLOAT_EQ(d.u1, u1);
    EXPECT_FLOAT_EQ(d.v1, v1);
}
} // namespace

TEST(SpriteTemplateData, DefaultCoversTheWholeTexture)
{
    const SSpriteTemplateData d;
    ExpectUv(d, 0, 0, 1, 1);
    EXPECT_FALSE(d.rotated);
    EXPECT_EQ(d.rectangle, SRect(0, 0, 64, 64));
    EXPECT_EQ(d.originalRectangle, SRect(0, 0, 64, 64));
}

TEST(SpriteTemplateData, UvFromPixelsWithFlips)
{
    struct
    {
        ETextureFlip flip;
        float u0, v0, u1, v1;
    } cases[] = {
        {ETextureFlip_None, 0.25f, 0.5f, 0.5f, 1.0f},
        {ETextureFlip_Horizontal, 0.5f, 0.5f, 0.25f, 1.0f},
        {ETextureFlip_Vertical, 0.25f, 1.0f, 0.5f, 0.5f},
        {ETextureFlip_Both, 0.5f, 1.0f, 0.25f, 0.5f},
    };
    for (const auto& c : cases)
    {
        // Rectangles hold two corners, not an origin and a size: u runs from 16/64 = 0.25 to 32/64
        // = 0.5, v from 16/32 = 0.5 to 32/32 = 1. A flip only swaps the ends of its axis.
        const SSpriteTemplateData d({64, 32}, SRect(16, 16, 32, 32), SRect(0, 0, 16, 16), SRect(1, 2, 3, 4),
                                    c.flip, true);
        SCOPED_TRACE(c.flip);
        ExpectUv(d, c.u0, c.v0, c.u1, c.v1);
        EXPECT_TRUE(d.rotated);
        EXPECT_EQ(d.originalRectangle, SRect(1, 2, 3, 4));
    }
}

TEST(SpriteTemplateData, ZeroTextureSizeGivesFiniteUv)
{
    // The zero width must yield u = 0 at both ends instead of a division by zero, while v still
    // divides by 32.
    const SSpriteTemplateData d({0, 32}, SRect(16, 16, 32, 32), SRect(), SRect(), ETextureFlip_None, false);
    ExpectUv(d, 0, 0.5f, 0, 1);
}

TEST(SpriteTemplateData, ApplyMappingMapsIntoTheOuterRegion)
{
    SSpriteTemplateData outer({100, 100}, SRect(50, 20, 100, 60), SRect(10, 5, 60, 45), SRect(0, 0, 50, 40),
                              ETextureFlip_None, false);
    SSpriteTemplateData inner({10, 10}, SRect(5, 0, 10, 5), SRect(0, 0, 4, 4), SRect(9, 9, 9, 9),
                              ETextureFlip_None, false);
    outer.ApplyMapping(inner);
    // Outer u spans 0.5 to 1 and inner u 0.5 to 1, so u0 = 0.5 + 0.5 x 0.5 = 0.75; v1 = 0.2 + 0.5
    // x 0.4 = 0.4.
    ExpectUv(outer, 0.75f, 0.2f, 1.0f, 0.4f);
    EXPECT_FALSE(outer.rotated);
    // The outer corner (10, 5) stays and the inner 4 x 4 size sets the far corner.
    EXPECT_EQ(outer.rectangle, SRect(10, 5, 14, 9));
    EXPECT_EQ(outer.originalRectangle, SRect(0, 0, 50, 40));

    // A rotated inner sprite toggles the flag; on an outer one already rotated the corners swap.
    inner.rotated = true;
    SSpriteTemplateData plain;
    plain.ApplyMapping(inner);
    EXPECT_TRUE(plain.rotated);
    ExpectUv(plain, 0.5f, 0.0f, 1.0f, 0.5f);

    SSpriteTemplateData turned;
    turned.rotated = true;
    turned.ApplyMapping(inner);
    EXPECT_FALSE(turned.rotated);
    ExpectUv(turned, 1.0f, 0.5f, 0.5f, 0.0f);
}
