/*
 * Exercises the scene helpers, button behaviours, avatar sprites and the error banner on real
 * scene objects: a test builds or loads a small tree, calls the helper and reads back transforms,
 * mesh bounds, colours, text or visibility. Two fixtures extend COstrelScreen; one fills an
 * SSystems for the helpers, the other loads the root scene and steps the banner through its
 * slides. The avatar tests share one path: a first sprite request starts a download, adapter
 * updates take in the file, and a repeated request tries to build the sprite. One of them also
 * renders the tree and probes pixels.
 */
#include "OstrelScreen.h"
#include "ScriptedAccounts.h"

#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/SocialAdapter.h"
#include "Ostrel/Systems.h"
#include "Ostrel/TopBar.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectLayoutsLoader.h"
#include "core/CSceneObjectText.h"
#include "core/CTextureResource.h"
#include "core/MeshUtil.h"
#include "testsupport/CTempFolder.h"

#include <string>
#include <vector>

namespace Classes = Ostrel::SceneObjectClasses;
using Ostrel::COstrelSceneObjectUtil;

namespace
{
// A quad mesh over (x0, y0)-(x1, y1) with vertex colours, owned by the test.
class CQuad
{
public:
    // Takes two opposite corners, not an origin and a size: (-50, -20, 50, 20) gives a quad 100
    // wide and 40 high.
    CQuad(float x0, float y0, float x1, float y1)
        : mesh(SP<CMeshData>(CQuadFactory::CreateQuadUV(x0, y0, x1, y1, 0, 0, 0, 1, 1, false, true, true, false)))
    {
    }
    CMesh mesh;
};

// Reads only the first four floats of the colour buffer, so it speaks for the whole mesh only
// where all vertices share one colour. Without that buffer or its data it returns -1 in each
// channel, which equals no colour used here, so an equality check fails instead of reading through
// null. The mesh itself must not be null.
CColorf FirstVertexColour(CMesh* mesh)
{
    CVertexBuffer* colours = mesh->GetVertexBuffer(CMeshData::mColorsBufferName);
    const float* c = colours != nullptr ? static_cast<const float*>(colours->GetData()) : nullptr;
    return c != nullptr ? CColorf(c[0], c[1], c[2], c[3]) : CColorf(-1, -1, -1, -1);
}

// Looks at direct children only and returns null if none carries the frame class. A second match
// records a failure but the search goes on, so the last match is returned.
CSceneObject* FrameOf(CSceneObject& object)
{
    CSceneObject* frame = nullptr;
    for (CSceneObject* child : object.GetChildren())
    {
        if (child->HasClass(Classes::LinkBorderImpl))
        {
            EXPECT_EQ(frame, nullptr) << "more than one frame";
            frame = child;
        }
    }
    return frame;
}
} // namespace

// Holds the systems and resources the helpers take as arguments. The social adapter and the avatar
// atlas name are not set here; the tests that draw avatars fill them in before their first sprite
// request.
class OstrelSceneObjectUtilTest : public COstrelScreen
{
protected:
    void SetUp() override
    {
        // The base has to run first, since the lines below read its mTextures, mShaders and
        // mViews. mSystems only borrows these pointers.
        COstrelScreen::SetUp();
        mSystems.textureManager = mTextures.get();
        mSystems.shaders = mShaders.get();
        mSystems.animationSystem = mViews->GetAnimationSystem();
        mSystems.localization = mViews->GetLocalization();
    }
    Ostrel::SSystems mSystems;
    CSceneResources mResources;
};

