/*
 * Checks how text styles are read from XML, in two stages. The first test feeds single elements to
 * the node parser through a helper and compares the resulting record field by field with what the
 * element stated and what the starting record held. The second writes a whole styles file to a
 * temporary folder, loads it through the file loader and looks the styles up by name. The same
 * style set is reused for each load in that test, so the results also show what a later or failed
 * load does to earlier contents.
 */
#include "testsupport/CTempFolder.h"

#include "core/CTextStyles.h"
#include "core/CTextStylesLoader.h"
#include "core/CXml.h"
#include "core/CXmlNode.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Parses one element and applies it over the given record.
SFontTextProperties Apply(const std::string& element, SFontTextProperties properties)
{
    Xml::CXmlDocument document("style");
    // EXPECT is used because gtest's ASSERT macros need a function returning void, and this one
    // returns the record.
    EXPECT_TRUE(Xml::CXml::Parse(document, element.data(), static_cast<unsigned int>(element.size())));
    // The record was taken by value, so the caller's base stays unchanged and can be used for
    // several elements.
    CTextStylesLoader::ParseStyleNode(Xml::CXmlNode(document), properties);
    return properties;
}
} // namespace

TEST(TextStylesTest, ElementsOverrideOnlyWhatTheyState)
{
    SFontTextProperties base = SFontTextProperties::StyleDefaults();
    // The 7 must give way to the stated 300, while Fit must survive because the element has no
    // overflow attribute.
    base.mMaxWidth = 7;
    base.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_Fit;

    SFontTextProperties p = Apply(R"(<TextStyle font="F" maxWidth="300" maxHeight="x12" alignment="right"
        verticalAlignment="visualCenter" allowWordWrapping="false" canBreakWords="maybe">
        <Pivot xy="3" y="4"/><Size x="2"/><Color r="255" g="0" b="51" a="0"/>
        <Shadow><Offset xyz="1" z="5"/><Color r="0" g="0" b="0" a="128"/></Shadow>
        <Outline enabled="false"><Color g="0"/></Outline>
        <GradientColor r="0" g="0" b="0"/></TextStyle>)",
                                 base);
    EXPECT_EQ(p.mFontId, CStringId("F"));
    EXPECT_EQ(p.mMaxWidth, 300);
    EXPECT_EQ(p.mMaxHeight, -1); // not a number: unchanged
    EXPECT_EQ(p.mAlignment, SFontTextProperties::EAlignment_Right);
    EXPECT_EQ(p.mVerticalAlignment, ETextVerticalAlignment_VisualCenter);
    EXPECT_FALSE(p.mAllowWordWrapping);
    EXPECT_TRUE(p.mCanBreakWords);
    EXPECT_EQ(p.mPivot.x, 3.0f);
    EXPECT_EQ(p.mPivot.y, 4.0f);
    EXPECT_EQ(p.mSize.x, 2.0f);
    // Size gives only x, so y keeps the default 20; in Pivot, xy="3" sets both axes and y="4" then
    // replaces one.
    EXPECT_EQ(p.mSize.y, 20.0f);
    // Channels are written as 0 to 255 and stored as 0 to 1: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(p.mColor.b, 0.2f);
    EXPECT_EQ(p.mColor.a, 0.0f);
    // The Shadow element has no "enabled" attribute; its presence is enough to switch the shadow
    // on.
    EXPECT_TRUE(p.mShadowEnabled);
    EXPECT_EQ(p.mShadowOffset.x, 1.0f);
    EXPECT_EQ(p.mShadowOffset.z, 5.0f);
    EXPECT_FLOAT_EQ(p.mShadowColor.a, 128.0f / 255.0f);
    EXPECT_FALSE(p.mOutlineEnabled);
    EXPECT_EQ(p.mOutlineColor.g, 0.0f);
    EXPECT_TRUE(p.mGradientEnabled);
    EXPECT_EQ(p.mGradientColor.r, 0.0f);
    EXPECT_EQ(p.mOverflowBehaviour, SFontTextProperties::EOverflowBehaviour_Fit); // absent: kept
    EXPECT_TRUE(p.mUseVertexColors);

    // Any "overflowBehaviour" other than "fit", the empty one included, turns fitting off.
    for (const char* value : {"", "none", "Fit"})
    {
        EXPECT_EQ(Apply(std::string("<T overflowBehaviour=\"") + value + "\"/>", base).mOverflowBehaviour,
                  SFontTextProperties::EOverflowBehaviour_None)
            << value;
    }
    // This starts from a fresh record, since base already holds Fit and would pass even if the
    // attribute were ignored.
    EXPECT_EQ(Apply("<T overflowBehaviour=\"fit\"/>", SFontTextProperties()).mOverflowBehaviour,
              SFontTextProperties::EOverflowBehaviour_Fit);
    // Unknown alignment words leave the alignment.
    EXPECT_EQ(Apply("<T alignment=\"middle\"/>", base).mAlignment, SFontTextProperties::EAlignment_Center);
}

TEST(TextStylesTest, FileLoadsOnceAndLaterStylesReplaceEarlier)
{
    const TestSupport::CTempFolder folder("textstyles");
    const std::string file = folder.Write("styles.xml", R"(<Anything>
        <TextStyle name="Title" alignment="right"><Size xy="3"/></TextStyle>
        <TextStyle name="Plain"/>
        <Other name="Ignored"/>
        <TextStyle name="Title" alignment="left"/>
    </Anything>)");
    CTextStyles styles;
    ASSERT_TRUE(CTextStylesLoader::Load(styles, file.c_str(), nullptr));
    ASSERT_TRUE(CTextStylesLoader::Load(styles, file.c_str(), nullptr));
    // Two distinct names remain, although "Title" occurs twice in the file and the file was loaded
    // twice.
    EXPECT_EQ(styles.GetNumStyles(), 2);
    const SFontTextProperties* title = styles.GetTextStyle(CStringId("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->mAlignment, SFontTextProperties::EAlignment_Left);
    EXPECT_EQ(title->mSize.x, 20.0f); // the later style starts from the defaults
    // A style without "alignment" is centred.
    EXPECT_EQ(styles.GetTextStyle(CStringId("Plain"))->mAlignment, SFontTextProperties::EAlignment_Center);
    EXPECT_EQ(styles.GetTextStyle(CStringId("Ignored")), nullptr);

    EXPECT_FALSE(CTextStylesLoader::Load(styles, (folder.Path() + "none.xml").c_str(), nullptr));
    // A failed load leaves the set empty, dropping the two styles that were there before.
    EXPECT_EQ(styles.GetNumStyles(), 0);

    // The game's own styles file reads.
    ASSERT_TRUE(CTextStylesLoader::Load(styles, ZV_SOURCE_ROOT "/res/textstyles.xml", nullptr));
    const SFontTextProperties* outlined = styles.GetTextStyle(CStringId("Outlined"));
    ASSERT_NE(outlined, nullptr);
    EXPECT_TRUE(outlined->mOutlineEnabled);
    EXPECT_TRUE(styles.GetTextStyle(CStringId("Title"))->mShadowEnabled);
}
