// The booster buttons as the game makes them (the entity kind's creation function over the game's
// own scene files and textures), with a store of known stock in the store service's slot, driven by
// the messages of their owners, the board, the booster-apply popup, the tutorial and the store. The
// pictures of the button's states are saved under <build>/frames/game_booster_buttons/.
#include "GameScreen.h"
#include "BrantisBackend/Model/GameBooster.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Entity.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "core/CMaterial.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "datamodel/ViewPorts.h"
#include "entities/booster_button/BoosterButtonComponentRender.h"
#include "entities/booster_button/IBoosterButtonEntity.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "standins/OfflineServices.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/MessageRecorder.h"
#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Game::BoosterConstants;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Engine::Framework::IRenderObject;
namespace GB = Game::Messages::GameBoard;
namespace SD = Game::Messages::SceneDirector;
using Button = BoosterButtonComponentRender;

// A store that knows the boosters given stock (package 8000 + booster) and takes one away on a use.
class StockStore : public Orvask::Backend::IStoreService
{
public:
    // The registrations, refreshes and purchases do nothing here, so the stock changes only
    // through the test's own writes to the map and through UpdateGameBoosterAmount.
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long) override {}
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return true; }
    // An id missing from the stock leaves the record as the caller passed it in. The lookup uses
    // find, not the index operator, because a mere query must not turn an unknown booster into a
    // known one with none held; the tap table treats the two cases differently.
    void GetGameBooster(int id, BrantisBackend::Model::GameBooster& record) override
    {
        const auto found = stock.find(id);
        if (found == stock.end())
        {
            return;
        }
        record.mGameBoosterId = id;
        // The product id differs from the package id of the same booster, so a button that mixed
        // them up would fail the checks on the package.
        record.mGameProductId = 9000 + id;
        record.mGameProductPackageId = Package(id);
        record.mAmount = found->second;
        record.mUnlocked = true;
    }
    void RefreshProductList(unsigned long) override {}
    void GetGameProductPackage(int, BrantisBackend::Model::GameProductPackage&) override {}
    void UpdateGameBoosterAmount(int id, int delta, const char*, const char*) override
    {
        // Each call is logged before the stock is looked at, so a use that takes nothing, for an
        // unknown or empty booster, still counts in uses.
        uses.push_back({id, delta});
        auto found = stock.find(id);
        // A use needs at least one held: 1 with a delta of -1 becomes 0, while 0 stays 0.
        // Additions to a known booster always go through.
        if (found != stock.end() && (delta > 0 || found->second >= 1))
        {
            found->second += delta;
        }
    }
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }

    // Static, so that a test can name a package in a purchase message or an expectation without
    // asking a store.
    static int Package(int booster) { return 8000 + booster; }

    // Booster id to amount held. A key with 0 means known but none held; no key means unknown to
    // the store.
    std::map<int, long long> stock;
    // Booster id and delta of each call, in call order.
    std::vector<std::pair<int, int>> uses;
};

using StoreSlot = Engine::Common::Singleton<Orvask::Backend::IStoreService*>;

// Each test gets its own store in the singleton slot and a recorder on the application's messages.
// Make keeps each entity it creates so that TearDown can destroy it, and the helpers read the
// button through its scene objects, as a player would see it.
class BoosterButtonTest : public GameAssets::CGameScreen
{
protected:
    BoosterButtonTest() : CGameScreen("booster_buttons") {}

    void SetUp() override
    {
        CGameScreen::SetUp();
        // A fatal failure or a skip in the base set-up only returns from that function, so it has
        // to be looked for here before the app is used.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kHUDViewPort});
        // The slot holds the address of a fixture member. It is filled before a button exists,
        // since buttons look up their stock there.
        ASSERT_TRUE(StoreSlot::Inject(&store));
        // The watches start before the buttons are made, because a button asks for reachability on
        // its own after creation and the first test counts those requests.
        app = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
        app->Watch<GB::BoosterActivationApproval>("Approval");
        app->Watch<Game::Messages::BoosterSelected>("Selected");
        app->Watch<GB::AddLevelExtraMoves>("ExtraMoves");
        app->Watch<SD::OpenPopup>("OpenPopup");
        app->Watch<Game::Messages::Backend::GetCurrentNetworkReachabilityStateRequest>("ReachabilityRequest");
    }
    void TearDown() override
    {
        // The buttons go first and get a frame while the store is still in its slot.
        for (IEntity& entity : entities)
        {
            entity.Destroy();
        }
        entities.clear();
        // TearDown also runs after a failed or skipped SetUp, when there may be no host to tick.
        if (host)
        {
            Tick();
        }
        // The recorder was made from the app's message manager, so it is dropped before the base
        // class tears the app down.
        app.reset();
        // The slot is emptied by hand rather than destroyed, as the store is a member of the
        // fixture. A pointer left behind would dangle in the next test.
        Engine::Common::Internal::SingletonHolder<Orvask::Backend::IStoreService*>::ms_instance = nullptr;
        CGameScreen::TearDown();
    }

