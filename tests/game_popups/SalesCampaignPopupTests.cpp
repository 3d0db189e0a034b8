// The sales-campaign popup with the real scene director over the game's resources and a campaign
// manager in the game's slot: the countdown from the remaining time, the discount, the accept
// button's one gold-shop request, the back key and the campaign's end closing it, a refreshed
// theme changing only the number, and nothing played when a popup covers it.
#include "backend/CampaignManager.h"
#include "morvane/TimeProvider.h"
#include "CampaignInSlot.h"
#include "PopupFixture.h"

#include "StandInPopup.h"
#include "backend/ICampaignManager.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "morvane/GuiTracking.h"
#include "scenes/popups/sales_campaign/component/SalesCampaignPopupComponentLogic.h"

using namespace PopupTest;
namespace Campaign = Game::Messages::CampaignManager;

namespace
{
// The test and the manager in the slot share the campaigns member: a test changes its fields, and
// the popup sees the new values when it next asks the manager.
class SalesCampaignPopup : public PopupFixture
{
protected:
    void AddScenes() override { SceneRegistry::SetCreationFunction("GoldShopPopup", &CGoldShopStandIn::Create); }
    void SetUp() override
    {
        // A manager left in the slot is removed before the test's own goes in.
        CampaignManagerSingleton::TearDown();
        // The slot owns this manager, but the manager works on the fixture's campaigns, so it must
        // be gone before the fixture is destroyed. TearDown sees to that.
        CampaignManagerSingleton::SetUp(std::make_unique<CampaignManagerInSlot>(campaigns));
        PopupFixture::SetUp();
        if (app)
        {
            app->Watch<Game::Messages::VoyraMap::RequestPopup>("RequestPopup");
        }
    }
    void TearDown() override
    {
        // The popup asks the manager for its values, so the base takes the scenes down before the
        // slot is emptied.
        PopupFixture::TearDown();
        CampaignManagerSingleton::TearDown();
    }
    SalesCampaignPopupComponentLogic* OpenSales()
    {
        auto* popup = Open<SalesCampaignPopupComponentLogic>(SCENE_LAUNCH_POPUP_SALES_CAMPAIGN);
        Ticks(2);
        return popup;
    }

    SettableCampaigns campaigns;
};
} // namespace

TEST_F(SalesCampaignPopup, CountdownFromTheRemainingTime)
{
    auto* popup = OpenSales();
    ASSERT_NE(popup, nullptr);
    // The first case adds one of each unit, 90061000 ms in all. 59999 ms shows 59 s because the
    // part of a second is dropped, and days run on without turning into a larger unit. The LL in
    // the last case is needed: 400 * 86400000 does not fit in a 32-bit int.
    const struct
    {
        long long millis;
        const char* shown;
    } cases[] = {
        {86400000LL + 3600000 + 60000 + 1000, "Ends in 1d 1h 1m 1s"},
        {59999, "Ends in 0d 0h 0m 59s"},
        {0, "Ends in 0d 0h 0m 0s"},
        {400LL * 86400000, "Ends in 400d 0h 0m 0s"},
    };
    for (const auto& c : cases)
    {
        campaigns.status.mRemainingTimeMillis = c.millis;
        // No message is sent here. Running frames is enough, because the popup takes the remaining
        // time from the manager as it updates.
        Ticks(2);
        EXPECT_EQ(Printed(popup, "timer"), c.shown) << c.millis;
    }
}

TEST_F(SalesCampaignPopup, DiscountAndARefreshedThemeChangeOnlyTheNumber)
{
    campaigns.discount = 45;
    auto* popup = OpenSales();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Printed(popup, "title_text"), "Gold sale!");
    EXPECT_EQ(Printed(popup, "percentage"), "45% off");
    EXPECT_EQ(Printed(popup, "text_info"), "Every gold pack costs 45% less while the sale lasts.");
    RunSeconds(0.5f);
    SaveFrame("sales_campaign.png");
    campaigns.discount = 20;
    campaigns.type = SALES_CAMPAIGN_SAINT_VALENTINE;
    // The message carries only the theme, so the new discount has to be in the manager before it
    // is sent. The popup then changes both texts that hold the number, from 45 to 20, and keeps
    // its theme.
    Send(Campaign::CampaignTypeRefreshed{SALES_CAMPAIGN_SAINT_VALENTINE}, 2);
    EXPECT_EQ(Printed(popup, "percentage"), "20% off");
    EXPECT_EQ(Printed(popup, "text_info"), "Every gold pack costs 20% less while the sale lasts.");
    EXPECT_EQ(popup->GetCampaignType(), SALES_CAMPAIGN_DEFAULT) << "the theme stays the one it was built with";
    EXPECT_TRUE(Shown(popup, "picture"));
}

