/*
 * Draws the random contents of board cells (colours, power-ups, mystery eggs, frost) from the
 * level's percentage rules, and builds a room's starting board with its gates. The draws that take
 * a cell position check for playback first, so that a replay does not follow the random generator.
 * GenerateGameBoard works in a fixed order: each cell gets its item and ground in the
 * StrategyGrids, the gates are laid over the cells, and the grids are then copied into the
 * InitializeBoard message. Drawing a colour can also widen the room's set of used colours, so
 * earlier draws shape later ones.
 */
#include "entities/gameboard_strategy/ItemsRandomManager.h"

#include "core/CRand.h"
#include "core/Log.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/RecorderManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"

#include <ctime>

using namespace Game::DataModel;

namespace
{
constexpr int kDiamondColours = DIAMOND_TOTEM; // the diamonds are the colours 0 to 4

// The chance test of a draw: one draw of 0 to 99 below the rule's percentage.
bool PassesChance(int percentage)
{
    // With a percentage of 30 the draws 0 to 29 pass; 0 never passes and 100 always does.
    return CRand::Rand() % 100 < percentage;
}

// The choice of a draw: the first parameter whose running sum of percentages exceeds a draw of
// 0 to 99; none when the sum never does.
template <typename Rule, typename Value, typename Pick>
Value Choose(const Rule& rule, Value none, Pick pick)
{
    // One draw serves the whole walk. With parameters of 30 and 40 percent, 0 to 29 picks the
    // first, 30 to 69 the second, and 70 to 99 falls through to none.
    const int draw = CRand::Rand() % 100;
    int sum = 0;
    for (int i = 0; i < rule.GetParameterCount(); ++i)
    {
        sum += rule.GetParameter(i).percentage;
        if (draw < sum)
        {
            return pick(rule.GetParameter(i));
        }
    }
    return none;
}
} // namespace

// The recorder may be null: then nothing is replayed and no colour is recorded. The seed is the
// clock in seconds, and MysteryEggManager draws from the same CRand, so a call here restarts its
// sequence too.
void ItemsRandomManager::Initialize(const Pair&, RecorderManager* recorder)
{
    mRecorder = recorder;
    mInitialized = true;
    CRand::Seed(static_cast<unsigned int>(time(nullptr)));
}

bool ItemsRandomManager::IsPlaying() const
{
    return mRecorder != nullptr && mRecorder->IsPlaying();
}

// Gives the level whose rules apply to power-up, egg and frost draws, or null when the room is
// unknown or a treasure room; the callers turn null into a draw of nothing. Colour draws do not
// come through here, so the room kind does not stop them. mBoardLevel must be set before the first
// call.
const LevelDefinition* ItemsRandomManager::LevelForDraws(int roomRow, int roomColumn) const
{
    const RoomParameters* room = mBoardLevel->Room(roomRow, roomColumn);
    if (room == nullptr || room->mIsTreasureRoom)
    {
        return nullptr;
    }
    return mBoardLevel->Level();
}

