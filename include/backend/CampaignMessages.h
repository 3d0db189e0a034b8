#pragma once

// What the campaign manager tells the game: a theme read after the server settings were refreshed,
// and a campaign starting or ending.

#include "backend/SalesCampaignType.h"

namespace Game::Messages::CampaignManager
{
// After the server settings were refreshed.
struct CampaignTypeRefreshed
{
    SalesCampaignType type = SALES_CAMPAIGN_DEFAULT;
};

struct MobileCampaignStarted
{
};
struct MobileCampaignFinished
{
};
} // namespace Game::Messages::CampaignManager
