/*
 * Signs a user in over three menus: email, password and done. The email step checks that the
 * address has an account; the password step validates the password, merges accounts unless
 * authentication is required, and then logs in. The connection result and the user refresh that
 * follows it lead to the done menu. Each answer arrives through a listener and is ignored unless
 * the matching flag (checking, validating, connectionListening or userListening) is set. The
 * pending request carries the address and password from call to call, and step tells the handlers
 * which screen is showing.
 */
#include "Ostrel/SignInFlows.h"

#include "Ostrel/AccountUtil.h"
#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Tracker.h"

#include "FlowLookup.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"

namespace Ostrel
{
namespace
{
inline constexpr CStringId kEmailMenu{"LoginPromptEmail"};
inline constexpr CStringId kPasswordMenu{"LoginPromptPassword"};
inline constexpr CStringId kDoneMenu{"LoginAllDone"};
inline constexpr CStringId kEmailInput{"EmailInput"};
inline constexpr CStringId kPasswordInput{"PasswordInput"};
inline constexpr CStringId kUserInfo{"UserInfoContainer"};

// The pending request's values, taken before it is cleared; the password is wiped when they go.
struct SReleased
{
    // Copies first and clears last, because Clear drops the values. A handler can then start the
    // next request with the same address and password without giving Start pointers into the
    // request it is refilling.
    explicit SReleased(CPendingRequest* request)
    {
        userName.Set(request->userName.GetText());
        avatarUrl.Set(request->avatarUrl.GetText());
        email.Set(request->email.GetText());
        password.Set(request->password.GetText());
        request->Clear();
    }
    ~SReleased() { SignInUtil::Wipe(password); }
    // Not copyable, so that passing this struct around cannot make further copies of the password.
    SReleased(const SReleased&) = delete;
    SReleased& operator=(const SReleased&) = delete;

