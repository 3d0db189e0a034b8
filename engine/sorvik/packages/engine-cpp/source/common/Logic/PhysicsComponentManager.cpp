/*
 * Runs a Box2D world in fixed steps and turns its contacts into calls on the components that own
 * the touching fixtures. DoUpdate destroys queued bodies, then for each step updates the
 * components, builds pending joints and steps the world. During a step Box2D calls
 * PhysicsContactListener, whose Report fills one PhysicsCollisionData per side and hands it to the
 * manager, which finds the component by the id in the fixture's user data. Bodies and joints wait
 * in mBodiesToDestroy and mPendingJoints because Box2D forbids creating or destroying them during
 * a step.
 */
#include "Logic/PhysicsComponentManager.h"

#include "Common/Random.h"
#include "Common/Singleton.h"
#include "Framework/Entity.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace Engine::Framework
{
namespace
{
const Engine::Common::StringId kUseCurrentBody("USE_CURRENT_BODY");
const Engine::Common::StringId kUseGroundBody("USE_GROUND_BODY");
// A body whose user data has all bits set is left out of reporting: Report drops a contact as soon
// as either body carries this mark.
constexpr std::uintptr_t kIgnoredBody = static_cast<std::uintptr_t>(-1);
} // namespace

// The physics component base and its handle.

ComponentPhysics::ComponentPhysics(unsigned long scopeId, bool canPreUpdate)
    : Component(scopeId, PhysicsComponentManager::Get(), canPreUpdate)
{
    if (mManager != nullptr)
    {
        mManager->RegisterComponent(IComponent(this));
    }
}

void ComponentPhysics::UnregisterFromManager()
{
    if (mManager != nullptr)
    {
        mManager->UnregisterComponent(mId);
    }
}

IComponentPhysics::IComponentPhysics(ComponentPhysics* component) : IComponent(component) {}

ComponentPhysics* IComponentPhysics::GetPhysics() const
{
    // The cast is unchecked, so a handle must only be built from a ComponentPhysics or be empty.
    // FindPhysicsComponent tests the type with dynamic_cast before it builds one.
    return static_cast<ComponentPhysics*>(GetImplementation());
}

b2Body* IComponentPhysics::GetRigidBody() const
{
    const ComponentPhysics* component = GetPhysics();
    return component != nullptr ? component->GetRigidBody() : nullptr;
}

bool IComponentPhysics::HasRandomnessActivated() const
{
    const ComponentPhysics* component = GetPhysics();
    return component != nullptr && component->HasRandomnessActivated();
}

void IComponentPhysics::OnCollisionBegin(unsigned long otherEntityId, const PhysicsCollisionData& data)
{
    if (ComponentPhysics* component = GetPhysics())
    {
        component->OnCollisionBegin(otherEntityId, data);
    }
}

void IComponentPhysics::OnCollisionEnd(unsigned long otherEntityId, const PhysicsCollisionData& data)
{
    if (ComponentPhysics* component = GetPhysics())
    {
        component->OnCollisionEnd(otherEntityId, data);
    }
}

void IComponentPhysics::OnPreSolve(unsigned long otherEntityId, const PhysicsCollisionData& data)
{
    if (ComponentPhysics* component = GetPhysics())
    {
        component->OnPreSolve(otherEntityId, data);
    }
}

void IComponentPhysics::OnPostSolve(unsigned long otherEntityId, const PhysicsCollisionData& data)
{
    if (ComponentPhysics* component = GetPhysics())
    {
        component->OnPostSolve(otherEntityId, data);
    }
}

// The contact listener.

PhysicsContactListener::PhysicsContactListener(PhysicsComponentManager& manager) : mManager(manager)
{
    // The seed is fixed, so the table of normal samples is the same in each run; the variation
    // comes from the std::rand index used in AddEndOfContactRandomness.
    Engine::Common::ParkMillerPRNG random(0);
    for (float& sample : mNoise)
    {
        sample = random.StandardNormal();
    }
}

void PhysicsContactListener::BeginContact(b2Contact* contact)
{
    Report(contact, nullptr, EKind::Begin);
    // Box2D enables a contact again at its next update, so this removes the collision response for
    // the current step only.
    contact->SetEnabled(false);
}

void PhysicsContactListener::EndContact(b2Contact* contact)
{
    if (mManager.IsEndOfContactRandomnessEnabled())
    {
        // The kick comes before Report, so the velocities in the collision data already include
        // it.
        AddEndOfContactRandomness(contact->GetFixtureA());
        AddEndOfContactRandomness(contact->GetFixtureB());
    }
    Report(contact, nullptr, EKind::End);
    contact->SetEnabled(false);
}

void PhysicsContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold)
{
    Report(contact, oldManifold, EKind::PreSolve);
}

void PhysicsContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*)
{
    Report(contact, nullptr, EKind::PostSolve);
}

void PhysicsContactListener::AddEndOfContactRandomness(b2Fixture* fixture)
{
    b2Body* body = fixture->GetBody();
    // Static and kinematic bodies are not driven by forces, and a kick would set a kinematic one
    // on a new course, so only dynamic bodies go on.
    if (body->GetType() != b2_dynamicBody)
    {
        return;
    }
    const IComponentPhysics component =
        mManager.FindPhysicsComponent(static_cast<unsigned long>(fixture->GetUserData().pointer));
    if (!component.IsAlive() || !component.HasRandomnessActivated())
    {
        return;
    }
    const double uniform = static_cast<double>(std::rand()) / 2147483648.0;
    // With a RAND_MAX of 2147483647 the quotient stays below 1, so 0.5 gives index 999 and the
    // highest index is 1998. The clamp keeps the index inside mNoise whatever the table size.
    int index = static_cast<int>(uniform * 1999.0);
    index = std::clamp(index, 0, kNoiseSamples - 1);
    const b2Vec2 velocity = body->GetLinearVelocity();
    // Only the horizontal speed is disturbed: a sample of 0.8 turns a velocity of (3, -2) into
    // (3.4, -2).
    const b2Vec2 changed(velocity.x + 0.5f * mNoise[index], velocity.y);
    body->SetLinearVelocity(changed);
    if (changed.x != 0.0f || changed.y != 0.0f)
    {
        body->SetAwake(true);
    }
}

