#include "Ostrel/Flows.h"

#include "Ostrel/AccountUtil.h"
#include "Ostrel/AvatarComponents.h"
#include "Ostrel/Menu.h"
#include "Ostrel/MenuComponents.h"
#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Tracker.h"
#include "Ostrel/Widgets/Scroller.h"

#include "MenuUtil.h"

#include "core/CReachability.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CTimer.h"
#include "morvane/OstrelAccounts.h"

namespace Ostrel
{
namespace
{
inline constexpr CStringId kAllDoneMenu{"AllDone"};
inline constexpr CStringId kStrongSettingsMenu{"StrongSettings"};
inline constexpr CStringId kMailCallMenu{"MailCall"};
inline constexpr CStringId kScrollable{"Scrollable"};
inline constexpr CStringId kScrollBar{"ScrollBarContainer"};
inline constexpr CStringId kAvatarBar{"AvatarBarContainer"};
inline constexpr CStringId kEmail{"Email"};
// Where the screens count themselves opened from after a logout.
constexpr int kOpenedFromLogout = 5;

template <typename T> T* Component(const CFlowMenuHelper& helper, const CStringId& name)
{
    return helper.GetMenu() != nullptr ? helper.GetMenu()->GetComponent<T>(name) : nullptr;
}
} // namespace

void FlowUtil::UpdateScrollBar(CComponentScrollable* scrollable, CComponentScrollBar* scrollBar)
{
    if (scrollable == nullptr)
    {
        return;
    }
    scrollable->EnableScrolling(CComponentScrollable::EEnableScrolling_Automatic);
    const CScrollable* area = scrollable->GetScrollable();
    if (scrollBar == nullptr || area == nullptr)
    {
        return;
    }
    if (!area->NeedsScrolling())
    {
        scrollBar->Hide();
        return;
    }
    const Math::CVector2f view(area->GetViewRect().GetWidth(), area->GetViewRect().GetHeight());
    const Math::CVector2f content(area->GetContentRect().GetWidth(), area->GetContentRect().GetHeight());
    scrollBar->Update(area->GetScrollOffset(), view, content);
    scrollBar->Show();
    scrollBar->SetActive(area->IsScrolling());
}

// The initial flow.

void CInitialFlow::Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack, CPendingRequest*)
{
    mMenuManager = menuManager;
    mSystems = systems;
    mFlowStack = flowStack;
}

void CInitialFlow::OnPush()
{
    mFlowStack->Pop();
    CSocialAdapter* adapter = mSystems->socialAdapter;
    const Morvane::IOstrelAccount& account = adapter->GetAccountManager()->GetActiveOstrelAccount();
    switch (account.GetAccountType())
    {
    case Morvane::EOstrelAccountType_Incomplete:
        if (mSystems->tracker != nullptr)
        {
            mSystems->tracker->StartFunnel(Morvane::OstrelViewsFunnelType_Initial);
            mSystems->tracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_InitialShown);
            mSystems->tracker->PublishTracking();
        }
        mFlowStack->Push(EFlow_Join, nullptr);
        break;
    case Morvane::EOstrelAccountType_Weak:
        mFlowStack->Push(EFlow_WeakAccount, nullptr);
        break;
    default:
        if (adapter->IsAuthenticationRequired())
        {
            // The strings stay the account's for the two pushes; the sign-in flow copies them.
            SLoginPushData data;
            data.userName = account.GetUserName();
            data.email = account.GetUserEmail();
            data.avatarUrl = account.GetSelectableAvatarUrl();
            mFlowStack->Push(EFlow_StrongAccount, nullptr);
            mFlowStack->Push(EFlow_Login, &data);
        }
        else
        {
            mFlowStack->Push(EFlow_StrongAccount, nullptr);
        }
        break;
    }
}

// The all-done flow.

CAllDoneFlow::CAllDoneFlow() : mMenuHelper(kAllDoneMenu) {}

void CAllDoneFlow::Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack, CPendingRequest*)
{
    mFlowHelper.Initialize(menuManager, systems, flowStack);
    mMenuHelper.Initialize(menuManager, flowStack);
    mTracker = systems->tracker;
    LookUp();
}

void CAllDoneFlow::LookUp()
{
    mScrollable = Component<CComponentScrollable>(mMenuHelper, kScrollable);
    mScrollBar = Component<CComponentScrollBar>(mMenuHelper, kScrollBar);
    mAvatarBar = Component<CComponentAvatarBar>(mMenuHelper, kAvatarBar);
}

