/*
 * Checks doors that stand at the lower edge of a board cell. MakeDoor creates the entity, ticks
 * and sends the set-up with column and row; later messages are matched against that cell, so the
 * set-up comes first. A totem that disappears from the cell above starts the unlock animation,
 * while a separate report sets the open flag.
 */
#include "ElementScreen.h"

namespace ElementTest
{
namespace
{
class TotemGateScreen : public ElementScreen
{
protected:
    // A door as the board view sets it up, for a board at the origin with cells of the size.
    IEntity MakeDoor(int kind, int column, int row, float originX = 100.0f, float originY = 50.0f,
                     float cellWidth = 76.0f, float cellHeight = 68.0f)
    {
        IEntity door = factory->CreateGameEntity(3, Game::Entities::TotemGateEntity, IEntity(), kind);
        Tick();
        CellItem::SetupTotemGate setup;
        // Middle of the cell across and its lower edge down: column 4, row 8 with the defaults
        // give 100 + 4.5 * 76 = 442 and 50 + 9 * 68 = 662.
        setup.position = CVector3f(originX + (static_cast<float>(column) + 0.5f) * cellWidth,
                                   originY + (static_cast<float>(row) + 1.0f) * cellHeight, 75.0f);
        setup.scale = CVector3f(cellWidth / 76.0f, cellHeight / 68.0f, 1.0f);
        setup.column = column;
        setup.row = row;
        SendTo(door, setup);
        return door;
    }
    static TotemGateComponentRender* Render(const IEntity& door)
    {
        return FindComponent<TotemGateComponentRender>(door);
    }
    static SharedPtr<IRenderObject> Effects(const IEntity& door)
    {
        return Object<TotemGateComponentRender>(door, "unlock_gate_effects");
    }
    static void ExpectAt(const IEntity& door, const CVector3f& position, const CVector3f& scale)
    {
        const CVector3f at = door.GetPosition();
        EXPECT_NEAR(at.x, position.x, 1e-3f);
        EXPECT_NEAR(at.y, position.y, 1e-3f);
        EXPECT_NEAR(at.z, position.z, 1e-3f);
        const CVector3f size = door.GetScale();
        EXPECT_NEAR(size.x, scale.x, 1e-5f);
        EXPECT_NEAR(size.y, scale.y, 1e-5f);
        EXPECT_NEAR(size.z, scale.z, 1e-5f);
    }
};

TEST_F(TotemGateScreen, ADoorAppearsUnderItsCellAndFollowsTheCellSize)
{
    IEntity door = MakeDoor(0, 4, 8);
    ASSERT_NE(Render(door), nullptr);
    ExpectAt(door, CVector3f(442.0f, 662.0f, 75.0f), CVector3f(1.0f, 1.0f, 1.0f));
    SharedPtr<IRenderObject> gate = Object<TotemGateComponentRender>(door, "gate");
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->IsVisible());
    EXPECT_TRUE(gate->IsPlaying(StringId("OnAppearDoor")));

    // The message has a cell size and an origin but no cell, so the door relies on the column and
    // row of its set-up: 200 + 4.5 * 38 = 371, 100 + 9 * 34 = 406, scale 38 / 76 = 0.5.
    SendTo(door, CellItem::SetupTotemGateTransformation{38.0f, 34.0f, 200.0f, 100.0f});
    ExpectAt(door, CVector3f(371.0f, 406.0f, 75.0f), CVector3f(0.5f, 0.5f, 1.0f));
}

TEST_F(TotemGateScreen, ATotemCollectedJustAboveUnlocksTheDoorEachTime)
{
    IEntity door = MakeDoor(1, 4, 8);
    ASSERT_TRUE(Effects(door));
    // The door's own cell and the two diagonal ones above it must not start the animation.
    for (const Pair& elsewhere : {Pair{4, 8}, Pair{3, 7}, Pair{5, 7}})
    {
        Send(CellItem::TotemDisappear{elsewhere});
        EXPECT_FALSE(Effects(door)->IsPlaying(StringId("UnlockDoor"))) << elsewhere.x << "," << elsewhere.y;
    }
    Send(CellItem::TotemDisappear{Pair{4, 7}});
    EXPECT_TRUE(Effects(door)->IsVisible());
    EXPECT_TRUE(Effects(door)->IsPlaying(StringId("UnlockDoor")));
    TicksUntil([&] { return !Effects(door)->IsPlaying(StringId("UnlockDoor")); }, 120);
    EXPECT_FALSE(Effects(door)->IsPlaying(StringId("UnlockDoor")));
    Send(CellItem::TotemDisappear{Pair{4, 7}});
    EXPECT_TRUE(Effects(door)->IsPlaying(StringId("UnlockDoor")));
}

TEST_F(TotemGateScreen, TheOpenFlagFollowsTheRulesReportUntilItIsSet)
{
    IEntity door = MakeDoor(0, 2, 5);
    CellItem::UpdateTotemGates update;
    // The open entry is for the row above, so the door must find its own cell in the list and stay
    // closed.
    update.gates.push_back(CellItem::TotemGateData{2, 4, true});
    update.gates.push_back(CellItem::TotemGateData{2, 5, false});
    Send(update);
    EXPECT_FALSE(Render(door)->IsOpen());
    update.gates[1].opened = true;
    Send(update);
    EXPECT_TRUE(Render(door)->IsOpen());
    // A later false does not close the door; only the new set-up below does.
    update.gates[1].opened = false;
    Send(update);
    EXPECT_TRUE(Render(door)->IsOpen());
    // A new set-up starts closed.
    SendTo(door, CellItem::SetupTotemGate{CVector3f(0.0f, 0.0f, 75.0f), CVector3f(1.0f, 1.0f, 1.0f), 2, 5});
    EXPECT_FALSE(Render(door)->IsOpen());
}

TEST_F(TotemGateScreen, AnUnknownKindHasNoLookAndIgnoresItsMessages)
{
    IEntity door = factory->CreateGameEntity(3, Game::Entities::TotemGateEntity, IEntity(), 2);
    Tick();
    ASSERT_TRUE(door.IsAlive());
    EXPECT_EQ(Render(door), nullptr);
    SendTo(door, CellItem::SetupTotemGate{CVector3f(10.0f, 20.0f, 75.0f), CVector3f(2.0f, 2.0f, 1.0f), 1, 1});
    // (1, 0) is just above the set-up's (1, 1), where a totem would unlock a door of a known kind.
    Send(CellItem::TotemDisappear{Pair{1, 0}});
    // x stays 0 instead of 10: without a render component the set-up moves nothing.
    EXPECT_FLOAT_EQ(door.GetPosition().x, 0.0f);
}
} // namespace
} // namespace ElementTest
