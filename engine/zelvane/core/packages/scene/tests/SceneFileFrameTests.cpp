/*
 * Draws a screen described by XML and PNG files and checks single pixels of the result. The
 * fixture writes the files into a temporary folder and sets up the context, shaders, renderer and
 * textures that both screen sizes share. For each size, the helper then loads the scene and its
 * clip, applies the layout, and draws at the start and half a second later. Animation has to be
 * applied before the tree is updated, and the tree updated before it is drawn.
 */
#include "testsupport/GLRenderTarget.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLTestContext.h"

#include "core/CCameraProjection.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CMaterialManager.h"
#include "core/CModelCache.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimationSystemLoader.h"
#include "core/CSceneObjectAnimationsLoader.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectLayoutsLoader.h"
#include "core/CSceneResources.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextureManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// A full-screen nine-slice panel designed for 1024 by 768 and an atlas sprite that the layout
// places at a quarter of the width and half the height; the sprite's clip moves it 100 units right
// and fades it out over one second. The panel has no vertex colours and is drawn in its material's
// colour; the sprite's vertex colours carry the fade.
const char* const kScene = R"(<Scene><SceneObjects><SceneObject name="screen">
  <SceneObject name="panel">
    <Material><Color r="255" g="255" b="255" a="255"/></Material>
    <Panel filename="panel.png" minFilter="nearest" magFilter="nearest"><Size width="1024" height="768"/><Insets left="4" top="4" right="4" bottom="4"/></Panel>
    <Translation z="-1"/>
  </SceneObject>
  <SceneObject name="hero">
    <Sprite filename="tex/red.png" vertexColors="true" minFilter="nearest" magFilter="nearest"><Pivot anchor="center"/><Size width="64" height="64"/></Sprite>
    <Animation animationData="slide" name="slide" loopCount="0" play="true"/>
  </SceneObject>
</SceneObject></SceneObjects></Scene>)";

// At 1024 wide, 6.25 percent is 64, the sprite's original size; at 2048 it is 128. The sprite's
// centre lands at (256, 384) on the small screen and at (512, 768) on the large one.
const char* const kLayout = R"(<Layout>
  <Object sceneObject="panel"><Landscape><Size><Width/><Height/><OriginalSize width="1024" height="768"/></Size></Landscape></Object>
  <Object sceneObject="hero"><Landscape>
    <Size><Width percentage="6.25"/><OriginalSize width="64" height="64"/></Size>
    <Translation><X percentage="25"/><Y percentage="50"/></Translation>
  </Landscape></Object>
</Layout>)";

// Keys without values stand for no offset and full alpha, so at 0.5 seconds the sprite is 50 units
// to the right with half its alpha. The 100 units are not scaled by the layout, unlike the
// sprite's size and place.
const char* const kAnimations = R"(<Animations><Animation name="slide">
  <Translation time="0"/><Translation time="1" x="100"/>
  <VertexColor time="0"/><VertexColor time="1" a="0"/>
</Animation></Animations>)";

const SRgba kRed{255, 0, 0, 255};
const SRgba kFrame{0, 0, 128, 255};
const SRgba kFill{255, 255, 0, 255};
// Half the red sprite over the yellow fill.
const SRgba kHalf{255, 128, 0, 255};

::testing::AssertionResult Near(const SRgba& got, const SRgba& expected)
{
    // Allows a difference of 3 per channel for rounding in blending and sampling. Alpha is not
    // compared.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
    if (close(got.r, expected.r) && close(got.g, expected.g) && close(got.b, expected.b))
    {
        return ::testing::AssertionSuccess();
    }
    // Converted to int so that the channels print as numbers.
    return ::testing::AssertionFailure() << int(got.r) << " " << int(got.g) << " " << int(got.b);
}

