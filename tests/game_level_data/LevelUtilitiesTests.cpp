/*
 * Loads three level headers into an injected DataModelManager and checks the list of game modes
 * LevelUtilities builds from them, including an unreadable mode, levels beyond the last header and
 * a vector that is already filled.
 */
#include "datamodel/DataModelManager.h"
#include "level_data/LevelUtilities.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game::DataModel;
using Engine::Common::Singleton;

TEST(LevelUtilitiesTest, GameModesOfEveryLevelFromTheHeaders)
{
    ASSERT_TRUE(Singleton<DataModelManager*>::Inject(new DataModelManager()));
    DataModelManager& manager = *DataModelManager::Get();
    manager.LoadAllLevelHeaders(
        R"({"levelHeaders": [{"id": 1, "levelHeader": {"gameData": {"type": "totem", "objectRequirements": 2}}},
                             {"id": 2, "levelHeader": {"gameData": {"type": "race", "objectRequirements": 1}}},
                             {"id": 3, "levelHeader": {"gameData": {"type": "collect", "objectRequirements": 4}}}]})");

    Engine::Common::Vector<EGameModeType> modes;
    LevelUtilities::GetLevelGameModes(modes, 5);
    // Level 2 has no readable mode; levels 4 and 5 have no header and take the first header's.
    EXPECT_EQ(modes, (Engine::Common::Vector<EGameModeType>{GAMEMODE_TOTEM, GAMEMODE_NONE, GAMEMODE_COLLECT,
                                                            GAMEMODE_TOTEM, GAMEMODE_TOTEM}));

    // Nine old entries go in and two levels are asked for. Exactly two entries must come back, so
    // the call replaces the content instead of appending to it.
    modes.assign(9, GAMEMODE_SCORE);
    LevelUtilities::GetLevelGameModes(modes, 2);
    EXPECT_EQ(modes, (Engine::Common::Vector<EGameModeType>{GAMEMODE_TOTEM, GAMEMODE_NONE}));
    // The singleton outlives the test body, so it is removed here to leave none behind for later
    // tests.
    Singleton<DataModelManager*>::DestroySingleton();
}
} // namespace
