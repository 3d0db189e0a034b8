#include "core/CBMFontPropertiesLoader.h"
#include "core/CBitmapFont.h"
#include "core/CFontsLoader.h"
#include "core/CLogCapture.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSceneObjectTextUtil.h"
#include "core/SFontTextProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A 100 x 100 page: capitals and '?' are 8 x 10 glyphs advancing 10, the space advances 5, the
// ideographs and the full stop are 10 x 10 advancing 12; lines are 20 apart with the baseline 16
// below the top.
const char kFont[] = R"(<font>
  <common lineHeight="20" base="16" scaleW="100" scaleH="100"/>
  <chars count="9">
    <char id="65" x="0" y="0" width="8" height="10" xoffset="1" yoffset="6" xadvance="10"/>
    <char id="66" x="10" y="0" width="8" height="10" xoffset="1" yoffset="6" xadvance="10"/>
    <char id="67" x="20" y="0" width="8" height="10" xoffset="1" yoffset="6" xadvance="10"/>
    <char id="68" x="30" y="0" width="8" height="10" xoffset="1" yoffset="6" xadvance="10"/>
    <char id="63" x="40" y="0" width="8" height="10" xoffset="1" yoffset="6" xadvance="10"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="19968" x="0" y="20" width="10" height="10" xoffset="0" yoffset="6" xadvance="12"/>
    <char id="12290" x="10" y="20" width="10" height="10" xoffset="0" yoffset="6" xadvance="12"/>
    <char id="46" x="20" y="20" width="4" height="4" xoffset="0" yoffset="12" xadvance="4"/>
  </chars>
</font>)";

class FontLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CBMFontPropertiesLoader::LoadFromText(&mFont, kFont, sizeof(kFont) - 1, 0, "fixture"));
        mProperties = SFontTextProperties::TextElementDefaults();
        mProperties.mSize = Math::CVector2f(1, 1);
    }

    // Prints into a fresh mesh and returns the quads' left and top edges.
    struct SQuad
    {
        float left, top, right, bottom;
    };
    std::vector<SQuad> Layout(const char* text, float* result = nullptr)
    {
        mMesh = std::make_unique<CMesh>(SP<CMeshData>());
        const float r = mFont.SetText(mMesh.get(), mProperties, text);
        if (result != nullptr)
        {
            *result = r;
        }
        std::vector<SQuad> quads;
        const CMeshData* data = mMesh->GetMeshData().Get();
        if (data == nullptr)
        {
            return quads;
        }
        const float* p = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
        for (int v = 0; v + 3 < data->GetVertexCount(); v += 4)
        {
            quads.push_back(SQuad{p[v * 2], p[v * 2 + 1], p[(v + 3) * 2], p[(v + 3) * 2 + 1]});
        }
        return quads;
    }

    CBitmapFont mFont{SP<CTexture>(), Math::CVector2f(0, 0), 20, nullptr, Math::CVector2f(1, 1), 0, false, '?'};
    SFontTextProperties mProperties;
    std::unique_ptr<CMesh> mMesh;
};
} // namespace

TEST(LineBreakTest, PairsOfCharacters)
{
    struct SCase
    {
        unsigned int a, b;
        bool breaks;
    };
    const SCase cases[] = {
        {'a', 'b', false},        {'a', ' ', true},         {' ', 'a', true},         {'a', '\n', true},
        {0x4E00, 0x3002, false},  {0x3002, 0x4E00, true},   {0x4E00, 0x4E01, true},   {'a', 0x4E00, true},
        {0x300C, 0x4E00, false},  {0x4E00, 0x30FC, false},  {'(', 0x4E00, false},     {0x4E00, '!', false},
        {0x00A0, 'a', false},     {0xFF08, 0x4E00, false},  {0x4E00, 0xFFE0, false},  {0x0000, 'a', true},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(CSceneObjectTextUtil::CanBreakLineBetween(c.a, c.b), c.breaks) << std::hex << c.a << " " << c.b;
    }
    EXPECT_FALSE(CSceneObjectTextUtil::IsBreakableSpaceCharacter(0xA0));
}

TEST(LocaleListTest, WholeItemsOnly)
{
    struct SCase
    {
        const char* locale;
        const char* list;
        bool in;
    };
    const SCase cases[] = {
        {"en", "de,en", true},  {"en", "de, en", false}, {"zh", "zh_TW,zh", true}, {"zh", "zh_TW", false},
        {"en", "en_US,fr", false}, {"en", "en", true},   {"en", "", false},        {"", "en", false},
        {nullptr, "en", false}, {"en", nullptr, false},  {"de", "de,", true},      {"fr", ",fr,x", true},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(IsLocaleInList(c.locale, c.list), c.in) << (c.locale ? c.locale : "null") << " in "
                                                            << (c.list ? c.list : "null");
    }
}