    CString userName;
    CString avatarUrl;
    CString email;
    CString password;
};

void SetFieldEnabled(CComponentTextField* field, bool enabled)
{
    if (field != nullptr)
    {
        field->SetEnabled(enabled);
    }
}
} // namespace

// The email and password menus each have a top bar helper for the title shown during editing. The
// done menu has no text field and needs none.
CLoginFlow::CLoginFlow()
    : emailMenuHelper(kEmailMenu), emailTopBarHelper(&flowHelper, &emailMenuHelper), passwordMenuHelper(kPasswordMenu),
      passwordTopBarHelper(&flowHelper, &passwordMenuHelper), doneMenuHelper(kDoneMenu)
{
}

CLoginFlow::~CLoginFlow()
{
    // The calls below dereference systems, so without it there is nothing that can be
    // unregistered.
    if (systems == nullptr)
    {
        return;
    }
    LeaveAccountLists();
    SetConnectionListener(false);
    SetUserListener(false);
}

// Leaves all three lists without asking which call is still out. Callers have to make sure that
// systems is not null.
void CLoginFlow::LeaveAccountLists()
{
    if (systems->socialAdapter == nullptr)
    {
        return;
    }
    FlowUtil::Remove<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
    FlowUtil::Remove<IOstrelValidateEmailAndPasswordListener>(
        systems->socialAdapter->validateEmailAndPasswordListeners, this);
    FlowUtil::Remove<IOstrelMergeAccountsListener>(systems->socialAdapter->mergeAccountsListeners, this);
}

// The flag mirrors the registration, so adding and removing stay paired: asking twice for the same
// state does nothing the second time. Without a connection manager the flag stays as it is.
// OnConnectDone also reads it, to ignore results of connections this flow did not start.
void CLoginFlow::SetConnectionListener(bool listening)
{
    if (listening == connectionListening || systems->connectionManager == nullptr)
    {
        return;
    }
    connectionListening = listening;
    if (listening)
        systems->connectionManager->AddConnectionListener(this);
    else
        systems->connectionManager->RemoveConnectionListener(this);
}

// Works like SetConnectionListener, with userListening as the flag that OnRefreshCompleted tests.
void CLoginFlow::SetUserListener(bool listening)
{
    if (listening == userListening || systems->socialUserManager == nullptr)
    {
        return;
    }
    userListening = listening;
    if (listening)
        systems->socialUserManager->AddListener(this);
    else
        systems->socialUserManager->RemoveListener(this);
}

void CLoginFlow::Initialize(CMenuManager* menuManager, SSystems* bundle, CFlowStack* flowStack,
                            CPendingRequest* request)
{
    systems = bundle;
    pendingRequest = request;
    tracker = bundle->tracker;
    flowHelper.Initialize(menuManager, bundle, flowStack);
    emailMenuHelper.Initialize(menuManager, flowStack);
    passwordMenuHelper.Initialize(menuManager, flowStack);
    doneMenuHelper.Initialize(menuManager, flowStack);
    forgotPasswordHelper.Initialize(bundle, flowStack, &passwordMenuHelper, request);
    // LookUp needs the menu helpers initialized, and it hands the password controls to the
    // controls object, so Reset has to come after it. The scroll components start out on the email
    // menu.
    LookUp();
    scrollable = FlowLookup::Component<CComponentScrollable>(emailMenuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(emailMenuHelper, FlowLookup::kScrollBar);
    controls.Reset();
}

// Covers the components of all three menus at once, whichever is showing. The scroll components
// are left out because they follow the menu on screen.
void CLoginFlow::LookUp()
{
    emailField = FlowLookup::Component<CComponentTextField>(emailMenuHelper, kEmailInput);
    continueButton = FlowLookup::Component<CComponentButton>(emailMenuHelper, ButtonIds::ButtonContinue);
    passwordField = FlowLookup::Component<CComponentTextField>(passwordMenuHelper, kPasswordInput);
    loginButton = FlowLookup::Component<CComponentButton>(passwordMenuHelper, ButtonIds::ButtonLogin);
    forgotPasswordButton = FlowLookup::Component<CComponentButton>(passwordMenuHelper, ButtonIds::ButtonForgotPassword);
    userInfo = FlowLookup::Component<CComponentUserInfo>(passwordMenuHelper, kUserInfo);
    backToGameButton = FlowLookup::Component<CComponentButton>(doneMenuHelper, ButtonIds::ButtonBackToGame);
    controls.Set(passwordField, loginButton, forgotPasswordButton);
}

void CLoginFlow::OnReload()
{
    emailMenuHelper.Reload();
    passwordMenuHelper.Reload();
    doneMenuHelper.Reload();
    LookUp();
    // Only the password step selects the password menu; the email step and EStep_None both take
    // the email menu.
    CFlowMenuHelper& shown = step == EStep_Password ? passwordMenuHelper : emailMenuHelper;
    scrollable = FlowLookup::Component<CComponentScrollable>(shown, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(shown, FlowLookup::kScrollBar);
}

// Shows a step's menu and points scrolling at it, since Update drives just one scrollable and
// scroll bar. It neither reads nor sets step; that is left to the caller.
void CLoginFlow::ShowStep(CFlowMenuHelper& helper)
{
    helper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
    helper.ShowMenu();
    scrollable = FlowLookup::Component<CComponentScrollable>(helper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(helper, FlowLookup::kScrollBar);
}

// Any step other than the password one gives the email step's button, EStep_None included.
// StepField chooses in the same way, so the two always match.
CComponentButton* CLoginFlow::StepButton() const
{
    return step == EStep_Password ? loginButton : continueButton;
}

CComponentTextField* CLoginFlow::StepField() const
{
    return step == EStep_Password ? passwordField : emailField;
}

// The button follows the field of the current step, so step has to be set before the call. A
// missing field counts as invalid text and disables the button.
void CLoginFlow::RefreshStepButton()
{
    CComponentTextField* field = StepField();
    FlowLookup::SetState(StepButton(), field != nullptr && field->HasValidText()
                                           ? CComponentButton::ESaveButtonState_Enabled
                                           : CComponentButton::ESaveButtonState_Disabled);
}

void CLoginFlow::ShowBanner(const CStringId& key)
{
    flowHelper.GetMenuManager()->ShowErrorMessage(key, 0.0f);
}

void CLoginFlow::HideBanner()
{
    flowHelper.GetMenuManager()->HideErrorMessage();
}

void CLoginFlow::PlayOn(CFlowMenuHelper& helper, const CStringId& animation)
{
    if (CMenu* menu = helper.GetMenu())
    {
        CSceneObjectAnimations::PlayForChildren(menu->GetRoot(), animation, 0.0f);
    }
}

// There are two ways in. With push data the account is already known, so the flow opens at the
// password step; without it, it opens at the email step.
void CLoginFlow::OnPush()
{
    const auto* data = static_cast<const SLoginPushData*>(flowHelper.GetFlowStack()->GetPushData());
    // The same object serves repeated visits, so the flags, the password and the field's error
    // mark from an earlier one are reset first.
    validating = false;
    checking = false;
    suppressNextHide = false;
    SignInUtil::Wipe(password);
    if (passwordField != nullptr)
    {
        passwordField->SetText("");
        passwordField->SetEnabled(true);
        passwordField->SetErrorVisibility(false);
    }
    controls.Reset();
    if (data != nullptr)
    {
        // Remembered for OnTopBarBack, which then leaves the flow instead of going to an email
        // step the user never saw.
        prefilled = true;
        ShowStep(passwordMenuHelper);
        if (emailField != nullptr)
        {
            // The email menu is not showing, but its field still has to hold the address: the
            // login button reads it from there.
            emailField->SetText(data->email);
        }
        avatarUrl.Set(data->avatarUrl);
        shownUser.userName.Set(data->userName);
        shownUser.email.Set(data->email);
        shownUser.avatarUrl.Set(data->avatarUrl);
        if (userInfo != nullptr)
        {
            userInfo->SetUserInfo(shownUser);
        }
        step = EStep_Password;
    }
    else
    {
        prefilled = false;
        ShowStep(emailMenuHelper);
        step = EStep_Email;
    }
    // In portrait the editing starts at once. Step is already set here, and it has to be, as
    // StepField and the editing callback both depend on it.
    if (flowHelper.IsPortrait() && StepField() != nullptr)
    {
        StepField()->StartEditing(this, true);
    }
    RefreshStepButton();
    if (loginButton != nullptr)
    {
        CSceneObjectAnimations::StopAllForChildren(loginButton->GetSceneObject(), 0.0f);
    }
    FlowLookup::SetState(loginButton, CComponentButton::ESaveButtonState_Enabled);
    if (emailField != nullptr)
    {
        emailField->SetErrorVisibility(false);
    }
}

// Always returns to the password step, whatever step was before; Login is enabled only if the
// field still holds valid text.
void CLoginFlow::OnResurface()
{
    ShowStep(passwordMenuHelper);
    step = EStep_Password;
    FlowLookup::SetState(loginButton, passwordField != nullptr && passwordField->HasValidText()
                                          ? CComponentButton::ESaveButtonState_Enabled
                                          : CComponentButton::ESaveButtonState_Disabled);
}

void CLoginFlow::OnPop()
{
    // Marks the flow as off screen. The success handlers of the check, the validation and the
    // merge test the step, and with this value they unlock the controls without going any further.
    step = EStep_None;
}

void CLoginFlow::Update(const CTimer& timer)
{
    flowHelper.Update(timer, this);
    FlowUtil::UpdateScrollBar(scrollable, scrollBar);
}

void CLoginFlow::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&)
{
    emailTopBarHelper.RefreshTitle();
    passwordTopBarHelper.RefreshTitle();
}

void CLoginFlow::OnTextFieldStartedEditing(const CStringId&, const char*, bool)
{
    // This also hides a banner that was just shown, which is why PasswordRefused shows its own
    // only after restarting the editing.
    HideBanner();
    if (step == EStep_Password)
    {
        PlayOn(passwordMenuHelper, AnimationNames::OstrelOnLoginPasswordSlideUp);
        passwordTopBarHelper.ShowTitle(TextKeys::ostrel_landscape_enter_password);
        passwordMenuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
    }
    else if (step == EStep_Email)
    {
        PlayOn(emailMenuHelper, AnimationNames::OstrelOnLoginEmailSlideUp);
        emailTopBarHelper.ShowTitle(TextKeys::ostrel_landscape_enter_email);
        emailMenuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
    }
}

// Mirrors OnTextFieldStartedEditing for the same step, and gives the left button back its Back
// mode in place of Cancel.
void CLoginFlow::OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool)
{
    if (step == EStep_Password)
    {
        PlayOn(passwordMenuHelper, AnimationNames::OstrelOnLoginPasswordSlideDown);
        passwordTopBarHelper.DismissTitle();
        passwordMenuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
    }
    else if (step == EStep_Email)
    {
        PlayOn(emailMenuHelper, AnimationNames::OstrelOnLoginEmailSlideDown);
        emailTopBarHelper.DismissTitle();
        emailMenuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
    }
}

void CLoginFlow::OnTextFieldChanged(const CStringId&, const char*, bool)
{
    if (step == EStep_Email)
    {
        HideBanner();
    }
    else if (step == EStep_Password)
    {
        // Keeps an error on screen through one text change, such as the clearing of a refused
        // password. After a refusal the flag is true: the next change resets it and leaves the
        // banner, and the change after that hides it.
        if (suppressNextHide)
            suppressNextHide = false;
        else
            HideBanner();
        controls.Update();
    }
    RefreshStepButton();
}

// A keyboard submit presses the button of the current step, so it meets the same guards as a tap.
void CLoginFlow::OnTextFieldSubmit(const CStringId&, const char*, bool)
{
    if (step == EStep_Password)
    {
        passwordTopBarHelper.DismissTitle();
        OnButtonPress(ButtonIds::ButtonLogin);
    }
    else if (step == EStep_Email)
    {
        emailTopBarHelper.DismissTitle();
        OnButtonPress(ButtonIds::ButtonContinue);
    }
}

// Goes back from the password step. The address is still in its field, so the Continue button
// takes its state from that text.
void CLoginFlow::EnterEmailStep()
{
    ShowStep(emailMenuHelper);
    step = EStep_Email;
    emailMenuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
    RefreshStepButton();
}

void CLoginFlow::OnTopBarBack()
{
    if (IsBusy())
    {
        return;
    }
    // The email step is a place to go back to only if the user came through it; a prefilled flow
    // falls through to the pop below.
    if (step == EStep_Password && !prefilled)
    {
        EnterEmailStep();
        return;
    }
    if (tracker != nullptr)
    {
        // The tracking moves to the initial funnel before the pop, as the user leaves the login.
        tracker->StartFunnel(Morvane::OstrelViewsFunnelType_Initial);
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_InitialShown);
        tracker->PublishTracking();
    }
    flowHelper.GetFlowStack()->Pop();
}

// Cancelling ends the editing, not the flow. The email text is kept, while the password is dropped
// both from the field and from the member.
void CLoginFlow::OnTopBarCancel()
{
    if (IsBusy())
    {
        return;
    }
    if (step == EStep_Email && emailField != nullptr)
    {
        emailField->StopEditing(this, true, false);
    }
    else if (step == EStep_Password && passwordField != nullptr)
    {
        passwordField->SetText("");
        SignInUtil::Wipe(password);
        passwordField->StopEditing(this, true, false);
        controls.Update();
    }
}

void CLoginFlow::OnTopBarClose()
{
    if (!IsBusy())
    {
        flowHelper.ExitOstrelViews();
    }
}

void CLoginFlow::OnButtonPress(const CStringId& buttonId)
{
    if (buttonId == ButtonIds::ButtonContinue)
    {
        // A request in progress may belong to another flow too, because the pending request is
        // shared; a second one is not started over it.
        if (pendingRequest->active || emailField == nullptr)
        {
            return;
        }
        // Without this flag the answer would be dropped by both OnCheckAccountStatus handlers.
        checking = true;
        emailMenuHelper.EnableTopBar(false);
        emailTopBarHelper.DismissTitle();
        CString address;
        // Read once into a local, so that the request and the adapter get the same address.
        address.Set(emailField->GetText());
        pendingRequest->Start(nullptr, nullptr, address.GetText(), nullptr);
        FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Saving);
        emailField->SetErrorVisibility(false);
        if (passwordField != nullptr)
        {
            passwordField->SetErrorVisibility(false);
        }
        emailField->StopEditing(this, true, false);
        emailField->SetEnabled(false);
        // On the list before the call, so that the answer finds its listener.
        FlowUtil::AddOnce<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
        systems->socialAdapter->CheckAccountStatus(address.GetText());
        HideBanner();
    }
    else if (buttonId == ButtonIds::ButtonLogin)
    {
        // Tested before anything is locked, so that being offline costs the user only a banner and
        // the password stays in the field.
        if (!SignInUtil::IsOnline(systems))
        {
            ShowBanner(TextKeys::ostrel_lost_connection);
            return;
        }
        // Any one of the three means a call is still running. Unlike Continue, which returns
        // silently, this tells the user.
        if (pendingRequest->active || validating || checking)
        {
            ShowBanner(TextKeys::ostrel_unknown_error_occured);
            return;
        }
        if (passwordField == nullptr || emailField == nullptr)
        {
            return;
        }
        validating = true;
        passwordMenuHelper.EnableTopBar(false);
        // Copied before the field is disabled and cleared later on; the validation handlers wipe
        // this copy when the answer is in.
        password.Set(passwordField->GetText());
        passwordTopBarHelper.DismissTitle();
        HideBanner();
        passwordField->SetErrorVisibility(false);
        CString address;
        // The address comes from the email field even though the password menu is showing. It was
        // typed in the email step or filled in by OnPush.
        address.Set(emailField->GetText());
        pendingRequest->Start(nullptr, nullptr, address.GetText(), password.GetText());
        FlowLookup::SetState(loginButton, CComponentButton::ESaveButtonState_Saving);
        passwordField->StopEditing(this, true, false);
        passwordField->SetEnabled(false);
        FlowUtil::AddOnce<IOstrelValidateEmailAndPasswordListener>(
            systems->socialAdapter->validateEmailAndPasswordListeners, this);
        systems->socialAdapter->GetAccountManager()->ValidateEmailAndPassword(address.GetText(), password.GetText());
    }
    else if (buttonId == ButtonIds::ButtonForgotPassword)
    {
        if (!pendingRequest->active)
        {
            // Uses the address shown with the user info on the password step, not the text of the
            // email field.
            forgotPasswordHelper.SendPasswordResetEmail(shownUser.email.GetText());
        }
    }
    else if (buttonId == ButtonIds::ButtonBackToGame)
    {
        if (!pendingRequest->active)
        {
            flowHelper.ExitOstrelViews();
        }
    }
}

