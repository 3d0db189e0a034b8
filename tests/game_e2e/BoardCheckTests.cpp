// The board the player sees stays the rules' board: packaged levels played from the title screen by
// taps on the groups the rules offer, with the board view's items compared with the rules' grids
// after every settled turn (the check of BoardCheck.h). The suite plays a sample of levels - rocks,
// stoppers, mud ninjas, tutorials, big items, water, lava, doors - with taps chosen at random under a
// few seeds; ZV_BOARD_CHECK_LEVELS (a list such as "1-330" or "3,27,168") and ZV_BOARD_CHECK_SEEDS
// (a count) play other levels, as tools/board-check does for all of them; ZV_BOARD_CHECK_TAPS sets the
// taps a play may take.

#include "BoardCheck.h"
#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "messagesdefinitions/MessagesCatalogue.h"
#include "platform/CHostEvents.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace GB = Game::Messages::GameBoard;
namespace SD = Game::Messages::SceneDirector;

// Taps on one level in the suite, and in a run over other levels: enough for most levels to end.
constexpr int kMaxTaps = 15;
constexpr int kMaxTapsOfARun = 60;
// Frames a tap may go unanswered (a tutorial holding the input, a popup) before the next one.
constexpr int kTapPatience = 90;
// Frames without a tap the board takes, after which a play counts as stuck.
constexpr int kStuckFrames = 1800;
constexpr int kViewWidth = 480;
constexpr int kViewHeight = 360;
// A point of the screen outside every tutorial box, on the board's right.
constexpr int kOutsideX = kViewWidth * 820 / 1024;
constexpr int kOutsideY = kViewHeight * 180 / 768;

struct SPlay
{
    int taps = 0;
    int removals = 0;
    int checks = 0;
    int result = Game::kNone;
    bool ran = false;
    std::vector<std::string> failures;
};

// The level played from the title screen, a tap at a time: each waits for the board to be checked
// at rest, then presses a group cell that the seed picks and lifts the finger three frames later.
SPlay PlayLevel(int level, unsigned int seed, int maxTaps)
{
    SPlay play;
    TestSupport::CTempFolder folder("e2e_board_check_" + std::to_string(level) + "_" + std::to_string(seed));
    folder.Write("state/home/progress.json", E2E::ProgressBefore(level));
    E2E::CScriptedPlayer player(folder.Path() + "state");
    player.Seed(seed);
    E2E::CRecordedRun run(player);
    run.Watch<GB::BoardReadyToPlay>("BoardReadyToPlay")
        .Watch<GB::RemovePattern>("RemovePattern")
        .Watch<GB::StrategyGameState>("StrategyGameState")
        .Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear");
    E2E::CBoardCheck check(player);
    std::mt19937 random(seed);
    struct STap
    {
        int pressedAt = -1;
        int releasedAt = -1;
        int removalsBefore = 0;
        Math::CVector2i at;
    };
    auto tap = std::make_shared<STap>();
    auto goneBefore = std::make_shared<int>(0);
    auto ended = [&run, goneBefore]()
    {
        for (const GB::StrategyGameState& state : run.Messages().All<GB::StrategyGameState>())
        {
            if (state.result != Game::Messages::END_CHECK_DOOR_REACHED && state.result != Game::kNone)
            {
                return true;
            }
        }
        return run.Announcements<SD::WillDisappear>(SCENE_GAMEBOARD) > *goneBefore;
    };
    // A small view: the board's look is not what is checked, and the frames draw faster.
    player.Resize(kViewWidth, kViewHeight).WaitForScene("SCENE_MAIN_SCREEN").Tap("btn_play1_layout");
    if (level > 1)
    {
        player.WaitForScene("SCENE_VOYRA_MAP").PlayCurrentLevelFromMap();
    }
    player.WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the first room is ready to play", run.Sent<GB::BoardReadyToPlay>())
        // The level's banner takes the taps while it shows.
        .WaitUntil("the level's banner closes", run.Disappeared(SCENE_LAUNCH_SWIPE_START_LEVEL))
        .Do("note the board scene shown",
            [&run, goneBefore](E2E::CScriptedPlayer&)
            { *goneBefore = run.Announcements<SD::WillDisappear>(SCENE_GAMEBOARD); })
        .WaitUntil(
            "the level is played",
            [&, tap](E2E::CScriptedPlayer& p)
            {
                const int removals = run.Messages().Count<GB::RemovePattern>();
                if (tap->pressedAt >= 0 && tap->releasedAt < 0)
                {
                    if (p.Frame() - tap->pressedAt >= 3)
                    {
                        CHostEvents::PushMouseButton(false, tap->at.x, tap->at.y);
                        tap->releasedAt = p.Frame();
                    }
                    return false;
                }
                // A board that takes no further tap for a long time is stuck: say what it waits for.
                if (tap->releasedAt >= 0 && p.Frame() - tap->releasedAt > kStuckFrames)
                {
                    p.Fail("no tap taken for " + std::to_string(kStuckFrames) + " frames after tap " +
                           std::to_string(play.taps) + " (" + (check.Settled() ? "settled" : "not settled") +
                           "): " + E2E::BoardState() + "; " + check.Waiting());
                    return true;
                }
                if (ended() || play.taps >= maxTaps)
                {
                    return check.Settled() || p.Frame() - tap->releasedAt > kTapPatience;
                }
                const bool answered = removals > tap->removalsBefore;
                if (tap->releasedAt >= 0 && !answered && p.Frame() - tap->releasedAt < kTapPatience)
                {
                    return false;
                }
                // The next tap, once the board has settled after the last removal.
                if (tap->releasedAt >= 0 && answered && (!check.Settled() || check.LastCheck() < tap->releasedAt))
                {
                    return false;
                }
                if (tap->releasedAt < 0 && !check.Settled() && p.Frame() < 600)
                {
                    return false;
                }
                // A tutorial open over the board takes the tap: on its box, or anywhere to move on.
                std::optional<Math::CVector2i> at;
                if (run.Announcements<SD::WillAppear>(SCENE_LAUNCH_TUTORIAL) >
                    run.Announcements<SD::WillDisappear>(SCENE_LAUNCH_TUTORIAL))
                {
                    at = p.FindOnScreen("mask");
                    if (!at.has_value() || (play.taps % 2) == 1)
                    {
                        at = Math::CVector2i(kOutsideX, kOutsideY);
                    }
                }
                else
                {
                    const std::vector<Pair> groups = E2E::GroupCells();
                    if (groups.empty())
                    {
                        return false;
                    }
                    const Pair cell =
                        groups[std::uniform_int_distribution<std::size_t>(0, groups.size() - 1)(random)];
                    at = p.CellOnScreen(cell);
                }
                if (!at.has_value())
                {
                    return false;
                }
                tap->at = *at;
                tap->pressedAt = p.Frame();
                tap->releasedAt = -1;
                tap->removalsBefore = removals;
                ++play.taps;
                CHostEvents::PushMouseButton(true, at->x, at->y);
                return false;
            },
            maxTaps * (kTapPatience + 600) + 1200);
    play.ran = player.Run(maxTaps * (kTapPatience + 600) + 6000);
    play.removals = run.Messages().Count<GB::RemovePattern>();
    play.checks = check.Checks();
    for (const GB::StrategyGameState& state : run.Messages().All<GB::StrategyGameState>())
    {
        play.result = state.result;
    }
    play.failures = player.Failures();
    if (!play.ran && play.failures.empty())
    {
        play.failures.push_back(run.Report());
    }
    return play;
}

