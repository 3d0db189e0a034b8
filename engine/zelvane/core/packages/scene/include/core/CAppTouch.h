#pragma once

#include "core/CVector2f.h"

// One touch as the host reports it; the buttons read the id, the phase and the position.
struct CAppTouch
{
    enum EPhase : int
    {
        EPhase_Began = 0,
        EPhase_Moved = 1,
        EPhase_Ended = 2
    };

    int mId = -1;
    int mPhase = EPhase_Began; // other values are ignored by the buttons
    Math::CVector2f mPosition{0.0f, 0.0f}; // screen pixels, origin at the top left
    // Where the touch was at its previous report and where it began (the account screens' widgets
    // read both).
    Math::CVector2f mPreviousPosition{0.0f, 0.0f};
    Math::CVector2f mStartPosition{0.0f, 0.0f};
};
