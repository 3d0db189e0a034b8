#include "BoardViewHarness.h"

#include "core/CFileData.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using Game::DataModel::GATE_BOTTOM;
using Game::DataModel::GATE_LEFT;
using Game::DataModel::GATE_RIGHT;
using Game::DataModel::GATE_TOP;
using Logic = GameBoardComponentLogic;
namespace Kinds = Game::Entities;

using BoardViewTest::ExpectNear;
using BoardViewTest::Gate;

// Adds five watched messages to the harness and, for the test that wants it, a live rules entity
// that answers PopulateGrid with a room.
class BoardRoomTest : public BoardViewTest::Harness
{
protected:
    void SetUp() override
    {
        // The base goes first because the watches below are put on its recorder.
        Harness::SetUp();
        recorder->Watch<GameBoard::InitializeBoard>("InitializeBoard");
        recorder->Watch<GameBoard::BoardInitialized>("BoardInitialized");
        recorder->Watch<GameBoard::GateOpened>("GateOpened");
        recorder->Watch<GameBoard::LaunchAttractionRay>("LaunchAttractionRay");
        recorder->Watch<GameBoard::SelectPattern>("SelectPattern");
    }

    // The begin room of data/walled-room.json as the rules engine builds and sends it: walls in
    // the corners and in the middle row, a start gate at the top and an exit at the bottom.
    void BuildRoomFromRules()
    {
        // The ASSERT macros used here need a function without a return value, so the room is not
        // returned; the test reads it afterwards as the recorder's last InitializeBoard.
        CFileData file;
        ASSERT_TRUE(file.LoadFile(ZV_TEST_DATA_DIR "/walled-room.json", false, false));
        // Built from pointer and size, so text.c_str() ends in a zero whatever follows the file's
        // bytes in memory.
        const std::string text(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
        ASSERT_TRUE(Game::DataModel::DataModelManager::Get()->LoadFromJSONString(text.c_str(), "walled-room.json"));
        strategy = IGameBoardStrategyEntity::Create(7, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        Deliver();
        SetupGameRules rules;
        rules.level = 91;
        Send(rules);
        Send(PopulateGrid{true, true, true});
        // Exactly one room must have come back, since the test compares the board with the last
        // recorded one.
        ASSERT_EQ(recorder->Count<GameBoard::InitializeBoard>(), 1);
    }
    void TearDown() override
    {
        // The handle stays empty in tests that write their own room, so it is destroyed only when
        // alive.
        if (strategy.IsAlive())
        {
            strategy.Destroy();
        }
        // The handle is dropped before the base tears down, so the fixture holds no entity beyond
        // that point.
        strategy = Engine::Framework::IEntity();
        Harness::TearDown();
    }

    // Filled by BuildRoomFromRules alone; empty in the tests that send their own InitializeBoard.
    Engine::Framework::IEntity strategy;
};

// A room from the rules: each cell's layers and place, an item per occupied cell waiting on the
// start gate with its entry steps, the ring of 40 tiles with the ring's edge indexes, the gates, and
// BoardInitialized with the start gate.
TEST_F(BoardRoomTest, TheRulesRoomBuildsCellsItemsTilesAndGates)
{
    BuildRoomFromRules();
    const GameBoard::InitializeBoard& room = recorder->Last<GameBoard::InitializeBoard>();
    const float cw = Logic::CellWidth();
    const float ch = Logic::CellHeight();

    const std::vector<GameBoard::SetupCellLayers> layers =
        BoardViewTest::StandInLog::Get().All<GameBoard::SetupCellLayers>(StandIn(Kinds::Cell));
    const std::vector<GameBoard::SetCellPosition> places =
        BoardViewTest::StandInLog::Get().All<GameBoard::SetCellPosition>(StandIn(Kinds::Cell));
    ASSERT_EQ(layers.size(), 81u);
    // A lower bound is enough here, because the loop compares just the first 81 positions.
    ASSERT_GE(places.size(), 81u);
    int walls = 0;
    for (int i = 0; i < 81; ++i)
    {
        // The board sets its cells up row by row, while room.cells is stored column by column. For
        // i = 12 the cell is (3, 1), whose data is at 3 * 9 + 1 = 28.
        const Pair cell{i % 9, i / 9};
        const GameBoard::InitializeBoard::CellData& data = room.cells[cell.x * 9 + cell.y];
        EXPECT_EQ(layers[i].cell, cell);
        EXPECT_EQ(layers[i].blocker, data.blocker);
        // edgeTiles is 11 by 11, with the outer ring at indexes 0 and 10, so a board cell is
        // shifted by one on both axes: (0, 0) is at [1][1] and (8, 8) at [9][9].
        EXPECT_EQ(layers[i].edge, room.edgeTiles[cell.x + 1][cell.y + 1]);
        EXPECT_EQ(layers[i].collect, data.hasBuriedCollectable);
        EXPECT_EQ(layers[i].treasure, data.hasTreasure);
        EXPECT_FALSE(layers[i].water || layers[i].flag);
        walls += layers[i].edge >= 0 ? 1 : 0;
        // The last argument is the depth: cells and ring tiles lie at 20, items at 50 and gates at
        // 75.
        ExpectNear(places[i].position, Logic::CellCentre(cell.x, cell.y, 20.0f), "cell centre");
        // Scale is the cell size over 76 by 68, so it is 1 on both axes when the cells have
        // exactly that size.
        ExpectNear(places[i].scale, Math::CVector3f(cw / 76.0f, ch / 68.0f, 1.0f), "cell scale");
    }
    EXPECT_EQ(walls, 9) << "the nine wall cells carry an edge index";

    // The items: one per cell with a colour (or a power-up), on the start gate's cell, one step in.
    const std::vector<GameBoard::PrepareStartLevelMovement> entries =
        ReceivedBy<GameBoard::PrepareStartLevelMovement>(Kinds::CellItem);
    int occupied = 0;
    for (const GameBoard::InitializeBoard::CellData& data : room.cells)
    {
        // A power-up counts whatever the colour is; without one, the cell needs a colour other
        // than 6, the gold totem. The 81 cells less the 9 walls give 72.
        occupied += data.powerUp != Game::kNone || (data.colour != Game::kNone && data.colour != 6) ? 1 : 0;
    }
    EXPECT_EQ(occupied, 72);
    ASSERT_EQ(static_cast<int>(entries.size()), occupied);
    // The waiting point is the centre of the start gate's cell at item depth, not the gate's own
    // place, which is on the board's edge at depth 75. With the origin at y 15 and cells 68 high,
    // that is y 49 against 15.
    const Math::CVector3f gatePoint = Logic::CellCentre(4, 0, 50.0f);
    for (const GameBoard::PrepareStartLevelMovement& entry : entries)
    {
        ExpectNear(entry.gatePoint, gatePoint, "gate point");
        // y grows downwards, so one cell height past the gate point is the centre of (4, 1).
        ExpectNear(entry.entryPoint, gatePoint + Math::CVector3f(0.0f, ch, 0.0f), "first step down from the top");
        ExpectNear(entry.target, Logic::CellCentre(entry.destinationCell.x, entry.destinationCell.y, 50.0f), "target");
        EXPECT_EQ(entry.side, GATE_TOP);
        // An item is stored in the slot of its destination from the start, although it still
        // stands at the gate. The slot and the message must therefore name the same entity.
        const Engine::Framework::IEntity item = logic->GetItemSlot(entry.destinationCell.x, entry.destinationCell.y).item;
        ASSERT_TRUE(item.IsAlive());
        EXPECT_EQ(entry.entityId, item.GetId());
        ExpectNear(item.GetPosition(), gatePoint, "items wait on the gate");
        EXPECT_FALSE(entry.goldTotem);
    }

    // The ring: 40 tiles in their order, each with its ring value; 46 draws no tile.
    const std::vector<GameBoard::CreateBackGroundCell> tiles =
        BoardViewTest::StandInLog::Get().All<GameBoard::CreateBackGroundCell>(StandIn(Kinds::CellBackground));
    ASSERT_EQ(tiles.size(), 40u);
    // The first 22 tiles go through the ring's columns 0 to 10, top at the even index and bottom
    // at the odd one, so all four corners are in this group.
    for (int i = 0; i <= 10; ++i)
    {
        // Ring column 0 is centred half a cell left of the board. With the origin at 261 and cells
        // 76 wide, i = 0 gives 223 and i = 10 gives 983.
        const float x = Logic::OriginX() + cw * i - cw / 2.0f;
        EXPECT_EQ(tiles[2 * i].index, 2 * i);
        EXPECT_EQ(tiles[2 * i].value, room.edgeTiles[i][0]);
        ExpectNear(tiles[2 * i].position, Math::CVector3f(x, Logic::OriginY() - ch / 2.0f, 20.0f), "top tile");
        EXPECT_EQ(tiles[2 * i + 1].value, room.edgeTiles[i][10]);
        ExpectNear(tiles[2 * i + 1].position, Math::CVector3f(x, Logic::OriginY() + 9.5f * ch, 20.0f), "bottom tile");
    }
    // The other 18 tiles go down the sides, left at 22 + 2k and right at 23 + 2k. The last pair, k
    // = 8, is 38 and 39. Board row k is ring row k + 1, because the corners are already done.
    for (int k = 0; k <= 8; ++k)
    {
        const float y = Logic::OriginY() + ch * k + ch / 2.0f;
        EXPECT_EQ(tiles[22 + 2 * k].value, room.edgeTiles[0][k + 1]);
        ExpectNear(tiles[22 + 2 * k].position, Math::CVector3f(Logic::OriginX() - cw / 2.0f, y, 20.0f), "left tile");
        EXPECT_EQ(tiles[23 + 2 * k].value, room.edgeTiles[10][k + 1]);
        ExpectNear(tiles[23 + 2 * k].position, Math::CVector3f(Logic::OriginX() + 9.5f * cw, y, 20.0f), "right");
    }
    for (const GameBoard::CreateBackGroundCell& tile : tiles)
    {
        EXPECT_EQ(tile.visible, tile.value != 46) << tile.index;
    }
    EXPECT_EQ(logic->GetTilePositions().size(), 40u);

    // The gates and the announcement of the start gate; the water learns the entry cell.
    ASSERT_TRUE(logic->GetGateSlot(GATE_TOP).gate.IsAlive());
    ASSERT_TRUE(logic->GetGateSlot(GATE_BOTTOM).gate.IsAlive());
    // Kind 0 is the start gate and kind 1 an exit.
    EXPECT_EQ(logic->GetGateSlot(GATE_TOP).kind, 0);
    EXPECT_EQ(logic->GetGateSlot(GATE_BOTTOM).kind, 1);
    ASSERT_EQ(recorder->Count<GameBoard::BoardInitialized>(), 1);
    // The field is called board, but it carries the entity of the start gate.
    EXPECT_EQ(recorder->Last<GameBoard::BoardInitialized>().board.GetId(), logic->GetGateSlot(GATE_TOP).gate.GetId());
    const std::vector<Water::ResetTotalWaterDrops> drops =
        BoardViewTest::StandInLog::Get().All<Water::ResetTotalWaterDrops>(StandIn(Kinds::WaterController));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].cell, (Pair{4, 0}));
}

