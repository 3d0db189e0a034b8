#pragma once

#include "core/CMatrix4f.h"
#include "core/CStringId.h"
#include "core/CVector.h"

class CVertexBuffer;

namespace AnimationSystemInternal
{
// The bones of a skinned mesh: parents (a parent always comes before its children), names, bind
// pose (local matrices) and inverse bind matrices, and the mesh's bone streams (not owned).
class CSkeletonData
{
public:
    // bones bones, all roots with identity matrices. weights may be null (one influence per vertex).
    CSkeletonData(int bones, CVertexBuffer* weights, CVertexBuffer* indices);

    // False (nothing changed) for an index out of range or a parent that is neither -1 nor an
    // earlier bone.
    bool SetBone(int index, const Math::CMatrix4f& bindPose, const Math::CMatrix4f& inverseBind, int parent,
                 const CStringId& name);

    // Local matrices into world matrices, in place: m[i] = m[i] x m[parent] in bone order.
    void UpdateFinalMatrices(CVector<Math::CMatrix4f>& matrices) const;
    // skinning[i] = inverse bind[i] x final[i]; skinning is sized to the bone count.
    void UpdateBoneMatrices(const CVector<Math::CMatrix4f>& finalMatrices,
                            CVector<Math::CMatrix4f>& skinning) const;

    int GetNumBones() const { return mNumBones; }
    int GetParent(int index) const { return mParents[index]; }
    const CStringId& GetBoneName(int index) const { return mNames[index]; }
    const CVector<Math::CMatrix4f>& GetBindPose() const { return mBindPose; }
    const CVector<Math::CMatrix4f>& GetInverseBindMatrices() const { return mInverseBind; }
    const CVertexBuffer* GetBoneWeights() const { return mWeights; }
    const CVertexBuffer* GetBoneIndices() const { return mIndices; }

private:
    int mNumBones = 0;
    CVector<int> mParents;
    CVector<CStringId> mNames;
    CVector<Math::CMatrix4f> mBindPose;
    CVector<Math::CMatrix4f> mInverseBind;
    CVertexBuffer* mWeights;
    CVertexBuffer* mIndices;
};
} // namespace AnimationSystemInternal
