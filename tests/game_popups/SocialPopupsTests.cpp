// The popups around the social-network connection with the real scene director over the game's
// resources: the connecting popup's three looks, its back key, the state query and the time-out;
// the no-connection notice closing itself when the network returns; the disconnect question; and
// the invitation to connect.
#include "PopupFixture.h"

#include "PopupServices.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CVertexBuffer.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/PopupMessages.h"
#include "scenes/popups/conn_not_available/component/ConnNotAvailableComponentLogic.h"
#include "scenes/popups/connecting/component/ConnectingPopupSceneComponentLogic.h"
#include "scenes/popups/connecting/component/ConnectingPopupSceneComponentRender.h"
#include "scenes/popups/disconnect_confirm/component/DisconnectConfirmPopupComponentLogic.h"
#include "scenes/popups/incentivate_user/component/IncentivateUserPopupComponentLogic.h"
#include "utils/GameUtils.h"

#include <algorithm>

#include <array>

using namespace PopupTest;
namespace Backend = Game::Messages::Backend;

namespace
{
// Four suite names below are aliases of this one fixture, so a change here affects the tests of
// all four popups.
class SocialPopupFixture : public PopupFixture
{
protected:
    SocialPopupFixture() : PopupFixture("social_popups") {}
    void SetUp() override
    {
        // The services exist before the base set-up runs but are started only once there is an
        // app. If there is none, they stay unstarted and the watches are skipped.
        services = std::make_unique<CPopupServices>();
        PopupFixture::SetUp();
        if (!app)
        {
            return;
        }
        services->Start();
        // The name given with each watch is the one app->Order() lists, so the tests that look for
        // "Disconnect" or "Connect" depend on these exact strings.
        app->Watch<Backend::SocialConnectionStateChanged>("SocialConnectionStateChanged");
        app->Watch<Backend::GetCurrentSocialConnectionStateRequest>("StateRequest");
        app->Watch<Backend::DisconnectFromSocialNetwork>("Disconnect");
        app->Watch<Backend::ConnectToSocialNetwork>("Connect");
    }
    void TearDown() override
    {
        // The scenes go before the services, so a popup being destroyed can still reach them.
        PopupFixture::TearDown();
        services.reset();
    }
    // Posting only queues the report. The frames that follow deliver it, so the popup has its new
    // look by the time this returns.
    void Broadcast(int state, int frames = 2)
    {
        Post(Backend::SocialConnectionStateChanged{state});
        Ticks(frames);
    }
    // The first vertex colour's alpha of the object's own mesh; -1 without vertex colours.
    float OwnAlpha(const Popups::PopupComponentLogic* popup, const char* object) const
    {
        // Each step of the lookup passes null on, so a missing object, mesh or buffer also ends in
        // -1. That value fails both kinds of check made with it, equal to 0 and greater than 0, so
        // a misspelt name cannot pass unnoticed.
        const CSceneObject* node = GameAssets::SceneNode(
            GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), object));
        CMesh* mesh = node != nullptr ? node->GetMesh() : nullptr;
        CMeshData* data = mesh != nullptr ? mesh->GetMeshData().Get() : nullptr;
        CVertexBuffer* colors = data != nullptr ? data->GetVertexBuffer(CStringId("Colors")) : nullptr;
        if (colors == nullptr || colors->GetFloatData() == nullptr || colors->GetNumComponents() < 4)
        {
            return -1.0f;
        }
        // The fourth float of the first vertex is its alpha, which is why fewer than four
        // components were turned away above.
        return colors->GetFloatData()[3];
    }

    // Held by pointer so that TearDown can destroy the services at a chosen moment, after the base
    // has finished.
    std::unique_ptr<CPopupServices> services;
};

using ConnectingPopup = SocialPopupFixture;
using ConnNotAvailablePopup = SocialPopupFixture;
using DisconnectConfirmPopup = SocialPopupFixture;
using IncentivePopup = SocialPopupFixture;

// The position of a name here is its column in kShown, so the two must be changed together. In the
// failed row, columns 4 and 6 are true, which means red_check_mark and pembo_sad show. close_btn
// is false in each of the three rows.
constexpr std::array<const char*, 10> kLookObjects = {"text_title",   "text_description", "MainScene",   "btn_ok",
                                                      "red_check_mark", "close_btn",      "pembo_sad",   "pembo_happy",
                                                      "pembo_connecting", "facebook_logo"};
