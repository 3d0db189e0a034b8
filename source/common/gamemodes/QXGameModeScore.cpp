/*
 * Judges a level by its score alone: the loaded level's one star score wins at once, and the
 * target passed in counts only when the moves are gone.
 */
#include "gamemodes/QXGameModeScore.h"

#include "datamodel/objects/LevelDefinition.h"
#include "debug/DebugParameters.h"
#include "messagesdefinitions/LevelFlowMessages.h"

using namespace Game::Messages;

QXGameModeScore::QXGameModeScore()
    : QXGameModeBase(Game::DataModel::GAMEMODE_SCORE),
      mSoCloseScore(Game::DebugParameters::ReadFloat("so_close_score", 0.0f))
{
}

int QXGameModeScore::CheckWinCondition(const SGameState& state, Game::DataModel::EGateLocalization door,
                                       unsigned int target, unsigned int required,
                                       const Game::DataModel::DoorParameters&)
{
    const unsigned int score = static_cast<unsigned int>(state.score);
    // The loaded level's own first star score wins at once, moves left or not.
    if (const Game::DataModel::LevelDefinition* level = mBoardLevel->Level())
    {
        const int oneStar = level->mStarLevelDefinition.mOneStarScore;
        if (score >= static_cast<unsigned int>(oneStar))
        {
            return END_CHECK_WON;
        }
    }
    if (door != Game::DataModel::GATE_NONE)
    {
        return END_CHECK_DOOR_REACHED;
    }
    if (state.movesLeft != 0)
    {
        return END_CHECK_NONE;
    }
    // Reached only with no door and no moves left, so meeting the target earlier does not end the
    // level.
    if (score >= target)
    {
        return END_CHECK_WON;
    }
    return IsCloseToWin(state, target, required) ? END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE : END_CHECK_OUT_OF_MOVES;
}

bool QXGameModeScore::IsCloseToWin(const SGameState& state, unsigned int target, unsigned int)
{
    // 4500 points of 5000 give 90 percent. With the default threshold of 0 every lost level counts
    // as close. CheckWinCondition never passes a target of 0 here, since any score has met it by
    // then.
    const float percent = static_cast<float>(static_cast<unsigned int>(state.score)) / static_cast<float>(target) * 100.0f;
    return percent >= mSoCloseScore;
}
