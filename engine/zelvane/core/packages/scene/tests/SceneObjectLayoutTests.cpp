/*
 * Parses small layout texts with the layouts loader, applies the resulting rules to scene nodes
 * for a given screen size and an ordered list of conditions, and compares the scale, translation,
 * rotation and visibility with values worked out by hand. Load feeds the loader from memory, while
 * the import test goes through real files and a locator. ApplyLayouts writes into the nodes and
 * keeps cached states in the layouts object, so successive calls on one object build on each other
 * and their order matters.
 */
#include "testsupport/CTempFolder.h"

#include "core/CLogCapture.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectLayoutsLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// The chunk is built from the string's own pointer and length, so the text must outlive the call;
// a literal passed here becomes a temporary that lives until the full expression ends.
bool Load(CSceneObjectLayouts& layouts, const std::string& text, IFileLocator* locator = nullptr)
{
    return CSceneObjectLayoutsLoader::LoadLayouts(
        layouts, SMemoryChunk(text.data(), static_cast<unsigned int>(text.size())), locator);
}

// Keeps the order of the names, which matters because an earlier condition takes priority over a
// later one.
CVector<CStringId> Conditions(std::initializer_list<const char*> names)
{
    CVector<CStringId> out;
    for (const char* name : names)
    {
        out.PushBack(CStringId(name));
    }
    return out;
}

// A node with a box mesh spanning x0..x1 and y0..y1.
struct SBoxNode
{
    // The arguments are two ranges, x then y, not two corners. The bounding box is set by hand,
    // which gives the layout an exact content size to measure.
    SBoxNode(const char* name, float x0, float x1, float y0, float y1)
        : mesh(SP<CMeshData>(new CMeshData(0, 0, CMeshData::ERenderMode_Triangles)))
    {
        mesh.GetMeshData()->SetBoundingBox(CAABB3D(Math::CVector3f(x0, y0, 0), Math::CVector3f(x1, y1, 0)));
        node.SetName(CStringId(name));
        node.SetMesh(&mesh);
    }
    // The node holds a pointer to this member, so the mesh is declared first: members are
    // destroyed in reverse order and the node goes before it. A copied SBoxNode would have a node
    // still pointing at the source's mesh.
    CMesh mesh;
    CSceneObject node;
};
} // namespace

