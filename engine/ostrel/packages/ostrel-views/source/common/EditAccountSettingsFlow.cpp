#include "Ostrel/SignInFlows.h"

#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"

#include "FlowLookup.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/IDevice.h"
#include "morvane/CCoreUserId.h"

#include <strings.h>
#include <cstring>

namespace Ostrel
{
namespace
{
inline constexpr CStringId kPromptMenu{"PasswordPrompt"};
inline constexpr CStringId kEditAccountMenu{"EditAccount"};
inline constexpr CStringId kPasswordInput{"PasswordInput"};
inline constexpr CStringId kTitleText{"TitleText"};
inline constexpr CStringId kErrorMessage{"ErrorMessage"};
inline constexpr CStringId kSuccessMessage{"SuccessMessage"};

const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}

void FadeIn(CSceneObject* object)
{
    if (object != nullptr)
    {
        ShowSceneObject(object, true);
        CSceneObjectAnimations::PlayForChildren(object, AnimationNames::FadeIn, 0.0f);
    }
}

void PlayChildren(CSceneObject* object, const CStringId& animation)
{
    if (object != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(object, animation, 0.0f);
    }
}

bool InChange(CEditAccountSettingsFlow::EState state)
{
    return state >= CEditAccountSettingsFlow::EState_ChangeEmail && state <= CEditAccountSettingsFlow::EState_PasswordSaved;
}
} // namespace

CEditAccountSettingsFlow::CEditAccountSettingsFlow()
    : promptMenuHelper(kPromptMenu), promptTopBarHelper(&flowHelper, &promptMenuHelper, TextKeys::ostrel_settings),
      menuHelper(kEditAccountMenu), topBarHelper(&flowHelper, &menuHelper, TextKeys::ostrel_settings)
{
    SGroup& mail = groups[EChangeState_Email];
    mail.titleName = CStringId("TitleEmail");
    mail.contentName = CStringId("ChangeEmailContent");
    mail.titleTextEditName = CStringId("TitleTextEditEmail");
    mail.titleEditName = CStringId("TitleEditEmail");
    mail.saveButtonName = ButtonIds::ButtonSaveEmail;
    mail.inputName = CStringId("EmailInput");
    mail.moveUpAnimation = AnimationNames::OstrelMoveUpEmail;
    mail.moveDownAnimation = AnimationNames::OstrelMoveDownEmail;
    SGroup& pass = groups[EChangeState_Password];
    pass.titleName = CStringId("TitlePassword");
    pass.contentName = CStringId("ChangePasswordContent");
    pass.titleTextEditName = CStringId("TitleTextEditPassword");
    pass.titleEditName = CStringId("TitleEditPassword");
    pass.saveButtonName = ButtonIds::ButtonSavePassword;
    pass.inputName = CStringId("PasswordInput");
    pass.moveUpAnimation = AnimationNames::OstrelMoveUpPassword;
    pass.moveDownAnimation = AnimationNames::OstrelMoveDownPassword;
}

CEditAccountSettingsFlow::~CEditAccountSettingsFlow()
{
    if (systems == nullptr || systems->socialAdapter == nullptr)
    {
        return;
    }
    FlowUtil::Remove<IOstrelUserEmailListener>(systems->socialAdapter->userEmailListeners, this);
    FlowUtil::Remove<IOstrelUserPasswordListener>(systems->socialAdapter->userPasswordListeners, this);
    FlowUtil::Remove<IOstrelValidateEmailAndPasswordListener>(systems->socialAdapter->validateEmailAndPasswordListeners,
                                                              this);
    SignInUtil::Wipe(groups[EChangeState_Password].valueBeforeEdit);
}

void CEditAccountSettingsFlow::Initialize(CMenuManager* menuManager, SSystems* bundle, CFlowStack* flowStack,
                                          CPendingRequest* request)
{
    systems = bundle;
    pendingRequest = request;
    flowHelper.Initialize(menuManager, bundle, flowStack);
    promptMenuHelper.Initialize(menuManager, flowStack);
    menuHelper.Initialize(menuManager, flowStack);
    forgotPasswordHelper.Initialize(bundle, flowStack, &promptMenuHelper, request);
    portrait = flowHelper.IsPortrait();
    SetupSceneObjects();
}

