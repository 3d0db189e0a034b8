#pragma once

#include "core/CMatrix4f.h"
#include "core/CVector.h"

namespace AnimationSystemInternal
{
// The sampled local matrices of a bone animation, frame by frame: the matrix of bone b at frame f
// is at index f x bones + b.
class CBoneAnimationData
{
public:
    // Room for frames x bones identity matrices; counts below 0 count as 0, and when memory runs out
    // every count is 0.
    CBoneAnimationData(int frames, int framesPerSecond, int bones);

    int GetFramesPerSecond() const { return mFramesPerSecond; }
    int GetFrameCount() const { return mFrameCount; }
    int GetBoneCount() const { return mBoneCount; }
    CVector<Math::CMatrix4f>& GetMatrices() { return mMatrices; }
    const CVector<Math::CMatrix4f>& GetMatrices() const { return mMatrices; }
    // Null for a frame or bone out of range.
    const Math::CMatrix4f* GetMatrix(int frame, int bone) const;

private:
    int mFramesPerSecond;
    int mFrameCount;
    int mBoneCount;
    CVector<Math::CMatrix4f> mMatrices;
};
} // namespace AnimationSystemInternal