void CLoginFlow::OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* answerUserName,
                                             const char* answerAvatarUrl, const char* answerEmail,
                                             Morvane::CCoreUserId)
{
    // The listener is removed whether or not the answer is wanted. The welcome flow uses the same
    // list, so an answer can arrive that this flow did not ask for; checking tells the two apart.
    FlowUtil::Remove<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
    if (!checking)
    {
        return;
    }
    pendingRequest->Clear();
    // The unlocking comes before the tests of step, so a flow that was popped meanwhile is not
    // left with a disabled field and top bar.
    SetFieldEnabled(emailField, true);
    checking = false;
    emailMenuHelper.EnableTopBar(true);
    if (step == EStep_None)
    {
        return;
    }
    avatarUrl.Set(answerAvatarUrl);
    if (step != EStep_Email)
    {
        return;
    }
    switch (result)
    {
    // For a login, an address without an account is as wrong as a malformed or reserved one, so
    // all three give the same error and stay on the email step.
    case ECheckAccountStatusResult::ECheckAccountStatusResult_EmailUnused:
    case ECheckAccountStatusResult::ECheckAccountStatusResult_EmailMalformed:
    case ECheckAccountStatusResult::ECheckAccountStatusResult_EmailReserved:
        FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Enabled);
        ShowBanner(TextKeys::ostrel_error_incorrect_email);
        if (emailField != nullptr)
        {
            emailField->SetErrorVisibility(true);
        }
        break;
    // Both results mean that the account exists. Whether a merge is possible plays no part here.
    case ECheckAccountStatusResult::ECheckAccountStatusResult_EmailUsed:
    case ECheckAccountStatusResult::ECheckAccountStatusResult_MergeNotPossible:
        FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Saved);
        if (emailField != nullptr)
        {
            emailField->SetErrorVisibility(false);
        }
        HideBanner();
        // Set before the editing starts, since OnTextFieldStartedEditing picks the menu to animate
        // by it.
        step = EStep_Password;
        ShowStep(passwordMenuHelper);
        if (flowHelper.IsPortrait() && passwordField != nullptr)
        {
            passwordField->StartEditing(this, true);
        }
        shownUser.userName.Set(answerUserName);
        // The address shown is the one in the answer, not the one typed.
        shownUser.email.Set(answerEmail);
        shownUser.avatarUrl.Set(avatarUrl.GetText());
        if (userInfo != nullptr)
        {
            userInfo->SetUserInfo(shownUser);
        }
        RefreshStepButton();
        break;
    default:
        // An unknown result: the step stays as it is.
        break;
    }
}