void CEditAccountSettingsFlow::SetupSceneObjects()
{
    promptPasswordField = FlowLookup::Component<CComponentTextField>(promptMenuHelper, kPasswordInput);
    signInButton = FlowLookup::Component<CComponentButton>(promptMenuHelper, ButtonIds::ButtonSignIn);
    forgotPasswordButton = FlowLookup::Component<CComponentButton>(promptMenuHelper, ButtonIds::ButtonForgotPassword);
    promptScrollable = FlowLookup::Component<CComponentScrollable>(promptMenuHelper, FlowLookup::kScrollable);
    promptScrollBar = FlowLookup::Component<CComponentScrollBar>(promptMenuHelper, FlowLookup::kScrollBar);
    promptControls.Set(promptPasswordField, signInButton, forgotPasswordButton);
    promptControls.Reset();
    titleText = FlowLookup::Object(menuHelper, kTitleText);
    errorMessage = FlowLookup::Object(menuHelper, kErrorMessage);
    successMessage = FlowLookup::Object(menuHelper, kSuccessMessage);
    scrollable = FlowLookup::Component<CComponentScrollable>(menuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(menuHelper, FlowLookup::kScrollBar);
    for (SGroup& group : groups)
    {
        group.title = FlowLookup::Object(menuHelper, group.titleName);
        group.content = FlowLookup::Object(menuHelper, group.contentName);
        group.titleTextEdit = FlowLookup::Object(menuHelper, group.titleTextEditName);
        group.titleEdit = FlowLookup::Object(menuHelper, group.titleEditName);
        group.saveButton = FlowLookup::Component<CComponentButton>(menuHelper, group.saveButtonName);
        group.input = FlowLookup::Component<CComponentTextField>(menuHelper, group.inputName);
    }
}

bool CEditAccountSettingsFlow::IsPortrait() const
{
    return flowHelper.IsPortrait();
}

bool CEditAccountSettingsFlow::ScreenIsPortrait() const
{
    return systems->screenSize.y >= systems->screenSize.x;
}

bool CEditAccountSettingsFlow::IsTablet() const
{
    return systems->device != nullptr && systems->device->IsTablet();
}

void CEditAccountSettingsFlow::SetState(EState next)
{
    if (state != next)
    {
        previousState = state;
    }
    state = next;
}

void CEditAccountSettingsFlow::ClearErrors()
{
    flowHelper.GetMenuManager()->HideErrorMessage();
    ShowSceneObject(errorMessage, false);
    ShowSceneObject(successMessage, false);
    for (SGroup& group : groups)
    {
        if (group.input != nullptr)
        {
            group.input->SetErrorVisibility(false);
        }
    }
}

void CEditAccountSettingsFlow::UpdateSaveButtonState()
{
    if (changeState == EChangeState_None)
    {
        return;
    }
    SGroup& group = groups[changeState];
    if (group.input == nullptr)
    {
        return;
    }
    const char* text = Text(group.input->GetText());
    const char* before = Text(group.valueBeforeEdit.GetText());
    const bool differs =
        changeState == EChangeState_Email ? strcasecmp(text, before) != 0 : std::strcmp(text, before) != 0;
    const bool enabled = group.input->HasValidText() && differs && !pendingRequest->active;
    FlowLookup::SetState(group.saveButton, enabled ? CComponentButton::ESaveButtonState_Enabled
                                                   : CComponentButton::ESaveButtonState_Disabled);
}

void CEditAccountSettingsFlow::ShowChangeTitle()
{
    if (IsPortrait())
        topBarHelper.ShowTitle(TextKeys::ostrel_settings);
    else
        topBarHelper.ShowTitle(state == EState_ChangeEmail ? TextKeys::ostrel_landscape_enter_email
                                                           : TextKeys::ostrel_landscape_choose_password);
}

void CEditAccountSettingsFlow::FillOverview()
{
    const Morvane::IOstrelAccount& account = systems->socialAdapter->GetAccountManager()->GetActiveOstrelAccount();
    SGroup& mail = groups[EChangeState_Email];
    SGroup& pass = groups[EChangeState_Password];
    if (mail.input != nullptr)
    {
        mail.input->SetText(account.GetUserEmail());
        mail.input->SetEnabled(true);
    }
    // The stored password is never shown: the field starts empty with its placeholder.
    if (pass.input != nullptr)
    {
        pass.input->SetText("");
        pass.input->SetEnabled(true);
    }
}

void CEditAccountSettingsFlow::ChangeState(EState next)
{
    const EState left = state;
    SetState(next);
    switch (next)
    {
    case EState_PasswordPrompt:
        promptTopBarHelper.ShowTitle(TextKeys::ostrel_settings);
        if (promptPasswordField != nullptr)
        {
            promptPasswordField->SetText("");
            promptPasswordField->SetEnabled(true);
            if (ScreenIsPortrait())
            {
                promptPasswordField->StartEditing(this, true);
            }
        }
        promptMenuHelper.ShowMenu();
        promptControls.Update();
        break;
    case EState_Overview:
        if (left == EState_ChangeEmail || left == EState_ChangePassword || left == EState_EmailSaved ||
            left == EState_PasswordSaved)
        {
            GuiLeaveChangeState();
        }
        if (left == EState_PasswordPrompt)
        {
            ShowSceneObject(titleText, true);
            menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
            for (SGroup& group : groups)
            {
                ShowSceneObject(group.content, true);
                ShowSceneObject(group.titleTextEdit, false);
                ShowSceneObject(group.titleEdit, false);
                if (group.saveButton != nullptr)
                {
                    ShowSceneObject(group.saveButton->GetSceneObject(), false);
                }
            }
        }
        FillOverview();
        topBarHelper.ShowTitle(TextKeys::ostrel_settings);
        ClearErrors();
        break;
    case EState_ChangeEmail:
        GuiEnterChangeState(EChangeState_Email);
        ShowChangeTitle();
        break;
    case EState_ChangePassword:
        GuiEnterChangeState(EChangeState_Password);
        ShowChangeTitle();
        break;
    case EState_SavingEmail:
    case EState_SavingPassword:
        menuHelper.EnableTopBar(false);
        FlowLookup::SetState(groups[next == EState_SavingEmail ? EChangeState_Email : EChangeState_Password].saveButton,
                             CComponentButton::ESaveButtonState_Saving);
        break;
    case EState_EmailSaved:
    case EState_PasswordSaved:
    {
        SGroup& group = groups[next == EState_EmailSaved ? EChangeState_Email : EChangeState_Password];
        if (group.input != nullptr)
        {
            group.input->StopEditing(this, true, false);
        }
        FlowLookup::SetState(group.saveButton, CComponentButton::ESaveButtonState_Saved);
        menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
        break;
    }
    default: break;
    }
}

void CEditAccountSettingsFlow::GuiEnterChangeState(EChangeState index)
{
    const bool showTitles = IsPortrait() || IsTablet();
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
    changeState = index;
    SGroup& group = groups[index];
    SGroup& other = groups[1 - index];
    if (previousState != EState_SavingEmail && previousState != EState_EmailSaved)
    {
        group.valueBeforeEdit.Set(group.input != nullptr ? Text(group.input->GetText()) : "");
    }
    if (!InChange(previousState))
    {
        PlayChildren(titleText, AnimationNames::FadeOut);
        if (showTitles)
        {
            FadeIn(group.titleTextEdit);
            FadeIn(group.titleEdit);
        }
        else
        {
            ShowSceneObject(group.titleTextEdit, false);
            ShowSceneObject(group.titleEdit, false);
        }
        if (group.saveButton != nullptr)
        {
            ShowSceneObject(group.saveButton->GetSceneObject(), true);
        }
        PlayChildren(group.title, AnimationNames::FadeOut);
        PlayChildren(group.content, group.moveUpAnimation);
        ShowSceneObject(other.content, false);
        if (other.input != nullptr)
        {
            other.input->Hide();
        }
    }
    UpdateSaveButtonState();
    ClearErrors();
}

void CEditAccountSettingsFlow::GuiLeaveChangeState()
{
    if (changeState == EChangeState_None)
    {
        return;
    }
    SGroup& group = groups[changeState];
    SGroup& other = groups[1 - changeState];
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
    PlayChildren(titleText, AnimationNames::FadeIn);
    if (IsPortrait())
    {
        PlayChildren(group.titleTextEdit, AnimationNames::FadeOut);
        PlayChildren(group.titleEdit, AnimationNames::FadeOut);
    }
    ShowSceneObject(group.titleTextEdit, false);
    ShowSceneObject(group.titleEdit, false);
    if (group.saveButton != nullptr)
    {
        ShowSceneObject(group.saveButton->GetSceneObject(), false);
    }
    PlayChildren(group.title, AnimationNames::FadeIn);
    PlayChildren(group.content, group.moveDownAnimation);
    if (group.input != nullptr && group.input->IsInEditingState())
    {
        group.input->StopEditing(this, true, false);
    }
    ShowSceneObject(other.content, true);
    if (other.input != nullptr)
    {
        other.input->Show();
    }
}

void CEditAccountSettingsFlow::PlayOnPrompt(const CStringId& animation)
{
    if (CMenu* menu = promptMenuHelper.GetMenu())
    {
        CSceneObjectAnimations::PlayForChildren(menu->GetRoot(), animation, 0.0f);
    }
}

void CEditAccountSettingsFlow::OnPush()
{
    changeState = EChangeState_None;
    showErrorAfterCancel = false;
    savingAccount = 0;
    validating = false;
    ChangeState(EState_PasswordPrompt);
    if (signInButton != nullptr)
    {
        CSceneObjectAnimations::StopAllForChildren(signInButton->GetSceneObject(), 0.0f);
    }
    if (promptPasswordField != nullptr)
    {
        promptPasswordField->SetErrorVisibility(false);
    }
}

void CEditAccountSettingsFlow::OnResurface()
{
    ChangeState(EState_PasswordPrompt);
}

void CEditAccountSettingsFlow::OnPop()
{
    SetState(EState_Popped);
    SignInUtil::Wipe(groups[EChangeState_Password].valueBeforeEdit);
}

void CEditAccountSettingsFlow::Update(const CTimer& timer)
{
    flowHelper.Update(timer, this);
    FlowUtil::UpdateScrollBar(promptScrollable, promptScrollBar);
    FlowUtil::UpdateScrollBar(scrollable, scrollBar);
}

void CEditAccountSettingsFlow::OnReload()
{
    promptMenuHelper.Reload();
    menuHelper.Reload();
    SetupSceneObjects();
    const EState was = state;
    state = EState_PasswordPrompt;
    if (was == EState_PasswordPrompt || was == EState_Popped || was == static_cast<EState>(0))
    {
        state = was;
        return;
    }
    ChangeState(was);
}

void CEditAccountSettingsFlow::OnTimer(const CFlowTimer& timer)
{
    switch (timer.id)
    {
    case kOverviewTimer:
        ChangeState(EState_Overview);
        flowHelper.StartTimer(new CFlowTimer(kMessageSeconds, kSuccessTimer, 1));
        ClearErrors();
        break;
    case kSuccessTimer:
        if (state == EState_Overview)
        {
            FadeIn(successMessage);
        }
        break;
    case kErrorTimer:
        if (state == EState_Overview)
        {
            FadeIn(errorMessage);
        }
        break;
    default: break;
    }
}

void CEditAccountSettingsFlow::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&)
{
    promptTopBarHelper.RefreshTitle();
    topBarHelper.RefreshTitle();
    const bool nowPortrait = IsPortrait();
    if (nowPortrait == portrait)
    {
        return;
    }
    portrait = nowPortrait;
    if (IsTablet())
    {
        return;
    }
    if (state == EState_PasswordPrompt && promptPasswordField != nullptr && promptPasswordField->IsInEditingState())
    {
        PlayOnPrompt(nowPortrait ? AnimationNames::OstrelOnPasswordPromptSlideDown
                                 : AnimationNames::OstrelOnPasswordPromptSlideUp);
    }
    else if (InChange(state) && changeState != EChangeState_None)
    {
        SGroup& group = groups[changeState];
        if (nowPortrait)
        {
            FadeIn(group.titleTextEdit);
            FadeIn(group.titleEdit);
        }
        else
        {
            ShowSceneObject(group.titleTextEdit, false);
            ShowSceneObject(group.titleEdit, false);
        }
    }
}

