// The view changing size in the middle of a turn, as a window resized by the player or a device
// turned to portrait and back: the board keeps its items, the turn plays out, the score and the
// moves stay what the turn makes them, and the layout follows the new size. The progress is seeded
// past the levels with tutorials, so the map starts a level with nothing over its board. Every run
// ends back at 1024x768 on the picture of the same turn with the view asked for its own size.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "Framework/Messages/SystemMessages.h"
#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
namespace GB = Game::Messages::GameBoard;
namespace GS = Game::Messages::GameBoardScroller;
namespace SD = Game::Messages::SceneDirector;
namespace LM = Game::Messages::LevelManager;
using Engine::Framework::Messages::SystemScreenSizeChange;

constexpr int kLevel = 37; // a one-room level past the tutorials, with few kinds of blocker
// The turn's items are still falling this many frames after the group went.
constexpr int kMidTurnFrames = 8;
constexpr int kEarth = 0; // the ground diamonds lie on

using E2E::Joined;

// What the run saw, kept past the player's end.
struct SSeen
{
    std::vector<SGameState> states;
    int boards = 0;
    int removed = 0;
    int sizeChanges = 0;
    SGameState beforeTap;
    SGameState atResize;
    int statesAtResize = 0;
    int boardsAtResize = 0;
    int removedAtResize = 0;
};

// A cell of the room's first group of three or more plain diamonds of one colour (no blocker, no
// power-up, not frozen; earth under them is no blocker), from the board the rules engine gave the view.
std::optional<Pair> AGroupCell(const TestSupport::MessageRecorder& messages)
{
    if (messages.Count<GB::InitializeBoard>() == 0)
    {
        return std::nullopt;
    }
    const GB::InitializeBoard& board = messages.Last<GB::InitializeBoard>();
    auto plain = [&board](int column, int row) -> int
    {
        if (column < 0 || row < 0 || column > 8 || row > 8)
        {
            return Game::kNone;
        }
        const GB::InitializeBoard::CellData& cell = board.cells[column * 9 + row];
        const bool onGround = cell.blocker == Game::kNone || cell.blocker == kEarth;
        const bool free = onGround && cell.powerUp == Game::kNone && !cell.frozen;
        return free ? cell.colour : Game::kNone;
    };
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            const int colour = plain(column, row);
            if (colour == Game::kNone)
            {
                continue;
            }
            // The group's size by a flood over the four neighbours.
            std::vector<bool> seen(81, false);
            std::vector<Pair> open{Pair{column, row}};
            seen[column * 9 + row] = true;
            int size = 0;
            while (!open.empty())
            {
                const Pair at = open.back();
                open.pop_back();
                ++size;
                const Pair next[4] = {Pair{at.x + 1, at.y}, Pair{at.x - 1, at.y}, Pair{at.x, at.y + 1},
                                      Pair{at.x, at.y - 1}};
                for (const Pair& n : next)
                {
                    if (plain(n.x, n.y) == colour && !seen[n.x * 9 + n.y])
                    {
                        seen[n.x * 9 + n.y] = true;
                        open.push_back(n);
                    }
                }
            }
            if (size >= 3)
            {
                return Pair{column, row};
            }
        }
    }
    return std::nullopt;
}

SGameState LastState(const TestSupport::MessageRecorder& messages)
{
    return messages.Count<GB::GameStateUpdate>() > 0 ? messages.Last<GB::GameStateUpdate>().state
                                                     : SGameState{};
}

