/*
 * Counts what the room's goals need and decides when, and by which side, the player can leave.
 * RefreshGameStateData turns newly flooded cells into counters and unlock messages; CheckWinState
 * then takes an exit from GetBestReachedGate, passes it with the counters to the game mode and
 * keeps the verdict in mLastWinResult and mLastWinGate. These two steer the rest: a verdict stops
 * the goal hints, and UpdateFloodedGates opens a gate on the chosen side. Handlers for toys,
 * totems and rescued objects therefore bring the board and counters up to date before they ask for
 * a verdict.
 */
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include "core/CRand.h"
#include "datamodel/objects/LevelDefinition.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/cell/BoardSounds.h"
#include "gamemodes/QXGameModeBase.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"

#include <algorithm>
#include <cstdint>

using namespace Game::Messages;
using Game::DataModel::DoorParameters;
using Game::DataModel::EGateLocalization;

// Collectables, water events, gates and the win state: the goals' counters, water reaching the
// special cells, the exit the player leaves by, the game mode's verdict and the goals' hints.

namespace
{
// Counts of reachable objects beyond a door are capped here; a room without such a door answers it.
constexpr unsigned int kNoDoorObjects = 2147483647u;

// A draw of rand() (0 to 2^31 - 1) as a share of 2^31, in [0, 1).
double RandShare()
{
    // Since the share stays below 1, share * n cut to a whole number is at most n - 1; the draws
    // in UpdateCollectables build on that.
    return static_cast<double>(CRand::Rand()) / 2147483648.0;
}

// The door of the current room on a side; false when the level or the room has none there.
bool FindDoor(const BoardLevel& boardLevel, const Game::Messages::SetupGameRules& rules, EGateLocalization side,
              DoorParameters& door)
{
    // The tests run from left to right, so a missing level is not dereferenced, and for GATE_NONE
    // the door stays as the caller constructed it.
    const Game::DataModel::LevelDefinition* level = boardLevel.Level();
    return level != nullptr && side != Game::DataModel::GATE_NONE &&
           level->FillDoorParametersGivenADoorLocalizationOfARoom(rules.roomRow, rules.roomColumn,
                                                                                         side, door);
}

bool HasColourLock(const DoorParameters& door)
{
    // Both parts are needed: a colour with a required count of 0 is no lock.
    return door.mColorLocked.mDiamondIndex != Game::kNone && door.mColorLocked.mRequiredCount > 0;
}

// The diamonds of the lock's colour destroyed in the room; a colour the counters do not keep
// counts none, so such a lock stays shut.
int DestroyedForLock(const SGameState& state, const DoorParameters& door)
{
    const int colour = door.mColorLocked.mDiamondIndex;
    return colour >= 0 && colour < Game::DataModel::DIAMOND_COUNT ? state.destroyedByColour[colour] : 0;
}

// A bonus shown on a cell.
GameBoard::DrawBonus CellBonus(int kind, int value, const Pair& cell)
{
    GameBoard::DrawBonus bonus;
    bonus.kind = kind;
    bonus.value = value;
    bonus.cell = cell;
    return bonus;
}

// Up to `count` distinct cells of the list, each drawn at rand() modulo the cells left.
template <typename Fn> void PickDistinct(Engine::Common::Vector<Pair> cells, size_t count, Fn fn)
{
    // The list is a copy, so erasing the drawn cell keeps the picks distinct without touching the
    // caller's list. With five cells and a count of 3 the index is drawn modulo 5, 4 and 3; a
    // count above the size simply takes every cell.
    for (size_t picked = 0; picked < count && !cells.empty(); ++picked)
    {
        const size_t index = static_cast<size_t>(CRand::Rand()) % cells.size();
        fn(cells[index]);
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(index));
    }
}
} // namespace

