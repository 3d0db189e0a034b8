/*
 * Tracks the two fingers of a pinch across touch events and reports when both are down and one has
 * moved. UpdateZoom files each event under touchA or touchB, and a third finger pushes one of them
 * into displaced; GetScrollPoint then reads the two slots.
 */
#include "scenes/QXMapScroller/ZoomData.h"

using Engine::Input::TouchData;

TouchData SZoomData::Empty()
{
    TouchData touch;
    touch.id = -1;
    touch.phase = TouchData::EPhase_Ended;
    touch.position = Math::CVector2f(0.0f, 0.0f);
    touch.previousPosition = Math::CVector2f(0.0f, 0.0f);
    touch.startPosition = Math::CVector2f(0.0f, 0.0f);
    return touch;
}

void SZoomData::Reset()
{
    touchA = touchB = latest = displaced = Empty();
}

bool SZoomData::UpdateZoom(const TouchData& t)
{
    if (t.phase == TouchData::EPhase_Cancelled)
    {
        Reset();
        return false;
    }
    const bool latestHolds = latest.id != -1 || IsActive(latest);
    if (!(latestHolds && t.phase == TouchData::EPhase_Ended) && t.id != displaced.id)
    {
        latest = t;
    }
    if (IsActive(touchA) && t.id == touchA.id)
    {
        touchA = t;
    }
    else if (IsActive(touchB) && t.id == touchB.id)
    {
        touchB = t;
    }
    else if (!IsActive(touchA))
    {
        touchA = t;
        // A finger new to a slot starts with its own position as the previous one, so its first
        // step is zero rather than a jump from where the last finger was.
        previousA = t.position;
    }
    else if (!IsActive(touchB))
    {
        touchB = t;
        previousB = t.position;
    }
    else if (t.id != displaced.id)
    {
        // A third finger displaces A, or B when A holds the latest touch.
        if (touchA.id == latest.id)
        {
            displaced = touchB;
            touchB = t;
            previousB = t.position;
        }
        else
        {
            displaced = touchA;
            touchA = t;
            previousA = t.position;
        }
    }
    const bool result = IsActive(touchA) && IsActive(touchB) &&
                        (touchA.phase == TouchData::EPhase_Moved || touchB.phase == TouchData::EPhase_Moved);
    if (!IsActive(touchA) || !IsActive(touchB))
    {
        // Once a slot is free the displaced finger is forgotten as such, so its next event counts
        // as the latest again and can take the slot like a new touch.
        displaced = Empty();
    }
    return result;
}

Math::CVector2f SZoomData::GetScrollPoint() const
{
    const bool a = IsActive(touchA);
    const bool b = IsActive(touchB);
    if (a && b)
    {
        return Math::CVector2f((touchA.position.x + touchB.position.x) / 2.0f,
                               (touchA.position.y + touchB.position.y) / 2.0f);
    }
    if (a)
    {
        return touchA.position;
    }
    if (b)
    {
        return touchB.position;
    }
    return Math::CVector2f(0.0f, 0.0f);
}
