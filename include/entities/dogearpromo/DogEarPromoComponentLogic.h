#pragma once

#include "BrantisBackend/Model/CrossPromotion.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"

namespace Game::Messages::CrossPromo
{
struct CrossPromoFound;
struct CrossPromoReleased;
struct HideDogEar;
struct ShowDogEar;
} // namespace Game::Messages::CrossPromo
namespace Engine::Framework::Messages
{
struct SystemScreenSizeChange;
}
namespace Orvask::Messages
{
struct ButtonReleasedMessage;
}

// The dog-ear's logic: hidden until a dog-ear offer with a downloaded image is announced
// (CrossPromoFound), then the image is set, shown and spawned; the owner's ShowDogEar shows it again
// and reports CrossPromoShown; a tap on it reports DogEarPromoClicked; HideDogEar hides it and the
// offer's release (CrossPromoReleased) lets the next offer in. Offers that come while one is shown
// are ignored.
class DogEarPromoComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    explicit DogEarPromoComponentLogic(unsigned long scopeId);

    bool IsShowing() const { return mShowing; }
    const Engine::Framework::IEntity& GetButton() const { return mButton; }
    const BrantisBackend::Model::CrossPromotion& GetOffer() const { return mOffer; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void SetImageVisible(bool visible);

    void OnCrossPromoFound(unsigned long, const Game::Messages::CrossPromo::CrossPromoFound& message);
    void OnCrossPromoReleased(unsigned long, const Game::Messages::CrossPromo::CrossPromoReleased&);
    void OnHideDogEar(unsigned long, const Game::Messages::CrossPromo::HideDogEar&);
    void OnScreenSizeChange(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    void OnShowDogEar(unsigned long, const Game::Messages::CrossPromo::ShowDogEar&);
    void OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage&);

    Engine::Framework::IEntity mButton;
    BrantisBackend::Model::CrossPromotion mOffer;
    bool mShowing = false;
};
