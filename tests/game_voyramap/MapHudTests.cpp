// The map's HUD over its scene file with the test's facade: the life timer and the full-lives text,
// the quick hide under popups, the buttons' requests and the message box.

#include "MapModelScreen.h"

#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "scenes/voyramap/hud/VoyraMapHUDScene.h"
#include "utils/GameUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace MapModelTests;
namespace Map = Game::Messages::VoyraMap;
namespace SD = Game::Messages::SceneDirector;
namespace BM = Orvask::Backend::Messages;

// Puts a HUD entity, made of a render component and a logic component, on top of the map screen.
// Input goes in as messages, and results are read from the logic's getters, the printed texts, the
// popup requests in app and the animations in own.
class MapHudTest : public MapModelScreen
{
protected:
    MapHudTest() : MapModelScreen("voyramap_hud") {}

    void SetUp() override
    {
        MapModelScreen::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it has to
        // be checked here before building on a half-made screen.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kHUDViewPort});
        hud = IEntity::Create(0, IEntity());
        ASSERT_TRUE(hud.IsAlive());
        entities.push_back(hud);
        render = Engine::Framework::IComponentRender::CreateFromXmlFile(hud.GetId(), VoyraMapHUDScene::kScene,
                                                                        VoyraMapHUDScene::kLayout);
        ASSERT_TRUE(render.IsAlive());
        Engine::Framework::IComponent component = render;
        hud.AddComponent(component);
        render.SetViewPort(Game::ViewPorts::kHUDViewPort);
        auto made = std::make_unique<VoyraMapHUDSceneComponentLogic>(0);
        // The raw pointer is taken before the move hands ownership to the component; made is empty
        // afterwards. It is valid only as long as that component lives.
        logic = made.get();
        Engine::Framework::IComponent logicComponent = Engine::Framework::IComponentLogic::Create(std::move(made));
        hud.AddComponent(logicComponent);
        app->Watch<Map::RequestPopup>("RequestPopup");
        own = std::make_unique<TestSupport::MessageRecorder>(hud.GetMessageManager());
        own->Watch<Engine::Framework::Messages::RenderPlayAnimationMessage>("Play");
        // One tick lets the start-up messages through, and the Clear after it makes each test
        // count only the popup requests it causes.
        Tick();
        app->Clear();
    }
    void TearDown() override
    {
        // Dropped first because the recorder is built on the HUD entity's message manager.
        own.reset();
        MapModelScreen::TearDown();
    }

    SharedPtr<IRenderObject> HudObject(const char* name) const
    {
        return render.GetRenderables()[0].GetRenderObject(Engine::Common::StringId(name)).lock();
    }
    std::string Text(const char* name) const { return GameAssets::PrintedText(HudObject(name)); }
    // Imitates a click by sending the HUD the released message with the button's id; no pointer
    // position or hit test is involved.
    void Release(const IEntity& button) { SendTo(hud, Orvask::Messages::ButtonReleasedMessage{button.GetId()}, 0); }
    // Request numbers in the order sent, counted since the last app->Clear().
    std::vector<int> Requested() const
    {
        std::vector<int> requests;
        for (const auto& request : app->All<Map::RequestPopup>())
        {
            requests.push_back(request.request);
        }
        return requests;
    }
    // Counts plays of one animation since SetUp. Nothing clears own during a test, so the numbers
    // are running totals.
    int QuickAnimations(const char* name) const
    {
        int count = 0;
        for (const auto& play : own->All<Engine::Framework::Messages::RenderPlayAnimationMessage>())
        {
            count += play.animation == Engine::Common::StringId(name) ? 1 : 0;
        }
        return count;
    }

    IEntity hud;
    Engine::Framework::IComponentRender render;
    // Not owned; the logic component holds the object.
    VoyraMapHUDSceneComponentLogic* logic = nullptr;
    std::unique_ptr<TestSupport::MessageRecorder> own;
};

TEST_F(MapHudTest, TheLifeTimerCountsDownInMinutesAndSecondsAndFullLivesSayFull)
{
    // Starts hidden, with full lives from the life service: the full text, no plus sign.
    EXPECT_TRUE(logic->IsLivesFullShown());
    EXPECT_EQ(Text("text_lifes_timer"), GameUtils::GetLocalizedText("hud_lives_full").GetText());
    // At full lives the plus sign stays hidden even once the map appears.
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    EXPECT_FALSE(Shown(HudObject("bt_plus_lives")));

    // Three of five lives with 126 seconds to go. Half a second later 125.5 remain, shown as whole
    // seconds: 125 is 2 * 60 + 5, hence 02:05. The zero-length tick adds no time.
    Send(BM::LifeStateChanged{3, 5, 126}, 0);
    Tick(0.5f);
    Tick(0.0f);
    EXPECT_EQ(Text("text_num_lifes"), "3");
    EXPECT_EQ(Text("text_lifes_timer"), "02:05");
    EXPECT_TRUE(Shown(HudObject("bt_plus_lives")));
    EXPECT_TRUE(logic->IsLivesButtonEnabled());

    // At 0 with lives still below the maximum the count goes on, the text stays at 00:00.
    Send(BM::LifeStateChanged{4, 5, 1}, 0);
    // Enough ticks to run past the single second left. The timer keeps running below zero until a
    // new life state arrives, and only the text stops at 00:00.
    Ticks(150);
    EXPECT_TRUE(logic->IsLifeTimerRunning());
    EXPECT_LT(logic->GetSecondsToNextLife(), 0.0f);
    EXPECT_EQ(Text("text_lifes_timer"), "00:00");

    // Reaching the maximum stops the timer, swaps in the full text and turns off both the plus
    // sign and the lives button.
    Send(BM::LifeStateChanged{5, 5, 0}, 2);
    EXPECT_EQ(logic->GetShownLives(), 5);
    EXPECT_TRUE(logic->IsLivesFullShown());
    EXPECT_FALSE(logic->IsLifeTimerRunning());
    EXPECT_EQ(Text("text_lifes_timer"), GameUtils::GetLocalizedText("hud_lives_full").GetText());
    EXPECT_FALSE(Shown(HudObject("bt_plus_lives")));
    EXPECT_FALSE(logic->IsLivesButtonEnabled());
}

