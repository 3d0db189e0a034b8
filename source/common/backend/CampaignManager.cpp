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
    // After a failed answer the next request waits its back-off instead of the poll interval, so a
    // backend that fails or cannot be reached is not asked every frame.
    const bool due = mRetryDelay > 0 ? Saturated::Sub(now, mFailedAt) >= mRetryDelay
                                     : Saturated::Sub(now, mStatusTime) >= kPollSeconds;
    if (due && !mRequestInFlight && mApi != nullptr)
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

bool CampaignManager::SettingsReady()
{
    if (mSettings.IsRefreshed())
    {
        return true;
    }
    // At most one settings refresh a minute while they are not there.
    const long long now = mTime->GetSecsSince1970();
    if (!mSettingsAsked || Saturated::Sub(now, mSettingsAskedAt) >= kSettingsRetrySeconds ||
        Saturated::Sub(now, mSettingsAskedAt) < 0)
    {
        mSettingsAsked = true;
        mSettingsAskedAt = now;
        mSettings.Refresh();
    }
    return false;
}

SalesCampaignType CampaignManager::GetCurrentCampaignType()
{
    if (!SettingsReady())
    {
        return SALES_CAMPAIGN_DEFAULT;
    }
    CString theme;
    mSettings.GetValue(kThemeSetting, "default", theme);
    return CampaignUtils::TranslateSalesCampaign(theme.mText);
}

int CampaignManager::GetCurrentSalesDisccount()
{
    if (!SettingsReady())
    {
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
    mRetryDelay = 0;
}

void CampaignManager::onGetMobilePromotionCampaignStatusFailed(int, const Morvane::SRpcError&)
{
    mRequestInFlight = false;
    mFailedAt = mTime->GetSecsSince1970();
    mRetryDelay = mRetryDelay == 0 ? kFirstRetrySeconds
                                   : (mRetryDelay * 2 > kPollSeconds ? kPollSeconds : mRetryDelay * 2);
}

void CampaignManager::OnServerSettingsRefreshed(bool success)
{
    if (success)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(
            0, Game::Messages::CampaignManager::CampaignTypeRefreshed{GetCurrentCampaignType()});
    }
}
