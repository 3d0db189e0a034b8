// The collaboration popup with the real scene director over the game's resources and fakes of the
// collaboration proxy, the social service, the store service and the connection in their slots: the
// portraits by slot, the price shown against the package bought, the countdown and its re-read on
// focus, the buttons that follow the social connection, asking for help, and the ways it closes.
#include "PopupFixture.h"
#include "PopupServices.h"
#include "ShopStore.h"
#include "StandInPopup.h"

#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Orvask/AvatarMessages.h"
#include "core/CMaterial.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/popups/collaboration/component/CollaborationPopupComponentLogic.h"

using namespace PopupTest;
using Logic = CollaborationPopupComponentLogic;

namespace
{
namespace Store = Game::Messages::Store;
using CConnectionStandIn = CStandInScene<SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, &kOnDisappear>;

// Changes one answer of the shared fake, the seconds left until the lock opens by itself. The
// field is public so that a test can alter it while a popup is open; the default 3725 is 1 h 2 min
// 5 s.
class CTimedCollaboration : public SocialTest::CFakeCollaboration
{
public:
    // Returns the field as it stands and never counts it down, so time that passes on the popup's
    // label comes from the popup's own clock, and a jump in it from a fresh read of this value.
    long long GetSecondsUntilAutounlock() const override { return seconds; }
    long long seconds = 3725;
};

// Holds the fakes, opens the popup and records two streams: app hears the messages of the whole
// application, own those of the popup's entity. A test that opens the popup a second time has to
// wait for the first one to unload and then reset own.
class CollaborationPopup : public PopupFixture
{
protected:
    CollaborationPopup() : PopupFixture("collaboration_popup") {}

