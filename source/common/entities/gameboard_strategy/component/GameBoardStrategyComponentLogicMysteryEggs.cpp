#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using namespace Game::Messages;

// The mystery eggs' dragons. Not built yet: the handlers do nothing.

void GameBoardStrategyComponentLogic::OnMysteryEggDragonArrivedDestination(unsigned long, const GameBoard::MysteryEggDragonArrivedDestination&)
{
}

void GameBoardStrategyComponentLogic::OnMysteryEggDragonReadyToFly(unsigned long, const GameBoard::MysteryEggDragonReadyToFly&)
{
}
