// The board chain end to end: the real rules engine, board view, board scene, scroller, HUD and
// effects in the game application, played through the shell's input path from the title screen
// through the level map. The progress file in the run's state folder picks the level the map
// starts; a level of the test's own is the one after the packaged levels, found in the test's
// temporary folder, which is the working folder while the game runs (the locator looks there after
// the bundle). Each run saves its pictures under <build>/frames/game_e2e/ as board_<run>_<step>.png;
// the runs fix the seed of the random numbers, so the boards are the same every time and a few of
// the pictures are compared with references.

#include "ScriptedPlayer.h"

#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "application/QRAApplication.h"
#include "datamodel/Pair.h"
#include "datamodel/ViewPorts.h"
#include "entities/cell/component/CellComponentRender.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "entities/tunnel/component/TunnelComponentRender.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "platform/CHostEvents.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace GB = Game::Messages::GameBoard;
namespace GS = Game::Messages::GameBoardScroller;
namespace SD = Game::Messages::SceneDirector;

std::unique_ptr<TestSupport::MessageRecorder> gMessages;
// The last messages of the run, for a failure's report.
std::string gSeen;
TestSupport::MessageRecorder& Messages()
{
    return *gMessages;
}

using E2E::CWorkingFolder;
using E2E::Joined;
using E2E::LevelAfterThePackagedOnes;
using E2E::LevelFile;

// The failures, and the game's last log lines to show where it stood.
std::string Report(const E2E::CScriptedPlayer& player)
{
    std::string text = Joined(player.Failures());
    text += gSeen;
    const std::vector<CLogCapture::SLine> lines = player.Log().Lines();
    for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
    {
        text += "  log: " + lines[i].message + "\n";
    }
    return text;
}