TEST(BMFontReaderTest, GlyphsAndRefusedFiles)
{
    CBitmapFont font(SP<CTexture>(), Math::CVector2f(0, 0), 7, nullptr, Math::CVector2f(1, 1), 0, false, ' ');
    ASSERT_TRUE(CBMFontPropertiesLoader::LoadFromText(&font, kFont, sizeof(kFont) - 1, 3, "fixture"));
    EXPECT_EQ(font.GetLineHeight(), 23);
    EXPECT_EQ(font.GetBase(), 16);
    const CBitmapFont::SCharData* b = font.GetCharacters().Find(66);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->u0, 0.1f);
    EXPECT_FLOAT_EQ(b->u1, 0.18f);
    EXPECT_FLOAT_EQ(b->v1, 0.1f);
    EXPECT_FLOAT_EQ(b->top, 6.0f);
    EXPECT_FLOAT_EQ(b->bottom, 16.0f);
    // Carriage return and line feed always exist and take no room.
    EXPECT_EQ(font.GetCharacters().Find(10)->advance, 0.0f);

    const std::string refused[] = {
        R"(<font><common lineHeight="9" scaleW="0" scaleH="100"/><chars/></font>)",
        R"(<font><common lineHeight="9" scaleW="100"/><chars/></font>)",
        R"(<font><common lineHeight="9" scaleW="100" scaleH="100"/><chars>
             <char id="90" x="0" y="0" width="8" height="10" xadvance="1e39"/></chars></font>)",
        R"(<font><common lineHeight="9" scaleW="100" scaleH="100"/><chars>
             <char id="90" x="0" y="0" width="8" height="10" xoffset="-1e39"/></chars></font>)",
        R"(<other><common lineHeight="9" scaleW="100" scaleH="100"/></other>)",
        R"(<font><common lineHeight="9")",
    };
    for (const std::string& text : refused)
    {
        CLogCapture log;
        CBitmapFont fresh(SP<CTexture>(), Math::CVector2f(0, 0), 7, nullptr, Math::CVector2f(1, 1), 0, false, ' ');
        EXPECT_FALSE(CBMFontPropertiesLoader::LoadFromText(&fresh, text.data(), static_cast<unsigned>(text.size()),
                                                           0, "bad"))
            << text;
        EXPECT_EQ(fresh.GetLineHeight(), 7) << text;
        EXPECT_EQ(fresh.GetCharacters().GetSize(), 2) << text;
    }
    EXPECT_FALSE(CBMFontPropertiesLoader::Load(&font, "/nonexistent/font.xml", 0));
}

// A glyph whose rectangle leaves its page is kept with the rectangle as given, the rest of the
// table with it; where it is drawn its texture coordinates are clamped to the page.
TEST_F(FontLayoutTest, AGlyphOutsideItsPageIsKeptAndClampedWhereItIsDrawn)
{
    const char outside[] = R"(<font><common lineHeight="20" base="16" scaleW="100" scaleH="100"/><chars>
        <char id="65" x="0" y="0" width="8" height="10" xadvance="10"/>
        <char id="88" x="95" y="-5" width="8" height="10" xadvance="10"/>
        <char id="89" x="-10" y="95" width="8" height="10" xadvance="10"/></chars></font>)";
    CBitmapFont font(SP<CTexture>(), Math::CVector2f(0, 0), 7, nullptr, Math::CVector2f(1, 1), 0, false, ' ');
    ASSERT_TRUE(CBMFontPropertiesLoader::LoadFromText(&font, outside, sizeof(outside) - 1, 0, "outside"));
    ASSERT_EQ(font.GetCharacters().GetSize(), 5);
    const CBitmapFont::SCharData* x = font.GetCharacters().Find(88);
    ASSERT_NE(x, nullptr);
    EXPECT_FLOAT_EQ(x->u1, 1.03f);
    EXPECT_FLOAT_EQ(x->v0, -0.05f);

    CMesh mesh{SP<CMeshData>()};
    ASSERT_GE(font.SetText(&mesh, mProperties, "AXY"), 0.0f);
    const CMeshData* data = mesh.GetMeshData().Get();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetVertexCount(), 12);
    const float* uvs = data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
    for (int i = 0; i < 2 * 12; ++i)
    {
        EXPECT_GE(uvs[i], 0.0f) << i;
        EXPECT_LE(uvs[i], 1.0f) << i;
    }
    // The glyph inside its page keeps its coordinates.
    EXPECT_FLOAT_EQ(*std::max_element(uvs, uvs + 8), 0.1f);
}

