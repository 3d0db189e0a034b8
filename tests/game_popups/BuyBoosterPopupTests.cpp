// The buy-booster popup with the real scene director over the game's resources and fakes of the
// store service and the connection in their slots: the catalogue row it shows, the balance, the
// price once the product list is refreshed (or the waiting popup's error look), buying once with the
// booster's package and tracking ids, the purchase's outcomes by opener, and the popups that close it.
#include "PopupFixture.h"
#include "PopupServices.h"
#include "ShopStore.h"
#include "StandInPopup.h"

#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "core/CMaterial.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/buy_booster/component/BuyBoosterPopupComponentLogic.h"

using namespace PopupTest;
using Logic = BuyBoosterPopupComponentLogic;
using Game::BoosterConstants::EBooster;

namespace
{
namespace Store = Game::Messages::Store;
using CEndLevelStandIn = CStandInScene<SCENE_LAUNCH_POPUP_END_LEVEL, &kOnDisappear>;
using CStartLevelStandIn = CStandInScene<SCENE_LAUNCH_POPUP_START_LEVEL, &kOnDisappear>;
using CConnectionStandIn = CStandInScene<SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, &kOnDisappear>;

// Parameters are read back by position and type, as GetParameter<bool>(parameters, 0) does further
// down, so both the order (booster, package, opener) and the exact wrapped types matter. An int in
// place of the enum would be a different parameter.
GenericParameters Offer(EBooster booster, int package, ESceneState opener)
{
    GenericParameters parameters;
    parameters.push_back(Engine::Common::MakeGenericParameter<EBooster>(booster));
    parameters.push_back(Engine::Common::MakeGenericParameter<int>(package));
    parameters.push_back(Engine::Common::MakeGenericParameter<ESceneState>(opener));
    return parameters;
}

// What the director asks of an opener's own opening (the end-level popup needs its record).
GenericParameters OpenerParameters(ESceneState opener)
{
    GenericParameters parameters;
    // Only the end-level opener gets values: an int, the check record wrapped as a const type, and
    // another int. Any other opener yields an empty list.
    if (opener == SCENE_LAUNCH_POPUP_END_LEVEL)
    {
        Game::Messages::CheckTargetEndOfGame check;
        check.result = Game::Messages::END_CHECK_NO_MORE_COMBINATIONS;
        parameters.push_back(Engine::Common::MakeGenericParameter<int>(5));
        parameters.push_back(Engine::Common::MakeGenericParameter<const Game::Messages::CheckTargetEndOfGame>(check));
        parameters.push_back(Engine::Common::MakeGenericParameter<int>(3));
    }
    return parameters;
}

// Runs the popup against one fake store that every test can reprogram while the popup is open.
// Tests drive it by tapping buttons or posting messages, then read the outcome from three places:
// the messages recorded by app, the requests recorded by the store, and the director's popup
// stack.
class BuyBoosterPopup : public PopupFixture
{
protected:
    BuyBoosterPopup() : PopupFixture("buy_booster_popup") {}