void SaveFrame(E2E::CScriptedPlayer& player, const std::string& name)
{
    EXPECT_TRUE(E2E::WriteFrame(player, "board_" + name)) << name;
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

void WatchBoard(E2E::CScriptedPlayer& p)
{
    gMessages = std::make_unique<TestSupport::MessageRecorder>(p.App()->GetMessageManager());
    TestSupport::MessageRecorder& m = *gMessages;
    m.Watch<SD::WillAppear>("WillAppear");
    m.Watch<SD::WillDisappear>("WillDisappear");
    m.Watch<GB::BoardInitialized>("BoardInitialized");
    m.Watch<GB::BoardReadyToPlay>("BoardReadyToPlay");
    m.Watch<GB::RemovePattern>("RemovePattern");
    m.Watch<GB::TrySelectPattern>("TrySelectPattern");
    m.Watch<GB::PatternIndicator>("PatternIndicator");
    m.Watch<GB::SelectPattern>("SelectPattern");
    m.Watch<GB::SetupPatternIndicator>("SetupPatternIndicator");
    m.Watch<GB::GateOpened>("GateOpened");
    m.Watch<GB::StartBoardToBoardScrollTransition>("StartBoardToBoardScrollTransition");
    m.Watch<GB::BoardScrollStopped>("BoardScrollStopped");
    m.Watch<GB::DiamondsEndedMoving>("DiamondsEndedMoving");
    m.Watch<GS::StartScroll>("StartScroll");
    m.Watch<GS::ScrollNotification>("ScrollNotification");
    m.Watch<GS::FinishedScroll>("FinishedScroll");
}

// From the title screen through the level map to the board of the current level, once the level's
// first room is ready to play.
void PlayFromTitle(E2E::CScriptedPlayer& player)
{
    player.OnStart(WatchBoard).OnStop(
        [](E2E::CScriptedPlayer&)
        {
            std::string seen;
            for (const std::string& name : Messages().Order())
            {
                seen += name + " ";
            }
            gSeen = "messages: " + seen.substr(seen.size() > 3000 ? seen.size() - 3000 : 0) + "\n";
            gMessages.reset();
        });
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the first room is ready to play",
                   [](E2E::CScriptedPlayer&) { return Messages().Count<GB::BoardReadyToPlay>() > 0; });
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
std::function<bool(E2E::CScriptedPlayer&)> AHint(std::shared_ptr<int> from, std::shared_ptr<std::vector<Pair>> cells,
                                                 std::shared_ptr<int> at)
{
    return [=](E2E::CScriptedPlayer& p)
    {
        const auto& hints = Messages().All<GB::PatternIndicator>();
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
    ASSERT_FALSE(HasFailure());
    CWorkingFolder working(folder.Path());
    E2E::CScriptedPlayer player(folder.Path() + "state");
    PlayFromTitle(player);
    auto scrollNotes = std::make_shared<int>(0);
    player.WaitFrames(30)
        .Do("save the first room", [](E2E::CScriptedPlayer& p) { SaveFrame(p, "two_rooms_0_room1"); })
        .TapCell(4, 4)
        .WaitUntil("the group goes", [](E2E::CScriptedPlayer&) { return Messages().Count<GB::RemovePattern>() > 0; })
        .WaitUntil("the exit opens", [](E2E::CScriptedPlayer&) { return Messages().Count<GB::GateOpened>() > 0; })
        .WaitUntil("the next room and the copy of the one left are built",
                   [](E2E::CScriptedPlayer&) { return Messages().Count<GB::BoardInitialized>() >= 3; })
        .WaitFrames(40)
        .Do("save the items leaving", [](E2E::CScriptedPlayer& p) { SaveFrame(p, "two_rooms_1_exit"); })
        .WaitUntil("the room scroll starts",
                   [=](E2E::CScriptedPlayer&)
                   {
                       *scrollNotes = Messages().Count<GS::ScrollNotification>();
                       return Messages().Count<GS::StartScroll>() > 0;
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
        .WaitUntil("the scroll ends", [](E2E::CScriptedPlayer&) { return Messages().Count<GS::FinishedScroll>() > 0; })
        .Do("the tunnel has drilled to the entrance",
            [=](E2E::CScriptedPlayer&)
            {
                // The forty steps and the board scene's two points: the tunnel's last explosion, at
                // the entrance, takes the 41st.
                EXPECT_EQ(Messages().Count<GS::ScrollNotification>() - *scrollNotes, 42);
                int drilling = 0;
                for (const Engine::Framework::IEntity& entity : Engine::Framework::EntityManager::Get()->GetEntities())
                {
                    auto* tunnel = dynamic_cast<TunnelComponentRender*>(entity.GetComponentRender().GetImplementation());
                    drilling += tunnel != nullptr && tunnel->GetState() == TunnelComponentRender::Drilling ? 1 : 0;
                }
                EXPECT_EQ(drilling, 0) << "a tunnel that missed its end explosion still drills";
            })
        .WaitUntil("the scroll stops", [](E2E::CScriptedPlayer&) { return Messages().Count<GB::BoardScrollStopped>() > 0; })
        .WaitUntil("room 2 is ready to play",
                   [](E2E::CScriptedPlayer&)
                   {
                       const auto& ready = Messages().All<GB::BoardReadyToPlay>();
                       return ready.size() >= 2 && !ready.back().beginRoom;
                   })
        .WaitFrames(20)
        .Screenshot("board_two_rooms_3_room2")
        .Do("room 2 is played where room 1 was",
            [](E2E::CScriptedPlayer& p)
            {
                TestSupport::MessageRecorder& m = Messages();
                EXPECT_EQ(m.Count<GB::BoardInitialized>(), 3) << "the first room, then the next and its copy of the first";
                EXPECT_EQ(m.Count<GB::StartBoardToBoardScrollTransition>(), 1);
                ASSERT_FALSE(m.All<GS::FinishedScroll>().empty());
                EXPECT_GT(m.All<GS::FinishedScroll>().back().y, 0.0f) << "the camera moves down to the room below";
                EXPECT_TRUE(p.CellOnScreen(Pair{4, 4}).has_value()) << "room 2 stands where room 1 was";
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Report(player);
}

// A level without tutorial or hero entrance: a second after the first room is ready the board shows
// a hint, a group of three or more; a tap on one of its cells removes the group, the items above
// fall and new ones drop in; a second after the tap, once they are at rest, the next hint shows.
TEST(PlayingTheBoard, ATapOnAHintedGroupAndTheNextHintOnceTheBoardIsAtRest)
{
    constexpr int kLevel = 63; // one room, score mode, no tutorial and no hero entrance
    TestSupport::CTempFolder folder("e2e_board_hint_tap");
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    ASSERT_FALSE(HasFailure());
    E2E::CScriptedPlayer player(folder.Path() + "state");
    PlayFromTitle(player);
    auto hintsBefore = std::make_shared<int>(0);
    auto hint = std::make_shared<std::vector<Pair>>();
    auto hintAt = std::make_shared<int>(0);
    auto removed = std::make_shared<int>(0);
    auto stopped = std::make_shared<int>(0);
    auto restAt = std::make_shared<int>(0);
    auto tapAt = std::make_shared<int>(0);
    player.Do("note when the room is ready", [=](E2E::CScriptedPlayer& p) { *restAt = p.Frame(); })
        .WaitUntil("a hint shows", AHint(hintsBefore, hint, hintAt), 300)
        .WaitFrames(20)
        .Screenshot("board_hint_1_shown")
        .Do("the hint came a second after the room was ready",
            [=](E2E::CScriptedPlayer&)
            {
                std::printf("hint %s %d frames after the room was ready\n", CellsText(*hint).c_str(),
                            *hintAt - *restAt);
                EXPECT_GE(*hintAt - *restAt, 55) << "the hint waits a second without a touch";
                *removed = Messages().Count<GB::RemovePattern>();
                *stopped = Messages().Count<GB::DiamondsEndedMoving>();
            })
        .TapCell([=]() -> std::optional<Pair> { return hint->front(); }, 60)
        .WaitUntil("the group goes",
                   [=](E2E::CScriptedPlayer& p)
                   {
                       *tapAt = p.Frame();
                       return Messages().Count<GB::RemovePattern>() > *removed;
                   })
        .WaitFrames(12)
        .Do("save the fall", [](E2E::CScriptedPlayer& p) { SaveFrame(p, "hint_2_falling"); })
        .WaitUntil("the items come to rest",
                   [=](E2E::CScriptedPlayer& p)
                   {
                       if (Messages().Count<GB::DiamondsEndedMoving>() <= *stopped)
                       {
                           return false;
                       }
                       *restAt = p.Frame();
                       *hintsBefore = Messages().Count<GB::PatternIndicator>();
                       return true;
                   })
        .Do("save the board at rest",
            [=](E2E::CScriptedPlayer& p)
            {
                SaveFrame(p, "hint_3_at_rest");
                const GB::RemovePattern& last = Messages().Last<GB::RemovePattern>();
                EXPECT_EQ(last.column, hint->front().x);
                EXPECT_EQ(last.row, hint->front().y);
            })
        .WaitUntil("the next hint shows", AHint(hintsBefore, hint, hintAt), 300)
        .WaitFrames(20)
        .Do("save the next hint",
            [=](E2E::CScriptedPlayer& p)
            {
                SaveFrame(p, "hint_4_next");
                std::printf("hint %s %d frames after the tap, %d after the board came to rest\n",
                            CellsText(*hint).c_str(), *hintAt - *tapAt, *hintAt - *restAt);
                EXPECT_GE(*hintAt - *tapAt, 55) << "the hint waits a second without a touch";
                EXPECT_LE(*hintAt - *restAt, 65) << "a second's wait that ends while the board moves is asked again";
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Report(player);
}