TEST_F(OstrelSceneObjectUtilTest, ALinkBorderObjectGetsOneFrameLargerByTheMarginsAfterTwoRuns)
{
    CSceneObject root;
    CSceneObject link;
    CSceneObject label;
    CQuad quad(-50, -20, 50, 20);
    root.AddSceneObject(&link);
    link.AddSceneObject(&label);
    link.AddClass(Classes::LinkBorder);
    // The offset must not show up in the frame's bounds: they are expected around zero, where the
    // label's quad lies, and not around (300, 200).
    link.GetTransformation().SetTranslation(Math::CVector3f(300, 200, 0));
    label.SetMesh(&quad.mesh);

    // Run twice to show that bordering can be repeated. A second frame would be reported by
    // FrameOf, and a frame measured as content would make the next one 144 + 44 = 188 wide.
    COstrelSceneObjectUtil::BorderObjects(&root, true, &mSystems, &mResources);
    COstrelSceneObjectUtil::BorderObjects(&root, true, &mSystems, &mResources);
    CSceneObject* frame = FrameOf(link);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(link.GetChildren()[link.GetChildren().GetSize() - 1], frame);
    // The class that marks the frame as no part of the content when an object is centred; the next
    // test borders an object and then centres it again.
    EXPECT_TRUE(frame->HasClass(Classes::ExcludeFromCenterBoundingBox));
    ASSERT_NE(frame->GetMesh(), nullptr);
    const CAABB3D* box = frame->GetMesh()->GetBoundingBox();
    ASSERT_NE(box, nullptr);
    // The quad is 100 by 40 and the frame adds 22 at the left and right and 14 above and below:
    // 100 + 2 * 22 = 144 and 40 + 2 * 14 = 68.
    EXPECT_FLOAT_EQ(box->max.x - box->min.x, 144.0f);
    EXPECT_FLOAT_EQ(box->max.y - box->min.y, 68.0f);
    EXPECT_FLOAT_EQ(box->min.x, -72.0f); // around the label, in the link's own space
    EXPECT_FLOAT_EQ(box->min.y, -34.0f);
    ASSERT_NE(frame->GetMaterial(0), nullptr);
    // Asserted rather than expected, because the next line indexes the first texture and must not
    // run on an empty list.
    ASSERT_FALSE(frame->GetMaterial(0)->mTextures.IsEmpty());
    const SP<CTexture>& image = frame->GetMaterial(0)->mTextures[0].mTexture;
    ASSERT_FALSE(image.IsNull());
    ASSERT_NE(image->GetResource(), nullptr);
    EXPECT_FALSE(image->GetResource()->IsPlaceholder());

    // Nothing to frame: no frame (and no crash) for an empty link or one not of the class.
    CSceneObject empty;
    empty.AddClass(Classes::LinkBorder);
    COstrelSceneObjectUtil::BorderObjects(&empty, true, &mSystems, &mResources);
    EXPECT_TRUE(empty.GetChildren().IsEmpty());
}

TEST_F(OstrelSceneObjectUtilTest, CentringMovesTheContentsCentreToTheOriginAndIgnoresTheFrame)
{
    CSceneObject root;
    CSceneObject centred;
    CSceneObject content;
    CQuad quad(0, 0, 100, 40);
    root.AddSceneObject(&centred);
    centred.AddSceneObject(&content);
    content.SetMesh(&quad.mesh);
    // Moves the quad to x 10 to 110 and y 20 to 60 in the space of its parent. The centre there is
    // (60, 40), so the parent has to move to (-60, -40) to bring it to the origin.
    content.GetTransformation().SetTranslation(Math::CVector3f(10, 20, 0));
    centred.AddClass(Classes::CenterHorizontally);
    centred.AddClass(Classes::CenterVertically);
    centred.AddClass(Classes::LinkBorder);

    COstrelSceneObjectUtil::CenterObjects(&root, true);
    // Taken as a copy, so that the later passes cannot change the value they are compared with.
    const Math::CVector3f once = centred.GetTransformation().GetTranslation();
    EXPECT_FLOAT_EQ(once.x, -60.0f);
    EXPECT_FLOAT_EQ(once.y, -40.0f);

    COstrelSceneObjectUtil::BorderObjects(&root, true, &mSystems, &mResources);
    ASSERT_NE(FrameOf(centred), nullptr);
    // Centring must set the position from the content and not add to the current one: a pass that
    // accumulated would end at x -120. The frame added in between must make no difference either.
    COstrelSceneObjectUtil::CenterObjects(&root, true);
    EXPECT_EQ(centred.GetTransformation().GetTranslation(), once);

    // Only the asked axis moves.
    CSceneObject across;
    // Spans x 0 to 80, so its centre at 40 calls for a translation of -40. Its centre in y is 5,
    // yet y has to stay at 7 because the object lacks the vertical class.
    CQuad wide(0, 0, 80, 10);
    across.SetMesh(&wide.mesh);
    across.AddClass(Classes::CenterHorizontally);
    across.GetTransformation().SetTranslation(Math::CVector3f(0, 7, 0));
    // Here the object passed in carries the class itself, so the helper has to treat its argument
    // and not just what lies below it.
    COstrelSceneObjectUtil::CenterObjects(&across, false);
    EXPECT_FLOAT_EQ(across.GetTransformation().GetTranslation().x, -40.0f);
    EXPECT_FLOAT_EQ(across.GetTransformation().GetTranslation().y, 7.0f);
}

