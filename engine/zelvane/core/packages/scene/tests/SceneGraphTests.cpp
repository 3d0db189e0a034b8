#include "core/CAppTouch.h"
#include "core/CButton.h"
#include "core/CCameraProjection.h"
#include "core/CLight.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CQuadFactory.h"
#include "core/CRenderQueue.h"
#include "core/CRenderStats.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimationSystemLoader.h"
#include "core/CSceneObjectUtil.h"
#include "core/CSceneResources.h"
#include "core/CSpriteSceneObjectFactory.h"
#include "core/CSpriteTemplate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Math::CVector3f;

// A quad mesh over (x0, y0)-(x1, y1) at depth z.
CMesh* MakeQuad(float x0, float y0, float x1, float y1, float z = 0.0f)
{
    return new CMesh(
        SP<CMeshData>(CQuadFactory::CreateQuadUV(x0, y0, x1, y1, z, 0, 0, 1, 1, false, true, false, false)));
}

CVector3f Translation(const CSceneObject& node)
{
    const Math::CMatrix4f& m = node.GetWorldMatrix();
    return CVector3f(m[12], m[13], m[14]);
}

// An orthographic camera over (0, 0)-(100, 100), y down, seeing every layer.
struct SCamera
{
    CSceneCamera camera;
    SCamera()
    {
        CCameraProjection projection;
        projection.SetOrtho(0, 100, 100, 0, -1000, 1000);
        projection.SetDirty(true);
        projection.UpdateProjectionMatrix();
        camera.SetProjectionMatrix(projection.GetProjectionMatrix());
        camera.UpdateFrustum();
    }
};

// A component type that counts its destructions.
struct SCountingComponent : ISceneObjectComponent
{
    explicit SCountingComponent(int* deaths) : mDeaths(deaths) {}
    ~SCountingComponent() override { ++*mDeaths; }
    void Update(float) override {}
    int* mDeaths;
};
struct SOtherComponent : ISceneObjectComponent
{
    void Update(float) override {}
};
} // namespace

TEST(CSceneObject, WorldMatricesComposeWithTheParentChain)
{
    CSceneObject root;
    CSceneObject child(&root);
    CSceneObject grandChild(&child);
    root.GetTransformation().SetTranslation(CVector3f(10, 0, 0));
    root.GetTransformation().SetScale(CVector3f(2, 2, 2));
    child.GetTransformation().SetTranslation(CVector3f(0, 5, 0));
    grandChild.GetTransformation().SetTranslation(CVector3f(1, 1, 0));
    root.Update(false);

    EXPECT_EQ(Translation(child), CVector3f(10, 10, 0));
    EXPECT_EQ(Translation(grandChild), CVector3f(12, 12, 0));

    // Moving the root moves the whole subtree at the next update.
    root.GetTransformation().SetTranslation(CVector3f(0, 0, 0));
    root.Update(false);
    EXPECT_EQ(Translation(grandChild), CVector3f(2, 12, 0));
}

TEST(CSceneObject, TransformCacheRebuildsOnlyWhenValuesChange)
{
    CSceneObject node;
    node.GetTransformation().SetTranslation(CVector3f(3, 4, 0));
    node.Update(false);

    const unsigned int compares = CSceneObject::mTransformationCompares;
    const unsigned int locals = CSceneObject::mLocalTransformationCount;
    const unsigned int worlds = CSceneObject::mWorldTransformationCount;
    // Flagged as changed but with the same values: compared, not rebuilt.
    node.GetTransformation().SetTranslation(CVector3f(3, 4, 0));
    node.Update(false);
    EXPECT_EQ(CSceneObject::mTransformationCompares, compares + 1);
    EXPECT_EQ(CSceneObject::mLocalTransformationCount, locals);
    EXPECT_EQ(CSceneObject::mWorldTransformationCount, worlds);

    // Nothing flagged: not even compared.
    node.Update(false);
    EXPECT_EQ(CSceneObject::mTransformationCompares, compares + 1);

    node.GetTransformation().SetTranslation(CVector3f(5, 4, 0));
    node.Update(false);
    EXPECT_EQ(CSceneObject::mLocalTransformationCount, locals + 1);
    EXPECT_EQ(Translation(node), CVector3f(5, 4, 0));
}

