/*
 * Sends first-run funnel checkpoints to the tracking service. Initialisation caches two services,
 * fills the name table and reads whether this is the first execution; from then on each funnel
 * message is turned into a checkpoint text and sent. The name table is static, so instances share
 * it, and it is empty until RegisterFTUXEvents has run, which makes a name lookup before that
 * return null.
 */
#include "component/FTUXTrackingFunnelComponentLogic.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "core/CTime.h"
#include "messagesdefinitions/GameMessages.h"
#include "utils/GameUtils.h"

#include <cstdio>

CVector<CString> FTUXTrackingFunnelComponentLogic::sEventNames;

namespace
{
// The position in this array is the event number, so an entry inserted in the middle renumbers
// those after it.
constexpr const char* kEventNames[FTUXTrackingFunnelComponentLogic::kEventCount] = {
    "CONTEXT_READY",
    "VIEWPORTS_READY",
    "FACTORIES_READY",
    "BOARD_ASSETS_COMPLETED",
    "MAP_ASSETS_COMPLETED",
    "LOADER_COMPLETED",
    "BOARD_PRELOADER_STARTED",
    "BOARD_PRELOADER_COMPLETED",
    "VOYRAMAP_SHOWN",
    "LEVEL_START",
    "LEVEL_END",
    "CRITICAL_ERROR",
    "TUTORIAL_STEP_",
    "LOADING_VOYRA_COMPLETED",
    "LOADING_VOYRA_HUD_COMPLETED",
    "LOADING_GAMEBOARD_HUD_COMPLETED",
    "LOADING_GAMEBOARD_COMPLETED",
    "LOADING_BOOSTER_APPLY_POPUP_COMPLETED",
    "FACEBOOK_CONNECTED",
    "FACEBOOK_CONNECTED_WITH_LEVEL_GREATER_THAN_ONE",
};
constexpr const char* kNewUserFunnel = "FUX_NEW_USER";
constexpr const char* kUserFunnel = "FUX_USER";
} // namespace

FTUXTrackingFunnelComponentLogic::FTUXTrackingFunnelComponentLogic(unsigned long scopeId)
    : ComponentLogic(scopeId, false)
{
}

void FTUXTrackingFunnelComponentLogic::RegisterFTUXEvents()
{
    // Growing only up to kEventCount lets a second instance run this again: entries are then
    // overwritten with the same text, not appended.
    while (sEventNames.GetSize() < kEventCount)
    {
        sEventNames.PushBack(CString());
    }
    for (int event = 0; event < kEventCount; ++event)
    {
        sEventNames[event].Set(kEventNames[event]);
    }
}

// Returns null for a number outside the table. Otherwise the text belongs to the static table, so
// callers do not free it.
const char* FTUXTrackingFunnelComponentLogic::GetEventName(int event)
{
    if (event < 0 || event >= sEventNames.GetSize())
    {
        return nullptr;
    }
    return sEventNames[event].GetText();
}

CString FTUXTrackingFunnelComponentLogic::Checkpoint(int event, int value)
{
    const char* name = GetEventName(event);
    if (name == nullptr)
    {
        return CString();
    }
    char text[kMaxCheckpointLength + 1];
    // A value of -1 means no suffix: event 9 alone gives "LEVEL_START", with value 12 it gives
    // "LEVEL_START_12". snprintf cuts longer text to kMaxCheckpointLength characters.
    if (value == -1)
    {
        std::snprintf(text, sizeof(text), "%s", name);
    }
    else
    {
        std::snprintf(text, sizeof(text), "%s_%d", name, value);
    }
    return CString(text);
}

void FTUXTrackingFunnelComponentLogic::DoInitialise()
{
    mTracking = Engine::Common::Singleton<Orvask::Backend::ITrackingServiceProxy*>::Get();
    mProgression = Engine::Common::Singleton<Orvask::Backend::IProgressionService*>::Get();
    RegisterFTUXEvents();
    mFirstExecution = GameUtils::IsFirstGameExecution();
}

void FTUXTrackingFunnelComponentLogic::DoRegisterMessageHandlers()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<FTUXTrackingFunnelComponentLogic,
                                  Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage>(
        manager, this, &FTUXTrackingFunnelComponentLogic::OnFTUXTrackingFunnelEvent);
}

void FTUXTrackingFunnelComponentLogic::OnFTUXTrackingFunnelEvent(
    unsigned long, const Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage& message)
{
    // Events outside the table name no checkpoint and are ignored.
    if (!mFirstExecution || mTracking == nullptr || GetEventName(message.event) == nullptr)
    {
        return;
    }
    // Without a progression service the level counts as 0, which selects the general funnel; level
    // 1 alone selects the new-user funnel.
    const int level = mProgression != nullptr ? mProgression->GetCurrentLevel() : 0;
    char funnelId[32];
    std::snprintf(funnelId, sizeof(funnelId), "%lld", CTime::GetSecsSince1970());
    const CString checkpoint = Checkpoint(message.event, message.value);
    mTracking->SendCustomFunnelTrack(level == 1 ? kNewUserFunnel : kUserFunnel, checkpoint.GetText(), funnelId);
}