void CAllDoneFlow::OnReload()
{
    mMenuHelper.Reload();
    LookUp();
}

void CAllDoneFlow::OnPush()
{
    if (mTracker != nullptr)
    {
        mTracker->TrackCheckpoint(Morvane::OstrelViewsFunnelCheckpoint_AllDoneShown);
        mTracker->PublishTracking();
    }
    mMenuHelper.ShowMenu();
    const char* email = static_cast<const char*>(mFlowHelper.GetFlowStack()->GetPushData());
    if (email != nullptr && mAvatarBar != nullptr)
    {
        mAvatarBar->SetEmail(email);
    }
}

void CAllDoneFlow::Update(const CTimer& timer)
{
    mFlowHelper.Update(timer, this);
    FlowUtil::UpdateScrollBar(mScrollable, mScrollBar);
}

void CAllDoneFlow::OnButtonPress(const CStringId&)
{
    mFlowHelper.ExitOstrelViews();
}

void CAllDoneFlow::OnTopBarClose()
{
    mFlowHelper.ExitOstrelViews();
}

// The strong-account flow.

CStrongAccountFlow::CStrongAccountFlow() : mMenuHelper(kStrongSettingsMenu) {}

CStrongAccountFlow::~CStrongAccountFlow()
{
    if (mListening && mSystems != nullptr && mSystems->connectionManager != nullptr)
    {
        mSystems->connectionManager->RemoveConnectionListener(this);
    }
}

void CStrongAccountFlow::Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                                    CPendingRequest* pendingRequest)
{
    mSystems = systems;
    mPendingRequest = pendingRequest;
    mTracker = systems->tracker;
    mFlowHelper.Initialize(menuManager, systems, flowStack);
    mMenuHelper.Initialize(menuManager, flowStack);
    LookUp();
    SetButtonsEnabled(true);
}

void CStrongAccountFlow::LookUp()
{
    mScrollable = Component<CComponentScrollable>(mMenuHelper, kScrollable);
    mScrollBar = Component<CComponentScrollBar>(mMenuHelper, kScrollBar);
    mAvatarBar = Component<CComponentAvatarBar>(mMenuHelper, kAvatarBar);
    mEditProfileButton = Component<CComponentButton>(mMenuHelper, ButtonIds::ButtonEditProfile);
    mAccountSettingsButton = Component<CComponentButton>(mMenuHelper, ButtonIds::ButtonAccountSettings);
    mLogoutButton = Component<CComponentButton>(mMenuHelper, ButtonIds::ButtonLogout);
}

void CStrongAccountFlow::OnReload()
{
    mMenuHelper.Reload();
    LookUp();
}

void CStrongAccountFlow::SetButtonsEnabled(bool enabled)
{
    const CComponentButton::ESaveButtonState state =
        enabled ? CComponentButton::ESaveButtonState_Enabled : CComponentButton::ESaveButtonState_Disabled;
    for (CComponentButton* button : {mEditProfileButton, mAccountSettingsButton})
    {
        if (button != nullptr)
        {
            button->SetSaveButtonState(state);
        }
    }
}

void CStrongAccountFlow::OnPush()
{
    mMenuHelper.ShowMenu();
    mMenuHelper.SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode_GameLogo);
}

void CStrongAccountFlow::OnResurface()
{
    if (mAvatarBar != nullptr)
    {
        const Morvane::IOstrelAccount& account =
            mSystems->socialAdapter->GetAccountManager()->GetActiveOstrelAccount();
        mAvatarBar->SetUsename(account.GetUserName());
        mAvatarBar->SetAvatar(mSystems->socialAdapter->ResolveAvatarUrl(account.GetSelectableAvatarUrl()));
    }
    mMenuHelper.ShowMenu();
}

void CStrongAccountFlow::Update(const CTimer& timer)
{
    mFlowHelper.Update(timer, this);
    FlowUtil::UpdateScrollBar(mScrollable, mScrollBar);
}

