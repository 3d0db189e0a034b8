#pragma once

#include "core/CVector.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/GameTypes.h"
#include "messagesdefinitions/GameState.h"

// One booster chosen for a level; the value is non-zero when the booster is used in the level.
// Unused slots of a vector of them hold {10, 0}.
struct BoostersToUse
{
    Game::BoosterConstants::EBooster booster = Game::BoosterConstants::BOOSTER_COUNT;
    int value = 0;
};

// The flow of a level: its start, its rooms, its end checks and its round.
namespace Game::Messages
{
// The result of an end-of-game check, of a solved board and of the board's win state.
enum EEndCheckResult : int
{
    END_CHECK_OUT_OF_MOVES = 0,
    END_CHECK_DOOR_REACHED = 1,             // play goes on in the next room
    END_CHECK_OUT_OF_MOVES_CLOSE = 2,       // close to the objective (collect, rescue, totem)
    END_CHECK_DOOR_SHORT_OF_OBJECTS = 3,
    END_CHECK_WON = 4,
    END_CHECK_LOST = 5,                     // handled as a loss; nothing produces it
    END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE = 6,
    END_CHECK_LEFT_THROUGH_SETTINGS = 7,
    END_CHECK_NO_MORE_COMBINATIONS = 8,
    END_CHECK_NONE = 0xFFFFFF,              // no result yet
};

// What the level does with a result: results outside 0..8 (none included) are ignored.
enum class EEndCheckOutcome
{
    Ignored,
    NextRoom,
    Won,
    Lost,
};

constexpr EEndCheckOutcome GetEndCheckOutcome(int result)
{
    if (result < END_CHECK_OUT_OF_MOVES || result > END_CHECK_NO_MORE_COMBINATIONS)
    {
        return EEndCheckOutcome::Ignored;
    }
    if (result == END_CHECK_DOOR_REACHED)
    {
        return EEndCheckOutcome::NextRoom;
    }
    return result == END_CHECK_WON ? EEndCheckOutcome::Won : EEndCheckOutcome::Lost;
}

struct SetupGameRules
{
    int level = 0;
    int roomRow = 0;
    int roomColumn = 0;
    // The side through which the room is entered: 0 for the begin room, none when no door.
    Game::DataModel::EGateLocalization entrySide = Game::DataModel::GATE_TOP;
    CVector<BoostersToUse> boosters;
    int depth = 0; // moves down to a lower room row since the level started
};

// When first is false or newLevel is true the rules start a new game state, else they keep it and
// clear the win state. Nothing reads second.
struct PopulateGrid
{
    bool first = true;
    bool second = true;
    bool newLevel = true;
};

struct CheckTargetEndOfGame
{
    int result = END_CHECK_NONE;
    Game::DataModel::EGateLocalization door = Game::DataModel::GATE_NONE; // the door reached
    int score = 0;
    int collected = 0;
    Game::DataModel::EGameModeType gameMode = Game::DataModel::GAMEMODE_NONE;
};

// The door is set only for a result of 1.
struct GameBoardSolved
{
    int result = END_CHECK_NONE;
    Game::DataModel::EGateLocalization door = Game::DataModel::GATE_NONE;
    int score = 0;
    int collected = 0;
};

struct ContinuePlayingNextRoom
{
};

struct EndGameBecauseOfLeaveSettingsButton
{
};

struct LockSettingsExit
{
    bool locked = false;
};
} // namespace Game::Messages

namespace Game::Messages::LevelManager
{
struct StartLevel
{
    StartLevel() = default;
    // The star scores come from an array of three ints (null: all 0).
    StartLevel(int levelNumber, const int* stars, bool sendGameRules, const CVector<BoostersToUse>& chosen)
        : level(levelNumber), sendRules(sendGameRules), boosters(chosen)
    {
        for (int star = 0; star < 3; ++star)
        {
            starScores[star] = stars != nullptr ? stars[star] : 0;
        }
    }

    int level = 0;
    int starScores[3] = {}; // one, two and three stars
    bool sendRules = true;
    CVector<BoostersToUse> boosters;
};

// The end reason is the result of the end check the play-on popup was opened with.
struct PlayerDecidedToLoose
{
    int endReason = END_CHECK_NONE;
};

// GATE_ALL unlocks every door.
struct UnlockDoors
{
    Game::DataModel::EGateLocalization door = Game::DataModel::GATE_NONE;
};

struct UpdateColorDoorsAmount
{
    Game::DataModel::EGateLocalization door = Game::DataModel::GATE_NONE;
    int remaining = 0;
};
} // namespace Game::Messages::LevelManager

namespace Game::Messages::GameRound
{
struct StartGameRound
{
    int level = 0;
    Game::DataModel::EGameModeType gameMode = Game::DataModel::GAMEMODE_NONE;
    int initialMoves = 0;
    int value = 0; // always 0
    unsigned int objectiveRequirement = 0;
    int reserved = 0;
    int firstStarScore = 0;
};

struct EndGameRound
{
    Game::DataModel::EGameModeType gameMode = Game::DataModel::GAMEMODE_NONE;
    bool failed = true;   // false only for a win
    int endReason = END_CHECK_NONE;
    CVector<Game::DataModel::RoomPosition> visitedRooms; // the begin room first
    int collected = 0;    // 0 when failed
    int bonusScore = 0;   // of a win: moves left times the firework score
};

// The game state when the last orb was used.
struct LastOrbUpdateForGameRound
{
    SGameState state;
};
} // namespace Game::Messages::GameRound