void CEditAccountSettingsFlow::OnTextFieldStartedEditing(const CStringId& fieldId, const char*, bool)
{
    ClearErrors();
    if (state == EState_PasswordPrompt)
    {
        PlayOnPrompt(AnimationNames::OstrelOnPasswordPromptSlideUp);
        promptTopBarHelper.ShowTitle(TextKeys::ostrel_landscape_enter_password);
        promptMenuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
        return;
    }
    if (state != EState_Overview && state != EState_EmailSaved && state != EState_PasswordSaved)
    {
        return;
    }
    const bool password = state == EState_PasswordSaved ||
                          (state == EState_Overview && fieldId == groups[EChangeState_Password].inputName);
    const bool email =
        state == EState_EmailSaved || (state == EState_Overview && fieldId == groups[EChangeState_Email].inputName);
    if (password)
    {
        SetState(EState_ChangePassword);
        GuiEnterChangeState(EChangeState_Password);
        ShowChangeTitle();
    }
    else if (email)
    {
        SetState(EState_ChangeEmail);
        GuiEnterChangeState(EChangeState_Email);
        ShowChangeTitle();
    }
}

void CEditAccountSettingsFlow::OnTextFieldChanged(const CStringId&, const char*, bool)
{
    if (state == EState_ChangeEmail || state == EState_ChangePassword)
    {
        ClearErrors();
        UpdateSaveButtonState();
    }
    else if (state == EState_PasswordPrompt)
    {
        if (skipNextPromptChange)
            skipNextPromptChange = false;
        else
            ClearErrors();
        promptControls.Update();
    }
    else
    {
        ClearErrors();
    }
}