void CLoginFlow::OnCheckAccountStatusFailure(ECheckAccountStatusError error)
{
    FlowUtil::Remove<IOstrelCheckAccountStatusListener>(systems->socialAdapter->checkAccountStatusListeners, this);
    if (!checking)
    {
        return;
    }
    pendingRequest->Clear();
    SetFieldEnabled(emailField, true);
    checking = false;
    emailMenuHelper.EnableTopBar(true);
    // Enabled again so that the user can retry with the same address.
    FlowLookup::SetState(continueButton, CComponentButton::ESaveButtonState_Enabled);
    ShowBanner(error == ECheckAccountStatusError::ECheckAccountStatusError_CallFailed
                   ? TextKeys::ostrel_lost_connection
                   : TextKeys::ostrel_unknown_error_occured);
    if (emailField != nullptr)
    {
        emailField->SetErrorVisibility(true);
    }
}

// Ends the validating state only. The pending request and the password field are not touched, so
// callers have to clear the one and enable the other themselves.
void CLoginFlow::EndValidation()
{
    validating = false;
    passwordMenuHelper.EnableTopBar(true);
    FlowLookup::SetState(loginButton, CComponentButton::ESaveButtonState_Enabled);
}

// Puts the user back to typing after a refusal. The editing is stopped and started again so that
// the field is active even if it was being edited.
void CLoginFlow::PasswordRefused(const CStringId& key)
{
    if (passwordField != nullptr)
    {
        passwordField->SetErrorVisibility(true);
        passwordField->StopEditing(this, true, false);
        passwordField->StartEditing(this, true);
    }
    // After the restart of the editing, which hides the banner of the previous try.
    ShowBanner(key);
    suppressNextHide = true;
    controls.Update();
}