TEST_F(OstrelSceneObjectUtilTest, LayoutsAreAppliedByOrientationAndProfileCardName)
{
    TestSupport::CTempFolder folder("ostrel_layouts");
    // Each entry gives a different result for each choice, 10 or 20 percent and visible or not, so
    // a wrong branch shows in the numbers below.
    const std::string file = folder.Write("layout.xml", R"(<Layout>
  <Object sceneObject="Box">
    <Portrait><Translation><X percentage="10"/></Translation></Portrait>
    <Landscape><Translation><X percentage="20"/></Translation></Landscape>
    <ProfileCardEnabled visible="true"/>
    <ProfileCardDisabled visible="false"/>
  </Object>
</Layout>)");
    CSceneObjectLayouts layouts;
    ASSERT_TRUE(CSceneObjectLayoutsLoader::LoadLayouts(layouts, file.c_str(), nullptr));
    CSceneObject root;
    CSceneObject box;
    // The name ties the object to the entry with sceneObject="Box"; without it the layout would
    // have nothing to move.
    box.SetName(CStringId("Box"));
    root.AddSceneObject(&box);
    // 1000 by 500 is wider than high, so the landscape entry applies and 20 percent of the width
    // 1000 gives 200. The false at the end selects the ProfileCardDisabled entry, which hides the
    // box.
    Ostrel::CLayoutUtils::ApplyLayouts(Math::CVector2i(1000, 500), &root, &layouts, false);
    EXPECT_FLOAT_EQ(box.GetTransformation().GetTranslation().x, 200.0f);
    EXPECT_EQ(box.GetVisibility(), CSceneObject::EVisibility_Never);
    // Applied to the same tree, so the new values must replace the earlier ones: portrait gives 10
    // percent of 500, which is 50, and ProfileCardEnabled has to undo the hiding.
    Ostrel::CLayoutUtils::ApplyLayouts(Math::CVector2i(500, 1000), &root, &layouts, true);
    EXPECT_FLOAT_EQ(box.GetTransformation().GetTranslation().x, 50.0f);
    EXPECT_NE(box.GetVisibility(), CSceneObject::EVisibility_Never);
}

TEST_F(OstrelSceneObjectUtilTest, PrintRawPrintsAndRecentresTheChainAbove)
{
    CSceneObject* root = new CSceneObject();
    CSceneObject* row = Load("ostrel-views/scenes/root.xml", root);
    ASSERT_NE(row, nullptr);
    CSceneObject* text = root->Find(Ostrel::SceneObjectNames::ErrorDisplayText);
    ASSERT_NE(text, nullptr);
    CSceneObject* parent = text->GetParent();
    // The class goes on the parent while PrintRaw is called on the text, so the parent can end up
    // centred only if printing also recentres the objects above the text.
    parent->AddClass(Classes::CenterHorizontally);
    Ostrel::COstrelTextUtil::PrintRaw(text, "A long enough line");
    const CSceneObjectText* component = text->GetComponent<CSceneObjectText>();
    ASSERT_NE(component, nullptr);
    EXPECT_STREQ(component->GetPrintedText(), "A long enough line");
    CAABB3D box;
    COstrelSceneObjectUtil::GetLocalBound(parent, box, true);
    // The sum of the two edges is twice the centre, so a tolerance of 0.5 allows the centre to be
    // off by a quarter of a unit.
    EXPECT_NEAR(box.min.x + box.max.x, 0.0f, 0.5f) << box.min.x << " " << box.max.x;
    delete root;
}

