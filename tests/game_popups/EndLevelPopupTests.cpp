// The end-level popup and its play-on offers with the real scene director over the game's
// resources, a level in the data model and fakes of the store service and the connection in their
// slots: the logic and file per end reason, the goal panels, the orb, the price, buying once, the
// offline path, the purchase's outcomes and the give-up.
#include "PopupFixture.h"
#include "StandInPopup.h"

#include "../../engine/orvask/packages/orvask-common/tests/SocialServiceFakes.h"
#include "BrantisBackend/Model/GameBooster.h"
#include "Common/NumberFormat.h"
#include "Framework/RenderObjectFinder.h"
#include "Orvask/Backend/IStoreService.h"
#include "datamodel/DataModelManager.h"
#include "entities/orb/OrbEntities.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "scenes/popups/endlevelpopup/EndLevelPopupScene.h"
#include "scenes/popups/endlevelpopup/component/PlayOnMissedTargetLogic.h"
#include "scenes/popups/endlevelpopup/component/PlayOnSoCloseLogic.h"

using namespace PopupTest;
using Logic = EndLevelPopupComponentLogic;

namespace
{
using Engine::Common::MakeGenericParameter;
namespace Store = Game::Messages::Store;
namespace GB = Game::Messages::GameBoard;
using Check = Game::Messages::CheckTargetEndOfGame;
using CConnectionNotAvailableStandIn = CStandInScene<SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, &kOnDisappear>;

// The play-on packages 3 to 5 at their prices once registered.
class CPlayOnStore : public Orvask::Backend::IStoreService
{
public:
    // The empty overrides cover calls that these tests do not look at. A purchase is not seen here
    // either: the popup sends it as a PurchaseBooster message, which SetUp watches.
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long) override {}
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return false; }
    void GetGameBooster(int, BrantisBackend::Model::GameBooster&) override {}
    // Counts the request and sends no answer. A test that wants the reply sends
    // ProductListRefreshed to the popup itself, so it decides when the prices become known.
    void RefreshProductList(unsigned long) override { ++refreshes; }
    // An unregistered store, or a package outside 3 to 5, leaves out exactly as the caller made
    // it; that is how a test plays a package the store does not know yet. Package 4 reads
    // prices[1], so it costs 2900.
    void GetGameProductPackage(int package, BrantisBackend::Model::GameProductPackage& out) override
    {
        if (registered && package >= 3 && package <= 5)
        {
            out.mPackageType = package;
            out.mPrice = prices[package - 3];
        }
    }
    void UpdateGameBoosterAmount(int, int, const char*, const char*) override {}
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }
    bool registered = false;
    // In hundredths of what the popup prints: 1900 is expected on screen as "19".
    unsigned int prices[3] = {1900, 2900, 3900};
    int refreshes = 0;
};

// Hands out whatever store SetUp plugs in, and null until then.
class CFacadeWithStore : public SocialTest::CFakeFacade
{
public:
    Orvask::Backend::IStoreService* GetStoreService() override { return store; }
    Orvask::Backend::IStoreService* store = nullptr;
};

// Builds the opening parameters in the fixed order level, end-of-game check, package. EndLevel(3,
// 6, 0, 850, 0) is level 3 ended for reason 6 in mode 0 with 850 points, nothing collected,
// package 3 on offer and no gate.
GenericParameters EndLevel(int level, int reason, int mode, int score, int collected, int package = 3,
                           Game::DataModel::EGateLocalization door = Game::DataModel::GATE_NONE)
{
    Check check;
    check.result = reason;
    check.door = door;
    check.score = score;
    check.collected = collected;
    check.gameMode = static_cast<Game::DataModel::EGameModeType>(mode);
    GenericParameters parameters;
    parameters.push_back(MakeGenericParameter<int>(level));
    parameters.push_back(MakeGenericParameter<const Check>(check));
    parameters.push_back(MakeGenericParameter<Game::StoreConstants::EProductPackage>(
        static_cast<Game::StoreConstants::EProductPackage>(package)));
    return parameters;
}

