#pragma once

// The account screens' flows: the contract every flow keeps, the fixed table of flow objects (one
// per flow number, alive as long as the views), the stack whose top flow gets the input and the
// frame, the flows' timers, and the one account request in flight that all flows share.

#include "Ostrel/EventHandlers.h"
#include "Ostrel/Systems.h"

#include "core/CString.h"
#include "core/CVector2i.h"

#include <array>
#include <memory>
#include <vector>

struct CTimer;

namespace Ostrel
{
class CFlowStack;
class CFlowTimer;
class CMenuManager;

// The account request in flight. A flow starts a request only while it is not active, keeps the
// values it sends and empties them when the answer comes, success or failure. Held in memory
// only: the password never reaches a file or a log line.
class CPendingRequest
{
public:
    // Marks the request active with these values (null ones stay empty).
    void Start(const char* userName, const char* avatarUrl, const char* email, const char* password);
    // Empties all four values and clears the active flag; the password's bytes are overwritten.
    void Clear();

    CString userName;
    CString avatarUrl;
    CString email;
    CString password;
    bool active = false;
};

class IFlow : public IEventHandler
{
public:
    ~IFlow() override = default;
    virtual void OnPush() = 0;
    virtual void OnPop() = 0;
    virtual void OnResurface() = 0;
    // Once, after all flows exist; the flow keeps the pointers and looks its menus up.
    virtual void Initialize(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                            CPendingRequest* pendingRequest) = 0;
    virtual void Update(const CTimer& timer) = 0;
    // The menus were rebuilt: every kept component and scene object is looked up again.
    virtual void OnReload() = 0;
    virtual void OnTimer(const CFlowTimer& timer) = 0;
    virtual void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize) = 0;
};

// A repeating timer of a flow: fires every interval seconds, firings times (at least once).
class CFlowTimer
{
public:
    CFlowTimer(float interval, int id, int firings) : id(id), interval(interval), remaining(firings), timeLeft(interval)
    {
    }

    // True when the timer is done and goes; a frame's overshoot carries into the next period.
    bool Update(const CTimer& timer, IFlow* flow);

    int id;
    float interval;
    int remaining;
    float timeLeft;
};

// One object per flow number, null until created.
class CFlows
{
public:
    CFlows() { flows.fill(nullptr); }
    ~CFlows() { DestroyFlows(); }

    CFlows(const CFlows&) = delete;
    CFlows& operator=(const CFlows&) = delete;

    // Creates the flows that exist and initialises every present entry, in flow order.
    void CreateFlows(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                     CPendingRequest* pendingRequest);
    void DestroyFlows();
    void OnReload();
    // Takes the flow into the slot (the tests put their own flows there); the old one is deleted.
    void Set(EFlow index, IFlow* flow);
    IFlow* Get(EFlow index) const;

private:
    std::array<IFlow*, EFlow_Count> flows;
};

class CFlowStack
{
public:
    void CreateFlows(CMenuManager* menuManager, SSystems* systems, CPendingRequest* pendingRequest);
    void DestroyFlows() { mFlows.DestroyFlows(); }
    // An invalid flow number, or a slot without its flow, is refused with a log line.
    void Push(EFlow flow, const void* data);
    void Pop();
    IEventHandler* Top() const;
    IFlow* TopFlow() const { return mStack.empty() ? nullptr : mStack.back(); }
    void Reset();
    void Update(const CTimer& timer);
    void OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize);
    void OnReload() { mFlows.OnReload(); }
    // The tests' systems (the tracker is read from them).
    void SetSystems(SSystems* systems) { mSystems = systems; }

    // Only valid during the pushed flow's OnPush.
    const void* GetPushData() const { return mPushData; }
    CFlows& GetFlows() { return mFlows; }
    const CFlows& GetFlows() const { return mFlows; }
    int GetSize() const { return static_cast<int>(mStack.size()); }
    IFlow* GetAt(int index) const { return mStack[static_cast<std::size_t>(index)]; }

private:
    void Publish();

    std::vector<IFlow*> mStack;
    CFlows mFlows;
    const void* mPushData = nullptr;
    SSystems* mSystems = nullptr;
};
} // namespace Ostrel
