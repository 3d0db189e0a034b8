#include "BoardViewHarness.h"

#include "entities/gameboard/BoardGeometry.h"
#include "entities/gameboard_fake/IGameBoardFakeEntity.h"
#include "entities/gameboard_fake/component/GameBoardFakeComponentLogic.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
using Engine::Framework::IEntity;
using Game::DataModel::GATE_BOTTOM;
using Game::DataModel::GATE_LEFT;
using Game::DataModel::GATE_TOP;
using Fake = GameBoardFakeComponentLogic;
namespace Kinds = Game::Entities;
using BoardViewTest::StandInLog;

using BoardViewTest::ExpectNear;
using BoardViewTest::Gate;

// The display-only board beside the board view of the harness, with stand-ins for its items, doors
// and tunnel.
class BoardFakeTest : public BoardViewTest::Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        factory->RegisterEntity(Kinds::CellItemFake, &BoardViewTest::MakeStandIn<Kinds::CellItemFake>, true,
                                EntitiesFactory::GetPoolSize(Kinds::CellItemFake));
        factory->RegisterEntity(Kinds::GateFake, &BoardViewTest::MakeStandIn<Kinds::GateFake>, false, 0);
        factory->RegisterEntity(Kinds::TunnelEntity, &BoardViewTest::MakeStandIn<Kinds::TunnelEntity>, false, 0);
        recorder->Watch<PopulateGrid>("PopulateGrid");
        recorder->Watch<GameBoard::BoardInitialized>("BoardInitialized");
        recorder->Watch<GameBoard::LaunchAttractionRay>("LaunchAttractionRay");
        recorder->Watch<GameBoard::BoardOffsetChange>("BoardOffsetChange");
        fakeBoard = IGameBoardFakeEntity::Create(3, IEntity(), Engine::Common::GenericParameters());
        Frame();
        for (const Engine::Framework::IComponent& component : fakeBoard.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<Fake*>(component.GetImplementation()))
            {
                fake = found;
            }
        }
        ASSERT_NE(fake, nullptr);
    }
    void TearDown() override
    {
        if (fakeBoard.IsAlive())
        {
            fakeBoard.Destroy();
        }
        fakeBoard = IEntity();
        Harness::TearDown();
    }

    // A room with a diamond in every cell but a few: (0, 0) empty, (1, 0) a lone power-up, (2, 0) a
    // gold totem, (3, 0) flooded with a blocker; the ring's top-left tile has no tile (46). Doors:
    // the start at the top, exits at the bottom and on the left.
    static GameBoard::InitializeBoard Room(bool copy)
    {
        GameBoard::InitializeBoard room;
        for (int column = 0; column < 9; ++column)
        {
            for (int row = 0; row < 9; ++row)
            {
                room.cells[column * 9 + row].colour = (column + row) % 5;
            }
        }
        room.cells[0 * 9 + 0].colour = Game::kNone;
        room.cells[1 * 9 + 0].colour = Game::kNone;
        room.cells[1 * 9 + 0].powerUp = 7;
        room.cells[2 * 9 + 0].colour = Game::DataModel::DIAMOND_GOLD_TOTEM;
        room.cells[3 * 9 + 0].flooded = true;
        room.cells[3 * 9 + 0].blocker = 0;
        room.cells[3 * 9 + 0].mudBombMoves = 2;
        for (int i = 0; i < 11; ++i)
        {
            for (int j = 0; j < 11; ++j)
            {
                room.edgeTiles[i][j] = i == 0 || j == 0 || i == 10 || j == 10 ? 12 : -1;
            }
        }
        room.edgeTiles[0][0] = 46;
        room.refresh = copy;
        room.gates.push_back(Gate(GATE_TOP, 0, 4, 0));
        room.gates.push_back(Gate(GATE_BOTTOM, 1, 4, 8));
        room.gates.push_back(Gate(GATE_LEFT, 1, 0, 4));
        return room;
    }

    IEntity fakeBoard;
    Fake* fake = nullptr;
};