// Can be called after every step of the board: the counted mark on a cell makes sure that a
// flooded object is added once, however often the scan runs.
void GameBoardStrategyComponentLogic::RefreshGameStateData()
{
    const int mode = GetGameModeType();
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            ECellStaticData& ground = mGrids.cellStaticData[x][y];
            if (ground.counted != 0 || !mWaterManager.IsFlooded(x, y))
            {
                continue;
            }
            // Outside the rescue mode a flooded rescue object is neither added nor marked.
            if (mode == Game::DataModel::GAMEMODE_RESCUE && ground.blockerType == BLOCKER_RESCUE_OBJECT)
            {
                ++mGameState.collected;
                ground.counted = 1;
            }
            else if (ground.blockerType == BLOCKER_DOOR_ACTIVATOR)
            {
                ground.counted = 1;
                ++mGameState.doorActivatorsFlooded;
            }
        }
    }
    if (mode == Game::DataModel::GAMEMODE_TOTEM)
    {
        // The total is taken over from the manager, not added to, so repeated calls do not inflate
        // it.
        mGameState.collected = mTotemManager.GetOpenedCount();
    }

    const Game::DataModel::RoomParameters* room = GetCurrentRoom();
    if (room == nullptr)
    {
        return;
    }
    const Game::DataModel::LevelDefinition& level = *mBoardLevel.Level(); // the room came from it
    for (int i = 0; i < room->GetDoorCount(); ++i)
    {
        const int index = room->GetDoorParametersIndex(i);
        if (index < 0 || index >= level.GetDoorCount())
        {
            continue;
        }
        const DoorParameters& door = level.GetRoomDoorParameters(index);
        if (!HasColourLock(door))
        {
            continue;
        }
        const int have = DestroyedForLock(mGameState, door);
        const int amount = door.mColorLocked.mRequiredCount;
        // The side depends on the room from which the door is seen, so the current room's row and
        // column go in.
        const EGateLocalization side = door.GetLocalization(room->mRow, room->mColumn);
        // The unlock message is repeated at each refresh once the count is met, so its receivers
        // have to cope with hearing it again. With 20 required, 14 destroyed sends a remainder of
        // 6; 23 destroyed sends the unlock and a remainder of 0.
        if (have >= amount)
        {
            LevelManager::UnlockDoors unlock;
            unlock.door = side;
            Emit(unlock);
        }
        LevelManager::UpdateColorDoorsAmount remaining;
        remaining.door = side;
        remaining.remaining = std::max(0, amount - have);
        Emit(remaining);
    }
}

// Reacts to water entering a special cell. Activators and mud bombs are checked again for blocker
// type and water, so a message that comes when the blocker is already gone has no effect.
void GameBoardStrategyComponentLogic::OnCellStartingToFlood(unsigned long, const GameBoard::CellStartingToFlood& message)
{
    const Pair cell = message.cell;
    if (!Game::IsPosInsideBoard(cell))
    {
        return;
    }
    const ECellStaticData& ground = mGrids.cellStaticData[cell.x][cell.y];
    switch (message.type)
    {
    case 0: // an exit gate
        // Only remembered here. UpdateFloodedGates opens a gate once the verdict has named the
        // exit.
        mFloodedGates.push_back(cell);
        break;
    case 1: // a rescue object
        AwakeRescue(cell, false);
        break;
    case 2: // a door activator
        if (ground.blockerType == BLOCKER_DOOR_ACTIVATOR && mWaterManager.IsFlooded(cell.x, cell.y))
        {
            BlockerProcessData data = MakeProcessData(cell, REMOVE_WATER);
            ChangeList changes;
            BlockerHelper::ApplyNextBlockerType(data, changes, false);
            FallAndSolve(true);
            Emit(CellBonus(6, 2, cell));
            const Game::DataModel::RoomParameters* room = GetCurrentRoom();
            // The flooded activators are counted in RefreshGameStateData, not in this handler.
            // With three required, the message goes out at three and again for any further
            // activator.
            if (room != nullptr && mGameState.doorActivatorsFlooded >= room->mDoorActivatorCount)
            {
                LevelManager::UnlockDoors unlock;
                unlock.door = Game::DataModel::GATE_ALL;
                Emit(unlock);
            }
        }
        break;
    case 3: // a mud bomb, defused at once
        if (ground.blockerType == BLOCKER_MUD_BOMB && mWaterManager.IsFlooded(cell.x, cell.y))
        {
            BlockerProcessData data = MakeProcessData(cell, REMOVE_WATER);
            ChangeList changes;
            BlockerHelper::ApplyNextBlockerType(data, changes, true);
            BoardSounds::PlaySound("bomb_water", 1);
            FallAndSolve(true);
        }
        break;
    default: // other kinds are not the rules' affair
        break;
    }
}

