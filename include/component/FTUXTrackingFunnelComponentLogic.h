#pragma once

#include "Logic/ComponentLogic.h"
#include "core/CString.h"
#include "core/CVector.h"

namespace Orvask::Backend
{
class ITrackingServiceProxy;
class IProgressionService;
} // namespace Orvask::Backend

namespace Game::Messages::FTUXTrackingFunnel
{
struct FTUXTrackingFunnelEventMessage;
}

// Forwards the numbered start-up and play events to the backend's funnel tracking, in the
// application's first run only.
class FTUXTrackingFunnelComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr int kEventCount = 20;
    static constexpr int kMaxCheckpointLength = 63;

    explicit FTUXTrackingFunnelComponentLogic(unsigned long scopeId);

    // Fills the shared table of event names, growing it to kEventCount first.
    static void RegisterFTUXEvents();
    // The name of an event, or null outside the table.
    static const char* GetEventName(int event);
    // The checkpoint of an event: its name, with "_<value>" unless the value is -1.
    static CString Checkpoint(int event, int value);

    bool IsFirstExecution() const { return mFirstExecution; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;
    void DoUpdate(float) override {}

private:
    void OnFTUXTrackingFunnelEvent(unsigned long sender,
                                   const Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage& message);

    static CVector<CString> sEventNames;

    Orvask::Backend::ITrackingServiceProxy* mTracking = nullptr;
    Orvask::Backend::IProgressionService* mProgression = nullptr;
    bool mFirstExecution = true;
};