    void AddScenes() override
    {
        SceneRegistry::SetCreationFunction("ConnNotAvailable", &CConnectionStandIn::Create);
    }
    void SetUp() override
    {
        // The fakes have to be in their slots before PopupFixture::SetUp starts the application,
        // or its first reads would miss them.
        services = std::make_unique<CPopupServices>();
        services->facade.store = &store;
        services->facade.collaboration = &collaboration;
        // The same store object is reached in two ways, through the facade and through its own
        // singleton slot. Both must point at it, or refresh requests and prices could end up in
        // different stores.
        Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get() = &store;
        services->connection.internet = true;
        // The default case of these tests: lock 5 with 3 slots unfilled, so the package bought is
        // 3 + 3 x 5 + 7 = 25.
        collaboration.lockId = 5;
        collaboration.unfilled = 3;
        // Packages 11 to 58 unlock collaboration id with slots + 3 x id + 7.
        for (int package = 11; package <= 58; ++package)
        {
            // Each package gets a price of its own, a hundred times its number, so the printed
            // price tells which package was looked up: 1300 for package 13 is printed as "13".
            store.Package(package, static_cast<unsigned int>(package * 100));
        }
        PopupFixture::SetUp();
        // Without an application there is nothing to watch; the fixture members made so far are
        // still released in TearDown.
        if (!app)
        {
            return;
        }
        // Watching starts before a popup is opened, so the counts also cover what a popup sends
        // while it opens.
        app->Watch<Store::PurchaseCollaborationUnlock>("PurchaseCollaborationUnlock");
        app->Watch<Orvask::DownloadAvatarTexture>("DownloadAvatarTexture");
        app->Watch<Game::Messages::VoyraMap::RequestPopup>("RequestPopup");
        app->Watch<Game::Messages::Backend::ConnectToSocialNetwork>("ConnectToSocialNetwork");
    }
    void TearDown() override
    {
        // The recorder is attached to the message manager of the popup's entity, so it goes before
        // the scenes do. The services go last, because a popup may still reach for them while it
        // is taken down.
        own.reset();
        PopupFixture::TearDown();
        services.reset();
    }
    // Opened as the map opens it; the popup's own messages are recorded from the start.
    Logic* OpenLock(float settle = 0.5f)
    {
        Post(Director::OpenPopup{SCENE_LAUNCH_POPUP_COLLABORATION, {}, false});
        Logic* popup = nullptr;
        TicksUntil(
            [&]
            {
                // Looked up again on every tick, since the scene is created some frames after the
                // message. The recorder is attached on the first tick that finds the popup, before
                // it counts as shown, so early text writes are caught. The test on own keeps a
                // recorder that is already there: if it was not reset, it would go on listening to
                // the previous popup.
                popup = Newest<Logic>();
                if (popup != nullptr && !own)
                {
                    own = std::make_unique<TestSupport::MessageRecorder>(popup->GetOwnerEntity().GetMessageManager());
                    own->Watch<Engine::Framework::Messages::SetLocalizedTextForRenderObject>("SetLocalizedText");
                }
                return popup != nullptr && popup->IsShown();
            },
            60);
        // Lets the opening play out. The countdown tests pass 0 to read the label before more time
        // has gone by.
        RunSeconds(settle);
        // Gives null if the popup did not appear within the 60 ticks or is no longer shown after
        // settling, which is why callers assert on the result before using it.
        return popup != nullptr && popup->IsShown() ? popup : nullptr;
    }
    bool PortraitDraws(const Logic* popup, const char* portrait, const char* texture) const
    {
        // Compares the texture object bound to the portrait's first texture slot with the one the
        // resource manager returns for the name. A missing material, an empty texture list or a
        // missing manager counts as not drawn.
        const CMaterial* material =
            GameAssets::Material(GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), portrait));
        auto* resources = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance;
        return material != nullptr && !material->mTextures.IsEmpty() && resources != nullptr &&
               material->mTextures[0].mTexture == resources->GetTexture(texture);
    }
    // Counts the writes of the countdown since own was attached. Other labels are set with the
    // same message, so the text key picks out the timer's. Needs a popup opened through OpenLock,
    // which creates own.
    int TimerWrites() const
    {
        int writes = 0;
        for (const auto& text : own->All<Engine::Framework::Messages::SetLocalizedTextForRenderObject>())
        {
            writes += text.textKey == Engine::Common::StringId("counter_col_block_2") ? 1 : 0;
        }
        return writes;
    }
    // Gives up after 120 ticks without failing, so callers check the stack themselves afterwards.
    void RunUntilClosed() { TicksUntil([this] { return Stack().empty(); }, 120); }

    // The store and the collaboration fake are declared before services, which holds pointers to
    // them; members are destroyed in reverse order, so the pointers never outlive their targets.
    CShopStore store;
    CTimedCollaboration collaboration;
    std::unique_ptr<CPopupServices> services;
    std::unique_ptr<TestSupport::MessageRecorder> own;
};
} // namespace