// The last call of the chain. The listener is added before Login so that the result is not missed,
// and validating stays set: the login button remains blocked until the connection fails or the
// user refresh completes.
void CLoginFlow::StartSignIn(const char* userName, const char* email, const char* pass, const char* avatar,
                             Morvane::CCoreUserId coreUserId)
{
    pendingRequest->Start(userName, avatar, email, pass);
    SetConnectionListener(true);
    CAccountUtil::Login(systems, userName, email, pass, avatar, coreUserId);
}

void CLoginFlow::OnValidateEmailAndPasswordSuccess(const char* answerUserName, Morvane::CCoreUserId coreUserId)
{
    FlowUtil::Remove<IOstrelValidateEmailAndPasswordListener>(systems->socialAdapter->validateEmailAndPasswordListeners,
                                                              this);
    if (!validating)
    {
        return;
    }
    // Empties the request, yet keeps the address and password for the sign-in or the merge below.
    // They are wiped when the handler returns.
    SReleased released(pendingRequest);
    SignInUtil::Wipe(password);
    // The user has left the password step, so the sign-in goes no further and only the lock is
    // undone. The next OnPush enables the field again.
    if (step != EStep_Password)
    {
        validating = false;
        passwordMenuHelper.EnableTopBar(true);
        return;
    }
    // With authentication required there is no merge: the flow signs in directly, under the name
    // and core user from this answer. Otherwise the sign-in waits for OnMergeAccountsSuccess.
    if (systems->socialAdapter->IsAuthenticationRequired())
    {
        systems->socialAdapter->AuthenitcationDone();
        StartSignIn(answerUserName, released.email.GetText(), released.password.GetText(),
                    shownUser.avatarUrl.GetText(), coreUserId);
        return;
    }
    validating = true;
    passwordMenuHelper.EnableTopBar(false);
    // The request is started again with the released values, so it counts as active during the
    // merge and the merge handlers find the address and password in it.
    pendingRequest->Start(answerUserName, nullptr, released.email.GetText(), released.password.GetText());
    FlowUtil::AddOnce<IOstrelMergeAccountsListener>(systems->socialAdapter->mergeAccountsListeners, this);
    systems->socialAdapter->MergeAccounts(released.email.GetText(), released.password.GetText());
}

