// The bonus overlays: the pool's hand-out order, the overlay each kind shows, the HUD anchor
// handshake, the size curves and swings of the flights, and each kind's life to its reports.

#include "BonusHarness.h"

#include "entities/gameboard/IBonusPool.h"
#include "entities/bonus/component/BonusComponentLogic.h"

#include <gtest/gtest.h>


namespace
{
using namespace Game::Messages;
using Engine::Framework::IEntity;
using Math::CVector3f;

TEST(BonusOverlay, SubKindsAndKindsPickTheirOverlays)
{
    const int table[][2] = {{0, 0}, {1, 0}, {2, Game::kNone}, {3, 0}, {4, 3}, {5, 4}, {6, 5},
                            {7, 6}, {8, 10}, {9, Game::kNone}, {-1, Game::kNone}, {1000, Game::kNone}};
    for (const auto& row : table)
    {
        EXPECT_EQ(BonusComponentLogic::OverlayForSubKind(row[0]), row[1]) << "sub-kind " << row[0];
    }
    EXPECT_STREQ(BonusComponentLogic::OverlayName(12), "depth_level");
    EXPECT_STREQ(BonusComponentLogic::OverlayName(18), "totem");
    EXPECT_EQ(BonusComponentLogic::OverlayName(Game::kNone), nullptr);
    EXPECT_EQ(BonusComponentLogic::OverlayName(19), nullptr);
}

TEST(BonusOverlay, FlightSizesFollowTheOverlaysCurves)
{
    struct Case
    {
        int overlay;
        float timer;
        float t;
        float size;
    };
    const Case cases[] = {
        {6, 0.5f, 0.5f, 1.5625f},     // a collectable swells mid-way
        {9, 0.0f, 0.0f, 0.52f},       // extra moves at the start
        {9, 0.5f, 0.5f, 0.445f},      // and half a second later
        {11, 0.0f, 0.0f, 1.4f},       // end-of-level moves shrink from 1.4 ...
        {11, 1.0f, 1.0f, 0.5f},       // ... to 0.5
        {3, 0.0f, 0.0f, 0.78f},       // a small treasure at 0.6 of the common curve
        {17, 3.0f, 1.0f, 0.7f},       // never below 0.7
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(BonusComponentLogic::FlightSize(c.overlay, c.timer, c.t), c.size, 1e-5f) << "overlay " << c.overlay;
    }
}

TEST(BonusOverlay, FlightsSwingPerpendicularToTheirWay)
{
    const Math::CVector2i wide(1024, 768);
    const CVector3f start(500.0f, 400.0f, 0.0f);
    // Target above the start: (-f dy, f dx); below: the other way.
    EXPECT_EQ(BonusComponentLogic::Swing(start, CVector3f(100.0f, -200.0f, 0.0f), 0.5f, wide),
              CVector3f(100.0f, 50.0f, 0.0f));
    EXPECT_EQ(BonusComponentLogic::Swing(start, CVector3f(100.0f, 200.0f, 0.0f), 0.5f, wide),
              CVector3f(100.0f, -50.0f, 0.0f));
    // On a tall screen the side of the start decides.
    const Math::CVector2i tall(768, 1024);
    EXPECT_EQ(BonusComponentLogic::Swing(start, CVector3f(100.0f, 200.0f, 0.0f), 0.5f, tall),
              CVector3f(100.0f, -50.0f, 0.0f));
    EXPECT_EQ(BonusComponentLogic::Swing(CVector3f(100.0f, 0.0f, 0.0f), CVector3f(100.0f, 200.0f, 0.0f), 0.5f, tall),
              CVector3f(-100.0f, 50.0f, 0.0f));
}

class Bonuses : public BonusTest::Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        recorder->Watch<GameBoard::NeedHudPosition>("NeedHudPosition");
        recorder->Watch<GameBoard::BonusStateFinished>("BonusStateFinished");
        recorder->Watch<GameBoard::BonusCollectedAnimationComplete>("BonusCollectedAnimationComplete");
        pool.InitPool(3, IEntity());
        Deliver();
    }
    void TearDown() override
    {
        pool.Release();
        Harness::TearDown();
    }
    void Frame(float dt = 0.1f) { Harness::Frame(dt); }
    static BonusComponentLogic* Logic(const IEntity& entity) { return Find<BonusComponentLogic>(entity); }
    // A bonus taken from the pool and sent its message, as the board view does.
    IEntity Start(int kind, int subKind = 0)
    {
        IEntity bonus = pool.AcquireNext();
        Deliver();
        SendTo(bonus, GameBoard::BonusMessage{kind, subKind, CVector3f(300.0f, 200.0f, 10.0f), 0, Pair{2, 3}});
        return bonus;
    }

    IBonusPool pool;
};

// The pool's entities live as long as its owner: the release destroys all 81, busy or free, so a
// board view made and destroyed leaves none behind.
TEST_F(Bonuses, TheReleaseDestroysThePoolsEntities)
{
    std::vector<IEntity> entities;
    for (int slot = 0; slot < IBonusPool::kSize; ++slot)
    {
        entities.push_back(pool.At(slot));
    }
    pool.AcquireNext();
    pool.Release();
    Deliver();
    for (const IEntity& entity : entities)
    {
        EXPECT_FALSE(entity.IsAlive());
    }
    EXPECT_FALSE(pool.At(0).IsAlive());
}

