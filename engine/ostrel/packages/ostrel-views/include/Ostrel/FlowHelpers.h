#pragma once

// What every flow embeds: navigation, leaving the screens, the portrait test, timers and the
// saving of name and avatar (CFlowHelper); the flow's menu and its top-bar settings
// (CFlowMenuHelper); the top-bar title while a text is edited (CFlowTopBarHelper); the
// password-reset e-mail of the sign-in flows (CForgotPasswordHelper); and the views' one helper
// that clears the error banner when the backend connection comes back.

#include "Ostrel/FlowStack.h"
#include "Ostrel/MenuRecords.h"
#include "Ostrel/SocialAdapter.h"

#include "core/CString.h"
#include "core/CStringId.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/OstrelAccountServices.h"

#include <memory>
#include <vector>

namespace Ostrel
{
class CMenu;
class CMenuManager;

class CFlowHelper : public ISocialUserNameListener, public IOstrelUserAvatarListener
{
public:
    class ISaveUserInfoListener
    {
    public:
        enum EResult : int
        {
            EResult_Saved = 0,
            // Not both saved: the avatar request got no answer from the backend.
            EResult_ConnectionError = 1,
            EResult_Failed = 2,
        };
        virtual void OnSaveUserInfoCompleted(EResult result) = 0;

    protected:
        ~ISaveUserInfoListener() = default;
    };

    CFlowHelper() = default;
    ~CFlowHelper();

    CFlowHelper(const CFlowHelper&) = delete;
    CFlowHelper& operator=(const CFlowHelper&) = delete;

    void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack);

    // Hides the current menu for the top flow, then pushes the flow.
    void NavigateToFlow(EFlow flow, const void* data);
    // Shows no menu and empties the stack.
    void ExitOstrelViews();
    bool IsPortrait() const;

    // Saves what differs (ignoring letter case) from the active account; one save at a time. The
    // listener always hears the result: at once when there is nothing to send, and at once for an
    // avatar that is not one of the selectable avatars (the account manager would never answer).
    void SaveUserInfo(const char* userName, const char* avatarUrl, ISaveUserInfoListener* listener);
    bool IsSaving() const { return avatarSaving || nameSaving; }

    // Takes ownership.
    void StartTimer(CFlowTimer* timer);
    void StopAllTimers();
    // Steps every timer with the flow as receiver; a finished timer goes.
    void Update(const CTimer& timer, IFlow* flow);
    int GetNumTimers() const { return static_cast<int>(timers.size()); }

    void OnUpdateUserNameSuccess(Morvane::CCoreUserId coreUserId) override;
    void OnUpdateUserNameFailure(Morvane::CCoreUserId coreUserId) override;
    void OnUpdateUserAvatarSuccess(const Morvane::IOstrelAccount& account) override;
    void OnUpdateUserAvatarFailure(const Morvane::IOstrelAccount& account, const char* avatarUrl,
                                   EUpdateSelectableAvatarError error) override;

    CMenuManager* GetMenuManager() const { return menuManager; }
    SSystems* GetSystems() const { return systems; }
    CFlowStack* GetFlowStack() const { return flowStack; }

private:
    bool IsSelectableAvatar(const char* url) const;
    void Complete();
    void Leave();

    CMenuManager* menuManager = nullptr;
    SSystems* systems = nullptr;
    CFlowStack* flowStack = nullptr;
    ISaveUserInfoListener* saveListener = nullptr;
    bool avatarSaving = false;
    bool nameSaving = false;
    bool avatarSaved = false;
    bool nameSaved = false;
    bool avatarConnectionError = false;
    std::vector<std::unique_ptr<CFlowTimer>> timers;
};

class CFlowMenuHelper
{
public:
    explicit CFlowMenuHelper(const CStringId& menuName) : menuName(menuName) {}

    // Keeps the pointers and looks the menu up by its name.
    void Initialize(CMenuManager* manager, CFlowStack* stack);
    // The menus were rebuilt: the menu is looked up again.
    void Reload();

