#include "core/CSpineSkeleton.h"

#include "core/CMeshData.h"
#include "core/CSpineSkeletonData.h"
#include "core/ZvStdLib.h"
#include "platform/spine/Spine.h"

CSpineSkeleton::CSpineSkeleton(AnimationSystemInternal::CSpineSkeletonData* data)
{
    if (data != nullptr && data->GetSkeletonData() != nullptr)
    {
        mSkeleton = spSkeleton::Create(*data->GetSkeletonData());
    }
    if (mSkeleton != nullptr)
    {
        mSkeleton->mFlipY = true;
    }
    mModifiedComponents = COMPONENT_ALL;
}

CSpineSkeleton::~CSpineSkeleton()
{
    delete mSkeleton;
}

const char* CSpineSkeleton::GetSkinName() const
{
    return mSkeleton != nullptr && mSkeleton->mSkin != nullptr ? mSkeleton->mSkin->GetName() : nullptr;
}

void CSpineSkeleton::SetSkinByName(const char* name)
{
    if (mSkeleton == nullptr || name == nullptr)
    {
        return;
    }
    const char* current = GetSkinName();
    if (current != nullptr && zvStrCmp(current, name) == 0)
    {
        return;
    }
    if (!mSkeleton->SetSkinByName(name))
    {
        return;
    }
    mSkeleton->SetSlotsToSetupPose();
    mModifiedComponents = COMPONENT_ALL;
}

void CSpineSkeleton::ResetSkeleton()
{
    if (mSkeleton != nullptr)
    {
        mSkeleton->SetToSetupPose();
        mSkeleton->UpdateWorldTransform();
    }
    mModifiedComponents = COMPONENT_ALL;
}

