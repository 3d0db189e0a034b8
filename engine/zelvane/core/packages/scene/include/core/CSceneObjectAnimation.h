#pragma once

#include "core/CAnimation.h"
#include "core/CString.h"
#include "core/CStringId.h"

#include <atomic>

class CSceneObjectAnimationData;
class CSceneObjectAnimations;

// One playing instance of a clip on a node: a clock with its own weight, layer, fade, start
// offsets and loop count. Owned by the animation system; dead once its node's component is gone.
class CSceneObjectAnimation
{
public:
    // Over a clip the system owns.
    CSceneObjectAnimation(const CStringId& name, const CStringId& clipId, CSceneObjectAnimationData* clip,
                          const CStringId& tag, const char* userData);
    // Over a clip of its own (deleted with the instance).
    CSceneObjectAnimation(const CStringId& name, CSceneObjectAnimationData* ownClip, const CStringId& tag,
                          const char* userData);
    // A bone or Spine clip: the clock's length comes from its frames or its Spine animation.
    CSceneObjectAnimation(const CStringId& name, const CStringId& tag, const char* userData,
                          CSceneObjectAnimationData* clip, bool interpolateFrames);
    ~CSceneObjectAnimation();

    CSceneObjectAnimation(const CSceneObjectAnimation&) = delete;
    CSceneObjectAnimation& operator=(const CSceneObjectAnimation&) = delete;

    // Fully in, from the start position (plus its random share) after the start delay (plus its
    // random share). A paused clock resumes where it was.
    void Start();
    // Starts a stopped clock as Start does (the fade stays) and fades at rate per second.
    void StartFade(float rate);
    // Out at once; the clock stops at 0.
    void Stop();
    // Advances the clock and the fade.
    void Update(float dt);
    void SetTime(float time) { mAnimation.SetTime(time); }
    // Bone frames of a bone clip, else 0.
    int GetNumFrames() const;
    bool IsBoneAnimation() const;
    bool IsSpineAnimation() const;
    // Deletes the own clip.
    void ClearRuntimeAnimationData();
    // Forgets the shared clip (the system deleted it); the clock keeps its length.
    void ClearSharedAnimationData() { mClip = nullptr; }

    // The clip played: the own one when there is one, else the shared one.
    CSceneObjectAnimationData* GetAnimationData() const { return mOwnClip != nullptr ? mOwnClip : mClip; }
    CSceneObjectAnimationData* GetSharedAnimationData() const { return mClip; }
    const CStringId& GetAnimationDataId() const { return mClipId; }

    const CStringId& GetName() const { return mName; }
    const CStringId& GetTag() const { return mTag; }
    const CString& GetUserData() const { return mUserData; }
    CAnimation& GetAnimation() { return mAnimation; }
    const CAnimation& GetAnimation() const { return mAnimation; }
    int GetLayer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }
    float GetWeight() const { return mWeight; }
    void SetWeight(float weight) { mWeight = weight; }
    float GetFade() const { return mFade; }
    void SetFade(float fade) { mFade = fade; }
    float GetFadeSpeed() const { return mFadeSpeed; }
    void SetFadeSpeed(float speed) { mFadeSpeed = speed; }
    float GetStartTime() const { return mStartTime; }
    void SetStartTime(float time) { mStartTime = time; }
    float GetStartTimeRandomOffset() const { return mStartTimeRandomOffset; }
    void SetStartTimeRandomOffset(float offset) { mStartTimeRandomOffset = offset; }
    float GetStartDelay() const { return mStartDelay; }
    void SetStartDelay(float delay) { mStartDelay = delay; }
    float GetStartDelayRandomOffset() const { return mStartDelayRandomOffset; }
    void SetStartDelayRandomOffset(float offset) { mStartDelayRandomOffset = offset; }
    float GetPreviousTime() const { return mPreviousTime; }
    bool IsDead() const { return mDead; }
    void SetDead()
    {
        if (!mDead)
        {
            mDead = true;
            sDeaths.fetch_add(1, std::memory_order_relaxed);
        }
    }
    // How many instances have died in the process so far: a cleanup with nothing new to find
    // need not look at the instances.
    static unsigned int GetDeathCount() { return sDeaths.load(std::memory_order_relaxed); }
    CSceneObjectAnimations* GetOwner() const { return mOwner; }
    void SetOwner(CSceneObjectAnimations* owner) { mOwner = owner; }
    bool GetInterpolateFrames() const { return mInterpolateFrames; }
    // An update by a finite step would change nothing: the clock is stopped or paused with no finish
    // still to report, the fade is settled inside [0, 1] and the previous time is the current one.
    // (Only the clock's listeners would be told that an update began.)
    bool IsIdle() const
    {
        const CAnimation::EState state = mAnimation.GetState();
        return (state == CAnimation::EState_Stopped || state == CAnimation::EState_Paused) &&
               !mAnimation.IsJustFinished() && mFadeSpeed == 0.0f && mFade >= 0.0f && mFade <= 1.0f &&
               mPreviousTime == mAnimation.GetTime();
    }
    // Playing or waiting.
    bool IsActive() const
    {
        return mAnimation.GetState() == CAnimation::EState_Playing ||
               mAnimation.GetState() == CAnimation::EState_Waiting;
    }

private:
    CStringId mName;
    CStringId mTag;
    CString mUserData;
    CAnimation mAnimation;
    int mLayer = 0;
    float mWeight = 1.0f;
    float mFade = 0.0f;
    float mFadeSpeed = 0.0f;
    float mStartTime = 0.0f;
    float mStartTimeRandomOffset = 0.0f;
    float mStartDelay = 0.0f;
    float mStartDelayRandomOffset = 0.0f;
    float mPreviousTime = 0.0f;
    bool mDead = false;
    static inline std::atomic<unsigned int> sDeaths{0};
    CSceneObjectAnimationData* mClip = nullptr;
    CStringId mClipId;
    CSceneObjectAnimationData* mOwnClip = nullptr;
    CSceneObjectAnimations* mOwner = nullptr;
    bool mInterpolateFrames = false;
};