TEST_F(Bonuses, ThePoolHandsOutFreeSlotsInOrderThenTheMostRecentlyStamped)
{
    for (int slot = 0; slot < IBonusPool::kSize; ++slot)
    {
        ASSERT_TRUE(pool.At(slot).IsAlive());
        EXPECT_FALSE(pool.At(slot).IsEnabled());
        EXPECT_EQ(pool.StampAt(slot), 0);
    }
    for (int slot = 0; slot < 10; ++slot)
    {
        EXPECT_EQ(pool.AcquireNext().GetId(), pool.At(slot).GetId());
    }
    // A bonus that ended frees its slot for the next hand-out.
    IEntity five = pool.At(5);
    five.Disable();
    EXPECT_EQ(pool.AcquireNext().GetId(), pool.At(5).GetId());
    for (int slot = 10; slot < IBonusPool::kSize; ++slot)
    {
        EXPECT_EQ(pool.AcquireNext().GetId(), pool.At(slot).GetId());
        EXPECT_GT(pool.StampAt(slot), 0);
    }
    // All busy: the lowest slot of the latest second is handed out again, unstamped.
    for (int slot = 0; slot < IBonusPool::kSize; ++slot)
    {
        pool.SetStamp(slot, 1000 + (slot % 7 == 3 ? 5 : 0));
    }
    EXPECT_EQ(pool.AcquireNext().GetId(), pool.At(3).GetId());
    EXPECT_EQ(pool.StampAt(3), 1005);
}

TEST_F(Bonuses, ExtraMovesTakeOnlyTheirOwnAnchorAnswerThenFlyAndReport)
{
    IEntity bonus = Start(1);
    BonusComponentLogic* logic = Logic(bonus);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetOverlay(), 9);
    ASSERT_EQ(recorder->Count<GameBoard::NeedHudPosition>(), 1);
    const int id = recorder->Last<GameBoard::NeedHudPosition>().receiverId;
    EXPECT_EQ(id, static_cast<int>(logic->GetId()));
    EXPECT_EQ(recorder->Last<GameBoard::NeedHudPosition>().kind, 1);
    Send(GameBoard::BonusPositionMessage{id + 1, 1, CVector3f(900.0f, 40.0f, 10.0f)});
    EXPECT_EQ(logic->GetState(), 0);
    Send(GameBoard::BonusPositionMessage{id, 1, CVector3f(900.0f, 40.0f, 10.0f)});
    EXPECT_EQ(logic->GetState(), 1);
    EXPECT_GE(logic->GetDuration(), 0.25f);
    EXPECT_LT(logic->GetDuration(), 0.5f);
    EXPECT_EQ(logic->GetTarget(), CVector3f(900.0f, 40.0f, 10.0f));
    Engine::Framework::Messages::RenderAnimationFinishedMessage intro;
    intro.animation = Engine::Common::StringId("PlayExtraMovement");
    SendTo(bonus, intro);
    EXPECT_EQ(logic->GetState(), 2);
    // A layout change in flight moves the target only.
    Send(GameBoard::BoardCellSizeChanded{60.0f, 50.0f});
    EXPECT_EQ(recorder->Count<GameBoard::NeedHudPosition>(), 2);
    Send(GameBoard::BonusPositionMessage{id, 1, CVector3f(880.0f, 60.0f, 10.0f)});
    EXPECT_EQ(logic->GetState(), 2);
    EXPECT_EQ(logic->GetTarget(), CVector3f(880.0f, 60.0f, 10.0f));
    for (int frame = 0; frame < 20 && bonus.IsEnabled(); ++frame)
    {
        Frame();
    }
    EXPECT_FALSE(bonus.IsEnabled());
    ASSERT_EQ(recorder->Count<GameBoard::BonusStateFinished>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::BonusStateFinished>().kind, 9);
    ASSERT_EQ(recorder->Count<GameBoard::BonusCollectedAnimationComplete>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::BonusCollectedAnimationComplete>().kind, 9);
    EXPECT_EQ(recorder->Last<GameBoard::BonusCollectedAnimationComplete>().value, 1);
    EXPECT_EQ(logic->GetState(), BonusComponentLogic::kIdle);
}

TEST_F(Bonuses, ADoorActivatorWaitsTwoSecondsAndReportsWithoutAnOverlay)
{
    IEntity bonus = Start(6, 2);
    BonusComponentLogic* logic = Logic(bonus);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetOverlay(), Game::kNone);
    EXPECT_EQ(bonus.GetPosition(), CVector3f(300.0f, 200.0f, 10.0f));
    for (int frame = 0; frame < 19; ++frame)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::BonusStateFinished>(), 0);
    Frame(0.15f);
    ASSERT_EQ(recorder->Count<GameBoard::BonusStateFinished>(), 1);
    EXPECT_EQ(recorder->Last<GameBoard::BonusStateFinished>().kind, Game::kNone);
    Frame();
    Frame();
    EXPECT_FALSE(bonus.IsEnabled());
    EXPECT_EQ(recorder->Count<GameBoard::BonusCollectedAnimationComplete>(), 0);
}

TEST_F(Bonuses, ATreasurePlaysAtOnceAndGoesWhenItsAnimationEnds)
{
    IEntity bonus = Start(3, 5);
    BonusComponentLogic* logic = Logic(bonus);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetOverlay(), 4);
    EXPECT_EQ(logic->GetState(), 1);
    Engine::Framework::Messages::RenderAnimationFinishedMessage done;
    done.animation = Engine::Common::StringId("PlayTreasure");
    SendTo(bonus, done);
    Frame();
    EXPECT_FALSE(bonus.IsEnabled());
    EXPECT_EQ(recorder->Count<GameBoard::BonusStateFinished>(), 0);
}
} // namespace
