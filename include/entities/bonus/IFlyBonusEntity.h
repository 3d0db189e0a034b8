#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// A toy in a bubble that flies from one board cell to another (pooled by the entity factory).
class IFlyBonusEntity
{
public:
    static constexpr const char* kScene = "scenes/entities/bonus/flybonus.xml";

    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
