/*
 * Declares five account flows on top of CFlowBase, each driven by callbacks from the flow stack,
 * the menu's buttons and text fields, and the top bar. Initialize hands a flow the menu manager,
 * systems, flow stack and pending request it works with; until then its pointers are null. Answers
 * to requests come back through the listener interfaces a flow inherits: a user-info save for join
 * and edit profile, an account check for welcome and weak account, and the account manager's
 * answers for choose password. What a flow shares with the rest of the program, such as the
 * pending request, is held by plain pointer.
 */
#pragma once

// The flows that take a player from no account to a complete one: join (name and avatar), welcome
// and weak account (an e-mail address checked with the backend), choose password (e-mail and
// password stored together), and the profile editor (name and avatar of a signed-in player).

#include "Ostrel/AvatarComponents.h"
#include "Ostrel/FlowHelpers.h"
#include "Ostrel/Flows.h"

#include "core/CString.h"
#include "core/CVector2i.h"
#include "morvane/OstrelAccounts.h"
#include "morvane/SocialUserManager.h"

// This declaration has to stay outside Ostrel: inside the namespace it would name a different
// type, and the scene pointers below would no longer match the global one.
class CSceneObject;

namespace Ostrel
{
class CComponentButton;
class CComponentScrollable;
class CComponentScrollBar;
class CComponentTextField;
class CTracker;

// Scrolls a menu's content to a marker while one of its fields holds the keyboard, and back.
class CEditScroller
{
public:
    static constexpr float kSeconds = 0.3f;

    // Locks the scrollable to its target, keeps the offset of now and scrolls to the marker.
    void ScrollToMarker(CComponentScrollable* scrollable, CSceneObject* marker);
    // Unlocks and scrolls back to the kept offset.
    void Restore(CComponentScrollable* scrollable);
    float GetSavedScrollY() const { return savedScrollY; }

private:
    // One offset is kept at a time, so the calls go in pairs: with the content at 120,
    // ScrollToMarker keeps 120 and Restore returns to it. A second ScrollToMarker before Restore
    // has nowhere to keep both offsets. Until the first call the value is 0.
    float savedScrollY = 0.0f;
};

class CJoinOstrelFlow : public CFlowBase, public CFlowHelper::ISaveUserInfoListener, public CRefreshListener
{
public:
    CJoinOstrelFlow();
    ~CJoinOstrelFlow() override;

