#pragma once

#include "datamodel/BoosterConstants.h"
#include "scenes/popups/framework/PopupScene.h"

// A booster has become available (state 44, "UnlockedBooster"): its picture, name and description
// and one button that closes the popup. The first opening parameter, a
// GenericParameter<EBooster>, names the booster; without one the booster is 10 (none).
class UnlockedBoosterPopupScene : public Popups::PopupScene
{
public:
    static constexpr const char* kSceneName = "UnlockedBooster";
    static constexpr const char* kSceneFile = "scenes/popups/popup_unlocked_booster.xml";
    static constexpr const char* kLayoutFile = "scenes/popups/popup_unlocked_booster_layout.xml";

    UnlockedBoosterPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                              const Engine::Common::GenericParameters& parameters);

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const Engine::Common::GenericParameters& parameters)
    {
        return Make<UnlockedBoosterPopupScene>(scopeId, sceneId, behaviour, parameters);
    }

    Game::BoosterConstants::EBooster GetBooster() const { return mBooster; }

protected:
    Engine::Framework::IComponentLogic CreateComponentLogic() override;

private:
    Game::BoosterConstants::EBooster mBooster = Game::BoosterConstants::BOOSTER_COUNT;
};