void CEditAccountSettingsFlow::OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool submitted)
{
    if (state == EState_ChangeEmail || state == EState_ChangePassword)
    {
        if (!submitted)
        {
            ChangeState(EState_Overview);
            menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
        }
    }
    else if (state == EState_PasswordPrompt)
    {
        PlayOnPrompt(AnimationNames::OstrelOnPasswordPromptSlideDown);
        promptMenuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
        promptTopBarHelper.DismissTitle();
    }
}

void CEditAccountSettingsFlow::OnTextFieldSubmit(const CStringId&, const char*, bool)
{
    auto enabled = [](CComponentButton* button) {
        return button != nullptr && button->GetSaveButtonState() == CComponentButton::ESaveButtonState_Enabled;
    };
    if (state == EState_ChangePassword)
    {
        if (enabled(groups[EChangeState_Password].saveButton))
        {
            OnButtonPress(ButtonIds::ButtonSavePassword);
        }
    }
    else if (state == EState_ChangeEmail)
    {
        if (enabled(groups[EChangeState_Email].saveButton))
            OnButtonPress(ButtonIds::ButtonSaveEmail);
        else
            ChangeState(EState_Overview);
    }
    else if (state == EState_PasswordPrompt)
    {
        if (enabled(signInButton))
        {
            OnButtonPress(ButtonIds::ButtonSignIn);
        }
    }
}