    // In the definition the parameters systems and pendingRequest hide the members of the same
    // names, so the assignment needs this->; a plain systems = systems would leave the member
    // null. The same holds for the other four flows.
    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    void OnResurface() override;
    void OnPop() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) override;
    void OnTopBarClose() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnSelectedAvatarChanged(const char* avatarUrl) override;
    void OnTextFieldStartedEditing(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldStoppedEditing(const CStringId& fieldId, const char* text, bool valid, bool submitted) override;
    void OnTextFieldChanged(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldSubmit(const CStringId& fieldId, const char* text, bool valid) override;

    void OnSaveUserInfoCompleted(EResult result) override;
    void OnRefreshCompleted(const SRefreshStatus&) override {}

    const char* GetUserName() const { return userName.GetText(); }
    const char* GetAvatarUrl() const { return avatarUrl.GetText(); }
    float GetSavedScrollY() const { return scroller.GetSavedScrollY(); }

private:
    void LookUp();
    void UpdateUiComponents();

    // Members are built in the order they are declared and destroyed in reverse, whatever order a
    // constructor lists them in, so a helper must not depend on one declared after it.
    CFlowHelper flowHelper;
    CFlowMenuHelper menuHelper;
    CFlowTopBarHelper topBarHelper;
    CTracker* tracker = nullptr;
    SSystems* systems = nullptr;
    CComponentScrollable* scrollable = nullptr;
    CComponentScrollBar* scrollBar = nullptr;
    CComponentButton* saveButton = nullptr;
    CComponentButton* loginButton = nullptr;
    CComponentTextField* nameField = nullptr;
    CString userName;
    CString avatarUrl;
    CPendingRequest* pendingRequest = nullptr;
    CEditScroller scroller;
};

class CWelcomeFlow : public CFlowBase, public IOstrelCheckAccountStatusListener
{
public:
    CWelcomeFlow();
    ~CWelcomeFlow() override;

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    void OnResurface() override;
    void OnPop() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) override;
    void OnTopBarClose() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnTextFieldStartedEditing(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldStoppedEditing(const CStringId& fieldId, const char* text, bool valid, bool submitted) override;
    void OnTextFieldChanged(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldSubmit(const CStringId& fieldId, const char* text, bool valid) override;

    // Success only says that the backend answered; what it found is in result, which has to be
    // looked at before the name, avatar and user id are used. The email parameter hides the member
    // in the definition.
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName, const char* avatarUrl,
                                     const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnCheckAccountStatusFailure(ECheckAccountStatusError error) override;

    const char* GetEmail() const { return email.GetText(); }

private:
    void LookUp();
    // Takes no argument, so it works from the flow's own state, and the outcome arrives in one of
    // the two OnCheckAccountStatus callbacks, not as a return value.
    void CheckEmailAvailable();
    // The common start of both answers; the e-mail that was checked.
    CString TakeAnswer();

    CFlowHelper flowHelper;
    CFlowMenuHelper menuHelper;
    CFlowTopBarHelper topBarHelper;
    CTracker* tracker = nullptr;
    SSystems* systems = nullptr;
    CComponentButton* saveButton = nullptr;
    CComponentTextField* emailField = nullptr;
    CComponentScrollable* scrollable = nullptr;
    CComponentScrollBar* scrollBar = nullptr;
    CComponentAvatarBar* avatarBar = nullptr;
    CString email;
    CPendingRequest* pendingRequest = nullptr;
    // This flow and CJoinOstrelFlow each hold their own scroller, so the kept offsets do not mix.
    // The other three flows have none.
    CEditScroller scroller;
};

// Makes the same kind of account check as CWelcomeFlow but knows its own request by a flag, and
// keeps a fade state where the welcome flow holds a scroller.
class CWeakAccountFlow : public CFlowBase, public IOstrelCheckAccountStatusListener
{
public:
    CWeakAccountFlow();
    ~CWeakAccountFlow() override;

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    void OnResurface() override;
    void OnPop() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) override;
    void OnTopBarClose() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnTextFieldStartedEditing(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldStoppedEditing(const CStringId& fieldId, const char* text, bool valid, bool submitted) override;
    void OnTextFieldChanged(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldSubmit(const CStringId& fieldId, const char* text, bool valid) override;

    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* userName, const char* avatarUrl,
                                     const char* email, Morvane::CCoreUserId coreUserId) override;
    void OnCheckAccountStatusFailure(ECheckAccountStatusError error) override;

    const char* GetEmail() const { return email.GetText(); }
    bool IsFaded() const { return faded; }

private:
    void LookUp();
    // Two things decide the fade, the screen size and whether a field is being edited. The text
    // field callbacks bring no size, so lastScreenSize has to supply it for them.
    void UpdateFadeState(const Math::CVector2i& size, bool editing);
    void PlayOnMenu(const CStringId& animation);
    // The common start of both answers: true when this flow's check was in flight.
    bool TakeAnswer(CString& checkedEmail);

    // Tells an answer to this flow's check from one it did not ask for. Test the result of
    // TakeAnswer before acting on the address it fills in.
    bool checking = false;
    CFlowHelper flowHelper;
    CFlowMenuHelper menuHelper;
    CFlowTopBarHelper topBarHelper;
    CTracker* tracker = nullptr;
    SSystems* systems = nullptr;
    CComponentButton* continueButton = nullptr;
    CComponentButton* editProfileButton = nullptr;
    CComponentTextField* emailField = nullptr;
    CComponentScrollable* scrollable = nullptr;
    CComponentScrollBar* scrollBar = nullptr;
    CString email;
    bool faded = false;
    Math::CVector2i lastScreenSize{0, 0};
    CPendingRequest* pendingRequest = nullptr;
};

// Listens to the whole account manager, though only the combined e-mail and password update
// matters to it; an answer of any other kind ends in an empty body.
class CChoosePasswordFlow : public CFlowBase, public Morvane::IOstrelAccountManagerListener
{
public:
    CChoosePasswordFlow();
    ~CChoosePasswordFlow() override;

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

    // Sends e-mail and password together; nothing while an account request is pending.
    void Submit();

    void OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount& account) override;
    // The e-mail and the password are both plain text pointers in neighbouring places, so the
    // compiler will not catch a swap. In the definition they hide the members, which means
    // this->password is needed to reach the flow's own copy.
    void OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount& account, const char* email,
                                         const char* password, EUpdateEmailAndPasswordError error) override;

    // The account manager's other answers are not this flow's.
    void OnUpdateUserNameSuccess(const Morvane::IOstrelAccount&) override {}
    // Every stub down to OnIsOstrelBasicsEnabledFailure is marked override, so a changed signature
    // in the interface stops the build here; without the mark the stub would quietly become a
    // separate function.
    void OnUpdateUserNameFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserNameError) override {}
    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserEmailError) override {}
    void OnUpdateSelectableAvatarSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateSelectableAvatarFailure(const Morvane::IOstrelAccount&, const char*,
                                         EUpdateSelectableAvatarError) override
    {
    }
    void OnUpdatePasswordSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdatePasswordFailure(const Morvane::IOstrelAccount&, const char*, EUpdatePasswordError) override {}
    void OnRequestSendRetreivePasswordEmailSuccess() override {}
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError) override {}
    void OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>&) override {}
    void OnRequestSelectableAvatarsFailure() override {}
    void OnMergeAccountsSuccess(const char*, Morvane::CCoreUserId) override {}
    void OnMergeAccountsFailed(EMergeAccountsError, const char*, Morvane::CCoreUserId) override {}
    void OnValidateEmailAndPasswordSuccess(const char*, Morvane::CCoreUserId) override {}
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError) override {}
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult, const char*, const char*, const char*,
                                     Morvane::CCoreUserId) override
    {
    }
    void OnCheckAccountStatusFailure(ECheckAccountStatusError) override {}
    void OnIsOstrelBasicsEnabledSuccess(bool) override {}
    void OnIsOstrelBasicsEnabledFailure() override {}

    const char* GetEmail() const { return email.GetText(); }
    const char* GetPassword() const { return password.GetText(); }

