#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The strategy entity: the board's rules engine, an entity whose only component is
// GameBoardStrategyComponentLogic.
class IGameBoardStrategyEntity
{
public:
    // A new entity under parent with a new strategy component of the scope; the entity owns the
    // component. The parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
