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
inline constexpr CStringId kExistingEmailMenu{"ExistingEmail"};
inline constexpr CStringId kDoneMenu{"LoginAllDone"};
inline constexpr CStringId kMover{"Mover"};
inline constexpr CStringId kUserInfo{"UserInfoContainer"};
inline constexpr CStringId kPasswordInput{"PasswordInput"};
} // namespace

CExistingEmailFlow::CExistingEmailFlow()
    : menuHelper(kExistingEmailMenu), doneMenuHelper(kDoneMenu), topBarHelper(&flowHelper, &menuHelper)
{
}

CExistingEmailFlow::~CExistingEmailFlow()
{
    if (systems == nullptr)
    {
        return;
    }
    if (systems->socialAdapter != nullptr)
    {
        FlowUtil::Remove<IOstrelMergeAccountsListener>(systems->socialAdapter->mergeAccountsListeners, this);
    }
    SetConnectionListener(false);
    SetUserListener(false);
}

void CExistingEmailFlow::SetConnectionListener(bool listening)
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

void CExistingEmailFlow::SetUserListener(bool listening)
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

void CExistingEmailFlow::Initialize(CMenuManager* menuManager, SSystems* bundle, CFlowStack* flowStack,
                                    CPendingRequest* request)
{
    systems = bundle;
    pendingRequest = request;
    tracker = bundle->tracker;
    flowHelper.Initialize(menuManager, bundle, flowStack);
    menuHelper.Initialize(menuManager, flowStack);
    doneMenuHelper.Initialize(menuManager, flowStack);
    forgotPasswordHelper.Initialize(bundle, flowStack, &menuHelper, request);
    InitializeSceneObjects();
}

void CExistingEmailFlow::InitializeSceneObjects()
{
    mover = FlowLookup::Object(menuHelper, kMover);
    userInfo = FlowLookup::Component<CComponentUserInfo>(menuHelper, kUserInfo);
    passwordField = FlowLookup::Component<CComponentTextField>(menuHelper, kPasswordInput);
    signInButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonSignIn);
    forgotPasswordButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonForgotPassword);
    scrollable = FlowLookup::Component<CComponentScrollable>(menuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(menuHelper, FlowLookup::kScrollBar);
    doneScrollable = FlowLookup::Component<CComponentScrollable>(doneMenuHelper, FlowLookup::kScrollable);
    doneScrollBar = FlowLookup::Component<CComponentScrollBar>(doneMenuHelper, FlowLookup::kScrollBar);
    controls.Set(passwordField, signInButton, forgotPasswordButton);
    controls.Reset();
}

void CExistingEmailFlow::OnReload()
{
    menuHelper.Reload();
    doneMenuHelper.Reload();
    InitializeSceneObjects();
    controls.Update();
}

void CExistingEmailFlow::OnPush()
{
    if (tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_ExistingEmailShown);
    }
    menuHelper.ShowMenu();
    const auto* info = static_cast<const CComponentUserInfo::SUserInfo*>(flowHelper.GetFlowStack()->GetPushData());
    if (info != nullptr)
    {
        userName.Set(info->userName.GetText());
        email.Set(info->email.GetText());
        avatarUrl.Set(info->avatarUrl.GetText());
        mergePossible = info->mergePossible;
        if (userInfo != nullptr)
        {
            userInfo->SetUserInfo(*info);
        }
    }
    SignInUtil::Wipe(password);
    merging = false;
    if (passwordField != nullptr)
    {
        passwordField->SetText("");
        passwordField->SetEnabled(true);
        passwordField->SetErrorVisibility(false);
    }
    FlowLookup::SetState(signInButton, CComponentButton::ESaveButtonState_Enabled);
    controls.Reset();
    controls.Update();
}

void CExistingEmailFlow::OnResurface()
{
    menuHelper.ShowMenu();
}

void CExistingEmailFlow::OnPop()
{
    topBarHelper.DismissTitle();
}

