#pragma once

// The component engine's own systems in their slots, without an application: the entity manager
// and the logic component manager (and what a test adds), released in the application's order.

#include "Common/Singleton.h"
#include "Framework/Component.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/ComponentLogic.h"
#include "Logic/LogicComponentManager.h"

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
        Singleton<IFrameEntityManager*>::DestroySingleton();
        Singleton<IFrameLogicComponentManager*>::DestroySingleton();
    }

    // One frame of the managers as the application steps them: the message loop, then logic.
    void Frame(float delta = 1.0f / 60.0f)
    {
        for (int pass = 0; pass < 64; ++pass)
        {
            bool busy = entities->ProcessNewEntities();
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

inline RecordingLogic* Body(const IComponent& component)
{
    return static_cast<RecordingLogic*>(component.GetImplementation());
}
} // namespace EngineTest