    // A new button of the variant, shown and set up for the booster, at a place on the screen.
    Button* Make(int variant, EBooster booster, float x = 200.0f, float y = 200.0f, bool reachable = true)
    {
        // The variant travels as the only creation parameter. kHudVariant gives the in-level look,
        // and 0 the popup's look with the rope ring.
        Engine::Common::GenericParameters parameters;
        parameters.push_back(Engine::Common::MakeGenericParameter<int>(variant));
        IEntity entity = IBoosterButtonEntity::Create(0, IEntity(), parameters);
        // Callers get null when the creation fails, which is why the tests assert on the result
        // before they use it.
        if (!entity.IsAlive())
        {
            return nullptr;
        }
        entities.push_back(entity);
        entity.SetPosition(Math::CVector3f(x, y, 10.0f));
        Tick();
        // This plays the backend's part on the entity's own manager. It is sent before the setup,
        // so with reachable false the button knows it is offline before it gets its booster.
        entity.GetMessageManager().EmitMessage(
            0, Game::Messages::Backend::GetCurrentNetworkReachabilityStateResponse{reachable});
        SetUpButton(entity, booster);
        entity.SetVisible(true);
        Tick();
        return Of(entity);
    }
    void SetUpButton(IEntity entity, EBooster booster, bool selected = false)
    {
        // The setup goes to this entity alone. It may be sent again to the same button, which then
        // changes its booster; the tick lets callers check the new state on return.
        entity.GetMessageManager().EmitMessage(
            0, Game::Messages::BoosterButtonSetup{selected, Game::ViewPorts::kHUDViewPort, booster});
        Tick();
    }
    static Button* Of(const IEntity& entity) { return GameAssets::FindComponent<Button>(entity); }
    // A tap as the press area reports it.
    void Tap(Button* button)
    {
        // No pointer input or hit test is involved: the release message is put on the owner's
        // manager with the press area's id both as sender and in the body. The button therefore
        // needs a live press area, which one set up for BOOSTER_NONE lacks.
        IEntity entity = button->GetOwnerEntity();
        entity.GetMessageManager().EmitMessage(
            button->GetPressArea().GetId(),
            Orvask::Messages::ButtonReleasedMessage{button->GetPressArea().GetId()});
        Tick();
    }
    // Frames of a sixtieth of a second.
    void Frames(int count) { Ticks(count); }
    // Null when the button's scene has no object of that name, as with the rope ring in the HUD
    // variant.
    static SharedPtr<IRenderObject> Object(Button* button, const char* name)
    {
        return GameAssets::FindObject(button->GetRenderables(), name);
    }
    // False for a hidden object and for a missing one alike. Where absence itself is the point,
    // compare Object with null instead.
    static bool Shown(Button* button, const char* name)
    {
        const SharedPtr<IRenderObject> object = Object(button, name);
        return object != nullptr && object->IsVisible();
    }
    // This is the printed text, not the store's amount. The two can differ: a tutorial's free use
    // prints 1 over a stock of 0.
    static std::string Count(Button* button) { return GameAssets::PrintedText(Object(button, "text_numboosters")); }
    // Whether the icon draws the texture of that name.
    static bool Draws(Button* button, const char* texture)
    {
        // The first texture of the icon's material is compared with the one the resource manager
        // returns for the name. A missing object, material, texture list or manager gives false
        // instead of a crash.
        const CMaterial* material = GameAssets::Material(Object(button, "booster_button"));
        if (material == nullptr || material->mTextures.IsEmpty() ||
            Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance == nullptr)
        {
            return false;
        }
        return material->mTextures[0].mTexture ==
               Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance->GetTexture(texture);
    }

