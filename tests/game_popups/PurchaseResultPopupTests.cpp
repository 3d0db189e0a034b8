// The purchase result with the real scene director over the game's resources: the success and the
// failure looks, the close of the result and the gold shop below it (the popup below the shop
// comes back), the tracking of leaving 38 and 39, and a tap reaching the top popup's button.
#include "PopupFixture.h"
#include "StandInPopup.h"

#include "scenes/popups/purchasefailsucces/component/PurchaseFailSuccesPopupComponentLogic.h"
#include "scenes/popups/yes_no_popup/component/YesNoPopupComponentLogic.h"

using namespace PopupTest;

namespace
{
class PurchaseResultPopup : public PopupFixture
{
protected:
    void AddScenes() override { SceneRegistry::SetCreationFunction("GoldShopPopup", &CGoldShopStandIn::Create); }

};
} // namespace

TEST_F(PurchaseResultPopup, SuccessAndFailureLooks)
{
    const struct
    {
        ESceneState state;
        const char* title;
        const char* shown[2];
        const char* hidden[2];
    } cases[] = {{SCENE_LAUNCH_POPUP_PUCHASE_SUCCES, "Gold bought!", {"green_check_mark", "pembo_success"},
                  {"red_check_mark", "pembo_failed"}},
                 {SCENE_LAUNCH_POPUP_PUCHASE_FAIL, "The purchase failed", {"red_check_mark", "pembo_failed"},
                  {"green_check_mark", "pembo_success"}}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(SceneRegistry::GetStateName(test.state));
        auto* result = Open<PurchaseFailSuccesPopupComponentLogic>(test.state, GenericParameters(), true);
        ASSERT_NE(result, nullptr);
        RunSeconds(0.4f);
        EXPECT_EQ(result->IsSuccess(), test.state == SCENE_LAUNCH_POPUP_PUCHASE_SUCCES);
        EXPECT_EQ(Printed(result, "tittle_failed"), test.title);
        for (const char* object : test.shown)
        {
            EXPECT_TRUE(Shown(result, object)) << object;
        }
        for (const char* object : test.hidden)
        {
            EXPECT_FALSE(Shown(result, object)) << object;
        }
        BackKey();
        RunSeconds(0.6f);
        EXPECT_TRUE(Stack().empty()) << "alone, closing it closes only it";
        ASSERT_EQ(app->Count<Game::Messages::Backend::TrackGUILeft>(), 1);
        const auto& left = app->Last<Game::Messages::Backend::TrackGUILeft>();
        EXPECT_EQ(static_cast<int>(left.gui), test.state == SCENE_LAUNCH_POPUP_PUCHASE_SUCCES ? 28 : 27);
        EXPECT_EQ(left.reason, 27);
        app->Clear();
    }
}

TEST_F(PurchaseResultPopup, OverTheGoldShopBothGoAndThePopupBelowComesBack)
{
    auto* question = Open<YesNoPopupComponentLogic>(SCENE_LAUNCH_POPUP_YES_NO);
    ASSERT_NE(question, nullptr);
    CStandInLogic* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP, GenericParameters(), true);
    ASSERT_NE(shop, nullptr);
    // The store entity's answer to a real-money purchase.
    auto* result = Open<PurchaseFailSuccesPopupComponentLogic>(SCENE_LAUNCH_POPUP_PUCHASE_SUCCES, GenericParameters(),
                                                               true);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Stack(), (std::vector<int>{39, 36, 47}));
    RunSeconds(0.4f);
    // A tap on the result's button, which lies over the shop's own button, reaches the result.
    ASSERT_TRUE(Tap(result, "try_again_btn", Game::ViewPorts::kTopPopupsViewport));
    EXPECT_EQ(shop->releases, 0);
    EXPECT_TRUE(result->IsClosing());
    RunSeconds(0.6f);
    EXPECT_EQ(Stack(), (std::vector<int>{47}));
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(app->Last<Director::ClosePopup>().count, 2u);
    EXPECT_EQ(app->Last<Director::WillFastAppear>().state, SCENE_LAUNCH_POPUP_YES_NO);
    EXPECT_EQ(app->Count<Game::Messages::Backend::TrackGUILeft>(), 1);
    RunSeconds(0.2f);
    EXPECT_EQ(Loaded<PurchaseFailSuccesPopupComponentLogic>() + Loaded<CStandInLogic>(), 0);
    EXPECT_EQ(Loaded<YesNoPopupComponentLogic>(), 1);
}
