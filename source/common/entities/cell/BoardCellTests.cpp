/*
 * Answers questions about single board cells: whether a mystery egg prize or mud may go there,
 * whether the cell acts as a stopper, and which diamond colour it should get. The tests only read
 * the StrategyGrids they are given, and each checks the position against the board before it
 * indexes a grid.
 */
#include "entities/cell/BoardCellTests.h"

#include "datamodel/objects/LevelDefinition.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

using namespace Game::DataModel;

namespace BoardCellTests
{

bool CanPlaceMysteryEggPrize(EMysteryEggPrise prize, const StrategyGrids& grids, int column, int row)
{
    if (!Game::IsPosInsideBoard(column, row) || prize == PRISE_NONE)
    {
        return false;
    }
    const ECellData& cell = grids.cellData[column][row];
    if (!Game::DataModel::IsADiamond(cell.colour))
    {
        return false;
    }
    // Both -1 and POWERUP_NONE count as carrying no power-up, so a diamond with either value can
    // take the prize.
    return cell.powerUp == -1 || cell.powerUp == POWERUP_NONE;
}

bool CanCreateMud(const StrategyGrids& grids, const Pair& cell)
{
    if (!Game::IsPosInsideBoard(cell))
    {
        return false;
    }
    // Works as an allow list: a blocker type not named here, including one added later, refuses
    // mud.
    switch (grids.Static(cell).blockerType)
    {
    case BLOCKER_NONE:
    case BLOCKER_EARTH:
    case BLOCKER_MULTICLEAR_ROCK:
    case BLOCKER_MULTICLEAR_ROCK_CRACKED:
    case BLOCKER_LAVA_SOLID:
        break;
    default:
        return false;
    }
    const ECellData& item = grids.Cell(cell);
    if (item.gateType == GATE_TYPE_START)
    {
        return false;
    }
    return item.colour != DIAMOND_TOTEM && item.colour != DIAMOND_GOLD_TOTEM && item.colour != DIAMOND_MYSTERY_EGG;
}

bool IsAStopperBlocker(const StrategyGrids& grids, const Pair& cell)
{
    // A position outside the board counts as a stopper, unlike in the tests above, where it gives
    // false.
    if (!Game::IsPosInsideBoard(cell))
    {
        return true;
    }
    const int colour = grids.Cell(cell).colour;
    const int blocker = grids.Static(cell).blockerType;
    return colour == DIAMOND_TOTEM || colour == DIAMOND_GOLD_TOTEM || blocker == BLOCKER_BIG_ROCK_UNDESTROYABLE ||
           blocker == BLOCKER_EDGE_OPEN || blocker == BLOCKER_EDGE_CLOSED;
}

// Takes the room as row then column but the cell as column then row; all four are ints, so a
// swapped pair would compile unnoticed.
EDiamondColor GetRandomDiamondColor(int roomRow, int roomColumn, int cellColumn, int cellRow,
                                               ItemsRandomManager& generator)
{
    // The generator's level: the strategy's own when a strategy set the generator up.
    const BoardLevel& boardLevel = generator.GetBoardLevel();
    RoomParameters* room = boardLevel.Room(roomRow, roomColumn);
    if (room == nullptr)
    {
        return DIAMOND_NONE;
    }
    const DiamondColorRule* rule = boardLevel.Level()->GetRoomRules<DiamondColorRule>(roomRow, roomColumn, cellColumn);
    return generator.GetRandomDiamondColour(static_cast<unsigned int>(cellColumn), static_cast<unsigned int>(cellRow),
                                            *room, rule);
}

} // namespace BoardCellTests
