/*
 * Checks how sprite atlases are loaded from XML files and how a dynamic atlas hands out free
 * areas. The loader tests share a fixture: a locator resolves names against the test data
 * directory, the loaders fill a collection of atlases, and sprites are looked up there by an id
 * made from a file-like name. The expected names and numbers come from those data files, so the
 * two must change together. The dynamic atlas test needs no files, but its calls depend on their
 * order, because each area handed out changes what is free for the next.
 */
#include "core/CAtlasLoader.h"
#include "core/CDynamicAtlas.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CXml.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using SRect = SSpriteTemplateData::SRectangle;

// EXPECT_FLOAT_EQ accepts a difference of a few units in the last place, so a coordinate computed
// as a quotient need not match the literal bit for bit.
void ExpectUv(const SSpriteTemplateData& d, float u0, float v0, float u1, float v1)
{
    EXPECT_FLOAT_EQ(d.u0, u0);
    EXPECT_FLOAT_EQ(d.v0, v0);
    EXPECT_FLOAT_EQ(d.u1, u1);
    EXPECT_FLOAT_EQ(d.v1, v1);
}

// googletest builds a new fixture for each test, so every test starts with an empty collection.
class AtlasLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override { mLocator.AddPath(ZV_TEST_DATA_DIR "/atlas/"); }

    const CSpriteTemplateDefinition* Find(const char* id) const
    {
        return mAtlases.GetSpriteTemplateDefinition(CStringId(id));
    }

    CMultiPathFileLocator mLocator;
    CAtlases mAtlases;
};
} // namespace

TEST(SpriteTemplateDefinition, TemplateWithOriginalSize)
{
    // The stored area is 10 wide and 20 high; rotation swaps the sides, so the sprite's rectangle
    // is 20 x 10. The texture coordinates still describe the area as stored: 10/100, 10/100,
    // 20/100, 30/100.
    const CSpriteTemplateDefinition rotated = CSpriteTemplateDefinition::CreateTemplateWithOriginalSize(
        "img.png", {100, 100}, SRect(10, 10, 20, 30), SRect(1, 1, 21, 11), ETextureFlip_None, true);
    EXPECT_STREQ(rotated.GetImageName(), "img.png");
    EXPECT_EQ(rotated.GetSpriteTemplateData().rectangle, SRect(0, 0, 20, 10));
    EXPECT_EQ(rotated.GetSpriteTemplateData().originalRectangle, SRect(1, 1, 21, 11));
    ExpectUv(rotated.GetSpriteTemplateData(), 0.1f, 0.1f, 0.2f, 0.3f);

    const std::string longName(2000, 'n');
    const CSpriteTemplateDefinition truncated(longName.c_str(), SSpriteTemplateData());
    EXPECT_EQ(std::string(truncated.GetImageName()), longName.substr(0, 1023));
}

TEST_F(AtlasLoaderTest, SpritesAreNamedLikeFilesInTheAtlasDirectory)
{
    ASSERT_TRUE(CAtlasesLoader::LoadAtlases(&mAtlases, "textures.xml", mLocator));
    // tex/hud/atlas.png and tex/hud/atlas2.png; the plain texture and the foreign root add nothing.
    ASSERT_EQ(mAtlases.GetNumAtlases(), 2);
    EXPECT_EQ(Find("tex/other/lost.png"), nullptr);
    EXPECT_EQ(Find("tex/hud/ignored.png"), nullptr);

    const CSpriteTemplateDefinition* icon = Find("tex/hud/icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(icon->GetImageName(), "tex/hud/atlas.png"); // the first atlas wins over atlas2
    const SSpriteTemplateData& iconData = icon->GetSpriteTemplateData();
    EXPECT_TRUE(iconData.rotated);
    EXPECT_EQ(iconData.rectangle, SRect(0, 0, 20, 10));
    EXPECT_EQ(iconData.originalRectangle, SRect(0, 0, 20, 10));
    // The texture is 256 x 128 and the stored area 10 x 20, the unrotated form of the 20 x 10
    // rectangle above.
    ExpectUv(iconData, 0, 0, 10.0f / 256, 20.0f / 128);

    // A name that already ends in ".png" is not extended again.
    const CSpriteTemplateDefinition* button = Find("tex/hud/button.png");
    ASSERT_NE(button, nullptr);
    // The original rectangle measures 40 x 16 and keeps its offset, while the sprite's own
    // rectangle is 30 x 12 and starts at zero.
    EXPECT_EQ(button->GetSpriteTemplateData().originalRectangle, SRect(2, 1, 42, 17));
    EXPECT_EQ(button->GetSpriteTemplateData().rectangle, SRect(0, 0, 30, 12));
    EXPECT_EQ(Find("tex/hud/button.png.png"), nullptr);
    EXPECT_NE(Find("tex/hud/a.png"), nullptr);
    EXPECT_NE(Find("tex/hud/.png.png"), nullptr); // too short to count as having the extension

    // Missing attributes read as 0; elements other than "sprite" are skipped.
    const CSpriteTemplateDefinition* bare = Find("tex/hud/bare.png");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetSpriteTemplateData().rectangle, SRect(0, 0, 0, 0));
    EXPECT_EQ(Find("tex/hud/notasprite.png"), nullptr);

    // A repeated name replaces the earlier sprite.
    const CSpriteTemplateDefinition* dup = Find("tex/hud/dup.png");
    ASSERT_NE(dup, nullptr);
    EXPECT_FLOAT_EQ(dup->GetSpriteTemplateData().u0, 7.0f / 256);

    ASSERT_NE(Find("tex/hud/second.png"), nullptr);
    EXPECT_STREQ(Find("tex/hud/second.png")->GetImageName(), "tex/hud/atlas2.png");

    // Clearing must empty the lookup by name as well as the list of atlases.
    mAtlases.Clear();
    EXPECT_EQ(mAtlases.GetNumAtlases(), 0);
    EXPECT_EQ(Find("tex/hud/icon.png"), nullptr);
}