// A room with an exit but no start gate: nothing is announced, the items stay unplaced, and the
// water's entry cell is (0, 0). A ring value of 46 still takes its tile index.
TEST_F(BoardRoomTest, ARoomWithoutStartGateAnnouncesNothing)
{
    GameBoard::InitializeBoard room;
    // Cells are numbered column * 9 + row, so this is column 3, row 5. Cells left at their
    // defaults get no item.
    room.cells[3 * 9 + 5].colour = 2;
    room.cells[6 * 9 + 1].powerUp = 7;
    room.cells[7 * 9 + 7].colour = 6; // a gold totem has no item of its own
    room.edgeTiles[0][0] = 46;
    room.edgeTiles[10][3] = 12;
    // Kind 1 is an exit, so this room has no gate for items to wait on.
    room.gates.push_back(Gate(GATE_BOTTOM, 1, 4, 8));
    Send(room);
    EXPECT_EQ(recorder->Count<GameBoard::BoardInitialized>(), 0);
    EXPECT_TRUE(logic->GetItemSlot(3, 5).item.IsAlive());
    EXPECT_TRUE(logic->GetItemSlot(6, 1).item.IsAlive());
    EXPECT_FALSE(logic->GetItemSlot(7, 7).item.IsAlive());
    EXPECT_TRUE(ReceivedBy<GameBoard::PrepareStartLevelMovement>(Kinds::CellItem).empty());
    const std::vector<Water::ResetTotalWaterDrops> drops =
        BoardViewTest::StandInLog::Get().All<Water::ResetTotalWaterDrops>(StandIn(Kinds::WaterController));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].cell, (Pair{0, 0}));
    const std::vector<GameBoard::CreateBackGroundCell> tiles =
        BoardViewTest::StandInLog::Get().All<GameBoard::CreateBackGroundCell>(StandIn(Kinds::CellBackground));
    ASSERT_EQ(tiles.size(), 40u);
    EXPECT_FALSE(tiles[0].visible);
    EXPECT_EQ(tiles[0].index, 0);
    // This is edgeTiles[10][3], on the right side: k + 1 = 3 gives k = 2, and 23 + 2 * 2 = 27.
    EXPECT_EQ(tiles[27].value, 12);
    EXPECT_TRUE(tiles[27].visible);

    // A room meant for the display-only board changes nothing.
    GameBoard::InitializeBoard copy;
    // refresh marks the copy. The copy is empty, so if the board had built it, the item at (3, 5)
    // would be gone.
    copy.refresh = true;
    Send(copy);
    EXPECT_TRUE(logic->GetItemSlot(3, 5).item.IsAlive());
}

