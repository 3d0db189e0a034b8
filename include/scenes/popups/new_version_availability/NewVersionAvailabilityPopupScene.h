#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The required update (state 49, "NewVersionAvailabilityPopup"): a title, a description and one
// button that opens the game's store page. Nothing in it closes it. No parameters.
class NewVersionAvailabilityPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "NewVersionAvailabilityPopup";
    static constexpr const char* kSceneFile = "scenes/utilities/popup_new_version_availability.xml";
    static constexpr const char* kLayoutFile = "scenes/utilities/popup_new_version_availability_layout.xml";

    NewVersionAvailabilityPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                     const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<NewVersionAvailabilityPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
