#pragma once

#include "core/ITimeOutListener.h"

// A one-shot countdown stepped by frame deltas. It fires once when the counted time reaches the
// duration and then stops; Start resumes counting without clearing the time already counted.
class CTimeOut
{
public:
    // The listener is not owned and may be null.
    CTimeOut(float duration, ITimeOutListener* listener);

    void Start();
    // Clears the counted time and stops.
    void Stop();
    // Adds dt while running. Returns true while still running afterwards; false when stopped or
    // when this update fired (the listener is told first; a Start from inside OnTimeOut is undone).
    bool Update(float dt);

    bool IsRunning() const { return mRunning; }
    float GetElapsed() const { return mElapsed; }
    float GetDuration() const { return mDuration; }

private:
    float mElapsed = 0.0f;
    float mDuration;
    bool mRunning = false;
    ITimeOutListener* mListener;
};
