/*
 * Holds at most one cross-promotion offer at a time and stands between the network-growth service
 * and the game's promotion screens. A check message fetches an offer and announces it; the
 * messages that follow report showing, clicking and closing back to the service. Opening, closing
 * and releasing all end in Finish, which gives the offer back and announces that it is gone.
 * mHolding marks the time between the two, and outside it those messages are ignored. The entity
 * factory at the end supplies the service proxy, which may be null.
 */
#include "entities/crosspromo/CrossPromoManagerComponentLogic.h"

#include "Framework/Application.h"
#include "Common/Singleton.h"
#include "entities/crosspromo/ICrossPromoManagerEntity.h"
#include "messagesdefinitions/BackendMessages.h"

namespace PromoMessages = Game::Messages::CrossPromo;
using BrantisBackend::Service::INetworkGrowthService;

CrossPromoManagerComponentLogic::CrossPromoManagerComponentLogic(unsigned long scopeId,
                                                                 Orvask::Backend::INetworkGrowthServiceProxy* proxy)
    : ComponentLogic(scopeId, false), mProxy(proxy)
{
    // Placeholder values until the first offer; the mode matches neither of the two that
    // UpdateCrossPromos accepts.
    mPromotion.mPlacement = BrantisBackend::Model::CrossPromotionPlacement_None;
    mPromotion.mMode = 0xFFFFFF;
    mPromotion.mCampaignKind = 0xFFFFFF;
}

void CrossPromoManagerComponentLogic::DoRegisterMessageHandlers()
{
    using Self = CrossPromoManagerComponentLogic;
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, PromoMessages::CheckCrossPromo>(manager, this, &Self::OnCheck);
    GetHandlers().RegisterHandler<Self, PromoMessages::CrossPromoShown>(manager, this, &Self::OnShown);
    GetHandlers().RegisterHandler<Self, PromoMessages::DogEarPromoClicked>(manager, this, &Self::OnDogEarClicked);
    GetHandlers().RegisterHandler<Self, PromoMessages::CrossPromoOpened>(manager, this, &Self::OnOpened);
    GetHandlers().RegisterHandler<Self, PromoMessages::CrossPromoPopupClosedByButton>(manager, this,
                                                                                    &Self::OnClosedByButton);
    GetHandlers().RegisterHandler<Self, PromoMessages::CrossPromoPopupClosedByKey>(manager, this, &Self::OnClosedByKey);
    GetHandlers().RegisterHandler<Self, PromoMessages::ReleaseCrossPromo>(manager, this, &Self::OnRelease);
    GetHandlers().RegisterHandler<Self, PromoMessages::CrossPromoHideDogear>(manager, this, &Self::OnHideDogEar);
}

void CrossPromoManagerComponentLogic::DoDestroy()
{
    // Gone while holding: the offer goes back to the service, without a word to the game.
    if (mHolding && mProxy != nullptr)
    {
        mProxy->ReleaseCrossPromotion();
    }
    mHolding = false;
}

// Asks the service for an offer at the given placement. While one is held, further checks are
// ignored, so mPromotion cannot change under the events still to be reported for it.
void CrossPromoManagerComponentLogic::UpdateCrossPromos(BrantisBackend::Model::ECrossPromotionPlacement placement)
{
    if (mHolding || mProxy == nullptr)
    {
        return;
    }
    mPromotion.mPlacement = placement;
    // Only modes 1 and 2 are taken on. With any other mode mHolding stays false, and the game
    // hears nothing.
    if (!mProxy->GetCrossPromotion(mPromotion) || (mPromotion.mMode != 1 && mPromotion.mMode != 2))
    {
        return;
    }
    // Set before the message goes out, so a listener that answers at once with CrossPromoShown is
    // not turned away by OnShown.
    mHolding = true;
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), PromoMessages::CrossPromoFound{mPromotion});
}

void CrossPromoManagerComponentLogic::Notify(ECrossPromotionEvent event)
{
    if (mProxy != nullptr)
    {
        mProxy->NotifyCrossPromotionEvent(mPromotion, event);
    }
}

