// The one-shot explosion: where it is placed, which scene it shows, how it follows the board's
// geometry and the HUD's answers, and when its entity goes.

#include "BonusHarness.h"

#include "Framework/Messages/ComponentRenderMessages.h"
#include "datamodel/EntitiesTypes.h"
#include "entities/auto_destructible_explosion/IAutoDestructibleExplosionEntity.h"
#include "entities/auto_destructible_explosion/component/AutoDestructibleExplosionComponentLogic.h"
#include "scenes/SceneStates.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game::Messages;
using Engine::Framework::IEntity;
using Math::CVector3f;

// Fixture for explosions made through the factory; each test counts the HUD position requests that
// its own explosion causes.
class Explosion : public BonusTest::Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        // The watch starts before any explosion exists, so a count of zero later means that no
        // request was recorded at all.
        recorder->Watch<GameBoard::NeedHudPosition>("NeedHudPosition");
    }

    // An explosion as its creators make one, set up on the cell or, with a HUD kind, at the point.
    IEntity Make(const Pair& cell, int hudKind = Game::kNone, CVector3f point = CVector3f(0.0f, 0.0f, 0.0f))
    {
        // The path and the empty string are the two parameters SceneFile needs before it takes the
        // first one as the scene.
        IEntity entity = factory->CreateGameEntity(3, Game::Entities::AutoDestructibleExplosion, IEntity(),
                                                   "scenes/entities/mud_bomb/mud_bomb_explosion.xml", "");
        // The creation is delivered first, so the setup message reaches an entity that is already
        // in place.
        Deliver();
        SendTo(entity, GameBoard::SetupAutoDestructibleExplosion{cell, hudKind, point});
        return entity;
    }
};

// SceneFile is called directly, without an entity, with lists of two, zero, one and three entries
// and then with two whose first is unusable.
TEST(ExplosionScene, TheCreatorNamesTheSceneOnlyWithExactlyTwoParameters)
{
    using Engine::Common::GenericParameters;
    using Engine::Common::MakeGenericParameter;
    const char* mud = "scenes/entities/mud_bomb/mud_bomb_explosion.xml";
    // Held as a std::string so that the comparisons below go by text and not by pointer.
    const std::string fallback = IAutoDestructibleExplosionEntity::kDefaultScene;
    // The second entry is empty yet still counts towards the two.
    EXPECT_EQ(IAutoDestructibleExplosionEntity::SceneFile(
                  GenericParameters{MakeGenericParameter<const char*>(mud), MakeGenericParameter<const char*>("")}),
              mud);
    EXPECT_EQ(IAutoDestructibleExplosionEntity::SceneFile(GenericParameters{}), fallback);
    EXPECT_EQ(IAutoDestructibleExplosionEntity::SceneFile(GenericParameters{MakeGenericParameter<const char*>(mud)}),
              fallback);
    EXPECT_EQ(IAutoDestructibleExplosionEntity::SceneFile(
                  GenericParameters{MakeGenericParameter<const char*>(mud), MakeGenericParameter<const char*>(""),
                                    MakeGenericParameter<const char*>("")}),
              fallback);
    // A first entry that is no text, or a null text, cannot name a scene.
    EXPECT_EQ(IAutoDestructibleExplosionEntity::SceneFile(
                  GenericParameters{MakeGenericParameter<int>(4), MakeGenericParameter<const char*>("")}),
              fallback);
    // The count is right here, so the fallback depends on the null value itself.
    EXPECT_EQ(IAutoDestructibleExplosionEntity::SceneFile(GenericParameters{
                  MakeGenericParameter<const char*>(nullptr), MakeGenericParameter<const char*>("")}),
              fallback);
}

