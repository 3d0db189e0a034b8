#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The kind OrbSphere: the orb meter of the board's HUD (or, set up as the dummy orb, the full orb of
// the end-of-level and play-on popups). An OrbComponentLogic, an OrbComponentRender over
// "scenes/entities/orb/orb.xml" with its layout in "HUDViewPort", and an audio component for the
// sound events of its animations.
class IOrbEntity
{
public:
    static constexpr const char* kSceneFile = "scenes/entities/orb/orb.xml";
    static constexpr const char* kLayoutFile = "scenes/entities/orb/orb_layout.xml";

    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
