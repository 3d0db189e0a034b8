#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using namespace Game::Messages;

// The turn: selection, removal requests, the group and lava-group searches, fall and refill, water
// during a turn and the re-entry points after the view's animations.

void GameBoardStrategyComponentLogic::OnSelectPattern(unsigned long, const GameBoard::SelectPattern&)
{
}

void GameBoardStrategyComponentLogic::OnRemovePattern(unsigned long, const GameBoard::RemovePattern&)
{
}

void GameBoardStrategyComponentLogic::OnSetupPatternIndicator(unsigned long, const GameBoard::SetupPatternIndicator&)
{
}

void GameBoardStrategyComponentLogic::OnDiamondsEndedMoving(unsigned long, const GameBoard::DiamondsEndedMoving&)
{
}

void GameBoardStrategyComponentLogic::OnEarhQuakeFinished(unsigned long, const GameBoard::EarhQuakeFinished&)
{
}

void GameBoardStrategyComponentLogic::OnMysteryEggCrashedFinished(unsigned long, const GameBoard::MysteryEggCrashedFinished&)
{
}

void GameBoardStrategyComponentLogic::OnCellStateChangeFinished(unsigned long, const GameBoard::CellStateChangeFinished&)
{
}

void GameBoardStrategyComponentLogic::OnCoolDownFinished(unsigned long, const GameBoard::CoolDownFinished&)
{
}

void GameBoardStrategyComponentLogic::OnFloodFillBoard(unsigned long, const FloodFillBoard&)
{
}

void GameBoardStrategyComponentLogic::OnWaterFinishedMoving(unsigned long, const GameBoard::WaterFinishedMoving&)
{
}

void GameBoardStrategyComponentLogic::Solve()
{
}

int GameBoardStrategyComponentLogic::FindPattern(int, int, int, Game::DataModel::EDiamondColor, Pairs&)
{
    return -1;
}

void GameBoardStrategyComponentLogic::SolveBlockerGroups()
{
}

void GameBoardStrategyComponentLogic::FindBlockerGroups(int, int, int, EBlockerType, unsigned int&)
{
}

void GameBoardStrategyComponentLogic::FallAndAddNewItems()
{
}

bool GameBoardStrategyComponentLogic::MakeItemsFall()
{
    return false;
}

void GameBoardStrategyComponentLogic::AddNewItems()
{
}

bool GameBoardStrategyComponentLogic::FillTheGaps()
{
    return false;
}

void GameBoardStrategyComponentLogic::FloodGrid()
{
}

void GameBoardStrategyComponentLogic::DryGrid()
{
}

bool GameBoardStrategyComponentLogic::DiamondsEndedMovingProcessCellBlockers(ChangeList&)
{
    return false;
}
