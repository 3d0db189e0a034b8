#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using namespace Game::Messages;

// The mystery eggs: which break, their dragons and their prizes. Not built yet: nothing happens.

void GameBoardStrategyComponentLogic::OnMysteryEggDragonArrivedDestination(unsigned long, const GameBoard::MysteryEggDragonArrivedDestination&)
{
}

void GameBoardStrategyComponentLogic::OnMysteryEggDragonReadyToFly(unsigned long, const GameBoard::MysteryEggDragonReadyToFly&)
{
}

void GameBoardStrategyComponentLogic::SolveMysteryEggs()
{
}

void GameBoardStrategyComponentLogic::SolveMysteryEggsAfterMoving()
{
}

void GameBoardStrategyComponentLogic::MarkMysteryEggsAsRemoval()
{
}

void GameBoardStrategyComponentLogic::ResetMysteryEggs()
{
}