// Only the rules' copy of a room is shown: the board's own room changes nothing here. The copy makes
// 81 cells with the copy's water and counters, an item per occupied cell but the gold totem (sized
// by the items' rule from the start), the 40 tiles, the doors, and then asks the rules to fill the
// real board and answers without a start gate.
TEST_F(BoardFakeTest, OnlyTheCopyOfARoomIsBuiltAndItAsksForTheRealRoom)
{
    Send(Room(false));
    const unsigned long cells = fake->GetCellEntity().GetId();
    EXPECT_TRUE(StandInLog::Get().All<GameBoard::SetupCellLayers>(cells).empty());
    EXPECT_EQ(recorder->Count<PopulateGrid>(), 0);
    EXPECT_FALSE(fake->GetGateSlot(GATE_TOP).gate.IsAlive());

    const int boardAnswers = recorder->Count<GameBoard::BoardInitialized>();
    Send(Room(true));
    const std::vector<GameBoard::SetupCellLayers> layers = StandInLog::Get().All<GameBoard::SetupCellLayers>(cells);
    ASSERT_EQ(layers.size(), 81u);
    const GameBoard::SetupCellLayers& flooded = layers[3];
    EXPECT_EQ(flooded.cell, (Pair{3, 0}));
    EXPECT_TRUE(flooded.water);
    EXPECT_TRUE(flooded.flag);
    EXPECT_EQ(flooded.mudBombCount, 2);
    EXPECT_EQ(flooded.blocker, 0);
    EXPECT_EQ(layers[12].edge, -1);

    const Math::CVector2f origin = fake->GetOrigin();
    const Math::CVector2f size = fake->GetCellSize();
    EXPECT_FALSE(fake->GetItemSlot(0, 0).item.IsAlive()) << "nothing in the cell";
    EXPECT_TRUE(fake->GetItemSlot(1, 0).item.IsAlive()) << "a lone power-up is an item";
    EXPECT_FALSE(fake->GetItemSlot(2, 0).item.IsAlive()) << "a gold totem is no item";
    int items = 0;
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            const IEntity item = fake->GetItemSlot(column, row).item;
            if (!item.IsAlive())
            {
                continue;
            }
            ++items;
            ExpectNear(item.GetPosition(), BoardGeometry::CellCentre(origin, size, column, row, 50.0f), "item place");
            ExpectNear(item.GetScale(),
                       GameBoardComponentLogic::ItemScale((column + row) % 5, size.x, size.y, 1.2f, 1.0f),
                       "item scale");
            const std::vector<CellItem::SetupCellItem> setups = StandInLog::Get().All<CellItem::SetupCellItem>(item.GetId());
            ASSERT_EQ(setups.size(), 1u);
            EXPECT_EQ(setups[0].cell, (Pair{column, row}));
            EXPECT_EQ(setups[0].destinationCell, (Pair{column, row}));
            EXPECT_TRUE(setups[0].visible);
            EXPECT_FLOAT_EQ(setups[0].cellWidth, size.x);
        }
    }
    EXPECT_EQ(items, 79);

    const std::vector<GameBoard::CreateBackGroundCell> tiles =
        StandInLog::Get().All<GameBoard::CreateBackGroundCell>(fake->GetTileEntity().GetId());
    ASSERT_EQ(tiles.size(), 40u);
    EXPECT_EQ(tiles[0].index, 0);
    EXPECT_FALSE(tiles[0].visible) << "a ring value of 46 is a hidden tile";
    EXPECT_TRUE(tiles[1].visible);
    EXPECT_EQ(tiles[39].index, 39);
    EXPECT_EQ(fake->GetTilePositions().size(), 40u);

    ASSERT_EQ(recorder->Count<PopulateGrid>(), 1);
    EXPECT_TRUE(recorder->Last<PopulateGrid>().first && recorder->Last<PopulateGrid>().second);
    EXPECT_FALSE(recorder->Last<PopulateGrid>().newLevel);
    ASSERT_EQ(recorder->Count<GameBoard::BoardInitialized>(), boardAnswers + 1);
    EXPECT_FALSE(recorder->Last<GameBoard::BoardInitialized>().board.IsAlive());

    // Each door as the board view places it, at the door's own point.
    for (int side : {GATE_TOP, GATE_BOTTOM, GATE_LEFT})
    {
        const Fake::GateSlot& slot = fake->GetGateSlot(side);
        ASSERT_TRUE(slot.gate.IsAlive());
        const std::vector<GameBoard::SetupGates> setups = StandInLog::Get().All<GameBoard::SetupGates>(slot.gate.GetId());
        ASSERT_FALSE(setups.empty());
        EXPECT_EQ(setups.back().side, side);
        EXPECT_FLOAT_EQ(setups.back().position.z, 75.0f);
        ExpectNear(slot.gate.GetPosition(), setups.back().position, "the door sits where it was set up");
    }

    // A second copy starts from nothing: the old items go back to their pool and the doors are new.
    const IEntity oldItem = fake->GetItemSlot(4, 4).item;
    const IEntity oldDoor = fake->GetGateSlot(GATE_TOP).gate;
    GameBoard::InitializeBoard second = Room(true);
    second.gates.clear();
    Send(second);
    EXPECT_FALSE(oldDoor.IsAlive());
    EXPECT_FALSE(fake->GetGateSlot(GATE_TOP).gate.IsAlive());
    EXPECT_TRUE(oldItem.IsAlive());
    EXPECT_EQ(StandInLog::Get().All<GameBoard::SetupCellLayers>(cells).size(), 162u);
    EXPECT_EQ(fake->GetTilePositions().size(), 40u);
    EXPECT_EQ(recorder->Count<GameBoard::BoardInitialized>(), boardAnswers + 2);
}

