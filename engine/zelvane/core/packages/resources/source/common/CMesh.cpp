/*
 * Represents one instance of a mesh: it shares its mesh data and adds its own skeleton, skin,
 * vertex buffers and bounding box on top. An own buffer hides the mesh data's buffer of the same
 * name, which lets each instance have its own skinned positions and normals. For bone animation,
 * UpdateBoneMatrices marks the skin as dirty and UpdateSkin then recalculates the outputs. A Spine
 * skeleton takes another path and writes into the mesh data itself. Changes to the set of buffers
 * or to the mesh data give the mesh a new version number.
 */
#include "core/CMesh.h"

#include "core/CMeshBufferObjects.h"
#include "core/CMeshData.h"
#include "core/CSkeleton.h"
#include "core/CSkin.h"
#include "core/CSkinningUtil.h"
#include "core/CSpineSkeleton.h"
#include "core/ZvHot.h"

#include <new>

CMesh::CMesh(const SP<CMeshData>& meshData, bool skinPositions, bool skinNormals) : mMeshData(meshData)
{
    const AnimationSystemInternal::CSkeletonData* skeletonData =
        mMeshData ? mMeshData->GetSkeletonData() : nullptr;
    // Bones take precedence: a Spine skeleton is made only when the data has no bone, and such a
    // mesh gets no skin.
    if (skeletonData == nullptr || skeletonData->GetNumBones() < 1)
    {
        if (mMeshData && mMeshData->GetSpineSkeletonData())
        {
            mSpineSkeleton = new (std::nothrow) CSpineSkeleton(mMeshData->GetSpineSkeletonData().Get());
        }
        return;
    }
    mSkeleton = new (std::nothrow) AnimationSystemInternal::CSkeleton(*skeletonData);
    CVertexBuffer* positions =
        skinPositions ? AddVertexBuffer(CMeshData::mPositionsBufferName, CVertexBuffer::EDataType_Float,
                                        CVertexBuffer::EContentType_Positions, 3, false)
                      : nullptr;
    CVertexBuffer* normals =
        skinNormals ? AddVertexBuffer(CMeshData::mNormalsBufferName, CVertexBuffer::EDataType_Float,
                                      CVertexBuffer::EContentType_Normals, 3, false)
                    : nullptr;
    // An output that was not asked for, or could not be added, is null here, and UpdateSkin passes
    // over it.
    mSkin = new (std::nothrow) CSkin(positions, normals);
}

CMesh::~CMesh()
{
    delete mSkeleton;
    delete mSkin;
    delete mOverrideBoundingBox;
    delete mSpineSkeleton;
    delete mBufferObjects;
    // The outputs handed to mSkin belong to mVertexBuffers and are deleted here, so the skin must
    // not delete them.
    DeleteOwnVertexBuffers();
}

CMeshBufferObjects* CMesh::EnableBufferObjects()
{
    if (mBufferObjects == nullptr)
    {
        mBufferObjects = new (std::nothrow) CMeshBufferObjects();
    }
    return mBufferObjects;
}

void CMesh::DeleteOwnVertexBuffers()
{
    if (mVertexBuffers != nullptr)
    {
        for (int i = 0; i < mVertexBuffers->GetSize(); ++i)
        {
            delete mVertexBuffers->GetValueAt(i);
        }
        delete mVertexBuffers;
        mVertexBuffers = nullptr;
        mVersion = CVertexBuffer::NextVersion();
    }
}

bool CMesh::SetMeshData(const SP<CMeshData>& meshData)
{
    // The skeletons and the skin were built from the present mesh data and would not fit another,
    // so the exchange is refused.
    if (mSkeleton != nullptr || mSkin != nullptr || mSpineSkeleton != nullptr)
    {
        return false;
    }
    // Own buffers were sized by the old data's vertex capacity, so they cannot stay.
    DeleteOwnVertexBuffers();
    mMeshData = meshData;
    mVersion = CVertexBuffer::NextVersion();
    CMeshData::NoteBoundsChange();
    if (mBufferObjects != nullptr)
    {
        mBufferObjects->MarkChanged();
    }
    return true;
}

