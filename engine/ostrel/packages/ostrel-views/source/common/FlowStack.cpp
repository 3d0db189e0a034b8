#include "Ostrel/FlowStack.h"

#include "Ostrel/AccountFlows.h"
#include "Ostrel/Flows.h"
#include "Ostrel/SignInFlows.h"
#include "Ostrel/Tracker.h"

#include "core/CTimer.h"
#include "core/Log.h"

#include <cstring>

namespace Ostrel
{
namespace
{
// Overwrites the bytes before the string lets them go, so no copy of a secret lingers in freed memory.
void Wipe(CString& text)
{
    if (text.mText != nullptr)
    {
        volatile char* bytes = text.mText;
        for (int i = 0; bytes[i] != 0; ++i)
        {
            bytes[i] = 0;
        }
    }
    text.Set(nullptr);
}

bool Valid(EFlow flow)
{
    return flow >= 0 && flow < EFlow_Count;
}
} // namespace

void CPendingRequest::Start(const char* newUserName, const char* newAvatarUrl, const char* newEmail,
                            const char* newPassword)
{
    Clear();
    userName.Set(newUserName);
    avatarUrl.Set(newAvatarUrl);
    email.Set(newEmail);
    password.Set(newPassword);
    active = true;
}

void CPendingRequest::Clear()
{
    userName.Set(nullptr);
    avatarUrl.Set(nullptr);
    email.Set(nullptr);
    Wipe(password);
    active = false;
}

bool CFlowTimer::Update(const CTimer& timer, IFlow* flow)
{
    timeLeft -= timer.delta;
    if (timeLeft > 0.0f)
    {
        return false;
    }
    flow->OnTimer(*this);
    --remaining;
    if (remaining < 1)
    {
        return true;
    }
    timeLeft += interval;
    return false;
}

void CFlows::CreateFlows(CMenuManager* menuManager, SSystems* systems, CFlowStack* flowStack,
                         CPendingRequest* pendingRequest)
{
    // The flows not built yet keep their slots empty; pushing one of them is refused.
    Set(EFlow_Initial, new CInitialFlow());
    Set(EFlow_StrongAccount, new CStrongAccountFlow());
    Set(EFlow_AllDone, new CAllDoneFlow());
    Set(EFlow_MailCall, new CMailCallFlow());
    Set(EFlow_Join, new CJoinOstrelFlow());
    Set(EFlow_Welcome, new CWelcomeFlow());
    Set(EFlow_WeakAccount, new CWeakAccountFlow());
    Set(EFlow_ChoosePassword, new CChoosePasswordFlow());
    Set(EFlow_EditProfile, new CEditProfileFlow());
    Set(EFlow_Login, new CLoginFlow());
    Set(EFlow_ExistingEmail, new CExistingEmailFlow());
    Set(EFlow_EditAccountSettings, new CEditAccountSettingsFlow());
    for (IFlow* flow : flows)
    {
        if (flow != nullptr)
        {
            flow->Initialize(menuManager, systems, flowStack, pendingRequest);
        }
    }
}

void CFlows::DestroyFlows()
{
    for (IFlow*& flow : flows)
    {
        delete flow;
        flow = nullptr;
    }
}

void CFlows::OnReload()
{
    for (IFlow* flow : flows)
    {
        if (flow != nullptr)
        {
            flow->OnReload();
        }
    }
}

void CFlows::Set(EFlow index, IFlow* flow)
{
    if (!Valid(index))
    {
        delete flow;
        return;
    }
    delete flows[static_cast<std::size_t>(index)];
    flows[static_cast<std::size_t>(index)] = flow;
}

IFlow* CFlows::Get(EFlow index) const
{
    return Valid(index) ? flows[static_cast<std::size_t>(index)] : nullptr;
}

void CFlowStack::CreateFlows(CMenuManager* menuManager, SSystems* systems, CPendingRequest* pendingRequest)
{
    mFlows.CreateFlows(menuManager, systems, this, pendingRequest);
    mSystems = systems;
}

void CFlowStack::Push(EFlow flow, const void* data)
{
    IFlow* pushed = mFlows.Get(flow);
    if (pushed == nullptr)
    {
        ZV_LOG_WARNING("ostrel", "flow %d does not exist; the screens stay as they are", static_cast<int>(flow));
        return;
    }
    mPushData = data;
    mStack.push_back(pushed);
    pushed->OnPush();
    Publish();
}

void CFlowStack::Pop()
{
    if (mStack.empty())
    {
        return;
    }
    IFlow* popped = mStack.back();
    mStack.pop_back();
    popped->OnPop();
    if (!mStack.empty())
    {
        mStack.back()->OnResurface();
    }
    Publish();
}

IEventHandler* CFlowStack::Top() const
{
    return TopFlow();
}

void CFlowStack::Reset()
{
    while (!mStack.empty())
    {
        IFlow* popped = mStack.back();
        mStack.pop_back();
        popped->OnPop();
    }
    Publish();
}

void CFlowStack::Update(const CTimer& timer)
{
    if (IFlow* top = TopFlow())
    {
        top->Update(timer);
    }
}

void CFlowStack::OnScreenSizeChanged(const Math::CVector2i& viewSize, const Math::CVector2i& screenSize)
{
    // A flow may change the stack while it hears of the change; walk a copy.
    const std::vector<IFlow*> flows = mStack;
    for (IFlow* flow : flows)
    {
        flow->OnScreenSizeChanged(viewSize, screenSize);
    }
}

void CFlowStack::Publish()
{
    if (mSystems != nullptr && mSystems->tracker != nullptr)
    {
        mSystems->tracker->PublishTracking();
    }
}
} // namespace Ostrel
