/*
 * Loads fonts from XML into a registry and checks which definitions are kept, then checks how text
 * components follow that registry. The fixture supplies an empty registry and a locator that looks
 * in the temporary folder first, so a test writes an XML file there and loads it by bare name. The
 * text tests then print through a component attached to a node and read back the mesh, the
 * material's textures and the registry's list of volatile texts. Some of them destroy the registry
 * while a text still exists, so the order of the resets matters there. The bounding box test at
 * the end needs neither registry nor GL.
 */
#include "FontTestFixture.h"

#include "core/CBitmapFont.h"
#include "core/CFonts.h"
#include "core/CFontsLoader.h"
#include "core/CLogCapture.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "core/CSceneObjectTextUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// googletest builds a fresh fixture object for each test, so fonts added by one test are never
// seen by another.
class FontRegistryTest : public CFontTestFixture
{
protected:
    FontRegistryTest() : CFontTestFixture("fonts") {}
};
} // namespace

TEST_F(FontRegistryTest, GameFontsLoadWithTheDefaultFontId)
{
    ASSERT_TRUE(CFontsLoader::Load(*mFonts, "fonts.xml", "en", &mLocator));
    EXPECT_EQ(mFonts->GetNumFonts(), 3);
    const auto* font = dynamic_cast<CBitmapFont*>(mFonts->GetFont(CStringId(0xF4D34E21u)));
    // The cast gives null both for a missing font and for one of another type; the ASSERT stops
    // the test before the pointer is used.
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(mFonts->IsFontVolatile(CStringId(0xF4D34E21u)));
    EXPECT_FALSE(font->GetTexture()->GetResource()->IsPlaceholder());
    // Latin-1 is covered.
    for (unsigned int code : {0x41u, 0x7Au, 0xE9u, 0xFFu, 0xC4u, 0x20ACu})
    {
        // The last code, 0x20AC, is the euro sign, which lies beyond Latin-1's upper end of 0xFF.
        // A missing glyph is reported by its code in decimal.
        EXPECT_NE(font->GetCharacters().Find(code), nullptr) << code;
    }
    EXPECT_GT(font->GetLineHeight(), 30);
    EXPECT_NE(dynamic_cast<CBitmapFont*>(mFonts->GetFont(CStringId("SansBoldOutline"))), nullptr);
}

TEST_F(FontRegistryTest, FirstDefinitionWinsAndBadDefinitionsAddNothing)
{
    mFolder.Write("a.xml", R"(<Fonts>
        <BitmapFont name="Twice" texture="fonts/sans_20.png" bmProperties="fonts/sans_20.xml" shader="TextureColor">
            <Scale xy="1"/></BitmapFont>
        <BitmapFont name="Twice" texture="fonts/sans_bold_32.png" bmProperties="fonts/sans_bold_32.xml"
                    shader="TextureColor"><Scale xy="2"/></BitmapFont>
        <BitmapFont name="NoShader" texture="fonts/sans_20.png" bmProperties="fonts/sans_20.xml" shader="Missing"/>
        <BitmapFont name="German" onlyForLocales="de,at" texture="fonts/sans_20.png" shader="TextureColor"/>
        <BitmapFont name="NotEnglish" notForLocales="fr,en" onlyForLocales="en" texture="fonts/sans_20.png"
                    shader="TextureColor"/>
        <BitmapFont name="NoPage" texture="fonts/none.png" bmProperties="fonts/sans_20.xml" shader="TextureColor"/>
        <Unknown name="X"/>
    </Fonts>)");
    CLogCapture log;
    // A false result does not undo the load: Twice and NoPage are in the registry afterwards.
    EXPECT_FALSE(CFontsLoader::Load(*mFonts, "a.xml", nullptr, &mLocator)); // the unknown element
    const auto* twice = dynamic_cast<CBitmapFont*>(mFonts->GetFont(CStringId("Twice")));
    ASSERT_NE(twice, nullptr);
    EXPECT_LT(twice->GetLineHeight(), 30); // the 20-pixel font came first
    EXPECT_EQ(mFonts->GetFont(CStringId("NoShader")), nullptr);
    EXPECT_EQ(mFonts->GetFont(CStringId("German")), nullptr);
    EXPECT_EQ(mFonts->GetFont(CStringId("NotEnglish")), nullptr);
    // A page that does not load still lets the glyph table be read: the font has its glyphs when
    // the page comes later.
    const auto* noPage = dynamic_cast<CBitmapFont*>(mFonts->GetFont(CStringId("NoPage")));
    ASSERT_NE(noPage, nullptr);
    EXPECT_EQ(noPage->GetCharacters().GetSize(), twice->GetCharacters().GetSize());
    EXPECT_EQ(noPage->GetLineHeight(), twice->GetLineHeight());

    // A later file cannot replace a font; a file with another root adds nothing.
    mFolder.Write("b.xml", R"(<Fonts><BitmapFont name="Twice" texture="fonts/sans_bold_32.png"
        bmProperties="fonts/sans_bold_32.xml" shader="TextureColor"/></Fonts>)");
    // A repeated name is no failure, so the load returns true. The pointer comparison below shows
    // that the first object stays in place, not merely an equal one.
    EXPECT_TRUE(CFontsLoader::Load(*mFonts, "b.xml", "de", &mLocator));
    EXPECT_EQ(mFonts->GetFont(CStringId("Twice")), twice);
    mFolder.Write("c.xml", R"(<Other><BitmapFont name="C" texture="fonts/sans_20.png" shader="TextureColor"/></Other>)");
    EXPECT_FALSE(CFontsLoader::Load(*mFonts, "c.xml", "en", &mLocator));
    EXPECT_FALSE(CFontsLoader::Load(*mFonts, "missing.xml", "en", &mLocator));
    EXPECT_EQ(mFonts->GetFont(CStringId("C")), nullptr);
}

