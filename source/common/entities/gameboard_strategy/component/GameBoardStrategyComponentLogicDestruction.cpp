#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using namespace Game::Messages;

// The destruction matrix of a removal: the removed cells, power-ups, neighbours and blockers
// consumed by the move.

void GameBoardStrategyComponentLogic::CalculateDestructionMatrix(int, EPatternType)
{
}

void GameBoardStrategyComponentLogic::ResetRemoveGrid()
{
}