TEST_F(FontLayoutTest, EmptyNullAndLineFeed)
{
    float result = 1;
    EXPECT_TRUE(Layout("", &result).empty());
    EXPECT_EQ(result, 0.0f);
    EXPECT_EQ(mFont.SetText(mMesh.get(), mProperties, nullptr), -1.0f);

    // Left aligned text starts at x = 0 whatever the pivot; the pivot is the first baseline.
    mProperties.mPivot = Math::CVector2f(30, 40);
    const std::vector<SQuad> quads = Layout("A\nB", &result);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].left, 1.0f);
    EXPECT_FLOAT_EQ(quads[0].top, 40.0f - 16.0f + 6.0f);
    EXPECT_FLOAT_EQ(quads[0].right, 9.0f);
    EXPECT_FLOAT_EQ(quads[0].bottom, 40.0f);
    EXPECT_FLOAT_EQ(quads[1].left, 1.0f);
    EXPECT_FLOAT_EQ(quads[1].top, quads[0].top + 20.0f);
    EXPECT_FLOAT_EQ(result, 10.0f);
}

TEST_F(FontLayoutTest, AlignmentAndCentreRounding)
{
    struct SCase
    {
        int alignment;
        const char* text;
        float firstLeft;
    };
    mProperties.mPivot = Math::CVector2f(50, 0);
    const SCase cases[] = {
        {SFontTextProperties::EAlignment_Left, "AB", 1.0f},
        {SFontTextProperties::EAlignment_Center, "AB", 50.0f - 10.0f + 1.0f},
        {SFontTextProperties::EAlignment_Right, "AB", 50.0f - 20.0f + 1.0f},
        // "A B" is 25 wide: half of 25 truncates to 12.
        {SFontTextProperties::EAlignment_Center, "A B", 50.0f - 12.0f + 1.0f},
    };
    for (const SCase& c : cases)
    {
        mProperties.mAlignment = c.alignment;
        const std::vector<SQuad> quads = Layout(c.text);
        ASSERT_FALSE(quads.empty());
        EXPECT_FLOAT_EQ(quads[0].left, c.firstLeft) << c.text << " " << c.alignment;
    }
    // Width 7.6 truncates to 7 and halves to 3.
    CBitmapFont narrow(SP<CTexture>(), Math::CVector2f(0, 0), 20, nullptr, Math::CVector2f(1, 1), 0, false, ' ');
    const char glyph[] = R"(<font><common lineHeight="20" base="16" scaleW="10" scaleH="10"/><chars>
        <char id="65" x="0" y="0" width="7" height="8" xoffset="0" yoffset="0" xadvance="7.6"/></chars></font>)";
    ASSERT_TRUE(CBMFontPropertiesLoader::LoadFromText(&narrow, glyph, sizeof(glyph) - 1, 0, "narrow"));
    mProperties.mAlignment = SFontTextProperties::EAlignment_Center;
    mProperties.mPivot = Math::CVector2f(10, 0);
    CMesh mesh{SP<CMeshData>()};
    narrow.SetText(&mesh, mProperties, "A");
    EXPECT_FLOAT_EQ(mesh.GetMeshData()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData()[0], 7.0f);
}

TEST_F(FontLayoutTest, WrappingAndHeightLimit)
{
    mProperties.mMaxWidth = 35;
    // A long word breaks after the last character that fits.
    std::vector<SQuad> quads = Layout("ABCDAB");
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[2].top, quads[0].top);
    EXPECT_FLOAT_EQ(quads[3].left, 1.0f);
    EXPECT_FLOAT_EQ(quads[3].top, quads[0].top + 20.0f);
    // Words wrap at the space, which is not drawn at the line start.
    quads = Layout("AB CD");
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[2].left, 1.0f);
    EXPECT_FLOAT_EQ(quads[2].top, quads[0].top + 20.0f);
    // Without wrapping the line runs past the limit.
    mProperties.mAllowWordWrapping = false;
    quads = Layout("ABCDAB");
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[5].left, 51.0f);
    EXPECT_FLOAT_EQ(quads[5].top, quads[0].top);

    // Lines 40 apart under a height limit of 100: the fourth line is dropped.
    mProperties = SFontTextProperties::TextElementDefaults();
    mProperties.mSize = Math::CVector2f(1, 2);
    mProperties.mMaxHeight = 100;
    quads = Layout("A\nB\nC\nD");
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[2].top - quads[0].top, 80.0f);
}

