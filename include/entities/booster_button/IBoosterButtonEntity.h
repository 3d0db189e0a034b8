#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"

// The round booster button of the HUD and of the start-level popup, the entity kind
// "BoosterButton". Its owner drives it with BoosterButtonSetup and DisableBoosterButtons sent to the
// entity itself.
class IBoosterButtonEntity
{
public:
    static constexpr const char* kHudScene = "scenes/entities/booster_button/booster_button_hud.xml";
    static constexpr const char* kPopupScene = "scenes/entities/booster_button/booster_button.xml";
    static constexpr const char* kLayout = "scenes/entities/booster_button/booster_button_layout.xml";
    // The first parameter: 1 for the HUD's look, anything else (or none) for the popup's.
    static constexpr int kHudVariant = 1;

    // A new entity under parent with the button's render component on the HUD viewport; an empty
    // handle when the entity cannot be made.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
