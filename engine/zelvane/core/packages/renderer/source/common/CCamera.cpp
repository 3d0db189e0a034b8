/*
 * Builds the camera's projection matrix and turns view times projection into six clipping planes
 * for culling boxes. UpdateProjectionMatrix rebuilds the matrix from the stored parameters,
 * CalcFrustum combines it with a view matrix, and IsInside tests boxes against the resulting
 * planes. The planes are a snapshot, so they need a new CalcFrustum after the view or projection
 * changes.
 */
#include "core/CCamera.h"
#include "core/CCameraProjection.h"
#include "core/CFrustum.h"
#include "core/CQuaternion.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;

Math::CVector4f Column(const Math::CMatrix4f& m, int i)
{
    return {m[i], m[i + 4], m[i + 8], m[i + 12]};
}
} // namespace

void CFrustum::Calc(const Math::CMatrix4f& m)
{
    const Math::CVector4f r0 = Column(m, 0);
    const Math::CVector4f r1 = Column(m, 1);
    const Math::CVector4f r2 = Column(m, 2);
    const Math::CVector4f w = Column(m, 3);
    // Clip space keeps -w <= x <= w, so w - x >= 0 and w + x >= 0 each give a plane whose positive
    // side is inside; y and z work alike.
    mPlanes[0] = w - r0;
    mPlanes[1] = w + r0;
    mPlanes[2] = w + r1;
    mPlanes[3] = w - r1;
    mPlanes[4] = w - r2;
    mPlanes[5] = w + r2;
    for (Math::CVector4f& plane : mPlanes)
    {
        const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
        // A plane without a normal stays as it is rather than being divided by zero.
        if (length > 0.0f)
        {
            plane = plane * (1.0f / length);
        }
    }
}

// Rejects a box only when all eight corners lie behind one plane. A large box near a frustum edge
// can pass without being visible, but a visible one is not dropped.
bool CFrustum::IsInside(const CAABB3D& box) const
{
    for (const Math::CVector4f& plane : mPlanes)
    {
        bool anyInside = false;
        for (int corner = 0; corner < 8 && !anyInside; ++corner)
        {
            // The bits of corner choose max or min per axis: corner 5 (binary 101) is max x, min
            // y, max z.
            const float x = (corner & 1) != 0 ? box.max.x : box.min.x;
            const float y = (corner & 2) != 0 ? box.max.y : box.min.y;
            const float z = (corner & 4) != 0 ? box.max.z : box.min.z;
            anyInside = plane.x * x + plane.y * y + plane.z * z + plane.w >= 0.0f;
        }
        if (!anyInside)
        {
            return false;
        }
    }
    return true;
}

void CCamera::CalcFrustum(const Math::CMatrix4f& view)
{
    Math::CMatrix4f m = view;
    m *= mProjectionMatrix;
    mFrustum.Calc(m);
}

CCameraProjection::CCameraProjection()
{
    mProjectionMatrix.Identity();
}

void CCameraProjection::SetOrtho(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    mLeft = left;
    mRight = right;
    mBottom = bottom;
    mTop = top;
    mNear = nearZ;
    mFar = farZ;
    mPerspective = false;
}

void CCameraProjection::SetPerspective(float fieldOfView, float aspectRatio, float nearZ, float farZ)
{
    mFieldOfView = fieldOfView;
    mAspectRatio = aspectRatio;
    mNear = nearZ;
    mFar = farZ;
    mPerspective = true;
}

void CCameraProjection::UpdateProjectionMatrix()
{
    if (!mDirty)
    {
        return;
    }
    mProjectionMatrix.Identity();
    if (mPerspective)
    {
        mProjectionMatrix.Perspective(mFieldOfView, mAspectRatio, mNear, mFar);
    }
    else
    {
        mProjectionMatrix.Ortho(mLeft, mRight, mBottom, mTop, mNear, mFar);
    }
    Math::CMatrix4f rotation;
    // mRotation is in degrees: 90 becomes about 1.5708 radians.
    Math::CQuaternion(0.0f, 0.0f, mRotation * kPi / 180.0f).ToMatrix(rotation);
    mProjectionMatrix *= rotation;
    mDirty = false;
}
