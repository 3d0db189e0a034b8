/*
 * Turns a button's press, release and cancel messages into reports that carry the button's id,
 * each with an animation request, and lets a derived buy button fill in prices and an optional
 * discount. The handlers share mPressed, so a release or cancel counts only after a press. The
 * derived class keeps this behaviour by registering the base handlers before its own price
 * handler.
 */
#include "utils/ButtonHandlerComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace Messages = Engine::Framework::Messages;

ButtonHandlerComponentLogic::ButtonHandlerComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

void ButtonHandlerComponentLogic::DoRegisterMessageHandlers()
{
    using Self = ButtonHandlerComponentLogic;
    RegisterOwnerHandler<Self, Messages::ButtonPressed>(this, &Self::OnButtonPressed);
    RegisterOwnerHandler<Self, Messages::ButtonReleased>(this, &Self::OnButtonReleased);
    RegisterOwnerHandler<Self, Messages::ButtonPressCanceled>(this, &Self::OnButtonCanceled);
    RegisterOwnerHandler<Self, Game::Messages::ActivateButtonSound>(this, &Self::OnActivateButtonSound);
}

// M is the report to send and needs a buttonId field. The report goes out first and the animation
// request second, both with the button's own id as sender.
template <typename M>
void ButtonHandlerComponentLogic::Report(const Engine::Common::WeakPtr<Engine::Framework::IRenderObject>& object,
                                         const char* animation)
{
    const unsigned long self = GetOwnerEntityId();
    const Engine::Framework::IEntity parent = mOwner.IsAlive() ? mOwner.GetParent() : Engine::Framework::IEntity();
    Engine::Framework::IMessageManager manager;
    // The parent's message manager is preferred; the application's is used only when the button
    // has no living parent.
    if (parent.IsAlive())
    {
        manager = parent.GetMessageManager();
    }
    else if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    }
    // With neither source available nothing is sent. The callers aren't told, so they update
    // mPressed all the same.
    if (!manager.IsAlive())
    {
        return;
    }
    M report;
    report.buttonId = self;
    manager.EmitMessage(self, report);
    Messages::RenderPlayAnimationForChildrenMessage play;
    play.renderObject = object;
    play.animation = Engine::Common::StringId(animation);
    play.crossFadeTime = 0.0f;
    play.useObject = true;
    manager.EmitMessage(self, play);
}

void ButtonHandlerComponentLogic::OnButtonPressed(unsigned long, const Messages::ButtonPressed& message)
{
    Report<Orvask::Messages::ButtonPressedMessage>(message.object, kPressAnimation);
    mPressed = true;
}

void ButtonHandlerComponentLogic::OnButtonReleased(unsigned long, const Messages::ButtonReleased& message)
{
    // A release without a press is dropped, including one that follows a cancel, since cancelling
    // clears the flag. One press therefore yields at most one release or cancel report.
    if (!mPressed)
    {
        return;
    }
    Report<Orvask::Messages::ButtonReleasedMessage>(message.object, kReleaseAnimation);
    mPressed = false;
    // The sound belongs to a completed click: a press alone or a cancel stays silent.
    if (mClickSound)
    {
        GameUtils::PlaySound(kClickSound, 1);
    }
}

void ButtonHandlerComponentLogic::OnButtonCanceled(unsigned long, const Messages::ButtonPressCanceled& message)
{
    if (!mPressed)
    {
        return;
    }
    Report<Orvask::Messages::ButtonPressCanceledMessage>(message.object, kReleaseAnimation);
    mPressed = false;
}

void ButtonHandlerComponentLogic::OnActivateButtonSound(unsigned long, const Game::Messages::ActivateButtonSound& message)
{
    mClickSound = message.on;
}

ButtonBuyDiscountHandlerComponentLogic::ButtonBuyDiscountHandlerComponentLogic(unsigned long scopeId)
    : ButtonHandlerComponentLogic(scopeId)
{
}

// Gives the widgets a defined look until a price arrives: the default price reads "0" and the
// discount widgets are hidden.
void ButtonBuyDiscountHandlerComponentLogic::DoInitialise()
{
    SetPriceAndVisibility(0, 0, nullptr, nullptr);
}

void ButtonBuyDiscountHandlerComponentLogic::DoRegisterMessageHandlers()
{
    // This override replaces the base version, so without the call the buy button would no longer
    // react to being pressed.
    ButtonHandlerComponentLogic::DoRegisterMessageHandlers();
    using Self = ButtonBuyDiscountHandlerComponentLogic;
    RegisterOwnerHandler<Self, Game::Messages::Store::SetupButtonPrice>(this, &Self::OnSetupButtonPrice);
}

void ButtonBuyDiscountHandlerComponentLogic::OnSetupButtonPrice(unsigned long,
                                                                const Game::Messages::Store::SetupButtonPrice& message)
{
    // An empty key becomes null, which SetPriceAndVisibility takes as leave this title's text
    // alone.
    const auto keyOrNull = [](const CString& key) { return key.GetSize() > 0 ? key.GetText() : nullptr; };
    SetPriceAndVisibility(message.price, message.secondPrice, keyOrNull(message.titleKey),
                          keyOrNull(message.discountTitleKey));
}

void ButtonBuyDiscountHandlerComponentLogic::SetPriceAndVisibility(unsigned int price, unsigned int before,
                                                                   const char* titleKey, const char* discountTitleKey)
{
    // The widgets are looked up from the parent of the component's owner, not from the owner
    // itself.
    const Engine::Framework::IEntity owner = mOwner.IsAlive() ? mOwner.GetParent() : Engine::Framework::IEntity();
    char priceText[16];
    // Integer division keeps whole hundreds only, so 1250 is shown as "12".
    std::snprintf(priceText, sizeof(priceText), "%u", price / 100u);
    if (titleKey != nullptr)
    {
        GameUtils::LocalizeText(owner, "default_title", titleKey);
    }
    GameUtils::SetText1(owner, "default_price", priceText);
    if (discountTitleKey != nullptr)
    {
        GameUtils::LocalizeText1(owner, "discount_title", discountTitleKey, priceText);
    }
    // A discount needs an earlier price that is set and differs from the current one. This also
    // keeps the division below from dividing by zero.
    const bool discount = before != price && before != 0;
    if (discount)
    {
        GameUtils::SetText1(owner, "new_discount_price", priceText);
        char beforeText[16];
        std::snprintf(beforeText, sizeof(beforeText), "%u", before / 100u);
        GameUtils::SetText1(owner, "old_discount_price", beforeText);
        const unsigned int ratio = (price * 100u) / before;
        // Dividing and multiplying by 5 cuts the percentage down to a multiple of five. For 670
        // against 1000 the ratio is 67, the difference 33, and the text says 30.
        const int percent = (100 - static_cast<int>(ratio)) / 5 * 5;
        char percentText[16];
        std::snprintf(percentText, sizeof(percentText), "%d", percent);
        GameUtils::LocalizeText1(owner, "percent_text", kPercentKey, percentText);
    }
    // The default and discount widgets are shown in opposition, and both sets are written on every
    // call, so a button can move from one look to the other and back.
    GameUtils::SetObjectVisible1(owner, "default_price", !discount);
    GameUtils::SetObjectVisible1(owner, "default_title", !discount);
    GameUtils::SetObjectVisible1(owner, "discount_title", discount);
    GameUtils::SetObjectVisible1(owner, "new_discount_price", discount);
    GameUtils::SetObjectVisible1(owner, "old_discount_price", discount);
    GameUtils::SetObjectVisible1(owner, "discount_box", discount);
}
