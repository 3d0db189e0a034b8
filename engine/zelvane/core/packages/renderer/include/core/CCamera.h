#pragma once

#include "core/CAABB3D.h"
#include "core/CFrustum.h"
#include "core/CMatrix4f.h"

// A projection matrix and the frustum derived from it and a view matrix. Scene cameras extend it
// with their transformation and render records.
class CCamera
{
public:
    // The projection matrix starts all zero and so do the planes.
    CCamera() = default;

    // Rebuilds the frustum from view x projection.
    void CalcFrustum(const Math::CMatrix4f& view);
    bool BoxInFrustum(const CAABB3D& box) const { return mFrustum.IsInside(box); }

    const Math::CMatrix4f& GetProjectionMatrix() const { return mProjectionMatrix; }
    void SetProjectionMatrix(const Math::CMatrix4f& projection) { mProjectionMatrix = projection; }
    const CFrustum& GetFrustum() const { return mFrustum; }

protected:
    Math::CMatrix4f mProjectionMatrix;
    CFrustum mFrustum;
};