TEST_F(OstrelSceneObjectUtilTest, ButtonsOfASubtreeComeInPreOrderAndTheBehavioursColourAndSwap)
{
    CSceneObject top;
    CSceneObject a;
    CSceneObject inner;
    CSceneObject b;
    top.AddSceneObject(&a);
    a.AddSceneObject(&inner);
    top.AddSceneObject(&b);
    // Names and marks all three as buttons. Inner lies under A, so the collection has to go on
    // below a button it has already found to reach a count of 3.
    for (auto [object, name] : {std::pair{&a, "A"}, std::pair{&inner, "Inner"}, std::pair{&b, "B"}})
    {
        object->SetName(CStringId(name));
        object->AddClass(Classes::Button);
    }
    Gui::CButtons buttons;
    Gui::CButtonUtils::AddButtons(buttons, &top);
    ASSERT_EQ(buttons.GetNumButtons(), 3);
    EXPECT_NE(buttons.GetButton(CStringId("Inner")), nullptr);

    // Vertex colours: a mesh child of the button and a mesh under a plain container that is
    // not a button (not entered).
    CQuad own(0, 0, 10, 10);
    CQuad child(0, 0, 10, 10);
    CQuad hidden(0, 0, 10, 10);
    CSceneObject meshChild;
    CSceneObject container;
    CSceneObject deep;
    // One mesh on the button's own object, one on a direct child and one two levels down under a
    // container without a mesh; the colouring is expected to reach the first two only.
    a.SetMesh(&own.mesh);
    a.AddSceneObject(&meshChild);
    meshChild.SetMesh(&child.mesh);
    a.AddSceneObject(&container);
    container.AddSceneObject(&deep);
    deep.SetMesh(&hidden.mesh);
    Gui::CButton button;
    button.SetSceneObject(&a);
    const CColorf normal(1, 1, 1, 1), pressed(0.5f, 0.5f, 0.5f, 1), disabled(0.2f, 0.2f, 0.2f, 1);
    Ostrel::CButtonBehaviorVertexColor colour(normal, pressed, disabled);
    // The behaviour is called directly with a chosen result and an empty touch, so no hit test or
    // camera is involved.
    colour.OnTouch(&button, {}, Gui::CButton::ETouchResult_Pressed);
    EXPECT_EQ(FirstVertexColour(&own.mesh), pressed);
    EXPECT_EQ(FirstVertexColour(&child.mesh), pressed);
    // The container has no mesh of its own, and what lies below it must keep the colour it had.
    EXPECT_NE(FirstVertexColour(&hidden.mesh), pressed);
    // Moving within the button keeps the pressed colour; it takes Left to bring back the normal
    // one.
    colour.OnTouch(&button, {}, Gui::CButton::ETouchResult_MovedInside);
    EXPECT_EQ(FirstVertexColour(&own.mesh), pressed);
    colour.OnTouch(&button, {}, Gui::CButton::ETouchResult_Left);
    EXPECT_EQ(FirstVertexColour(&own.mesh), normal);
    // The disabled colour needs no touch: the change of the enabled state alone recolours the
    // meshes.
    colour.OnEnabledChanged(&button, false);
    EXPECT_EQ(FirstVertexColour(&child.mesh), disabled);

    CSceneObject up;
    CSceneObject down;
    Ostrel::CButtonBehaviorImageSwap swap(&up, &down);
    // Entering counts as pressed for the swap, so the up image goes and the down image comes. The
    // image on show gets Inherit and not Always.
    swap.OnTouch(&button, {}, Gui::CButton::ETouchResult_Entered);
    EXPECT_EQ(up.GetVisibility(), CSceneObject::EVisibility_Never);
    EXPECT_EQ(down.GetVisibility(), CSceneObject::EVisibility_Inherit);
    // A reset puts the up image back although no touch has ended.
    swap.OnReset(&button);
    EXPECT_EQ(up.GetVisibility(), CSceneObject::EVisibility_Inherit);
    EXPECT_EQ(down.GetVisibility(), CSceneObject::EVisibility_Never);
    // Without a down image nothing changes.
    CSceneObject lone;
    // Always is a value the swap was not seen to write above, where it set Inherit and Never, so a
    // write to this object by either call would show in the final check.
    lone.SetVisibility(CSceneObject::EVisibility_Always);
    Ostrel::CButtonBehaviorImageSwap half(&lone, nullptr);
    half.OnTouch(&button, {}, Gui::CButton::ETouchResult_Pressed);
    half.OnReset(&button);
    EXPECT_EQ(lone.GetVisibility(), CSceneObject::EVisibility_Always);
}

// The parent has a mesh but no material added here and the child a material but no mesh, so vertex
// colours and material colours are each checked on their own, and the child shows that the call
// descends.
TEST_F(OstrelSceneObjectUtilTest, ColouringReachesVertexColoursMaterialsAndChildren)
{
    CSceneObject top;
    CSceneObject child;
    CQuad quad(0, 0, 4, 4);
    CMaterial material;
    top.SetMesh(&quad.mesh);
    top.AddSceneObject(&child);
    child.AddMaterial(&material);
    const CColorf red(1, 0, 0, 1);
    COstrelSceneObjectUtil::ColorSceneObject(&top, red);
    // A null object has to be accepted and must leave the colours set by the call before
    // untouched.
    COstrelSceneObjectUtil::ColorSceneObject(nullptr, red);
    EXPECT_EQ(FirstVertexColour(&quad.mesh), red);
    ASSERT_NE(child.GetMaterial(0), nullptr);
    // Read back through the child and not from the local material, so the check holds whether or
    // not AddMaterial keeps a copy.
    EXPECT_EQ(child.GetMaterial(0)->mColor, red);
}

