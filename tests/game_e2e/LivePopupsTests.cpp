// The social-connection and coming-soon popups in the running game on the real backend facade
// with no reachable server: the title screen's invitation to connect goes at its button, the
// backend entity's attempt shows the connecting popup, which shows the failure and closes at OK;
// the no-connection notice goes by itself once the network is reported reachable; the disconnect
// question's OK reaches the backend entity, which reports the player disconnected; the
// coming-soon notice closes on its accept button. The frames are compared with their reference
// pictures live_popups_<name>.png.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "application/QRAApplication.h"
#include "Framework/Messages/SystemMessages.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace Backend = Game::Messages::Backend;

using E2E::Joined;

template <typename M> void Emit(E2E::CScriptedPlayer& player, const M& message)
{
    player.App()->GetMessageManager().EmitMessage(0, message);
}
} // namespace

TEST(LivePopupsJourney, TheInvitationTheFailedAttemptTheReturningNetworkTheDisconnectAndComingSoon)
{
    TestSupport::CTempFolder folder("e2e_live_popups");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<SD::OpenPopup>("OpenPopup")
        .Watch<Backend::ConnectToSocialNetwork>("Connect")
        .Watch<Backend::DisconnectFromSocialNetwork>("Disconnect")
        .Watch<Backend::SocialConnectionStateChanged>("SocialConnectionStateChanged");
    std::size_t before = 0;
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .WaitFrames(60)
        // The title screen's help button shows the invitation at any time.
        .Tap("btn_interrogation")
        .WaitUntil("the invitation appears", run.Appeared(SCENE_LAUNCH_POPUP_INCENTIVATE_USER))
        .WaitFrames(40)
        .Screenshot("live_popups_incentive")
        // The title screen's own connect layout bears the same name, so the player taps the
        // popup's button where it shows, in the middle of the view below the reward.
        .TapAt(512, 494)
        // With the device online the invitation goes at once and the backend entity starts an
        // attempt, which opens the connecting popup; with no server to answer, the attempt fails.
        .WaitUntil("the connecting popup appears", run.Appeared(SCENE_LAUNCH_POPUP_CONNECTING))
        .Do("the invitation has gone, one attempt",
            [&run](E2E::CScriptedPlayer& p)
            {
                EXPECT_TRUE(run.Disappeared(SCENE_LAUNCH_POPUP_INCENTIVATE_USER)(p));
                EXPECT_EQ(run.Messages().Count<Backend::ConnectToSocialNetwork>(), 1);
            })
        .WaitUntil("the attempt fails",
                   [&run](E2E::CScriptedPlayer&)
                   {
                       const auto& states = run.Messages().All<Backend::SocialConnectionStateChanged>();
                       return !states.empty() && states.back().state == 2;
                   },
                   3000)
        .WaitFrames(40)
        .Screenshot("live_popups_connecting_failed")
        .Tap("btn_ok")
        .WaitUntil("the connecting popup closes", run.Disappeared(SCENE_LAUNCH_POPUP_CONNECTING))
        // An action that needs the internet found none; the network manager then reports the
        // network reachable again.
        .Do("the no-connection notice",
            [](E2E::CScriptedPlayer& p)
            { Emit(p, SD::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE, Engine::Common::GenericParameters(), false}); })
        .WaitUntil("the notice appears", run.Appeared(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE))
        .WaitFrames(20)
        .Do("the network returns",
            [](E2E::CScriptedPlayer& p)
            { Emit(p, Engine::Framework::Messages::NetworkReachabilityStateChanged{true}); })
        .WaitUntil("the notice goes by itself", run.Disappeared(SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE), 120)
        // The game menu's social button opens the question while the player is connected.
        .Do("the disconnect question",
            [&run, &before](E2E::CScriptedPlayer& p)
            {
                before = run.Messages().All<Backend::SocialConnectionStateChanged>().size();
                Emit(p, SD::OpenPopup{SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM, Engine::Common::GenericParameters(), false});
            })
        .WaitUntil("the question appears", run.Appeared(SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM))
        .WaitFrames(40)
        .Screenshot("live_popups_disconnect")
        .Tap("btn_ok")
        .WaitUntil("the question closes", run.Disappeared(SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM))
        .WaitUntil("the backend entity reports the player disconnected",
                   [&run, &before](E2E::CScriptedPlayer&)
                   {
                       const auto& states = run.Messages().All<Backend::SocialConnectionStateChanged>();
                       return states.size() > before && states.back().state == 2;
                   })
        .Do("one disconnect request",
            [&run](E2E::CScriptedPlayer&) { EXPECT_EQ(run.Messages().Count<Backend::DisconnectFromSocialNetwork>(), 1); })
        // The level map's popup request 8 opens the coming-soon notice.
        .Do("the coming-soon notice",
            [](E2E::CScriptedPlayer& p)
            { Emit(p, SD::OpenPopup{SCENE_LAUNCH_POPUP_COMING_SOON, Engine::Common::GenericParameters(), false}); })
        .WaitUntil("the notice appears", run.Appeared(SCENE_LAUNCH_POPUP_COMING_SOON))
        .WaitFrames(40)
        .Screenshot("live_popups_coming_soon")
        .Tap("accept_btn")
        .WaitUntil("the notice closes", run.Disappeared(SCENE_LAUNCH_POPUP_COMING_SOON))
        .WaitFrames(20)
        .Do("back on the title screen",
            [](E2E::CScriptedPlayer& p) { EXPECT_TRUE(p.FindOnScreen("btn_play1_layout").has_value()); });
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
}
