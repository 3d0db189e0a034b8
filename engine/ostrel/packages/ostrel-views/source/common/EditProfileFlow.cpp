/*
 * Drives the screen where a user changes display name and avatar and saves both. Text field and
 * carousel callbacks copy input into edited values, which are compared with the stored ones to
 * decide whether the save button is enabled. A save moves the state from idle or editing to
 * storing, then to stored on success or back to idle on failure. Success also starts a timer whose
 * callback only raises a flag; the next check in the per-frame update leaves the screen. Scene
 * object pointers are cached, so they must be looked up again after each menu reload.
 */
#include "Ostrel/AccountFlows.h"

#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"

#include "FlowLookup.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "morvane/SocialUserManager.h"

#include <cstring>

namespace Ostrel
{
namespace
{
inline constexpr CStringId kEditProfileMenu{"EditProfile"};
inline constexpr CStringId kErrorMessage{"ErrorMessage"};
inline constexpr CStringId kSuccessMessage{"SuccessMessage"};
inline constexpr CStringId kUserInput{"UserInputContainer"};
inline constexpr CStringId kAvatarCarousel{"AvatarListContainer"};
constexpr int kGoBackTimer = 0;

// Treats null and "" as equal, because strcmp must not be given a null pointer: Same(nullptr, "")
// is true, Same(nullptr, "Ann") is false.
bool Same(const char* a, const char* b)
{
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}
} // namespace

CEditProfileFlow::CEditProfileFlow() : menuHelper(kEditProfileMenu), topBarHelper(&flowHelper, &menuHelper) {}

void CEditProfileFlow::Initialize(CMenuManager* menuManager, SSystems* bundle, CFlowStack* flowStack,
                                  CPendingRequest* request)
{
    systems = bundle;
    pendingRequest = request;
    flowHelper.Initialize(menuManager, bundle, flowStack);
    menuHelper.Initialize(menuManager, flowStack);
    // Must come after menuHelper.Initialize, since every lookup goes through menuHelper.
    SetupSceneObjects();
}

void CEditProfileFlow::SetupSceneObjects()
{
    errorMessage = FlowLookup::Object(menuHelper, kErrorMessage);
    successMessage = FlowLookup::Object(menuHelper, kSuccessMessage);
    saveButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonSave);
    nameField = FlowLookup::Component<CComponentTextField>(menuHelper, kUserInput);
    avatarCarousel = FlowLookup::Component<CComponentAvatarCarousel>(menuHelper, kAvatarCarousel);
    scrollable = FlowLookup::Component<CComponentScrollable>(menuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(menuHelper, FlowLookup::kScrollBar);
}

// Applies the side effects of a state once, on entry; asking for the current state does nothing.
// Callers that need the save button recomputed call UpdateEditingState separately, after the
// switch.
void CEditProfileFlow::EnterState(EState next)
{
    if (state == next)
    {
        return;
    }
    // Set before the side effects run, so any call back into this flow from StopEditing, which
    // receives this, already sees the new state.
    state = next;
    switch (next)
    {
    case EState_Idle:
        if (nameField != nullptr)
        {
            nameField->SetEnabled(true);
            nameField->StopEditing(this, true, false);
        }
        menuHelper.EnableTopBar(true);
        break;
    case EState_Editing: ShowSceneObject(successMessage, false); break;
    // While the save runs the name is locked and the top bar is off, so the submitted values stay
    // as they were sent.
    case EState_Storing:
        if (nameField != nullptr)
        {
            nameField->StopEditing(this, true, false);
            nameField->SetEnabled(false);
        }
        menuHelper.EnableTopBar(false);
        break;
    case EState_Stored:
        if (nameField != nullptr)
        {
            nameField->SetEnabled(false);
            nameField->StopEditing(this, true, false);
        }
        menuHelper.EnableTopBar(true);
        break;
    case EState_None: break;
    }
}

// Enables Save only if the name is valid, an avatar URL is present and at least one of them
// differs from the stored value. With "Ann" stored and the avatar untouched, "Ann" gives Disabled
// and a valid "Anna" gives Enabled. In the storing and stored states it returns early, leaving the
// button's Saving or Saved look in place.
void CEditProfileFlow::UpdateEditingState()
{
    if (state != EState_Editing && state != EState_Idle)
    {
        return;
    }
    const bool acceptable =
        nameField != nullptr && nameField->HasValidText() && !FlowLookup::Empty(selectedAvatarUrl.GetText());
    // A null stored value counts as a change on its own; Same would treat it as equal to an empty
    // edited value.
    const bool changed = storedName.GetText() == nullptr || storedAvatarUrl.GetText() == nullptr ||
                         !Same(editedName.GetText(), storedName.GetText()) ||
                         !Same(selectedAvatarUrl.GetText(), storedAvatarUrl.GetText());
    FlowLookup::SetState(saveButton, acceptable && changed ? CComponentButton::ESaveButtonState_Enabled
                                                           : CComponentButton::ESaveButtonState_Disabled);
}

// Writes the current user's data to both the edited and the stored copy, so the chosen parts
// compare as unchanged afterwards. Without a user manager both copies keep their previous
// contents.
void CEditProfileFlow::RefreshUserInfo(bool name, bool avatar)
{
    if (systems->socialUserManager == nullptr)
    {
        return;
    }
    const Morvane::CAppSocialUser& user = systems->socialUserManager->GetCurrentUser();
    if (name)
    {
        editedName.Set(user.mName.GetText());
        storedName.Set(user.mName.GetText());
        if (nameField != nullptr)
        {
            nameField->SetText(user.mName.GetText());
        }
    }
    if (avatar)
    {
        // The resolved URL, not the raw mPictureUrl, is the form used for both comparison and
        // carousel selection.
        const char* url = systems->socialAdapter->ResolveAvatarUrl(user.mPictureUrl.GetText());
        selectedAvatarUrl.Set(url);
        storedAvatarUrl.Set(url);
        if (avatarCarousel != nullptr)
        {
            avatarCarousel->SetSelectedAvatarUrl(url);
        }
    }
}

void CEditProfileFlow::ShowMessages(bool error, bool success, bool fadeIn)
{
    // Remembered so that OnReload can restore the same messages on the newly looked-up objects.
    errorShown = error;
    successShown = success;
    ShowSceneObject(errorMessage, error);
    ShowSceneObject(successMessage, success);
    if (fadeIn)
    {
        for (CSceneObject* shown : {error ? errorMessage : nullptr, success ? successMessage : nullptr})
        {
            if (shown != nullptr)
            {
                CSceneObjectAnimations::PlayForChildren(shown, AnimationNames::FadeIn, 0.0f);
            }
        }
    }
}

void CEditProfileFlow::OnPush()
{
    EnterState(EState_Idle);
    menuHelper.ShowMenu();
    // Drops a leftover request to go back, which would otherwise close the newly opened screen on
    // its next Update.
    goBackPending = false;
    RefreshUserInfo(true, true);
    UpdateEditingState();
    ShowMessages(false, false, false);
}

void CEditProfileFlow::OnResurface()
{
    menuHelper.ShowMenu();
}

void CEditProfileFlow::OnPop()
{
    EnterState(EState_Idle);
    topBarHelper.DismissTitle();
}

void CEditProfileFlow::OnTextFieldStartedEditing(const CStringId&, const char*, bool)
{
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
    ShowMessages(false, false, false);
    editing = true;
    topBarHelper.ShowTitle(TextKeys::ostrel_landscape_choose_new_display_name);
    EnterState(EState_Editing);
}

void CEditProfileFlow::OnTextFieldChanged(const CStringId&, const char* text, bool)
{
    editedName.Set(text);
    UpdateEditingState();
}

void CEditProfileFlow::OnSelectedAvatarChanged(const char* url)
{
    selectedAvatarUrl.Set(url);
    UpdateEditingState();
}

void CEditProfileFlow::OnTextFieldSubmit(const CStringId&, const char*, bool valid)
{
    if (valid)
    {
        // Submitting from the text field takes the same path as the button, including its checks
        // for a running request and a disabled state.
        OnButtonPress(ButtonIds::ButtonSave);
    }
}

void CEditProfileFlow::OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool)
{
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
    editing = false;
    topBarHelper.DismissTitle();
}