// Leaving through the left exit of a room with two: the left door's attraction loop, only it and
// the entrance stay, every diamond flies to one cell inside the door and then into it, and the
// scroll that follows starts the tunnel between that door and the next room's entrance.
// A second copy forgets the items of the first: the pool hands them out again, and an item the
// first copy held in a cell the second leaves empty must not be found there, nor in two slots.
TEST_F(BoardFakeTest, ASecondCopyForgetsTheItemsOfTheFirst)
{
    Send(Room(true));
    ASSERT_TRUE(fake->GetItemSlot(5, 5).item.IsAlive());
    GameBoard::InitializeBoard second = Room(true);
    second.cells[5 * 9 + 5].colour = Game::kNone;
    second.cells[6 * 9 + 6].colour = Game::kNone;
    Send(second);
    EXPECT_FALSE(fake->GetItemSlot(5, 5).item.IsAlive());
    EXPECT_FALSE(fake->GetItemSlot(6, 6).item.IsAlive());
    std::vector<unsigned long> ids;
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            const IEntity item = fake->GetItemSlot(column, row).item;
            if (item.IsAlive())
            {
                EXPECT_EQ(std::count(ids.begin(), ids.end(), item.GetId()), 0) << column << "," << row;
                ids.push_back(item.GetId());
            }
        }
    }
    EXPECT_EQ(ids.size(), 77u);
}

