#include "Common/SpiralMatrix2DWalker.h"

namespace Engine::Common
{
// The walk moves by (dx, -dy) and turns after each leg. The first leg (length 0) only turns, so it
// sets the first real direction: from (0, dy0) a turn with the sense set gives (-dy0, 0) and one
// without it (dy0, 0), so the start dy0 is chosen to make both walks start to the right. Without the
// sense set, right (1, 0) turns to (0, -1), which moves y + 1: down on screen, the clockwise walk.
void SpiralMatrix2DWalker::Init(const Math::CVector2i& size, bool clockwise)
{
    mWidth = size.x > 0 ? size.x : 0;
    mHeight = size.y > 0 ? size.y : 0;
    mRemaining = mWidth * mHeight;
    mStepsLeft = 1;
    mLegLength = 0;
    mTurnSense = !clockwise;
    mDx = 0;
    mDy = clockwise ? 1 : -1;
}

bool SpiralMatrix2DWalker::Next(Math::CVector2i& position)
{
    if (mRemaining <= 0)
    {
        return false;
    }
    for (;;)
    {
        --mStepsLeft;
        if (mLegLength != 0)
        {
            position.x += mDx;
            position.y -= mDy;
        }
        if (mStepsLeft == 0)
        {
            const int dx = mDx;
            const int dy = mDy;
            if (mTurnSense)
            {
                mDx = -dy;
                mDy = dx;
            }
            else
            {
                mDx = dy;
                mDy = -dx;
            }
            if (mDy == 0)
            {
                ++mLegLength;
            }
            mStepsLeft = mLegLength;
        }
        if (position.x >= 0 && position.x < mWidth && position.y >= 0 && position.y < mHeight)
        {
            break;
        }
    }
    --mRemaining;
    return true;
}
} // namespace Engine::Common