void CStrongAccountFlow::OnButtonPress(const CStringId& buttonId)
{
    CMenuManager* manager = mMenuHelper.GetMenuManager();
    manager->HideErrorMessage();
    if (buttonId == ButtonIds::ButtonEditProfile || buttonId == ButtonIds::ButtonAccountSettings)
    {
        if (!mPendingRequest->active)
        {
            mFlowHelper.NavigateToFlow(buttonId == ButtonIds::ButtonEditProfile ? EFlow_EditProfile
                                                                                : EFlow_EditAccountSettings,
                                       nullptr);
            mMenuHelper.EnableTopBar(true);
        }
    }
    else if (buttonId == ButtonIds::ButtonLogout)
    {
        if (!mSystems->socialAdapter->IsConnected() || !Network::CReachability::IsInternetReachable())
        {
            manager->ShowErrorMessage(TextKeys::ostrel_lost_connection, 0.0f);
        }
        else if (mPendingRequest->active)
        {
            manager->ShowErrorMessage(TextKeys::ostrel_unknown_error_occured, 0.0f);
        }
        else
        {
            Logout();
        }
    }
}

void CStrongAccountFlow::SetLinkBusy(bool busy)
{
    CSceneObject* link = mLogoutButton != nullptr ? mLogoutButton->GetSceneObject() : nullptr;
    if (link == nullptr)
    {
        return;
    }
    CSceneObject* spinner = link->Find(SceneObjectNames::LinkSpinner);
    if (spinner != nullptr)
    {
        if (busy)
        {
            CSceneObjectAnimations::PlayForChildren(spinner, AnimationNames::Idle, 0.0f);
        }
        else
        {
            CSceneObjectAnimations::StopAllForChildren(spinner, 0.0f);
        }
        ShowSceneObject(spinner, busy);
    }
    ShowSceneObject(link->Find(SceneObjectNames::LinkIcon), !busy);
}

void CStrongAccountFlow::Logout()
{
    mMenuHelper.EnableTopBar(false);
    SetButtonsEnabled(false);
    SetLinkBusy(true);
    if (!mListening && mSystems->connectionManager != nullptr)
    {
        mSystems->connectionManager->AddConnectionListener(this);
        mListening = true;
    }
    if (!mPendingRequest->active)
    {
        mPendingRequest->Start(nullptr, nullptr, nullptr, nullptr);
    }
    CAccountUtil::Logout(mSystems);
    mFlowHelper.GetFlowStack()->Pop();
    if (mTracker != nullptr)
    {
        mTracker->SetOpenedFromId(static_cast<Morvane::OstrelViewsFunnelDialogueOpenedFrom>(kOpenedFromLogout));
    }
}

void CStrongAccountFlow::OnConnectDone(SVelkConnectionResult&)
{
    if (!mListening)
    {
        return;
    }
    mPendingRequest->Clear();
    mMenuHelper.EnableTopBar(true);
    SetButtonsEnabled(true);
    SetLinkBusy(false);
    mSystems->connectionManager->RemoveConnectionListener(this);
    mListening = false;
    // Whatever the reconnection's result, the player starts over with the join flow.
    mFlowHelper.NavigateToFlow(EFlow_Join, nullptr);
}

void CStrongAccountFlow::OnTopBarClose()
{
    mFlowHelper.ExitOstrelViews();
}

// The mail-call flow.

CMailCallFlow::CMailCallFlow() : mMenuHelper(kMailCallMenu) {}

void CMailCallFlow::Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack, CPendingRequest*)
{
    mFlowHelper.Initialize(menuManager, systems, flowStack);
    mMenuHelper.Initialize(menuManager, flowStack);
    LookUp();
}

void CMailCallFlow::LookUp()
{
    mScrollable = Component<CComponentScrollable>(mMenuHelper, kScrollable);
    mScrollBar = Component<CComponentScrollBar>(mMenuHelper, kScrollBar);
}

void CMailCallFlow::OnReload()
{
    mMenuHelper.Reload();
    LookUp();
}

void CMailCallFlow::OnPush()
{
    if (CMenu* menu = mMenuHelper.GetMenu())
    {
        const char* email = static_cast<const char*>(mFlowHelper.GetFlowStack()->GetPushData());
        COstrelTextUtil::PrintRaw(MenuUtil::DirectChild(menu->GetRoot(), kEmail), email != nullptr ? email : "");
    }
    mMenuHelper.ShowMenu();
}

void CMailCallFlow::Update(const CTimer&)
{
    FlowUtil::UpdateScrollBar(mScrollable, mScrollBar);
}

void CMailCallFlow::OnTopBarBack()
{
    mFlowHelper.GetFlowStack()->Pop();
}

void CMailCallFlow::OnButtonPress(const CStringId&)
{
    mFlowHelper.GetFlowStack()->Pop();
}

void CMailCallFlow::OnTopBarClose()
{
    mFlowHelper.ExitOstrelViews();
}
} // namespace Ostrel