// Draws one colour in one of two ways. A fixed rule weighs its own colours by percentage; any
// other rule picks from the room's used colours, after topping them up to mColors. Without a rule
// the result is DIAMOND_NONE. During playback the recorded colour is returned before the room's
// colours are touched.
EDiamondColor ItemsRandomManager::GetRandomDiamondColour(unsigned int column, unsigned int row, RoomParameters& room,
                                                         const DiamondColorRule* rule)
{
    if (IsPlaying())
    {
        return mRecorder->GetDiamond(column, row);
    }
    EDiamondColor result = DIAMOND_NONE;
    if (rule != nullptr && rule->mFixed)
    {
        int value = CRand::Rand() % 100;
        const int count = rule->GetParameterCount();
        for (int i = 0; i < count; ++i)
        {
            const DiamondColorRuleParameter& entry = rule->GetDiamondRuleParameter(i);
            // A lone colour counts as 100 whatever its entry says, so it wins for every draw of 0
            // to 99.
            const int weight = count == 1 ? 100 : entry.percentage;
            // A weight of zero has to be passed over here: a remaining value of 0 would otherwise
            // satisfy the test below and pick a colour that has no share.
            if (weight <= 0)
            {
                continue;
            }
            if (value <= weight)
            {
                result = entry.color;
                break;
            }
            value -= weight;
        }
    }
    else if (rule != nullptr)
    {
        bool inUse[kDiamondColours] = {};
        EDiamondColor candidates[kDiamondColours];
        int candidateCount = 0;
        for (int colour = 0; colour < kDiamondColours; ++colour)
        {
            if (room.IsUsedColor(static_cast<EDiamondColor>(colour)))
            {
                inUse[colour] = true;
                candidates[candidateCount++] = static_cast<EDiamondColor>(colour);
            }
        }
        // Example: with mColors 4 and colours 0 and 2 in use, missing is 2. A draw of 7 gives
        // colour 2, which is taken, so 3 joins; a draw of 5 gives 0, also taken, so 1 joins. The
        // next draw modulo 4 then picks among 0, 2, 3 and 1.
        int missing = rule->mColors - static_cast<int>(room.mUsedColors.size());
        int draw = CRand::Rand();
        // The bound on candidateCount also keeps the inner search finite: with every colour in use
        // it would circle forever.
        while (missing > 0 && candidateCount < kDiamondColours)
        {
            int colour = draw % kDiamondColours;
            while (inUse[colour])
            {
                colour = (colour + 1) % kDiamondColours;
            }
            inUse[colour] = true;
            candidates[candidateCount++] = static_cast<EDiamondColor>(colour);
            // Kept in the room, so later cells find this colour among the used ones and the set
            // stops growing once it holds mColors colours.
            room.AddColorInUse(static_cast<EDiamondColor>(colour));
            --missing;
            // A new number, so that the final pick is not tied to the colour just added.
            draw = CRand::Rand();
        }
        if (candidateCount > 0)
        {
            result = candidates[draw % candidateCount];
        }
    }
    // DIAMOND_NONE is recorded as well: playback hands colours back purely by order, so a skipped
    // entry would shift all that follow.
    if (mRecorder != nullptr)
    {
        mRecorder->RecordDiamond(result);
    }
    return result;
}

// Two draws decide a power-up: the rule's overall chance, then the share of each type. With
// mPercentage 10 and two types at 50 each, a type comes up in about 5 of 100 calls. The rule is
// the one for this column; a null rule is tested first and uses up no random number.
EPowerUpType ItemsRandomManager::GetRandomPowerUp(unsigned int column, unsigned int row, int roomRow, int roomColumn)
{
    if (IsPlaying())
    {
        return mRecorder->GetPowerUp(column, row);
    }
    const LevelDefinition* level = LevelForDraws(roomRow, roomColumn);
    const PowerUpRule* rule =
        level != nullptr ? level->GetRoomRules<PowerUpRule>(roomRow, roomColumn, static_cast<int>(column)) : nullptr;
    if (rule == nullptr || !PassesChance(rule->mPercentage))
    {
        return POWERUP_NONE;
    }
    return Choose(*rule, POWERUP_NONE, [](const PowerUpRuleParameter& p) { return p.type; });
}

// The room-wide form, used while a board is generated. It takes no cell position and does not
// consult the recorder.
EPowerUpType ItemsRandomManager::GetRandomPowerUp(int roomRow, int roomColumn)
{
    const LevelDefinition* level = LevelForDraws(roomRow, roomColumn);
    const PowerUpRule* rule = level != nullptr ? level->GetRoomRules<PowerUpRule>(roomRow, roomColumn) : nullptr;
    if (rule == nullptr || !PassesChance(rule->mPercentage))
    {
        return POWERUP_NONE;
    }
    return Choose(*rule, POWERUP_NONE, [](const PowerUpRuleParameter& p) { return p.type; });
}