class EndLevelPopup : public PopupFixture
{
protected:
    void AddScenes() override
    {
        SceneRegistry::SetCreationFunction("ConnNotAvailable", &CConnectionNotAvailableStandIn::Create);
    }
    // The fakes go into their slots before PopupFixture::SetUp runs, so that whatever the base
    // brings up already finds them. The factory and the data model follow once the app exists.
    void SetUp() override
    {
        facade.connection = &connection;
        facade.store = &store;
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &facade;
        // The connection slot may already hold a proxy, so its value is kept here and put back by
        // TearDown.
        mConnectionSlot = Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get();
        Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get() = &connection;
        PopupFixture::SetUp();
        // Without an app the Watch calls below would go through a null pointer, so the rest of the
        // set-up is skipped.
        if (!app)
        {
            return;
        }
        factory = new EntitiesFactory();
        // The singleton slot takes the factory over and TearDown destroys it there; the member is
        // a plain pointer that must not be deleted as well.
        Engine::Common::Singleton<EntitiesFactory*>::Inject(factory);
        OrbEntities::RegisterEntities(*factory);
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        // The default is a score level with a target of 900 and no objects to collect. A test with
        // other goals calls Level again before it opens the popup.
        Level(Game::DataModel::GAMEMODE_SCORE, 0);
        // The popup's outcomes are read off these five message types: the purchase, the two ways
        // of playing on, the booster buttons and the give-up.
        app->Watch<Store::PurchaseBooster>("PurchaseBooster");
        app->Watch<GB::BonusCollectedAnimationComplete>("BonusCollectedAnimationComplete");
        app->Watch<GB::CollectMissingCollectables>("CollectMissingCollectables");
        app->Watch<Game::Messages::StartLevelPopup::DisableBoosterButtons>("DisableBoosterButtons");
        app->Watch<Game::Messages::LevelManager::PlayerDecidedToLoose>("PlayerDecidedToLoose");
    }
    // The base goes first, while the data model, the factory and the fakes still stand, because
    // the popup's scenes may use them until they are gone. The connection slot gets its earlier
    // value back; the context slot is emptied, as facade is a member of this fixture and dies with
    // it.
    void TearDown() override
    {
        PopupFixture::TearDown();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<Orvask::Backend::IConnectionServiceProxy*>::Get() = mConnectionSlot;
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr;
    }
    // The level in the data model: its mode, object requirement and target score.
    static void Level(Game::DataModel::EGameModeType mode, int requirement, int target = 900)
    {
        // Writes straight into the shared data model, so the values stay in force for each popup
        // opened until the next call.
        Game::DataModel::LevelDefinition& level = Game::DataModel::DataModelManager::Get()->GetLevelDefinition();
        level.mGameMode.mType = mode;
        level.mGameMode.mObjectRequirement = requirement;
        level.mStarLevelDefinition.mOneStarScore = target;
    }
    // Opens the popup and runs half a second of frames, so that it has had time to appear before a
    // test reads its objects or presses a button.
    template <typename L = Logic> L* OpenEndLevel(const GenericParameters& parameters)
    {
        L* popup = Open<L>(SCENE_LAUNCH_POPUP_END_LEVEL, parameters);
        RunSeconds(0.5f);
        return popup;
    }
    // The named child of one goal panel (the panels' children share their names).
    static Engine::Common::SharedPtr<Engine::Framework::IRenderObject> InPanel(const Logic* popup, const char* panel,
                                                                             const char* child)
    {
        // The finder gets panel and child together as a path from the popup's own render. A miss
        // ends in a null pointer, which the caller has to check before use.
        Engine::Framework::IComponentRender render(popup->GetOwnerEntity().GetComponentRender());
        return Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId(panel),
                                                                               Engine::Common::StringId(child))
            .FindRenderObject(render)
            .lock();
    }
    // One frame by default, so that a test can press twice in quick succession and see whether the
    // second press still counts.
    void Continue(const Logic* popup, int frames = 1) { Release(popup, popup->GetContinueButton(), frames); }
    // The wait is bounded: a popup that fails to close makes the checks after it fail instead of
    // hanging the test.
    void RunUntilClosed() { TicksUntil([this] { return Stack().empty(); }, 120); }

    SocialTest::CFakeConnection connection;
    CPlayOnStore store;
    CFacadeWithStore facade;
    EntitiesFactory* factory = nullptr;
    Orvask::Backend::IConnectionServiceProxy* mConnectionSlot = nullptr;
};
} // namespace