void CEditAccountSettingsFlow::Save(EChangeState index)
{
    SGroup& group = groups[index];
    if (group.input == nullptr || !group.input->HasValidText() || pendingRequest->active)
    {
        return;
    }
    CString text;
    text.Set(group.input->GetText());
    group.input->StopEditing(this, true, true);
    group.input->SetEnabled(false);
    Morvane::IOstrelAccountManager* accounts = systems->socialAdapter->GetAccountManager();
    const Morvane::CCoreUserId id =
        systems->coreUserIdProvider != nullptr ? systems->coreUserIdProvider->GetCoreUserId() : 0;
    const Morvane::IOstrelAccount* account = accounts->GetOstrelAccountForCoreUserId(id);
    if (account == nullptr)
    {
        // No account of the signed-in user to change: the input comes back with the error.
        group.input->SetEnabled(true);
        group.input->SetErrorVisibility(true);
        flowHelper.GetMenuManager()->ShowErrorMessage(TextKeys::ostrel_unknown_error_occured, 0.0f);
        SignInUtil::Wipe(text);
        return;
    }
    savingAccount = account->GetCoreUserId();
    if (index == EChangeState_Email)
    {
        pendingRequest->Start(nullptr, nullptr, text.GetText(), nullptr);
        FlowUtil::AddOnce<IOstrelUserEmailListener>(systems->socialAdapter->userEmailListeners, this);
        ChangeState(EState_SavingEmail);
        accounts->UpdateUserEmail(*account, text.GetText());
    }
    else
    {
        pendingRequest->Start(nullptr, nullptr, nullptr, text.GetText());
        FlowUtil::AddOnce<IOstrelUserPasswordListener>(systems->socialAdapter->userPasswordListeners, this);
        ChangeState(EState_SavingPassword);
        accounts->UpdatePassword(*account, text.GetText());
    }
    showErrorAfterCancel = false;
    SignInUtil::Wipe(text);
}

