#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The collaboration lock in front of the player (state 42, "CollaborationPopupScene", on the
// popups' viewport): the three help slots, the time to the automatic unlock, the gold price of
// opening it now, and asking friends (or connecting first). The opening parameters are ignored.
class CollaborationPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "CollaborationPopupScene";
    static constexpr const char* kSceneFile = "scenes/popups/popup_collaboration.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/popup_collaboration_layout.xml";

    CollaborationPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                            const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<CollaborationPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
