#pragma once

#include "messagesdefinitions/BackendMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

// The connecting popup's logic. It follows the backend entity's SocialConnectionStateChanged for
// as long as it exists and passes each state on to its render as RenderState; on appearing it also
// asks the backend entity for the current state, so that an outcome announced while the scene
// loaded is not lost. OK closes it; the back key only once an outcome shows (connected or failed).
// Without an outcome within kOutcomeTimeoutSeconds of appearing it shows the failed look, which a
// later state message still replaces. It closes once, when "OnUnload" has ended.
class ConnectingPopupSceneComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr float kOutcomeTimeoutSeconds = 30.0f;

    explicit ConnectingPopupSceneComponentLogic(unsigned long scopeId);

    const Engine::Framework::IEntity& GetOkButton() const { return mOk; }
    bool CanCloseByBackKey() const { return mCanClose; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;
    void OnUpdate(float delta) override;

private:
    void OnSocialConnectionStateChanged(unsigned long, const Game::Messages::Backend::SocialConnectionStateChanged& message);
    void OnCurrentState(unsigned long, const Game::Messages::Backend::GetCurrentSocialConnectionStateResponse& message);
    void ApplyState(int state);
    void SendLook(int state);

    Engine::Framework::IEntity mOk;
    bool mCanClose = false;
    bool mWaiting = false; // shown, no outcome yet: the time-out runs
    float mWaited = 0.0f;
};
