#include "Ostrel/AccountFlows.h"

#include "Ostrel/Names.h"
#include "Ostrel/ProfileCard.h"
#include "Ostrel/Tracker.h"

#include "FlowLookup.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"

namespace Ostrel
{
namespace
{
inline constexpr CStringId kChoosePasswordMenu{"ChoosePassword"};
inline constexpr CStringId kPasswordInput{"PasswordInput"};
inline constexpr CStringId kInputMover{"InputMover"};
inline constexpr CStringId kEulaInfo{"EulaInfo"};

void PlayOn(CSceneObject* object, const CStringId& animation)
{
    if (object != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(object, animation, 0.0f);
    }
}
} // namespace

CChoosePasswordFlow::CChoosePasswordFlow() : menuHelper(kChoosePasswordMenu), topBarHelper(&flowHelper, &menuHelper) {}

CChoosePasswordFlow::~CChoosePasswordFlow()
{
    if (registered && systems != nullptr && systems->socialAdapter != nullptr)
    {
        systems->socialAdapter->GetAccountManager()->RemoveListener(this);
    }
    password.Set(nullptr);
}

void CChoosePasswordFlow::Initialize(CMenuManager* menuManager, SSystems* bundle, CFlowStack* flowStack,
                                     CPendingRequest* request)
{
    systems = bundle;
    pendingRequest = request;
    tracker = bundle->tracker;
    flowHelper.Initialize(menuManager, bundle, flowStack);
    menuHelper.Initialize(menuManager, flowStack);
    finishButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonFinish);
    FlowLookup::SetState(finishButton, CComponentButton::ESaveButtonState_Disabled);
    LookUp();
}

void CChoosePasswordFlow::LookUp()
{
    inputMover = FlowLookup::Object(menuHelper, kInputMover);
    passwordField = FlowLookup::Component<CComponentTextField>(menuHelper, kPasswordInput);
}

void CChoosePasswordFlow::OnReload()
{
    menuHelper.Reload();
    finishButton = FlowLookup::Component<CComponentButton>(menuHelper, ButtonIds::ButtonFinish);
    scrollable = FlowLookup::Component<CComponentScrollable>(menuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(menuHelper, FlowLookup::kScrollBar);
    LookUp();
}

void CChoosePasswordFlow::OnPush()
{
    if (tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_ChoosePasswordShown);
    }
    email.Set(static_cast<const char*>(flowHelper.GetFlowStack()->GetPushData()));
    menuHelper.ShowMenu();
    FlowLookup::SetState(finishButton, CComponentButton::ESaveButtonState_Disabled);
    scrollable = FlowLookup::Component<CComponentScrollable>(menuHelper, FlowLookup::kScrollable);
    scrollBar = FlowLookup::Component<CComponentScrollBar>(menuHelper, FlowLookup::kScrollBar);
}

void CChoosePasswordFlow::OnResurface()
{
    menuHelper.ShowMenu();
}

void CChoosePasswordFlow::OnPop()
{
    topBarHelper.DismissTitle();
}

void CChoosePasswordFlow::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&)
{
    topBarHelper.RefreshTitle();
}

void CChoosePasswordFlow::Update(const CTimer&)
{
    FlowUtil::UpdateScrollBar(scrollable, scrollBar);
}

void CChoosePasswordFlow::OnTextFieldStartedEditing(const CStringId&, const char*, bool)
{
    if (tracker != nullptr)
    {
        tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_ChoosePasswordEditing);
    }
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Cancel);
    PlayOn(FlowLookup::Object(menuHelper, kEulaInfo), AnimationNames::OnFadeOut);
    PlayOn(inputMover, AnimationNames::OstrelOnEnterPassword);
    topBarHelper.ShowTitle(TextKeys::ostrel_landscape_choose_password);
}

void CChoosePasswordFlow::OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool)
{
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
    PlayOn(FlowLookup::Object(menuHelper, kEulaInfo), AnimationNames::OnFadeIn);
    PlayOn(inputMover, AnimationNames::OstrelOnStopEnterPassword);
    topBarHelper.DismissTitle();
}

