#pragma once

#include "morvane/GuiTracking.h"
#include "scenes/popups/framework/PopupScene.h"

// The gold shop (state 36, "GoldShopPopup", on the top popups' viewport): five gold packages for
// real money. Parameters: [Morvane::EGui, Morvane::EGuiElement] of the place that opened it, for
// the store tracking (absent: gui 1, which is not tracked).
class GoldShopPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "GoldShopPopup";
    static constexpr const char* kSceneFile = "scenes/popups/game_store/goldshop_popup.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/game_store/goldshop_popup_layout.xml";

    GoldShopPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                       const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<GoldShopPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    Morvane::EGui GetOpenerGui() const { return mOpenerGui; }
    Morvane::EGuiElement GetOpenerGuiElement() const { return mOpenerGuiElement; }

protected:
    Engine::Framework::IComponentRender CreateComponentRender() override;
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    Morvane::EGui mOpenerGui = Morvane::EGui(1);
    Morvane::EGuiElement mOpenerGuiElement = Morvane::EGuiElement(0);
};
