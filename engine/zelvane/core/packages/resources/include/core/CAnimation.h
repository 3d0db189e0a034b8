#pragma once

#include "core/CVector.h"
#include "core/IAnimationListener.h"

// A clock over [0, length] that plays forward or in reverse, after an optional delay, once, a number
// of extra times or for ever, and reports every sweep to its listeners.
class CAnimation
{
public:
    enum EState
    {
        EState_Playing = 0,
        EState_Paused = 1,
        EState_Stopped = 2,
        EState_Waiting = 3
    };

    // Time 0, no delay, speed 1, length 0, stopped, forward, endless loops, no listeners.
    CAnimation() = default;
    ~CAnimation();
    // Copies share the listeners (which are not owned) but not the list.
    CAnimation(const CAnimation& other);
    CAnimation& operator=(const CAnimation& other);

    // A stopped clock starts from start (0 on a reversed clock means the end) after delay; a playing
    // or waiting one keeps its position and only looks at the delay it still has. A clock without
    // length stops at 0.
    void Start(float startTime, float delay);

    // Moves the clock to t: whole lengths beyond the end are wrapped off (counting loops down, and
    // not past the last loop), then t is clamped to [0, length].
    void SetTime(float t);
    // A playing or waiting clock holds its position until it is started again.
    void Pause();
    // Stops the clock at 0.
    void Stop();

    // Advances the clock by elapsed x speed; true when its position changed (or it just finished).
    bool Update(float elapsed);

    // The listener list is created on the first addition; a listener is added once.
    void AddListener(IAnimationListener* listener);
    void RemoveListener(IAnimationListener* listener);

    void SetLength(float length) { mLength = length; }
    void SetSpeed(float speed) { mSpeed = speed; }
    void SetReverse(bool reverse) { mReverse = reverse; }
    // -1 repeats for ever, 0 plays once, n plays n extra times.
    void SetLoopCount(int loopCount) { mLoopCount = loopCount; }

    float GetTime() const { return mTime; }
    float GetDelay() const { return mDelay; }
    float GetSpeed() const { return mSpeed; }
    float GetLength() const { return mLength; }
    EState GetState() const { return mState; }
    bool IsReverse() const { return mReverse; }
    int GetLoopCount() const { return mLoopCount; }
    int GetLoopsLeft() const { return mLoopsLeft; }
    bool IsJustFinished() const { return mJustFinished; }
    bool IsPlaying() const { return mState == EState_Playing; }
    bool IsStopped() const { return mState == EState_Stopped; }
    const CVector<IAnimationListener*>* GetListeners() const { return mListeners; }

private:
    void Report(float from, float to) const;
    bool LoopsRemain() const { return mLoopsLeft > 0 || mLoopsLeft == -1; }
    float Advance(float step);
    float AdvanceReverse(float step);

    float mTime = 0.0f;
    float mDelay = 0.0f;
    float mSpeed = 1.0f;
    float mLength = 0.0f;
    EState mState = EState_Stopped;
    bool mReverse = false;
    int mLoopCount = -1;
    int mLoopsLeft = -1;
    CVector<IAnimationListener*>* mListeners = nullptr;
    bool mJustFinished = false;
};
