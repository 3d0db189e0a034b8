#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The sparkle of a new big diamond, the kind BigDiamondSparkleEffect: a
// BigDiamondsparkleEffectComponentLogic and a render component over
// "scenes/entities/cell_items/big_diamonds.xml" in "GameViewPort". It plays "big_diamond_fx" once
// and goes back to its pool.
class IBigDiamondSparkleEffectEntity
{
public:
    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
