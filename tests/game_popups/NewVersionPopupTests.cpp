// The new-version popup with the real scene director over the game's resources: the store page of
// each platform and system version, opened through a recording opener program (no browser starts),
// again on every release; no back key; a second request while it is on top opens nothing.
#include "PopupFixture.h"

#include "UrlOpenerRecord.h"
#include "scenes/popups/new_version_availability/component/NewVersionAvailabilityPopupComponentLogic.h"
#include "utils/RateAppManager.h"

using namespace PopupTest;

namespace
{
class NewVersionPopup : public PopupFixture
{
protected:
    std::vector<std::string> Opened(std::size_t count) const { return mOpener->Opened(count); }
    void SetUp() override
    {
        PopupFixture::SetUp();
        mOpener = std::make_unique<UrlOpenerRecord>();
    }
    void TearDown() override
    {
        mOpener.reset();
        PopupFixture::TearDown();
    }

    std::unique_ptr<UrlOpenerRecord> mOpener;
};
} // namespace

TEST_F(NewVersionPopup, ThePageByPlatformAndSystemVersion)
{
    const std::string product = RateAppManager::GetRateUrl(0, 7);
    const std::string reviews = RateAppManager::GetRateUrl(0, 6);
    EXPECT_NE(product, reviews);
    EXPECT_EQ(product.rfind("itms-apps:", 0), 0u);
    EXPECT_EQ(reviews.rfind("itms-apps:", 0), 0u);
    EXPECT_EQ(std::string(RateAppManager::GetRateUrl(1, 7)).rfind("https://play.google.com/", 0), 0u);
    EXPECT_STREQ(RateAppManager::GetRateUrl(2, 7), RateAppManager::GetRateUrl(5, 3)) << "other platforms: the web site";
    EXPECT_STRNE(RateAppManager::GetRateUrl(2, 7), RateAppManager::GetRateUrl(1, 7));
    // This build is platform 0; the device's system version picks the page.
    ASSERT_EQ(static_cast<int>(App().GetPlatform()), 0);
    auto* popup = Open<NewVersionAvailabilityPopupComponentLogic>(SCENE_LAUNCH_POPUP_NEW_VERSION_AVAILABILITY);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetButtons().size(), 1u);
    std::vector<std::string> expected;
    for (const auto& [version, page] : {std::pair{"6.1.3", reviews}, std::pair{"7.0", product}, std::pair{"10.2", product}})
    {
        host->SetOSVersion(version);
        Release(popup, popup->GetButtons()[0], 2);
        expected.push_back(page);
    }
    EXPECT_EQ(Opened(3), expected);
    EXPECT_EQ(Stack(), (std::vector<int>{49})) << "its button leaves it open";
}

TEST_F(NewVersionPopup, NothingClosesItAndASecondRequestOpensNothing)
{
    auto* popup = Open<NewVersionAvailabilityPopupComponentLogic>(SCENE_LAUNCH_POPUP_NEW_VERSION_AVAILABILITY);
    ASSERT_NE(popup, nullptr);
    BackKey();
    RunSeconds(2.5f);
    EXPECT_EQ(Stack(), (std::vector<int>{49}));
    EXPECT_TRUE(popup->IsShown());
    // Where the real button is: a tap opens the page, twice.
    ASSERT_TRUE(Tap(popup, "btn_ok", Game::ViewPorts::kTopPopupsViewport));
    RunSeconds(0.4f);
    ASSERT_TRUE(Tap(popup, "btn_ok", Game::ViewPorts::kTopPopupsViewport));
    EXPECT_EQ(Opened(2).size(), 2u);
    // The backend entity's request for a required update while the popup is on top.
    Send(Director::OpenPopup{SCENE_LAUNCH_POPUP_NEW_VERSION_AVAILABILITY, GenericParameters(), false}, 10);
    EXPECT_EQ(Stack(), (std::vector<int>{49}));
    EXPECT_EQ(Loaded<NewVersionAvailabilityPopupComponentLogic>(), 1);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 0);
}
