/*
 * Drives the campaign manager with a clock set by hand, settings held in a map and a service that
 * just counts requests. A test moves the clock, calls Update, and answers a request by calling the
 * manager's success or failure callback itself, so countdown, polling and backoff run without a
 * network or real waiting. The last test goes through the singleton and the utility functions that
 * read from it.
 */
#include "backend/CampaignManager.h"
#include "backend/CampaignUtils.h"
#include "core/CJsonParser.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace
{
class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return secs * 1000; }
    long long GetSecsSince1970() const override { return secs; }
    long long secs = 1700000000;
};

class CSettings : public BrantisBackend::Provider::IServerSettingsProvider
{
public:
    void Refresh() override { ++refreshes; }
    bool IsRefreshed() const override { return refreshed; }
    void GetValue(const char* key, const char* defaultValue, CString& out) const override
    {
        const auto found = values.find(key);
        // An empty stored value counts as missing, and before the refresh even a stored one is
        // withheld in favour of the default.
        out = refreshed && found != values.end() && !found->second.empty() ? found->second.c_str() : defaultValue;
    }
    // Holds additions minus removals, so a listener registered twice shows as 2 and one left
    // behind as 1.
    void AddListener(IListener* listener) override { listeners += listener != nullptr ? 1 : 0; }
    void RemoveListener(IListener* listener) override { listeners -= listener != nullptr ? 1 : 0; }

    bool refreshed = false;
    int refreshes = 0;
    int listeners = 0;
    std::map<std::string, std::string> values;
};

// Counts the status requests; the test answers them through the manager itself.
class CStatusService : public IAppQuarroxCampaignApiWrapper
{
public:
    void GetMobilePromotionCampaignStatus(
        IAppQuarroxCampaignApiGetMobilePromotionCampaignStatusResponseListener&) override
    {
        ++requests;
    }
    int requests = 0;
};

AppCampaignStatusDto Status(const char* json)
{
    Json::CJsonParser parser;
    // The parser stays in scope until the status has read the node tree it parsed.
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(json, static_cast<int>(std::strlen(json)), parser);
    AppCampaignStatusDto status;
    status.FromJsonObject(root);
    return status;
}

class CampaignManagerTest : public ::testing::Test
{
protected:
    CSettings mSettings;
    CClock mClock;
    CStatusService mService;
    // Declared last because it is built from the three fakes above; it is also destroyed first,
    // while they still exist.
    CampaignManager mManager{&mService, &mClock, mSettings};
};

TEST_F(CampaignManagerTest, ARunningCampaignCountsDownInWholeSecondsUntilItEnds)
{
    mManager.Update();
    ASSERT_EQ(mService.requests, 1);
    mManager.onGetMobilePromotionCampaignStatusSuccess(1, Status(R"({"isValid":true,"remainingTimeMillis":5000})"));
    // The remaining time follows the clock: 4000, 3000, 2000 and 1000 ms after the first four
    // seconds. The fifth brings it to 0, and that also ends the campaign's validity.
    for (int second = 1; second <= 4; ++second)
    {
        mClock.secs += 1;
        mManager.Update();
        EXPECT_EQ(mManager.GetMobileCampaignStatus().mRemainingTimeMillis, 5000 - second * 1000);
        EXPECT_TRUE(mManager.GetMobileCampaignStatus().mIsValid);
    }
    mClock.secs += 1;
    mManager.Update();
    EXPECT_FALSE(mManager.GetMobileCampaignStatus().mIsValid);
    EXPECT_EQ(mManager.GetMobileCampaignStatus().mRemainingTimeMillis, 0);

    // Not running: the remaining time is kept but does not run.
    mManager.onGetMobilePromotionCampaignStatusSuccess(2, Status(R"({"isValid":false,"remainingTimeMillis":9000})"));
    mClock.secs += 60;
    mManager.Update();
    EXPECT_EQ(mManager.GetMobileCampaignStatus().mRemainingTimeMillis, 9000);
}

TEST_F(CampaignManagerTest, TheStatusIsAskedEveryHalfHourOneRequestAtATimeAndAfterAFailureBacksOff)
{
    mManager.Update();
    mManager.Update(); // in flight: no second request
    EXPECT_EQ(mService.requests, 1);
    // Failures wait 60 s, then twice as long each time up to the half hour, never asking per frame.
    const long long waits[] = {60, 120, 240, 480, 960, 1800, 1800};
    int requests = 1;
    for (long long wait : waits)
    {
        SCOPED_TRACE(wait);
        // The failure is reported before the clock moves, so the wait counts from this moment. In
        // the first round two updates at 59 s ask nothing and the one at 60 s asks once. Doubling
        // 960 would give 1920, which the half hour caps at 1800.
        mManager.onGetMobilePromotionCampaignStatusFailed(requests, Morvane::SRpcError());
        EXPECT_EQ(mManager.GetRetryDelay(), wait);
        mClock.secs += wait - 1;
        mManager.Update();
        mManager.Update();
        EXPECT_EQ(mService.requests, requests);
        mClock.secs += 1;
        mManager.Update();
        EXPECT_EQ(mService.requests, ++requests);
    }
    // A success goes back to the half-hour poll, and the next failure waits 60 s again.
    mManager.onGetMobilePromotionCampaignStatusSuccess(requests, Status(R"({"isValid":false})"));
    EXPECT_EQ(mManager.GetRetryDelay(), 0);
    // The poll has the same exact edge as the retries: nothing at 1799 s after the success, one
    // request at 1800 s.
    mClock.secs += 1799;
    mManager.Update();
    EXPECT_EQ(mService.requests, requests);
    mClock.secs += 1;
    mManager.Update();
    EXPECT_EQ(mService.requests, ++requests);
    mManager.onGetMobilePromotionCampaignStatusFailed(requests, Morvane::SRpcError());
    EXPECT_EQ(mManager.GetRetryDelay(), 60);
}

