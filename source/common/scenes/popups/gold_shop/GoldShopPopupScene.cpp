/*
 * Connects the general popup loading to the gold shop's own render and logic. The constructor
 * reads which screen and which element opened the shop, and CreateComponentLogic passes both on
 * for tracking.
 */
#include "scenes/popups/gold_shop/GoldShopPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/gold_shop/component/GoldShopPopupComponentLogic.h"
#include "scenes/popups/gold_shop/component/GoldShopPopupComponentRender.h"

#include <memory>

namespace
{
const Popups::SPopupFiles kFiles{GoldShopPopupScene::kSceneFile, GoldShopPopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
} // namespace

GoldShopPopupScene::GoldShopPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                       const Engine::Common::GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
    // The position matters: the screen comes at index 0 and the element at index 1. When one is
    // not found, its member keeps its initial value.
    if (const auto* gui = Engine::Common::GetParameter<Morvane::EGui>(parameters, 0))
    {
        mOpenerGui = gui->mValue;
    }
    if (const auto* element = Engine::Common::GetParameter<Morvane::EGuiElement>(parameters, 1))
    {
        mOpenerGuiElement = element->mValue;
    }
}

Engine::Framework::IComponentRender GoldShopPopupScene::CreateComponentRender()
{
    // Replaces the XML loading of the base class. The render gets the scene's id, while the logic
    // below gets the scope id.
    return Engine::Framework::IComponentRender::Create(
        std::make_unique<GoldShopPopupComponentRender>(GetId(), GetFiles().scene, GetFiles().layout));
}

Engine::Framework::IComponentLogic GoldShopPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<GoldShopPopupComponentLogic>(GetScopeId(), mOpenerGui,
                                                                                  mOpenerGuiElement);
}
