#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using namespace Game::Messages;

// Big items, the earthquake, boosters, the orb, extra moves and cheats. Not built yet: the handlers
// do nothing.

void GameBoardStrategyComponentLogic::OnBoardReadyToPlay(unsigned long, const GameBoard::BoardReadyToPlay&)
{
}

void GameBoardStrategyComponentLogic::OnGameBoardBigDiamondsTransformationFinished(unsigned long, const GameBoard::GameBoardBigDiamondsTransformationFinished&)
{
}

void GameBoardStrategyComponentLogic::OnHighlightCell(unsigned long, const GameBoard::HighlightCell&)
{
}

void GameBoardStrategyComponentLogic::OnBoosterActivated(unsigned long, const GameBoard::BoosterActivated&)
{
}

void GameBoardStrategyComponentLogic::OnChoiceOnBoosterApplyPopup(unsigned long, const ChoiceOnBoosterApplyPopup&)
{
}

void GameBoardStrategyComponentLogic::OnOrbReady(unsigned long, const GameBoard::OrbReady&)
{
}

void GameBoardStrategyComponentLogic::OnAddEndLevelExtraMoves(unsigned long, const GameBoard::AddEndLevelExtraMoves&)
{
}

void GameBoardStrategyComponentLogic::OnAddLevelExtraMoves(unsigned long, const GameBoard::AddLevelExtraMoves&)
{
}

void GameBoardStrategyComponentLogic::OnAddRoomExtraMoves(unsigned long, const GameBoard::AddRoomExtraMoves&)
{
}

void GameBoardStrategyComponentLogic::OnBonusModeFireworkExploded(unsigned long, const BonusMode::BonusModeFireworkExploded&)
{
}

void GameBoardStrategyComponentLogic::OnCheatAddCollectables(unsigned long, const Settings::CheatAddCollectables&)
{
}

void GameBoardStrategyComponentLogic::OnCheatAddScore(unsigned long, const Settings::CheatAddScore&)
{
}

void GameBoardStrategyComponentLogic::OnCheatAddRescue(unsigned long, const Settings::CheatAddRescue&)
{
}

void GameBoardStrategyComponentLogic::OnCheatSpendMoves(unsigned long, const Settings::CheatSpendMoves&)
{
}

void GameBoardStrategyComponentLogic::AddStartBoosterExtraMoves()
{
}

void GameBoardStrategyComponentLogic::NotifyBigDiamondsTransformations()
{
}

void GameBoardStrategyComponentLogic::SolveBigDiamonds()
{
}

void GameBoardStrategyComponentLogic::SolveTotem()
{
}
