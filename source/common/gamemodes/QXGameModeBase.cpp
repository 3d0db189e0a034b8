/*
 * Picks the game mode object that fits a level's mode type, and gives modes without collectables
 * empty defaults for finding and collecting what is missing.
 */
#include "gamemodes/QXGameModeBase.h"

#include "gamemodes/QXGameModeCollect.h"
#include "gamemodes/QXGameModeRescue.h"
#include "gamemodes/QXGameModeScore.h"
#include "gamemodes/QXGameModeTotem.h"

#include <new>

// The caller owns the returned object. nullptr comes back both for a type that has no mode here
// and, through std::nothrow, when memory runs out.
QXGameModeBase* QXGameModeBase::CreateGameMode(Game::DataModel::EGameModeType type)
{
    switch (type)
    {
    case Game::DataModel::GAMEMODE_SCORE:
        return new (std::nothrow) QXGameModeScore();
    case Game::DataModel::GAMEMODE_COLLECT:
        return new (std::nothrow) QXGameModeCollect();
    case Game::DataModel::GAMEMODE_RESCUE:
        return new (std::nothrow) QXGameModeRescue();
    case Game::DataModel::GAMEMODE_TOTEM:
        return new (std::nothrow) QXGameModeTotem();
    default:
        return nullptr;
    }
}

void QXGameModeBase::CollectMissingItems(const StrategyGrids&, unsigned int&, unsigned int,
                                         const Game::Messages::SetupGameRules&) const
{
}

void QXGameModeBase::FindMissingCollectables(const StrategyGrids&, Engine::Common::Vector<Pair>&,
                                             const Game::Messages::SetupGameRules&) const
{
}
