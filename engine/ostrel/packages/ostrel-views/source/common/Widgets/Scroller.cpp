/*
 * Scrolls content vertically inside a view rectangle, with drag, fling, rubber band, timed
 * scrolling and a return to the top. CScrollable turns touches into changes of the scroller's
 * offset and target, and CScroller::Update eases the offset towards the target once per frame. An
 * offset of 0 shows the top and minus the range shows the end. The rectangles reach the scroller
 * only at the end of CScrollable::Update. A free function sets a camera's projection, viewport and
 * scissor so that drawing is cut to a rectangle.
 */
#include "Ostrel/Widgets/Scroller.h"

#include "WidgetUtil.h"

#include "core/CCameraProjection.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"
#include "core/CTween.h"

#include <cmath>

namespace Ostrel
{
using Widgets::Inside;
using Widgets::WholeMilliseconds;

namespace
{
// How far the release speed carries the content, in milliseconds.
constexpr float kFlingMs = 200.0f;

// Content of height 900 in a view of 600 gives 300, so the offset may run from 0 to -300. Zero or
// less means that the content fits and there is nothing to scroll.
float Range(const SRect& view, const SRect& content)
{
    return content.GetHeight() - view.GetHeight();
}

} // namespace

float CScroller::GetRange() const
{
    return Range(viewRect, contentRect);
}

void CScroller::Update(const CTimer& timer)
{
    // A timed scroll comes before the lock and the drag, so it also runs while the scroller is
    // locked and overrides what a finger did to the offset.
    if (tweening)
    {
        tweenRemaining -= timer.delta;
        if (tweenRemaining <= 0.0f || tweenDuration <= 0.0f)
        {
            tweenRemaining = 0.0f;
            tweening = false;
        }
        // A timed scroll of no duration is at its end at once.
        const float share = tweenDuration > 0.0f ? 1.0f - tweenRemaining / tweenDuration : 1.0f;
        const float p = CTween::Tween(share, &CTweenFunctions::Cubic, CTween::EaseOut);
        offset = Math::CVector2f(p * tweenTarget.x + (1.0f - p) * tweenStart.x,
                                 p * tweenTarget.y + (1.0f - p) * tweenStart.y);
        // Keeps the target with the offset, or the easing below would pull the content back once
        // the timed scroll is over.
        target = offset;
        return;
    }
    if (locked)
    {
        return;
    }
    // The running average of the drag speed; a frame shorter than a millisecond keeps its movement
    // for the next one.
    const unsigned int ms = WholeMilliseconds(timer);
    if (ms > 0)
    {
        // Half the new speed, half the old: 32 units in a 16 ms frame from rest give (2 + 0) / 2 =
        // 1 unit per millisecond, and a following frame without movement gives 0.5. A finger that
        // rests before it lifts therefore flings little.
        velocity.y = (dragDelta / static_cast<float>(ms) + velocity.y) * 0.5f;
        dragDelta = 0.0f;
    }
    const float range = GetRange();
    if (range <= 0.0f)
    {
        target.y = 0.0f;
        offset.y = 0.0f;
        return;
    }
    // During a drag OnTouch moves the offset itself; easing or clamping here would work against
    // the finger and undo the rubber band.
    if (dragging)
    {
        return;
    }
    // A fling or rubber band may have left the target outside the range, so it is clamped before
    // the offset covers a fifth of the way: from 0 to a target of -100 it goes to -20, then -36.
    target.y = target.y < -range ? -range : (target.y > 0.0f ? 0.0f : target.y);
    offset.y = 0.2f * target.y + 0.8f * offset.y;
}

CScrollable::CScrollable(const SRect& viewRect, const SRect& contentRect, float dragThreshold)
    : mViewRect(viewRect), mContentRect(contentRect), mDragThreshold(dragThreshold)
{
    // The scroller knows the area from the start, so a touch before the first update sees its range.
    mScroller.viewRect = viewRect;
    mScroller.contentRect = contentRect;
}

// NeedsScrolling sees the new rectangles at once, the scroller only after the next Update.
void CScrollable::UpdateScrollArea(const SRect& viewRect, const SRect& contentRect)
{
    mViewRect = viewRect;
    mContentRect = contentRect;
}

void CScrollable::Release()
{
    // The fling is only a farther target: an offset of -50 at -0.5 units per millisecond aims at
    // -150. It may lie outside the range, since CScroller::Update clamps it.
    mScroller.target = Math::CVector2f(mScroller.offset.x + mScroller.velocity.x * kFlingMs,
                                       mScroller.offset.y + mScroller.velocity.y * kFlingMs);
    mScroller.dragging = false;
}

bool CScrollable::OnTouch(const CAppTouch& touch)
{
    // Any touch ends a running reset, even one that began outside the view.
    mResetting = false;
    // The start position decides, so a drag that began in the view goes on when the finger leaves
    // it.
    if (!Inside(mViewRect, touch.mStartPosition))
    {
        return false;
    }
    switch (touch.mPhase)
    {
    case CAppTouch::EPhase_Began:
        mDragStarted = false;
        mDragged = false;
        mTouchStart = touch.mPosition;
        if (!mScroller.locked)
        {
            mScroller.dragging = true;
        }
        return false;
    case CAppTouch::EPhase_Moved:
    {
        if (!mDragStarted)
        {
            const float dx = touch.mPosition.x - mTouchStart.x;
            const float dy = touch.mPosition.y - mTouchStart.y;
            // Movement below the threshold still scrolls further down, but the touch does not
            // count as a drag until this point, so its end can still be taken as a tap by others.
            if (std::sqrt(dx * dx + dy * dy) > mDragThreshold)
            {
                mDragStarted = true;
                mDragged = true;
                return true;
            }
        }
        if (!mScroller.dragging)
        {
            return false;
        }
        const float range = mScroller.GetRange();
        if (mScroller.locked || range <= 0.0f)
        {
            return true;
        }
        const float d = touch.mPosition.y - touch.mPreviousPosition.y;
        mScroller.offset.y += d;
        mScroller.target.y += d;
        mScroller.dragDelta += d;
        // The rubber band: beyond either end the content follows the finger half way.
        if (mScroller.offset.y > 0.0f)
        {
            // The target takes the finger's full way and the offset half of the excess: a target
            // of 40 shows 20, and with a range of 300 a target of -340 shows -320.
            mScroller.offset.y = mScroller.target.y / 2.0f;
        }
        else if (mScroller.offset.y < -range)
        {
            mScroller.offset.y = -range + (mScroller.target.y + range) / 2.0f;
        }
        return true;
    }
    case CAppTouch::EPhase_Ended:
        mDragStarted = false;
        if (mScroller.dragging)
        {
            Release();
            // True only after a real drag; a tap is left for others to handle.
            return mDragged;
        }
        return false;
    default:
        return false;
    }
}

bool CScrollable::Update(const CTimer& timer)
{
    mScroller.Update(timer);
    mScroller.viewRect = mViewRect;
    mScroller.contentRect = mContentRect;
    const float range = mScroller.GetRange();
    bool result = mScroller.dragging && range > 0.0f;
    if (mResetting)
    {
        const Math::CVector2f& offset = mScroller.offset;
        if (std::sqrt(offset.x * offset.x + offset.y * offset.y) < 0.0001f)
        {
            mResetting = false;
        }
        else if (mScroller.locked)
        {
            result = true;
        }
        else if (range > 0.0f)
        {
            if (!mScroller.dragging)
            {
                // Sends the content to the top through the normal easing. At an offset and target
                // of -100 the target becomes 0 and the next offset is -80; the target is then 80,
                // which the scroller clamps back to 0, and so on until the offset is almost 0.
                mScroller.target.y -= mScroller.offset.y;
            }
            else
            {
                const float old = mScroller.offset.y;
                mScroller.offset.y = 0.0f;
                mScroller.target.y -= old;
                mScroller.dragDelta -= old;
            }
        }
    }
    return result;
}

void CScrollable::ResetScrolling()
{
    mResetting = true;
    if (mScroller.dragging)
    {
        Release();
    }
}

void CScrollable::SetScrollTarget(float x, float y, float duration)
{
    mScroller.tweening = true;
    mScroller.tweenTarget = Math::CVector2f(x, y);
    // Starts from the current offset, so a call during another timed scroll carries on from where
    // the content is. The duration counts in the units of timer.delta.
    mScroller.tweenStart = mScroller.offset;
    mScroller.tweenDuration = duration;
    mScroller.tweenRemaining = duration;
}

void CScrollable::LockScrollToScrollTarget(bool lock)
{
    mScroller.locked = lock;
}

bool CScrollable::NeedsScrolling() const
{
    // The cast drops fractions: an overflow of 0.9 does not count, one of 1.0 does.
    return static_cast<int>(Range(mViewRect, mContentRect)) > 0;
}

void ClipCameraAndObject(SRect rect, CSceneObject* object, CSceneCamera* camera,
                         const Math::CVector2i& layoutSize, const Math::CVector2i& pixelSize)
{
    if (camera == nullptr)
    {
        return;
    }
    if (object != nullptr)
    {
        object->SetLayerFlags(static_cast<int>(camera->GetLayerMask()));
    }
    CCameraProjection projection;
    projection.SetOrtho(0.0f, static_cast<float>(layoutSize.x), static_cast<float>(layoutSize.y), 0.0f,
                        -1000.0f, 1000.0f);
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    camera->SetProjectionMatrix(projection.GetProjectionMatrix());
    camera->GetViewport() = CViewport{0, 0, pixelSize.x, pixelSize.y};
    camera->UpdateFrustum();
    // The scissor below divides by the layout size. With an empty layout it is left as it was.
    if (layoutSize.x <= 0 || layoutSize.y <= 0)
    {
        return;
    }
    const float w = static_cast<float>(layoutSize.x);
    const float h = static_cast<float>(layoutSize.y);
    const float pw = static_cast<float>(pixelSize.x);
    const float ph = static_cast<float>(pixelSize.y);
    CScissorData& scissor = camera->GetScissor();
    scissor.mEnabled = true;
    scissor.mLeft = static_cast<int>(rect.min.x * pw / w);
    // The rectangle counts y downwards and the scissor upwards, so max.y gives the bottom. With a
    // layout height of 800 on 1600 pixels, y from 100 to 300 becomes a bottom of 1000 and a top of
    // 1400.
    scissor.mBottom = static_cast<int>(ph - rect.max.y * ph / h);
    scissor.mRight = static_cast<int>(rect.max.x * pw / w);
    scissor.mTop = static_cast<int>(ph - rect.min.y * ph / h);
}
} // namespace Ostrel
