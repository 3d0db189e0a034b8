#pragma once

#include "core/CVector2f.h"

namespace Engine::Input
{
// One tracked touch, copied into messages and lists.
struct TouchData
{
    enum EPhase : int
    {
        EPhase_Began = 0,
        EPhase_Moved = 1, // the platform's moved and stationary
        EPhase_Ended = 2,
        EPhase_Cancelled = 3
    };

    int id = -1; // the platform's identity of the touch, stable for its life
    int phase = EPhase_Ended;
    Math::CVector2f position;         // screen pixels
    Math::CVector2f previousPosition; // before the latest update; the position when it began
    Math::CVector2f startPosition;
};
} // namespace Engine::Input