namespace
{
// A float stream with this many components and room for the capacity, or null.
float* Stream(CMeshData& meshData, const CStringId& name, int components)
{
    CVertexBuffer* buffer = meshData.GetVertexBuffer(name);
    if (buffer == nullptr || buffer->GetNumComponents() != components ||
        buffer->GetVertexCount() < meshData.GetVertexCapacity())
    {
        return nullptr;
    }
    return buffer->GetFloatData();
}

// What one attachment contributes to the mesh.
struct SPiece
{
    int vertexCount = 0;
    const float* uvs = nullptr;
    const int* triangles = nullptr;
    int triangleIndexCount = 0;
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

bool Describe(const spAttachment& attachment, SPiece& piece)
{
    static const int regionTriangles[6] = {0, 1, 2, 0, 2, 3};
    switch (attachment.GetType())
    {
    case SP_ATTACHMENT_REGION:
    {
        const spRegionAttachment& region = static_cast<const spRegionAttachment&>(attachment);
        piece.vertexCount = 4;
        piece.uvs = region.mUVs;
        piece.triangles = regionTriangles;
        piece.triangleIndexCount = 6;
        piece.r = region.mR;
        piece.g = region.mG;
        piece.b = region.mB;
        piece.a = region.mA;
        return true;
    }
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_SKINNED_MESH:
    {
        const spMeshBase& mesh = static_cast<const spMeshBase&>(attachment);
        piece.vertexCount = attachment.GetType() == SP_ATTACHMENT_MESH
                                ? static_cast<const spMeshAttachment&>(mesh).mVertices.GetSize() / 2
                                : mesh.mUVs.GetSize() / 2;
        if (mesh.mUVs.GetSize() < 2 * piece.vertexCount)
        {
            return false;
        }
        piece.uvs = mesh.mUVs.GetData();
        piece.triangles = mesh.mTriangles.GetData();
        piece.triangleIndexCount = mesh.mTriangles.GetSize();
        for (int index : mesh.mTriangles)
        {
            if (index < 0 || index >= piece.vertexCount)
            {
                return false; // a triangle outside the attachment's own vertices
            }
        }
        piece.r = mesh.mR;
        piece.g = mesh.mG;
        piece.b = mesh.mB;
        piece.a = mesh.mA;
        return true;
    }
    case SP_ATTACHMENT_BOUNDING_BOX:
        return false;
    }
    return false;
}
} // namespace

void CSpineSkeleton::UpdateMeshData(CMeshData* meshData)
{
    if (meshData == nullptr || mSkeleton == nullptr)
    {
        return;
    }
    mSkeleton->UpdateWorldTransform();
    const unsigned int changed = mModifiedComponents;
    float* positions = (changed & COMPONENT_POSITIONS) != 0
                           ? Stream(*meshData, CMeshData::mPositionsBufferName, 2)
                           : nullptr;
    float* uvs = (changed & COMPONENT_UVS) != 0 ? Stream(*meshData, CMeshData::mUvsBufferName, 2) : nullptr;
    float* colors =
        (changed & COMPONENT_COLORS) != 0 ? Stream(*meshData, CMeshData::mColorsBufferName, 4) : nullptr;
    unsigned short* indices = (changed & COMPONENT_INDICES) != 0 ? meshData->GetIndices() : nullptr;
    const int vertexCapacity = meshData->GetVertexCapacity();
    const int indexCapacity = meshData->GetIndexCapacity();
    // Indices are 16-bit, so no vertex beyond the first 65536 can be addressed.
    const int vertexLimit = vertexCapacity < 65536 ? vertexCapacity : 65536;

    int vertexBase = 0;
    int indexCount = 0;
    for (const spSlot* slot : mSkeleton->mDrawOrder)
    {
        const spAttachment* attachment = slot->mAttachment;
        SPiece piece;
        if (attachment == nullptr || !Describe(*attachment, piece) ||
            piece.vertexCount > vertexLimit - vertexBase ||
            piece.triangleIndexCount > indexCapacity - indexCount)
        {
            continue;
        }
        if (positions != nullptr)
        {
            float* out = positions + 2 * vertexBase;
            switch (attachment->GetType())
            {
            case SP_ATTACHMENT_REGION:
                static_cast<const spRegionAttachment*>(attachment)->ComputeWorldVertices(*slot->mBone, out);
                break;
            case SP_ATTACHMENT_MESH:
                static_cast<const spMeshAttachment*>(attachment)->ComputeWorldVertices(*slot, out);
                break;
            case SP_ATTACHMENT_SKINNED_MESH:
                static_cast<const spSkinnedMeshAttachment*>(attachment)->ComputeWorldVertices(*slot, out);
                break;
            case SP_ATTACHMENT_BOUNDING_BOX:
                break;
            }
        }
        if (indices != nullptr)
        {
            for (int i = 0; i < piece.triangleIndexCount; ++i)
            {
                indices[indexCount + i] = static_cast<unsigned short>(vertexBase + piece.triangles[i]);
            }
        }
        if (uvs != nullptr)
        {
            zvMemCpy(uvs + 2 * vertexBase, piece.uvs,
                     sizeof(float) * 2 * static_cast<unsigned long>(piece.vertexCount));
        }
        if (colors != nullptr)
        {
            const float r = piece.r * slot->mR * mSkeleton->mR;
            const float g = piece.g * slot->mG * mSkeleton->mG;
            const float b = piece.b * slot->mB * mSkeleton->mB;
            const float a = piece.a * slot->mA * mSkeleton->mA;
            for (int v = 0; v < piece.vertexCount; ++v)
            {
                float* color = colors + 4 * (vertexBase + v);
                color[0] = r;
                color[1] = g;
                color[2] = b;
                color[3] = a;
            }
        }
        vertexBase += piece.vertexCount;
        indexCount += piece.triangleIndexCount;
    }
    if ((changed & COMPONENT_POSITIONS) != 0)
    {
        meshData->SetVertexCount(vertexBase);
    }
    if ((changed & COMPONENT_INDICES) != 0)
    {
        meshData->SetIndexCount(indexCount);
    }
    mModifiedComponents = 0;
}