// An update leaves alone what did not change, and sees every change however it was made: through a
// reference to the transformation taken before earlier updates, by assigning a whole value, by a
// new box of the mesh data or of the mesh.
TEST(CSceneObject, UpdateSkipsUnchangedSubtreesAndSeesEveryChange)
{
    CSceneObject root;
    CSceneObject group(&root);
    CSceneObject leaf(&group);
    std::unique_ptr<CMesh> mesh(MakeQuad(0, 0, 10, 10));
    leaf.SetMesh(mesh.get());
    CTransformation& place = leaf.GetTransformation();
    root.Update(false);
    EXPECT_TRUE(root.IsUpToDate());

    const unsigned int compares = CSceneObject::mTransformationCompares;
    const unsigned int bounds = CSceneObject::mBoundCount;
    root.Update(false);
    EXPECT_EQ(CSceneObject::mTransformationCompares, compares);
    EXPECT_EQ(CSceneObject::mBoundCount, bounds);

    const std::uint64_t stamp = root.GetChangeCount();
    place.SetTranslation(CVector3f(5, 0, 0));
    EXPECT_GT(root.GetChangeCount(), stamp);
    EXPECT_FALSE(root.IsUpToDate());
    root.Update(false);
    EXPECT_EQ(Translation(leaf), CVector3f(5, 0, 0));
    EXPECT_EQ(leaf.GetWorldBound().min.x, 5.0f);

    group.GetOwnTransformation() = CTransformation(CVector3f(0, 20, 0), CVector3f(1, 1, 1), Math::CQuaternion());
    root.Update(false);
    EXPECT_EQ(Translation(leaf), CVector3f(5, 20, 0));

    mesh->GetMeshData()->SetBoundingBox(CAABB3D(CVector3f(0, 0, 0), CVector3f(30, 30, 0)));
    EXPECT_FALSE(root.IsUpToDate());
    root.Update(false);
    EXPECT_EQ(leaf.GetWorldBound().max.x, 35.0f);

    const CAABB3D small(CVector3f(0, 0, 0), CVector3f(1, 1, 0));
    mesh->SetOverrideBoundingBox(&small);
    root.Update(false);
    EXPECT_EQ(leaf.GetWorldBound().max.y, 21.0f);
    EXPECT_TRUE(root.IsUpToDate());
}

TEST(CSceneObject, HiddenNodeUnderMovedParentIsRebuiltWhenShownAgain)
{
    CSceneObject parent;
    CSceneObject hidden(&parent);
    hidden.GetTransformation().SetTranslation(CVector3f(1, 0, 0));
    parent.Update(false);
    ASSERT_EQ(Translation(hidden), CVector3f(1, 0, 0));

    hidden.SetVisibility(CSceneObject::EVisibility_Never);
    parent.GetTransformation().SetTranslation(CVector3f(50, 0, 0));
    parent.Update(false);
    EXPECT_EQ(Translation(hidden), CVector3f(1, 0, 0));
    EXPECT_TRUE(hidden.IsDirty());

    // The parent does not move again and the node's own transformation is unchanged.
    hidden.SetVisibility(CSceneObject::EVisibility_Inherit);
    parent.Update(false);
    EXPECT_EQ(Translation(hidden), CVector3f(51, 0, 0));
    EXPECT_FALSE(hidden.IsDirty());

    // The update-hidden switch refreshes hidden subtrees as well.
    hidden.SetVisibility(CSceneObject::EVisibility_Never);
    parent.GetTransformation().SetTranslation(CVector3f(7, 0, 0));
    parent.Update(true);
    EXPECT_EQ(Translation(hidden), CVector3f(8, 0, 0));

    // Changes inside a hidden subtree that an update without hidden nodes left out are made by the
    // next update with them, however deep below the node updated.
    CSceneObject top;
    CSceneObject group(&top);
    CSceneObject shut(&group);
    CSceneObject inner(&shut);
    shut.SetVisibility(CSceneObject::EVisibility_Never);
    top.Update(true);
    inner.GetTransformation().SetTranslation(CVector3f(4, 0, 0));
    shut.GetTransformation().SetTranslation(CVector3f(0, 3, 0));
    top.Update(false);
    EXPECT_EQ(Translation(inner), CVector3f(0, 0, 0));
    top.Update(true);
    EXPECT_EQ(Translation(inner), CVector3f(4, 3, 0));
}

