#include "scenes/popups/daily_bonus/component/DailyBonusPopupComponentLogic.h"

#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IStoreService.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "core/Log.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace
{
using Engine::Common::StringId;
constexpr const char* kPieceName = "daily_piece_%d";
} // namespace

DailyBonusPopupComponentLogic::DailyBonusPopupComponentLogic(unsigned long scopeId, bool alreadyCollected)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_DAILY_BONUS, Popups::SPopupLook{}),
      mAlreadyCollected(alreadyCollected)
{
}

const char* DailyBonusPopupComponentLogic::PackFor(int prizes)
{
    switch (prizes)
    {
    case 2: return "price_pack_1";
    case 3: return "price_pack_2";
    default: return "price_pack_0";
    }
}

void DailyBonusPopupComponentLogic::OnInitialise()
{
    Initialize();
}

void DailyBonusPopupComponentLogic::Initialize()
{
    const IDailyBonusManager::Calendar& calendar = DailyBonusManagerSingleton::GetInstance()->GetCurrentCalendar();
    mCurrentDay = calendar.mCounter;
    if (mCurrentDay < 1)
    {
        ZV_LOG_WARNING("Popup", "daily bonus: the calendar has no current day; the popup closes");
        return; // closed as soon as it appears
    }
    mClose = MakeButton("close_btn", 0.0f);
    const unsigned long scope = mOwner.IsAlive() ? mOwner.GetScopeId() : GetScopeId();
    mSpin = GameUtils::CreateButtonNoSound(mOwner, scope, StringId("base_pop1"));
    if (Orvask::Backend::Context* backend = Orvask::Backend::Context::Get())
    {
        mStore = backend->GetStoreService();
    }
    mOwner.GetMessageManager().EmitMessage(0, Game::Messages::DailyBonus::SetupCurrentDay{mAlreadyCollected});
    SetState(STATE_IDLE);
    if (mCurrentDay > calendar.mDays.GetSize())
    {
        ZV_LOG_WARNING("Popup", "daily bonus: day %d is past the calendar's %d days; no prize", mCurrentDay,
                       calendar.mDays.GetSize());
        return;
    }
    mTodaysPrizes = calendar.mDays[mCurrentDay - 1].mPrizes;
    if (mAlreadyCollected)
    {
        return;
    }
    if (mStore == nullptr)
    {
        ZV_LOG_ERROR("Popup", "daily bonus: no store service; day %d's prizes are not granted", mCurrentDay);
        return;
    }
    // One of each of today's boosters, whatever the prize's amount.
    for (int i = 0; i < mTodaysPrizes.GetSize(); ++i)
    {
        mStore->UpdateGameBoosterAmount(mTodaysPrizes[i].mBooster, 1, GameUtils::GetCurrentPlacement(), nullptr);
    }
    ZV_LOG_INFO("Popup", "daily bonus: day %d granted (%d boosters)", mCurrentDay, mTodaysPrizes.GetSize());
}

void DailyBonusPopupComponentLogic::RegisterServiceHandlers()
{
    RegisterOwnerHandler<DailyBonusPopupComponentLogic, Game::Messages::DailyBonus::PemboArrived>(
        this, &DailyBonusPopupComponentLogic::OnPemboArrived);
}

void DailyBonusPopupComponentLogic::OnAppear()
{
    if (mCurrentDay < 1)
    {
        mOwner.SetVisible(false);
        CloseNewestPopups(1);
    }
}

void DailyBonusPopupComponentLogic::SetState(EDailyBonusStates state)
{
    mBonusState = state;
    switch (state)
    {
    case STATE_IDLE:
        ShowObject("pembo_open_arms", true);
        ShowObject("pembo_spinning", false);
        Play("Idle", kMascot);
        break;
    case STATE_SPINNING:
        ShowObject("pembo_open_arms", false);
        ShowObject("pembo_spinning", true);
        Play("SpinStart", kMascot);
        Play("SpinLoop", kMascot);
        GameUtils::PlaySound("PemboEnter", 1);
        break;
    case STATE_MOVING:
        mOwner.GetMessageManager().EmitMessage(0, Game::Messages::DailyBonus::StartMovingPembo{mCurrentDay});
        break;
    case STATE_ARRIVED:
    {
        ShowObject("pembo_open_arms", true);
        ShowObject("pembo_spinning", false);
        ShowObject("tutorial_arrow_3", false);
        Play("SpinEnd", kMascot);
        char piece[32];
        std::snprintf(piece, sizeof(piece), kPieceName, mCurrentDay);
        Play("booster_disappear", piece);
        break;
    }
    case STATE_REVEAL: Reveal(); break;
    case STATE_NONE: break;
    }
}

void DailyBonusPopupComponentLogic::Reveal()
{
    ShowObject("bonus_price", true);
    Play("sun_rotation", "sun_fx");
    Play("cloud_growing", "clouds");
    GameUtils::PlaySound("Star_2", 1);
    const char* pack = PackFor(mTodaysPrizes.GetSize());
    ShowObject(pack, true);
    for (int i = 0; i < mTodaysPrizes.GetSize(); ++i)
    {
        char booster[32];
        std::snprintf(booster, sizeof(booster), "booster_%d", i);
        GameUtils::SetObjectVisible2(mOwner, pack, booster, true);
        Play("booster_scale", pack);
        Play("title_scale", pack);
    }
}

void DailyBonusPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mClose, buttonId))
    {
        StartClosing();
        GameUtils::TrackSceneLeft(SCENE_LAUNCH_POPUP_DAILY_BONUS, true);
        return;
    }
    if (mBonusState == STATE_IDLE && !IsClosing())
    {
        GameUtils::TrackSceneInteraction(SCENE_LAUNCH_POPUP_DAILY_BONUS, 0);
        SetState(STATE_SPINNING);
    }
}

void DailyBonusPopupComponentLogic::OnBackButton()
{
    StartClosing();
}

void DailyBonusPopupComponentLogic::OnDisappeared()
{
    CloseNewestPopups(1);
}

void DailyBonusPopupComponentLogic::OnClipEnded(
    const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (message.animation == StringId("SpinStart") && mBonusState == STATE_SPINNING)
    {
        SetState(STATE_MOVING);
    }
    else if (message.animation == StringId("SpinEnd") && mBonusState == STATE_ARRIVED)
    {
        SetState(STATE_REVEAL);
    }
}

void DailyBonusPopupComponentLogic::OnPemboArrived(unsigned long, const Game::Messages::DailyBonus::PemboArrived&)
{
    if (mBonusState == STATE_MOVING)
    {
        SetState(STATE_ARRIVED);
    }
}