// Title, play, the map's start of the level, its banner gone and the board at rest; then the tap
// on a group.
E2E::CScriptedPlayer& PlayATurn(E2E::CScriptedPlayer& player, E2E::CRecordedRun& run,
                                std::shared_ptr<SSeen> seen)
{
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<LM::StartLevel>("StartLevel")
        .Watch<GB::InitializeBoard>("InitializeBoard")
        .Watch<GB::BoardReadyToPlay>("BoardReadyToPlay")
        .Watch<GB::RemovePattern>("RemovePattern")
        .Watch<GB::DiamondsEndedMoving>("DiamondsEndedMoving")
        .Watch<GB::GameStateUpdate>("GameStateUpdate")
        .Watch<SystemScreenSizeChange>("SystemScreenSizeChange")
        .Watch<GS::FinishedScroll>("FinishedScroll");
    player.OnStop(
        [&run, seen](E2E::CScriptedPlayer&)
        {
            const TestSupport::MessageRecorder& m = run.Messages();
            for (const GB::GameStateUpdate& update : m.All<GB::GameStateUpdate>())
            {
                seen->states.push_back(update.state);
            }
            seen->boards = m.Count<GB::InitializeBoard>();
            seen->removed = m.Count<GB::RemovePattern>();
            seen->sizeChanges = m.Count<SystemScreenSizeChange>();
        });
    return player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .PlayCurrentLevelFromMap()
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the level's banner closes", run.Disappeared(SCENE_LAUNCH_SWIPE_START_LEVEL))
        .WaitUntil("the board is ready to play", run.Sent<GB::BoardReadyToPlay>())
        .WaitUntil("the hero's entrance scroll ends", run.Sent<GS::FinishedScroll>())
        .WaitFrames(30)
        .Do("keep the counters before the turn",
            [&run, seen](E2E::CScriptedPlayer&) { seen->beforeTap = LastState(run.Messages()); })
        .TapCell([&run] { return AGroupCell(run.Messages()); }, 600)
        .WaitUntil("the group goes", run.Sent<GB::RemovePattern>(), 120)
        .WaitFrames(kMidTurnFrames)
        .Do("keep the counters mid-turn",
            [&run, seen](E2E::CScriptedPlayer&)
            {
                const TestSupport::MessageRecorder& m = run.Messages();
                seen->atResize = LastState(m);
                seen->statesAtResize = m.Count<GB::GameStateUpdate>();
                seen->boardsAtResize = m.Count<GB::InitializeBoard>();
                seen->removedAtResize = m.Count<GB::RemovePattern>();
                EXPECT_EQ(m.Count<GB::DiamondsEndedMoving>(), 0) << "the turn is still under way";
            });
}

// The board has been at rest for half a second: the turn's falls have ended, and the hint that
// comes a second after them has not shown yet (a resize puts its clock back).
E2E::Condition AtRest(const E2E::CRecordedRun& run)
{
    auto stops = std::make_shared<int>(0);
    auto since = std::make_shared<int>(0);
    return [&run, stops, since](E2E::CScriptedPlayer& p)
    {
        const TestSupport::MessageRecorder& m = run.Messages();
        const int now = m.Count<GB::DiamondsEndedMoving>() + m.Count<GB::GameStateUpdate>();
        if (m.Count<GB::DiamondsEndedMoving>() == 0 || now != *stops)
        {
            *stops = now;
            *since = p.Frame();
            return false;
        }
        return p.Frame() - *since >= 30;
    };
}

// The view takes the size mid-turn and its first size again a few frames later, while the items
// still fall; the turn then comes to rest at 1024x768. Every size request draws a frame at once,
// as the platform does, and so does a request for the size the view has: the run that asks for
// its own size twice draws as many frames as a resized one, so the rules draw the same random
// numbers and the turn must end on the same picture.
E2E::CScriptedPlayer& ResizeMidTurn(E2E::CScriptedPlayer& player, const E2E::CRecordedRun& run, int width,
                                    int height, const std::string& name)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    player.Resize(width, height).WaitFrames(4);
    if (width != 1024 || height != 768)
    {
        player.Screenshot("resize_mid_turn_" + size);
    }
    return player.Resize(1024, 768)
        .Do("the turn is still under way",
            [&run](E2E::CScriptedPlayer&) { EXPECT_EQ(run.Messages().Count<GB::DiamondsEndedMoving>(), 0); })
        .WaitUntil("the turn's items come to rest", AtRest(run), 900)
        .Screenshot(name, {}, "resize_turn_at_rest");
}