    // Its address sits in the singleton slot, so it has to outlive the buttons.
    StockStore store;
    std::unique_ptr<TestSupport::MessageRecorder> app;
    std::vector<IEntity> entities;
};

TEST_F(BoosterButtonTest, CreatedByKindWithTheVariantsSceneAsksForReachability)
{
    // The colour bomb is left out of the stock on purpose: its icon must be right even for a
    // booster the store does not know.
    store.stock = {{BOOSTER_PREGAME_EXTRA_MOVES, 1}};
    Button* hud = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_COLOR_BOMB);
    Button* popup = Make(0, BOOSTER_PREGAME_EXTRA_MOVES);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(hud->GetViewPort(), Game::ViewPorts::kHUDViewPort);
    // The rope ring is in the popup's scene only, shown for the booster whose row asks for it.
    EXPECT_EQ(Object(hud, "noose_group"), nullptr);
    EXPECT_TRUE(Shown(popup, "noose_group"));
    EXPECT_TRUE(Draws(hud, "tex/hud/booster_color_bomb.png"));
    EXPECT_TRUE(Draws(popup, "tex/common/booster_2.png"));
    // Each button asked once, as its own entity, so the backend answers into it.
    const auto& senders = app->Senders<Game::Messages::Backend::GetCurrentNetworkReachabilityStateRequest>();
    // Asserted, because the two entries are indexed next. They follow the order in which the
    // buttons were made.
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_EQ(senders[0], hud->GetOwnerEntityId());
    EXPECT_EQ(senders[1], popup->GetOwnerEntityId());
    EXPECT_TRUE(hud->IsReachable());
    // Reachability arrives in two ways: as an answer on the button's own manager, and as a change
    // notice that names no button. The answer sets it to false here and the notice sets it back to
    // true.
    hud->GetOwnerEntity().GetMessageManager().EmitMessage(
        0, Game::Messages::Backend::GetCurrentNetworkReachabilityStateResponse{false});
    Tick();
    EXPECT_FALSE(hud->IsReachable());
    Send(Engine::Framework::Messages::NetworkReachabilityStateChanged{true});
    EXPECT_TRUE(hud->IsReachable());
}

