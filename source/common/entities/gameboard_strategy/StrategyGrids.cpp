/*
 * Returns each board cell, both its changing and its static data, to its reset state.
 */
#include "entities/gameboard_strategy/StrategyGrids.h"

void StrategyGrids::Reset()
{
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            cellData[x][y].Reset();
            cellStaticData[x][y].Reset();
        }
    }
}
