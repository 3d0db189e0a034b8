#pragma once

#include "scenes/popups/framework/PopupComponentLogic.h"

// The rate-the-app popup's logic: the ok button opens the store page and marks the game rated
// (RateAppManager::RateApp), reports leaving with element 1 and leaves the popup open, however
// often it is released; the close button reports element 2 and closes it; the back key closes it
// without a report. It is never covered or uncovered.
class RateTheAppPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    static constexpr const char* kTitleKey = "rate_the_app_title";
    static constexpr const char* kDescriptionKey = "rate_the_app_description";

    explicit RateTheAppPopupComponentLogic(unsigned long scopeId);

    const Engine::Framework::IEntity& GetOkButton() const { return mOk; }
    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }

protected:
    void OnInitialise() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    Engine::Framework::IEntity mOk;
    Engine::Framework::IEntity mClose;
};