TEST_F(BoardFakeTest, TwoExitsOnlyTheLeftOneStaysAndTheDiamondsFlyIntoIt)
{
    Send(Room(true));
    const IEntity left = fake->GetGateSlot(GATE_LEFT).gate;
    const IEntity bottom = fake->GetGateSlot(GATE_BOTTOM).gate;
    const IEntity top = fake->GetGateSlot(GATE_TOP).gate;
    const IEntity entrance = BoardViewTest::MakeStandIn<Kinds::Gate>(3, IEntity(), Engine::Common::GenericParameters());

    GameBoard::EndLevelMovement end;
    end.side = GATE_LEFT;
    end.entity = entrance;
    fakeBoard.GetMessageManager().EmitMessage(0, end);
    Deliver();

    ASSERT_EQ(recorder->Count<GameBoard::LaunchAttractionRay>(), 1);
    const GameBoard::LaunchAttractionRay ray = recorder->Last<GameBoard::LaunchAttractionRay>();
    EXPECT_EQ(ray.gateSide, GATE_LEFT);
    EXPECT_EQ(ray.gateEntityId, static_cast<int>(left.GetId()));
    EXPECT_FALSE(ray.bySide || ray.start);
    EXPECT_TRUE(left.IsEnabled());
    EXPECT_TRUE(top.IsEnabled());
    EXPECT_FALSE(bottom.IsEnabled()) << "the other exit is hidden and disabled";
    EXPECT_TRUE(fake->GetExitGate() == left);
    EXPECT_TRUE(fake->GetNextStartGate() == entrance);

    const Math::CVector3f door = left.GetWorldPosition();
    const std::vector<GameBoard::EndLevelMovement> moves = ReceivedBy<GameBoard::EndLevelMovement>(Kinds::CellItemFake);
    ASSERT_EQ(moves.size(), 79u);
    for (const GameBoard::EndLevelMovement& move : moves)
    {
        ExpectNear(move.target, door + Math::CVector3f(fake->GetCellSize().x, 0.0f, 0.0f), "one cell inside the door");
        ExpectNear(move.endPoint, door, "into the door");
        EXPECT_FLOAT_EQ(move.delay, 0.2f);
        EXPECT_EQ(move.side, GATE_LEFT);
        EXPECT_FALSE(move.entity.IsAlive());
    }

    // The level's opening scroll digs nothing here; the room scroll starts the tunnel.
    const unsigned long tunnel = fake->GetTunnel().GetId();
    GameBoardScroller::StartScroll entranceScroll;
    entranceScroll.flag = true;
    Send(entranceScroll);
    Deliver();
    EXPECT_TRUE(StandInLog::Get().All<GameBoard::CreateTunnel>(tunnel).empty());
    Send(GameBoardScroller::StartScroll{});
    Deliver();
    const std::vector<GameBoard::CreateTunnel> tunnels = StandInLog::Get().All<GameBoard::CreateTunnel>(tunnel);
    ASSERT_EQ(tunnels.size(), 1u);
    EXPECT_TRUE(tunnels[0].from == left);
    EXPECT_TRUE(tunnels[0].to == entrance);
    EXPECT_FALSE(tunnels[0].entranceMode);

    // The scroll's end puts the cells and tiles away; a side without a door moves nothing.
    Send(GameBoardScroller::FinishedScroll{});
    EXPECT_FALSE(fake->GetCellEntity().IsEnabled());
    EXPECT_TRUE(fake->GetTilePositions().empty());
    end.side = 2;
    fakeBoard.GetMessageManager().EmitMessage(0, end);
    Deliver();
    EXPECT_EQ(recorder->Count<GameBoard::LaunchAttractionRay>(), 1);
    EXPECT_EQ(ReceivedBy<GameBoard::EndLevelMovement>(Kinds::CellItemFake).size(), 79u);
}

// Totem doors come from the rules' copy only, as plain totem doors under their cells.
TEST_F(BoardFakeTest, TotemDoorsComeFromTheCopyOnly)
{
    CellItem::SetupTotemGates totems;
    totems.gates.push_back(CellItem::TotemGateData{2, 8, false});
    totems.refresh = false;
    Send(totems);
    EXPECT_TRUE(fake->GetTotemGates().empty());
    totems.refresh = true;
    Send(Room(true));
    Send(totems);
    ASSERT_EQ(fake->GetTotemGates().size(), 1u);
    const Math::CVector2f origin = fake->GetOrigin();
    const Math::CVector2f size = fake->GetCellSize();
    const std::vector<CellItem::SetupTotemGate> setups =
        StandInLog::Get().All<CellItem::SetupTotemGate>(fake->GetTotemGates()[0].GetId());
    ASSERT_EQ(setups.size(), 1u);
    ExpectNear(setups[0].position, Math::CVector3f(origin.x + 2.5f * size.x, origin.y + 9.0f * size.y, 75.0f),
               "the totem door sits under its cell");

    // The next copy starts without the old room's totem doors.
    const IEntity old = fake->GetTotemGates()[0];
    Send(Room(true));
    EXPECT_TRUE(fake->GetTotemGates().empty());
    EXPECT_FALSE(old.IsAlive());
}
} // namespace