using OstrelTest::CImmediateDownloader;
using OstrelTest::CTicking;

TEST_F(OstrelSceneObjectUtilTest, CreateAvatarSpriteStartsOneDownloadThenDrawsA154SquareAtThePivot)
{
    OstrelTest::CScriptedAccounts accounts;
    CImmediateDownloader downloader;
    // An image from the resource tree plays the avatar. Its size does not matter for the checks,
    // as the sprite is expected to be 154 square.
    downloader.file = ZV_SOURCE_ROOT "/res/ostrel-views/tex/ui/atlas_ostrel_views_ostrel_rgba8888.png";
    CTicking clock;
    // Takes pointers to the accounts, the downloader and the clock. They are declared before the
    // adapter and so are destroyed after it.
    Ostrel::CSocialAdapter adapter(&accounts, nullptr, &downloader, &clock);
    mSystems.socialAdapter = &adapter;
    mSystems.sharedAvatarAtlas = CStringId("OstrelTestAvatars");
    // Created under the name just stored in mSystems; the two have to agree for the sprite code to
    // find the atlas.
    mTextures->CreateDynamicAtlas(mSystems.sharedAvatarAtlas, Math::CVector2i(2048, 2048), 2);

    CSceneObject parent;
    CSceneObject* sprite = nullptr;
    const char* url = "http://avatars.invalid/7.png";
    // No file is known yet, so this call only sets the download going and leaves sprite null and
    // the parent empty.
    Ostrel::CMenuComponentAvatarHelper::CreateAvatarSprite(url, &mSystems, &mResources, &parent, sprite, 4);
    // An empty url must not lead to a download: the request list below holds the real url and
    // nothing else.
    Ostrel::CMenuComponentAvatarHelper::CreateAvatarSprite("", &mSystems, &mResources, &parent, sprite, 4);
    EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(parent.GetChildren().IsEmpty());
    // The downloader answers inside the request, so these updates are all the adapter needs to
    // have the file path ready.
    adapter.Update();
    adapter.Update();
    ASSERT_EQ(downloader.requests, std::vector<std::string>{url});
    ASSERT_NE(adapter.GetAvatarFilePath(url), nullptr);

    // The same call as the first one, but with the file at hand it now creates the sprite, adds it
    // to the parent and hands it back through the reference.
    Ostrel::CMenuComponentAvatarHelper::CreateAvatarSprite(url, &mSystems, &mResources, &parent, sprite, 4);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(parent.GetChildren().GetSize(), 1);
    const CAABB3D* box = sprite->GetMesh()->GetBoundingBox();
    EXPECT_FLOAT_EQ(box->max.x - box->min.x, 154.0f);
    EXPECT_FLOAT_EQ(box->max.y - box->min.y, 154.0f);
    EXPECT_FLOAT_EQ(box->min.x, -77.0f); // pivot 4: the centre
    // A second call rebuilds the same sprite for another pivot, adding nothing.
    CSceneObject* same = sprite;
    // With sprite already set the call must reuse it. Pivot 0 puts a corner of the box at the
    // origin, so the left edge moves from -77 to 0.
    Ostrel::CMenuComponentAvatarHelper::CreateAvatarSprite(url, &mSystems, &mResources, &parent, sprite, 0);
    EXPECT_EQ(sprite, same);
    EXPECT_EQ(parent.GetChildren().GetSize(), 1);
    EXPECT_FLOAT_EQ(sprite->GetMesh()->GetBoundingBox()->min.x, 0.0f);
    // The file path is known by now, so neither of the later calls may ask for the url again.
    EXPECT_EQ(downloader.requests.size(), 1u);

    // Indices 0 to 8 run row by row over a 3 by 3 grid on a box of 100 by 60: the column is index
    // % 3 in steps of 50, the row index / 3 in steps of 30. Index 5 is column 2, row 1, so (100,
    // 30). Indices outside that range, here 9 and -1, give (0, 0).
    const struct
    {
        int pivot;
        float x, y;
    } pivots[] = {{0, 0, 0}, {1, 50, 0}, {2, 100, 0}, {3, 0, 30}, {4, 50, 30}, {5, 100, 30},
                  {6, 0, 60}, {7, 50, 60}, {8, 100, 60}, {9, 0, 0}, {-1, 0, 0}};
    for (const auto& p : pivots)
    {
        const Math::CVector2f pivot = Ostrel::CMenuComponentAvatarHelper::Pivot(p.pivot, 100, 60);
        EXPECT_FLOAT_EQ(pivot.x, p.x) << p.pivot;
        EXPECT_FLOAT_EQ(pivot.y, p.y) << p.pivot;
    }
}