// wholeRoom chooses between the rule for the room, which board generation uses, and the rule for
// one column. The result is the prize inside the egg; PRISE_NONE means that no egg appears at all.
EMysteryEggPrise ItemsRandomManager::GetRandomMysteryEgg(unsigned int column, unsigned int row, int roomRow,
                                                         int roomColumn, bool wholeRoom)
{
    if (IsPlaying())
    {
        return mRecorder->GetMysteryEgg(column, row);
    }
    const LevelDefinition* level = LevelForDraws(roomRow, roomColumn);
    const MysteryEggRule* rule = nullptr;
    if (level != nullptr)
    {
        rule = wholeRoom ? level->GetRoomRules<MysteryEggRule>(roomRow, roomColumn)
                         : level->GetRoomRules<MysteryEggRule>(roomRow, roomColumn, static_cast<int>(column));
    }
    if (rule == nullptr || !PassesChance(rule->mPercentage))
    {
        return PRISE_NONE;
    }
    return Choose(*rule, PRISE_NONE, [](const MysteryEggRuleParameter& p) { return p.prize; });
}

// Playback answers false without a draw. The recorded cells carry their own frozen flag, as
// AddRecord copies each ECellData whole.
bool ItemsRandomManager::GetRandomFrozenJewel(unsigned int column, unsigned int, int roomRow, int roomColumn)
{
    if (IsPlaying())
    {
        return false;
    }
    const LevelDefinition* level = LevelForDraws(roomRow, roomColumn);
    const FrozenJewelRule* rule =
        level != nullptr ? level->GetRoomRules<FrozenJewelRule>(roomRow, roomColumn, static_cast<int>(column)) : nullptr;
    return rule != nullptr && PassesChance(rule->mPercentage);
}

// Room board generation and gates.

namespace
{
using Game::Messages::GameBoard::InitializeBoard;
using Game::Messages::GameBoard::SGateData;

// What a ground code does to the item of its cell.
enum class EGroundItem
{
    // The ground step leaves both the colour and the reserved value alone.
    Kept,
    KeptReservedReset, // clear ground: the item stays, the reserved value goes
    ColourCleared,     // the blocker fills the cell: the colour goes, the rest stays
    Emptied,           // the cell becomes an empty cell
};

struct SGround
{
    EBlockerType blocker;
    EGroundItem item;
};

// The ground codes of a predefined board. A code outside the table leaves earth and the item.
bool GroundForCode(int code, SGround& out)
{
    switch (code)
    {
    case -1: out = {BLOCKER_EDGE_OPEN, EGroundItem::Emptied}; return true;
    case 0: out = {BLOCKER_NONE, EGroundItem::KeptReservedReset}; return true;
    case 1: out = {BLOCKER_EARTH, EGroundItem::Kept}; return true;
    case 2: out = {BLOCKER_EDGE_CLOSED, EGroundItem::Kept}; return true;
    case 3: out = {BLOCKER_EDGE_OPEN, EGroundItem::Emptied}; return true;
    case 4: out = {BLOCKER_BIG_ROCK_PASS_THROUGH, EGroundItem::Kept}; return true;
    case 5: out = {BLOCKER_BIG_ROCK_UNDESTROYABLE, EGroundItem::ColourCleared}; return true;
    case 6: out = {BLOCKER_EDGE_CLOSED, EGroundItem::Emptied}; return true;
    case 7: out = {BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED, EGroundItem::ColourCleared}; return true;
    case 8: out = {BLOCKER_BIG_ROCK_DESTROYABLE, EGroundItem::ColourCleared}; return true;
    case 10: out = {BLOCKER_MULTICLEAR_ROCK_CRACKED, EGroundItem::Kept}; return true;
    case 11: out = {BLOCKER_MULTICLEAR_ROCK, EGroundItem::Kept}; return true;
    case 12: out = {BLOCKER_DOOR_ACTIVATOR, EGroundItem::ColourCleared}; return true;
    case 13: out = {BLOCKER_RESCUE_OBJECT, EGroundItem::ColourCleared}; return true;
    case 14: out = {BLOCKER_LAVA, EGroundItem::ColourCleared}; return true;
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        // Codes 15 to 19 map to consecutive enumerators, so 17 gives BLOCKER_COIN_HARDNESS_1 plus
        // 2. The five coin blockers must stay adjacent and in this order in EBlockerType.
        out = {static_cast<EBlockerType>(BLOCKER_COIN_HARDNESS_1 + code - 15), EGroundItem::ColourCleared};
        return true;
    case 20: out = {BLOCKER_FREEZER, EGroundItem::ColourCleared}; return true;
    case 21: out = {BLOCKER_TOYS_1, EGroundItem::ColourCleared}; return true;
    case 22: out = {BLOCKER_NINJA_MUD, EGroundItem::ColourCleared}; return true;
    case 24: out = {BLOCKER_NINJA_ROCK, EGroundItem::ColourCleared}; return true;
    case 27: out = {BLOCKER_MUD_BOMB, EGroundItem::ColourCleared}; return true;
    case 28: out = {BLOCKER_NINJA_ICE, EGroundItem::ColourCleared}; return true;
    default: return false; // 9, 23, 25, 26 and unknown codes stay earth
    }
}

// Type and blocker object are set together, since FillBoardCells reports the type while
// MysteryEggManager asks the object.
void SetBlocker(ECellStaticData& cell, EBlockerType type)
{
    cell.blockerType = type;
    cell.blocker = BlockerHelper::CreateBlocker(type);
}

// Gives a cell the state of having no gate. CreateExitGate relies on the amount of 0 set here when
// its door has no colour lock, and neither gate builder sets gateOpened.
void ResetGateFields(ECellData& cell)
{
    cell.gateLocalization = GATE_NONE;
    cell.gateType = GATE_TYPE_NONE;
    cell.gateColour = DIAMOND_NONE;
    cell.gateAmount = 0;
    cell.gateLockedReason = Game::kNone;
    cell.gateOpened = 0;
}

// Cells are stored column after column: column 2, row 3 is entry 2 * kBoardSize + 3. No bound is
// checked, so the position must lie inside the board.
InitializeBoard::CellData& BoardCell(InitializeBoard& board, unsigned int column, unsigned int row)
{
    return board.cells[column * Game::kBoardSize + row];
}

} // namespace

