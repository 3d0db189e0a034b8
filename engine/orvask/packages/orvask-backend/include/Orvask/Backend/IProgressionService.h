#pragma once

#include "tessun/starlevel/StarLevelManager.h"

namespace Orvask::Backend
{
// The player's level progression. The running game's service sits in the engine's singleton slot of
// IProgressionService*; when the slot is empty callers skip their step.
class IProgressionService
{
public:
    virtual ~IProgressionService() = default;
    // The stored record of a level, or null when the service has none.
    virtual const Tessun::CStarLevel* GetLevel(int level) const
    {
        (void)level;
        return nullptr;
    }
    // Records a finished level with its score; a better score replaces a worse one.
    virtual void UpdateLevel(int level, int score) = 0;
    // The stars a score earns on a level; without the level's star scores, the stars stored for it.
    virtual int ResolveStars(int level, int score) const
    {
        (void)score;
        const Tessun::CStarLevel* record = GetLevel(level);
        return record != nullptr ? record->stars : 0;
    }
    // Forgets the whole progression of that player (a debug step).
    virtual void WipeProgression(long long coreUserId) { (void)coreUserId; }
    // The first level not yet completed, counting from 1.
    virtual int GetCurrentLevel() = 0;
    // Seconds since 1970 of the last level start the backend was told of; 0 when none.
    virtual long long GetLastStartLevelTimestamp() = 0;
    // Asks for the friends' levels between the two levels; the answer (GetUserProgression) goes to
    // the requester entity. A service without friends answers nothing.
    virtual void GetUserProgression(int firstLevel, int lastLevel, unsigned long requester)
    {
        (void)firstLevel;
        (void)lastLevel;
        (void)requester;
    }
};
} // namespace Orvask::Backend
