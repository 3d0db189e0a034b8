/*
 * Creates a strategy entity under the given parent and attaches its logic component; the
 * parameters are ignored.
 */
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"

#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

Engine::Framework::IEntity IGameBoardStrategyEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                            const Engine::Common::GenericParameters& parameters)
{
    (void)parameters;
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    Engine::Framework::IComponentLogic component =
        Engine::Framework::IComponentLogic::Create<GameBoardStrategyComponentLogic>(scopeId);
    // The entity is returned either way, so a caller can receive one without the logic component,
    // or one that is not alive.
    if (entity.IsAlive() && component.IsAlive())
    {
        entity.AddComponent(component);
    }
    return entity;
}
