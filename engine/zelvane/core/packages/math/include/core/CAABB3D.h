#pragma once

#include "core/CMatrix4f.h"
#include "core/CVector3f.h"
#include "core/SRectangleTemplate.h"

// Axis-aligned 3D box. The default box is empty (min above max on every axis) so that adding any
// point or box makes it exactly that point or box.
class CAABB3D
{
public:
    static constexpr float Largest = 3.4028235e38f;

    Math::CVector3f min{Largest, Largest, Largest};
    Math::CVector3f max{-Largest, -Largest, -Largest};

    constexpr CAABB3D() = default;
    constexpr CAABB3D(const Math::CVector3f& min_, const Math::CVector3f& max_) : min(min_), max(max_) {}
    // The rectangle at z = 0.
    constexpr explicit CAABB3D(const MathInternal::SRectangleTemplate<float, Math::CVector2f>& r)
        : min(r.min.x, r.min.y, 0.0f), max(r.max.x, r.max.y, 0.0f)
    {
    }

    // True when min exceeds max on some axis (nothing was ever added).
    constexpr bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }

    // Grows the box to contain the point / the other box (an empty other box changes nothing).
    void AddPoint(const Math::CVector3f& p);
    void AddBox(const CAABB3D& box);

    // Replaces the box by the bounds of its eight corners transformed by m as points (translation
    // included). An empty box stays empty.
    void Transform(const Math::CMatrix4f& m);

    constexpr bool operator==(const CAABB3D& o) const { return min == o.min && max == o.max; }
    constexpr bool operator!=(const CAABB3D& o) const { return !(*this == o); }
};
