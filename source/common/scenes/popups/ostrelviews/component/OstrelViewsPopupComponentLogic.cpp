/*
 * Holds the logic of the account-views popup and of the change-username popup. The first builds on
 * the library's view logic and adds input control, switching its scope's input on and off as the
 * scene director announces its state. The second shows the current user name and remembers whether
 * accept was pressed. When it has disappeared after an accept, it opens the account-views popup.
 */
#include "scenes/popups/ostrelviews/component/OstrelViewsPopupComponentLogic.h"

#include "Framework/Application.h"
#include "Input/InputComponentManager.h"
#include "Orvask/scenes/ostrel/OstrelViewsWrapper.h"
#include "morvane/SocialUserManager.h"
#include "scenes/popups/ostrelviews/OstrelViewsPopupScene.h"
#include "utils/GameUtils.h"

// The account-views popup.

OstrelViewsPopupComponentLogic::OstrelViewsPopupComponentLogic(unsigned long scopeId, bool hasRenderComponent,
                                                               Morvane::OstrelViewsFunnelDialogueOpenedFrom openedFrom)
    : OstrelViewSceneLogic(scopeId, hasRenderComponent, openedFrom)
{
}

void OstrelViewsPopupComponentLogic::DoRegisterMessageHandlers()
{
    using Self = OstrelViewsPopupComponentLogic;
    // Without an application instance only the base class's handlers are registered, and input is
    // then not switched by this class.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
        GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(app, this,
                                                                                         &Self::OnWillDisappear);
    }
    // This method replaces the base version, so the base has to be called explicitly or its own
    // handlers would be missing.
    OstrelViewSceneLogic::DoRegisterMessageHandlers();
}

void OstrelViewsPopupComponentLogic::OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message)
{
    // The message arrives through the application's manager and names the state it is about.
    // Messages for other states must not touch this scope's input.
    if (message.state != SCENE_LAUNCH_POPUP_OSTRELVIEWS)
    {
        return;
    }
    if (Engine::Framework::InputComponentManager* input = Engine::Framework::InputComponentManager::Get())
    {
        input->EnableInputAtScope(GetScopeId());
    }
}

void OstrelViewsPopupComponentLogic::OnWillDisappear(unsigned long,
                                                     const Game::Messages::SceneDirector::WillDisappear& message)
{
    if (message.state != SCENE_LAUNCH_POPUP_OSTRELVIEWS)
    {
        return;
    }
    if (Engine::Framework::InputComponentManager* input = Engine::Framework::InputComponentManager::Get())
    {
        // The scope must be the one that OnWillAppear enabled, so that the two calls balance.
        input->DisableInputAtScope(GetScopeId());
    }
}

void OstrelViewsPopupComponentLogic::DoOnClose()
{
    GameUtils::CloseSpecificPopup(mOwner, SCENE_LAUNCH_POPUP_OSTRELVIEWS);
}

// The change-username popup.

namespace
{
Popups::SPopupLook ChangeUsernameLook()
{
    Popups::SPopupLook look;
    look.fast = true;
    return look;
}
} // namespace

OstrelViewsChangeUsernamePopupComponentLogic::OstrelViewsChangeUsernamePopupComponentLogic(unsigned long scopeId)
    : PopupComponentLogic(scopeId, SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME, ChangeUsernameLook())
{
}

void OstrelViewsChangeUsernamePopupComponentLogic::OnInitialise()
{
    mAccept = MakeButton("btn_accept", 0.0f);
    mClose = MakeButton("close_btn", 0.0f);
    const Orvask::OstrelViews::OstrelViewsWrapper* wrapper = Orvask::OstrelViews::OstrelViewsWrapper::Get();
    const Morvane::IAppSocialUserManager* users = wrapper != nullptr ? wrapper->GetBackend().socialUserManager : nullptr;
    // The wrapper, the user manager and the name's text may each be null. The popup then opens
    // with an empty name instead of failing.
    const char* name = users != nullptr ? users->GetCurrentUser().mName.GetText() : nullptr;
    GameUtils::SetText3(mOwner, "LandscapeScene", "pop_slices", "text_user", name != nullptr ? name : "");
}

void OstrelViewsChangeUsernamePopupComponentLogic::OnButtonReleased(unsigned long buttonId)
{
    // Accept counts only before the closing has begun. After a press on close, a late tap on
    // accept therefore cannot set the flag and open the account-views popup.
    if (Is(mAccept, buttonId) && !IsClosing())
    {
        mAcceptPressed = true;
        StartClosing();
    }
    else if (Is(mClose, buttonId))
    {
        StartClosing();
    }
}

void OstrelViewsChangeUsernamePopupComponentLogic::OnBackButton()
{
    StartClosing();
}

void OstrelViewsChangeUsernamePopupComponentLogic::OnDisappeared()
{
    // The flag carries the accept press across the closing animation. The next popup is requested
    // first, and this one is then closed through CloseOwnPopup, not by counting from the newest,
    // which may by then be another popup.
    if (mAcceptPressed)
    {
        OstrelViewsPopupScene::OpenOstrelViewsPopup(Morvane::OstrelViewsFunnelDialogueOpenedFrom_ChangeUsername, true);
    }
    CloseOwnPopup();
}
