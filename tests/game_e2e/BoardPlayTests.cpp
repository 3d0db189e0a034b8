// A level started from the title screen: the real application in the platform shell, the board
// scene with the rules engine, the board view and the board scroller.

#include "ScriptedPlayer.h"

#include "Framework/Application.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;

using E2E::Joined;

// What the run saw, kept past the player's end.
struct SSeen
{
    std::unique_ptr<TestSupport::MessageRecorder> messages;
    bool beginRoom = false;
    int scrolls = 0;
};
} // namespace

// Play on the title screen starts level 1: the hero's entrance scrolls the camera from the ground
// down to the board, play begins in the level's first room and the level's tutorial opens over the
// board (it takes the first taps).
TEST(PlayingALevel, TheTitlesPlayStartsLevelOneWithTheHerosEntrance)
{
    TestSupport::CTempFolder folder("e2e_level_one");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    auto seen = std::make_shared<SSeen>();
    player.OnStart(
        [seen](E2E::CScriptedPlayer&)
        {
            seen->messages = std::make_unique<TestSupport::MessageRecorder>(
                Engine::Framework::Application::ms_pInstance->GetMessageManager());
            TestSupport::MessageRecorder& m = *seen->messages;
            m.Watch<GameBoardScroller::FinishedScroll>("FinishedScroll");
            m.Watch<GameBoard::BoardReadyToPlay>("BoardReadyToPlay");
            m.Watch<Tutorial::TryStartTutorial>("TryStartTutorial");
        });
    player.OnStop(
        [seen](E2E::CScriptedPlayer&)
        {
            TestSupport::MessageRecorder& m = *seen->messages;
            seen->scrolls = m.Count<GameBoardScroller::FinishedScroll>();
            seen->messages.reset();
        });
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the entrance scroll ends and play begins",
                   [seen](E2E::CScriptedPlayer&)
                   {
                       const auto& starts = seen->messages->All<Tutorial::TryStartTutorial>();
                       return seen->messages->Count<GameBoardScroller::FinishedScroll>() >= 1 && !starts.empty() &&
                              starts.back().scene == SCENE_GAMEBOARD;
                   })
        .WaitFrames(30)
        .Screenshot("level_one_first_interactive_frame")
        .Do("look at the board",
            [seen](E2E::CScriptedPlayer&)
            {
                TestSupport::MessageRecorder& m = *seen->messages;
                seen->beginRoom = m.Count<GameBoard::BoardReadyToPlay>() > 0 && m.Last<GameBoard::BoardReadyToPlay>().beginRoom;
            })
        .WaitUntil("the level's tutorial opens over the board",
                   [](E2E::CScriptedPlayer& p) { return p.LogContains("DoAddPopup [SCENE_LAUNCH_TUTORIAL]"); })
        .WaitFrames(30)
        .Screenshot("level_one_tutorial");
    ASSERT_TRUE(player.Run()) << Joined(player.Failures());
    EXPECT_TRUE(seen->beginRoom);
    EXPECT_EQ(seen->scrolls, 1);
}
