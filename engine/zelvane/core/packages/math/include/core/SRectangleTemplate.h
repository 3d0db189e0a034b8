#pragma once

#include "core/CVector2f.h"
#include "core/CVector2i.h"

namespace MathInternal
{
// The corner type that goes with a scalar type: float rectangles use CVector2f, int ones CVector2i.
template <typename S> struct SRectangleCorner;
template <> struct SRectangleCorner<float>
{
    using Type = Math::CVector2f;
};
template <> struct SRectangleCorner<int>
{
    using Type = Math::CVector2i;
};

// Axis-aligned rectangle given by its minimum corner (left, top in screen space) and its maximum
// corner (right, bottom).
template <typename S, typename V = typename SRectangleCorner<S>::Type> struct SRectangleTemplate
{
    V min;
    V max;

    constexpr SRectangleTemplate() = default;
    constexpr SRectangleTemplate(const V& min_, const V& max_) : min(min_), max(max_) {}
    constexpr SRectangleTemplate(S x0, S y0, S x1, S y1) : min(x0, y0), max(x1, y1) {}

    constexpr S GetWidth() const { return max.x - min.x; }
    constexpr S GetHeight() const { return max.y - min.y; }

    constexpr bool operator==(const SRectangleTemplate& o) const { return min == o.min && max == o.max; }
    constexpr bool operator!=(const SRectangleTemplate& o) const { return !(*this == o); }
};
} // namespace MathInternal
