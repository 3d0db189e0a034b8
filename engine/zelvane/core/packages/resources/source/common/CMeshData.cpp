/*
 * Holds a mesh's index array, its vertex buffers keyed by name, and its skeletons, and owns them
 * all until destruction. The constructors fix the vertex and index capacities; the counts in use
 * can later move between zero and those capacities. Buffers are added through AddVertexBuffer,
 * which gives each one the mesh's vertex capacity and the address of the mesh's version counter.
 * CreateSkeleton builds on the same path, adding the bone buffers first and then handing them to
 * the skeleton. Bounds are not kept up to date by writes to position data, so UpdateBoundingBox
 * has to run after positions are filled in.
 */
#include "core/CMeshData.h"

#include "core/CSkeletonData.h"
#include "core/CVertexBufferUtil.h"
#include "core/ZvHot.h"

#include <new>

const CStringId CMeshData::mPositionsBufferName("Positions");
const CStringId CMeshData::mUvsBufferName("UVs");
const CStringId CMeshData::mColorsBufferName("Colors");
const CStringId CMeshData::mColors2BufferName("Colors2");
const CStringId CMeshData::mNormalsBufferName("Normals");
const CStringId CMeshData::mBoneIndicesBufferName("BoneIndices");
const CStringId CMeshData::mBoneWeightsBufferName("BoneWeights");
const CStringId CMeshData::mBindPositionsBufferName("BindPositions");
const CStringId CMeshData::mBindNormalsBufferName("BindNormals");

CMeshData::CMeshData(int vertexCount, int indexCount, ERenderMode mode)
    : mRenderMode(mode), mVertexCapacity(vertexCount > 0 ? vertexCount : 0), mVertexCount(mVertexCapacity),
      mIndexCapacity(indexCount > 0 ? indexCount : 0), mIndexCount(mIndexCapacity)
{
    // A failed allocation does not throw; it sets the index capacity and count to 0. Callers
    // detect it by comparing GetIndexCapacity() with the count they asked for.
    if (mIndexCapacity > 0)
    {
        mIndices = new (std::nothrow) unsigned short[static_cast<unsigned long>(mIndexCapacity)]();
        if (mIndices == nullptr)
        {
            mIndexCapacity = 0;
            mIndexCount = 0;
        }
    }
}

CMeshData::CMeshData(int vertexCount, int indexCount, ERenderMode mode, const SMeshDataStreams& streams)
    : CMeshData(vertexCount, indexCount, mode)
{
    const int positionComponents = streams.mPositionComponents;
    // A component count outside 1 to MAX_COMPONENTS becomes 0 before the cast, so a value such as
    // 257 cannot wrap to 1.
    const unsigned char components =
        positionComponents > 0 && positionComponents <= CVertexBuffer::MAX_COMPONENTS
            ? static_cast<unsigned char>(positionComponents)
            : 0;
    AddVertexBuffer(mPositionsBufferName, components, CVertexBuffer::EDataType_Float,
                    CVertexBuffer::EContentType_Positions, false);
    if (streams.mColors)
    {
        AddVertexBuffer(mColorsBufferName, 4, CVertexBuffer::EDataType_Float,
                        CVertexBuffer::EContentType_Data, false);
    }
    if (streams.mUvs)
    {
        AddVertexBuffer(mUvsBufferName, 2, CVertexBuffer::EDataType_Float, CVertexBuffer::EContentType_Data,
                        false);
    }
    if (streams.mNormals)
    {
        AddVertexBuffer(mNormalsBufferName, 3, CVertexBuffer::EDataType_Float,
                        CVertexBuffer::EContentType_Normals, false);
    }
    CVertexBufferUtil::SetData(GetVertexBuffer(mColorsBufferName), 1.0f);
}

CMeshData::~CMeshData()
{
    for (int i = 0; i < mVertexBuffers.GetSize(); ++i)
    {
        delete mVertexBuffers.GetValueAt(i);
    }
    delete[] mIndices;
    delete mSkeletonData;
    for (AnimationSystemInternal::CSkeletonData* replaced : mReplacedSkeletonData)
    {
        delete replaced;
    }
}

// Returns null when the name is already taken or memory runs out. The mesh owns the returned
// buffer, so callers must not delete it.
CVertexBuffer* CMeshData::AddVertexBuffer(const CStringId& name, unsigned char components,
                                          CVertexBuffer::EDataType type, CVertexBuffer::EContentType content,
                                          bool normalised)
{
    if (mVertexBuffers.Contains(name))
    {
        return nullptr;
    }
    CVertexBuffer* buffer =
        new (std::nothrow) CVertexBuffer(type, components, normalised, mVertexCapacity, content);
    if (buffer == nullptr)
    {
        return nullptr;
    }
    CVertexBuffer*& slot = mVertexBuffers[name];
    if (!mVertexBuffers.Contains(name))
    {
        delete buffer; // the map is out of memory and gave a scratch slot
        return nullptr;
    }
    slot = buffer;
    // The slot is filled only after the map is known to hold the name, so ownership passes to the
    // mesh here and not earlier.
    buffer->SetOwnerVersion(&mVersion);
    Touch();
    return buffer;
}

