#pragma once

#include "BrantisBackend/Model/CrossPromotion.h"
#include "scenes/popups/framework/PopupScene.h"

// The cross-promotion offer (state 53, "CrossPromoPopup"): the offer's image and a download or
// play-now button; the player's choice goes back to the cross-promotion manager. Parameter 0 is
// the offer (a GenericParameter of BrantisBackend::Model::CrossPromotion); without it the popup
// closes as soon as it appears and reports nothing.
class CrossPromoPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "CrossPromoPopup";
    static constexpr const char* kSceneFile = "scenes/popups/popup_crosspromo.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/popup_crosspromo_layout.xml";

    CrossPromoPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                         const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<CrossPromoPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    BrantisBackend::Model::CrossPromotion mOffer;
    bool mHasOffer = false;
};
