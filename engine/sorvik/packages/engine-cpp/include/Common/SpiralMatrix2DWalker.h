#pragma once

#include "core/CVector2i.h"

#include <cstdint>

namespace Engine::Common
{
// Visits every cell of a width x height matrix once, in a square spiral around a start cell: the
// start cell first, then legs of 1, 1, 2, 2, 3, 3, ... cells, turning after each leg and passing
// over positions outside the matrix. With y growing downward, a clockwise walk runs its legs right,
// down, left, up; an anticlockwise one right, up, left, down.
class SpiralMatrix2DWalker
{
public:
    void Init(const Math::CVector2i& size, bool clockwise);

    // The caller presets position to the start cell before the first call. Moves position to the
    // next cell of the spiral inside the matrix and answers true, or answers false once every cell
    // was visited.
    bool Next(Math::CVector2i& position);

private:
    int mRemaining = 0;
    std::uint16_t mStepsLeft = 1;
    std::uint16_t mLegLength = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mDx = 0;
    int mDy = 1;
    bool mTurnSense = false;
};
} // namespace Engine::Common