TEST_F(EndLevelPopup, TheEndReasonPicksTheLogicAndTheSceneFile)
{
    struct SCase
    {
        int reason;
        EndLevelPopupScene::ELogic logic;
        const char* object; // an object only that reason's file has
    };
    // Here just 2, 3 and 6 have an offer of their own; the other values, the negative one
    // included, must fall back to the default logic and its file.
    const SCase cases[] = {
        {0, EndLevelPopupScene::ELogic::Default, "goal_center"},  {1, EndLevelPopupScene::ELogic::Default, "goal_center"},
        {4, EndLevelPopupScene::ELogic::Default, "goal_center"},  {5, EndLevelPopupScene::ELogic::Default, "goal_center"},
        {7, EndLevelPopupScene::ELogic::Default, "goal_center"},  {-1, EndLevelPopupScene::ELogic::Default, "goal_center"},
        {9, EndLevelPopupScene::ELogic::Default, "goal_center"},  {2, EndLevelPopupScene::ELogic::SoClose, "booster_5_moves"},
        {6, EndLevelPopupScene::ELogic::SoClose, "booster_5_moves"},
        {3, EndLevelPopupScene::ELogic::MissedTarget, "fireflies_text"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.reason);
        Logic* popup = OpenEndLevel(EndLevel(3, c.reason, 0, 100, 0));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(EndLevelPopupScene::LogicFor(c.reason), c.logic);
        // The type is checked both ways. A derived logic also passes as the plain Logic that
        // OpenEndLevel asks for, so a wrong choice would go unnoticed if the test looked only for
        // a non-null popup.
        EXPECT_EQ(dynamic_cast<PlayOnSoCloseLogic*>(popup) != nullptr, c.logic == EndLevelPopupScene::ELogic::SoClose);
        EXPECT_EQ(dynamic_cast<PlayOnMissedTargetLogic*>(popup) != nullptr,
                  c.logic == EndLevelPopupScene::ELogic::MissedTarget);
        // The logic's type says nothing about the scene file that was loaded, so an object from
        // that file is looked up as well.
        EXPECT_NE(GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), c.object), nullptr);
        // The next reason may open only when this popup is off the stack and its logic is
        // unloaded; otherwise a search by type could meet the old popup.
        Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_END_LEVEL});
        TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
    }
}

TEST_F(EndLevelPopup, GoalPanelsByModeWithTheirMarksAndFigures)
{
    // A score level whose score meets the target exactly: the middle panel alone, marked done.
    Level(Game::DataModel::GAMEMODE_SCORE, 0, 900);
    Logic* popup = OpenEndLevel(EndLevel(3, 0, 0, 900, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup, "goal_center"));
    EXPECT_FALSE(Shown(popup, "goal_left"));
    EXPECT_FALSE(Shown(popup, "goal_right"));
    // Captures popup by reference, so the same lambda looks into the second popup once the
    // variable is reassigned below. A missing object counts as not shown.
    const auto inPanel = [&](const char* panel, const char* child)
    {
        const auto found = InPanel(popup, panel, child);
        return found != nullptr && found->IsVisibleRecursive();
    };
    EXPECT_TRUE(inPanel("goal_center", "green_mark"));
    EXPECT_FALSE(inPanel("goal_center", "red_mark"));
    EXPECT_TRUE(inPanel("goal_center", "graphic_score"));
    EXPECT_FALSE(inPanel("goal_center", "graphic_collect"));
    EXPECT_EQ(Printed(popup, "without_moves"), "Out of moves!");
    EXPECT_EQ(Printed(popup, "description_text"), "Get 5 more moves and play on");
    Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_END_LEVEL});
    TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);

    // A collect level one object short: score left, collect right, "4/5" and the red mark.
    Level(Game::DataModel::GAMEMODE_COLLECT, 5, 900);
    // 1200 points are past the target of 900 while 4 of 5 objects are not enough, so the two
    // panels must carry different marks: each goal is judged by its own figure.
    popup = OpenEndLevel(EndLevel(3, 0, 1, 1200, 4));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup, "goal_center"));
    EXPECT_TRUE(Shown(popup, "goal_left"));
    EXPECT_TRUE(Shown(popup, "goal_right"));
    EXPECT_TRUE(inPanel("goal_left", "graphic_score"));
    EXPECT_TRUE(inPanel("goal_left", "green_mark"));
    EXPECT_TRUE(inPanel("goal_right", "graphic_collect"));
    EXPECT_TRUE(inPanel("goal_right", "red_mark"));
    EXPECT_FALSE(inPanel("goal_right", "green_mark"));
    EXPECT_EQ(GameAssets::PrintedText(InPanel(popup, "goal_right", "get_points_text")), "4/5");
}