// Wakes a rescue object that the water has reached. The force flag skips the water test, for
// objects granted by OnCollectMissingCollectables while they may still be dry. The blocker's list
// of changes stays local; the view learns of the change through SwitchCellBlocker.
void GameBoardStrategyComponentLogic::AwakeRescue(const Pair& cell, bool force)
{
    if (!Game::IsPosInsideBoard(cell) || mGrids.cellStaticData[cell.x][cell.y].blockerType != BLOCKER_RESCUE_OBJECT ||
        !(force || mWaterManager.IsFlooded(cell.x, cell.y)))
    {
        return;
    }
    BlockerProcessData data = MakeProcessData(cell, REMOVE_NONE);
    ChangeList changes;
    BlockerHelper::ApplyNextBlockerType(data, changes, false);
    FallAndSolve(true);
    Emit(CellBonus(5, 8, cell));
    SendGameStateUpdate();
    GameBoard::SwitchCellBlocker awake;
    awake.cell = cell;
    awake.blocker = Game::kNone;
    Emit(awake);
}

void GameBoardStrategyComponentLogic::OnFlyBonusFinished(unsigned long, const GameBoard::FlyBonusFinished& message)
{
    const Pair cell = message.cell;
    if (!Game::IsPosInsideBoard(cell))
    {
        return;
    }
    // Water that is already on its way to the cell counts as well, so the toy need not wait for
    // the wave to arrive.
    if (mWaterManager.IsFlooded(cell.x, cell.y) || mWaterManager.IsGoingToBeFlooded(mGrids, cell.x, cell.y))
    {
        // The toy floats away: it is collected.
        BoardSounds::PlaySound("toyArrivesWater", 1);
        // Cleared so that the goal hints, which look for this mark, no longer pick the cell.
        mGrids.cellStaticData[cell.x][cell.y].hasCollectable = 0;
        Emit(CellBonus(4, 7, cell));
        // Raised before the update and the win check, both of which are to work with the new
        // total.
        ++mGameState.collected;
        SendGameStateUpdate();
        CheckWinState();
        return;
    }
    // The toy lies buried on dry ground; the view shows it, the grids already hold it.
    GameBoard::ChangeCellState change;
    change.sourceBlocker = BLOCKER_TOYS_1;
    change.newBlocker = Game::kNone;
    change.source = cell;
    change.target = cell;
    change.colour = 0;
    change.powerUp = 0;
    GameBoard::ChangeCellStateMessagesMessage changes;
    changes.changes.push_back(change);
    Emit(changes);
    mWaterManager.RemoveReadyToFlood(cell.x, cell.y);
    BoardSounds::PlaySound("toyArrivesGround", 1);
}

