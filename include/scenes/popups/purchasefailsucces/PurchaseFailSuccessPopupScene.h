#pragma once

#include "scenes/popups/framework/PopupScene.h"

// How a purchase of gold for real money ended (states 38 failed and 39 bought, one scene
// "PuchaseFailSuccessPopup"); the scene director puts the outcome as a bool in front of the
// opener's parameters.
class PurchaseFailSuccessPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "PuchaseFailSuccessPopup";
    static constexpr const char* kSceneFile = "scenes/popups/game_store/purchasefailsucces_popup.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/game_store/purchasefailsucces_popup_layout.xml";

    PurchaseFailSuccessPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                  const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<PurchaseFailSuccessPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    bool IsSuccess() const { return mSuccess; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    bool mSuccess = false;
};
