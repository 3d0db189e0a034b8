/*
 * Checks the XML scene loaders against real files: each test writes documents into a temporary
 * folder, loads one and inspects what came out of it. Layout files become rule sets, looked up
 * first by object name and then by condition name, with flag bits telling which values apply.
 * Reference elements pull further scene files into the same resources, below the node that holds
 * them. Bare file names resolve through a CMultiPathFileLocator, so the folder has to be added to
 * it before the load.
 */
#include "SceneGraph/SceneObjectLayoutLoader.h"
#include "SceneGraph/SceneObjectReferenceLoader.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneResources.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Engine::Common::ZelvaneWrapper::SceneObjectLayoutLoader;
using R = CSceneObjectLayoutRules;

TEST(LayoutLoaderTest, RuleSetsKeepTheirDefaultsAndReadSizesTranslationsAndRotations)
{
    TestSupport::CTempFolder folder("layouts");
    const std::string path = folder.Write("popup_layout.xml", R"(<Layout>
  <Object sceneObject="Panel" resetTransformation="true">
    <Landscape/>
    <Portrait visible="false">
      <Size forceUniform="false">
        <Width percentage="50" max="300"/>
        <Height/>
        <OriginalSize width="640" height="480"/>
      </Size>
      <Translation><X percentage="25"/></Translation>
      <Rotation z="90"/>
      <Align horizontal="50"/>
    </Portrait>
    <Tablet><Size><Width percentage="Wide"/><Height percentage=""/></Size></Tablet>
  </Object>
  <Import filename="other_layout.xml"/>
  <Object sceneObject="Button">
    <Turned><Rotation x="45" y="10"/><Rotation z="-90"/></Turned>
  </Object>
</Layout>)");
    // The import target exists in the searched folder, so a missing "Imported" layout below cannot
    // be blamed on a file that was not found.
    folder.Write("other_layout.xml", "<Layout><Object sceneObject=\"Imported\"><Landscape/></Object></Layout>");
    CMultiPathFileLocator locator;
    locator.AddPath(folder.Path().c_str());
    CSceneObjectLayouts layouts;
    ASSERT_TRUE(SceneObjectLayoutLoader::LoadLayouts(&layouts, "popup_layout.xml", &locator));
    // Button stands after the Import element, so finding it also shows that an Import does not end
    // the reading.
    ASSERT_NE(layouts.GetSceneObjectLayout(CStringId("Button")), nullptr);
    EXPECT_EQ(layouts.GetSceneObjectLayout(CStringId("Imported")), nullptr) << "imports are not followed";
    const CSceneObjectLayout* panel = layouts.GetSceneObjectLayout(CStringId("Panel"));
    ASSERT_NE(panel, nullptr);
    // One rule set for each child element of the Object: Landscape, Portrait and Tablet.
    ASSERT_EQ(panel->GetNumLayoutRules(), 3);

    const R& plain = *panel->GetLayoutRules(CStringId("Landscape"));
    // The whole flag word is compared, so an extra bit fails too. VisibilityGiven is set even
    // though Landscape has no visible attribute.
    EXPECT_EQ(plain.mFlags, R::EFlag_ForceUniform | R::EFlag_Visible | R::EFlag_VisibilityGiven)
        << "without Size: force uniform, visible, and nothing else";
    // Without a Size the fractions stay at -1, which keeps "not given" apart from the 0 that an
    // unreadable percentage yields for Tablet below.
    EXPECT_EQ(plain.mWidthFraction, -1.0f);
    EXPECT_EQ(plain.mHeightFraction, -1.0f);

    const R& portrait = *panel->GetLayoutRules(CStringId("Portrait"));
    EXPECT_FALSE(portrait.Has(R::EFlag_Visible));
    EXPECT_TRUE(portrait.Has(R::EFlag_VisibilityGiven));
    EXPECT_FALSE(portrait.Has(R::EFlag_ForceUniform));
    // Percentages are stored as fractions: 50 becomes 0.5, while max is kept as the plain number
    // 300.
    EXPECT_FLOAT_EQ(portrait.mWidthFraction, 0.5f);
    EXPECT_FLOAT_EQ(portrait.mMaxWidth, 300.0f);
    EXPECT_FLOAT_EQ(portrait.mHeightFraction, 1.0f) << "percentage defaults to 100";
    EXPECT_TRUE(portrait.Has(R::EFlag_Width) && portrait.Has(R::EFlag_Height));
    EXPECT_FLOAT_EQ(portrait.mDesignWidth, 640.0f);
    EXPECT_FLOAT_EQ(portrait.mDesignHeight, 480.0f);
    // Only an X child is present in Translation, so 25 becomes 0.25 and the Y flag stays clear.
    EXPECT_FLOAT_EQ(portrait.mXFraction, 0.25f);
    EXPECT_TRUE(portrait.Has(R::EFlag_X));
    EXPECT_FALSE(portrait.Has(R::EFlag_Y));
    // The file gives degrees and the rule holds radians: 90 * pi / 180 = 1.5707964.
    EXPECT_FLOAT_EQ(portrait.mRotationZ, 1.5707964f);
    EXPECT_TRUE(portrait.Has(R::EFlag_RotationZ));
    EXPECT_FALSE(portrait.Has(R::EFlag_RotationX) || portrait.Has(R::EFlag_RotationY));
    EXPECT_FALSE(portrait.Has(R::EFlag_HorizontalAlignment) || portrait.Has(R::EFlag_ResetTransformation))
        << "alignment and reset are not read";

    // A number that is empty or no number reads as 0, not as the default.
    EXPECT_EQ(panel->GetLayoutRules(CStringId("Tablet"))->mWidthFraction, 0.0f);
    EXPECT_EQ(panel->GetLayoutRules(CStringId("Tablet"))->mHeightFraction, 0.0f);

    // Every Rotation states all three angles, so the last one decides: x and y are back at 0.
    const R& turned = *layouts.GetSceneObjectLayout(CStringId("Button"))->GetLayoutRules(CStringId("Turned"));
    EXPECT_FLOAT_EQ(turned.mRotationZ, -1.5707964f);
    EXPECT_EQ(turned.mRotationX, 0.0f);
    EXPECT_EQ(turned.mRotationY, 0.0f);
    // The first Rotation gave x and y, so their flags must be cleared again by the second one, not
    // just their angles zeroed. The mask leaves out the other flags of the rule set.
    EXPECT_EQ(turned.mFlags & (R::EFlag_RotationX | R::EFlag_RotationY | R::EFlag_RotationZ), R::EFlag_RotationZ);
}

