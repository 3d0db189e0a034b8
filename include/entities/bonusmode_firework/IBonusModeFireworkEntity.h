#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// A firework of the bonus mode after a won level: a BonusModeFireworkComponentLogic, a
// BonusModeFireworkComponentRender over "scenes/entities/bonus/firework_rainbow.xml" in
// "PopupViewPort" and an audio component, in that order.
class IBonusModeFireworkEntity
{
public:
    static constexpr const char* kScene = "scenes/entities/bonus/firework_rainbow.xml";

    // The parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
