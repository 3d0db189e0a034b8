// A booster bought while the store is offline, played as a person plays it: level 1 with its
// tutorial done, a tap on a HUD booster button of which none is held opens the buy-booster popup,
// the tap on its buy button goes to the store entity, the offline store refuses the purchase, and
// the popup that says so closes at a tap; the level goes on with no booster gained. The frames of
// the two popups and of the board after them are compared with their reference pictures
// booster_purchase_<step>.png.

#include "ScriptedPlayer.h"

#include "Common/Singleton.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Backend/IStoreService.h"
#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "standins/OfflineShopPopups.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace TM = Game::Messages::Tutorial;
namespace GB = Game::Messages::GameBoard;
namespace ST = Game::Messages::Store;

std::unique_ptr<TestSupport::MessageRecorder> gMessages;
TestSupport::MessageRecorder& Messages()
{
    return *gMessages;
}

using E2E::Joined;

template <typename M> std::function<bool(E2E::CScriptedPlayer&)> Sent()
{
    return [](E2E::CScriptedPlayer&) { return Messages().Count<M>() > 0; };
}

// The director has announced a scene of the state with a message of type M (appear or disappear).
template <typename M> std::function<bool(E2E::CScriptedPlayer&)> Announced(ESceneState state)
{
    return [state](E2E::CScriptedPlayer&)
    {
        for (const M& message : Messages().All<M>())
        {
            if (message.state == state)
            {
                return true;
            }
        }
        return false;
    };
}

std::function<bool(E2E::CScriptedPlayer&)> Appeared(ESceneState state)
{
    return Announced<SD::WillAppear>(state);
}

std::function<bool(E2E::CScriptedPlayer&)> Disappeared(ESceneState state)
{
    return Announced<SD::WillDisappear>(state);
}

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

TEST(BuyingABooster, TheOfflineStoreRefusesItClearlyAndTheLevelGoesOn)
{
    TestSupport::CTempFolder folder("e2e_booster_purchase");
    SStoreSlot slot;
    auto booster = std::make_shared<Game::BoosterConstants::EBooster>(Game::BoosterConstants::BOOSTER_NONE);
    E2E::CScriptedPlayer player(folder.Path() + "state");
    player
        .OnStart(
            [](E2E::CScriptedPlayer& p)
            {
                gMessages = std::make_unique<TestSupport::MessageRecorder>(p.App()->GetMessageManager());
                gMessages->Watch<SD::WillAppear>("WillAppear");
                gMessages->Watch<SD::WillDisappear>("WillDisappear");
                gMessages->Watch<SD::OpenPopup>("OpenPopup");
                gMessages->Watch<GB::BoardInitialized>("BoardInitialized");
                gMessages->Watch<GB::WaterFinishedMoving>("WaterFinishedMoving");
                gMessages->Watch<TM::TryStartTutorial>("TryStartTutorial");
                gMessages->Watch<TM::ResetTutorial>("ResetTutorial");
                gMessages->Watch<GB::TrySelectPattern>("TrySelectPattern");
                gMessages->Watch<ST::PurchaseBooster>("PurchaseBooster");
                gMessages->Watch<ST::VirtualPurchaseSuccess>("VirtualPurchaseSuccess");
                gMessages->Watch<ST::VirtualPurchaseFail>("VirtualPurchaseFail");
            })
        .OnStop([](E2E::CScriptedPlayer&) { gMessages.reset(); });
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitUntil("the board is built", Sent<GB::BoardInitialized>())
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the water is at rest", Sent<GB::WaterFinishedMoving>())
        .WaitUntil("the tutorial appears", Appeared(SCENE_LAUNCH_TUTORIAL))
        .WaitFrames(90)
        // The tutorial takes the first taps: one anywhere, then one on its highlighted group.
        .TapAt(820, 180)
        .WaitUntil("the tutorial moves on to the group", Sent<TM::ResetTutorial>())
        .WaitFrames(30)
        .Tap("mask")
        .WaitUntil("the tutorial closes", Disappeared(SCENE_LAUNCH_TUTORIAL))
        .WaitFrames(20)
        // The device is online; only the store behind it is not.
        .Do("the network is reachable",
            [](E2E::CScriptedPlayer& p)
            { p.App()->GetMessageManager().EmitMessage(0, Engine::Framework::Messages::NetworkReachabilityStateChanged{true}); })
        .WaitFrames(2)
        .Tap("booster1")
        .WaitUntil("the buy-booster popup appears", Appeared(SCENE_LAUNCH_POPUP_BUY_BOOSTER))
        .WaitFrames(30)
        .Screenshot("booster_purchase_1_offer")
        .Do("check the buy-booster popup",
            [booster](E2E::CScriptedPlayer&)
            {
                const SD::OpenPopup* opened = nullptr;
                for (const SD::OpenPopup& popup : Messages().All<SD::OpenPopup>())
                {
                    if (popup.popup == SCENE_LAUNCH_POPUP_BUY_BOOSTER)
                    {
                        opened = &popup;
                    }
                }
                ASSERT_NE(opened, nullptr);
                ASSERT_EQ(opened->parameters.size(), 3u);
                const auto* which = Engine::Common::GetParameter<Game::BoosterConstants::EBooster>(opened->parameters, 0);
                ASSERT_NE(which, nullptr);
                *booster = which->mValue;
                EXPECT_EQ(HeldOf(*booster), 0);
            })
        .Tap("btn_buy")
        .WaitUntil("the store entity is asked to buy", Sent<ST::PurchaseBooster>())
        .WaitForLog("refused: the offline store sells nothing")
        .WaitUntil("the refusal is shown",
                   [](E2E::CScriptedPlayer& p)
                   { return p.LogContains("Purchases are not available offline."); })
        .WaitFrames(30)
        .Screenshot("booster_purchase_2_refused")
        .Do("check the refusal",
            [](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(Messages().Count<ST::PurchaseBooster>(), 1);
                EXPECT_EQ(Messages().Count<ST::VirtualPurchaseSuccess>(), 0);
                EXPECT_EQ(Messages().Count<ST::VirtualPurchaseFail>(), 1);
            })
        .Tap("message")
        .WaitFrames(30)
        // Back on the offer: the player closes it and plays on.
        .Tap("close_btn")
        .WaitUntil("the buy-booster popup closes", Disappeared(SCENE_LAUNCH_POPUP_BUY_BOOSTER))
        .WaitFrames(30)
        .Screenshot("booster_purchase_3_back_on_the_board")
        .Do("the level goes on",
            [booster](E2E::CScriptedPlayer& p)
            {
                EXPECT_EQ(HeldOf(*booster), 0);
                EXPECT_FALSE(p.FindOnScreen("btn_buy").has_value());
                EXPECT_FALSE(p.FindOnScreen("message").has_value());
            });
    const bool ran = player.Run();
    EXPECT_TRUE(ran) << Joined(player.Failures());
}
