// The store entity over the application's real message system: the purchases it starts, the popups
// and answers of their results and the goods each product grants, with recording fakes in the
// service slots.

#include "GameFlowHarness.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "datamodel/BoosterConstants.h"
#include "entities/store/IStoreEntity.h"
#include "entities/store/StoreComponentLogic.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/StoreMessages.h"

#include <map>

namespace
{
using namespace GameFlowTest;
using Game::Messages::SceneDirector::ClosePopup;
using Game::Messages::SceneDirector::OpenPopup;
namespace Store = Game::Messages::Store;
namespace Backend = Orvask::Backend::Messages;

// Records what the store entity registers and asks for and sends no result of its own. A test
// posts the result through GoldResult or Answer, so it decides when, and whether, a purchase ends.
class RecordingStore : public FakeStore
{
public:
    void RefreshBalance(unsigned long) override { ++refreshes; }
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct& product) override
    {
        // Keyed by product type, so registering a type again replaces its entry and the map's size
        // is the number of different types.
        products[product.mProductType] = product.mItemType;
    }
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage& package) override
    {
        packageNumbers[package.mPackageType] = package.mPackageNumber;
    }
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster& booster) override
    {
        boosters.push_back(booster);
        // The returned value ends up in BoosterTypes::BOOSTER_AVAILABILITY, which the catalogue
        // test reads back for each booster.
        return booster.mGameBoosterId != 9; // the store does not sell the earthquake
    }
    void RefreshProductList(unsigned long) override {}
    void GetGameProductPackage(int package, BrantisBackend::Model::GameProductPackage& out) override
    {
        // A package that was not offered leaves out as the caller passed it. The unknown package
        // case relies on this: there are then no products to grant.
        const auto found = packages.find(package);
        if (found != packages.end())
        {
            out = found->second;
        }
    }
    void PurchaseGameProductPackage(int package, const char*, unsigned long entity) override
    {
        bought.push_back(package);
        // The id given with the purchase is kept so that a test can check that results are
        // addressed to the store entity itself.
        receiver = entity;
    }
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long entity) override
    {
        // Counted before the outcome is known, so a refused purchase still shows that the platform
        // was asked.
        ++platformPurchases;
        receiver = entity;
        return platformStarts;
    }
    // A package that holds one product of its own type.
    void Offer(int type)
    {
        BrantisBackend::Model::GameProductPackage package;
        package.mPackageType = type;
        BrantisBackend::Model::GameProduct product;
        // Package and product share one number, so after Offer(6) a GoldResult(0, 6) leads to the
        // grant of product type 6 and a test row needs a single number for both.
        product.mProductType = type;
        package.mProducts.PushBack(product);
        packages[type] = package;
    }

    // Product type to item type, as registered.
    std::map<int, int> products;
    // Package type to package number, as registered.
    std::map<int, int> packageNumbers;
    std::vector<BrantisBackend::Model::GameBooster> boosters;
    // The packages the store can describe, empty until a test calls Offer. Purchases do not
    // consult it, so a package can be bought without having been offered.
    std::map<int, BrantisBackend::Model::GameProductPackage> packages;
    // Packages bought with gold, in order of the requests. Platform purchases are only counted, in
    // platformPurchases.
    std::vector<int> bought;
    unsigned long receiver = 0;
    int platformPurchases = 0;
    // What Purchase reports back: true when the platform purchase has begun and a result is to be
    // awaited.
    bool platformStarts = true;
    int refreshes = 0;
};

// Holds the lock id the entity can ask for and lists the ids for which slots were purchased.
class FakeCollaboration : public Orvask::Backend::ICollaborationServiceProxy
{
public:
    int GetCurrentCollaborationLockId() const override { return lock; }
    void PurchaseSlots(int id) override { purchased.push_back(id); }
    int lock = 0;
    std::vector<int> purchased;
};

