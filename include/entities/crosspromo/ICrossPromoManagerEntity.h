#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The game's side of cross-promotion: holds at most one offer of the network-growth service at a
// time (one CrossPromoManagerComponentLogic), announces it and reports the player's reactions.
class ICrossPromoManagerEntity
{
public:
    static constexpr const char* kTypeName = "CrossPromoManager";

    // The parameters are not used; the logic gets the facade's network-growth service proxy.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
