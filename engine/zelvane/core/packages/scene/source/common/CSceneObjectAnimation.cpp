/*
 * Plays one instance of an animation clip on a clock, together with a fade level that Update moves
 * between 0 and 1. The clip is either shared, and left alone here, or owned by the instance and
 * deleted with it. Start, StartFade and Stop set clock and fade together, and Update advances both
 * by the same dt.
 */
#include "core/CSceneObjectAnimation.h"

#include "core/CBoneAnimationData.h"
#include "core/CRand.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSpineSkeletonData.h"

CSceneObjectAnimation::CSceneObjectAnimation(const CStringId& name, const CStringId& clipId,
                                             CSceneObjectAnimationData* clip, const CStringId& tag,
                                             const char* userData)
    : mName(name), mTag(tag), mUserData(userData != nullptr ? userData : ""), mClip(clip), mClipId(clipId)
{
    mAnimation.SetLength(clip != nullptr ? clip->GetLength() : 0.0f);
}

// Takes ownership of ownClip, which ClearRuntimeAnimationData deletes; a clip passed to the other
// constructors is not deleted here. Null gives a length of 0.
CSceneObjectAnimation::CSceneObjectAnimation(const CStringId& name, CSceneObjectAnimationData* ownClip,
                                             const CStringId& tag, const char* userData)
    : mName(name), mTag(tag), mUserData(userData != nullptr ? userData : ""), mOwnClip(ownClip)
{
    mAnimation.SetLength(ownClip != nullptr ? ownClip->GetLength() : 0.0f);
}

CSceneObjectAnimation::CSceneObjectAnimation(const CStringId& name, const CStringId& tag,
                                             const char* userData, CSceneObjectAnimationData* clip,
                                             bool interpolateFrames)
    : mName(name), mTag(tag), mUserData(userData != nullptr ? userData : ""), mClip(clip),
      mInterpolateFrames(interpolateFrames)
{
    float length = 0.0f;
    if (clip != nullptr && !clip->mBoneAnimation.IsNull())
    {
        const AnimationSystemInternal::CBoneAnimationData& bones = *clip->mBoneAnimation;
        // The length counts the gaps between frames, not the frames: 31 frames at 30 per second
        // last 30 / 30 = 1 second. A single frame or a zero rate keeps length 0 and avoids the
        // division.
        if (bones.GetFramesPerSecond() > 0 && bones.GetFrameCount() > 1)
        {
            length = static_cast<float>(bones.GetFrameCount() - 1) /
                     static_cast<float>(bones.GetFramesPerSecond());
        }
    }
    else if (clip != nullptr && !clip->mSpineAnimation.IsNull())
    {
        length = clip->mSpineAnimation->GetLength();
    }
    mAnimation.SetLength(length);
}

CSceneObjectAnimation::~CSceneObjectAnimation()
{
    ClearRuntimeAnimationData();
}

void CSceneObjectAnimation::Start()
{
    mFade = 1.0f;
    mFadeSpeed = 0.0f;
    // Only a clip with random offsets draws, and from the effects' generator.
    const float r1 = mStartTimeRandomOffset != 0.0f ? CRand::EffectFloat() : 0.0f;
    const float r2 = mStartDelayRandomOffset != 0.0f ? CRand::EffectFloat() : 0.0f;
    mAnimation.Start(mStartTime + r1 * mStartTimeRandomOffset, mStartDelay + r2 * mStartDelayRandomOffset);
    mPreviousTime = mAnimation.GetTime();
}

void CSceneObjectAnimation::StartFade(float rate)
{
    if (mAnimation.IsStopped())
    {
        // Start sets the fade to 1 and its speed to 0, so the old level is put back and the rate
        // is set last. Otherwise a fade-in after Stop would begin at full strength.
        const float fade = mFade;
        Start();
        mFade = fade;
    }
    mFadeSpeed = rate;
}

void CSceneObjectAnimation::Stop()
{
    mFade = 0.0f;
    mFadeSpeed = 0.0f;
    mAnimation.Stop();
}

void CSceneObjectAnimation::Update(float dt)
{
    // Read before the clock moves, so that previous and current time together describe this step.
    mPreviousTime = mAnimation.GetTime();
    mAnimation.Update(dt);
    mFade += dt * mFadeSpeed;
    if (mFade > 1.0f)
    {
        mFade = 1.0f;
        mFadeSpeed = 0.0f;
    }
    else if (mFade < 0.0f)
    {
        // Faded out: the instance stops where a new start begins. A fade that lands exactly on 0
        // plays on (unseen) until the update that takes it below.
        mFade = 0.0f;
        mFadeSpeed = 0.0f;
        mAnimation.Stop();
    }
}

int CSceneObjectAnimation::GetNumFrames() const
{
    const CSceneObjectAnimationData* clip = GetAnimationData();
    return clip != nullptr && !clip->mBoneAnimation.IsNull() ? clip->mBoneAnimation->GetFrameCount() : 0;
}

// Looks only at the shared clip, as IsSpineAnimation does, so an instance that owns its clip
// answers false to both.
bool CSceneObjectAnimation::IsBoneAnimation() const
{
    return mClip != nullptr && !mClip->mBoneAnimation.IsNull();
}

bool CSceneObjectAnimation::IsSpineAnimation() const
{
    return mClip != nullptr && !mClip->mSpineAnimation.IsNull();
}

void CSceneObjectAnimation::ClearRuntimeAnimationData()
{
    delete mOwnClip;
    mOwnClip = nullptr;
}
