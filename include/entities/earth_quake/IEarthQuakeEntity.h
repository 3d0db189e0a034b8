#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The kind EarthQuakeEntity: an EarthQuakeComponentLogic and no visuals.
class IEarthQuakeEntity
{
public:
    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
