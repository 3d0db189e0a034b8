/*
 * Checks the loader that turns Text elements into printed text on scene objects, first by the
 * resulting properties and strings, then by the pixels of rendered frames. The fixture loads
 * fonts, a small translation table and a few styles, and builds the loader on top of them. Load
 * parses a snippet and hands it to that loader, and TextOf fetches the component it left on the
 * node. RenderFrame leaves its picture in the GL framebuffer, where the pixel checks read it, so
 * each read must come after the render it judges and before the next one.
 */
#include "FontTestFixture.h"

#include "core/CBitmapFont.h"
#include "core/CCameraProjection.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CFonts.h"
#include "core/CFontsLoader.h"
#include "core/CLocalizationParser.h"
#include "core/CLocalizationSystem.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CRenderStats.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "core/CSceneResources.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextMeshLoader.h"
#include "core/CTextStyles.h"
#include "core/CTextStylesLoader.h"
#include "core/CTextureManager.h"
#include "core/CXml.h"
#include "core/CXmlNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Handed to the loader as its default font; the cases expect it when neither style nor element
// names a font, and when the element names an unknown one.
constexpr unsigned int kDefaultFontId = 0xF4D34E21u;
constexpr int kSize = SGLTestContext::kSize;

class TextMeshTest : public CFontTestFixture
{
protected:
    TextMeshTest() : CFontTestFixture("textmesh") {}

    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be checked before going on. The loader is built last, once the fonts, strings and styles it
    // is given have been filled.
    void SetUp() override
    {
        CFontTestFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(CFontsLoader::Load(*mFonts, "fonts.xml", "en", &mLocator));
        mFolder.Write("localization/test.csv", "\"HI\",\"Hi {name}\"\n\"COUNT\",\"{n} of {total}\"");
        ASSERT_TRUE(CLocalizationParser::ParseCsv(&mLocalization, "localization/test.csv", &mLocator));
        mFolder.Write("styles.xml", R"(<TextStyles>
            <TextStyle name="Right" alignment="right" font="Sans" maxWidth="300"><Size xy="2"/></TextStyle>
            <TextStyle name="Plain" font="Sans"/>
            <TextStyle name="Fit" overflowBehaviour="fit"/>
        </TextStyles>)");
        ASSERT_TRUE(CTextStylesLoader::Load(mStyles, "styles.xml", &mLocator));
        mLoader = std::make_unique<CTextMeshLoader>(mFonts.get(), CStringId(kDefaultFontId), &mLocalization, &mStyles);
    }

    // Loads one "Text" element onto the node.
    void Load(const std::string& element, CSceneObject* node)
    {
        Xml::CXmlDocument document("text");
        // A failed parse leaves only this helper, not the calling test, which then goes on with a
        // node that got no text.
        ASSERT_TRUE(Xml::CXml::Parse(document, element.data(), static_cast<unsigned int>(element.size())));
        EXPECT_TRUE(mLoader->Load(mResources, Xml::CXmlNode(document), node));
    }

    CSceneObjectText* TextOf(CSceneObject* node) { return node->GetComponent<CSceneObjectText>(); }

    // Draws the tree on black through a camera of the frame's pixels (y down).
    CSceneStats RenderFrame(CSceneObject& root)
    {
        CDefaultShaderMeshRenderer renderer(mShaders->GetShaderProgram(CStringId("TextureColor")), false);
        CCameraProjection projection;
        // With top 0 and bottom kSize, one unit is one pixel and y grows downwards, so layout
        // coordinates compare directly with pixel positions.
        projection.SetOrtho(0, kSize, kSize, 0, -1000, 1000);
        projection.SetDirty(true);
        projection.UpdateProjectionMatrix();
        CSceneCamera camera;
        camera.SetProjectionMatrix(projection.GetProjectionMatrix());
        camera.GetViewport() = CViewport{0, 0, kSize, kSize};
        camera.GetClearData().mClearColor = true;
        camera.GetClearData().mClearDepth = true;
        camera.UpdateFrustum();
        glClearColor(0, 0, 0, 1);
        CScene scene(0);
        CSceneStats stats;
        scene.RenderTree(&root, &renderer, 1.0f, &camera, false, &stats);
        return stats;
    }

    // How many pixels of the frame are close to the colour.
    static int CountPixels(unsigned char r, unsigned char g, unsigned char b)
    {
        std::vector<unsigned char> pixels(kSize * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int count = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            // Each channel may be off by 40: 255 accepts 215 and up, 0 accepts up to 40. A
            // half-covered red edge of about (128, 0, 0) on black thus counts as neither red nor
            // black. The arithmetic is in int, so 0 - 40 is -40 and does not wrap round.
            const auto near = [](int a, int e) { return a >= e - 40 && a <= e + 40; };
            count += near(pixels[i], r) && near(pixels[i + 1], g) && near(pixels[i + 2], b) ? 1 : 0;
        }
        return count;
    }

