// The orb's sparkle trail over the game's trail scene and particle effects: it waits for the HUD to
// stand still, asks for the orb's anchor and takes only its own answer, flies the bent path with
// its booster's effects, reports its arrival once and goes when its particles have died out.

#include "OrbScreen.h"

#include <cmath>
#include <numbers>

namespace OrbTest
{
namespace
{
using Trail = OrbSparkleComponentLogic;

class OrbTrail : public OrbScreen
{
protected:
    // A trail made by its kind and set up as the orb does it.
    IEntity Launch(const CVector3f& from, int booster, float duration = 0.7f)
    {
        IEntity trail = factory->CreateGameEntity(3, Game::Entities::OrbSparkle, IEntity());
        made.push_back(trail);
        SendTo(trail, GameBoard::SetupOrbSparkle{from, duration, booster}, 0);
        return trail;
    }
    static Trail* Logic(const IEntity& trail) { return FindComponent<Trail>(trail); }
    void Answer(const IEntity& trail, int kind, const CVector3f& at, unsigned long receiver = 0)
    {
        const unsigned long id = receiver != 0 ? receiver : Logic(trail)->GetId();
        Send(GameBoard::BonusPositionMessage{static_cast<int>(id), kind, at}, 0);
    }
};
} // namespace

TEST_F(OrbTrail, ATrailWaitsForTheHudAndTakesOnlyTheOrbsAnchorMeantForIt)
{
    IEntity trail = Launch(CVector3f(300.0f, 500.0f, 0.0f), Game::BoosterConstants::BOOSTER_COLOR_BOMB);
    Trail* logic = Logic(trail);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetState(), Trail::WaitingForTarget);
    EXPECT_EQ(recorder->Count<GameBoard::GetHudMovementState>(), 1);
    EXPECT_EQ(recorder->Senders<GameBoard::GetHudMovementState>().front(), logic->GetId());
    // A moving HUD is waited for.
    Send(GameBoard::HudMovementState{true}, 0);
    EXPECT_EQ(recorder->Count<GameBoard::NeedHudPosition>(), 0);
    Send(GameBoard::HudMovementState{false}, 0);
    ASSERT_EQ(recorder->Count<GameBoard::NeedHudPosition>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::NeedHudPosition>().receiverId, static_cast<int>(logic->GetId()));
    EXPECT_EQ(recorder->Last<GameBoard::NeedHudPosition>().kind, 13);
    // Answers for another requester or another anchor change nothing.
    Answer(trail, 13, CVector3f(900.0f, 80.0f, 0.0f), logic->GetId() + 1);
    Answer(trail, 12, CVector3f(900.0f, 80.0f, 0.0f));
    EXPECT_EQ(logic->GetState(), Trail::WaitingForTarget);
    EXPECT_FALSE(logic->GetSmoke().IsAlive());
    // The set-up hid the trail until its flight starts.
    Engine::Framework::IComponentRender render(trail.GetComponentRender());
    EXPECT_FALSE(render.GetRenderables()[0].GetRenderable()->IsVisible());
    Answer(trail, 13, CVector3f(900.0f, 80.0f, 0.0f));
    // The next update starts the flight with the booster's effects and shows the trail.
    EXPECT_EQ(logic->GetState(), Trail::Flying);
    EXPECT_TRUE(render.GetRenderables()[0].GetRenderable()->IsVisible());
    EXPECT_TRUE(logic->GetSmoke().IsAlive());
    EXPECT_TRUE(logic->GetStars().IsAlive());
    EXPECT_EQ(logic->GetSmoke().GetName(), CStringId("OrbTrailSmoke"));
    EXPECT_EQ(logic->GetStars().GetName(), CStringId("OrbTrailStars"));
}