void CChoosePasswordFlow::OnTextFieldChanged(const CStringId&, const char* text, bool valid)
{
    password.Set(text);
    FlowLookup::SetState(finishButton, valid ? CComponentButton::ESaveButtonState_Enabled
                                             : CComponentButton::ESaveButtonState_Disabled);
}

void CChoosePasswordFlow::OnTextFieldSubmit(const CStringId&, const char*, bool)
{
    if (passwordField != nullptr)
    {
        passwordField->StopEditing(this, true, false);
    }
    // The keyboard's return passes the same guard as the finish button.
    if (!pendingRequest->active)
    {
        Submit();
    }
}

void CChoosePasswordFlow::OnButtonPress(const CStringId& buttonId)
{
    if (pendingRequest->active)
    {
        return;
    }
    if (buttonId == ButtonIds::ButtonViewTerms)
    {
        OpenEulaUrl(systems);
    }
    else if (buttonId == ButtonIds::ButtonFinish)
    {
        if (finishButton != nullptr && finishButton->GetSaveButtonState() == CComponentButton::ESaveButtonState_Disabled)
        {
            return;
        }
        if (passwordField != nullptr)
        {
            passwordField->StopEditing(this, true, false);
            passwordField->SetEnabled(false);
        }
        Submit();
    }
}

void CChoosePasswordFlow::Submit()
{
    if (pendingRequest->active)
    {
        return;
    }
    Morvane::IOstrelAccountManager* accounts = systems->socialAdapter->GetAccountManager();
    const Morvane::IOstrelAccount& account = accounts->GetActiveOstrelAccount();
    if (!registered)
    {
        accounts->AddListener(this);
        registered = true;
    }
    // The field holds what the player typed; the flow's own copy is emptied after every answer.
    if (passwordField != nullptr && !FlowLookup::Empty(passwordField->GetText()))
    {
        password.Set(passwordField->GetText());
    }
    menuHelper.EnableTopBar(false);
    FlowLookup::SetState(finishButton, CComponentButton::ESaveButtonState_Saving);
    pendingRequest->Start(nullptr, nullptr, email.GetText(), password.GetText());
    accounts->UpdateEmailAndPassword(account, email.GetText(), password.GetText());
}

void CChoosePasswordFlow::TakeAnswer()
{
    pendingRequest->Clear();
    password.Set(nullptr);
    if (passwordField != nullptr)
    {
        passwordField->SetEnabled(true);
    }
    if (registered)
    {
        systems->socialAdapter->GetAccountManager()->RemoveListener(this);
        registered = false;
    }
    menuHelper.EnableTopBar(true);
    menuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_Back);
}

void CChoosePasswordFlow::OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount&)
{
    if (!registered)
    {
        return;
    }
    TakeAnswer();
    FlowLookup::SetState(finishButton, CComponentButton::ESaveButtonState_Saved);
    const CString address(email);
    flowHelper.NavigateToFlow(EFlow_AllDone, address.GetText());
}

void CChoosePasswordFlow::OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount&, const char*, const char*,
                                                          EUpdateEmailAndPasswordError error)
{
    if (!registered)
    {
        return;
    }
    TakeAnswer();
    FlowLookup::SetState(finishButton, CComponentButton::ESaveButtonState_Enabled);
    if (error == EUpdateEmailAndPasswordError::EUpdateEmailAndPasswordError_Other)
    {
        menuHelper.GetMenuManager()->ShowErrorMessage(TextKeys::ostrel_unknown_error_occured, 0.0f);
    }
    else if (error == EUpdateEmailAndPasswordError::EUpdateEmailAndPasswordError_EmailUsed)
    {
        // Only the address is known here: the next screen shows it without a name or a picture.
        CComponentUserInfo::SUserInfo info;
        info.email.Set(email.GetText());
        info.mergePossible = true;
        flowHelper.NavigateToFlow(EFlow_ExistingEmail, &info);
    }
}

void CChoosePasswordFlow::OnTopBarCancel()
{
    if (passwordField != nullptr)
    {
        passwordField->StopEditing(this, true, false);
    }
}

void CChoosePasswordFlow::OnTopBarBack()
{
    flowHelper.GetFlowStack()->Pop();
}

void CChoosePasswordFlow::OnTopBarClose()
{
    flowHelper.ExitOstrelViews();
}
} // namespace Ostrel