void CExistingEmailFlow::Update(const CTimer& timer)
{
    flowHelper.Update(timer, this);
    FlowUtil::UpdateScrollBar(scrollable, scrollBar);
    FlowUtil::UpdateScrollBar(doneScrollable, doneScrollBar);
}

void CExistingEmailFlow::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&)
{
    topBarHelper.RefreshTitle();
}

void CExistingEmailFlow::OnTextFieldStartedEditing(const CStringId&, const char*, bool)
{
    if (tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_ExistingEmailEditing);
    }
    if (mover != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(mover, AnimationNames::OstrelOnEnterPassword, 0.0f);
    }
    flowHelper.GetMenuManager()->HideErrorMessage();
    topBarHelper.ShowTitle(TextKeys::ostrel_placeholder_enter_password);
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
}

void CExistingEmailFlow::OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool)
{
    if (mover != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(mover, AnimationNames::OstrelOnStopEnterPassword, 0.0f);
    }
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
    topBarHelper.DismissTitle();
}

void CExistingEmailFlow::OnTextFieldChanged(const CStringId&, const char*, bool)
{
    controls.Update();
}

void CExistingEmailFlow::OnTextFieldSubmit(const CStringId&, const char*, bool valid)
{
    if (valid)
    {
        TrySignIn();
    }
}

void CExistingEmailFlow::TrySignIn()
{
    if (pendingRequest->active || merging || userListening)
    {
        return;
    }
    if (!SignInUtil::IsOnline(systems))
    {
        flowHelper.GetMenuManager()->ShowErrorMessage(TextKeys::ostrel_lost_connection, 0.0f);
        return;
    }
    MergeAccounts();
}

void CExistingEmailFlow::OnButtonPress(const CStringId& buttonId)
{
    if (pendingRequest->active)
    {
        return;
    }
    if (buttonId == ButtonIds::ButtonSignIn)
    {
        TrySignIn();
    }
    else if (buttonId == ButtonIds::ButtonForgotPassword)
    {
        forgotPasswordHelper.SendPasswordResetEmail(email.GetText());
    }
    else if (buttonId == ButtonIds::ButtonBackToGame)
    {
        flowHelper.ExitOstrelViews();
    }
}

void CExistingEmailFlow::OnTopBarBack()
{
    flowHelper.GetFlowStack()->Pop();
}

void CExistingEmailFlow::OnTopBarClose()
{
    flowHelper.ExitOstrelViews();
}

void CExistingEmailFlow::MergeAccounts()
{
    if (passwordField == nullptr)
    {
        return;
    }
    password.Set(passwordField->GetText());
    if (!pendingRequest->active)
    {
        pendingRequest->Start(nullptr, nullptr, email.GetText(), password.GetText());
    }
    merging = true;
    FlowLookup::SetState(signInButton, CComponentButton::ESaveButtonState_Saving);
    passwordField->StopEditing(this, true, false);
    passwordField->SetEnabled(false);
    FlowUtil::AddOnce<IOstrelMergeAccountsListener>(systems->socialAdapter->mergeAccountsListeners, this);
    systems->socialAdapter->MergeAccounts(email.GetText(), password.GetText());
    menuHelper.EnableTopBar(false);
}

void CExistingEmailFlow::OnMergeAccountsSuccess(const char*, Morvane::CCoreUserId coreUserId)
{
    FlowUtil::Remove<IOstrelMergeAccountsListener>(systems->socialAdapter->mergeAccountsListeners, this);
    if (!merging)
    {
        return;
    }
    merging = false;
    SignInUtil::Wipe(password);
    CString sentEmail;
    CString sentPassword;
    sentEmail.Set(pendingRequest->email.GetText());
    sentPassword.Set(pendingRequest->password.GetText());
    pendingRequest->Start(userName.GetText(), avatarUrl.GetText(), sentEmail.GetText(), sentPassword.GetText());
    SetConnectionListener(true);
    CAccountUtil::Login(systems, userName.GetText(), sentEmail.GetText(), sentPassword.GetText(), avatarUrl.GetText(),
                        coreUserId);
    SignInUtil::Wipe(sentPassword);
}