// Each row makes a fresh button, taps it once and compares everything the tap may cause: a request
// to the board, a use in the store, extra moves or a popup.
TEST_F(BoosterButtonTest, TapTableOverStockReachabilityAndKind)
{
    struct Case
    {
        const char* what;
        EBooster booster;
        // When false, the booster gets no key in the stock at all. Its held value must then be 0,
        // as the icon checks still read it.
        bool known;
        long long held;
        bool reachable;
        int approvals;     // BoosterActivationApproval {booster, true, false}
        int uses;          // UpdateGameBoosterAmount(booster, -1)
        int extraMoves;    // AddLevelExtraMoves of 5
        ESceneState popup; // SCENE_NONE: no popup
    };
    const Case cases[] = {
        {"held, aimed before use: selection asked", BOOSTER_DYNAMITE, true, 2, true, 1, 0, 0, SCENE_NONE},
        {"held extra moves: spent at once", BOOSTER_INGAME_EXTRA_MOVES, true, 3, true, 0, 1, 1, SCENE_NONE},
        {"none held: buy", BOOSTER_FOUR_WAY_LINE_BLAST, true, 0, true, 0, 0, 0,
         SCENE_LAUNCH_POPUP_BUY_BOOSTER},
        {"none held, offline: no connection", BOOSTER_COLOR_BOMB, true, 0, false, 0, 0, 0,
         SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE},
        {"unknown to the store: nothing", BOOSTER_COLOR_BOMB, false, 0, true, 0, 0, 0, SCENE_NONE},
        {"unknown to the store, offline: no connection", BOOSTER_COLOR_BOMB, false, 0, false, 0, 0, 0,
         SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        // Stock and uses start empty for each row. Buttons of earlier rows stay alive until
        // TearDown, but a tap travels on its own button's manager and does not reach them.
        store.stock.clear();
        store.uses.clear();
        if (row.known)
        {
            // The key is written even for 0, which makes the booster known with none held.
            store.stock[row.booster] = row.held;
        }
        Button* button = Make(IBoosterButtonEntity::kHudVariant, row.booster, 200.0f, 200.0f, row.reachable);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetPressArea().IsAlive());
        // Exactly one of the two marks shows. A booster unknown to the store counts as none held
        // and gets the plus sign as well.
        EXPECT_EQ(Shown(button, "icon_plus"), row.held == 0);
        EXPECT_EQ(Shown(button, "icon_circle"), row.held > 0);
        // Cleared after the button is made, so the counts below belong to the tap alone.
        app->Clear();
        Tap(button);
        EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), row.approvals);
        if (row.approvals > 0)
        {
            const auto& approval = app->Last<GB::BoosterActivationApproval>();
            EXPECT_EQ(approval.booster, row.booster);
            EXPECT_TRUE(approval.active);
            EXPECT_FALSE(approval.fromOrb);
            EXPECT_FALSE(button->IsSelected()) << "selected only once the board grants it";
            // The approval is sent under the component's id, whereas the extra moves below are
            // sent under the owner entity's id.
            EXPECT_EQ(app->Senders<GB::BoosterActivationApproval>()[0], button->GetId());
        }
        EXPECT_EQ(static_cast<int>(store.uses.size()), row.uses);
        EXPECT_EQ(app->Count<GB::AddLevelExtraMoves>(), row.extraMoves);
        if (row.extraMoves > 0)
        {
            EXPECT_EQ(app->Last<GB::AddLevelExtraMoves>().moves, 5);
            EXPECT_EQ(app->Senders<GB::AddLevelExtraMoves>()[0], button->GetOwnerEntityId());
            // With 3 held, the use of -1 leaves 2 in the store, and the button must print "2"
            // without a new setup.
            EXPECT_EQ(store.stock[row.booster], row.held - 1);
            EXPECT_EQ(Count(button), std::to_string(row.held - 1));
            EXPECT_TRUE(Object(button, "booster_button")->IsPlaying(StringId("NewBooster")));
        }
        // Asserted, so that the last popup is read below only when there is one.
        ASSERT_EQ(app->Count<SD::OpenPopup>(), row.popup == SCENE_NONE ? 0 : 1);
        if (row.popup == SCENE_LAUNCH_POPUP_BUY_BOOSTER)
        {
            const SD::OpenPopup& popup = app->Last<SD::OpenPopup>();
            EXPECT_EQ(popup.popup, SCENE_LAUNCH_POPUP_BUY_BOOSTER);
            EXPECT_TRUE(popup.hideCurrent);
            // The parameters are read by position: the booster, its package, then the scene to go
            // back to. For a booster with id n the package is 8000 + n.
            ASSERT_EQ(popup.parameters.size(), 3u);
            const auto* booster = Engine::Common::GetParameter<EBooster>(popup.parameters, 0);
            const auto* package = Engine::Common::GetParameter<int>(popup.parameters, 1);
            const auto* back = Engine::Common::GetParameter<ESceneState>(popup.parameters, 2);
            // The lookups return pointers, so they are checked before the values are read.
            ASSERT_TRUE(booster != nullptr && package != nullptr && back != nullptr);
            EXPECT_EQ(booster->mValue, row.booster);
            EXPECT_EQ(package->mValue, StockStore::Package(row.booster));
            EXPECT_EQ(back->mValue, SCENE_LAUNCH_POPUP_START_LEVEL);
        }
        else if (row.popup == SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE)
        {
            // Unlike the buy popup, this one leaves the current popup in place and carries no
            // parameters.
            EXPECT_FALSE(app->Last<SD::OpenPopup>().hideCurrent);
            EXPECT_TRUE(app->Last<SD::OpenPopup>().parameters.empty());
        }
    }
}

