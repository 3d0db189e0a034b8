/*
 * Runs the physics component manager with test entities and checks its fixed stepping, contact
 * reports, contact-end nudges and pending joints. The fixture puts a real manager into its
 * singleton; tests hang BoxComponent objects on entities, advance time through Step, then read
 * back what the boxes recorded and where their Box2D bodies are. Positive y points down the
 * screen. Time carries over in the manager's accumulator, so the deltas are chosen for the
 * remainder they leave. A destroyed entity's body leaves the world at the following update, not at
 * once.
 */
#include "EngineFixture.h"
#include "Logic/PhysicsComponentManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
using namespace EngineTest;
using Engine::Common::StringId;
using Engine::Framework::IComponent;

// An entity whose type and subtype the contact reports carry.
class TypedEntity : public Entity
{
public:
    TypedEntity(unsigned int type, const char* subtype) : Entity(0, IEntity())
    {
        mType = type;
        mSubtype = StringId(subtype);
    }
};

class PhysicsTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Singleton<IFramePhysicsComponentManager*>::Inject(new PhysicsComponentManager());
        physics = PhysicsComponentManager::Get();
    }
    void TearDown() override
    {
        // The application's order: entities first, then the physics manager.
        Singleton<IFrameEntityManager*>::DestroySingleton();
        Singleton<IFramePhysicsComponentManager*>::DestroySingleton();
        EngineFixture::TearDown();
    }

    // A box on a new entity of that type.
    IComponent AddBox(IEntity& owner, b2BodyType type, float x, float y, float halfWidth, float halfHeight)
    {
        IComponent box(new BoxComponent(0, type, x, y, halfWidth, halfHeight));
        owner.AddComponent(box);
        return box;
    }

    void Step(float delta)
    {
        // One application frame: the pre-update, then the update, with the same timer. A delta of
        // zero still runs both, which the tests use to have destroyed bodies removed without
        // adding time.
        CTimer timer;
        timer.delta = delta;
        physics->DoPreUpdate(timer);
        physics->DoUpdate(timer);
    }

    // The cast is unchecked, so the handle must come from AddBox.
    static BoxComponent* Box(const IComponent& c) { return static_cast<BoxComponent*>(c.GetImplementation()); }

    PhysicsComponentManager* physics = nullptr;
};

TEST_F(PhysicsTest, FixedStepsCarryTheRemainderAndTheComponentsSeeWholeMilliseconds)
{
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent box = AddBox(entity, b2_dynamicBody, 0.0f, 0.0f, 1.0f, 1.0f);
    struct Case
    {
        float delta;
        int steps;
        bool carriesExactlyOneStep;
    };
    // The expected values put the fixed step at 1/60 s, taken while the accumulator is strictly
    // greater. From empty, 1/30 s gives one step and leaves exactly 1/60, which is not greater, so
    // stepping stops. 0.05 s gives two steps, and float rounding leaves the rest just under a
    // third.
    for (const Case& c : {Case{1.0f / 30.0f, 1, true}, Case{0.05f, 2, false}})
    {
        // Adding the negated remainder brings the accumulator to zero, so each case starts without
        // time left by the previous one.
        Step(-physics->GetAccumulator()); // an empty accumulator
        const int before = Box(box)->updates;
        Step(c.delta);
        EXPECT_EQ(Box(box)->updates - before, c.steps) << c.delta;
        if (c.carriesExactlyOneStep)
        {
            EXPECT_EQ(physics->GetAccumulator(), PhysicsComponentManager::kFixedStep) << "strictly greater";
        }
        else
        {
            EXPECT_LT(physics->GetAccumulator(), PhysicsComponentManager::kFixedStep);
            EXPECT_GT(physics->GetAccumulator(), PhysicsComponentManager::kFixedStep * 0.99f);
        }
    }
    // 1/60 s is 16.67 ms; the component gets 16 whole milliseconds, so 0.016.
    EXPECT_FLOAT_EQ(Box(box)->lastDelta, 0.016f);
    EXPECT_GT(Box(box)->GetRigidBody()->GetPosition().y, 0.0f) << "gravity pulls down the screen";

    IScopeLock lock = physics->GetScopeLocks().Lock(0);
    const int before = Box(box)->updates;
    const float carried = physics->GetAccumulator();
    Step(0.1f);
    EXPECT_EQ(Box(box)->updates, before);
    EXPECT_EQ(physics->GetAccumulator(), carried) << "no time accumulates while scope 0 is locked";
    entity.Destroy();
}

