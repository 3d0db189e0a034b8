// The gold shop with the real scene director and the real waiting popup over the game's resources,
// fakes of the store service and the store tracker in their slots and a campaign manager that the
// test sets: the boxes' gold, prices and discounts (normal and on sale), the undiscounted price, the
// pick that leaves on the fourth update and only once, the waiting popup's end or the store's
// time-out, the closings, the countdown and the tracker calls by opener.
#include "CampaignInSlot.h"
#include "PopupFixture.h"
#include "PopupServices.h"
#include "ShopStore.h"

#include "datamodel/StoreConstants.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/gold_shop/component/GoldShopPopupComponentLogic.h"
#include "scenes/popups/wait_store_popup/component/WaitStorePopupComponentLogic.h"
#include "storetracker/CStoreTracker.h"

#include <string>
#include <vector>

using namespace PopupTest;
using Logic = GoldShopPopupComponentLogic;

namespace
{
namespace Store = Game::Messages::Store;
namespace Campaign = Game::Messages::CampaignManager;

// Writes each call down as one text, such as "opened 9 11", so that a test can compare a whole
// visit, order included, in a single check.
class CTracker : public Morvane::IStoreGuiTracker
{
public:
    void OnStoreOpened(Morvane::EGui gui, Morvane::EGuiElement element) override
    {
        calls.push_back("opened " + std::to_string(gui) + " " + std::to_string(element));
    }
    void OnStoreClosed(Morvane::EGuiElement element) override { calls.push_back("closed " + std::to_string(element)); }
    std::vector<std::string> calls;
};

// Where the shop was opened from: first the gui, then the element, each wrapped in its own enum
// type. The pair decides whether the tracker hears of the visit.
GenericParameters Opener(int gui, int element)
{
    GenericParameters parameters;
    parameters.push_back(Engine::Common::MakeGenericParameter<Morvane::EGui>(Morvane::EGui(gui)));
    parameters.push_back(Engine::Common::MakeGenericParameter<Morvane::EGuiElement>(Morvane::EGuiElement(element)));
    return parameters;
}

// The store's prices of tiers 0 to 4 and 5 to 9 (0: the platform has not delivered the product).
void Prices(CShopStore& store, const std::vector<float>& prices)
{
    // The index is the tier. Tiers beyond the end of the list are left alone, so a list of five
    // changes the normal prices and keeps sale prices set earlier.
    for (std::size_t tier = 0; tier < prices.size(); ++tier)
    {
        const CString& id = Game::StoreConstants::GetStoreProductId(static_cast<int>(tier));
        // An undelivered product is taken out of the store rather than stored with a price of 0,
        // which also removes what an earlier call put there.
        if (prices[tier] <= 0.0f)
        {
            store.products.erase(id.GetText());
            continue;
        }
        char text[32];
        // Two decimals, a space and a currency sign in UTF-8. The undiscounted price is read back
        // from a text of this kind, so the format matters beyond display.
        std::snprintf(text, sizeof(text), "%.2f \xe2\x82\xac", static_cast<double>(prices[tier]));
        store.Product(id.GetText(), prices[tier], text);
    }
}

const std::vector<float> kNormal = {0.99f, 2.99f, 9.99f, 19.99f, 49.99f};

class GoldShopPopup : public PopupFixture
{
protected:
    GoldShopPopup() : PopupFixture("gold_shop_popup") {}

