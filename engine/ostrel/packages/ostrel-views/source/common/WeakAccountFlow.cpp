/*
 * Runs the menu where a player types an email address, has the social adapter check it and opens
 * the next flow according to the answer. The text callbacks keep email empty unless the field's
 * text is valid; Continue starts a check through the pending request, and both answer callbacks
 * begin with TakeAnswer, which lifts the lock on the menu. Initialize must come before the other
 * callbacks, since it sets the pointers they use. Alongside this, the menu fades out while the
 * field is edited in landscape and fades back in afterwards, with faded and lastScreenSize as the
 * shared state.
 */
#include "Ostrel/AccountFlows.h"

#include "Ostrel/Names.h"
#include "Ostrel/Tracker.h"

#include "FlowLookup.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"

namespace Ostrel
{
namespace
{
inline constexpr CStringId kWeakAccountMenu{"WeakAccount"};
inline constexpr CStringId kEmailInput{"EmailInput"};

// Strictly wider than tall: 1920x1080 is landscape, while 1080x1920 and a square 1000x1000 are
// not.
bool IsLandscape(const Math::CVector2i& size)
{
    return size.x > size.y;
}
} // namespace

CWeakAccountFlow::CWeakAccountFlow() : menuHelper(kWeakAccountMenu), topBarHelper(&flowHelper, &menuHelper) {}

// Takes this flow off the adapter's list, so that an answer arriving later is not sent to a
// destroyed object.
CWeakAccountFlow::~CWeakAccountFlow()
{
    if (systems != nullptr && systems->socialAdapter != nullptr)
    {
        FlowUtil::Remove<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
    }
}

void CWeakAccountFlow::Initialize(CMenuManager* menuManager, SSystems* bundle, CFlowStack* flowStack,
                                  CPendingRequest* request)
{
    systems = bundle;
    pendingRequest = request;
    tracker = bundle->tracker;
    flowHelper.Initialize(menuManager, bundle, flowStack);
    menuHelper.Initialize(menuManager, flowStack);
    // LookUp searches through menuHelper, so it has to follow menuHelper's own Initialize.
    LookUp();
    lastScreenSize = bundle->screenSize;
}

void CWeakAccountFlow::LookUp()
{
    continueButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonContinue);
    editProfileButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonEditProfile);
    emailField = FlowLookup::Component<CComponentTextField>(menuHelper, kEmailInput);
    scrollable = FlowLookup::Component<CComponentScrollable>(menuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(menuHelper, FlowLookup::kScrollBar);
}

// The component pointers were found in the menu as it was before, so they are looked up again
// after each reload.
void CWeakAccountFlow::OnReload()
{
    menuHelper.Reload();
    LookUp();
}

void CWeakAccountFlow::PlayOnMenu(const CStringId& animation)
{
    if (CMenu* menu = menuHelper.GetMenu())
    {
        CSceneObjectAnimations::PlayForChildren(menu->GetRoot(), animation, 0.0f);
    }
}

// Compares the previous orientation with the new one and plays a fade only where the look has to
// change. While editing with faded set, going from 1920x1080 to 1080x1920 plays OnFadeIn, turning
// back plays OnFadeOut, and 1920x1080 to 1280x720 plays nothing.
void CWeakAccountFlow::UpdateFadeState(const Math::CVector2i& size, bool editing)
{
    const bool wasLandscape = IsLandscape(lastScreenSize);
    const bool landscape = IsLandscape(size);
    if (wasLandscape)
    {
        if (editing)
        {
            if (!landscape)
            {
                PlayOnMenu(AnimationNames::OnFadeIn);
            }
            else if (!faded)
            {
                PlayOnMenu(AnimationNames::OnFadeOut);
            }
        }
        else if (faded || !landscape)
        {
            PlayOnMenu(AnimationNames::OnFadeIn);
        }
    }
    else if (landscape && editing)
    {
        PlayOnMenu(AnimationNames::OnFadeOut);
    }
    // Stored last, because the branches above need the old values. faded follows editing in
    // portrait too, where no fade-out is played.
    lastScreenSize = size;
    faded = editing;
}

