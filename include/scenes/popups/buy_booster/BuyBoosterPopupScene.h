#pragma once

#include "datamodel/BoosterConstants.h"
#include "scenes/SceneStates.h"
#include "scenes/popups/framework/PopupScene.h"

// One pack of one booster for gold (state 35, "BuyBoosterPopup", on the top popups' viewport).
// Parameters: [EBooster booster, int product package (an EProductPackage is taken too), ESceneState
// opener], or none: then the catalogue's fallback row (booster 10), package 60 (never registered, so
// no price and nothing to buy) and no opener.
class BuyBoosterPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "BuyBoosterPopup";
    static constexpr const char* kSceneFile = "scenes/popups/popup_buy_booster.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/popup_buy_booster_layout.xml";
    static constexpr int kNoBooster = 10;
    static constexpr int kNoPackage = 60;

    BuyBoosterPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                         const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<BuyBoosterPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    Game::BoosterConstants::EBooster GetBooster() const { return mBooster; }
    int GetProductPackage() const { return mProductPackage; }
    ESceneState GetOpenerState() const { return mOpenerState; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    Game::BoosterConstants::EBooster mBooster = Game::BoosterConstants::EBooster(kNoBooster);
    int mProductPackage = kNoPackage;
    ESceneState mOpenerState = ESceneState(0xFFFFFF);
};
