#pragma once

// A campaign manager whose status, theme and discount a test sets, in the campaign manager's slot
// for as long as a CCampaignInSlot lives.

#include "backend/ICampaignManager.h"

#include <memory>

namespace PopupTest
{
struct SettableCampaigns
{
    ICampaignManager::MobileCampaignStatus status{true, 3600000};
    SalesCampaignType type = SALES_CAMPAIGN_DEFAULT;
    int discount = 30;
};

class CampaignManagerInSlot : public ICampaignManager
{
public:
    explicit CampaignManagerInSlot(SettableCampaigns& values) : mValues(values) {}
    void Update() override {}
    const MobileCampaignStatus& GetMobileCampaignStatus() const override { return mValues.status; }
    SalesCampaignType GetCurrentCampaignType() override { return mValues.type; }
    int GetCurrentSalesDisccount() override { return mValues.discount; }

private:
    SettableCampaigns& mValues;
};

class CCampaignInSlot
{
public:
    explicit CCampaignInSlot(SettableCampaigns& values)
    {
        CampaignManagerSingleton::TearDown();
        CampaignManagerSingleton::SetUp(std::make_unique<CampaignManagerInSlot>(values));
    }
    ~CCampaignInSlot() { CampaignManagerSingleton::TearDown(); }
    CCampaignInSlot(const CCampaignInSlot&) = delete;
    CCampaignInSlot& operator=(const CCampaignInSlot&) = delete;
};
} // namespace PopupTest
