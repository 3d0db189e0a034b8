#pragma once

#include "gamemodes/QXGameModeBase.h"

// Find the buried collectables. Also the base of the rescue and totem modes, which share its win
// rule: enough objects, and the score with the moves left worth the bonus-mode firework each.
class QXGameModeCollect : public QXGameModeBase
{
public:
    QXGameModeCollect();

    int CheckWinCondition(const SGameState& state, Game::DataModel::EGateLocalization door, unsigned int target,
                          unsigned int required, const Game::DataModel::DoorParameters& doorParameters) override;
    // Not when every object is there; else when at most the mode's so-close count is missing (a
    // count above the requirement wraps and is never close).
    bool IsCloseToWin(const SGameState& state, unsigned int target, unsigned int required) override;
    // Adds count and shows the collected effect on the first count missing cells.
    void CollectMissingItems(const StrategyGrids& grids, unsigned int& collected, unsigned int count,
                             const Game::Messages::SetupGameRules& rules) const override;
    // Every buried collectable once, and every toy box once per toy it holds.
    void FindMissingCollectables(const StrategyGrids& grids, Engine::Common::Vector<Pair>& cells,
                                 const Game::Messages::SetupGameRules& rules) const override;

protected:
    QXGameModeCollect(Game::DataModel::EGameModeType type, const char* soCloseKey, int soCloseDefault);
    // The result of a reached door.
    virtual int DoorReached(const SGameState& state, Game::DataModel::EGateLocalization door, unsigned int required,
                            const Game::DataModel::DoorParameters& doorParameters) const;

    int mBonusPerMove;
    int mSoCloseCount;
};
