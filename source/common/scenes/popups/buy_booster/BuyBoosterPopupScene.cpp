/*
 * Unpacks the opening parameters of the buy-booster popup (booster, product package, state of the
 * opener) and hands them to the logic component, which does the rest.
 */
#include "scenes/popups/buy_booster/BuyBoosterPopupScene.h"

#include "datamodel/StoreConstants.h"
#include "datamodel/ViewPorts.h"
#include "scenes/popups/buy_booster/component/BuyBoosterPopupComponentLogic.h"

namespace
{
using Engine::Common::GetParameter;

const Popups::SPopupFiles kFiles{BuyBoosterPopupScene::kSceneFile, BuyBoosterPopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};
} // namespace

BuyBoosterPopupScene::BuyBoosterPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                           const Engine::Common::GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
    // All or nothing: with two parameters even a valid booster is ignored, and all three members
    // keep their defaults.
    if (parameters.size() < 3)
    {
        return;
    }
    if (const auto* booster = GetParameter<Game::BoosterConstants::EBooster>(parameters, 0))
    {
        mBooster = booster->mValue;
    }
    // Callers may pass the package as a plain int or as the store's enum. The int is tried first,
    // and both end up as an int; a parameter of another type leaves the default.
    if (const auto* package = GetParameter<int>(parameters, 1))
    {
        mProductPackage = package->mValue;
    }
    else if (const auto* typed = GetParameter<Game::StoreConstants::EProductPackage>(parameters, 1))
    {
        mProductPackage = static_cast<int>(typed->mValue);
    }
    if (const auto* opener = GetParameter<ESceneState>(parameters, 2))
    {
        mOpenerState = opener->mValue;
    }
}

Engine::Framework::IComponentLogic BuyBoosterPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<BuyBoosterPopupComponentLogic>(GetScopeId(), mBooster,
                                                                                    mProductPackage, mOpenerState);
}
