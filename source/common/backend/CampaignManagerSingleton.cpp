/*
 * Holds the campaign manager shared by the process and hands out a do-nothing one while none is
 * set up, so GetInstance never returns null. The first manager set up stays until TearDown, after
 * which pointers to it dangle.
 */
#include "backend/CampaignManager.h"
#include "backend/ICampaignManager.h"

namespace
{
class NullCampaignManager : public ICampaignManager
{
public:
    void Update() override {}
    const MobileCampaignStatus& GetMobileCampaignStatus() const override { return mStatus; }
    SalesCampaignType GetCurrentCampaignType() override { return SALES_CAMPAIGN_DEFAULT; }
    int GetCurrentSalesDisccount() override { return 0; }

private:
    MobileCampaignStatus mStatus;
};

NullCampaignManager gNullManager;
std::unique_ptr<ICampaignManager> gManager;
std::unique_ptr<IAppQuarroxCampaignApiWrapper> gApiWrapper;
} // namespace

void CampaignManagerSingleton::SetUp(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init,
                                     Morvane::ITimeProvider& time,
                                     BrantisBackend::Provider::IServerSettingsProvider& settings)
{
    if (gManager)
    {
        return;
    }
    gApiWrapper = std::make_unique<AppQuarroxCampaignApiWrapper>(rpc, init);
    gManager = std::make_unique<CampaignManager>(gApiWrapper.get(), &time, settings);
}

// If a manager is already held, the one passed in is not kept and is destroyed with the parameter.
void CampaignManagerSingleton::SetUp(std::unique_ptr<ICampaignManager> manager)
{
    if (!gManager)
    {
        gManager = std::move(manager);
    }
}

ICampaignManager* CampaignManagerSingleton::GetInstance()
{
    return gManager ? gManager.get() : &gNullManager;
}

void CampaignManagerSingleton::TearDown()
{
    // The manager goes first because it holds a raw pointer to the wrapper.
    gManager.reset();
    gApiWrapper.reset();
}
