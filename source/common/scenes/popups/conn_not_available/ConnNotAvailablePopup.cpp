#include "scenes/popups/conn_not_available/ConnNotAvailablePopup.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/conn_not_available/component/ConnNotAvailableComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{ConnNotAvailablePopup::kSceneFile, ConnNotAvailablePopup::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
}

ConnNotAvailablePopup::ConnNotAvailablePopup(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                             const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentLogic ConnNotAvailablePopup::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<ConnNotAvailableComponentLogic>(GetScopeId());
}