TEST_F(EndLevelPopup, TheOrbShowsFromLevelSeven)
{
    // Levels 6 and 7 are the two sides of the limit. At 6 no orb entity exists at all, and its
    // placeholder is hidden too.
    Logic* popup = OpenEndLevel(EndLevel(6, 0, 0, 100, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetOrb().IsAlive());
    EXPECT_FALSE(Shown(popup, "orb_placeholder"));
    Post(Director::ClosePopup{false, 1, SCENE_LAUNCH_POPUP_END_LEVEL});
    TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);

    popup = OpenEndLevel(EndLevel(7, 0, 0, 100, 0));
    ASSERT_NE(popup, nullptr);
    // An ASSERT, because the parent look-up below needs a living orb. The orb has to hang under
    // the popup's own entity.
    ASSERT_TRUE(popup->GetOrb().IsAlive());
    EXPECT_TRUE(Shown(popup, "orb_placeholder"));
    EXPECT_EQ(popup->GetOrb().GetParent().GetId(), popup->GetOwnerEntity().GetId());
}

TEST_F(EndLevelPopup, ThePriceShowsOnceTheStoreKnowsThePackageAndNeverAsZero)
{
    Logic* popup = OpenEndLevel(EndLevel(3, 0, 0, 100, 0));
    ASSERT_NE(popup, nullptr);
    // Opening asks for the product list once. The fake stays silent and knows no package yet, so
    // the label has no price to show.
    EXPECT_EQ(store.refreshes, 1);
    EXPECT_FALSE(Shown(popup, "default_price")) << "unknown package";
    // Now the package is known but costs 0. That has to look the same as an unknown package: the
    // label stays hidden instead of offering the moves for "0".
    store.registered = true;
    store.prices[0] = 0;
    SendTo(popup->GetOwnerEntity(), Orvask::Backend::Messages::ProductListRefreshed{false}, 2);
    EXPECT_FALSE(Shown(popup, "default_price")) << "a price of 0";
    store.prices[0] = 1900;
    SendTo(popup->GetOwnerEntity(), Orvask::Backend::Messages::ProductListRefreshed{true}, 2);
    EXPECT_TRUE(Shown(popup, "default_price"));
    // 1900 / 100 gives "19", printed without decimals.
    EXPECT_EQ(Printed(popup, "default_price"), "19");
    EXPECT_EQ(Printed(popup, "default_title"), "Play on");
}