    CLocalizationSystem mLocalization{16};
    CTextStyles mStyles;
    // Declared after the localisation and the styles whose addresses it receives, so it is
    // destroyed before them.
    std::unique_ptr<CTextMeshLoader> mLoader;
    CSceneResources mResources;
};
} // namespace

TEST_F(TextMeshTest, StylesAndElementAttributes)
{
    struct SCase
    {
        const char* element;
        int alignment;
        float size;
        unsigned int font;
    };
    // A bare Text is left-aligned, but a style that sets no alignment gives a centred one. In the
    // fourth row the element's alignment beats the style's, the unknown font falls back to the
    // default and not to the style's Sans, and a Size with only y leaves x at the style's 2. An
    // unknown style acts like none, and the element's own attributes still apply.
    const SCase cases[] = {
        {R"(<Text style="Right"/>)", SFontTextProperties::EAlignment_Right, 2.0f, CStringId("Sans").GetId()},
        {R"(<Text/>)", SFontTextProperties::EAlignment_Left, 20.0f, kDefaultFontId},
        {R"(<Text style="Plain"/>)", SFontTextProperties::EAlignment_Center, 20.0f, CStringId("Sans").GetId()},
        {R"(<Text style="Right" alignment="center" font="Nope"><Size y="3"/></Text>)",
         SFontTextProperties::EAlignment_Center, 2.0f, kDefaultFontId},
        {R"(<Text style="Missing" alignment="right"/>)", SFontTextProperties::EAlignment_Right, 20.0f, kDefaultFontId},
    };
    for (const SCase& c : cases)
    {
        CSceneObject node;
        Load(c.element, &node);
        const CSceneObjectText* text = TextOf(&node);
        ASSERT_NE(text, nullptr) << c.element;
        const SFontTextProperties& p = text->GetProperties();
        EXPECT_EQ(p.mAlignment, c.alignment) << c.element;
        EXPECT_EQ(p.mSize.x, c.size) << c.element;
        EXPECT_EQ(p.mFontId.GetId(), c.font) << c.element;
        EXPECT_TRUE(p.mUseVertexColors);
        ASSERT_NE(node.GetMaterial(0), nullptr);
        EXPECT_TRUE(node.GetMaterial(0)->mBlendState.IsEnabled());
        ASSERT_NE(node.GetMesh(), nullptr);
    }
    // The style's fit stays unless the element's own attribute says otherwise.
    CSceneObject node;
    Load(R"(<Text style="Fit"/>)", &node);
    EXPECT_EQ(TextOf(&node)->GetProperties().mOverflowBehaviour, SFontTextProperties::EOverflowBehaviour_Fit);
    // Goes onto the node that already holds the fit from the load before, so the second load has
    // to replace the earlier properties.
    Load(R"(<Text style="Fit" overflowBehaviour=""/>)", &node);
    EXPECT_EQ(TextOf(&node)->GetProperties().mOverflowBehaviour, SFontTextProperties::EOverflowBehaviour_None);
}

