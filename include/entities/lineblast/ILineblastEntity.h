#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The picture of a line blast going off, the kind Lineblast: an entity with a
// LineblastComponentLogic and no render component; its flash, lightning, end pieces and missiles
// are entities of their own that the logic makes.
class ILineblastEntity
{
public:
    // A new entity in the scope under parent; the parameters are not read.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