// Runs two independent countdowns for the goal hints: an alert when too few objects are left, in
// collect and rescue modes, and a casual animation in collect mode only. In collect mode both can
// be active. Any verdict halts them.
void GameBoardStrategyComponentLogic::UpdateCollectables(float dt)
{
    const int mode = GetGameModeType();
    if (mLastWinResult != Game::kNone)
    {
        return;
    }
    // The board is scanned only when a countdown has run out, not on each update.
    auto targets = [this](bool rescueObjects) {
        Pairs cells;
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                const ECellStaticData& ground = mGrids.cellStaticData[x][y];
                if (rescueObjects ? ground.blockerType == BLOCKER_RESCUE_OBJECT : ground.hasCollectable != 0)
                {
                    cells.push_back(Pair{x, y});
                }
            }
        }
        return cells;
    };

    if ((mode == Game::DataModel::GAMEMODE_COLLECT || mode == Game::DataModel::GAMEMODE_RESCUE) && mNotEnoughCollectables)
    {
        mCollectableAlertTimer -= dt;
        if (mCollectableAlertTimer <= 0.0f)
        {
            const Pairs cells = targets(mode == Game::DataModel::GAMEMODE_RESCUE);
            if (!cells.empty())
            {
                // The list must not be empty here, or size - 1 would wrap round to a huge number.
                // Ten cells give a limit of 4, an extra of 0 to 3 and so 1 to 4 alerts; three
                // cells give 1 or 2; a single cell gives exactly 1.
                const size_t most = std::min<size_t>(cells.size() - 1, 4);
                const size_t extra = static_cast<size_t>(RandShare() * static_cast<double>(most));
                PickDistinct(cells, extra + 1, [this](const Pair& cell) {
                    GameBoard::PlayCollectableAlertAnimation alert;
                    alert.cell = cell;
                    Emit(alert);
                });
            }
            // Restarted even when no cell was found, so an empty board is not scanned again on the
            // very next update.
            mCollectableAlertTimer = 2.0f;
        }
    }

    if (mode == Game::DataModel::GAMEMODE_COLLECT)
    {
        mCollectableAnimationTimer -= dt;
        if (mCollectableAnimationTimer <= 0.0f)
        {
            const Pairs cells = targets(false);
            if (!cells.empty())
            {
                // There is no limit of four here: with six cells the extra is 0 to 4, so 1 to 5
                // cells move.
                const size_t extra = static_cast<size_t>(RandShare() * static_cast<double>(cells.size() - 1));
                PickDistinct(cells, extra + 1, [this](const Pair& cell) {
                    GameBoard::PlayCollectableAnimation animation;
                    animation.cell = cell;
                    Emit(animation);
                });
            }
            // The next pause is drawn between 3 and 5; a share of 0.25 gives 3.5.
            mCollectableAnimationTimer = static_cast<float>(RandShare() * 2.0 + 3.0);
        }
    }
}

// Answers how many objects can still be reached by leaving through the given side. Without a side
// it takes the smallest count over the possible exits, so the estimate holds whichever way the
// player goes: 7 beyond the bottom and 4 beyond the right give 4.
unsigned int GameBoardStrategyComponentLogic::GetAvailableMinCollectables(EGateLocalization side)
{
    DoorParameters door;
    if (side != Game::DataModel::GATE_NONE)
    {
        if (!FindDoor(mBoardLevel, mRules, side, door))
        {
            // No door yields the largest count, and with it OnCollectMissingCollectables finds no
            // shortage.
            return kNoDoorObjects;
        }
        return std::min(static_cast<unsigned int>(door.GetNumberOfAccessibleObjectsGoingByDoor(side)), kNoDoorObjects);
    }
    // The fewest objects beyond any way out of the room; the top is never one, nor the entry.
    unsigned int fewest = kNoDoorObjects;
    for (const EGateLocalization exit : {Game::DataModel::GATE_BOTTOM, Game::DataModel::GATE_RIGHT, Game::DataModel::GATE_LEFT})
    {
        if (exit != mRules.entrySide && FindDoor(mBoardLevel, mRules, exit, door))
        {
            fewest = std::min(fewest, static_cast<unsigned int>(door.GetNumberOfAccessibleObjectsGoingByDoor(exit)));
        }
    }
    return fewest;
}