// Succeeds only when the door on this side is found and its lock names a colour. lock is written
// on success alone, so callers must not use it after false.
bool ItemsRandomManager::FindColourLock(int roomRow, int roomColumn, EGateLocalization side,
                                        DoorColorLockedBlocker& lock) const
{
    const LevelDefinition* level = mBoardLevel->Level();
    DoorParameters door;
    if (level == nullptr || !level->FillDoorParametersGivenADoorLocalizationOfARoom(roomRow, roomColumn, side, door) ||
        door.mColorLocked.mDiamondIndex == DIAMOND_NONE)
    {
        return false;
    }
    lock = door.mColorLocked;
    return true;
}

// rules names the room and the side it is entered from. When the level lacks the room, the grids
// and the message stay as they were.
void ItemsRandomManager::GenerateGameBoard(const Game::Messages::SetupGameRules& rules, StrategyGrids& grids,
                                           InitializeBoard& board)
{
    LevelDefinition* level = mBoardLevel->Level();
    int index = 0;
    if (level == nullptr || !level->ExistRoom(rules.roomRow, rules.roomColumn, &index))
    {
        ZV_LOG_WARNING("board", "room (%d, %d) is not in the level: no board generated", rules.roomRow, rules.roomColumn);
        return;
    }
    // Taken by reference: the colour draws add to the room's used colours, and a copy made here
    // would lose them.
    RoomParameters& room = level->GetRoomParameters(index);
    const DiamondColorRule* rule = level->GetRoomRules<DiamondColorRule>(rules.roomRow, rules.roomColumn);
    // Column by column, each column top to bottom: the order fixes the sequence of random draws.
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            GenerateGameBoardElementPredefined(column, row, grids, room, rule);
        }
    }
    // Runs before the empty marker is turned into DIAMOND_NONE. CreateStartGate draws a colour for
    // a DIAMOND_NONE cell, so a cell the level leaves empty on purpose would otherwise receive
    // one.
    GenerateGates(rules, grids, board, room);
    // Cells predefined without an item end empty, gate cells included.
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            ECellData& cell = grids.cellData[column][row];
            if (cell.colour == kBoardItemEmpty)
            {
                cell.colour = DIAMOND_NONE;
            }
        }
    }
    // Comes last because it copies the grids as they stand; a later change to them would not reach
    // the message.
    FillBoardCells(grids, board);
}

