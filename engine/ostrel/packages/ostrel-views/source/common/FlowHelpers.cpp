#include "Ostrel/FlowHelpers.h"

#include "Ostrel/Menu.h"
#include "Ostrel/Names.h"

#include "core/CTimer.h"
#include "core/Log.h"

#include <strings.h>

namespace Ostrel
{
namespace
{
bool Empty(const char* text)
{
    return text == nullptr || text[0] == 0;
}

// True when text is set and differs from the stored value, ignoring letter case.
bool Differs(const char* text, const char* stored)
{
    return !Empty(text) && (Empty(stored) || ::strcasecmp(text, stored) != 0);
}

const STopBarSettings kNoSettings;
} // namespace

CFlowHelper::~CFlowHelper()
{
    Leave();
}

void CFlowHelper::Initialize(CMenuManager* manager, SSystems* bundle, CFlowStack* stack)
{
    menuManager = manager;
    systems = bundle;
    flowStack = stack;
}

void CFlowHelper::NavigateToFlow(EFlow flow, const void* data)
{
    if (flowStack->Top() != nullptr && menuManager != nullptr && menuManager->GetCurrentMenu() != nullptr)
    {
        menuManager->GetCurrentMenu()->Hide(flowStack->Top());
    }
    flowStack->Push(flow, data);
}

void CFlowHelper::ExitOstrelViews()
{
    if (menuManager != nullptr)
    {
        menuManager->ShowMenu(nullptr, flowStack->Top());
    }
    flowStack->Reset();
}

bool CFlowHelper::IsPortrait() const
{
    return systems != nullptr && systems->viewSize.y >= systems->viewSize.x;
}

bool CFlowHelper::IsSelectableAvatar(const char* url) const
{
    for (const SOstrelAvatar& avatar : systems->socialAdapter->GetSelectableAvatars())
    {
        for (const CString& image : avatar.imageUrls)
        {
            if (!Empty(image.GetText()) && ::strcasecmp(image.GetText(), url) == 0)
            {
                return true;
            }
        }
    }
    return false;
}

void CFlowHelper::SaveUserInfo(const char* userName, const char* avatarUrl, ISaveUserInfoListener* listener)
{
    if (avatarSaving || nameSaving)
    {
        return;
    }
    saveListener = listener;
    // A connection error of an earlier save is not this one's.
    avatarConnectionError = false;
    CSocialAdapter* adapter = systems->socialAdapter;
    const Morvane::IOstrelAccount& account = adapter->GetAccountManager()->GetActiveOstrelAccount();
    nameSaving = Differs(userName, account.GetUserName());
    nameSaved = !nameSaving;
    avatarSaving = Differs(avatarUrl, account.GetSelectableAvatarUrl());
    avatarSaved = !avatarSaving;
    if (avatarSaving && !IsSelectableAvatar(avatarUrl))
    {
        // The account manager drops such an address without an answer: that part fails here.
        ZV_LOG_WARNING("ostrel", "the avatar to save is not a selectable avatar");
        avatarSaving = false;
        avatarSaved = false;
    }
    if (nameSaving)
    {
        FlowUtil::AddOnce<ISocialUserNameListener>(adapter->userNameListeners, this);
        adapter->GetAccountManager()->UpdateUserName(account, userName);
    }
    if (avatarSaving)
    {
        FlowUtil::AddOnce<IOstrelUserAvatarListener>(adapter->userAvatarListeners, this);
        adapter->GetAccountManager()->UpdateSelectableAvatarUrl(account, avatarUrl);
    }
    // With nothing sent (nothing to save, or a refused avatar alone) the caller hears at once.
    Complete();
}

void CFlowHelper::OnUpdateUserNameSuccess(Morvane::CCoreUserId)
{
    if (!nameSaving)
    {
        return;
    }
    nameSaved = true;
    nameSaving = false;
    Complete();
}

void CFlowHelper::OnUpdateUserNameFailure(Morvane::CCoreUserId)
{
    if (!nameSaving)
    {
        return;
    }
    nameSaved = false;
    nameSaving = false;
    Complete();
}

void CFlowHelper::OnUpdateUserAvatarSuccess(const Morvane::IOstrelAccount&)
{
    if (!avatarSaving)
    {
        return;
    }
    avatarSaved = true;
    avatarSaving = false;
    Complete();
}

void CFlowHelper::OnUpdateUserAvatarFailure(const Morvane::IOstrelAccount&, const char*,
                                            EUpdateSelectableAvatarError error)
{
    if (!avatarSaving)
    {
        return;
    }
    avatarSaved = false;
    avatarConnectionError = error == Morvane::IOstrelAccountManagerListener::EUpdateSelectableAvatarError_CallFailed;
    avatarSaving = false;
    Complete();
}

void CFlowHelper::Complete()
{
    if (avatarSaving || nameSaving)
    {
        return;
    }
    Leave();
    ISaveUserInfoListener* listener = saveListener;
    saveListener = nullptr;
    if (listener == nullptr)
    {
        return;
    }
    if (avatarSaved && nameSaved)
    {
        listener->OnSaveUserInfoCompleted(ISaveUserInfoListener::EResult_Saved);
    }
    else
    {
        listener->OnSaveUserInfoCompleted(avatarConnectionError ? ISaveUserInfoListener::EResult_ConnectionError
                                                                : ISaveUserInfoListener::EResult_Failed);
    }
}

void CFlowHelper::Leave()
{
    if (systems == nullptr || systems->socialAdapter == nullptr)
    {
        return;
    }
    FlowUtil::Remove<ISocialUserNameListener>(systems->socialAdapter->userNameListeners, this);
    FlowUtil::Remove<IOstrelUserAvatarListener>(systems->socialAdapter->userAvatarListeners, this);
}

void CFlowHelper::StartTimer(CFlowTimer* timer)
{
    timers.emplace_back(timer);
}

void CFlowHelper::StopAllTimers()
{
    timers.clear();
}

void CFlowHelper::Update(const CTimer& timer, IFlow* flow)
{
    std::size_t i = 0;
    while (i < timers.size())
    {
        if (timers[i]->Update(timer, flow))
        {
            // The last timer takes the finished one's place and is stepped there in this pass.
            timers[i] = std::move(timers.back());
            timers.pop_back();
            continue;
        }
        ++i;
    }
}

void CFlowMenuHelper::Initialize(CMenuManager* manager, CFlowStack* stack)
{
    menuManager = manager;
    flowStack = stack;
    Reload();
}

void CFlowMenuHelper::Reload()
{
    menu = menuManager != nullptr ? menuManager->GetMenu(menuName) : nullptr;
}

void CFlowMenuHelper::ShowMenu()
{
    if (menuManager != nullptr && menu != nullptr)
    {
        menuManager->ShowMenu(menu, flowStack->Top());
    }
}

const STopBarSettings& CFlowMenuHelper::GetTopBarSettings() const
{
    return menu != nullptr ? menu->GetTopBarSettings() : kNoSettings;
}

STopBarSettings* CFlowMenuHelper::GetMutableTopBarSettings()
{
    return menu != nullptr ? &menu->GetTopBarSettings() : nullptr;
}

void CFlowMenuHelper::RefreshTopBar()
{
    if (menuManager != nullptr)
    {
        menuManager->UpdateTopBar(false);
    }
}

void CFlowMenuHelper::SetTopBarLeftMode(STopBarSettings::ETopBarLeftButtonMode mode)
{
    if (STopBarSettings* settings = GetMutableTopBarSettings())
    {
        settings->leftButtonMode = mode;
        RefreshTopBar();
    }
}

void CFlowMenuHelper::ShowTopBarBottomLine(bool show)
{
    if (STopBarSettings* settings = GetMutableTopBarSettings())
    {
        settings->showBottomLine = show;
        RefreshTopBar();
    }
}

void CFlowMenuHelper::EnableTopBar(bool enable)
{
    if (STopBarSettings* settings = GetMutableTopBarSettings())
    {
        settings->enabled = enable;
        RefreshTopBar();
    }
}

void CFlowTopBarHelper::ShowTitle(const CStringId& key)
{
    title = key;
    RefreshTitle();
}

void CFlowTopBarHelper::RefreshTitle()
{
    STopBarSettings* settings = menuHelper->GetMutableTopBarSettings();
    if (settings == nullptr)
    {
        return;
    }
    if (!flowHelper->IsPortrait() && title.GetId() != 0)
    {
        settings->showLogo = false;
        settings->titleKey = title;
        menuHelper->RefreshTopBar();
        return;
    }
    ShowDefault();
}

void CFlowTopBarHelper::DismissTitle()
{
    title = CStringId();
    if (menuHelper->GetMutableTopBarSettings() != nullptr)
    {
        ShowDefault();
    }
}

void CFlowTopBarHelper::ShowDefault()
{
    STopBarSettings* settings = menuHelper->GetMutableTopBarSettings();
    if (defaultTitle.GetId() != 0)
    {
        settings->showLogo = false;
        settings->titleKey = defaultTitle;
    }
    else
    {
        settings->showLogo = true;
    }
    menuHelper->RefreshTopBar();
}

CForgotPasswordHelper::~CForgotPasswordHelper()
{
    if (registered && accountManager != nullptr)
    {
        accountManager->RemoveListener(this);
    }
}

void CForgotPasswordHelper::Initialize(SSystems* systems, CFlowStack* stack, CFlowMenuHelper* helper,
                                       CPendingRequest* request)
{
    accountManager = systems->socialAdapter != nullptr ? systems->socialAdapter->GetAccountManager() : nullptr;
    flowStack = stack;
    menuHelper = helper;
    pendingRequest = request;
}

void CForgotPasswordHelper::SendPasswordResetEmail(const char* address)
{
    if (pendingRequest->active || accountManager == nullptr)
    {
        return;
    }
    email.Set(address);
    pendingRequest->Start(nullptr, nullptr, address, nullptr);
    if (!registered)
    {
        accountManager->AddListener(this);
        registered = true;
    }
    menuHelper->EnableTopBar(false);
    accountManager->RequestSendRetreivePasswordEmail(address);
}

void CForgotPasswordHelper::Finish()
{
    pendingRequest->Clear();
    if (registered)
    {
        accountManager->RemoveListener(this);
        registered = false;
    }
    menuHelper->EnableTopBar(true);
}

void CForgotPasswordHelper::OnRequestSendRetreivePasswordEmailSuccess()
{
    if (!registered)
    {
        return;
    }
    Finish();
    flowStack->Push(EFlow_MailCall, email.GetText());
}

void CForgotPasswordHelper::OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError error)
{
    if (!registered)
    {
        return;
    }
    Finish();
    CStringId key = TextKeys::ostrel_unknown_error_occured;
    if (error == ESendRetreivePasswordEmailError_Status3)
    {
        key = TextKeys::ostrel_email_not_found;
    }
    else if (error == ESendRetreivePasswordEmailError_CallFailed)
    {
        key = TextKeys::ostrel_lost_connection;
    }
    if (CMenuManager* manager = menuHelper->GetMenuManager())
    {
        manager->ShowErrorMessage(key, 0.0f);
    }
}

CFlowMenuConnectionHelper::~CFlowMenuConnectionHelper()
{
    if (connectionManager != nullptr)
    {
        connectionManager->RemoveConnectionListener(this);
    }
}

void CFlowMenuConnectionHelper::Initialize(CMenuManager* manager, SSystems* systems)
{
    menuManager = manager;
    connectionManager = systems->connectionManager;
    if (connectionManager != nullptr)
    {
        connectionManager->AddConnectionListener(this);
    }
}

void CFlowMenuConnectionHelper::OnConnectionStateChange(EVelkConnectionState state)
{
    if (state == ConnectedOstrel && menuManager != nullptr)
    {
        menuManager->HideErrorMessage();
    }
}
} // namespace Ostrel
