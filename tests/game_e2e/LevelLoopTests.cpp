// The game going from level to level offline: the title screen's play for a returning player shows
// the level map, where the player taps the current level and plays it from its start popup; the
// level's end (won or lost through the level manager's debug cheats, which take the same popups as a
// played end; a lost level's play-on offer is declined) goes through the level's popups back to the
// map, which opens the start of the next level or of the same one again. Except for the first
// start into level 1 and its tutorial, the progress is seeded past the levels with tutorials, so no
// tutorial opens over the board. The cheats exist in debug builds only, and so do these runs.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef NDEBUG
namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace LM = Game::Messages::LevelManager;
namespace VM = Game::Messages::VoyraMap;

constexpr int kLevel = 31; // the first level without a tutorial

using E2E::Joined;

using E2E::ProgressBefore;

std::vector<int> StartedLevels(const E2E::CRecordedRun& run)
{
    std::vector<int> levels;
    for (const LM::StartLevel& start : run.Messages().All<LM::StartLevel>())
    {
        levels.push_back(start.level);
    }
    return levels;
}

// The game is on the board of the n-th level started in this run.
E2E::Condition OnBoardOfStart(const E2E::CRecordedRun& run, std::size_t n)
{
    return [&run, n](E2E::CScriptedPlayer&)
    {
        return StartedLevels(run).size() >= n &&
               run.Announcements<SD::WillAppear>(SCENE_GAMEBOARD) >= static_cast<int>(n);
    };
}

template <typename M> void Send(E2E::CScriptedPlayer& player)
{
    player.App()->GetMessageManager().EmitMessage(0, M{});
}

E2E::CRecordedRun& Recorded(E2E::CRecordedRun& run)
{
    return run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<SD::PopupOpened>("PopupOpened")
        .Watch<SD::OpenPopup>("OpenPopup")
        .Watch<LM::StartLevel>("StartLevel")
        .Watch<LM::PlayerDecidedToLoose>("PlayerDecidedToLoose")
        .Watch<VM::EndOfVoyraLevel>("EndOfVoyraLevel");
}

// From the title screen to the board of the current level, through the map.
E2E::CScriptedPlayer& PlayFromTitle(E2E::CScriptedPlayer& player, const E2E::CRecordedRun& run)
{
    return player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .PlayCurrentLevelFromMap()
        .WaitUntil("the level's board", OnBoardOfStart(run, 1))
        .WaitFrames(10);
}
} // namespace

// A first start: play goes straight into level 1, whose tutorial is played through (a tap to move it
// on, the tap on its group); the level is then won (by the cheat) and the map starts level 2, with
// level 1 recorded in the progress file.
TEST(LevelLoop, LevelOnePlayedThroughItsTutorialAndWonLeadsToLevelTwo)
{
    TestSupport::CTempFolder folder("e2e_level_one");
    const std::string state = folder.Path() + "state";
    E2E::CScriptedPlayer player(state);
    E2E::CRecordedRun run(player);
    Recorded(run);
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitUntil("level 1's board", OnBoardOfStart(run, 1))
        .WaitUntil("the tutorial appears", run.Appeared(SCENE_LAUNCH_TUTORIAL))
        .WaitFrames(90)
        .TapAt(820, 180)
        .WaitFrames(60)
        .Tap("mask")
        .WaitUntil("the tutorial closes", run.Disappeared(SCENE_LAUNCH_TUTORIAL))
        .WaitFrames(30)
        .Do("win", [](E2E::CScriptedPlayer& p) { Send<Game::Messages::Settings::CheatWin>(p); })
        .TapContinue(1800)
        // The map opens level 2's start once the avatar has walked there.
        .TapPlay(1800)
        .WaitUntil("level 2's board", OnBoardOfStart(run, 2), 1800)
        .Do("check the way there",
            [&run, progress = state + "/home/progress.json"](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(StartedLevels(run), (std::vector<int>{1, 2}));
                ASSERT_EQ(run.Messages().Count<VM::EndOfVoyraLevel>(), 1);
                const VM::EndOfVoyraLevel won = run.Messages().All<VM::EndOfVoyraLevel>()[0];
                EXPECT_EQ(won.level, 1);
                const std::string text = TestSupport::CTempFolder::Read(progress);
                EXPECT_NE(text.find("[1, " + std::to_string(won.score) + "]"), std::string::npos) << text;
            });
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
}