TEST_F(OstrelSceneObjectUtilTest, AnAvatarFileThatDoesNotDecodeDrawsNothing)
{
    TestSupport::CTempFolder folder("ostrel_avatar");
    OstrelTest::CScriptedAccounts accounts;
    CImmediateDownloader downloader;
    // The download itself succeeds and delivers a path; only the content is no image. The failure
    // therefore arises in decoding and not in fetching.
    downloader.file = folder.Write("broken.png", "not a png");
    CTicking clock;
    Ostrel::CSocialAdapter adapter(&accounts, nullptr, &downloader, &clock);
    mSystems.socialAdapter = &adapter;
    mSystems.sharedAvatarAtlas = CStringId("OstrelTestAvatars2");
    mTextures->CreateDynamicAtlas(mSystems.sharedAvatarAtlas, Math::CVector2i(512, 512), 2);
    CSceneObject parent;
    CSceneObject* sprite = nullptr;
    const char* url = "http://avatars.invalid/broken.png";
    Ostrel::CMenuComponentAvatarHelper::CreateAvatarSprite(url, &mSystems, &mResources, &parent, sprite, 4);
    adapter.Update();
    adapter.Update();
    // Called when the file has arrived. It must leave sprite null and add no half-built child to
    // the parent.
    Ostrel::CMenuComponentAvatarHelper::CreateAvatarSprite(url, &mSystems, &mResources, &parent, sprite, 4);
    EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(parent.GetChildren().IsEmpty());
}

TEST_F(OstrelSceneObjectUtilTest, ADownloadedAvatarIsDrawnRoundInAGoldRingInPlaceOfTheDefault)
{
    // A picture of four coloured quarters: red, green / blue, yellow.
    TestSupport::CTempFolder folder("ostrel_avatar_draw");
    const std::string picture = folder.Path() + "picture.png";
    // Four different colours make a flip or a quarter turn visible, which a plain picture would
    // hide: red has to stay at the top left and yellow at the bottom right.
    ASSERT_TRUE(WritePngFile(picture, 64, 64, Texels(64, 64, [](int x, int y) {
                                 return x < 32 ? (y < 32 ? SRgba{255, 0, 0, 255} : SRgba{0, 0, 255, 255})
                                               : (y < 32 ? SRgba{0, 255, 0, 255} : SRgba{255, 255, 0, 255});
                             })));
    OstrelTest::CScriptedAccounts accounts;
    CImmediateDownloader downloader;
    downloader.file = picture;
    CTicking clock;
    Ostrel::CSocialAdapter adapter(&accounts, nullptr, &downloader, &clock);
    mSystems.socialAdapter = &adapter;
    mSystems.sharedAvatarAtlas = CStringId("OstrelDrawnAvatars");
    mTextures->CreateDynamicAtlas(mSystems.sharedAvatarAtlas, Math::CVector2i(512, 512), 2);

    constexpr int kSize = 320;
    CSceneObject root;
    CSceneObject parent;
    // The middle of the 320 by 320 target, so the box of 154 around it leaves backdrop on all
    // sides.
    parent.GetTransformation().SetTranslation(Math::CVector3f(160, 160, 0));
    root.AddSceneObject(&parent);
    // The default picture the template shows until the download: a black square over the box.
    CQuad stand(-77, -77, 77, 77);
    MeshUtil::SetVertexColors(&stand.mesh, CColorf(0, 0, 0, 1));
    CSceneObject standIn;
    standIn.SetMesh(&stand.mesh);
    parent.AddSceneObject(&standIn);
    CSceneObject* sprite = nullptr;
    const char* url = "http://avatars.invalid/quarters.png";
    Ostrel::CMenuComponentAvatarHelper::CreateAvatarSprite(url, &mSystems, &mResources, &parent, sprite, 4);
    adapter.Update();
    adapter.Update();
    Ostrel::CMenuComponentAvatarHelper::CreateAvatarSprite(url, &mSystems, &mResources, &parent, sprite, 4);
    ASSERT_NE(sprite, nullptr);
    // Building the sprite has to hide the sibling that was already under the parent, not just draw
    // over it; the round avatar would leave its corners in view.
    EXPECT_EQ(standIn.GetVisibility(), CSceneObject::EVisibility_Never);

    TestSupport::CRenderTarget target(kSize, kSize);
    ASSERT_TRUE(target.IsComplete());
    CSceneCamera camera;
    SetUpCamera(camera, kSize, kSize);
    Draw(root, camera);
    // Saved before the probes, so the picture is there to look at when one of them fails.
    SaveFrame(target, kSize, kSize, "ostrel_avatar_quarters");
    // The 154-unit box sits centred on (160, 160): each quarter keeps its colour inside the circle,
    // a gold ring closes it, and the box's corners show the backdrop, not the default picture.
    const SRgba backdrop{219, 227, 242, 255};
    // The quarter probes lie 40 off the centre on both axes, about 57 away and well inside the
    // radius of 77. The ring probes are 72 straight above and below the centre and get a wider
    // tolerance. The corner probes are about 103 away, outside the circle but inside the box,
    // which spans 83 to 237, so a black pixel there would be the default picture.
    const struct
    {
        int x, y;
        SRgba colour;
        int tolerance;
    } probes[] = {{120, 120, {255, 0, 0, 255}, 8},   {200, 120, {0, 255, 0, 255}, 8},
                  {120, 200, {0, 0, 255, 255}, 8},   {200, 200, {255, 255, 0, 255}, 8},
                  {160, 88, {255, 199, 56, 255}, 40}, {160, 232, {255, 199, 56, 255}, 40},
                  {87, 87, backdrop, 8},             {232, 232, backdrop, 8}};
    for (const auto& p : probes)
    {
        const SRgba pixel = target.Pixel(p.x, p.y);
        EXPECT_NEAR(pixel.r, p.colour.r, p.tolerance) << p.x << "," << p.y;
        EXPECT_NEAR(pixel.g, p.colour.g, p.tolerance) << p.x << "," << p.y;
        EXPECT_NEAR(pixel.b, p.colour.b, p.tolerance) << p.x << "," << p.y;
    }
    standIn.RemoveFromParent();
    parent.RemoveFromParent();
}

