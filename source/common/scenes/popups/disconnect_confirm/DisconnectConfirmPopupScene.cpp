/*
 * Sets up the disconnect confirmation popup: the constructor hands the base scene its two files
 * and the top-popups viewport, and CreateComponentLogic supplies the logic that handles the
 * buttons.
 */
#include "scenes/popups/disconnect_confirm/DisconnectConfirmPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/disconnect_confirm/component/DisconnectConfirmPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{DisconnectConfirmPopupScene::kSceneFile, DisconnectConfirmPopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
}

// The generic parameters are left unread, so nothing the opener passes changes this popup.
DisconnectConfirmPopupScene::DisconnectConfirmPopupScene(unsigned long scopeId, unsigned long sceneId,
                                                         unsigned int behaviour, const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentLogic DisconnectConfirmPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<DisconnectConfirmPopupComponentLogic>(GetScopeId());
}
