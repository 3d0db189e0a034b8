#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// A door of a room on one side of the board: a start gate (first parameter 0) or an exit gate (1),
// for the board view and the display-only board alike. Any other kind makes an entity that shows
// nothing.
class IGateEntity
{
public:
    static constexpr const char* kStartScene = "scenes/entities/gates/gate_start.xml";
    static constexpr const char* kExitScene = "scenes/entities/gates/gate_exit.xml";

    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
