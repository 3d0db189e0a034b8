#include "core/CJsonFile.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "gametest/Levels.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Gate records compare and print field by field in the tests.
namespace Game::Messages::GameBoard
{
bool operator==(const SGateData& a, const SGateData& b)
{
    return a.side == b.side && a.kind == b.kind && a.lockColour == b.lockColour && a.lockCount == b.lockCount &&
           a.lockReason == b.lockReason && a.opened == b.opened && a.column == b.column && a.row == b.row;
}

void PrintTo(const SGateData& g, std::ostream* out)
{
    *out << "{side " << g.side << ", kind " << g.kind << ", colour " << g.lockColour << ", count " << g.lockCount
         << ", reason " << g.lockReason << ", opened " << g.opened << ", (" << g.column << ", " << g.row << ")}";
}
} // namespace Game::Messages::GameBoard

namespace
{
using namespace Game::DataModel;
using Engine::Common::Singleton;
using Game::Messages::SetupGameRules;
using Game::Messages::GameBoard::InitializeBoard;
using Game::Messages::GameBoard::SGateData;

constexpr int kNone = 0xFFFFFF;

// The rules of a room whose items are always blue, always carry a colour bomb and are always
// frozen when left to chance.
const char* const kBlueBombsFrozen =
    R"([{"type": "DiamondColorRule", "fixed": true, "colors": 1, "fixedColors": [{"color": 1, "percentage": 100}]},
        {"type": "PowerUpRule", "percentage": 100, "powerUpRuleParams": [{"type": 7, "percentage": 100}]},
        {"type": "FrozenJewelRule", "percentage": 100}])";

// A board matrix with the given cells ({column, row} -> cell array); the others are unset.
std::string Matrix(const std::map<std::pair<int, int>, std::string>& cells)
{
    int last = -1;
    for (const auto& [cell, text] : cells)
    {
        last = std::max(last, cell.second * 9 + cell.first);
    }
    std::string out = "[";
    for (int k = 0; k <= last; ++k)
    {
        const auto found = cells.find({k % 9, k / 9});
        out += (k > 0 ? "," : "") + (found != cells.end() ? found->second : std::string("[]"));
    }
    return out + "]";
}

std::string Room(int row, int column, const std::string& matrix, const std::string& rules = kBlueBombsFrozen,
                 const std::string& extra = "[]", bool treasure = false)
{
    return GameTest::RoomText{.row = row,
                              .column = column,
                              .begin = true,
                              .treasure = treasure,
                              .usedColors = "[1]",
                              .rules = rules,
                              .matrix = matrix,
                              .extra = extra}
        .Text();
}

// A door at (row, column) in tenths of a room, on the cell `position` of the edge.
std::string Door(int row, int column, int position, const std::string& lock = "{}")
{
    return R"({"row": )" + std::to_string(row) + R"(, "column": )" + std::to_string(column) +
           R"(, "positionInRoom": )" + std::to_string(position) +
           R"(, "isEntrance": false, "numberOfAccessibleObjectsToLeft": 0, "numberOfAccessibleObjectsToRight": 0,
               "numberOfAccessibleObjectsToDown": 0, "colorLocked": )" + lock + "}";
}

std::string Level(const std::vector<std::string>& rooms, const std::vector<std::string>& doors = {})
{
    GameTest::LevelText level;
    level.rooms = GameTest::Array(rooms);
    level.doors = GameTest::Array(doors);
    return level.Text();
}

class RoomBoardTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Singleton<DataModelManager*>::Inject(new DataModelManager())); }
    void TearDown() override { Singleton<DataModelManager*>::DestroySingleton(); }

    static LevelDefinition& Model() { return DataModelManager::Get()->GetLevelDefinition(); }
    static void Load(const std::string& text) { ASSERT_TRUE(DataModelManager::Get()->LoadFromJSONString(text.c_str())); }

    // Generates room (row, column), entered from the side, into fresh grids and board.
    void Generate(int row, int column, EGateLocalization entry = GATE_TOP)
    {
        rules.roomRow = row;
        rules.roomColumn = column;
        rules.entrySide = entry;
        grids.Reset();
        board = InitializeBoard();
        items.GenerateGameBoard(rules, grids, board);
    }

    const ECellData& Cell(int x, int y) const { return grids.cellData[x][y]; }
    const ECellStaticData& Static(int x, int y) const { return grids.cellStaticData[x][y]; }
    const InitializeBoard::CellData& Entry(int x, int y) const { return board.cells[x * 9 + y]; }

    SetupGameRules rules;
    StrategyGrids grids;
    InitializeBoard board;
    ItemsRandomManager items;
};