TEST(CSceneObject, AddingAndRemovingChildrenKeepsTheOrder)
{
    CSceneObject a;
    CSceneObject b;
    CSceneObject c1(&a);
    CSceneObject c2(&a);
    CSceneObject c3(&a);

    // Already a child: only the bone changes.
    a.AddSceneObject(&c1, 4);
    ASSERT_EQ(a.GetChildren().GetSize(), 3);
    EXPECT_EQ(a.GetChildren()[0], &c1);
    EXPECT_EQ(c1.GetParentBone(), 4);

    // Moving to another parent takes it out of the old list, order of the rest kept.
    b.AddSceneObject(&c2, 1);
    ASSERT_EQ(a.GetChildren().GetSize(), 2);
    EXPECT_EQ(a.GetChildren()[0], &c1);
    EXPECT_EQ(a.GetChildren()[1], &c3);
    EXPECT_EQ(c2.GetParent(), &b);
    EXPECT_TRUE(c2.IsDirty());

    c3.RemoveFromParent();
    EXPECT_EQ(c3.GetParent(), nullptr);
    EXPECT_EQ(c3.GetParentBone(), -1);
    EXPECT_EQ(a.GetChildren().GetSize(), 1);

    // Null, itself and an ancestor (a cycle) are refused.
    c1.AddSceneObject(nullptr);
    c1.AddSceneObject(&c1);
    c1.AddSceneObject(&a);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_TRUE(c1.GetChildren().IsEmpty());
}

TEST(CSceneObject, DestroyedNodeHandsItsChildrenToTheGrandparent)
{
    CSceneObject grandparent;
    CSceneObject first(&grandparent);
    auto* middle = new CSceneObject(&grandparent);
    CSceneObject last(&grandparent);
    CSceneObject x(middle, 2);
    CSceneObject y(middle, 3);

    delete middle;
    const CVector<CSceneObject*>& children = grandparent.GetChildren();
    ASSERT_EQ(children.GetSize(), 4);
    EXPECT_EQ(children[0], &first);
    EXPECT_EQ(children[1], &last);
    EXPECT_EQ(children[2], &x);
    EXPECT_EQ(children[3], &y);
    EXPECT_EQ(x.GetParent(), &grandparent);
    EXPECT_EQ(x.GetParentBone(), -1);
    EXPECT_EQ(y.GetParentBone(), -1);

    // Without a parent the children are left parentless.
    auto* root = new CSceneObject();
    CSceneObject orphan(root, 1);
    delete root;
    EXPECT_EQ(orphan.GetParent(), nullptr);
    EXPECT_EQ(orphan.GetParentBone(), -1);
}

TEST(CSceneObject, FindIsDepthFirstPreOrder)
{
    CSceneObject root;
    CSceneObject a(&root);
    CSceneObject a1(&a);
    CSceneObject b(&root);
    a1.SetName(CStringId("target"));
    b.SetName(CStringId("target"));
    root.SetName(CStringId("root"));
    EXPECT_EQ(root.Find(CStringId("target")), &a1);
    EXPECT_EQ(root.Find(CStringId("root")), &root);
    EXPECT_EQ(root.Find(CStringId("missing")), nullptr);
}

TEST(CSceneObject, ComponentsReplaceTheirTypeAndDieOnce)
{
    int deaths = 0;
    {
        auto* node = new CSceneObject();
        node->SetComponent(new SCountingComponent(&deaths));
        node->SetComponent(new SOtherComponent());
        node->SetComponent(new SCountingComponent(&deaths));
        EXPECT_EQ(deaths, 1);
        ASSERT_EQ(node->GetComponents()->GetSize(), 2);
        EXPECT_NE(node->GetComponent<SOtherComponent>(), nullptr);

        // A node assigned from it shows the same components but does not own them.
        CSceneObject view;
        view = *node;
        EXPECT_EQ(view.GetComponents(), node->GetComponents());
        view = CSceneObject();
        EXPECT_EQ(view.GetComponents(), nullptr);
        view = *node;
        delete node;
        EXPECT_EQ(deaths, 2);
        view = CSceneObject();
    }
    EXPECT_EQ(deaths, 2);
}