// ---- Error banner ----

class OstrelErrorDisplayTest : public COstrelScreen
{
protected:
    // The scene is loaded first, because the header and the banner are looked up in it by name,
    // and the display then takes both the banner and the bar. If an assertion fails here,
    // GoogleTest skips the test body but still runs TearDown, where resetting an empty pointer
    // does nothing.
    void SetUp() override
    {
        COstrelScreen::SetUp();
        mRoot = std::make_unique<CSceneObject>();
        ASSERT_NE(Load("ostrel-views/scenes/root.xml", mRoot.get()), nullptr);
        mSystems.localization = mViews->GetLocalization();
        mSystems.animationSystem = mViews->GetAnimationSystem();
        mBar = std::make_unique<Ostrel::COstrelTopBar>(mViews->GetLocalization(),
                                                       mRoot->Find(Ostrel::SceneObjectNames::HeaderView),
                                                       mViews->GetAnimationSystem(), nullptr);
        mBanner = mRoot->Find(Ostrel::SceneObjectNames::ErrorDisplay);
        ASSERT_NE(mBanner, nullptr);
        mDisplay = std::make_unique<Ostrel::COstrelErrorDisplay>(mBanner, &mSystems, mBar.get());
    }
    // Runs against the order of SetUp: the display points to the bar and the banner, and both the
    // bar and the banner depend on the tree, so the tree goes last, before the base takes down its
    // systems.
    void TearDown() override
    {
        mDisplay.reset();
        mBar.reset();
        mRoot.reset();
        COstrelScreen::TearDown();
    }
    // Steps the clips by the seconds and runs the banner's update.
    void Step(float seconds)
    {
        // The order counts: the clock advances, the clip values reach the tree, and only then does
        // the display look. A slide that ends in this step is thus noticed in the same step.
        mViews->GetAnimationSystem()->Update(seconds);
        mViews->GetAnimationSystem()->Apply(mRoot.get());
        mDisplay->Update();
    }
    // Gives an empty string when there is no text component or nothing has been printed. The text
    // object itself has to exist in the scene.
    std::string Text() const
    {
        const CSceneObjectText* text =
            mRoot->Find(Ostrel::SceneObjectNames::ErrorDisplayText)->GetComponent<CSceneObjectText>();
        return text != nullptr && text->GetPrintedText() != nullptr ? text->GetPrintedText() : "";
    }
    bool LinePlays(const CStringId& name) const
    {
        return CSceneObjectAnimations::IsPlayingForChildren(mRoot->Find(Ostrel::SceneObjectNames::HeaderBottomLine),
                                                            name);
    }

