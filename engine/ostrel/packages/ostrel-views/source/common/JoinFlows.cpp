/*
 * Runs two sign-up screens: the join screen saves a user name and an avatar, and the welcome
 * screen asks the social adapter about the account behind an email address. Both flows share one
 * pending request, whose active flag marks a call in progress and which keeps the sent values
 * until the answer arrives. A tap or a submitted field ends in OnButtonPress, which starts the
 * request; the completion handler clears it, unlocks the controls, then navigates on or shows an
 * error. Initialize has to run first, because the other methods use the pointers it stores.
 */
#include "Ostrel/AccountFlows.h"

#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Tracker.h"
#include "Ostrel/Widgets/Scroller.h"

#include "FlowLookup.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "morvane/SocialUserManager.h"

namespace Ostrel
{
namespace
{
inline constexpr CStringId kJoinMenu{"JoinOstrel"};
inline constexpr CStringId kWelcomeMenu{"Welcome"};
inline constexpr CStringId kUsernameInput{"UsernameInput"};
inline constexpr CStringId kEmailInput{"EmailInput"};
inline constexpr CStringId kAvatarList{"AvatarList"};
inline constexpr CStringId kAvatarBar{"AvatarBarContainer"};
inline constexpr CStringId kBottomBar{"BottomBarContainer"};
} // namespace

// Gives null when the helper has no menu. Callers test the result or hand it to ScrollToMarker,
// which accepts null.
CSceneObject* FlowLookup::Object(const CFlowMenuHelper& helper, const CStringId& name)
{
    return helper.GetMenu() != nullptr ? FindSceneObject(helper.GetMenu()->GetRoot(), name) : nullptr;
}

// The null test lets callers pass a looked-up button directly, even when the menu has none.
void FlowLookup::SetState(CComponentButton* button, CComponentButton::ESaveButtonState state)
{
    if (button != nullptr)
    {
        button->SetSaveButtonState(state);
    }
}

// The scrolling while a field is edited.

void CEditScroller::ScrollToMarker(CComponentScrollable* scrollable, CSceneObject* marker)
{
    if (scrollable == nullptr)
    {
        return;
    }
    // The lock lasts for as long as the field is edited; Restore releases it.
    scrollable->LockScrollToScrollTarget(true);
    // Read before the new target is set, so that Restore can go back to where the view stood at
    // this call.
    savedScrollY = scrollable->GetScrollOffset().y;
    // The marker's place comes to the top of the view: the content moves up, the field with it
    // stays in sight above the keyboard.
    const float y = marker != nullptr ? marker->GetTransformation().GetTranslation().y : 0.0f;
    // Without a marker y is 0, so the view scrolls to whatever offset brings position 0 to the
    // top.
    scrollable->SetScrollTarget(0.0f, scrollable->OffsetToBringToTop(y), kSeconds);
}

// Undoes ScrollToMarker: the lock goes first, then the view scrolls back to the saved offset. The
// offset is not reset, so a second call, such as OnPop after the editing has stopped, aims at the
// same place.
void CEditScroller::Restore(CComponentScrollable* scrollable)
{
    if (scrollable == nullptr)
    {
        return;
    }
    scrollable->LockScrollToScrollTarget(false);
    scrollable->SetScrollTarget(0.0f, savedScrollY, kSeconds);
}

// The join flow.

CJoinOstrelFlow::CJoinOstrelFlow() : menuHelper(kJoinMenu), topBarHelper(&flowHelper, &menuHelper) {}

// Takes the flow off the manager's listeners, so that no callback reaches a destroyed object.
CJoinOstrelFlow::~CJoinOstrelFlow()
{
    if (systems != nullptr && systems->socialUserManager != nullptr)
    {
        systems->socialUserManager->RemoveListener(this);
    }
}

// The bundle is dereferenced here and must not be null. LookUp comes last because it searches
// through menuHelper, which needs its menu manager first. The two buttons are not looked up here
// but in OnPush and OnReload.
void CJoinOstrelFlow::Initialize(CMenuManager* menuManager, SSystems* bundle, CFlowStack* flowStack,
                                 CPendingRequest* request)
{
    systems = bundle;
    pendingRequest = request;
    tracker = bundle->tracker;
    flowHelper.Initialize(menuManager, bundle, flowStack);
    menuHelper.Initialize(menuManager, flowStack);
    LookUp();
}

// Any of these may come back null when the menu lacks the component, which is why the users of the
// fields test them.
void CJoinOstrelFlow::LookUp()
{
    scrollable = FlowLookup::Component<CComponentScrollable>(menuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(menuHelper, FlowLookup::kScrollBar);
    nameField = FlowLookup::Component<CComponentTextField>(menuHelper, kUsernameInput);
}

// The reload has to come before the lookups, so that the cached pointers refer to components of
// the reloaded menu and not to earlier ones.
void CJoinOstrelFlow::OnReload()
{
    menuHelper.Reload();
    LookUp();
    saveButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonSave);
    loginButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonLogin);
}

