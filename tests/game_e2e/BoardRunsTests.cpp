// The board chain end to end: the real rules engine, board view, board scene, scroller, HUD and
// effects in the game application, played through the shell's input path. A level of the test's
// own stands in for the title's level 1 through the debug parameter "load_level_data_from_file"
// (debug builds only); its file and the debug parameters are found in the test's temporary folder,
// which is the working folder while the game runs (the locator looks there after the bundle).
// Each run saves its pictures under <build>/frames/game_e2e/ as board_<run>_<step>.png, without
// reference pictures (the diamonds' colours are random).

#include "ScriptedPlayer.h"

#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "application/QRAApplication.h"
#include "datamodel/ViewPorts.h"
#include "core/CSceneObject.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "platform/CHostEvents.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
namespace TM = Game::Messages::Tutorial;

std::unique_ptr<TestSupport::MessageRecorder> gMessages;
// The last messages of the run, for a failure's report.
std::string gSeen;
TestSupport::MessageRecorder& Messages()
{
    return *gMessages;
}

using E2E::Joined;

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

bool WriteFile(const std::string& path, const std::string& text)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    return !error && file.good();
}

// The working folder for the length of a run.
class CWorkingFolder
{
public:
    explicit CWorkingFolder(const std::string& folder) : mBefore(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CWorkingFolder() { std::filesystem::current_path(mBefore); }
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

private:
    std::filesystem::path mBefore;
};

// A level's rooms for the test's level file: each room a name for its cells.
std::string Room(int row, bool begin, const std::string& cell)
{
    std::string matrix;
    for (int i = 0; i < 81; ++i)
    {
        matrix += (i == 0 ? "" : ",") + cell;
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
           " \"usedColors\": [0, 1, 2, 3], \"roomRules\": [], \"columnRules\": [], \"boardMatrix\": [],"
           " \"boardMatrixExtraParameters\": []},"
           " \"roomsParameters\": [" +
           list(rooms) + "], \"doorsParameters\": [" + list(doors) + "]}}";
}

// Screen positions of the board's cells, from the shown cell objects of the game's viewport: the
// outermost cell centres on the screen span the nine by nine grid.
struct SCellGrid
{
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    int found = 0;

    Math::CVector2i At(int column, int row) const
    {
        return Math::CVector2i(left + (right - left) * column / 8, top + (bottom - top) * row / 8);
    }
};

void Collect(CSceneObject* node, const CStringId& name, const Engine::Common::StringId& viewport, int width,
             int height, SCellGrid& grid)
{
    if (node == nullptr || node->GetVisibility() == CSceneObject::EVisibility_Never)
    {
        return;
    }
    if (node->GetName() == name)
    {
        // The cell's root holds its pieces, centred on it: its place is its world position.
        const Math::CMatrix4f& matrix = node->GetWorldMatrix();
        const Math::CVector3f world(matrix[12], matrix[13], matrix[14]);
        {
            const Math::CVector2i at = Engine::Framework::ZelvaneWrapper::RenderMng::Get()->WorldToScreen(world, viewport);
            if (at.x >= 0 && at.y >= 0 && at.x < width && at.y < height)
            {
                grid.left = std::min(grid.left, at.x);
                grid.right = std::max(grid.right, at.x);
                grid.top = std::min(grid.top, at.y);
                grid.bottom = std::max(grid.bottom, at.y);
                ++grid.found;
            }
        }
    }
    for (CSceneObject* child : node->GetChildren())
    {
        Collect(child, name, viewport, width, height, grid);
    }
}

std::optional<SCellGrid> CellGrid(const E2E::CScriptedPlayer& player)
{
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    if (render == nullptr || player.App() == nullptr)
    {
        return std::nullopt;
    }
    SCellGrid grid;
    const Engine::Common::SharedPtr<CSceneObject> root = render->GetRoot(Game::ViewPorts::kGameViewPort).lock();
    Collect(root.get(), CStringId("cell"), Game::ViewPorts::kGameViewPort, player.App()->GetScreenSize().x,
            player.App()->GetScreenSize().y, grid);
    if (grid.found < 81 || grid.right <= grid.left || grid.bottom <= grid.top)
    {
        return std::nullopt;
    }
    return grid;
}

// Presses on a board cell and lifts the finger three frames later.
std::function<bool(E2E::CScriptedPlayer&)> TapCell(std::function<std::optional<Pair>()> which)
{
    auto pressedAt = std::make_shared<int>(-1);
    auto where = std::make_shared<Math::CVector2i>();
    return [which, pressedAt, where](E2E::CScriptedPlayer& p)
    {
        if (*pressedAt < 0)
        {
            const std::optional<Pair> cell = which();
            const std::optional<SCellGrid> grid = CellGrid(p);
            if (!cell.has_value() || !grid.has_value())
            {
                return false;
            }
            *where = grid->At(cell->x, cell->y);
            *pressedAt = p.Frame();
            CHostEvents::PushMouseButton(true, where->x, where->y);
            return false;
        }
        if (p.Frame() - *pressedAt < 3)
        {
            return false;
        }
        CHostEvents::PushMouseButton(false, where->x, where->y);
        return true;
    };
}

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

bool Disappeared(ESceneState state)
{
    for (const SD::WillDisappear& gone : Messages().All<SD::WillDisappear>())
    {
        if (gone.state == state)
        {
            return true;
        }
    }
    return false;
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
    m.Watch<GB::EndLevelMovement>("EndLevelMovement");
    m.Watch<GB::StartLevelMovement>("StartLevelMovement");
    m.Watch<GB::CreateTunnel>("CreateTunnel");
    m.Watch<GB::StartBoardToBoardScrollTransition>("StartBoardToBoardScrollTransition");
    m.Watch<GB::BoardScrollStopped>("BoardScrollStopped");
    m.Watch<GB::DiamondsEndedMoving>("DiamondsEndedMoving");
    m.Watch<GB::WaterFinishedMoving>("WaterFinishedMoving");
    m.Watch<GS::StartScroll>("StartScroll");
    m.Watch<GS::FinishedScroll>("FinishedScroll");
    m.Watch<TM::TryStartTutorial>("TryStartTutorial");
    m.Watch<TM::TutorialExit>("TutorialExit");
    m.Watch<TM::ResetTutorial>("ResetTutorial");
}

// Title, play, the hero's entrance and level 1's tutorial: a tap anywhere moves it on to its
// highlighted cell, whose tap reaches the board and closes it.
void PlayIntoTheBoard(E2E::CScriptedPlayer& player)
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
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the tutorial appears over the board",
                   [](E2E::CScriptedPlayer&) { return Appeared(SCENE_LAUNCH_TUTORIAL); })
        .WaitFrames(90)
        .TapAt(820, 180)
        .WaitUntil("the tutorial moves on to its cell",
                   [](E2E::CScriptedPlayer&) { return Messages().Count<TM::ResetTutorial>() > 0; })
        .WaitFrames(20)
        .Tap("mask")
        .WaitUntil("the tutorial closes",
                   [](E2E::CScriptedPlayer&) { return Disappeared(SCENE_LAUNCH_TUTORIAL); });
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
} // namespace

