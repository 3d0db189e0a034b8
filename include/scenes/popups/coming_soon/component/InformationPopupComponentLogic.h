#pragma once

#include "scenes/popups/framework/PopupComponentLogic.h"

// A plain information popup of the coming-soon kind: the close button, the accept button and the
// back key alike play "OnUnload" (with the curtain's fade), and its end closes the popup, once.
class InformationPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    explicit InformationPopupComponentLogic(unsigned long scopeId);

    const Engine::Framework::IEntity& GetCloseButton() const { return mClose; }
    const Engine::Framework::IEntity& GetAcceptButton() const { return mAccept; }

protected:
    void OnInitialise() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnBackButton() override;
    void OnDisappeared() override;

private:
    Engine::Framework::IEntity mClose;
    Engine::Framework::IEntity mAccept;
};
