/*
 * Converts between levels and episodes: episode 1 has 10 levels, episodes 2 to 5 have 15 each and
 * later ones 20.
 */
#include "backend/Episode.h"

#include <algorithm>

namespace Episode::Utils
{
int GetEpisodeFromLevel(int level)
{
    level = std::max(level, 1);
    if (level <= 10)
    {
        return 1;
    }
    if (level <= 70)
    {
        // Level 25 gives 14 / 15 + 2 = 2, level 26 gives 15 / 15 + 2 = 3.
        return (level - 11) / 15 + 2;
    }
    return (level - 71) / 20 + 6;
}

int GetLastLevelFromEpisode(int episode)
{
    episode = std::max(episode, 1);
    return episode < 6 ? 15 * episode - 5 : 20 * episode - 30;
}

// Id 1 gives episode 3 and so level 40; ids of 0 or less give the same.
int GetLevelFromCollaborationId(int id)
{
    return GetLastLevelFromEpisode(id > 0 ? id + 2 : 3);
}

int GetNearestLockedLevelCloseToLevel(int level)
{
    return GetLastLevelFromEpisode(std::max(GetEpisodeFromLevel(level), 3));
}

bool HasLevelAHeader(int level)
{
    return level <= GetLastLevelFromEpisode(3);
}
} // namespace Episode::Utils