TEST_F(FontLayoutTest, NoBreakSpaceAndFallback)
{
    mProperties.mMaxWidth = 30;
    // The font lacks U+00A0: it advances like a space but is no place to break, so "B C" moves down
    // as one where a space lets C go alone.
    std::vector<SQuad> quads = Layout("A B\xC2\xA0"
                                      "C");
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].left, 1.0f);
    EXPECT_FLOAT_EQ(quads[1].top, quads[0].top + 20.0f);
    EXPECT_FLOAT_EQ(quads[2].left, 16.0f);
    EXPECT_FLOAT_EQ(quads[2].top, quads[0].top + 20.0f);
    quads = Layout("A B C");
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].top, quads[0].top);
    EXPECT_FLOAT_EQ(quads[2].top, quads[0].top + 20.0f);
    // A line full just before the missing U+00A0 keeps it at its end: the next line starts at C,
    // so "CD" shares one line, and two lines fit a height of 50 at the unchanged size.
    mProperties.mMaxWidth = 24;
    mProperties.mMaxHeight = 50;
    mProperties.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_Fit;
    float widest = 0;
    quads = Layout("AB\xC2\xA0"
                   "CD",
                   &widest);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 8.0f);
    EXPECT_FLOAT_EQ(quads[2].left, 1.0f);
    EXPECT_FLOAT_EQ(quads[2].top, quads[0].top + 20.0f);
    EXPECT_FLOAT_EQ(quads[3].top, quads[2].top);
    EXPECT_FLOAT_EQ(widest, 25.0f);
    mProperties.mMaxHeight = -1;
    mProperties.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_None;
    // A missing character draws the fallback glyph; with no fallback glyph it is skipped.
    mProperties.mMaxWidth = -1;
    quads = Layout("A\xC3\xA9" "B");
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[2].left, 21.0f);
    CBitmapFont noFallback(SP<CTexture>(), Math::CVector2f(0, 0), 20, nullptr, Math::CVector2f(1, 1), 0, false, 'Z');
    ASSERT_TRUE(CBMFontPropertiesLoader::LoadFromText(&noFallback, kFont, sizeof(kFont) - 1, 0, "fixture"));
    CMesh mesh{SP<CMeshData>()};
    EXPECT_FLOAT_EQ(noFallback.SetText(&mesh, mProperties, "A\xC3\xA9"
                                                           "B"),
                    20.0f);
    EXPECT_EQ(mesh.GetMeshData()->GetVertexCount(), 8);
}

TEST_F(FontLayoutTest, IdeographsBreakAnywhereButBeforeClosingMarks)
{
    mProperties.mMaxWidth = 30;
    // Three ideographs of 12: two fit a line of 30, the third moves down.
    std::vector<SQuad> quads = Layout("\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80");
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[2].top, quads[0].top + 20.0f);
    // A full stop of the ideographic script never starts a line: it stays with the ideograph before
    // it and both move down.
    quads = Layout("\xE4\xB8\x80\xE4\xB8\x80\xE3\x80\x82");
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].top, quads[0].top + 20.0f);
    EXPECT_FLOAT_EQ(quads[2].top, quads[0].top + 20.0f);
}

TEST_F(FontLayoutTest, FitShrinksByBisection)
{
    mProperties.mMaxWidth = 20;
    mProperties.mMaxHeight = 100;
    mProperties.mAllowWordWrapping = false;
    mProperties.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_Fit;
    float result = 0;
    const std::vector<SQuad> quads = Layout("ABCD", &result);
    ASSERT_EQ(quads.size(), 4u);
    // 40 wide at size 1: the attempts 1, 0.5 fail, then 0.25 ... 0.4921875 fit.
    EXPECT_FLOAT_EQ(result, 40.0f * 0.4921875f);
    EXPECT_LT(result, 20.0f);
    // A text that fits keeps its size.
    EXPECT_FLOAT_EQ(mFont.SetText(mMesh.get(), mProperties, "A"), 10.0f);
    // One line taller than the box (lines are 20 apart) shrinks too: 1 and 0.5 reach 10, 0.25 ...
    // 0.4921875 fit.
    mProperties.mMaxHeight = 10;
    EXPECT_FLOAT_EQ(mFont.SetText(mMesh.get(), mProperties, "A"), 10.0f * 0.4921875f);
    mProperties.mMaxHeight = 100;
    // Unbreakable words shrink until the longest word fits.
    mProperties.mAllowWordWrapping = true;
    mProperties.mCanBreakWords = false;
    mProperties.mMaxWidth = 25;
    // The search starts at the seed, 25 / 40, which fits at once: the long word stays whole.
    const std::vector<SQuad> words = Layout("ABCD A");
    ASSERT_EQ(words.size(), 5u);
    EXPECT_FLOAT_EQ(words[0].right - words[0].left, 8.0f * 0.625f);
    EXPECT_FLOAT_EQ(words[3].top, words[0].top);
    EXPECT_GT(words[4].top, words[0].top);
}

