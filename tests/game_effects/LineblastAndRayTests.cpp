#include "EffectsScreen.h"

#include <numbers>

namespace EffectsTest
{
namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

GameBoard::SetupLineblast Blast(const Pair& origin, std::initializer_list<GameBoard::SetupLineblastOneDirection> rays)
{
    GameBoard::SetupLineblast setup;
    setup.origin = origin;
    setup.rays.assign(rays.begin(), rays.end());
    return setup;
}
} // namespace

// From (1, 3) (centre 284, 318) on a 1024 by 768 game (M = 1024): each direction's missile
// velocity and turn, its storm's turn and stretch to the far edge of its end cell, and its end
// piece; a diagonal goes down when its y step is positive, else sideways by its x step.
TEST_F(EffectsScreen, ALineBlastSetsEachMissilesVelocityAndTurnAndStretchesItsStormToTheEdge)
{
    struct Case
    {
        GameBoard::SetupLineblastOneDirection ray;
        CVector3f velocity;
        float missileTurn;
        float stormTurn;
        float stormLength;
        bool endTurned;
    };
    const Case cases[] = {
        {{8, 3, 1, 0}, {284.0f + 1124.0f, 0, 0}, kPi / 2, 0.0f, 570.0f, false},
        {{0, 3, -1, 0}, {-(1124.0f + 284.0f), 0, 0}, -kPi / 2, kPi, 114.0f, false},
        {{1, 8, 0, 1}, {0, 1124.0f, 0}, kPi, kPi / 2, 374.0f, true},
        {{1, 0, 0, -1}, {0, -(1124.0f + 318.0f), 0}, 0.0f, -kPi / 2, 238.0f, true},
        {{4, 0, 1, -1}, {284.0f + 1124.0f, 0, 0}, kPi / 2, std::atan2(-238.0f, 266.0f),
         std::hypot(266.0f, 238.0f), true},
        {{0, 4, -1, 1}, {0, 1124.0f, 0}, kPi, std::atan2(102.0f, -114.0f), std::hypot(114.0f, 102.0f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.ray.dx << "," << c.ray.dy);
        IEntity blast = Make(Game::Entities::Lineblast);
        SendTo(blast, Blast({1, 3}, {c.ray}), 0);
        auto* logic = FindComponent<LineblastComponentLogic>(blast);
        ASSERT_NE(logic, nullptr);
        ASSERT_EQ(logic->GetMissiles().size(), 1u);
        const LineblastComponentLogic::MissileData& data = logic->GetMissiles()[0];
        ExpectNear(data.velocity, c.velocity);
        EXPECT_NEAR(std::remainder(AngleZ(data.missile.GetWorldRotation()) - c.missileTurn, 2 * kPi), 0.0f, 1e-3f);
        EXPECT_NEAR(std::remainder(AngleZ(data.storm.GetWorldRotation()) - c.stormTurn, 2 * kPi), 0.0f, 1e-3f);
        ExpectNear(data.storm.GetScale(), CVector3f(c.stormLength / 37.0f, 1.0f, 1.0f), 1e-3f);
        ExpectNear(data.storm.GetPosition(), CVector3f(284.0f, 318.0f, 70.0f));
        ExpectNear(data.end.GetScale(), CVector3f(0.5f, 0.5f, 1.0f));
        EXPECT_NEAR(AngleZ(data.end.GetWorldRotation()), c.endTurned ? kPi / 2 : 0.0f, 1e-3f);
        EXPECT_NEAR(data.end.GetPosition().z, 120.0f, 1e-3f);
        // A cell 76 wide and 68 high: 68 / 68 x 1.0, times 1.1.
        ExpectNear(data.missile.GetScale(), CVector3f(1.1f, 1.1f, 1.1f), 1e-4f);
        ExpectNear(logic->GetOrigin().GetPosition(), CVector3f(284.0f, 318.0f, 120.0f));
        blast.Destroy();
        Tick(0.0f);
    }
}

// Missiles fly at a constant velocity at depth 20; the blast lives until every missile is off the
// screen and 1.1 seconds have passed, then takes its visuals with it and hands the missiles back.
TEST_F(EffectsScreen, ALineBlastFliesItsMissilesOffTheScreenAndGoesAfterAtLeastOnePointOneSeconds)
{
    IEntity blast = Make(Game::Entities::Lineblast);
    SendTo(blast, Blast({1, 3}, {{8, 3, 1, 0}, {0, 3, -1, 0}, {1, 8, 0, 1}, {1, 0, 0, -1}}), 0);
    auto* logic = FindComponent<LineblastComponentLogic>(blast);
    ASSERT_NE(logic, nullptr);
    const std::vector<LineblastComponentLogic::MissileData> missiles = logic->GetMissiles();
    ASSERT_EQ(missiles.size(), 4u);
    Tick(0.25f);
    ExpectNear(missiles[0].missile.GetPosition(), CVector3f(284.0f + 0.25f * 1408.0f, 318.0f, 20.0f), 0.5f);
    ExpectNear(missiles[3].missile.GetPosition(), CVector3f(284.0f, 318.0f - 0.25f * 1442.0f, 20.0f), 0.5f);
    // Every missile is off the screen by 0.75 seconds; the blast stays to 1.1.
    Ticks(3, 0.25f);
    EXPECT_TRUE(blast.IsAlive());
    Tick(0.25f);
    EXPECT_FALSE(blast.IsAlive());
    for (const LineblastComponentLogic::MissileData& data : missiles)
    {
        EXPECT_FALSE(data.storm.IsAlive());
        EXPECT_FALSE(data.end.IsAlive());
        ASSERT_TRUE(data.missile.IsAlive()); // back in its pool
        EXPECT_FALSE(data.missile.IsEnabled());
    }
}

TEST_F(EffectsScreen, ALineBlastWithoutDirectionsShowsOnlyItsFlashAndGoesAfterOnePointOneSeconds)
{
    IEntity blast = Make(Game::Entities::Lineblast);
    SendTo(blast, Blast({4, 4}, {}), 0);
    auto* logic = FindComponent<LineblastComponentLogic>(blast);
    ASSERT_NE(logic, nullptr);
    const IEntity origin = logic->GetOrigin();
    EXPECT_TRUE(origin.IsAlive());
    EXPECT_TRUE(logic->GetMissiles().empty());
    Ticks(2, 0.5f);
    EXPECT_TRUE(blast.IsAlive());
    Tick(0.2f);
    EXPECT_FALSE(blast.IsAlive());
    EXPECT_FALSE(origin.IsAlive());
}

// A new geometry moves the flash, the storms (keeping their turn) and the end pieces (now at depth
// 60); a WillDisappear of another scene leaves the blast, the board's removes it.
TEST_F(EffectsScreen, ALineBlastFollowsTheGeometryAndGoesOnlyWithTheBoardScene)
{
    IEntity blast = Make(Game::Entities::Lineblast);
    SendTo(blast, Blast({1, 3}, {{1, 0, 0, -1}}), 0);
    auto* logic = FindComponent<LineblastComponentLogic>(blast);
    ASSERT_NE(logic, nullptr);
    const LineblastComponentLogic::MissileData data = logic->GetMissiles()[0];
    SetGeometry(100.0f, 50.0f, 60.0f, 60.0f);
    Send(GameBoard::BoardCellSizeChanded{60.0f, 60.0f}, 0);
    ExpectNear(logic->GetOrigin().GetPosition(), CVector3f(190.0f, 260.0f, 120.0f));
    ExpectNear(data.storm.GetPosition(), CVector3f(190.0f, 260.0f, 70.0f));
    ExpectNear(data.storm.GetScale(), CVector3f(210.0f / 37.0f, 1.0f, 1.0f), 1e-3f);
    EXPECT_NEAR(AngleZ(data.storm.GetWorldRotation()), -kPi / 2, 1e-3f);
    ExpectNear(data.end.GetPosition(), CVector3f(190.0f, 50.0f, 60.0f));
    // Cells as wide as high: 60 / 76 x 1.1, times 1.1.
    const float s = 1.1f * 60.0f / 76.0f * 1.1f;
    ExpectNear(data.missile.GetScale(), CVector3f(s, s, 1.1f), 1e-4f);

    Send(SceneDirector::WillDisappear{SCENE_NONE}, 0);
    EXPECT_TRUE(blast.IsAlive());
    Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD}, 0);
    EXPECT_FALSE(blast.IsAlive());
    EXPECT_FALSE(data.storm.IsAlive());
}

