#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "core/CVector2i.h"

namespace Engine::Framework
{
// A rectangle in screen pixels; a point is inside when left <= x < right and top <= y < bottom.
struct ScreenRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool Contains(float x, float y) const { return left <= x && x < right && top <= y && y < bottom; }
    bool operator==(const ScreenRect&) const = default;
};

// What buttons and hit tests need of a drawn object: its screen box in a viewport and whether it
// is shown. A render object provides it.
class IScreenBoxObject
{
public:
    virtual ~IScreenBoxObject() = default;
    // The bounds of the object with its children in the viewport, each side pushed out by half the
    // margin, clipped to the viewport when clip is true.
    virtual ScreenRect GetScreenRectRecursive(const Engine::Common::StringId& viewport, float margin,
                                              bool clip) const = 0;
    virtual bool IsScreenPointInsideBoundingBox(const Math::CVector2i& point,
                                                const Engine::Common::StringId& viewport,
                                                float margin) const = 0;
    // Shown with all its parents.
    virtual bool IsVisibleRecursive() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The z of its world position.
    virtual float GetWorldZ() const = 0;
};

} // namespace Engine::Framework
