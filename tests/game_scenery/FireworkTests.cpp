#include "SceneryScreen.h"

#include "entities/bonusmode_firework/component/BonusModeFireworkComponentLogic.h"
#include "entities/bonusmode_firework/component/BonusModeFireworkComponentRender.h"

#include <cmath>

namespace SceneryTest
{
namespace
{
using Logic = BonusModeFireworkComponentLogic;
using Render = BonusModeFireworkComponentRender;

class FireworkScreen : public SceneryScreen
{
protected:
    IEntity Launch(const BonusMode::SetupFirework& setup)
    {
        // Made and set up in one go, as the bonus-mode popup does; the set-up is delivered in a frame of
        // no time, so the flight starts at the next frame.
        IEntity firework = factory->CreateGameEntity(3, Game::Entities::BonusModeFirework, IEntity());
        made.push_back(firework);
        SendTo(firework, setup, 0);
        return firework;
    }
    static BonusMode::SetupFirework Example()
    {
        BonusMode::SetupFirework setup;
        setup.startPosition = Math::CVector2f(100.0f, 700.0f);
        setup.direction = Math::CVector2f(0.0f, -1.7f);
        setup.speed = 0.9f;
        setup.flightTime = 0.5f;
        setup.dampening = -0.5f;
        setup.scale = 1.0f;
        return setup;
    }
    static bool Visible(const IEntity& firework, const char* name)
    {
        const SharedPtr<IRenderObject> object = Object<Render>(firework, name);
        return object && object->IsVisible();
    }
};

// The worked path: launched at (100, 700) upwards (direction normalised from (0, -1.7)) at 0.9 with
// dampening -0.5, it is at (100, 699.80625) after a quarter second; a timer equal to the flight time
// still flies, the next frame reports the explosion once, with the firework's entity as sender.
TEST_F(FireworkScreen, TheFireworkFollowsItsPathAndExplodesAfterItsFlightTime)
{
    recorder->Watch<BonusMode::BonusModeFireworkExploded>("Exploded");
    IEntity firework = Launch(Example());
    Logic* logic = FindComponent<Logic>(firework);
    ASSERT_NE(logic, nullptr);
    EXPECT_FLOAT_EQ(logic->GetDirection().y, -1.0f);
    Tick(0.25f);
    EXPECT_NEAR(firework.GetPosition().x, 100.0f, 1e-4f);
    EXPECT_NEAR(firework.GetPosition().y, 699.80625f, 1e-4f);
    EXPECT_FLOAT_EQ(firework.GetPosition().z, 0.0f);
    Tick(0.25f);
    EXPECT_FALSE(logic->IsExploded()) << "a timer equal to the flight time still flies";
    EXPECT_EQ(recorder->Count<BonusMode::BonusModeFireworkExploded>(), 0);
    Tick(0.25f);
    EXPECT_TRUE(logic->IsExploded());
    Tick(0.0f);
    ASSERT_EQ(recorder->Count<BonusMode::BonusModeFireworkExploded>(), 1);
    EXPECT_EQ(recorder->Senders<BonusMode::BonusModeFireworkExploded>()[0], firework.GetId());
    Ticks(3);
    EXPECT_EQ(recorder->Count<BonusMode::BonusModeFireworkExploded>(), 1);
}

// The firework turns its top along its direction: right is a quarter turn, up none, left three
// quarters.
TEST_F(FireworkScreen, TheHeadingPointsAlongTheDirection)
{
    struct Case
    {
        Math::CVector2f direction;
        float angle;
    };
    const Case cases[] = {{Math::CVector2f(1.0f, 0.0f), 1.5707964f},
                          {Math::CVector2f(0.0f, -1.0f), 0.0f},
                          {Math::CVector2f(-1.0f, 0.0f), 4.712389f}};
    for (const Case& test : cases)
    {
        const Math::CQuaternion q = Logic::Heading(test.direction);
        EXPECT_NEAR(q.w, std::cos(test.angle / 2.0f), 1e-6f);
        EXPECT_NEAR(q.z, std::sin(test.angle / 2.0f), 1e-6f);
        EXPECT_FLOAT_EQ(q.x, 0.0f);
        EXPECT_FLOAT_EQ(q.y, 0.0f);
    }
}

// Depth: scale 1.5 fades the trail to 0.75 and keeps the score's size; another firework's depth or
// explosion changes nothing here. Its own explosion shows the score (the points from the tuning
// value) and bursts; once the smoke has gone the firework removes itself.
TEST_F(FireworkScreen, DepthExplosionAndEndBelongToTheFireworkItself)
{
    BonusMode::SetupFirework setup = Example();
    setup.startPosition = Math::CVector2f(512.0f, 600.0f);
    setup.direction = Math::CVector2f(0.3f, -1.0f);
    setup.speed = 500.0f;
    setup.dampening = -300.0f;
    setup.flightTime = 0.6f;
    setup.scale = 1.5f;
    IEntity firework = Launch(setup);
    const SharedPtr<IRenderObject> fx = Object<Render>(firework, "firework_fx");
    const SharedPtr<IRenderObject> head = Object<Render>(firework, "firework_head");
    const SharedPtr<IRenderObject> score = Object<Render>(firework, "firework_score");
    ASSERT_TRUE(fx && head && score);
    Tick(0.0f);
    EXPECT_NEAR(VertexAlpha(head), 0.75f, 1e-6f);
    EXPECT_NEAR(score->GetScale().x, 1.0f / 1.5f, 1e-6f);
    EXPECT_NEAR(score->GetScale().y, 1.0f / 1.5f, 1e-6f);
    EXPECT_TRUE(Visible(firework, "firework_fx"));
    EXPECT_FALSE(Visible(firework, "firework_score"));
    EXPECT_EQ(Render::GetScore(), 2000);

    Engine::Framework::IMessageManager own = firework.GetMessageManager();
    own.EmitMessage(firework.GetId() + 1000, BonusMode::BonusModeFireworkDepth{0.2f});
    Tick(0.0f);
    Engine::Framework::IMessageManager app = App().GetMessageManager();
    app.EmitMessage(firework.GetId() + 1000, BonusMode::BonusModeFireworkExploded{});
    Tick(0.0f);
    EXPECT_NEAR(VertexAlpha(head), 0.75f, 1e-6f) << "another firework's depth";
    EXPECT_FALSE(Visible(firework, "firework_score")) << "another firework's explosion";

    TicksUntil([&] { return Visible(firework, "firework_score"); }, 120, 0.05f);
    ASSERT_TRUE(Visible(firework, "firework_score"));
    EXPECT_TRUE(score->IsPlayingForChildren(StringId("PlayScore")));
    Ticks(14);
    SaveFrame("firework_explosion.png");

    const int ticks = TicksUntil([&] { return !firework.IsAlive(); }, 300);
    EXPECT_FALSE(firework.IsAlive()) << "after " << ticks << " frames";
}
} // namespace
} // namespace SceneryTest
