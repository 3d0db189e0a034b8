// The end-level popup of a board without a group left (end reason 8), with the real scene director
// and the real buy-booster popup over the game's resources and fakes of the store service and the
// connection in their slots: the goal containers by mode, the price and the store's error, the
// continue offer, a granted purchase keeping the level, the give-up once, and the buttons working
// again when the offer is closed or fails.
#include "PopupFixture.h"
#include "PopupServices.h"
#include "ShopStore.h"

#include "datamodel/DataModelManager.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/buy_booster/component/BuyBoosterPopupComponentLogic.h"
#include "scenes/popups/endlevelpopup/EndLevelPopupScene.h"
#include "scenes/popups/endlevelpopup/component/EndLevelPopupComponentLogic.h"
#include "scenes/popups/endlevelpopup/component/NoMoreCombinationsPopupLogic.h"

using namespace PopupTest;
using Logic = NoMoreCombinationsPopupLogic;

namespace
{
namespace Store = Game::Messages::Store;
using Check = Game::Messages::CheckTargetEndOfGame;
using Game::DataModel::EGameModeType;

// Builds the end-level popup's parameters by position: level 12, the end check with its score and
// collected count, then the product package. The default package 3 is the one SetUp gives a price
// in the store.
GenericParameters NoMoreCombinations(int score, int collected, int package = 3)
{
    Check check;
    check.result = Game::Messages::END_CHECK_NO_MORE_COMBINATIONS;
    check.score = score;
    check.collected = collected;
    GenericParameters parameters;
    parameters.push_back(Engine::Common::MakeGenericParameter<int>(12));
    parameters.push_back(Engine::Common::MakeGenericParameter<const Check>(check));
    parameters.push_back(Engine::Common::MakeGenericParameter<Game::StoreConstants::EProductPackage>(
        static_cast<Game::StoreConstants::EProductPackage>(package)));
    return parameters;
}

// Runs the popup against a fake store and fake services. SetUp gives a usual starting point, a
// score level with a target of 900 and package 3 priced at 950, which tests change before they
// open the popup.
class NoMoreCombinationsPopup : public PopupFixture
{
protected:
    NoMoreCombinationsPopup() : PopupFixture("no_more_combinations_popup") {}

    void SetUp() override
    {
        // Services and store are in place before the base set-up, so whatever starts there finds
        // them.
        services = std::make_unique<CPopupServices>();
        services->facade.store = &store;
        Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get() = &store;
        services->connection.internet = true;
        PopupFixture::SetUp();
        // Start and the watches below come after this check because the base set-up can leave app
        // null.
        if (!app)
        {
            return;
        }
        services->Start();
        app->Watch<Store::PurchaseBooster>("PurchaseBooster");
        app->Watch<Game::Messages::LevelManager::PlayerDecidedToLoose>("PlayerDecidedToLoose");
        store.Booster(3, 3);
        store.Package(3, 950);
        Level(Game::DataModel::GAMEMODE_SCORE, 0, 900);
    }
    void TearDown() override
    {
        // The popups go down before the services are released, so they don't outlive what they
        // use.
        PopupFixture::TearDown();
        services.reset();
    }
    // Writes straight into the data model's level definition. The values stay until the next call,
    // so a test sets them before it opens the popup that is to show them.
    static void Level(EGameModeType mode, int requirement, int target)
    {
        Game::DataModel::LevelDefinition& level = Game::DataModel::DataModelManager::Get()->GetLevelDefinition();
        level.mGameMode.mType = mode;
        level.mGameMode.mObjectRequirement = requirement;
        level.mStarLevelDefinition.mOneStarScore = target;
    }
    // Opens the popup and lets 0.6 seconds pass before handing it over, so presses and checks
    // don't fall into its first frames. The result can be null and callers assert on it.
    Logic* OpenPopup(const GenericParameters& parameters)
    {
        Logic* popup = Open<Logic>(SCENE_LAUNCH_POPUP_END_LEVEL, parameters);
        RunSeconds(0.6f);
        return popup;
    }
    // Looks a child up inside one goal container, as the same child names are used in left, center
    // and right. It gives the printed text for get_points_text, and "shown" or "hidden" for other
    // children.
    std::string InGoal(const Logic* popup, const char* goal, const char* child) const
    {
        Engine::Framework::IComponentRender render(popup->GetOwnerEntity().GetComponentRender());
        const auto object = Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
                                Engine::Common::StringId(goal), Engine::Common::StringId(child))
                                .FindRenderObject(render)
                                .lock();
        // A missing child gets a word of its own. It then matches neither "shown" nor "hidden", so
        // an expected "hidden" can't pass just because the object isn't there.
        if (!object)
        {
            return "<missing>";
        }
        if (std::string(child) == "get_points_text")
        {
            return GameAssets::PrintedText(object);
        }
        return object->IsVisibleRecursive() ? "shown" : "hidden";
    }
    // Closes what is open and waits until the logic is unloaded as well, so the next opening in
    // the same test doesn't meet the old popup.
    void CloseAll()
    {
        Post(Director::ClosePopup{false, 2, SCENE_NONE});
        TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
        RunSeconds(0.2f);
    }
    // Gives up quietly after 120 frames. A popup that never closes is noticed by the checks that
    // follow, not here.
    void RunUntilClosed() { TicksUntil([this] { return Stack().empty(); }, 120); }

