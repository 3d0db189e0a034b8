#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The one player entity of the run: the board's touch controller and a plain input component.
class IPlayerEntity
{
public:
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
