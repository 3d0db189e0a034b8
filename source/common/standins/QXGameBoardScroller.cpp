#include "standins/QXGameBoardScroller.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "datamodel/ViewPorts.h"

#include <algorithm>

namespace Scroller = Game::Messages::GameBoardScroller;

namespace
{
// The viewports that show the board and what lies behind it.
constexpr Engine::Common::StringId kBoardViewPorts[] = {Game::ViewPorts::kGameViewPort,
                                                        Game::ViewPorts::kBackgroundViewportLayer};

template <typename M> void Emit(unsigned long sender, const M& message)
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(sender, message);
    }
}

// A slow start and a slow stop.
float Ease(float t)
{
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

QXGameBoardScroller::QXGameBoardScroller(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

void QXGameBoardScroller::DoRegisterMessageHandlers()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<QXGameBoardScroller, Scroller::StartScroll>(manager, this,
                                                                             &QXGameBoardScroller::OnStartScroll);
    GetHandlers().RegisterHandler<QXGameBoardScroller, Scroller::SetScroll>(manager, this,
                                                                           &QXGameBoardScroller::OnSetScroll);
    GetHandlers().RegisterHandler<QXGameBoardScroller, Scroller::ResetScroll>(manager, this,
                                                                             &QXGameBoardScroller::OnResetScroll);
}

void QXGameBoardScroller::OnStartScroll(unsigned long, const Scroller::StartScroll& message)
{
    mPoints.clear();
    if (message.notify)
    {
        // The message carries its two points in hundredths. A point that is also a step is kept
        // twice: the tunnel counts every notification as a step of its drilling, and a room scroll
        // drills the forty steps and the two points to reach its end explosion.
        mPoints.push_back(static_cast<float>(message.notificationPoint1) / 100.0f);
        mPoints.push_back(static_cast<float>(message.notificationPoint2) / 100.0f);
    }
    for (int i = 1; i <= kNumSteps; ++i)
    {
        mPoints.push_back(static_cast<float>(i) / static_cast<float>(kNumSteps));
    }
    mFrom = mOffset;
    mBy = message.target;
    mFlag = message.flag;
    mElapsed = 0.0f;
    mScrolling = true;
}

void QXGameBoardScroller::OnSetScroll(unsigned long, const Scroller::SetScroll& message)
{
    mOffset = Math::CVector2f(static_cast<float>(message.x), static_cast<float>(message.y));
    Apply();
}

void QXGameBoardScroller::OnResetScroll(unsigned long, const Scroller::ResetScroll&)
{
    mScrolling = false;
    mPoints.clear();
    mOffset = Math::CVector2f(0.0f, 0.0f);
    Apply();
}

void QXGameBoardScroller::DoUpdate(float dt)
{
    if (!mScrolling)
    {
        // A new screen size puts the cameras back at the origin: they are kept where they belong.
        Apply();
        return;
    }
    mElapsed += std::max(dt, 0.0f);
    const float share = std::min(mElapsed / kScrollDuration, 1.0f);
    const float eased = Ease(share);
    mOffset = Math::CVector2f(mFrom.x + mBy.x * eased, mFrom.y + mBy.y * eased);
    Apply();
    // Every point reached is reported once, in the order the points were registered.
    for (auto it = mPoints.begin(); it != mPoints.end();)
    {
        if (*it <= share)
        {
            Emit(GetId(), Scroller::ScrollNotification{*it});
            it = mPoints.erase(it);
        }
        else
        {
            ++it;
        }
    }
    if (share >= 1.0f)
    {
        mScrolling = false;
        mPoints.clear();
        Emit(GetId(), Scroller::FinishedScroll{mFlag, mBy.x, mBy.y});
    }
}

void QXGameBoardScroller::Apply() const
{
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    if (render == nullptr)
    {
        return;
    }
    for (const Engine::Common::StringId& viewport : kBoardViewPorts)
    {
        render->SetCameraTranslation(viewport, Math::CVector3f(mOffset.x, mOffset.y, 0.0f));
    }
}