TEST_F(BoosterButtonTest, SelectionFollowsTheBoardAndOnlyItsOwnBooster)
{
    store.stock = {{BOOSTER_FOUR_WAY_LINE_BLAST, 2}};
    Button* button = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_FOUR_WAY_LINE_BLAST);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Count(button), "2");
    // The tap only asks; the button turns selected when the board's answer for the same booster
    // comes in below.
    Tap(button);
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 1);
    // The start-level popup grants its own boosters (1, 6, 9); an in-level button never takes those.
    Send(GB::BoosterActivated{BOOSTER_FASTER_ORB, true, false});
    EXPECT_FALSE(button->IsSelected());
    Send(GB::BoosterActivated{BOOSTER_FOUR_WAY_LINE_BLAST, true, false});
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(Shown(button, "green_check"));
    // The check mark takes the place of the count, and the count comes back on deselection.
    EXPECT_FALSE(Shown(button, "text_numboosters"));
    // A second tap deselects at once, without asking.
    app->Clear();
    Tap(button);
    EXPECT_FALSE(button->IsSelected());
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 0);
    // The deselection is announced by BoosterSelected with its flag false, and exactly once.
    ASSERT_EQ(app->Count<Game::Messages::BoosterSelected>(), 1);
    EXPECT_FALSE(app->Last<Game::Messages::BoosterSelected>().selected);
    EXPECT_FALSE(Shown(button, "green_check"));
    EXPECT_TRUE(Shown(button, "text_numboosters"));
    // The board's refusal deselects as well.
    Send(GB::BoosterActivated{BOOSTER_FOUR_WAY_LINE_BLAST, true, false});
    EXPECT_TRUE(button->IsSelected());
    Send(GB::BoosterActivated{BOOSTER_FOUR_WAY_LINE_BLAST, false, false});
    EXPECT_FALSE(button->IsSelected());
    // Selecting and deselecting never touch the stock. It takes an accepted choice in the
    // booster-apply popup to spend one.
    EXPECT_TRUE(store.uses.empty());
}

TEST_F(BoosterButtonTest, AnAcceptedUseSpendsOneUnlessFreeOrFromTheOrb)
{
    // Both buttons hear the messages sent below, so each one also has to ignore what is meant for
    // the other.
    store.stock = {{BOOSTER_COLOR_BOMB, 2}, {BOOSTER_DYNAMITE, 0}};
    Button* bomb = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_COLOR_BOMB, 200.0f);
    Button* dynamite = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_DYNAMITE, 320.0f);
    ASSERT_TRUE(bomb != nullptr && dynamite != nullptr);

    // A choice for a booster that is not selected changes nothing.
    Send(Game::Messages::ChoiceOnBoosterApplyPopup{BOOSTER_COLOR_BOMB, true, false});
    EXPECT_TRUE(store.uses.empty());

    // Each round selects first, since a choice counts for a selected button only. In the choice
    // message the first flag is the acceptance and the second tells that the orb supplied the
    // booster. The bomb's stock runs 2, 1, 1, 1 over the three rounds.
    Send(GB::BoosterActivated{BOOSTER_COLOR_BOMB, true, false});
    Send(Game::Messages::ChoiceOnBoosterApplyPopup{BOOSTER_COLOR_BOMB, true, false});
    EXPECT_EQ(store.stock[BOOSTER_COLOR_BOMB], 1);
    EXPECT_EQ(Count(bomb), "1");
    EXPECT_FALSE(bomb->IsSelected());

    // The orb released one of the same kind: the stock stays, the button still lets go.
    Send(GB::BoosterActivated{BOOSTER_COLOR_BOMB, true, false});
    Send(Game::Messages::ChoiceOnBoosterApplyPopup{BOOSTER_COLOR_BOMB, true, true});
    EXPECT_EQ(store.stock[BOOSTER_COLOR_BOMB], 1);
    EXPECT_FALSE(bomb->IsSelected());

    // A refusal spends nothing.
    Send(GB::BoosterActivated{BOOSTER_COLOR_BOMB, true, false});
    Send(Game::Messages::ChoiceOnBoosterApplyPopup{BOOSTER_COLOR_BOMB, false, false});
    EXPECT_EQ(store.stock[BOOSTER_COLOR_BOMB], 1);
    EXPECT_FALSE(bomb->IsSelected());

    // The tutorial's free use: none held shows 1 and selects; the accepted use leaves the stock at 0
    // and the plus sign back.
    EXPECT_TRUE(Shown(dynamite, "icon_plus"));
    // The allowance belongs to the button and not to the store, whose stock for the dynamite stays
    // 0 throughout.
    Send(Game::Messages::Tutorial::BoosterAllow{BOOSTER_DYNAMITE});
    EXPECT_EQ(dynamite->GetTutorialAllowance(), 1);
    EXPECT_EQ(Count(dynamite), "1");
    EXPECT_FALSE(Shown(dynamite, "icon_plus"));
    app->Clear();
    Tap(dynamite);
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 1);
    // Without the allowance, a tap with none held and the network reachable would open the buy
    // popup.
    EXPECT_EQ(app->Count<SD::OpenPopup>(), 0);
    Send(GB::BoosterActivated{BOOSTER_DYNAMITE, true, false});
    Send(Game::Messages::ChoiceOnBoosterApplyPopup{BOOSTER_DYNAMITE, true, false});
    EXPECT_EQ(store.stock[BOOSTER_DYNAMITE], 0);
    // The accepted use takes the allowance instead of the stock. With both at 0 the button is back
    // to offering a purchase.
    EXPECT_EQ(dynamite->GetTutorialAllowance(), 0);
    EXPECT_TRUE(Shown(dynamite, "icon_plus"));
    // The store logs even a use it turns down, so a size of 1 proves that the orb, the refusal and
    // the free use made no call at all, not just that the amounts came out right.
    EXPECT_EQ(store.uses.size(), 1u) << "only the colour bomb's first use was spent";
}

