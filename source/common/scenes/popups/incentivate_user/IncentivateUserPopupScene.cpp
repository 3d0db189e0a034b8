/*
 * Builds a popup scene from fixed scene and layout files on the top popups viewport and supplies
 * the component logic that runs it. The launch parameters are not read, so nothing that the opener
 * passes can change the popup.
 */
#include "scenes/popups/incentivate_user/IncentivateUserPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/incentivate_user/component/IncentivateUserPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{IncentivateUserPopupScene::kSceneFile, IncentivateUserPopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
}

IncentivateUserPopupScene::IncentivateUserPopupScene(unsigned long scopeId, unsigned long sceneId,
                                                     unsigned int behaviour, const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentLogic IncentivateUserPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<IncentivateUserPopupComponentLogic>(GetScopeId());
}
