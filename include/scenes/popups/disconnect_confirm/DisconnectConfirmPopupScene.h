#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The question whether the game shall disconnect from the social network (state 48,
// "DisconnectConfirmPopup"), opened by the game menu while the player is connected. No parameters.
class DisconnectConfirmPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "DisconnectConfirmPopup";
    static constexpr const char* kSceneFile = "scenes/utilities/popup_disconnection_confirm.xml";
    static constexpr const char* kLayoutFile = "scenes/utilities/popup_disconnection_confirm_layout.xml";

    DisconnectConfirmPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<DisconnectConfirmPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