// Per look (connecting, connected, failed), whether each object of kLookObjects shows.
constexpr bool kShown[3][10] = {
    {true, false, true, false, false, false, false, false, true, false},
    {true, true, false, true, false, false, false, true, false, false},
    {true, false, false, true, true, false, true, false, false, true},
};
// Indexed by look like the rows of kShown: 0 connecting, 1 connected, 2 failed.
constexpr const char* kTitles[3] = {"connecting_popup_in_progress_body_m", "connecting_popup_connected_title_m",
                                    "store_waiting_popup_error_m"};
} // namespace

TEST_F(ConnectingPopup, EachStateShowsItsLookAndALaterStateSwitchesIt)
{
    auto* popup = Open<ConnectingPopupSceneComponentLogic>(SCENE_LAUNCH_POPUP_CONNECTING);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(app->Count<Backend::GetCurrentSocialConnectionStateRequest>(), 1) << "asked once, on appearing";
    auto* render = GameAssets::FindComponent<ConnectingPopupSceneComponentRender>(popup->GetOwnerEntity());
    ASSERT_NE(render, nullptr);
    // From its first frame, then connected, failed, connected again and back to connecting.
    for (const int state : {-1, 1, 2, 1, 0})
    {
        // -1 stands for no report at all, so the first pass checks the look the popup opens with.
        // The other values are sent as they are and equal the index of the look they lead to.
        if (state >= 0)
        {
            Broadcast(state);
        }
        const int look = state < 0 ? 0 : state;
        SCOPED_TRACE(look);
        EXPECT_EQ(static_cast<int>(render->GetLook()), look);
        for (std::size_t i = 0; i < kLookObjects.size(); ++i)
        {
            EXPECT_EQ(Shown(popup, kLookObjects[i]), kShown[look][i]) << kLookObjects[i];
        }
        EXPECT_EQ(Printed(popup, "text_title"), GameUtils::GetLocalizedText(kTitles[look]).GetText());
        // The back key is blocked in the connecting look alone. Returning to state 0 at the end of
        // the list checks that the block comes back.
        EXPECT_EQ(popup->CanCloseByBackKey(), look != 0);
        // The panel's own backdrop is cleared; the parts inside it keep their colours.
        EXPECT_EQ(OwnAlpha(popup, "connection_popup"), 0.0f);
        // The button's alpha is checked together with the panel's because clearing the panel must
        // not reach the objects inside it.
        EXPECT_GT(OwnAlpha(popup, "btn_ok"), 0.0f);
    }
    RunSeconds(0.5f);
    SaveFrame("connecting_popup.png");
}

TEST_F(ConnectingPopup, BackIsIgnoredWhileConnectingAndClosesOnceAfterAnOutcome)
{
    auto* popup = Open<ConnectingPopupSceneComponentLogic>(SCENE_LAUNCH_POPUP_CONNECTING);
    ASSERT_NE(popup, nullptr);
    BackKey();
    RunSeconds(1.0f);
    EXPECT_FALSE(popup->IsClosing()) << "no way out while connecting";
    Broadcast(2);
    // The failed outcome had opened the way out. A return to connecting must close it again before
    // the back key is pressed.
    Broadcast(0);
    BackKey();
    RunSeconds(1.0f);
    EXPECT_FALSE(popup->IsClosing()) << "a new attempt blocks the back key again";
    Broadcast(1);
    BackKey();
    // The back key has already started the close, so this release finds the popup closing and must
    // not send a second request.
    Release(popup, popup->GetOkButton());
    RunSeconds(1.5f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1) << "back and OK together close one popup";
}

TEST_F(ConnectingPopup, TheAnswerToTheStateQueryCountsAsAnOutcome)
{
    auto* popup = Open<ConnectingPopupSceneComponentLogic>(SCENE_LAUNCH_POPUP_CONNECTING);
    ASSERT_NE(popup, nullptr);
    // The backend entity answers the popup's entity with sender 0.
    SendTo(popup->GetOwnerEntity(), Backend::GetCurrentSocialConnectionStateResponse{1}, 2);
    // State 1 in the answer gives the same look as state 1 in a broadcast, so a popup that opens
    // after the outcome was reported does not stay in the connecting look.
    EXPECT_TRUE(Shown(popup, "pembo_happy"));
    EXPECT_TRUE(popup->CanCloseByBackKey());
}

