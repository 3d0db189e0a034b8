#pragma once

#include "core/CAABB3D.h"
#include "core/CAlignedNew.h"
#include "core/CMeshData.h"
#include "core/CStringIdHashMap.h"
#include "core/SP.h"

namespace AnimationSystemInternal
{
class CSkeleton;
}
class CMeshBufferObjects;
class CSkin;
class CSpineSkeleton;

// One drawable: a shared CMeshData plus what belongs to this instance: its own streams (which hide
// the mesh data's streams of the same name), a skeleton pose with its skin for a skinned mesh data,
// or a Spine skeleton for mesh data carrying Spine skeleton data, and an optional bounding-box
// override.
// Made with new, each starts at a multiple of 32 bytes, so the fields a frame reads share a cache line.
class CMesh : public CAlignedNew<32>
{
public:
    // Over mesh data with a skeleton of at least one bone the mesh gets a pose and a skin whose
    // outputs are its own "Positions" (3 floats) when skinPositions is set and "Normals" (3 floats)
    // when skinNormals is set; both outputs start dirty. Over mesh data with Spine skeleton data (and
    // no bone skeleton) the mesh gets a Spine skeleton of its own, with everything marked changed.
    explicit CMesh(const SP<CMeshData>& meshData, bool skinPositions = false, bool skinNormals = false);
    ~CMesh();

    CMesh(const CMesh&) = delete;
    CMesh& operator=(const CMesh&) = delete;

    // A new stream of this mesh sized to the mesh data's vertex capacity; null when the mesh already
    // has its own stream of that name or has no mesh data.
    CVertexBuffer* AddVertexBuffer(const CStringId& name, CVertexBuffer::EDataType type,
                                   CVertexBuffer::EContentType content, unsigned char components,
                                   bool normalised);
    // The mesh's own stream of that name, else the mesh data's, else null.
    CVertexBuffer* GetVertexBuffer(const CStringId& name) const;
    // Changes with every change of the mesh's own streams (added, dropped, enabled or disabled, a
    // writable view of their data handed out) and when the mesh data is replaced; the mesh data has
    // a version of its own. Unique over the process like the versions of the streams.
    std::uint64_t GetVersion() const { return mVersion; }
    // The mesh's own streams; null until the first one is added.
    const CStringIdHashMap<CVertexBuffer*>* GetOwnVertexBuffers() const { return mVertexBuffers; }

    // The override if set, else the mesh data's box; null without mesh data.
    const CAABB3D* GetBoundingBox() const;
    // Copies the box into the override, or removes the override for null.
    void SetOverrideBoundingBox(const CAABB3D* box);

    // Lets the pose recompute its matrices if it changed; then both skin outputs are dirty. True
    // when it recomputed.
    bool UpdateBoneMatrices();
    // Rewrites the dirty skin outputs (normals only when asked) from the mesh data's bind streams.
    void UpdateSkin(bool withNormals);
    // Puts the pose back to the skeleton's bind pose, or the Spine skeleton to its setup pose.
    void SetBindPose();
    // When the Spine skeleton reports changes, rewrites the mesh data's streams from it and
    // recomputes the bounding box. Each Spine mesh needs mesh data of its own.
    void UpdateSpineSkin();

    const SP<CMeshData>& GetMeshData() const { return mMeshData; }
    // Replaces the mesh data of a mesh without a skeleton pose or Spine skeleton (false, nothing
    // changed, for one with them); the mesh's own streams, sized for the old data, are dropped.
    bool SetMeshData(const SP<CMeshData>& meshData);
    AnimationSystemInternal::CSkeleton* GetSkeleton() const { return mSkeleton; }
    CSkin* GetSkin() const { return mSkin; }
    CSpineSkeleton* GetSpineSkeleton() const { return mSpineSkeleton; }

    // From now on the mesh keeps a copy of its vertices and indices in GL buffer objects, which the
    // renderer draws from; whoever rewrites the mesh then marks the copy changed. Returns the copy
    // (the one made before on later calls), or null when out of memory.
    CMeshBufferObjects* EnableBufferObjects();
    // The copy in GL buffer objects; null for a mesh drawn from client memory.
    CMeshBufferObjects* GetBufferObjects() const { return mBufferObjects; }

private:
    void DeleteOwnVertexBuffers();

    // What a frame reads of every mesh first: its version, mesh data and box override.
    std::uint64_t mVersion = CVertexBuffer::NextVersion();
    SP<CMeshData> mMeshData;
    CAABB3D* mOverrideBoundingBox = nullptr;
    CStringIdHashMap<CVertexBuffer*>* mVertexBuffers = nullptr;
    AnimationSystemInternal::CSkeleton* mSkeleton = nullptr;
    CSpineSkeleton* mSpineSkeleton = nullptr;
    CSkin* mSkin = nullptr;
    CMeshBufferObjects* mBufferObjects = nullptr;
};
