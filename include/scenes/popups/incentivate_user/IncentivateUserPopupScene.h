#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The invitation to connect the game to the social network, with the reward promised for it
// (state 51, "IncentivateUserPopup"); the title screen opens it every few visits. No parameters.
class IncentivateUserPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "IncentivateUserPopup";
    static constexpr const char* kSceneFile = "scenes/popups/incentivate_users.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/incentivate_users_layout.xml";

    IncentivateUserPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                              const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<IncentivateUserPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
