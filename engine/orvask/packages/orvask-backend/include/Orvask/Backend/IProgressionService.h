#pragma once

#include "Framework/IEntity.h"
#include "core/CString.h"
#include "morvane/CCoreUserId.h"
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
    // The level's definition as the game services hold it (its star thresholds in star order), or
    // null when the service has none.
    virtual const Tessun::CStarLevelDefinition* GetLevelDefinition(int level) const
    {
        (void)level;
        return nullptr;
    }
    // Records a finished level with its score; a better score replaces a worse one.
    virtual void UpdateLevel(int level, int score) = 0;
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

    // The rest has neutral defaults, for the stand-ins.
    virtual const CVector<Tessun::CStarLevel>& GetLevels()
    {
        static const CVector<Tessun::CStarLevel> none;
        return none;
    }
    virtual CVector<Tessun::CStarLevelDefinition> GetLevelDefinitions() const { return {}; }
    // The level's top list (GetTopList) goes to the requester.
    virtual void GetLevelToplist(int level, unsigned long requester)
    {
        (void)level;
        (void)requester;
    }
    virtual int ResolveStars(int level, int score)
    {
        (void)level;
        (void)score;
        return 0;
    }
    virtual void InvalidateLevelToplist(int level) { (void)level; }
    // Marks the stored levels as stale so that they are fetched again.
    virtual void InvalidateLevels() {}
    // Seconds since 1970 of the level's last top-list invalidation; 0 when never.
    virtual long long LastTimeInvalidatedTopList(int level)
    {
        (void)level;
        return 0;
    }
    virtual void WipeProgression() {}
    virtual void WipeProgression(Morvane::CCoreUserId user) { (void)user; }
    // A round of the level starts: its round id (the start in seconds since 1970; 0 from a service
    // that keeps no rounds).
    virtual long long TrackStartLevel(int level, long long value)
    {
        (void)level;
        (void)value;
        return 0;
    }
    virtual void TrackEndLevel(int level, int score, int outcome, const char* data)
    {
        (void)level;
        (void)score;
        (void)outcome;
        (void)data;
    }
    // A level finished with the score: stored, and LevelUnlocked when it opened the next level.
    virtual void UpdateLevelScore(int level, int score) { UpdateLevel(level, score); }
    virtual int GetLastStartLevelId() { return 0; }

    void TrackEndLevel(int level, int score, int ignored, int outcome, const char* data)
    {
        (void)ignored;
        TrackEndLevel(level, score, outcome, data);
    }
    void TrackStartLevel(int level, long long ignored, long long value)
    {
        (void)ignored;
        TrackStartLevel(level, value);
    }
    void GetLevelToplist(int level, const Engine::Framework::IEntity& requester)
    {
        GetLevelToplist(level, requester.GetId());
    }
    void GetUserProgression(int firstLevel, int lastLevel, const Engine::Framework::IEntity& requester)
    {
        GetUserProgression(firstLevel, lastLevel, requester.GetId());
    }
};
} // namespace Orvask::Backend
