#include "scenes/popups/connecting/ConnectingPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/connecting/component/ConnectingPopupSceneComponentLogic.h"
#include "scenes/popups/connecting/component/ConnectingPopupSceneComponentRender.h"

#include <memory>

namespace
{
const Popups::SPopupFiles kFiles{ConnectingPopupScene::kSceneFile, ConnectingPopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
}

ConnectingPopupScene::ConnectingPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                           const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
}

Engine::Framework::IComponentRender ConnectingPopupScene::CreateComponentRender()
{
    return Engine::Framework::IComponentRender::Create(
        std::make_unique<ConnectingPopupSceneComponentRender>(GetId(), GetFiles().scene, GetFiles().layout));
}

Engine::Framework::IComponentLogic ConnectingPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<ConnectingPopupSceneComponentLogic>(GetScopeId());
}