// The gate table without a "Board" object (W = H = 0): each side's place, turn, scale and arrow.
TEST_F(BoardRoomTest, GatesArePlacedByTheirSide)
{
    GameBoard::InitializeBoard room;
    room.gates.push_back(Gate(GATE_TOP, 0, 2, 0));
    room.gates.push_back(Gate(GATE_BOTTOM, 1, 6, 8));
    room.gates.push_back(Gate(GATE_RIGHT, 1, 8, 3));
    room.gates.push_back(Gate(GATE_LEFT, 1, 0, 5));
    room.gates.push_back(Gate(9, 1, 0, 0)); // no side: no slot to hold it
    room.gates[1].lockColour = 3;
    room.gates[1].lockCount = 12;
    room.gates[1].lockReason = 2;
    room.gates[1].opened = true;
    Send(room);
    const float cw = Logic::CellWidth();
    const float ch = Logic::CellHeight();
    const float ox = Logic::OriginX();
    const float oy = Logic::OriginY();
    const float pi = std::numbers::pi_v<float>;
    // Expected results by side. With the origin at (261, 15) and cells of 76 by 68, the top gate
    // is at (451, 15), the bottom one at (755, 627), the right one at (945, 253) and the left one
    // at (261, 389). Top and bottom gates scale with the cell width, left and right gates with its
    // height.
    const struct
    {
        int side;
        Math::CVector3f position;
        float rotation;
        float scale;
        // Compared with arrowOffset.x: zero for the top gate, one cell height for the bottom gate
        // and one cell width for those at the sides.
        float extent;
    } cases[] = {
        {GATE_TOP, {ox + cw / 2 + cw * 2, oy, 75}, pi / 2, cw / 76, 0},
        {GATE_BOTTOM, {ox + cw / 2 + cw * 6, oy + 9 * ch, 75}, -pi / 2, cw / 76, ch},
        {GATE_RIGHT, {ox + 9 * cw, oy + ch / 2 + ch * 3, 75}, -pi, ch / 68, cw},
        {GATE_LEFT, {ox, oy + ch / 2 + ch * 5, 75}, 0, ch / 68, cw},
    };
    for (const auto& c : cases)
    {
        const Logic::GateSlot& slot = logic->GetGateSlot(c.side);
        ASSERT_TRUE(slot.gate.IsAlive()) << c.side;
        const std::vector<GameBoard::SetupGates> setups =
            BoardViewTest::StandInLog::Get().All<GameBoard::SetupGates>(slot.gate.GetId());
        ASSERT_EQ(setups.size(), 1u) << c.side;
        const GameBoard::SetupGates& setup = setups[0];
        ExpectNear(setup.position, c.position, "gate " + std::to_string(c.side));
        EXPECT_FLOAT_EQ(setup.rotation, c.rotation) << c.side;
        EXPECT_FLOAT_EQ(setup.scale, c.scale) << c.side;
        EXPECT_FLOAT_EQ(setup.arrowOffset.x, c.extent) << c.side;
        EXPECT_EQ(setup.side, c.side);
    }
    const std::vector<GameBoard::SetupGates> bottom =
        BoardViewTest::StandInLog::Get().All<GameBoard::SetupGates>(logic->GetGateSlot(GATE_BOTTOM).gate.GetId());
    EXPECT_EQ(bottom[0].gateKind, 1);
    EXPECT_EQ(bottom[0].lockColour, 3);
    // The room's lockCount reaches the gate as remainingAmount, and its opened flag as open.
    EXPECT_EQ(bottom[0].remainingAmount, 12);
    EXPECT_EQ(bottom[0].lockReason, 2);
    EXPECT_TRUE(bottom[0].open);
    EXPECT_EQ(BoardViewTest::StandInLog::Get().OfKind(Kinds::Gate).size(), 4u) << "no gate is made for no side";
    EXPECT_EQ(recorder->Last<GameBoard::BoardInitialized>().board.GetId(), logic->GetGateSlot(GATE_TOP).gate.GetId());

    // The exit gate reached: its attraction ray; a gate opened: repeated with the gate's place, but
    // never the board's own repeat.
    Send(GameBoard::StrategyGameState{END_CHECK_DOOR_REACHED, GATE_RIGHT, 0, 0});
    // Running out of moves must launch no ray, so the count below stays at one.
    Send(GameBoard::StrategyGameState{END_CHECK_OUT_OF_MOVES, GATE_LEFT, 0, 0});
    ASSERT_EQ(recorder->Count<GameBoard::LaunchAttractionRay>(), 1);
    const GameBoard::LaunchAttractionRay& ray = recorder->Last<GameBoard::LaunchAttractionRay>();
    EXPECT_EQ(ray.gateSide, GATE_RIGHT);
    EXPECT_EQ(ray.gateEntityId, static_cast<int>(logic->GetGateSlot(GATE_RIGHT).gate.GetId()));
    EXPECT_FALSE(ray.bySide);
    // start is set here, whereas the ray that the display-only board launches has both flags
    // false.
    EXPECT_TRUE(ray.start);
    Send(GameBoard::GateOpened{Pair{6, 8}, GATE_BOTTOM, Math::CVector3f(), true});
    // One is the message sent above and the other is the board's repeat. Were the board to answer
    // its own repeat, the count would go past two.
    ASSERT_EQ(recorder->Count<GameBoard::GateOpened>(), 2);
    EXPECT_EQ(recorder->senders.back(), logic->GetId());
    // The message was sent with a default position, so the gate's place can only have been filled
    // in by the board.
    ExpectNear(recorder->Last<GameBoard::GateOpened>().position, logic->GetGateSlot(GATE_BOTTOM).gate.GetPosition(),
               "repeated with the gate's place");
    EXPECT_TRUE(recorder->Last<GameBoard::GateOpened>().flag);

    // The next room replaces every gate.
    const unsigned long oldTop = logic->GetGateSlot(GATE_TOP).gate.GetId();
    GameBoard::InitializeBoard next;
    next.gates.push_back(Gate(GATE_LEFT, 0, 0, 2));
    Send(next);
    EXPECT_FALSE(logic->GetGateSlot(GATE_TOP).gate.IsAlive());
    // The new room has no top gate, so that slot must go back to its empty state, side included,
    // and not just lose its entity.
    EXPECT_EQ(logic->GetGateSlot(GATE_TOP).side, Game::kNone);
    EXPECT_NE(logic->GetGateSlot(GATE_LEFT).gate.GetId(), oldTop);
    EXPECT_EQ(recorder->Last<GameBoard::BoardInitialized>().board.GetId(), logic->GetGateSlot(GATE_LEFT).gate.GetId());
}