TEST(LevelLoop, AWonLevelIsRecordedAndTheNextStartsAlsoAfterARestart)
{
    TestSupport::CTempFolder folder("e2e_level_loop");
    const std::string state = folder.Path() + "state";
    const std::string progress = folder.Write("state/home/progress.json", ProgressBefore(kLevel));
    {
        E2E::CScriptedPlayer player(state);
        E2E::CRecordedRun run(player);
        PlayFromTitle(player, Recorded(run))
            .WaitUntil("the level's banner shows", run.Appeared(SCENE_LAUNCH_SWIPE_START_LEVEL))
            .WaitFrames(40)
            .Screenshot("level_banner_start")
            .Do("win at once", [](E2E::CScriptedPlayer& p) { Send<Game::Messages::Settings::CheatWin>(p); })
            .WaitUntil("the won banner shows", run.Appeared(SCENE_LAUNCH_SWIPE_SUCCESS), 900)
            .WaitFrames(40)
            .Screenshot("level_banner_won")
            .WaitUntil("the win popup shows the score",
                       [](E2E::CScriptedPlayer& p)
                       {
                           const auto score = p.TextOnScreen("number_score_text");
                           return score.has_value() && score->rfind("Your score: ", 0) == 0;
                       },
                       1800)
            .WaitFrames(120)
            .Do("save the win popup", [](E2E::CScriptedPlayer& p) { E2E::WriteFrame(p, "win_popup"); })
            .TapContinue(1800)
            .TapPlay(1800)
            .WaitUntil("the next level's board", OnBoardOfStart(run, 2), 1800)
            .Do("check the way there",
                [&run, progress](E2E::CScriptedPlayer&)
                {
                    EXPECT_EQ(StartedLevels(run), (std::vector<int>{kLevel, kLevel + 1}));
                    // The level's start and banner; bonus mode, won banner, win popup; the next
                    // level's start, opened by the map, and its banner.
                    EXPECT_EQ(run.OpenedPopups(),
                              (std::vector<int>{SCENE_LAUNCH_POPUP_START_LEVEL, SCENE_LAUNCH_SWIPE_START_LEVEL,
                                                SCENE_LAUNCH_BONUS_MODE, SCENE_LAUNCH_SWIPE_SUCCESS,
                                                SCENE_LAUNCH_POPUP_WIN, SCENE_LAUNCH_POPUP_START_LEVEL,
                                                SCENE_LAUNCH_SWIPE_START_LEVEL}));
                    ASSERT_EQ(run.Messages().Count<VM::EndOfVoyraLevel>(), 1);
                    const VM::EndOfVoyraLevel won = run.Messages().All<VM::EndOfVoyraLevel>()[0];
                    EXPECT_EQ(won.level, kLevel);
                    EXPECT_GT(won.score, 0);
                    // Every move left at the win is worth one firework of 2000 in the final score, and
                    // the won banner gets the bonus mode's first three parameters.
                    const Engine::Common::GenericParameters bonus = run.OpenedWith(SCENE_LAUNCH_BONUS_MODE);
                    ASSERT_EQ(bonus.size(), 5u);
                    const auto* moves = Engine::Common::GetParameter<unsigned int>(bonus, 3);
                    const auto* score = Engine::Common::GetParameter<unsigned int>(bonus, 4);
                    ASSERT_TRUE(moves != nullptr && score != nullptr);
                    EXPECT_EQ(won.score, static_cast<int>(score->mValue + moves->mValue * 2000u));
                    const Engine::Common::GenericParameters banner =
                        run.OpenedWith(SCENE_LAUNCH_SWIPE_SUCCESS);
                    ASSERT_EQ(banner.size(), 3u);
                    for (std::size_t i = 0; i < 3; ++i)
                    {
                        EXPECT_EQ(banner[i].get(), bonus[i].get()) << i;
                    }
                    const std::string text = TestSupport::CTempFolder::Read(progress);
                    EXPECT_NE(text.find("[" + std::to_string(kLevel) + ", " + std::to_string(won.score) + "]"),
                              std::string::npos)
                        << text;
                });
        EXPECT_TRUE(player.Run()) << Joined(player.Failures());
    }
    {
        E2E::CScriptedPlayer again(state);
        E2E::CRecordedRun run(again);
        PlayFromTitle(again, Recorded(run))
            .Do("the restart goes on from the next level", [&run](E2E::CScriptedPlayer&)
                { EXPECT_EQ(StartedLevels(run), (std::vector<int>{kLevel + 1})); });
        EXPECT_TRUE(again.Run()) << Joined(again.Failures());
    }
}