void CEditAccountSettingsFlow::OnButtonPress(const CStringId& buttonId)
{
    ClearErrors();
    if (state == EState_ChangeEmail && buttonId == ButtonIds::ButtonSaveEmail)
    {
        Save(EChangeState_Email);
    }
    else if (state == EState_ChangePassword && buttonId == ButtonIds::ButtonSavePassword)
    {
        Save(EChangeState_Password);
    }
    else if (state == EState_PasswordPrompt && buttonId == ButtonIds::ButtonSignIn)
    {
        if (pendingRequest->active || promptPasswordField == nullptr)
        {
            return;
        }
        Morvane::IOstrelAccountManager* accounts = systems->socialAdapter->GetAccountManager();
        CString address;
        address.Set(accounts->GetActiveOstrelAccount().GetUserEmail());
        CString typed;
        typed.Set(promptPasswordField->GetText());
        pendingRequest->Start(nullptr, nullptr, address.GetText(), typed.GetText());
        validating = true;
        FlowUtil::AddOnce<IOstrelValidateEmailAndPasswordListener>(
            systems->socialAdapter->validateEmailAndPasswordListeners, this);
        promptPasswordField->StopEditing(this, true, true);
        promptPasswordField->SetEnabled(false);
        promptMenuHelper.EnableTopBar(false);
        FlowLookup::SetState(signInButton, CComponentButton::ESaveButtonState_Saving);
        accounts->ValidateEmailAndPassword(address.GetText(), typed.GetText());
        SignInUtil::Wipe(typed);
    }
    else if (state == EState_PasswordPrompt && buttonId == ButtonIds::ButtonForgotPassword)
    {
        const Morvane::CCoreUserId id =
            systems->coreUserIdProvider != nullptr ? systems->coreUserIdProvider->GetCoreUserId() : 0;
        const Morvane::IOstrelAccount* account =
            systems->socialAdapter->GetAccountManager()->GetOstrelAccountForCoreUserId(id);
        forgotPasswordHelper.SendPasswordResetEmail(account != nullptr ? account->GetUserEmail() : nullptr);
        if (promptPasswordField != nullptr)
        {
            promptPasswordField->StopEditing(this, true, false);
            promptPasswordField->SetEnabled(false);
        }
    }
}