    void ShowMenu();
    // Empty settings when the menu is missing.
    const STopBarSettings& GetTopBarSettings() const;
    STopBarSettings* GetMutableTopBarSettings();
    void SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode mode);
    void ShowTopBarBottomLine(bool show);
    void EnableTopBar(bool enable);
    // Asks the manager to bring the top bar up to date.
    void RefreshTopBar();

    CMenu* GetMenu() const { return menu; }
    CMenuManager* GetMenuManager() const { return menuManager; }
    const CStringId& GetMenuName() const { return menuName; }

private:
    CMenuManager* menuManager = nullptr;
    CMenu* menu = nullptr;
    CStringId menuName;
    CFlowStack* flowStack = nullptr;
};

class CFlowTopBarHelper
{
public:
    CFlowTopBarHelper(CFlowHelper* flowHelper, CFlowMenuHelper* menuHelper, const CStringId& defaultTitle = CStringId())
        : flowHelper(flowHelper), menuHelper(menuHelper), defaultTitle(defaultTitle)
    {
    }

    void ShowTitle(const CStringId& key);
    // Landscape shows the edit title; portrait the default title or the logo.
    void RefreshTitle();
    void DismissTitle();

    const CStringId& GetTitle() const { return title; }

private:
    void ShowDefault();

    CFlowHelper* flowHelper;
    CFlowMenuHelper* menuHelper;
    CStringId title;
    CStringId defaultTitle;
};

class CForgotPasswordHelper : public Morvane::IOstrelAccountManagerListener
{
public:
    CForgotPasswordHelper() = default;
    ~CForgotPasswordHelper() override;

    CForgotPasswordHelper(const CForgotPasswordHelper&) = delete;
    CForgotPasswordHelper& operator=(const CForgotPasswordHelper&) = delete;

    void Initialize(SSystems* systems, CFlowStack* stack, CFlowMenuHelper* helper, CPendingRequest* request);
    // Ignored while any account request is pending.
    void SendPasswordResetEmail(const char* address);

    void OnRequestSendRetreivePasswordEmailSuccess() override;
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError error) override;

    // The other answers are not this helper's.
    void OnUpdateUserNameSuccess(const Morvane::IOstrelAccount&) override {}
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
    void OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount&, const char*, const char*,
                                         EUpdateEmailAndPasswordError) override
    {
    }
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

private:
    void Finish();

    Morvane::IOstrelAccountManager* accountManager = nullptr;
    CFlowStack* flowStack = nullptr;
    CFlowMenuHelper* menuHelper = nullptr;
    CString email;
    CPendingRequest* pendingRequest = nullptr;
    bool registered = false;
};

class CFlowMenuConnectionHelper : public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    CFlowMenuConnectionHelper() = default;
    ~CFlowMenuConnectionHelper() override;

    CFlowMenuConnectionHelper(const CFlowMenuConnectionHelper&) = delete;
    CFlowMenuConnectionHelper& operator=(const CFlowMenuConnectionHelper&) = delete;

    void Initialize(CMenuManager* manager, SSystems* systems);
    void OnConnectionStateChange(EVelkConnectionState state) override;
    void OnConnectDone(SVelkConnectionResult&) override {}

private:
    CMenuManager* menuManager = nullptr;
    Morvane::IVelkConnectionManager* connectionManager = nullptr;
};

namespace FlowUtil
{
// Adds the listener to the list unless it is there already.
template <typename T> void AddOnce(CVector<T*>& list, T* listener)
{
    for (T* present : list)
    {
        if (present == listener)
        {
            return;
        }
    }
    list.PushBack(listener);
}
// Removes every entry of the listener, keeping the others' order.
template <typename T> void Remove(CVector<T*>& list, T* listener)
{
    for (int i = list.GetSize() - 1; i >= 0; --i)
    {
        if (list[i] == listener)
        {
            list.RemoveAt(i);
        }
    }
}
} // namespace FlowUtil
} // namespace Ostrel