private:
    void LookUp();
    void TakeAnswer();

    CFlowMenuHelper menuHelper;
    CFlowHelper flowHelper;
    CTracker* tracker = nullptr;
    CFlowTopBarHelper topBarHelper;
    SSystems* systems = nullptr;
    CComponentButton* finishButton = nullptr;
    CSceneObject* inputMover = nullptr;
    CComponentScrollable* scrollable = nullptr;
    CComponentScrollBar* scrollBar = nullptr;
    CComponentTextField* passwordField = nullptr;
    CString email;
    CString password;
    CPendingRequest* pendingRequest = nullptr;
    bool registered = false;
};

// No destructor is declared, so the end of the object only destroys its members. The raw pointers
// to messages, fields and components are simply dropped and delete nothing.
class CEditProfileFlow : public CFlowBase, public CFlowHelper::ISaveUserInfoListener
{
public:
    // A save reports back through OnSaveUserInfoCompleted, so the wait for it and the time after
    // it are states of their own, Storing and Stored. A new flow is in None until a state is
    // entered.
    enum EState : int
    {
        EState_None = 0,
        EState_Editing = 1,
        EState_Storing = 2,
        EState_Stored = 3,
        EState_Idle = 4,
    };
    // How long the confirmation shows before the flow goes back.
    static constexpr float kGoBackSeconds = 1.0f;

    CEditProfileFlow();

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    void OnResurface() override;
    void OnPop() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    // The other four flows do not override this. The wait of kGoBackSeconds needs it, as the
    // confirmation has to stay up while the flow keeps running.
    void OnTimer(const CFlowTimer& timer) override;
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) override;
    void OnTopBarBack() override;
    void OnTopBarCancel() override;
    void OnTopBarClose() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnSelectedAvatarChanged(const char* avatarUrl) override;
    void OnTextFieldStartedEditing(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldStoppedEditing(const CStringId& fieldId, const char* text, bool valid, bool submitted) override;
    void OnTextFieldChanged(const CStringId& fieldId, const char* text, bool valid) override;
    void OnTextFieldSubmit(const CStringId& fieldId, const char* text, bool valid) override;

    void OnSaveUserInfoCompleted(EResult result) override;

    EState GetState() const { return state; }
    const char* GetEditedName() const { return editedName.GetText(); }
    const char* GetSelectedAvatarUrl() const { return selectedAvatarUrl.GetText(); }

private:
    void SetupSceneObjects();
    void EnterState(EState next);
    void UpdateEditingState();
    // The flags choose the parts on their own, so the name can be refreshed without touching the
    // avatar and the other way round.
    void RefreshUserInfo(bool name, bool avatar);
    // Three bools in a row compile in any order, so mind it: error, success, fadeIn. For example
    // (false, true, true) asks for the success message with a fade.
    void ShowMessages(bool error, bool success, bool fadeIn);

    EState state = EState_None;
    CFlowHelper flowHelper;
    CFlowMenuHelper menuHelper;
    CFlowTopBarHelper topBarHelper;
    SSystems* systems = nullptr;
    CSceneObject* errorMessage = nullptr;
    CSceneObject* successMessage = nullptr;
    CComponentButton* saveButton = nullptr;
    CComponentTextField* nameField = nullptr;
    CComponentAvatarCarousel* avatarCarousel = nullptr;
    CComponentScrollable* scrollable = nullptr;
    CComponentScrollBar* scrollBar = nullptr;
    CString editedName;
    CString selectedAvatarUrl;
    CString storedName;
    CString storedAvatarUrl;
    // Both start true, so a first ShowMessages(false, false, ...) is a change from them and not
    // what they already say.
    bool errorShown = true;
    bool successShown = true;
    bool editing = false;
    bool goBackPending = false;
    CPendingRequest* pendingRequest = nullptr;
};
} // namespace Ostrel
