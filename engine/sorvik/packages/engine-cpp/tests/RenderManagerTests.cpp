/*
 * Checks the layer bookkeeping of a render manager: viewports, projections, camera translation,
 * zoom, coordinate conversion, the post-render hook and the holders of particle effects. The tests
 * set up the manager with null pointers and read results back through its getters, so what they
 * compare is state and arithmetic, not drawn pixels. Layers are addressed by name: the default
 * layer exists once the manager is initialised, while the others come into being when their
 * viewport is first set. The particle test also needs the resource files of the source tree and
 * advances time by hand.
 */
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "core/CMultiPathFileLocator.h"
#include "core/CParticleEffectLoader.h"
#include "core/CParticleEffects.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneResources.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Common::StringId;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Framework::ZelvaneWrapper::ScreenRect;

const StringId kDefault("DEFAULT_LAYER");
const StringId kPopup("PopupViewPort");
const StringId kDebug("DebugViewPort");
const StringId kUnknown("NoSuchLayer");

// A manager over a 1024 by 768 game on a 1024 by 768 screen, without renderer or programs.
class RenderManagerTest : public ::testing::Test
{
protected:
    // Game and screen have the same size here, so one world unit is one pixel in the tests that
    // use this fixture.
    void SetUp() override { mRender.Init(kGame, kScreen, nullptr, nullptr, nullptr, nullptr, 200, 2048); }

    // The locked camera is dereferenced directly, so the name must belong to an existing layer.
    static CViewport Viewport(const RenderMng& render, const StringId& name)
    {
        return render.GetCamera(name).lock()->GetViewport();
    }

    const Math::CVector2i kGame{1024, 768};
    const Math::CVector2i kScreen{1024, 768};
    RenderMng mRender;
};

TEST_F(RenderManagerTest, ViewportsCountFromTheTopLeftAndAreStoredFromTheBottomLeft)
{
    mRender.SetViewport(kPopup, Math::CVector2i(300, 200), Math::CVector2i(0, 100), Math::CVector2i(300, 200));
    const CViewport v = Viewport(mRender, kPopup);
    EXPECT_EQ(v.mX, 0);
    // The stored Y is the distance from the screen's bottom to the viewport's bottom: 768 - (100 +
    // 200) = 468.
    EXPECT_EQ(v.mY, 468);
    EXPECT_EQ(v.mWidth, 300);
    EXPECT_EQ(v.mHeight, 200);
    // The rectangle holds edges, not a size: the bottom is 100 + 200 = 300, measured from the top
    // again.
    EXPECT_EQ(mRender.GetViewportRect(kPopup), (ScreenRect{0, 100, 300, 300}));
    EXPECT_EQ(mRender.GetProjectionSize(kPopup), Math::CVector2i(300, 200));
    // Only the default camera clears.
    EXPECT_FALSE(mRender.GetCamera(kPopup).lock()->GetClearData().mClearColor);
    EXPECT_TRUE(mRender.GetCamera(kDefault).lock()->GetClearData().mClearColor);
    EXPECT_TRUE(mRender.GetCamera(kDefault).lock()->GetClearData().mClearDepth);

    // Set again: one layer, updated; a new projection resets it to the full screen.
    mRender.SetViewport(kPopup, Math::CVector2i(100, 50), Math::CVector2i(10, 20), Math::CVector2i(100, 50));
    // The default layer is not part of this count, which is why one added layer gives 1.
    EXPECT_EQ(mRender.GetNumLayers(), 1);
    EXPECT_EQ(mRender.GetViewportRect(kPopup), (ScreenRect{10, 20, 110, 70}));
    mRender.UpdateProjection(kGame, kScreen);
    EXPECT_EQ(mRender.GetViewportRect(kPopup), (ScreenRect{0, 0, 1024, 768}));
    EXPECT_EQ(mRender.GetProjectionSize(kPopup), kGame);
}

TEST_F(RenderManagerTest, LayerDepthsFollowTheCreationOrder)
{
    mRender.SetViewport(kPopup, kGame, Math::CVector2i(0, 0), kGame);
    mRender.SetViewport(kDebug, kGame, Math::CVector2i(0, 0), kGame);
    // The default layer and the first added one both answer 0; added layers count up from there,
    // and -1 marks a name without a layer.
    EXPECT_EQ(mRender.GetViewportLayerDepth(kDefault), 0);
    EXPECT_EQ(mRender.GetViewportLayerDepth(kPopup), 0);
    EXPECT_EQ(mRender.GetViewportLayerDepth(kDebug), 1);
    EXPECT_EQ(mRender.GetViewportLayerDepth(kUnknown), -1);
}

