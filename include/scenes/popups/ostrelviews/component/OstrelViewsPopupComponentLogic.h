#pragma once

#include "Orvask/scenes/ostrel/OstrelViewSceneLogic.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

// The account-views popup's logic: the host of the account screens, with input only while its own
// state is the one shown, and its close a close of its own state wherever it stands on the stack.
class OstrelViewsPopupComponentLogic : public Orvask::OstrelViews::OstrelViewSceneLogic
{
public:
    OstrelViewsPopupComponentLogic(unsigned long scopeId, bool hasRenderComponent,
                                   Morvane::OstrelViewsFunnelDialogueOpenedFrom openedFrom);

protected:
    void DoRegisterMessageHandlers() override;
    void DoOnClose() override;

private:
    void OnWillAppear(unsigned long, const Game::Messages::SceneDirector::WillAppear& message);
    void OnWillDisappear(unsigned long, const Game::Messages::SceneDirector::WillDisappear& message);
};

// The change-username popup's logic, on the popups' lifecycle: accept asks the level map for the
// account-views popup once its closing clip has ended; close and back only close.
class OstrelViewsChangeUsernamePopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    explicit OstrelViewsChangeUsernamePopupComponentLogic(unsigned long scopeId);

    bool IsAcceptPressed() const { return mAcceptPressed; }

protected:
    void OnInitialise() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    Engine::Framework::IEntity mAccept;
    Engine::Framework::IEntity mClose;
    bool mAcceptPressed = false;
};