void CEditAccountSettingsFlow::OnValidateEmailAndPasswordSuccess(const char*, Morvane::CCoreUserId)
{
    FlowUtil::Remove<IOstrelValidateEmailAndPasswordListener>(systems->socialAdapter->validateEmailAndPasswordListeners,
                                                              this);
    if (!validating)
    {
        return;
    }
    validating = false;
    pendingRequest->Clear();
    promptMenuHelper.EnableTopBar(true);
    if (state == EState_PasswordPrompt)
    {
        ChangeState(EState_Overview);
        menuHelper.ShowMenu();
        FlowLookup::SetState(signInButton, CComponentButton::ESaveButtonState_Disabled);
    }
}

void CEditAccountSettingsFlow::OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error)
{
    FlowUtil::Remove<IOstrelValidateEmailAndPasswordListener>(systems->socialAdapter->validateEmailAndPasswordListeners,
                                                              this);
    if (!validating)
    {
        return;
    }
    validating = false;
    pendingRequest->Clear();
    promptMenuHelper.EnableTopBar(true);
    if (state != EState_PasswordPrompt || promptPasswordField == nullptr)
    {
        return;
    }
    promptPasswordField->SetEnabled(true);
    promptPasswordField->SetText("");
    skipNextPromptChange = true;
    if (systems->screenSize.x > systems->screenSize.y)
        promptPasswordField->StopEditing(this, true, false);
    else
        promptPasswordField->SetErrorVisibility(true);
    const CStringId keys[] = {TextKeys::ostrel_error_incorrect_password, TextKeys::ostrel_lost_connection,
                              TextKeys::ostrel_unknown_error_occured};
    const int index = error >= 0 && error <= 2 ? static_cast<int>(error) : 2;
    flowHelper.GetMenuManager()->ShowErrorMessage(keys[index], 0.0f);
    FlowLookup::SetState(signInButton, CComponentButton::ESaveButtonState_Enabled);
    promptControls.Update();
}

bool CEditAccountSettingsFlow::TakeSaveAnswer(const Morvane::IOstrelAccount& account, EChangeState index)
{
    const EState saving = index == EChangeState_Email ? EState_SavingEmail : EState_SavingPassword;
    const bool mine = state == saving && savingAccount != 0 && account.GetCoreUserId() == savingAccount;
    if (!mine)
    {
        return false;
    }
    pendingRequest->Clear();
    savingAccount = 0;
    menuHelper.EnableTopBar(true);
    if (index == EChangeState_Email)
        FlowUtil::Remove<IOstrelUserEmailListener>(systems->socialAdapter->userEmailListeners, this);
    else
        FlowUtil::Remove<IOstrelUserPasswordListener>(systems->socialAdapter->userPasswordListeners, this);
    return true;
}

void CEditAccountSettingsFlow::UpdatedElsewhere(EChangeState index, const Morvane::IOstrelAccount& account)
{
    SGroup& group = groups[index];
    if (group.input == nullptr || state == EState_Popped || state == EState_PasswordPrompt)
    {
        return;
    }
    if (state == EState_SavingEmail || state == EState_SavingPassword)
    {
        // This flow's own save is still in flight; its field keeps what was typed.
        return;
    }
    if (index == EChangeState_Email)
    {
        group.input->SetText(account.GetUserEmail());
    }
    else if (!group.input->IsInEditingState())
    {
        // The stored password is never shown.
        group.input->SetText("");
    }
    group.input->SetEnabled(true);
}

void CEditAccountSettingsFlow::OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount& account)
{
    if (!TakeSaveAnswer(account, EChangeState_Email))
    {
        UpdatedElsewhere(EChangeState_Email, account);
        return;
    }
    ChangeState(EState_EmailSaved);
    flowHelper.StartTimer(new CFlowTimer(kOverviewSeconds, kOverviewTimer, 1));
}

