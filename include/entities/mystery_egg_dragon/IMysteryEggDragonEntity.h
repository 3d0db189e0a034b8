#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The kind MysteryEggDragon: a MysteryEggDragonComponentLogic and a render component over
// "scenes/entities/mystery_egg_dragon/mystery_dragon.xml" in "GameViewPort".
class IMysteryEggDragonEntity
{
public:
    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