// Gives null without mesh data, when the mesh already has an own buffer of that name, or when
// memory runs out. The mesh keeps ownership of the buffer it returns.
CVertexBuffer* CMesh::AddVertexBuffer(const CStringId& name, CVertexBuffer::EDataType type,
                                      CVertexBuffer::EContentType content, unsigned char components,
                                      bool normalised)
{
    if (!mMeshData)
    {
        return nullptr;
    }
    if (mVertexBuffers == nullptr)
    {
        mVertexBuffers = new (std::nothrow) CStringIdHashMap<CVertexBuffer*>(5, true);
        if (mVertexBuffers == nullptr)
        {
            return nullptr;
        }
    }
    if (mVertexBuffers->Contains(name))
    {
        return nullptr;
    }
    CVertexBuffer* buffer = new (std::nothrow)
        CVertexBuffer(type, components, normalised, mMeshData->GetVertexCapacity(), content);
    if (buffer == nullptr)
    {
        return nullptr;
    }
    CVertexBuffer*& slot = (*mVertexBuffers)[name];
    if (!mVertexBuffers->Contains(name))
    {
        delete buffer; // the map is out of memory and gave a scratch slot
        return nullptr;
    }
    slot = buffer;
    // The buffer is given the address of this mesh's version; as the mesh deletes its buffers, the
    // address stays valid for as long as they exist.
    buffer->SetOwnerVersion(&mVersion);
    mVersion = CVertexBuffer::NextVersion();
    return buffer;
}

CVertexBuffer* CMesh::GetVertexBuffer(const CStringId& name) const
{
    if (mVertexBuffers != nullptr)
    {
        if (CVertexBuffer* const* own = mVertexBuffers->Find(name))
        {
            return *own;
        }
    }
    return mMeshData ? mMeshData->GetVertexBuffer(name) : nullptr;
}

const CAABB3D* CMesh::GetBoundingBox() const
{
    if (mOverrideBoundingBox != nullptr)
    {
        return mOverrideBoundingBox;
    }
    return mMeshData ? &mMeshData->GetBoundingBox() : nullptr;
}

// The box is copied, so the caller's may go away afterwards; null removes the override and the
// mesh data's box applies again.
void CMesh::SetOverrideBoundingBox(const CAABB3D* box)
{
    CMeshData::NoteBoundsChange();
    if (box == nullptr)
    {
        delete mOverrideBoundingBox;
        mOverrideBoundingBox = nullptr;
        return;
    }
    if (mOverrideBoundingBox == nullptr)
    {
        mOverrideBoundingBox = new (std::nothrow) CAABB3D(*box);
        return;
    }
    *mOverrideBoundingBox = *box;
}

// Only marks the outputs as out of date; the vertices change at the next UpdateSkin. When the
// skeleton returns false, the flags stay as they were.
bool CMesh::UpdateBoneMatrices()
{
    if (mSkeleton == nullptr || !mSkeleton->UpdateBoneMatrices())
    {
        return false;
    }
    if (mSkin != nullptr)
    {
        mSkin->mPositionsDirty = true;
        mSkin->mNormalsDirty = true;
    }
    return true;
}

namespace
{
// A skin output that can take every vertex in use as three floats, or null.
float* SkinOutput(CVertexBuffer* buffer, int count)
{
    // The buffer's size was fixed when it was added, while the count is the present one: a buffer
    // for 100 vertices is refused once 120 are in use.
    if (buffer == nullptr || buffer->GetNumComponents() != 3 || buffer->GetVertexCount() < count)
    {
        return nullptr;
    }
    return buffer->GetFloatData();
}
} // namespace

ZV_HOT void CMesh::UpdateSkin(bool withNormals)
{
    if (mSkeleton == nullptr || mSkin == nullptr || !mMeshData)
    {
        return;
    }
    const int count = mMeshData->GetVertexCount();
    float* positions = mSkin->mPositionsDirty ? SkinOutput(mSkin->mPositions, count) : nullptr;
    // Without withNormals the flag stays set, so a later call that wants normals still brings them
    // up to date.
    float* normals = withNormals && mSkin->mNormalsDirty ? SkinOutput(mSkin->mNormals, count) : nullptr;
    if (positions == nullptr && normals == nullptr)
    {
        return;
    }
    const CVector<Math::CMatrix4f>& matrices = mSkeleton->GetSkinningMatrices();
    CSkinningUtil::UpdateSkin(*mMeshData, positions, normals, matrices.GetData());
    // Each flag is cleared only if its output was written; a refused output stays dirty and is
    // tried again.
    if (positions != nullptr)
    {
        mSkin->mPositionsDirty = false;
    }
    if (normals != nullptr)
    {
        mSkin->mNormalsDirty = false;
    }
}

void CMesh::SetBindPose()
{
    if (mSkeleton != nullptr)
    {
        mSkeleton->SetBindPose();
    }
    else if (mSpineSkeleton != nullptr)
    {
        mSpineSkeleton->ResetSkeleton();
    }
}

void CMesh::UpdateSpineSkin()
{
    if (mSpineSkeleton == nullptr || !mMeshData || !mSpineSkeleton->IsModified())
    {
        return;
    }
    // This writes to the mesh data, not to own buffers, so all meshes sharing the data see the new
    // shape. The bounding box comes after, since it depends on the new vertices.
    mSpineSkeleton->UpdateMeshData(mMeshData.Get());
    mMeshData->UpdateBoundingBox();
}