// A resize is no move: the counters change only with the turn, the board is not built again and
// no group goes but the tapped one.
void ExpectNoJump(const SSeen& seen, int sizeChanges)
{
    EXPECT_EQ(seen.sizeChanges, sizeChanges);
    ASSERT_FALSE(seen.states.empty());
    EXPECT_EQ(seen.states.back().movesLeft + 1, seen.beforeTap.movesLeft) << "the tap took one move";
    EXPECT_GT(seen.states.back().score, seen.beforeTap.score);
    EXPECT_EQ(seen.boards, seen.boardsAtResize) << "the board was built again";
    EXPECT_EQ(seen.removed, seen.removedAtResize);
    EXPECT_EQ(seen.removed, 1);
}

// One size the view takes mid-turn; the view's own size is the run every other one is held to.
struct SSize
{
    const char* name;
    int width;
    int height;
};

void PrintTo(const SSize& size, std::ostream* out)
{
    *out << size.name;
}

class ResizingTheView : public ::testing::TestWithParam<SSize>
{
};

// The board's cells keep clear of the HUD's panels (the left panel and the booster strip in
// landscape, the top panel and the booster strip in portrait) and lie on the screen.
void ExpectTheBoardBesideTheHud(const E2E::CScriptedPlayer& player)
{
    const std::optional<Math::CVector2i> first = player.CellOnScreen(Pair{0, 0});
    const std::optional<Math::CVector2i> next = player.CellOnScreen(Pair{1, 1});
    const std::optional<Math::CVector2i> last = player.CellOnScreen(Pair{8, 8});
    ASSERT_TRUE(first && next && last);
    const int halfW = (next->x - first->x) / 2;
    const int halfH = (next->y - first->y) / 2;
    const std::array<int, 4> cells{first->x - halfW, first->y - halfH, last->x + halfW, last->y + halfH};
    const Math::CVector2i screen = player.App()->GetScreenSize();
    EXPECT_TRUE(cells[0] >= 0 && cells[1] >= 0 && cells[2] <= screen.x && cells[3] <= screen.y);
    const bool landscape = screen.x > screen.y;
    for (const char* panel : {landscape ? "left_panel" : "top_panel", "boosters_panel"})
    {
        const std::optional<std::array<int, 4>> box = player.BoxOnScreen(panel);
        ASSERT_TRUE(box) << panel;
        const bool apart = cells[2] <= (*box)[0] || (*box)[2] <= cells[0] || cells[3] <= (*box)[1] || (*box)[3] <= cells[1];
        EXPECT_TRUE(apart) << panel << " (" << (*box)[0] << ", " << (*box)[1] << ")-(" << (*box)[2] << ", " << (*box)[3]
                           << ") covers cells (" << cells[0] << ", " << cells[1] << ")-(" << cells[2] << ", " << cells[3]
                           << ") at " << screen.x << "x" << screen.y;
    }
}
} // namespace

// The view takes the size while the items fall and 1024x768 again before they land: the turn
// comes to rest on the picture of the turn with the view asked for its own size, and the board at
// rest at the size afterwards follows its layout (a wider window; portrait, the device turned).
TEST_P(ResizingTheView, MidTurnKeepsTheTurn)
{
    const SSize size = GetParam();
    const bool own = size.width == 1024 && size.height == 768;
    const std::string suffix = std::to_string(size.width) + "x" + std::to_string(size.height);
    TestSupport::CTempFolder folder(std::string("e2e_resize_") + size.name);
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    auto seen = std::make_shared<SSeen>();
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    ResizeMidTurn(PlayATurn(player, run, seen), run, size.width, size.height,
                  own ? std::string("resize_turn_at_rest") : "resize_turn_at_rest_back_from_" + suffix);
    if (!own)
    {
        player.Resize(size.width, size.height).WaitFrames(10).Screenshot("resize_at_rest_" + suffix);
    }
    player.Do("the board beside the HUD", [](E2E::CScriptedPlayer& p) { ExpectTheBoardBesideTheHud(p); });
    ASSERT_TRUE(player.Run()) << Joined(player.Failures());
    ExpectNoJump(*seen, own ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizingTheView,
                         ::testing::Values(SSize{"OwnSize", 1024, 768}, SSize{"WiderWindow", 1280, 720},
                                           SSize{"Window16x10", 1280, 800}, SSize{"Portrait", 768, 1024}),
                         [](const ::testing::TestParamInfo<SSize>& info) { return std::string(info.param.name); });
