/*
 * Moves the game board's cameras along a straight line over a set time and reports progress to the
 * rest of the game. StartScroll sets up the distance and the progress points, DoUpdate advances
 * the position while the game board scene is shown, and each point is announced once when its
 * share of the time has passed. ResetScroll and SetScroll place the board directly and also set
 * where the next scroll starts.
 */
#include "scenes/QXMapScroller/QXGameBoardScroller.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "entities/tunnel/component/TunnelComponentRender.h"
#include "scenes/SceneStates.h"

namespace Scroller = Game::Messages::GameBoardScroller;
namespace Director = Game::Messages::SceneDirector;

namespace
{
constexpr Engine::Common::StringId kBoardViewPorts[] = {Game::ViewPorts::kGameViewPort,
                                                        Game::ViewPorts::kBackgroundViewportLayer};
}

QXGameBoardScroller::QXGameBoardScroller(unsigned long entityId)
    : ComponentLogic(entityId, false),
      mConfiguredDuration(Game::DebugParameters::ReadFloat("scroll_duration_seconds", kDefaultDuration))
{
    // Room for the two optional points and one per tunnel step, the most that OnStartScroll adds.
    mNotifications.reserve(TunnelComponentRender::kNumSteps + 2);
}

template <typename M> void QXGameBoardScroller::Emit(const M& message) const
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(GetOwnerEntityId(), message);
    }
}

void QXGameBoardScroller::DoInitialise()
{
    mScrolling = false;
}

void QXGameBoardScroller::DoRegisterMessageHandlers()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    using Self = QXGameBoardScroller;
    Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, Director::WillAppear>(manager, this, &Self::OnWillAppear);
    GetHandlers().RegisterHandler<Self, Director::WillDisappear>(manager, this, &Self::OnWillDisappear);
    GetHandlers().RegisterHandler<Self, Scroller::StartScroll>(manager, this, &Self::OnStartScroll);
    GetHandlers().RegisterHandler<Self, Scroller::ResetScroll>(manager, this, &Self::OnResetScroll);
    GetHandlers().RegisterHandler<Self, Scroller::SetScroll>(manager, this, &Self::OnSetScroll);
}

void QXGameBoardScroller::OnWillAppear(unsigned long, const Director::WillAppear& message)
{
    // Other scenes send the same message, so the state decides. A scroll left running from an
    // earlier visit does not go on.
    if (message.state == SCENE_GAMEBOARD)
    {
        mActive = true;
        mScrolling = false;
    }
}

void QXGameBoardScroller::OnWillDisappear(unsigned long, const Director::WillDisappear& message)
{
    if (message.state == SCENE_GAMEBOARD)
    {
        mActive = false;
        mScrolling = false;
    }
}

void QXGameBoardScroller::OnStartScroll(unsigned long, const Scroller::StartScroll& message)
{
    // UpdateScrolling adds this to the start position, so it acts as a distance to travel.
    mScrollVector = message.target;
    mDuration = mConfiguredDuration;
    mElapsed = 0.0f;
    mFinishFlag = message.flag;
    mNotifications.clear();
    if (message.notify)
    {
        // The message gives percentages, and the list holds fractions: 25 becomes 0.25.
        mNotifications.push_back({static_cast<float>(message.notificationPoint1) / 100.0f, false});
        mNotifications.push_back({static_cast<float>(message.notificationPoint2) / 100.0f, false});
    }
    constexpr int steps = TunnelComponentRender::kNumSteps;
    for (int i = 1; i <= steps; ++i)
    {
        // With 4 steps this would add 0.25, 0.5, 0.75 and 1. Both numbers are cast because an
        // integer division would give 0 for all but the last.
        mNotifications.push_back({static_cast<float>(i) / static_cast<float>(steps), false});
    }
    mScrolling = true;
}

void QXGameBoardScroller::OnResetScroll(unsigned long, const Scroller::ResetScroll&)
{
    // UpdateScrolling counts from mStartPosition, so it must change together with mPosition or the
    // next scroll would jump.
    mPosition = mStartPosition = Math::CVector2f(0.0f, 0.0f);
    mScrolling = false;
}

void QXGameBoardScroller::OnSetScroll(unsigned long, const Scroller::SetScroll& message)
{
    // A running scroll is not stopped; it goes on from the new start with the same elapsed time.
    mPosition = mStartPosition = Math::CVector2f(static_cast<float>(message.x), static_cast<float>(message.y));
}

void QXGameBoardScroller::DoUpdate(float dt)
{
    if (!mActive)
    {
        return;
    }
    // Placed before the position advances, so while scrolling the cameras show the position of the
    // previous update.
    PlaceCameras();
    if (mScrolling)
    {
        UpdateScrolling(dt);
    }
}

void QXGameBoardScroller::UpdateScrolling(float dt)
{
    mElapsed += dt;
    if (mElapsed < mDuration)
    {
        // As long as time does not run backwards, this branch has a duration above zero. A
        // duration of zero takes the other branch at once.
        const float share = mElapsed / mDuration;
        mPosition = Math::CVector2f(mStartPosition.x + mScrollVector.x * share,
                                    mStartPosition.y + mScrollVector.y * share);
    }
    else
    {
        // Set from the full vector, so a long last update cannot carry the board past its end.
        mPosition = Math::CVector2f(mStartPosition.x + mScrollVector.x, mStartPosition.y + mScrollVector.y);
        mScrolling = false;
        // The cameras must stand at the end position before listeners hear of the finish.
        PlaceCameras();
        Emit(Scroller::FinishedScroll{mFinishFlag, mScrollVector.x - mStartPosition.x,
                                      mScrollVector.y - mStartPosition.y});
    }
    // On the last update every point goes out, whatever its fraction.
    const float reached = mScrolling ? mElapsed / mDuration : 0.0f;
    // Points go out in list order, not sorted by fraction. One long update may send several, and
    // those of the last update follow FinishedScroll.
    for (Notification& notification : mNotifications)
    {
        if (!notification.sent && (!mScrolling || notification.fraction <= reached))
        {
            notification.sent = true;
            Emit(Scroller::ScrollNotification{notification.fraction});
        }
    }
}

void QXGameBoardScroller::PlaceCameras() const
{
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    if (render == nullptr)
    {
        return;
    }
    // The board's viewports keep their own projection, which is zoom 1: the render manager's zoom
    // call would also narrow their depth range and clip the board's frame.
    for (const Engine::Common::StringId& viewport : kBoardViewPorts)
    {
        render->SetCameraTranslation(viewport, Math::CVector3f(mPosition.x, mPosition.y, 0.0f));
    }
}