TEST(LayoutLoaderTest, AMissingFileOrAnotherRootGivesFalseAndNoLayouts)
{
    TestSupport::CTempFolder folder("layouts");
    // Well-formed XML with an Object in it, but under a Scene root instead of Layout.
    const std::string other = folder.Write("scene.xml", "<Scene><Object sceneObject=\"A\"/></Scene>");
    for (const std::string& path : {other, folder.Path() + "missing.xml"})
    {
        CSceneObjectLayouts layouts;
        // No locator is passed here, so each file is named by its full path.
        EXPECT_FALSE(SceneObjectLayoutLoader::LoadLayouts(&layouts, path.c_str())) << path;
        EXPECT_EQ(layouts.GetSceneObjectLayout(CStringId("A")), nullptr);
    }
}

TEST(ReferenceLoaderTest, ReferencesLoadTheirFilesUnderTheNodeAndAFileReferencingItselfIsRefused)
{
    TestSupport::CTempFolder folder("references");
    // Together the two files hold a direct cycle (a to a) and an indirect one (a to b to a);
    // following either without a check would never end. The last two references have no file name
    // or an empty one and must add nothing.
    folder.Write("a.xml", R"(<Scene><SceneObject name="a_root">
  <Reference filename="b.xml"/><Reference filename="a.xml"/><Reference/><Reference filename=""/>
</SceneObject></Scene>)");
    folder.Write("b.xml", R"(<Scene><SceneObject name="b_root"><Reference filename="a.xml"/></SceneObject></Scene>)");
    CMultiPathFileLocator locator;
    locator.AddPath(folder.Path().c_str());
    CSceneLoader loader(nullptr, nullptr, nullptr, nullptr, &locator, nullptr, nullptr, false);
    CSceneObjectReferenceLoader references(&loader);
    // The reference loader is given the scene loader and then registered with it, so a Reference
    // met during a load can start another load. This has to happen before Load.
    loader.AddSceneObjectLoader(CSceneObjectReferenceLoader::kTag, &references);

    CSceneResources resources;
    loader.Load(resources, "a.xml", nullptr);
    int aRoots = 0;
    int bRoots = 0;
    // Counts over the whole list, because a lookup by name would return one node and hide a
    // duplicate.
    for (const CSceneObject* node : resources.GetSceneObjects())
    {
        aRoots += node->GetName() == CStringId("a_root") ? 1 : 0;
        bRoots += node->GetName() == CStringId("b_root") ? 1 : 0;
    }
    EXPECT_EQ(aRoots, 1) << "neither a's reference to itself nor b's back to a loads a again";
    EXPECT_EQ(bRoots, 1);
    const CSceneObject* b = resources.GetSceneObject(CStringId("b_root"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetParent(), resources.GetSceneObject(CStringId("a_root"))) << "loaded under the referencing node";
}
} // namespace
