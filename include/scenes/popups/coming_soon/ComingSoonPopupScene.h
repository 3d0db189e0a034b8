#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The coming-soon notice (state 52, "ComingSoonPopup"), which the level map opens through its
// popup request 8: a panel with a close and an accept button that both just close it. No
// parameters.
class ComingSoonPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "ComingSoonPopup";
    static constexpr const char* kSceneFile = "scenes/popups/popup_coming_soon.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/popup_coming_soon_layout.xml";

    ComingSoonPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                         const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<ComingSoonPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