TEST_F(CampaignManagerTest, AClockSetFarBackOrAheadNeitherWrapsTheCountdownNorFloodsTheService)
{
    mManager.Update();
    mManager.onGetMobilePromotionCampaignStatusSuccess(1, Status(R"({"isValid":true,"remainingTimeMillis":5000})"));
    for (long long secs : {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), 0LL})
    {
        mClock.secs = secs;
        mManager.Update();
        EXPECT_GE(mManager.GetMobileCampaignStatus().mRemainingTimeMillis, 0);
    }
    // One request went out before the jumps, so the three of them together may add two at most.
    EXPECT_LE(mService.requests, 3);
}

TEST_F(CampaignManagerTest, ThemeAndDiscountComeFromTheSettingsOnceRefreshed)
{
    EXPECT_EQ(mManager.GetCurrentSalesDisccount(), 30);
    EXPECT_EQ(mManager.GetCurrentCampaignType(), SALES_CAMPAIGN_DEFAULT);
    EXPECT_EQ(mSettings.refreshes, 1); // one ask while nothing is refreshed, then at most once a minute
    mClock.secs += 59;
    mManager.GetCurrentCampaignType();
    EXPECT_EQ(mSettings.refreshes, 1);
    mClock.secs += 1;
    mManager.GetCurrentCampaignType();
    EXPECT_EQ(mSettings.refreshes, 2);

    mSettings.refreshed = true;
    // Theme names are matched with their case, so Saint_Valentine falls to the default type. A
    // discount is read from its leading digits: 12abc gives 12, and abc, having none, gives 0
    // rather than the default of 30.
    const struct
    {
        const char* theme;
        const char* discount;
        SalesCampaignType type;
        int percent;
    } cases[] = {
        {"saint_valentine", "45", SALES_CAMPAIGN_SAINT_VALENTINE, 45},
        {"Saint_Valentine", "12abc", SALES_CAMPAIGN_DEFAULT, 12},
        {"spring", "abc", SALES_CAMPAIGN_DEFAULT, 0},
        {"", "", SALES_CAMPAIGN_DEFAULT, 30},
    };
    for (const auto& c : cases)
    {
        mSettings.values["mobile.current-promotion-theme"] = c.theme;
        mSettings.values["mobile.current-promotion-disccount"] = c.discount;
        EXPECT_EQ(mManager.GetCurrentCampaignType(), c.type) << c.theme;
        EXPECT_EQ(mManager.GetCurrentSalesDisccount(), c.percent) << c.discount;
    }
    EXPECT_EQ(mSettings.refreshes, 2);
    EXPECT_EQ(CampaignUtils::TranslateSalesCampaign(nullptr), SALES_CAMPAIGN_DEFAULT);
}

TEST(CampaignManagerSingletonTest, BeforeSetUpNoCampaignRunsAndTheDefaultButtonShows)
{
    // The singleton lasts across tests in one process, so anything an earlier one set up is
    // cleared first. Without a manager the discount is 0, not the 30 that a manager falls back to,
    // as the check after SetUp shows.
    CampaignManagerSingleton::TearDown();
    EXPECT_EQ(CampaignUtils::GetSalesCampaignDisccount(), 0);
    EXPECT_STREQ(CampaignUtils::GetCampaignButton(CampaignUtils::GetCurrentCampaignType()),
                 "tex/voyramap/btn_invite_sales.png");
    EXPECT_EQ(CampaignUtils::GetSaleTitle(SALES_CAMPAIGN_NONE), nullptr);

    // Set up over the backend client's data; the manager leaves the settings' listeners with it.
    CSettings settings;
    CClock clock;
    Morvane::SRpcData rpc;
    Morvane::SApiInitData init;
    CampaignManagerSingleton::SetUp(rpc, init, clock, settings);
    EXPECT_EQ(settings.listeners, 1);
    CampaignManagerSingleton::SetUp(rpc, init, clock, settings); // a second set-up changes nothing
    EXPECT_EQ(settings.listeners, 1);
    EXPECT_EQ(CampaignUtils::GetSalesCampaignDisccount(), 30);
    // The manager takes itself off the settings' listeners here, so this has to run before the
    // local settings go out of scope at the end of the test.
    CampaignManagerSingleton::TearDown();
    EXPECT_EQ(settings.listeners, 0);
    EXPECT_EQ(CampaignUtils::GetSalesCampaignDisccount(), 0);
}
} // namespace