// Every ground code of the fixture's room leaves the blocker and the item its table row names.
TEST_F(RoomBoardTest, GroundCodesSetTheirBlockerAndKeepClearOrEmptyTheItem)
{
    Json::CJsonFile file(ZV_TEST_DATA_DIR "/ground-codes.json");
    const Json::CJsonNode* root = file.GetJson();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(Model().LoadFromJSONObject(root->GetObjectValue("level")));
    const Json::CJsonNode* table = root->GetObjectValue("groundCodes");
    ASSERT_NE(table, nullptr);

    rules.roomRow = 0;
    rules.roomColumn = 0;
    // Values generation must overwrite or keep: an emptied cell loses eggHit, a kept or cleared one
    // keeps it; the reserved value goes only where the table says.
    for (auto& column : grids.cellData)
    {
        for (ECellData& cell : column)
        {
            cell.eggHit = 1;
        }
    }
    for (auto& column : grids.cellStaticData)
    {
        for (ECellStaticData& cell : column)
        {
            cell.reserved = 5;
        }
    }
    items.GenerateGameBoard(rules, grids, board);

    const auto& rows = table->GetArrayElements();
    ASSERT_EQ(rows.GetSize(), 31);
    for (int k = 0; k < rows.GetSize(); ++k)
    {
        const int code = static_cast<int>(rows[k]->GetObjectValue("code")->GetInteger());
        const int blocker = static_cast<int>(rows[k]->GetObjectValue("blocker")->GetInteger());
        const std::string item = rows[k]->GetObjectValue("item")->GetString();
        const Json::CJsonNode* countdown = rows[k]->GetObjectValue("mudBombCountdown");
        const int x = k % 9;
        const int y = k / 9;
        SCOPED_TRACE("ground code " + std::to_string(code));
        const ECellData& cell = Cell(x, y);
        const ECellStaticData& ground = Static(x, y);

        EXPECT_EQ(ground.blockerType, blocker);
        ASSERT_TRUE(ground.blocker);
        EXPECT_EQ(ground.blocker->mType, blocker);
        EXPECT_EQ(ground.mudBombCountdown, countdown != nullptr ? static_cast<int>(countdown->GetInteger()) : 0);
        const bool kept = item.rfind("kept", 0) == 0;
        // A kept item is the drawn blue diamond with its drawn colour bomb and frozen layer; a
        // cleared or emptied cell gets neither draw.
        EXPECT_EQ(cell.colour, kept ? DIAMOND_BLUE : DIAMOND_NONE);
        EXPECT_EQ(cell.powerUp, kept ? POWERUP_COLOR_BOMB : POWERUP_NONE);
        EXPECT_EQ(cell.frozen, kept ? 1 : 0);
        EXPECT_EQ(cell.eggHit, item == "emptied" ? 0 : 1);
        const bool reservedReset = item == "emptied" || item == "kept, reserved reset";
        EXPECT_EQ(ground.reserved, reservedReset ? kNone : 5);
        EXPECT_EQ(cell.patternId, -1);
        EXPECT_EQ(cell.gateType, kNone);

        EXPECT_EQ(Entry(x, y).blocker, blocker);
        EXPECT_EQ(Entry(x, y).colour, cell.colour);
        EXPECT_EQ(Entry(x, y).powerUp, cell.powerUp);
        EXPECT_EQ(Entry(x, y).frozen, cell.frozen != 0);
        EXPECT_EQ(Entry(x, y).mudBombMoves, ground.mudBombCountdown);
    }
    // Cells the matrix leaves unset are earth with a drawn item.
    EXPECT_EQ(Static(8, 8).blockerType, BLOCKER_EARTH);
    EXPECT_EQ(Cell(8, 8).colour, DIAMOND_BLUE);
}

