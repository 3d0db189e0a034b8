#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

using namespace Game::Messages;

// Board population, shuffle and hint. Not built yet: the handlers do nothing.

void GameBoardStrategyComponentLogic::OnPopulateGrid(unsigned long, const Game::Messages::PopulateGrid&)
{
}

void GameBoardStrategyComponentLogic::OnGetGameBoard(unsigned long, const GetGameBoard&)
{
}

void GameBoardStrategyComponentLogic::OnCheckShuffle(unsigned long, const GameBoard::CheckShuffle&)
{
}

void GameBoardStrategyComponentLogic::OnRecorderReplay(unsigned long, const Recorder::RecorderReplay&)
{
}

void GameBoardStrategyComponentLogic::OnRecorderStop(unsigned long, const Recorder::RecorderStop&)
{
}

int GameBoardStrategyComponentLogic::GetRandomPattern(bool)
{
    return -1;
}
