/*
 * Passes the dragon messages and the strategy's own calls on to mMysteryEggManager, together with
 * the grids and, for an arrived dragon, the game state and selected cell. In a removal the eggs
 * are marked through MarkMysteryEggsAsRemoval, the last step of CalculateDestructionMatrix;
 * SolveMysteryEggs marks none itself.
 */
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

// The mystery eggs as the strategy drives them: which break after a removal or once the items
// stopped, their dragons and their prizes.

using namespace Game::Messages;

void GameBoardStrategyComponentLogic::OnMysteryEggDragonArrivedDestination(
    unsigned long, const GameBoard::MysteryEggDragonArrivedDestination& message)
{
    mMysteryEggManager.MysteryEggProcessed(static_cast<Game::DataModel::EMysteryEggPrise>(message.prize),
                                           message.eggCell, message.destinationCell, mGameState, mSelectedCell,
                                           mGrids);
}

void GameBoardStrategyComponentLogic::OnMysteryEggDragonReadyToFly(unsigned long,
                                                                   const GameBoard::MysteryEggDragonReadyToFly& message)
{
    mMysteryEggManager.CreateDragon(message.cell);
}

void GameBoardStrategyComponentLogic::SolveMysteryEggs()
{
    mMysteryEggManager.Solve(mGrids);
}

// Does its own marking, with false where the removal path passes true, and solves in the same
// call.
void GameBoardStrategyComponentLogic::SolveMysteryEggsAfterMoving()
{
    mMysteryEggManager.MarkMysteryEggsForDestruction(mGrids, false);
    mMysteryEggManager.Solve(mGrids);
}

void GameBoardStrategyComponentLogic::MarkMysteryEggsAsRemoval()
{
    mMysteryEggManager.MarkMysteryEggsForDestruction(mGrids, true);
}

void GameBoardStrategyComponentLogic::ResetMysteryEggs()
{
    mMysteryEggManager.Reset();
}
