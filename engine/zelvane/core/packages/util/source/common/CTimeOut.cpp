/*
 * Adds up time while running and calls the listener once the duration is reached. Update returns
 * true only while the wait goes on.
 */
#include "core/CTimeOut.h"

CTimeOut::CTimeOut(float duration, ITimeOutListener* listener) : mDuration(duration), mListener(listener) {}

void CTimeOut::Start()
{
    // mElapsed is left alone, so a Start during a run does not lengthen the wait.
    mRunning = true;
}

void CTimeOut::Stop()
{
    mElapsed = 0.0f;
    mRunning = false;
}

bool CTimeOut::Update(float dt)
{
    if (!mRunning)
    {
        return false;
    }
    mElapsed += dt;
    if (mElapsed < mDuration)
    {
        return true;
    }
    if (mListener != nullptr)
    {
        mListener->OnTimeOut();
    }
    mElapsed = 0.0f;
    mRunning = false;
    return false;
}
