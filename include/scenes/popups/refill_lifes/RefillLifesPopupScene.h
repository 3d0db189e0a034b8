#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The player lacks lives (state 34, "RefillLifesPopup"): how many are missing and the time to the
// next one, a buy button for a full refill with gold, and a button that asks friends for lives or,
// without a social connection, connects first. The opening parameters are ignored.
class RefillLifesPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "RefillLifesPopup";
    static constexpr const char* kSceneFile = "scenes/popups/popup_ask_lifes.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/popup_ask_lifes_layout.xml";

    RefillLifesPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                          const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<RefillLifesPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