TEST(CSceneObject, AssignedCopyDoesNotDetachTheChildrenItLists)
{
    CSceneObject layerRoot;
    CSceneObject child(&layerRoot);
    {
        CSceneObject copy;
        copy = layerRoot;
        ASSERT_EQ(copy.GetChildren().GetSize(), 1);
        EXPECT_EQ(copy.GetChildren()[0], &child);
    }
    EXPECT_EQ(child.GetParent(), &layerRoot);
    EXPECT_EQ(layerRoot.GetChildren().GetSize(), 1);
}

TEST(CSceneObjectUtil, BoundsOfSubtrees)
{
    CSceneResources resources;
    CSceneObject* root = resources.AddSceneObject(new CSceneObject());
    CSceneObject* empty = resources.AddSceneObject(new CSceneObject(root));
    EXPECT_EQ(CSceneObjectUtil::GetWorldBoundRecursive(empty), CAABB3D());
    EXPECT_EQ(CSceneObjectUtil::GetLocalBoundRecursive(empty), CAABB3D());
    EXPECT_EQ(CSceneObjectUtil::GetWorldBoundRecursive(nullptr), CAABB3D());

    CSceneObject* a = resources.AddSceneObject(new CSceneObject(root));
    a->SetMesh(resources.AddMesh(MakeQuad(0, 0, 10, 10)));
    a->GetTransformation().SetTranslation(CVector3f(5, 0, 0));
    CSceneObject* hidden = resources.AddSceneObject(new CSceneObject(a));
    hidden->SetMesh(resources.AddMesh(MakeQuad(0, 0, 500, 500)));
    hidden->SetVisibility(CSceneObject::EVisibility_Never);
    CSceneObject* underHidden = resources.AddSceneObject(new CSceneObject(hidden));
    underHidden->SetMesh(resources.AddMesh(MakeQuad(-20, -20, -10, -10)));
    root->GetTransformation().SetTranslation(CVector3f(100, 0, 0));
    root->Update(true);

    // World: the hidden node and its subtree are left out; translations of the chain are applied.
    EXPECT_EQ(CSceneObjectUtil::GetWorldBoundRecursive(root),
              CAABB3D(CVector3f(105, 0, 0), CVector3f(115, 10, 0)));
    // Local: each box moved by its own node's transformation only; children of a hidden node count.
    EXPECT_EQ(CSceneObjectUtil::GetLocalBoundRecursive(root),
              CAABB3D(CVector3f(-20, -20, 0), CVector3f(15, 10, 0)));
}

TEST(CSceneResources, OwnsAndFindsByName)
{
    CSceneResources resources;
    CSceneObject* node = CSceneObjectUtil::CreateSceneObjectWithMaterial(resources);
    ASSERT_EQ(node->GetMaterials().GetSize(), 1);
    EXPECT_FALSE(node->GetMaterial(0)->mBlendState.IsEnabled());
    node->SetName(CStringId("panel"));
    node->GetMaterial(0)->mName = CStringId("panelMaterial");
    EXPECT_EQ(resources.GetSceneObject(CStringId("panel")), node);
    EXPECT_EQ(resources.GetMaterial(CStringId("panelMaterial")), node->GetMaterial(0));
    EXPECT_EQ(resources.GetSceneObject(CStringId("none")), nullptr);

    // Adding the same object twice keeps one entry, so Clear frees it once.
    resources.AddSceneObject(node);
    EXPECT_EQ(resources.GetSceneObjects().GetSize(), 1);
    resources.Clear();
    EXPECT_TRUE(resources.GetSceneObjects().IsEmpty());
    EXPECT_TRUE(resources.GetMaterials().IsEmpty());
}

