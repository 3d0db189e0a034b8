// A booster offered while the store is offline, played as a person plays it: level 1 with its
// tutorial done, a tap on a HUD booster button of which none is held opens the buy-booster popup;
// the offline store fails the popup's product-list refresh and knows no price, so the store's
// waiting popup shows its could-not-connect error over the offer at once; closing it closes the
// offer too, and the level goes on with no booster gained. The frames of the offer under the error
// and of the board after them are compared with their reference pictures booster_purchase_<step>.png.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "Common/Singleton.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Backend/IStoreService.h"
#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "standins/OfflineShopPopups.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <optional>

#include <array>

#include <filesystem>
#include <memory>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace TM = Game::Messages::Tutorial;
namespace GB = Game::Messages::GameBoard;
namespace ST = Game::Messages::Store;

using E2E::Joined;

long long HeldOf(Game::BoosterConstants::EBooster booster)
{
    BrantisBackend::Model::GameBooster record;
    if (auto* store = Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get())
    {
        store->GetGameBooster(booster, record);
    }
    return record.mAmount;
}

// The store slot holds the offline store that lists the game's boosters for the run.
struct SStoreSlot
{
    Standins::OfflineShop::BoosterCatalogueStore store;
    SStoreSlot() { EXPECT_TRUE(Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Inject(&store)); }
    ~SStoreSlot()
    {
        if (Engine::Common::Internal::SingletonHolder<Orvask::Backend::IStoreService*>::ms_instance == &store)
        {
            Engine::Common::Internal::SingletonHolder<Orvask::Backend::IStoreService*>::ms_instance = nullptr;
        }
    }
};
} // namespace

TEST(BuyingABooster, TheOfflineStoreShowsItsErrorOverTheOfferAndTheLevelGoesOn)
{
    TestSupport::CTempFolder folder("e2e_booster_purchase");
    SStoreSlot slot;
    auto booster = std::make_shared<Game::BoosterConstants::EBooster>(Game::BoosterConstants::BOOSTER_NONE);
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<SD::OpenPopup>("OpenPopup")
        .Watch<GB::BoardInitialized>("BoardInitialized")
        .Watch<GB::WaterFinishedMoving>("WaterFinishedMoving")
        .Watch<TM::TryStartTutorial>("TryStartTutorial")
        .Watch<TM::ResetTutorial>("ResetTutorial")
        .Watch<GB::TrySelectPattern>("TrySelectPattern")
        .Watch<ST::PurchaseBooster>("PurchaseBooster")
        .Watch<ST::VirtualPurchaseSuccess>("VirtualPurchaseSuccess")
        .Watch<ST::VirtualPurchaseFail>("VirtualPurchaseFail");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitUntil("the board is built", run.Sent<GB::BoardInitialized>())
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the water is at rest", run.Sent<GB::WaterFinishedMoving>())
        .WaitUntil("the tutorial appears", run.Appeared(SCENE_LAUNCH_TUTORIAL))
        .WaitFrames(90)
        // The tutorial takes the first taps: one anywhere, then one on its highlighted group.
        .TapAt(820, 180)
        .WaitUntil("the tutorial moves on to the group", run.Sent<TM::ResetTutorial>())
        .WaitFrames(30)
        .Tap("mask")
        .WaitUntil("the tutorial closes", run.Disappeared(SCENE_LAUNCH_TUTORIAL))
        .WaitFrames(20)
        // The device is online; only the store behind it is not.
        .Do("the network is reachable",
            [](E2E::CScriptedPlayer& p)
            {
                p.App()->GetMessageManager().EmitMessage(
                    0, Engine::Framework::Messages::NetworkReachabilityStateChanged{true});
            })
        .WaitFrames(2)
        .Tap("booster1")
        .WaitUntil("the buy-booster popup appears", run.Appeared(SCENE_LAUNCH_POPUP_BUY_BOOSTER))
        .WaitFrames(30)
        // The tunnel the hero came down stays drawn above the entrance, from the screen's top edge
        // to the door (its length once came out infinite on the runs where the hero was placed from
        // a node of the door without a mesh, and the piece vanished from the picture).
        .Do("the tunnel above the entrance",
            [](E2E::CScriptedPlayer& p)
            {
                const std::optional<std::array<int, 4>> tunnel = p.BoxOnScreen("flooded_tunnel_top");
                ASSERT_TRUE(tunnel.has_value());
                EXPECT_LE((*tunnel)[1], 0) << "reaches the top edge";
                EXPECT_GT((*tunnel)[3], 0) << "ends on the screen, at the door";
                EXPECT_LT((*tunnel)[3], 200);
                EXPECT_GT((*tunnel)[2] - (*tunnel)[0], 20);
            })
        .Screenshot("booster_purchase_1_offer")
        .Do("check the buy-booster popup",
            [booster, &run](E2E::CScriptedPlayer&)
            {
                const Engine::Common::GenericParameters opened =
                    run.OpenedWith(SCENE_LAUNCH_POPUP_BUY_BOOSTER);
                ASSERT_EQ(opened.size(), 3u);
                const auto* which = Engine::Common::GetParameter<Game::BoosterConstants::EBooster>(opened, 0);
                ASSERT_NE(which, nullptr);
                *booster = which->mValue;
                EXPECT_EQ(HeldOf(*booster), 0);
            })
        .Do("the store's error over the offer",
            [](E2E::CScriptedPlayer& p)
            {
                EXPECT_TRUE(p.FindOnScreen("symbol_error").has_value());
                EXPECT_TRUE(p.FindOnScreen("mc_close_btn").has_value());
                EXPECT_FALSE(p.FindOnScreen("btn_buy1").has_value()) << "no buy button without a price";
            })
        .Tap("mc_close_btn")
        .WaitUntil("the buy-booster popup closes", run.Disappeared(SCENE_LAUNCH_POPUP_BUY_BOOSTER))
        .WaitUntil("the waiting popup closes", run.Disappeared(SCENE_LAUNCH_POPUP_WAITIG_STORE))
        .WaitFrames(30)
        .Screenshot("booster_purchase_2_back_on_the_board")
        .Do("the level goes on",
            [booster, &run](E2E::CScriptedPlayer& p)
            {
                EXPECT_EQ(HeldOf(*booster), 0);
                EXPECT_FALSE(p.FindOnScreen("btn_buy").has_value());
                EXPECT_FALSE(p.FindOnScreen("mc_close_btn").has_value());
                EXPECT_EQ(run.Messages().Count<ST::PurchaseBooster>(), 0);
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Joined(player.Failures());
}
