// The board chain end to end: the real rules engine, board view, board scene, scroller, HUD and
// effects in the game application, played through the shell's input path from the title screen
// through the level map. The progress file in the run's state folder picks the level the map
// starts; a level of the test's own is the one after the packaged levels, found in the test's
// temporary folder, which is the working folder while the game runs (the locator looks there after
// the bundle). Each run saves its pictures under <build>/frames/game_e2e/ as board_<run>_<step>.png;
// the runs fix the seed of the random numbers, so the boards are the same every time and a few of
// the pictures are compared with references.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "datamodel/Pair.h"
#include "datamodel/ViewPorts.h"
#include "entities/cell/component/CellComponentRender.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/tunnel/component/TunnelComponentRender.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "platform/CHostEvents.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace GB = Game::Messages::GameBoard;
namespace GS = Game::Messages::GameBoardScroller;
namespace SD = Game::Messages::SceneDirector;

using E2E::CWorkingFolder;
using E2E::Joined;
using E2E::LevelAfterThePackagedOnes;
using E2E::LevelFile;

void SaveBoardFrame(E2E::CScriptedPlayer& player, const std::string& name)
{
    E2E::SaveFrame(player, "board_" + name);
}

// A room of the test's level file with its 81 cells, row by row from the top.
std::string Room(int row, bool begin, const std::vector<std::string>& cells)
{
    std::string matrix;
    for (const std::string& cell : cells)
    {
        matrix += (matrix.empty() ? "" : ",") + cell;
    }
    return "{\"row\": " + std::to_string(row) + ", \"column\": 0, \"isBeginRoom\": " + (begin ? "true" : "false") +
           ", \"isTreasureRoom\": false, \"usedColors\": [0, 1, 2, 3], \"roomRules\": [], \"columnRules\": [],"
           " \"boardMatrix\": [" +
           matrix + "], \"boardMatrixExtraParameters\": []}";
}

std::string Door(int row, bool entrance)
{
    return "{\"row\": " + std::to_string(row) + ", \"column\": 0, \"positionInRoom\": 4, \"isEntrance\": " +
           (entrance ? "true" : "false") +
           ", \"colorLocked\": {}, \"numberOfAccessibleObjectsToLeft\": 0, \"numberOfAccessibleObjectsToRight\": 0,"
           " \"numberOfAccessibleObjectsToDown\": 0}";
}

std::string Level(int moves, const std::vector<std::string>& rooms, const std::vector<std::string>& doors)
{
    auto list = [](const std::vector<std::string>& items)
    {
        std::string text;
        for (const std::string& item : items)
        {
            text += (text.empty() ? "" : ",") + item;
        }
        return text;
    };
    return "{\"level\": {\"id\": 1, \"version\": 1, \"columns\": 9, \"rows\": 9, \"initialMoves\": " +
           std::to_string(moves) +
           ", \"randomVariableSeed\": 0, \"orbType\": \"colorBomb\", \"diamondsToFillOrb\": 100,"
           " \"gameMode\": {\"type\": \"reachTargetScore\", \"objectRequirements\": 0},"
           " \"existences\": {\"hasExplode\": false, \"hasIndestructibleBigRock\": false, \"hasToken\": false,"
           " \"hasDestructibleBigRock\": false, \"hasFrozenJewel\": false, \"hasDoorActivator\": false,"
           " \"hasPassingBigRock\": false, \"hasColoredExit\": false, \"hasMultiClearRock\": false},"
           " \"starLevelDef\": {\"oneStarScore\": 100000, \"twoStarScore\": 200000, \"threeStarScore\": 300000},"
           " \"defaultRoomParameters\": {\"row\": 0, \"column\": 0, \"isBeginRoom\": false, \"isTreasureRoom\": false,"
           " \"usedColors\": [0, 1, 2, 3],"
           " \"roomRules\": [{\"type\": \"DiamondColorRule\", \"fixed\": false, \"colors\": 4, \"fixedColors\": []}],"
           " \"columnRules\": [], \"boardMatrix\": [],"
           " \"boardMatrixExtraParameters\": []},"
           " \"roomsParameters\": [" +
           list(rooms) + "], \"doorsParameters\": [" + list(doors) + "]}}";
}

