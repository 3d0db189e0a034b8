// The refill-lives popup with the real scene director over the game's resources and fakes of the
// backend facade's services in their slots: the missing lives and the timer, closing itself on full
// lives only while it is active, covered by the gold shop while the lives fill, the connect and ask
// buttons, buying, and the no-connection popup over it.
#include "PopupFixture.h"

#include "../../engine/orvask/packages/orvask-common/tests/SocialMessagesFixture.h"
#include "BrantisBackend/Model/GameBooster.h"
#include "Orvask/Backend/IStoreService.h"
#include "RefillStore.h"
#include "StandInPopup.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/refill_lifes/component/RefillLifesPopupSceneComponentLogic.h"

using namespace PopupTest;
using Logic = RefillLifesPopupSceneComponentLogic;

namespace
{
using CConnectionNotAvailableStandIn = CStandInScene<SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, &kOnDisappear>;
using CAskForLivesStandIn = CStandInScene<SCENE_LAUNCH_POPUP_ASK_FOR_LIVES, &kOnDisappear>;

// The remaining time stands still unless a test sets it, so a countdown seen on screen comes from
// the popup's own counting and not from this service.
class CLivesWithTimer : public SocialTest::CFakeLives
{
public:
    long long GetTimeToNextRegeneration() const override { return seconds; }
    long long seconds = 0;
};

// The facade only hands out the pointer. The store itself belongs to the fixture, and the pointer
// stays null until SetUp fills it.
class CFacadeWithStore : public SocialTest::CFakeFacade
{
public:
    Orvask::Backend::IStoreService* GetStoreService() override { return store; }
    Orvask::Backend::IStoreService* store = nullptr;
};

class RefillLivesPopup : public PopupFixture
{
protected:
    void AddScenes() override
    {
        SceneRegistry::SetCreationFunction("GoldShopPopup", &CGoldShopStandIn::Create);
        SceneRegistry::SetCreationFunction("ConnNotAvailable", &CConnectionNotAvailableStandIn::Create);
        SceneRegistry::SetCreationFunction("QXMessageCenterPopup", &CAskForLivesStandIn::Create);
    }
    void SetUp() override
    {
        // Three of five lives leave two missing, which the popup prints as X2. 125 seconds is
        // 02:05 before any time has passed.
        lives.lives = 3;
        lives.maximum = 5;
        lives.seconds = 125;
        facade.social = &social;
        facade.lives = &lives;
        facade.connection = &connection;
        facade.tracking = &tracking;
        facade.store = &store;
        // The slots are filled before the base set-up, so code that runs during it already finds
        // the fakes.
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &facade;
        // The proxy found in the slot is kept so that TearDown can put it back. The facade's slot
        // is simply emptied there.
        mConnectionSlot = Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get();
        Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get() = &connection;
        PopupFixture::SetUp();
        // The base set-up can leave app null, and then there is nothing to record messages with.
        if (app)
        {
            app->Watch<Game::Messages::Store::PurchaseLifeRefill>("PurchaseLifeRefill");
            app->Watch<Game::Messages::Backend::ConnectToSocialNetwork>("ConnectToSocialNetwork");
        }
    }
    void TearDown() override
    {
        // The base goes first, while the slots still point at the fakes. The slots must be reset
        // after it because the fakes are destroyed with the fixture.
        PopupFixture::TearDown();
        Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get() = mConnectionSlot;
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr;
    }
    Logic* OpenRefill()
    {
        Logic* popup = Open<Logic>(SCENE_LAUNCH_POPUP_REFILL_LIVES);
        // These frames also run the countdown: 125 s becomes 124.5 s, which shows as 02:04 because
        // the fraction is cut off.
        RunSeconds(0.5f);
        return popup;
    }
    void LivesBecome(int count)
    {
        // The service and the message give the same count, so the result does not depend on which
        // of the two the popup reads.
        lives.lives = count;
        Send(Orvask::Backend::Messages::LifeStateChanged{count, lives.maximum, lives.seconds}, 1);
    }

