/*
 * Works out where falling totems come to rest, records those places as gates, and opens a gate
 * once a totem's lower half stands on it. Initialise supplies the grids, CreateTotemGates scans
 * them for gates, and Solve then compares the current board with that list. The queries read only
 * the gates, so their answers stay the same after RemoveTotem clears the cells.
 */
#include "entities/gameboard_strategy/TotemManager.h"

#include "datamodel/GameTypes.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

using Game::DataModel::DIAMOND_GOLD_TOTEM;
using Game::DataModel::DIAMOND_NONE;
using Game::DataModel::DIAMOND_TOTEM;
using Game::Messages::CellItem::TotemGateData;

namespace
{
// What a falling totem comes to rest on.
bool StopsTotem(int blockerType)
{
    return blockerType == BLOCKER_BIG_ROCK_UNDESTROYABLE || blockerType == BLOCKER_BIG_ROCK_PASS_THROUGH ||
           blockerType == BLOCKER_EDGE_OPEN || blockerType == BLOCKER_EDGE_CLOSED;
}

} // namespace

void TotemManager::Initialise(StrategyGrids* grids)
{
    mGrids = grids;
    mGates.clear();
    mInitialised = true;
    mOpenedCount = 0;
}

void TotemManager::ResetPerLevel()
{
    mOpenedCount = 0;
    mGates.clear();
}

void TotemManager::CreateTotemGates()
{
    if (mGrids == nullptr)
    {
        return;
    }
    mGates.clear();
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        // A lower half above, still looking for what it will rest on.
        bool travelling = false;
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            ECellStaticData& ground = mGrids->cellStaticData[x][y];
            // Tested before the colour below, so a lower half is never stopped by the blocker of
            // its own cell; this also keeps y - 1 on the board. A lower half at row 3 with a
            // stopper at row 6 gets its gate at row 5.
            if (travelling && StopsTotem(ground.blockerType))
            {
                mGates.push_back(TotemGateData{x, y - 1, false});
                ground.totemStopper = 1;
                travelling = false;
            }
            if (mGrids->cellData[x][y].colour == DIAMOND_GOLD_TOTEM)
            {
                travelling = true;
            }
        }
        // Nothing stopped the fall, so the gate is in the bottom row and no cell is flagged as a
        // stopper.
        if (travelling)
        {
            mGates.push_back(TotemGateData{x, Game::kBoardSize - 1, false});
        }
    }
}

void TotemManager::Solve()
{
    if (mGrids == nullptr || mGates.empty())
    {
        return;
    }
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (mGrids->cellData[x][y].colour != DIAMOND_GOLD_TOTEM)
            {
                continue;
            }
            for (TotemGateData& gate : mGates)
            {
                // An opened gate is skipped, so repeated calls count it once.
                if (gate.column == x && gate.row == y && !gate.opened)
                {
                    gate.opened = true;
                    ++mOpenedCount;
                }
            }
        }
    }
}

// With no gates this returns true.
bool TotemManager::AreAllGatesOpenend() const
{
    for (const TotemGateData& gate : mGates)
    {
        if (!gate.opened)
        {
            return false;
        }
    }
    return true;
}

int TotemManager::GetGatesOpened() const
{
    int opened = 0;
    for (const TotemGateData& gate : mGates)
    {
        opened += gate.opened ? 1 : 0;
    }
    return opened;
}

bool TotemManager::IsTotemCollected(Pair cell) const
{
    for (const TotemGateData& gate : mGates)
    {
        // The cell is the totem's upper half, while gates are matched to the lower half one row
        // down: cell row 4 needs an opened gate at row 5.
        if (gate.opened && gate.column == cell.x && gate.row == cell.y + 1)
        {
            return true;
        }
    }
    return false;
}

void TotemManager::RemoveTotem(const Pair& cell)
{
    // Both halves must lie on the board: an upper half in the bottom row has no lower half.
    if (mGrids == nullptr || !Game::IsPosInsideBoard(cell) || !Game::IsPosInsideBoard(cell.x, cell.y + 1))
    {
        return;
    }
    ECellData& upper = mGrids->cellData[cell.x][cell.y];
    ECellData& lower = mGrids->cellData[cell.x][cell.y + 1];
    // Checked before any write, so either both halves are cleared or neither is.
    if (upper.colour != DIAMOND_TOTEM || lower.colour != DIAMOND_GOLD_TOTEM)
    {
        return;
    }
    upper.colour = DIAMOND_NONE;
    lower.colour = DIAMOND_NONE;
    upper.ClearBigItem();
    lower.ClearBigItem();
}