void CLoginFlow::OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error)
{
    FlowUtil::Remove<IOstrelValidateEmailAndPasswordListener>(systems->socialAdapter->validateEmailAndPasswordListeners,
                                                              this);
    if (!validating)
    {
        return;
    }
    pendingRequest->Clear();
    SignInUtil::Wipe(password);
    SetFieldEnabled(passwordField, true);
    // The error is shown only on the password step; the unlocking at the end happens on any step.
    if (step == EStep_Password && passwordField != nullptr)
    {
        FlowLookup::SetState(loginButton, CComponentButton::ESaveButtonState_Enabled);
        passwordField->SetText("");
        suppressNextHide = true;
        ShowBanner(error == EValidateEmailAndPasswordError::EValidateEmailAndPasswordError_WrongEmailOrPassword
                       ? TextKeys::ostrel_error_incorrect_password
                       : TextKeys::ostrel_unknown_error_occured);
        passwordField->SetErrorVisibility(true);
        passwordField->StopEditing(this, true, false);
        controls.Update();
    }
    validating = false;
    passwordMenuHelper.EnableTopBar(true);
}

void CLoginFlow::OnMergeAccountsSuccess(const char*, Morvane::CCoreUserId coreUserId)
{
    FlowUtil::Remove<IOstrelMergeAccountsListener>(systems->socialAdapter->mergeAccountsListeners, this);
    if (!validating)
    {
        return;
    }
    SReleased released(pendingRequest);
    if (step != EStep_Password)
    {
        EndValidation();
        return;
    }
    // The name and avatar are those found earlier for the address; the merge answer contributes
    // only the core user id.
    StartSignIn(shownUser.userName.GetText(), released.email.GetText(), released.password.GetText(),
                avatarUrl.GetText(), coreUserId);
}

