#pragma once

#include "core/CAABB3D.h"
#include "core/CAlignedNew.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"
#include "core/CVertexBuffer.h"
#include "core/SP.h"

#include <atomic>
#include <cstdint>

namespace AnimationSystemInternal
{
class CSkeletonData;
class CSpineSkeletonData;
} // namespace AnimationSystemInternal

// The standard streams a new mesh data gets, in the order they are added: "Positions" with the
// given components, then "Colors" (set to opaque white), "UVs" and "Normals" when asked.
// Name only what differs: CMeshData(v, i, mode, {.mColors = true, .mUvs = true}).
struct SMeshDataStreams
{
    int mPositionComponents = 3;
    bool mColors = false;
    bool mUvs = false;
    bool mNormals = false;
};

// The shared geometry of meshes: named vertex streams of one vertex capacity, 16-bit indices, the
// primitive type, the bounding box and an optional skeleton. Counts in use may be below the
// capacities; they start at them.
// Made with new, each starts a cache line, so the fields a frame reads take as few lines as they can.
class CMeshData : public CAlignedNew<64>
{
public:
    // The GL primitive values.
    enum ERenderMode : int
    {
        ERenderMode_Lines = 1,
        ERenderMode_Triangles = 4,
        ERenderMode_TriangleStrip = 5,
        ERenderMode_TriangleFan = 6
    };

    // The stream names the engine uses for these roles.
    static const CStringId mPositionsBufferName;     // "Positions": floats, 2 or 3 components
    static const CStringId mUvsBufferName;           // "UVs": 2 floats
    static const CStringId mColorsBufferName;        // "Colors": 4 floats, 0-1
    static const CStringId mColors2BufferName;       // "Colors2"
    static const CStringId mNormalsBufferName;       // "Normals": 3 floats
    static const CStringId mBoneIndicesBufferName;   // "BoneIndices": unsigned bytes per influence
    static const CStringId mBoneWeightsBufferName;   // "BoneWeights": floats per influence
    static const CStringId mBindPositionsBufferName; // "BindPositions": 3 floats
    static const CStringId mBindNormalsBufferName;   // "BindNormals": 3 floats

    // No streams. Negative counts count as 0; an index array that cannot be allocated gives an index
    // capacity of 0.
    CMeshData(int vertexCount, int indexCount, ERenderMode mode);
    // With the standard streams asked for.
    CMeshData(int vertexCount, int indexCount, ERenderMode mode, const SMeshDataStreams& streams);
    ~CMeshData();

    CMeshData(const CMeshData&) = delete;
    CMeshData& operator=(const CMeshData&) = delete;

    // A new stream of vertex-capacity vertices, or null (nothing added) when the name exists.
    CVertexBuffer* AddVertexBuffer(const CStringId& name, unsigned char components,
                                   CVertexBuffer::EDataType type, CVertexBuffer::EContentType content,
                                   bool normalised);
    CVertexBuffer* GetVertexBuffer(const CStringId& name) const;
    const CStringIdHashMap<CVertexBuffer*>& GetVertexBuffers() const { return mVertexBuffers; }

    // Replaces the skeleton data: adds "BoneWeights" (influences floats) when influences is at
    // least 2 and "BoneIndices" (influences bytes) unless they exist. Null for a bone count below 0
    // or influences outside 1 to CVertexBuffer::MAX_COMPONENTS. Meshes built earlier keep the skeleton
    // data they were made with, which stays alive until this mesh data goes; create the skeleton before
    // building meshes over it.
    AnimationSystemInternal::CSkeletonData* CreateSkeleton(int bones, int influences);
    AnimationSystemInternal::CSkeletonData* GetSkeletonData() const { return mSkeletonData; }

    void SetSpineSkeleton(const SP<AnimationSystemInternal::CSpineSkeletonData>& data)
    {
        mSpineSkeletonData = data;
    }
    const SP<AnimationSystemInternal::CSpineSkeletonData>& GetSpineSkeletonData() const
    {
        return mSpineSkeletonData;
    }