TEST_F(ConnectingPopup, WithoutAnOutcomeItShowsTheFailedLookAfterThirtySeconds)
{
    auto* popup = Open<ConnectingPopupSceneComponentLogic>(SCENE_LAUNCH_POPUP_CONNECTING);
    ASSERT_NE(popup, nullptr);
    // 29 / 0.25 gives 116 frames, just short of the limit. The 8 frames after the check add 2 s,
    // which makes 31 s and passes it.
    Ticks(static_cast<int>(29.0f / 0.25f), 0.25f);
    EXPECT_TRUE(Shown(popup, "MainScene")) << "still connecting after 29 s";
    Ticks(8, 0.25f);
    EXPECT_TRUE(Shown(popup, "pembo_sad"));
    EXPECT_FALSE(Shown(popup, "text_description")) << "the failed look keeps the description hidden";
    EXPECT_TRUE(popup->CanCloseByBackKey());
    // The time-out is not final: a report that comes after it replaces the failed look, and the
    // back key then closes the popup as after any outcome.
    Broadcast(1);
    EXPECT_TRUE(Shown(popup, "pembo_happy")) << "a late outcome still shows";
    BackKey();
    RunSeconds(1.0f);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(ConnNotAvailablePopup, TheFirstReachableReportClosesItOnceAndAnUnreachableOneRearmsIt)
{
    using Reachability = Engine::Framework::Messages::NetworkReachabilityStateChanged;
    auto* popup = Open<ConnNotAvailableComponentLogic>(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup, "black_curtain")) << "it has no curtain";
    RunSeconds(0.5f);
    SaveFrame("no_internet_popup.png");
    BackKey();
    Post(Reachability{false});
    RunSeconds(1.0f);
    EXPECT_FALSE(popup->IsClosing()) << "neither the back key nor an unreachable report does anything";
    EXPECT_EQ(Stack(), (std::vector<int>{43}));
    Post(Reachability{true});
    // The repeated report finds the popup already closing, so one close request is expected for
    // the two.
    Post(Reachability{true});
    RunSeconds(1.0f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);

    // A first report that says reachable closes a new one; unreachable, then reachable again,
    // finds it closed already.
    app->Clear();
    popup = Open<ConnNotAvailableComponentLogic>(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
    ASSERT_NE(popup, nullptr);
    // No frames are run between these three reports. The unreachable one would let the popup react
    // to a reachable one again, but the first has already closed it, so the count stays at one.
    Post(Reachability{true});
    Post(Reachability{false});
    Post(Reachability{true});
    RunSeconds(1.0f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
}

TEST_F(ConnNotAvailablePopup, OkClosesIt)
{
    auto* popup = Open<ConnNotAvailableComponentLogic>(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE);
    ASSERT_NE(popup, nullptr);
    RunSeconds(0.5f);
    // Tap reports whether it succeeded, and the assertion stops the test here if it did not. The
    // popup is given half a second to settle first.
    ASSERT_TRUE(Tap(popup, "btn_ok", Game::ViewPorts::kTopPopupsViewport));
    RunSeconds(1.0f);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(DisconnectConfirmPopup, OkDisconnectsOnceBeforeTheCloseAndTheOtherWaysOutDoNot)
{
    auto* popup = Open<DisconnectConfirmPopupComponentLogic>(SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Printed(popup, "Title"), GameUtils::GetLocalizedText("__TO DO__").GetText());
    RunSeconds(0.5f);
    SaveFrame("disconnect_confirm_popup.png");
    ASSERT_TRUE(Tap(popup, "btn_ok", Game::ViewPorts::kTopPopupsViewport));
    BackKey(); // the first answer wins
    // OK only records the answer. The request waits for the disappear clip, so at this moment none
    // has been sent.
    EXPECT_EQ(app->Count<Backend::DisconnectFromSocialNetwork>(), 0) << "not before the clip has ended";
    RunSeconds(1.5f);
    EXPECT_EQ(app->Count<Backend::DisconnectFromSocialNetwork>(), 1);
    const std::vector<std::string>& order = app->Order();
    const auto disconnect = std::find(order.begin(), order.end(), "Disconnect");
    ASSERT_NE(disconnect, order.end());
    // The search for the close starts at the disconnect's position, so a close that was recorded
    // before it would not satisfy the check.
    EXPECT_NE(std::find(disconnect, order.end(), "ClosePopup"), order.end()) << "the request goes out first";
    EXPECT_TRUE(Stack().empty());

    for (const bool back : {false, true})
    {
        app->Clear();
        popup = Open<DisconnectConfirmPopupComponentLogic>(SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM);
        ASSERT_NE(popup, nullptr);
        if (back)
        {
            BackKey();
        }
        else
        {
            // The close button or the back key gives the first answer here, and the OK release
            // after it must not turn that into a disconnect.
            Release(popup, popup->GetCloseButton());
        }
        Release(popup, popup->GetOkButton()); // too late to change the answer
        RunSeconds(1.5f);
        EXPECT_EQ(app->Count<Backend::DisconnectFromSocialNetwork>(), 0) << back;
        // Two inputs were given, but the popup is closed by a single request.
        EXPECT_EQ(app->Count<Director::ClosePopup>(), 1) << back;
        EXPECT_TRUE(Stack().empty());
    }
}

TEST_F(IncentivePopup, TheSocialButtonClosesItThenConnectsOrOpensTheNoConnectionNotice)
{
    for (const bool internet : {true, false})
    {
        SCOPED_TRACE(internet);
        // Set before the popup opens, so the service gives the same answer throughout the pass.
        services->connection.internet = internet;
        app->Clear();
        auto* popup = Open<IncentivateUserPopupComponentLogic>(SCENE_LAUNCH_POPUP_INCENTIVATE_USER);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Printed(popup, "reward_facebook_GB_m"), "Connect and get 10 gold!");
        if (internet)
        {
            RunSeconds(0.5f);
            SaveFrame("incentive_popup.png");
        }
        Release(popup, popup->GetSocialButton(), 0);
        // A second release right after the first must not connect twice, open two notices or close
        // twice.
        Release(popup, popup->GetSocialButton());
        // Three frames are enough for the close to go out, so this button does not wait for the
        // disappear clip as the close button and the back key do.
        Ticks(3);
        EXPECT_EQ(app->Count<Director::ClosePopup>(), 1);
        EXPECT_EQ(app->Count<Backend::ConnectToSocialNetwork>(), internet ? 1 : 0);
        int notices = 0;
        // Only requests for the notice are counted, since the record can also hold the request
        // that opened the popup under test.
        for (const auto& open : app->All<Director::OpenPopup>())
        {
            notices += open.popup == SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE ? 1 : 0;
        }
        EXPECT_EQ(notices, internet ? 0 : 1);
        const std::vector<std::string>& order = app->Order();
        const auto close = std::find(order.begin(), order.end(), "ClosePopup");
        ASSERT_NE(close, order.end());
        // Searching from the close onwards checks the order: the popup closes first, then the
        // connection starts or the notice opens. An OpenPopup recorded earlier is not accepted.
        EXPECT_NE(std::find(close, order.end(), internet ? "Connect" : "OpenPopup"), order.end());
        RunSeconds(1.0f);
        // Without internet the notice, 43, is still open. A reachable report makes it close
        // itself, which leaves the stack empty for the last check.
        if (!internet)
        {
            EXPECT_EQ(Stack(), (std::vector<int>{43}));
            Post(Engine::Framework::Messages::NetworkReachabilityStateChanged{true});
            RunSeconds(1.0f);
        }
        EXPECT_TRUE(Stack().empty());
    }
}

TEST_F(IncentivePopup, CloseAndBackCloseWithTheClipAndConnectNothing)
{
    for (const bool back : {false, true})
    {
        app->Clear();
        auto* popup = Open<IncentivateUserPopupComponentLogic>(SCENE_LAUNCH_POPUP_INCENTIVATE_USER);
        ASSERT_NE(popup, nullptr);
        if (back)
        {
            BackKey();
        }
        else
        {
            RunSeconds(0.5f); // settled, as a player finds it
            ASSERT_TRUE(Tap(popup, "close_btn", Game::ViewPorts::kTopPopupsViewport));
        }
        // Read straight after the input: the popup, 51, must still be on the stack, and it leaves
        // only after the longer run below.
        EXPECT_EQ(Stack(), (std::vector<int>{51})) << "the clip plays first";
        RunSeconds(1.5f);
        EXPECT_TRUE(Stack().empty());
        EXPECT_EQ(app->Count<Backend::ConnectToSocialNetwork>(), 0);
    }
}
