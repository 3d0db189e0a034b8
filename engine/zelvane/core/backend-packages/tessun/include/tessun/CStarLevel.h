#pragma once

namespace Tessun
{
// One level of the player's star progression: its best score and stars (0 to 3), whether it is
// still locked, and when it was unlocked (seconds since 1970, 0 when not yet).
struct CStarLevel
{
    int levelId = 0;
    int score = 0;
    int stars = 0;
    bool locked = true;
    long long unlockTime = 0;
};
} // namespace Tessun