// Derives the state of the whole screen from three inputs: the request's active flag, the validity
// of the name and the avatar URL. It keeps no state of its own, so it can be called after any
// change. With a valid name and no avatar, Save is disabled; with both it is enabled; with an
// active request it shows Saving whatever the fields hold, and the login button and the top bar
// are disabled too.
void CJoinOstrelFlow::UpdateUiComponents()
{
    bool enabled = false;
    CComponentButton::ESaveButtonState save = CComponentButton::ESaveButtonState_Disabled;
    if (pendingRequest->active)
    {
        // The editing ends before the field is disabled, so the name cannot change while it is
        // being saved.
        if (nameField != nullptr)
        {
            nameField->StopEditing(this, true, false);
            nameField->SetEnabled(false);
        }
        save = CComponentButton::ESaveButtonState_Saving;
    }
    else
    {
        // A missing name field counts as an invalid name, so Save stays disabled then.
        const bool valid = nameField != nullptr && nameField->HasValidText();
        save = valid && !FlowLookup::Empty(avatarUrl.GetText()) ? CComponentButton::ESaveButtonState_Enabled
                                                               : CComponentButton::ESaveButtonState_Disabled;
        if (nameField != nullptr)
        {
            nameField->SetEnabled(true);
        }
        enabled = true;
    }
    if (loginButton != nullptr)
    {
        loginButton->SetEnabled(enabled);
    }
    // Set only on a change, since this method runs on each text change and would otherwise apply
    // the same state again and again. The top bar below is treated the same way.
    if (saveButton != nullptr && saveButton->GetSaveButtonState() != save)
    {
        saveButton->SetSaveButtonState(save);
    }
    if (menuHelper.GetTopBarSettings().enabled != enabled)
    {
        menuHelper.EnableTopBar(enabled);
    }
}

// Puts the screen into its starting state: scrolling unlocked, the name empty and Save disabled
// until a valid name and an avatar are there.
void CJoinOstrelFlow::OnPush()
{
    if (scrollable != nullptr)
    {
        scrollable->LockScrollToScrollTarget(false);
    }
    menuHelper.ShowMenu();
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_GameLogo);
    saveButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonSave);
    loginButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonLogin);
    if (saveButton != nullptr)
    {
        saveButton->SetEnabled(false);
        saveButton->SetSaveButtonState(CComponentButton::ESaveButtonState_Disabled);
    }
    if (nameField != nullptr)
    {
        nameField->SetText("");
    }
}

void CJoinOstrelFlow::OnResurface()
{
    menuHelper.ShowMenu();
}

// The flow can be popped while the name is still being edited, so the title and the scroll lock
// are released here as well.
void CJoinOstrelFlow::OnPop()
{
    topBarHelper.DismissTitle();
    scroller.Restore(scrollable);
}

void CJoinOstrelFlow::Update(const CTimer& timer)
{
    flowHelper.Update(timer, this);
    FlowUtil::UpdateScrollBar(scrollable, scrollBar);
}

// Makes room for the keyboard: the avatar list is hidden, the title takes over the top bar and the
// view scrolls to the marker. OnTextFieldStoppedEditing has to undo each of these steps, so a
// change here needs its counterpart there.
void CJoinOstrelFlow::OnTextFieldStartedEditing(const CStringId&, const char*, bool)
{
    if (tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_JoinEditing);
    }
    menuHelper.GetMenuManager()->HideErrorMessage();
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
    topBarHelper.ShowTitle(TextKeys::ostrel_placeholder_choose_nickname);
    if (IMenuComponent* list = FlowLookup::Component<IMenuComponent>(menuHelper, kAvatarList))
    {
        list->Hide();
    }
    scroller.ScrollToMarker(scrollable, FlowLookup::Object(menuHelper, FlowLookup::kScrollToOnEdit));
}