TEST_F(RenderManagerTest, UnknownLayersGiveTheEmptyAnswers)
{
    EXPECT_TRUE(mRender.GetCamera(kUnknown).expired());
    EXPECT_TRUE(mRender.GetRoot(kUnknown).expired());
    // The size of an unknown layer is one by one, not zero, unlike its rectangle and its content
    // box.
    EXPECT_EQ(mRender.GetProjectionSize(kUnknown), Math::CVector2i(1, 1));
    EXPECT_EQ(mRender.GetViewportRect(kUnknown), ScreenRect{});
    EXPECT_EQ(mRender.GetCameraTranslation(kUnknown), Math::CVector3f(0, 0, 0));
    const CAABB3D box = mRender.GetViewportContentBox(kUnknown);
    EXPECT_EQ(box.min, Math::CVector3f(0, 0, 0));
    EXPECT_EQ(box.max, Math::CVector3f(0, 0, 0));
    // Setters on an unknown name must be ignored and must not create the layer, which the count of
    // 0 afterwards confirms.
    mRender.SetCameraTranslation(kUnknown, Math::CVector3f(1, 2, 3));
    mRender.ApplyZoom(kUnknown, 2.0f);
    EXPECT_EQ(mRender.GetNumLayers(), 0);
    // The default layer's empty tree has the zero box as well.
    EXPECT_EQ(mRender.GetViewportContentSize(kDefault), Math::CVector3f(0, 0, 0));
}

TEST(RenderManagerConversionTest, WorldAndScreenMeetAtCornersAndCentre)
{
    // The game is half the screen's size: one world unit is two pixels.
    RenderMng render;
    render.Init(Math::CVector2i(1024, 768), Math::CVector2i(2048, 1536), nullptr, nullptr, nullptr, nullptr, 200,
                2048);
    EXPECT_EQ(render.WorldToScreen(Math::CVector3f(0, 0, 0), kDefault), Math::CVector2i(0, 0));
    EXPECT_EQ(render.WorldToScreen(Math::CVector3f(1024, 768, 0), kDefault), Math::CVector2i(2048, 1536));
    // The screen's centre (1024, 768) divided by the scale of two is (512, 384) in the world. The
    // conversion back to world space yields floats, hence the tolerance.
    const Math::CVector3f centre = render.ScreenToWorld(Math::CVector2i(1024, 768), kDefault);
    EXPECT_NEAR(centre.x, 512.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 384.0f, 1e-3f);

    // The camera translation moves the world: the point under the top-left corner follows it.
    render.SetCameraTranslation(kDefault, Math::CVector3f(100, 50, 0));
    // World (100, 50) now lies under pixel (0, 0), and the reverse conversion has to agree.
    EXPECT_EQ(render.GetCameraTranslation(kDefault), Math::CVector3f(100, 50, 0));
    EXPECT_EQ(render.WorldToScreen(Math::CVector3f(100, 50, 0), kDefault), Math::CVector2i(0, 0));
    const Math::CVector3f corner = render.ScreenToWorld(Math::CVector2i(0, 0), kDefault);
    EXPECT_NEAR(corner.x, 100.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 50.0f, 1e-3f);
}

TEST_F(RenderManagerTest, ZoomShowsTheMiddleOfTheGameAndIsNotRemembered)
{
    // Zoom two shows 512 by 384 units around the game's centre (512, 384), so the visible part
    // runs from (256, 192) to (768, 576).
    mRender.ApplyZoom(kDefault, 2.0f);
    EXPECT_EQ(mRender.WorldToScreen(Math::CVector3f(256, 192, 0), kDefault), Math::CVector2i(0, 0));
    EXPECT_EQ(mRender.WorldToScreen(Math::CVector3f(768, 576, 0), kDefault), Math::CVector2i(1024, 768));
    EXPECT_EQ(mRender.GetProjectionSize(kDefault), Math::CVector2i(512, 384));
    // The factor applies to the full game size. If it were multiplied onto the previous zoom, a
    // factor of one would leave the projection at 512 by 384.
    mRender.ApplyZoom(kDefault, 1.0f);
    EXPECT_EQ(mRender.GetProjectionSize(kDefault), kGame);
}