// The entry walk starts once a room, with its sound unless the message asks for silence.
TEST_F(BoardRoomTest, TheEntryWalkStartsOncePerRoom)
{
    BoardTest::RecordedSounds sounds({"DiamondsToFinalPosition"});
    GameBoard::InitializeBoard room;
    room.cells[0].colour = 1;
    // Index 40 is 4 * 9 + 4, the middle cell. With cells[0] the room has two items, so one walk
    // means two forwarded messages.
    room.cells[40].colour = 2;
    room.gates.push_back(Gate(GATE_TOP, 0, 4, 0));
    Send(room);
    SendToBoard(GameBoard::StartLevelMovement{false});
    // The repeat must neither reach the items again nor play the sound a second time.
    SendToBoard(GameBoard::StartLevelMovement{false});
    EXPECT_EQ(ReceivedBy<GameBoard::StartLevelMovement>(Kinds::CellItem).size(), 2u);
    EXPECT_EQ(sounds.Played(), std::vector<std::string>{"DiamondsToFinalPosition"});
    EXPECT_TRUE(logic->IsLevelMovementStarted());

    Send(room); // the next room may walk in again, here without a sound
    // Without this the sound of the first walk would still be in the list when silence is checked.
    sounds.Clear();
    SendToBoard(GameBoard::StartLevelMovement{true});
    // The log keeps the messages of the first walk: two from then and two from now.
    EXPECT_EQ(ReceivedBy<GameBoard::StartLevelMovement>(Kinds::CellItem).size(), 4u);
    EXPECT_TRUE(sounds.Played().empty());
}

