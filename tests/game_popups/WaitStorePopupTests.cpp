// The wait for the store with the real scene director over the game's resources: waiting (spinner,
// no way out), the error state from the opening bool or from StoreConectionError, closing from the
// error state (two popups, or only itself when alone), and the close by its opener.
#include "PopupFixture.h"
#include "StandInPopup.h"

#include "scenes/popups/wait_store_popup/component/WaitStorePopupComponentLogic.h"

using namespace PopupTest;

namespace
{
class WaitStorePopup : public PopupFixture
{
protected:
    void AddScenes() override { SceneRegistry::SetCreationFunction("GoldShopPopup", &CGoldShopStandIn::Create); }

    void ExpectErrorLook(const WaitStorePopupComponentLogic* wait)
    {
        EXPECT_TRUE(wait->IsErrorShown());
        EXPECT_TRUE(Shown(wait, "mc_close_btn"));
        EXPECT_TRUE(Shown(wait, "symbol_error"));
        EXPECT_FALSE(Shown(wait, "spinner"));
        EXPECT_EQ(Printed(wait, "tittle_popup"), "Store unavailable");
        EXPECT_EQ(Printed(wait, "text_body"), "The store could not be reached. Please try again later.");
    }
};
} // namespace

TEST_F(WaitStorePopup, WithoutParametersItWaitsWithNoWayOut)
{
    WaitStorePopupComponentLogic* wait = Open<WaitStorePopupComponentLogic>(SCENE_LAUNCH_POPUP_WAITIG_STORE);
    ASSERT_NE(wait, nullptr);
    RunSeconds(0.3f);
    EXPECT_FALSE(wait->IsErrorShown());
    EXPECT_TRUE(Shown(wait, "spinner"));
    EXPECT_FALSE(Shown(wait, "mc_close_btn"));
    EXPECT_FALSE(Shown(wait, "symbol_error"));
    // The back key does not close it, and its close button is not there to be tapped.
    BackKey();
    EXPECT_FALSE(Tap(wait, "mc_close_btn", Game::ViewPorts::kPopupViewPort));
    RunSeconds(0.6f);
    EXPECT_EQ(Stack(), (std::vector<int>{37}));
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 0);
}

TEST_F(WaitStorePopup, OpenedWithTrueItShowsTheErrorFromTheFirstFrame)
{
    Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_WAITIG_STORE, Bool(true), false});
    WaitStorePopupComponentLogic* wait = nullptr;
    TicksUntil([&] { return (wait = Newest<WaitStorePopupComponentLogic>()) != nullptr; }, 10);
    ASSERT_NE(wait, nullptr);
    Tick(0.0f); // the render requests of its initialisation
    ExpectErrorLook(wait);
}

TEST_F(WaitStorePopup, ClosingFromTheErrorClosesItAndThePopupBelow)
{
    CStandInLogic* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP);
    ASSERT_NE(shop, nullptr);
    WaitStorePopupComponentLogic* wait = Open<WaitStorePopupComponentLogic>(SCENE_LAUNCH_POPUP_WAITIG_STORE);
    ASSERT_NE(wait, nullptr);
    // The gold shop's store preparation timed out.
    Send(Game::Messages::Store::StoreConectionError{}, 2);
    ExpectErrorLook(wait);
    ASSERT_TRUE(Tap(wait, "mc_close_btn", Game::ViewPorts::kPopupViewPort));
    EXPECT_EQ(shop->releases, 0);
    RunSeconds(0.6f);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 2);
    EXPECT_TRUE(Stack().empty());
    RunSeconds(0.2f);
    EXPECT_EQ(Loaded<WaitStorePopupComponentLogic>() + Loaded<CStandInLogic>(), 0);
}

TEST_F(WaitStorePopup, AloneTheBackKeyInTheErrorStateClosesOnlyItself)
{
    WaitStorePopupComponentLogic* wait =
        Open<WaitStorePopupComponentLogic>(SCENE_LAUNCH_POPUP_WAITIG_STORE, Bool(true));
    ASSERT_NE(wait, nullptr);
    BackKey();
    RunSeconds(0.6f);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 2) << "two requests";
    EXPECT_EQ(app->Count<Director::PopupClosed>(), 1) << "one popup to close";
    EXPECT_TRUE(Stack().empty());
}

TEST_F(WaitStorePopup, ClosedByItsOpenerItGoesWithoutAClipOrASecondClose)
{
    CStandInLogic* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(Open<WaitStorePopupComponentLogic>(SCENE_LAUNCH_POPUP_WAITIG_STORE), nullptr);
    // As the store entity does when the result arrives.
    Send(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_WAITIG_STORE}, 1);
    RunSeconds(2.5f);
    EXPECT_EQ(Stack(), (std::vector<int>{36}));
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
    EXPECT_EQ(Loaded<WaitStorePopupComponentLogic>(), 0);
}