TEST_F(RoomBoardTest, ItemsTreasuresAndEggsOfTheCells)
{
    // File item 7 is "no item"; power-up 17 turns the cell into an egg with the prize drawn at load
    // (all of the weight on the first prize, horizontal).
    const std::string matrix = Matrix({
        {{0, 0}, "[2, 1, 0]"},          // a green diamond on earth over a buried collectable
        {{1, 0}, "[2, 1, 1]"},          // small treasure
        {{2, 0}, "[2, 1, 2]"},          // medium
        {{3, 0}, "[2, 1, 3]"},          // large
        {{4, 0}, "[2, 1, null, 3]"},    // no treasure; a predefined right line blast
        {{5, 0}, "[null, 1, null, 17]"}, // an egg of the level
        {{6, 0}, "[7]"},                 // no item
        {{7, 0}, "[5]"},                 // a totem over its gold half
        {{7, 1}, "[6]"},
        {{8, 0}, "[3, 8, null, 4, 1]"},  // a rock clears the colour; the matrix power-up and frost stay
        {{0, 1}, "[9, 20]"},             // the stored value of no item, on a freezer
        {{1, 1}, "[2, 1, 5]"},           // a treasure code that sets nothing
    });
    const std::string extra = R"([{"col": 5, "row": 0, "params": {"horizontal": 100}}])";
    // Every draw that can make an egg does, with the prize "up"; power-ups are never drawn.
    const std::string eggs =
        R"([{"type": "DiamondColorRule", "fixed": true, "colors": 1, "fixedColors": [{"color": 1, "percentage": 100}]},
            {"type": "PowerUpRule", "percentage": 100, "powerUpRuleParams": [{"type": 8, "percentage": 100}]}])";
    Load(Level({Room(0, 0, matrix, eggs, extra), Room(0, 1, matrix, eggs, extra, true)}));

    Generate(0, 0);
    const int treasures[] = {kNone, 0, 1, 2, kNone};
    for (int x = 0; x < 5; ++x)
    {
        EXPECT_EQ(Static(x, 0).treasure, treasures[x]) << x;
        EXPECT_EQ(Static(x, 0).hasCollectable, x == 0 ? 1 : 0) << x;
        EXPECT_EQ(Entry(x, 0).hasTreasure, treasures[x] != kNone) << x;
        EXPECT_EQ(Entry(x, 0).hasBuriedCollectable, x == 0) << x;
        EXPECT_EQ(Cell(x, 0).colour, x < 4 ? DIAMOND_MYSTERY_EGG : DIAMOND_GREEN) << x;
    }
    // A predefined power-up keeps its diamond; any other cell becomes an egg by the room's rule.
    EXPECT_EQ(Cell(0, 0).mysteryEggPrise, PRISE_UP);
    EXPECT_EQ(Cell(4, 0).powerUp, POWERUP_LINE_BLAST_RIGHT);
    EXPECT_EQ(Cell(5, 0).colour, DIAMOND_MYSTERY_EGG);
    EXPECT_EQ(Cell(5, 0).mysteryEggPrise, PRISE_HORIZONTAL);
    EXPECT_EQ(Cell(4, 4).colour, DIAMOND_MYSTERY_EGG);
    EXPECT_EQ(Cell(4, 4).mysteryEggPrise, PRISE_UP);
    // The cell without an item may still take an egg; the totem halves never do, and the lower one
    // is sent as none so the view draws the totem from its upper cell.
    EXPECT_EQ(Cell(6, 0).colour, DIAMOND_MYSTERY_EGG);
    EXPECT_EQ(Cell(7, 0).colour, DIAMOND_TOTEM);
    EXPECT_EQ(Cell(7, 1).colour, DIAMOND_GOLD_TOTEM);
    EXPECT_EQ(Entry(7, 0).colour, DIAMOND_TOTEM);
    EXPECT_EQ(Entry(7, 1).colour, DIAMOND_NONE);
    EXPECT_EQ(Cell(8, 0).colour, DIAMOND_NONE);
    EXPECT_EQ(Cell(8, 0).powerUp, POWERUP_LINE_BLAST_X2_HORIZONTAL);
    EXPECT_EQ(Cell(8, 0).frozen, 1);

    // A treasure room draws colours only: no eggs, no power-ups, no frozen jewels; the predefined
    // egg, the empty cell and the treasures stay.
    Generate(0, 1);
    EXPECT_EQ(Cell(0, 0).colour, DIAMOND_GREEN);
    EXPECT_EQ(Cell(4, 4).colour, DIAMOND_BLUE);
    EXPECT_EQ(Cell(4, 4).powerUp, POWERUP_NONE);
    EXPECT_EQ(Cell(4, 4).frozen, 0);
    EXPECT_EQ(Cell(5, 0).colour, DIAMOND_MYSTERY_EGG);
    EXPECT_EQ(Cell(6, 0).colour, DIAMOND_NONE);
    EXPECT_EQ(Static(3, 0).treasure, 2);
    EXPECT_EQ(Static(0, 1).blockerType, BLOCKER_FREEZER);
    EXPECT_EQ(Cell(0, 1).colour, DIAMOND_NONE);
    EXPECT_EQ(Cell(1, 1).colour, DIAMOND_GREEN);
    EXPECT_EQ(Static(1, 1).treasure, kNone);
    EXPECT_EQ(Static(1, 1).hasCollectable, 0);
}

