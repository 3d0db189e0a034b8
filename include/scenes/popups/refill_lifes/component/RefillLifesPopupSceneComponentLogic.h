#pragma once

#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "messagesdefinitions/BackendMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

#include <string>

namespace Orvask::Backend
{
class ILifeServiceProxy;
class IStoreService;
} // namespace Orvask::Backend

// The refill-lives popup's logic. While it is active (on top and not waiting for the connecting
// popup) full lives close it; covered by another popup it is inactive, and uncovered with full
// lives it closes at once without its clips. The timer counts down every frame between the life
// service's reports, in whole seconds, and its text is sent only when it changes. The buttons:
// close, buy (a gold refill through the store entity, or the no-connection popup offline), and
// ask friends / connect, of which the social connection shows one.
class RefillLifesPopupSceneComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr int kLifeRefillPackage = 6;
    static constexpr int kStoreFunnelGui = 32;
    static constexpr int kStoreFunnelElement = 6;
    static constexpr const char* kBuyTitleKey = "popup_buy_for_button";
    static constexpr const char* kBuyDiscountTitleKey = "popup_buy_for_button_price_m";

    explicit RefillLifesPopupSceneComponentLogic(unsigned long scopeId);

    // "MM:SS" of the whole seconds (minutes past 99 are printed in full); 00:00 for none.
    static std::string FormatTimer(long long seconds);

    bool IsActive() const { return mActive; }
    const Engine::Framework::IEntity& GetAskButton() const { return mAsk; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    const Engine::Framework::IEntity& GetBuyButton() const { return mBuy; }
    const Engine::Framework::IEntity& GetConnectButton() const { return mConnect; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUpdate(float delta) override;

private:
    void UpdateButtonPrice();
    void UpdateShowableElements();
    void RefreshLifesTimer(double seconds);
    void StartClosingPopup();
    void BuyLives();
    void AskLives();
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
    void OnWillFastAppear(unsigned long, const Game::Messages::SceneDirector::WillFastAppear& message);
    void OnWillFastDisappear(unsigned long, const Game::Messages::SceneDirector::WillFastDisappear& message);
    void OnLifeStateChanged(unsigned long, const Orvask::Backend::Messages::LifeStateChanged& message);
    void OnSystemGotFocus(unsigned long, const Engine::Framework::Messages::SystemGotFocus&);
    void OnSocialConnectionStateChanged(unsigned long, const Game::Messages::Backend::SocialConnectionStateChanged&);
    void OnAnimationFinished(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnProductListRefreshed(unsigned long, const Orvask::Backend::Messages::ProductListRefreshed&);
    long long TimeToNextLife() const;

    Engine::Framework::IEntity mAsk;
    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mBuy;
    Engine::Framework::IEntity mConnect;
    Orvask::Backend::ILifeServiceProxy* mLifeService = nullptr;
    Orvask::Backend::IStoreService* mStoreService = nullptr;
    double mSeconds = 0.0;
    int mLives = 0;
    int mMaxLives = 0;
    bool mActive = false;
    bool mWasShown = false;
    std::string mShownTimer;
};
