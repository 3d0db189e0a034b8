#pragma once

#include "gamemodes/QXGameModeCollect.h"

// Bring the totems down to their gates. A reached door always leaves the room.
class QXGameModeTotem : public QXGameModeCollect
{
public:
    QXGameModeTotem();

    // Adds count.
    void CollectMissingItems(const StrategyGrids& grids, unsigned int& collected, unsigned int count,
                             const Game::Messages::SetupGameRules& rules) const override;
    // Every buried collectable.
    void FindMissingCollectables(const StrategyGrids& grids, Engine::Common::Vector<Pair>& cells,
                                 const Game::Messages::SetupGameRules& rules) const override;

protected:
    int DoorReached(const SGameState& state, Game::DataModel::EGateLocalization door, unsigned int required,
                    const Game::DataModel::DoorParameters& doorParameters) const override;
};