void PhysicsContactListener::Report(b2Contact* contact, const b2Manifold* oldManifold, EKind kind)
{
    b2Fixture* fixtures[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
    b2Body* bodies[2] = {fixtures[0]->GetBody(), fixtures[1]->GetBody()};
    if (bodies[0]->GetUserData().pointer == kIgnoredBody || bodies[1]->GetUserData().pointer == kIgnoredBody)
    {
        return;
    }

    const bool sensors[2] = {fixtures[0]->IsSensor(), fixtures[1]->IsSensor()};
    b2Vec2 point(0.0f, 0.0f);
    if (sensors[0] || sensors[1])
    {
        // Box2D computes no contact points for sensors, so the position of the body on the other
        // side stands in. If both fixtures are sensors, body B's position is used.
        point = bodies[sensors[0] ? 1 : 0]->GetPosition();
    }
    else
    {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // With no manifold points GetWorldManifold leaves its points unset, so they must not be
        // read; the point then stays at the world origin. This is common when a contact ends.
        if (contact->GetManifold()->pointCount > 0)
        {
            point = manifold.points[0];
        }
    }

    // Fixture B's component hears first, then A's.
    for (int side = 1; side >= 0; --side)
    {
        const int own = side;
        const int other = 1 - side;
        PhysicsCollisionData data;
        data.ownComponentId = static_cast<std::uint32_t>(fixtures[own]->GetUserData().pointer);
        data.otherComponentId = static_cast<std::uint32_t>(fixtures[other]->GetUserData().pointer);
        const b2Vec2 ownVelocity = bodies[own]->GetLinearVelocity();
        const b2Vec2 otherVelocity = bodies[other]->GetLinearVelocity();
        data.ownVelocity = Math::CVector3f(ownVelocity.x, ownVelocity.y, 0.0f);
        data.otherVelocity = Math::CVector3f(otherVelocity.x, otherVelocity.y, 0.0f);
        data.point = mManager.ToEngineUnits(point.x, point.y);
        data.contact = contact;
        data.oldManifold = oldManifold;
        data.sensor = sensors[0] || sensors[1];

        // A fixture whose id leads to no physics component is still reported, but the three
        // other-entity fields keep their initial values.
        const IComponentPhysics otherComponent = mManager.FindPhysicsComponent(data.otherComponentId);
        if (otherComponent.GetImplementation() != nullptr)
        {
            const IEntity owner = otherComponent.GetOwnerEntity();
            if (!owner.IsAlive())
            {
                // This ends the whole report. If A's entity is gone neither side hears of the
                // contact, but if B's is gone B's own call has already been made in the first
                // pass.
                return; // the other side's entity is gone
            }
            data.otherEntityId = static_cast<std::uint32_t>(owner.GetId());
            data.otherEntityType = owner.GetType();
            data.otherEntitySubtype = owner.GetSubtype();
        }

        switch (kind)
        {
        case EKind::Begin:
            mManager.ComponentCollisionBegin(data);
            break;
        case EKind::End:
            mManager.ComponentCollisionEnd(data);
            break;
        case EKind::PreSolve:
            mManager.ComponentCollisionPreSolve(data);
            break;
        case EKind::PostSolve:
            mManager.ComponentCollisionPostSolve(data);
            break;
        }
    }
}

// The manager.

PhysicsComponentManager::PhysicsComponentManager() : mListener(*this), mWorld(b2Vec2(0.0f, 9.8f))
{
    mWorld.SetAllowSleeping(true);
    mWorld.SetContactListener(&mListener);
    // A default b2BodyDef makes a static body at the origin, which gives joints an immovable
    // partner under USE_GROUND_BODY.
    b2BodyDef ground;
    mGroundBody = mWorld.CreateBody(&ground);
}

PhysicsComponentManager::~PhysicsComponentManager()
{
    // Components are told first, while the world still exists, so that they can let go of bodies
    // that the loop below destroys.
    for (const IComponent& component : GetAllComponents())
    {
        if (auto* physics = dynamic_cast<ComponentPhysics*>(component.GetImplementation()))
        {
            physics->OnWorldDestroyed();
        }
    }
    DetachComponents();
    // Destroying a body ends its touching contacts, which would call the listener and reach into a
    // manager that is being torn down.
    mWorld.SetContactListener(nullptr);
    for (b2Body* body = mWorld.GetBodyList(); body != nullptr;)
    {
        // DestroyBody frees the body, so the next pointer has to be read before it. The ground
        // body is in this list too.
        b2Body* next = body->GetNext();
        mWorld.DestroyBody(body);
        body = next;
    }
    mGroundBody = nullptr;
    mBodiesToDestroy.clear();
}

PhysicsComponentManager* PhysicsComponentManager::Get()
{
    return dynamic_cast<PhysicsComponentManager*>(Engine::Common::Singleton<IFramePhysicsComponentManager*>::Get());
}

void PhysicsComponentManager::DoUpdate(const CTimer& timer)
{
    Engine::Common::Vector<b2Body*> bodies;
    // Destroying a body can fire EndContact, and a handler may queue another body. Swapping the
    // list out keeps the loop valid and leaves such a body for the next update.
    bodies.swap(mBodiesToDestroy);
    for (b2Body* body : bodies)
    {
        mWorld.DestroyBody(body);
    }

    // The return comes before the time is added, so a locked period is not caught up later. Queued
    // bodies are destroyed even while locked.
    if (mScopeLocks.IsLocked(0))
    {
        return;
    }
    // The components are told the step in whole milliseconds.
    CTimer stepTimer = timer;
    // A fixed step of 0.0167 s is cut to 16 ms, so the components see 0.016, while the accumulator
    // still counts in full steps.
    stepTimer.delta = static_cast<float>(static_cast<int>(mFixedStep * 1000.0f)) / 1000.0f;
    mAccumulator += timer.delta;
    // Left-over time carries over to the next call: with a step of 0.02 and 0.05 s gathered, two
    // steps run and 0.01 remains.
    while (mAccumulator > mFixedStep)
    {
        mAccumulator -= mFixedStep;
        ComponentManager::DoUpdate(stepTimer);
        // Joints asked for during the component update are built here, before the world moves, so
        // they already hold in this step.
        CreatePendingJoints();
        mWorld.Step(mBox2DStep, mVelocityIterations, mPositionIterations);
        mWorld.ClearForces();
    }
}

void PhysicsComponentManager::DestroyBodyLater(b2Body* body)
{
    // A body queued twice would be destroyed twice, so duplicates are dropped. The ground body
    // must outlive every joint that uses it and is never queued.
    if (body != nullptr && body != mGroundBody &&
        std::find(mBodiesToDestroy.begin(), mBodiesToDestroy.end(), body) == mBodiesToDestroy.end())
    {
        mBodiesToDestroy.push_back(body);
    }
}

b2Body* PhysicsComponentManager::FindBody(const Engine::Common::StringId& name, unsigned long componentId) const
{
    if (name == kUseCurrentBody)
    {
        const IComponentPhysics component = FindPhysicsComponent(componentId);
        return component.IsAlive() ? component.GetRigidBody() : nullptr;
    }
    if (name == kUseGroundBody)
    {
        return mGroundBody;
    }
    return nullptr;
}

void PhysicsComponentManager::CreatePendingJoints()
{
    Engine::Common::Vector<PendingJoint> joints;
    joints.swap(mPendingJoints);
    for (const PendingJoint& joint : joints)
    {
        b2Body* a = FindBody(joint.bodyA, joint.componentId);
        b2Body* b = FindBody(joint.bodyB, joint.componentId);
        // A joint that can't be built is dropped, not kept for a later step. Box2D requires two
        // different bodies, hence the a == b test; any name FindBody does not know gives null.
        if (a == nullptr || b == nullptr || a == b || joint.kind != EJointKind_Revolute)
        {
            continue;
        }
        b2RevoluteJointDef definition;
        // The anchor is the centre of mass of body B, so B turns about its own centre while it is
        // held to A.
        definition.Initialize(a, b, b->GetWorldCenter());
        mWorld.CreateJoint(&definition);
    }
}

IComponentPhysics PhysicsComponentManager::FindPhysicsComponent(unsigned long componentId) const
{
    const IComponent component = GetComponent(componentId);
    auto* physics = dynamic_cast<ComponentPhysics*>(component.GetImplementation());
    return physics != nullptr ? IComponentPhysics(physics) : IComponentPhysics();
}

void PhysicsComponentManager::ComponentCollisionBegin(const PhysicsCollisionData& data)
{
    IComponentPhysics component = FindPhysicsComponent(data.ownComponentId);
    if (component.IsAlive())
    {
        component.OnCollisionBegin(data.otherEntityId, data);
    }
}

void PhysicsComponentManager::ComponentCollisionEnd(const PhysicsCollisionData& data)
{
    IComponentPhysics component = FindPhysicsComponent(data.ownComponentId);
    if (component.IsAlive())
    {
        component.OnCollisionEnd(data.otherEntityId, data);
    }
}

void PhysicsComponentManager::ComponentCollisionPreSolve(const PhysicsCollisionData& data)
{
    IComponentPhysics component = FindPhysicsComponent(data.ownComponentId);
    if (component.IsAlive())
    {
        component.OnPreSolve(data.otherEntityId, data);
    }
}

void PhysicsComponentManager::ComponentCollisionPostSolve(const PhysicsCollisionData& data)
{
    IComponentPhysics component = FindPhysicsComponent(data.ownComponentId);
    if (component.IsAlive())
    {
        component.OnPostSolve(data.otherEntityId, data);
    }
}

Math::CVector3f PhysicsComponentManager::ToEngineUnits(float x, float y) const
{
    // Undoes a scale followed by an offset: with an offset of 2 and a scale of 0.5, a Box2D x of 5
    // becomes (5 - 2) / 0.5 = 6. Box2D has no depth, so z starts from 0.
    return Math::CVector3f((x - mOffset.x) / mScale, (y - mOffset.y) / mScale, (0.0f - mOffset.z) / mScale);
}
} // namespace Engine::Framework
