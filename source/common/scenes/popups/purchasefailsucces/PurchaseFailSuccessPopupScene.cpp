/*
 * One scene class serves both outcomes of a purchase. The constructor takes the outcome from the
 * first launch parameter, and CreateComponentLogic hands it to the logic, which uses it to choose
 * the popup's state, picture and title.
 */
#include "scenes/popups/purchasefailsucces/PurchaseFailSuccessPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/purchasefailsucces/component/PurchaseFailSuccesPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{PurchaseFailSuccessPopupScene::kSceneFile, PurchaseFailSuccessPopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
}

PurchaseFailSuccessPopupScene::PurchaseFailSuccessPopupScene(unsigned long scopeId, unsigned long sceneId,
                                                             unsigned int behaviour,
                                                             const Engine::Common::GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
    // If the parameter is missing, mSuccess keeps the value it has from its declaration.
    if (const auto* success = Engine::Common::GetParameter<bool>(parameters, 0))
    {
        mSuccess = success->mValue;
    }
}

Engine::Framework::IComponentLogic PurchaseFailSuccessPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<PurchaseFailSuccesPopupComponentLogic>(GetScopeId(), mSuccess);
}
