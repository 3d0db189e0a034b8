/*
 * Declares three flows built alike: user input arrives through the button, text-field and top-bar
 * callbacks, a request goes out, and its answer comes back through one of the listener interfaces
 * the flow implements. Initialize supplies the services and the request slot that the other
 * methods depend on. The sign-in and existing-e-mail flows also listen for the connection result
 * and the user refresh, since their account can change; the settings flow instead walks a state
 * machine with timers. All three put their password field and its two buttons under a
 * CSignInControls, which acts when its Update is called.
 */
#pragma once

// The flows of a player who already has an account: sign-in (an e-mail, then that account's
// password), the existing-e-mail screen (the address typed elsewhere belongs to an account: its
// password merges the device's account into it), and the account settings (the current password
// again, then a new e-mail or a new password). Every request holds the shared pending request;
// the typed passwords are kept only until the answer comes and never reach a log line.

#include "Ostrel/AvatarComponents.h"
#include "Ostrel/FlowHelpers.h"
#include "Ostrel/Flows.h"

#include "core/CString.h"
#include "core/CVector2i.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/SocialUserManager.h"

class CSceneObject;

namespace Ostrel
{
// Pointers and references are the sole uses of these types here, so declaring them is enough.
// CComponentUserInfo cannot join them: CLoginFlow holds its nested SUserInfo by value, which needs
// the full definition from AvatarComponents.h.
class CComponentButton;
class CComponentScrollable;
class CComponentScrollBar;
class CComponentTextField;
class CTracker;

namespace SignInUtil
{
// Empties the string, overwriting its bytes first.
void Wipe(CString& text);
// The backend connection is up and the device has an internet route.
bool IsOnline(const SSystems* systems);
} // namespace SignInUtil

// The password field of a sign-in screen with its two buttons: sign-in shows (fading in) once the
// field holds text and is enabled while the text is valid; the forgot-password button takes its
// place while the field is empty.
class CSignInControls
{
public:
    // Stores plain pointers, so the three components must outlive this object or be replaced by
    // another call. Mind the order of the two buttons: they have the same type, and swapping them
    // compiles.
    void Set(CComponentTextField* field, CComponentButton* signIn, CComponentButton* forgotPassword);
    // Nothing here is a listener, so a change in the field reaches the buttons when this runs, not
    // at the keystroke itself.
    void Update();
    // Hides the sign-in button without a clip (the screen starts with the forgot-password button).
    void Reset();
    // Tells which button is up, not whether it can be pressed: with text in the field that is not
    // valid yet, this is true while the button is still disabled.
    bool IsSignInShown() const { return signInShown; }

private:
    // Borrowed, and null until Set has been called.
    CComponentTextField* field = nullptr;
    CComponentButton* signIn = nullptr;
    CComponentButton* forgotPassword = nullptr;
    // False matches the starting picture, with the forgot-password button in place and the field
    // empty.
    bool signInShown = false;
};

// Signs in to an existing account in two steps, e-mail and then password, followed by a closing
// screen. Separate listeners take the answers to the account lookup, the password check, the
// merge, the reconnection and the user refresh, so a sign-in is spread over several callbacks, and
// what must survive between them is kept in members.
class CLoginFlow : public CFlowBase,
                   public IOstrelCheckAccountStatusListener,
                   public IOstrelValidateEmailAndPasswordListener,
                   public IOstrelMergeAccountsListener,
                   public Morvane::IVelkConnectionManager::IVelkConnectionListener,
                   public CRefreshListener
{
public:
    // The input step the flow is in. The closing screen has no value of its own here, although it
    // has its own menu helper.
    enum EStep : int
    {
        EStep_None = 0,
        EStep_Email = 1,
        EStep_Password = 2,
    };

    CLoginFlow();
    ~CLoginFlow() override;

    // Has to come before any callback that sends a request: systems and pendingRequest are null
    // until then.
    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    void OnResurface() override;
    void OnPop() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) override;
    void OnTopBarBack() override;
    void OnTopBarCancel() override;
    void OnTopBarClose() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnTextFieldStartedEditing(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldStoppedEditing(const CStringId& fieldId, const char* text, bool valid, bool submitted) override;
    void OnTextFieldChanged(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldSubmit(const CStringId& fieldId, const char* text, bool valid) override;

    // Success means that the lookup was answered; result says what it found. The texts come as
    // bare pointers, so what is needed after the call has to be copied into members.
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName, const char* avatarUrl,
                                     const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnCheckAccountStatusFailure(ECheckAccountStatusError error) override;
    void OnValidateEmailAndPasswordSuccess(const char* userName, Morvane::CCoreUserId coreUserId) override;
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error) override;
    void OnMergeAccountsSuccess(const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnMergeAccountsFailed(EMergeAccountsError error, const char* email, Morvane::CCoreUserId coreUserId) override;
    // Intermediate connection states are ignored on purpose; the flow goes by the final result in
    // OnConnectDone.
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override;
    void OnRefreshCompleted(const SRefreshStatus& status) override;

    EStep GetStep() const { return step; }
    // Covers this flow's own two requests, the lookup and the password check. It does not look at
    // the shared pending request, so false does not mean that no other flow is waiting for an
    // answer.
    bool IsBusy() const { return validating || checking; }
    // Points into the member's own text: do not keep it across a change or a wipe of the password.
    const char* GetPassword() const { return password.GetText(); }

private:
    void LookUp();
    void ShowStep(CFlowMenuHelper& helper);
    // Follows step: continueButton at EStep_Email, loginButton at EStep_Password. StepField pairs
    // with it in the same way, giving emailField or passwordField.
    CComponentButton* StepButton() const;
    CComponentTextField* StepField() const;
    void RefreshStepButton();
    void EnterEmailStep();
    void PasswordRefused(const CStringId& key);
    void EndValidation();
    void StartSignIn(const char* userName, const char* email, const char* pass, const char* avatar,
                     Morvane::CCoreUserId coreUserId);
    void PlayOn(CFlowMenuHelper& helper, const CStringId& animation);
    void ShowBanner(const CStringId& key);
    void HideBanner();
    void LeaveAccountLists();
    // Works with connectionListening, which remembers whether the flow is registered, so that
    // adding and removing the listener stay paired. SetUserListener does the same with
    // userListening.
    void SetConnectionListener(bool listening);
    void SetUserListener(bool listening);

    CFlowHelper flowHelper;
    CForgotPasswordHelper forgotPasswordHelper;
    CFlowMenuHelper emailMenuHelper;
    CFlowTopBarHelper emailTopBarHelper;
    CFlowMenuHelper passwordMenuHelper;
    CFlowTopBarHelper passwordTopBarHelper;
    // The closing screen has no top bar helper beside it, unlike the e-mail and password screens.
    CFlowMenuHelper doneMenuHelper;
    CTracker* tracker = nullptr;
    SSystems* systems = nullptr;
    EStep step = EStep_None;
    // Kept apart from checking because the two requests belong to different steps and end in
    // different callbacks; IsBusy joins them.
    bool validating = false;
    bool checking = false;
    bool prefilled = false;
    // The component pointers below are borrowed from the menus and not owned; they are null until
    // looked up.
    CComponentTextField* emailField = nullptr;
    CComponentButton* continueButton = nullptr;
    CComponentTextField* passwordField = nullptr;
    CComponentButton* loginButton = nullptr;
    CComponentButton* forgotPasswordButton = nullptr;
    CComponentUserInfo* userInfo = nullptr;
    // A copy by value, so the user's details do not depend on the component that displays them.
    CComponentUserInfo::SUserInfo shownUser;
    // Keeps its own copies of passwordField, loginButton and forgotPasswordButton. Whenever those
    // are looked up again, Set must be called again too, or Update goes on working with the old
    // objects.
    CSignInControls controls;
    // Clear it with SignInUtil::Wipe: plain emptying may leave the typed characters in memory.
    CString password;
    CComponentButton* backToGameButton = nullptr;
    CComponentScrollable* scrollable = nullptr;
    CComponentScrollBar* scrollBar = nullptr;
    CString avatarUrl;
    bool suppressNextHide = false;
    bool connectionListening = false;
    bool userListening = false;
    // Shared with the other flows and not owned; the slot itself lives in COstrelViews.
    CPendingRequest* pendingRequest = nullptr;
};

// Has no lookup or separate password check: the password goes straight into the merge request, so
// a wrong one shows up as a failed merge. After a successful merge the connection and refresh
// callbacks carry the flow on to its closing screen.
class CExistingEmailFlow : public CFlowBase,
                           public IOstrelMergeAccountsListener,
                           public Morvane::IVelkConnectionManager::IVelkConnectionListener,
                           public CRefreshListener
{
public:
    CExistingEmailFlow();
    ~CExistingEmailFlow() override;

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    void OnResurface() override;
    void OnPop() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) override;
    void OnTopBarBack() override;
    void OnTopBarClose() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnTextFieldStartedEditing(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldStoppedEditing(const CStringId& fieldId, const char* text, bool valid, bool submitted) override;
    void OnTextFieldChanged(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldSubmit(const CStringId& fieldId, const char* text, bool valid) override;

    void OnMergeAccountsSuccess(const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnMergeAccountsFailed(EMergeAccountsError error, const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override;
    void OnRefreshCompleted(const SRefreshStatus& status) override;

    const char* GetPassword() const { return password.GetText(); }
    bool IsMergePossible() const { return mergePossible; }

private:
    void InitializeSceneObjects();
    // Sends the field's password with the shown e-mail, guarded like the sign-in button.
    void TrySignIn();
    void MergeAccounts();
    // Takes no text key, unlike CLoginFlow::PasswordRefused, so the reason for the refusal does
    // not reach it.
    void Refused();
    void SetConnectionListener(bool listening);
    void SetUserListener(bool listening);

    CFlowHelper flowHelper;
    CFlowMenuHelper menuHelper;
    CFlowMenuHelper doneMenuHelper;
    CForgotPasswordHelper forgotPasswordHelper;
    CTracker* tracker = nullptr;
    SSystems* systems = nullptr;
    // The account's name, address and picture are held as own copies, as they are needed beyond
    // the call that supplies them.
    CString userName;
    CString email;
    CString avatarUrl;
    bool mergePossible = true;
    CSceneObject* mover = nullptr;
    CComponentUserInfo* userInfo = nullptr;
    CComponentTextField* passwordField = nullptr;
    CComponentButton* signInButton = nullptr;
    CComponentButton* forgotPasswordButton = nullptr;
    CComponentScrollable* scrollable = nullptr;
    CComponentScrollBar* scrollBar = nullptr;
    // The closing screen scrolls separately from the password screen, hence a second scrollable
    // and scroll bar.
    CComponentScrollable* doneScrollable = nullptr;
    CComponentScrollBar* doneScrollBar = nullptr;
    CFlowTopBarHelper topBarHelper;
    // Copies the pointers given to Set, so it needs a new Set after passwordField or either button
    // is replaced.
    CSignInControls controls;
    CString password;
    bool merging = false;
    bool connectionListening = false;
    bool userListening = false;
    CPendingRequest* pendingRequest = nullptr;
};

// Lets the player change the e-mail or password after confirming the current password. The account
// stays the same, so there is no connection or refresh listener here. Update answers name their
// account, because a change to an account may also come from outside this flow.
class CEditAccountSettingsFlow : public CFlowBase,
                                 public IOstrelUserEmailListener,
                                 public IOstrelUserPasswordListener,
                                 public IOstrelValidateEmailAndPasswordListener
{
public:
    // Values start at 1, leaving 0 for a flow that has not entered a state yet. A changed e-mail
    // runs 1, 2, 3, 5, 6 and, when the overview timer ends, back to 2; a changed password runs
    // through 4, 7 and 8 instead.
    enum EState : int
    {
        EState_PasswordPrompt = 1,
        EState_Overview = 2,
        EState_ChangeEmail = 3,
        EState_ChangePassword = 4,
        EState_SavingEmail = 5,
        EState_EmailSaved = 6,
        EState_SavingPassword = 7,
        EState_PasswordSaved = 8,
        EState_Popped = 9,
    };
    // EChangeState_Email and EChangeState_Password double as indexes into groups, so their values
    // must stay 0 and 1. EChangeState_None is no index and has to be ruled out first.
    enum EChangeState : int
    {
        EChangeState_None = -1,
        EChangeState_Email = 0,
        EChangeState_Password = 1,
    };
    // The timers: back to the overview after a save, the success message, the error message.
    static constexpr int kOverviewTimer = 1;
    // The ids must differ from one another, since all the timers end in the same OnTimer.
    static constexpr int kSuccessTimer = 2;
    static constexpr int kErrorTimer = 3;
    static constexpr float kOverviewSeconds = 1.0f;
    // Shorter than kOverviewSeconds: a message timer started together with the overview timer ends
    // 0.4 seconds before it.
    static constexpr float kMessageSeconds = 0.6f;

    CEditAccountSettingsFlow();
    ~CEditAccountSettingsFlow() override;

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    void OnResurface() override;
    void OnPop() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    void OnTimer(const CFlowTimer& timer) override;
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) override;
    void OnTopBarBack() override;
    void OnTopBarCancel() override;
    void OnTopBarClose() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnTextFieldStartedEditing(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldStoppedEditing(const CStringId& fieldId, const char* text, bool valid, bool submitted) override;
    void OnTextFieldChanged(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldSubmit(const CStringId& fieldId, const char* text, bool valid) override;

    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount& account) override;
    // Brings the address that was tried, as the account itself still has its old one.
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount& account, const char* email,
                                  EUpdateUserEmailError error) override;
    void OnUpdateUserPasswordSuccess(const Morvane::IOstrelAccount& account) override;
    // The password argument is the one that was tried, in plain text: keep it out of logs and out
    // of lasting members.
    void OnUpdateUserPasswordFailure(const Morvane::IOstrelAccount& account, const char* password,
                                     EUpdatePasswordError error) override;
    // Answers the prompt's check of the current password, not a save.
    void OnValidateEmailAndPasswordSuccess(const char* userName, Morvane::CCoreUserId coreUserId) override;
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error) override;

    EState GetState() const { return state; }
    EState GetPreviousState() const { return previousState; }
    EChangeState GetChangeState() const { return changeState; }
    // The group must be EChangeState_Email or EChangeState_Password: it indexes the array
    // unchecked, and EChangeState_None would read before its start.
    const char* GetValueBeforeEdit(EChangeState group) const { return groups[group].valueBeforeEdit.GetText(); }

private:
    // Everything that differs between editing the e-mail and editing the password, so that the
    // same methods serve both. The names have to be set before the objects can be looked up by
    // them.
    struct SGroup
    {
        CStringId titleName;
        CStringId contentName;
        CStringId titleTextEditName;
        CStringId titleEditName;
        CStringId saveButtonName;
        CStringId inputName;
        CSceneObject* title = nullptr;
        CSceneObject* content = nullptr;
        CSceneObject* titleTextEdit = nullptr;
        CSceneObject* titleEdit = nullptr;
        CComponentButton* saveButton = nullptr;
        CComponentTextField* input = nullptr;
        CStringId moveUpAnimation;
        CStringId moveDownAnimation;
        // A copy taken apart from the input, whose own text changes as the player types.
        CString valueBeforeEdit;
    };

    void SetupSceneObjects();
    void SetState(EState next);
    void ChangeState(EState next);
    void ClearErrors();
    void UpdateSaveButtonState();
    void ShowChangeTitle();
    void GuiEnterChangeState(EChangeState group);
    void GuiLeaveChangeState();
    void FillOverview();
    void Save(EChangeState group);
    // The end of a save's answer; true when it is this flow's own save of that account.
    bool TakeSaveAnswer(const Morvane::IOstrelAccount& account, EChangeState group);
    void SaveFailed(EChangeState group, const CStringId& key);
    // For an answer that TakeSaveAnswer does not claim: the account was changed by something other
    // than this flow's save.
    void UpdatedElsewhere(EChangeState group, const Morvane::IOstrelAccount& account);
    void PlayOnPrompt(const CStringId& animation);
    bool IsPortrait() const;
    bool ScreenIsPortrait() const;
    bool IsTablet() const;

    // Zero is no enumerator, so the first real state always differs from the starting value.
    EState state = static_cast<EState>(0);
    EState previousState = static_cast<EState>(0);
    CFlowHelper flowHelper;
    bool portrait = true;
    CPendingRequest* pendingRequest = nullptr;
    SSystems* systems = nullptr;
    // The prompt and the settings screen are separate menus, each with its own menu helper, top
    // bar helper and scroll pair; the members starting with "prompt" belong to the first.
    CFlowMenuHelper promptMenuHelper;
    CFlowTopBarHelper promptTopBarHelper;
    CComponentTextField* promptPasswordField = nullptr;
    CForgotPasswordHelper forgotPasswordHelper;
    CComponentButton* signInButton = nullptr;
    CComponentButton* forgotPasswordButton = nullptr;
    CComponentScrollable* promptScrollable = nullptr;
    CComponentScrollBar* promptScrollBar = nullptr;
    // Has to be given its pointers again through Set whenever promptPasswordField, signInButton or
    // forgotPasswordButton changes.
    CSignInControls promptControls;
    bool skipNextPromptChange = false;
    CFlowMenuHelper menuHelper;
    CFlowTopBarHelper topBarHelper;
    CSceneObject* titleText = nullptr;
    CSceneObject* errorMessage = nullptr;
    CSceneObject* successMessage = nullptr;
    CComponentScrollable* scrollable = nullptr;
    CComponentScrollBar* scrollBar = nullptr;
    // Index 0 is the e-mail and index 1 the password, as in EChangeState.
    SGroup groups[2];
    EChangeState changeState = EChangeState_None;
    bool showErrorAfterCancel = false;
    // The account whose change is in flight (0 while none is).
    Morvane::CCoreUserId savingAccount = 0;
    // Concerns the password prompt; a save in flight is tracked by savingAccount instead.
    bool validating = false;
};
} // namespace Ostrel