// From the title screen through the level map to the board of the current level, once the level's
// first room is ready to play.
void PlayFromTitle(E2E::CScriptedPlayer& player, E2E::CRecordedRun& run, bool waitForTheBanner = true)
{
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<GB::BoardInitialized>("BoardInitialized")
        .Watch<GB::BoardReadyToPlay>("BoardReadyToPlay")
        .Watch<GB::RemovePattern>("RemovePattern")
        .Watch<GB::TrySelectPattern>("TrySelectPattern")
        .Watch<GB::PatternIndicator>("PatternIndicator")
        .Watch<GB::SelectPattern>("SelectPattern")
        .Watch<GB::SetupPatternIndicator>("SetupPatternIndicator")
        .Watch<GB::GateOpened>("GateOpened")
        .Watch<GB::StartBoardToBoardScrollTransition>("StartBoardToBoardScrollTransition")
        .Watch<GB::BoardScrollStopped>("BoardScrollStopped")
        .Watch<GB::DiamondsEndedMoving>("DiamondsEndedMoving")
        .Watch<GS::StartScroll>("StartScroll")
        .Watch<GS::ScrollNotification>("ScrollNotification")
        .Watch<GS::FinishedScroll>("FinishedScroll");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .PlayCurrentLevelFromMap()
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the first room is ready to play", run.Sent<GB::BoardReadyToPlay>());
    if (waitForTheBanner)
    {
        // The level's banner takes the taps while it shows.
        player.WaitUntil("the level's banner closes", run.Disappeared(SCENE_LAUNCH_SWIPE_START_LEVEL));
    }
}

std::string CellsText(const std::vector<Pair>& cells)
{
    std::string text;
    for (const Pair& cell : cells)
    {
        char one[32];
        std::snprintf(one, sizeof(one), "(%d,%d)", cell.x, cell.y);
        text += one;
    }
    return text;
}

// Waits for a hint of three cells or more among the PatternIndicator messages after the first
// `from` of them, and keeps its cells and the frame it came.
E2E::Condition AHint(const E2E::CRecordedRun& run, std::shared_ptr<int> from,
                     std::shared_ptr<std::vector<Pair>> cells, std::shared_ptr<int> at)
{
    return [=, &run](E2E::CScriptedPlayer& p)
    {
        const auto& hints = run.Messages().All<GB::PatternIndicator>();
        for (std::size_t i = static_cast<std::size_t>(*from); i < hints.size(); ++i)
        {
            if (hints[i].cells.size() >= 3)
            {
                cells->assign(hints[i].cells.begin(), hints[i].cells.end());
                *at = p.Frame();
                return true;
            }
        }
        return false;
    };
}

// The hint requests (SelectPattern -1, -1) the controller has sent.
int HintRequests(const E2E::CRecordedRun& run)
{
    int requests = 0;
    for (const GB::SelectPattern& select : run.Messages().All<GB::SelectPattern>())
    {
        requests += select.IsHintRequest() ? 1 : 0;
    }
    return requests;
}

// Two rooms, one below the other, joined by a door in column 4. The first room's column 4 has no
// earth but at row 4, where a diamond sits between two of its colour: the water from the entrance
// stands on it until the group is removed, then runs down to the exit.
std::string TwoRoomLevel()
{
    const std::vector<std::string> firstRoom = [] {
        std::vector<std::string> cells(81, "[]");
        for (int row = 0; row < 9; ++row)
        {
            cells[row * 9 + 4] = "[null, 0]";
        }
        for (int column = 3; column <= 5; ++column)
        {
            cells[4 * 9 + column] = "[0, 1]";
        }
        return cells;
    }();
    const std::vector<std::string> secondRoom(81, "[]");
    return Level(20, {Room(0, true, firstRoom), Room(1, false, secondRoom)}, {Door(-5, true), Door(5, false)});
}
} // namespace

