#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The kind ColorBombRayEffect: a ColorBombRayEffectComponentLogic and a render component over
// "scenes/entities/color_bomb_ray/color_bomb_ray.xml" in "GameViewPort".
class IColorBombRayEffectEntity
{
public:
    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