// Runs one store entity in a headless application. Requests go in through Send on the
// application's messages, results through Answer on the entity's own, and effects are read from
// the recorder, the fakes and the logic component's busy state.
class StoreEntityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both managers are in place before the application and the entity are created, and they
        // outlive the entity in TearDown.
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::Inject(
            new Engine::Framework::EntityManager());
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        recorder = std::make_unique<Recorder>(application->GetMessageManager());
        recorder->Watch<OpenPopup>("OpenPopup");
        recorder->Watch<ClosePopup>("ClosePopup");
        recorder->Watch<Store::VirtualPurchaseSuccess>("VirtualPurchaseSuccess");
        recorder->Watch<Store::VirtualPurchaseFail>("VirtualPurchaseFail");
        recorder->Watch<Game::Messages::GameBoard::AddLevelExtraMoves>("AddLevelExtraMoves");
        recorder->Watch<Game::Messages::GameBoard::AddEndLevelExtraMoves>("AddEndLevelExtraMoves");
        entity = IStoreEntity::Create(3, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        // Whatever creating the entity sets off is delivered and then dropped from the recorder,
        // so each test starts from an empty record. The fakes are not cleared: the catalogue
        // registered by now stays readable in store.
        Deliver();
        recorder->Clear();
    }

    void TearDown() override
    {
        // The recorder was built on the application's message manager, so it goes before the
        // application. The entity handle is let go while the managers still exist, and these are
        // destroyed in the reverse order of their injection.
        recorder.reset();
        entity = Engine::Framework::IEntity();
        Engine::Common::Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Engine::Common::Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
        application.reset();
    }

    void Deliver() { HeadlessStrategy::Deliver(*application); }
    // Emits and delivers in one step, so the expectations after a Send already see its effects.
    template <typename M> void Send(const M& message)
    {
        application->GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // A result as the store service sends it: into the store entity's own queue.
    template <typename M> void Answer(const M& message)
    {
        entity.GetMessageManager().EmitMessage(0, message);
        Deliver();
    }
    // Ends a purchase made with gold. In these tests result 0 is success, while 1 and 4 are
    // failures that open different popups; the reason text is the same for all of them.
    void GoldResult(int result, int package)
    {
        Answer(Backend::GamePurchaseResult{result, package, CString("why")});
    }
    // Searches the entity's components by type, as the busy state is read from the logic component
    // and not from a message. Null when the entity has no such component.
    StoreComponentLogic* Logic() const
    {
        for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<StoreComponentLogic*>(component.GetImplementation()))
            {
                return found;
            }
        }
        return nullptr;
    }
    // The popups opened since the recorder was last cleared, oldest first, so {37, 39} means that
    // the waiting popup came before the result's popup.
    std::vector<int> Popups() const
    {
        std::vector<int> states;
        for (const OpenPopup& popup : recorder->All<OpenPopup>())
        {
            states.push_back(static_cast<int>(popup.popup));
        }
        return states;
    }

    // The fakes are declared before the slots that point to them. Members are destroyed in reverse
    // order, so each slot goes while its fake still exists.
    RecordingStore store;
    FakeLives lives;
    FakeCollaboration collaboration;
    Installed<Orvask::Backend::IStoreService> storeSlot{&store};
    Installed<Orvask::Backend::ILifeServiceProxy> livesSlot{&lives};
    Installed<Orvask::Backend::ICollaborationServiceProxy> collaborationSlot{&collaboration};
    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    std::unique_ptr<Recorder> recorder;
    Engine::Framework::IEntity entity;
};

TEST_F(StoreEntityTest, RegistersTheCatalogueTheLifeRefillAndTheCollaborationUnlocks)
{
    using namespace Game::BoosterConstants;
    // Fatal on a mismatch, because the loop below indexes the vector.
    ASSERT_EQ(store.boosters.size(), 10u);
    for (int booster = 0; booster < BOOSTER_COUNT; ++booster)
    {
        const BoosterData& row = GetBoosterData(booster);
        // The position in the vector equals the booster's id, so this also checks that the
        // boosters are registered in table order.
        EXPECT_EQ(store.boosters[booster].mGameBoosterId, booster);
        EXPECT_EQ(store.boosters[booster].mGameProductId, row.productType);
        EXPECT_EQ(store.products[row.productType], row.productId);
        EXPECT_EQ(store.packageNumbers[row.productType], row.packageId);
        EXPECT_EQ(BoosterTypes::BOOSTER_AVAILABILITY[booster], booster != 9) << booster;
    }
    // Type 6 is the life refill. Types 11 and 58 are the first and last collaboration unlocks, the
    // two ends of the range that PurchaseRequestsTable works out.
    EXPECT_EQ(store.products[6], 9250);
    EXPECT_EQ(store.packageNumbers[6], 8250);
    EXPECT_EQ(store.products[11], 9350);
    EXPECT_EQ(store.packageNumbers[58], 8397);
    // Types 0 to 10 make 11, and 11 to 58 make 48: three slot counts for each of 16 indices.
    EXPECT_EQ(store.products.size(), 11u + 48u); // product types 0 to 58, none twice
}