    // The campaign, the store and the tracker are in their slots before the base set-up starts, so
    // nothing that it brings up can miss them.
    void SetUp() override
    {
        campaigns.status = {false, 0};
        campaign = std::make_unique<CCampaignInSlot>(campaigns);
        services = std::make_unique<CPopupServices>();
        // The same fake is reachable through the facade and through the singleton slot, so both
        // ways lead to the same prices and the same record of calls.
        services->facade.store = &store;
        Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get() = &store;
        Engine::Common::Singleton<Morvane::IStoreGuiTracker*>::Get() = &tracker;
        PopupFixture::SetUp();
        if (!app)
        {
            return;
        }
        app->Watch<Store::PurchaseGold>("PurchaseGold");
        app->Watch<Store::StoreConectionError>("StoreConectionError");
        app->Watch<Game::Messages::Backend::TrackGUIInteraction>("TrackGUIInteraction");
        // Delivers all ten tiers. A box's sale price lies five tiers above its normal one: box 1
        // costs 0.99 in tier 0 and 0.69 in tier 5.
        Prices(store, {0.99f, 2.99f, 9.99f, 19.99f, 49.99f, 0.69f, 2.29f, 7.29f, 13.79f, 33.99f});
    }
    // The popup goes first, while the tracker, the services and the campaign manager are still
    // there to be called; these then leave in the reverse order of SetUp.
    void TearDown() override
    {
        PopupFixture::TearDown();
        Engine::Common::Singleton<Morvane::IStoreGuiTracker*>::Get() = nullptr;
        services.reset();
        campaign.reset();
    }
    // The shop over the map's gold button, with the store ready (the waiting popup gone again).
    Logic* OpenShop(GenericParameters opener = Opener(9, 11), bool ready = true)
    {
        Logic* shop = Open<Logic>(SCENE_LAUNCH_POPUP_GOLD_SHOP, std::move(opener));
        if (shop == nullptr)
        {
            return nullptr;
        }
        RunSeconds(0.5f);
        // With ready false the shop is left as it opens, under the waiting popup, and the test
        // sends StorePrepared itself to play either outcome.
        if (ready)
        {
            // The flag tells of a time-out: false means that the store got ready, true that it did
            // not in time. The wait ends when the shop is alone on the stack.
            SendTo(shop->GetOwnerEntity(), Orvask::Backend::Messages::StorePrepared{false}, 2);
            TicksUntil([this] { return Stack() == std::vector<int>{SCENE_LAUNCH_POPUP_GOLD_SHOP}; }, 60);
            RunSeconds(0.3f);
        }
        return shop;
    }
    // Answers with a word instead of a bool, so that a failed check tells a missing object from a
    // hidden one. With text set, the answer is what the object prints.
    std::string InBox(const Logic* shop, int box, const char* child, bool text = false) const
    {
        Engine::Framework::IComponentRender render(shop->GetOwnerEntity().GetComponentRender());
        char name[8];
        std::snprintf(name, sizeof(name), "box%d", box);
        const auto object = Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
                                Engine::Common::StringId(name), Engine::Common::StringId(child))
                                .FindRenderObject(render)
                                .lock();
        if (!object)
        {
            return "<missing>";
        }
        return text ? GameAssets::PrintedText(object) : (object->IsVisibleRecursive() ? "shown" : "hidden");
    }
    void CloseShop()
    {
        Post(Director::ClosePopup{false, 3, SCENE_NONE});
        TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
        RunSeconds(0.2f);
    }

    SettableCampaigns campaigns;
    // Held by pointer so that TearDown can take the campaign manager out of its slot at a chosen
    // moment, after the popup is gone.
    std::unique_ptr<CCampaignInSlot> campaign;
    CShopStore store;
    CTracker tracker;
    std::unique_ptr<CPopupServices> services;
};
} // namespace

