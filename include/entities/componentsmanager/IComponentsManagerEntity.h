#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The entity that holds the game-flow components for the whole run: the game round, the level
// manager, the tutorial flow, the campaign component and the first-time-user funnel.
class IComponentsManagerEntity
{
public:
    static constexpr const char* kTypeName = "ComponentsManagerEntity";

    // The parameters are not used.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