// A text component whose font turns volatile registers once, has its textures cleared once, is
// reprinted on reload, and forgets a registry that goes first.
TEST_F(FontRegistryTest, TextComponentsFollowTheirFontsVolatility)
{
    ASSERT_TRUE(CFontsLoader::Load(*mFonts, "fonts.xml", "en", &mLocator));
    auto* rasterised = new CCountingVolatileFont();
    ASSERT_TRUE(mFonts->AddFont(CStringId("Rasterised"), rasterised));
    EXPECT_FALSE(mFonts->AddFont(CStringId("Rasterised"), new CCountingVolatileFont()));

    CSceneObject node;
    CMaterial material;
    node.AddMaterial(&material);
    // The mesh starts without mesh data; the vertices counted below come from printing.
    CMesh mesh{SP<CMeshData>()};
    node.SetMesh(&mesh);
    SFontTextProperties properties = SFontTextProperties::TextElementDefaults();
    properties.mFontId = CStringId(0xF4D34E21u);
    properties.mSize = Math::CVector2f(1, 1);
    auto* text = new CSceneObjectText(mFonts.get(), &node, properties);
    node.SetComponent(text);

    CSceneObjectTextUtil::PrintRaw(&node, "Hi");
    EXPECT_FALSE(text->IsRegisteredAsVolatile());
    ASSERT_EQ(material.mTextures.GetSize(), 1); // the bitmap font set its page
    // Four vertices for each glyph: "Hi" gives 2 * 4 = 8.
    EXPECT_EQ(mesh.GetMeshData()->GetVertexCount(), 8);

    text->GetProperties().mFontId = CStringId("Rasterised");
    CSceneObjectTextUtil::PrintRaw(&node, "Hello");
    EXPECT_TRUE(text->IsRegisteredAsVolatile());
    EXPECT_EQ(material.mTextures.GetSize(), 0);
    // A marker: the switch to the volatile font emptied the list, so this entry would vanish if
    // the next print cleared it again.
    material.mTextures.PushBack(CMaterialTexture());
    CSceneObjectTextUtil::PrintRaw(&node, "Again");
    EXPECT_EQ(material.mTextures.GetSize(), 1); // no change of volatility, no clearing
    EXPECT_EQ(mFonts->GetVolatileTexts().GetSize(), 1);
    mFonts->ReloadVolatileFonts();
    // One print each for "Hello" and "Again", and a third from the reload.
    EXPECT_EQ(rasterised->mPrints, 3);
    EXPECT_STREQ(text->GetPrintedText(), "Again");

    // A font the registry lacks keeps the texts but leaves the mesh alone.
    text->GetProperties().mFontId = CStringId(0xF4D34E21u);
    // Back to a bitmap font, which leaves 2 * 4 = 8 vertices in the mesh. Had "ABCD" been laid out
    // with the missing font there would be 16, so the 8 checked below shows the mesh was not
    // touched.
    CSceneObjectTextUtil::PrintRaw(&node, "AB");
    text->GetProperties().mFontId = CStringId("Nothing");
    CSceneObjectTextUtil::Print(&node, CStringId("KEY"), "raw", "ABCD");
    EXPECT_STREQ(text->GetPrintedText(), "ABCD");
    EXPECT_STREQ(text->GetRawText(), "raw");
    EXPECT_EQ(text->GetKeyId(), CStringId("KEY"));
    EXPECT_EQ(mesh.GetMeshData()->GetVertexCount(), 8);
    // The text was listed while it used Rasterised; leaving that font has taken it out again.
    EXPECT_TRUE(mFonts->GetVolatileTexts().IsEmpty());

    text->GetProperties().mFontId = CStringId("Rasterised");
    // Registers the text again, so that the registry is destroyed with a text still in its list.
    CSceneObjectTextUtil::PrintRaw(&node, "x");
    mFonts.reset();
    EXPECT_EQ(text->GetFonts(), nullptr);
    CSceneObjectTextUtil::PrintRaw(&node, "after"); // no registry: nothing happens
    // Unlike a missing font, which still stores the new text, a missing registry leaves even the
    // printed text as it was.
    EXPECT_STREQ(text->GetPrintedText(), "x");
}