TEST_F(StoreEntityTest, APackagePurchaseOpensTheWaitingPopupAndHoldsTheStoreUntilItsResult)
{
    Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(7), Morvane::EGui(4),
                                Morvane::EGuiElement(9)});
    EXPECT_EQ(Popups(), std::vector<int>{37});
    EXPECT_EQ(store.bought, std::vector<int>{7});
    // The result comes back to the id handed over here, which is why Answer emits on the entity's
    // messages.
    EXPECT_EQ(store.receiver, entity.GetId());
    EXPECT_TRUE(Logic()->IsBusy());

    // While busy every request is dropped.
    Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(8), Morvane::EGui(1),
                                Morvane::EGuiElement(0)});
    Send(Store::PurchaseCollaborationUnlock{1, 1});
    Send(Store::PurchaseGold{0});
    EXPECT_EQ(store.bought.size(), 1u);
    EXPECT_EQ(store.platformPurchases, 0);

    // The package is offered only after it was bought, so its contents have to be looked up when
    // the result arrives and not when the purchase starts.
    store.Offer(7);
    GoldResult(0, 7);
    ASSERT_EQ(recorder->Count<ClosePopup>(), 1);
    EXPECT_EQ(recorder->Last<ClosePopup>().filter, SCENE_LAUNCH_POPUP_WAITIG_STORE);
    EXPECT_EQ(recorder->Last<ClosePopup>().count, 1u);
    EXPECT_EQ(recorder->Last<Store::VirtualPurchaseSuccess>().productPackage, 7);
    EXPECT_FALSE(Logic()->IsBusy());

    Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(8), Morvane::EGui(1),
                                Morvane::EGuiElement(0)});
    // Package 8 appears once: the request made during the wait was dropped, not queued for later.
    EXPECT_EQ(store.bought, (std::vector<int>{7, 8}));
}

TEST_F(StoreEntityTest, PurchaseRequestsTable)
{
    // Collaboration unlocks buy slots + 3 * index + 7.
    const struct
    {
        // Row one: 1 + 3 * 1 + 7 = 11. Row two: 3 + 3 * 16 + 7 = 58.
        int slots, index, package;
    } unlocks[] = {{1, 1, 11}, {3, 16, 58}};
    for (const auto& unlock : unlocks)
    {
        Send(Store::PurchaseCollaborationUnlock{unlock.slots, unlock.index});
        EXPECT_EQ(store.bought.back(), unlock.package);
        // A failure is enough to free the store for the next row; without a result the next
        // request would be dropped as busy.
        GoldResult(4, unlock.package);
    }

    // A life refill with full lives does nothing at all; with a life missing it buys package 6.
    store.bought.clear();
    // The unlocks above opened popups of their own, which would otherwise show up in the check for
    // none.
    recorder->Clear();
    Send(Store::PurchaseLifeRefill{});
    EXPECT_TRUE(store.bought.empty());
    EXPECT_TRUE(Popups().empty());
    lives.lives = 4;
    Send(Store::PurchaseLifeRefill{});
    EXPECT_EQ(store.bought, std::vector<int>{6});
    EXPECT_EQ(Popups(), std::vector<int>{37});
}

