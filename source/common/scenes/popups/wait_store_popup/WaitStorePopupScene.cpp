/*
 * Opens the popup shown while the store is being contacted, in the view port for top popups. One
 * optional flag makes it start in its error state.
 */
#include "scenes/popups/wait_store_popup/WaitStorePopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/wait_store_popup/component/WaitStorePopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{WaitStorePopupScene::kSceneFile, WaitStorePopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
}

WaitStorePopupScene::WaitStorePopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                         const Engine::Common::GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
    // Only a bool at index 0 counts. Without it mShowErrorAtStart keeps its initial value.
    if (const auto* error = Engine::Common::GetParameter<bool>(parameters, 0))
    {
        mShowErrorAtStart = error->mValue;
    }
}

Engine::Framework::IComponentLogic WaitStorePopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<WaitStorePopupComponentLogic>(GetScopeId(), mShowErrorAtStart);
}