TEST_F(AtlasLoaderTest, FilesThatAreNotAtlasesAddNothing)
{
    EXPECT_FALSE(CAtlasesLoader::LoadAtlases(&mAtlases, "missing.xml", mLocator));
    EXPECT_FALSE(CAtlasesLoader::LoadAtlases(&mAtlases, "other_root.xml", mLocator));
    EXPECT_FALSE(CAtlasesLoader::LoadAtlases(nullptr, "textures.xml", mLocator));

    // In "tex.hud/atlas" the dot belongs to the directory, so it must not be taken for the start
    // of a file ending.
    const char* names[] = {"tex/plain.png", "tex/other/atlas.png", "tex/hud/atlas", "tex.hud/atlas", nullptr};
    for (const char* name : names)
    {
        EXPECT_FALSE(CAtlasLoader::LoadAtlas(&mAtlases, name, mLocator)) << (name ? name : "null");
    }
    EXPECT_EQ(mAtlases.GetNumAtlases(), 0);

    // An image path that cannot fit the atlas image's name buffer is refused, not truncated.
    const std::string text =
        "<TextureAtlas imagePath=\"" + std::string(1020, 'p') + "\"><sprite n=\"s\"/></TextureAtlas>";
    Xml::CXmlDocument document;
    ASSERT_TRUE(Xml::CXml::Parse(document, text.data(), static_cast<unsigned int>(text.size())));
    // The prefix is put before the image path and the sprite names. 3 + 1020 gives 1023
    // characters, which fits; with "abcd" it is 1024, one too many, and the refused atlas must not
    // be counted.
    EXPECT_TRUE(CAtlasLoader::LoadAtlasFromDocument(&mAtlases, document, "abc"));
    EXPECT_FALSE(CAtlasLoader::LoadAtlasFromDocument(&mAtlases, document, "abcd"));
    EXPECT_EQ(mAtlases.GetNumAtlases(), 1);
    EXPECT_NE(Find("abcs.png"), nullptr);
}

TEST(DynamicAtlas, PacksIntoTheSmallestFittingStrip)
{
    // One pixel of padding surrounds each image, so a 10 x 10 image uses 12 x 12 and its own
    // pixels start at (1, 1).
    CDynamicAtlas atlas({64, 64}, 1);
    EXPECT_EQ(atlas.GetFreeArea({10, 10}), CDynamicAtlas::SRectangle(1, 1, 11, 11));
    // The strip below the first image (12 x 52) is smaller than the one to its right (52 x 64).
    EXPECT_EQ(atlas.GetFreeArea({10, 10}), CDynamicAtlas::SRectangle(1, 13, 11, 23));
    // Too wide for the strips at the left: goes to the right-hand strip.
    EXPECT_EQ(atlas.GetFreeArea({20, 5}), CDynamicAtlas::SRectangle(13, 1, 33, 6));

    const CDynamicAtlas::SRectangle empty(0, 0, 0, 0);
    // 63 plus padding on both sides is 65, wider than the whole atlas.
    EXPECT_EQ(atlas.GetFreeArea({63, 10}), empty);
    EXPECT_EQ(atlas.GetFreeArea({-1, 4}), empty);
    // A refused request must leave the free list as it was. Adding padding to the largest int
    // would overflow, so the size has to be refused before such a sum is trusted.
    const int freeCount = atlas.GetFreeRectangles().GetSize();
    EXPECT_EQ(atlas.GetFreeArea({0x7FFFFFFF, 0x7FFFFFFF}), empty);
    EXPECT_EQ(atlas.GetFreeRectangles().GetSize(), freeCount);

    atlas.AddSpriteTemplateDefinition(CStringId("pic"),
                                      CSpriteTemplateDefinition("pic.png", SSpriteTemplateData()));
    ASSERT_NE(atlas.GetSpriteTemplateDefinition(CStringId("pic")), nullptr);

    // Init drops the sprites as well as the used areas and starts again with one free rectangle.
    atlas.Init();
    EXPECT_EQ(atlas.GetSpriteTemplateDefinition(CStringId("pic")), nullptr);
    ASSERT_EQ(atlas.GetFreeRectangles().GetSize(), 1);
    EXPECT_EQ(atlas.GetFreeRectangles()[0], CDynamicAtlas::SRectangle(0, 0, 64, 64));
    // Exactly the whole atlas fits without padding.
    CDynamicAtlas tight({16, 16}, 0);
    EXPECT_EQ(tight.GetFreeArea({16, 16}), CDynamicAtlas::SRectangle(0, 0, 16, 16));
    // The previous call used up the whole atlas, so not even one pixel is left.
    EXPECT_EQ(tight.GetFreeArea({1, 1}), empty);
}
