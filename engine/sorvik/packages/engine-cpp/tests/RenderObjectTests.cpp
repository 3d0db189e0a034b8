/*
 * Checks the wrapper that gives game code access to a scene node: visibility, screen boxes, vertex
 * colours, materials, local position, child lookup and texture replacement. The fixture injects a
 * real render manager and builds small quad trees under its default layer, and a counting owner
 * takes the place of the renderable that the wrappers report to. A test wraps a node, changes it
 * through the wrapper or directly, and then compares the node, its material or the owner's
 * counters. After changes to places or visibility the tree has to be updated before screen boxes
 * are read.
 */
#include "Common/Singleton.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneResources.h"
#include "core/CSpriteSceneObjectFactory.h"
#include "core/CSpriteTemplate.h"
#include "core/CTexture.h"
#include "core/CTextureResource.h"
#include "core/CVertexBuffer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
using Engine::Common::SharedPtr;
using Engine::Common::Singleton;
using Engine::Common::StringId;
using namespace Engine::Framework;
using namespace Engine::Framework::ZelvaneWrapper;

const StringId kLayer("DEFAULT_LAYER");

// A stand-in renderable: counts what its render objects ask of it and maps nodes to them.
class Owner : public IRenderObjectOwner
{
public:
    // The callbacks only count, so nothing is reapplied to the nodes; a test can thus tell a
    // request to the owner from a direct change of the node.
    void MarkAnimationsDirty() override { ++dirty; }
    void UpdateAnimationsTransformation() override { ++reapplied; }
    void ApplyLayout() override { ++layouts; }
    StringId GetViewportName() const override { return kLayer; }
    // A node that was not wrapped gives an expired pointer, which is how a lookup can find a node
    // and still return no render object.
    Engine::Common::WeakPtr<IRenderObject> FindRenderObject(const CSceneObject* node) const override
    {
        const auto found = objects.find(node);
        return found != objects.end() ? Engine::Common::WeakPtr<IRenderObject>(found->second)
                                      : Engine::Common::WeakPtr<IRenderObject>();
    }

    int dirty = 0;
    int reapplied = 0;
    int layouts = 0;
    // These shared pointers keep the wrapped objects alive while the weak ones are handed out.
    std::map<const CSceneObject*, SharedPtr<IRenderObject>> objects;
};

// A tree under the default layer of a 1024 by 768 render manager: a parent with a quad child
// (0, 0)-(w, h) at a place, with or without vertex colours and a material.
class RenderObjectTest : public ::testing::Test
{
protected:
    // The manager is injected first because Render() dereferences what RenderMng::Get() returns,
    // and the parent node needs the root of an initialised manager.
    void SetUp() override
    {
        Singleton<IFrameRenderManager*>::Inject(new RenderMng());
        Render().Init(Math::CVector2i(1024, 768), Math::CVector2i(1024, 768), nullptr, nullptr, nullptr, nullptr, 200,
                      2048);
        mResources.reset(new CSceneResources());
        mParent = mResources->AddSceneObject(new CSceneObject(Render().GetRoot(kLayer).lock().get()));
        mParent->SetName(CStringId("parent"));
    }
    // This undoes SetUp in reverse: the wrappers refer to nodes, the nodes hang under the
    // manager's root, so the manager goes last.
    void TearDown() override
    {
        mOwner.objects.clear();
        mResources.reset();
        Singleton<IFrameRenderManager*>::DestroySingleton();
    }
    static RenderMng& Render() { return *RenderMng::Get(); }

    // Mesh, material and node are registered with mResources, so a caller does not delete them.
    // Names need not be unique; one test adds two children called "child".
    CSceneObject* AddQuad(CSceneObject* parent, const char* name, float x, float y, float w, float h, bool colors)
    {
        CSceneObject* node = mResources->AddSceneObject(new CSceneObject(parent));
        node->SetName(CStringId(name));
        SP<CMeshData> data(CQuadFactory::CreateQuadUV(0, 0, w, h, 0, 0, 0, 1, 1, false, true, colors, false));
        node->SetMesh(mResources->AddMesh(new CMesh(data)));
        node->AddMaterial(mResources->AddMaterial(new CMaterial()));
        // The quad starts at its own (0, 0), so the translation places its top-left corner: x =
        // 100 with w = 50 covers 100 to 150.
        node->GetTransformation().SetTranslation(Math::CVector3f(x, y, 0));
        return node;
    }
    // The new object is entered in the owner's map, which makes it findable through
    // FindRenderObject. Wrapping the same node again replaces the entry.
    SharedPtr<ZVWRenderObject> Wrap(CSceneObject* node)
    {
        SharedPtr<ZVWRenderObject> object(new ZVWRenderObject(&mOwner, node, mResources));
        mOwner.objects[node] = object;
        return object;
    }
    // Brings the tree under the default root up to date; tests call it between a change and the
    // reading of screen boxes.
    void UpdateTree() { Render().GetRoot(kLayer).lock()->Update(false); }

