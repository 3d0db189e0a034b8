#pragma once

#include "backend/SalesCampaignType.h"
#include "scenes/popups/framework/PopupScene.h"

// A running gold sale (state 54, "SalesCampaignPopup"): the current theme's picture, title,
// information and discount texts, the countdown of the time the sale has left, a close button and
// an accept button that asks the level map for the gold shop. The scene file is the current
// theme's (without a theme's file the popup has no render component); the layout is shared. No
// parameters.
class SalesCampaignPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "SalesCampaignPopup";
    static constexpr const char* kLayoutFile = "scenes/popups/game_store/popup_sales_campaign_layout.xml";

    SalesCampaignPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                            const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<SalesCampaignPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;
};
