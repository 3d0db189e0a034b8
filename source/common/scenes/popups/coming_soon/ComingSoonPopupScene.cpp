/*
 * Shows the coming-soon scene in the ordinary popup viewport and leaves its behaviour to
 * InformationPopupComponentLogic, which gets nothing but the scope id; the opening parameters go
 * unused.
 */
#include "scenes/popups/coming_soon/ComingSoonPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/coming_soon/component/InformationPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{ComingSoonPopupScene::kSceneFile, ComingSoonPopupScene::kLayoutFile,
                                 Game::ViewPorts::kPopupViewPort};
}

ComingSoonPopupScene::ComingSoonPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                           const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentLogic ComingSoonPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<InformationPopupComponentLogic>(GetScopeId());
}
