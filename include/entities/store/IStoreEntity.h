#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The entity that runs the game's purchases for the whole run (one StoreComponentLogic).
class IStoreEntity
{
public:
    static constexpr const char* kTypeName = "StoreEntity";

    // The parameters are not used.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
