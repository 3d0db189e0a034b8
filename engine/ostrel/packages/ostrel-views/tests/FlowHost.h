#pragma once

// What the flow tests share: the account tracker over a funnel service that writes its calls down
// and a publisher that counts, and a flow that writes down what the stack and its timers tell it.

#include "Ostrel/Flows.h"
#include "Ostrel/Tracker.h"

#include "morvane/ClientInfo.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/OstrelViewsFunnelTracking.h"
#include "morvane/RpcData.h"
#include "morvane/Tracking.h"

#include <functional>
#include <string>
#include <vector>

namespace OstrelTest
{
class CFunnelCalls : public Morvane::IAppOstrelViewsFunnelTracking
{
public:
    void trackOstrelViewsGuiFunnel2(const Morvane::SRpcData&, int, Morvane::CCoreUserId, const char*, long long,
                                    int funnelTypeId, int checkpointId, int, int openedFrom) override
    {
        calls.push_back("funnel " + std::to_string(funnelTypeId) + " checkpoint " + std::to_string(checkpointId) +
                        " from " + std::to_string(openedFrom));
    }
    void trackOstrelViewsGuiInteraction2(const Morvane::SRpcData&, int, Morvane::CCoreUserId, const char*, long long,
                                         int, int, int element) override
    {
        calls.push_back("interaction " + std::to_string(element));
    }
    std::vector<std::string> calls;
};

class CPublishCounter : public Morvane::ITracker
{
public:
    int AddRequest(const JsonRpc::CRequest&, Morvane::ITrackingLog::EPriority) override { return 0; }
    int PublishTracking() override { return ++published; }
    int published = 0;
};

class CNoActiveAccount : public Morvane::IOstrelActiveAccountProvider, public Morvane::IInstallIdProvider,
                         public Morvane::ISignInSourceProvider
{
public:
    const Morvane::IOstrelAccount* GetActiveOstrelAccount() const override { return nullptr; }
    const char* GetInstallId() const override { return "install-1"; }
    Morvane::SignInSource GetSignInSource() const override { return Morvane::SignInSource_Unknown; }
};

inline long long TrackerTime()
{
    return 1700000000;
}

// The views' tracker with every call it makes written down.
struct SFlowTracking
{
    SFlowTracking() : tracker(funnel, rpc, ids, ids, ids, &publisher, &TrackerTime) {}

    CFunnelCalls funnel;
    Morvane::SRpcData rpc;
    CNoActiveAccount ids;
    CPublishCounter publisher;
    Ostrel::CTracker tracker;
};

// Writes "<name> <event>" into the shared list for every stack call and timer firing.
class CRecordedFlow : public Ostrel::CFlowBase
{
public:
    CRecordedFlow(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void Initialize(Ostrel::CMenuManager*, Ostrel::SSystems*, Ostrel::CFlowStack* stack, Ostrel::CPendingRequest*) override
    {
        flowStack = stack;
        log.push_back(name + " initialize");
    }
    void OnPush() override
    {
        const void* data = flowStack != nullptr ? flowStack->GetPushData() : nullptr;
        if (data == nullptr)
            log.push_back(name + " push");
        else
            log.push_back(name + " push " + (describe ? describe(data) : std::string(static_cast<const char*>(data))));
    }
    void OnPop() override { log.push_back(name + " pop"); }
    void OnResurface() override { log.push_back(name + " resurface"); }
    void Update(const CTimer&) override { log.push_back(name + " update"); }
    void OnReload() override { log.push_back(name + " reload"); }
    void OnTimer(const Ostrel::CFlowTimer& timer) override { log.push_back(name + " timer " + std::to_string(timer.id)); }
    void OnScreenSizeChanged(const Math::CVector2i& view, const Math::CVector2i&) override
    {
        log.push_back(name + " size " + std::to_string(view.x) + "x" + std::to_string(view.y));
    }

    std::string name;
    std::vector<std::string>& log;
    Ostrel::CFlowStack* flowStack = nullptr;
    // How the push data reads; a text by default.
    std::function<std::string(const void*)> describe;
};
} // namespace OstrelTest
