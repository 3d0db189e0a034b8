#include "SceneryScreen.h"

#include "entities/tunnel/component/TunnelComponentRender.h"

#include <cmath>

namespace SceneryTest
{
namespace
{
using Tunnel = TunnelComponentRender;

class TunnelScreen : public SceneryScreen
{
protected:
    void MakeTunnel(const CVector3f& from, const CVector3f& to, bool entrance, int fromSide = 1, int toSide = 0)
    {
        exitDoor = MakeDoor(1, fromSide, from);
        entranceDoor = MakeDoor(0, toSide, to);
        tunnel = Make(Game::Entities::TunnelEntity);
        render = FindComponent<Tunnel>(tunnel);
        ASSERT_NE(render, nullptr);
        SendTo(tunnel, GameBoard::CreateTunnel{exitDoor, entranceDoor, entrance});
    }
    void Notify(int count, float fraction = 0.5f)
    {
        for (int i = 0; i < count; ++i)
        {
            Send(GameBoardScroller::ScrollNotification{fraction}, 0);
        }
    }
    SharedPtr<IRenderObject> Piece(const char* name) const { return Object<Tunnel>(tunnel, name); }

    IEntity exitDoor;
    IEntity entranceDoor;
    IEntity tunnel;
    Tunnel* render = nullptr;
};

// A room-to-room scroll sends 42 notifications (the 40 steps and the board scene's two fractions):
// an explosion at every eighth step, the tunnel's full length and the entrance's explosion at the
// 41st, and nothing at the 42nd. Downwards the piece grows in +y.
TEST_F(TunnelScreen, ARoomScrollDrillsFortyStepsWithFourExplosionsAndOneAtTheEntrance)
{
    MakeTunnel(CVector3f(512.0f, 120.0f, 75.0f), CVector3f(512.0f, 640.0f, 75.0f), false);
    EXPECT_EQ(render->GetState(), Tunnel::Drilling);
    EXPECT_FLOAT_EQ(render->GetLength(), 520.0f);
    EXPECT_FALSE(render->IsHorizontal());

    Notify(8);
    EXPECT_EQ(Effects("tunnel_explosion_smoke"), 0u) << "no explosion before step 8";
    Notify(1);
    EXPECT_EQ(Effects("tunnel_explosion_smoke"), 1u);
    EXPECT_EQ(Effects("tunnel_explosion_fire"), 1u);
    const SharedPtr<IRenderObject> anchor = Piece("smoke_effect");
    ASSERT_TRUE(anchor);
    EXPECT_NEAR(anchor->GetLocalPosition().y, 120.0f + 8.0f * 13.0f, 1e-3f) << "the smoke goes off at the step's end";

    Notify(11);
    const SharedPtr<IRenderObject> growing = Piece("flooded_tunnel_bottom");
    ASSERT_TRUE(growing);
    EXPECT_TRUE(growing->IsVisible());
    // Step 19 of 40: the piece is 19/40 of the length, half of it below the exit.
    EXPECT_NEAR(growing->GetScale().y, 19.0f * 13.0f / 68.0f, 1e-3f);
    EXPECT_NEAR(growing->GetLocalPosition().y, 120.0f + 19.0f * 13.0f / 2.0f, 1e-3f);
    SaveFrame("tunnel_mid_transition.png");

    Notify(20);
    EXPECT_EQ(render->GetState(), Tunnel::Drilling);
    EXPECT_EQ(Effects("tunnel_explosion_smoke"), 4u);
    EXPECT_EQ(Effects("tunnel_explosion_fire_intense"), 0u);
    Notify(1);
    EXPECT_EQ(render->GetState(), Tunnel::Idle) << "the 41st notification ends the run";
    EXPECT_NEAR(growing->GetScale().y, 520.0f / 68.0f, 1e-3f) << "full length";
    EXPECT_EQ(Effects("tunnel_explosion_fire_intense"), 1u);
    EXPECT_EQ(Effects("tunnel_explosion_smoke_end_right_sequence"), 1u);
    EXPECT_EQ(Effects("tunnel_explosion_sparkles_end_right_sequence"), 1u);
    EXPECT_EQ(Effects("tunnel_explosion_smoke"), 4u);
    const SharedPtr<IRenderObject> door = Object<GateComponentRender>(entranceDoor, "gate");
    ASSERT_TRUE(door);
    EXPECT_FLOAT_EQ(door->GetLocalPosition().z, 80.0f) << "the entrance door comes in front of its explosion";
    Notify(1);
    EXPECT_EQ(render->GetStep(), 41) << "the last notification is ignored";
    EXPECT_EQ(Effects("tunnel_explosion_fire_intense"), 1u);
}

// The level's entrance move sends only the 40 steps: four explosions, 39/40 of the length, and the
// run stays open until the scroll is reset, which leaves the whole piece joined to the entrance.
// Upwards the length is negative and the pieces are scaled negatively.
TEST_F(TunnelScreen, TheEntranceMoveStopsShortAndTheResetLeavesTheWholePiece)
{
    MakeTunnel(CVector3f(512.0f, 640.0f, 75.0f), CVector3f(512.0f, 120.0f, 75.0f), true, 0, 1);
    EXPECT_FLOAT_EQ(render->GetLength(), -520.0f);
    Notify(40);
    EXPECT_EQ(render->GetState(), Tunnel::Drilling);
    EXPECT_EQ(render->GetExplosionsLeft(), 1);
    EXPECT_EQ(Effects("tunnel_explosion_smoke"), 4u);
    EXPECT_EQ(Effects("tunnel_explosion_fire_intense"), 0u);
    const SharedPtr<IRenderObject> growing = Piece("flooded_tunnel_bottom");
    EXPECT_NEAR(growing->GetScale().y, -39.0f * 13.0f / 68.0f, 1e-3f);
    EXPECT_NEAR(growing->GetLocalPosition().y, 640.0f - 39.0f * 13.0f / 2.0f, 1e-3f) << "grows in -y";

    Send(GameBoardScroller::ResetScroll{true});
    EXPECT_EQ(render->GetState(), Tunnel::Idle);
    EXPECT_EQ(render->GetExplosionsLeft(), 0);
    EXPECT_FALSE(growing->IsVisible());
    const SharedPtr<IRenderObject> full = Piece("flooded_tunnel_top");
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->IsVisible());
    EXPECT_NEAR(full->GetScale().y, -520.0f / 68.0f, 1e-3f);
    EXPECT_NEAR(full->GetLocalPosition().y, 120.0f + 260.0f, 1e-3f) << "spans back from the entrance";
    // Leaving the board scene takes the piece away.
    Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD});
    EXPECT_FALSE(full->IsVisible());
}

