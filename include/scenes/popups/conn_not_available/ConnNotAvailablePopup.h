#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The notice that an action needs the internet (state 43, "ConnNotAvailable"): everything it shows
// comes from its scene files. It closes on OK, or by itself once the network is reachable again;
// it has no input component, so the back key never reaches it. No parameters.
class ConnNotAvailablePopup : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "ConnNotAvailable";
    static constexpr const char* kSceneFile = "scenes/utilities/popup_no_internet.xml";
    static constexpr const char* kLayoutFile = "scenes/utilities/popup_no_internet_layout.xml";

    ConnNotAvailablePopup(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                          const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<ConnNotAvailablePopup>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
    bool HasInput() const override { return false; }
};