TEST_F(GoldShopPopup, DiscountsAreFiguredInSinglePrecisionAsWritten)
{
    struct SCase
    {
        const char* what;
        bool sale;
        std::vector<float> prices; // tiers 0 to 9
        // Whole percent with the fraction cut off, not rounded: 10.7 becomes 10 and -16.1 becomes
        // -16.
        std::vector<int> percent;
        // Set where the price lies above the undiscounted one, so that there is no saving to show.
        // A product without a price stays unset. Without a base price the undiscounted price is 0,
        // so the four delivered boxes are all set.
        std::vector<bool> erase;
    };
    // Normally a box is measured against the base price scaled by its gold: box 3 holds 113
    // against 10, so 0.99 * 11.3 = 11.19, and 9.99 saves 10 percent while 12.99 costs 16 percent
    // more. On sale it is measured against its own normal price: 0.69 against 0.99 saves 30
    // percent.
    const SCase cases[] = {
        // Tier 0's own undiscounted price comes out a hair below its price in single precision (box 1
        // has no discount box to lose).
        {"the normal packages", false, {0.99f, 2.99f, 9.99f, 19.99f, 49.99f}, {0, 5, 10, 20, 30},
         {true, false, false, false, false}},
        {"a package dearer than its discount allows", false, {0.99f, 2.99f, 12.99f, 19.99f, 49.99f}, {0, 5, -16, 20, 30},
         {true, false, true, false, false}},
        {"an undelivered product", false, {0.99f, 0.0f, 9.99f, 19.99f, 49.99f}, {0, 0, 10, 20, 30},
         {true, false, false, false, false}},
        {"no base price", false, {0.0f, 2.99f, 9.99f, 19.99f, 49.99f}, {0, 0, 0, 0, 0},
         {false, true, true, true, true}},
        {"the sale against the same box", true,
         {0.99f, 2.99f, 9.99f, 19.99f, 49.99f, 0.69f, 2.29f, 7.29f, 13.79f, 33.99f}, {30, 23, 27, 31, 32},
         {false, false, false, false, false}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CShopStore prices;
        std::vector<float> all = c.prices;
        // Fills a list of five up to ten; the added zeros become undelivered products, so a normal
        // case cannot lean on sale prices.
        all.resize(10, 0.0f);
        Prices(prices, all);
        int percent[5] = {};
        bool erase[5] = {};
        // The caller provides both arrays, with one entry for each of the five boxes.
        Logic::ComputeDiscounts(&prices, c.sale, percent, erase);
        EXPECT_EQ(std::vector<int>(percent, percent + 5), c.percent);
        EXPECT_EQ(std::vector<bool>(erase, erase + 5), c.erase);
    }
}

TEST_F(GoldShopPopup, TheUndiscountedPriceReadsTheBasePriceTextOrFallsBackToTheNumber)
{
    CShopStore prices;
    const char* base = Game::StoreConstants::GetStoreProductId(0).GetText();
    prices.Product(base, 1.09f, "0,99 \xe2\x82\xac");
    // The text wins over the number 1.09: "0,99", with its decimal comma, is read as 0.99, which
    // gives about 11.19 for index 2.
    EXPECT_FLOAT_EQ(Logic::GetUndiscountedPrice(&prices, 2), 0.99f * 113.0f / 10.0f);
    prices.Product(base, 1.09f, "99");
    // A text without a decimal separator is not taken as a price, so the number 1.09 is used and
    // gives about 12.32.
    EXPECT_FLOAT_EQ(Logic::GetUndiscountedPrice(&prices, 2), 1.09f * 113.0f / 10.0f);
    // 10 is the first index past the tiers. An index out of range and a missing store both give
    // exactly 0, so a caller must be ready for 0 before it divides by the result.
    EXPECT_EQ(Logic::GetUndiscountedPrice(&prices, 10), 0.0f);
    EXPECT_EQ(Logic::GetUndiscountedPrice(&prices, -1), 0.0f);
    EXPECT_EQ(Logic::GetUndiscountedPrice(nullptr, 2), 0.0f);
}

TEST_F(GoldShopPopup, TheBoxesShowGoldPricesAndDiscountsOnceTheStoreIsReady)
{
    Logic* shop = OpenShop(Opener(9, 11), false);
    ASSERT_NE(shop, nullptr);
    // Appearing: the store is asked to get ready, and the waiting popup covers the shop meanwhile.
    EXPECT_EQ(store.preparations, (std::vector<unsigned long>{shop->GetOwnerEntity().GetId()}));
    EXPECT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_WAITIG_STORE, SCENE_LAUNCH_POPUP_GOLD_SHOP}));
    // Until the store answers, the price is a single space and not an empty text.
    EXPECT_EQ(InBox(shop, 1, "price_text", true), " ");
    EXPECT_FALSE(Shown(shop, "campaign_text_header"));

    // Ready: the prices go in, and the next update closes the waiting popup by its state.
    app->Clear();
    SendTo(shop->GetOwnerEntity(), Orvask::Backend::Messages::StorePrepared{false}, 2);
    // The message sets the state and the next update uses it up, so after these two frames it is
    // back at none and the close has gone out once.
    EXPECT_EQ(shop->GetStoreState(), Logic::kNoStoreState);
    ASSERT_EQ(app->Count<Director::ClosePopup>(), 1);
    // The close names the waiting popup as its filter, so the shop beneath it stays open.
    EXPECT_EQ(app->Last<Director::ClosePopup>().filter, SCENE_LAUNCH_POPUP_WAITIG_STORE);
    RunSeconds(0.5f);
    EXPECT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_GOLD_SHOP}));

    const char* gold[5] = {"10", "32", "113", "255", "725"};
    const char* percent[5] = {"", "5%", "10%", "20%", "30%"};
    // Box numbers start at 1 and tiers at 0, so box n shows tier n - 1.
    for (int box = 1; box <= 5; ++box)
    {
        SCOPED_TRACE(box);
        EXPECT_EQ(InBox(shop, box, "gold_number", true), gold[box - 1]);
        EXPECT_EQ(InBox(shop, box, "price_text", true),
                  std::string(store.products[Game::StoreConstants::GetStoreProductId(box - 1).GetText()]
                                  .mFormattedPrice.GetText()));
        // Each box carries all five gold piles and shows the one with its own number, so the other
        // four have to be hidden.
        for (int pile = 1; pile <= 5; ++pile)
        {
            char name[8];
            std::snprintf(name, sizeof(name), "gold_%d", pile);
            EXPECT_EQ(InBox(shop, box, name), pile == box ? "shown" : "hidden");
        }
        EXPECT_EQ(InBox(shop, box, "offer_container"), box == 5 ? "shown" : "hidden");
        EXPECT_EQ(InBox(shop, box, "popular_container"), box == 3 ? "shown" : "hidden");
        EXPECT_EQ(InBox(shop, box, "only_text"), box == 1 ? "shown" : "hidden");
        // Box 1 is the base that the others are compared with. It has no percentage of its own
        // here, and its discount box is checked as hidden after the loop.
        if (box > 1)
        {
            EXPECT_EQ(InBox(shop, box, "percent_text", true), percent[box - 1]);
            EXPECT_EQ(InBox(shop, box, "discount_box"), "shown");
        }
    }
    EXPECT_EQ(InBox(shop, 1, "discount_box"), "hidden");
    // Saved for a look at the shop as a player sees it (build/<preset>/frames/game_popups/).
    EXPECT_FALSE(SaveFrame("gold_shop_popup").empty());
}