    std::unique_ptr<CSceneObject> mRoot;
    Ostrel::SSystems mSystems;
    std::unique_ptr<Ostrel::COstrelTopBar> mBar;
    // Points into the tree owned by mRoot and is valid only as long as that is.
    CSceneObject* mBanner = nullptr;
    std::unique_ptr<Ostrel::COstrelErrorDisplay> mDisplay;
};

TEST_F(OstrelErrorDisplayTest, AShowDuringTheSlideUpPrintsAtOnceAndSlidesDownWhenTheSlideUpHasEnded)
{
    using D = Ostrel::COstrelErrorDisplay;
    EXPECT_EQ(mBanner->GetVisibility(), CSceneObject::EVisibility_Never);
    mDisplay->ShowErrorMessage(Ostrel::TextKeys::ostrel_lost_connection);
    EXPECT_EQ(mDisplay->GetState(), D::EState_SlidingDown);
    EXPECT_EQ(mBanner->GetVisibility(), CSceneObject::EVisibility_Inherit);
    // The line under the header plays a clip of its own along with the banner: HeaderLineScrollUp
    // on a show and HeaderLineScrollDown on a hide.
    EXPECT_TRUE(LinePlays(Ostrel::AnimationNames::HeaderLineScrollUp));
    const std::string first = Text();
    EXPECT_FALSE(first.empty());
    // A step of one second is longer than a slide and one of 0.05 is shorter; the tests use the
    // two to land behind a slide or inside it.
    Step(1.0f);
    EXPECT_EQ(mDisplay->GetState(), D::EState_Shown);

    mDisplay->HideErrorMessage();
    EXPECT_EQ(mDisplay->GetState(), D::EState_SlidingUp);
    EXPECT_TRUE(LinePlays(Ostrel::AnimationNames::HeaderLineScrollDown));
    // Comes in the middle of the slide up. The new text is there at once, while the movement is
    // only queued and the state stays SlidingUp.
    mDisplay->ShowErrorMessage(Ostrel::TextKeys::ostrel_server_down);
    EXPECT_NE(Text(), first);
    EXPECT_EQ(mDisplay->GetQueued(), D::EQueued_Show);
    Step(0.05f);
    EXPECT_EQ(mDisplay->GetState(), D::EState_SlidingUp);
    Step(1.0f); // the slide up ends, the queued show starts in the same update
    EXPECT_EQ(mDisplay->GetState(), D::EState_SlidingDown);
    EXPECT_EQ(mDisplay->GetQueued(), D::EQueued_Nothing);
    EXPECT_EQ(mBanner->GetVisibility(), CSceneObject::EVisibility_Inherit);
}

TEST_F(OstrelErrorDisplayTest, AHideDuringTheSlideDownStartsTheSlideUpInTheFirstUpdateAfterItEnds)
{
    using D = Ostrel::COstrelErrorDisplay;
    mDisplay->HideErrorMessage(); // hidden: nothing
    EXPECT_EQ(mDisplay->GetState(), D::EState_Hidden);
    mDisplay->ShowErrorMessage(Ostrel::TextKeys::ostrel_lost_connection);
    mDisplay->ShowErrorMessage(Ostrel::TextKeys::ostrel_lost_connection); // sliding down: nothing more
    // A hide cannot turn the slide round midway; it waits in the queue until the banner is down.
    mDisplay->HideErrorMessage();
    EXPECT_EQ(mDisplay->GetQueued(), D::EQueued_Hide);
    Step(0.05f);
    EXPECT_EQ(mDisplay->GetState(), D::EState_SlidingDown);
    // The end of the slide down and the start of the queued slide up fall into one update, so no
    // step reads Shown in between.
    Step(1.0f);
    EXPECT_EQ(mDisplay->GetState(), D::EState_SlidingUp);
    Step(1.0f);
    EXPECT_EQ(mDisplay->GetState(), D::EState_Hidden);
    // The banner becomes invisible with the end of the slide up, so the movement can be seen to
    // its end.
    EXPECT_EQ(mBanner->GetVisibility(), CSceneObject::EVisibility_Never);
}
