#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using namespace Game::Messages;

// Collectables, water events, gates and the win state. Not built yet: the handlers do nothing.

void GameBoardStrategyComponentLogic::OnFlyBonusFinished(unsigned long, const GameBoard::FlyBonusFinished&)
{
}

void GameBoardStrategyComponentLogic::OnCellStartingToFlood(unsigned long, const GameBoard::CellStartingToFlood&)
{
}

void GameBoardStrategyComponentLogic::OnCollectMissingCollectables(unsigned long, const GameBoard::CollectMissingCollectables&)
{
}

void GameBoardStrategyComponentLogic::OnTotemFell(unsigned long, const CellItem::TotemFell&)
{
}

void GameBoardStrategyComponentLogic::OnTotemAbsorved(unsigned long, const CellItem::TotemAbsorved&)
{
}

void GameBoardStrategyComponentLogic::OnCellCollisionEnter(unsigned long, const GameBoard::CellCollisionEnter&)
{
}

void GameBoardStrategyComponentLogic::RefreshGameStateData()
{
}

void GameBoardStrategyComponentLogic::CheckWinState()
{
}

void GameBoardStrategyComponentLogic::UpdateCollectables(float)
{
}

void GameBoardStrategyComponentLogic::UpdateFloodedGates()
{
}

unsigned int GameBoardStrategyComponentLogic::GetAvailableMinCollectables(Game::DataModel::EGateLocalization)
{
    return 0u;
}
