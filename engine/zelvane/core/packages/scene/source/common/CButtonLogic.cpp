/*
 * Tracks which touch holds a button and whether the button is up, pressed or disabled. Down takes
 * a touch id, Move follows that touch on and off the button, and Up lets it go, returning true
 * when it ends over a visible, enabled button. An mTouchId of -1 means that no touch is held.
 */
#include "core/CButtonLogic.h"

bool CButtonLogic::Down(bool hit, int touchId)
{
    if (!mVisible || mState == EState_Disabled || !hit)
    {
        return false;
    }
    // An argument of -1 matches whichever touch holds the button: with touch 2 held, Down(true, 3)
    // is refused and Down(true, -1) is accepted.
    if (mTouchId == -1 && mState != EState_Pressed)
    {
        mTouchId = touchId;
    }
    else if (touchId != mTouchId && touchId != -1)
    {
        return false;
    }
    mState = EState_Pressed;
    return true;
}

bool CButtonLogic::Move(bool hit, int touchId)
{
    if (!mVisible)
    {
        return false;
    }
    if (mCaptureOnEnter && hit && mState != EState_Disabled && mTouchId == -1)
    {
        mTouchId = touchId;
    }
    if (touchId != mTouchId)
    {
        return false;
    }
    if (hit)
    {
        if (mState == EState_Disabled)
        {
            return false;
        }
        if (mState == EState_Up)
        {
            mState = EState_Pressed;
        }
        return true;
    }
    if (mState != EState_Up)
    {
        mState = EState_Up;
    }
    if (mReleaseOnLeave)
    {
        // Once dropped, the touch cannot press the button by sliding back, unless mCaptureOnEnter
        // takes it anew.
        mTouchId = -1;
        return false;
    }
    return true;
}

bool CButtonLogic::Up(bool hit, int touchId)
{
    if (touchId != mTouchId && touchId != -1)
    {
        return false;
    }
    mTouchId = -1;
    if (mVisible && mState != EState_Disabled)
    {
        mState = EState_Up;
        return hit;
    }
    return false;
}

void CButtonLogic::SetEnabled(bool enabled)
{
    if (enabled)
    {
        if (mState == EState_Disabled)
        {
            mState = EState_Up;
            mTouchId = -1;
        }
        return;
    }
    mState = EState_Disabled;
    mTouchId = -1;
}

void CButtonLogic::SetVisible(bool visible)
{
    if (!visible)
    {
        mTouchId = -1;
        if (mVisible && mState == EState_Pressed)
        {
            mState = EState_Up;
        }
    }
    mVisible = visible;
}