void CJoinOstrelFlow::OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool)
{
    // The left button is hidden after editing; the game logo set in OnPush does not come back
    // here.
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Hide);
    topBarHelper.DismissTitle();
    if (IMenuComponent* list = FlowLookup::Component<IMenuComponent>(menuHelper, kAvatarList))
    {
        list->Show();
    }
    scroller.Restore(scrollable);
}

// The copy in userName is what gets sent, while UpdateUiComponents asks the field itself whether
// the text is valid.
void CJoinOstrelFlow::OnTextFieldChanged(const CStringId&, const char* text, bool)
{
    userName.Set(text);
    UpdateUiComponents();
}

void CJoinOstrelFlow::OnSelectedAvatarChanged(const char* url)
{
    // Stored before the update, which reads it: the first avatar chosen after a valid name is what
    // turns Save on.
    avatarUrl.Set(url);
    UpdateUiComponents();
}

// Submitting from the keyboard takes the same path as the button, including its test of the Save
// state.
void CJoinOstrelFlow::OnTextFieldSubmit(const CStringId&, const char*, bool)
{
    OnButtonPress(ButtonIds::ButtonSave);
}

void CJoinOstrelFlow::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&)
{
    topBarHelper.RefreshTitle();
    // Outside editing the view is not held at the marker, so there is nothing to scroll again.
    if (nameField != nullptr && nameField->IsInEditingState())
    {
        // The offset before the rotation is the one to come back to.
        scroller.ScrollToMarker(scrollable, FlowLookup::Object(menuHelper, FlowLookup::kScrollToOnEdit));
    }
}

void CJoinOstrelFlow::OnButtonPress(const CStringId& buttonId)
{
    menuHelper.GetMenuManager()->HideErrorMessage();
    if (buttonId == ButtonIds::ButtonSave)
    {
        // Needed because a keyboard submit does not go through the button itself: with an invalid
        // name or no avatar it ends here.
        if (saveButton == nullptr || saveButton->GetSaveButtonState() == CComponentButton::ESaveButtonState_Disabled)
        {
            return;
        }
        if (!pendingRequest->active)
        {
            pendingRequest->Start(userName.GetText(), avatarUrl.GetText(), nullptr, nullptr);
        }
        // Called once the request is active, so that the field is locked and the button shows
        // Saving before the save goes out.
        UpdateUiComponents();
        flowHelper.SaveUserInfo(userName.GetText(), avatarUrl.GetText(), this);
    }
    else if (buttonId == ButtonIds::ButtonLogin)
    {
        if (tracker != nullptr)
        {
            // The checkpoint is recorded before the funnel is stopped, as it belongs to that
            // funnel.
            tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_JoinButton);
            tracker->StopThisFunnel();
        }
        flowHelper.NavigateToFlow(EFlow_Login, nullptr);
    }
}

// The order matters: the name is copied out before Clear drops the request's values, and the
// controls are updated after it, since they follow the active flag. On success the name goes to
// the welcome flow as push data; it points into a member and not into the cleared request.
void CJoinOstrelFlow::OnSaveUserInfoCompleted(EResult result)
{
    userName.Set(pendingRequest->userName.GetText());
    pendingRequest->Clear();
    UpdateUiComponents();
    CMenuManager* manager = menuHelper.GetMenuManager();
    switch (result)
    {
    case EResult_Saved: flowHelper.NavigateToFlow(EFlow_Welcome, userName.GetText()); break;
    case EResult_ConnectionError: manager->ShowErrorMessage(TextKeys::ostrel_lost_connection, 0.0f); break;
    case EResult_Failed: manager->ShowErrorMessage(TextKeys::ostrel_server_down, 0.0f); break;
    }
}

void CJoinOstrelFlow::OnTopBarClose()
{
    flowHelper.ExitOstrelViews();
}

// The welcome flow.

CWelcomeFlow::CWelcomeFlow() : menuHelper(kWelcomeMenu), topBarHelper(&flowHelper, &menuHelper) {}

// CheckEmailAvailable may have left this flow on the adapter's list with the answer still to come.
CWelcomeFlow::~CWelcomeFlow()
{
    if (systems != nullptr && systems->socialAdapter != nullptr)
    {
        FlowUtil::Remove<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
    }
}