    // Declared before services, whose facade points at it. Members are destroyed in reverse order,
    // so the store outlives them.
    CShopStore store;
    std::unique_ptr<CPopupServices> services;
};
} // namespace

TEST_F(NoMoreCombinationsPopup, EndReasonEightTakesThisLogicAndItsFile)
{
    EXPECT_EQ(EndLevelPopupScene::LogicFor(8), EndLevelPopupScene::ELogic::NoMoreCombinations);
    EXPECT_STREQ(EndLevelPopupScene::SceneFileFor(8), "scenes/popups/end_level_popup/popup_no_more_combinations.xml");
    Logic* popup = OpenPopup(NoMoreCombinations(100, 0));
    ASSERT_NE(popup, nullptr);
    // The logic for reason 8 takes the place of the general end-level logic and isn't added next
    // to it.
    EXPECT_EQ(Loaded<EndLevelPopupComponentLogic>(), 0);
}

// In score mode the goal stands alone in the center. The three other modes put the score on the
// left and their own objective on the right, and an unknown mode shows no goal and no text.
TEST_F(NoMoreCombinationsPopup, TheGoalsByModeWithTheirMarksFiguresAndTexts)
{
    struct SCase
    {
        const char* what;
        int mode;
        int requirement;
        int target;
        int score;
        int collected;
        // A shown goal lists four entries: state, picture, mark, figures. A hidden one has the
        // single entry "hidden", so the later entries may be read only after the first has been
        // checked.
        std::vector<std::string> left;   // shown, its mark, its figures
        std::vector<std::string> center;
        std::vector<std::string> right;
        const char* header;
        const char* description;
    };
    // The mark turns green once the goal is reached, equality included: 900 of 900 is green, 9000
    // of 12500 is red, 4/4 is green and 3/5 is red. Score goals print the target, not the score
    // reached, so the first case shows 12,500.
    const SCase cases[] = {
        {"score short of the one-star score", 0, 0, 12500, 9000, 0, {"hidden"},
         {"shown", "graphic_score", "red_mark", "12,500"}, {"hidden"}, "No more combinations!",
         "No diamonds are left to combine."},
        {"collect 3 of 5", 1, 5, 900, 1000, 3, {"shown", "graphic_score", "green_mark", "900"}, {"hidden"},
         {"shown", "graphic_collect", "red_mark", "3/5"}, "No more combinations!", "No diamonds are left to combine."},
        {"rescue met", 2, 4, 900, 100, 4, {"shown", "graphic_score", "red_mark", "900"}, {"hidden"},
         {"shown", "graphic_rescue", "green_mark", "4/4"}, "No more combinations!", "No diamonds are left to combine."},
        {"totem", 3, 2, 900, 900, 1, {"shown", "graphic_score", "green_mark", "900"}, {"hidden"},
         {"shown", "graphic_totem", "red_mark", "1/2"}, "No more combinations!", "No diamonds are left to combine."},
        {"no mode", 7, 0, 900, 900, 0, {"hidden"}, {"hidden"}, {"hidden"}, "", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set before the popup opens, because the goals depend on the mode, requirement and target
        // of the level.
        Level(static_cast<EGameModeType>(c.mode), c.requirement, c.target);
        Logic* popup = OpenPopup(NoMoreCombinations(c.score, c.collected));
        ASSERT_NE(popup, nullptr);
        const std::pair<const char*, const std::vector<std::string>*> goals[] = {
            {"goal_left", &c.left}, {"goal_center", &c.center}, {"goal_right", &c.right}};
        for (const auto& [goal, expected] : goals)
        {
            SCOPED_TRACE(goal);
            EXPECT_EQ(Shown(popup, goal), (*expected)[0] == "shown");
            // A hidden goal ends here. Its list has no second entry to compare with.
            if ((*expected)[0] != "shown")
            {
                continue;
            }
            for (const char* picture : {"graphic_score", "graphic_collect", "graphic_rescue", "graphic_totem"})
            {
                // The right side is a std::string, so this compares text and not pointers. Exactly
                // one of the four pictures may be shown.
                EXPECT_EQ(InGoal(popup, goal, picture), picture == (*expected)[1] ? "shown" : "hidden") << picture;
            }
            // Both marks are checked, so a goal showing red and green together fails.
            EXPECT_EQ(InGoal(popup, goal, "red_mark"), (*expected)[2] == "red_mark" ? "shown" : "hidden");
            EXPECT_EQ(InGoal(popup, goal, "green_mark"), (*expected)[2] == "green_mark" ? "shown" : "hidden");
            EXPECT_EQ(InGoal(popup, goal, "get_points_text"), (*expected)[3]);
        }
        EXPECT_EQ(Printed(popup, "without_moves"), c.header);
        EXPECT_EQ(Printed(popup, "description_text"), c.description);
        CloseAll();
    }
}

TEST_F(NoMoreCombinationsPopup, ThePriceInWholeGoldAndTheStoresErrorWithoutOne)
{
    // 950 hundredths show as 9; before any refresh and with a price the store knows.
    Logic* popup = OpenPopup(NoMoreCombinations(100, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Printed(popup, "price_gold"), "9");
    // Saved for a look at the popup as a player sees it (build/<preset>/frames/game_popups/).
    EXPECT_FALSE(SaveFrame("no_more_combinations_popup").empty());
    ASSERT_FALSE(store.listRefreshes.empty());
    // Opening the popup makes it ask the store for a fresh product list, with its own entity as
    // the one to be answered.
    EXPECT_EQ(store.listRefreshes.back(), popup->GetOwnerEntity().GetId());
    // A failed refresh with a price only writes the price again.
    store.Package(3, 2900);
    // The popup's own opening counts as an OpenPopup, so it is cleared before checking that no
    // other popup is requested.
    app->Clear();
    // The flag in this message is true when the refresh failed. Package 3 now costs 2900, which
    // prints as 29, and with a price known no error popup is opened.
    SendTo(popup->GetOwnerEntity(), Orvask::Backend::Messages::ProductListRefreshed{true}, 2);
    EXPECT_EQ(Printed(popup, "price_gold"), "29");
    EXPECT_EQ(app->Count<Director::OpenPopup>(), 0);
    CloseAll();

    // No price: nothing shows as one, and a failed refresh opens the store's error.
    store.Package(3, 0);
    popup = OpenPopup(NoMoreCombinations(100, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Printed(popup, "price_gold"), "");
    app->Clear();
    // A refresh that succeeded but still brings no price stays silent. The error needs both a
    // failure and a missing price, as the next message shows.
    SendTo(popup->GetOwnerEntity(), Orvask::Backend::Messages::ProductListRefreshed{false}, 2);
    EXPECT_EQ(app->Count<Director::OpenPopup>(), 0);
    SendTo(popup->GetOwnerEntity(), Orvask::Backend::Messages::ProductListRefreshed{true}, 2);
    ASSERT_EQ(app->Count<Director::OpenPopup>(), 1);
    const Director::OpenPopup& waiting = app->Last<Director::OpenPopup>();
    EXPECT_EQ(waiting.popup, SCENE_LAUNCH_POPUP_WAITIG_STORE);
    ASSERT_EQ(waiting.parameters.size(), 1u);
    // GetParameter gives null when it finds no parameter of that type there, so it is checked
    // before the value is read.
    ASSERT_NE(Engine::Common::GetParameter<bool>(waiting.parameters, 0), nullptr);
    EXPECT_TRUE(Engine::Common::GetParameter<bool>(waiting.parameters, 0)->mValue);
    // The error opens over this popup without hiding it.
    EXPECT_FALSE(waiting.hideCurrent);
    EXPECT_EQ(Printed(popup, "price_gold"), "");
}

TEST_F(NoMoreCombinationsPopup, ContinueOffersTheExtraMovesAndAGrantedPurchaseKeepsTheLevel)
{
    Logic* popup = OpenPopup(NoMoreCombinations(100, 0));
    ASSERT_NE(popup, nullptr);
    app->Clear();
    Release(popup, popup->GetContinueButton(), 2);
    ASSERT_GE(app->Count<Director::OpenPopup>(), 1);
    // Taken as a copy, because more messages are recorded while the offer opens and the values are
    // still being read. The first request after the clear is the offer.
    const Director::OpenPopup offer = app->All<Director::OpenPopup>().front();
    EXPECT_EQ(offer.popup, SCENE_LAUNCH_POPUP_BUY_BOOSTER);
    EXPECT_TRUE(offer.hideCurrent);
    // The order is booster, package, then the state of the popup that made the offer. The package
    // is the one passed in when this popup was opened.
    ASSERT_EQ(offer.parameters.size(), 3u);
    ASSERT_NE(Engine::Common::GetParameter<Game::BoosterConstants::EBooster>(offer.parameters, 0), nullptr);
    EXPECT_EQ(Engine::Common::GetParameter<Game::BoosterConstants::EBooster>(offer.parameters, 0)->mValue, 3);
    ASSERT_NE(Engine::Common::GetParameter<Game::StoreConstants::EProductPackage>(offer.parameters, 1), nullptr);
    EXPECT_EQ(Engine::Common::GetParameter<Game::StoreConstants::EProductPackage>(offer.parameters, 1)->mValue, 3);
    ASSERT_NE(Engine::Common::GetParameter<ESceneState>(offer.parameters, 2), nullptr);
    EXPECT_EQ(Engine::Common::GetParameter<ESceneState>(offer.parameters, 2)->mValue, SCENE_LAUNCH_POPUP_END_LEVEL);
    // The offer opens over this popup; a second press here does nothing.
    BuyBoosterPopupComponentLogic* buy = nullptr;
    // Waits until the offer is loaded and also shown. A loaded offer may not be ready for presses
    // yet.
    TicksUntil([&] { return (buy = Newest<BuyBoosterPopupComponentLogic>()) != nullptr && buy->IsShown(); }, 60);
    ASSERT_NE(buy, nullptr);
    RunSeconds(0.5f);
    // While the offer is on top this popup's buttons are locked, so the close press must not start
    // a give-up underneath it.
    Release(popup, popup->GetCloseButton(), 2);
    EXPECT_FALSE(popup->IsClosing());

    // Bought: the store entity answers, the offer closes itself and this popup; the level goes on.
    Release(buy, buy->GetBuyButton(), 2);
    // Buying sends one request for package 3. The test then plays the store entity's part and
    // posts the success itself.
    ASSERT_EQ(app->Count<Store::PurchaseBooster>(), 1);
    EXPECT_EQ(app->Last<Store::PurchaseBooster>().productPackage, 3);
    Post(Store::VirtualPurchaseSuccess{3});
    RunUntilClosed();
    RunSeconds(0.5f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Loaded<Logic>(), 0);
    // The purchase also closes this popup, but that close must not count as giving up, or the
    // player would lose the level just paid for.
    EXPECT_EQ(app->Count<Game::Messages::LevelManager::PlayerDecidedToLoose>(), 0);
}

// Two ways back to this popup: the offer is closed unbought, or the purchase fails first. In both,
// the buttons have to unlock, and the next close press has to give the level up.
TEST_F(NoMoreCombinationsPopup, UncoveredWithoutAPurchaseOrAfterAFailureTheButtonsWorkAgain)
{
    for (const bool failed : {false, true})
    {
        SCOPED_TRACE(failed ? "the purchase failed" : "the offer was closed");
        // Clears the previous round's messages, since each round expects exactly one give-up.
        app->Clear();
        Logic* popup = OpenPopup(NoMoreCombinations(100, 0));
        ASSERT_NE(popup, nullptr);
        Release(popup, popup->GetContinueButton(), 2);
        BuyBoosterPopupComponentLogic* buy = nullptr;
        TicksUntil([&] { return (buy = Newest<BuyBoosterPopupComponentLogic>()) != nullptr && buy->IsShown(); }, 60);
        ASSERT_NE(buy, nullptr);
        RunSeconds(0.5f);
        EXPECT_TRUE(popup->AreButtonsLocked());
        if (failed)
        {
            Release(buy, buy->GetBuyButton(), 2);
            // The failure unlocks the buttons at once, with the offer still open. In the other
            // round they stay locked until the offer has gone.
            Post(Store::VirtualPurchaseFail{3});
            Ticks(2);
            EXPECT_FALSE(popup->AreButtonsLocked());
        }
        Release(buy, buy->GetCloseButton(), 2);
        // One entry left on the stack means the offer is gone and this popup is uncovered again.
        TicksUntil([this] { return Stack().size() == 1; }, 120);
        RunSeconds(0.5f);
        EXPECT_FALSE(popup->AreButtonsLocked());
        // Close now gives the level up, once.
        Release(popup, popup->GetCloseButton(), 2);
        RunUntilClosed();
        ASSERT_EQ(app->Count<Game::Messages::LevelManager::PlayerDecidedToLoose>(), 1);
        // The give-up carries end reason 8, the same number that selected this popup's logic.
        EXPECT_EQ(app->Last<Game::Messages::LevelManager::PlayerDecidedToLoose>().endReason, 8);
        RunSeconds(0.3f);
    }
}

TEST_F(NoMoreCombinationsPopup, TheBackKeyGivesUpOnceAndASuccessWhileClosingKeepsTheLevel)
{
    Logic* popup = OpenPopup(NoMoreCombinations(100, 0));
    ASSERT_NE(popup, nullptr);
    BackKey();
    // A second key press straight after the first falls into the closing and must add neither
    // another give-up nor another close.
    BackKey();
    RunUntilClosed();
    RunSeconds(0.3f);
    EXPECT_EQ(app->Count<Game::Messages::LevelManager::PlayerDecidedToLoose>(), 1);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);

    app->Clear();
    popup = OpenPopup(NoMoreCombinations(100, 0));
    ASSERT_NE(popup, nullptr);
    // The success arrives while the popup is already closing after a give-up press. The count was
    // cleared before that press, so zero at the end also means the press itself sends nothing: the
    // give-up has to wait for the closing to finish, and the purchase cancels it.
    Release(popup, popup->GetCloseButton(), 1);
    Post(Store::VirtualPurchaseSuccess{3});
    RunUntilClosed();
    EXPECT_EQ(app->Count<Game::Messages::LevelManager::PlayerDecidedToLoose>(), 0);
}
