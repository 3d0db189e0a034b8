#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The kind OrbSparkle: the trail that flies from a board cell to the orb. An OrbSparkleComponentLogic
// and a render component over "scenes/entities/orb/orb_trail.xml" in "HUDViewPort".
class IOrbSparkleEntity
{
public:
    static constexpr const char* kSceneFile = "scenes/entities/orb/orb_trail.xml";

    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