// Follows the same order as the join flow: the helpers first, then the lookups that depend on
// them.
void CWelcomeFlow::Initialize(CMenuManager* menuManager, SSystems* bundle, CFlowStack* flowStack,
                              CPendingRequest* request)
{
    systems = bundle;
    pendingRequest = request;
    tracker = bundle->tracker;
    flowHelper.Initialize(menuManager, bundle, flowStack);
    menuHelper.Initialize(menuManager, flowStack);
    LookUp();
}

void CWelcomeFlow::LookUp()
{
    scrollable = FlowLookup::Component<CComponentScrollable>(menuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(menuHelper, FlowLookup::kScrollBar);
    emailField = FlowLookup::Component<CComponentTextField>(menuHelper, kEmailInput);
    avatarBar = FlowLookup::Component<CComponentAvatarBar>(menuHelper, kAvatarBar);
}

void CWelcomeFlow::OnReload()
{
    menuHelper.Reload();
    LookUp();
    saveButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonSave);
}

void CWelcomeFlow::OnPush()
{
    if (scrollable != nullptr)
    {
        scrollable->LockScrollToScrollTarget(false);
    }
    menuHelper.ShowMenu();
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_GameLogo);
    saveButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonSave);
    if (saveButton != nullptr)
    {
        saveButton->SetEnabled(false);
        saveButton->SetSaveButtonState(CComponentButton::ESaveButtonState_Disabled);
    }
    if (emailField != nullptr)
    {
        emailField->SetText("");
    }
    // The push data carries no type, so whoever navigates here has to push a plain C string or
    // null. With null the avatar bar keeps the name it has.
    const char* name = static_cast<const char*>(flowHelper.GetFlowStack()->GetPushData());
    if (name != nullptr && avatarBar != nullptr)
    {
        avatarBar->SetUsename(name);
    }
    if (tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_WelcomeShown);
    }
}

void CWelcomeFlow::OnResurface()
{
    menuHelper.ShowMenu();
    menuHelper.ShowTopBarBottomLine(false);
    // Coming back from a flow opened above this one, the address is still in the field, so Save is
    // offered without waiting for a text change.
    FlowLookup::SetState(saveButton, CComponentButton::ESaveButtonState_Enabled);
}

void CWelcomeFlow::OnPop()
{
    topBarHelper.DismissTitle();
    scroller.Restore(scrollable);
}

void CWelcomeFlow::Update(const CTimer& timer)
{
    flowHelper.Update(timer, this);
    FlowUtil::UpdateScrollBar(scrollable, scrollBar);
}

// Clears the screen for typing: the bottom bar fades out and the view scrolls to the marker.
// OnTextFieldStoppedEditing reverses both, along with the title and the line under the top bar.
void CWelcomeFlow::OnTextFieldStartedEditing(const CStringId&, const char*, bool)
{
    if (tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_WeakAccountEditing);
    }
    menuHelper.ShowTopBarBottomLine(true);
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
    topBarHelper.ShowTitle(TextKeys::ostrel_landscape_enter_email);
    if (CSceneObject* bar = FlowLookup::Object(menuHelper, kBottomBar))
    {
        CSceneObjectAnimations::PlayForChildren(bar, AnimationNames::OnFadeOut, 0.0f);
    }
    scroller.ScrollToMarker(scrollable, FlowLookup::Object(menuHelper, FlowLookup::kScrollToOnEdit));
}

void CWelcomeFlow::OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool)
{
    menuHelper.ShowTopBarBottomLine(false);
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Hide);
    topBarHelper.DismissTitle();
    if (CSceneObject* bar = FlowLookup::Object(menuHelper, kBottomBar))
    {
        CSceneObjectAnimations::PlayForChildren(bar, AnimationNames::OnFadeIn, 0.0f);
    }
    scroller.Restore(scrollable);
}

// The validity comes with the callback, so the button follows it directly and the field is not
// asked again.
void CWelcomeFlow::OnTextFieldChanged(const CStringId&, const char* text, bool valid)
{
    FlowLookup::SetState(saveButton, valid ? CComponentButton::ESaveButtonState_Enabled
                                           : CComponentButton::ESaveButtonState_Disabled);
    email.Set(text);
}