TEST_F(GoldShopPopup, ADearPackageLosesItsDiscountBoxButNotDuringACampaign)
{
    // 12.99 is above box 3's undiscounted 11.19, so that box loses its label, while box 4 still
    // saves 20 percent and keeps it.
    Prices(store, {0.99f, 2.99f, 12.99f, 19.99f, 49.99f});
    Logic* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(InBox(shop, 3, "discount_box"), "hidden");
    EXPECT_EQ(InBox(shop, 4, "discount_box"), "shown");
    // During a campaign the render keeps every box's discount box.
    campaigns.status = {true, 60000};
    SendTo(shop->GetOwnerEntity(), Store::EraseDiscountLabels{3}, 2);
    EXPECT_EQ(InBox(shop, 4, "discount_box"), "shown");
    campaigns.status = {false, 0};
    // The message counts boxes from 0 to 4, so 5 and -1 name none. They must be ignored even
    // without a campaign, and the last box must not lose its label in their place.
    SendTo(shop->GetOwnerEntity(), Store::EraseDiscountLabels{5}, 2);
    SendTo(shop->GetOwnerEntity(), Store::EraseDiscountLabels{-1}, 2);
    EXPECT_EQ(InBox(shop, 5, "discount_box"), "shown");
}

TEST_F(GoldShopPopup, DuringACampaignTheSaleBoxesHeaderAndCountdownShow)
{
    campaigns.status = {true, 3723000}; // 1 h 2 min 3 s
    Logic* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // On sale box 1 gives 14 gold instead of 10, and the other amounts stay. Box 1 also gets a
    // percentage now, because each box is compared with its own normal price: box 2 saves 1 - 2.29
    // / 2.99, shown as 23%.
    const char* gold[5] = {"14", "32", "113", "255", "725"};
    const char* percent[5] = {"30%", "23%", "27%", "31%", "32%"};
    for (int box = 1; box <= 5; ++box)
    {
        SCOPED_TRACE(box);
        EXPECT_EQ(InBox(shop, box, "gold_number", true), gold[box - 1]);
        EXPECT_EQ(InBox(shop, box, "percent_text", true), percent[box - 1]);
        // The sale tiers start at 5, so box 1 shows tier 5 and the offset from the box number is
        // 4.
        EXPECT_EQ(InBox(shop, box, "price_text", true),
                  std::string(store.products[Game::StoreConstants::GetStoreProductId(box + 4).GetText()]
                                  .mFormattedPrice.GetText()));
        EXPECT_EQ(InBox(shop, box, "offer_container"), box == 5 ? "shown" : "hidden");
        EXPECT_EQ(InBox(shop, box, "popular_container"), box == 3 ? "shown" : "hidden");
    }
    EXPECT_TRUE(Shown(shop, "campaign_text_header"));
    // Days, hours, minutes, seconds, in that order.
    EXPECT_EQ(Printed(shop, "text_time_count"), "Ends in 0d 1h 2m 3s");
    campaigns.status = {true, 2 * 86400000LL + 5 * 3600000LL + 7 * 60000LL + 9000LL};
    // The remaining time is read again while the shop is open: changing the campaign's status and
    // running two frames is enough to move the countdown.
    Ticks(2);
    EXPECT_EQ(Printed(shop, "text_time_count"), "Ends in 2d 5h 7m 9s");
    EXPECT_FALSE(SaveFrame("gold_shop_popup_sale").empty());
    // A pick during the sale buys the sale tier.
    Release(shop, shop->GetBoxButton(2), 6);
    ASSERT_EQ(app->Count<Store::PurchaseGold>(), 1);
    // Box 2 has index 1, and the sale adds 5, which makes 6. The six frames given to the press
    // leave room for the four updates that a pick waits.
    EXPECT_EQ(app->Last<Store::PurchaseGold>().packageIndex, 6);
}

