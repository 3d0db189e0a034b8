// A level started from the title screen: the real application in the platform shell, the board
// scene with the rules engine, the board view and the board scroller.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;

using E2E::Joined;
} // namespace

// Play on the title screen starts level 1: the hero's entrance scrolls the camera from the ground
// down to the board, play begins in the level's first room and the level's tutorial opens over the
// board (it takes the first taps).
TEST(PlayingALevel, TheTitlesPlayStartsLevelOneWithTheHerosEntrance)
{
    TestSupport::CTempFolder folder("e2e_level_one");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    run.Watch<GameBoardScroller::FinishedScroll>("FinishedScroll")
        .Watch<GameBoard::BoardReadyToPlay>("BoardReadyToPlay")
        .Watch<Tutorial::TryStartTutorial>("TryStartTutorial");
    bool beginRoom = false;
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the entrance scroll ends and play begins",
                   [&run](E2E::CScriptedPlayer&)
                   {
                       const TestSupport::MessageRecorder& m = run.Messages();
                       const auto& starts = m.All<Tutorial::TryStartTutorial>();
                       return m.Count<GameBoardScroller::FinishedScroll>() >= 1 && !starts.empty() &&
                              starts.back().scene == SCENE_GAMEBOARD;
                   })
        .WaitFrames(30)
        .Screenshot("level_one_first_interactive_frame")
        .Do("look at the board",
            [&run, &beginRoom](E2E::CScriptedPlayer&)
            {
                const TestSupport::MessageRecorder& m = run.Messages();
                beginRoom = m.Count<GameBoard::BoardReadyToPlay>() > 0 &&
                            m.Last<GameBoard::BoardReadyToPlay>().beginRoom;
            })
        .WaitUntil("the level's tutorial opens over the board", [](E2E::CScriptedPlayer& p)
                   { return p.LogContains("DoAddPopup [SCENE_LAUNCH_TUTORIAL]"); })
        .WaitFrames(30)
        .Screenshot("level_one_tutorial");
    ASSERT_TRUE(player.Run()) << Joined(player.Failures());
    EXPECT_TRUE(beginRoom);
    EXPECT_EQ(run.Messages().Count<GameBoardScroller::FinishedScroll>(), 1);
}