void CWelcomeFlow::OnTextFieldSubmit(const CStringId&, const char*, bool)
{
    OnButtonPress(ButtonIds::ButtonSave);
}

void CWelcomeFlow::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&)
{
    topBarHelper.RefreshTitle();
    if (emailField != nullptr && emailField->IsInEditingState())
    {
        scroller.ScrollToMarker(scrollable, FlowLookup::Object(menuHelper, FlowLookup::kScrollToOnEdit));
    }
}

void CWelcomeFlow::OnButtonPress(const CStringId& buttonId)
{
    // While an address is being checked, neither Skip nor Save does anything; the flow waits for
    // the answer.
    if (pendingRequest->active)
    {
        return;
    }
    if (buttonId == ButtonIds::SkipButton)
    {
        flowHelper.ExitOstrelViews();
    }
    else if (buttonId == ButtonIds::ButtonSave)
    {
        CheckEmailAvailable();
    }
}

// Starts the request, locks the button, the field and the top bar, then asks the adapter. One of
// the two OnCheckAccountStatus handlers ends this state through TakeAnswer.
void CWelcomeFlow::CheckEmailAvailable()
{
    if (!pendingRequest->active)
    {
        pendingRequest->Start(nullptr, nullptr, email.GetText(), nullptr);
    }
    FlowLookup::SetState(saveButton, CComponentButton::ESaveButtonState_Saving);
    if (emailField != nullptr)
    {
        emailField->StopEditing(this, true, false);
        emailField->SetEnabled(false);
    }
    menuHelper.EnableTopBar(false);
    // Registered before the call goes out, so that the answer cannot be missed.
    FlowUtil::AddOnce<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
    systems->socialAdapter->CheckAccountStatus(email.GetText());
}

// The common end of a check, successful or not: unlocks what CheckEmailAvailable locked and leaves
// the listener list. The address is copied before Clear and returned by value; it is the one that
// was sent, not the current text of the field.
CString CWelcomeFlow::TakeAnswer()
{
    CString checked(pendingRequest->email.GetText());
    pendingRequest->Clear();
    if (emailField != nullptr)
    {
        emailField->SetEnabled(true);
    }
    menuHelper.EnableTopBar(true);
    FlowLookup::SetState(saveButton, CComponentButton::ESaveButtonState_Enabled);
    FlowUtil::Remove<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
    return checked;
}

void CWelcomeFlow::OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName,
                                               const char* avatarUrl, const char*, Morvane::CCoreUserId)
{
    // Runs before the result is looked at, so the screen is unlocked for the unknown results too.
    const CString checked = TakeAnswer();
    switch (result)
    {
    case ECheckAccountStatusResult::ECheckAccountStatusResult_EmailUnused:
        menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Hide);
        flowHelper.NavigateToFlow(EFlow_ChoosePassword, checked.GetText());
        break;
    case ECheckAccountStatusResult::ECheckAccountStatusResult_EmailUsed:
    // An existing account leads to the same flow in both cases; only mergePossible differs, true
    // for EmailUsed and false for MergeNotPossible.
    case ECheckAccountStatusResult::ECheckAccountStatusResult_MergeNotPossible:
    {
        menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Hide);
        CComponentUserInfo::SUserInfo info;
        info.userName.Set(userName);
        info.email.Set(checked.GetText());
        info.avatarUrl.Set(avatarUrl);
        info.mergePossible = result == ECheckAccountStatusResult::ECheckAccountStatusResult_EmailUsed;
        flowHelper.NavigateToFlow(EFlow_ExistingEmail, &info);
        break;
    }
    default:
        menuHelper.GetMenuManager()->ShowErrorMessage(TextKeys::ostrel_unknown_error_occured, 0.0f);
        break;
    }
}

void CWelcomeFlow::OnCheckAccountStatusFailure(ECheckAccountStatusError error)
{
    // Called for the unlocking alone; a failure has no use for the returned address.
    TakeAnswer();
    menuHelper.GetMenuManager()->ShowErrorMessage(error == ECheckAccountStatusError::ECheckAccountStatusError_CallFailed
                                                      ? TextKeys::ostrel_lost_connection
                                                      : TextKeys::ostrel_unknown_error_occured,
                                                  0.0f);
}

void CWelcomeFlow::OnTopBarClose()
{
    flowHelper.ExitOstrelViews();
}
} // namespace Ostrel
