#pragma once

// What the account screens' widgets share: showing and hiding scene objects, the point-in-rectangle
// test of touches and the whole milliseconds of a frame.

#include "Ostrel/Widgets/Scroller.h"
#include "core/CSceneObject.h"
#include "core/CTimer.h"

namespace Ostrel::Widgets
{
// Showing sets the visibility to inherit, hiding to never.
inline void Show(CSceneObject* object, bool shown)
{
    if (object != nullptr)
    {
        object->SetVisibility(shown ? CSceneObject::EVisibility_Inherit : CSceneObject::EVisibility_Never);
    }
}

// left <= x < right and top <= y < bottom.
inline bool Inside(const SRect& rect, const Math::CVector2f& point)
{
    return rect.min.x <= point.x && point.x < rect.max.x && rect.min.y <= point.y && point.y < rect.max.y;
}

inline unsigned int WholeMilliseconds(const CTimer& timer)
{
    return timer.delta > 0.0f ? static_cast<unsigned int>(timer.delta * 1000.0f) : 0u;
}
} // namespace Ostrel::Widgets