TEST_F(CollaborationPopup, TheSlotsShowAFriendsPictureTheMascotOrTheQuestionMark)
{
    // Three slots, three cases: slot 0 holds a known friend, slot 1 was bought and has friend id
    // -1, slot 2 is left empty. The render objects count from one, so slot 0 is friend_portrait_1.
    services->social.AddFriend(7001, true);
    collaboration.lock.filled[0] = true;
    collaboration.lock.friendIds[0] = 7001;
    collaboration.lock.filled[1] = true; // bought, no friend
    collaboration.lock.purchased[1] = true;
    collaboration.lock.friendIds[1] = -1;
    Logic* popup = OpenLock();
    ASSERT_NE(popup, nullptr);
    // Just the friend's slot asks for a picture; the bought slot with id -1 must not send a
    // request for a user who does not exist.
    ASSERT_EQ(app->Count<Orvask::DownloadAvatarTexture>(), 1);
    const Orvask::DownloadAvatarTexture& request = app->Last<Orvask::DownloadAvatarTexture>();
    EXPECT_EQ(request.entityId, popup->GetOwnerEntity().GetId());
    EXPECT_EQ(request.userId, 7001);
    EXPECT_EQ(request.pictureSize, 50);
    EXPECT_FALSE(request.replace);
    EXPECT_TRUE(PortraitDraws(popup, "friend_portrait_2", Logic::kStrangerPhoto));
    EXPECT_TRUE(PortraitDraws(popup, "friend_portrait_3", Logic::kEmptySlotPhoto));
    // Saved for a look at the popup as a player sees it (build/<preset>/frames/game_popups/).
    EXPECT_FALSE(SaveFrame("collaboration_popup").empty());

    // A slot filled by someone who is not a friend shows the mascot too.
    Post(Director::ClosePopup{false, 1, SCENE_NONE});
    // Waiting for the stack alone is not enough: the old logic may still be loaded, and OpenLock
    // would then find it as the newest one.
    TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
    own.reset();
    // The fake social service knows 7001 but not 9999. Slot 1 is still the bought one, so no slot
    // is left that could ask for a picture.
    collaboration.lock.friendIds[0] = 9999;
    app->Clear();
    popup = OpenLock();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(app->Count<Orvask::DownloadAvatarTexture>(), 0);
    EXPECT_TRUE(PortraitDraws(popup, "friend_portrait_1", Logic::kStrangerPhoto));
}

TEST_F(CollaborationPopup, ThePriceIsCollaborationOnesForTheSlotsAndTheLocksOwnPackageIsBought)
{
    // The shown package is worked out as if the lock were number 1: 3 slots give 3 + 3 x 1 + 7 =
    // 13, whatever the lock's id. Lock 0 and an impossible count of 50 slots fall back to package
    // 11.
    EXPECT_EQ(Logic::ShownPackage(5, 3), 13);
    EXPECT_EQ(Logic::ShownPackage(1, 1), 11);
    EXPECT_EQ(Logic::ShownPackage(0, 3), 11);
    EXPECT_EQ(Logic::ShownPackage(2, 50), 11);
    struct SCase
    {
        int lock;
        int unfilled;
        const char* price;
        int bought;
    };
    // Lock 5 with 3 slots shows the price of package 13 but buys 3 + 15 + 7 = 25. For lock 1 the
    // two formulas meet: 1 + 3 + 7 = 11.
    const SCase cases[] = {{5, 3, "13", 25}, {1, 1, "11", 11}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.lock);
        collaboration.lockId = c.lock;
        collaboration.unfilled = c.unfilled;
        app->Clear();
        Logic* popup = OpenLock();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Printed(popup, "default_price"), c.price);
        // The refresh is requested in the name of the popup's entity, so that the store's answer
        // can be addressed to it.
        EXPECT_EQ(store.listRefreshes.back(), popup->GetOwnerEntity().GetId());
        Release(popup, popup->GetBuyButton(), 2);
        ASSERT_EQ(app->Count<Store::PurchaseCollaborationUnlock>(), 1);
        const Store::PurchaseCollaborationUnlock& purchase = app->Last<Store::PurchaseCollaborationUnlock>();
        EXPECT_EQ(purchase.slots, c.unfilled);
        EXPECT_EQ(purchase.collaborationIndex, c.lock);
        EXPECT_EQ(static_cast<int>(purchase.gui), 10);
        EXPECT_EQ(static_cast<int>(purchase.element), 18);
        // The message works out the package from its slots and lock index, so this checks that
        // both fields together lead to the lock's own package and not to the one whose price was
        // shown.
        EXPECT_EQ(purchase.GetProductPackage(), c.bought);
        // Leaving is reported on the press itself, while the popup is still open and waiting for
        // the store.
        EXPECT_EQ(app->Count<Game::Messages::Backend::TrackGUILeft>(), 1);
        // It stays until the purchase is granted (any package counts).
        RunSeconds(0.3f);
        EXPECT_EQ(Stack(), (std::vector<int>{SCENE_LAUNCH_POPUP_COLLABORATION}));
        // Package 99 is neither of the two bought here, and still the popup closes.
        Post(Store::VirtualPurchaseSuccess{99});
        RunUntilClosed();
        EXPECT_TRUE(Stack().empty());
        RunSeconds(0.2f);
        own.reset();
    }
}

