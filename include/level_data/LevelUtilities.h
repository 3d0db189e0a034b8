#pragma once

#include "Common/Vector.h"
#include "datamodel/GameTypes.h"

namespace LevelUtilities
{
// Fills modes with one entry per level of the game, entry i holding the game mode of level i + 1
// from the level headers (a position without a header takes the first header's mode). The number of
// levels comes from the episode manager.
void GetLevelGameModes(Engine::Common::Vector<Game::DataModel::EGameModeType>& modes, int levelCount);
} // namespace LevelUtilities
