#pragma once

#include <string>

// Episodes: the groups of levels along the level map. Levels 1 to 10 are episode 1, then 15 levels
// an episode up to level 70, then 20 levels an episode.
namespace Episode
{
class IManager
{
public:
    virtual ~IManager() = default;
    // Once per frame.
    virtual void Update() = 0;
    // The number of playable levels.
    virtual int GetNumLevels() const = 0;
    virtual bool IsNewEpisodeAvailable() const = 0;
};

// The last episode the player has unlocked, as stored on the device.
class IPersistence
{
public:
    virtual ~IPersistence() = default;
    virtual int GetLastUnlockedEpisode() const = 0;
};

// The stored last unlocked episode in a folder, never below the default episode. Nothing stores a
// later episode yet (the backend unlocks episodes), so it answers the default.
class Persistence final : public IPersistence
{
public:
    Persistence(const char* directory, int defaultEpisode)
        : mDirectory(directory != nullptr ? directory : ""), mLastUnlocked(defaultEpisode)
    {
    }
    int GetLastUnlockedEpisode() const override { return mLastUnlocked; }
    const std::string& GetDirectory() const { return mDirectory; }

private:
    std::string mDirectory;
    int mLastUnlocked;
};

namespace Utils
{
// A level below 1 counts as 1.
int GetEpisodeFromLevel(int level);
// An episode below 1 counts as 1.
int GetLastLevelFromEpisode(int episode);
// The last level of episode id + 2 (episode 3 for ids of 0 or below).
int GetLevelFromCollaborationId(int id);
// The last level of the level's episode, or of episode 3 for the levels of episodes 1 to 3.
int GetNearestLockedLevelCloseToLevel(int level);
// Levels of episodes 1 to 3 (up to 40) have a header.
bool HasLevelAHeader(int level);
} // namespace Utils
} // namespace Episode