TEST(SceneObjectLayouts, ScaleFollowsTheDesignSizeWithMaximaAndPriorities)
{
    CSceneObjectLayouts layouts(7);
    ASSERT_TRUE(Load(layouts, R"(<Layout>
      <Object sceneObject="logo">
        <Landscape_iPad><Size><Width percentage="50"/><OriginalSize width="200"/></Size></Landscape_iPad>
        <Landscape><Size><Width percentage="10"/></Size><Translation><X percentage="25"/></Translation></Landscape>
      </Object>
      <Object sceneObject="bar">
        <Landscape><Size forceUniform="false"><Width max="300"/><Height percentage="50" max="0"/></Size></Landscape>
      </Object>
    </Layout>)"));
    CSceneObject logo;
    logo.SetName(CStringId("logo"));
    // This node has no mesh, so its size comes from OriginalSize: 50% of 1024 is 512, and 512 /
    // 200 = 2.56.
    layouts.ApplyLayouts(&logo, Math::CVector2f(1024, 768), Conditions({"Landscape_iPad", "Landscape"}));
    // The first condition's width wins; the x rule only under "Landscape" still applies.
    EXPECT_FLOAT_EQ(logo.GetTransformation().GetScale().x, 2.56f);
    // No height rule exists; scaling is uniform unless forceUniform is false, so y follows x.
    EXPECT_FLOAT_EQ(logo.GetTransformation().GetScale().y, 2.56f);
    EXPECT_EQ(logo.GetTransformation().GetScale().z, 1.0f);
    EXPECT_FLOAT_EQ(logo.GetTransformation().GetTranslation().x, 256.0f);

    // Not uniform: the width is limited to 300 of 512 ... of 1024, the height has no limit.
    SBoxNode bar("bar", 0, 100, 0, 50);
    // The box is 100 wide and 50 high, so x is 300 / 100 = 3, and y is 50% of 768 = 384 over 50. A
    // max of 0 means unlimited, not a height of zero.
    layouts.ApplyLayouts(&bar.node, Math::CVector2f(1024, 768), Conditions({"Landscape"}));
    EXPECT_FLOAT_EQ(bar.node.GetTransformation().GetScale().x, 3.0f);
    EXPECT_FLOAT_EQ(bar.node.GetTransformation().GetScale().y, 384.0f / 50.0f);
    EXPECT_EQ(layouts.GetId(), 7);
}

TEST(SceneObjectLayouts, ChildrenGetTheDesignAreaAndNodesWithoutRulesAreRestored)
{
    CSceneObjectLayouts layouts;
    ASSERT_TRUE(Load(layouts, R"(<Layout>
      <Object sceneObject="panel"><Portrait visible="false"/>
        <Landscape><Size><Width percentage="100"/><Height/><OriginalSize width="400" height="300"/></Size></Landscape>
      </Object>
      <Object sceneObject="button"><Landscape><Translation><X percentage="50"/><Y percentage="10"/></Translation>
        <Rotation z="90"/></Landscape></Object>
    </Layout>)"));
    CSceneObject panel;
    panel.SetName(CStringId("panel"));
    CSceneObject button(&panel);
    button.SetName(CStringId("button"));
    // A pose that differs from the identity in every part used here, so that a restore can be told
    // from a reset.
    button.GetTransformation().SetTranslation(Math::CVector3f(5, 6, 7));
    button.GetTransformation().SetScale(Math::CVector3f(2, 2, 2));

    // Only the parent is passed; the button is reached as its child. The panel's factors are 800 /
    // 400 = 2 and 900 / 300 = 3, as a Height without a percentage counts as the full height.
    layouts.ApplyLayouts(&panel, Math::CVector2f(800, 900), Conditions({"Landscape"}));
    // Uniform of 2 and 3: the smaller.
    EXPECT_FLOAT_EQ(panel.GetTransformation().GetScale().x, 2.0f);
    // The child lays out in the design area, 400 by 300.
    EXPECT_FLOAT_EQ(button.GetTransformation().GetTranslation().x, 200.0f);
    // 10% of the design height 300; the screen's 900 would give 90.
    EXPECT_FLOAT_EQ(button.GetTransformation().GetTranslation().y, 30.0f);
    // No rule names z, so the node's own value survives.
    EXPECT_FLOAT_EQ(button.GetTransformation().GetTranslation().z, 7.0f);
    const Math::CQuaternion& rotation = button.GetTransformation().GetRotation();
    // A quarter turn about z has a quaternion z of sin(45°). The absolute value is compared
    // because q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(rotation.z), std::sqrt(0.5f), 1e-5f);
    ASSERT_NE(layouts.GetCachedState(CStringId("button")), nullptr);

    // Another screen: the panel hides, the button (no rules for Portrait) goes back to its cached state.
    layouts.ApplyLayouts(&panel, Math::CVector2f(800, 900), Conditions({"Portrait"}));
    EXPECT_EQ(panel.GetVisibility(), CSceneObject::EVisibility_Never);
    EXPECT_EQ(button.GetTransformation().GetTranslation(), Math::CVector3f(5, 6, 7));
    EXPECT_EQ(button.GetTransformation().GetScale(), Math::CVector3f(2, 2, 2));
    // Laying out again re-derives the values instead of compounding them.
    layouts.ApplyLayouts(&panel, Math::CVector2f(800, 900), Conditions({"Landscape"}));
    layouts.ApplyLayouts(&panel, Math::CVector2f(800, 900), Conditions({"Landscape"}));
    EXPECT_FLOAT_EQ(button.GetTransformation().GetTranslation().x, 200.0f);
    // The Landscape rules have no visible attribute, so the Portrait pass's hiding persists. The
    // button was still laid out under the hidden panel.
    EXPECT_EQ(panel.GetVisibility(), CSceneObject::EVisibility_Never);
}

TEST(SceneObjectLayouts, AlignmentMovesByTheContentBox)
{
    CSceneObjectLayouts layouts;
    ASSERT_TRUE(Load(layouts, R"(<Layout>
      <Object sceneObject="box"><Landscape><Align horizontal="50"/></Landscape></Object>
      <Object sceneObject="moved"><Landscape><Translation><X percentage="50"/></Translation>
        <Align horizontal="50" vertical="100"/></Landscape></Object>
      <Object sceneObject="animated" resetTransformation="true"><Landscape><Translation><X percentage="10"/></Translation></Landscape></Object>
    </Layout>)"));
    SBoxNode box("box", -10, 30, 0, 4);
    layouts.ApplyLayouts(&box.node, Math::CVector2f(100, 100), Conditions({"Landscape"}));
    // Halfway along -10..30 is 10, and the node moves by its negative to bring that point to its
    // origin.
    EXPECT_FLOAT_EQ(box.node.GetTransformation().GetTranslation().x, -10.0f);

    // The translation the layout set is moved by the alignment, not replaced.
    SBoxNode moved("moved", -10, 30, 0, 4);
    layouts.ApplyLayouts(&moved.node, Math::CVector2f(100, 100), Conditions({"Landscape"}));
    // 50% of 100 gives 50, less the 10 of the alignment. Vertically, 100 picks the box's far edge
    // at 4, hence -4 with no y translation.
    EXPECT_FLOAT_EQ(moved.node.GetTransformation().GetTranslation().x, 40.0f);
    EXPECT_FLOAT_EQ(moved.node.GetTransformation().GetTranslation().y, -4.0f);

    // A node with animations is laid out through the animations' base pose.
    CSceneObject animated;
    animated.SetName(CStringId("animated"));
    CSceneObjectAnimations* animations = animated.CreateBoneAnimation();
    layouts.ApplyLayouts(&animated, Math::CVector2f(100, 100), Conditions({"Landscape"}));
    EXPECT_FLOAT_EQ(animations->GetBaseTransformation().GetTranslation().x, 10.0f);
    // The result must land in the base pose alone; the node's own transformation stays at zero.
    EXPECT_EQ(animated.GetOwnTransformation().GetTranslation().x, 0.0f);
}

TEST(SceneObjectLayoutsLoader, ImportsFilesRefusesCyclesAndOtherRoots)
{
    const TestSupport::CTempFolder folder("layouts");
    ASSERT_FALSE(folder.Path().empty());
    // The import stands before main's own rule, so part's 10% is read first and main's 20% second.
    // The two files import each other, which forms the cycle.
    folder.Write("main.xml",
                 std::string("<Layout><Import filename=\"part.xml\"><Param name=\"p\">1</Param></Import>"
                             "<Object sceneObject=\"a\"><Landscape><Size><Width "
                             "percentage=\"20\"/></Size></Landscape></Object></Layout>"));
    folder.Write("part.xml", std::string("<Layout><Import filename=\"main.xml\"/>"
                                         "<Object sceneObject=\"a\"><Landscape><Size><Width "
                                         "percentage=\"10\"/></Size></Landscape></Object>"
                                         "<Object sceneObject=\"b\"><Portrait/></Object></Layout>"));
    CMultiPathFileLocator locator;
    locator.AddPath(folder.Path().c_str());
    CSceneObjectLayouts layouts;
    // Must exist before the load to catch its message. The load still succeeds: the import that
    // closes the cycle is dropped and logged, and the remaining rules are kept.
    const CLogCapture log;
    ASSERT_TRUE(CSceneObjectLayoutsLoader::LoadLayouts(layouts, "main.xml", &locator));
    EXPECT_TRUE(log.Contains("imports itself"));
    ASSERT_NE(layouts.GetSceneObjectLayout(CStringId("b")), nullptr);
    // The later rule set of one object and condition replaces the imported one.
    EXPECT_FLOAT_EQ(
        layouts.GetSceneObjectLayout(CStringId("a"))->GetLayoutRules(CStringId("Landscape"))->mWidthFraction,
        0.2f);

    // Reloading from the other end: main's rule comes first now and part's own replaces it.
    ASSERT_TRUE(CSceneObjectLayoutsLoader::ReloadLayouts(layouts, "part.xml", &locator));
    // Here main's import of part is the refused one, so 0.2 is set first and then overwritten by
    // 0.1.
    EXPECT_FLOAT_EQ(
        layouts.GetSceneObjectLayout(CStringId("a"))->GetLayoutRules(CStringId("Landscape"))->mWidthFraction,
        0.1f);

    // One object serves all the remaining loads, failed ones included.
    CSceneObjectLayouts other;
    EXPECT_FALSE(Load(other, "<Scene/>"));
    EXPECT_FALSE(Load(other, "<Layout><Object>"));
    // Damaged bytes after a root that closed properly leave its rules readable.
    EXPECT_TRUE(Load(other, "<Layout><Object sceneObject=\"t\"><Portrait/></Object></Layout></b"));
    EXPECT_NE(other.GetSceneObjectLayout(CStringId("t")), nullptr);
    EXPECT_FALSE(Load(other, ""));
    EXPECT_FALSE(CSceneObjectLayoutsLoader::LoadLayouts(other, "missing.xml", &locator));
    // Without a locator imports are skipped.
    EXPECT_TRUE(Load(other, "<Layout><Import filename=\"part.xml\"/></Layout>"));
    // The file part.xml defines "b", so a null here proves the import was not followed, although
    // the load itself reported success.
    EXPECT_EQ(other.GetSceneObjectLayout(CStringId("b")), nullptr);
}
