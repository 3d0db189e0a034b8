#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The kind DynamiteExplosion: a DynamiteComponentRender over
// "scenes/entities/dynamite_explosion/dynamite_explosion.xml" in "GameViewPort" and an audio component
// for the sound events of its animations.
class IDynamiteEntity
{
public:
    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