    void AddScenes() override
    {
        SceneRegistry::SetCreationFunction("EndLevelPopup", &CEndLevelStandIn::Create);
        SceneRegistry::SetCreationFunction("StartLevelPopup", &CStartLevelStandIn::Create);
        SceneRegistry::SetCreationFunction("ConnNotAvailable", &CConnectionStandIn::Create);
    }
    void SetUp() override
    {
        services = std::make_unique<CPopupServices>();
        // The facade and the singleton slot below must point at the same object. Otherwise a price
        // or balance set by a test would show through one route and not through the other.
        services->facade.store = &store;
        Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get() = &store;
        services->connection.internet = true;
        // The base set-up runs after the fakes are in their slots, so whatever it starts already
        // finds them there.
        PopupFixture::SetUp();
        // Without an app there is nothing to watch messages with, so the rest of the set-up is
        // skipped.
        if (!app)
        {
            return;
        }
        app->Watch<Store::PurchaseBooster>("PurchaseBooster");
        // Line blast (package 0) and the extra moves of the board (package 1) are on sale.
        store.Booster(0, 0);
        // Each call pairs a booster with its package, and the tests pass the same pairs to
        // OpenOffer. Keep the two in step when adding a booster.
        store.Booster(2, 1);
        store.Booster(3, 3);
        store.Booster(7, 8);
        store.Booster(8, 9);
        store.Booster(9, 10);
        store.Booster(6, 7);
        store.Package(0, 1900);
        // Amounts are a hundred times what the label prints: 2900 appears as "29", and the third
        // argument, 3900, as the old price "39". Packages 7 to 10 get no price here, which the
        // buying test can live with because it taps without refreshing the list.
        store.Package(1, 2900, 3900);
        store.Package(3, 950);
        store.balance.hardCurrency = 40;
    }
    void TearDown() override
    {
        // The base goes down first, while the fakes its scenes may still use are alive; only then
        // are the services released.
        PopupFixture::TearDown();
        services.reset();
    }
    // The half second lets the opening play before a test looks or taps. The pointer is returned
    // unchecked, so each caller asserts that it is not null.
    Logic* OpenOffer(EBooster booster, int package, ESceneState opener = SCENE_LAUNCH_POPUP_START_LEVEL)
    {
        Logic* popup = Open<Logic>(SCENE_LAUNCH_POPUP_BUY_BOOSTER, Offer(booster, package, opener), true);
        RunSeconds(0.5f);
        return popup;
    }
    // The answer to the popup's product-list request.
    void Refreshed(const Logic* popup, bool failed)
    {
        // A failed ASSERT here leaves only this helper, not the calling test, which then goes on
        // without the answer having been sent.
        ASSERT_FALSE(store.listRefreshes.empty());
        // The request carries the id of the popup's owner entity, and the answer is sent to that
        // same entity rather than broadcast.
        EXPECT_EQ(store.listRefreshes.back(), popup->GetOwnerEntity().GetId());
        SendTo(popup->GetOwnerEntity(), Orvask::Backend::Messages::ProductListRefreshed{failed}, 2);
    }
    // Compares texture identity, not pixels: the icon's first texture must be the very object the
    // resource manager returns for that path. A missing material, an empty texture list or no
    // manager counts as not drawn.
    bool IconDraws(const Logic* popup, const char* texture) const
    {
        const CMaterial* material = GameAssets::Material(
            GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), "booster_icon"));
        auto* resources = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance;
        return material != nullptr && !material->mTextures.IsEmpty() && resources != nullptr &&
               material->mTextures[0].mTexture == resources->GetTexture(texture);
    }
    // A fixed second, not a wait on a condition: anything slower than that is still under way when
    // the test goes on.
    void RunUntilSettled() { RunSeconds(1.0f); }

    // Declared before services so that it is destroyed after it, since the facade holds a plain
    // pointer to this member.
    CShopStore store;
    std::unique_ptr<CPopupServices> services;
};
} // namespace

TEST_F(BuyBoosterPopup, ShowsTheCatalogueRowWithThePackCount)
{
    struct SCase
    {
        EBooster booster;
        const char* texture;
        bool x3;
        const char* title;
        const char* description;
    };
    const SCase cases[] = {
        {EBooster(0), "tex/hud/booster_lineblast.png", true, "3 line blasts", "Blasts a whole row and column. You get 3."},
        {EBooster(2), "tex/hud/booster_5.png", false, "5 extra moves", "Gives you 5 more moves."},
        {EBooster(8), "tex/hud/booster_dynamite.png", true, "3 sticks of dynamite",
         "Blows up the diamonds around it. You get 3."},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.booster));
        // The package comes from the game's own booster data, so the row is opened with the
        // package that the catalogue gives it.
        Logic* popup = OpenOffer(c.booster, static_cast<int>(Game::BoosterConstants::GetBoosterData(c.booster).packageType));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(IconDraws(popup, c.texture));
        EXPECT_EQ(Shown(popup, "x3"), c.x3);
        EXPECT_EQ(Printed(popup, "unlocked_boosters_header"), c.title);
        EXPECT_EQ(Printed(popup, "description"), c.description);
        EXPECT_EQ(Printed(popup, "you_have_gold_m"), "You have 40 gold");
        Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_BUY_BOOSTER});
        // Waits for the logic to be unloaded as well as for the stack to empty, so the next
        // round's Loaded and Shown checks can't meet the previous popup.
        TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
    }
}

TEST_F(BuyBoosterPopup, WithoutParametersTheFallbackRowHasNoPriceAndBuysNothing)
{
    Logic* popup = Open<Logic>(SCENE_LAUNCH_POPUP_BUY_BOOSTER);
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5f);
    EXPECT_TRUE(IconDraws(popup, "tex/common/booster_base.png"));
    EXPECT_FALSE(Shown(popup, "x3"));
    // The refresh itself succeeds, so what is tested is a missing price and not a failed request.
    Refreshed(popup, false);
    // Package 60 is not registered: the spinner stays in place of the price.
    EXPECT_TRUE(Shown(popup, "spinner"));
    EXPECT_FALSE(Shown(popup, "price_group"));
    Release(popup, popup->GetBuyButton(), 2);
    EXPECT_EQ(app->Count<Store::PurchaseBooster>(), 0);
    // The ignored tap must not leave the popup waiting for an answer either, as no purchase was
    // sent that could bring one.
    EXPECT_FALSE(popup->IsPurchasePending());
}