TEST_F(PhysicsTest, BothSidesOfAContactHearItWithTheOtherOwnersIdentity)
{
    IEntity ball = IEntity::Create(0, IEntity());
    IEntity ground(new TypedEntity(7, "Floor"));
    IComponent fallingBox = AddBox(ball, b2_dynamicBody, 0.0f, 0.0f, 0.5f, 0.5f);
    // Centre 5 and half height 0.5 put the floor's top face at y = 4.5, so the falling box, also
    // 0.5 in half height, comes to rest with its centre at 4.0. Those are the numbers checked
    // below.
    IComponent floorBox = AddBox(ground, b2_staticBody, 0.0f, 5.0f, 10.0f, 0.5f);
    for (int frame = 0; frame < 120 && Box(floorBox)->heard.empty(); ++frame)
    {
        // A little over 1/60 s, so that each frame passes the strict comparison and steps once.
        // The surplus of 0.0001 s would add up to an additional step only after about 167 frames,
        // more than this test runs.
        Step(1.0f / 60.0f + 0.0001f);
    }
    ASSERT_FALSE(Box(fallingBox)->heard.empty());
    EXPECT_EQ(Box(fallingBox)->heard.front(), "begin");
    EXPECT_EQ(Box(floorBox)->heard.front(), "begin");
    const PhysicsCollisionData& data = Box(fallingBox)->firstBegin;
    EXPECT_EQ(Box(fallingBox)->firstBeginOther, ground.GetId());
    EXPECT_EQ(data.otherEntityId, ground.GetId());
    EXPECT_EQ(data.otherComponentId, floorBox.GetId());
    EXPECT_EQ(data.ownComponentId, fallingBox.GetId());
    EXPECT_EQ(data.otherEntityType, 7u);
    EXPECT_TRUE(data.otherEntitySubtype == StringId("Floor"));
    EXPECT_FALSE(data.sensor);
    EXPECT_GT(data.ownVelocity.y, 0.0f);
    EXPECT_NEAR(data.point.y, 4.5f, 0.1f) << "the floor's top face";
    EXPECT_EQ(Box(floorBox)->firstBegin.otherEntityId, ball.GetId());

    for (int frame = 0; frame < 30; ++frame)
    {
        Step(1.0f / 60.0f + 0.0001f);
    }
    EXPECT_GT(Box(fallingBox)->preSolvesWithManifold, 0);
    EXPECT_NEAR(Box(fallingBox)->GetRigidBody()->GetPosition().y, 4.0f, 0.1f) << "comes to rest on the floor";

    // Lifted away: the contact ends during the next step, and both sides hear it.
    Box(fallingBox)->GetRigidBody()->SetTransform(b2Vec2(0.0f, -10.0f), 0.0f);
    Box(fallingBox)->GetRigidBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    Step(1.0f / 60.0f + 0.0001f);
    EXPECT_EQ(Box(fallingBox)->heard.back(), "end");
    EXPECT_EQ(Box(floorBox)->heard.back(), "end");

    // Back in contact, then destroyed: its body goes at the next update, which ends the contact; the
    // floor hears it, the destroyed side does not.
    Box(fallingBox)->GetRigidBody()->SetTransform(b2Vec2(0.0f, 4.0f), 0.0f);
    Step(1.0f / 60.0f + 0.0001f);
    EXPECT_EQ(Box(floorBox)->heard.back(), "presolve") << "a new contact is not solved in its first step";
    BoxComponent* gone = Box(fallingBox);
    const std::size_t goneHeard = gone->heard.size();
    ball.Destroy();
    Step(0.0f);
    EXPECT_EQ(Box(floorBox)->heard.back(), "end");
    EXPECT_EQ(gone->heard.size(), goneHeard);
    ground.Destroy();
}