// From (0, 0) to (0, 3) with 76 by 68 cells: at the centre of (0, 0), depth 80, no turn, 204 / 480
// long; tinted and visible from its set-up; it goes after its duration.
TEST_F(EffectsScreen, AColourBombRayPointsFromCellToCellTintedAndGoesAfterItsDuration)
{
    IEntity ray = Make(Game::Entities::ColorBombRayEffect, false);
    ray.SetVisible(false);
    const CColorf red(1.0f, 0.0f, 0.0f, 1.0f);
    SendTo(ray, GameBoard::SetupColorBombRayEffect{{0, 0}, {0, 3}, 0.3f, red}, 0);
    ExpectNear(ray.GetPosition(), CellCentre(0, 0, 80.0f));
    EXPECT_NEAR(AngleZ(ray.GetWorldRotation()), 0.0f, 1e-4f);
    ExpectNear(ray.GetScale(), CVector3f(1.0f, 0.425f, 1.0f), 1e-5f);
    Engine::Framework::IComponentRender render(ray.GetComponentRender());
    ASSERT_TRUE(render.IsAlive());
    const auto lightning = render.GetRenderables()[0].GetRenderObject(Engine::Common::StringId("LightningModel")).lock();
    ASSERT_TRUE(lightning);
    const CMaterial* material = CellItemTest::Material(lightning);
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->mColor.r, 1.0f);
    EXPECT_FLOAT_EQ(material->mColor.g, 0.0f);

    // A new geometry re-places it and keeps its time.
    SetGeometry(0.0f, 0.0f, 50.0f, 50.0f);
    Send(GameBoard::BoardCellSizeChanded{50.0f, 50.0f}, 0);
    ExpectNear(ray.GetPosition(), CVector3f(25.0f, 25.0f, 80.0f));
    ExpectNear(ray.GetScale(), CVector3f(1.0f, 150.0f / 480.0f, 1.0f), 1e-5f);
    Tick(0.2f);
    EXPECT_TRUE(ray.IsAlive());
    Tick(0.2f);
    EXPECT_FALSE(ray.IsAlive());
}

