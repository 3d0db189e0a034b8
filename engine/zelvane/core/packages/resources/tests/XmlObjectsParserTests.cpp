/*
 * Runs short XML snippets through CXmlObjectsParser and checks both the boolean result and the
 * object that was filled in. A snippet is held by SXml, and the parser gets its root node together
 * with an object that often starts from preset values, so that a kept setting can be told from an
 * overwritten one. The vector, color, transformation, blend factor and filter cases work on plain
 * values. The material cases share a fixture that first builds a texture manager and shader
 * programs on a GL context. What the boolean means differs between the parse functions, so the
 * cases pin it down for each.
 */
#include "testsupport/CTempFolder.h"
#include "testsupport/GLTestContext.h"
#include "ImageTestFiles.h"

#include "core/CColorf.h"
#include "core/CMaterial.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CQuaternion.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextureFilters.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/CTransformation.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "core/CXml.h"
#include "core/CXmlObjectsParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using Math::CVector2f;
using Math::CVector3f;

namespace
{
// Keeps the text alive together with its parse; Root() is the document's root element. The cases
// write attributes in single quotes for readability; they become the double quotes XML files use.
struct SXml
{
    explicit SXml(std::string text) : mText(std::move(text))
    {
        // Has to come before the parse, which reads these same bytes. Every single quote is
        // replaced, so a snippet cannot hold an apostrophe inside a value.
        std::replace(mText.begin(), mText.end(), '\'', '"');
        // A failed parse is only recorded here. A case that relies on well-formed text has to
        // check mParsed itself, as Parse() of the material fixture does.
        mParsed = Xml::CXml::Parse(mDocument, mText.data(), static_cast<unsigned int>(mText.size()));
    }

    Xml::CXmlNode Root() const { return Xml::CXmlNode(mDocument); }

    std::string mText;
    Xml::CXmlDocument mDocument;
    bool mParsed = false;
};

// One wrap value goes to both directions, because the XML has a single "wrap" attribute for S and
// T.
CTextureFilters Filters(CTextureFilters::EMinFilter min, CTextureFilters::EMagFilter mag,
                        CTextureFilters::EWrap wrap)
{
    CTextureFilters filters;
    filters.SetMinFilter(min);
    filters.SetMagFilter(mag);
    filters.SetWrapS(wrap);
    filters.SetWrapT(wrap);
    return filters;
}
} // namespace

TEST(XmlObjectsParserVector, SharedValueThenSingleComponents)
{
    // The shared attribute is applied before the single components, whatever their order in the
    // text: xyz='2' y='5' turns (9, 9, 9) into (2, 2, 2) and then (2, 5, 2). A value that is not a
    // number changes nothing, so x='abc' xyz='7' ends as (7, 7, 7) and xyz='abc' y='-1.5' changes
    // y alone.
    const struct
    {
        const char* xml;
        CVector3f start;
        CVector3f expected;
    } cases[] = {
        {"<V xyz='2' y='5'/>", {9, 9, 9}, {2, 5, 2}},
        {"<V z='4'/>", {1, 2, 3}, {1, 2, 4}},
        {"<V/>", {1, 2, 3}, {1, 2, 3}},
        {"<V x='abc' xyz='7'/>", {1, 2, 3}, {7, 7, 7}},
        {"<V xyz='abc' y='-1.5'/>", {1, 2, 3}, {1, -1.5f, 3}},
    };
    for (const auto& c : cases)
    {
        SXml xml(c.xml);
        CVector3f vector = c.start;
        // True is expected even for "<V/>" and for unreadable numbers: the result says that there
        // was a node, not that a component was read.
        EXPECT_TRUE(CXmlObjectsParser::ParseVector3f(xml.Root(), vector)) << c.xml;
        EXPECT_EQ(vector, c.expected) << c.xml;
    }

    // The two-component form has "xy" as its shared attribute: (9, 9) becomes (2, 2) and then (2,
    // 5).
    SXml xml("<V xy='2' y='5'/>");
    CVector2f vector2(9, 9);
    EXPECT_TRUE(CXmlObjectsParser::ParseVector2f(xml.Root(), vector2));
    EXPECT_EQ(vector2, CVector2f(2, 5));
}