TEST_F(CollaborationPopup, WithoutAPriceAfterAFailedRefreshTheStoresErrorOrNoConnection)
{
    // A price of 0 is how the store says it has none. Package 13 is the one looked up for the
    // fixture's 3 unfilled slots.
    store.Package(13, 0);
    for (const bool online : {true, false})
    {
        SCOPED_TRACE(online ? "online" : "offline");
        services->connection.internet = online;
        Logic* popup = OpenLock();
        ASSERT_NE(popup, nullptr);
        // Cleared after opening, so that the single OpenPopup counted below is the error popup and
        // not this one.
        app->Clear();
        SendTo(popup->GetOwnerEntity(), Orvask::Backend::Messages::ProductListRefreshed{true}, 2);
        ASSERT_EQ(app->Count<Director::OpenPopup>(), 1);
        const Director::OpenPopup& opened = app->Last<Director::OpenPopup>();
        EXPECT_EQ(opened.popup, online ? SCENE_LAUNCH_POPUP_WAITIG_STORE : SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
        // The store's popup is handed one parameter, the connection popup none.
        EXPECT_EQ(opened.parameters.size(), online ? 1u : 0u);
        // Two popups are on the stack here, this one and the error above it, hence 2 where the
        // other tests close 1.
        Post(Director::ClosePopup{false, 2, SCENE_NONE});
        TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
        RunSeconds(0.2f);
        own.reset();
    }
}

TEST_F(CollaborationPopup, WithoutACurrentLockTheBuyButtonDoesNothing)
{
    collaboration.lockId = -1;
    Logic* popup = OpenLock();
    ASSERT_NE(popup, nullptr);
    // With lock id -1 the label still has a price to show, that of the fallback package 11, so the
    // missing lock has to be noticed by the button itself.
    EXPECT_EQ(Printed(popup, "default_price"), "11");
    Release(popup, popup->GetBuyButton(), 2);
    EXPECT_EQ(app->Count<Store::PurchaseCollaborationUnlock>(), 0);
}

TEST_F(CollaborationPopup, TheCountdownWritesWhenItsWholeSecondsChangeAndFocusReadsItAgain)
{
    collaboration.seconds = 3725;
    // No settling time: half a second more would take the label past the value expected below.
    Logic* popup = OpenLock(0.0f);
    ASSERT_NE(popup, nullptr);
    // 3725 s less one frame: 0 d 1 h 2 min 4 s.
    EXPECT_EQ(Printed(popup, "text_lifes_timer"), "Ends in 0d 1h 2m 4s");
    collaboration.seconds = 90061; // 1 d 1 h 1 min 1 s
    // The new value is seen because the popup asks the collaboration proxy again on focus; its own
    // countdown could never go up.
    Post(Engine::Framework::Messages::SystemGotFocus{});
    Ticks(3);
    // A few frames have run since the read, so slightly less than 90061 s is left, and the whole
    // seconds are rounded down to 90060: 1 d 1 h 1 min 0 s.
    EXPECT_EQ(Printed(popup, "text_lifes_timer"), "Ends in 1d 1h 1m 0s");
    Post(Director::ClosePopup{false, 1, SCENE_NONE});
    TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
    own.reset();

    // From 1.01 s: one write of 0, and none after.
    collaboration.seconds = 1;
    popup = OpenLock(0.0f);
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.2f);
    const int writes = TimerWrites();
    EXPECT_EQ(Printed(popup, "text_lifes_timer"), "Ends in 0d 0h 0m 0s");
    // The remaining time runs out during this second. The whole seconds have been 0 since before
    // it began, so neither the passing frames nor the end may cause another write.
    RunSeconds(1.0f);
    EXPECT_EQ(TimerWrites(), writes);
    Post(Director::ClosePopup{false, 1, SCENE_NONE});
    TicksUntil([this] { return Stack().empty() && Loaded<Logic>() == 0; }, 60);
    own.reset();

    // With no time left at opening the text is never written.
    collaboration.seconds = 0;
    popup = OpenLock(0.5f);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TimerWrites(), 0);
}

