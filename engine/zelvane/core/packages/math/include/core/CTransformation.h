#pragma once

#include "core/CMatrix4f.h"
#include "core/CQuaternion.h"
#include "core/CVector3f.h"

// Local transform of a node: scale, then rotation, then translation. The dirty flag tells the owner
// that the matrix has to be rebuilt; it starts set, every setter and every editable accessor sets
// it, and only the owner clears it.
class CTransformation
{
public:
    CTransformation() = default;
    CTransformation(const Math::CVector3f& translation, const Math::CVector3f& scale,
                    const Math::CQuaternion& rotation)
        : mTranslation(translation), mScale(scale), mRotation(rotation)
    {
    }

    const Math::CVector3f& GetTranslation() const { return mTranslation; }
    const Math::CVector3f& GetScale() const { return mScale; }
    const Math::CQuaternion& GetRotation() const { return mRotation; }

    void SetTranslation(const Math::CVector3f& translation)
    {
        mTranslation = translation;
        mDirty = true;
    }

    void SetScale(const Math::CVector3f& scale)
    {
        mScale = scale;
        mDirty = true;
    }

    void SetRotation(const Math::CQuaternion& rotation)
    {
        mRotation = rotation;
        mDirty = true;
    }

    // Writable access for in-place edits; marks the transformation dirty since the caller may
    // change the value through the reference.
    Math::CVector3f& EditTranslation()
    {
        mDirty = true;
        return mTranslation;
    }

    Math::CVector3f& EditScale()
    {
        mDirty = true;
        return mScale;
    }

    Math::CQuaternion& EditRotation()
    {
        mDirty = true;
        return mRotation;
    }

    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }

    // out = S x R + T: the rotation matrix with its first three rows scaled by the scale's x, y and
    // z and the translation in the fourth row, so p' = p x S x R + T.
    void GetMatrix(Math::CMatrix4f& out) const;

    // Compares translation, scale and rotation; the dirty flag is not part of the value.
    bool operator==(const CTransformation& o) const
    {
        return mTranslation == o.mTranslation && mScale == o.mScale && mRotation == o.mRotation;
    }
    bool operator!=(const CTransformation& o) const { return !(*this == o); }

private:
    Math::CVector3f mTranslation{0.0f, 0.0f, 0.0f};
    Math::CVector3f mScale{1.0f, 1.0f, 1.0f};
    Math::CQuaternion mRotation;
    bool mDirty = true;
};