TEST_F(EndLevelPopup, ContinueBuysOnceAndASuccessCountsTheMovesUpOnce)
{
    Logic* popup = OpenEndLevel(EndLevel(3, 0, 0, 100, 0));
    ASSERT_NE(popup, nullptr);
    // Two presses one frame apart. The first sends the purchase and leaves the popup busy, so the
    // second must not send another.
    Continue(popup);
    Continue(popup);
    ASSERT_EQ(app->Count<Store::PurchaseBooster>(), 1);
    const Store::PurchaseBooster buy = app->Last<Store::PurchaseBooster>();
    EXPECT_EQ(buy.productPackage, 3);
    // 24 goes with the default offer. The other offers are told apart by this value, 25, 10000 or
    // 10001, while the element stays 43 for them all.
    EXPECT_EQ(static_cast<int>(buy.gui), 24);
    EXPECT_EQ(static_cast<int>(buy.element), 43);
    // The back key while the purchase is pending does nothing.
    BackKey();
    RunSeconds(0.5f);
    EXPECT_FALSE(popup->IsClosing());
    // The success arrives twice, one frame apart. The second finds the offer already settled and
    // must not credit the moves again.
    Send(Store::VirtualPurchaseSuccess{3}, 1);
    Send(Store::VirtualPurchaseSuccess{3}, 1);
    RunUntilClosed();
    // The extra time lets a late or doubled message turn up before the counts are read.
    RunSeconds(0.3f);
    ASSERT_EQ(app->Count<GB::BonusCollectedAnimationComplete>(), 1);
    EXPECT_EQ(app->Last<GB::BonusCollectedAnimationComplete>().kind, 9);
    EXPECT_EQ(app->Last<GB::BonusCollectedAnimationComplete>().value, 1);
    ASSERT_EQ(app->Count<Game::Messages::StartLevelPopup::DisableBoosterButtons>(), 1);
    EXPECT_FALSE(app->Last<Game::Messages::StartLevelPopup::DisableBoosterButtons>().roundOver);
    // The popup closes after a purchase just as it does after a give-up, so a bought continuation
    // must be shown not to lose the level too.
    EXPECT_EQ(app->Count<Game::Messages::LevelManager::PlayerDecidedToLoose>(), 0);
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
}

