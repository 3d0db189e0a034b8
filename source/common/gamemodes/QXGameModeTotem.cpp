/*
 * Plays a totem level by the collecting mode's win rules, except that a reached door is accepted
 * however few objects are collected, and missing items are credited without drawing a bonus.
 */
#include "gamemodes/QXGameModeTotem.h"

#include "entities/gameboard_strategy/StrategyGrids.h"
#include "messagesdefinitions/LevelFlowMessages.h"

// The default of 1 makes a loss with a single object missing count as close.
QXGameModeTotem::QXGameModeTotem() : QXGameModeCollect(Game::DataModel::GAMEMODE_TOTEM, "so_close_totem", 1)
{
}

int QXGameModeTotem::DoorReached(const SGameState&, Game::DataModel::EGateLocalization, unsigned int,
                                 const Game::DataModel::DoorParameters&) const
{
    return Game::Messages::END_CHECK_DOOR_REACHED;
}

void QXGameModeTotem::CollectMissingItems(const StrategyGrids&, unsigned int& collected, unsigned int count,
                                          const Game::Messages::SetupGameRules&) const
{
    collected += count;
}

void QXGameModeTotem::FindMissingCollectables(const StrategyGrids& grids, Engine::Common::Vector<Pair>& cells,
                                              const Game::Messages::SetupGameRules&) const
{
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // Lists a cell at most once; toy boxes add nothing here.
            if (grids.cellStaticData[x][y].hasCollectable != 0)
            {
                cells.push_back(Pair{x, y});
            }
        }
    }
}
