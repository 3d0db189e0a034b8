#pragma once

#include "Common/String.h"
#include "Framework/Component.h"
#include "core/CVector3f.h"

#include <cstdint>

class b2Body;
class b2Contact;
struct b2Manifold;

namespace Engine::Framework
{
class ComponentPhysics;

// What a physics component is told about one contact.
struct PhysicsCollisionData
{
    std::uint32_t otherComponentId = 0;
    std::uint32_t otherEntityId = 0;
    std::uint32_t ownComponentId = 0;
    Math::CVector3f ownVelocity{0.0f, 0.0f, 0.0f};
    Math::CVector3f otherVelocity{0.0f, 0.0f, 0.0f};
    // In engine units.
    Math::CVector3f point{0.0f, 0.0f, 0.0f};
    b2Contact* contact = nullptr;
    // Only in pre-solve.
    const b2Manifold* oldManifold = nullptr;
    std::uint32_t otherEntityType = 0;
    Engine::Common::StringId otherEntitySubtype = Engine::Common::StringId::Empty;
    // Either fixture is a sensor.
    bool sensor = false;
};

// The handle on a physics component.
class IComponentPhysics : public IComponent
{
public:
    IComponentPhysics() = default;
    explicit IComponentPhysics(ComponentPhysics* component);

    ComponentPhysics* GetPhysics() const;
    b2Body* GetRigidBody() const;
    bool HasRandomnessActivated() const;
    void OnCollisionBegin(unsigned long otherEntityId, const PhysicsCollisionData& data);
    void OnCollisionEnd(unsigned long otherEntityId, const PhysicsCollisionData& data);
    void OnPreSolve(unsigned long otherEntityId, const PhysicsCollisionData& data);
    void OnPostSolve(unsigned long otherEntityId, const PhysicsCollisionData& data);
};

// What the physics manager expects of a physics component: it is registered with the manager, its
// Box2D fixtures carry the component's id as user data (and its body anything but -1), it has one
// rigid body, and it hears of its contacts through the four handlers, which run inside the world's
// step (a body is destroyed through the manager's DestroyBodyLater, never during a step).
class ComponentPhysics : public Component
{
public:
    // Registers with the physics component manager.
    ComponentPhysics(unsigned long scopeId, bool canPreUpdate);

    virtual b2Body* GetRigidBody() const = 0;
    virtual bool HasRandomnessActivated() const { return false; }
    virtual void OnCollisionBegin(unsigned long otherEntityId, const PhysicsCollisionData& data) = 0;
    virtual void OnCollisionEnd(unsigned long otherEntityId, const PhysicsCollisionData& data) = 0;
    virtual void OnPreSolve(unsigned long otherEntityId, const PhysicsCollisionData& data) = 0;
    virtual void OnPostSolve(unsigned long otherEntityId, const PhysicsCollisionData& data) = 0;
    // The world (and every body in it) is going away; the component must not use its body again.
    virtual void OnWorldDestroyed() = 0;

protected:
    // Leaves the physics manager; kinds call it from their InternalDestroy.
    void UnregisterFromManager();
};
} // namespace Engine::Framework
