/*
 * Scrolls a popup's list by moving the camera of its viewport. DoRefresh measures the content and
 * the projection, scroll messages and the inherited mDrag say where the list should go, and
 * DoUpdate turns that into a velocity, a clamped position and a ScrollFactor message. Nothing
 * moves until the countdown has run out and mWaitingForAppear is false. Vertical positions run
 * from 0 down to a negative limit, so the content height is kept negative throughout.
 */
#include "scenes/QXMapScroller/QXPopupScroller.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "messagesdefinitions/GameMessages.h"

#include <algorithm>
#include <cmath>

using Engine::Framework::ZelvaneWrapper::RenderMng;
namespace Popup = Game::Messages::StartLevelPopup;

namespace
{
constexpr float kTolerance = 0.0001f;
const Engine::Common::StringId kOnAppear("OnAppear");

float Sign(float v)
{
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

float Clamp(float v, float low, float high)
{
    return std::min(std::max(v, low), high);
}
} // namespace

QXPopupScroller::QXPopupScroller(unsigned long entityId, bool horizontal, bool vertical,
                                 const Engine::Common::StringId& viewport)
    : ZQMapScroller(entityId, 100.0f, horizontal, vertical, 1.0f, 1.0f, 0.05f, false, false, false, 0.0f, viewport,
                    false, false, 15.0f, 1.0f, 0.6f, false)
{
}

void QXPopupScroller::DoInitialise()
{
    mPosition = Math::CVector2f(0.0f, 0.0f);
    mFraction = 0.0f;
    mProjectionWidth = mProjectionHeight = 0.0f;
    mContentWidth = mContentHeight = 0.0f;
    mCountdown = kWaitUpdates;
    PlaceCamera();
    // Measured last, because the sizes were zeroed above; without a render manager DoRefresh
    // returns early and they stay at zero.
    DoRefresh();
}

void QXPopupScroller::DoRefresh()
{
    const RenderMng* render = RenderMng::Get();
    if (render == nullptr)
    {
        return;
    }
    const Math::CVector3f content = render->GetViewportContentSize(mViewport);
    const Math::CVector2i projection = render->GetProjectionSize(mViewport);
    mContentWidth = content.x;
    // The height is forced negative whatever sign the renderer reports, so that the projection
    // height can simply be added to it: content 900 high in a view of 600 gives 600 - 900 = -300
    // as the lowest position.
    mContentHeight = -std::fabs(content.y);
    mProjectionWidth = static_cast<float>(projection.x);
    mProjectionHeight = std::fabs(static_cast<float>(projection.y));
}

void QXPopupScroller::DoRegisterMessageHandlers()
{
    ZQMapScroller::DoRegisterMessageHandlers();
    RegisterOwnerHandler<QXPopupScroller, Popup::SetScrollPosition>(this, &QXPopupScroller::OnSetScrollPosition);
    RegisterOwnerHandler<QXPopupScroller, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        this, &QXPopupScroller::OnAnimationFinished);
}

void QXPopupScroller::OnAnimationFinished(unsigned long,
                                          const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (message.animation == kOnAppear)
    {
        mCountdown = 0;
        mWaitingForAppear = false;
    }
}

void QXPopupScroller::OnSetScrollPosition(unsigned long, const Popup::SetScrollPosition& message)
{
    mRelative = message.relative;
    mFraction = message.position;
    const float w = mContentWidth / mZoom;
    const float h = mContentHeight / mZoom;
    // Squaring makes the negative height count too. The request stays stored in mFraction, and
    // DoUpdate applies it once the new countdown ends.
    if (w * w + h * h < 1.0f)
    {
        mPending = true; // the content is not laid out yet
        mCountdown = kWaitUpdates;
        return;
    }
    mPending = false;
    ApplyPosition();
}

// Turns mFraction into a position: a share of the scroll range when mRelative is set, otherwise
// the position itself. At zoom 1, content 1000 wide in a view of 400 gives 300 for 0.5, and a
// height of -900 in a view of 600 gives -150. When both axes are enabled, just the horizontal one
// is set.
void QXPopupScroller::ApplyPosition()
{
    const float sw = mContentWidth / mZoom;
    const float sh = mContentHeight / mZoom;
    if (mHorizontal)
    {
        mPosition.x = mRelative ? (sw - mProjectionWidth) * mFraction : mFraction;
    }
    else if (mVertical)
    {
        mPosition.y = mRelative ? (sh + mProjectionHeight) * mFraction : mFraction;
    }
}

void QXPopupScroller::OnEndOfScroll()
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(GetOwnerEntityId(),
                                                                                      Game::Messages::EndOfScroll{});
    }
}

void QXPopupScroller::PlaceCamera() const
{
    if (RenderMng* render = RenderMng::Get())
    {
        const Math::CVector2f t = GetTranslation();
        render->SetCameraTranslation(mViewport, Math::CVector3f(t.x, mCameraYSign * t.y, 0.0f));
    }
}