TEST_F(GoldShopPopup, APickLeavesOnTheFourthUpdateAndOnlyTheFirstOfTwoQuickTaps)
{
    Logic* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Two taps reach the shop in the same frame; only the first is taken. Its purchase is still to
    // be sent after the first three updates and leaves on the fourth.
    Engine::Framework::IMessageManager own = shop->GetOwnerEntity().GetMessageManager();
    // Emitted directly on the shop's own message manager, because Release would run frames between
    // the taps and they would no longer arrive together.
    own.EmitMessage(0, Orvask::Messages::ButtonReleasedMessage{shop->GetBoxButton(4).GetId()});
    own.EmitMessage(0, Orvask::Messages::ButtonReleasedMessage{shop->GetBoxButton(2).GetId()});
    for (int update = 1; update <= 3; ++update)
    {
        Tick();
        // Box 4 at normal prices is tier 3. It has to stay pending through these updates, and the
        // tap on box 2 must not replace it.
        EXPECT_EQ(shop->GetPendingTier(), 3) << "update " << update;
    }
    Tick();
    // -1 means that nothing is pending any more. The purchase left in this update, and the next
    // frame lets it reach the watcher before it is counted.
    EXPECT_EQ(shop->GetPendingTier(), -1);
    Tick();
    ASSERT_EQ(app->Count<Store::PurchaseGold>(), 1);
    EXPECT_EQ(app->Last<Store::PurchaseGold>().packageIndex, 3);
    EXPECT_EQ(app->Senders<Store::PurchaseGold>().back(), shop->GetId());
    // Ten more updates show that the pick is not sent again and that the second tap was dropped,
    // not merely delayed.
    Ticks(10);
    EXPECT_EQ(app->Count<Store::PurchaseGold>(), 1);
    ASSERT_EQ(app->Count<Game::Messages::Backend::TrackGUIInteraction>(), 1);
    EXPECT_EQ(app->Last<Game::Messages::Backend::TrackGUIInteraction>().interaction, 33 + 3);
    // Nothing happened in the store: picks stay ignored until the shop is uncovered again.
    Release(shop, shop->GetBoxButton(1), 8);
    EXPECT_EQ(app->Count<Store::PurchaseGold>(), 1);
    Post(Director::WillFastDisappear{SCENE_LAUNCH_POPUP_GOLD_SHOP});
    Ticks(2);
    Post(Director::WillFastAppear{SCENE_LAUNCH_POPUP_GOLD_SHOP});
    Ticks(2);
    // Being covered and uncovered is what clears the choice. Without that reset, the pick below
    // would be ignored like the one before it.
    EXPECT_FALSE(shop->IsTierChosen());
    Release(shop, shop->GetBoxButton(1), 8);
    ASSERT_EQ(app->Count<Store::PurchaseGold>(), 2);
    EXPECT_EQ(app->Last<Store::PurchaseGold>().packageIndex, 0);
    // The close button still works after a pick.
    Release(shop, shop->GetCloseButton(), 2);
    TicksUntil([this] { return Stack().empty(); }, 120);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(GoldShopPopup, AStoreThatIsNotReadyInTimeLeavesTheWaitingPopupInItsError)
{
    Logic* shop = OpenShop(Opener(9, 11), false);
    ASSERT_NE(shop, nullptr);
    auto* waiting = Newest<WaitStorePopupComponentLogic>();
    ASSERT_NE(waiting, nullptr);
    // The time-out: the shop passes it on as a StoreConectionError, and its own store state is
    // used up just as after a success.
    SendTo(shop->GetOwnerEntity(), Orvask::Backend::Messages::StorePrepared{true}, 3);
    EXPECT_EQ(app->Count<Store::StoreConectionError>(), 1);
    EXPECT_EQ(shop->GetStoreState(), Logic::kNoStoreState);
    RunSeconds(0.5f);
    // Unlike the ready case, nothing closes the waiting popup; it stays on top of the shop and
    // shows its error.
    EXPECT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_WAITIG_STORE, SCENE_LAUNCH_POPUP_GOLD_SHOP}));
    EXPECT_TRUE(Shown(waiting, "symbol_error"));
    EXPECT_EQ(InBox(shop, 2, "price_text", true), " ");
    // The discount does not wait for the store's answer: the percentage is already in place while
    // the price next to it is still blank.
    EXPECT_EQ(InBox(shop, 2, "percent_text", true), "5%");
}