    SocialTest::CFakeSocial social;
    CLivesWithTimer lives;
    SocialTest::CFakeConnection connection;
    SocialTest::CFakeTracking tracking;
    PopupTest::CRefillStore store;
    CFacadeWithStore facade;
    Orvask::Backend::IConnectionServiceProxy* mConnectionSlot = nullptr;
};
} // namespace

TEST(RefillLivesPopupTimer, WholeSeconds)
{
    // Minutes are not carried into hours, so 6000 s gives 100:00. 125 s is 2 * 60 + 5, and a
    // negative time is held at zero instead of printing a minus sign.
    const std::pair<long long, const char*> cases[] = {
        {125, "02:05"}, {3599, "59:59"}, {0, "00:00"}, {-7, "00:00"}, {59, "00:59"}, {6000, "100:00"}};
    for (const auto& [seconds, shown] : cases)
    {
        EXPECT_EQ(Logic::FormatTimer(seconds), shown) << seconds;
    }
}

TEST_F(RefillLivesPopup, MissingLivesTimerAndPrice)
{
    auto* popup = OpenRefill();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Printed(popup, "lives_number"), "X2");
    EXPECT_EQ(Printed(popup, "text_lifes_timer"), "02:04") << "half a second into the 125 s";
    // Prices are kept in hundredths, so the store's 1500 prints as 15.
    EXPECT_EQ(Printed(popup, "default_price"), "15");
    EXPECT_TRUE(Shown(popup, "price_group"));
    EXPECT_FALSE(Shown(popup, "spinner"));
    EXPECT_GE(store.refreshes, 1) << "the product list is asked for once the popup has appeared";
    // A report from the life service sets the timer again; a negative time shows 00:00.
    lives.seconds = -3;
    Send(Orvask::Backend::Messages::LifeStateChanged{3, 5, -3}, 2);
    EXPECT_EQ(Printed(popup, "text_lifes_timer"), "00:00");
    // A sale: the old price and the percentage.
    store.regularPrice = 3000;
    // Changing the fake's field tells the popup nothing; this message to its own entity prompts it
    // to read the package again. 1500 against a regular 3000 then prints as 15 and 30, which is
    // half off.
    SendTo(popup->GetOwnerEntity(), Orvask::Backend::Messages::ProductListRefreshed{false}, 2);
    EXPECT_EQ(Printed(popup, "new_discount_price"), "15");
    EXPECT_EQ(Printed(popup, "old_discount_price"), "30");
    EXPECT_EQ(Printed(popup, "percent_text"), "50% off");
    SaveFrame("refill_lives_in_a_sale.png");
}

TEST_F(RefillLivesPopup, FullLivesCloseItOnceWhileActive)
{
    auto* popup = OpenRefill();
    ASSERT_NE(popup, nullptr);
    LivesBecome(5);
    // The second report reaches a popup that is already on its way out and must not lead to a
    // second close request.
    LivesBecome(5);
    // The report still carried 125 s, so the zero comes from the lives being full and not from the
    // time in the message.
    EXPECT_EQ(Printed(popup, "text_lifes_timer"), "00:00");
    RunSeconds(1.5f);
    EXPECT_TRUE(Stack().empty());
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    // The close request names the popup it is meant for, so it does not depend on which popup is
    // on top.
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_REFILL_LIVES);
}

TEST_F(RefillLivesPopup, CoveredWhileTheLivesFillItClosesAtOnceWhenUncovered)
{
    auto* popup = OpenRefill();
    ASSERT_NE(popup, nullptr);
    // Opening the shop over it makes the refill popup inactive, and in that state a report of full
    // lives must not close it.
    auto* shop = Open<CStandInLogic>(SCENE_LAUNCH_POPUP_GOLD_SHOP, GenericParameters(), true);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(popup->IsActive());
    LivesBecome(5);
    // The stack lists the newest popup first: 36 is the shop, 34 the refill popup under it.
    EXPECT_EQ(Stack(), (std::vector<int>{36, 34})) << "covered, full lives do not close it";
    // Clearing the record here makes the count of two below exact: the shop's close, posted by the
    // test, and the one the refill popup then sends for itself.
    app->Clear();
    Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_GOLD_SHOP});
    // Well within the disappear clip's length: it is not played.
    Ticks(4);
    EXPECT_TRUE(Stack().empty());
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 2);
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_REFILL_LIVES);
}