// Ends the current offer. The event is reported first, while the offer is still held by the
// service, and a call without an offer does nothing, so a second close message is harmless.
void CrossPromoManagerComponentLogic::Finish(bool withEvent, ECrossPromotionEvent event)
{
    if (!mHolding)
    {
        return;
    }
    if (withEvent)
    {
        Notify(event);
    }
    // Cleared before the messages below, so a close or release request sent in answer to them
    // finds nothing left to finish.
    mHolding = false;
    if (mPromotion.mMode == 2)
    {
        // HideDogEar must go out before CrossPromoReleased: the dog-ear component hides its image
        // only while it counts as showing, and the release message ends that.
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), PromoMessages::HideDogEar{});
        // An untapped dog-ear that is released reports CrossPromotionClosedByUser here. One that
        // was tapped and then opened has already reported its click and CrossPromotionGoToStore,
        // so nothing is added.
        if (!mDogEarTapped)
        {
            Notify(INetworkGrowthService::CrossPromotionClosedByUser);
        }
    }
    // Reset for the next offer, which would otherwise start as already tapped.
    mDogEarTapped = false;
    if (mProxy != nullptr)
    {
        mProxy->ReleaseCrossPromotion();
    }
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), PromoMessages::CrossPromoReleased{});
}

void CrossPromoManagerComponentLogic::OnCheck(unsigned long, const PromoMessages::CheckCrossPromo& message)
{
    UpdateCrossPromos(message.placement);
}

void CrossPromoManagerComponentLogic::OnShown(unsigned long, const PromoMessages::CrossPromoShown&)
{
    if (mHolding)
    {
        Notify(INetworkGrowthService::CrossPromotionShown);
    }
}

void CrossPromoManagerComponentLogic::OnDogEarClicked(unsigned long, const PromoMessages::DogEarPromoClicked&)
{
    if (!mHolding)
    {
        return;
    }
    // The click is reported and the popup requested, but the offer stays held until the popup is
    // opened, closed or released.
    Notify(INetworkGrowthService::CrossPromotionClicked);
    PromoMessages::ShowCrossPromoPopup popup;
    popup.fromDogEar = true;
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), popup);
    mDogEarTapped = true;
}

void CrossPromoManagerComponentLogic::OnOpened(unsigned long, const PromoMessages::CrossPromoOpened&)
{
    Finish(true, INetworkGrowthService::CrossPromotionGoToStore);
}

void CrossPromoManagerComponentLogic::OnClosedByButton(unsigned long, const PromoMessages::CrossPromoPopupClosedByButton&)
{
    Finish(true, INetworkGrowthService::CrossPromotionClosed);
}

void CrossPromoManagerComponentLogic::OnClosedByKey(unsigned long, const PromoMessages::CrossPromoPopupClosedByKey&)
{
    Finish(true, INetworkGrowthService::CrossPromotionClosedByUser);
}

void CrossPromoManagerComponentLogic::OnRelease(unsigned long, const PromoMessages::ReleaseCrossPromo&)
{
    // The event argument is only a filler: with withEvent false it is never reported.
    Finish(false, INetworkGrowthService::CrossPromotionShown);
}

void CrossPromoManagerComponentLogic::OnHideDogEar(unsigned long, const PromoMessages::CrossPromoHideDogear&)
{
    if (mHolding)
    {
        // Reports the closing but keeps the offer; only Finish gives it back.
        Notify(INetworkGrowthService::CrossPromotionClosedByUser);
    }
}

Engine::Framework::IEntity ICrossPromoManagerEntity::Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                                            const Engine::Common::GenericParameters&)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scopeId, parent);
    if (!entity.IsAlive())
    {
        return entity;
    }
    // The facade's network-growth service proxy sits in its contract's singleton slot.
    Engine::Framework::IComponentLogic component = Engine::Framework::IComponentLogic::Create<CrossPromoManagerComponentLogic>(
        scopeId, Engine::Common::Singleton<Orvask::Backend::INetworkGrowthServiceProxy*>::Get());
    if (component.IsAlive())
    {
        entity.AddComponent(component);
    }
    return entity;
}