// Answers the exit the player can use now, or GATE_NONE. The room's activators, and in totem mode
// the totem gates, are conditions for all sides; water and colour locks are then checked gate by
// gate.
EGateLocalization GameBoardStrategyComponentLogic::GetBestReachedGate()
{
    const Game::DataModel::RoomParameters* room = GetCurrentRoom();
    // Without a room there is no number of activators to meet.
    bool allowed = room == nullptr || mGameState.doorActivatorsFlooded >= room->mDoorActivatorCount;
    if (GetGameModeType() == Game::DataModel::GAMEMODE_TOTEM)
    {
        allowed = allowed && mTotemManager.AreAllGatesOpenend();
    }
    if (!allowed)
    {
        return Game::DataModel::GATE_NONE;
    }

    // The sides of the flooded exit gates whose colour lock, if any, is met; each side once, in
    // board order of its first gate.
    Engine::Common::Vector<EGateLocalization> candidates;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellData& cell = mGrids.cellData[x][y];
            if (cell.gateType == 0 || cell.gateType == Game::kNone || !mWaterManager.IsFlooded(x, y))
            {
                continue;
            }
            const auto side = static_cast<EGateLocalization>(cell.gateLocalization);
            DoorParameters door;
            // A side without a door has no lock to fail and stays a candidate; CheckWinState tests
            // later whether the door exists. A lock that needs 15 rejects the side at 12 and lets
            // it through at 15.
            if (FindDoor(mBoardLevel, mRules, side, door) && HasColourLock(door) &&
                DestroyedForLock(mGameState, door) < door.mColorLocked.mRequiredCount)
            {
                continue;
            }
            if (std::find(candidates.begin(), candidates.end(), side) == candidates.end())
            {
                candidates.push_back(side);
            }
        }
    }
    if (candidates.empty())
    {
        return Game::DataModel::GATE_NONE;
    }
    auto isCandidate = [&candidates](EGateLocalization side) {
        return std::find(candidates.begin(), candidates.end(), side) != candidates.end();
    };
    // The bottom wins over every other reached side, whatever the last tap was.
    if (isCandidate(Game::DataModel::GATE_BOTTOM))
    {
        return Game::DataModel::GATE_BOTTOM;
    }
    if (candidates.size() == 1)
    {
        return candidates[0];
    }
    // Several sides, none at the bottom: the side of the board's centre column on which the last
    // tap lay decides (no tap counts as left); a tap on the centre column draws one at random. The
    // answer is always one of the reached gates, so the player can leave by it.
    constexpr int kCentreColumn = Game::kBoardSize / 2;
    const int column = mSelectedCell.x;
    if (column == kCentreColumn)
    {
        // This is a fresh draw on each call, so two calls on the same board can differ. Code that
        // needs the exit again has to use the stored mLastWinGate.
        return candidates[static_cast<size_t>(CRand::Rand()) % candidates.size()];
    }
    const EGateLocalization preferred = column < kCentreColumn ? Game::DataModel::GATE_LEFT : Game::DataModel::GATE_RIGHT;
    const EGateLocalization other = column < kCentreColumn ? Game::DataModel::GATE_RIGHT : Game::DataModel::GATE_LEFT;
    if (isCandidate(preferred))
    {
        return preferred;
    }
    // Neither left nor right may be among the reached sides, so the first candidate is the last
    // resort.
    return isCandidate(other) ? other : candidates[0];
}

// Opens one flooded gate on the side the verdict chose. The flooded gates and the verdict both
// have to be there; until then the method does nothing and can be called again. If no remembered
// gate lies on that side, the list is kept for a later call.
void GameBoardStrategyComponentLogic::UpdateFloodedGates()
{
    if (mLastWinResult != END_CHECK_DOOR_REACHED || mFloodedGates.empty())
    {
        return;
    }
    // The verdict's own exit: a second draw between two reached sides could open the other one.
    const EGateLocalization best = mLastWinGate;
    if (best == Game::DataModel::GATE_NONE)
    {
        return;
    }
    for (const Pair& cell : mFloodedGates)
    {
        ECellData& gate = mGrids.cellData[cell.x][cell.y];
        if (gate.gateLocalization == best)
        {
            gate.gateOpened = 1;
            GameBoard::GateOpened opened;
            opened.cell = cell;
            opened.side = best;
            Emit(opened);
            // The loop runs over this very list, so the return has to follow the clearing at once.
            mFloodedGates.clear();
            return;
        }
    }
}

