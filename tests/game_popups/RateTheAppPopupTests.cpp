// The rate-the-app popup with the real scene director over the game's resources: the ok button
// opens the store page (through a recording opener program), marks the game rated and reports,
// every time, and leaves the popup open; the close button reports once and closes it; the back key
// closes it without a report.
#include "PopupFixture.h"

#include "UrlOpenerRecord.h"
#include "scenes/popups/rate_the_app/component/RateTheAppPopupComponentLogic.h"
#include "utils/RateAppManager.h"

using namespace PopupTest;

namespace
{
// The opener's record exists only between the fixture's set-up and tear-down: it is made after the
// one and dropped before the other.
class RateTheAppPopup : public PopupFixture
{
protected:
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
    // The reasons come in the order of the reports since the last app->Clear(). A report from a
    // gui other than 34 fails the test here, yet its reason still goes into the list.
    std::vector<int> LeftReasons() const
    {
        std::vector<int> reasons;
        for (const auto& left : app->All<Game::Messages::Backend::TrackGUILeft>())
        {
            EXPECT_EQ(static_cast<int>(left.gui), 34);
            reasons.push_back(left.reason);
        }
        return reasons;
    }

    std::unique_ptr<UrlOpenerRecord> mOpener;
};
} // namespace

TEST_F(RateTheAppPopup, OkRatesAndStaysOpenEveryTime)
{
    // The flag must start unset, or the check after the taps would pass without the ok button
    // having done anything.
    ASSERT_FALSE(RateAppManager::HasUserRatedApp());
    auto* popup = Open<RateTheAppPopupComponentLogic>(SCENE_LAUNCH_POPUP_RATE_THE_APP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Printed(popup, "text_title"), "Enjoying the game?") << "its own keys, not the new-version ones";
    RunSeconds(1.0f);
    SaveFrame("rate_the_app.png");
    // The first ok is a tap on the object, the second a release for the button itself; two pages
    // and two reports of reason 1 show that rating once does not switch the button off.
    ASSERT_TRUE(Tap(popup, "btn_ok", Game::ViewPorts::kTopPopupsViewport));
    RunSeconds(0.4f);
    Release(popup, popup->GetOkButton(), 2);
    const std::string page = RateAppManager::GetStorePageUrl();
    EXPECT_EQ(mOpener->Opened(2), (std::vector<std::string>{page, page}));
    EXPECT_TRUE(RateAppManager::HasUserRatedApp());
    EXPECT_EQ(LeftReasons(), (std::vector<int>{1, 1}));
    // Time for a close to play out, had the ok button started one; the stack must still hold the
    // popup.
    RunSeconds(1.0f);
    EXPECT_EQ(Stack(), (std::vector<int>{50}));
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 0);
}

TEST_F(RateTheAppPopup, CloseReportsOnceAndBackNothing)
{
    auto* popup = Open<RateTheAppPopupComponentLogic>(SCENE_LAUNCH_POPUP_RATE_THE_APP);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Tap(popup, "close_btn", Game::ViewPorts::kTopPopupsViewport));
    // The tap has already started the closing, so this release arrives while the popup is on its
    // way out, and the list holds one reason 2, not two.
    Release(popup, popup->GetCloseButton());
    RunSeconds(1.5f);
    EXPECT_EQ(LeftReasons(), (std::vector<int>{2})) << "the second release during the clip reports nothing";
    EXPECT_TRUE(Stack().empty());
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_RATE_THE_APP);
    EXPECT_FALSE(RateAppManager::HasUserRatedApp()) << "closing without rating stores nothing";

    // Empties the recorded messages, so the reason 2 of the first half cannot hide in the check of
    // the back key.
    app->Clear();
    popup = Open<RateTheAppPopupComponentLogic>(SCENE_LAUNCH_POPUP_RATE_THE_APP);
    ASSERT_NE(popup, nullptr);
    BackKey();
    RunSeconds(1.5f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(LeftReasons().empty());
}