TEST_F(RenderManagerTest, RenderWithoutLayersStillCallsThePostRenderHook)
{
    // The hook's lambda captures nothing, so the counter needs static storage. It is reset because
    // a static keeps its value when the test is repeated in one process.
    static int calls = 0;
    calls = 0;
    // A call counts when it brings statistics, so the expected 1 covers both the call and its
    // argument.
    mRender.SetPostRenderHook([](IRenderer<CMesh>*, const CSceneStats* stats) { calls += stats != nullptr ? 1 : 0; });
    mRender.Render();
    EXPECT_EQ(calls, 1);
}

// Particle holders: one per object, reused; a new one per world effect, reclaimed once the effect
// has died.
TEST_F(RenderManagerTest, ParticleHoldersAreReusedOnObjectsAndReclaimedInTheWorld)
{
    CMultiPathFileLocator locator;
    locator.AddPath(ZV_SOURCE_ROOT "/res/");
    ASSERT_TRUE(CParticleEffectsLoader::Load(*mRender.GetParticleEffects(), "particles/particles.xml", &locator));
    const StringId effect("big_sparkle");
    // Without this definition the creations below would fail for a reason unrelated to holders.
    ASSERT_NE(mRender.GetParticleEffects()->GetDefinition(effect), nullptr);

    CSceneResources resources;
    CSceneObject* object = resources.AddSceneObject(new CSceneObject(mRender.GetRoot(kDefault).lock().get()));
    EXPECT_TRUE(mRender.CreateParticleEffect(effect, Math::CVector2f(0, 0), object, &resources, 0, -1).IsValid());
    EXPECT_TRUE(mRender.CreateParticleEffect(effect, Math::CVector2f(0, 0), object, &resources, 0, -1).IsValid());
    // Two effects on one object share a single holder child, and the effects themselves are the
    // two children of that holder.
    ASSERT_EQ(object->GetChildren().GetSize(), 1);
    const CSceneObject* holder = object->GetChildren()[0];
    EXPECT_EQ(holder->GetName(), CStringId(RenderMng::kParticleHolderId));
    EXPECT_EQ(holder->GetVisibility(), CSceneObject::EVisibility_Always);
    EXPECT_EQ(holder->GetChildren().GetSize(), 2);

    CSceneObject* root = mRender.GetRoot(kDefault).lock().get();
    // The handle is kept to ask later whether the effect still lives; the second effect needs its
    // own holder even though name, place and layer are the same.
    CParticleEffectHandle world = mRender.CreateParticleEffectWorld(effect, Math::CVector2f(5, 5), kDefault, 0, -1);
    mRender.CreateParticleEffectWorld(effect, Math::CVector2f(5, 5), kDefault, 0, -1);
    EXPECT_TRUE(world.IsValid());
    EXPECT_EQ(root->GetChildren().GetSize(), 3); // the object and two world holders
    EXPECT_EQ(mRender.GetNumWorldHolders(), 2);
    // An unknown effect leaves no holder behind.
    mRender.CreateParticleEffectWorld(StringId("NoSuchEffect"), Math::CVector2f(0, 0), kDefault, 0, -1);
    EXPECT_EQ(mRender.GetNumWorldHolders(), 2);

    CTimer timer;
    timer.delta = 0.1f;
    // Thirty steps of 0.1 make three seconds, which is also the scene time expected at the end.
    // Both the delta and the total have to advance by hand, as no application loop runs here.
    for (int i = 0; i < 30; ++i)
    {
        timer.total += timer.delta;
        mRender.DoUpdate(timer);
    }
    EXPECT_FALSE(world.IsAlive());
    EXPECT_EQ(mRender.GetNumWorldHolders(), 0);
    // Of the three children, the two world holders are gone and the object remains.
    EXPECT_EQ(root->GetChildren().GetSize(), 1);
    EXPECT_EQ(object->GetChildren().GetSize(), 1); // the object's holder stays with its resources
    EXPECT_NEAR(mRender.GetSceneTime(), 3.0f, 1e-3f);
}
} // namespace