// Asks the game mode for a verdict and publishes it. The exit is determined once and then used for
// the door, the message and mLastWinGate alike, so all three agree even when it was drawn at
// random.
void GameBoardStrategyComponentLogic::CheckWinState()
{
    QXGameModeBase* mode = GetGameMode();
    const Game::DataModel::LevelDefinition* level = mBoardLevel.Level();
    if (mode == nullptr || level == nullptr)
    {
        return;
    }
    const EGateLocalization gate = GetBestReachedGate();
    DoorParameters door;
    const bool hasDoor = FindDoor(mBoardLevel, mRules, gate, door);
    int result = Game::kNone;
    // The mode is asked also when no gate is reached, with a door that holds no data. Only a
    // reached side without a door skips the question and leaves the result at none.
    if (gate == Game::DataModel::GATE_NONE || hasDoor)
    {
        const auto target = static_cast<unsigned int>(level->mStarLevelDefinition.mOneStarScore);
        result = mode->CheckWinCondition(mGameState, gate, target, GetRequiredCount(), door);
    }
    // Quiet case: no verdict now and none before. If an earlier verdict no longer holds, the code
    // goes on below and sends the state with an empty result, so that the listeners hear of the
    // withdrawal.
    if (result == Game::kNone && mLastWinResult == Game::kNone)
    {
        StartLevelPopup::DisableBoosterButtons buttons;
        buttons.roundOver = false;
        Emit(buttons);
        PlayBonusEffects();
        return;
    }
    GameBoard::StrategyGameState state;
    state.result = result;
    state.gate = gate;
    state.score = mGameState.score;
    state.collected = mGameState.collected;
    Emit(state);
    // Both fields must be set before PlayBonusEffects, whose fast-exit test reads the result.
    mLastWinResult = result;
    mLastWinGate = gate;
    StartLevelPopup::DisableBoosterButtons buttons;
    buttons.roundOver = result != Game::kNone;
    Emit(buttons);
    PlayBonusEffects();
}

// Plays at most one board-wide effect per call, and each effect once until its flag is reset.
// Reaching the target score comes first; if a fast exit is due at the same moment, it is left for
// a later call.
void GameBoardStrategyComponentLogic::PlayBonusEffects()
{
    const Game::DataModel::LevelDefinition* level = mBoardLevel.Level();
    const int target = level != nullptr ? level->mStarLevelDefinition.mOneStarScore : 0;
    if (!mTargetReached && static_cast<unsigned int>(mGameState.score) >= static_cast<unsigned int>(target))
    {
        mTargetReached = true;
        EmitBoardWideBonus(10);
        return;
    }
    // Leaving a room within three removals.
    if (mLastWinResult == END_CHECK_DOOR_REACHED && mTurnCounter <= 3 && !mFastExitEffect)
    {
        mFastExitEffect = true;
        EmitBoardWideBonus(9);
    }
}

