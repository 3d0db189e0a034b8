#include "core/CAnimation.h"

#include <cmath>
#include <new>

namespace
{
// Sweeps reported one by one in a single update; whole passes beyond this are skipped at once, so
// a huge step cannot stall the frame (or loop for ever where subtracting the length no longer
// changes a large float).
constexpr int kMaxReportedWraps = 64;

// Whole lengths taken off t >= length (length above 0): at most loopsLeft of them when that is above
// 0 (counting it down), none on the last pass (loopsLeft 0), any number for endless loops.
double WrapOff(double t, double length, int& loopsLeft)
{
    if (loopsLeft > 0)
    {
        double passes = std::floor(t / length);
        if (passes > loopsLeft)
        {
            passes = loopsLeft;
        }
        loopsLeft -= static_cast<int>(passes);
        return t - passes * length;
    }
    if (loopsLeft == 0)
    {
        return t;
    }
    return std::fmod(t, length);
}
} // namespace

CAnimation::~CAnimation()
{
    delete mListeners;
}

CAnimation::CAnimation(const CAnimation& other)
    : mTime(other.mTime), mDelay(other.mDelay), mSpeed(other.mSpeed), mLength(other.mLength),
      mState(other.mState), mReverse(other.mReverse), mLoopCount(other.mLoopCount),
      mLoopsLeft(other.mLoopsLeft),
      mListeners(other.mListeners != nullptr ? new (std::nothrow)
                                                   CVector<IAnimationListener*>(*other.mListeners)
                                             : nullptr),
      mJustFinished(other.mJustFinished)
{
}

CAnimation& CAnimation::operator=(const CAnimation& other)
{
    if (this != &other)
    {
        CVector<IAnimationListener*>* listeners =
            other.mListeners != nullptr ? new (std::nothrow) CVector<IAnimationListener*>(*other.mListeners)
                                        : nullptr;
        delete mListeners;
        mListeners = listeners;
        mTime = other.mTime;
        mDelay = other.mDelay;
        mSpeed = other.mSpeed;
        mLength = other.mLength;
        mState = other.mState;
        mReverse = other.mReverse;
        mLoopCount = other.mLoopCount;
        mLoopsLeft = other.mLoopsLeft;
        mJustFinished = other.mJustFinished;
    }
    return *this;
}

void CAnimation::Start(float startTime, float delay)
{
    if (mLength <= 0.0f)
    {
        mTime = 0.0f;
        mState = EState_Stopped;
        return;
    }
    if (mState == EState_Stopped)
    {
        if (startTime == 0.0f && mReverse)
        {
            startTime = mLength;
        }
        mLoopsLeft = mLoopCount;
        mTime = startTime;
        mDelay = delay;
    }
    mState = mDelay > 0.0f ? EState_Waiting : EState_Playing;
    mJustFinished = false;
}

void CAnimation::SetTime(float t)
{
    if (!(mLength > 0.0f) || std::isnan(t))
    {
        // Without a (positive) length the only position is 0.
        mTime = 0.0f;
        return;
    }
    if (mLoopCount != 0 && t >= mLength)
    {
        t = static_cast<float>(WrapOff(t, mLength, mLoopsLeft));
    }
    mTime = t < 0.0f ? 0.0f : (t > mLength ? mLength : t);
}

void CAnimation::Pause()
{
    if (mState == EState_Playing || mState == EState_Waiting)
    {
        mState = EState_Paused;
    }
}

void CAnimation::Stop()
{
    mState = EState_Stopped;
    mTime = 0.0f;
    mJustFinished = false;
}

void CAnimation::AddListener(IAnimationListener* listener)
{
    if (listener == nullptr)
    {
        return;
    }
    if (mListeners == nullptr)
    {
        mListeners = new (std::nothrow) CVector<IAnimationListener*>();
        if (mListeners == nullptr)
        {
            return;
        }
    }
    if (mListeners->Find(listener) < 0)
    {
        mListeners->PushBack(listener);
    }
}

void CAnimation::RemoveListener(IAnimationListener* listener)
{
    if (mListeners != nullptr)
    {
        mListeners->RemoveAt(mListeners->Find(listener));
    }
}

void CAnimation::Report(float from, float to) const
{
    if (mListeners != nullptr)
    {
        for (IAnimationListener* listener : *mListeners)
        {
            listener->Animated(from, to);
        }
    }
}

float CAnimation::Advance(float step)
{
    float from = mTime;
    float next = mTime + step;
    int wraps = 0;
    while (LoopsRemain() && next >= mLength)
    {
        if (mLoopsLeft > 0)
        {
            --mLoopsLeft;
        }
        Report(from, mLength);
        from = 0.0f;
        next -= mLength;
        if (++wraps == kMaxReportedWraps && next >= mLength)
        {
            next = static_cast<float>(WrapOff(next, mLength, mLoopsLeft));
        }
    }
    // The wraps stop with the last loop: the rest of the step belongs to the last play.
    if (!LoopsRemain() && next >= mLength)
    {
        mState = EState_Stopped;
        Report(from, mLength);
        mJustFinished = true;
        return mLength;
    }
    Report(from, next);
    return next;
}

float CAnimation::AdvanceReverse(float step)
{
    float from = mTime;
    float next = mTime - step;
    int wraps = 0;
    while (LoopsRemain() && next < 0.0f)
    {
        if (mLoopsLeft > 0)
        {
            --mLoopsLeft;
        }
        Report(from, 0.0f);
        from = mLength;
        next += mLength;
        if (++wraps == kMaxReportedWraps && next < 0.0f)
        {
            // The same as forward, on the distance below 0; the loop then makes the last wrap.
            next = static_cast<float>(-WrapOff(-static_cast<double>(next), mLength, mLoopsLeft));
        }
    }
    if (!LoopsRemain() && next <= 0.0f)
    {
        mState = EState_Stopped;
        Report(from, 0.0f);
        mJustFinished = true;
        return 0.0f;
    }
    Report(from, next);
    return next;
}

bool CAnimation::Update(float elapsed)
{
    if (mJustFinished)
    {
        mJustFinished = false;
        return true;
    }
    if (mListeners != nullptr)
    {
        for (IAnimationListener* listener : *mListeners)
        {
            listener->UpdateAnimation();
        }
    }
    if (mState == EState_Waiting)
    {
        mDelay -= elapsed;
        if (mDelay <= 0.0f)
        {
            mState = EState_Playing;
        }
        return false;
    }
    if (mState != EState_Playing)
    {
        return false;
    }
    if (mLength <= 0.0f)
    {
        mTime = 0.0f;
        if (mLoopsLeft >= 0)
        {
            mState = EState_Stopped;
        }
        return true;
    }

    float step = elapsed * mSpeed;
    if (!std::isfinite(step))
    {
        step = 0.0f; // a broken frame time must not poison the position
    }
    const float next = mReverse ? AdvanceReverse(step) : Advance(step);
    if (next != mTime)
    {
        mTime = next;
        return true;
    }
    return false;
}
