#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// A door of the totem game mode under one board cell: first parameter 0 a normal door, 1 a gold
// door; any other value makes an entity that shows nothing.
class ITotemGateEntity
{
public:
    static constexpr const char* kScene = "scenes/entities/gates/totem_gate.xml";
    static constexpr const char* kGoldScene = "scenes/entities/gates/totem_gate_gold.xml";

    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
