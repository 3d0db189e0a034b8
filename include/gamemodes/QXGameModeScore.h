#pragma once

#include "gamemodes/QXGameModeBase.h"

// Reach the target score: won as soon as the level's first star score is reached.
class QXGameModeScore : public QXGameModeBase
{
public:
    QXGameModeScore();

    int CheckWinCondition(const SGameState& state, Game::DataModel::EGateLocalization door, unsigned int target,
                          unsigned int required, const Game::DataModel::DoorParameters& doorParameters) override;
    // The score in percent of the target reaches "so_close_score"; false when the quotient is not a
    // number (a target and a score of 0).
    bool IsCloseToWin(const SGameState& state, unsigned int target, unsigned int required) override;

private:
    float mSoCloseScore; // percent
};