TEST_F(BuyBoosterPopup, ThePriceFollowsTheRefreshAndAFailureWithoutAPriceShowsTheStoreError)
{
    Logic* popup = OpenOffer(EBooster(2), 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup, "spinner"));
    EXPECT_FALSE(Shown(popup, "price_group"));
    Refreshed(popup, false);
    EXPECT_FALSE(Shown(popup, "spinner"));
    EXPECT_TRUE(Shown(popup, "price_group"));
    EXPECT_EQ(Printed(popup, "new_discount_price"), "29");
    EXPECT_EQ(Printed(popup, "old_discount_price"), "39");
    // Saved for a look at the popup as a player sees it (build/<preset>/frames/game_popups/).
    EXPECT_FALSE(SaveFrame("buy_booster_popup").empty());
    EXPECT_EQ(app->Count<Director::OpenPopup>(), 1); // the popup's own opening

    // A package without a price after a failed refresh: the waiting popup in its error look.
    store.Package(1, 0);
    // Forgets the popup's own opening, so the count of one below can only be the waiting popup.
    app->Clear();
    Refreshed(popup, true);
    ASSERT_EQ(app->Count<Director::OpenPopup>(), 1);
    const Director::OpenPopup& waiting = app->Last<Director::OpenPopup>();
    EXPECT_EQ(waiting.popup, SCENE_LAUNCH_POPUP_WAITIG_STORE);
    ASSERT_EQ(waiting.parameters.size(), 1u);
    const auto* error = Engine::Common::GetParameter<bool>(waiting.parameters, 0);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->mValue);
    // The waiting popup goes on top without hiding this one, which stays with neither spinner nor
    // buy button.
    EXPECT_FALSE(waiting.hideCurrent);
    EXPECT_FALSE(Shown(popup, "spinner"));
    EXPECT_FALSE(Shown(popup, "btn_buy1"));
}

TEST_F(BuyBoosterPopup, TheBalanceLabelFollowsTheStoreAndTheUncoveredPopupAsksForIt)
{
    Logic* popup = OpenOffer(EBooster(0), 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetShownBalance(), 40);
    // Read on the next frame, printed on the one after.
    store.balance.hardCurrency = 1250;
    Ticks(2);
    EXPECT_EQ(Printed(popup, "you_have_gold_m"), "You have 1250 gold");
    // Covered by the gold shop and uncovered again: the balance is asked for, with no requester.
    EXPECT_TRUE(store.balanceRefreshes.empty());
    // The cover and uncover are only announced by message; no shop is opened.
    Post(Director::WillFastDisappear{SCENE_LAUNCH_POPUP_BUY_BOOSTER});
    Ticks(2);
    Post(Director::WillFastAppear{SCENE_LAUNCH_POPUP_BUY_BOOSTER});
    Ticks(2);
    // Comparing the whole list also proves that one uncovering makes exactly one request.
    EXPECT_EQ(store.balanceRefreshes, (std::vector<unsigned long>{0ul}));
}

TEST_F(BuyBoosterPopup, BuyingSendsTheBoostersPackageWithItsTrackingIdsOnce)
{
    struct SCase
    {
        EBooster booster;
        int package;
        int gui;
        int element;
    };
    // Two pairs of tracking ids occur: 30 and 22 for boosters 0, 2, 7 and 8, and 29 and 14 for 3,
    // 6 and 9. The opener is the start-level popup throughout, so the difference comes from the
    // offer itself.
    const SCase cases[] = {
        {EBooster(0), 0, 30, 22}, {EBooster(2), 1, 30, 22}, {EBooster(7), 8, 30, 22},
        {EBooster(8), 9, 30, 22}, {EBooster(3), 3, 29, 14}, {EBooster(6), 7, 29, 14},
        {EBooster(9), 10, 29, 14},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.booster));
        app->Clear();
        Logic* popup = OpenOffer(c.booster, c.package);
        ASSERT_NE(popup, nullptr);
        Release(popup, popup->GetBuyButton(), 2);
        // A second tap before the store entity answers sends nothing more.
        Release(popup, popup->GetBuyButton(), 2);
        ASSERT_EQ(app->Count<Store::PurchaseBooster>(), 1);
        const Store::PurchaseBooster& purchase = app->Last<Store::PurchaseBooster>();
        EXPECT_EQ(purchase.productPackage, c.package);
        EXPECT_EQ(static_cast<int>(purchase.gui), c.gui);
        EXPECT_EQ(static_cast<int>(purchase.element), c.element);
        // The sender is the logic component's own id, unlike the product-list request, which
        // carries the entity's id.
        EXPECT_EQ(app->Senders<Store::PurchaseBooster>().back(), popup->GetId());
        // Too little gold: the store entity reports the failure, and buy works again.
        Post(Store::VirtualPurchaseFail{c.package});
        Ticks(2);
        EXPECT_FALSE(popup->IsPurchasePending());
        Release(popup, popup->GetBuyButton(), 2);
        // The count runs on from the first purchase, so two means that exactly one more was sent
        // after the failure.
        EXPECT_EQ(app->Count<Store::PurchaseBooster>(), 2);
        Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_BUY_BOOSTER});
        TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
    }
}

