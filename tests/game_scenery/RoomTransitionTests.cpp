#include "SceneryScreen.h"

#include "entities/cell/ICellDummyEntity.h"
#include "entities/cell_item/ICellItemEntity.h"
#include "entities/gameboard/BoardGeometry.h"
#include "entities/gameboard_fake/IGameBoardFakeEntity.h"
#include "entities/gameboard_fake/component/GameBoardFakeComponentLogic.h"
#include "entities/gameboard_fake/component/GameBoardFakeComponentRender.h"
#include "entities/tunnel/component/TunnelComponentRender.h"

namespace SceneryTest
{
namespace
{
using Fake = GameBoardFakeComponentLogic;

GameBoard::SGateData Door(int side, int kind, int column, int row)
{
    GameBoard::SGateData gate;
    gate.side = side;
    gate.kind = kind;
    gate.column = column;
    gate.row = row;
    gate.lockColour = Game::kNone;
    gate.lockReason = Game::kNone;
    gate.opened = true;
    return gate;
}

// The display-only board with its real items, tiles, doors and tunnel, the cells drawn by the board
// view's stand-in.
class RoomTransitionScreen : public SceneryScreen
{
protected:
    void SetUp() override
    {
        SceneryScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        factory->RegisterEntity(Game::Entities::CellItemFake, &ICellItemEntity::Create, true,
                                EntitiesFactory::GetPoolSize(Game::Entities::CellItemFake));
        factory->RegisterEntity(Game::Entities::CellBackground, &ICellDummyEntity::Create, false, 0);
        fakeBoard = IGameBoardFakeEntity::Create(3, IEntity(), Engine::Common::GenericParameters());
        made.push_back(fakeBoard);
        Ticks(2);
        fake = FindComponent<Fake>(fakeBoard);
        ASSERT_NE(fake, nullptr);
        fakeBoard.Enable();
        fakeBoard.SetVisible(true);
    }

    // A room of diamonds with walls around it, its start at the top and exits at the bottom and on
    // the left, as the rules copy it.
    void CopyRoom()
    {
        GameBoard::InitializeBoard room;
        for (int column = 0; column < 9; ++column)
        {
            for (int row = 0; row < 9; ++row)
            {
                room.cells[column * 9 + row].colour = (column * 2 + row) % 5;
            }
        }
        for (int i = 0; i < 11; ++i)
        {
            for (int j = 0; j < 11; ++j)
            {
                room.edgeTiles[i][j] = i == 0 || j == 0 || i == 10 || j == 10 ? 12 : -1;
            }
        }
        room.refresh = true;
        room.gates.push_back(Door(Game::DataModel::GATE_TOP, 0, 4, 0));
        room.gates.push_back(Door(Game::DataModel::GATE_BOTTOM, 1, 4, 8));
        room.gates.push_back(Door(Game::DataModel::GATE_LEFT, 1, 0, 4));
        Send(room, 2);
    }

