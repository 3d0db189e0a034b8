/*
 * Shows the dog-ear, a small tappable image for cross-promotion offers of one mode, and reports
 * taps on it to the promotion manager. A found offer supplies the image file, which is put on the
 * scene object, made visible and animated. Hiding only switches the image off, while the release
 * message ends the showing state and makes room for the next offer. All visibility changes go as
 * messages to the owner entity, so this component never touches the render directly.
 */
#include "entities/dogearpromo/DogEarPromoComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/entities/GUI/ButtonHandler.h"
#include "UserInterface/ButtonComponentRender.h"
#include "datamodel/ViewPorts.h"
#include "entities/dogearpromo/IDogEarPromoEntity.h"
#include "messagesdefinitions/BackendMessages.h"

namespace PromoMessages = Game::Messages::CrossPromo;
using Engine::Common::StringId;

namespace
{
// The dog-ear's mode in an offer.
constexpr int kDogEarMode = 2;

// The button, its input area and the visibility messages all use this finder, so they refer to the
// same scene object.
Engine::Framework::RenderObjectFinder ImageFinder()
{
    return Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
        StringId(IDogEarPromoEntity::kImageObject));
}
} // namespace

DogEarPromoComponentLogic::DogEarPromoComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
    // No offer yet; the placeholder mode differs from kDogEarMode.
    mOffer.mPlacement = BrantisBackend::Model::CrossPromotionPlacement_None;
    mOffer.mMode = 0xFFFFFF;
    mOffer.mCampaignKind = 0xFFFFFF;
}

void DogEarPromoComponentLogic::DoInitialise()
{
    // The image is its own button: the shared UI's button handler reports the tap to this entity.
    const Engine::Framework::RenderObjectFinder finder = ImageFinder();
    mButton = Engine::Framework::ButtonEntityCreator::Create(GetScopeId(), mOwner, finder,
                                                             Game::ViewPorts::kDefaultLayer, 0.0f);
    // Without a button the image can still be shown, but taps on it are not reported.
    if (mButton.IsAlive())
    {
        Engine::Framework::IComponent handler =
            Engine::Framework::IComponentLogic::Create<Orvask::ButtonHandler>(GetScopeId());
        if (handler.IsAlive())
        {
            mButton.AddComponent(handler);
        }
        const auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
        // With no render manager the input component gets depth 0.
        const int depth = render != nullptr ? render->GetViewportLayerDepth(Game::ViewPorts::kDefaultLayer) : 0;
        Engine::Framework::ButtonEntityCreator::AddInputComponent(mOwner, finder, 0.0f, GetScopeId(), false, false,
                                                                  mButton, depth);
    }
    mShowing = false;
    // The image starts hidden and appears only once an offer with a picture is found.
    SetImageVisible(false);
}

void DogEarPromoComponentLogic::DoRegisterMessageHandlers()
{
    using Self = DogEarPromoComponentLogic;
    RegisterOwnerHandler<Self, PromoMessages::ShowDogEar>(this, &Self::OnShowDogEar);
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
    // The owner's handlers are already in place here; without an application no offer can reach
    // this component, so it stays hidden.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, PromoMessages::CrossPromoFound>(manager, this, &Self::OnCrossPromoFound);
    GetHandlers().RegisterHandler<Self, PromoMessages::CrossPromoReleased>(manager, this,
                                                                          &Self::OnCrossPromoReleased);
    GetHandlers().RegisterHandler<Self, PromoMessages::HideDogEar>(manager, this, &Self::OnHideDogEar);
    GetHandlers().RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(
        manager, this, &Self::OnScreenSizeChange);
}

void DogEarPromoComponentLogic::SetImageVisible(bool visible)
{
    mOwner.GetMessageManager().EmitMessage(
        GetId(), Engine::Framework::Messages::SetRenderObjectVisibility(ImageFinder(), visible));
}

void DogEarPromoComponentLogic::OnCrossPromoFound(unsigned long, const PromoMessages::CrossPromoFound& message)
{
    // Offers of another mode belong to other screens. While one dog-ear is showing, a further
    // offer is ignored until CrossPromoReleased arrives.
    if (mShowing || message.promotion.mMode != kDogEarMode)
    {
        return;
    }
    mOffer = message.promotion;
    const char* image = mOffer.mDogEarImagePath.mText;
    // The null test comes first, so the first character is read only from a real string. An empty
    // path counts as no picture.
    if (image == nullptr || image[0] == '\0')
    {
        // Not downloaded yet: nothing to show.
        mShowing = false;
        return;
    }
    mShowing = true;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    // A local file: the render takes it at once.
    own.EmitMessage(GetId(), Engine::Framework::Messages::SetURLTexture(StringId(IDogEarPromoEntity::kImageObject),
                                                                       Engine::Common::String(image), false));
    // The texture is set before the image becomes visible, and the spawn animation starts last.
    SetImageVisible(true);
    Engine::Framework::Messages::RenderPlayAnimationMessage spawn;
    spawn.renderObjectName = StringId(IDogEarPromoEntity::kImageObject);
    spawn.animation = StringId(IDogEarPromoEntity::kSpawnAnimation);
    own.EmitMessage(GetId(), spawn);
}

void DogEarPromoComponentLogic::OnShowDogEar(unsigned long, const PromoMessages::ShowDogEar&)
{
    // Without an offer on display there is nothing to show, and no CrossPromoShown may be reported
    // for it.
    if (!mShowing)
    {
        return;
    }
    SetImageVisible(true);
    // The manager passes this on to the service as the shown event. OnCrossPromoFound does not
    // send it, so the event is tied to ShowDogEar.
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), PromoMessages::CrossPromoShown{});
}

void DogEarPromoComponentLogic::OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage&)
{
    // The manager entity ignores a tap while it holds no offer.
    if (mButton.IsAlive() && sender == mButton.GetId())
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), PromoMessages::DogEarPromoClicked{});
    }
}

void DogEarPromoComponentLogic::OnHideDogEar(unsigned long, const PromoMessages::HideDogEar&)
{
    if (mShowing)
    {
        // mShowing stays true, so a later ShowDogEar can bring the same offer back until it is
        // released.
        SetImageVisible(false);
    }
}

void DogEarPromoComponentLogic::OnCrossPromoReleased(unsigned long, const PromoMessages::CrossPromoReleased&)
{
    // Only the state changes; the image was already hidden by the HideDogEar message that the
    // manager sends first for this mode.
    mShowing = false;
}

void DogEarPromoComponentLogic::OnScreenSizeChange(unsigned long,
                                                   const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    // Sends the visibility again after a change of screen size, so that the image matches mShowing
    // whatever the new layout did to it.
    SetImageVisible(mShowing);
}