TEST_F(FontLayoutTest, ColoursGradientOutlineAndShadow)
{
    const CColorf top(1, 0, 0, 1), bottom(0, 0, 1, 1), outline(0, 1, 0, 1), shadow(0, 0, 0, 0.5f);
    mProperties.mColor = top;
    mProperties.mGradientColor = bottom;
    mProperties.mGradientEnabled = true;
    mProperties.mOutlineEnabled = true;
    mProperties.mOutlineColor = outline;
    Layout("A");
    const CMeshData* data = mMesh->GetMeshData().Get();
    const float* colours = data->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData();
    EXPECT_EQ(colours[0], 1.0f); // vertex 0: top
    EXPECT_EQ(colours[4 + 2], 1.0f); // vertex 1: bottom
    EXPECT_EQ(colours[8], 1.0f); // vertex 2: top
    EXPECT_EQ(colours[12 + 2], 1.0f); // vertex 3: bottom
    const CVertexBuffer* second = data->GetVertexBuffer(CMeshData::mColors2BufferName);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetFloatData()[1], 1.0f);
    EXPECT_EQ(second->GetFloatData()[13], 1.0f);

    mProperties.mShadowEnabled = true;
    mProperties.mShadowColor = shadow;
    mProperties.mShadowOffset = Math::CVector3f(2, 3, 0);
    const std::vector<SQuad> quads = Layout("AB");
    data = mMesh->GetMeshData().Get();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(data->GetIndexCount(), 24);
    // The shadow is the first half, moved by the offset, drawn before the text.
    EXPECT_FLOAT_EQ(quads[0].left, quads[2].left + 2.0f);
    EXPECT_FLOAT_EQ(quads[1].top, quads[3].top + 3.0f);
    colours = data->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData();
    EXPECT_EQ(colours[3], 0.5f);
    EXPECT_EQ(colours[8 * 4 + 0], 1.0f);
    EXPECT_EQ(data->GetIndices()[12], data->GetIndices()[0] + 8);
    EXPECT_EQ(data->GetVertexBuffer(CMeshData::mColors2BufferName)->GetFloatData()[3], 0.5f);

    // Vertical centring moves by half the height of the extra lines.
    mProperties = SFontTextProperties::TextElementDefaults();
    mProperties.mSize = Math::CVector2f(1, 1);
    const float topAligned = Layout("A\nB")[0].top;
    mProperties.mVerticalAlignment = ETextVerticalAlignment_Center;
    EXPECT_FLOAT_EQ(Layout("A\nB")[0].top, topAligned - 10.0f);
    mProperties.mVerticalAlignment = ETextVerticalAlignment_VisualCenter;
    const std::vector<SQuad> centred = Layout("A");
    EXPECT_FLOAT_EQ(centred[0].top + centred[0].bottom, 0.0f);
}

TEST_F(FontLayoutTest, SignedDistanceFieldFontsCarryTheGlyphScale)
{
    CBitmapFont sdf(SP<CTexture>(), Math::CVector2f(0, 0), 20, nullptr, Math::CVector2f(2, 1), 0, true, '?');
    ASSERT_TRUE(CBMFontPropertiesLoader::LoadFromText(&sdf, kFont, sizeof(kFont) - 1, 0, "fixture"));
    mProperties.mSize = Math::CVector2f(1.5f, 3.0f);
    CMesh mesh{SP<CMeshData>()};
    sdf.SetText(&mesh, mProperties, "AB");
    const CVertexBuffer* scale = mesh.GetMeshData()->GetVertexBuffer(CBitmapFont::mTextScaleBufferName);
    ASSERT_NE(scale, nullptr);
    ASSERT_EQ(scale->GetNumComponents(), 3);
    const float* s = scale->GetFloatData();
    EXPECT_EQ(s[0], 3.0f);
    EXPECT_EQ(s[1], 3.0f);
    EXPECT_EQ(s[2], 1.0f);
    EXPECT_EQ(s[7 * 3 + 0], 3.0f);
    EXPECT_EQ(CBitmapFont::mTextScaleBufferName.GetId(), 0x12B2C214u);
}