// The position is the centre of the cell: board origin plus index and a half times the cell size,
// at a fixed depth of 140.
TEST_F(Explosion, SitsOnItsCellAndFollowsTheBoardGeometry)
{
    IEntity explosion = Make(Pair{4, 8});
    ASSERT_TRUE(explosion.IsAlive());
    EXPECT_EQ(explosion.GetPosition(), CVector3f(603.0f, 593.0f, 140.0f));
    // The geometry is set before the message goes out, because the message carries only the cell
    // size while the expected place also uses the origin. Cell 4, 8 then lands on 100 + 4.5 * 60 =
    // 370 and 20 + 8.5 * 50 = 445.
    SetGeometry(100.0f, 20.0f, 60.0f, 50.0f);
    Send(GameBoard::BoardCellSizeChanded{60.0f, 50.0f});
    EXPECT_EQ(explosion.GetPosition(), CVector3f(100.0f + 4.5f * 60.0f, 20.0f + 8.5f * 50.0f, 140.0f));
    // A board explosion never asks the HUD.
    EXPECT_EQ(recorder->Count<GameBoard::NeedHudPosition>(), 0);
}

// With a HUD kind the given point wins over the cell, and a layout change leads to a request and
// an answer instead of a recalculation.
TEST_F(Explosion, OnTheHudItStaysAtItsPointUntilTheLayoutChangesThenTakesOnlyItsOwnAnswer)
{
    const CVector3f point(40.0f, 30.0f, 55.0f);
    IEntity explosion = Make(Pair{2, 2}, 3, point);
    EXPECT_EQ(explosion.GetPosition(), point);
    EXPECT_EQ(recorder->Count<GameBoard::NeedHudPosition>(), 0);
    Send(GameBoard::BoardCellSizeChanded{76.0f, 68.0f});
    ASSERT_EQ(recorder->Count<GameBoard::NeedHudPosition>(), 1);
    // The request carries the entity's own id, which the answer must repeat to be accepted.
    EXPECT_EQ(recorder->Last<GameBoard::NeedHudPosition>().receiverId, static_cast<int>(explosion.GetId()));
    EXPECT_EQ(recorder->Last<GameBoard::NeedHudPosition>().kind, 3);
    // Asking alone moves nothing; the old point holds until the answer arrives.
    EXPECT_EQ(explosion.GetPosition(), point);
    // Same kind but an id one too high, so the kind alone is not enough to match.
    Send(GameBoard::BonusPositionMessage{static_cast<int>(explosion.GetId()) + 1, 3, CVector3f(1.0f, 2.0f, 3.0f)});
    EXPECT_EQ(explosion.GetPosition(), point);
    Send(GameBoard::BonusPositionMessage{static_cast<int>(explosion.GetId()), 3, CVector3f(900.0f, 20.0f, 60.0f)});
    EXPECT_EQ(explosion.GetPosition(), CVector3f(900.0f, 20.0f, 60.0f));
}

// Three explosions separate the two ways to end: the first goes by its own clip, the other two by
// the scene.
TEST_F(Explosion, GoesWhenItsAppearanceEndsOrTheBoardSceneGoes)
{
    IEntity first = Make(Pair{0, 0});
    IEntity second = Make(Pair{1, 0});
    IEntity third = Make(Pair{2, 0});
    // Another clip's end, or another scene going, leaves them all.
    Engine::Framework::Messages::RenderAnimationFinishedMessage other;
    other.animation = Engine::Common::StringId("Idle");
    SendTo(first, other);
    Send(SceneDirector::WillDisappear{SCENE_GO_BACK});
    EXPECT_TRUE(first.IsAlive());
    EXPECT_TRUE(second.IsAlive());
    Engine::Framework::Messages::RenderAnimationFinishedMessage appeared;
    appeared.animation = Engine::Common::StringId("OnAppear");
    // The end of the clip counts even when the message is flagged for children.
    appeared.forChildren = true;
    SendTo(first, appeared);
    // The entity is checked after a whole frame, since its removal need not be complete when the
    // message has been handled.
    HeadlessStrategy::Frame(*application, 1.0f / 60.0f);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(second.IsAlive());
    Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD});
    HeadlessStrategy::Frame(*application, 1.0f / 60.0f);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_FALSE(third.IsAlive());
}
} // namespace
