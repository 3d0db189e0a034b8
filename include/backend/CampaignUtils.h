#pragma once

#include "backend/SalesCampaignType.h"

// The sales campaigns' themes: which scene, texts and map button each one uses, and the campaign
// manager's current theme and discount.
class CampaignUtils
{
public:
    CampaignUtils() = delete;

    static SalesCampaignType GetCurrentCampaignType();
    static int GetSalesCampaignDisccount(); // percent

    // The columns of the theme's row; null for no campaign (3) or a value no row has.
    static const char* GetSaleCampaignScene(SalesCampaignType type);
    static const char* GetSaleTitle(SalesCampaignType type);
    static const char* GetSaleInfoText(SalesCampaignType type);
    static const char* GetSalePercentText(SalesCampaignType type);
    static const char* GetCampaignButton(SalesCampaignType type);

    // The theme of a name as the server setting gives it ("default", "saint_valentine", exactly);
    // the default theme for null or any other name.
    static SalesCampaignType TranslateSalesCampaign(const char* name);
};