    Owner mOwner;
    SharedPtr<CSceneResources> mResources;
    CSceneObject* mParent = nullptr;
};

TEST_F(RenderObjectTest, VisibilityIsInheritedUntilANodeDecides)
{
    CSceneObject* child = AddQuad(mParent, "child", 0, 0, 10, 10, false);
    SharedPtr<ZVWRenderObject> parent = Wrap(mParent);
    SharedPtr<ZVWRenderObject> object = Wrap(child);
    parent->SetVisible(false);
    EXPECT_FALSE(parent->IsVisible());
    object->SetVisible(true); // "inherit": still hidden by the parent
    // IsVisible answers for the node's own setting alone, while IsVisibleRecursive also takes the
    // ancestors into account.
    EXPECT_TRUE(object->IsVisible());
    EXPECT_FALSE(object->IsVisibleRecursive());
    // A node that is set to be shown whatever its parent says ends the inheritance, so the hidden
    // parent no longer matters.
    child->SetVisibility(CSceneObject::EVisibility_Always);
    EXPECT_TRUE(object->IsVisibleRecursive());
    parent->SetVisible(true);
    child->SetVisibility(CSceneObject::EVisibility_Inherit);
    EXPECT_TRUE(object->IsVisibleRecursive());
}

TEST_F(RenderObjectTest, ScreenBoxesWithMarginsClipsAndHalfOpenEdges)
{
    AddQuad(mParent, "box", 100, 200, 50, 40, false);
    SharedPtr<ZVWRenderObject> parent = Wrap(mParent);
    UpdateTree();
    // The parent has no mesh of its own, so its recursive box is that of the child: 100 + 50 = 150
    // and 200 + 40 = 240.
    EXPECT_EQ(parent->GetScreenRectRecursive(kLayer, 0, false), (ScreenRect{100, 200, 150, 240}));
    // A margin of 10 is the total growth per axis, five on each side: 100 - 5 = 95 and 150 + 5 =
    // 155. With the last argument false the margin is ignored.
    EXPECT_EQ(parent->GetScreenRectRecursive(kLayer, 10, true), (ScreenRect{95, 195, 155, 245}));
    EXPECT_EQ(parent->GetScreenRectRecursive(kLayer, 10, false), (ScreenRect{100, 200, 150, 240}));
    // A subtree that is never shown has no bounds: an empty box, margin or not, that nothing hits.
    mParent->SetVisibility(CSceneObject::EVisibility_Never);
    UpdateTree();
    EXPECT_EQ(parent->GetScreenRectRecursive(kLayer, 10, true), ScreenRect{});
    // The point (0, 0) is chosen on purpose: an empty box widened by the margin would contain it.
    EXPECT_FALSE(parent->IsScreenPointInsideBoundingBox({0, 0}, kLayer, 10));
    // The box must be visible again, or the point checks below would find nothing to hit.
    mParent->SetVisibility(CSceneObject::EVisibility_Inherit);
    UpdateTree();

    // Left and top edges belong to the box, right and bottom ones do not: 149 is inside and 150
    // outside, 239 is inside and 240 outside.
    struct
    {
        int x, y;
        bool inside;
    } points[] = {{100, 200, true}, {149, 239, true}, {150, 220, false}, {120, 240, false}, {99, 220, false}};
    for (const auto& p : points)
    {
        EXPECT_EQ(parent->IsScreenPointInsideBoundingBox(Math::CVector2i(p.x, p.y), kLayer, 0), p.inside)
            << p.x << "," << p.y;
    }

    // Clipped to the viewport: a box past the right edge stops there.
    CSceneObject* wide = AddQuad(mParent, "wide", 1000, 0, 100, 10, false);
    SharedPtr<ZVWRenderObject> object = Wrap(wide);
    UpdateTree();
    // The box would reach 1000 + 100 = 1100 and is cut at the viewport's width of 1024.
    EXPECT_EQ(object->GetScreenRect(kLayer, true), (ScreenRect{1000, 0, 1024, 10}));
    EXPECT_EQ(object->GetScreenRect(kLayer, false), (ScreenRect{1000, 0, 1100, 10}));
    // A render object without a node must answer no instead of dereferencing it.
    EXPECT_FALSE(ZVWRenderObject(&mOwner, nullptr, mResources).IsScreenPointInsideBoundingBox(
        Math::CVector2i(0, 0), kLayer, 0));
}

