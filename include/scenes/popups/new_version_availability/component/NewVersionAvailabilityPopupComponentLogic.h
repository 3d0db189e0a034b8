#pragma once

#include "scenes/popups/framework/PopupComponentLogic.h"

// The new-version popup's logic: every release of its button opens the store page of this platform
// and system (RateAppManager::GetStorePageUrl) and leaves the popup as it is; it takes no back key
// and is never covered or uncovered.
class NewVersionAvailabilityPopupComponentLogic : public Popups::PopupComponentLogic
{
public:
    explicit NewVersionAvailabilityPopupComponentLogic(unsigned long scopeId);

protected:
    void OnInitialise() override;
    void OnAppear() override;
    void OnButtonReleased(unsigned long buttonId) override;
};
