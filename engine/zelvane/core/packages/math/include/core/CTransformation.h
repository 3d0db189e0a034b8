#pragma once

#include "core/CMatrix4f.h"
#include "core/CQuaternion.h"
#include "core/CVector3f.h"

// Local transform of a node: scale, then rotation, then translation. The dirty flag tells the owner
// that the matrix has to be rebuilt; it starts set, every setter and every editable accessor sets
// it, and only the owner clears it.
// An owner may also ask to be told: its function is called with it every time the flag is set and
// every time a value is assigned, so that it learns of a change without looking at the
// transformation. Copies never take the owner; an assignment keeps the target's.
class CTransformation
{
public:
    using FChanged = void (*)(void* owner);

    CTransformation() = default;
    CTransformation(const Math::CVector3f& translation, const Math::CVector3f& scale,
                    const Math::CQuaternion& rotation)
        : mTranslation(translation), mScale(scale), mRotation(rotation)
    {
    }
    CTransformation(const CTransformation& other)
        : mTranslation(other.mTranslation), mScale(other.mScale), mRotation(other.mRotation), mDirty(other.mDirty)
    {
    }
    CTransformation& operator=(const CTransformation& other)
    {
        mTranslation = other.mTranslation;
        mScale = other.mScale;
        mRotation = other.mRotation;
        mDirty = other.mDirty;
        Notify();
        return *this;
    }

    // Who is told of changes (null for nobody).
    void SetOwner(FChanged changed, void* owner)
    {
        mChanged = changed;
        mOwner = owner;
    }

    const Math::CVector3f& GetTranslation() const { return mTranslation; }
    const Math::CVector3f& GetScale() const { return mScale; }
    const Math::CQuaternion& GetRotation() const { return mRotation; }

    void SetTranslation(const Math::CVector3f& translation)
    {
        mTranslation = translation;
        MarkDirty();
    }

    void SetScale(const Math::CVector3f& scale)
    {
        mScale = scale;
        MarkDirty();
    }

    void SetRotation(const Math::CQuaternion& rotation)
    {
        mRotation = rotation;
        MarkDirty();
    }

    // Writable access for in-place edits; marks the transformation dirty since the caller may
    // change the value through the reference.
    Math::CVector3f& EditTranslation()
    {
        MarkDirty();
        return mTranslation;
    }

    Math::CVector3f& EditScale()
    {
        MarkDirty();
        return mScale;
    }

    Math::CQuaternion& EditRotation()
    {
        MarkDirty();
        return mRotation;
    }

    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty)
    {
        mDirty = dirty;
        if (dirty)
        {
            Notify();
        }
    }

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
    void MarkDirty()
    {
        mDirty = true;
        Notify();
    }
    void Notify() const
    {
        if (mChanged != nullptr)
        {
            mChanged(mOwner);
        }
    }

    Math::CVector3f mTranslation{0.0f, 0.0f, 0.0f};
    Math::CVector3f mScale{1.0f, 1.0f, 1.0f};
    Math::CQuaternion mRotation;
    bool mDirty = true;
    FChanged mChanged = nullptr;
    void* mOwner = nullptr;
};