    IEntity fakeBoard;
    Fake* fake = nullptr;
};

// A new layout (the frame "Board" drawn smaller) moves the copy's items, tiles and doors from the old
// geometry to the new one on the next frame, and says nothing about it to the rest of the game.
TEST_F(RoomTransitionScreen, AScreenChangeRemapsTheCopyToTheNewGeometry)
{
    recorder->Watch<GameBoard::BoardOffsetChange>("BoardOffsetChange");
    CopyRoom();
    const Math::CVector2f oldOrigin = fake->GetOrigin();
    const Math::CVector2f oldSize = fake->GetCellSize();
    EXPECT_GT(oldSize.x, 0.0f);
    const IEntity item = fake->GetItemSlot(6, 2).item;
    ASSERT_TRUE(item.IsAlive());
    const Math::CVector3f before = item.GetPosition();

    GameBoardFakeComponentRender* render = FindComponent<GameBoardFakeComponentRender>(fakeBoard);
    ASSERT_NE(render, nullptr);
    const SharedPtr<IRenderObject> frame = render->GetRenderables()[0].GetRenderObject(StringId("Board")).lock();
    ASSERT_TRUE(frame);
    // A wider and lower view: the layout shrinks the copy's frame to the height the view leaves it.
    const Math::CVector3f scale = frame->GetScale();
    App().UpdateScreenSize(Math::CVector2i(1280, 720));
    Run(2);
    const float factor = frame->GetScale().x / scale.x;
    EXPECT_LT(factor, 0.99f);

    const Math::CVector2f origin = fake->GetOrigin();
    const Math::CVector2f size = fake->GetCellSize();
    EXPECT_NEAR(size.x, oldSize.x * factor, 1e-3f);
    EXPECT_NEAR(size.y, oldSize.y * factor, 1e-3f);
    const Math::CVector3f moved = BoardGeometry::Remap(before, oldOrigin, oldSize, origin, size);
    EXPECT_NEAR(item.GetPosition().x, moved.x, 1e-2f);
    EXPECT_NEAR(item.GetPosition().y, moved.y, 1e-2f);
    const Math::CVector3f tile = fake->GetTilePositions()[0];
    EXPECT_NEAR(tile.x, origin.x - size.x / 2.0f, 1e-3f);
    EXPECT_NEAR(tile.y, origin.y - size.y / 2.0f, 1e-3f);
    const IEntity left = fake->GetGateSlot(Game::DataModel::GATE_LEFT).gate;
    const GameBoard::SetupGates place = BoardGeometry::PlaceGate(
        Game::DataModel::GATE_LEFT, Pair{0, 4}, BoardGeometry::BoardSize(frame), origin, size);
    EXPECT_NEAR(left.GetPosition().x, place.position.x, 1e-3f);
    EXPECT_NEAR(left.GetPosition().y, place.position.y, 1e-3f);
    EXPECT_EQ(recorder->Count<GameBoard::BoardOffsetChange>(), 0);
}

// The room being left, mid-transition: the diamonds fly into the left exit while the tunnel is drilled
// from it towards the next room's entrance, whose copy the board scene has placed below.
TEST_F(RoomTransitionScreen, TheOldRoomEmptiesIntoItsExitWhileTheTunnelIsDrilled)
{
    CopyRoom();
    // The board scene shows the copy once both boards have answered.
    fakeBoard.SetVisible(true);
    const IEntity left = fake->GetGateSlot(Game::DataModel::GATE_LEFT).gate;
    const Math::CVector3f exit = left.GetWorldPosition();
    IEntity entrance = MakeDoor(0, 3, CVector3f(exit.x - 300.0f, exit.y, 75.0f));
    GameBoard::EndLevelMovement end;
    end.side = Game::DataModel::GATE_LEFT;
    end.entity = entrance;
    SendTo(fakeBoard, end);
    EXPECT_FALSE(fake->GetGateSlot(Game::DataModel::GATE_BOTTOM).gate.IsEnabled());
    Send(GameBoardScroller::StartScroll{}, 2);
    TunnelComponentRender* tunnel = FindComponent<TunnelComponentRender>(fake->GetTunnel());
    ASSERT_NE(tunnel, nullptr);
    EXPECT_EQ(tunnel->GetState(), TunnelComponentRender::Drilling);
    EXPECT_TRUE(tunnel->IsHorizontal());
    EXPECT_TRUE(tunnel->IsLeftward());
    for (int i = 0; i < 30; ++i)
    {
        Send(GameBoardScroller::ScrollNotification{static_cast<float>(i) / 40.0f}, 0);
        Tick(1.0f / 40.0f);
    }
    SaveFrame("room_copy_leaving.png");
    // The doors are the gates' own: made by the factory's three-int form, the kind read after the
    // entity kind.
    const SharedPtr<IRenderObject> door = Object<GateComponentRender>(left, "gate");
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->IsVisible());
    EXPECT_EQ(tunnel->GetStep(), 30);
}
} // namespace
} // namespace SceneryTest
