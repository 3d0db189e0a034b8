#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The invitation to rate the game (state 50, "RateTheAppPopup"): a title, a description, an ok
// button that opens the store page and a close button. No parameters.
class RateTheAppPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "RateTheAppPopup";
    static constexpr const char* kSceneFile = "scenes/utilities/popup_rate_the_app.xml";
    static constexpr const char* kLayoutFile = "scenes/utilities/popup_rate_the_app_layout.xml";

    RateTheAppPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                         const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<RateTheAppPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