std::vector<int> LevelsFrom(const char* text)
{
    std::vector<int> levels;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ','))
    {
        const std::size_t dash = item.find('-');
        const int first = std::atoi(item.substr(0, dash).c_str());
        const int last = dash == std::string::npos ? first : std::atoi(item.substr(dash + 1).c_str());
        for (int level = first; level <= last && level > 0; ++level)
        {
            levels.push_back(level);
        }
    }
    return levels;
}

void PlayAndCheck(const std::vector<int>& levels, unsigned int seeds, int maxTaps)
{
    for (int level : levels)
    {
        for (unsigned int seed = 1; seed <= seeds; ++seed)
        {
            const SPlay play = PlayLevel(level, seed, maxTaps);
            std::printf("level %d seed %u: %d taps, %d removals, %d settled turns checked, result %d, %s%s\n", level,
                        seed, play.taps, play.removals, play.checks, play.result,
                        play.failures.empty() ? "the board agrees" : "DIFFERS", play.ran ? "" : " (the run failed)");
            std::fflush(stdout);
            EXPECT_GT(play.checks, 0) << "level " << level << " seed " << seed << ": no settled turn was checked";
            EXPECT_TRUE(play.failures.empty()) << "level " << level << " seed " << seed << ":\n"
                                               << E2E::Joined(play.failures);
        }
    }
}
} // namespace

// Rocks (3), a tutorial's closing tap (2), stoppers (27), mud ninjas (168), each played with random
// taps, two of them under two seeds; other levels and seeds through the variables above.
TEST(TheBoardAndTheRules, AgreeAfterEverySettledTurnOnASampleOfLevels)
{
    const char* levels = std::getenv("ZV_BOARD_CHECK_LEVELS");
    const char* seeds = std::getenv("ZV_BOARD_CHECK_SEEDS");
    const char* taps = std::getenv("ZV_BOARD_CHECK_TAPS");
    const int maxTaps = taps != nullptr ? std::atoi(taps) : (levels != nullptr ? kMaxTapsOfARun : kMaxTaps);
    if (levels != nullptr)
    {
        PlayAndCheck(LevelsFrom(levels), seeds != nullptr ? static_cast<unsigned int>(std::atoi(seeds)) : 2u, maxTaps);
        return;
    }
    PlayAndCheck({2, 27}, 1, maxTaps);
    PlayAndCheck({3, 168}, 2, maxTaps);
}

// Turns that end in animations the view plays while it reports being idle settle when those end,
// are checked and the play goes on: two mystery eggs crushed in one turn send two dragons and one
// end of the crush (when the last egg is done); four diamonds of the treasure room that make a
// square turn into one big diamond, which reaches the square's middle within its transformation.
TEST(TheBoardAndTheRules, TurnsEndingInAnimationsSettleOnceTheyEnd)
{
    struct SCase
    {
        const char* what;
        int level;
        int taps;
        int checks; // settled turns checked at least: past the turn that shows the case
    };
    const SCase cases[] = {
        {"two eggs crushed together at the 22nd tap", 205, 24, 22},
        {"a big diamond made in the treasure room at the 14th settled turn", 226, 19, 14},
    };
    for (const SCase& c : cases)
    {
        const SPlay play = PlayLevel(c.level, 1, c.taps);
        EXPECT_TRUE(play.failures.empty()) << c.what << ":\n" << E2E::Joined(play.failures);
        EXPECT_GE(play.checks, c.checks) << c.what;
    }
}