// Members are destroyed in reverse order: the textures, renderer and shaders go before the locator
// and the context they were given, and the temporary folder goes last.
class CSceneFileFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        // A fatal failure in SetUp keeps the test body from running, so the body can rely on all
        // that is set up here.
        ASSERT_FALSE(mFolder.Path().empty());
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        mLocator.AddPath(mFolder.Path().c_str());
        // The second search path supplies shaders.xml, which is not among the files written to the
        // temporary folder.
        mLocator.AddPath(ZV_SOURCE_ROOT "/res/");
        mShaders =
            std::make_unique<CShaders>(mContext.get(), &mLocator, EPlatform_Ios, CStringId("TextureColor"));
        ASSERT_TRUE(CShadersLoader::Load(*mShaders, "shaders.xml", &mLocator));
        // Needs the shaders loaded above, since it takes its program from them.
        mRenderer = std::make_unique<CDefaultShaderMeshRenderer>(
            mShaders->GetShaderProgram(CStringId("TextureColor")), false);

        // The atlas: the red sprite in its top-left quarter, green everywhere else.
        const SRgba green{0, 255, 0, 255};
        // No tex/red.png is written, so the sprite the scene asks for by that name has to be found
        // in this atlas. Wrong texture coordinates would show up as green, which no check accepts.
        mFolder.Write("tex/atlas.xml",
                      std::string("<TextureAtlas imagePath=\"atlas.png\" width=\"16\" height=\"16\">"
                                  "<sprite n=\"red\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/></TextureAtlas>"));
        ASSERT_TRUE(
            WritePngFile(mFolder.Path() + "tex/atlas.png", 16, 16,
                         Texels(16, 16, [&](int x, int y) { return x < 8 && y < 8 ? kRed : green; })));
        // The panel: a 4-pixel frame around a yellow centre.
        ASSERT_TRUE(WritePngFile(mFolder.Path() + "panel.png", 12, 12,
                                 Texels(12, 12,
                                        [&](int x, int y)
                                        { return x < 4 || y < 4 || x >= 8 || y >= 8 ? kFrame : kFill; })));
        mFolder.Write("textures.xml",
                      std::string("<Textures><Texture filename=\"tex/atlas.png\"/></Textures>"));
        mFolder.Write("screen.xml", std::string(kScene));
        mFolder.Write("screen_layout.xml", std::string(kLayout));
        mFolder.Write("slide.xml", std::string(kAnimations));
        mFolder.Write(
            "animations.xml",
            std::string("<AnimationFiles><AnimationFile filename=\"slide.xml\"/></AnimationFiles>"));
        // Created after the texture list and the atlas files are in place.
        mTextures = std::make_unique<CTextureManager>(mContext.get(), "textures.xml", &mLocator,
                                                      CTextureManager::ETextureResolution_High, false);
    }

    // Loads the screen, lays it out for the size and draws it at two times of its clip.
    void DrawAtTwoTimes(int width, int height)
    {
        // All of this is built anew for each size, so neither the layout nor the clip's position
        // carries over. A fatal check in this helper leaves only the helper, and the test goes on
        // with its next call.
        CSceneObjectAnimationSystem animations(128);
        ASSERT_TRUE(CSceneObjectAnimationSystemLoader::Load(animations, "animations.xml", &mLocator));
        CSceneObjectAnimationsLoader animationsLoader(&animations);
        CModelCache models;
        CMaterialManager materials;
        CSceneLoader loader(mTextures.get(), &animations, mShaders.get(), nullptr, &mLocator, &models,
                            &materials, true);
        // Has to be registered before the load, as it handles the Animation element inside the
        // sprite's object.
        loader.AddSceneObjectLoader(CStringId("Animation"), &animationsLoader);
        CSceneResources resources;
        CSceneObject layer;
        loader.Load(resources, "screen.xml", &layer);
        // Fatal, because the next line takes the first child.
        ASSERT_EQ(layer.GetChildren().GetSize(), 1);
        CSceneObject* screen = layer.GetChildren()[0];

        CSceneObjectLayouts layouts;
        ASSERT_TRUE(CSceneObjectLayoutsLoader::LoadLayouts(layouts, "screen_layout.xml", &mLocator));
        CVector<CStringId> conditions;
        // Matches the Landscape elements in the layout file, which hold all of its sizes and
        // positions.
        conditions.PushBack(CStringId("Landscape"));
        layouts.ApplyLayouts(screen, Math::CVector2f(static_cast<float>(width), static_cast<float>(height)),
                             conditions);

        TestSupport::CRenderTarget target(width, height);
        ASSERT_TRUE(target.IsComplete());
        CSceneCamera camera;
        CCameraProjection projection;
        // One unit is one pixel at either size, so positions from the layout can be used directly
        // as pixel coordinates. The panel's z of -1 lies well inside the depth range.
        projection.SetOrtho(0, static_cast<float>(width), static_cast<float>(height), 0, -1000, 1000);
        projection.SetDirty(true);
        projection.UpdateProjectionMatrix();
        camera.SetProjectionMatrix(projection.GetProjectionMatrix());
        camera.GetViewport() = CViewport{0, 0, width, height};
        camera.GetClearData().mClearColor = true;
        camera.UpdateFrustum();
        CScene scene(0);
        const auto draw = [&](float time)
        {
            // Puts the clip's current values on the objects first, so that the update on the next
            // line works them into what is drawn.
            animations.Apply(&layer);
            layer.Update(false);
            // Black is none of the expected colours, so a pixel nothing was drawn on fails its
            // check.
            glClearColor(0, 0, 0, 1);
            scene.RenderTree(&layer, mRenderer.get(), time, &camera, false, nullptr);
        };

        // Everything scales with the screen: 1 at 1024 by 768, 2 at twice that.
        const int s = width / 1024;
        // The sprite's centre from the layout's 25 and 50 percent: (256, 384) or (512, 768).
        const int cx = width / 4;
        const int cy = height / 2;
        draw(0.0f);
        EXPECT_TRUE(Near(target.Pixel(cx, cy), kRed)) << width;
        // The sprite reaches 32 * s from its centre, so 30 * s is just inside, near a corner, and
        // 34 * s is just outside, where the panel shows.
        EXPECT_TRUE(Near(target.Pixel(cx - 30 * s, cy - 30 * s), kRed)) << width;
        EXPECT_TRUE(Near(target.Pixel(cx + 34 * s, cy), kFill)) << width;
        // The nine-slice frame is 4 * s wide. At scale 1, pixel 3 is frame and pixel 4 is fill; at
        // scale 2 it is pixels 6 and 8. A panel stretched as a whole would have a much wider
        // frame.
        EXPECT_TRUE(Near(target.Pixel(3 * s, 3 * s), kFrame)) << width;
        EXPECT_TRUE(Near(target.Pixel(4 * s, 4 * s), kFill)) << width;
        EXPECT_TRUE(Near(target.Pixel(width - 1, height - 1), kFrame)) << width;
        EXPECT_TRUE(Near(target.Pixel(width / 2, height / 2), kFill)) << width;

        // Half a second later, in frames: 50 units to the right, half faded.
        for (int frame = 0; frame < 5; ++frame)
        {
            // Five steps of 0.1 bring the clip to 0.5 seconds, with a draw after each step as in a
            // running program.
            animations.Update(0.1f);
            draw(0.1f * static_cast<float>(frame + 1));
        }
        // Half red over yellow gives 255 for red and 255 / 2, about 128, for green. The offset of
        // 50 has no factor s, because the clip moves in units that do not scale.
        EXPECT_TRUE(Near(target.Pixel(cx + 50, cy), kHalf)) << width;
        EXPECT_TRUE(Near(target.Pixel(cx + 50 + 30 * s, cy + 30 * s), kHalf)) << width;
        // This point was covered by the sprite in the first draw: at scale 1 it is x = 272, and
        // the sprite then reached from 224 to 288. It shows the fill again only if the sprite has
        // really moved away.
        EXPECT_TRUE(Near(target.Pixel(cx + 50 - 34 * s, cy), kFill)) << width;
        // The fade belongs to the sprite alone, so the panel's frame keeps its full colour.
        EXPECT_TRUE(Near(target.Pixel(3 * s, 3 * s), kFrame)) << width;
    }

    TestSupport::CTempFolder mFolder{"scene_frame"};
    std::unique_ptr<COglContext> mContext;
    CMultiPathFileLocator mLocator;
    std::unique_ptr<CShaders> mShaders;
    std::unique_ptr<CDefaultShaderMeshRenderer> mRenderer;
    std::unique_ptr<CTextureManager> mTextures;
};
} // namespace

TEST_F(CSceneFileFrameTest, LoadedLaidOutAndAnimatedAtTwoScreenSizes)
{
    // The design size comes first, then twice that. The pixel checks use an integer scale of width
    // / 1024, so another size here has to be a whole multiple with the same proportions.
    DrawAtTwoTimes(1024, 768);
    DrawAtTwoTimes(2048, 1536);
}