void CEditProfileFlow::OnButtonPress(const CStringId& buttonId)
{
    if (buttonId != ButtonIds::ButtonSave || pendingRequest->active)
    {
        return;
    }
    // With nothing to save, a press or submit just ends editing by returning to idle.
    if (saveButton == nullptr || saveButton->GetSaveButtonState() == CComponentButton::ESaveButtonState_Disabled)
    {
        EnterState(EState_Idle);
        return;
    }
    saveButton->SetSaveButtonState(CComponentButton::ESaveButtonState_Saving);
    EnterState(EState_Storing);
    // The request is marked as started before the save is issued, so a completion that arrives
    // during the call still finds it there to clear.
    pendingRequest->Start(editedName.GetText(), selectedAvatarUrl.GetText(), nullptr, nullptr);
    flowHelper.SaveUserInfo(editedName.GetText(), selectedAvatarUrl.GetText(), this);
}

void CEditProfileFlow::OnSaveUserInfoCompleted(EResult result)
{
    pendingRequest->Clear();
    menuHelper.EnableTopBar(true);
    if (nameField != nullptr)
    {
        nameField->SetEnabled(true);
    }
    if (result == EResult_Saved)
    {
        FlowLookup::SetState(saveButton, CComponentButton::ESaveButtonState_Saved);
        ShowMessages(false, true, true);
        // Entering the stored state disables the name field again, undoing the SetEnabled(true)
        // above for the time until the screen closes.
        EnterState(EState_Stored);
        flowHelper.StartTimer(new CFlowTimer(kGoBackSeconds, kGoBackTimer, 1));
        return;
    }
    // Idle has to come first: UpdateEditingState ignores the storing state, and the button would
    // stay on Saving. The edited values are kept, so a failed change can be sent again.
    EnterState(EState_Idle);
    UpdateEditingState();
    ShowMessages(true, false, true);
    menuHelper.GetMenuManager()->ShowErrorMessage(
        result == EResult_ConnectionError ? TextKeys::ostrel_lost_connection : TextKeys::ostrel_server_down, 0.0f);
}

