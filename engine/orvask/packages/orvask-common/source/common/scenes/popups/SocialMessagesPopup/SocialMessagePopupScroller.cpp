/*
 * Scrolls the popup's list by moving the camera of one viewport along y. Touch input moves the
 * camera directly and records a velocity; once the touch ends, DoUpdate carries that velocity on,
 * damps it and springs the list back inside its edges. Init derives the edges from the content and
 * view heights and has to run again whenever either changes. Camera moves go through SetCameraPos,
 * which clamps them and announces real changes with ScrollDone.
 */
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagePopupScroller.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Engine::Framework::ZelvaneWrapper::RenderMng;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;

namespace Orvask
{
SocialMessagePopupScroller::SocialMessagePopupScroller(unsigned long scopeId,
                                                       const Engine::Common::StringId& listViewport)
    : ComponentInput(scopeId, false, false, std::numeric_limits<float>::lowest(), 0, false),
      mListViewport(listViewport)
{
}

// Viewport changes arrive through the application's message manager, content size changes through
// the owner's, so two managers are needed.
void SocialMessagePopupScroller::DoRegisterMessageHandlers()
{
    using Self = SocialMessagePopupScroller;
    Engine::Framework::IMessageManager app =
        Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::ViewportUpdateMessage>(
        app, this, &Self::OnViewportUpdate);
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Popup::ScrollViewportSizeUpdated>(own, this, &Self::OnSizeUpdated);
}

void SocialMessagePopupScroller::Init(float top)
{
    RenderMng* render = RenderMng::Get();
    mViewHeight =
        render != nullptr ? std::fabs(static_cast<float>(render->GetProjectionSize(mListViewport).y)) : 0.0f;
    mTop = top;
    // The last camera position that still fills the view. With top 0, content 300 and view 500
    // this gives -200, so the bottom becomes 1: the range must never be inverted, or the spring in
    // DoUpdate would pull both ways.
    mBottom = mContentHeight - mViewHeight;
    if (mBottom < mTop)
    {
        mBottom = mTop + 1.0f;
    }
    mLowerLimit = mTop - kOverscroll;
    mUpperLimit = mBottom + kOverscroll;
    // Take the camera's real position before the reset. SetCameraPos returns early when nothing
    // changes, so a stale mPosition equal to mTop would leave the camera where it was.
    mPosition = render != nullptr ? render->GetCameraTranslation(mListViewport).y : 0.0f;
    SetCameraPos(mTop);
    mTouching = false;
    mVelocity = 0.0f;
    mLastTouch = mPreviousPosition = mPosition;
}

// Positions may pass either edge by kOverscroll at most. Pushing on against that limit yields the
// same clamped value, so it neither touches the camera nor emits ScrollDone.
void SocialMessagePopupScroller::SetCameraPos(float position)
{
    const float moved = std::min(std::max(position, mLowerLimit), mUpperLimit);
    if (moved == mPosition)
    {
        return;
    }
    mPosition = moved;
    if (RenderMng* render = RenderMng::Get())
    {
        Math::CVector3f camera = render->GetCameraTranslation(mListViewport);
        camera.y = moved;
        render->SetCameraTranslation(mListViewport, camera);
    }
    EmitOnOwner(Popup::ScrollDone{moved});
}

void SocialMessagePopupScroller::OnSizeUpdated(unsigned long, const Popup::ScrollViewportSizeUpdated& message)
{
    // Store the height first, since Init computes the bottom edge from it. The list returns to its
    // top.
    mContentHeight = message.height;
    Init(mTop);
}

void SocialMessagePopupScroller::OnViewportUpdate(
    unsigned long, const Engine::Framework::Messages::ViewportUpdateMessage& message)
{
    if (message.name != mListViewport)
    {
        return;
    }
    // Init overwrites both values, so save them to keep the same content centred. At position 100,
    // a height going from 600 to 400 gives 100 + 300 - 200 = 200, and the centre stays at 400.
    const float oldHeight = mViewHeight;
    const float oldPosition = mPosition;
    Init(mTop);
    SetCameraPos(oldPosition + oldHeight / 2.0f - mViewHeight / 2.0f);
}

float SocialMessagePopupScroller::TouchY(const Math::CVector2i& point) const
{
    RenderMng* render = RenderMng::Get();
    if (render == nullptr)
    {
        return 0.0f;
    }
    // Subtracting the camera makes the value relative to the view. Otherwise scrolling the camera
    // would itself look like finger movement.
    return render->ScreenToWorld(point, mListViewport).y - render->GetCameraTranslation(mListViewport).y;
}

void SocialMessagePopupScroller::Down(float y)
{
    mTouching = true;
    mVelocity = 0.0f;
    mLastTouch = mPreviousPosition = y;
}

bool SocialMessagePopupScroller::OnMouseDown(const Math::CVector2i& point)
{
    Down(TouchY(point));
    return false;
}

bool SocialMessagePopupScroller::OnMouseUp(const Math::CVector2i&, bool)
{
    mTouching = false;
    return false;
}

bool SocialMessagePopupScroller::OnMouseMove(const Math::CVector2i& point, bool mouseDown, bool)
{
    const float y = TouchY(point);
    if (!mTouching)
    {
        if (!mouseDown)
        {
            return false;
        }
        // A drag whose press was not seen here starts now. Down sets mLastTouch to y, so this
        // first move has a delta of 0 and the list does not jump.
        Down(y);
    }
    // Opposite in sign to the finger's movement, so the content follows the finger: going from 120
    // to 100 moves the camera by +20.
    const float delta = mLastTouch - y;
    OffsetCameraPos(delta);
    mVelocity = delta;
    mLastTouch = y;
    return false;
}

// Velocity and spring are distances per update; the elapsed time is not used.
void SocialMessagePopupScroller::DoUpdate(float)
{
    if (mTouching)
    {
        // No movement since the last update means the finger is resting, so letting go now must
        // not fling the list.
        if (mPosition == mPreviousPosition)
        {
            mVelocity = 0.0f;
        }
        mPreviousPosition = mPosition;
        return;
    }
    float spring = 0.0f;
    if (mPosition < mTop)
    {
        // The pull grows slowly with the distance: 100 past the edge gives about 4.6. Below a
        // distance of e the logarithm drops under 1 and even turns negative, so 1 is the least
        // pull.
        spring = std::max(std::log(mTop - mPosition), 1.0f);
    }
    else if (mPosition > mBottom)
    {
        spring = -std::max(std::log(mPosition - mBottom), 1.0f);
    }
    if (mVelocity != 0.0f)
    {
        mVelocity = std::min(std::max(mVelocity, -kMaxVelocity), kMaxVelocity) * kDamping;
        // Opposite signs mean the list is still flying outwards, so the spring also eats into the
        // velocity. With velocity 10 and spring -4, the velocity falls to 6 and the step is 2.
        if (spring * mVelocity < 0.0f)
        {
            mVelocity += spring;
        }
    }
    if (std::fabs(mVelocity) < 1.0f)
    {
        mVelocity = 0.0f;
    }
    float step = spring + mVelocity;
    // The spring never carries the camera past the edge it pulls towards, so a list that fits its
    // view comes to rest instead of swinging across the edge for ever.
    if (spring > 0.0f && mVelocity == 0.0f)
    {
        // With 0.4 left to go, the least spring of 1 is cut to 0.4. The camera lands exactly on
        // mTop, and the next update finds no spring.
        step = std::min(step, mTop - mPosition);
    }
    else if (spring < 0.0f && mVelocity == 0.0f)
    {
        step = std::max(step, mBottom - mPosition);
    }
    OffsetCameraPos(step);
}
} // namespace Orvask
