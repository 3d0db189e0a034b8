#include "core/CAABB3D.h"

void CAABB3D::AddPoint(const Math::CVector3f& p)
{
    min.x = p.x < min.x ? p.x : min.x;
    min.y = p.y < min.y ? p.y : min.y;
    min.z = p.z < min.z ? p.z : min.z;
    max.x = p.x > max.x ? p.x : max.x;
    max.y = p.y > max.y ? p.y : max.y;
    max.z = p.z > max.z ? p.z : max.z;
}

void CAABB3D::AddBox(const CAABB3D& box)
{
    if (box.IsEmpty())
    {
        return;
    }
    AddPoint(box.min);
    AddPoint(box.max);
}

void CAABB3D::Transform(const Math::CMatrix4f& m)
{
    // The corners of an empty box are +-FLT_MAX; transforming them would turn "nothing" into a
    // huge or NaN box.
    if (IsEmpty())
    {
        return;
    }
    const Math::CVector3f lo = min;
    const Math::CVector3f hi = max;
    *this = CAABB3D();
    for (int corner = 0; corner < 8; ++corner)
    {
        const Math::CVector3f p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                                (corner & 4) ? hi.z : lo.z);
        AddPoint(m.TransformPoint(p));
    }
}
