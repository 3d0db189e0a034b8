/*
 * Holds one matrix per bone and frame in a single array, frame after frame, all starting as
 * identity.
 */
#include "core/CBoneAnimationData.h"

namespace AnimationSystemInternal
{
CBoneAnimationData::CBoneAnimationData(int frames, int framesPerSecond, int bones)
    : mFramesPerSecond(framesPerSecond), mFrameCount(frames > 0 ? frames : 0),
      mBoneCount(bones > 0 ? bones : 0)
{
    const long long count = static_cast<long long>(mFrameCount) * mBoneCount;
    Math::CMatrix4f identity;
    identity.Identity();
    // The 64-bit count cannot wrap. On failure both counts become zero, so GetMatrix returns null
    // for every index.
    if (count > 0x7FFFFFFF || !mMatrices.Resize(static_cast<int>(count)))
    {
        mFrameCount = 0;
        mBoneCount = 0;
        return;
    }
    for (Math::CMatrix4f& matrix : mMatrices)
    {
        matrix = identity;
    }
}

const Math::CMatrix4f* CBoneAnimationData::GetMatrix(int frame, int bone) const
{
    if (frame < 0 || frame >= mFrameCount || bone < 0 || bone >= mBoneCount)
    {
        return nullptr;
    }
    // With 20 bones, bone 3 of frame 2 is element 43.
    return &mMatrices[frame * mBoneCount + bone];
}
} // namespace AnimationSystemInternal