// Totem gates sit on the lower edge of their cell; a copy meant for the display-only board keeps
// them; the next room takes them away.
TEST_F(BoardRoomTest, TotemGatesAreBuiltAndACopyKeepsThem)
{
    Send(GameBoard::InitializeBoard());
    CellItem::SetupTotemGates totems;
    totems.gates.push_back(CellItem::TotemGateData{2, 8, false});
    totems.gates.push_back(CellItem::TotemGateData{6, 7, false});
    Send(totems);
    ASSERT_EQ(logic->GetTotemGates().size(), 2u);
    const std::vector<CellItem::SetupTotemGate> setups = ReceivedBy<CellItem::SetupTotemGate>(Kinds::TotemGateEntity);
    ASSERT_EQ(setups.size(), 2u);
    const float cw = Logic::CellWidth();
    const float ch = Logic::CellHeight();
    // Centred on column 6 and placed at the bottom of row 7, which is (755, 559) with the default
    // geometry.
    ExpectNear(setups[1].position,
               Math::CVector3f(Logic::OriginX() + cw * 6 + cw / 2, Logic::OriginY() + ch * 7 + ch, 75.0f), "totem gate");
    ExpectNear(setups[1].scale, Math::CVector3f(cw / 76, ch / 68, 1), "totem gate scale");
    EXPECT_EQ(setups[1].column, 6);
    EXPECT_EQ(setups[1].row, 7);

    CellItem::SetupTotemGates copy;
    copy.refresh = true;
    // The copy lists no gates, so acting on it would leave the list empty instead of at two.
    Send(copy);
    EXPECT_EQ(logic->GetTotemGates().size(), 2u);
    // This handle is kept to show that the next room destroys the entity and does not merely
    // forget it.
    const Engine::Framework::IEntity first = logic->GetTotemGates()[0];
    Send(GameBoard::InitializeBoard());
    EXPECT_TRUE(logic->GetTotemGates().empty());
    EXPECT_FALSE(first.IsAlive());
}