// Sprites of one texture draw with one material; a sprite whose material is changed gets a copy of
// its own first, and a shared material changed behind the factory's back is not handed out again.
TEST(CSpriteSceneObjectFactory, SpritesOfOneTextureShareTheirMaterialUntilOneTakesItsOwn)
{
    using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;
    const SRect rect{0, 0, 8, 8};
    const SSpriteTemplateData data({16, 16}, rect, rect, rect, ETextureFlip_None, false);
    const SP<CTexture> atlas(new CTexture(nullptr));
    const SP<CTexture> other(new CTexture(nullptr));
    CSceneResources resources;
    const auto sprite = [&](const SP<CTexture>& texture)
    {
        CSceneObject* node = CSpriteSceneObjectFactory::CreateSprite(
            resources, CSpriteTemplate(texture, data), {1, 1}, {0, 0}, true, false);
        EXPECT_NE(node, nullptr);
        return node;
    };
    CSceneObject* a = sprite(atlas);
    CSceneObject* b = sprite(atlas);
    CSceneObject* c = sprite(other);
    ASSERT_TRUE(a && b && c);
    CMaterial* shared = a->GetMaterial(0);
    EXPECT_EQ(b->GetMaterial(0), shared);
    EXPECT_NE(c->GetMaterial(0), shared);
    EXPECT_TRUE(shared->mBlendState.IsEnabled());
    ASSERT_EQ(shared->mTextures.GetSize(), 1);
    EXPECT_EQ(shared->mTextures[0].mTexture.Get(), atlas.Get());

    // b takes its own copy; a keeps the shared one, unchanged.
    CMaterial* own = b->GetMaterialToChange(0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(b->GetMaterial(0), own);
    EXPECT_EQ(b->GetMaterialToChange(0), own);
    own->mColor = CColorf{1, 0, 0, 1};
    EXPECT_EQ(shared->mColor.r, 0.0f);
    EXPECT_EQ(a->GetMaterial(0), shared);

    // Changed in place, the shared material stays with the sprites that have it; new ones get a fresh one.
    shared->mColor = CColorf{0, 1, 0, 1};
    CSceneObject* d = sprite(atlas);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->GetMaterial(0), shared);
    EXPECT_EQ(d->GetMaterial(0)->mColor.g, 0.0f);
    EXPECT_NE(a->GetMaterialToChange(0), shared);

    // Every material is owned once: two shared, the older one still listed, two copies.
    EXPECT_EQ(resources.GetMaterials().GetSize(), 5);
}

// What the engine itself changes in a sprite's material (an animated colour, a button's colour)
// reaches that sprite alone, though the sprites of its texture share one material.
TEST(CSpriteSceneObjectFactory, EngineChangesToASharedMaterialReachOneSprite)
{
    using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;
    const SRect rect{0, 0, 8, 8};
    const SSpriteTemplateData data({16, 16}, rect, rect, rect, ETextureFlip_None, false);
    const SP<CTexture> atlas(new CTexture(nullptr));
    CSceneResources resources;
    // Without vertex colours, so that a button colours the material.
    const auto sprite = [&]
    {
        return CSpriteSceneObjectFactory::CreateSprite(resources, CSpriteTemplate(atlas, data), {1, 1}, {0, 0},
                                                       false, false);
    };
    CSceneObject* animated = sprite();
    CSceneObject* pressed = sprite();
    CSceneObject* still = sprite();
    ASSERT_TRUE(animated && pressed && still);
    CMaterial* shared = still->GetMaterial(0);
    ASSERT_EQ(animated->GetMaterial(0), shared);
    const CColorf original = shared->mColor;

    // A colour clip on one sprite; a clip without colours on the still one leaves it sharing.
    CSceneObjectAnimationSystem system(16);
    const std::string clips = R"(<Animations>
      <Animation name="red"><Color time="0" r="255" g="0" b="0" a="255"/></Animation>
      <Animation name="move"><Translation time="0" x="1" y="0" z="0"/></Animation>
    </Animations>)";
    ASSERT_TRUE(CSceneObjectAnimationSystemLoader::LoadAnimationFile(
        system, SMemoryChunk(clips.data(), static_cast<unsigned int>(clips.size())), "clips.xml"));
    system.AddAnimationToObject(animated, CStringId("red"), CStringId("red"))->Start();
    system.AddAnimationToObject(still, CStringId("move"), CStringId("move"))->Start();
    system.Apply(animated);
    system.Apply(still);
    EXPECT_NE(animated->GetMaterial(0), shared);
    EXPECT_EQ(animated->GetMaterial(0)->mColor, CColorf(1, 0, 0, 1));
    EXPECT_EQ(still->GetMaterial(0), shared);

    // A pressed button colours its own sprite.
    Gui::CButtons buttons;
    Gui::CButton* button = buttons.AddButton();
    button->SetSceneObject(pressed);
    button->SetCustomBound(CAABB3D(CVector3f(0, 0, 0), CVector3f(100, 100, 0)));
    button->AddBehavior(new Gui::CButtonBehaviorColor(CColorf(1, 1, 1, 1), CColorf(0, 0, 1, 1),
                                                      CColorf(0.2f, 0.2f, 0.2f, 1)));
    CAppTouch touch;
    touch.mId = 1;
    touch.mPhase = CAppTouch::EPhase_Began;
    touch.mPosition = Math::CVector2f(50, 50);
    ASSERT_EQ(button->OnTouch(touch, nullptr, Math::CVector2i(1024, 768)), Gui::CButton::ETouchResult_Pressed);
    EXPECT_NE(pressed->GetMaterial(0), shared);
    EXPECT_EQ(pressed->GetMaterial(0)->mColor, CColorf(0, 0, 1, 1));

    EXPECT_EQ(shared->mColor, original);
    EXPECT_EQ(still->GetMaterial(0), shared);

    // A node that was given another material, or assigned from a sprite, follows its own slots.
    CMaterial mine;
    still->SetMaterial(0, &mine);
    EXPECT_EQ(still->GetMaterialToChange(0), &mine);
    CSceneObject copy;
    copy = *sprite();
    CMaterial* copied = copy.GetMaterialToChange(0);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, shared);
    EXPECT_TRUE(resources.GetMaterials().Find(copied) >= 0);
}