TEST_F(BoosterButtonTest, TapsWaitASecondAfterTheTutorialOpensAndWhileDisabled)
{
    store.stock = {{BOOSTER_DYNAMITE, 1}};
    Button* button = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_DYNAMITE);
    ASSERT_NE(button, nullptr);
    // Opening the tutorial starts the guard, which keeps a tap from asking the board for anything.
    Send(SD::PopupOpened{SCENE_LAUNCH_TUTORIAL});
    EXPECT_TRUE(button->IsGuardRunning());
    app->Clear();
    Tap(button);
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 0);
    // A tap runs a frame of its own. The second tap thus comes after 1 + 30 frames, about half a
    // second in.
    Frames(30);
    Tap(button);
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 0) << "within the second";
    // With the second tap's frame this makes 1 + 30 + 1 + 36 = 68 frames, past the 60 that a
    // second takes.
    Frames(36);
    EXPECT_FALSE(button->IsGuardRunning());
    Tap(button);
    // The board never answers in this test, so the button stays unselected and each tap that gets
    // through adds one more request.
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 1);
    // Closing the tutorial ends the guard at once.
    Send(SD::PopupOpened{SCENE_LAUNCH_TUTORIAL});
    // No frames are stepped to wait out the second: the tap right after this has to count already.
    Send(SD::PopupClosed{SCENE_LAUNCH_TUTORIAL});
    Tap(button);
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 2);

    // Disabled buttons ignore taps; enabling twice still takes each tap once.
    auto own = button->GetOwnerEntity().GetMessageManager();
    // Sent on the button's own manager, so it concerns this button alone.
    own.EmitMessage(0, Game::Messages::StartLevelPopup::DisableBoosterButtons{true});
    Tick();
    Tap(button);
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 2);
    own.EmitMessage(0, Game::Messages::StartLevelPopup::DisableBoosterButtons{false});
    own.EmitMessage(0, Game::Messages::StartLevelPopup::DisableBoosterButtons{false});
    Tick();
    Tap(button);
    // The count goes from 2 to 3. If enabling twice hooked up the press twice, one tap would make
    // it 4.
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 3);
}