TEST_F(BuyBoosterPopup, OfflineBuyingOpensTheNoConnectionPopupAndSendsNothing)
{
    services->connection.internet = false;
    Logic* popup = OpenOffer(EBooster(0), 0);
    ASSERT_NE(popup, nullptr);
    Release(popup, popup->GetBuyButton(), 2);
    EXPECT_EQ(app->Count<Store::PurchaseBooster>(), 0);
    // The popup's own opening is counted too, hence at least two; the last one must be the
    // connection popup.
    ASSERT_GE(app->Count<Director::OpenPopup>(), 2);
    EXPECT_EQ(app->Last<Director::OpenPopup>().popup, SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
}

TEST_F(BuyBoosterPopup, ASuccessClosesThePopupAndOverTheEndLevelPopupThatToo)
{
    struct SCase
    {
        ESceneState opener;
        bool success; // else the close button
        // Expected stack afterwards, top first. Over the end-level popup a success empties it,
        // while the close button leaves the opener in place.
        std::vector<int> left;
    };
    const SCase cases[] = {
        {SCENE_LAUNCH_POPUP_END_LEVEL, true, {}},
        {SCENE_LAUNCH_POPUP_START_LEVEL, true, {SCENE_LAUNCH_POPUP_START_LEVEL}},
        {SCENE_LAUNCH_POPUP_END_LEVEL, false, {SCENE_LAUNCH_POPUP_END_LEVEL}},
    };
    for (const SCase& c : cases)
    {
        // Opener and outcome share one number: the last digit is 1 for a success and 0 for the
        // close button.
        SCOPED_TRACE(c.opener * 10 + (c.success ? 1 : 0));
        // The opener has to be on the stack before the offer, so that the popup lies over it as
        // the check below expects.
        ASSERT_NE(Open<CStandInLogic>(c.opener, OpenerParameters(c.opener)), nullptr);
        Logic* popup = OpenOffer(EBooster(3), 3, c.opener);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_BUY_BOOSTER, c.opener}));
        if (c.success)
        {
            Release(popup, popup->GetBuyButton(), 2);
            // Any package's success counts: the store entity runs one purchase at a time.
            Post(Store::VirtualPurchaseSuccess{42});
        }
        else
        {
            Release(popup, popup->GetCloseButton(), 2);
        }
        RunUntilSettled();
        EXPECT_EQ(Stack(), c.left);
        EXPECT_EQ(Loaded<Logic>(), 0);
        // What is left differs by case, so no particular scene is named; the stack must be empty
        // before the next opener is put on it.
        Post(Director::ClosePopup{false, 1, SCENE_NONE});
        TicksUntil([this] { return Stack().empty(); }, 60);
        RunSeconds(0.3f);
    }
}

TEST_F(BuyBoosterPopup, ClosesItselfWhenTheLoseWonBannerYesNoOrBonusPopupAppears)
{
    for (const ESceneState other : {SCENE_LAUNCH_POPUP_LOSE, SCENE_LAUNCH_SWIPE_SUCCESS, SCENE_LAUNCH_POPUP_YES_NO,
                                    SCENE_LAUNCH_BONUS_MODE})
    {
        SCOPED_TRACE(static_cast<int>(other));
        Logic* popup = OpenOffer(EBooster(0), 0);
        ASSERT_NE(popup, nullptr);
        app->Clear();
        // Only the announcement is posted and none of these popups is opened, so the stack empties
        // through the popup's own reaction.
        Post(Director::WillAppear{other});
        TicksUntil([this] { return Stack().empty(); }, 30);
        EXPECT_TRUE(Stack().empty());
        ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
        // The close request names the buy popup itself, so it isn't aimed at the popup that is
        // appearing.
        EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_BUY_BOOSTER);
        RunSeconds(0.2f);
    }
}
