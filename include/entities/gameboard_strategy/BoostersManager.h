#pragma once

#include "datamodel/BoosterConstants.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"

struct StrategyGrids;

// The in-game booster the player activated: whether it may act on a cell, the first cell where it
// may (a clockwise spiral from the board's centre), and the power-up whose effect each board
// booster borrows.
class BoostersManager
{
public:
    // False outside the board, on a room edge, on a totem and for no booster; the dynamite acts on
    // any other cell, the four-way line blast and the colour bomb only on an item that is no
    // mystery egg and not on a pass-through rock; other boosters never.
    static bool CanActivateBooster(Game::BoosterConstants::EBooster booster, const Pair& cell, const StrategyGrids& grids);
    // The first cell of the spiral from (4, 4) on which the booster may act; on false the cell holds
    // the walk's last position.
    static bool FindAvailPositionForBooster(Game::BoosterConstants::EBooster booster, Pair& cell, const StrategyGrids& grids);
    // The line blast gives the four-way line blast, the colour bomb and the dynamite their own
    // power-ups; any other booster none.
    static Game::DataModel::EPowerUpType BoosterAsPowerup(Game::BoosterConstants::EBooster booster);

    void SetBoosterActive(Game::BoosterConstants::EBooster booster, bool flag)
    {
        mActiveBooster = booster;
        mActivationFlag = flag;
    }
    void SetBoostersDeactivated() { SetBoosterActive(Game::BoosterConstants::BOOSTER_NONE, false); }
    Game::BoosterConstants::EBooster GetActiveBooster() const { return mActiveBooster; }
    // The flag the activation carried.
    bool GetActivationFlag() const { return mActivationFlag; }

private:
    Game::BoosterConstants::EBooster mActiveBooster = Game::BoosterConstants::BOOSTER_NONE;
    bool mActivationFlag = false;
};