TEST_F(RoomBoardTest, AMissingRoomLeavesGridsAndBoardAsTheyWere)
{
    Load(Level({Room(0, 0, "[]")}));
    grids.cellData[3][3].colour = DIAMOND_RED;
    board.cells[30].colour = DIAMOND_RED;
    rules.roomRow = 2;
    items.GenerateGameBoard(rules, grids, board);
    EXPECT_EQ(grids.cellData[3][3].colour, DIAMOND_RED);
    EXPECT_EQ(grids.cellData[0][0].colour, DIAMOND_NONE);
    EXPECT_EQ(board.cells[30].colour, DIAMOND_RED);
    EXPECT_EQ(board.cells[0].colour, DIAMOND_NONE);
    EXPECT_TRUE(board.gates.empty());
}

// Room (1, 1) with a door on each side: top (2, 0) and right (8, 5) without a colour lock, bottom
// (6, 8) locked by 5 yellow, left (0, 3) with a lock of green but a count of 0.
class RoomGatesTest : public RoomBoardTest
{
protected:
    void SetUp() override
    {
        RoomBoardTest::SetUp();
        const std::string matrix = Matrix({
            {{2, 0}, "[7]"},        // no item at the top door
            {{0, 3}, "[null, 5]"},  // an undestroyable rock at the left door
            {{4, 4}, "[null, 12]"}, // a door activator: the room's own locked reason is 0
        });
        const char* noLock = R"({"diamondIndex": 16777215})";
        Load(Level({Room(1, 1, matrix)}, {Door(5, 10, 2, noLock), Door(15, 10, 6, R"({"min": 5, "max": 5, "diamondIndex": 3})"),
                                           Door(10, 5, 3, R"({"diamondIndex": 2})"), Door(10, 15, 5, noLock)}));
    }
};