void CWeakAccountFlow::OnPush()
{
    if (tracker != nullptr)
    {
        // The funnel is started before the checkpoint, because the tracker drops checkpoints while
        // it has no funnel id.
        tracker->StartFunnel(Morvane::OstrelViewsFunnelType_WeakAccount);
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_WeakAccountShown);
        tracker->PublishTracking();
    }
    checking = false;
    menuHelper.ShowMenu();
    FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Disabled);
    FlowLookup::SetState(editProfileButton, CComponentButton::ESaveButtonState_Enabled);
    if (emailField != nullptr)
    {
        emailField->SetText("");
        emailField->SetEnabled(true);
    }
    // A new push forgets the address, in line with the emptied field and the disabled Continue
    // button; OnResurface keeps it.
    email.Set(nullptr);
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_GameLogo);
}

void CWeakAccountFlow::OnResurface()
{
    menuHelper.ShowMenu();
    // Worked out again from the kept address, because a successful answer can leave Continue
    // disabled or still in its saving state when it navigates away.
    FlowLookup::SetState(continueButton, FlowLookup::Empty(email.GetText()) ? CComponentButton::ESaveButtonState_Disabled
                                                                           : CComponentButton::ESaveButtonState_Enabled);
    menuHelper.ShowTopBarBottomLine(false);
}

void CWeakAccountFlow::OnPop()
{
    topBarHelper.DismissTitle();
}

void CWeakAccountFlow::Update(const CTimer& timer)
{
    flowHelper.Update(timer, this);
    FlowUtil::UpdateScrollBar(scrollable, scrollBar);
}

void CWeakAccountFlow::OnTextFieldStartedEditing(const CStringId&, const char*, bool)
{
    if (tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_WeakAccountEditing);
    }
    menuHelper.GetMenuManager()->HideErrorMessage();
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
    if (scrollable != nullptr)
    {
        scrollable->ResetScrolling();
    }
    menuHelper.ShowTopBarBottomLine(true);
    topBarHelper.ShowTitle(TextKeys::ostrel_landscape_enter_email);
    if (IsLandscape(lastScreenSize) && !faded)
    {
        PlayOnMenu(AnimationNames::OnFadeOut);
    }
    // Set in portrait as well, so that turning to landscape during editing makes
    // OnScreenSizeChanged play the fade-out that was not needed here.
    faded = true;
}

void CWeakAccountFlow::OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool)
{
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Hide);
    menuHelper.ShowTopBarBottomLine(false);
    topBarHelper.DismissTitle();
    // In portrait the menu is not faded out, so there is nothing to play and only the flag is
    // reset.
    if (IsLandscape(lastScreenSize) && faded)
    {
        PlayOnMenu(AnimationNames::OnFadeIn);
    }
    faded = false;
}

void CWeakAccountFlow::OnTextFieldChanged(const CStringId&, const char* text, bool valid)
{
    // Invalid text is stored as no address, which also disables Continue, so a half-typed address
    // cannot be sent from the button.
    email.Set(valid ? text : nullptr);
    FlowLookup::SetState(continueButton, FlowLookup::Empty(email.GetText()) ? CComponentButton::ESaveButtonState_Disabled
                                                                           : CComponentButton::ESaveButtonState_Enabled);
}

void CWeakAccountFlow::OnTextFieldSubmit(const CStringId&, const char*, bool valid)
{
    if (valid)
    {
        // Submitting takes the same path as the button, so the tests for a pending request and an
        // empty address apply here too.
        OnButtonPress(ButtonIds::ButtonContinue);
    }
}

void CWeakAccountFlow::OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i&)
{
    topBarHelper.RefreshTitle();
    // faded doubles as the editing flag: the start and stop callbacks set it, so it tells whether
    // the field is being edited during the resize.
    UpdateFadeState(viewSize, faded);
}

