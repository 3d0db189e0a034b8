/*
 * Lets a test step entities, logic and physics bodies by hand. The fixture fills two manager slots
 * before each test and empties them afterwards, while Frame passes new entities and messages
 * through until they settle, then updates the logic components. RecordingLogic and BoxComponent
 * are probes to attach to entities: they count updates and note the calls they receive.
 * BoxComponent takes its world from PhysicsComponentManager, which the fixture does not inject, so
 * a test that uses it must have one in its slot first.
 */
#pragma once

// The component engine's own systems in their slots, without an application: the entity manager
// and the logic component manager (and what a test adds), released in the application's order.

#include "Common/Singleton.h"
#include "Framework/Component.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/ComponentLogic.h"
#include "Logic/LogicComponentManager.h"
#include "Logic/PhysicsComponentManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EngineTest
{
using namespace Engine::Framework;
using Engine::Common::Singleton;
// The scene graph has a global IComponent of its own.
using Engine::Framework::IComponent;

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Singleton<IFrameLogicComponentManager*>::Inject(new LogicComponentManager());
        Singleton<IFrameEntityManager*>::Inject(new EntityManager());
        entities = EntityManager::Get();
        logic = LogicComponentManager::Get();
    }

    void TearDown() override
    {
        // The entity manager goes first, while the logic manager is still in its slot for
        // components that go with their entities. The pointers entities and logic must not be used
        // after this.
        Singleton<IFrameEntityManager*>::DestroySingleton();
        Singleton<IFrameLogicComponentManager*>::DestroySingleton();
    }

    // One frame of the managers as the application steps them: the message loop, then logic.
    void Frame(float delta = 1.0f / 60.0f)
    {
        // The cap of 64 ends the loop even when every pass creates more work. Pass 0 never ends
        // it, so an idle frame makes two passes, and a queue that reports nothing on its first
        // update gets another chance.
        for (int pass = 0; pass < 64; ++pass)
        {
            bool busy = entities->ProcessNewEntities();
            // The call stands left of the || so that messages are sent even when this pass already
            // found new entities.
            busy = entities->SendPendingMessages() || busy;
            if (pass > 0 && !busy)
            {
                break;
            }
        }
        CTimer timer;
        timer.delta = delta;
        logic->DoPreUpdate(timer);
        logic->DoUpdate(timer);
    }

    EntityManager* entities = nullptr;
    LogicComponentManager* logic = nullptr;
};

// A logic component that writes its hooks into a shared log as "<name>.<hook>".
class RecordingLogic : public ComponentLogic
{
public:
    RecordingLogic(unsigned long scopeId, std::vector<std::string>* log, std::string name, bool canPreUpdate = false)
        : ComponentLogic(scopeId, canPreUpdate), mLog(log), mName(std::move(name))
    {
    }

    int updates = 0;
    int preUpdates = 0;

protected:
    // A null log turns recording off while the counters still run. The log is not owned and has to
    // outlive the component, because the destroy hook writes to it too.
    void Note(const char* hook)
    {
        if (mLog != nullptr)
        {
            mLog->push_back(mName + "." + hook);
        }
    }
    void DoInitialise() override { Note("init"); }
    void DoPreUpdate(float) override
    {
        ++preUpdates;
        Note("preupdate");
    }
    void DoUpdate(float) override
    {
        ++updates;
        Note("update");
    }
    void DoEnable() override { Note("enable"); }
    void DoDisable() override { Note("disable"); }
    void DoRegisterMessageHandlers() override { Note("register"); }
    void DoDestroy() override { Note("destroy"); }

    std::vector<std::string>* mLog;
    std::string mName;
};

inline IComponentLogic MakeLogic(unsigned long scope, std::vector<std::string>* log, const std::string& name,
                                 bool canPreUpdate = false)
{
    return IComponentLogic::Create<RecordingLogic>(scope, log, name, canPreUpdate);
}

// The cast is unchecked, so the component must hold a RecordingLogic, as those from MakeLogic do.
inline RecordingLogic* Body(const IComponent& component)
{
    return static_cast<RecordingLogic*>(component.GetImplementation());
}
// A box body of its own in the manager's world; notes what it hears.
class BoxComponent : public ComponentPhysics
{
public:
    BoxComponent(unsigned long scope, b2BodyType type, float x, float y, float halfWidth, float halfHeight)
        : ComponentPhysics(scope, false)
    {
        PhysicsComponentManager* manager = PhysicsComponentManager::Get();
        b2BodyDef definition;
        definition.type = type;
        definition.position.Set(x, y);
        mBody = manager->GetWorld().CreateBody(&definition);
        b2PolygonShape shape;
        shape.SetAsBox(halfWidth, halfHeight);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.userData.pointer = static_cast<std::uintptr_t>(GetId());
        // Box2D clones the shape here, so the local one may go out of scope. Sizes are half
        // extents: 0.5 by 0.5 gives a 1 by 1 box, with mass 1 at density 1 if dynamic.
        mBody->CreateFixture(&fixture);
    }

    b2Body* GetRigidBody() const override { return mBody; }
    bool HasRandomnessActivated() const override { return randomness; }
    void OnCollisionBegin(unsigned long other, const PhysicsCollisionData& data) override { Note("begin", other, data); }
    void OnCollisionEnd(unsigned long other, const PhysicsCollisionData& data) override { Note("end", other, data); }
    void OnPreSolve(unsigned long other, const PhysicsCollisionData& data) override
    {
        if (data.oldManifold != nullptr)
        {
            ++preSolvesWithManifold;
        }
        Note("presolve", other, data);
    }
    void OnPostSolve(unsigned long other, const PhysicsCollisionData& data) override { Note("postsolve", other, data); }
    void OnWorldDestroyed() override { mBody = nullptr; }

    std::vector<std::string> heard;
    PhysicsCollisionData firstBegin;
    unsigned long firstBeginOther = 0;
    int preSolvesWithManifold = 0;
    int updates = 0;
    float lastDelta = 0.0f;
    bool randomness = false;

protected:
    void Note(const char* what, unsigned long other, const PhysicsCollisionData& data)
    {
        // Repeats in a row are stored once: begin, presolve, presolve, postsolve becomes begin,
        // presolve, postsolve. Alternating notes are all kept.
        if (heard.empty() || heard.back() != what)
        {
            heard.emplace_back(what);
        }
        // Zero stands for no begin so far, so the first contact is kept and later ones do not
        // overwrite it.
        if (std::string(what) == "begin" && firstBeginOther == 0)
        {
            firstBegin = data;
            firstBeginOther = other;
        }
    }
    void InternalInitialise() override {}
    void InternalDestroy() override
    {
        // Box2D does not allow a body to be destroyed during a step, so the manager gets it for
        // later. After OnWorldDestroyed mBody is null and there is nothing to hand over.
        if (PhysicsComponentManager* manager = PhysicsComponentManager::Get(); manager != nullptr && mBody != nullptr)
        {
            manager->DestroyBodyLater(mBody);
        }
        mBody = nullptr;
        UnregisterFromManager();
    }
    void InternalPreUpdate(float) override {}
    void InternalUpdate(float delta) override
    {
        ++updates;
        lastDelta = delta;
    }
    void InternalEnable() override {}
    void InternalDisable() override {}
    void InternalRegisterMessageHandlers() override {}

    b2Body* mBody = nullptr;
};

} // namespace EngineTest