// Fills one cell in a fixed order: item, egg, ground, treasure, power-up, frost, gate fields. The
// ground step may take the colour away, and the power-up and frost tests look at the colour it
// leaves.
void ItemsRandomManager::GenerateGameBoardElementPredefined(int column, int row, StrategyGrids& grids,
                                                           RoomParameters& room, const DiamondColorRule* rule)
{
    const BoardMatrixElement& element = room.GetBoardMatrixElement(column, row);
    const unsigned int x = static_cast<unsigned int>(column);
    const unsigned int y = static_cast<unsigned int>(row);
    ECellData& cell = grids.cellData[column][row];
    ECellStaticData& ground = grids.cellStaticData[column][row];

    // mItem has three cases: DIAMOND_NONE asks for a draw, kBoardItemEmpty is kept for now as a
    // marker, and any other value is the item itself.
    cell.colour = element.mItem != DIAMOND_NONE ? element.mItem : GetRandomDiamondColour(x, y, room, rule);
    if (element.mPowerUp == POWERUP_NONE)
    {
        if (cell.colour == DIAMOND_MYSTERY_EGG)
        {
            cell.mysteryEggPrise = room.GetMysteryEggPrise(x, y);
        }
        else if (cell.colour != DIAMOND_TOTEM && cell.colour != DIAMOND_GOLD_TOTEM)
        {
            // A totem half never turns into an egg: the other half would be left alone.
            const EMysteryEggPrise prize = GetRandomMysteryEgg(x, y, room.mRow, room.mColumn, true);
            if (prize != PRISE_NONE)
            {
                cell.colour = DIAMOND_MYSTERY_EGG;
                cell.mysteryEggPrise = prize;
            }
        }
    }

    // Must precede the treasure switch: it resets treasure and hasCollectable, and would wipe what
    // the switch sets.
    GenerateGameBoardGround(column, row, grids, room);

    // 0 buries a collectable; 1 to 3 become treasure 0 to 2, so an mTreasure of 2 is stored as 1.
    // Other values leave the cell with neither.
    switch (element.mTreasure)
    {
    case 0: ground.hasCollectable = 1; break;
    case 1:
    case 2:
    case 3: ground.treasure = element.mTreasure - 1; break;
    default: break;
    }

    cell.powerUp = element.mPowerUp;
    cell.frozen = element.mFrozen ? 1 : 0;
    // The random power-up is a fallback for diamonds; a predefined one is never replaced by it.
    if (IsADiamond(cell.colour) && element.mPowerUp == POWERUP_NONE)
    {
        cell.powerUp = GetRandomPowerUp(room.mRow, room.mColumn);
    }
    // Drawn for every cell, so the sequence of draws does not depend on the ground.
    if (GetRandomFrozenJewel(x, y, room.mRow, room.mColumn) && IsADiamond(cell.colour))
    {
        cell.frozen = 1;
    }

    cell.patternId = -1;
    // GenerateGates runs after all cells are done, so clearing the gate fields here cannot erase a
    // gate.
    ResetGateFields(cell);
}

// Earth is laid first, so that a code GroundForCode does not know still leaves a complete cell
// behind. A known code then replaces the blocker and decides what remains of the item.
void ItemsRandomManager::GenerateGameBoardGround(int column, int row, StrategyGrids& grids, const RoomParameters& room)
{
    ECellData& cell = grids.cellData[column][row];
    ECellStaticData& ground = grids.cellStaticData[column][row];
    SetBlocker(ground, BLOCKER_EARTH);
    ground.treasure = Game::kNone;
    ground.hasCollectable = 0;

    const int code = room.GetBoardMatrixElement(column, row).mGround;
    SGround effect{BLOCKER_EARTH, EGroundItem::Kept};
    if (!GroundForCode(code, effect))
    {
        return;
    }
    SetBlocker(ground, effect.blocker);
    switch (effect.item)
    {
    case EGroundItem::Kept:
        break;
    case EGroundItem::KeptReservedReset:
        ground.reserved = Game::kNone;
        break;
    case EGroundItem::ColourCleared:
        cell.colour = DIAMOND_NONE;
        break;
    case EGroundItem::Emptied:
        // This call works on the item grid; the ground fields live in a second grid and are
        // cleared one by one.
        cell.Reset();
        ground.treasure = Game::kNone;
        ground.hasCollectable = 0;
        ground.reserved = Game::kNone;
        break;
    }
    // The countdown belongs to the position and not to the ground code, so it is read from the
    // room for each mud bomb.
    if (effect.blocker == BLOCKER_MUD_BOMB)
    {
        ground.mudBombCountdown = room.GetNumMudBombMovementsBeforeExplode(static_cast<unsigned int>(column),
                                                                           static_cast<unsigned int>(row));
    }
}