TEST_F(PhysicsTest, EndOfContactRandomnessNudgesOnlyDynamicBodiesThatAskForIt)
{
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent asking = AddBox(entity, b2_dynamicBody, 0.0f, 0.0f, 1.0f, 1.0f);
    // The centres are 0.5 apart and each box is 2 wide, so they overlap and the first step makes a
    // contact.
    IComponent plain = AddBox(entity, b2_dynamicBody, 0.5f, 0.0f, 1.0f, 1.0f);
    Box(asking)->randomness = true;
    physics->GetWorld().SetGravity(b2Vec2(0.0f, 0.0f));
    Step(1.0f / 60.0f + 0.0001f);
    b2Contact* contact = physics->GetWorld().GetContactList();
    ASSERT_NE(contact, nullptr);
    const b2Vec2 askingBefore = Box(asking)->GetRigidBody()->GetLinearVelocity();
    const b2Vec2 plainBefore = Box(plain)->GetRigidBody()->GetLinearVelocity();

    // Seeding twice with the same value lets the test see the draw that EndContact is about to
    // take. The draw is divided by 2^31 and scaled to an index from 0 to 1998: a draw of
    // 1073741824 is half the range, 999.5, cut to 999.
    std::srand(11);
    const int draw = std::rand();
    std::srand(11);
    // Called directly, outside a world step, so the solver cannot change the velocities compared
    // on either side.
    physics->GetContactListener().EndContact(contact);
    const int index = static_cast<int>(static_cast<double>(draw) / 2147483648.0 * 1999.0);
    const float expected = askingBefore.x + 0.5f * physics->GetContactListener().GetNoise(index);
    EXPECT_FLOAT_EQ(Box(asking)->GetRigidBody()->GetLinearVelocity().x, expected);
    EXPECT_FLOAT_EQ(Box(plain)->GetRigidBody()->GetLinearVelocity().x, plainBefore.x);
    EXPECT_FALSE(contact->IsEnabled());

    // Bodies marked -1 are never reported.
    const std::size_t heard = Box(plain)->heard.size();
    Box(plain)->GetRigidBody()->GetUserData().pointer = static_cast<std::uintptr_t>(-1);
    physics->GetContactListener().BeginContact(contact);
    EXPECT_EQ(Box(plain)->heard.size(), heard);
    entity.Destroy();
}

TEST_F(PhysicsTest, PendingRevoluteJointsAnchorAtBodyBAndHoldTheBodyOnItsCircle)
{
    IEntity entity = IEntity::Create(0, IEntity());
    IComponent bob = AddBox(entity, b2_dynamicBody, 3.0f, 0.0f, 0.2f, 0.2f);
    // Of the three requests only this one becomes a joint: the second has another kind and the
    // third names a body that does not exist. The id of bob says whose body USE_CURRENT_BODY
    // stands for.
    physics->AddPendingJoint({PhysicsComponentManager::EJointKind_Revolute, StringId("USE_CURRENT_BODY"),
                              StringId("USE_GROUND_BODY"), bob.GetId()});
    physics->AddPendingJoint({2, StringId("USE_CURRENT_BODY"), StringId("USE_GROUND_BODY"), bob.GetId()});
    physics->AddPendingJoint({1, StringId("SomeBody"), StringId("USE_GROUND_BODY"), bob.GetId()});
    EXPECT_EQ(physics->FindBody(StringId("USE_GROUND_BODY"), 0), physics->GetGroundBody());
    EXPECT_EQ(physics->FindBody(StringId("USE_CURRENT_BODY"), bob.GetId()), Box(bob)->GetRigidBody());
    EXPECT_EQ(physics->FindBody(StringId("USE_CURRENT_BODY"), 999999), nullptr);

    for (int frame = 0; frame < 60; ++frame)
    {
        Step(1.0f / 60.0f + 0.0001f);
    }
    EXPECT_EQ(physics->GetWorld().GetJointCount(), 1) << "only the revolute joint between two bodies is made";
    const b2Vec2 position = Box(bob)->GetRigidBody()->GetPosition();
    EXPECT_GT(position.y, 0.5f) << "it swings down";
    // The bob starts 3 units from the origin and the joint anchors at the ground body, so swinging
    // must keep that distance.
    EXPECT_NEAR(std::sqrt(position.x * position.x + position.y * position.y), 3.0f, 0.05f);
    entity.Destroy();
    Step(0.0f);
    EXPECT_EQ(physics->GetWorld().GetJointCount(), 0) << "its body went at the next update, the joint with it";
}
} // namespace