TEST_F(TextMeshTest, KeyTextStringAndParameters)
{
    struct SCase
    {
        const char* element;
        const char* printed;
    };
    // A key wins over a TextString, even an unknown key, which prints its marker instead of the
    // raw text. Of several TextStrings the last one counts, and parameters match by name, not by
    // order. In the last row n is the ninth parameter, after a to h, and is not taken in: only
    // eight are kept, so {n} is reported missing just like {total}, which is never given.
    const SCase cases[] = {
        {R"(<Text key="HI"><TextString>raw {name}</TextString><Parameter name="name">Ann</Parameter></Text>)",
         "Hi Ann"},
        {R"(<Text><TextString>first</TextString><TextString>raw {name}!</TextString>
              <Parameter name="name">Ann</Parameter></Text>)",
         "raw Ann!"},
        {R"(<Text key="COUNT"><Parameter name="total">9</Parameter><Parameter name="n">2</Parameter></Text>)",
         "2 of 9"},
        {R"(<Text key="NOPE"><TextString>raw</TextString></Text>)", "UNKNOWN_STRING_ID"},
        {R"(<Text key="COUNT"><Parameter name="a">1</Parameter><Parameter name="b">1</Parameter>
              <Parameter name="c">1</Parameter><Parameter name="d">1</Parameter><Parameter name="e">1</Parameter>
              <Parameter name="f">1</Parameter><Parameter name="g">1</Parameter><Parameter name="h">1</Parameter>
              <Parameter name="n">late</Parameter></Text>)",
         "(MISSING_PARAM) of (MISSING_PARAM)"},
    };
    for (const SCase& c : cases)
    {
        CSceneObject node;
        Load(c.element, &node);
        EXPECT_STREQ(TextOf(&node)->GetPrintedText(), c.printed) << c.element;
    }
    // Printed exactly once by the loader.
    auto* counting = new CCountingVolatileFont();
    ASSERT_TRUE(mFonts->AddFont(CStringId("Counting"), counting));
    CSceneObject counted;
    Load(R"(<Text key="HI" font="Counting"><Parameter name="name">Al</Parameter></Text>)", &counted);
    EXPECT_EQ(counting->mPrints, 1);
    // Translations longer than any fixed lookup buffer are printed whole.
    mLocalization.AddString(CStringId("LONG"), std::string(5000, 'x').c_str());
    CSceneObject longText;
    Load(R"(<Text key="LONG" font="Counting"/>)", &longText);
    EXPECT_EQ(std::string(TextOf(&longText)->GetPrintedText()), std::string(5000, 'x'));

    // Printed into the mesh, with the bitmap font's page on the material.
    CSceneObject node;
    Load(R"(<Text key="HI"><Parameter name="name">Bo</Parameter></Text>)", &node);
    const CMeshData* data = node.GetMesh()->GetMeshData().Get();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVertexCount(), 4 * 4); // "Hi Bo": the space draws nothing
    EXPECT_EQ(TextOf(&node)->GetKeyId(), CStringId("HI"));
    const auto* font = dynamic_cast<CBitmapFont*>(mFonts->GetFont(CStringId(kDefaultFontId)));
    ASSERT_EQ(node.GetMaterial(0)->mTextures.GetSize(), 1);
    // Compares the texture objects themselves, so an equal copy of the page would not pass.
    EXPECT_EQ(node.GetMaterial(0)->mTextures[0].mTexture.Get(), font->GetTexture().Get());
    EXPECT_EQ(node.GetMaterial(0)->mShaderProgram, font->GetShaderProgram());
}

