/*
 * Polls the backend for a promotion's status and counts its remaining time down locally between
 * answers, while theme and discount come from the server settings. Update drives both polling and
 * countdown from one clock, and the two status callbacks set the times that decide when it asks
 * again. Settings reads pass through SettingsReady, which may start a refresh and makes the
 * getters return defaults until the settings are there.
 */
#include "backend/CampaignManager.h"

#include "Framework/Application.h"
#include "backend/CampaignMessages.h"
#include "backend/CampaignUtils.h"
#include "morvane/TimeProvider.h"

#include <cstdlib>
#include <limits>

namespace
{
constexpr const char* kThemeSetting = "mobile.current-promotion-theme";
constexpr const char* kDiscountSetting = "mobile.current-promotion-disccount";

// a − b, held at the ends of the range instead of wrapping (a clock may be set anywhere).
long long SaturatedDifference(long long a, long long b)
{
    long long difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
    {
        // A subtraction overflows only when the signs differ, so the sign of b tells which end was
        // passed: a huge a minus a negative b is held at the maximum.
        return b < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
    }
    return difference;
}

long long SaturatedProduct(long long a, long long b)
{
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product))
    {
        return (a < 0) != (b < 0) ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    }
    return product;
}
} // namespace

// The manager stays registered with settings until its destructor runs, so settings must outlive
// it. A null api only stops the polling, while time is used unchecked.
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
    // After a failed answer the next request waits its back-off instead of the poll interval, so a
    // backend that fails or cannot be reached is not asked every frame.
    const bool due = mRetryDelay > 0 ? SaturatedDifference(now, mFailedAt) >= mRetryDelay
                                     : SaturatedDifference(now, mStatusTime) >= kPollSeconds;
    if (due && !mRequestInFlight && mApi != nullptr)
    {
        // Set before the call, because an answer delivered inside the call clears the flag;
        // setting it afterwards would then block every later request.
        mRequestInFlight = true;
        mApi->GetMobilePromotionCampaignStatus(*this);
    }
    if (mStatus.mIsValid)
    {
        const long long elapsed = SaturatedDifference(now, mStatusTime);
        // Only seconds not yet counted are taken off. With 5000 ms received at second 1000, Update
        // at 1002 leaves 3000; at 1003 elapsed is 3, the step is 1000 and 2000 remain.
        const long long step = SaturatedProduct(SaturatedDifference(elapsed, mElapsedSeconds), 1000);
        mStatus.mRemainingTimeMillis = SaturatedDifference(mStatus.mRemainingTimeMillis, step);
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
    // A negative difference means the clock was set back; asking at once avoids waiting for it to
    // catch up.
    if (!mSettingsAsked || SaturatedDifference(now, mSettingsAskedAt) >= kSettingsRetrySeconds ||
        SaturatedDifference(now, mSettingsAskedAt) < 0)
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
    // atoi reads the leading number, so "25%" gives 25 and text without one gives 0.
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
    // The delay doubles with each failure in a row, up to kPollSeconds. A success resets it to 0,
    // which puts Update back on the poll interval.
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