TEST(XmlObjectsParserVector, AbsentNodeFailsAndLeavesTheVector)
{
    SXml xml("<V x='1'/>");
    CVector3f vector(1, 2, 3);
    // A child that Find() does not meet and a default-constructed node both count as absent.
    // Callers may pass the result of Find() straight on and rely on their old value when they get
    // false.
    EXPECT_FALSE(CXmlObjectsParser::ParseVector3f(xml.Root().Find("Missing"), vector));
    EXPECT_EQ(vector, CVector3f(1, 2, 3));
    CVector2f vector2(1, 2);
    EXPECT_FALSE(CXmlObjectsParser::ParseVector2f(Xml::CXmlNode(), vector2));
    EXPECT_EQ(vector2, CVector2f(1, 2));
}

TEST(XmlObjectsParserColor, ChannelsAreClampedAndMissingOnesAreFull)
{
    // Channels are written as 0 to 255 and stored as 0 to 1, so 51 becomes 51 / 255 = 0.2, while
    // 300 ends at 1 and -5 at 0. A channel left out becomes 1 instead of keeping its old value,
    // which is the opposite of how vectors treat a missing component.
    const struct
    {
        const char* xml;
        CColorf expected;
    } cases[] = {
        {"<C r='300' g='-5'/>", {1, 0, 1, 1}},
        {"<C/>", {1, 1, 1, 1}},
        {"<C a='128'/>", {1, 1, 1, 128.0f / 255.0f}},
        {"<C r='0' g='255' b='51' a='0'/>", {0, 1, 0.2f, 0}},
        // A value that is not a number reads as 0.
        {"<C r='red'/>", {0, 1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        SXml xml(c.xml);
        // No row expects 0.5, so a channel the parser failed to write would show up in the
        // comparison.
        CColorf color(0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_TRUE(CXmlObjectsParser::ParseColor255(xml.Root(), color)) << c.xml;
        EXPECT_EQ(color, c.expected) << c.xml;
    }

    // Only an absent node keeps the old color; an element without attributes, as in the "<C/>"
    // row, gives opaque white.
    CColorf color(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(CXmlObjectsParser::ParseColor255(Xml::CXmlNode(), color));
    EXPECT_EQ(color, CColorf(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(XmlObjectsParserTransformation, ChildrenSetTranslationScaleAndRotation)
{
    SXml xml("<T><Translation z='3'/><Scale y='2'/><Rotation x='90' z='-45'/></T>");
    // The starting values show which parts survive. Translation z='3' is laid over (1, 2, 0) and
    // gives (1, 2, 3), whereas Scale y='2' starts from ones and gives (1, 2, 1), dropping the old
    // fives.
    CTransformation transformation(CVector3f(1, 2, 0), CVector3f(5, 5, 5), Math::CQuaternion());
    // Cleared first, so that the IsDirty() check at the end can only be met by the parse itself.
    transformation.SetDirty(false);
    EXPECT_TRUE(CXmlObjectsParser::ParseTransformation(xml.Root(), transformation));
    EXPECT_EQ(transformation.GetTranslation(), CVector3f(1, 2, 3));
    EXPECT_EQ(transformation.GetScale(), CVector3f(1, 2, 1));
    // Angles are written in degrees and the quaternion is built from radians. The y angle missing
    // from "Rotation" counts as 0.
    const float degree = 3.1415927f / 180.0f;
    EXPECT_EQ(transformation.GetRotation(),
              Math::CQuaternion::FromEulerAnglesXYZ(90 * degree, 0, -45 * degree));
    EXPECT_TRUE(transformation.IsDirty());
}

TEST(XmlObjectsParserTransformation, UnknownChildIsSkippedAndReported)
{
    // The unknown "Skew" stands between two known children, so the scale of 3 proves that reading
    // went on after it. A false result therefore does not mean that the transformation is
    // unchanged.
    SXml xml("<T><Translation x='4'/><Skew x='1'/><Scale xyz='3'/></T>");
    CTransformation transformation;
    EXPECT_FALSE(CXmlObjectsParser::ParseTransformation(xml.Root(), transformation));
    EXPECT_EQ(transformation.GetTranslation(), CVector3f(4, 0, 0));
    EXPECT_EQ(transformation.GetScale(), CVector3f(3, 3, 3));

    // Neither an element without children nor an absent one changes anything.
    CTransformation untouched;
    untouched.SetDirty(false);
    SXml empty("<T/>");
    EXPECT_TRUE(CXmlObjectsParser::ParseTransformation(empty.Root(), untouched));
    // An absent node gives true here, unlike in ParseVector3f, ParseVector2f and ParseColor255,
    // where it gives false.
    EXPECT_TRUE(CXmlObjectsParser::ParseTransformation(Xml::CXmlNode(), untouched));
    EXPECT_FALSE(untouched.IsDirty());
}

TEST(XmlObjectsParserBlendFactor, NamesMatchExactlyElseDefault)
{
    // The order has to follow the enum in CBlendState, because the loop compares the parsed factor
    // with the index. A new factor needs its name at the matching place here, or names[i] would
    // run past the array once FACTOR_COUNT grows.
    const char* const names[] = {"Zero",     "One",
                                 "SrcColor", "OneMinusSrcColor",
                                 "SrcAlpha", "OneMinusSrcAlpha",
                                 "DstAlpha", "OneMinusDstAlpha",
                                 "DstColor", "OneMinusDstColor"};
    for (int i = 0; i < CBlendState::FACTOR_COUNT; ++i)
    {
        SXml xml(std::string("<B f='") + names[i] + "'/>");
        // The default handed in is DstColor, so a name that is not recognized fails at every index
        // except that of "DstColor" itself.
        EXPECT_EQ(ParseBlendFactor(xml.Root().FindAttribute("f"), CBlendState::DstColor), i) << names[i];
    }
    // Near misses: wrong case, no text at all, a trailing space and a known name with a letter
    // added. None may be trimmed, folded or matched by its beginning.
    for (const char* other : {"srcAlpha", "ONE", "", "One ", "SrcAlphaX"})
    {
        SXml xml(std::string("<B f='") + other + "'/>");
        EXPECT_EQ(ParseBlendFactor(xml.Root().FindAttribute("f"), CBlendState::SrcAlpha),
                  CBlendState::SrcAlpha)
            << other;
    }
    // A missing attribute falls back to the default just like an unknown name.
    EXPECT_EQ(ParseBlendFactor(Xml::CXmlAttribute(), CBlendState::Zero), CBlendState::Zero);
}

TEST(XmlObjectsParserTextureProperties, ValuesSetFiltersAndUnknownOnesReportFalse)
{
    using F = CTextureFilters;
    // Each row starts from default filters, so an attribute left out shows the default: linear,
    // linear and clamp to edge. The last row uses a name that is valid for minification only,
    // which makes it an unknown value for "magFilter".
    const struct
    {
        const char* xml;
        bool result;
        CTextureFilters expected;
    } cases[] = {
        {"<T/>", true, Filters(F::MinLinear, F::MagLinear, F::WrapClampToEdge)},
        {"<T wrap='repeat' minFilter='nearestMipmapLinear' magFilter='nearest'/>", true,
         Filters(F::MinNearestMipmapLinear, F::MagNearest, F::WrapRepeat)},
        {"<T wrap='mirroredRepeat' minFilter='linearMipmapLinear'/>", true,
         Filters(F::MinLinearMipmapLinear, F::MagLinear, F::WrapMirroredRepeat)},
        {"<T minFilter='nearest' wrap='clamp'/>", true,
         Filters(F::MinNearest, F::MagLinear, F::WrapClampToEdge)},
        // An unknown wrap or minification filter keeps its setting; reading goes on.
        {"<T wrap='Repeat' minFilter='nearest' magFilter='nearest'/>", false,
         Filters(F::MinNearest, F::MagNearest, F::WrapClampToEdge)},
        {"<T wrap='repeat' minFilter='trilinear' magFilter='nearest'/>", false,
         Filters(F::MinLinear, F::MagNearest, F::WrapRepeat)},
        {"<T magFilter='nearestMipmapNearest'/>", false,
         Filters(F::MinLinear, F::MagLinear, F::WrapClampToEdge)},
    };
    for (const auto& c : cases)
    {
        SXml xml(c.xml);
        CTextureFilters filters;
        // False reports an unknown value but undoes nothing: the row with wrap='Repeat' still
        // expects both nearest filters to be set.
        EXPECT_EQ(CXmlObjectsParser::ParseTextureProperties(xml.Root(), filters), c.result) << c.xml;
        EXPECT_EQ(filters, c.expected) << c.xml;
    }
}

namespace
{
// Programs that shaders.xml has to define; SetUp() stops a test when either is missing.
const CStringId kTextureColor("TextureColor");
const CStringId kColor("Color");

// A texture manager over a temporary folder with two 2 x 2 images, "plain.png" and "pre.png", whose
// properties mark "pre.png" as premultiplied, and the engine's shader programs.
class XmlObjectsParserMaterialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        ASSERT_FALSE(mFolder.Path().empty());
        // Sixteen bytes make 2 x 2 pixels of four channels, each 200. Both files get the same
        // image, so a difference in blending between them can only come from textures.xml.
        const ImageTestFiles::Bytes png = ImageTestFiles::EncodePng(2, 2, ImageTestFiles::Bytes(16, 200));
        mFolder.Write("plain.png", png);
        mFolder.Write("pre.png", png);
        mFolder.Write("textures.xml",
                      "<Textures><Texture filename=\"pre.png\" premultipliedAlpha=\"true\"/></Textures>");

        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        // The folder is filled and its path added before the manager is built, because the manager
        // is given "textures.xml" by name and has to find it through this locator.
        mTextureLocator.AddPath(mFolder.Path().c_str());
        mTextures = std::make_unique<CTextureManager>(mContext.get(), "textures.xml", &mTextureLocator,
                                                      CTextureManager::ETextureResolution_High, false);
        mShaderLocator.AddPath(ZV_SOURCE_ROOT "/res/");
        mShaders = std::make_unique<CShaders>(mContext.get(), &mShaderLocator, EPlatform_Ios, kTextureColor);
        // A fatal failure in SetUp() keeps the test body from running, so the cases can use the
        // shaders and both programs without checking them again.
        ASSERT_TRUE(CShadersLoader::Load(*mShaders, "shaders.xml", &mShaderLocator));
        ASSERT_NE(mShaders->GetShaderProgram(kTextureColor), nullptr);
        ASSERT_NE(mShaders->GetShaderProgram(kColor), nullptr);
    }

    void TearDown() override
    {
        // The managers were given raw pointers to the context and the locators, so they go first
        // while those still exist. TearDown() also runs when SetUp() stopped early; resetting an
        // empty pointer does nothing.
        mTextures.reset();
        mShaders.reset();
    }

    bool Parse(const std::string& text, CMaterial& material)
    {
        SXml xml(text);
        // Checked apart from the returned value, so that a typing error in a snippet is not
        // mistaken for a result of ParseMaterial.
        EXPECT_TRUE(xml.mParsed) << text;
        return CXmlObjectsParser::ParseMaterial(xml.Root(), material, mTextures.get(), mShaders.get());
    }

    // Turns the slots into text such as "pre plain", so one comparison covers their number and
    // order. Any id other than "pre.png" is shown as "plain", so it suits only materials made from
    // the two images of the fixture.
    static std::string TextureIds(const CMaterial& material)
    {
        std::string ids;
        for (const CMaterialTexture& slot : material.mTextures)
        {
            ids.append(ids.empty() ? "" : " ").append(slot.mTextureId == CStringId("pre.png") ? "pre" : "plain");
        }
        return ids;
    }

    TestSupport::CTempFolder mFolder{"xmlobjects"};
    std::unique_ptr<COglContext> mContext;
    CMultiPathFileLocator mTextureLocator;
    CMultiPathFileLocator mShaderLocator;
    std::unique_ptr<CTextureManager> mTextures;
    std::unique_ptr<CShaders> mShaders;
};
} // namespace

TEST_F(XmlObjectsParserMaterialTest, FullMaterialReadsEveryPart)
{
    // The same material over a plain and a premultiplied texture: a "Blend" that names no source
    // factor keeps the One the premultiplied texture asks for; one that names it wins.
    const struct
    {
        const char* texture;
        // A piece of attribute text with its own leading space, pasted straight after
        // enabled='true'; empty text leaves the factor unnamed.
        const char* blendSource;
        CBlendState::EBlendingFactor expectedSource;
    } cases[] = {
        {"plain.png", "", CBlendState::SrcAlpha},
        {"pre.png", "", CBlendState::One},
        {"pre.png", " blendFuncSourceFactor='SrcAlpha'", CBlendState::SrcAlpha},
        {"plain.png", " blendFuncSourceFactor='DstColor'", CBlendState::DstColor},
    };
    for (const auto& c : cases)
    {
        const std::string text = std::string("<Material name='Hud'><Texture filename='") + c.texture +
                                 "' minFilter='linear'/><Color a='128'/><Blend enabled='true'" +
                                 c.blendSource +
                                 "/><Depth enabled='false'/><Shader program='TextureColor'/></Material>";
        CMaterial material;
        // Both flags start on, so the single enabled='false' of "Depth" must be what switches off
        // testing and writing alike.
        material.SetDepthTestEnabled(true);
        material.SetDepthWriteEnabled(true);
        EXPECT_TRUE(Parse(text, material)) << text;
        EXPECT_EQ(material.mName, CStringId("Hud"));
        // Stops here on a wrong count, because the next lines read slot 0.
        ASSERT_EQ(material.mTextures.GetSize(), 1) << text;
        EXPECT_EQ(material.mTextures[0].mTextureId, CStringId(c.texture));
        EXPECT_FALSE(material.mTextures[0].mTexture.IsNull());
        // minFilter='linear' names what is already the default, so the slot's filters equal
        // default-constructed ones.
        EXPECT_EQ(material.mTextures[0].mFilters, CTextureFilters());
        EXPECT_EQ(material.mColor, CColorf(1, 1, 1, 128.0f / 255.0f));
        EXPECT_TRUE(material.mBlendState.IsEnabled());
        EXPECT_EQ(material.mBlendState.GetSourceFactor(), c.expectedSource) << text;
        EXPECT_EQ(material.mBlendState.GetDestinationFactor(), CBlendState::OneMinusSrcAlpha);
        EXPECT_FALSE(material.IsDepthTestEnabled());
        EXPECT_FALSE(material.IsDepthWriteEnabled());
        EXPECT_EQ(material.mShaderProgram, mShaders->GetShaderProgram(kTextureColor));
    }
}

TEST_F(XmlObjectsParserMaterialTest, UnknownProgramKeepsTheOldOneAndTheRestIsRead)
{
    CMaterial material;
    // Starts from a real program, so that keeping it can be told from clearing the pointer.
    material.mShaderProgram = mShaders->GetShaderProgram(kColor);
    // The unknown program comes first, so the cull and light checks below prove that reading
    // continued. Each light color sets a different channel to 0, which would expose two colors
    // being swapped: "Ambient" gives (0, 1, 1, 1) and "Diffuse" (1, 0, 1, 1).
    EXPECT_FALSE(Parse("<Material><Shader program='NoSuchProgram'/><Cull enabled='true' face='back'/>"
                       "<Light enabled='true' shininess='12.5'><Ambient r='0'/><Diffuse g='0'/>"
                       "<Specular b='0'/><Emissive a='0'/><Other/></Light></Material>",
                       material));
    EXPECT_EQ(material.mShaderProgram, mShaders->GetShaderProgram(kColor));
    EXPECT_TRUE(material.IsCullEnabled());
    EXPECT_EQ(material.GetCullFace(), CMaterial::CullBack);
    EXPECT_TRUE(material.mLightState.mLightingEnabled);
    EXPECT_EQ(material.mLightState.mShininess, 12.5f);
    EXPECT_EQ(material.mLightState.mAmbient, CColorf(0, 1, 1, 1));
    EXPECT_EQ(material.mLightState.mDiffuse, CColorf(1, 0, 1, 1));
    EXPECT_EQ(material.mLightState.mSpecular, CColorf(1, 1, 0, 1));
    EXPECT_EQ(material.mLightState.mEmissive, CColorf(1, 1, 1, 0));

    // Without shaders to look in, a named program is not found either.
    SXml xml("<Material><Shader program='TextureColor'/></Material>");
    // SetUp() has shown that "TextureColor" exists, so only the null shaders can make this fail.
    // The material still keeps its earlier program.
    EXPECT_FALSE(CXmlObjectsParser::ParseMaterial(xml.Root(), material, mTextures.get(), nullptr));
    EXPECT_EQ(material.mShaderProgram, mShaders->GetShaderProgram(kColor));
}

TEST_F(XmlObjectsParserMaterialTest, ShininessIsLimitedAndFlagsDefaultToOff)
{
    // Shininess is kept within 0 to 128, so 200 becomes 128 and -3 becomes 0. A missing or
    // unreadable value gives 0, as long as there is a "Light" element.
    const struct
    {
        const char* light;
        float shininess;
    } cases[] = {
        {"<Light shininess='200'/>", 128.0f},  {"<Light shininess='-3'/>", 0.0f},    {"<Light/>", 0.0f},
        {"<Light shininess='bright'/>", 0.0f}, {"<Light shininess='128'/>", 128.0f},
    };
    for (const auto& c : cases)
    {
        CMaterial material;
        // No row expects 50, so a value that was merely left alone would be noticed.
        material.mLightState.mShininess = 50.0f;
        EXPECT_TRUE(Parse(std::string("<Material>") + c.light + "</Material>", material));
        EXPECT_EQ(material.mLightState.mShininess, c.shininess) << c.light;
        EXPECT_FALSE(material.mLightState.mLightingEnabled) << c.light;
    }

    // "enabled" left out of "Cull", "Blend" and "Depth" switches each off; a face that is not one of
    // the three names keeps the face.
    CMaterial material;
    // Everything starts switched on, since the defaults alone could hide a flag that was never
    // written.
    material.SetCullEnabled(true);
    material.SetCullFace(CMaterial::CullFrontAndBack);
    material.mBlendState.SetEnabled(true);
    material.SetDepthTestEnabled(true);
    material.SetDepthWriteEnabled(true);
    // 'Back' fails on its capital letter, yet the result stays true: an unknown face is not
    // reported, unlike an unknown filter in ParseTextureProperties.
    EXPECT_TRUE(Parse("<Material><Cull face='Back'/><Blend/><Depth/></Material>", material));
    EXPECT_FALSE(material.IsCullEnabled());
    EXPECT_EQ(material.GetCullFace(), CMaterial::CullFrontAndBack);
    EXPECT_FALSE(material.mBlendState.IsEnabled());
    EXPECT_FALSE(material.IsDepthTestEnabled());
    EXPECT_FALSE(material.IsDepthWriteEnabled());
    EXPECT_TRUE(Parse("<Material><Cull face='frontAndBack'/></Material>", material));
    EXPECT_EQ(material.GetCullFace(), CMaterial::CullFrontAndBack);
    // The face is stored even though culling itself stays off without "enabled".
    EXPECT_TRUE(Parse("<Material><Cull face='front'/></Material>", material));
    EXPECT_EQ(material.GetCullFace(), CMaterial::CullFront);
}

TEST_F(XmlObjectsParserMaterialTest, AbsentElementsLeaveTheMaterial)
{
    CMaterial material;
    material.mName = CStringId("Kept");
    material.mColor = CColorf(0.25f, 0.5f, 0.75f, 1);
    material.mShaderProgram = mShaders->GetShaderProgram(kColor);
    material.mBlendState.SetFactors(CBlendState::DstAlpha, CBlendState::Zero);
    material.SetCullEnabled(true);
    material.mLightState.mShininess = 7;
    // Taken after all fields are set and before any parse, so it serves as the reference for both
    // calls below.
    const CMaterial before = material;
    // An unknown child of a material still gives true, whereas ParseTransformation reports one
    // with false.
    EXPECT_TRUE(Parse("<Material><Unknown/></Material>", material));
    EXPECT_TRUE(material.IsIdentical(before));
    EXPECT_EQ(material.mName, CStringId("Kept"));

    // An absent node is read as an empty one.
    EXPECT_TRUE(CXmlObjectsParser::ParseMaterial(Xml::CXmlNode(), material, mTextures.get(), mShaders.get()));
    EXPECT_TRUE(material.IsIdentical(before));
}

TEST_F(XmlObjectsParserMaterialTest, OnlyTheFirstTextureOfEachListDecidesPremultipliedBlending)
{
    const struct
    {
        const char* xml;
        const char* slots;
        // Whether the factors are expected to change to One and OneMinusSrcAlpha. In the nested
        // row the outer list starts with "plain.png" and changes nothing, then the inner list
        // starts with "pre.png" and changes them.
        bool premultipliedBlend;
    } cases[] = {
        {"<M><Texture filename='pre.png'/><Texture filename='plain.png'/></M>", "pre plain", true},
        {"<M><Texture filename='plain.png'/><Texture filename='pre.png'/></M>", "plain pre", false},
        // A first "Texture" without a file name adds nothing but still counts as the first.
        {"<M><Texture wrap='repeat'/><Texture filename='pre.png'/></M>", "pre", false},
        // A nested list has its own first texture; other children are ignored.
        {"<M><Texture filename='plain.png'/><Other filename='pre.png'/>"
         "<Textures><Texture filename='pre.png'/></Textures></M>",
         "plain pre", true},
        // Slots beyond the material's texture units are not added.
        {"<M><Texture filename='plain.png'/><Texture filename='plain.png'/><Texture filename='plain.png'/>"
         "<Texture filename='plain.png'/><Texture filename='pre.png'/></M>",
         "plain plain plain plain", false},
    };
    for (const auto& c : cases)
    {
        SXml xml(c.xml);
        CMaterial material;
        // Zero for both factors matches neither part of the premultiplied pair, so an untouched
        // blend state is easy to recognize.
        material.mBlendState.SetFactors(CBlendState::Zero, CBlendState::Zero);
        // True in every row, even where a texture has no file name or finds no free slot.
        EXPECT_TRUE(CXmlObjectsParser::ParseTextures(xml.Root(), material, mTextures.get())) << c.xml;
        EXPECT_EQ(TextureIds(material), c.slots) << c.xml;
        const CBlendState::EBlendingFactor source =
            c.premultipliedBlend ? CBlendState::One : CBlendState::Zero;
        const CBlendState::EBlendingFactor destination =
            c.premultipliedBlend ? CBlendState::OneMinusSrcAlpha : CBlendState::Zero;
        EXPECT_EQ(material.mBlendState.GetSourceFactor(), source) << c.xml;
        EXPECT_EQ(material.mBlendState.GetDestinationFactor(), destination) << c.xml;
        // A premultiplied texture picks the factors only; switching blending on is left to the
        // "Blend" element.
        EXPECT_FALSE(material.mBlendState.IsEnabled()) << c.xml;
    }
}

TEST_F(XmlObjectsParserMaterialTest, SlotsCarryTheirFiltersAndLongNamesAreCut)
{
    SXml xml("<M><Texture filename='plain.png' wrap='repeat' magFilter='nearest'/>"
             "<Texture filename='pre.png' minFilter='bogus'/></M>");
    CMaterial material;
    // The bogus filter of the second texture does not turn the result false, although
    // ParseTextureProperties reports such a value. That slot is still added, with default filters.
    EXPECT_TRUE(CXmlObjectsParser::ParseTextures(xml.Root(), material, mTextures.get()));
    ASSERT_EQ(material.mTextures.GetSize(), 2);
    EXPECT_EQ(material.mTextures[0].mFilters,
              Filters(CTextureFilters::MinLinear, CTextureFilters::MagNearest, CTextureFilters::WrapRepeat));
    EXPECT_EQ(material.mTextures[1].mFilters, CTextureFilters());

    // A name longer than 1023 characters is cut to that length.
    const std::string longName(1500, 'n');
    SXml longXml("<M><Texture filename='" + longName + "'/></M>");
    CMaterial other;
    EXPECT_TRUE(CXmlObjectsParser::ParseTextures(longXml.Root(), other, mTextures.get()));
    // The slot is added although the folder holds no file of that name, and its id is made from
    // the shortened name.
    ASSERT_EQ(other.mTextures.GetSize(), 1);
    EXPECT_EQ(other.mTextures[0].mTextureId, CStringId(longName.substr(0, 1023).c_str()));

    // Lists nested a few levels deep are read; hostile depths are ignored instead of recursed into.
    std::string nested = "<Texture filename='plain.png'/>";
    // Wraps from the inside out, leaving the texture three lists below the root's own.
    for (int i = 0; i < 3; ++i)
    {
        nested = "<Textures>" + nested + "</Textures>";
    }
    std::string deep;
    // Enough levels that a parser using one call per level could run out of stack.
    const int levels = 50000;
    // All opening tags are appended, then the texture, then all closing tags. Wrapping the text
    // level by level, as above, would copy the growing string 50000 times.
    for (int i = 0; i < levels; ++i)
    {
        deep += "<Textures>";
    }
    deep += "<Texture filename='pre.png'/>";
    for (int i = 0; i < levels; ++i)
    {
        deep += "</Textures>";
    }
    SXml nestedXml("<M>" + nested + deep + "</M>");
    // The text must have parsed as a whole; otherwise "pre" could be missing below merely because
    // the document was cut short.
    ASSERT_TRUE(nestedXml.mParsed);
    CMaterial nestedMaterial;
    EXPECT_TRUE(CXmlObjectsParser::ParseTextures(nestedXml.Root(), nestedMaterial, mTextures.get()));
    // The shallow texture arrives and the deep one is dropped, with the result still true.
    EXPECT_EQ(TextureIds(nestedMaterial), "plain");

    // Without a texture manager nothing is loaded.
    CMaterial none;
    // The snippet names two textures, yet no slot appears, and the missing manager is not reported
    // as a failure.
    EXPECT_TRUE(CXmlObjectsParser::ParseTextures(xml.Root(), none, nullptr));
    EXPECT_EQ(none.mTextures.GetSize(), 0);
}
