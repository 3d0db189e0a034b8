#pragma once

#include "backend/IDailyBonusManager.h"
#include "messagesdefinitions/PopupMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

namespace Orvask::Backend
{
class IStoreService;
}

// The daily-bonus popup's logic. At initialisation it reads the calendar of the daily-bonus
// manager, has its render lay the calendar out and, when the prize was not collected yet, grants
// one of each of today's prizes through the store service, before anything plays. A tap on the
// spin button then plays it out once: the mascot spins (state 1), moves to today's piece (2),
// lands (3) and today's pack is revealed (4). Close and back close the popup in any state. A
// calendar without a current day closes the popup as soon as it appears; a current day past the
// calendar's end grants nothing.
class DailyBonusPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    enum EDailyBonusStates : int
    {
        STATE_IDLE = 0,
        STATE_SPINNING = 1,
        STATE_MOVING = 2,
        STATE_ARRIVED = 3,
        STATE_REVEAL = 4,
        STATE_NONE = 0xFFFFFF,
    };
    static constexpr const char* kMascot = "pembo_daily_bonus";

    DailyBonusPopupComponentLogic(unsigned long scopeId, bool alreadyCollected);

    EDailyBonusStates GetBonusState() const { return mBonusState; }
    int GetCurrentDay() const { return mCurrentDay; }
    const CVector<IDailyBonusManager::Prize>& GetTodaysPrizes() const { return mTodaysPrizes; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    const Engine::Framework::IEntity& GetSpinButton() const { return mSpin; }
    // The pack that shows today's prizes: "price_pack_1" for two, "price_pack_2" for three, else
    // "price_pack_0".
    static const char* PackFor(int prizes);

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnClipEnded(const Engine::Framework::Messages::RenderAnimationFinishedMessage& message) override;
    void OnAppear() override;

private:
    void Initialize();
    void SetState(EDailyBonusStates state);
    void Reveal();
    void OnPemboArrived(unsigned long, const Game::Messages::DailyBonus::PemboArrived&);

    Orvask::Backend::IStoreService* mStore = nullptr;
    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mSpin;
    EDailyBonusStates mBonusState = STATE_NONE;
    bool mAlreadyCollected;
    int mCurrentDay = -1;
    CVector<IDailyBonusManager::Prize> mTodaysPrizes;
};
