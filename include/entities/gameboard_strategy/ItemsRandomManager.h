#pragma once

#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"
#include "entities/gameboard_strategy/BoardLevel.h"

namespace Game::DataModel
{
class RoomParameters;
class LevelDefinition;
} // namespace Game::DataModel

namespace Game::Messages
{
struct SetupGameRules;
namespace GameBoard
{
struct InitializeBoard;
}
} // namespace Game::Messages

class RecorderManager;
struct StrategyGrids;
struct ECellData;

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
    // The level the draws and the generation read (not owned); the model's current level until set.
    void SetBoardLevel(const BoardLevel* level) { mBoardLevel = level != nullptr ? level : &BoardLevel::ModelLevel(); }
    const BoardLevel& GetBoardLevel() const { return *mBoardLevel; }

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

    // Room board generation: turns the predefined board of the room named by the rules into the
    // grids (items, power-ups, mystery eggs, frozen jewels, ground and blockers, treasures and
    // buried collectables, gates at the doors) and fills the board's 81 cell records and its gate
    // list. A room the current level does not have leaves grids and board as they were.
    void GenerateGameBoard(const Game::Messages::SetupGameRules& rules, StrategyGrids& grids,
                           Game::Messages::GameBoard::InitializeBoard& board);
    // One cell by the room's predefined board; the colour rule decides a colour left to chance.
    void GenerateGameBoardElementPredefined(int column, int row, StrategyGrids& grids,
                                            Game::DataModel::RoomParameters& room,
                                            const Game::DataModel::DiamondColorRule* rule);
    // The ground and blocker of one cell by its ground code; codes outside the table leave earth.
    static void GenerateGameBoardGround(int column, int row, StrategyGrids& grids,
                                        const Game::DataModel::RoomParameters& room);
    // A start gate at the door of the entry side, an exit gate at every other door but a top one.
    void GenerateGates(const Game::Messages::SetupGameRules& rules, StrategyGrids& grids,
                       Game::Messages::GameBoard::InitializeBoard& board, Game::DataModel::RoomParameters& room);
    void CreateStartGate(unsigned int column, unsigned int row, Game::DataModel::EGateLocalization side,
                         Game::Messages::GameBoard::InitializeBoard& board, StrategyGrids& grids,
                         Game::DataModel::RoomParameters& room, const Game::DataModel::DiamondColorRule* rule);
    void CreateExitGate(unsigned int column, unsigned int row, Game::DataModel::EGateLocalization side,
                        Game::Messages::GameBoard::InitializeBoard& board, StrategyGrids& grids,
                        Game::DataModel::RoomParameters& room);
    // The start gate: the first cell with gateType 0 along the top row (side top), then the left
    // column (left), the bottom row (bottom) and the right column (right), each from index 0 up;
    // a corner reports the first side searched that holds it. False, the outputs untouched, when
    // the room has none.
    static bool GetStartGate(const StrategyGrids& grids, unsigned int& column, unsigned int& row,
                             Game::DataModel::EGateLocalization& side);
    // The board's 81 cell records from the grids, column by column, each column row 0 to 8; the
    // lower half of a totem (colour 6) is sent as none, so the view draws a totem from its upper
    // cell alone.
    static void FillBoardCells(const StrategyGrids& grids, Game::Messages::GameBoard::InitializeBoard& board);
    // Appends the gate of the cell at (column, row) to the board's gate list.
    static void AppendGate(Game::Messages::GameBoard::InitializeBoard& board, const ECellData& cell,
                           unsigned int column, unsigned int row);

private:
    bool IsPlaying() const;
    // The room at (roomRow, roomColumn) of the current level when it exists and is no treasure room.
    const Game::DataModel::LevelDefinition* LevelForDraws(int roomRow, int roomColumn) const;
    // The colour lock of the room's door on a side; false when the level has no such door or the
    // lock has no colour.
    bool FindColourLock(int roomRow, int roomColumn, Game::DataModel::EGateLocalization side,
                        Game::DataModel::DoorColorLockedBlocker& lock) const;

    RecorderManager* mRecorder = nullptr;
    const BoardLevel* mBoardLevel = &BoardLevel::ModelLevel();
    bool mInitialized = false;
};
