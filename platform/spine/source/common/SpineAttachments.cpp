/*
 * Computes where attachments lie in the texture and in the world. Corner offsets and texture
 * coordinates are worked out once by UpdateOffset, SetUVs and UpdateUVs and must be refreshed when
 * their inputs change; the ComputeWorldVertices methods then run them through the current bone
 * transforms, so those have to be up to date. Meshes take the slot's deformed vertices in place of
 * their own when the count matches. Output buffers belong to the caller and need two floats per
 * vertex.
 */
#include "platform/spine/SpineAttachments.h"

#include "core/Math.h"
#include "platform/spine/SpineSkeleton.h"

#include <new>

void spRegionAttachment::SetUVs(float u, float v, float u2, float v2, bool rotate)
{
    // Corners run bottom-left, top-left, top-right, bottom-right of the upright image; v grows
    // downwards in the texture. A rotated image lies turned a quarter clockwise, and its rectangle
    // arrives as (u1, v1, u0, v0).
    const float upright[8] = {u, v2, u, v, u2, v, u2, v2};
    // Same corner order as upright: bottom-left is (u2, v2), top-left (u, v2), top-right (u, v)
    // and bottom-right (u2, v). UpdateUVs maps rotated meshes the same way.
    const float turned[8] = {u2, v2, u, v2, u, v, u2, v};
    const float* source = rotate ? turned : upright;
    for (int i = 0; i < 8; ++i)
    {
        mUVs[i] = source[i];
    }
}

// Builds the four corners relative to the bone from size, scale, rotation and position, so it has
// to run again after any of these or the mRegion values change. The corner order matches SetUVs.
void spRegionAttachment::UpdateOffset()
{
    float left = -mWidth * 0.5f * mScaleX;
    float bottom = -mHeight * 0.5f * mScaleY;
    float right = -left;
    float top = -bottom;
    // A trimmed image covers only its part of the untrimmed extent.
    if (mRegionOriginalWidth > 0 && mRegionOriginalHeight > 0)
    {
        // Region units are converted to attachment units. With width 100, original width 100,
        // region width 80, offset 10 and scale 1, left is -50 + 10 = -40 and right is -40 + 80 =
        // 40.
        const float scaleX = mWidth / static_cast<float>(mRegionOriginalWidth) * mScaleX;
        const float scaleY = mHeight / static_cast<float>(mRegionOriginalHeight) * mScaleY;
        left += static_cast<float>(mRegionOffsetX) * scaleX;
        bottom += static_cast<float>(mRegionOffsetY) * scaleY;
        right = left + static_cast<float>(mRegionWidth) * scaleX;
        top = bottom + static_cast<float>(mRegionHeight) * scaleY;
    }
    const float radians = mRotation * Math::Pi / 180.0f;
    const float c = Math::Cos(radians);
    const float s = Math::Sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2)
    {
        // Rotation comes before the move by mX and mY, so the image turns about its own centre and
        // not about the bone.
        mOffset[i] = corners[i] * c - corners[i + 1] * s + mX;
        mOffset[i + 1] = corners[i] * s + corners[i + 1] * c + mY;
    }
}

void spRegionAttachment::ComputeWorldVertices(const spBone& bone, float* out) const
{
    for (int i = 0; i < 8; i += 2)
    {
        bone.LocalToWorld(mOffset[i], mOffset[i + 1], out[i], out[i + 1]);
    }
}

void spBoundingBoxAttachment::ComputeWorldVertices(const spBone& bone, float* out) const
{
    for (int i = 0; i + 1 < mVertices.GetSize(); i += 2)
    {
        bone.LocalToWorld(mVertices[i], mVertices[i + 1], out[i], out[i + 1]);
    }
}