// The room holds indices into the level's door list. An index out of range is skipped silently, a
// door outside the board with a warning. The remaining doors become a start gate, an exit gate or
// nothing, depending on their side.
void ItemsRandomManager::GenerateGates(const Game::Messages::SetupGameRules& rules, StrategyGrids& grids,
                                       InitializeBoard& board, RoomParameters& room)
{
    const LevelDefinition* level = mBoardLevel->Level();
    if (level == nullptr)
    {
        return;
    }
    // Needed for the start gate, whose cell may have to draw a new colour.
    const DiamondColorRule* rule = level->GetRoomRules<DiamondColorRule>(room.mRow, room.mColumn);
    for (int i = 0; i < room.GetDoorCount(); ++i)
    {
        const int index = room.GetDoorParametersIndex(i);
        if (index < 0 || index >= level->GetDoorCount())
        {
            continue;
        }
        const DoorParameters& door = level->GetRoomDoorParameters(index);
        // Side and position are asked for with this room's coordinates, because the door's answer
        // depends on the room.
        const EGateLocalization side = door.GetLocalization(room.mRow, room.mColumn);
        const int column = door.GetColumn(room.mRow, room.mColumn);
        const int row = door.GetRow(room.mRow, room.mColumn);
        if (!Game::IsPosInsideBoard(column, row))
        {
            ZV_LOG_WARNING("board", "door %d of room (%d, %d) lies outside the board at (%d, %d): no gate", index,
                           room.mRow, room.mColumn, column, row);
            continue;
        }
        const unsigned int x = static_cast<unsigned int>(column);
        const unsigned int y = static_cast<unsigned int>(row);
        if (side == rules.entrySide)
        {
            CreateStartGate(x, y, side, board, grids, room, rule);
        }
        else if (side != GATE_TOP)
        {
            // Rooms are entered from the top: a top door other than the entry leads nowhere.
            CreateExitGate(x, y, side, board, grids, room);
        }
    }
}

// Turns the cell into the entry. The lock's colour and count are left out: a colour lock on this
// side shows only as reason 2, and without one the room's own reason is used.
void ItemsRandomManager::CreateStartGate(unsigned int column, unsigned int row, EGateLocalization side,
                                         InitializeBoard& board, StrategyGrids& grids, RoomParameters& room,
                                         const DiamondColorRule* rule)
{
    ECellData& cell = grids.cellData[column][row];
    cell.gateLocalization = side;
    cell.gateType = GATE_TYPE_START;
    cell.gateColour = DIAMOND_NONE;
    cell.gateAmount = 0;
    DoorColorLockedBlocker lock;
    cell.gateLockedReason = FindColourLock(room.mRow, room.mColumn, side, lock) ? 2 : room.GetDoorLockedReason();
    InitializeBoard::CellData& entry = BoardCell(board, column, row);
    // The ground may have cleared the colour, as code 8 does for its rock. The blocker goes away
    // below, so the cell gets a fresh item instead of staying bare.
    if (cell.colour == DIAMOND_NONE)
    {
        cell.colour = GetRandomDiamondColour(column, row, room, rule);
        entry.colour = cell.colour;
    }
    // The water enters through the start gate: its cell holds no blocker.
    SetBlocker(grids.cellStaticData[column][row], BLOCKER_NONE);
    entry.blocker = BLOCKER_NONE;
    // Follows the gate fields, since AppendGate copies them from the cell.
    ItemsRandomManager::AppendGate(board, cell, column, row);
}

