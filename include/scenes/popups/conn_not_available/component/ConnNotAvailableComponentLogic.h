#pragma once

#include "Framework/Messages/SystemMessages.h"
#include "scenes/popups/framework/PopupComponentLogic.h"

// The connection-not-available popup's logic: OK, or a reachability report that says reachable
// after one that did not (or as the first report), plays "OnUnload"; its end closes the popup,
// once. The last reachability told is kept, false at first.
class ConnNotAvailableComponentLogic : public Popups::PopupComponentLogic
{
public:
    explicit ConnNotAvailableComponentLogic(unsigned long scopeId);

    const Engine::Framework::IEntity& GetOkButton() const { return mOk; }

protected:
    void OnInitialise() override;
    void RegisterServiceHandlers() override;
    void OnButtonReleased(unsigned long buttonId) override;
    void OnDisappeared() override;

private:
    void OnReachability(unsigned long, const Engine::Framework::Messages::NetworkReachabilityStateChanged& message);

    Engine::Framework::IEntity mOk;
    bool mReachable = false;
};