void CExistingEmailFlow::Refused()
{
    FlowLookup::SetState(signInButton, CComponentButton::ESaveButtonState_Enabled);
    menuHelper.EnableTopBar(true);
    if (passwordField == nullptr)
    {
        return;
    }
    if (systems->screenSize.x > systems->screenSize.y)
        passwordField->StopEditing(this, true, false);
    else
        passwordField->SetErrorVisibility(true);
}

void CExistingEmailFlow::OnMergeAccountsFailed(EMergeAccountsError error, const char*, Morvane::CCoreUserId)
{
    FlowUtil::Remove<IOstrelMergeAccountsListener>(systems->socialAdapter->mergeAccountsListeners, this);
    if (!merging)
    {
        return;
    }
    merging = false;
    pendingRequest->Clear();
    SignInUtil::Wipe(password);
    if (passwordField != nullptr)
    {
        passwordField->SetEnabled(true);
    }
    CMenuManager* manager = flowHelper.GetMenuManager();
    switch (error)
    {
    case EMergeAccountsError::EMergeAccountsError_InvalidSession:
    case EMergeAccountsError::EMergeAccountsError_CallFailed:
        Refused();
        manager->ShowErrorMessage(TextKeys::ostrel_lost_connection, 0.0f);
        break;
    case EMergeAccountsError::EMergeAccountsError_CoreUserMismatch:
    case EMergeAccountsError::EMergeAccountsError_Other:
        Refused();
        manager->ShowErrorMessage(TextKeys::ostrel_unknown_error_occured, 0.0f);
        break;
    case EMergeAccountsError::EMergeAccountsError_WrongEmailOrPassword:
        Refused();
        manager->ShowErrorMessage(TextKeys::ostrel_error_incorrect_password, 0.0f);
        if (passwordField != nullptr)
        {
            passwordField->SetText("");
        }
        controls.Update();
        break;
    default:
        // A value the account manager does not send: the controls come back all the same.
        Refused();
        break;
    }
}

void CExistingEmailFlow::OnConnectDone(SVelkConnectionResult& result)
{
    if (!connectionListening)
    {
        return;
    }
    pendingRequest->Clear();
    if (passwordField != nullptr)
    {
        passwordField->SetEnabled(true);
    }
    SetConnectionListener(false);
    const CStringId keys[] = {CStringId(), TextKeys::ostrel_unknown_error_occured,
                              TextKeys::ostrel_error_incorrect_password, TextKeys::ostrel_lost_connection};
    if (result.mResult == 0)
    {
        SetUserListener(true);
    }
    else if (result.mResult >= 1 && result.mResult <= 3)
    {
        FlowLookup::SetState(signInButton, CComponentButton::ESaveButtonState_Enabled);
        menuHelper.EnableTopBar(true);
        flowHelper.GetMenuManager()->ShowErrorMessage(keys[result.mResult], 0.0f);
    }
    else
    {
        // An unknown result kind: the player may try again.
        FlowLookup::SetState(signInButton, CComponentButton::ESaveButtonState_Enabled);
        menuHelper.EnableTopBar(true);
    }
}

void CExistingEmailFlow::OnRefreshCompleted(const SRefreshStatus& status)
{
    if (!userListening)
    {
        return;
    }
    SetUserListener(false);
    menuHelper.EnableTopBar(true);
    const bool refreshed = Succeeded(status);
    if (refreshed && tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_ExistingEmailRefreshed);
        tracker->PublishTracking();
    }
    FlowLookup::SetState(signInButton, refreshed ? CComponentButton::ESaveButtonState_Saved
                                                 : CComponentButton::ESaveButtonState_Enabled);
    // The sign-in itself worked: the done screen shows either way, a failed refresh with the banner
    // (shown after the change of menu, which hides the banner of the previous one).
    doneMenuHelper.ShowMenu();
    if (!refreshed)
    {
        flowHelper.GetMenuManager()->ShowErrorMessage(TextKeys::ostrel_unknown_error_occured, 0.0f);
    }
}
} // namespace Ostrel
