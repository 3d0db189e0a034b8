#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The tunnel between two rooms: one TunnelComponentRender over "scenes/entities/tunnel/tunnel.xml"
// in "GameViewPort". Its creators make it without a parent and never move it, so the positions it
// gives its objects are world positions.
class ITunnelEntity
{
public:
    static constexpr const char* kScene = "scenes/entities/tunnel/tunnel.xml";

    // The parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
