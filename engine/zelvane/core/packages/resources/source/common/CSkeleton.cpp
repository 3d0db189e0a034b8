#include "core/CSkeleton.h"
#include "core/CSkeletonData.h"

namespace AnimationSystemInternal
{
CSkeletonData::CSkeletonData(int bones, CVertexBuffer* weights, CVertexBuffer* indices)
    : mWeights(weights), mIndices(indices)
{
    if (bones < 0)
    {
        bones = 0;
    }
    Math::CMatrix4f identity;
    identity.Identity();
    if (mParents.Resize(bones) && mNames.Resize(bones) && mBindPose.Resize(bones) &&
        mInverseBind.Resize(bones))
    {
        mNumBones = bones;
        for (int i = 0; i < bones; ++i)
        {
            mParents[i] = -1;
            mBindPose[i] = identity;
            mInverseBind[i] = identity;
        }
    }
}

bool CSkeletonData::SetBone(int index, const Math::CMatrix4f& bindPose, const Math::CMatrix4f& inverseBind,
                            int parent, const CStringId& name)
{
    if (index < 0 || index >= mNumBones || parent < -1 || parent >= index)
    {
        return false;
    }
    mBindPose[index] = bindPose;
    mInverseBind[index] = inverseBind;
    mParents[index] = parent;
    mNames[index] = name;
    return true;
}

void CSkeletonData::UpdateFinalMatrices(CVector<Math::CMatrix4f>& matrices) const
{
    const int count = matrices.GetSize() < mNumBones ? matrices.GetSize() : mNumBones;
    for (int i = 0; i < count; ++i)
    {
        const int parent = mParents[i];
        if (parent >= 0)
        {
            Math::CMatrix4f::Multiply(matrices[i], matrices[parent], matrices[i]);
        }
    }
}

void CSkeletonData::UpdateBoneMatrices(const CVector<Math::CMatrix4f>& finalMatrices,
                                       CVector<Math::CMatrix4f>& skinning) const
{
    if (!skinning.Resize(mNumBones))
    {
        return;
    }
    const int count = finalMatrices.GetSize() < mNumBones ? finalMatrices.GetSize() : mNumBones;
    for (int i = 0; i < count; ++i)
    {
        Math::CMatrix4f::Multiply(mInverseBind[i], finalMatrices[i], skinning[i]);
    }
}

CSkeleton::CSkeleton(const CSkeletonData& data) : mData(&data), mPose(data.GetBindPose())
{
    Compute();
}

void CSkeleton::SetPose(const CVector<Math::CMatrix4f>& localMatrices)
{
    const int count = localMatrices.GetSize() < mPose.GetSize() ? localMatrices.GetSize() : mPose.GetSize();
    for (int i = 0; i < count; ++i)
    {
        mPose[i] = localMatrices[i];
    }
    mPoseChanged = true;
}

bool CSkeleton::UpdateBoneMatrices()
{
    if (!mPoseChanged)
    {
        return false;
    }
    Compute();
    return true;
}

void CSkeleton::Compute()
{
    mData->UpdateFinalMatrices(mPose);
    mData->UpdateBoneMatrices(mPose, mSkinning);
    mPoseChanged = false;
}
} // namespace AnimationSystemInternal