// A two-room level through its door: one tap on the group over the first room's only earth in the
// water's way lets the water run to the exit; the exit opens, the board's items leave through it,
// the tunnel is drilled while the camera and the background slide down, and room 2's items walk in.
TEST(PlayingTheBoard, TwoRoomsThroughTheExitAndTheTunnel)
{
    TestSupport::CTempFolder folder("e2e_board_two_rooms");
    const int level = LevelAfterThePackagedOnes();
    folder.Write(LevelFile(level), TwoRoomLevel());
    folder.Write("state/home/progress.json", E2E::ProgressBefore(level));
    folder.Write(E2E::kEpisodeFile, E2E::EpisodesOpenedTo(level));
    ASSERT_FALSE(HasFailure());
    CWorkingFolder working(folder.Path());
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    PlayFromTitle(player, run);
    auto scrollNotes = std::make_shared<int>(0);
    player.WaitFrames(30)
        .Do("save the first room", [](E2E::CScriptedPlayer& p) { SaveBoardFrame(p, "two_rooms_0_room1"); })
        .TapCell(4, 4)
        .WaitUntil("the group goes", run.Sent<GB::RemovePattern>())
        .WaitUntil("the exit opens", run.Sent<GB::GateOpened>())
        .WaitUntil("the next room and the copy of the one left are built", run.Sent<GB::BoardInitialized>(3))
        .WaitFrames(40)
        .Do("save the items leaving", [](E2E::CScriptedPlayer& p) { SaveBoardFrame(p, "two_rooms_1_exit"); })
        .WaitUntil("the room scroll starts",
                   [=, &run](E2E::CScriptedPlayer&)
                   {
                       *scrollNotes = run.Messages().Count<GS::ScrollNotification>();
                       return run.Messages().Count<GS::StartScroll>() > 0;
                   })
        .WaitFrames(45)
        .Screenshot("board_two_rooms_2_tunnel")
        .Do("the background slides with the board",
            [](E2E::CScriptedPlayer&)
            {
                auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
                const Math::CVector3f background = render->GetCameraTranslation(Game::ViewPorts::kBackgroundViewportLayer);
                EXPECT_GT(background.y, 0.0f) << "the background slides with the board";
                EXPECT_FLOAT_EQ(background.y,
                                render->GetCameraTranslation(Game::ViewPorts::kGameViewPort).y);
            })
        .WaitUntil("the scroll ends", run.Sent<GS::FinishedScroll>())
        .Do("the tunnel has drilled to the entrance",
            [=, &run](E2E::CScriptedPlayer&)
            {
                // The forty steps and the board scene's two points: the tunnel's last explosion, at
                // the entrance, takes the 41st.
                EXPECT_EQ(run.Messages().Count<GS::ScrollNotification>() - *scrollNotes, 42);
                int drilling = 0;
                for (const Engine::Framework::IEntity& entity : Engine::Framework::EntityManager::Get()->GetEntities())
                {
                    auto* tunnel = dynamic_cast<TunnelComponentRender*>(entity.GetComponentRender().GetImplementation());
                    drilling += tunnel != nullptr && tunnel->GetState() == TunnelComponentRender::Drilling ? 1 : 0;
                }
                EXPECT_EQ(drilling, 0) << "a tunnel that missed its end explosion still drills";
            })
        .WaitUntil("the scroll stops", run.Sent<GB::BoardScrollStopped>())
        .WaitUntil("room 2 is ready to play",
                   [&run](E2E::CScriptedPlayer&)
                   {
                       const auto& ready = run.Messages().All<GB::BoardReadyToPlay>();
                       return ready.size() >= 2 && !ready.back().beginRoom;
                   })
        .WaitFrames(20)
        .Screenshot("board_two_rooms_3_room2")
        .Do("room 2 is played where room 1 was",
            [&run](E2E::CScriptedPlayer& p)
            {
                const TestSupport::MessageRecorder& m = run.Messages();
                EXPECT_EQ(m.Count<GB::BoardInitialized>(), 3) << "the first room, then the next and its copy of the first";
                EXPECT_EQ(m.Count<GB::StartBoardToBoardScrollTransition>(), 1);
                ASSERT_FALSE(m.All<GS::FinishedScroll>().empty());
                EXPECT_GT(m.All<GS::FinishedScroll>().back().y, 0.0f) << "the camera moves down to the room below";
                EXPECT_TRUE(p.CellOnScreen(Pair{4, 4}).has_value()) << "room 2 stands where room 1 was";
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << run.Report();
}

// A level without tutorial or hero entrance: a second after the first room is ready the board shows
// a hint, a group of three or more; a tap on one of its cells removes the group, the items above
// fall and new ones drop in. A second after the tap the hint is asked for once more: answered when
// the board is at rest by then, else dropped by the board and not asked again every second.
TEST(PlayingTheBoard, ATapOnAHintedGroupAndOneMoreHintRequestAfterIt)
{
    constexpr int kLevel = 63; // one room, score mode, no tutorial and no hero entrance
    TestSupport::CTempFolder folder("e2e_board_hint_tap");
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    ASSERT_FALSE(HasFailure());
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    PlayFromTitle(player, run, false);
    auto hintsBefore = std::make_shared<int>(0);
    auto hint = std::make_shared<std::vector<Pair>>();
    auto hintAt = std::make_shared<int>(0);
    auto removed = std::make_shared<int>(0);
    auto stopped = std::make_shared<int>(0);
    auto restAt = std::make_shared<int>(0);
    auto tapAt = std::make_shared<int>(0);
    auto requestsAtRest = std::make_shared<int>(0);
    player.Do("note when the room is ready", [=](E2E::CScriptedPlayer& p) { *restAt = p.Frame(); })
        .WaitUntil("a hint shows", AHint(run, hintsBefore, hint, hintAt), 300)
        // The room is ready under the level's banner, which takes the taps while it shows.
        .WaitUntil("the level's banner closes", run.Disappeared(SCENE_LAUNCH_SWIPE_START_LEVEL))
        .WaitFrames(80) // the banner's closing clip is over
        .Screenshot("board_hint_1_shown")
        .Do("the hint came a second after the room was ready",
            [=, &run](E2E::CScriptedPlayer&)
            {
                std::printf("hint %s %d frames after the room was ready\n", CellsText(*hint).c_str(),
                            *hintAt - *restAt);
                EXPECT_GE(*hintAt - *restAt, 55) << "the hint waits a second without a touch";
                *removed = run.Messages().Count<GB::RemovePattern>();
                *stopped = run.Messages().Count<GB::DiamondsEndedMoving>();
            })
        .TapCell([=]() -> std::optional<Pair> { return hint->front(); }, 60)
        .WaitUntil("the group goes",
                   [=, &run](E2E::CScriptedPlayer& p)
                   {
                       *tapAt = p.Frame();
                       return run.Messages().Count<GB::RemovePattern>() > *removed;
                   })
        .WaitFrames(12)
        .Do("save the fall", [](E2E::CScriptedPlayer& p) { SaveBoardFrame(p, "hint_2_falling"); })
        .WaitUntil("the items come to rest",
                   [=, &run](E2E::CScriptedPlayer& p)
                   {
                       if (run.Messages().Count<GB::DiamondsEndedMoving>() <= *stopped)
                       {
                           return false;
                       }
                       *restAt = p.Frame();
                       *hintsBefore = run.Messages().Count<GB::PatternIndicator>();
                       *requestsAtRest = HintRequests(run);
                       return true;
                   })
        .Do("save the board at rest",
            [=, &run](E2E::CScriptedPlayer& p)
            {
                SaveBoardFrame(p, "hint_3_at_rest");
                const GB::RemovePattern& last = run.Messages().Last<GB::RemovePattern>();
                EXPECT_EQ(last.column, hint->front().x);
                EXPECT_EQ(last.row, hint->front().y);
            })
        .WaitFrames(180)
        .Do("one more hint was asked for, and only one",
            [=, &run](E2E::CScriptedPlayer& p)
            {
                // In the three seconds since the board came to rest, at most the one request of the
                // idle second after the tap; one the board dropped is not asked again every second.
                EXPECT_LE(HintRequests(run) - *requestsAtRest, 1);
                if (AHint(run, hintsBefore, std::make_shared<std::vector<Pair>>(), std::make_shared<int>(0))(p))
                {
                    SaveBoardFrame(p, "hint_4_next");
                }
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << run.Report();
}
