// The two loading screens as the engine loads and draws them: the scene manager creates the scene
// from its creation function, the scene loads its scene file on the HUD viewport over the game's
// real resources, and the frame is rendered offscreen and saved as
// <build>/frames/game_scene_flow/<scene>.png. Each form answers only its own scene id.
#include "GameScreen.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "SceneGraph/SceneManager.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/loadingscreen/LoadingScreenScene.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace Director = Game::Messages::SceneDirector;

class LoadingScreenFrame : public GameAssets::CGameScreen
{
protected:
    LoadingScreenFrame() : CGameScreen("loading_screens") {}

    bool DrawsOffScreen() const override { return true; }
    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kHUDViewPort});
    }

    // Loads the screen through the application's scene manager as the engine's boot load or the
    // scene director does; false when the scene manager gave no scene id.
    bool Load(const Engine::Common::GenericParameters& parameters)
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        if (!scenes.IsAlive())
        {
            return false;
        }
        scenes.RegisterSceneCreationFunctor(Engine::Framework::kLoadingScreenSceneId, &LoadingScreenScene::Create);
        const unsigned long id =
            scenes.AddSceneToLoadingQueue(0, Engine::Framework::kLoadingScreenSceneId, &parameters, 0);
        host->Frame();
        host->Frame(0.3f); // the first gem is up in its hop
        return id != 0;
    }

    SRgba Pixel(int x, int y) const { return target->Pixel(x, y); }

    std::string Save(const char* name) { return SaveFrame(std::string(name) + ".png"); }

    // A clear frame shows nothing of the screen: its pixels are the clear colour.
    bool Drawn(int x, int y) const
    {
        const SRgba c = Pixel(x, y);
        return c.r > 10 || c.g > 10 || c.b > 10;
    }
};

std::string Describe(const SRgba& c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

TEST_F(LoadingScreenFrame, BootScreenDrawsItsSceneAndAnswersOnlyItsOwnId)
{
    ASSERT_TRUE(Load(Engine::Common::GenericParameters()));
    const std::string png = Save("loadingscreen");
    const SRgba sky = Pixel(512, 20);
    EXPECT_TRUE(sky.b > sky.r + 30 && sky.b > sky.g + 30) << "night sky: " << Describe(sky) << " (see " << png << ")";
    const SRgba gem = Pixel(512 - 2 * 76, 384 + 110 + 4); // the pink gem at the row's left
    EXPECT_TRUE(gem.r > 180 && gem.r > gem.g + 60) << "pink gem: " << Describe(gem) << " (see " << png << ")";

    Send(Director::WillDisappear{SCENE_LOAD_SECTION_SCREEN});
    Send(Director::WillAppear{SCENE_LOAD_SECTION_SCREEN});
    EXPECT_TRUE(Drawn(512, 20)) << "the section screen's id does not reach the boot screen";
    Send(Director::WillDisappear{SCENE_LOADING_SCREEN});
    EXPECT_FALSE(Drawn(512, 20));
    Send(Director::WillAppear{SCENE_LOADING_SCREEN});
    EXPECT_TRUE(Drawn(512, 20));
}

TEST_F(LoadingScreenFrame, SectionScreenDrawsItsPanelAndAnswersOnlyItsOwnId)
{
    Engine::Common::GenericParameters parameters;
    parameters.push_back(Engine::Common::MakeGenericParameter<bool>(false));
    ASSERT_TRUE(Load(parameters));
    const std::string png = Save("loadingsectionsscreen");
    // The dark panel is a violet grey (more red than green); the hills beside it are navy.
    const SRgba panel = Pixel(512 - 240, 384 + 100);
    const SRgba hills = Pixel(512 - 300, 384 + 100);
    EXPECT_TRUE(panel.r > panel.g && hills.g > hills.r) << "panel " << Describe(panel) << " beside the hills "
                                                         << Describe(hills) << " (see " << png << ")";
    const SRgba gem = Pixel(512 + 2 * 76, 384 - 30 + 4); // the red gem at the row's right
    EXPECT_TRUE(gem.r > 160 && gem.g < 110) << "red gem: " << Describe(gem) << " (see " << png << ")";

    Send(Director::WillDisappear{SCENE_LOADING_SCREEN});
    EXPECT_TRUE(Drawn(512, 20)) << "the boot screen's id does not reach the section screen";
    Send(Director::WillDisappear{SCENE_LOAD_SECTION_SCREEN});
    EXPECT_FALSE(Drawn(512, 20));
}

TEST(LoadingScreenScene, FormFromTheFirstParameter)
{
    struct SCase
    {
        const char* name;
        Engine::Common::GenericParameters parameters;
        bool bootForm;
    };
    Engine::Common::GenericParameters yes;
    yes.push_back(Engine::Common::MakeGenericParameter<bool>(true));
    Engine::Common::GenericParameters no;
    no.push_back(Engine::Common::MakeGenericParameter<bool>(false));
    Engine::Common::GenericParameters other;
    other.push_back(Engine::Common::MakeGenericParameter<int>(0));
    const SCase cases[] = {
        {"none", {}, true}, {"true", yes, true}, {"false", no, false}, {"not a bool", other, true}};
    for (const SCase& test : cases)
    {
        Engine::Framework::IScene scene = LoadingScreenScene::Create(1, 2, 0, test.parameters);
        ASSERT_TRUE(scene.IsAlive()) << test.name;
        EXPECT_EQ(static_cast<LoadingScreenScene*>(scene.GetScene())->IsBootForm(), test.bootForm) << test.name;
        scene.Destroy();
    }
}
} // namespace
