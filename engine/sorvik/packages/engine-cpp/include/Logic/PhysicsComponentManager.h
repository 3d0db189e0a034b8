#pragma once

#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/ComponentManager.h"
#include "Logic/ComponentPhysics.h"
#include "SceneGraph/ScopeLocks.h"
#include "core/CVector3f.h"

#include <box2d/box2d.h>

namespace Engine::Framework
{
class PhysicsComponentManager;

// Reports the world's contacts to the physics components on both sides of each.
class PhysicsContactListener : public b2ContactListener
{
public:
    static constexpr int kNoiseSamples = 2000;

    explicit PhysicsContactListener(PhysicsComponentManager& manager);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    float GetNoise(int index) const { return mNoise[index]; }

private:
    enum class EKind
    {
        Begin,
        End,
        PreSolve,
        PostSolve
    };
    void Report(b2Contact* contact, const b2Manifold* oldManifold, EKind kind);
    void AddEndOfContactRandomness(b2Fixture* fixture);

    PhysicsComponentManager& mManager;
    float mNoise[kNoiseSamples];
};

// The Box2D world of the physics components, stepped at a fixed 60 steps per second however long
// the frames are: the frame's time accumulates and each whole step updates the physics components,
// creates the pending joints and steps the world. Gravity points down the screen (y grows).
class PhysicsComponentManager : public ComponentManager, public IFramePhysicsComponentManager
{
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 5;

    enum EJointKind : int
    {
        EJointKind_Revolute = 1,
    };

    struct PendingJoint
    {
        int kind = 0;
        Engine::Common::StringId bodyA;
        Engine::Common::StringId bodyB;
        unsigned long componentId = 0;
    };

    PhysicsComponentManager();
    // Destroys every body, then the world.
    ~PhysicsComponentManager() override;

    // The application's physics manager, or null when there is none (or the slot holds another kind).
    static PhysicsComponentManager* Get();

    void DoPreUpdate(const CTimer& timer) override { ComponentManager::DoPreUpdate(timer); }
    void DoUpdate(const CTimer& timer) override;

    // "USE_CURRENT_BODY": the body of that physics component; "USE_GROUND_BODY": the ground body.
    b2Body* FindBody(const Engine::Common::StringId& name, unsigned long componentId) const;
    void CreatePendingJoints();
    // A joint made before the next world step.
    void AddPendingJoint(const PendingJoint& joint) { mPendingJoints.push_back(joint); }
    // A body destroyed at the start of the next update, outside the world's step.
    void DestroyBodyLater(b2Body* body);

    void ComponentCollisionBegin(const PhysicsCollisionData& data);
    void ComponentCollisionEnd(const PhysicsCollisionData& data);
    void ComponentCollisionPreSolve(const PhysicsCollisionData& data);
    void ComponentCollisionPostSolve(const PhysicsCollisionData& data);

    // The live physics component with that id, or an empty handle.
    IComponentPhysics FindPhysicsComponent(unsigned long componentId) const;

    b2World& GetWorld() { return mWorld; }
    PhysicsContactListener& GetContactListener() { return mListener; }
    b2Body* GetGroundBody() const { return mGroundBody; }
    ScopeLocks& GetScopeLocks() { return mScopeLocks; }
    float GetAccumulator() const { return mAccumulator; }
    bool IsEndOfContactRandomnessEnabled() const { return mEndOfContactRandomness; }
    void SetEndOfContactRandomness(bool enabled) { mEndOfContactRandomness = enabled; }
    // Box2D positions to engine units: (value - offset) / scale.
    Math::CVector3f ToEngineUnits(float x, float y) const;

private:
    PhysicsContactListener mListener;
    b2World mWorld;
    b2Body* mGroundBody = nullptr;
    Engine::Common::Vector<b2Body*> mBodiesToDestroy;
    Engine::Common::Vector<PendingJoint> mPendingJoints;
    float mAccumulator = 0.0f;
    float mFixedStep = kFixedStep;
    bool mEndOfContactRandomness = true;
    ScopeLocks mScopeLocks;
    float mBox2DStep = kFixedStep;
    int mPositionIterations = kPositionIterations;
    int mVelocityIterations = kVelocityIterations;
    float mScale = 1.0f;
    Math::CVector3f mOffset{0.0f, 0.0f, 0.0f};
};
} // namespace Engine::Framework