void CEditProfileFlow::OnTimer(const CFlowTimer&)
{
    // Skips the automatic return if the user has begun editing again.
    if ((state == EState_Stored || state == EState_Idle) && !editing)
    {
        goBackPending = true;
    }
}

void CEditProfileFlow::Update(const CTimer& timer)
{
    flowHelper.Update(timer, this);
    // Acted on after flowHelper.Update has returned, because OnTopBarBack stops all timers and
    // pops the flow stack.
    if (goBackPending)
    {
        goBackPending = false;
        OnTopBarBack();
    }
    FlowUtil::UpdateScrollBar(scrollable, scrollBar);
}

void CEditProfileFlow::OnTopBarBack()
{
    EnterState(EState_Idle);
    flowHelper.StopAllTimers();
    flowHelper.GetFlowStack()->Pop();
}

// Restores only the name; a newly picked avatar stays selected. Save can therefore remain enabled
// after a cancel if that avatar differs from the stored one.
void CEditProfileFlow::OnTopBarCancel()
{
    EnterState(EState_Idle);
    RefreshUserInfo(true, false);
    UpdateEditingState();
    ShowMessages(false, false, false);
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
}

void CEditProfileFlow::OnTopBarClose()
{
    flowHelper.ExitOstrelViews();
}

void CEditProfileFlow::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&)
{
    topBarHelper.RefreshTitle();
}

void CEditProfileFlow::OnReload()
{
    menuHelper.Reload();
    // Refreshes the cached pointers before ShowMessages uses them.
    SetupSceneObjects();
    ShowMessages(errorShown, successShown, true);
}
} // namespace Ostrel