TEST_F(BoosterButtonTest, ASetupReplacesThePressAreaAndNoneEmptiesTheButton)
{
    store.stock = {{BOOSTER_FOUR_WAY_LINE_BLAST, 1}, {BOOSTER_COLOR_BOMB, 1}};
    Button* button = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_FOUR_WAY_LINE_BLAST);
    ASSERT_NE(button, nullptr);
    // The handle to the first press area is kept to see that the area dies with the new setup.
    IEntity first = button->GetPressArea();
    ASSERT_TRUE(first.IsAlive());
    SetUpButton(button->GetOwnerEntity(), BOOSTER_COLOR_BOMB);
    EXPECT_FALSE(first.IsAlive());
    ASSERT_TRUE(button->GetPressArea().IsAlive());
    // One child means that the new press area replaced the old one; areas left over from earlier
    // setups would add up here.
    EXPECT_EQ(button->GetOwnerEntity().GetChildren().size(), 1u);
    EXPECT_TRUE(Draws(button, "tex/hud/booster_color_bomb.png"));
    SetUpButton(button->GetOwnerEntity(), BOOSTER_NONE);
    EXPECT_FALSE(button->GetPressArea().IsAlive());
    // An empty button keeps no press area, so there is nothing left to tap.
    EXPECT_TRUE(button->GetOwnerEntity().GetChildren().empty());
    EXPECT_TRUE(Draws(button, "tex/common/booster_base.png"));
    for (const char* mark : {"green_check", "icon_circle", "icon_plus", "text_numboosters"})
    {
        EXPECT_FALSE(Shown(button, mark)) << mark;
    }
    // A gold purchase means nothing to an empty button.
    app->Clear();
    // The package is that of the booster the button held a moment ago, so this also catches a
    // button that remembers its old package.
    Send(Game::Messages::Store::VirtualPurchaseSuccess{StockStore::Package(BOOSTER_COLOR_BOMB)});
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 0);
}

TEST_F(BoosterButtonTest, AGoldPurchaseOfItsPackageShowsThePackAndSelects)
{
    // Both boosters are known with none held, so both buttons start with the plus sign.
    store.stock = {{BOOSTER_DYNAMITE, 0}, {BOOSTER_INGAME_EXTRA_MOVES, 0}};
    Button* dynamite = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_DYNAMITE, 200.0f);
    Button* moves = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_INGAME_EXTRA_MOVES, 320.0f);
    ASSERT_TRUE(dynamite != nullptr && moves != nullptr);
    app->Clear();
    // This package belongs to neither button, and neither may react.
    Send(Game::Messages::Store::VirtualPurchaseSuccess{StockStore::Package(BOOSTER_COLOR_BOMB)});
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 0);
    EXPECT_TRUE(Shown(dynamite, "icon_plus"));

    Send(Game::Messages::Store::VirtualPurchaseSuccess{StockStore::Package(BOOSTER_DYNAMITE)});
    EXPECT_FALSE(Shown(dynamite, "icon_plus"));
    EXPECT_TRUE(Shown(dynamite, "icon_circle"));
    // The printed 3 cannot come from the store, whose stock for the dynamite is still 0: the
    // purchase exists only as a message here. The button shows the pack without waiting for a new
    // balance.
    EXPECT_EQ(Count(dynamite), "3");
    EXPECT_TRUE(Object(dynamite, "booster_button")->IsPlaying(StringId("NewBooster")));
    ASSERT_EQ(app->Count<GB::BoosterActivationApproval>(), 1);
    EXPECT_EQ(app->Last<GB::BoosterActivationApproval>().booster, BOOSTER_DYNAMITE);
    ASSERT_EQ(app->Count<Game::Messages::BoosterSelected>(), 1);
    // Here BoosterSelected goes out with the request to the board, without a grant from the board
    // in between.
    EXPECT_TRUE(app->Last<Game::Messages::BoosterSelected>().selected);

    // Extra moves are not aimed: the purchase only plays the arrival.
    Send(Game::Messages::Store::VirtualPurchaseSuccess{StockStore::Package(BOOSTER_INGAME_EXTRA_MOVES)});
    EXPECT_TRUE(Object(moves, "booster_button")->IsPlaying(StringId("NewBooster")));
    // The count still stands at the dynamite's single request, as nothing was cleared in between.
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 1);
}

