#pragma once

#include "core/EPlatform.h"

#include <string>

namespace BrantisBackend::Provider
{
class IServerSettingsProvider;
}
namespace Morvane
{
class ITimeProvider;
}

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

// The last episode the player has unlocked, as stored on the device. It never goes down.
class IPersistence
{
public:
    virtual ~IPersistence() = default;
    virtual void SetLastUnlockedEpisode(int episode) = 0;
    virtual int GetLastUnlockedEpisode() const = 0;
};

// "episode-manager.dat" in the home folder: {"version":1,"lastUnlockedEpisode":n}. A stored
// episode below the default does not count; a file that cannot be read leaves the default, and
// its bytes are kept beside it as "episode-manager.dat.damaged" before the next save replaces it.
class Persistence final : public IPersistence
{
public:
    static constexpr const char* kFileName = "episode-manager.dat";

    // homeDirectory ends with a separator. A path of more than 511 characters is refused (logged):
    // nothing is then read or written.
    Persistence(const char* homeDirectory, int defaultEpisode);

    // Keeps and saves an episode above the stored one; anything else changes nothing.
    void SetLastUnlockedEpisode(int episode) override;
    int GetLastUnlockedEpisode() const override { return mLastUnlocked; }
    const std::string& GetPath() const { return mPath; }

private:
    void Save() const;

    std::string mPath;
    int mLastUnlocked;
};

// Opens one more episode when the backend's server setting says so. The number of levels and the
// new-episode flag are fixed at construction: a raised episode is stored and takes effect at the
// next start.
class Manager final : public IManager
{
public:
    static constexpr long long kCheckIntervalSeconds = 1800;
    static constexpr int kRefreshAttempts = 3;

    // The game passes its platform and the allowed episodes 18 and 19.
    Manager(IPersistence& persistence, BrantisBackend::Provider::IServerSettingsProvider& settings,
            const Morvane::ITimeProvider& time, EPlatform platform, int firstAllowed, int lastAllowed);

    void Update() override;
    int GetNumLevels() const override { return mNumLevels; }
    bool IsNewEpisodeAvailable() const override { return mNewEpisodeAvailable; }

private:
    void ReadSetting();

    IPersistence& mPersistence;
    BrantisBackend::Provider::IServerSettingsProvider& mSettings;
    const Morvane::ITimeProvider& mTime;
    EPlatform mPlatform;
    int mFirstAllowed;
    int mLastAllowed;
    long long mLastCheckTime = 0;
    int mRefreshAttemptsLeft = kRefreshAttempts;
    int mNumLevels;
    bool mNewEpisodeAvailable;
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