TEST_F(EndLevelPopup, OfflineContinueOpensTheNoConnectionPopupAndTheOfferStaysUsable)
{
    connection.internet = false;
    Logic* popup = OpenEndLevel(EndLevel(3, 0, 0, 100, 0));
    ASSERT_NE(popup, nullptr);
    Continue(popup, 2);
    EXPECT_EQ(app->Count<Store::PurchaseBooster>(), 0);
    // Two openings in all: the end-level popup itself and then the no-connection popup, which is
    // the last one.
    ASSERT_EQ(app->Count<Director::OpenPopup>(), 2);
    EXPECT_EQ(app->Last<Director::OpenPopup>().popup, SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
    // The refused press must not leave the popup busy, or its continue button would stay dead
    // after the other popup is gone.
    EXPECT_FALSE(popup->IsBusy());
    // Back online, a failed purchase leaves it open and usable too.
    connection.internet = true;
    // The connection is asked again on this press: the popup that was refused a moment ago now
    // goes busy without being reopened.
    Continue(popup);
    EXPECT_TRUE(popup->IsBusy());
    // A failure ends the busy state but does not close the popup, so the player can try again or
    // give up.
    Send(Store::VirtualPurchaseFail{3}, 2);
    EXPECT_FALSE(popup->IsBusy());
    EXPECT_FALSE(popup->IsClosing());
}

TEST_F(EndLevelPopup, CloseOrBackGivesTheLevelUpOnceAfterItsClip)
{
    for (const bool back : {false, true})
    {
        SCOPED_TRACE(back ? "back key" : "close button");
        // Drops the messages of the earlier round, since each round expects exactly one give-up.
        app->Clear();
        Logic* popup = OpenEndLevel(EndLevel(3, 0, 0, 100, 0));
        ASSERT_NE(popup, nullptr);
        // Either way is pressed twice in a row, and a single give-up may come of it.
        if (back)
        {
            BackKey();
            BackKey();
        }
        else
        {
            Release(popup, popup->GetCloseButton());
            Release(popup, popup->GetCloseButton());
        }
        // The popup is still on its way out here, so a message counted at this point would have
        // been sent by the press itself.
        EXPECT_EQ(app->Count<Game::Messages::LevelManager::PlayerDecidedToLoose>(), 0) << "not before \"OnDisappear\"";
        RunUntilClosed();
        RunSeconds(0.3f);
        ASSERT_EQ(app->Count<Game::Messages::LevelManager::PlayerDecidedToLoose>(), 1);
        // The give-up carries the end reason that the popup was opened with, 0 in this test.
        EXPECT_EQ(app->Last<Game::Messages::LevelManager::PlayerDecidedToLoose>().endReason, 0);
        EXPECT_EQ(app->Count<GB::BonusCollectedAnimationComplete>(), 0);
        // An empty stack does not yet mean that the logic is unloaded, so the next round waits for
        // that as well.
        TicksUntil([] { return Loaded<Logic>() == 0; }, 60);
    }
}

TEST_F(EndLevelPopup, EachOfferBuysItsOwnPackageAndTheMissedTargetAsksTheBoardForTheObjects)
{
    struct SCase
    {
        int reason;
        Game::DataModel::EGameModeType mode;
        int package;
        int gui;
        const char* booster;
    };
    // Reasons 2 and 6 sell package 3 whatever the mode. For reason 3 the mode decides: collect
    // sells package 5 and rescue package 4, each with its own gui value.
    const SCase cases[] = {
        {2, Game::DataModel::GAMEMODE_TOTEM, 3, 25, "booster_5_moves"},
        {6, Game::DataModel::GAMEMODE_SCORE, 3, 25, "booster_5_moves"},
        {3, Game::DataModel::GAMEMODE_COLLECT, 5, 10000, "booster_toys"},
        {3, Game::DataModel::GAMEMODE_RESCUE, 4, 10001, "booster_fireflies"},
    };
    store.registered = true;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.booster + std::to_string(c.package));
        app->Clear();
        Level(c.mode, 6);
        const int offered = c.reason == 3 ? c.package : 3;
        // 2 of 6 objects and 100 of 900 points leave the goals unmet. GATE_RIGHT goes into every
        // case, but it is checked only where the missed target must pass it on as gateSide.
        Logic* popup = OpenEndLevel(EndLevel(3, c.reason, c.mode, 100, 2, offered, Game::DataModel::GATE_RIGHT));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(Shown(popup, c.booster));
        // The price sits at the package number minus 3: package 5 reads 3900 and prints "39",
        // package 4 prints "29" and package 3 "19".
        EXPECT_EQ(Printed(popup, "default_price"), std::to_string(store.prices[offered - 3] / 100));
        Continue(popup);
        ASSERT_EQ(app->Count<Store::PurchaseBooster>(), 1);
        EXPECT_EQ(app->Last<Store::PurchaseBooster>().productPackage, c.package);
        EXPECT_EQ(static_cast<int>(app->Last<Store::PurchaseBooster>().gui), c.gui);
        EXPECT_EQ(static_cast<int>(app->Last<Store::PurchaseBooster>().element), 43);
        Send(Store::VirtualPurchaseSuccess{c.package}, 1);
        RunUntilClosed();
        RunSeconds(0.3f);
        EXPECT_EQ(app->Count<Game::Messages::LevelManager::PlayerDecidedToLoose>(), 0);
        EXPECT_EQ(app->Count<Game::Messages::StartLevelPopup::DisableBoosterButtons>(), 1);
        // After a missed target the board is told to collect the remaining objects, and the bonus
        // message of the extra moves must stay out; sending both would reward one purchase twice.
        if (c.reason == 3)
        {
            ASSERT_EQ(app->Count<GB::CollectMissingCollectables>(), 1);
            EXPECT_EQ(app->Last<GB::CollectMissingCollectables>().gateSide, Game::DataModel::GATE_RIGHT);
            EXPECT_EQ(app->Count<GB::BonusCollectedAnimationComplete>(), 0);
        }
        else
        {
            EXPECT_EQ(app->Count<GB::BonusCollectedAnimationComplete>(), 1);
        }
        TicksUntil([] { return Loaded<Logic>() == 0; }, 60);
    }
}

