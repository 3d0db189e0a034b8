#pragma once

#include "Framework/ApplicationSystems.h"
#include "Framework/ComponentManager.h"

namespace Engine::Framework
{
// Steps every logic component once per frame, after input and before physics.
class LogicComponentManager : public ComponentManager, public IFrameLogicComponentManager
{
public:
    // The application's logic manager, or null when there is none (or the slot holds another kind).
    static LogicComponentManager* Get();

    void DoPreUpdate(const CTimer& timer) override { ComponentManager::DoPreUpdate(timer); }
    void DoUpdate(const CTimer& timer) override { ComponentManager::DoUpdate(timer); }
};
} // namespace Engine::Framework