void CLoginFlow::OnMergeAccountsFailed(EMergeAccountsError error, const char*, Morvane::CCoreUserId coreUserId)
{
    FlowUtil::Remove<IOstrelMergeAccountsListener>(systems->socialAdapter->mergeAccountsListeners, this);
    if (!validating)
    {
        return;
    }
    // Taken before the error is examined, because a core user mismatch goes on to sign in with
    // these values.
    SReleased released(pendingRequest);
    SetFieldEnabled(passwordField, true);
    if (step != EStep_Password)
    {
        EndValidation();
        return;
    }
    switch (error)
    {
    case EMergeAccountsError::EMergeAccountsError_CoreUserMismatch:
        // The address belongs to another core user: sign in to that one.
        StartSignIn(shownUser.userName.GetText(), released.email.GetText(), released.password.GetText(),
                    avatarUrl.GetText(), coreUserId);
        // Returns past EndValidation on purpose of the chain: the sign-in is still running, so
        // validating and the disabled top bar have to stay.
        return;
    case EMergeAccountsError::EMergeAccountsError_WrongEmailOrPassword:
        PasswordRefused(TextKeys::ostrel_error_incorrect_password);
        break;
    // An invalid session is reported as a lost connection, the same as a failed call.
    case EMergeAccountsError::EMergeAccountsError_InvalidSession:
    case EMergeAccountsError::EMergeAccountsError_CallFailed:
        PasswordRefused(TextKeys::ostrel_lost_connection);
        break;
    default: PasswordRefused(TextKeys::ostrel_unknown_error_occured); break;
    }
    EndValidation();
}

