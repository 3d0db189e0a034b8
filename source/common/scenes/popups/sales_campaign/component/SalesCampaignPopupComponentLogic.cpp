/*
 * Drives the sales campaign popup: its texts, the discount, the countdown and two buttons. The
 * campaign type is read once at initialisation and the text keys derive from it, so a later type
 * refresh changes the number shown but not the wording. Close, accept, back and the end of the
 * campaign lead to StartClosing, and the popup is removed in OnDisappeared. Accept also asks the
 * map for the gold shop.
 */
#include "scenes/popups/sales_campaign/component/SalesCampaignPopupComponentLogic.h"

#include "Common/GenericParameter.h"
#include "backend/CampaignUtils.h"
#include "backend/ICampaignManager.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "morvane/GuiTracking.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace
{
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "popupBase";
    return look;
}
} // namespace

SalesCampaignPopupComponentLogic::SalesCampaignPopupComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_SALES_CAMPAIGN, Look())
{
}

void SalesCampaignPopupComponentLogic::OnInitialise()
{
    mClose = MakeButton("close_btn", 20.0f);
    mAccept = MakeButton("btn_accept", 0.0f);
    // Must come before SetupCampaignTexts, which builds its three keys from mType.
    mType = CampaignUtils::GetCurrentCampaignType();
    SetupCampaignTexts();
}

void SalesCampaignPopupComponentLogic::RegisterServiceHandlers()
{
    using Self = SalesCampaignPopupComponentLogic;
    RegisterApp<Game::Messages::CampaignManager::MobileCampaignFinished>(this, &Self::OnMobileCampaignFinished);
    RegisterApp<Game::Messages::CampaignManager::CampaignTypeRefreshed>(this, &Self::OnCampaignTypeRefreshed);
}

// Writes the texts without a number. RefreshCampaignDisccount localizes "percentage" and
// "text_info" again with the discount as parameter when the popup appears.
void SalesCampaignPopupComponentLogic::SetupCampaignTexts()
{
    Localize("title_text", Key(CampaignUtils::GetSaleTitle(mType)));
    Localize("text_info", Key(CampaignUtils::GetSaleInfoText(mType)));
    Localize("percentage", Key(CampaignUtils::GetSalePercentText(mType)));
}

void SalesCampaignPopupComponentLogic::OnAppear()
{
    RefreshCampaignDisccount();
}

void SalesCampaignPopupComponentLogic::RefreshCampaignDisccount()
{
    // Room for any 32-bit value: "-2147483648" takes 11 characters plus the terminator.
    char percent[16];
    std::snprintf(percent, sizeof(percent), "%d", CampaignUtils::GetSalesCampaignDisccount());
    // The keys stay those of the theme the popup was built with.
    GameUtils::LocalizeText1(mOwner, "percentage", Key(CampaignUtils::GetSalePercentText(mType)), percent);
    GameUtils::LocalizeText1(mOwner, "text_info", Key(CampaignUtils::GetSaleInfoText(mType)), percent);
}

void SalesCampaignPopupComponentLogic::UpdateTimer()
{
    const long long remaining = CampaignManagerSingleton::GetInstance()->GetMobileCampaignStatus().mRemainingTimeMillis;
    char seconds[GameUtils::kTimeUnitBufferSize];
    char minutes[GameUtils::kTimeUnitBufferSize];
    char hours[GameUtils::kTimeUnitBufferSize];
    char days[GameUtils::kTimeUnitBufferSize];
    GameUtils::FillTimeUnitsFromMillis(remaining, seconds, minutes, hours, days);
    // Serves for the comparison alone. The spaces keep the units apart, so "1 12" and "11 2" do
    // not count as equal.
    std::string shown = std::string(days) + ' ' + hours + ' ' + minutes + ' ' + seconds;
    // OnUpdate gets here on each update, while the text changes with the seconds at most; equal
    // strings skip the localization.
    if (shown == mShownCountdown)
    {
        return;
    }
    // shown is moved from here, so the text below is fed from the four buffers.
    mShownCountdown = std::move(shown);
    GameUtils::LocalizeText4(mOwner, "timer", kCountdownKey, days, hours, minutes, seconds);
}

void SalesCampaignPopupComponentLogic::OnUpdate(float)
{
    UpdateTimer();
}

void SalesCampaignPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mClose, buttonId))
    {
        StartClosing();
    }
    else if (Is(mAccept, buttonId) && !IsClosing())
    {
        // Accept is ignored once the popup is closing, so no shop request goes out for a popup
        // that was already dismissed.
        StartClosing();
        // The map serves it once no popup is open any more.
        Game::Messages::VoyraMap::RequestPopup request;
        request.request = kGoldShopRequest;
        // The parameters are positional: the origin gui goes in first, the origin element second.
        request.parameters.push_back(
            Engine::Common::MakeGenericParameter<Morvane::EGui>(Morvane::EGui(kShopOriginGui)));
        request.parameters.push_back(
            Engine::Common::MakeGenericParameter<Morvane::EGuiElement>(Morvane::EGuiElement(kShopOriginElement)));
        EmitApp(request);
    }
}

void SalesCampaignPopupComponentLogic::OnBackButton()
{
    StartClosing();
}

void SalesCampaignPopupComponentLogic::OnMobileCampaignFinished(
    unsigned long, const Game::Messages::CampaignManager::MobileCampaignFinished&)
{
    StartClosing();
}

void SalesCampaignPopupComponentLogic::OnCampaignTypeRefreshed(
    unsigned long, const Game::Messages::CampaignManager::CampaignTypeRefreshed&)
{
    RefreshCampaignDisccount();
}

void SalesCampaignPopupComponentLogic::OnDisappeared()
{
    CloseOwnPopup();
}