// Maps the mesh's 0 to 1 image coordinates into its rectangle of the texture. If memory runs out
// mUVs is left empty, which callers detect by comparing its size with mRegionUVs.
void spMeshBase::UpdateUVs()
{
    const int count = mRegionUVs.GetSize();
    if (!mUVs.Resize(count))
    {
        mUVs.Clear();
        return;
    }
    const spRegionUVs& r = mRegion;
    for (int i = 0; i + 1 < count; i += 2)
    {
        const float x = mRegionUVs[i];
        const float y = mRegionUVs[i + 1];
        if (r.rotate)
        {
            // Image x runs down the texture and image y runs from right to left.
            mUVs[i] = r.u + y * (r.u2 - r.u);
            mUVs[i + 1] = r.v2 + x * (r.v - r.v2);
        }
        else
        {
            mUVs[i] = r.u + x * (r.u2 - r.u);
            mUVs[i + 1] = r.v + y * (r.v2 - r.v);
        }
    }
}

void spMeshAttachment::ComputeWorldVertices(const spSlot& slot, float* out) const
{
    // The sizes differ when the slot has no deform, since SetAttachment clears its vertices.
    const CVector<float>& local =
        slot.mAttachmentVertices.GetSize() == mVertices.GetSize() ? slot.mAttachmentVertices : mVertices;
    const spBone& bone = *slot.mBone;
    for (int i = 0; i + 1 < local.GetSize(); i += 2)
    {
        bone.LocalToWorld(local[i], local[i + 1], out[i], out[i + 1]);
    }
}

// Each vertex is the weighted sum of its position under several bones. mBones holds a count and
// then that many bone indices per vertex, while mWeights holds x, y and weight per influence. So
// mBones {2, 0, 3, 1, 0} means vertex 0 follows bones 0 and 3, vertex 1 follows bone 0, and w runs
// over three influences.
void spSkinnedMeshAttachment::ComputeWorldVertices(const spSlot& slot, float* out) const
{
    const int influences = GetInfluenceCount();
    const bool deformed = slot.mAttachmentVertices.GetSize() == 2 * influences;
    const CVector<spBone*>& bones = slot.mSkeleton->mBones;
    int b = 0; // position in mBones
    int w = 0; // influence index
    int v = 0; // output vertex
    const int vertexCount = GetVertexCount();
    while (b < mBones.GetSize() && v < vertexCount)
    {
        const int count = mBones[b++];
        float x = 0.0f;
        float y = 0.0f;
        for (int k = 0; k < count && b < mBones.GetSize() && w < influences; ++k, ++b, ++w)
        {
            const int index = mBones[b];
            // The influence is left out of the sum, but the loop header still advances b and w
            // together, so the later ones stay aligned.
            if (index < 0 || index >= bones.GetSize())
            {
                continue;
            }
            float lx = mWeights[3 * w];
            float ly = mWeights[3 * w + 1];
            if (deformed)
            {
                lx = slot.mAttachmentVertices[2 * w];
                ly = slot.mAttachmentVertices[2 * w + 1];
            }
            float wx;
            float wy;
            bones[index]->LocalToWorld(lx, ly, wx, wy);
            const float weight = mWeights[3 * w + 2];
            x += wx * weight;
            y += wy * weight;
        }
        out[2 * v] = x;
        out[2 * v + 1] = y;
        ++v;
    }
    // Vertices that mBones does not cover are zeroed so that the caller's buffer is fully written.
    for (; v < vertexCount; ++v)
    {
        out[2 * v] = 0.0f;
        out[2 * v + 1] = 0.0f;
    }
}

// Gives regions the whole texture as their rectangle. ReadAttachment takes a null result as an
// attachment left out, not as an error.
spAttachment* spDefaultAttachmentLoader::NewAttachment(spSkin&, spAttachmentType type, const char* name,
                                                       const char*)
{
    switch (type)
    {
    case SP_ATTACHMENT_REGION:
    {
        spRegionAttachment* region = new (std::nothrow) spRegionAttachment(name);
        if (region != nullptr)
        {
            region->SetUVs(0.0f, 0.0f, 1.0f, 1.0f, false);
        }
        return region;
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
        return new (std::nothrow) spBoundingBoxAttachment(name);
    case SP_ATTACHMENT_MESH:
        return new (std::nothrow) spMeshAttachment(name);
    case SP_ATTACHMENT_SKINNED_MESH:
        return new (std::nothrow) spSkinnedMeshAttachment(name);
    }
    return nullptr;
}