TEST_F(RenderObjectTest, VertexColoursAndMaterials)
{
    CSceneObject* child = AddQuad(mParent, "child", 0, 0, 10, 10, true);
    SharedPtr<ZVWRenderObject> parent = Wrap(mParent);
    // The parent has no mesh while its child carries colours, so the flag alone decides between
    // the two answers.
    EXPECT_FALSE(parent->HasVertexColors(true));
    EXPECT_TRUE(parent->HasVertexColors(false));

    parent->SetVertexColors(CColorf(0.5f, 0.25f, 0.125f, 1.0f), true);
    // Set after the colour, the alpha replaces the 1.0 written before and must leave red, green
    // and blue as they were.
    parent->SetVertexColorAlpha(0.75f, true);
    const CVertexBuffer* colors = child->GetMesh()->GetMeshData()->GetVertexBuffer(CStringId("Colors"));
    const float* data = colors->GetFloatData();
    // The step from vertex to vertex comes from the buffer. With four components, the alpha of
    // vertex 2 is at 2 * 4 + 3 = 11.
    const int d = colors->GetNumComponents();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(data[i * d + 0], 0.5f);
        EXPECT_FLOAT_EQ(data[i * d + 2], 0.125f);
        EXPECT_FLOAT_EQ(data[i * d + 3], 0.75f);
    }

    SharedPtr<ZVWRenderObject> object = Wrap(child);
    // Shininess is clamped to the range 0 to 128, so 200 becomes 128 and -1 becomes 0.
    object->SetMaterialShiness(200);
    EXPECT_EQ(object->GetMaterialShiness(), 128.0f);
    object->SetMaterialShiness(-1);
    EXPECT_EQ(object->GetMaterialShiness(), 0.0f);
    object->SetAmbientColor(CColorf(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(object->GetAmbientColor().g, 0.2f);
    // Without materials: the defaults, and setters do nothing.
    parent->SetMaterialShiness(50);
    EXPECT_EQ(parent->GetMaterialShiness(), 0.0f);
    EXPECT_EQ(parent->GetAmbientColor(), CColorf(1, 1, 1, 1));
}

TEST_F(RenderObjectTest, LocalPositionEditsTheAnimationBaseWhenThereIsOne)
{
    SharedPtr<ZVWRenderObject> parent = Wrap(mParent);
    // Without animations the position goes straight into the node's transformation and the owner
    // is not asked for anything.
    parent->SetLocalPosition(Math::CVector3f(5, 6, 0));
    EXPECT_EQ(mParent->GetTransformation().GetTranslation(), Math::CVector3f(5, 6, 0));
    EXPECT_EQ(mOwner.reapplied, 0);

    CSceneObjectAnimations* animations = mParent->CreateBoneAnimation();
    parent->SetLocalPosition(Math::CVector3f(7, 8, 0));
    EXPECT_EQ(animations->GetBaseTransformation().GetTranslation(), Math::CVector3f(7, 8, 0));
    // The node still has its old place because the owner here merely counts the request; applying
    // the base to the node is left to the owner.
    EXPECT_EQ(mParent->GetTransformation().GetTranslation(), Math::CVector3f(5, 6, 0));
    EXPECT_EQ(mOwner.reapplied, 1);
    // The getter reads the animation base as well, so it returns what was set even before the node
    // has moved.
    EXPECT_EQ(parent->GetLocalPosition(), Math::CVector3f(7, 8, 0));
    EXPECT_EQ(parent->GetAnimationLength(StringId("missing")), 0.0f);
    // An unknown animation has length zero, yet playing it still marks the owner's animations
    // dirty.
    parent->Play(StringId("missing"), 0);
    EXPECT_EQ(mOwner.dirty, 1);
}

TEST_F(RenderObjectTest, ChildrenAreFoundInTheSubtree)
{
    CSceneObject* child = AddQuad(mParent, "child", 0, 0, 10, 10, false);
    AddQuad(child, "grandchild", 0, 0, 10, 10, false);
    AddQuad(mParent, "child", 0, 0, 10, 10, false);
    SharedPtr<ZVWRenderObject> parent = Wrap(mParent);
    SharedPtr<ZVWRenderObject> first = Wrap(child);
    // Two children have this name; the one added first is found, and it is also the one with a
    // render object.
    EXPECT_EQ(parent->GetChildObject(StringId("child")).lock(), first);
    EXPECT_TRUE(parent->GetChildObject(StringId("grandchild")).expired()); // no render object
    // This question is about nodes, not render objects: an unwrapped grandchild counts, and so
    // does the node itself.
    EXPECT_TRUE(parent->HasChildObject(StringId("grandchild")));
    EXPECT_TRUE(parent->HasChildObject(StringId("parent")));
    EXPECT_FALSE(parent->HasChildObject(StringId("nobody")));
    Engine::Common::Vector<StringId> ids;
    parent->GetChildrenIds(ids);
    // The list holds direct children only, keeps duplicate names and does not require a render
    // object; the grandchild is absent.
    EXPECT_EQ(ids, (Engine::Common::Vector<StringId>{StringId("child"), StringId("child")}));
    EXPECT_EQ(parent->GetViewportName(), kLayer);
}

TEST(RenderObjectSpriteTest, AnchorsAreHalvesOfTheSprite)
{
    // The expected offsets follow a grid of three by three counted row by row, in steps of half
    // the size. Anchor 5 is column 2, row 1: 2 * 20 = 40 and 1 * 10 = 10. Numbers outside 0 to 8
    // give no offset.
    struct
    {
        int anchor;
        Math::CVector2f offset;
    } cases[] = {{0, {0, 0}}, {4, {20, 10}}, {5, {40, 10}}, {8, {40, 20}}, {6, {0, 20}}, {9, {0, 0}}, {-1, {0, 0}}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZVWRenderObject::AnchorOffset(c.anchor, 40, 20), c.offset) << c.anchor;
    }
}

