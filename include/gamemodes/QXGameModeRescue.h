#pragma once

#include "gamemodes/QXGameModeCollect.h"

// Free the rescue objects by flooding them.
class QXGameModeRescue : public QXGameModeCollect
{
public:
    QXGameModeRescue();

    // Adds count; the rules engine floods and frees the listed rescue objects itself.
    void CollectMissingItems(const StrategyGrids& grids, unsigned int& collected, unsigned int count,
                             const Game::Messages::SetupGameRules& rules) const override;
    // Every rescue object.
    void FindMissingCollectables(const StrategyGrids& grids, Engine::Common::Vector<Pair>& cells,
                                 const Game::Messages::SetupGameRules& rules) const override;
};
