/*
 * Flow classes that the table in CFlows owns and the flow stack drives. The concrete flows derive
 * from a base with empty handlers and override only the events they act on; what they leave out is
 * silently ignored. Initialize runs once, before any push, and hands over the shared menu manager,
 * systems and stack. The objects live as long as the views, so member values survive from one push
 * to the next, and OnPush has to bring back whatever must start fresh.
 */
#pragma once

// The account-screen flows built so far: the initial flow that routes to the flow the account's
// state calls for, the all-done screen, the strong-account home screen with its logout, and the
// mail-call screen after a password-reset e-mail.

#include "Ostrel/FlowHelpers.h"
#include "Ostrel/FlowStack.h"

#include "morvane/IVelkConnectionManager.h"

namespace Ostrel
{
class CComponentAvatarBar;
class CComponentButton;
class CComponentScrollable;
class CComponentScrollBar;
class CTracker;

// The operations a flow leaves empty.
class CFlowBase : public IFlow
{
public:
    // Initialize gets no body here, so this class stays abstract and each concrete flow has to
    // supply its own.
    void OnPush() override {}
    void OnPop() override {}
    void OnResurface() override {}
    void Update(const CTimer&) override {}
    void OnReload() override {}
    void OnTimer(const CFlowTimer&) override {}
    void OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i&) override {}
    void OnTopBarBack() override {}
    void OnTopBarCancel() override {}
    void OnTopBarClose() override {}
    void OnButtonPress(const CStringId&) override {}
    void OnSelectedAvatarChanged(const char*) override {}
    void OnTextFieldStartedEditing(const CStringId&, const char*, bool) override {}
    void OnTextFieldStoppedEditing(const CStringId&, const char*, bool, bool) override {}
    void OnTextFieldChanged(const CStringId&, const char*, bool) override {}
    void OnTextFieldSubmit(const CStringId&, const char*, bool) override {}
};

// What the initial flow hands the sign-in flow of an account that must sign in again.
struct SLoginPushData
{
    // Borrowed pointers: push data is valid only during the receiver's OnPush, so text needed
    // later must be copied there. It travels as const void*, so nothing checks that the receiver
    // casts it to this type.
    const char* userName = nullptr;
    const char* email = nullptr;
    const char* avatarUrl = nullptr;
};

namespace FlowUtil
{
// The scroll bar follows the scroll area, hidden while the content fits the view.
void UpdateScrollBar(CComponentScrollable* scrollable, CComponentScrollBar* scrollBar);
} // namespace FlowUtil

// Embeds neither a flow helper nor a menu helper, so it has no menu name to look up and keeps the
// shared pointers itself.
class CInitialFlow : public CFlowBase
{
public:
    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;

private:
    CMenuManager* mMenuManager = nullptr;
    SSystems* mSystems = nullptr;
    CFlowStack* mFlowStack = nullptr;
};

class CAllDoneFlow : public CFlowBase
{
public:
    // CFlowMenuHelper has no default constructor, so the menu's name must be given here; the menu
    // itself is looked up later, in Initialize.
    CAllDoneFlow();

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    // Only the top flow gets the frame, so whatever is stepped here stands still while another
    // flow covers this one.
    void Update(const CTimer& timer) override;
    void OnReload() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnTopBarClose() override;

    // Null until the components have been looked up.
    CComponentAvatarBar* GetAvatarBar() const { return mAvatarBar; }

private:
    void LookUp();

    CFlowHelper mFlowHelper;
    CFlowMenuHelper mMenuHelper;
    // Not owned: the menu holds its components, and these pointers must be fetched again after a
    // rebuild.
    CComponentScrollable* mScrollable = nullptr;
    CComponentScrollBar* mScrollBar = nullptr;
    CComponentAvatarBar* mAvatarBar = nullptr;
    CTracker* mTracker = nullptr;
};

class CStrongAccountFlow : public CFlowBase, public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    CStrongAccountFlow();
    ~CStrongAccountFlow() override;

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    // Coming back to the top is not a push, so GetPushData must not be read here.
    void OnResurface() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnTopBarClose() override;

    // State changes are ignored; the logout listens for the finished connection attempt instead.
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult& result) override;

    bool IsLoggingOut() const { return mListening; }

private:
    void LookUp();
    void Logout();
    void SetLinkBusy(bool busy);
    void SetButtonsEnabled(bool enabled);

    CFlowHelper mFlowHelper;
    CFlowMenuHelper mMenuHelper;
    CComponentScrollable* mScrollable = nullptr;
    CComponentScrollBar* mScrollBar = nullptr;
    CComponentAvatarBar* mAvatarBar = nullptr;
    CComponentButton* mEditProfileButton = nullptr;
    CComponentButton* mAccountSettingsButton = nullptr;
    CComponentButton* mLogoutButton = nullptr;
    CTracker* mTracker = nullptr;
    // Shared by all flows: check that it is not active before starting a request, or another
    // flow's values are overwritten.
    CPendingRequest* mPendingRequest = nullptr;
    SSystems* mSystems = nullptr;
    // Also the answer of IsLoggingOut, so listening to the connection and logging out count as one
    // state and must begin and end together.
    bool mListening = false;
};

class CMailCallFlow : public CFlowBase
{
public:
    CMailCallFlow();

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                    CPendingRequest* pendingRequest) override;
    void OnPush() override;
    void Update(const CTimer& timer) override;
    void OnReload() override;
    // The other flows here inherit the empty handler, so the back button does nothing in them.
    void OnTopBarBack() override;
    void OnButtonPress(const CStringId& buttonId) override;
    void OnTopBarClose() override;

private:
    void LookUp();

    CFlowHelper mFlowHelper;
    CFlowMenuHelper mMenuHelper;
    CComponentScrollable* mScrollable = nullptr;
    CComponentScrollBar* mScrollBar = nullptr;
};
} // namespace Ostrel