// Grants the player the objects that the goal still lacks and then judges the board again.
void GameBoardStrategyComponentLogic::OnCollectMissingCollectables(unsigned long,
                                                                    const GameBoard::CollectMissingCollectables& message)
{
    const auto side = static_cast<EGateLocalization>(message.gateSide);
    const unsigned int required = GetRequiredCount();
    const unsigned int available = GetAvailableMinCollectables(side);
    const int before = mGameState.collected;
    // The old verdict is dropped first, so the check at the end starts afresh and sends a state
    // only if there is a new result.
    mLastWinResult = Game::kNone;

    if (QXGameModeBase* mode = GetGameMode())
    {
        // What the objects beyond the door cannot make up, never below nothing.
        const std::int64_t short_ = static_cast<std::int64_t>(required) - static_cast<std::int64_t>(available) -
                                    static_cast<std::int64_t>(before);
        // With 12 required, 5 available and 4 collected, 3 are missing. The sum is signed and 64
        // bits wide because the available count can be 2147483647, and an unsigned subtraction
        // would wrap instead of going below zero.
        const auto missing = static_cast<unsigned int>(std::max<std::int64_t>(0, short_));
        auto collected = static_cast<unsigned int>(mGameState.collected);
        mode->CollectMissingItems(mGrids, collected, missing, mRules);
        // The mode works on an unsigned copy that it may change, so the total has to be written
        // back.
        mGameState.collected = static_cast<int>(collected);
        if (GetGameModeType() == Game::DataModel::GAMEMODE_RESCUE && missing > 0)
        {
            Pairs cells;
            mode->FindMissingCollectables(mGrids, cells, mRules);
            // The mode may find more cells than are missing, or fewer; the smaller number also
            // keeps the index within the list.
            const size_t count = std::min<size_t>(cells.size(), missing);
            for (size_t i = 0; i < count; ++i)
            {
                // Marked before the waking, which is forced because the water may not have reached
                // the cell.
                mWaterManager.MarkAsReadyToFlood(cells[i].x, cells[i].y);
                AwakeRescue(cells[i], true);
            }
        }
    }
    CheckWinState();
    SendGameStateUpdate();
}

void GameBoardStrategyComponentLogic::OnTotemFell(unsigned long, const CellItem::TotemFell& message)
{
    if (GetGameModeType() == Game::DataModel::GAMEMODE_TOTEM)
    {
        CellItem::UpdateTotemGates gates;
        gates.gates = mTotemManager.GetGates();
        Emit(gates);
    }
    mGameState.collected = mTotemManager.GetOpenedCount();
    // Only the view is told here; the totem is taken out of the manager in OnTotemAbsorved.
    if (Game::IsPosInsideBoard(message.cell) && mTotemManager.IsTotemCollected(message.cell))
    {
        CellItem::TotemDisappear disappear;
        disappear.cell = message.cell;
        Emit(disappear);
    }
}

void GameBoardStrategyComponentLogic::OnTotemAbsorved(unsigned long, const CellItem::TotemAbsorved& message)
{
    GameBoard::BonusCollectedAnimationComplete collected;
    collected.kind = 10;
    collected.value = mGameState.collected;
    Emit(collected);
    // Asked before RemoveTotem changes what the manager holds.
    if (mTotemManager.AreAllGatesOpenend())
    {
        LevelManager::UnlockDoors unlock;
        unlock.door = Game::DataModel::GATE_ALL;
        Emit(unlock);
    }
    // The totem has to go before the fall, so that the items can move into its place; the win
    // check comes last and sees the settled board.
    mTotemManager.RemoveTotem(message.cell);
    FallAndSolve(true);
    SendGameStateUpdate();
    CheckWinState();
}

// Passes a collision on as a request to destroy the item, but only for cells without a blocker.
// The grids are not changed here; the message names the cell and tells whether its item is a
// totem.
void GameBoardStrategyComponentLogic::OnCellCollisionEnter(unsigned long, const GameBoard::CellCollisionEnter& message)
{
    const Pair cell = message.cell;
    if (!message.act || !Game::IsPosInsideBoard(cell) || mGrids.cellStaticData[cell.x][cell.y].blockerType != BLOCKER_NONE)
    {
        return;
    }
    GameBoard::DestroyInstantCellItem destroy;
    destroy.column = cell.x;
    destroy.row = cell.y;
    destroy.totem = mGrids.cellData[cell.x][cell.y].colour == Game::DataModel::DIAMOND_TOTEM;
    Emit(destroy);
}