TEST_F(StoreEntityTest, GoldPackagesWaitOnlyOnceThePlatformPurchaseHasStarted)
{
    // The platform is asked but does not start the purchase. No result will follow, so a waiting
    // popup or a busy store would have nothing to end it.
    store.platformStarts = false;
    Send(Store::PurchaseGold{3});
    EXPECT_EQ(store.platformPurchases, 1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(Logic()->IsBusy());

    // Outside 0..9 nothing is asked of the store.
    Send(Store::PurchaseGold{10});
    Send(Store::PurchaseGold{-1});
    // Still the one call from the refused purchase: 10 and -1 are turned away before the platform
    // is asked.
    EXPECT_EQ(store.platformPurchases, 1);

    store.platformStarts = true;
    // 9 is the last index accepted.
    Send(Store::PurchaseGold{9});
    EXPECT_EQ(Popups(), std::vector<int>{37});
    EXPECT_TRUE(Logic()->IsBusy());

    // A result of a purchase with gold does not end a platform purchase's wait.
    Answer(Backend::PurchaseResult{Morvane::ProductPackageType(0), 0, 0, CString()});
    EXPECT_TRUE(Logic()->IsBusy());
    // The balance has been refreshed once even though the wait goes on.
    EXPECT_EQ(store.refreshes, 1);
}

TEST_F(StoreEntityTest, PlatformResultsOpenSuccessOrFailure)
{
    const struct
    {
        // The third field of the result is 1 here, unlike the 0 in the test before, and so these
        // results do end the wait.
        int result, popup;
    } cases[] = {{0, 39}, {2, 38}};
    for (const auto& row : cases)
    {
        recorder->Clear();
        Send(Store::PurchaseGold{0});
        Answer(Backend::PurchaseResult{Morvane::ProductPackageType(0), row.result, 1, CString()});
        EXPECT_EQ(Popups(), (std::vector<int>{37, row.popup}));
        EXPECT_TRUE(recorder->Last<OpenPopup>().hideCurrent);
        EXPECT_EQ(recorder->Count<ClosePopup>(), 1);
        // The virtual purchase messages belong to purchases with gold. The sum is 0 only if
        // neither was sent.
        EXPECT_EQ(recorder->Count<Store::VirtualPurchaseSuccess>() +
                      recorder->Count<Store::VirtualPurchaseFail>(),
                  0);
        EXPECT_FALSE(Logic()->IsBusy());
    }
    // One refresh for each row, after success and failure alike; clearing the recorder does not
    // reset this count.
    EXPECT_EQ(store.refreshes, 2);
}

TEST_F(StoreEntityTest, FailedGoldPurchasesOpenTheGoldShopOrNoConnection)
{
    // The values 12 and 33 are picked to be recognised later: they must survive the wait and come
    // out as the gold shop's parameters.
    Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(0), Morvane::EGui(12),
                                Morvane::EGuiElement(33)});
    GoldResult(1, 0);
    EXPECT_EQ(Popups(), (std::vector<int>{37, 36}));
    const OpenPopup& shop = recorder->Last<OpenPopup>();
    EXPECT_TRUE(shop.hideCurrent);
    // Parameters are fetched by type and position, the gui first and the element second. The
    // lookup gives a pointer, so both are checked before they are read.
    const auto* gui = Engine::Common::GetParameter<Morvane::EGui>(shop.parameters, 0);
    const auto* element = Engine::Common::GetParameter<Morvane::EGuiElement>(shop.parameters, 1);
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(gui->mValue, Morvane::EGui(12));
    EXPECT_EQ(element->mValue, Morvane::EGuiElement(33));
    EXPECT_EQ(recorder->Last<Store::VirtualPurchaseFail>().productPackage, 0);

    recorder->Clear();
    Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(0), Morvane::EGui(1),
                                Morvane::EGuiElement(0)});
    // Result 4 leads to a different popup than result 1 and passes no parameters on, but the
    // failure is still answered once.
    GoldResult(4, 0);
    EXPECT_EQ(Popups(), (std::vector<int>{37, 43}));
    EXPECT_TRUE(recorder->Last<OpenPopup>().parameters.empty());
    EXPECT_EQ(recorder->Count<Store::VirtualPurchaseFail>(), 1);

    // An unknown package that succeeds closes the wait and answers nothing.
    recorder->Clear();
    // Package 5 was never offered, so the store has no contents to give for it.
    Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(5), Morvane::EGui(1),
                                Morvane::EGuiElement(0)});
    GoldResult(0, 5);
    EXPECT_EQ(recorder->Count<ClosePopup>(), 1);
    EXPECT_EQ(
        recorder->Count<Store::VirtualPurchaseSuccess>() + recorder->Count<Store::VirtualPurchaseFail>(), 0);
}

