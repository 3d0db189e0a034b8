/*
 * Opens the popup that announces a newly unlocked booster. The constructor takes the booster from
 * the parameters, and CreateComponentLogic passes it on to the logic component.
 */
#include "scenes/popups/unlocked_booster/UnlockedBoosterPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/unlocked_booster/component/UnlockedBoosterPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{UnlockedBoosterPopupScene::kSceneFile, UnlockedBoosterPopupScene::kLayoutFile,
                                 Game::ViewPorts::kPopupViewPort};
}

UnlockedBoosterPopupScene::UnlockedBoosterPopupScene(unsigned long scopeId, unsigned long sceneId,
                                                     unsigned int behaviour,
                                                     const Engine::Common::GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
    // The parameter must be held as EBooster itself. If it is absent or of another type, mBooster
    // keeps its initial value and the popup still opens.
    if (const auto* booster = Engine::Common::GetParameter<Game::BoosterConstants::EBooster>(parameters, 0))
    {
        mBooster = booster->mValue;
    }
}

Engine::Framework::IComponentLogic UnlockedBoosterPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<UnlockedBoosterPopupComponentLogic>(GetScopeId(), mBooster);
}