// A touch maps to the cell under it, strictly inside the board and only while the board rests.
TEST_F(BoardRoomTest, ATouchSelectsTheCellUnderItOnlyInsideAndAtRest)
{
    Send(GameBoard::InitializeBoard());
    // The default geometry: origin (261, 15), cells of 76 by 68; the board ends at (945, 627).
    ASSERT_FLOAT_EQ(Logic::OriginX(), 261.0f);
    // The outer edges are refused: x = 261 and 945 and y = 15 and 627 select nothing. Between
    // cells, the dividing line belongs to the later one: 337 = 261 + 76 and 83 = 15 + 68 give (1,
    // 1), while (336, 82) is still (0, 0). For refused touches the column and row are not
    // compared.
    const struct
    {
        int x, y;
        bool selects;
        int column, row;
    } cases[] = {
        {261, 100, false, 0, 0}, {262, 100, true, 0, 1}, {300, 15, false, 0, 0}, {300, 16, true, 0, 0},
        {944, 626, true, 8, 8},  {945, 300, false, 0, 0}, {500, 627, false, 0, 0}, {-5, -5, false, 0, 0},
        {337, 83, true, 1, 1},   {336, 82, true, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Cleared for each touch, so the count below belongs to this touch alone.
        recorder->Clear();
        SendToBoard(GameBoard::TrySelectPattern{c.x, c.y});
        ASSERT_EQ(recorder->Count<GameBoard::SelectPattern>(), c.selects ? 1 : 0) << c.x << ", " << c.y;
        if (c.selects)
        {
            EXPECT_EQ(recorder->Last<GameBoard::SelectPattern>().column, c.column) << c.x;
            EXPECT_EQ(recorder->Last<GameBoard::SelectPattern>().row, c.row) << c.y;
            EXPECT_EQ(recorder->senders.back(), logic->GetId());
        }
    }

    recorder->Clear();
    Send(SettingsOpened{true});
    // (400, 300) lies well inside the board, in column 1, row 4, so only the board's state can be
    // the reason for a refusal.
    SendToBoard(GameBoard::TrySelectPattern{400, 300});
    // Settings are closed again before the board is made busy, so the second touch tests the busy
    // state by itself.
    Send(SettingsOpened{false});
    GameBoard::DestroyCellsData removal;
    removal.cells.emplace_back();
    Send(removal);
    Frame();
    // Without a busy board the touch below would prove nothing, so the test stops here if the
    // removal did not start.
    ASSERT_NE(logic->GetBoardState(), Logic::Idle);
    SendToBoard(GameBoard::TrySelectPattern{400, 300});
    EXPECT_EQ(recorder->Count<GameBoard::SelectPattern>(), 0) << "settings open, then a busy board";
}

// What the board entity receives for its cells and its water goes on unchanged.
TEST_F(BoardRoomTest, CellLayerSwitchesAndWaterDropsPassOn)
{
    SendToBoard(GameBoard::SwitchCellLayers{Pair{3, 4}, 9, true, false, true});
    // 17 and 22 are beyond the board's 0 to 8. The pair counts sub-cells, so it must pass on
    // without a board range check.
    SendToBoard(GameBoard::WaterDropFinished{Pair{17, 22}});
    const std::vector<GameBoard::SwitchCellLayers> switches =
        BoardViewTest::StandInLog::Get().All<GameBoard::SwitchCellLayers>(StandIn(Kinds::Cell));
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].cell, (Pair{3, 4}));
    EXPECT_EQ(switches[0].blocker, 9);
    // showWater is the one flag sent as false, so passing on three set flags would fail.
    EXPECT_TRUE(switches[0].withParticles && switches[0].removeWater && !switches[0].showWater);
    const std::vector<GameBoard::WaterDropFinished> drops =
        BoardViewTest::StandInLog::Get().All<GameBoard::WaterDropFinished>(StandIn(Kinds::WaterController));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].subCell, (Pair{17, 22}));
}