// The scene walk: visibility modes, layer flags and culling decide what reaches the queue.
class CSceneWalkTest : public ::testing::Test
{
protected:
    CSceneObject* AddQuad(CSceneObject* parent, float x0, float y0, float x1, float y1, float z = 0.0f)
    {
        CSceneObject* node = CSceneObjectUtil::CreateSceneObjectWithMaterial(mResources);
        node->SetMesh(mResources.AddMesh(MakeQuad(x0, y0, x1, y1, z)));
        parent->AddSceneObject(node);
        return node;
    }

    std::vector<CSceneObject*> Queue(int& counter)
    {
        counter = 0;
        mScene.GetRoot()->Update(false);
        mScene.BuildRenderQueue(mScene.GetRoot(), &mCamera.camera, CSceneObject::EVisibility_Dynamic,
                                mScene.GetRoot()->GetLayerFlags(), counter, &mStats);
        std::vector<CSceneObject*> objects;
        for (const CRenderQueue::SRenderObject& entry : mScene.GetRenderQueue()->GetEntries())
        {
            objects.push_back(entry.mSceneObject);
        }
        return objects;
    }

    CSceneResources mResources;
    CScene mScene{0};
    SCamera mCamera;
    CSceneStats mStats;
};

TEST_F(CSceneWalkTest, VisibilityModesAndCullingCounter)
{
    CSceneObject* inside = AddQuad(mScene.GetRoot(), 10, 10, 20, 20);
    CSceneObject* outside = AddQuad(mScene.GetRoot(), 200, 200, 210, 210);
    CSceneObject* always = AddQuad(mScene.GetRoot(), 300, 300, 310, 310);
    always->SetVisibility(CSceneObject::EVisibility_Always);
    // A child inherits "always" from its parent.
    CSceneObject* inheritsAlways = AddQuad(always, 400, 400, 410, 410);
    CSceneObject* never = AddQuad(mScene.GetRoot(), 10, 10, 20, 20);
    never->SetVisibility(CSceneObject::EVisibility_Never);
    CSceneObject* underNever = AddQuad(never, 10, 10, 20, 20);
    underNever->SetVisibility(CSceneObject::EVisibility_Always);

    int counter = 0;
    const std::vector<CSceneObject*> queued = Queue(counter);
    EXPECT_EQ(queued, (std::vector<CSceneObject*>{inside, always, inheritsAlways}));
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(mStats.mCulledObjects, 1);
    (void)outside;

    const CVector<CRenderQueue::SRenderObject>& entries = mScene.GetRenderQueue()->GetEntries();
    EXPECT_EQ(entries[0].mOrder, 1);
    EXPECT_EQ(entries[2].mOrder, 3);
}

