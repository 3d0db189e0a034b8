#include "scenes/popups/cross_promo/CrossPromoPopupScene.h"

#include "core/Log.h"
#include "datamodel/ViewPorts.h"
#include "scenes/popups/cross_promo/component/CrossPromoPopupComponentLogic.h"

namespace
{
const Popups::SPopupFiles kFiles{CrossPromoPopupScene::kSceneFile, CrossPromoPopupScene::kLayoutFile,
                                 Game::ViewPorts::kPopupViewPort};
}

CrossPromoPopupScene::CrossPromoPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                           const Engine::Common::GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
    if (const auto* offer = Engine::Common::GetParameter<BrantisBackend::Model::CrossPromotion>(parameters, 0))
    {
        mOffer = offer->mValue;
        mHasOffer = true;
    }
    else
    {
        ZV_LOG_WARNING("Popup", "cross-promotion popup without its offer as parameter 0; it closes at once");
    }
}

Engine::Framework::IComponentLogic CrossPromoPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<CrossPromoPopupComponentLogic>(
        GetScopeId(), mHasOffer, mOffer.mMode, mOffer.mCampaignKind, mOffer.mBackgroundImagePath);
}