    // Recomputes the box over "Positions" (or "BindPositions" without them) for the vertices in use.
    void UpdateBoundingBox();
    const CAABB3D& GetBoundingBox() const { return mBoundingBox; }
    void SetBoundingBox(const CAABB3D& box)
    {
        if (box != mBoundingBox)
        {
            mBoundingBox = box;
            NoteBoundsChange();
        }
    }

    // Counts, over every mesh and mesh data, the changes of what places and culls the nodes drawing
    // them: a bounding box or a mesh's box override given another value, a mesh given other mesh
    // data, a vertex count going to or from 0. While it stands still, none of that changed anywhere.
    static std::uint64_t GetBoundsChanges() { return sBoundsChanges.load(std::memory_order_relaxed); }
    static void NoteBoundsChange() { sBoundsChanges.fetch_add(1, std::memory_order_relaxed); }

    // The box of the first count positions of a float stream (z 0 for 2 components); the box
    // (0, 0, 0)-(0, 0, 0) without a stream, floats or vertices.
    static CAABB3D CalculateBoundingBox(const CVertexBuffer* positions, int count);

    // Primitives drawn from the indices in use (or, without an index array, the vertices in use):
    // n - 2 for strips and fans, n / 2 for lines, n / 3 for triangles, never below 0; 0 for other modes.
    int GetNumTriangles() const;

    ERenderMode GetRenderMode() const { return mRenderMode; }
    void SetRenderMode(ERenderMode mode)
    {
        mRenderMode = mode;
        Touch();
    }

    int GetVertexCapacity() const { return mVertexCapacity; }
    int GetVertexCount() const { return mVertexCount; }
    // Limited to 0 .. vertex capacity.
    void SetVertexCount(int count);

    int GetIndexCapacity() const { return mIndexCapacity; }
    int GetIndexCount() const { return mIndexCount; }
    // Limited to 0 .. index capacity.
    void SetIndexCount(int count);

    // Index capacity entries, or null when the capacity is 0. The writable view gives the indices a
    // new version (see CVertexBuffer::GetVersion).
    unsigned short* GetIndices()
    {
        Touch();
        mIndexVersion = mVersion;
        return mIndices;
    }
    const unsigned short* GetIndices() const { return mIndices; }
    std::uint64_t GetIndexVersion() const { return mIndexVersion; }

    // Changes with every change of what the mesh data draws: a stream added, enabled or disabled, a
    // writable view of a stream's data or of the indices handed out, the counts or the mode set.
    // Unique over the process like the versions of the streams.
    std::uint64_t GetVersion() const { return mVersion; }

private:
    void Touch() { mVersion = CVertexBuffer::NextVersion(); }

    static inline std::atomic<std::uint64_t> sBoundsChanges{0};

    // What a frame reads of every mesh data first: its version, counts, mode and box.
    std::uint64_t mVersion = CVertexBuffer::NextVersion();
    ERenderMode mRenderMode;
    int mVertexCapacity;
    int mVertexCount;
    int mIndexCapacity;
    int mIndexCount;
    CAABB3D mBoundingBox{Math::CVector3f(0.0f, 0.0f, 0.0f), Math::CVector3f(0.0f, 0.0f, 0.0f)};
    std::uint64_t mIndexVersion = CVertexBuffer::NextVersion();
    unsigned short* mIndices = nullptr;
    CStringIdHashMap<CVertexBuffer*> mVertexBuffers{5, true};
    AnimationSystemInternal::CSkeletonData* mSkeletonData = nullptr;
    // Skeleton data replaced by a later CreateSkeleton, still used by meshes made before it.
    CVector<AnimationSystemInternal::CSkeletonData*> mReplacedSkeletonData;
    SP<AnimationSystemInternal::CSpineSkeletonData> mSpineSkeletonData;
};