TEST_F(CSceneWalkTest, LayerFlagsAndTheAllLayersBit)
{
    CSceneObject* layer0 = AddQuad(mScene.GetRoot(), 10, 10, 20, 20);
    layer0->SetLayerFlags(0);
    CSceneObject* layer2 = AddQuad(mScene.GetRoot(), 10, 10, 20, 20);
    layer2->SetLayerFlags(4);
    CSceneObject* inheritsLayer2 = AddQuad(layer2, 10, 10, 20, 20);
    int counter = 0;

    struct SCase
    {
        unsigned int mask;
        std::vector<CSceneObject*> expected;
    };
    const SCase cases[] = {
        {0x80000000u, {layer0, layer2, inheritsLayer2}}, // bit 31 sees every layer
        {0x00000004u, {layer2, inheritsLayer2}},
        {0x00000001u, {}},
        {0x00000000u, {}},
    };
    for (const SCase& c : cases)
    {
        mCamera.camera.SetLayerMask(c.mask);
        EXPECT_EQ(Queue(counter), c.expected) << std::hex << c.mask;
        // Drop the entries without drawing: a null renderer empties the queue.
        mScene.GetRenderQueue()->Render(nullptr, 0, &mCamera.camera, CVector<CSceneObject*>(),
                                        SRenderSwitches(), nullptr);
    }
}

TEST_F(CSceneWalkTest, SortDepthIsTheNegatedCentreZUnlessTheSceneIsNotFlat)
{
    AddQuad(mScene.GetRoot(), 10, 10, 20, 20, 4.0f);
    int counter = 0;
    Queue(counter);
    ASSERT_EQ(mScene.GetRenderQueue()->GetEntries().GetSize(), 1);
    EXPECT_EQ(mScene.GetRenderQueue()->GetEntries()[0].mDepth, -4.0f);
    mScene.GetRenderQueue()->Render(nullptr, 0, &mCamera.camera, CVector<CSceneObject*>(), SRenderSwitches(),
                                    nullptr);

    // Not flat: distance along the camera's axis, here the z axis from an eye at z 10.
    mScene.SetFlatDepth(false);
    mCamera.camera.GetTransformation().SetTranslation(CVector3f(0, 0, 10));
    mCamera.camera.UpdateFrustum();
    Queue(counter);
    ASSERT_EQ(mScene.GetRenderQueue()->GetEntries().GetSize(), 1);
    EXPECT_EQ(mScene.GetRenderQueue()->GetEntries()[0].mDepth, 6.0f);
}

TEST_F(CSceneWalkTest, CountsNodesAndCollectsLights)
{
    CSceneObject* a = AddQuad(mScene.GetRoot(), 0, 0, 1, 1);
    AddQuad(a, 0, 0, 1, 1);
    EXPECT_EQ(mScene.GetNumSceneObjects(), 3);

    CLight light;
    a->SetLight(&light);
    a->SetLayerFlags(0);
    a->SetVisibility(CSceneObject::EVisibility_Never);
    mScene.GetLights(mScene.GetRoot(), 0, 0x80000000);
    ASSERT_EQ(mScene.GetCollectedLights().GetSize(), 1);
    EXPECT_EQ(mScene.GetCollectedLights()[0], a);
    a->SetLight(nullptr);

    // Every light is collected, however many the scene holds.
    std::vector<CSceneObject*> holders;
    for (int i = 0; i < 20; ++i)
    {
        holders.push_back(AddQuad(mScene.GetRoot(), 0, 0, 1, 1));
        holders.back()->SetLight(&light);
    }
    mScene.GetLights(mScene.GetRoot(), 0, 0x80000000);
    EXPECT_EQ(mScene.GetCollectedLights().GetSize(), 1 + 20); // the first stays until the frame is drawn
    for (CSceneObject* holder : holders)
    {
        holder->SetLight(nullptr);
    }
}