TEST_F(SalesCampaignPopup, AcceptAsksForTheShopOnceBackAndTheEndNever)
{
    auto* popup = OpenSales();
    ASSERT_NE(popup, nullptr);
    Release(popup, popup->GetAcceptButton());
    // The second release and the campaign's end both arrive after the first release has decided
    // the outcome. Together the three must give one shop request and one close.
    Release(popup, popup->GetAcceptButton());
    Send(Campaign::MobileCampaignFinished{}, 1);
    RunSeconds(1.5f);
    EXPECT_TRUE(Stack().empty());
    ASSERT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 1);
    const auto& request = app->Last<Game::Messages::VoyraMap::RequestPopup>();
    EXPECT_EQ(request.request, 14);
    // The size is asserted before the parameters are read by index, and both pointers are checked
    // before they are followed, so a wrong request fails the test instead of crashing it.
    ASSERT_EQ(request.parameters.size(), 2u);
    const auto* gui = Engine::Common::GetParameter<Morvane::EGui>(request.parameters, 0);
    const auto* element = Engine::Common::GetParameter<Morvane::EGuiElement>(request.parameters, 1);
    ASSERT_TRUE(gui != nullptr && element != nullptr);
    EXPECT_EQ(static_cast<int>(gui->mValue), 38);
    EXPECT_EQ(static_cast<int>(element->mValue), 1);
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_SALES_CAMPAIGN);

    // The back key, and the campaign's end, close it without a request.
    for (int way = 0; way < 2; ++way)
    {
        // The record is cleared on each pass, so the zero requests below are counted for this way
        // of closing alone and not mixed with the accept button's request above.
        app->Clear();
        popup = OpenSales();
        ASSERT_NE(popup, nullptr);
        if (way == 0)
        {
            BackKey();
        }
        else
        {
            Send(Campaign::MobileCampaignFinished{}, 1);
        }
        RunSeconds(1.5f);
        EXPECT_TRUE(Stack().empty()) << way;
        EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 0) << way;
    }
}

TEST_F(SalesCampaignPopup, CoveredItPlaysNothingAndKeepsCounting)
{
    auto* popup = OpenSales();
    ASSERT_NE(popup, nullptr);
    auto* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP, GenericParameters(), true);
    ASSERT_NE(shop, nullptr);
    // The base of the popup still shows after the shop has opened, which it would not if being
    // covered had started the disappear clip.
    EXPECT_TRUE(Shown(popup, "popupBase")) << "no fast disappear";
    campaigns.status.mRemainingTimeMillis = 59999;
    Ticks(2);
    // The countdown goes on under the shop, so the text is already right when the popup is
    // uncovered.
    EXPECT_EQ(Printed(popup, "timer"), "Ends in 0d 0h 0m 59s");
    Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_GOLD_SHOP});
    RunSeconds(0.5f);
    // Only the shop has gone. The sales popup, 54, is still open and has not begun to close.
    EXPECT_EQ(Stack(), (std::vector<int>{54}));
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(popup->IsClosing());
}

// The backend's manager announces the theme it reads after a successful settings refresh, once;
// a failed refresh announces nothing.
TEST_F(SalesCampaignPopup, TheBackendManagerAnnouncesTheThemeAfterASuccessfulRefreshOnly)
{
    ASSERT_TRUE(app);
    // Only the theme's key has a value of its own. Any other key returns the caller's default, so
    // the rest of the manager's settings stay at their defaults. The key is turned into a
    // std::string so that its text is compared and not its address.
    class CSettings : public BrantisBackend::Provider::IServerSettingsProvider
    {
    public:
        void Refresh() override {}
        bool IsRefreshed() const override { return true; }
        void GetValue(const char* key, const char* defaultValue, CString& out) const override
        {
            out = std::string(key) == "mobile.current-promotion-theme" ? "saint_valentine" : defaultValue;
        }
        void AddListener(IListener*) override {}
        void RemoveListener(IListener*) override {}
    } settings;
    // Time stands at zero, so nothing the manager does in this test can come from time passing.
    class CClock : public Morvane::ITimeProvider
    {
    public:
        long long GetMs() const override { return 0; }
        long long GetSecsSince1970() const override { return 0; }
    } clock;
    // This manager is separate from the one in the slot and is driven by calling its callback
    // directly. The settings and the clock are declared before it, so they outlive it.
    CampaignManager manager(nullptr, &clock, settings);
    app->Watch<Campaign::CampaignTypeRefreshed>("CampaignTypeRefreshed");
    manager.OnServerSettingsRefreshed(false);
    // A frame runs before the count is read, so an announcement that was wrongly sent would have
    // been delivered and recorded by then.
    Ticks(1);
    EXPECT_EQ(app->Count<Campaign::CampaignTypeRefreshed>(), 0);
    manager.OnServerSettingsRefreshed(true);
    Ticks(1);
    ASSERT_EQ(app->Count<Campaign::CampaignTypeRefreshed>(), 1);
    // The settings text saint_valentine has become the enum value, which shows that the manager
    // read the theme before announcing it.
    EXPECT_EQ(app->Last<Campaign::CampaignTypeRefreshed>().type, SALES_CAMPAIGN_SAINT_VALENTINE);
}
