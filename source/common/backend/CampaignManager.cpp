#include "backend/CampaignManager.h"

#include "Framework/Application.h"
#include "backend/CampaignMessages.h"
#include "backend/CampaignUtils.h"
#include "core/Saturated.h"
#include "morvane/TimeProvider.h"

#include <cstdlib>

namespace
{
constexpr const char* kThemeSetting = "mobile.current-promotion-theme";
constexpr const char* kDiscountSetting = "mobile.current-promotion-disccount";
} // namespace

CampaignManager::CampaignManager(IAppQuarroxCampaignApiWrapper* api, Morvane::ITimeProvider* time,
                                 BrantisBackend::Provider::IServerSettingsProvider& settings)
    : mApi(api), mTime(time), mSettings(settings)
{
    mSettings.AddListener(this);
}

CampaignManager::~CampaignManager()
{
    mSettings.RemoveListener(this);
}

void CampaignManager::Update()
{
    const long long now = mTime->GetSecsSince1970();
    // A clock set back before the last step counts on from the new time: the campaign neither gains
    // the time nor waits for the clock to come back, and the next poll is due as before.
    if (Saturated::Sub(now, mStatusTime) < mElapsedSeconds)
    {
        mStatusTime = Saturated::Sub(now, mElapsedSeconds);
    }
    if (Saturated::Sub(now, mStatusTime) >= kPollSeconds && !mRequestInFlight && mApi != nullptr)
    {
        mRequestInFlight = true;
        mApi->GetMobilePromotionCampaignStatus(*this);
    }
    if (mStatus.mIsValid)
    {
        const long long elapsed = Saturated::Sub(now, mStatusTime);
        const long long step =
            elapsed > mElapsedSeconds ? Saturated::Mul<long long>(elapsed - mElapsedSeconds, 1000) : 0;
        mStatus.mRemainingTimeMillis = Saturated::Sub(mStatus.mRemainingTimeMillis, step);
        mElapsedSeconds = elapsed;
        if (mStatus.mRemainingTimeMillis <= 0)
        {
            mStatus.mRemainingTimeMillis = 0;
            mStatus.mIsValid = false;
        }
    }
}

SalesCampaignType CampaignManager::GetCurrentCampaignType()
{
    if (!mSettings.IsRefreshed())
    {
        mSettings.Refresh();
        return SALES_CAMPAIGN_DEFAULT;
    }
    CString theme;
    mSettings.GetValue(kThemeSetting, "default", theme);
    return CampaignUtils::TranslateSalesCampaign(theme.mText);
}

int CampaignManager::GetCurrentSalesDisccount()
{
    if (!mSettings.IsRefreshed())
    {
        mSettings.Refresh();
        return kDefaultDiscount;
    }
    CString discount;
    mSettings.GetValue(kDiscountSetting, "30", discount);
    return discount.mText != nullptr ? std::atoi(discount.mText) : 0;
}

void CampaignManager::onGetMobilePromotionCampaignStatusSuccess(int, const AppCampaignStatusDto& status)
{
    mStatus.mIsValid = status.IsIsValid();
    mStatus.mRemainingTimeMillis = status.GetRemainingTimeMillis();
    mStatusTime = mTime->GetSecsSince1970();
    mElapsedSeconds = 0;
    mRequestInFlight = false;
}

void CampaignManager::onGetMobilePromotionCampaignStatusFailed(int, const Morvane::SRpcError&)
{
    mRequestInFlight = false;
}

void CampaignManager::OnServerSettingsRefreshed(bool success)
{
    if (success)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(
            0, Game::Messages::CampaignManager::CampaignTypeRefreshed{GetCurrentCampaignType()});
    }
}
