/*
 * Maps campaign types to their setting name, scene, texts and button through one table, and passes
 * questions about the current campaign to the manager singleton. CampaignManager in turn uses
 * TranslateSalesCampaign to make a type from the theme setting, so both directions of the mapping
 * read the same rows.
 */
#include "backend/CampaignUtils.h"

#include "backend/ICampaignManager.h"

#include <cstring>

namespace
{
struct CampaignRow
{
    SalesCampaignType type;
    const char* name;
    const char* scene;
    const char* title;
    const char* info;
    const char* percent;
    const char* mapButton;
};

// Values are placed by position and six of the fields share one type, so a swapped pair still
// compiles. A type without a row gets null from the getters, and its name translates to the
// default.
constexpr CampaignRow kRows[] = {
    {SALES_CAMPAIGN_DEFAULT, "default", "scenes/popups/game_store/popup_sales_campaign.xml", "christmas_title", "christmas_text",
     "christmas_discount", "tex/voyramap/btn_invite_sales.png"},
    {SALES_CAMPAIGN_SAINT_VALENTINE, "saint_valentine", "scenes/popups/game_store/popup_sales_campaign_valentine.xml", "christmas_title",
     "christmas_text", "christmas_discount", "tex/voyramap/btn_valentine.png"},
};

const CampaignRow* Row(SalesCampaignType type)
{
    for (const CampaignRow& row : kRows)
    {
        if (row.type == type)
        {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

SalesCampaignType CampaignUtils::GetCurrentCampaignType()
{
    return CampaignManagerSingleton::GetInstance()->GetCurrentCampaignType();
}

int CampaignUtils::GetSalesCampaignDisccount()
{
    return CampaignManagerSingleton::GetInstance()->GetCurrentSalesDisccount();
}

// The result points to a literal in the table and must not be freed.
const char* CampaignUtils::GetSaleCampaignScene(SalesCampaignType type)
{
    const CampaignRow* row = Row(type);
    return row != nullptr ? row->scene : nullptr;
}

const char* CampaignUtils::GetSaleTitle(SalesCampaignType type)
{
    const CampaignRow* row = Row(type);
    return row != nullptr ? row->title : nullptr;
}

const char* CampaignUtils::GetSaleInfoText(SalesCampaignType type)
{
    const CampaignRow* row = Row(type);
    return row != nullptr ? row->info : nullptr;
}

const char* CampaignUtils::GetSalePercentText(SalesCampaignType type)
{
    const CampaignRow* row = Row(type);
    return row != nullptr ? row->percent : nullptr;
}

const char* CampaignUtils::GetCampaignButton(SalesCampaignType type)
{
    const CampaignRow* row = Row(type);
    return row != nullptr ? row->mapButton : nullptr;
}

SalesCampaignType CampaignUtils::TranslateSalesCampaign(const char* name)
{
    if (name != nullptr)
    {
        for (const CampaignRow& row : kRows)
        {
            // The match is exact and case-sensitive: "saint_valentine" is found, while
            // "Saint_Valentine" ends at the default below.
            if (std::strcmp(row.name, name) == 0)
            {
                return row.type;
            }
        }
    }
    return SALES_CAMPAIGN_DEFAULT;
}
