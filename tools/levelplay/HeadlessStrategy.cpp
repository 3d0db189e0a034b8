/*
 * Runs the rules engine by hand, a frame at a time. A frame first empties the message queues and
 * then updates the logic components, so the components see entities and messages that were waiting
 * when the frame began.
 */
#include "HeadlessStrategy.h"

#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

namespace HeadlessStrategy
{
void Deliver(Engine::Framework::Application& application)
{
    auto* entities = Engine::Framework::EntityManager::Get();
    Engine::Framework::IMessageManager manager = application.GetMessageManager();
    // Handling a message can emit another, so the queues are drained in passes, with a cap that
    // stops an endless exchange.
    for (int pass = 0; pass < Engine::Framework::Application::kMaxMessageLoopPasses; ++pass)
    {
        bool busy = entities->ProcessNewEntities();
        // The call stands left of the || so that it runs even when busy is already true.
        busy = entities->SendPendingMessages() || busy;
        busy = manager.Update() || busy;
        if (pass > 0 && !busy)
        {
            break;
        }
    }
}

void Frame(Engine::Framework::Application& application, float dt)
{
    Deliver(application);
    CTimer timer;
    timer.delta = dt;
    auto* logic = Engine::Framework::LogicComponentManager::Get();
    logic->DoPreUpdate(timer);
    logic->DoUpdate(timer);
}

GameBoardStrategyComponentLogic* FindStrategy(const Engine::Framework::IEntity& entity)
{
    if (!entity.IsAlive())
    {
        return nullptr;
    }
    for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
    {
        if (auto* found = dynamic_cast<GameBoardStrategyComponentLogic*>(component.GetImplementation()))
        {
            return found;
        }
    }
    return nullptr;
}
} // namespace HeadlessStrategy