// Needs no harness, because ItemScale is called without a board. Colour 5 stands for the totems:
// each axis follows its own side, without a multiplier. The other colours use one factor for both
// axes, the smaller of w / 76 and h / 68, and the factor is multiplied by 1.1 when the width is
// the smaller.
TEST(BoardItemScaleTest, ItemsScaleByTheNarrowSideAndTotemsByBoth)
{
    // At 68 by 68 the width ratio is 0.895 and the height ratio 1, so a diamond gets 0.895 * 1.1 =
    // 0.984 on both axes. At 77.56 by 68.89 the height ratio, 1.013, is the smaller and is used as
    // it is.
    const struct
    {
        int colour;
        float w, h;
        float x, y;
    } cases[] = {
        {1, 76, 68, 1.0f, 1.0f},
        {5, 76, 68, 1.0f, 1.0f},
        {1, 68, 68, 68.0f / 76.0f * 1.1f, 68.0f / 76.0f * 1.1f},
        {5, 68, 68, 68.0f / 76.0f, 1.0f},
        {2, 77.56f, 68.89f, 68.89f / 68.0f, 68.89f / 68.0f},
        {0, 38, 68, 0.55f, 0.55f},
    };
    for (const auto& c : cases)
    {
        const Math::CVector3f scale = GameBoardComponentLogic::ItemScale(c.colour, c.w, c.h);
        EXPECT_NEAR(scale.x, c.x, 1e-4f) << c.colour << " " << c.w << "x" << c.h;
        EXPECT_NEAR(scale.y, c.y, 1e-4f) << c.colour << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
    }
    EXPECT_NEAR(GameBoardComponentLogic::ItemScale(1, 68, 68).x, 0.984f, 1e-3f);
    // The display-only board's multipliers (1.2 and 1.0) in the same rule.
    EXPECT_NEAR(GameBoardComponentLogic::ItemScale(1, 68, 68, 1.2f, 1.0f).x, 68.0f / 76.0f * 1.2f, 1e-5f);
    // Equal ratios count as the height case, so the 1.2 is not applied here.
    EXPECT_NEAR(GameBoardComponentLogic::ItemScale(1, 76, 68, 1.2f, 1.0f).y, 1.0f, 1e-5f);
    EXPECT_NEAR(GameBoardComponentLogic::ItemScale(5, 68, 68, 1.2f, 1.0f).x, 68.0f / 76.0f, 1e-5f);
}

