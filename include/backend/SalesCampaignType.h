#pragma once

// The theme of a sales campaign; 3 means no campaign.
enum SalesCampaignType : int
{
    SALES_CAMPAIGN_DEFAULT = 0,
    SALES_CAMPAIGN_SAINT_VALENTINE = 1,
    SALES_CAMPAIGN_NONE = 3,
};