TEST_F(OrbTrail, ATrailFliesItsBentPathReportsItsArrivalOnceAndGoesWhenItsParticlesHaveDied)
{
    const CVector3f from(300.0f, 500.0f, 0.0f);
    const CVector3f to(900.0f, 80.0f, 0.0f);
    IEntity trail = Launch(from, Game::BoosterConstants::BOOSTER_DYNAMITE);
    Trail* logic = Logic(trail);
    Send(GameBoard::HudMovementState{false}, 0);
    Answer(trail, 13, to);
    EXPECT_EQ(logic->GetSmoke().GetName(), CStringId("OrbTrailSmokePurple"));
    // Landscape, from the lower half: the bend goes to the second side, a quarter of the flight at most.
    const CVector3f bend = logic->GetBend();
    const CVector3f delta(to.x - from.x, to.y - from.y, 0.0f);
    EXPECT_NEAR(bend.x * delta.x + bend.y * delta.y, 0.0f, 1e-2f);
    EXPECT_LT(std::hypot(bend.x, bend.y), 0.25f * std::hypot(delta.x, delta.y));
    EXPECT_GE(bend.x * delta.y, 0.0f);

    const float dt = 0.1f;
    float elapsed = 0.0f;
    CVector3f expected = from;
    CVector3f last = logic->GetCurrent();
    int step = 0;
    while (logic->GetState() == Trail::Flying && step < 20)
    {
        Tick(dt);
        elapsed += dt;
        ++step;
        const float t = elapsed / 0.7f;
        if (t < 1.0f)
        {
            const float cube = t * t * t;
            const float swing = std::sin(std::numbers::pi_v<float> * t);
            const CVector3f path(from.x + delta.x * cube + swing * bend.x, from.y + delta.y * cube + swing * bend.y, 0.0f);
            expected = CVector3f((1.0f - dt) * path.x + dt * expected.x, (1.0f - dt) * path.y + dt * expected.y, 0.0f);
            EXPECT_NEAR(logic->GetCurrent().x, expected.x, 0.5f) << step;
            EXPECT_NEAR(logic->GetCurrent().y, expected.y, 0.5f) << step;
            EXPECT_EQ(recorder->Count<GameBoard::OrbTrailAnimationFinished>(), 0) << step;
            last = logic->GetCurrent();
        }
    }
    // The arrival comes in the first update at or after the duration and moves nothing.
    EXPECT_EQ(step, 7);
    EXPECT_EQ(logic->GetState(), Trail::Arrived);
    EXPECT_EQ(logic->GetCurrent(), last);
    Run(0);
    EXPECT_EQ(recorder->Count<GameBoard::OrbTrailAnimationFinished>(), 1);
    EXPECT_EQ(recorder->Senders<GameBoard::OrbTrailAnimationFinished>().front(), logic->GetId());
    EXPECT_FALSE(logic->GetSmoke().IsAlive());
    // The entity lives on while its particles die out, then goes.
    EXPECT_TRUE(trail.IsAlive());
    const int ticks = TicksUntil([&] { return !trail.IsAlive(); }, 600);
    EXPECT_FALSE(trail.IsAlive());
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(recorder->Count<GameBoard::OrbTrailAnimationFinished>(), 1);
}

TEST_F(OrbTrail, PicturesOfATrailInFlightToTheOrb)
{
    IEntity orb = MakeOrb("colorBomb", 10, CVector3f(880.0f, 90.0f, 300.0f));
    IEntity trail = Launch(CVector3f(250.0f, 600.0f, 0.0f), Game::BoosterConstants::BOOSTER_COLOR_BOMB, 1.2f);
    Send(GameBoard::HudMovementState{false}, 0);
    Answer(trail, 13, CVector3f(880.0f, 90.0f, 0.0f));
    // Three quarters of the flight: past the slow start, not yet at the orb.
    Run(54);
    ASSERT_EQ(Logic(trail)->GetState(), Trail::Flying);
    SaveFrame("orb_trail_in_flight.png");
    (void)orb;
}

TEST(OrbTrailBend, TheBendSideFollowsWhereTheTrailStarts)
{
    struct Case
    {
        const char* what;
        CVector3f start;
        float w;
        float h;
        bool firstSide;
    };
    const CVector3f delta(100.0f, -200.0f, 0.0f);
    const Case cases[] = {
        {"portrait, right half", {500.0f, 100.0f, 0.0f}, 768.0f, 1024.0f, true},
        {"portrait, exactly the middle", {384.0f, 100.0f, 0.0f}, 768.0f, 1024.0f, false},
        {"landscape, upper half", {100.0f, 100.0f, 0.0f}, 1024.0f, 768.0f, true},
        {"landscape, exactly the middle", {100.0f, 384.0f, 0.0f}, 1024.0f, 768.0f, false},
        {"square counts as landscape", {100.0f, 100.0f, 0.0f}, 800.0f, 800.0f, true},
    };
    for (const Case& c : cases)
    {
        const CVector3f bend = OrbSparkleComponentLogic::Bend(c.start, delta, 0.2f, c.w, c.h);
        const CVector3f first(-0.2f * delta.y, 0.2f * delta.x, 0.0f);
        EXPECT_EQ(bend, c.firstSide ? first : CVector3f(-first.x, -first.y, 0.0f)) << c.what;
    }
    const char* smoke = nullptr;
    const char* stars = nullptr;
    OrbSparkleComponentLogic::EffectNames(Game::BoosterConstants::BOOSTER_FOUR_WAY_LINE_BLAST, smoke, stars);
    EXPECT_STREQ(smoke, "OrbTrailSmokeGreen");
    EXPECT_STREQ(stars, "OrbTrailStarsGreen");
    OrbSparkleComponentLogic::EffectNames(Game::BoosterConstants::BOOSTER_NONE, smoke, stars);
    EXPECT_STREQ(smoke, "OrbTrailSmoke");
    EXPECT_STREQ(stars, "OrbTrailStars");
}
} // namespace OrbTest
