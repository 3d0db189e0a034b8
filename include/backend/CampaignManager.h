#pragma once

// The sales campaign as the backend runs it: whether one runs and for how long (polled from the
// game's campaign service every 1800 s and counted down locally in between), its discount and its
// theme (two server settings).

#include "BrantisBackend/Provider/ServerSettingsProvider.h"
#include "backend/ICampaignManager.h"
#include "backend/api/mobile/AppMobileApis.h"

namespace Morvane
{
class ITimeProvider;
}

class IAppQuarroxCampaignApiWrapper
{
public:
    virtual ~IAppQuarroxCampaignApiWrapper() = default;
    virtual void GetMobilePromotionCampaignStatus(
        IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener& listener) = 0;
};

// Asks with the backend client's live connection data (its session key may change).
class AppQuarroxCampaignApiWrapper final : public IAppQuarroxCampaignApiWrapper
{
public:
    AppQuarroxCampaignApiWrapper(const Morvane::SRpcData& rpc, const Morvane::SApiInitData& init)
        : mRpc(rpc), mApi(init)
    {
    }
    void GetMobilePromotionCampaignStatus(
        IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener& listener) override
    {
        mApi.getMobilePromotionCampaignStatus(mRpc, listener);
    }

private:
    const Morvane::SRpcData& mRpc;
    AppQuarroxCampaignApi mApi;
};

class CampaignManager final : public ICampaignManager,
                              public BrantisBackend::Provider::IServerSettingsProvider::IListener,
                              public IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener
{
public:
    static constexpr long long kPollSeconds = 1800;
    // After a failed status answer: the first wait, doubled after each further failure up to the
    // poll interval, and back to none after a success.
    static constexpr long long kFirstRetrySeconds = 60;
    // While the server settings are not there, a getter asks for them at most this often.
    static constexpr long long kSettingsRetrySeconds = 60;
    static constexpr int kDefaultDiscount = 30;

    // Listens to settings until destroyed.
    CampaignManager(IAppQuarroxCampaignApiWrapper* api, Morvane::ITimeProvider* time,
                    BrantisBackend::Provider::IServerSettingsProvider& settings);
    ~CampaignManager() override;
    CampaignManager(const CampaignManager&) = delete;
    CampaignManager& operator=(const CampaignManager&) = delete;

    void Update() override;
    const MobileCampaignStatus& GetMobileCampaignStatus() const override { return mStatus; }
    // While the settings are not refreshed: the default theme and discount, and a refresh is asked
    // (at most once a minute).
    SalesCampaignType GetCurrentCampaignType() override;
    int GetCurrentSalesDisccount() override;

    void onGetMobilePromotionCampaignStatusSuccess(int requestId, const AppCampaignStatusDto& status) override;
    void onGetMobilePromotionCampaignStatusFailed(int requestId, const Morvane::SRpcError& error) override;
    // A successful refresh announces the theme (CampaignTypeRefreshed); a failed one nothing.
    void OnServerSettingsRefreshed(bool success) override;

    // The wait before the next status request after failures; 0 after a success.
    long long GetRetryDelay() const { return mRetryDelay; }

private:
    bool SettingsReady();

    IAppQuarroxCampaignApiWrapper* mApi;
    Morvane::ITimeProvider* mTime;
    long long mStatusTime = 0;
    long long mElapsedSeconds = 0;
    bool mRequestInFlight = false;
    long long mRetryDelay = 0;
    long long mFailedAt = 0;
    bool mSettingsAsked = false;
    long long mSettingsAskedAt = 0;
    MobileCampaignStatus mStatus;
    BrantisBackend::Provider::IServerSettingsProvider& mSettings;
};