// Unlike the start gate, an exit keeps the cell's item and blocker as they are.
void ItemsRandomManager::CreateExitGate(unsigned int column, unsigned int row, EGateLocalization side,
                                        InitializeBoard& board, StrategyGrids& grids, RoomParameters& room)
{
    ECellData& cell = grids.cellData[column][row];
    cell.gateLocalization = side;
    cell.gateType = GATE_TYPE_EXIT;
    cell.gateColour = DIAMOND_NONE;
    DoorColorLockedBlocker lock;
    if (FindColourLock(room.mRow, room.mColumn, side, lock))
    {
        // A required count of 0 leaves the colour at DIAMOND_NONE but still gives reason 2; a
        // count of 5 stores both the colour and the 5.
        cell.gateAmount = lock.mRequiredCount;
        if (lock.mRequiredCount >= 1)
        {
            cell.gateColour = lock.mDiamondIndex;
        }
        cell.gateLockedReason = 2;
    }
    else
    {
        cell.gateLockedReason = room.GetDoorLockedReason();
    }
    ItemsRandomManager::AppendGate(board, cell, column, row);
}

// Searches the four edges and leaves the outputs untouched when no start gate lies there. The side
// comes from the edge being searched, not from the cell's gateLocalization, so a gate in a corner
// is reported for the earlier edge: GATE_TOP at (0, 0), GATE_LEFT at the bottom left.
bool ItemsRandomManager::GetStartGate(const StrategyGrids& grids, unsigned int& column, unsigned int& row,
                                      EGateLocalization& side)
{
    constexpr int kLast = Game::kBoardSize - 1;
    // Each edge: the side reported, then where its index 0 starts and the step along it.
    struct SEdge
    {
        EGateLocalization side;
        int x;
        int y;
        int dx;
        int dy;
    };
    static constexpr SEdge kEdges[] = {
        {GATE_TOP, 0, 0, 1, 0},
        {GATE_LEFT, 0, 0, 0, 1},
        {GATE_BOTTOM, 0, kLast, 1, 0},
        {GATE_RIGHT, kLast, 0, 0, 1},
    };
    for (const SEdge& edge : kEdges)
    {
        for (int i = 0; i < Game::kBoardSize; ++i)
        {
            // The right edge starts at (kLast, 0) and steps by (0, 1), so i = 3 tests (kLast, 3).
            const int x = edge.x + edge.dx * i;
            const int y = edge.y + edge.dy * i;
            if (grids.cellData[x][y].gateType == GATE_TYPE_START)
            {
                column = static_cast<unsigned int>(x);
                row = static_cast<unsigned int>(y);
                side = edge.side;
                return true;
            }
        }
    }
    return false;
}

// Takes a snapshot: later changes to the cell's gate fields do not reach the message. The gate is
// added behind whatever the list already holds, so gates follow the order of the room's doors.
void ItemsRandomManager::AppendGate(InitializeBoard& board, const ECellData& cell, unsigned int column, unsigned int row)
{
    SGateData gate;
    gate.side = cell.gateLocalization;
    gate.kind = cell.gateType;
    gate.lockColour = cell.gateColour;
    gate.lockCount = cell.gateAmount;
    gate.lockReason = cell.gateLockedReason;
    gate.opened = cell.gateOpened != 0;
    gate.column = static_cast<int>(column);
    gate.row = static_cast<int>(row);
    board.gates.push_back(gate);
}

// Overwrites these fields of every entry, including the colour and blocker written by
// CreateStartGate, so the grids have the last word. A change meant to last must be made in the
// grids.
void ItemsRandomManager::FillBoardCells(const StrategyGrids& grids, InitializeBoard& board)
{
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            const ECellData& cell = grids.cellData[column][row];
            const ECellStaticData& ground = grids.cellStaticData[column][row];
            InitializeBoard::CellData& entry =
                BoardCell(board, static_cast<unsigned int>(column), static_cast<unsigned int>(row));
            entry.mudBombMoves = ground.mudBombCountdown;
            // A gold totem is hidden in the message alone; the grid keeps DIAMOND_GOLD_TOTEM.
            entry.colour = cell.colour == DIAMOND_GOLD_TOTEM ? DIAMOND_NONE : cell.colour;
            entry.blocker = ground.blockerType;
            entry.powerUp = cell.powerUp;
            entry.frozen = cell.frozen != 0;
            entry.hasTreasure = ground.treasure != Game::kNone;
            entry.hasBuriedCollectable = ground.hasCollectable != 0;
        }
    }
}
