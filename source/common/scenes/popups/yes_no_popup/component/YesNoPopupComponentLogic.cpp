/*
 * Runs a yes/no popup and reports its answer once the popup has gone from the screen. A button or
 * the back button records the choice and starts the closing; OnDisappeared then marks the answer
 * as ready, and OnUpdate emits it with mAnswerId and closes the popup.
 */
#include "scenes/popups/yes_no_popup/component/YesNoPopupComponentLogic.h"

#include "messagesdefinitions/GameMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"

#include <utility>

namespace
{
Popups::SPopupLook Look()
{
    Popups::SPopupLook look;
    look.root = "LandscapeScene";
    look.fast = true;
    look.closesOn = {SCENE_LAUNCH_POPUP_START_LEVEL, SCENE_LAUNCH_POPUP_BUY_BOOSTER, SCENE_LAUNCH_POPUP_END_LEVEL,
                     SCENE_LAUNCH_SWIPE_SUCCESS, SCENE_LAUNCH_TUTORIAL};
    return look;
}
} // namespace

YesNoPopupComponentLogic::YesNoPopupComponentLogic(unsigned long scopeId, const Engine::Common::StringId& answerId,
                                                   std::string titleKey, std::string descriptionKey)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_YES_NO, Look()), mAnswerId(answerId),
      mTitleKey(std::move(titleKey)), mDescriptionKey(std::move(descriptionKey))
{
}

void YesNoPopupComponentLogic::OnInitialise()
{
    mYesButton = MakeButton("btn_yes", 0.0f);
    mNoButton = MakeButton("btn_no", 0.0f);
}

void YesNoPopupComponentLogic::RegisterServiceHandlers()
{
    using Self = YesNoPopupComponentLogic;
    RegisterApp<Game::Messages::SetupYesNoPopup>(this, &Self::OnSetupYesNoPopup);
    RegisterApp<Game::Messages::LockSettingsExit>(this, &Self::OnLockSettingsExit);
}

void YesNoPopupComponentLogic::OnAppear()
{
    Localize("Title", mTitleKey.c_str());
    Localize("Description", mDescriptionKey.c_str());
    // An answer still waiting from an earlier showing is dropped here, so it cannot go out for the
    // new one.
    mAnswerReady = false;
}

void YesNoPopupComponentLogic::OnSetupYesNoPopup(unsigned long, const Game::Messages::SetupYesNoPopup& message)
{
    // Only what shows changes: a later appearance shows the opening keys again.
    Localize("Title", message.titleKey.GetText());
    Localize("Description", message.descriptionKey.GetText());
    // Unlike the two keys, the id is stored: the answer carries it, and OnAppear does not bring
    // the first id back.
    mAnswerId = message.questionId;
}

void YesNoPopupComponentLogic::OnLockSettingsExit(unsigned long, const Game::Messages::LockSettingsExit& message)
{
    mExitLocked = message.locked;
}

void YesNoPopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    if (Is(mNoButton, buttonId))
    {
        mAccepted = false;
    }
    else if (Is(mYesButton, buttonId))
    {
        mAccepted = true;
    }
    StartClosing();
}

void YesNoPopupComponentLogic::OnBackButton()
{
    // Going back counts as a no.
    mAccepted = false;
    StartClosing();
}

void YesNoPopupComponentLogic::OnDisappeared()
{
    mAnswerReady = true;
}

void YesNoPopupComponentLogic::OnUpdate(float)
{
    // While the exit is locked the answer is kept, not lost: mAnswerReady stays set, and the first
    // update after the unlock emits it.
    if (!mAnswerReady || mExitLocked || IsClosed())
    {
        return;
    }
    if (mAccepted)
    {
        EmitApp(Game::Messages::AcceptPressedYesNoPopup{mAnswerId});
    }
    else
    {
        EmitApp(Game::Messages::CancelPressedYesNoPopup{mAnswerId});
    }
    CloseOwnPopup();
    // Without this the next update could emit the same answer again.
    mAnswerReady = false;
}
