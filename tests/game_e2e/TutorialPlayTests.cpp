// Level 1 with its tutorial, played as a person plays it: the title screen's play button, the
// board darkened with the score bar cut out, a tap outside every box that moves the tutorial on to
// the highlighted group without reaching the board, and the tap on the group that reaches the board
// (which removes the group) and closes the tutorial. Each step's frame is compared with its
// reference picture tutorial_level1_<step>.png (the run's boards are drawn from a fixed seed).

#include "ScriptedPlayer.h"

#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace TM = Game::Messages::Tutorial;
namespace GB = Game::Messages::GameBoard;

// What the game sends on its application's message manager during the run.
std::unique_ptr<TestSupport::MessageRecorder> gMessages;
TestSupport::MessageRecorder& Messages()
{
    return *gMessages;
}

using E2E::Joined;

bool Appeared(ESceneState state)
{
    for (const SD::WillAppear& appeared : Messages().All<SD::WillAppear>())
    {
        if (appeared.state == state)
        {
            return true;
        }
    }
    return false;
}

// The game has sent a message of type M.
template <typename M> std::function<bool(E2E::CScriptedPlayer&)> Sent()
{
    return [](E2E::CScriptedPlayer&) { return Messages().Count<M>() > 0; };
}
} // namespace

TEST(PlayingTheGame, LevelOneShowsItsTutorialOverTheBoard)
{
    TestSupport::CTempFolder folder("e2e_tutorial");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    player
        .OnStart(
            [](E2E::CScriptedPlayer& p)
            {
                gMessages = std::make_unique<TestSupport::MessageRecorder>(p.App()->GetMessageManager());
                gMessages->Watch<SD::WillAppear>("WillAppear");
                gMessages->Watch<SD::WillDisappear>("WillDisappear");
                gMessages->Watch<GB::BoardInitialized>("BoardInitialized");
                gMessages->Watch<GB::WaterFinishedMoving>("WaterFinishedMoving");
                gMessages->Watch<TM::TryStartTutorial>("TryStartTutorial");
                gMessages->Watch<TM::CreateBoxMask>("CreateBoxMask");
                gMessages->Watch<TM::AddBoxMask>("AddBoxMask");
                gMessages->Watch<TM::ResetTutorial>("ResetTutorial");
                gMessages->Watch<TM::TutorialExit>("TutorialExit");
                gMessages->Watch<GB::RemovePattern>("RemovePattern");
                gMessages->Watch<GB::TrySelectPattern>("TrySelectPattern");
                gMessages->Watch<Game::Messages::SettingsOpened>("SettingsOpened");
            })
        .OnStop([](E2E::CScriptedPlayer&) { gMessages.reset(); });
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitUntil("the board is built", Sent<GB::BoardInitialized>())
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the board asks for its tutorial", Sent<TM::TryStartTutorial>())
        .WaitUntil("the water is at rest", Sent<GB::WaterFinishedMoving>())
        .WaitUntil("the tutorial appears",
                   [](E2E::CScriptedPlayer&) { return Appeared(SCENE_LAUNCH_TUTORIAL); })
        .WaitFrames(90)
        .Screenshot("tutorial_level1_1_darkened")
        .Do("check the darkened board",
            [](E2E::CScriptedPlayer&)
            {
                EXPECT_GE(Messages().Count<TM::CreateBoxMask>(), 1);
            })
        // The first state highlights the score bar and moves on at a tap anywhere. A tap outside
        // every box (on a board cell far from the group) moves it on and goes no further: the board
        // hears nothing.
        .TapAt(820, 180)
        .WaitUntil("the tutorial moves on to the group",
                   [](E2E::CScriptedPlayer&) { return Messages().Count<TM::ResetTutorial>() > 0; })
        .WaitFrames(60)
        .Screenshot("tutorial_level1_2_group")
        .Do("check the highlighted group",
            [](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(Messages().Count<TM::ResetTutorial>(), 1);
                EXPECT_EQ(Messages().Count<TM::TutorialExit>(), 0);
                EXPECT_EQ(Messages().Count<GB::TrySelectPattern>(), 0);
                EXPECT_EQ(Messages().Count<Game::Messages::SettingsOpened>(), 0);
            })
        // The tap on the group's box reaches the board, which selects and removes the group (the
        // colours are random: when the cell is in no group of three nothing goes), and the tutorial
        // once: its last state ends at a tap anywhere, and at a removed pattern.
        .Tap("mask")
        .WaitUntil("the board hears the tap on the group",
                   [](E2E::CScriptedPlayer&) { return Messages().Count<GB::TrySelectPattern>() > 0; })
        .WaitUntil("the tutorial closes",
                   [](E2E::CScriptedPlayer&)
                   {
                       for (const SD::WillDisappear& gone : Messages().All<SD::WillDisappear>())
                       {
                           if (gone.state == SCENE_LAUNCH_TUTORIAL)
                           {
                               return true;
                           }
                       }
                       return false;
                   })
        .WaitFrames(60)
        .Screenshot("tutorial_level1_3_removed_and_closed")
        .Do("check the board after the tutorial",
            [](E2E::CScriptedPlayer&)
            {
                const int removed = Messages().Count<GB::RemovePattern>();
                EXPECT_EQ(Messages().Count<TM::TutorialExit>(), 1 + (removed > 0 ? 1 : 0));
                EXPECT_EQ(Messages().Count<TM::ResetTutorial>(), 1);
                std::printf("level 1: the tap on the highlighted cell removed %d group(s)\n", removed);
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Joined(player.Failures());
}
