#pragma once

#include "backend/SalesCampaignType.h"
#include "messagesdefinitions/BackendMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

#include <string>

// The sales-campaign popup's logic. The theme is read once, when the popup is built, and its keys
// stay; the discount is filled in on appearing and again whenever the campaign manager has
// refreshed the server settings. The countdown follows the campaign manager's remaining time every
// frame and is sent to its text only when it changes. Close, back, accept and the campaign's end
// close the popup; accept also asks the level map, once, for the gold shop. Covered by another
// popup it plays nothing and keeps counting down.
class SalesCampaignPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    // The level map's gold-shop request and the tracking origin handed on to the shop.
    static constexpr int kGoldShopRequest = 14;
    static constexpr int kShopOriginGui = 38;
    static constexpr int kShopOriginElement = 1;
    static constexpr const char* kCountdownKey = "counter_col_block_2";

    explicit SalesCampaignPopupComponentLogic(unsigned long scopeId);

    SalesCampaignType GetCampaignType() const { return mType; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    const Engine::Framework::IEntity& GetAcceptButton() const { return mAccept; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUpdate(float delta) override;

private:
    void SetupCampaignTexts();
    void RefreshCampaignDisccount();
    void UpdateTimer();
    void OnMobileCampaignFinished(unsigned long, const Game::Messages::CampaignManager::MobileCampaignFinished&);
    void OnCampaignTypeRefreshed(unsigned long, const Game::Messages::CampaignManager::CampaignTypeRefreshed&);
    const char* Key(const char* key) const { return key != nullptr ? key : ""; }

    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mAccept;
    SalesCampaignType mType = SALES_CAMPAIGN_NONE;
    std::string mShownCountdown;
};