void CEditAccountSettingsFlow::SaveFailed(EChangeState index, const CStringId& key)
{
    SGroup& group = groups[index];
    SetState(index == EChangeState_Email ? EState_ChangeEmail : EState_ChangePassword);
    GuiEnterChangeState(index);
    ShowChangeTitle();
    if (group.input != nullptr)
    {
        group.input->SetErrorVisibility(true);
        group.input->SetEnabled(true);
    }
    showErrorAfterCancel = true;
    flowHelper.GetMenuManager()->ShowErrorMessage(key, 0.0f);
}

void CEditAccountSettingsFlow::OnUpdateUserEmailFailure(const Morvane::IOstrelAccount& account, const char*,
                                                        EUpdateUserEmailError error)
{
    if (!TakeSaveAnswer(account, EChangeState_Email))
    {
        return;
    }
    const CStringId keys[] = {TextKeys::ostrel_email_malformed, TextKeys::ostrel_email_in_use,
                              TextKeys::ostrel_lost_connection, TextKeys::ostrel_unknown_error_occured};
    SaveFailed(EChangeState_Email, keys[error >= 0 && error <= 3 ? static_cast<int>(error) : 3]);
}

void CEditAccountSettingsFlow::OnUpdateUserPasswordSuccess(const Morvane::IOstrelAccount& account)
{
    if (!TakeSaveAnswer(account, EChangeState_Password))
    {
        UpdatedElsewhere(EChangeState_Password, account);
        return;
    }
    ChangeState(EState_PasswordSaved);
    flowHelper.StartTimer(new CFlowTimer(kOverviewSeconds, kOverviewTimer, 1));
}

void CEditAccountSettingsFlow::OnUpdateUserPasswordFailure(const Morvane::IOstrelAccount& account, const char*,
                                                           EUpdatePasswordError error)
{
    if (!TakeSaveAnswer(account, EChangeState_Password))
    {
        return;
    }
    const CStringId keys[] = {TextKeys::ostrel_password_malformed, TextKeys::ostrel_lost_connection,
                              TextKeys::ostrel_unknown_error_occured};
    SaveFailed(EChangeState_Password, keys[error >= 0 && error <= 2 ? static_cast<int>(error) : 2]);
}

void CEditAccountSettingsFlow::OnTopBarBack()
{
    ClearErrors();
    if (state == EState_PasswordPrompt || state == EState_Overview)
    {
        (state == EState_PasswordPrompt ? promptTopBarHelper : topBarHelper).ShowTitle(TextKeys::ostrel_settings);
        SetState(EState_Popped);
        flowHelper.GetFlowStack()->Pop();
    }
    else if (state == EState_EmailSaved || state == EState_PasswordSaved)
    {
        ChangeState(EState_Overview);
    }
}

void CEditAccountSettingsFlow::OnTopBarCancel()
{
    ClearErrors();
    if (state == EState_PasswordPrompt)
    {
        if (promptPasswordField != nullptr)
        {
            promptPasswordField->StopEditing(this, true, false);
        }
    }
    else if ((state == EState_ChangeEmail || state == EState_ChangePassword) && changeState != EChangeState_None)
    {
        SGroup& group = groups[changeState];
        if (group.input != nullptr)
        {
            group.input->SetText(group.valueBeforeEdit.GetText());
        }
        ChangeState(EState_Overview);
        if (showErrorAfterCancel)
        {
            flowHelper.StartTimer(new CFlowTimer(kMessageSeconds, kErrorTimer, 1));
            showErrorAfterCancel = false;
        }
    }
}

void CEditAccountSettingsFlow::OnTopBarClose()
{
    if (state == EState_ChangeEmail || state == EState_ChangePassword)
    {
        OnTopBarCancel();
    }
    flowHelper.ExitOstrelViews();
}
} // namespace Ostrel