TEST_F(RefillLivesPopup, ConnectAndAskButtonsFollowTheSocialConnection)
{
    connection.state = Tessun::EConnectionState(0);
    auto* popup = OpenRefill();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup, "btn_facebook_not_connected"));
    EXPECT_FALSE(Shown(popup, "btn_facebook_connect1"));
    Release(popup, popup->GetConnectButton(), 2);
    EXPECT_EQ(app->Count<Game::Messages::Backend::ConnectToSocialNetwork>(), 1);
    EXPECT_FALSE(popup->IsActive()) << "inactive while connecting";
    // The fake changes before the report goes out, so a handler that asks the connection service
    // already gets the connected state.
    connection.state = Tessun::ConnectedSocialNetwork;
    Send(Game::Messages::Backend::SocialConnectionStateChanged{3}, 2);
    EXPECT_TRUE(Shown(popup, "btn_facebook_connect1"));
    EXPECT_FALSE(Shown(popup, "btn_facebook_not_connected"));
    // Connected: the ask button opens the ask-for-lives list over it.
    Release(popup, popup->GetAskButton(), 2);
    RunSeconds(0.5f);
    ASSERT_GE(app->Count<Director::OpenPopup>(), 1);
    EXPECT_EQ(app->Last<Director::OpenPopup>().popup, SCENE_LAUNCH_POPUP_ASK_FOR_LIVES);
    EXPECT_TRUE(app->Last<Director::OpenPopup>().hideCurrent);
    EXPECT_EQ(Stack(), (std::vector<int>{33, 34}));
    // Covered, its buttons are not drawn through the list; uncovered, it is drawn again.
    EXPECT_FALSE(Shown(popup, "btn_facebook_connect1"));
    EXPECT_FALSE(Shown(popup, "close_btn"));
    Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_ASK_FOR_LIVES});
    RunSeconds(0.5f);
    EXPECT_EQ(Stack(), (std::vector<int>{34}));
    EXPECT_TRUE(Shown(popup, "btn_facebook_connect1"));
    EXPECT_TRUE(popup->IsActive());
}

TEST_F(RefillLivesPopup, BuyAndTheNoConnectionPopupOverIt)
{
    auto* popup = OpenRefill();
    ASSERT_NE(popup, nullptr);
    Release(popup, popup->GetBuyButton(), 2);
    ASSERT_EQ(app->Count<Game::Messages::Store::PurchaseLifeRefill>(), 1);
    EXPECT_EQ(static_cast<int>(app->Last<Game::Messages::Store::PurchaseLifeRefill>().gui), 32);
    EXPECT_EQ(static_cast<int>(app->Last<Game::Messages::Store::PurchaseLifeRefill>().element), 6);
    EXPECT_EQ(Stack(), (std::vector<int>{34})) << "buying leaves it open";
    // Without internet the same button opens the notice, 43, in place of sending a purchase, so
    // the purchase count stays at the one from the first press.
    connection.internet = false;
    Release(popup, popup->GetBuyButton(), 2);
    RunSeconds(0.5f);
    EXPECT_EQ(app->Count<Game::Messages::Store::PurchaseLifeRefill>(), 1);
    ASSERT_EQ(Stack(), (std::vector<int>{43, 34}));
    // The refill popup's close button closes the refill popup, not the newest one.
    Release(popup, popup->GetCloseButton(), 1);
    RunSeconds(1.5f);
    EXPECT_EQ(Stack(), (std::vector<int>{43}));
}