CVertexBuffer* CMeshData::GetVertexBuffer(const CStringId& name) const
{
    CVertexBuffer* const* buffer = mVertexBuffers.Find(name);
    return buffer != nullptr ? *buffer : nullptr;
}

// Rejects influences outside 1 to MAX_COMPONENTS. With a single influence no weight buffer is
// added and the skeleton gets null for its weights.
AnimationSystemInternal::CSkeletonData* CMeshData::CreateSkeleton(int bones, int influences)
{
    if (bones < 0 || influences < 1 || influences > CVertexBuffer::MAX_COMPONENTS)
    {
        return nullptr;
    }
    const unsigned char components = static_cast<unsigned char>(influences);
    CVertexBuffer* weights = nullptr;
    if (influences >= 2)
    {
        // The result is ignored because null may just mean that an earlier skeleton already added
        // the buffer; the lookup below finds it either way. A reused buffer keeps its old
        // component count.
        AddVertexBuffer(mBoneWeightsBufferName, components, CVertexBuffer::EDataType_Float,
                        CVertexBuffer::EContentType_Data, false);
        weights = GetVertexBuffer(mBoneWeightsBufferName);
    }
    AddVertexBuffer(mBoneIndicesBufferName, components, CVertexBuffer::EDataType_UnsignedByte,
                    CVertexBuffer::EContentType_Data, false);
    CVertexBuffer* indices = GetVertexBuffer(mBoneIndicesBufferName);

    AnimationSystemInternal::CSkeletonData* created =
        new (std::nothrow) AnimationSystemInternal::CSkeletonData(bones, weights, indices);
    if (created == nullptr)
    {
        return nullptr;
    }
    // The old skeleton is parked rather than deleted, so pointers handed out earlier stay valid
    // until the mesh is destroyed.
    if (mSkeletonData != nullptr && mReplacedSkeletonData.PushBack(mSkeletonData) < 0)
    {
        delete created; // nowhere to keep the old one alive: keep it in place
        return nullptr;
    }
    mSkeletonData = created;
    return mSkeletonData;
}

CAABB3D CMeshData::CalculateBoundingBox(const CVertexBuffer* positions, int count)
{
    const float* data = positions != nullptr ? positions->GetFloatData() : nullptr;
    const int components = positions != nullptr ? positions->GetNumComponents() : 0;
    // Clamping to the buffer's own size keeps the loop from reading past its end.
    if (positions != nullptr && count > positions->GetVertexCount())
    {
        count = positions->GetVertexCount();
    }
    if (data == nullptr || components == 0 || count <= 0)
    {
        return CAABB3D(Math::CVector3f(0.0f, 0.0f, 0.0f), Math::CVector3f(0.0f, 0.0f, 0.0f));
    }
    CAABB3D box;
    for (int v = 0; v < count; ++v)
    {
        const float* p = data + v * components;
        // Missing components count as 0, so a 2-component buffer gives a box that is flat in z.
        box.AddPoint(Math::CVector3f(p[0], components > 1 ? p[1] : 0.0f, components > 2 ? p[2] : 0.0f));
    }
    return box;
}

void CMeshData::UpdateBoundingBox()
{
    const CVertexBuffer* positions = GetVertexBuffer(mPositionsBufferName);
    // Skinned meshes from the model loader have BindPositions and no Positions, so the bind pose
    // supplies their box.
    if (positions == nullptr)
    {
        positions = GetVertexBuffer(mBindPositionsBufferName);
    }
    SetBoundingBox(CalculateBoundingBox(positions, mVertexCount));
}

ZV_HOT int CMeshData::GetNumTriangles() const
{
    // Without an index array the vertices are counted directly. For n = 6 this gives 2 for
    // triangles, 4 for a strip or fan, and 3 for lines, where the result is the number of
    // segments.
    const int n = mIndices != nullptr ? mIndexCount : mVertexCount;
    switch (mRenderMode)
    {
    case ERenderMode_TriangleStrip:
    case ERenderMode_TriangleFan:
        return n > 2 ? n - 2 : 0;
    case ERenderMode_Lines:
        return n / 2;
    case ERenderMode_Triangles:
        return n / 3;
    }
    return 0;
}

// The count is clamped to 0 and the capacity and never reallocates. Only a change between empty
// and non-empty reports a bounds change; going from 10 to 5 does not, and the stored box stays as
// it was.
void CMeshData::SetVertexCount(int count)
{
    const bool hadVertices = mVertexCount > 0;
    mVertexCount = count < 0 ? 0 : (count > mVertexCapacity ? mVertexCapacity : count);
    if (hadVertices != (mVertexCount > 0))
    {
        NoteBoundsChange();
    }
    Touch();
}

void CMeshData::SetIndexCount(int count)
{
    mIndexCount = count < 0 ? 0 : (count > mIndexCapacity ? mIndexCapacity : count);
    Touch();
}