TEST_F(EndLevelPopup, TheMissedTargetOutsideCollectAndRescueOffersNothing)
{
    Level(Game::DataModel::GAMEMODE_TOTEM, 4);
    // Reason 3 picks the missed-target logic and package 5 comes in with the parameters, but the
    // totem mode has neither toys nor fireflies to sell.
    Logic* popup = OpenEndLevel(EndLevel(3, 3, 3, 100, 1, 5));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup, "booster_toys"));
    EXPECT_FALSE(Shown(popup, "booster_fireflies"));
    EXPECT_EQ(Printed(popup, "fireflies_text"), "");
    Continue(popup, 2);
    EXPECT_EQ(app->Count<Store::PurchaseBooster>(), 0);
    // The press must be dropped without going busy, because no purchase went out whose answer
    // could end that state. The connection fake is at its default, with which other tests do buy,
    // so it is the missing offer that stops the press.
    EXPECT_FALSE(popup->IsBusy());
}

// MissingText is static and gets its figures as arguments, so this test needs neither the fixture
// nor an open popup.
TEST(PlayOnSoCloseTexts, WhatIsMissingByMode)
{
    // The expected figure comes from the same formatter as the game's text, so the test does not
    // depend on how that formatter writes a number.
    const std::string grouped50 = Engine::Common::ConvertNumberToStringWithThousandSeparators(50).GetText();
    struct SCase
    {
        int mode;
        // All four are unsigned: 5 - 7 would come out as 4294967294 with a 32-bit int, which is
        // why the last case expects "0".
        unsigned int target, score, requirement, collected;
        const char* key;
        std::string parameter;
    };
    // For objects, the number missing picks the key: 5 - 4 takes the singular, 5 - 2 the plural
    // with "3". For the score, 900 - 899 keeps the plural key with "1", while a target of 1 takes
    // the singular. The rescue singular carries its figure; the collect and totem singulars pass
    // an empty parameter.
    const SCase cases[] = {
        {0, 900, 850, 0, 0, "failpopup_so_close_score", grouped50},
        {0, 900, 899, 0, 0, "failpopup_so_close_score", "1"},
        {0, 1, 0, 0, 0, "failpopup_so_close_score_singular", ""},
        {1, 0, 0, 5, 4, "failpopup_so_close_collect_singular", ""},
        {1, 0, 0, 5, 2, "failpopup_so_close_collect", "3"},
        {2, 0, 0, 5, 4, "failpopup_so_close_rescue_singular", "1"},
        {2, 0, 0, 5, 2, "failpopup_so_close_rescue", "3"},
        {3, 0, 0, 5, 4, "failpopup_so_close_totem_singular", ""},
        {3, 0, 0, 5, 2, "failpopup_so_close_totem", "3"},
        // More than the requirement: nothing missing, never a wrapped figure.
        {2, 0, 0, 5, 7, "failpopup_so_close_rescue_singular", "0"},
    };
    for (const SCase& c : cases)
    {
        const PlayOnSoCloseLogic::SMissingText text =
            PlayOnSoCloseLogic::MissingText(c.mode, c.target, c.score, c.requirement, c.collected);
        ASSERT_NE(text.key, nullptr);
        EXPECT_STREQ(text.key, c.key) << c.mode << " " << c.collected;
        EXPECT_EQ(text.parameter, c.parameter) << c.key;
    }
    // A mode outside 0 to 3 has no text. The null key says so, and a caller has to check it before
    // using the key.
    EXPECT_EQ(PlayOnSoCloseLogic::MissingText(7, 900, 0, 5, 0).key, nullptr);
}

TEST_F(EndLevelPopup, PlayOnSoCloseShowsWhatIsMissing)
{
    // The same figures as the first row of the table above, 850 of 900 points, now followed
    // through the popup to the printed text with its 50.
    Level(Game::DataModel::GAMEMODE_SCORE, 0, 900);
    Logic* popup = OpenEndLevel(EndLevel(3, 6, 0, 850, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Printed(popup, "without_moves"), "So close!");
    EXPECT_EQ(Printed(popup, "fail_description_text"),
              "Only " + std::string(Engine::Common::ConvertNumberToStringWithThousandSeparators(50).GetText()) +
                  " points to go");
    // The offer line is the one of the default popup; the heading and the reason above it are what
    // differ.
    EXPECT_EQ(Printed(popup, "description_text"), "Get 5 more moves and play on");
}
