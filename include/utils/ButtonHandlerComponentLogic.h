#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ButtonMessages.h"
#include "Logic/ComponentLogic.h"
#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/StoreMessages.h"

// The logic of a button of the game's scenes: turns the engine's button events on the button
// entity into the shared UI's button messages to the entity that owns the button (the parent; the
// application's queue when the parent is gone), plays "ButtonOnPress" and "ButtonOnRelease" on the
// touched render object and "ButtonClick" on a release. A release or cancel without a press before
// it does nothing.
class ButtonHandlerComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr const char* kPressAnimation = "ButtonOnPress";
    static constexpr const char* kReleaseAnimation = "ButtonOnRelease";
    static constexpr const char* kClickSound = "ButtonClick";

    explicit ButtonHandlerComponentLogic(unsigned long scopeId);

    bool IsPressed() const { return mPressed; }
    bool IsClickSoundOn() const { return mClickSound; }

protected:
    void DoRegisterMessageHandlers() override;

    void OnButtonPressed(unsigned long sender, const Engine::Framework::Messages::ButtonPressed& message);
    void OnButtonReleased(unsigned long sender, const Engine::Framework::Messages::ButtonReleased& message);
    void OnButtonCanceled(unsigned long sender, const Engine::Framework::Messages::ButtonPressCanceled& message);
    void OnActivateButtonSound(unsigned long sender, const Game::Messages::ActivateButtonSound& message);

private:
    // The button message and the animation on the touched object, to the owner or the application.
    template <typename M>
    void Report(const Engine::Common::WeakPtr<Engine::Framework::IRenderObject>& object, const char* animation);

    bool mPressed = false;
    bool mClickSound = true;
};

// A "buy" button: also shows its price on the owning popup, plain or as a discount with the price
// before it and the percentage saved, in the owner's render objects "default_title",
// "default_price", "discount_title", "new_discount_price", "old_discount_price", "percent_text" and
// "discount_box".
class ButtonBuyDiscountHandlerComponentLogic : public ButtonHandlerComponentLogic
{
public:
    static constexpr const char* kPercentKey = "christmas_discount";

    explicit ButtonBuyDiscountHandlerComponentLogic(unsigned long scopeId);

    // Prices in hundredths; a null key leaves that title's text as it is. Sets every visibility.
    void SetPriceAndVisibility(unsigned int price, unsigned int priceBeforeDiscount, const char* titleKey,
                               const char* discountTitleKey);

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

    void OnSetupButtonPrice(unsigned long sender, const Game::Messages::Store::SetupButtonPrice& message);
};