// A two-room level: the first room has no earth, so the water runs from the top entrance to the
// exit at the bottom at the first turn; the exit opens, the board's items leave through it, the
// tunnel grows, the camera and the background slide down and room 2's items walk in.
//
// Not running yet: the room of cells without ground (code 0) forms no group, so the board reports
// itself stuck at the start and the level ends; the first room needs cells the water passes that
// still hold diamonds.
TEST(PlayingTheBoard, DISABLED_TwoRoomsThroughTheExitAndTheTunnel)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the level file stands in for level 1 in debug builds only";
#endif
    TestSupport::CTempFolder folder("e2e_board_two_rooms");
    const std::string root = folder.Path();
    ASSERT_TRUE(WriteFile(root + "debug-parameters.json", "{\"load_level_data_from_file\": \"two_rooms.json\"}"));
    ASSERT_TRUE(WriteFile(root + "res_output/testinglevels/two_rooms.json",
                          Level(20, {Room(0, true, "[null, 0]"), Room(1, false, "[]")}, {Door(-5, true), Door(5, false)})));
    CWorkingFolder working(root);
    E2E::CScriptedPlayer player(root + "state");
    PlayIntoTheBoard(player);
    player
        .WaitUntil("the exit opens", [](E2E::CScriptedPlayer&) { return Messages().Count<GB::GateOpened>() > 0; })
        .WaitUntil("the items leave the room",
                   [](E2E::CScriptedPlayer&) { return Messages().Count<GB::EndLevelMovement>() > 0; })
        .WaitFrames(20)
        .Do("save the items leaving", [](E2E::CScriptedPlayer& p) { SaveFrame(p, "two_rooms_1_exit"); })
        .WaitUntil("the room scroll starts",
                   [](E2E::CScriptedPlayer&) { return Messages().Count<GB::StartBoardToBoardScrollTransition>() > 0; })
        .WaitFrames(25)
        .Do("save the tunnel mid-scroll", [](E2E::CScriptedPlayer& p) { SaveFrame(p, "two_rooms_2_tunnel"); })
        .WaitUntil("the scroll stops", [](E2E::CScriptedPlayer&) { return Messages().Count<GB::BoardScrollStopped>() > 0; })
        .WaitUntil("room 2 is ready to play",
                   [](E2E::CScriptedPlayer&)
                   {
                       const auto& ready = Messages().All<GB::BoardReadyToPlay>();
                       return ready.size() >= 2 && !ready.back().beginRoom;
                   })
        .WaitFrames(20)
        .Do("save room 2",
            [](E2E::CScriptedPlayer& p)
            {
                SaveFrame(p, "two_rooms_3_room2");
                TestSupport::MessageRecorder& m = Messages();
                EXPECT_GE(m.Count<GB::CreateTunnel>(), 1);
                EXPECT_GE(m.Count<GB::StartLevelMovement>(), 1);
                EXPECT_EQ(m.Count<GB::BoardInitialized>(), 2);
                EXPECT_EQ(m.Count<GB::StartBoardToBoardScrollTransition>(), 1);
                ASSERT_FALSE(m.All<GS::FinishedScroll>().empty());
                EXPECT_GT(m.All<GS::FinishedScroll>().back().y, 0.0f) << "the camera moves down to the room below";
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Report(player);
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

// Level 1 after its tutorial: the board shows a hint, a group of three or more; a tap on one of
// its cells removes the group, the items above fall and new ones drop in; once they are at rest and
// nobody touches the board for a second, the next hint shows.
//
// Not running yet: after level 1's tutorial has closed, the touch controller asks for no hint and
// a tap does not reach the rules (seen in most runs); where the input stays held is still open.
TEST(PlayingTheBoard, DISABLED_ATapOnAHintedGroupAndTheNextHintASecondAfterTheBoardIsAtRest)
{
    TestSupport::CTempFolder folder("e2e_board_hint_tap");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    PlayIntoTheBoard(player);
    auto hintsBefore = std::make_shared<int>(0);
    auto hint = std::make_shared<std::vector<Pair>>();
    auto hintAt = std::make_shared<int>(0);
    auto removed = std::make_shared<int>(0);
    auto stopped = std::make_shared<int>(0);
    auto restAt = std::make_shared<int>(0);
    player.Do("count the tutorial's indicators", [=](E2E::CScriptedPlayer&) { *hintsBefore = Messages().Count<GB::PatternIndicator>(); })
        .WaitUntil("a hint shows", AHint(hintsBefore, hint, hintAt), 300)
        .WaitFrames(20)
        .Do("save the hint",
            [=](E2E::CScriptedPlayer& p)
            {
                SaveFrame(p, "hint_1_shown");
                *removed = Messages().Count<GB::RemovePattern>();
                *stopped = Messages().Count<GB::DiamondsEndedMoving>();
            })
        .WaitUntil("tap the hinted group", TapCell([=]() -> std::optional<Pair> { return hint->front(); }), 60)
        .WaitUntil("the group goes", [=](E2E::CScriptedPlayer&) { return Messages().Count<GB::RemovePattern>() > *removed; })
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
                std::printf("hint %s %d frames after the board came to rest\n", CellsText(*hint).c_str(),
                            *hintAt - *restAt);
                EXPECT_GE(*hintAt - *restAt, 55) << "the hint waits a second without a touch";
                EXPECT_LE(*hintAt - *restAt, 150);
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Report(player);
}