TEST_F(BoosterButtonTest, OfflineStoreOffersNothing)
{
    // The fixture's store is taken out of the slot before the empty one goes in.
    Engine::Common::Internal::SingletonHolder<Orvask::Backend::IStoreService*>::ms_instance = nullptr;
    Standins::EmptyStoreService offline;
    ASSERT_TRUE(StoreSlot::Inject(&offline));
    // The button is made as reachable, so a missing popup is due to the store and not to the
    // connection.
    Button* button = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_COLOR_BOMB);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Shown(button, "icon_plus"));
    Tap(button);
    EXPECT_EQ(app->Count<SD::OpenPopup>(), 0) << "the empty store sells no booster";
    EXPECT_EQ(app->Count<GB::BoosterActivationApproval>(), 0);
    // The empty store is a local of this test, so the buttons made over it are destroyed and given
    // a frame before it goes out of scope. Clearing the list keeps TearDown from destroying them
    // again.
    for (IEntity& entity : entities)
    {
        entity.Destroy();
    }
    entities.clear();
    Tick();
    // The slot gets the fixture's store back and holds no address of the local once the test
    // returns.
    Engine::Common::Internal::SingletonHolder<Orvask::Backend::IStoreService*>::ms_instance = &store;
}

// The states side by side on one frame: held, none held, selected and empty in the HUD's look, and
// the popup's look of the pre-level extra moves with its rope ring.
TEST_F(BoosterButtonTest, PictureOfTheStates)
{
    // The fourth HUD button is set up for BOOSTER_NONE and needs no stock.
    store.stock = {{BOOSTER_FOUR_WAY_LINE_BLAST, 3},
                   {BOOSTER_COLOR_BOMB, 0},
                   {BOOSTER_DYNAMITE, 2},
                   {BOOSTER_PREGAME_EXTRA_MOVES, 1}};
    // The buttons stand side by side at one height. The pixel checks below use these centres, so
    // moving a button means moving its sample points.
    Button* held = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_FOUR_WAY_LINE_BLAST, 160.0f, 384.0f);
    Button* none = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_COLOR_BOMB, 320.0f, 384.0f);
    Button* selected = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_DYNAMITE, 480.0f, 384.0f);
    Button* empty = Make(IBoosterButtonEntity::kHudVariant, BOOSTER_NONE, 640.0f, 384.0f);
    Button* popup = Make(0, BOOSTER_PREGAME_EXTRA_MOVES, 820.0f, 384.0f);
    ASSERT_TRUE(held && none && selected && empty && popup);
    TestSupport::CRenderTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.IsComplete());
    Frames(30);
    // A point of the dynamite's icon, 30 pixels from its centre, is read before the selection and
    // serves as the reference for the grey tint.
    const SRgba before = target.Pixel(480 - 30, 384);
    Send(GB::BoosterActivated{BOOSTER_DYNAMITE, true, false}, 2);
    std::error_code error;
    // With the error code the call does not throw; a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(ZV_FRAMES_DIR, error);
    const std::string png = std::string(ZV_FRAMES_DIR) + "/booster_button_states.png";
    // The picture is written before the colours are checked, so a failed check has an image to
    // look at, and its message names the path.
    EXPECT_TRUE(WritePngFile(png, kWidth, kHeight, target.Pixels())) << png;

    // The count disc is red, the plus sign's disc green, the check mark's green over a greyed icon.
    const SRgba disc = target.Pixel(160 + 32 - 12, 384 + 32);
    EXPECT_TRUE(disc.r > disc.g + 80) << png << ": count disc " << int(disc.r) << " " << int(disc.g);
    const SRgba plus = target.Pixel(320 + 32 - 12, 384 + 32);
    EXPECT_TRUE(plus.g > plus.r + 60) << png << ": plus sign";
    const SRgba check = target.Pixel(480 + 30 - 14, 384 - 30);
    EXPECT_TRUE(check.g > check.r + 60) << png << ": check mark";
    // The grey tint darkens the icon once the board grants the selection.
    const SRgba grey = target.Pixel(480 - 30, 384);
    // The sum of the three channels has to drop by more than 60, so a tiny change of shade does
    // not pass as the tint.
    EXPECT_LT(grey.r + grey.g + grey.b + 60, before.r + before.g + before.b) << png;
    // The tint scales red to 0.7 of its value: a red of 200 should become 140, and 128 to 152 is
    // accepted.
    EXPECT_NEAR(grey.r, before.r * 0.7, 12) << png;
    // The empty button draws its base tile without marks.
    const SRgba base = target.Pixel(640, 384);
    // Only the alpha is checked: something has to be drawn at the centre, whatever its colour.
    EXPECT_GT(base.a, 0) << png;
}
} // namespace
