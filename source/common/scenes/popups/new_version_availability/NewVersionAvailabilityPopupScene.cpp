/*
 * Creates the scene of the new-version popup from its fixed files on the top popups viewport and
 * attaches the logic that fills in its texts and handles its button. The launch parameters are not
 * used, and the logic receives nothing but the scope id.
 */
#include "scenes/popups/new_version_availability/NewVersionAvailabilityPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/new_version_availability/component/NewVersionAvailabilityPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{NewVersionAvailabilityPopupScene::kSceneFile,
                                 NewVersionAvailabilityPopupScene::kLayoutFile, Game::ViewPorts::kTopPopupsViewport};
}

NewVersionAvailabilityPopupScene::NewVersionAvailabilityPopupScene(unsigned long scopeId, unsigned long sceneId,
                                                                   unsigned int behaviour,
                                                                   const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentLogic NewVersionAvailabilityPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<NewVersionAvailabilityPopupComponentLogic>(GetScopeId());
}
