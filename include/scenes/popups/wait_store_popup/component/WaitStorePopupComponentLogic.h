#pragma once

#include "Framework/IEntity.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

namespace Game::Messages::Store
{
struct StoreConectionError;
}

// The waiting popup's logic. While it waits it shows the spinner and takes neither a close nor the
// back key; whoever opened it closes it when the wait is over (it then goes without a clip of its
// own). StoreConectionError, or the bool true at opening, switches it to its error state for good:
// the error picture and texts and the close button, and the back key closes too. Closing plays
// "OnDisappear" on its root and then closes two popups from the top: this one and the one below,
// which opened or caused the wait. No curtain, no appear clip, not covered or uncovered.
class WaitStorePopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    WaitStorePopupComponentLogic(unsigned long scopeId, bool showErrorAtStart);

    const Engine::Framework::IEntity& GetCloseButton() const { return mCloseButton; }
    bool IsErrorShown() const { return mErrorShown; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    void OnStoreConectionError(unsigned long, const Game::Messages::Store::StoreConectionError&);
    void ShowError();

    Engine::Framework::IEntity mCloseButton;
    bool mShowErrorAtStart;
    bool mErrorShown = false;
};
