#pragma once

// The typed first parameters the scene director puts before a popup's own parameters.

namespace Swipe
{
// The banner that slides over the board.
enum ESwipeType : int
{
    SWIPE_START_LEVEL = 0,
    SWIPE_LEVEL_WON = 1,
};
} // namespace Swipe
