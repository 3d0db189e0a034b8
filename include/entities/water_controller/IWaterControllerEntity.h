#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The board's water, made by the board view as a child of the board entity: one water controller
// render component in "GameViewPort".
class IWaterControllerEntity
{
public:
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