// One frame: a scene file whose object holds a Text element with a localised key and a parameter
// (handed in through an import), printed with the generated font in red on black; the glyphs'
// pixels lie inside the quads the layout made and nowhere else.
TEST_F(TextMeshTest, HeadlessFrameShowsTheGlyphsWhereTheLayoutPutsThem)
{
    // Two substitutions follow each other: the import's Param turns %%who=Nobody%% into Zoe, where
    // Nobody is the value for an import that passes none, and then the parameter fills {name} in
    // "Hi {name}". A result of "Hi Nobody" would mean that the import's value was lost.
    mFolder.Write("scenes/greeting.xml", R"(<Scene><SceneObjects>
        <SceneObject name="greeting">
          <Translation x="4" y="32"/>
          <Text key="HI"><Size xy="0.5"/><Color r="255" g="0" b="0"/>
            <Parameter name="name">%%who=Nobody%%</Parameter></Text>
        </SceneObject></SceneObjects></Scene>)");
    mFolder.Write("scenes/screen.xml", R"(<Scene><SceneObjects><SceneObject name="screen">
        <Import filename="scenes/greeting.xml"><Param name="who">Zoe</Param></Import>
        </SceneObject></SceneObjects></Scene>)");
    CSceneLoader sceneLoader(mTextures.get(), nullptr, mShaders.get(), nullptr, &mLocator, nullptr, nullptr, true);
    // Has to be registered before the scene is loaded, because the Text element inside the
    // imported file is handled by this loader.
    sceneLoader.AddMeshLoader(CStringId("Text"), mLoader.get());
    CSceneObject root;
    sceneLoader.Load(mResources, "scenes/screen.xml", &root);
    CSceneObject* node = root.Find(CStringId("greeting"));
    ASSERT_NE(node, nullptr);
    root.Update(false);
    ASSERT_STREQ(TextOf(node)->GetPrintedText(), "Hi Zoe");

    const CSceneStats stats = RenderFrame(root);
    // All glyphs share one mesh and one material, so the whole text takes a single draw call.
    EXPECT_EQ(stats.mRenderStats.mDrawCalls, 1);

    // The quads in screen pixels (the node moved them by (4, 32)).
    const CMeshData* data = node->GetMesh()->GetMeshData().Get();
    const float* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
    struct SBox
    {
        float x0, y0, x1, y1;
    };
    std::vector<SBox> boxes;
    // Every glyph has four vertices of two floats, and the first and last of them are opposite
    // corners. For the second glyph v is 4, so the corners are read from positions 8 and 9 and
    // from 14 and 15. Adding the translation by hand is enough because the node is neither scaled
    // nor rotated; the text size is already in the vertices.
    for (int v = 0; v < data->GetVertexCount(); v += 4)
    {
        boxes.push_back(SBox{positions[v * 2] + 4, positions[v * 2 + 1] + 32, positions[(v + 3) * 2] + 4,
                             positions[(v + 3) * 2 + 1] + 32});
    }
    // H, i, Z, o and e; the space makes no quad.
    ASSERT_EQ(boxes.size(), 5u);
    std::vector<int> redInBox(boxes.size(), 0);
    int redOutside = 0;
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            // Here y counts from the top while ReadPixel counts rows from the bottom, hence the
            // flip.
            const std::vector<unsigned char> pixel = SGLTestContext::ReadPixel(x, kSize - 1 - y);
            EXPECT_LE(pixel[1], 2);
            EXPECT_LE(pixel[2], 2);
            // Pixels less than half red are skipped, so that faint smoothed edges count neither
            // for a glyph nor as stray ink.
            if (pixel[0] < 128)
            {
                continue;
            }
            bool inside = false;
            for (size_t i = 0; i < boxes.size(); ++i)
            {
                // Tests the pixel's centre: pixel 4 covers 4 to 5 and is judged at 4.5. Where
                // quads overlap, a pixel counts for each of them, but it is stray only if no quad
                // holds it.
                const float cx = static_cast<float>(x) + 0.5f;
                const float cy = static_cast<float>(y) + 0.5f;
                if (cx >= boxes[i].x0 && cx <= boxes[i].x1 && cy >= boxes[i].y0 && cy <= boxes[i].y1)
                {
                    ++redInBox[i];
                    inside = true;
                }
            }
            redOutside += inside ? 0 : 1;
        }
    }
    EXPECT_EQ(redOutside, 0);
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        EXPECT_GT(redInBox[i], 3) << "glyph " << i;
    }
    // The baseline lies at y = 32: capitals end there, nothing is drawn below the descender-free text.
    EXPECT_LE(boxes[0].y1, 33.0f);
    // Together with the check above this allows one pixel of rounding either way for the bottom of
    // the H.
    EXPECT_GE(boxes[0].y1, 31.0f);
}

// The baked outline of the generated outline font shows in the style's outline colour around the
// fill, and a drop shadow in its own colour beside the text.
TEST_F(TextMeshTest, OutlineFontAndDropShadowShowInTheFrame)
{
    struct SCase
    {
        const char* element;
        unsigned char extra[3];
    };
    // The third row is the control: the same text with neither outline nor shadow, looked for in
    // the shadow's blue. It has to stay at index 2, because the loop recognises it by its
    // position.
    const SCase cases[] = {
        {R"(<Text font="SansBoldOutline"><Size xy="0.6"/><Color r="255" g="0" b="0"/>
              <Outline><Color r="0" g="255" b="0"/></Outline><TextString>Hi</TextString></Text>)",
         {0, 255, 0}},
        {R"(<Text><Size xy="0.6"/><Color r="255" g="0" b="0"/>
              <Shadow><Offset x="3" y="3"/><Color r="0" g="0" b="255"/></Shadow><TextString>Hi</TextString></Text>)",
         {0, 0, 255}},
        {R"(<Text><Size xy="0.6"/><Color r="255" g="0" b="0"/><TextString>Hi</TextString></Text>)", {0, 0, 255}},
    };
    for (const SCase& c : cases)
    {
        CSceneObject root;
        CSceneObject* node = mResources.AddSceneObject(new CSceneObject(&root));
        node->GetTransformation().SetTranslation(Math::CVector3f(8, 40, 0));
        Load(c.element, node);
        root.Update(false);
        // Clears the previous case's picture as well, so colours from one row cannot be counted in
        // the next.
        RenderFrame(root);
        EXPECT_GT(CountPixels(255, 0, 0), 20) << c.element;
        const int extra = CountPixels(c.extra[0], c.extra[1], c.extra[2]);
        // Comparing addresses works only because c is a reference into the array; with a copy this
        // would never be true, and the control would be expected to show blue.
        if (&c == &cases[2])
        {
            EXPECT_EQ(extra, 0) << "a plain text has neither";
        }
        else
        {
            EXPECT_GT(extra, 20) << c.element;
        }
    }
}