TEST_F(FontRegistryTest, ATextThatOutlivesItsRegistryWithoutBeingRegisteredLeavesItAlone)
{
    ASSERT_TRUE(CFontsLoader::Load(*mFonts, "fonts.xml", "en", &mLocator));
    CSceneObject node;
    SFontTextProperties properties = SFontTextProperties::TextElementDefaults();
    properties.mFontId = CStringId(0xF4D34E21u);
    // Held by the test rather than given to the node, so that the text can be destroyed at a
    // chosen moment, after the registry.
    auto text = std::make_unique<CSceneObjectText>(mFonts.get(), &node, properties);
    // Settles volatility without printing; the font is a bitmap font, so the text stays
    // unregistered.
    text->HandleVolatilityInFont();
    ASSERT_FALSE(text->IsRegisteredAsVolatile());
    mFonts.reset();
    text.reset(); // its destructor must not reach the registry that is gone
}

TEST(SceneObjectTextTest, BoundingBoxFollowsTheAlignments)
{
    struct SCase
    {
        int alignment;
        ETextVerticalAlignment vertical;
        float x0, y0, x1, y1;
    };
    // With a width of 200 and a height of 50, centring gives x from -100 to 100 and right
    // alignment -200 to 0. Top alignment spans y from 0 to 50, bottom -50 to 0, and the visual
    // centre -25 to 25. The last row uses values matching none of the alignments above and expects
    // a box of zeros.
    const SCase cases[] = {
        {SFontTextProperties::EAlignment_Center, ETextVerticalAlignment_Top, -100, 0, 100, 50},
        {SFontTextProperties::EAlignment_Left, ETextVerticalAlignment_Bottom, 0, -50, 200, 0},
        {SFontTextProperties::EAlignment_Right, ETextVerticalAlignment_VisualCenter, -200, -25, 0, 25},
        {7, static_cast<ETextVerticalAlignment>(9), 0, 0, 0, 0},
    };
    for (const SCase& c : cases)
    {
        SFontTextProperties properties;
        properties.mMaxWidth = 200;
        properties.mMaxHeight = 50;
        properties.mAlignment = c.alignment;
        properties.mVerticalAlignment = c.vertical;
        // Null registry and node are enough here, since the box follows from the properties alone.
        const CSceneObjectText text(nullptr, nullptr, properties);
        const auto box = text.GetBoundingBox();
        EXPECT_EQ(box.min.x, c.x0);
        EXPECT_EQ(box.min.y, c.y0);
        EXPECT_EQ(box.max.x, c.x1);
        EXPECT_EQ(box.max.y, c.y1);
    }
}
