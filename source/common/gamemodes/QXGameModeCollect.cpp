/*
 * Judges a level where objects must be collected and finds the ones still on the board.
 * CheckWinCondition tries the outcomes in a fixed order: win, door reached, moves left, then loss,
 * with DoorReached and IsCloseToWin refining the door and loss results. FindMissingCollectables
 * lists one cell per missing item, and CollectMissingItems uses that list to place its bonus
 * drawings. The rescue and totem modes derive from this class and replace parts of it.
 */
#include "gamemodes/QXGameModeCollect.h"

#include "Framework/Application.h"
#include "datamodel/objects/doors/DoorParameters.h"
#include "debug/DebugParameters.h"
#include "entities/blockers/Blockers.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"

#include <algorithm>

using namespace Game::Messages;

namespace
{
// The toys the room of the rules puts into the box at the cell; 0 without a level or that room.
// A box never sends more toys than the board has cells, so no more of them can be missing; the
// count of a damaged level would otherwise list millions of cells.
int ToysInBox(const BoardLevel& level, const SetupGameRules& rules, int x, int y)
{
    const Game::DataModel::RoomParameters* room = level.Room(rules.roomRow, rules.roomColumn);
    if (room == nullptr)
    {
        return 0;
    }
    const int toys = room->GetNumberOfToysInCell(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
    return std::min(toys, BlockerToys::kMaxToys);
}
} // namespace

QXGameModeCollect::QXGameModeCollect() : QXGameModeCollect(Game::DataModel::GAMEMODE_COLLECT, "so_close_collect", 0)
{
}

// Lets a derived mode keep this win logic with its own type, debug key and default for the near
// miss.
QXGameModeCollect::QXGameModeCollect(Game::DataModel::EGameModeType type, const char* soCloseKey, int soCloseDefault)
    : QXGameModeBase(type),
      mBonusPerMove(Game::DebugParameters::ReadInteger("bonus_mode_firework_score", 2000)),
      mSoCloseCount(Game::DebugParameters::ReadInteger(soCloseKey, soCloseDefault))
{
}

int QXGameModeCollect::CheckWinCondition(const SGameState& state, Game::DataModel::EGateLocalization door,
                                         unsigned int target, unsigned int required,
                                         const Game::DataModel::DoorParameters& doorParameters)
{
    const unsigned int collected = static_cast<unsigned int>(state.collected);
    // The moves left are worth a firework each in the bonus mode that follows the win.
    const unsigned int withBonus =
        static_cast<unsigned int>(state.score) + state.movesLeft * static_cast<unsigned int>(mBonusPerMove);
    // Both goals must hold. With 3000 points, 4 moves left and 2000 a move, withBonus is 11000, so
    // a target of 10000 is met although moves remain.
    if (collected >= required && withBonus >= target)
    {
        return END_CHECK_WON;
    }
    // Checked before the moves, so a door reached with the last move is not reported as out of
    // moves.
    if (door != Game::DataModel::GATE_NONE)
    {
        return DoorReached(state, door, required, doorParameters);
    }
    if (state.movesLeft != 0)
    {
        return END_CHECK_NONE;
    }
    return IsCloseToWin(state, target, required) ? END_CHECK_OUT_OF_MOVES_CLOSE : END_CHECK_OUT_OF_MOVES;
}

int QXGameModeCollect::DoorReached(const SGameState& state, Game::DataModel::EGateLocalization door,
                                   unsigned int required, const Game::DataModel::DoorParameters& doorParameters) const
{
    // With 5 collected, 3 accessible through the door and 10 required, 8 is too few and the door
    // counts as short of objects.
    const unsigned int reachable =
        static_cast<unsigned int>(state.collected) +
        static_cast<unsigned int>(doorParameters.GetNumberOfAccessibleObjectsGoingByDoor(door));
    return reachable < required ? END_CHECK_DOOR_SHORT_OF_OBJECTS : END_CHECK_DOOR_REACHED;
}

bool QXGameModeCollect::IsCloseToWin(const SGameState& state, unsigned int, unsigned int required)
{
    const unsigned int collected = static_cast<unsigned int>(state.collected);
    // All objects are there, so the score was what failed, and that is not a near miss here.
    if (collected == required)
    {
        return false;
    }
    // A count of 2 makes 8 of 10 close. A count of 0 never matches, as equality has already
    // returned.
    return required - collected <= static_cast<unsigned int>(mSoCloseCount);
}

void QXGameModeCollect::CollectMissingItems(const StrategyGrids& grids, unsigned int& collected, unsigned int count,
                                            const SetupGameRules& rules) const
{
    Engine::Common::Vector<Pair> cells;
    FindMissingCollectables(grids, cells, rules);
    // The full count is credited even when fewer cells were found; the cells only limit how many
    // bonuses are drawn.
    collected += count;
    for (size_t i = 0; i < cells.size() && i < count; ++i)
    {
        GameBoard::DrawBonus bonus;
        bonus.kind = 4;
        bonus.value = 7;
        bonus.cell = cells[i];
        Engine::Framework::ApplicationUtils::EmitMessage(0, bonus);
    }
}

void QXGameModeCollect::FindMissingCollectables(const StrategyGrids& grids, Engine::Common::Vector<Pair>& cells,
                                                const SetupGameRules& rules) const
{
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // A cell may be listed several times, once for its own collectable and once per toy in
            // its box.
            const ECellStaticData& ground = grids.cellStaticData[x][y];
            if (ground.hasCollectable != 0)
            {
                cells.push_back(Pair{x, y});
            }
            // Relies on the toy blocker types being consecutive enum values.
            const bool toyBox = ground.blockerType >= BLOCKER_TOYS_1 && ground.blockerType <= BLOCKER_TOYS_3;
            if (toyBox && ground.blocker)
            {
                for (int toy = ToysInBox(*mBoardLevel, rules, x, y); toy > 0; --toy)
                {
                    cells.push_back(Pair{x, y});
                }
            }
        }
    }
}