// Cells outside 0 to 8 on either axis, negative ones too, never index a slot.
TEST_F(BoardRoomTest, CellsOutsideTheBoardAreRefused)
{
    Send(GameBoard::InitializeBoard());
    GameBoard::MysteryEggCrashed egg;
    egg.eggColumn = -1;
    egg.eggRow = 3;
    Send(egg);
    GameBoard::BigDiamondsTransformation square;
    // Both axes have to be checked separately. In the column * 9 + row numbering (0, 9) gives 9,
    // which is the valid cell (1, 0), so a check of the index alone would let it through.
    square.cells[0] = Pair{-2, -2};
    square.cells[1] = Pair{9, 0};
    square.cells[2] = Pair{0, 9};
    square.cells[3] = Pair{100000, -100000};
    Send(square);
    CellItem::CellsUpdate moves;
    CellItem::CellItemUpdateData move;
    // The move starts off the board, though its path leads to a valid cell.
    move.column = -1;
    move.row = 0;
    move.path.push_back(Pair{0, 1});
    moves.moves.push_back(move);
    // (8, 8) is a valid cell but holds no item in this empty room, so this move has nothing to
    // carry either.
    move.column = 8;
    move.row = 8;
    move.path.back() = Pair{0, 1};
    moves.moves.push_back(move);
    Send(moves);
    CellItem::NewCellItems items;
    // Another pair that a check of the index alone would miss: 9 * 9 - 1 = 80 is the cell (8, 8).
    move.column = 9;
    move.row = -1;
    items.items.push_back(move);
    Send(items);
    Send(GameBoard::BoardReadyToPlay{});
    // Three seconds of frames give anything wrongly started time to show up.
    for (int frame = 0; frame < 30; ++frame)
    {
        Frame(0.1f);
    }
    // An item counted as moving but never arriving would keep the board from resting, so both the
    // state and the count are checked.
    EXPECT_EQ(logic->GetBoardState(), Logic::Idle);
    EXPECT_EQ(logic->GetMovingItems(), 0);
}
} // namespace
