/*
 * Creates the refill-lives popup's scene from its fixed files and attaches the logic that shows
 * lives, timer and price. It is placed on the ordinary popup viewport, and its launch parameters
 * are not used.
 */
#include "scenes/popups/refill_lifes/RefillLifesPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/refill_lifes/component/RefillLifesPopupSceneComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{RefillLifesPopupScene::kSceneFile, RefillLifesPopupScene::kLayoutFile,
                                 Game::ViewPorts::kPopupViewPort};
}

RefillLifesPopupScene::RefillLifesPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                             const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentLogic RefillLifesPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<RefillLifesPopupSceneComponentLogic>(GetScopeId());
}
