#pragma once

#include "scenes/popups/framework/PopupScene.h"

// The wait for the store (state 37, "WaitingStorePopup"): a turning spinner while a purchase runs
// or the store gets ready. One optional bool parameter: true opens it in its error state.
class WaitStorePopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "WaitingStorePopup";
    static constexpr const char* kSceneFile = "scenes/popups/game_store/waiting_popup.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/game_store/waiting_popup_layout.xml";

    WaitStorePopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                        const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<WaitStorePopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    bool ShowsErrorAtStart() const { return mShowErrorAtStart; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    bool mShowErrorAtStart = false;
};
