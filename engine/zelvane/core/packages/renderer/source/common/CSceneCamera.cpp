/*
 * Builds the view matrix as the inverse of the camera's transformation and keeps it until one of
 * the ten translation, rotation or scale values changes.
 */
#include "core/CSceneCamera.h"
#include "core/ZvHot.h"

#include <cstring>

void CSceneCamera::ReadViewKey(const CTransformation& transformation, float (&key)[kViewKey])
{
    const Math::CVector3f& t = transformation.GetTranslation();
    const Math::CQuaternion& r = transformation.GetRotation();
    const Math::CVector3f& s = transformation.GetScale();
    const float values[kViewKey] = {t.x, t.y, t.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z};
    std::memcpy(key, values, sizeof(values));
}

ZV_HOT Math::CMatrix4f CSceneCamera::GetViewMatrix() const
{
    float key[kViewKey];
    ReadViewKey(mTransformation, key);
    // Compared as bytes: a NaN in the same place gives the same matrix again.
    if (mViewKnown && std::memcmp(key, mViewKey, sizeof(key)) == 0)
    {
        return mView;
    }
    Math::CMatrix4f view;
    mTransformation.GetMatrix(view);
    // A transformation with a zero scale has no inverse; the identity then stands in and is cached
    // like any other result.
    if (!view.Invert())
    {
        view.Identity();
    }
    std::memcpy(mViewKey, key, sizeof(key));
    mView = view;
    mViewKnown = true;
    return view;
}
