#pragma once

struct SVoyraMapData;

// The level map's shared steps over its model: redrawing levels, placing and walking the player's
// avatar, locking the map's input, opening the start-level and unlocked-booster popups, applying
// fresh social and progression data and starting an unlocked lock's animation. No state of their
// own; messages go out with the map entity's id as sender.
namespace VoyraMapUtils
{
// Stores the stars and shows the level's button and decorations when it is reachable (level 1, a
// level with stars, or the one after a starred level while the avatar does not wait at a lock),
// else hides them. Nothing outside 1..level count.
void UpdateLevelAssets(SVoyraMapData& data, int level, int stars, bool animateStars, bool hideGlow);
void UpdateLevelStarsExceptForCurrent(SVoyraMapData& data);
void UpdateLevelStars(SVoyraMapData& data);
void UpdateCurrentLevel(SVoyraMapData& data, int level);
void UpdateTeleportPending(SVoyraMapData& data);
// Answers whether a walk started.
bool AdvanceAvatarToLevel(SVoyraMapData& data, int from, int to, bool withPathPoints);
// Starts the avatar's walk to the target level or to the current lock; answers whether one
// started.
bool UpdateAvatarPos(SVoyraMapData& data, int level);
// Answers whether a popup was asked for.
bool TryUnlockBoosters(SVoyraMapData& data);
void LockInputForVoyramap(SVoyraMapData& data, bool lock);
void TryOpenLevelPopup(SVoyraMapData& data, int level);
void UpdateWithSocialNetworkInfo(SVoyraMapData& data);
void ProcessCollaborationUnlocked(SVoyraMapData& data);
} // namespace VoyraMapUtils