void QXPopupScroller::DoUpdate(float dt)
{
    mCountdown -= 1;
    if (mCountdown > 0 || mWaitingForAppear)
    {
        return;
    }
    if (mPending)
    {
        ApplyPosition();
        mPending = false;
    }
    const float z = mZoom;
    const float vw = mProjectionWidth;
    const float vh = mProjectionHeight;
    const float sw = mContentWidth / z;
    const float sh = mContentHeight / z;
    // A list that fits (an exact fit too) has no range to scroll or report.
    if ((mHorizontal && sw <= vw) || (mVertical && std::fabs(sh) <= vh))
    {
        // Leaving here also keeps w and minY away from zero, which the divisions for mFraction
        // further down depend on.
        return;
    }
    const float w = sw - vw;
    const float minY = std::min(0.0f, vh + sh);
    const float b = mHardEdges ? mEdgeMargin : 0.0f;

    const float x = mPosition.x + mDrag.x;
    const float y = mPosition.y + mDrag.y;
    // ox and oy are signed pulls back into range, zero while inside it. With b at 0 and w at 600,
    // x = -30 gives 30 and x = 630 gives -30; with minY at -300, y = 20 gives -20 and y = -330
    // gives 30.
    float ox = 0.0f;
    if (x <= -b)
    {
        ox = std::min(w, -x - b);
    }
    else if (x >= w - b)
    {
        ox = w - b - x;
    }
    float oy = y > -b ? -y - b : 0.0f;
    if (std::fabs(oy) < kTolerance)
    {
        oy = std::max(0.0f, minY + b - y);
    }

    // mDrag is cleared at the end of a full update, so a touch held without moving yields a zero
    // velocity and stops the list.
    if (mDrag.x != 0.0f || mDrag.y != 0.0f || !IsFree(mPrimary))
    {
        mVelocity = mDrag; // the list moves with the finger and keeps its last step
    }
    else
    {
        if (mVelocity.x * ox < 0.0f && std::fabs(std::fabs(ox) - b) < kTolerance)
        {
            mVelocity.x = 0.0f;
        }
        if (mVelocity.y * oy < 0.0f && std::fabs(std::fabs(oy) - b) < kTolerance)
        {
            mVelocity.y = 0.0f;
        }
        const float keep = 1.0f - mFriction * dt;
        // The velocity is a step per update, added to the position without dt, so the stiffness is
        // multiplied by dt twice.
        const float spring = mSpringStiffness * dt * dt;
        mVelocity.x = mVelocity.x * keep + spring * ox;
        mVelocity.y = mVelocity.y * keep + spring * oy;
        if (ox != 0.0f || oy != 0.0f)
        {
            // On the way back the horizontal step shrinks near the edge: a pull of 4 gives 4 / 20
            // + 0.6 = 0.8, and from 8 upwards the factor is 1.
            const float fx = Sign(ox) == Sign(mVelocity.x) ? std::min(1.0f, std::fabs(ox) / 20.0f + 0.6f) : 1.0f;
            const float fy = Sign(oy) == Sign(-mVelocity.y) ? std::min(1.0f, std::fabs(oy) / 20.0f + 0.6f) : 1.0f;
            mVelocity.x *= fx;
            mVelocity.y *= fy;
        }
        if (std::fabs(mVelocity.x) < kRestSpeed && std::fabs(mVelocity.y) < kRestSpeed)
        {
            mVelocity = Math::CVector2f(0.0f, 0.0f);
        }
    }
    if (!mHorizontal)
    {
        mVelocity.x = 0.0f;
    }
    if (!mVertical)
    {
        mVelocity.y = 0.0f;
    }
    if (mHorizontal)
    {
        mPosition.x = Clamp(mPosition.x + mVelocity.x, -kOverrun, w + kOverrun);
    }
    if (mVertical)
    {
        const float lowest = std::fabs(sh) > vh ? minY - kOverrun : -kOverrun;
        mPosition.y = Clamp(mPosition.y + mVelocity.y, lowest, kOverrun);
    }
    if (mHorizontal)
    {
        mFraction = Clamp(mPosition.x, 0.0f, w) / w;
    }
    else if (mVertical)
    {
        mFraction = Clamp(-mPosition.y, 0.0f, -minY) / -minY;
    }
    mDrag = Math::CVector2f(0.0f, 0.0f);
    mPinchA.previousPosition = mPinchA.position;
    mPinchB.previousPosition = mPinchB.position;
    PlaceCamera();
    Engine::Framework::IEntity owner = GetOwnerEntity();
    if (owner.IsAlive())
    {
        owner.GetMessageManager().EmitMessage(GetOwnerEntityId(), Popup::ScrollFactor{mFraction});
    }
}
