#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The popup shown while the game connects the player to the social network (state 41,
// "ConnectingFacebookPopup"): a spinner while it connects, then the connected or the failed look.
// The backend entity opens it when an attempt starts. No parameters.
class ConnectingPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "ConnectingFacebookPopup";
    static constexpr const char* kSceneFile = "scenes/utilities/popup_connecting.xml";
    static constexpr const char* kLayoutFile = "scenes/utilities/popup_connecting_layout.xml";

    ConnectingPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                         const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<ConnectingPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentRender CreateComponentRender() override;
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