TEST_F(RoomGatesTest, TheEntryDoorIsTheStartGateTheOthersExitsButNeverAtTheTop)
{
    struct Case
    {
        EGateLocalization entry;
        std::vector<SGateData> gates; // in the room's door order
    };
    const Case cases[] = {
        // A door without a colour lock takes the room's locked reason, 0 for its door activator; a
        // lock with a colour is reason 2, and its colour counts only with a count of at least 1.
        {GATE_TOP,
         {{GATE_TOP, 0, kNone, 0, 0, false, 2, 0},
          {GATE_BOTTOM, 1, DIAMOND_YELLOW, 5, 2, false, 6, 8},
          {GATE_LEFT, 1, kNone, 0, 2, false, 0, 3},
          {GATE_RIGHT, 1, kNone, 0, 0, false, 8, 5}}},
        // Entered from the left, the top door leads nowhere and has no gate.
        {GATE_LEFT,
         {{GATE_BOTTOM, 1, DIAMOND_YELLOW, 5, 2, false, 6, 8},
          {GATE_LEFT, 0, kNone, 0, 2, false, 0, 3},
          {GATE_RIGHT, 1, kNone, 0, 0, false, 8, 5}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("entry " + std::to_string(c.entry));
        Generate(1, 1, c.entry);
        EXPECT_EQ(std::vector<SGateData>(board.gates.begin(), board.gates.end()), c.gates);
        for (const SGateData& gate : c.gates)
        {
            const ECellData& cell = Cell(gate.column, gate.row);
            EXPECT_EQ(cell.gateType, gate.kind);
            EXPECT_EQ(cell.gateLocalization, gate.side);
            EXPECT_EQ(cell.gateColour, gate.lockColour);
            EXPECT_EQ(cell.gateAmount, gate.lockCount);
            EXPECT_EQ(cell.gateLockedReason, gate.lockReason);
        }
    }
    // The last generation: the top door cell holds no gate and, predefined without an item, ends
    // empty; the rock at the left start gate gave way to a drawn diamond, in the grids and the board.
    EXPECT_EQ(Cell(2, 0).gateType, kNone);
    EXPECT_EQ(Cell(0, 3).colour, DIAMOND_BLUE);
    EXPECT_EQ(Static(0, 3).blockerType, BLOCKER_NONE);
    ASSERT_TRUE(Static(0, 3).blocker);
    EXPECT_EQ(Static(0, 3).blocker->mType, BLOCKER_NONE);
    EXPECT_EQ(Entry(0, 3).colour, DIAMOND_BLUE);
    EXPECT_EQ(Entry(0, 3).blocker, BLOCKER_NONE);
}

TEST_F(RoomGatesTest, GateCellsKeepOrLoseTheirItemAndBlocker)
{
    // Entered from the top: the start gate cell is predefined without an item and stays empty,
    // though it is a gate; the left exit keeps its rock and has no item.
    Generate(1, 1, GATE_TOP);
    EXPECT_EQ(Cell(2, 0).gateType, GATE_TYPE_START);
    EXPECT_EQ(Cell(2, 0).colour, DIAMOND_NONE);
    EXPECT_EQ(Entry(2, 0).colour, DIAMOND_NONE);
    EXPECT_EQ(Static(2, 0).blockerType, BLOCKER_NONE);
    EXPECT_EQ(Static(0, 3).blockerType, BLOCKER_BIG_ROCK_UNDESTROYABLE);
    EXPECT_EQ(Cell(0, 3).colour, DIAMOND_NONE);
    EXPECT_EQ(Entry(0, 3).blocker, BLOCKER_BIG_ROCK_UNDESTROYABLE);
}

TEST(StartGateSearch, TopRowThenLeftColumnThenBottomRowThenRightColumn)
{
    struct Case
    {
        std::vector<Pair> startGates;
        bool found;
        Pair cell;
        EGateLocalization side;
    };
    const Case cases[] = {
        {{}, false, {-1, -1}, GATE_NONE},
        {{{4, 0}}, true, {4, 0}, GATE_TOP},
        {{{0, 4}, {6, 0}}, true, {6, 0}, GATE_TOP},
        {{{5, 0}, {2, 0}}, true, {2, 0}, GATE_TOP},
        {{{0, 6}, {3, 8}, {8, 1}}, true, {0, 6}, GATE_LEFT},
        {{{8, 8}, {3, 8}}, true, {3, 8}, GATE_BOTTOM},
        {{{8, 4}, {4, 4}}, true, {8, 4}, GATE_RIGHT},
        // Corners: the first side searched that holds them.
        {{{0, 0}}, true, {0, 0}, GATE_TOP},
        {{{8, 0}}, true, {8, 0}, GATE_TOP},
        {{{0, 8}}, true, {0, 8}, GATE_LEFT},
        {{{8, 8}}, true, {8, 8}, GATE_BOTTOM},
        // Inside the board no start gate is looked for.
        {{{4, 4}}, false, {-1, -1}, GATE_NONE},
    };
    for (const Case& c : cases)
    {
        StrategyGrids grids;
        grids.cellData[1][0].gateType = GATE_TYPE_EXIT; // an exit gate is never the start gate
        for (const Pair& cell : c.startGates)
        {
            grids.Cell(cell).gateType = GATE_TYPE_START;
        }
        unsigned int column = 99;
        unsigned int row = 99;
        EGateLocalization side = GATE_NONE;
        const bool found = ItemsRandomManager::GetStartGate(grids, column, row, side);
        SCOPED_TRACE(c.startGates.empty() ? std::string("no gate") : std::to_string(c.startGates[0].x) + "," +
                                                                         std::to_string(c.startGates[0].y));
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(column, c.found ? static_cast<unsigned int>(c.cell.x) : 99u);
        EXPECT_EQ(row, c.found ? static_cast<unsigned int>(c.cell.y) : 99u);
    }
}
} // namespace