TEST_F(GoldShopPopup, CampaignChangesAndTheLoseWonOrBonusPopupsCloseTheShop)
{
    struct SCase
    {
        const char* what;
        // -1 stands for the back key, the one closing in this table that comes from the player.
        int event; // 0 campaign started, 1 finished, else a state that appears
        // The back key reaches the tracker as "closed 2". The closings that the game brings about
        // leave just the "opened" call of the visit.
        bool tracked;
    };
    const SCase cases[] = {
        {"a campaign starts", 0, false},
        {"a campaign ends", 1, false},
        {"the lose popup", SCENE_LAUNCH_POPUP_LOSE, false},
        {"the won banner", SCENE_LAUNCH_SWIPE_SUCCESS, false},
        {"the bonus mode", SCENE_LAUNCH_BONUS_MODE, false},
        {"the back key", -1, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        tracker.calls.clear();
        Logic* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        if (c.event == 0)
        {
            Post(Campaign::MobileCampaignStarted{});
        }
        else if (c.event == 1)
        {
            Post(Campaign::MobileCampaignFinished{});
        }
        else if (c.event == -1)
        {
            BackKey();
        }
        else
        {
            // Only the announcement is posted and no such popup is opened, so the stack can run
            // empty once the shop has closed.
            Post(Director::WillAppear{static_cast<ESceneState>(c.event)});
        }
        TicksUntil([this] { return Stack().empty(); }, 120);
        EXPECT_TRUE(Stack().empty());
        const std::vector<std::string> expected =
            c.tracked ? std::vector<std::string>{"opened 9 11", "closed 2"} : std::vector<std::string>{"opened 9 11"};
        EXPECT_EQ(tracker.calls, expected);
        RunSeconds(0.3f);
    }
}

TEST_F(GoldShopPopup, TheStoreTrackerHearsOfTheVisitUnlessTheOpenerIsUntracked)
{
    struct SCase
    {
        int gui;
        int element;
        std::vector<std::string> calls;
    };
    // Both halves of the opener count: gui 30 is tracked with element 22 but not with element 40,
    // and element 22 is not tracked with gui 1. An untracked visit leaves out the closing call
    // too.
    const SCase cases[] = {
        {30, 22, {"opened 30 22", "closed 2"}},
        {1, 22, {}},
        {30, 40, {}},
    };
    for (const SCase& c : cases)
    {
        // Joins both values into one number for the failure text: gui 30 with element 22 reads
        // 3022.
        SCOPED_TRACE(c.gui * 100 + c.element);
        tracker.calls.clear();
        Logic* shop = OpenShop(Opener(c.gui, c.element));
        ASSERT_NE(shop, nullptr);
        Release(shop, shop->GetCloseButton(), 2);
        TicksUntil([this] { return Stack().empty(); }, 120);
        EXPECT_EQ(tracker.calls, c.calls);
        RunSeconds(0.3f);
    }
}
