#pragma once

#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"

namespace Game::DataModel
{
class RoomParameters;
class LevelDefinition;
} // namespace Game::DataModel

class RecorderManager;

// Decides what a new item is: its colour, power-up, mystery egg and frozen layer, by the room and
// column rules of the current level, from the process-wide C library generator. While the
// recorder plays, the recorded board answers instead; otherwise every drawn colour is recorded.
class ItemsRandomManager
{
public:
    // Keeps the recorder (not owned) and seeds the generator with the time in seconds. The room is
    // not used.
    void Initialize(const Pair& room, RecorderManager* recorder);
    bool IsInitialized() const { return mInitialized; }

    Game::DataModel::EDiamondColor GetRandomDiamondColour(unsigned int column, unsigned int row,
                                                          Game::DataModel::RoomParameters& room,
                                                          const Game::DataModel::DiamondColorRule* rule);
    // By the column's rule chain.
    Game::DataModel::EPowerUpType GetRandomPowerUp(unsigned int column, unsigned int row, int roomRow, int roomColumn);
    // By the room's rule chain, for a generated room; the recorder is not asked.
    Game::DataModel::EPowerUpType GetRandomPowerUp(int roomRow, int roomColumn);
    // By the column's chain, or the room's when wholeRoom is set; none means no egg.
    Game::DataModel::EMysteryEggPrise GetRandomMysteryEgg(unsigned int column, unsigned int row, int roomRow,
                                                          int roomColumn, bool wholeRoom);
    bool GetRandomFrozenJewel(unsigned int column, unsigned int row, int roomRow, int roomColumn);

private:
    bool IsPlaying() const;
    // The room at (roomRow, roomColumn) of the current level when it exists and is no treasure room.
    static const Game::DataModel::LevelDefinition* LevelForDraws(int roomRow, int roomColumn);

    RecorderManager* mRecorder = nullptr;
    bool mInitialized = false;
};
