/*
 * Supplies the scenes of two related popups. The account-views popup has no scene class built on
 * PopupScene: Create wraps its component logic in the library's scene and passes the launch
 * parameters on. The change-username popup is an ordinary PopupScene with fixed files, and it
 * ignores its parameters. Its logic uses the static open method to bring up the account-views
 * popup.
 */
#include "scenes/popups/ostrelviews/OstrelViewsPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/ostrelviews/component/OstrelViewsPopupComponentLogic.h"
#include "utils/GameUtils.h"

namespace
{
const Popups::SPopupFiles kChangeUsernameFiles{OstrelViewsChangeUsernamePopupScene::kSceneFile,
                                               OstrelViewsChangeUsernamePopupScene::kLayoutFile,
                                               Game::ViewPorts::kTopPopupsViewport};
}

void OstrelViewsPopupScene::OpenOstrelViewsPopup(Morvane::OstrelViewsFunnelDialogueOpenedFrom from, bool throughMap)
{
    // The GameUtils qualifier is needed: without it the name would resolve to this method, and the
    // call would recurse without end.
    GameUtils::OpenOstrelViewsPopup(from, throughMap);
}

Engine::Framework::IScene OstrelViewsPopupScene::Create(unsigned long scopeId, unsigned long sceneId,
                                                        unsigned int behaviour,
                                                        const Engine::Common::GenericParameters& parameters)
{
    return Orvask::ZelvaneWrapper::PureZelvaneScene::Create<OstrelViewsPopupComponentLogic>(scopeId, sceneId,
                                                                                             behaviour, parameters);
}

OstrelViewsChangeUsernamePopupScene::OstrelViewsChangeUsernamePopupScene(unsigned long scopeId, unsigned long sceneId,
                                                                         unsigned int behaviour,
                                                                         const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kChangeUsernameFiles)
{
}

Engine::Framework::IComponentLogic OstrelViewsChangeUsernamePopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<OstrelViewsChangeUsernamePopupComponentLogic>(GetScopeId());
}
