#pragma once

// Vertical scrolling of the account screens: the scroll physics (drag, fling, ease back, rubber
// band, timed scroll), the screen rectangle that decides which touches scroll, and the camera
// clipping of one object to a rectangle. Coordinates are layout units with the y axis down.

#include "core/CAppTouch.h"
#include "core/CVector2f.h"
#include "core/CVector2i.h"
#include "core/SRectangleTemplate.h"

class CSceneCamera;
class CSceneObject;
struct CTimer;

namespace Ostrel
{
using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

// The scroll physics. Only the vertical axis scrolls; the horizontal parts are carried unchanged.
class CScroller
{
public:
    void Update(const CTimer& timer);

    // Content height minus view height.
    float GetRange() const;

    SRect viewRect;
    SRect contentRect;
    // Applied to the content: 0 shows its start, negative values scroll it up.
    Math::CVector2f offset{0.0f, 0.0f};
    // Where the offset heads (while dragging: where the finger put it, unconstrained).
    Math::CVector2f target{0.0f, 0.0f};
    Math::CVector2f velocity{0.0f, 0.0f}; // units per millisecond
    float dragDelta = 0.0f;               // finger movement since the last update
    bool dragging = false;
    bool tweening = false;
    Math::CVector2f tweenTarget{0.0f, 0.0f};
    Math::CVector2f tweenStart{0.0f, 0.0f};
    float tweenDuration = 0.0f; // seconds
    float tweenRemaining = 0.0f;
    // The offset follows only the timed scroll.
    bool locked = false;
};

// A rectangle of the screen that scrolls its content: decides which touches are drags and can
// roll the content back to its start.
class CScrollable
{
public:
    CScrollable(const SRect& viewRect, const SRect& contentRect, float dragThreshold);

    // True when the touch was used for scrolling (a tap that never became a drag is not).
    bool OnTouch(const CAppTouch& touch);
    // True only while rolling back locked, or while dragging content that can scroll.
    bool Update(const CTimer& timer);
    // Rolls the content back to its start; a touch stops it.
    void ResetScrolling();
    // Scrolls to (x, y) over duration seconds (0: at once).
    void SetScrollTarget(float x, float y, float duration);
    void LockScrollToScrollTarget(bool lock);
    // New view and content rectangles (the layout changed).
    void UpdateScrollArea(const SRect& viewRect, const SRect& contentRect);

    Math::CVector2f GetScrollOffset() const { return mScroller.offset; }
    // At least one whole layout unit of overflow.
    bool NeedsScrolling() const;
    // A touch that began inside the view is down.
    bool IsScrolling() const { return mScroller.dragging; }
    const SRect& GetViewRect() const { return mViewRect; }
    const SRect& GetContentRect() const { return mContentRect; }
    const CScroller& GetScroller() const { return mScroller; }

private:
    void Release();

    SRect mViewRect;
    SRect mContentRect;
    CScroller mScroller;
    bool mDragStarted = false; // this touch moved beyond the threshold
    bool mDragged = false;     // the same, kept until the next touch begins
    bool mResetting = false;
    Math::CVector2f mTouchStart{0.0f, 0.0f};
    float mDragThreshold;
};

// Sets the camera up so that only it draws the object, with an orthographic projection over the
// layout size and the viewport over the pixel size, and scissors its drawing to rect (layout units,
// y down) converted to window pixels (y up).
void ClipCameraAndObject(SRect rect, CSceneObject* object, CSceneCamera* camera,
                         const Math::CVector2i& layoutSize, const Math::CVector2i& pixelSize);
} // namespace Ostrel
