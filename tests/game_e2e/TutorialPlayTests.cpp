// Level 1 with its tutorial, played as a person plays it: the title screen's play button, the
// board darkened with the score bar cut out, a tap outside every box that moves the tutorial on to
// the highlighted group without reaching the board, and the tap on the group that reaches the board
// (which removes the group) and closes the tutorial. Each step's frame is compared with its
// reference picture tutorial_level1_<step>.png (the run's boards are drawn from a fixed seed).

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace TM = Game::Messages::Tutorial;
namespace GB = Game::Messages::GameBoard;

using E2E::Joined;
} // namespace

TEST(PlayingTheGame, LevelOneShowsItsTutorialOverTheBoard)
{
    TestSupport::CTempFolder folder("e2e_tutorial");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    // What the game sends on its application's message manager during the run.
    E2E::CRecordedRun run(player);
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<GB::BoardInitialized>("BoardInitialized")
        .Watch<GB::WaterFinishedMoving>("WaterFinishedMoving")
        .Watch<TM::TryStartTutorial>("TryStartTutorial")
        .Watch<TM::CreateBoxMask>("CreateBoxMask")
        .Watch<TM::AddBoxMask>("AddBoxMask")
        .Watch<TM::ResetTutorial>("ResetTutorial")
        .Watch<TM::TutorialExit>("TutorialExit")
        .Watch<GB::RemovePattern>("RemovePattern")
        .Watch<GB::TrySelectPattern>("TrySelectPattern")
        .Watch<Game::Messages::SettingsOpened>("SettingsOpened");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitUntil("the board is built", run.Sent<GB::BoardInitialized>())
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the board asks for its tutorial", run.Sent<TM::TryStartTutorial>())
        .WaitUntil("the water is at rest", run.Sent<GB::WaterFinishedMoving>())
        .WaitUntil("the tutorial appears", run.Appeared(SCENE_LAUNCH_TUTORIAL))
        .WaitFrames(90)
        .Screenshot("tutorial_level1_1_darkened")
        .Do("check the darkened board",
            [&run](E2E::CScriptedPlayer&) { EXPECT_GE(run.Messages().Count<TM::CreateBoxMask>(), 1); })
        // The first state highlights the score bar and moves on at a tap anywhere. A tap outside
        // every box (on a board cell far from the group) moves it on and goes no further: the board
        // hears nothing.
        .TapAt(820, 180)
        .WaitUntil("the tutorial moves on to the group", run.Sent<TM::ResetTutorial>())
        .WaitFrames(60)
        .Screenshot("tutorial_level1_2_group")
        .Do("check the highlighted group",
            [&run](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(run.Messages().Count<TM::ResetTutorial>(), 1);
                EXPECT_EQ(run.Messages().Count<TM::TutorialExit>(), 0);
                EXPECT_EQ(run.Messages().Count<GB::TrySelectPattern>(), 0);
                EXPECT_EQ(run.Messages().Count<Game::Messages::SettingsOpened>(), 0);
            })
        // The tap on the group's box reaches the board, which selects and removes the group (level 1
        // starts with the pointed cell in a row of three of one colour), and the tutorial ends once:
        // its last state ends at a tap anywhere, and at a removed pattern.
        .Tap("mask")
        .WaitUntil("the board hears the tap on the group", run.Sent<GB::TrySelectPattern>())
        .WaitUntil("the tutorial closes", run.Disappeared(SCENE_LAUNCH_TUTORIAL))
        .WaitFrames(60)
        .Screenshot("tutorial_level1_3_removed_and_closed")
        .Do("check the board after the tutorial",
            [&run](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(run.Messages().Count<GB::RemovePattern>(), 1);
                EXPECT_EQ(run.Messages().Count<TM::TutorialExit>(), 2);
                EXPECT_EQ(run.Messages().Count<TM::ResetTutorial>(), 1);
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Joined(player.Failures());
}
