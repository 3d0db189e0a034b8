// The game's popups in the running game, as a player sees them: on the title screen the back key
// asks whether to quit (no keeps the game running), the wait for the store in its error state and
// the success of a purchase, each closed by its own button. The frames of the three popups are
// compared with their reference pictures popups_<name>.png.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "Framework/Messages/SystemMessages.h"
#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

namespace
{
namespace SD = Game::Messages::SceneDirector;

using E2E::Joined;

template <typename M> void Emit(E2E::CScriptedPlayer& player, const M& message)
{
    player.App()->GetMessageManager().EmitMessage(0, message);
}
} // namespace

TEST(GamePopups, TheQuitQuestionTheStoreErrorAndThePurchaseSuccessOverTheTitleScreen)
{
    TestSupport::CTempFolder folder("e2e_popups");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<SD::OpenPopup>("OpenPopup")
        .Watch<Game::Messages::AcceptPressedYesNoPopup>("Accept")
        .Watch<Game::Messages::CancelPressedYesNoPopup>("Cancel")
        .Watch<Engine::Framework::Messages::SystemExit>("SystemExit");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .WaitFrames(60)
        // What the player's controls send when the platform's back key is released.
        .Do("the back key", [](E2E::CScriptedPlayer& p) { Emit(p, Game::Messages::Settings::GoBackButton{}); })
        .WaitUntil("the quit question appears", run.Appeared(SCENE_LAUNCH_POPUP_YES_NO))
        .WaitFrames(40)
        .Screenshot("popups_yes_no_over_the_title")
        .Tap("btn_no")
        .WaitUntil("the quit question closes", run.Disappeared(SCENE_LAUNCH_POPUP_YES_NO))
        .Do("the game goes on",
            [&run](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(run.Messages().Count<Game::Messages::CancelPressedYesNoPopup>(), 1);
                EXPECT_EQ(run.Messages().Count<Game::Messages::AcceptPressedYesNoPopup>(), 0);
                EXPECT_EQ(run.Messages().Count<Engine::Framework::Messages::SystemExit>(), 0);
            })
        .WaitFrames(30)
        // The store could not be prepared (as the buy-booster popup opens it).
        .Do("the store error",
            [](E2E::CScriptedPlayer& p)
            {
                Engine::Common::GenericParameters parameters;
                parameters.push_back(Engine::Common::MakeGenericParameter<bool>(true));
                Emit(p, SD::OpenPopup{SCENE_LAUNCH_POPUP_WAITIG_STORE, parameters, false});
            })
        .WaitUntil("the wait for the store appears", run.Appeared(SCENE_LAUNCH_POPUP_WAITIG_STORE))
        .WaitFrames(40)
        .Screenshot("popups_waiting_error")
        .Tap("mc_close_btn")
        .WaitUntil("the wait closes", run.Disappeared(SCENE_LAUNCH_POPUP_WAITIG_STORE))
        .WaitFrames(30)
        // The store entity's answer to a gold purchase for real money that went through.
        .Do("the purchase succeeds",
            [](E2E::CScriptedPlayer& p)
            { Emit(p, SD::OpenPopup{SCENE_LAUNCH_POPUP_PUCHASE_SUCCES, Engine::Common::GenericParameters(), true}); })
        .WaitUntil("the purchase result appears", run.Appeared(SCENE_LAUNCH_POPUP_PUCHASE_SUCCES))
        .WaitFrames(50)
        .Screenshot("popups_purchase_success")
        .Tap("try_again_btn")
        .WaitUntil("the purchase result closes", run.Disappeared(SCENE_LAUNCH_POPUP_PUCHASE_SUCCES))
        .WaitFrames(20)
        .Do("back on the title screen", [](E2E::CScriptedPlayer& p)
            { EXPECT_TRUE(p.FindOnScreen("btn_play1_layout").has_value()); });
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
}
