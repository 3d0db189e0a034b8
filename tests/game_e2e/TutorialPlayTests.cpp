// Level 1 with its tutorial, played as a person plays it: the title screen's play button, the
// board with the darkening over it, a tap on the highlighted score bar that moves the tutorial on
// to the highlighted group, and a tap outside every box that reaches neither the board nor the
// in-game menu and ends the tutorial. Each step's frame is saved under
// <build>/frames/game_e2e/ as tutorial_level1_<step>.png, without reference pictures (the board's
// look still changes).
//
// Three board messages are stood in for while the board scene holds neither the board view nor the
// camera's board scroller: the board's BoardInitialized (which takes the title screen on to the
// board), the board scene's TryStartTutorial (sent at the end of the hero's entrance, which scrolls
// the camera) and the water's WaterFinishedMoving (which the tutorial flow waits for). Each is sent
// only when the game has not sent it by itself within a few seconds.

#include "ScriptedPlayer.h"

#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace TM = Game::Messages::Tutorial;
namespace GB = Game::Messages::GameBoard;
constexpr int kStandInAfter = 180; // frames

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + "\n";
    }
    return text;
}

void SaveFrame(E2E::CScriptedPlayer& player, const std::string& name)
{
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> pixels = player.ReadFrame(width, height);
    std::error_code error;
    std::filesystem::create_directories(E2E::CScriptedPlayer::FramesDir(), error);
    const std::string path = E2E::CScriptedPlayer::FramesDir() + "/tutorial_level1_" + name + ".png";
    EXPECT_TRUE(WritePngFile(path, width, height, pixels)) << path;
}

template <typename M> void Emit(E2E::CScriptedPlayer& player, const M& message)
{
    player.App()->GetMessageManager().EmitMessage(0, message);
}

bool Appeared(E2E::CScriptedPlayer& player, ESceneState state)
{
    for (const SD::WillAppear& appeared : player.Messages().All<SD::WillAppear>())
    {
        if (appeared.state == state)
        {
            return true;
        }
    }
    return false;
}

// Waits for the game's own message of type M; past the stand-in time it sends standIn itself and
// waits a frame more for it to arrive.
template <typename M, typename S> std::function<bool(E2E::CScriptedPlayer&)> OwnOrStandIn(S standIn)
{
    auto waited = std::make_shared<int>(0);
    return [waited, standIn](E2E::CScriptedPlayer& p)
    {
        if (p.Messages().Count<M>() > 0)
        {
            return true;
        }
        ++*waited;
        if (*waited == kStandInAfter)
        {
            Emit(p, standIn);
        }
        return *waited > kStandInAfter + 1;
    };
}
} // namespace

TEST(PlayingTheGame, LevelOneShowsItsTutorialOverTheBoard)
{
    TestSupport::CTempFolder folder("e2e_tutorial");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    player.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<GB::BoardInitialized>("BoardInitialized")
        .Watch<GB::WaterFinishedMoving>("WaterFinishedMoving")
        .Watch<TM::TryStartTutorial>("TryStartTutorial")
        .Watch<TM::CreateBoxMask>("CreateBoxMask")
        .Watch<TM::AddBoxMask>("AddBoxMask")
        .Watch<TM::ResetTutorial>("ResetTutorial")
        .Watch<TM::TutorialExit>("TutorialExit")
        .Watch<GB::RemovePattern>("RemovePattern")
        .Watch<Game::Messages::SettingsOpened>("SettingsOpened");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitUntil("the board is built (or stood in for)",
                   OwnOrStandIn<GB::BoardInitialized>(SD::ChangeScene{SCENE_LOAD_GAMEBOARD, {}}))
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the board asks for its tutorial (or is stood in for)",
                   OwnOrStandIn<TM::TryStartTutorial>(TM::TryStartTutorial{SCENE_GAMEBOARD}))
        .WaitUntil("the water is at rest (or stood in for)",
                   OwnOrStandIn<GB::WaterFinishedMoving>(GB::WaterFinishedMoving{}))
        .WaitUntil("the tutorial appears",
                   [](E2E::CScriptedPlayer& p) { return Appeared(p, SCENE_LAUNCH_TUTORIAL); })
        .WaitFrames(90)
        .Do("save the darkened board",
            [](E2E::CScriptedPlayer& p)
            {
                SaveFrame(p, "1_darkened");
                EXPECT_GE(p.Messages().Count<TM::CreateBoxMask>(), 1);
            })
        // The first state highlights the score bar and moves on at a tap anywhere. A tap on its box
        // reaches the tutorial once: the next state, which ends at a tap anywhere, does not end.
        .Tap("mask")
        .WaitUntil("the tutorial moves on to the group",
                   [](E2E::CScriptedPlayer& p) { return p.Messages().Count<TM::ResetTutorial>() > 0; })
        .WaitFrames(60)
        .Do("save the highlighted group",
            [](E2E::CScriptedPlayer& p)
            {
                SaveFrame(p, "2_group");
                EXPECT_EQ(p.Messages().Count<TM::ResetTutorial>(), 1);
                EXPECT_EQ(p.Messages().Count<TM::TutorialExit>(), 0);
            })
        // A tap outside every box is swallowed: it reaches neither the board nor the in-game menu
        // (the settings button lies there), and the script's end closes the tutorial.
        .TapAt(40, 720)
        .WaitUntil("the tutorial closes",
                   [](E2E::CScriptedPlayer& p)
                   {
                       for (const SD::WillDisappear& gone : p.Messages().All<SD::WillDisappear>())
                       {
                           if (gone.state == SCENE_LAUNCH_TUTORIAL)
                           {
                               return true;
                           }
                       }
                       return false;
                   })
        .WaitFrames(30)
        .Do("save the board after the tutorial",
            [](E2E::CScriptedPlayer& p)
            {
                SaveFrame(p, "3_closed");
                EXPECT_EQ(p.Messages().Count<TM::TutorialExit>(), 1);
                EXPECT_EQ(p.Messages().Count<Game::Messages::SettingsOpened>(), 0);
                EXPECT_EQ(p.Messages().Count<GB::RemovePattern>(), 0);
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Joined(player.Failures());
}
