#pragma once

#include "Common/Vector.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "entities/gameboard_strategy/BoardLevel.h"
#include "messagesdefinitions/GameState.h"

struct StrategyGrids;

namespace Game::DataModel
{
class DoorParameters;
}
namespace Game::Messages
{
struct SetupGameRules;
}

// One game mode: decides from the counters of the level in progress whether the level is won,
// lost, goes on or is left through a door, and credits the missing objects of an end-of-level
// offer. The counters movesLeft, score and collected are compared as unsigned numbers.
class QXGameModeBase
{
public:
    // A new object of the mode's class (0 score, 1 collect, 2 rescue, 3 totem), its tuning read now
    // from the debug parameters; null for any other value. The caller owns it.
    static QXGameModeBase* CreateGameMode(Game::DataModel::EGameModeType type);

    explicit QXGameModeBase(Game::DataModel::EGameModeType type) : mGameModeType(type) {}
    virtual ~QXGameModeBase() = default;
    QXGameModeBase(const QXGameModeBase&) = delete;
    QXGameModeBase& operator=(const QXGameModeBase&) = delete;

    // A result code of Game::Messages::EEndCheckResult: 4 won, 1 leave through the reached door,
    // 3 door reached short of objects, 2 (6 in the score mode) out of moves close to the goal, 0 out
    // of moves, none not over. door is the reached exit or none; target the level's first star
    // score; required the mode's object requirement; doorParameters the room's door at door.
    virtual int CheckWinCondition(const SGameState& state, Game::DataModel::EGateLocalization door, unsigned int target,
                                  unsigned int required, const Game::DataModel::DoorParameters& doorParameters) = 0;
    virtual bool IsCloseToWin(const SGameState& state, unsigned int target, unsigned int required) = 0;
    // Credits count missing objects; nothing here.
    virtual void CollectMissingItems(const StrategyGrids& grids, unsigned int& collected, unsigned int count,
                                     const Game::Messages::SetupGameRules& rules) const;
    // Appends the cells of the objects still to be collected, in board order; nothing here.
    virtual void FindMissingCollectables(const StrategyGrids& grids, Engine::Common::Vector<Pair>& cells,
                                         const Game::Messages::SetupGameRules& rules) const;

    Game::DataModel::EGameModeType GetType() const { return mGameModeType; }
    // The level whose rooms and stars the mode reads (not owned); the model's current level until set.
    void SetBoardLevel(const BoardLevel* level) { mBoardLevel = level != nullptr ? level : &BoardLevel::ModelLevel(); }

protected:
    Game::DataModel::EGameModeType mGameModeType;
    const BoardLevel* mBoardLevel = &BoardLevel::ModelLevel();
};
