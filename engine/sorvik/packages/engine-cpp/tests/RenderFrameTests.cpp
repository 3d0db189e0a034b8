#include "FrameTestHost.h"
#include "RenderTestSupport.h"

#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/GLTestContext.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
using namespace FrameTest;
using Engine::Common::StringId;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Framework::ZelvaneWrapper::ZVWResourceMng;

// A loading screen: an atlas sprite (its colour comes from its vertex colours) that the layout puts at a quarter of the width and half the
// height, a localised text in the lower half, and a sprite whose texture does not exist.
const char* const kScene = R"(<Scene><SceneObjects><SceneObject name="screen">
  <SceneObject name="logo">
    <Sprite filename="tex/red.png" vertexColors="true" minFilter="nearest" magFilter="nearest"><Pivot anchor="center"/><Size width="64" height="64"/></Sprite>
  </SceneObject>
  <SceneObject name="missing">
    <Sprite filename="tex/missing.png" vertexColors="true"><Pivot anchor="center"/><Size width="40" height="40"/></Sprite>
    <Translation x="700" y="100"/>
  </SceneObject>
  <SceneObject name="label">
    <Text key="LOADING" style="Default"/>
    <Translation x="400" y="450"/>
  </SceneObject>
</SceneObject></SceneObjects></Scene>)";

const char* const kLayout = R"(<Layout><Object sceneObject="logo"><Landscape>
  <Translation><X percentage="25"/><Y percentage="50"/></Translation>
</Landscape></Object></Layout>)";

bool Near(const SRgba& got, int r, int g, int b)
{
    return std::abs(got.r - r) <= 3 && std::abs(got.g - g) <= 3 && std::abs(got.b - b) <= 3;
}

// The application's own frame draws a scene loaded through its rendering systems into a layer.
TEST(RenderFrameTest, TheApplicationFrameDrawsALoadedScreenIntoItsLayer)
{
    ZV_REQUIRE_GL();
    TestSupport::CTempFolder folder("render_frame");
    ASSERT_FALSE(folder.Path().empty());
    // The game's shaders, fonts and text styles, and screen files of our own.
    ASSERT_TRUE(CopyGameResources(folder, {}));
    ASSERT_TRUE(WriteRedSpriteAtlas(folder));
    folder.Write("localization/bundled.csv", std::string("\"LOADING\",\"LOADING\"\n"));
    folder.Write("loading.xml", std::string(kScene));
    folder.Write("loading_layout.xml", std::string(kLayout));
    CPlatformFolders::SetBundleRoot(folder.Path().c_str());

    const int width = 800;
    const int height = 600;
    FrameTest::CRenderTarget target(width, height);
    ASSERT_TRUE(target.IsComplete());
    HostDriver host(false);
    host.Start(Math::CVector2i(width, height));
    host.Ticks(3); // the start-up frames
    ASSERT_EQ(host.App().GetGameSize(), Math::CVector2i(width, height));

    RenderMng* render = RenderMng::Get();
    ASSERT_NE(render, nullptr);
    ASSERT_NE(ZVWResourceMng::m_Instance, nullptr);
    CSceneResources resources;
    CSceneObject* root = render->GetRoot(StringId("DEFAULT_LAYER")).lock().get();
    ZVWResourceMng::m_Instance->LoadScene(resources, "loading.xml", root);
    ASSERT_EQ(root->GetChildren().GetSize(), 1);
    CSceneObjectLayouts layouts;
    ASSERT_TRUE(ZVWResourceMng::m_Instance->LoadLayout(&layouts, "loading_layout.xml"));
    CVector<CStringId> conditions;
    conditions.PushBack(CStringId("Landscape"));
    layouts.ApplyLayouts(root->GetChildren()[0], Math::CVector2f(width, height), conditions);

    // A layout file is read once: a later load lays out what it said, until the cache is cleared.
    folder.Write("loading_layout.xml", std::string(R"(<Layout><Object sceneObject="label"><Portrait/>
      <Landscape/></Object></Layout>)"));
    {
        CSceneObjectLayouts again;
        ASSERT_TRUE(ZVWResourceMng::m_Instance->LoadLayout(&again, "loading_layout.xml"));
        const CSceneObjectLayout* logo = again.GetSceneObjectLayout(CStringId("logo"));
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->GetNumLayoutRules(), 1);
        EXPECT_EQ(again.GetSceneObjectLayout(CStringId("label")), nullptr);
    }
    ZVWResourceMng::m_Instance->ClearSceneLoaderCache();
    {
        CSceneObjectLayouts reread;
        ASSERT_TRUE(ZVWResourceMng::m_Instance->LoadLayout(&reread, "loading_layout.xml"));
        EXPECT_EQ(reread.GetSceneObjectLayout(CStringId("logo")), nullptr);
        const CSceneObjectLayout* label = reread.GetSceneObjectLayout(CStringId("label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetNumLayoutRules(), 2);
    }

    host.Tick();
    EXPECT_TRUE(Near(target.Pixel(200, 300), 255, 0, 0)); // the sprite's centre
    EXPECT_TRUE(Near(target.Pixel(200 - 31, 300 - 31), 255, 0, 0));
    EXPECT_TRUE(Near(target.Pixel(200 - 34, 300), 0, 0, 0)); // beside it: the clear colour
    EXPECT_TRUE(Near(target.Pixel(700, 100), 255, 0, 255)); // the missing texture
    // The text draws something bright around its place.
    int lit = 0;
    for (int y = 430; y < 470; ++y)
    {
        for (int x = 300; x < 500; ++x)
        {
            const SRgba p = target.Pixel(x, y);
            lit += p.r > 128 && p.g > 128 && p.b > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50);
    root->GetChildren()[0]->RemoveFromParent();
    resources.Clear();
    host.Finish();
    CPlatformFolders::ResetToDefaults();
}
} // namespace