void CLoginFlow::OnConnectDone(SVelkConnectionResult& result)
{
    // Skips connection results that arrive while no sign-in of this flow is waiting for one.
    if (!connectionListening)
    {
        return;
    }
    pendingRequest->Clear();
    SetFieldEnabled(passwordField, true);
    // One result is enough, so the flow stops listening before it acts on it.
    SetConnectionListener(false);
    switch (result.mResult)
    {
    // Being connected is not the end: the user data still has to be refreshed, so validating stays
    // set and OnRefreshCompleted finishes the login.
    case 0: SetUserListener(true); break;
    case 1:
        EndValidation();
        PasswordRefused(TextKeys::ostrel_unknown_error_occured);
        break;
    case 2:
        EndValidation();
        PasswordRefused(TextKeys::ostrel_error_incorrect_password);
        break;
    case 3:
        EndValidation();
        PasswordRefused(TextKeys::ostrel_lost_connection);
        break;
    default: break;
    }
}

void CLoginFlow::OnRefreshCompleted(const SRefreshStatus& status)
{
    if (!userListening)
    {
        return;
    }
    validating = false;
    passwordMenuHelper.EnableTopBar(true);
    checking = false;
    emailMenuHelper.EnableTopBar(true);
    // Only the first refresh after the connection counts; later ones are stopped by the test at
    // the top.
    SetUserListener(false);
    if (!Succeeded(status))
    {
        FlowLookup::SetState(loginButton, CComponentButton::ESaveButtonState_Enabled);
        PasswordRefused(TextKeys::ostrel_unknown_error_occured);
        return;
    }
    FlowLookup::SetState(loginButton, CComponentButton::ESaveButtonState_Saved);
    // Shown directly and not through ShowStep, which would give the top bar a Back button. The
    // scroll components therefore have to be switched to this menu by hand.
    doneMenuHelper.ShowMenu();
    scrollable = FlowLookup::Component<CComponentScrollable>(doneMenuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(doneMenuHelper, FlowLookup::kScrollBar);
}
} // namespace Ostrel