TEST_F(RenderObjectTest, ReplacingTexturesMapsTheSpriteAndSkipsWhatCannotTakeIt)
{
    CSceneObject* child = AddQuad(mParent, "child", 0, 0, 100, 50, false);
    SharedPtr<ZVWRenderObject> object = Wrap(child);
    SSpriteTemplateData sprite;
    sprite.u0 = 0.25f;
    sprite.u1 = 0.5f;
    sprite.rectangle = SSpriteTemplateData::SRectangle{0, 0, 32, 16};
    SP<CTexture> texture(new CTexture(nullptr, sprite));
    object->ReplaceTexture(texture);
    // The list must have an entry before its first slot is read below.
    ASSERT_FALSE(child->GetMaterial(0)->mTextures.IsEmpty());
    EXPECT_EQ(child->GetMaterial(0)->mTextures[0].mTexture.Get(), texture.Get());

    // A zero-sized sprite, a missing slot, a node without mesh or material: nothing changes.
    SSpriteTemplateData empty;
    empty.rectangle = SSpriteTemplateData::SRectangle{0, 0, 0, 0};
    object->ReplaceTexture(SP<CTexture>(new CTexture(nullptr, empty)));
    EXPECT_EQ(child->GetMaterial(0)->mTextures[0].mTexture.Get(), texture.Get());
    object->SetTextureInMaterialSlot(SP<CTexture>(new CTexture(nullptr)), 3);
    EXPECT_EQ(child->GetMaterial(0)->mTextures[0].mTexture.Get(), texture.Get());
    Wrap(mParent)->ReplaceTexture(texture);
    // Replacing a texture must not create a material on a node that has none.
    EXPECT_TRUE(mParent->GetMaterials().IsEmpty());
}
} // namespace

namespace
{
// Sprites of one texture share a material until one of them is changed: a change through a render
// object reaches that sprite alone.
TEST_F(RenderObjectTest, MaterialChangesReachOnlyTheirOwnSprite)
{
    CTextureResource resource(nullptr);
    const SP<CTexture> texture(new CTexture(&resource));
    using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;
    const SRect whole{0, 0, 4, 4};
    const CSpriteTemplate sprite(texture, SSpriteTemplateData({4, 4}, whole, whole, whole, ETextureFlip_None, false));
    CSceneObject* nodes[2];
    // The loop variable is a reference to the pointer, so the assignment fills the array.
    for (CSceneObject*& node : nodes)
    {
        node = CSpriteSceneObjectFactory::CreateSprite(*mResources, sprite, {1, 1}, {0, 0}, true, false);
        mParent->AddSceneObject(node);
    }
    // The shared material is the precondition of this test; with separate ones the checks below
    // would hold without proving anything.
    ASSERT_EQ(nodes[0]->GetMaterial(0), nodes[1]->GetMaterial(0));
    const CColorf blue(0, 0, 1, 1);
    // The colour is copied before the change, since at this point both sprites still read the same
    // material.
    const CColorf before = nodes[1]->GetMaterial(0)->mColor;
    const SharedPtr<ZVWRenderObject> object = Wrap(nodes[0]);
    object->SetMaterialColor(blue);
    object->SetDiffuseColor(blue);
    // The first change must give the sprite a material of its own, and the second must land in
    // that same one, as both colours are found there.
    EXPECT_NE(nodes[0]->GetMaterial(0), nodes[1]->GetMaterial(0));
    EXPECT_EQ(nodes[0]->GetMaterial(0)->mColor, blue);
    EXPECT_EQ(nodes[0]->GetMaterial(0)->mLightState.mDiffuse, blue);
    EXPECT_EQ(nodes[1]->GetMaterial(0)->mColor, before);
    // The separate material keeps the sprite's texture, otherwise a colour change would lose the
    // image.
    EXPECT_EQ(nodes[0]->GetMaterial(0)->mTextures.GetSize(), 1);
}
} // namespace