TEST_F(EffectsScreen, AColourBombRayOfNoLengthLivesItsDurationAndOneOfNoDurationGoesOnItsFirstUpdate)
{
    IEntity still = Make(Game::Entities::ColorBombRayEffect, false);
    SendTo(still, GameBoard::SetupColorBombRayEffect{{2, 2}, {2, 2}, 0.5f, CColorf()}, 0);
    ExpectNear(still.GetScale(), CVector3f(1.0f, 0.0f, 1.0f));
    Tick(0.4f);
    EXPECT_TRUE(still.IsAlive());
    Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD}, 0);
    EXPECT_FALSE(still.IsAlive());

    IEntity instant = Make(Game::Entities::ColorBombRayEffect, false);
    SendTo(instant, GameBoard::SetupColorBombRayEffect{{0, 0}, {5, 5}, 0.0f, CColorf()}, 0);
    EXPECT_FALSE(instant.IsAlive());
    // One never set up goes on its first update too.
    IEntity unset = Make(Game::Entities::ColorBombRayEffect);
    EXPECT_FALSE(unset.IsAlive());
}

// The dynamite's blast sits on the centre of its cell at depth 75 (of (0, 0) before its set-up),
// follows the geometry and goes only with the board scene.
TEST_F(EffectsScreen, ADynamiteExplosionStaysOnItsCellUntilTheBoardSceneGoes)
{
    IEntity early = Make(Game::Entities::DynamiteExplosion);
    IEntity blast = Make(Game::Entities::DynamiteExplosion);
    Send(GameBoard::BoardCellSizeChanded{76.0f, 68.0f}, 0);
    ExpectNear(early.GetPosition(), CellCentre(0, 0, 75.0f));
    SendTo(blast, GameBoard::SetupDynamiteExplosion{{5, 2}}, 0);
    ExpectNear(blast.GetPosition(), CellCentre(5, 2, 75.0f));
    SetGeometry(10.0f, 20.0f, 40.0f, 30.0f);
    Send(GameBoard::BoardCellSizeChanded{40.0f, 30.0f}, 0);
    ExpectNear(blast.GetPosition(), CVector3f(230.0f, 95.0f, 75.0f));
    Ticks(60);
    Send(SceneDirector::WillDisappear{SCENE_NONE}, 0);
    EXPECT_TRUE(blast.IsAlive());
    Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD}, 0);
    EXPECT_FALSE(blast.IsAlive());
    EXPECT_FALSE(early.IsAlive());
}
} // namespace EffectsTest

namespace EffectsTest
{
// A line blast and a red colour-bomb ray in flight over a room, drawn with the game's art; the
// picture is saved for a person to look at. The ray's red shows on its line and the storms' white
// lightning along the blast's row.
TEST_F(EffectsScreen, ALineBlastAndARayInFlightDrawOverTheRoom)
{
    MakeCells();
    IEntity blast = Make(Game::Entities::Lineblast);
    SendTo(blast, GameBoard::SetupLineblast{{4, 4}, 0, {{8, 4, 1, 0}, {0, 4, -1, 0}, {4, 0, 0, -1}, {4, 8, 0, 1}}}, 0);
    IEntity ray = Make(Game::Entities::ColorBombRayEffect, false);
    SendTo(ray, GameBoard::SetupColorBombRayEffect{{1, 1}, {6, 2}, 1.0f, CColorf(1.0f, 0.1f, 0.1f, 1.0f)}, 0);
    Ticks(6, 1.0f / 60.0f);
    SaveFrame("lineblast_and_ray_in_flight.png");
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return SRgba{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    };
    // Across the middle of the ray, from the centre of (1, 1) to that of (6, 2).
    const CVector3f a = CellCentre(1, 1, 0.0f);
    const CVector3f b = CellCentre(6, 2, 0.0f);
    bool red = false;
    for (int y = static_cast<int>((a.y + b.y) / 2) - 25; y <= static_cast<int>((a.y + b.y) / 2) + 25; ++y)
    {
        const SRgba p = at(static_cast<int>((a.x + b.x) / 2), y);
        red = red || (p.r > 200 && p.g < 80 && p.b < 80);
    }
    EXPECT_TRUE(red);
    // On the blast's row, two cells to the right of its origin: the zigzag of white lightning
    // crosses the column somewhere within the cell's height, where the sandy ground has no white.
    const CVector3f row = CellCentre(6, 4, 0.0f);
    bool white = false;
    for (int y = static_cast<int>(row.y) - 20; y <= static_cast<int>(row.y) + 20; ++y)
    {
        const SRgba p = at(static_cast<int>(row.x), y);
        white = white || (p.r > 225 && p.g > 225 && p.b > 215);
    }
    EXPECT_TRUE(white);
}
} // namespace EffectsTest
