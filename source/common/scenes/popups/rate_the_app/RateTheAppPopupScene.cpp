/*
 * Creates the rate-the-app popup's scene from fixed files on the top popups viewport, together
 * with its component logic. The launch parameters are ignored, since the logic takes its texts
 * from its own constants.
 */
#include "scenes/popups/rate_the_app/RateTheAppPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/rate_the_app/component/RateTheAppPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{RateTheAppPopupScene::kSceneFile, RateTheAppPopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
}

RateTheAppPopupScene::RateTheAppPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                           const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentLogic RateTheAppPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<RateTheAppPopupComponentLogic>(GetScopeId());
}
