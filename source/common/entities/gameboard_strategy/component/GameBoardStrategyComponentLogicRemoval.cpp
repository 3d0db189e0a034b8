#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using namespace Game::Messages;

// Pattern removal, blocker resolution, lava and rock hits.

void GameBoardStrategyComponentLogic::OnEarthQuakeRockHit(unsigned long, const GameBoard::EarthQuakeRockHit&)
{
}

void GameBoardStrategyComponentLogic::OnCellTotallyFlooded(unsigned long, const GameBoard::CellTotallyFlooded&)
{
}

void GameBoardStrategyComponentLogic::ProcessPatternRemoval(EPatternType, Game::BoosterConstants::EBooster)
{
}
