/*
 * Decides where a booster may be placed on the board and which power-up it turns into. The
 * position search tries cells along a spiral and accepts the first one that passes the activation
 * test, so both entry points share one set of rules.
 */
#include "entities/gameboard_strategy/BoostersManager.h"

#include "Common/SpiralMatrix2DWalker.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

using namespace Game::BoosterConstants;
using namespace Game::DataModel;

bool BoostersManager::CanActivateBooster(EBooster booster, const Pair& cell, const StrategyGrids& grids)
{
    if (booster == BOOSTER_NONE || !Game::IsPosInsideBoard(cell))
    {
        return false;
    }
    // The grids are indexed only after the bounds test above has passed.
    const int blockerType = grids.Static(cell).blockerType;
    const int colour = grids.Cell(cell).colour;
    if (blockerType == BLOCKER_EDGE_OPEN || blockerType == BLOCKER_EDGE_CLOSED || colour == DIAMOND_TOTEM ||
        colour == DIAMOND_GOLD_TOTEM)
    {
        return false;
    }
    switch (booster)
    {
    case BOOSTER_DYNAMITE:
        return true;
    case BOOSTER_FOUR_WAY_LINE_BLAST:
    case BOOSTER_COLOR_BOMB:
        // These two need a coloured item in the cell, while dynamite also works on a cell without
        // one.
        return blockerType != BLOCKER_BIG_ROCK_PASS_THROUGH && colour != DIAMOND_MYSTERY_EGG && colour != DIAMOND_NONE;
    default:
        return false;
    }
}

bool BoostersManager::FindAvailPositionForBooster(EBooster booster, Pair& cell, const StrategyGrids& grids)
{
    Engine::Common::SpiralMatrix2DWalker walker;
    walker.Init(Math::CVector2i(Game::kBoardSize, Game::kBoardSize), true);
    Math::CVector2i position(Game::kBoardSize / 2, Game::kBoardSize / 2);
    while (walker.Next(position))
    {
        // The caller's cell is overwritten at each step, so after a false result it holds the last
        // position tried, not its old value.
        cell = Pair{position.x, position.y};
        if (CanActivateBooster(booster, cell, grids))
        {
            return true;
        }
    }
    return false;
}

EPowerUpType BoostersManager::BoosterAsPowerup(EBooster booster)
{
    switch (booster)
    {
    case BOOSTER_FOUR_WAY_LINE_BLAST:
        return POWERUP_LINE_BLAST_X4;
    case BOOSTER_COLOR_BOMB:
        return POWERUP_COLOR_BOMB;
    case BOOSTER_DYNAMITE:
        return POWERUP_DYNAMITE;
    default:
        return POWERUP_NONE;
    }
}
