/*
 * Plays a rescue level by the collecting mode's win rules, but takes cells with a rescue object
 * blocker as the missing items and credits collected ones without drawing a bonus.
 */
#include "gamemodes/QXGameModeRescue.h"

#include "entities/blockers/BlockerBase.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

QXGameModeRescue::QXGameModeRescue() : QXGameModeCollect(Game::DataModel::GAMEMODE_RESCUE, "so_close_rescue", 0)
{
}

void QXGameModeRescue::CollectMissingItems(const StrategyGrids&, unsigned int& collected, unsigned int count,
                                           const Game::Messages::SetupGameRules&) const
{
    collected += count;
}

void QXGameModeRescue::FindMissingCollectables(const StrategyGrids& grids, Engine::Common::Vector<Pair>& cells,
                                               const Game::Messages::SetupGameRules&) const
{
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // Goes by the blocker type alone, so a cell is listed at most once.
            if (grids.cellStaticData[x][y].blockerType == BLOCKER_RESCUE_OBJECT)
            {
                cells.push_back(Pair{x, y});
            }
        }
    }
}
