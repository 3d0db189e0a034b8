#pragma once

#include "BrantisBackend/Model/CrossPromotion.h"
#include "Logic/ComponentLogic.h"
#include "Orvask/Backend/INetworkGrowthServiceProxy.h"

namespace Game::Messages::CrossPromo
{
struct CheckCrossPromo;
struct CrossPromoShown;
struct DogEarPromoClicked;
struct CrossPromoOpened;
struct CrossPromoPopupClosedByButton;
struct CrossPromoPopupClosedByKey;
struct ReleaseCrossPromo;
struct CrossPromoHideDogear;
} // namespace Game::Messages::CrossPromo

// Idle, or holding one offer. A check while idle asks the service for an offer of the placement
// and, for a takeover or a dog-ear, holds it and broadcasts CrossPromoFound; the popup's answers
// and a release end it (HideDogEar first for a dog-ear, a dog-ear never tapped reported as closed,
// CrossPromoReleased last). Every message but a check is ignored while idle.
class CrossPromoManagerComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    using ECrossPromotionEvent = Orvask::Backend::INetworkGrowthServiceProxy::ECrossPromotionEvent;

    // The proxy is not owned and may be null (no offers then).
    CrossPromoManagerComponentLogic(unsigned long scopeId, Orvask::Backend::INetworkGrowthServiceProxy* proxy);

    void UpdateCrossPromos(BrantisBackend::Model::ECrossPromotionPlacement placement);
    bool IsHolding() const { return mHolding; }

protected:
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    void Finish(bool withEvent, ECrossPromotionEvent event);
    void Notify(ECrossPromotionEvent event);

    void OnCheck(unsigned long, const Game::Messages::CrossPromo::CheckCrossPromo& message);
    void OnShown(unsigned long, const Game::Messages::CrossPromo::CrossPromoShown&);
    void OnDogEarClicked(unsigned long, const Game::Messages::CrossPromo::DogEarPromoClicked&);
    void OnOpened(unsigned long, const Game::Messages::CrossPromo::CrossPromoOpened&);
    void OnClosedByButton(unsigned long, const Game::Messages::CrossPromo::CrossPromoPopupClosedByButton&);
    void OnClosedByKey(unsigned long, const Game::Messages::CrossPromo::CrossPromoPopupClosedByKey&);
    void OnRelease(unsigned long, const Game::Messages::CrossPromo::ReleaseCrossPromo&);
    void OnHideDogEar(unsigned long, const Game::Messages::CrossPromo::CrossPromoHideDogear&);

    Orvask::Backend::INetworkGrowthServiceProxy* mProxy;
    BrantisBackend::Model::CrossPromotion mPromotion;
    bool mHolding = false;
    bool mDogEarTapped = false;
};
