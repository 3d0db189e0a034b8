#pragma once

#include "Framework/IEntity.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

// The purchase result's logic: the success or the failure look, fixed at creation; its button or
// the back key closes it, and once "OnDisappear" has ended it closes the two newest popups (itself
// and the gold shop below it) and tracks leaving the scene of its outcome. It answers WillAppear
// and WillDisappear for both of its states.
class PurchaseFailSuccesPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    PurchaseFailSuccesPopupComponentLogic(unsigned long scopeId, bool success);

    const Engine::Framework::IEntity& GetButton() const { return mButton; }
    bool IsSuccess() const { return mSuccess; }

protected:
    bool IsOwnState(ESceneState state) const override
    {
        return state == SCENE_LAUNCH_POPUP_PUCHASE_FAIL || state == SCENE_LAUNCH_POPUP_PUCHASE_SUCCES;
    }
    void OnInitialise() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    Engine::Framework::IEntity mButton;
    bool mSuccess;
};
