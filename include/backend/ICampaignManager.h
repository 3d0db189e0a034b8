#pragma once

#include "backend/SalesCampaignType.h"

#include <memory>

namespace BrantisBackend::Provider
{
class IServerSettingsProvider;
}
namespace Morvane
{
class ITimeProvider;
struct SApiInitData;
struct SRpcData;
} // namespace Morvane

// The live-ops sales campaigns as the game sees them.
class ICampaignManager
{
public:
    struct MobileCampaignStatus
    {
        bool mIsValid = false;             // a campaign runs
        long long mRemainingTimeMillis = 0; // until it ends; 0 when none runs
    };

    virtual ~ICampaignManager() = default;
    // Polls the campaign status; once per frame.
    virtual void Update() = 0;
    virtual const MobileCampaignStatus& GetMobileCampaignStatus() const = 0;
    virtual SalesCampaignType GetCurrentCampaignType() = 0;
    virtual int GetCurrentSalesDisccount() = 0; // percent
};

// The game's one campaign manager; a do-nothing manager (no campaign, type 0, no discount) until
// one is set up.
class CampaignManagerSingleton
{
public:
    CampaignManagerSingleton() = delete;

    // The backend's campaign manager over the game's campaign service, unless a manager is set up
    // already.
    static void SetUp(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init, Morvane::ITimeProvider& time,
                      BrantisBackend::Provider::IServerSettingsProvider& settings);
    // Takes the manager unless one is set up already.
    static void SetUp(std::unique_ptr<ICampaignManager> manager);
    static ICampaignManager* GetInstance();
    // The manager goes first, then the service it asked through.
    static void TearDown();
};
