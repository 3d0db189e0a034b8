// The fly bonus: its path from cell to cell, its swing, its report on arrival and its sound.

#include "BonusHarness.h"

#include "datamodel/EntitiesTypes.h"
#include "entities/bonus/component/FlyBonusComponentLogic.h"

#include <gtest/gtest.h>


namespace
{
using namespace Game::Messages;
using Engine::Framework::IEntity;
using Math::CVector3f;

// The swing is perpendicular to the way, scaled by the factor: with 0.5 and a way of 304, 100 it
// is 50 and 152 long, and only the signs change. A wide screen decides by the start's y against
// half the height (500 and 100 against 384), a tall one by its x against half the width (100 and
// 600 against 384).
TEST(FlyBonusPath, TheBubbleSwingsAwayFromItsHalfOfTheScreen)
{
    const Math::CVector2i wide(1024, 768);
    const CVector3f delta(304.0f, 100.0f, 0.0f);
    EXPECT_EQ(FlyBonusComponentLogic::Swing(CVector3f(0.0f, 500.0f, 0.0f), delta, 0.5f, wide),
              CVector3f(50.0f, -152.0f, 0.0f));
    EXPECT_EQ(FlyBonusComponentLogic::Swing(CVector3f(0.0f, 100.0f, 0.0f), delta, 0.5f, wide),
              CVector3f(-50.0f, 152.0f, 0.0f));
    const Math::CVector2i tall(768, 1024);
    EXPECT_EQ(FlyBonusComponentLogic::Swing(CVector3f(100.0f, 0.0f, 0.0f), delta, 0.5f, tall),
              CVector3f(50.0f, -152.0f, 0.0f));
    EXPECT_EQ(FlyBonusComponentLogic::Swing(CVector3f(600.0f, 0.0f, 0.0f), delta, 0.5f, tall),
              CVector3f(-50.0f, 152.0f, 0.0f));
}

class FlyBonus : public BonusTest::Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        recorder->Watch<GameBoard::FlyBonusFinished>("FlyBonusFinished");
    }
    static FlyBonusComponentLogic* Logic(const IEntity& entity) { return Find<FlyBonusComponentLogic>(entity); }
    // Returns a bubble whose setup has already been delivered, so a test can read its path and
    // state at once.
    IEntity Launch(const Pair& from, const Pair& to)
    {
        IEntity bubble = factory->CreateGameEntity(3, Game::Entities::FlyBonus, IEntity());
        Deliver();
        bubble.GetMessageManager().EmitMessage(
            0, GameBoard::SetupFlyBonus{from, to, Engine::Common::StringId(), Engine::Common::String("bubble"), 0.3f});
        Deliver();
        return bubble;
    }
};

TEST_F(FlyBonus, FliesFromCellToCellReportsItsDestinationOnceAndGoesBackToThePool)
{
    IEntity bubble = Launch(Pair{2, 3}, Pair{6, 3});
    FlyBonusComponentLogic* logic = Logic(bubble);
    ASSERT_NE(logic, nullptr);
    // Both ends are cell centres: 2.5 and 6.5 cells of 76 across lie 4 * 76 = 304 apart, and the
    // shared row gives the same y.
    EXPECT_EQ(logic->GetStart(), CVector3f(451.0f, 253.0f, 10.0f));
    EXPECT_EQ(logic->GetEnd(), CVector3f(755.0f, 253.0f, 10.0f));
    EXPECT_EQ(bubble.GetPosition(), logic->GetStart());
    EXPECT_EQ(logic->GetState(), 2);
    // The duration is checked as a range, so the rest of the test must hold for any value from 0.8
    // up to 1.5.
    EXPECT_GE(logic->GetDuration(), 0.8f);
    EXPECT_LT(logic->GetDuration(), 1.5f);
    // A layout change mid-flight keeps the timer and moves both ends.
    Frame(0.2f);
    // One frame of 0.2 is below the shortest duration, so the bubble is still under way when the
    // geometry changes.
    SetGeometry(100.0f, 20.0f, 60.0f, 50.0f);
    application->GetMessageManager().EmitMessage(0, GameBoard::BoardCellSizeChanded{60.0f, 50.0f});
    Deliver();
    EXPECT_FLOAT_EQ(logic->GetTimer(), 0.2f);
    EXPECT_EQ(logic->GetStart(), CVector3f(250.0f, 195.0f, 10.0f));
    // Forty frames of 0.05 add 2 seconds, more than the longest flight, so the limit only stops a
    // bubble that never arrives.
    for (int frame = 0; frame < 40 && logic->GetState() < 4; ++frame)
    {
        Frame(0.05f);
    }
    EXPECT_EQ(logic->GetState(), 4);
    // The report is already out on arrival, before the Destroy clip has ended.
    ASSERT_EQ(recorder->Count<GameBoard::FlyBonusFinished>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::FlyBonusFinished>().cell.x, 6);
    EXPECT_EQ(recorder->Last<GameBoard::FlyBonusFinished>().cell.y, 3);
    Engine::Framework::Messages::RenderAnimationFinishedMessage destroyed;
    destroyed.animation = Engine::Common::StringId("Destroy");
    bubble.GetMessageManager().EmitMessage(0, destroyed);
    Deliver();
    Frame(0.05f);
    // The entity is disabled rather than destroyed, which is why its logic can still be read
    // below.
    EXPECT_FALSE(bubble.IsEnabled());
    // The end of the clip adds no second report.
    EXPECT_EQ(recorder->Count<GameBoard::FlyBonusFinished>(), 1);
    EXPECT_EQ(logic->GetState(), 0);
}
} // namespace
