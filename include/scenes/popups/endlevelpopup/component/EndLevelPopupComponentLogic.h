#pragma once

#include "Framework/IRenderObject.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "datamodel/StoreConstants.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

namespace Orvask::Backend
{
class IStoreService;
}

// The end-level popup's default logic: out of moves, 5 more for gold. It shows the goal panels of
// the level's mode, "without_moves" and "description_text", the orb from level 7 on, and the price
// of the offered package on the continue button once the store service knows it (never a price of
// 0). Continue buys through the store entity (one request until the store answers; offline it opens
// the no-connection popup and stays usable); close and back give the level up. The outcome follows
// the end of "OnDisappear", once: after a purchase the moves are counted up on the HUD and play goes
// on, else PlayerDecidedToLoose with the end reason. Any gold purchase that succeeds or fails while
// the popup is up counts as the offer's (the store entity runs one at a time).
//
// The two play-on logics (PlayOnSoCloseLogic, PlayOnMissedTargetLogic) differ in their texts, the
// booster graphic, what they buy and what follows a purchase; they override those steps.
class EndLevelPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr int kExtraMoves = 5;
    static constexpr int kFirstLevelWithOrb = 7;
    static constexpr const char* kButtonTitleKey = "popup_keep_playing_button";
    static const char* const OBJECTIVES_OBJECTS[4];

    EndLevelPopupComponentLogic(unsigned long scopeId, int level, const Game::Messages::CheckTargetEndOfGame& check,
                                Game::StoreConstants::EProductPackage package);

    bool IsBusy() const { return mBusy; }
    bool IsPurchased() const { return mPurchased; }
    const Engine::Framework::IEntity& GetContinueButton() const { return mContinue; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    const Engine::Framework::IEntity& GetOrb() const { return mOrb; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUpdate(float delta) override;

    // The steps the play-on logics make their own.
    virtual void InitializeObjectives();
    virtual void InitializeBoosters() {}
    // The purchase the continue button asks for, online; false when there is nothing to buy.
    virtual bool Buy();
    virtual void EmitContinueOutcome();

    void InitializeOrb();
    void UpdateButtonPrice();
    // A purchase request for the package with the offer's tracking ids.
    void RequestPurchase(int package, int gui, int element);
    Game::DataModel::EGameModeType GameMode() const;

    int mLevel;
    const Game::Messages::CheckTargetEndOfGame& mCheck;
    Game::StoreConstants::EProductPackage mPackage;

private:
    void FillGoalPanel(int mode, const char* panel);
    void OnAnimationEnded(unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnProductListRefreshed(unsigned long, const Orvask::Backend::Messages::ProductListRefreshed&);
    void OnVirtualPurchaseSuccess(unsigned long, const Game::Messages::Store::VirtualPurchaseSuccess&);
    void OnVirtualPurchaseFail(unsigned long, const Game::Messages::Store::VirtualPurchaseFail&);

    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mContinue;
    Orvask::Backend::IStoreService* mStore = nullptr;
    Engine::Framework::IEntity mOrb;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mOrbPlace;
    bool mPurchased = false;
    bool mBusy = false;
    bool mPriced = false; // a price has been sent to the continue button
};
