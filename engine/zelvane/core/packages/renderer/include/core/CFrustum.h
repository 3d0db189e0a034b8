#pragma once

#include "core/CAABB3D.h"
#include "core/CMatrix4f.h"
#include "core/CVector4f.h"

// The six clip planes of a view-projection matrix. Each plane (a, b, c, d) has a unit normal
// (a, b, c); a point p is on its inner side when a px + b py + c pz + d >= 0.
class CFrustum
{
public:
    static constexpr int NUM_PLANES = 6;

    // All planes zero.
    CFrustum() = default;

    // The planes of m: with Ri the columns (m[i], m[i+4], m[i+8], m[i+12]) and W = the fourth
    // column, in order W - R0, W + R0, W + R1, W - R1, W - R2, W + R2, each divided by the length
    // of its normal. A plane whose normal has length 0 (a degenerate matrix) is kept unscaled.
    void Calc(const Math::CMatrix4f& m);

    // False when for some plane none of the box's eight corners is on its inner side. The test
    // is conservative: a box near a corner of the frustum may count as inside.
    bool IsInside(const CAABB3D& box) const;

    const Math::CVector4f& GetPlane(int index) const { return mPlanes[index]; }

private:
    Math::CVector4f mPlanes[NUM_PLANES];
};
