#pragma once

#include "core/CAppTouch.h"

// One scripted finger: each call makes the touch record of the next report, with the previous
// position and the position where the touch began.
class CTouchScript
{
public:
    CAppTouch Next(int phase, float x, float y)
    {
        CAppTouch touch;
        touch.mId = 1;
        touch.mPhase = phase;
        if (phase == CAppTouch::EPhase_Began)
        {
            mStart = Math::CVector2f(x, y);
            mLast = mStart;
        }
        touch.mPosition = Math::CVector2f(x, y);
        touch.mPreviousPosition = mLast;
        touch.mStartPosition = mStart;
        mLast = touch.mPosition;
        return touch;
    }
    const Math::CVector2f& Last() const { return mLast; }

private:
    Math::CVector2f mStart{0, 0};
    Math::CVector2f mLast{0, 0};
};
