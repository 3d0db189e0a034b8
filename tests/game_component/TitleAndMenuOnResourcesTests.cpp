// The title screen and the in-game menu as the scene manager loads them over the game's own
// resources: the title screen's press areas in the shown orientation's tree; the menu in front at its
// layout's place, moved to the HUD's placeholder, the main button greyed while the menu is locked
// and the replay mark. The frame of the locked menu is saved as
// <build>/frames/game_component/game_menu_locked.png.
#include "GameScreen.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Input/ComponentInputContainerRenderObject.h"
#include "SceneGraph/SceneManager.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/gamemenu/GameMenuScene.h"
#include "scenes/mainscreen/MainScreenScene.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;

// The application over the game's resources with the HUD viewport on the whole 1024 by 768 screen.
class OnResources : public GameAssets::CGameScreen
{
protected:
    OnResources() : CGameScreen("title_menu_resources") {}

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kHUDViewPort});
    }
};

class GameMenuRender : public OnResources
{
protected:
    void SetUp() override
    {
        OnResources::SetUp();
        ASSERT_NE(host, nullptr);
        menu = Load<GameMenuSceneComponentRender>("GameMenu", &GameMenuScene::Create);
        ASSERT_NE(menu, nullptr);
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAME_MENU}, 30);
    }
    SharedPtr<IRenderObject> Object(const char* name) const { return GameAssets::FindObject(menu->GetRenderables(), name); }
    std::string PrintedText(const char* name) const { return GameAssets::PrintedText(Object(name)); }

    GameMenuSceneComponentRender* menu = nullptr;
};

// In portrait the layout hides the landscape tree: a touch on a button of the portrait tree is taken
// by that tree's press area, and the landscape tree's area takes none.
TEST_F(OnResources, TheTitleScreensButtonsTakeTouchesInTheShownTree)
{
    MainScreenSceneComponentLogic* title =
        Load<MainScreenSceneComponentLogic>("MainScreenScene", &MainScreenScene::Create);
    ASSERT_NE(title, nullptr);
    Engine::Framework::IComponentRender render(title->GetOwnerEntity().GetComponentRender());
    ASSERT_TRUE(render.IsAlive());
    Engine::Framework::IRenderable renderable = render.GetRenderables()[0];
    const SharedPtr<IRenderObject> landscape = renderable.GetRenderObject(StringId("LandscapeScene")).lock();
    const SharedPtr<IRenderObject> portrait = renderable.GetRenderObject(StringId("PortraitScene")).lock();
    ASSERT_TRUE(landscape != nullptr && portrait != nullptr);
    title->GetOwnerEntity().SetVisible(true);
    using Layout = MainScreenSceneComponentLogic;
    const struct
    {
        const char* object;
        Engine::Framework::IEntity (Layout::*button)(Layout::ELayout) const;
    } buttons[] = {{"btn_play1_layout", &Layout::GetPlayButton},
                   {"button_art", &Layout::GetConnectButton},
                   {"btn_interrogation", &Layout::GetHelpButton}};
    for (const bool portraitShown : {true, false})
    {
        landscape->SetVisible(!portraitShown);
        portrait->SetVisible(portraitShown);
        Tick();
        const SharedPtr<IRenderObject>& shown = portraitShown ? portrait : landscape;
        for (const auto& row : buttons)
        {
            SCOPED_TRACE(std::string(row.object) + (portraitShown ? " in portrait" : " in landscape"));
            const SharedPtr<IRenderObject> object = shown->GetChildObject(StringId(row.object)).lock();
            ASSERT_NE(object, nullptr);
            const Engine::Framework::ScreenRect box =
                object->GetScreenRectRecursive(Game::ViewPorts::kHUDViewPort, 0.0f, true);
            const Math::CVector2i centre(static_cast<int>((box.left + box.right) / 2),
                                         static_cast<int>((box.top + box.bottom) / 2));
            for (Layout::ELayout layout : {Layout::LAYOUT_LANDSCAPE, Layout::LAYOUT_PORTRAIT})
            {
                const Engine::Framework::IEntity area = (title->*row.button)(layout);
                ASSERT_TRUE(area.IsAlive());
                Engine::Framework::ComponentInputContainerRenderObject* input = nullptr;
                for (const Engine::Framework::IComponent& component :
                     area.GetImplementation()->GetComponents())
                {
                    input = input != nullptr
                                ? input
                                : dynamic_cast<Engine::Framework::ComponentInputContainerRenderObject*>(
                                      component.GetImplementation());
                }
                ASSERT_NE(input, nullptr);
                const bool ownTree = (layout == Layout::LAYOUT_PORTRAIT) == portraitShown;
                EXPECT_EQ(input->IsMouseOver(centre), ownTree) << "press area of layout " << layout;
            }
        }
    }
}

TEST_F(GameMenuRender, TheMenuStaysInFrontAndMovesToTheHudsPlace)
{
    const SharedPtr<IRenderObject> fan = Object("InGameMenu");
    ASSERT_NE(fan, nullptr);
    const Math::CVector3f place = fan->GetLocalPosition();
    EXPECT_EQ(place.z, GameMenuSceneComponentRender::kMenuDepth);
    // The layout's landscape place: 5.47 % and 92.7 % of the 1024 by 768 screen.
    EXPECT_NEAR(place.x, 56.0f, 1.0f);
    EXPECT_NEAR(place.y, 712.0f, 1.0f);
    Send(Game::Messages::GameBoard::UpdateSettingsMenuPosition{Math::CVector3f(940.0f, 60.0f, 90.0f)});
    EXPECT_NEAR(fan->GetLocalPosition().x, 940.0f, 0.01f);
    EXPECT_NEAR(fan->GetLocalPosition().y, 60.0f, 0.01f);
}

TEST_F(GameMenuRender, ReplayMarkFollowsTheRecorder)
{
    EXPECT_EQ(PrintedText("ReplayText"), "");
    Send(Game::Messages::Recorder::RecorderReplay{});
    EXPECT_EQ(PrintedText("ReplayText"), "R");
    Send(Game::Messages::Recorder::RecorderStop{});
    EXPECT_EQ(PrintedText("ReplayText"), "");
}

TEST_F(GameMenuRender, ALockGreysTheMainButtonUntilItIsLifted)
{
    // Over the title screen, as the game shows it first.
    Engine::Framework::IRenderable title = Engine::Framework::IRenderable::CreateFromScene(
        "scenes/mainscreen.xml", "scenes/mainscreen_layout.xml");
    TestSupport::CRenderTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.IsComplete());
    Tick();
    // The main button's blue disc, left of its gear.
    const int x = 56 - 30;
    const int y = 712;
    const SRgba open = target.Pixel(x, y);
    ASSERT_TRUE(open.b > open.r + 60) << int(open.r) << " " << int(open.g) << " " << int(open.b);
    Send(Game::Messages::LockSettingsExit{true}, 2);
    const SRgba locked = target.Pixel(x, y);
    std::error_code error;
    std::filesystem::create_directories(ZV_FRAMES_DIR, error);
    const std::string png = std::string(ZV_FRAMES_DIR) + "/game_menu_locked.png";
    EXPECT_TRUE(WritePngFile(png, kWidth, kHeight, target.Pixels())) << png;
    EXPECT_NEAR(locked.b, open.b * 0.7, 12) << png;
    EXPECT_NEAR(locked.r, open.r * 0.7, 12) << png;
    Send(Game::Messages::LockSettingsExit{false}, 2);
    const SRgba unlocked = target.Pixel(x, y);
    EXPECT_NEAR(unlocked.b, open.b, 3);
}
} // namespace