// A door that the water opens explodes after the start delay, with the smoke of its side; the rules'
// report without a position puts the smoke at the origin and the board view's repeat moves it to
// the door and starts the delay again. In entrance mode the smoke moves but nothing goes off.
TEST_F(TunnelScreen, AnOpenedDoorExplodesAfterTheStartDelay)
{
    struct Case
    {
        int side;
        bool horizontal;
        bool leftward;
        const char* smoke;
    };
    const Case cases[] = {{1, false, false, "tunnel_explosion_smoke_end_up_sequence"},
                          {2, true, true, "tunnel_explosion_smoke_end_left_sequence"},
                          {3, true, false, "tunnel_explosion_smoke_end_right_sequence"}};
    tunnel = Make(Game::Entities::TunnelEntity);
    render = FindComponent<Tunnel>(tunnel);
    ASSERT_NE(render, nullptr);
    EXPECT_FLOAT_EQ(render->GetStartDelay(), 0.2f);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.side);
        const std::size_t before = Effects(test.smoke);
        Send(GameBoard::GateOpened{Pair{4, 8}, test.side, CVector3f(0.0f, 0.0f, 0.0f), false}, 0);
        const SharedPtr<IRenderObject> anchor = Piece("smoke_effect");
        ASSERT_TRUE(anchor);
        EXPECT_FLOAT_EQ(anchor->GetLocalPosition().x, 0.0f);
        EXPECT_EQ(render->GetState(), Tunnel::WaitingStartExplosion);
        Tick(0.15f);
        Send(GameBoard::GateOpened{Pair{4, 8}, test.side, CVector3f(512.0f, 700.0f, 75.0f), false}, 0);
        EXPECT_FLOAT_EQ(anchor->GetLocalPosition().y, 700.0f);
        Tick(0.15f);
        EXPECT_EQ(render->GetState(), Tunnel::WaitingStartExplosion) << "the repeat started the delay again";
        EXPECT_EQ(render->IsHorizontal(), test.horizontal);
        EXPECT_EQ(render->IsLeftward(), test.leftward);
        Tick(0.1f);
        EXPECT_EQ(render->GetState(), Tunnel::StartExplosion);
        EXPECT_EQ(Effects(test.smoke), before + 1);
        Tick(0.3f);
        Tick(0.3f);
        EXPECT_EQ(render->GetState(), Tunnel::Idle);
    }

    SendTo(tunnel, GameBoard::CreateTunnel{IEntity(), IEntity(), true});
    EXPECT_EQ(render->GetState(), Tunnel::Drilling) << "a run without doors still counts";
    Send(GameBoard::GateOpened{Pair{4, 0}, 0, CVector3f(300.0f, 50.0f, 75.0f), false}, 0);
    EXPECT_FLOAT_EQ(Piece("smoke_effect")->GetLocalPosition().x, 300.0f);
    EXPECT_EQ(render->GetState(), Tunnel::Drilling) << "entrance mode: no explosion";
}
} // namespace
} // namespace SceneryTest