TEST_F(StoreEntityTest, GrantingTable)
{
    // An id to be seen as the current collaboration lock, for the row that purchases slots.
    collaboration.lock = 12;
    // product type -> booster amount changes, level moves, end-level moves, lives, lock purchases
    const struct
    {
        int type;
        // Booster and change in amount, in order. {2, 1}, {2, -1} is one booster 2 given and used
        // up at once, with its moves added to the level; {0, 3} is three of booster 0 to keep.
        std::vector<std::pair<int, int>> updates;
        // For the two move columns -1 means that no such message may be sent. For lives and locks
        // 0 means nothing was granted.
        int levelMoves, endMoves, lives, locks;
    } cases[] = {
        {0, {{0, 3}}, -1, -1, 0, 0},
        {8, {{7, 3}}, -1, -1, 0, 0},
        {10, {{9, 1}}, -1, -1, 0, 0},
        {1, {{2, 1}, {2, -1}}, 5, -1, 0, 0},
        {2, {{1, 1}}, 2, -1, 0, 0},
        {3, {{3, 1}, {3, -1}}, -1, 5, 0, 0},
        {4, {{4, 1}, {4, -1}}, -1, -1, 0, 0},
        {6, {}, -1, -1, 5, 0},
        {30, {}, -1, -1, 0, 1},
        {60, {}, -1, -1, 0, 0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.type);
        // The fakes live through the whole table, so what one row granted is removed before the
        // next is compared.
        store.updates.clear();
        lives.added = 0;
        collaboration.purchased.clear();
        recorder->Clear();
        store.Offer(row.type);
        Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(row.type), Morvane::EGui(1),
                                    Morvane::EGuiElement(0)});
        GoldResult(0, row.type);
        EXPECT_EQ(store.updates, row.updates);
        EXPECT_EQ(recorder->Count<Game::Messages::GameBoard::AddLevelExtraMoves>(),
                  row.levelMoves < 0 ? 0 : 1);
        // Last is asked only when a message is expected, as there is none to read otherwise.
        if (row.levelMoves >= 0)
        {
            EXPECT_EQ(recorder->Last<Game::Messages::GameBoard::AddLevelExtraMoves>().moves, row.levelMoves);
        }
        EXPECT_EQ(recorder->Count<Game::Messages::GameBoard::AddEndLevelExtraMoves>(),
                  row.endMoves < 0 ? 0 : 1);
        if (row.endMoves >= 0)
        {
            EXPECT_EQ(recorder->Last<Game::Messages::GameBoard::AddEndLevelExtraMoves>().moves, row.endMoves);
        }
        EXPECT_EQ(lives.added, row.lives);
        EXPECT_EQ(collaboration.purchased.size(), static_cast<size_t>(row.locks));
        // Holds for type 60 as well: a known package whose product grants nothing still counts as
        // a success, unlike the package that could not be found.
        EXPECT_EQ(recorder->Last<Store::VirtualPurchaseSuccess>().productPackage, row.type);
    }
    // Placements pile up over all rows, and the latest must be the one the game reports as
    // current.
    EXPECT_EQ(store.placements.back(), std::string(GameUtils::GetCurrentPlacement()));
}

TEST_F(StoreEntityTest, ALostResultFreesTheStoreByTimeOutOrWhenTheWaitingPopupGoes)
{
    Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(0), Morvane::EGui(1),
                                Morvane::EGuiElement(0)});
    // Another popup closing must not end the wait; only the waiting popup's own closing does.
    Send(Game::Messages::SceneDirector::PopupClosed{SCENE_LAUNCH_POPUP_GOLD_SHOP});
    EXPECT_TRUE(Logic()->IsBusy());
    Send(Game::Messages::SceneDirector::PopupClosed{SCENE_LAUNCH_POPUP_WAITIG_STORE});
    EXPECT_FALSE(Logic()->IsBusy());

    Send(Store::PurchaseBooster{Game::StoreConstants::EProductPackage(0), Morvane::EGui(1),
                                Morvane::EGuiElement(0)});
    // Drops the popups of both purchases, so that any ClosePopup counted below comes from the
    // time-out or after it.
    recorder->Clear();
    // 59 frames of 1.0 leave the store waiting and the 60th frees it, which puts the time-out at
    // 60 on both sides of the limit.
    for (int frame = 0; frame < 59; ++frame)
    {
        HeadlessStrategy::Frame(*application, 1.0f);
    }
    EXPECT_TRUE(Logic()->IsBusy());
    HeadlessStrategy::Frame(*application, 1.0f);
    // Hands over what the last frame emitted, so that the recorder has the ClosePopup before it is
    // counted.
    Deliver();
    EXPECT_FALSE(Logic()->IsBusy());
    ASSERT_EQ(recorder->Count<ClosePopup>(), 1);
    EXPECT_EQ(recorder->Last<ClosePopup>().filter, SCENE_LAUNCH_POPUP_WAITIG_STORE);
    // A result that comes after the time-out closes nothing more.
    GoldResult(4, 0);
    // The recorder was not cleared in between, so a second ClosePopup for the late result would
    // make this 2.
    EXPECT_EQ(recorder->Count<ClosePopup>(), 1);
}
} // namespace