TEST_F(CollaborationPopup, TheButtonsFollowTheSocialConnectionAndAskingForHelpGoesItsWay)
{
    // Not connected, online: connect shows; asking connects and the popup stays.
    services->connection.state = Tessun::Disconnected;
    // The connection state is set before opening because it decides which of the two buttons is
    // visible from the start.
    Logic* popup = OpenLock();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup, "btn_facebook_not_connected"));
    EXPECT_FALSE(Shown(popup, "btn_ask_friends"));
    Release(popup, popup->GetConnectButton(), 2);
    EXPECT_EQ(app->Count<Game::Messages::Backend::ConnectToSocialNetwork>(), 1);
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 0);
    EXPECT_FALSE(popup->IsClosing());

    // Connected now: the ask button takes the connect button's place, and asking goes to the map.
    services->connection.state = Tessun::ConnectedSocialNetwork;
    // The state is changed before the message is posted, so the popup already finds the new state
    // when it reacts.
    Post(Game::Messages::Backend::SocialConnectionStateChanged{1});
    Ticks(3);
    EXPECT_TRUE(Shown(popup, "btn_ask_friends"));
    EXPECT_FALSE(Shown(popup, "btn_facebook_not_connected"));
    Release(popup, popup->GetAskFriendsButton(), 2);
    ASSERT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 1);
    // The request goes to the map under number 9, and unlike connecting it also closes the popup.
    EXPECT_EQ(app->Last<Game::Messages::VoyraMap::RequestPopup>().request, 9);
    RunUntilClosed();
    EXPECT_TRUE(Stack().empty());
    own.reset();

    // Offline: no connection to be had.
    services->connection.state = Tessun::Disconnected;
    services->connection.internet = false;
    app->Clear();
    popup = OpenLock();
    ASSERT_NE(popup, nullptr);
    Release(popup, popup->GetConnectButton(), 2);
    EXPECT_EQ(app->Count<Game::Messages::Backend::ConnectToSocialNetwork>(), 0);
    // At least two, because app was cleared before OpenLock: the first is the popup's own opening,
    // the last is the one that reports the missing connection.
    ASSERT_GE(app->Count<Director::OpenPopup>(), 2);
    EXPECT_EQ(app->Last<Director::OpenPopup>().popup, SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
}

TEST_F(CollaborationPopup, TheLockOpeningTheCloseButtonAndTheBackKeyCloseIt)
{
    for (int way = 0; way < 3; ++way)
    {
        SCOPED_TRACE(way);
        app->Clear();
        Logic* popup = OpenLock();
        ASSERT_NE(popup, nullptr);
        if (way == 0)
        {
            // The current lock is 5, which the message does not name; the popup closes all the
            // same.
            Post(Orvask::Backend::Messages::CollaborationUnlocked{2, 77});
        }
        else if (way == 1)
        {
            SendTo(popup->GetOwnerEntity(), Orvask::Messages::ButtonReleasedMessage{popup->GetCloseButtonId()}, 2);
        }
        else
        {
            BackKey();
        }
        RunUntilClosed();
        EXPECT_TRUE(Stack().empty());
        EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
        // Leaving is reported when the player closes the popup, by button or by key, but not when
        // the lock opens by itself.
        EXPECT_EQ(app->Count<Game::Messages::Backend::TrackGUILeft>(), way == 0 ? 0 : 1);
        RunSeconds(0.2f);
        own.reset();
    }
}
