#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The avatar fan of one map level, the entity kind "AvatarFan": the fan logic and a render component
// from "scenes/utilities/avatar_fan.xml" in the map's viewport.
class IAvatarFanEntity
{
public:
    static constexpr const char* kScene = "scenes/utilities/avatar_fan.xml";

    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};

class EntitiesFactory;

namespace AvatarFans
{
// Binds the kind "AvatarFan" to IAvatarFanEntity::Create.
void RegisterEntities(EntitiesFactory& factory);
} // namespace AvatarFans
