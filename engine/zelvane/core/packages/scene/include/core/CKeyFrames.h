#pragma once

#include "core/CTween.h"
#include "core/CVector.h"

// How a track continues past its keys; every track of the engine clamps.
enum EKeyFramesRepeatType : int
{
    EKeyFramesRepeatType_Clamp = 0
};

// A key-frame track: keys sorted by time, each with the tween that shapes the segment after it.
// Interpolator::Interpolate(from, to, f) blends two values; without keys the default value is given.
template <typename T, typename Time, typename Interpolator> class CKeyFrames
{
public:
    struct SKeyFrame
    {
        CTween::Curve mTween;
        CTween::EEaseMode mEaseMode;
        Time mTime;
        T mValue;
    };

    explicit CKeyFrames(const T& defaultValue = T()) : mDefaultValue(defaultValue) {}

    // A key at exactly the time of an existing one replaces that key's value only (its tween and
    // ease stay); otherwise the key goes before the first key with a later time. A null tween or an
    // ease below 0 takes the track's default.
    void AddKeyFrame(Time time, const T& value, CTween::Curve tween = nullptr, int ease = -1)
    {
        // Keys usually come in time order: the place is found by bisection, not by a walk.
        const int index = UpperBound(time);
        if (index > 0 && mKeys[index - 1].mTime == time && !mAllowSameTime)
        {
            mKeys[index - 1].mValue = value;
            return;
        }
        const SKeyFrame key{tween != nullptr ? tween : mDefaultTween,
                            ease >= 0 && ease <= CTween::EaseInOut ? static_cast<CTween::EEaseMode>(ease)
                                                                   : mDefaultEaseMode,
                            time, value};
        mKeys.Insert(index, key);
    }

    // from: the last key with time <= t (0 before every key); to: the first key with time >= t (the
    // last key after every key). False without keys.
    bool GetKeyFrames(Time t, int& from, int& to) const
    {
        const int count = mKeys.GetSize();
        if (count == 0)
        {
            return false;
        }
        const int above = UpperBound(t);
        from = above > 0 ? above - 1 : 0;
        to = above > 0 && mKeys[above - 1].mTime == t ? above - 1 : (above < count ? above : count - 1);
        return true;
    }

    T GetValue(Time t) const
    {
        int from = 0;
        int to = 0;
        if (!GetKeyFrames(t, from, to))
        {
            return mDefaultValue;
        }
        const SKeyFrame& a = mKeys[from];
        const SKeyFrame& b = mKeys[to];
        if (from == to || !(b.mTime > a.mTime))
        {
            return from == to ? a.mValue : b.mValue;
        }
        const float f = static_cast<float>((t - a.mTime) / (b.mTime - a.mTime));
        return Interpolator::Interpolate(a.mValue, b.mValue, CTween::Tween(f, a.mTween, a.mEaseMode));
    }

    // The key in force at t: the last one whose time is <= t, the first one before all; null
    // without keys.
    const SKeyFrame* GetStepKey(Time t) const
    {
        int from = 0;
        int to = 0;
        return GetKeyFrames(t, from, to) ? &mKeys[from] : nullptr;
    }

    // The time of the last key, 0 without keys.
    Time GetLength() const { return mKeys.IsEmpty() ? Time() : mKeys.Back().mTime; }

    // Every key time divided by the factor (a factor that is not above 0 or not finite is ignored).
    void ScaleTimes(Time divisor)
    {
        if (!(divisor > Time()) || divisor != divisor || divisor - divisor != Time())
        {
            return;
        }
        for (SKeyFrame& key : mKeys)
        {
            key.mTime /= divisor;
        }
    }

    void Clear() { mKeys.Clear(); }
    bool IsEmpty() const { return mKeys.IsEmpty(); }
    int GetNumKeys() const { return mKeys.GetSize(); }
    const SKeyFrame& GetKey(int index) const { return mKeys[index]; }
    const T& GetDefaultValue() const { return mDefaultValue; }
    EKeyFramesRepeatType GetRepeatType() const { return mRepeatType; }

private:
    // The index of the first key with a time above t (the key count when there is none).
    int UpperBound(Time t) const
    {
        int low = 0;
        int high = mKeys.GetSize();
        while (low < high)
        {
            const int middle = low + (high - low) / 2;
            if (mKeys[middle].mTime <= t)
            {
                low = middle + 1;
            }
            else
            {
                high = middle;
            }
        }
        return low;
    }

    CTween::Curve mDefaultTween = &CTweenFunctions::Linear;
    T mDefaultValue;
    EKeyFramesRepeatType mRepeatType = EKeyFramesRepeatType_Clamp;
    CTween::EEaseMode mDefaultEaseMode = CTween::EaseIn;
    CVector<SKeyFrame> mKeys;
    bool mAllowSameTime = false;
};