void CWeakAccountFlow::OnButtonPress(const CStringId& buttonId)
{
    menuHelper.GetMenuManager()->HideErrorMessage();
    // An active request blocks both buttons, so neither a second check nor a move to the profile
    // flow can begin while one is running.
    if (pendingRequest->active)
    {
        return;
    }
    if (buttonId == ButtonIds::ButtonContinue)
    {
        if (FlowLookup::Empty(email.GetText()))
        {
            return;
        }
        checking = true;
        pendingRequest->Start(nullptr, nullptr, email.GetText(), nullptr);
        FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Saving);
        FlowLookup::SetState(editProfileButton, CComponentButton::ESaveButtonState_Disabled);
        if (emailField != nullptr)
        {
            emailField->StopEditing(this, true, false);
            emailField->SetEnabled(false);
        }
        menuHelper.EnableTopBar(false);
        // The listener and the checking flag are in place before the call, so even an answer
        // delivered from inside CheckAccountStatus would be accepted.
        FlowUtil::AddOnce<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners,
                                                             this);
        systems->socialAdapter->CheckAccountStatus(email.GetText());
    }
    else if (buttonId == ButtonIds::ButtonEditProfile)
    {
        if (tracker != nullptr)
        {
            tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_WeakAccountButton);
        }
        flowHelper.NavigateToFlow(EFlow_EditProfile, nullptr);
    }
}

// Shared first step of both answers: it ends the request, unlocks the menu and stops listening.
// The result tells whether this flow was waiting for a check; checking is reset on the way, so
// another answer without a new check gives false and the callers ignore it.
bool CWeakAccountFlow::TakeAnswer(CString& checkedEmail)
{
    // Read before Clear, so that the callers go on with the address that was sent rather than with
    // whatever email holds by now.
    checkedEmail.Set(pendingRequest->email.GetText());
    pendingRequest->Clear();
    if (emailField != nullptr)
    {
        emailField->SetEnabled(true);
    }
    menuHelper.EnableTopBar(true);
    FlowLookup::SetState(editProfileButton, CComponentButton::ESaveButtonState_Enabled);
    FlowUtil::Remove<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
    const bool mine = checking;
    checking = false;
    return mine;
}

void CWeakAccountFlow::OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName,
                                                   const char* avatarUrl, const char*, Morvane::CCoreUserId)
{
    CString checked;
    if (!TakeAnswer(checked))
    {
        return;
    }
    switch (result)
    {
    case ECheckAccountStatusResult::ECheckAccountStatusResult_EmailUnused:
        FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Disabled);
        flowHelper.NavigateToFlow(EFlow_ChoosePassword, checked.GetText());
        break;
    // Both results open the existing-email flow with the same details; mergePossible is true for
    // EmailUsed and false for MergeNotPossible.
    case ECheckAccountStatusResult::ECheckAccountStatusResult_EmailUsed:
    case ECheckAccountStatusResult::ECheckAccountStatusResult_MergeNotPossible:
    {
        CComponentUserInfo::SUserInfo info;
        info.userName.Set(userName);
        info.email.Set(checked.GetText());
        info.avatarUrl.Set(avatarUrl);
        info.mergePossible = result == ECheckAccountStatusResult::ECheckAccountStatusResult_EmailUsed;
        flowHelper.NavigateToFlow(EFlow_ExistingEmail, &info);
        break;
    }
    // Any other result keeps the player on this menu with Continue enabled, so the check can be
    // repeated.
    default:
        FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Enabled);
        menuHelper.GetMenuManager()->ShowErrorMessage(TextKeys::ostrel_unknown_error_occured, 0.0f);
        break;
    }
}

void CWeakAccountFlow::OnCheckAccountStatusFailure(ECheckAccountStatusError error)
{
    CString checked;
    if (!TakeAnswer(checked))
    {
        return;
    }
    // email is left as it was, so Continue can send the same address again. CallFailed shows the
    // lost-connection text, and other errors show the unknown-error one.
    FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Enabled);
    menuHelper.GetMenuManager()->ShowErrorMessage(error == ECheckAccountStatusError::ECheckAccountStatusError_CallFailed
                                                      ? TextKeys::ostrel_lost_connection
                                                      : TextKeys::ostrel_unknown_error_occured,
                                                  0.0f);
}

void CWeakAccountFlow::OnTopBarClose()
{
    flowHelper.ExitOstrelViews();
}
} // namespace Ostrel
