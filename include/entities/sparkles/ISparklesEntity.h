#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The kind Sparkle (pooled by the entity factory): the star burst over a board cell when its item
// breaks. A SparkleComponentLogic and a render component over "scenes/entities/sparkles/sparkles.xml"
// in "GameViewPort".
class ISparkleEntity
{
public:
    static constexpr const char* kSceneFile = "scenes/entities/sparkles/sparkles.xml";

    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
