#pragma once

#include "core/CSkeletonData.h"

namespace AnimationSystemInternal
{
// One pose of a skeleton (one per mesh instance) and the skinning matrices made from it.
class CSkeleton
{
public:
    // Starts in the bind pose with its matrices computed.
    explicit CSkeleton(const CSkeletonData& data);

    // Takes the local matrices (one per bone; extra ones are ignored, missing ones keep their
    // matrix) and marks the pose changed.
    void SetPose(const CVector<Math::CMatrix4f>& localMatrices);
    // Back to the bind pose (marked changed).
    void SetBindPose() { SetPose(mData->GetBindPose()); }

    // Recomputes the world and skinning matrices if the pose changed; true when it did.
    bool UpdateBoneMatrices();

    bool IsPoseChanged() const { return mPoseChanged; }
    const CSkeletonData* GetData() const { return mData; }
    const CVector<Math::CMatrix4f>& GetPose() const { return mPose; }
    const CVector<Math::CMatrix4f>& GetSkinningMatrices() const { return mSkinning; }

private:
    void Compute();

    const CSkeletonData* mData;
    CVector<Math::CMatrix4f> mPose;
    CVector<Math::CMatrix4f> mSkinning;
    bool mPoseChanged = false;
};
} // namespace AnimationSystemInternal
