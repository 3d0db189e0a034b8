/*
 * Ties the collaboration popup's scene files and viewport to its logic component. The opening
 * parameters are ignored: the logic gets only the scope id and asks the collaboration service for
 * the current lock itself.
 */
#include "scenes/popups/collaboration/CollaborationPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/collaboration/component/CollaborationPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{CollaborationPopupScene::kSceneFile, CollaborationPopupScene::kLayoutFile,
                                 Game::ViewPorts::kPopupViewPort};
}

CollaborationPopupScene::CollaborationPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                 const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentLogic CollaborationPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<CollaborationPopupComponentLogic>(GetScopeId());
}