TEST(LevelLoop, ALostLevelIsStartedAgainAndNotRecorded)
{
    TestSupport::CTempFolder folder("e2e_level_retry");
    const std::string progress = folder.Write("state/home/progress.json", ProgressBefore(kLevel));
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    PlayFromTitle(player, Recorded(run))
        .WaitUntil("the level's banner closes", run.Disappeared(SCENE_LAUNCH_SWIPE_START_LEVEL))
        .Do("lose at once", [](E2E::CScriptedPlayer& p) { Send<Game::Messages::Settings::CheatLoose>(p); })
        .WaitUntil("the play-on offer appears", run.Appeared(SCENE_LAUNCH_POPUP_END_LEVEL))
        .WaitFrames(30)
        .Screenshot("play_on_offer")
        // The offer declined: the level is given up.
        .Tap("close_btn")
        .WaitUntil("the lose popup shows what the level asked for",
                   [](E2E::CScriptedPlayer& p) { return p.TextOnScreen("info_failed_text").has_value(); }, 1800)
        .WaitFrames(40)
        .Do("the goal after the moves ran out",
            [](E2E::CScriptedPlayer& p)
            {
                EXPECT_EQ(p.TextOnScreen("info_failed_text").value_or(""),
                          "Out of moves! You needed to bring down 2 totems.");
                EXPECT_EQ(p.TextOnScreen("level_failed_text").value_or(""), "Level 31 failed");
            })
        .Screenshot("lose_popup")
        .TapRetry(1800)
        .WaitUntil("the level's start opens again", run.Announced<SD::WillAppear>(SCENE_LAUNCH_POPUP_START_LEVEL, 2), 1800)
        .TapPlay(1800)
        .WaitUntil("the same level's board again", OnBoardOfStart(run, 2), 1800)
        .Do("check the way there",
            [&run, progress](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(StartedLevels(run), (std::vector<int>{kLevel, kLevel}));
                EXPECT_EQ(run.OpenedPopups(),
                          (std::vector<int>{SCENE_LAUNCH_POPUP_START_LEVEL, SCENE_LAUNCH_SWIPE_START_LEVEL,
                                            SCENE_LAUNCH_POPUP_END_LEVEL, SCENE_LAUNCH_POPUP_LOSE,
                                            SCENE_LAUNCH_POPUP_START_LEVEL, SCENE_LAUNCH_SWIPE_START_LEVEL}));
                EXPECT_EQ(run.Messages().Count<LM::PlayerDecidedToLoose>(), 1);
                EXPECT_EQ(run.Messages().Count<VM::EndOfVoyraLevel>(), 0);
                EXPECT_EQ(TestSupport::CTempFolder::Read(progress), ProgressBefore(kLevel));
            });
    EXPECT_TRUE(player.Run()) << run.Report();
}

TEST(LevelLoop, AfterTheLastLevelTheGameStaysOnTheMap)
{
    constexpr int kLast = 330; // the packaged level files run from 001 to 330
    TestSupport::CTempFolder folder("e2e_level_last");
    const std::string progress = folder.Write("state/home/progress.json", ProgressBefore(kLast));
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    PlayFromTitle(player, Recorded(run))
        .Do("win the last level",
            [](E2E::CScriptedPlayer& p) { Send<Game::Messages::Settings::CheatWin>(p); })
        .TapContinue(1800)
        .WaitUntil("the win popup closes", run.Disappeared(SCENE_LAUNCH_POPUP_WIN), 1800)
        .WaitFrames(300)
        .Do("check the map holds",
            [&run, progress](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(StartedLevels(run), (std::vector<int>{kLast}));
                EXPECT_EQ(run.Announcements<SD::WillAppear>(SCENE_LAUNCH_POPUP_START_LEVEL), 1);
                EXPECT_NE(TestSupport::CTempFolder::Read(progress).find("[330, "), std::string::npos);
            });
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
}
#endif
