#pragma once

#include "scenes/popups/framework/PopupComponentLogic.h"

// The disconnect question's logic. The first answer wins: OK confirms, the close button and the
// back key do not; every answer plays "OnUnload", and when it has ended a confirmed answer sends
// DisconnectFromSocialNetwork to the backend entity, then the popup asks to be closed, once.
class DisconnectConfirmPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr const char* kTextKey = "__TO DO__";

    explicit DisconnectConfirmPopupComponentLogic(unsigned long scopeId);

    const Engine::Framework::IEntity& GetOkButton() const { return mOk; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    bool IsConfirmed() const { return mConfirmed; }

protected:
    void OnInitialise() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    void Answer(bool confirmed);

    Engine::Framework::IEntity mOk;
    Engine::Framework::IEntity mClose;
    bool mConfirmed = false;
};
