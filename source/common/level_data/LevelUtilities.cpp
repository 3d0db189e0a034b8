/*
 * Fills a list with the game mode of each level, indexed from 0.
 */
#include "level_data/LevelUtilities.h"

#include "datamodel/DataModelManager.h"

namespace LevelUtilities
{
void GetLevelGameModes(Engine::Common::Vector<Game::DataModel::EGameModeType>& modes, int levelCount)
{
    // A negative count gives an empty list instead of wrapping to a huge size.
    const size_t count = levelCount > 0 ? static_cast<size_t>(levelCount) : 0;
    modes.resize(count, Game::DataModel::GAMEMODE_NONE);
    const Game::DataModel::DataModelManager* manager = Game::DataModel::DataModelManager::Get();
    for (size_t i = 0; i < count; ++i)
    {
        // Without a manager the list keeps its length.
        modes[i] = manager != nullptr ? manager->GetLevelHeader(static_cast<int>(i)).mGameMode.mType
                                      : Game::DataModel::GAMEMODE_NONE;
    }
}
} // namespace LevelUtilities