TEST_F(MapHudTest, TwoPopupsHideTheHudOnceAndClosingTheSecondShowsIt)
{
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    Send(SD::WillAppear{SCENE_LAUNCH_POPUP_START_LEVEL}, 0);
    Send(SD::WillAppear{SCENE_LAUNCH_POPUP_REFILL_LIVES}, 2);
    EXPECT_FALSE(logic->IsHudShown());
    // Popups are counted, not just flagged. The second one raises the count to 2 but must not play
    // the hide animation again.
    EXPECT_EQ(logic->GetPopupsOver(), 2);
    EXPECT_EQ(QuickAnimations("QuickHideHudVoyramap"), 1);
    // One popup is still open, so the HUD stays hidden and no show animation starts; it plays
    // once, when the count returns to 0.
    Send(SD::WillDisappear{SCENE_LAUNCH_POPUP_REFILL_LIVES}, 2);
    EXPECT_FALSE(logic->IsHudShown());
    EXPECT_EQ(QuickAnimations("QuickShowHudVoyramap"), 0);
    Send(SD::WillDisappear{SCENE_LAUNCH_POPUP_START_LEVEL}, 2);
    EXPECT_TRUE(logic->IsHudShown());
    EXPECT_EQ(QuickAnimations("QuickShowHudVoyramap"), 1);
    // A state that is no popup over the map counts for nothing.
    Send(SD::WillAppear{SCENE_GAMEBOARD}, 0);
    EXPECT_EQ(logic->GetPopupsOver(), 0);
}

TEST_F(MapHudTest, ButtonsAskForPopupsOnlyOnTheShownUnlockedMapAndLivesAndGoldOnlyWithNetwork)
{
    // Network on and lives at 2 of 5, so neither condition can block the lives button; the first
    // refusal below is due to the map alone.
    Send(Engine::Framework::Messages::NetworkReachabilityStateChanged{true}, 0);
    Send(BM::LifeStateChanged{2, 5, 600}, 0);
    Release(logic->GetGoldButton()); // the map does not show
    EXPECT_TRUE(Requested().empty());
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 0);
    Release(logic->GetMessagesButton());
    Release(logic->GetLivesButton());
    Release(logic->GetGoldButton());
    // In the order pressed: messages asks for 10, lives for 12, gold for 14.
    ASSERT_EQ(Requested(), (std::vector<int>{10, 12, 14}));
    const auto gold = app->Last<Map::RequestPopup>();
    // Only the gold request's parameters are checked. Their order matters, since each is fetched
    // by position and type, and both pointers are asserted before use.
    ASSERT_EQ(gold.parameters.size(), 2u);
    const auto* gui = Engine::Common::GetParameter<Morvane::EGui>(gold.parameters, 0);
    const auto* element = Engine::Common::GetParameter<Morvane::EGuiElement>(gold.parameters, 1);
    ASSERT_TRUE(gui != nullptr && element != nullptr);
    EXPECT_EQ(static_cast<int>(gui->mValue), 9);
    EXPECT_EQ(static_cast<int>(element->mValue), 11);

    // The three earlier requests would otherwise still be in the recorder and spoil the emptiness
    // checks.
    app->Clear();
    Send(Map::LockHudActions{true}, 0);
    // Holds pointers so the loop runs over the logic's own button entities without copying them.
    for (const IEntity* button : {&logic->GetMessagesButton(), &logic->GetLivesButton(), &logic->GetGoldButton(),
                                  &logic->GetDailyBonusButton(), &logic->GetSalesCampaignButton()})
    {
        Release(*button);
    }
    EXPECT_TRUE(Requested().empty());
    // The lock is lifted before the network goes down, so the missing network is the only thing
    // left to stop lives and gold.
    Send(Map::LockHudActions{false}, 0);
    Send(Engine::Framework::Messages::NetworkReachabilityStateChanged{false}, 0);
    Release(logic->GetLivesButton());
    Release(logic->GetGoldButton());
    EXPECT_TRUE(Requested().empty());
    // The HUD lock is off here; the map's leaving is what must silence the messages button.
    Send(SD::WillDisappear{SCENE_VOYRA_MAP}, 0);
    Release(logic->GetMessagesButton());
    EXPECT_TRUE(Requested().empty());
}

TEST_F(MapHudTest, WithoutMessagesTheBoxIsHiddenAndReadsZero)
{
    // Set before the map appears, so a zero count comes from having no messages and not from being
    // disconnected.
    facade.connection.state = Tessun::ConnectedSocialNetwork; // messages could be counted
    Send(SD::WillAppear{SCENE_VOYRA_MAP}, 1);
    EXPECT_EQ(logic->GetMessageCount(), 0);
    // The text is kept at 0 even though its box is hidden, so no old number can flash up when the
    // box returns.
    EXPECT_EQ(Text("text_num_messages"), "0");
    EXPECT_FALSE(Shown(HudObject("message_container_layout")));
}
} // namespace
