/*
 * Builds the sales campaign popup: the scene file is looked up from the current campaign type,
 * layout and viewport are fixed, and the logic component is created on the scene's own scope.
 */
#include "scenes/popups/sales_campaign/SalesCampaignPopupScene.h"

#include "backend/CampaignUtils.h"
#include "datamodel/ViewPorts.h"
#include "scenes/popups/sales_campaign/component/SalesCampaignPopupComponentLogic.h"

namespace
{
// Evaluated anew for each popup constructed, so one opened after a change of campaign type gets
// the new type's scene.
Popups::SPopupFiles Files()
{
    return Popups::SPopupFiles{CampaignUtils::GetSaleCampaignScene(CampaignUtils::GetCurrentCampaignType()),
                               SalesCampaignPopupScene::kLayoutFile, Game::ViewPorts::kPopupViewPort};
}
} // namespace

SalesCampaignPopupScene::SalesCampaignPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                                 const Engine::Common::GenericParameters&)
    : PopupScene(scopeId, sceneId, behaviour, Files())
{
}

Engine::Framework::IComponentLogic SalesCampaignPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<SalesCampaignPopupComponentLogic>(GetScopeId());
}
