/*
 * Settles the board after cells have been emptied: items drop straight down, new ones enter at the
 * top, and single items slide diagonally into gaps. FallAndRefill repeats these steps until a pass
 * has neither a fall nor a slide, handing the records of each step to the caller's IRefillSteps.
 * The grids are changed while the records are written, so each search sees the moves made before
 * it. Rows grow downwards, with row 0 at the top. Initialise has to supply the grids first, or
 * nothing moves.
 */
#include "entities/gameboard_strategy/ItemsFallManager.h"

#include "core/Log.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

#include <algorithm>

using namespace Game::DataModel;
using Game::Messages::CellItem::CellItemUpdateData;
using Engine::Common::Vector;

namespace
{
constexpr int kLastRow = Game::kBoardSize - 1;
constexpr int kLastColumn = Game::kBoardSize - 1;

bool IsTotem(int colour)
{
    return colour == DIAMOND_TOTEM || colour == DIAMOND_GOLD_TOTEM;
}

// Ground a falling or new item passes but does not come to rest on: door activators, rescue
// objects and the open room edge.
bool IsPassOnlyGround(int blockerType)
{
    return blockerType == BLOCKER_DOOR_ACTIVATOR || blockerType == BLOCKER_RESCUE_OBJECT ||
           blockerType == BLOCKER_EDGE_OPEN;
}

// A cell that a falling, sliding or new item may enter: one without a colour. A power-up left there
// without a colour (the mud a mud ninja makes keeps it) does not hold the cell.
inline bool IsFree(const ECellData& cell)
{
    return cell.colour == DIAMOND_NONE;
}

// The tests that keep most items where they are, before any path search: the bottom row, no item
// (neither a colour nor a power-up), an egg marked to break, and an item that falls only into free
// cells sitting on a coloured one.
inline bool StaysPut(const StrategyGrids& grids, int x, int y)
{
    const ECellData& item = grids.cellData[x][y];
    // The bottom-row test has to come first: it keeps y + 1 from being read past the end of the
    // column.
    return y >= kLastRow || !item.HoldsItem() || item.eggHit != 0 ||
           (item.fallFlag != 0 && !IsFree(grids.cellData[x][y + 1]));
}

CellItemUpdateData MoveRecord(int column, int row, int colour, Pair step)
{
    // The step is an offset from the source cell, not a destination: row 2 with step (0, 4) means
    // the item ends in row 6.
    CellItemUpdateData record;
    record.column = column;
    record.row = row;
    record.colour = colour;
    record.powerUp = POWERUP_NONE;
    record.path.push_back(step);
    return record;
}
} // namespace

void ItemsFallManager::Initialise(StrategyGrids* grids, ItemsRandomManager* randomItems)
{
    // Either pointer may be null. Without grids every step does nothing; without the random-item
    // manager items still fall and slide, but no new ones enter.
    mGrids = grids;
    mRandomItems = randomItems;
    mInitialised = true;
}

bool ItemsFallManager::CanEnter(const ECellData& mover, int column, int row) const
{
    if (!Game::IsPosInsideBoard(column, row))
    {
        return false;
    }
    const ECellData& target = mGrids->cellData[column][row];
    const ECellStaticData& ground = mGrids->cellStaticData[column][row];
    // An open room edge lets other items pass, but an egg is refused here and so stops above it.
    if (mover.colour == DIAMOND_MYSTERY_EGG && ground.blockerType == BLOCKER_EDGE_OPEN)
    {
        return false;
    }
    // A set fallFlag means the item needs a free cell. With the flag clear, an occupied cell can
    // be entered too, and its contents are lost in the move.
    if (mover.fallFlag != 0)
    {
        return IsFree(target) && !BlockerHelper::CanStopDiamondFall(ground);
    }
    // A totem sinks through items, but not through another totem or any blocker.
    return !IsTotem(target.colour) && ground.blockerType == BLOCKER_NONE && ground.totemStopper == 0;
}

bool ItemsFallManager::FootprintCanContain(const ECellData& item, int bottomRow) const
{
    for (int column = item.bigItemX; column < item.bigItemX + item.bigItemWidth; ++column)
    {
        // bottomRow is where the item's lowest row would lie: with height 2 and bottomRow 6, rows
        // 5 and 6 are tested. Cells off the board are skipped, not counted as obstacles.
        for (int row = bottomRow - item.bigItemHeight + 1; row <= bottomRow; ++row)
        {
            if (Game::IsPosInsideBoard(column, row) &&
                !BlockerHelper::CanContainDiamond(mGrids->cellStaticData[column][row]))
            {
                return false;
            }
        }
    }
    return true;
}

// Appends a single vertical step to path and returns whether path holds anything, so callers clear
// it first. For a big item, row has to be its bottom row, because the footprint test measures
// upwards from the landing row.
bool ItemsFallManager::FindPathFallingItem(unsigned int column, unsigned int row, Vector<Pair>& path) const
{
    if (mGrids == nullptr || column > static_cast<unsigned int>(kLastColumn) || row >= static_cast<unsigned int>(kLastRow))
    {
        return false;
    }
    const int x = static_cast<int>(column);
    const int y = static_cast<int>(row);
    if (StaysPut(*mGrids, x, y))
    {
        return !path.empty();
    }
    const ECellData& item = mGrids->cellData[x][y];
    const bool big = item.bigItemMember != 0;
    int n = 0;
    while (y + n < kLastRow)
    {
        const int next = y + n + 1;
        bool enters = CanEnter(item, x, next);
        // The whole width has to fit in the next row. The loop starts at the second column; the
        // anchor column is covered when the search runs for that column, as MoveBigItem does
        // before it moves anything.
        for (int other = item.bigItemX + 1; big && enters && other < item.bigItemX + item.bigItemWidth; ++other)
        {
            enters = CanEnter(item, other, next);
        }
        if (!enters)
        {
            break;
        }
        ++n;
    }
    if (big)
    {
        // Falling may pass ground where the item cannot rest, so back up until the full footprint
        // fits. Reaching 0 means no move.
        while (n > 0 && !FootprintCanContain(item, y + n))
        {
            --n;
        }
    }
    else if (n > 0)
    {
        const ECellStaticData* ground = &mGrids->cellStaticData[x][y + n];
        if (IsPassOnlyGround(ground->blockerType) && !BlockerHelper::CanContainDiamond(*ground))
        {
            // Climb back to the nearest cell that can hold an item: if a fall of 3 ends on an open
            // edge and the cell above can hold it, n becomes 2.
            while (n > 0 && !BlockerHelper::CanContainDiamond(mGrids->cellStaticData[x][y + n]))
            {
                --n;
            }
        }
    }
    if (n >= 1)
    {
        path.push_back(Pair{0, n});
    }
    return !path.empty();
}

void ItemsFallManager::EmptyCell(int column, int row)
{
    // Callers have checked the grids and the position; there is no test here.
    ECellData& cell = mGrids->cellData[column][row];
    cell.colour = DIAMOND_NONE;
    cell.powerUp = POWERUP_NONE;
    cell.mysteryEggPrise = PRISE_NONE;
    cell.patternId = -1;
    cell.ClearBigItem();
    // frozen stays: the next item to enter the cell brings its own.
}

void ItemsFallManager::MoveItemTo(unsigned int fromColumn, unsigned int fromRow, unsigned int toColumn, unsigned int toRow)
{
    const int a = static_cast<int>(fromColumn);
    const int b = static_cast<int>(fromRow);
    const int c = static_cast<int>(toColumn);
    const int d = static_cast<int>(toRow);
    // Source and target must differ, because the closing EmptyCell would otherwise wipe the item
    // just written.
    if (mGrids == nullptr || !Game::IsPosInsideBoard(a, b) || !Game::IsPosInsideBoard(c, d) || (a == c && b == d))
    {
        return;
    }
    const ECellData& from = mGrids->cellData[a][b];
    ECellData& to = mGrids->cellData[c][d];
    to.colour = from.colour;
    to.powerUp = from.powerUp;
    to.frozen = from.frozen;
    to.patternId = from.patternId;
    to.bigItemId = from.bigItemId;
    to.bigItemMember = from.bigItemMember;
    to.bigItemRoot = from.bigItemRoot;
    to.bigItemNotified = from.bigItemNotified;
    to.bigItemWidth = from.bigItemWidth;
    to.bigItemHeight = from.bigItemHeight;
    to.bigItemX = from.bigItemX;
    // Each cell of a big item carries its own copy of the anchor, so the anchor row shifts with
    // the cell: anchor row 3 with a move from row 4 to 6 becomes 5. The anchor column is kept,
    // since big items move only vertically.
    to.bigItemY = from.bigItemY + (d - b);
    to.fallFlag = from.fallFlag;
    to.mysteryEggPrise = from.mysteryEggPrise;
    EmptyCell(a, b);
}

void ItemsFallManager::MoveBigItem(unsigned int column, unsigned int row, UpdateList& moves)
{
    const ECellData& item = mGrids->cellData[column][row];
    // Copied by value because item refers to a grid cell that the moves below overwrite.
    const int anchorX = item.bigItemX;
    const int anchorY = item.bigItemY;
    const int width = item.bigItemWidth;
    const int height = item.bigItemHeight;
    if (!Game::IsPosInsideBoard(anchorX, anchorY) || !Game::IsPosInsideBoard(anchorX + width - 1, anchorY + height - 1))
    {
        return;
    }
    int fall = 0;
    Vector<Pair> path;
    for (int x = anchorX; x < anchorX + width; ++x)
    {
        path.clear();
        if (!FindPathFallingItem(static_cast<unsigned int>(x), row, path))
        {
            return;
        }
        // The item falls as far as its most restricted column allows: columns offering 3 and 2
        // give a fall of 2. If one column cannot fall, the method has already returned and nothing
        // moves.
        if (x == anchorX || path.front().y < fall)
        {
            fall = path.front().y;
        }
    }
    // One record stands for the whole item, placed at its anchor. It is written before the cells
    // move, while the anchor still holds its colour.
    moves.push_back(MoveRecord(anchorX, anchorY, mGrids->cellData[anchorX][anchorY].colour, Pair{0, fall}));

    if (mTotemMode)
    {
        // The items of the band the big item sank into are announced once, as overrun.
        for (const SettledItem& settled : mSettled)
        {
            // The band is the rows newly covered below the old footprint: anchor row 2, height 2
            // and fall 3 give rows 4 to 6. Items are matched by the row they settled in but
            // reported by the cell they started from, so that MakeItemsFall can pair the two
            // records.
            if (settled.targetRow >= anchorY + height && settled.targetRow < anchorY + height + fall)
            {
                CellItemUpdateData record;
                record.column = settled.sourceColumn;
                record.row = settled.sourceRow;
                record.colour = settled.colour;
                record.powerUp = POWERUP_NONE;
                record.overrun = true;
                moves.push_back(record);
            }
        }
    }

    for (int x = anchorX; x < anchorX + width; ++x)
    {
        // Bottom row first, because the old and new footprints can overlap: with a fall of 1, row
        // 4 has to move to 5 before row 3 overwrites it.
        for (int y = anchorY + height - 1; y >= anchorY; --y)
        {
            MoveItemTo(static_cast<unsigned int>(x), static_cast<unsigned int>(y), static_cast<unsigned int>(x),
                       static_cast<unsigned int>(y + fall));
        }
        // Cells the item passed over lose what they held, power-ups and prizes included.
        for (int y = anchorY; y < anchorY + fall; ++y)
        {
            EmptyCell(x, y);
        }
    }
}

void ItemsFallManager::FindPathsItemsFallingColumn(unsigned int column, UpdateList& moves)
{
    if (mGrids == nullptr || column > static_cast<unsigned int>(kLastColumn))
    {
        return;
    }
    // The level is the one the strategy gave the random-item manager.
    const BoardLevel& boardLevel = mRandomItems != nullptr ? mRandomItems->GetBoardLevel() : BoardLevel::ModelLevel();
    mTotemMode = boardLevel.GameModeType() == GAMEMODE_TOTEM;
    mSettled.clear();
    const int x = static_cast<int>(column);
    Vector<Pair> path;
    // Working upwards lets a stack drop in one pass: with row 6 free, the item in row 5 moves
    // there first, and the one in row 4 then finds row 5 free.
    for (int y = kLastRow; y >= 0; --y)
    {
        path.clear();
        const ECellData& item = mGrids->cellData[x][y];
        if (StaysPut(*mGrids, x, y) || !FindPathFallingItem(column, static_cast<unsigned int>(y), path))
        {
            if (mTotemMode && item.colour != DIAMOND_NONE && mGrids->cellStaticData[x][y].blockerType == BLOCKER_NONE)
            {
                // An item that stays is noted with equal source and target, since a sinking big
                // item may still overrun it.
                mSettled.push_back(SettledItem{x, y, x, y, item.colour});
            }
            continue;
        }
        if (item.bigItemMember == 0)
        {
            const int target = y + path.front().y;
            MoveItemTo(column, static_cast<unsigned int>(y), column, static_cast<unsigned int>(target));
            CellItemUpdateData record;
            record.column = x;
            record.row = y;
            record.path = path;
            moves.push_back(std::move(record));
            // Read from the target, because item refers to the source cell, which MoveItemTo has
            // just emptied.
            const int colour = mGrids->cellData[x][target].colour;
            if (mTotemMode && mGrids->cellStaticData[x][target].blockerType == BLOCKER_NONE && colour != DIAMOND_NONE)
            {
                mSettled.push_back(SettledItem{x, y, x, target, colour});
            }
        }
        else if (x == item.bigItemX + item.bigItemWidth - 1)
        {
            // A big item moves as a whole when the scan reaches its right-hand column.
            MoveBigItem(column, static_cast<unsigned int>(y), moves);
        }
    }
}

void ItemsFallManager::MakeItemsFall(UpdateList& moves)
{
    if (mGrids == nullptr)
    {
        return;
    }
    // Records already in the list are the caller's; only those added from this index on are
    // examined or removed.
    const size_t first = moves.size();
    bool overrun = false;
    for (unsigned int column = 0; column < static_cast<unsigned int>(Game::kBoardSize); ++column)
    {
        FindPathsItemsFallingColumn(column, moves);
    }
    for (size_t i = first; i < moves.size() && !overrun; ++i)
    {
        overrun = moves[i].overrun;
    }
    if (!overrun)
    {
        return;
    }
    // An overrun item is announced once, without its own fall.
    Vector<Pair> overrunSources;
    for (size_t i = first; i < moves.size(); ++i)
    {
        if (moves[i].overrun)
        {
            overrunSources.push_back(Pair{moves[i].column, moves[i].row});
        }
    }
    // An item that fell and was then overrun has two records with the same source cell. The plain
    // fall is the one dropped, leaving the overrun notice.
    const auto isShadowed = [&overrunSources](const CellItemUpdateData& record) {
        return !record.overrun && std::find(overrunSources.begin(), overrunSources.end(),
                                            Pair{record.column, record.row}) != overrunSources.end();
    };
    moves.erase(std::remove_if(moves.begin() + static_cast<std::ptrdiff_t>(first), moves.end(), isShadowed), moves.end());
}

bool ItemsFallManager::HasEmptyDiagonal(int column, int row) const
{
    // A quick filter that looks only at colours; CanSlideTo checks the ground. It reads row + 1,
    // so the bottom row must not be passed.
    return (column < kLastColumn && IsFree(mGrids->cellData[column + 1][row + 1])) ||
           (column > 0 && IsFree(mGrids->cellData[column - 1][row + 1]));
}

bool ItemsFallManager::CanSlideTo(unsigned int column, unsigned int row, int targetColumn) const
{
    if (mGrids == nullptr || column > static_cast<unsigned int>(kLastColumn) || row >= static_cast<unsigned int>(kLastRow) ||
        targetColumn < 0 || targetColumn > kLastColumn)
    {
        return false;
    }
    const ECellData& item = mGrids->cellData[column][row];
    if (item.bigItemMember != 0 || item.eggHit != 0)
    {
        return false;
    }
    const ECellData& target = mGrids->cellData[targetColumn][row + 1];
    const ECellStaticData& ground = mGrids->cellStaticData[targetColumn][row + 1];
    // A slide is one step with no backing up afterwards, so the target has to be a place to rest:
    // pass-only ground, which a straight fall may cross, is refused here.
    return IsFree(target) && !BlockerHelper::CanStopDiamondFall(ground) &&
           !IsPassOnlyGround(ground.blockerType) && ground.blockerType != BLOCKER_EDGE_CLOSED;
}

bool ItemsFallManager::CanFallRight(unsigned int column, unsigned int row) const
{
    return CanSlideTo(column, row, static_cast<int>(column) + 1);
}

bool ItemsFallManager::CanFallLeft(unsigned int column, unsigned int row) const
{
    // For column 0 the target is -1, which CanSlideTo rejects.
    return CanSlideTo(column, row, static_cast<int>(column) - 1);
}

bool ItemsFallManager::TryFillTheGap(unsigned int column, unsigned int row, UpdateList& moves)
{
    int step = 0;
    if (CanFallRight(column, row))
    {
        step = 1;
    }
    else if (CanFallLeft(column, row))
    {
        step = -1;
    }
    else
    {
        return false;
    }
    // Right is preferred when both sides are open. From column 3, row 4, a step of -1 lands in
    // column 2, row 5.
    MoveItemTo(column, row, static_cast<unsigned int>(static_cast<int>(column) + step), row + 1);
    moves.push_back(MoveRecord(static_cast<int>(column), static_cast<int>(row), DIAMOND_NONE, Pair{step, 1}));
    return true;
}

// Makes at most one slide per call and returns true for it, so that FallAndRefill can let items
// drop into the vacated cell before the next slide is chosen.
bool ItemsFallManager::FillAGap(UpdateList& moves, UpdateList& /*newItems*/)
{
    if (mGrids == nullptr)
    {
        return false;
    }
    // Row 8 is scanned from the left, but nothing there can slide; row 7 follows from the right.
    mScanLeftToRight = false;
    for (int row = kLastRow - 1; row >= 0; --row)
    {
        for (int i = 0; i < Game::kBoardSize; ++i)
        {
            const int column = mScanLeftToRight ? i : kLastColumn - i;
            if (mGrids->cellData[column][row].colour == DIAMOND_NONE || !HasEmptyDiagonal(column, row))
            {
                continue;
            }
            if (TryFillTheGap(static_cast<unsigned int>(column), static_cast<unsigned int>(row), moves))
            {
                return true;
            }
        }
        // Alternating the direction row by row keeps one side from being favoured throughout: row
        // 7 runs from the right, row 6 from the left. The reset at the start makes each call scan
        // in the same order.
        mScanLeftToRight = !mScanLeftToRight;
    }
    return false;
}

void ItemsFallManager::AddNewItemsInColumn(unsigned int column, UpdateList& newItems, int roomRow, int roomColumn)
{
    if (mGrids == nullptr || mRandomItems == nullptr || column > static_cast<unsigned int>(kLastColumn))
    {
        return;
    }
    ECellData* cells = mGrids->cellData[column];
    if (!IsFree(cells[0]))
    {
        // The top cell is taken: nothing enters the column from above.
        return;
    }
    const BoardLevel& boardLevel = mRandomItems->GetBoardLevel();
    RoomParameters* roomFound = boardLevel.Room(roomRow, roomColumn);
    if (roomFound == nullptr)
    {
        return;
    }
    // Dereferencing is possible because Room() returns a room only when Level() is not null.
    LevelDefinition& level = *boardLevel.Level();
    RoomParameters& room = *roomFound;
    const DiamondColorRule* rule = level.GetRoomRules<DiamondColorRule>(roomRow, roomColumn, static_cast<int>(column));

    const ECellStaticData* ground = mGrids->cellStaticData[column];
    // An upper limit on the number of new items. It also counts free cells below an obstacle,
    // which cannot be reached from the top; the landing search ends the loop early in that case.
    int free = 0;
    for (int y = 0; y < Game::kBoardSize; ++y)
    {
        if (IsFree(cells[y]) && BlockerHelper::CanContainDiamond(ground[y]))
        {
            ++free;
        }
    }
    bool colourMissingLogged = false;
    for (int step = 0; step < free; ++step)
    {
        // The lowest cell of the free run at the top of the column.
        int landing = -1;
        // Starts above the board at -1 and goes down while the next cell is open. With rows 0 to 3
        // free and row 4 taken it stops at 3; once that is filled, the next step stops at 2, so
        // the column fills from the bottom up.
        while (landing < kLastRow && IsFree(cells[landing + 1]) &&
               !BlockerHelper::CanStopDiamondFall(ground[landing + 1]))
        {
            ++landing;
        }
        while (landing >= 0 && IsPassOnlyGround(ground[landing].blockerType))
        {
            --landing;
        }
        if (landing < 0)
        {
            // The top run is full; so are all later steps.
            return;
        }
        const unsigned int row = static_cast<unsigned int>(landing);
        // The egg is drawn first: when it comes up, the power-up, frozen and colour draws are
        // skipped and the defaults below stand.
        const EMysteryEggPrise prize = mRandomItems->GetRandomMysteryEgg(column, row, roomRow, roomColumn, false);
        int colour = DIAMOND_MYSTERY_EGG;
        int powerUp = POWERUP_NONE;
        bool frozen = false;
        if (prize == PRISE_NONE)
        {
            powerUp = mRandomItems->GetRandomPowerUp(column, row, roomRow, roomColumn);
            frozen = mRandomItems->GetRandomFrozenJewel(column, row, roomRow, roomColumn);
            colour = mRandomItems->GetRandomDiamondColour(column, row, room, rule);
        }
        if (colour == DIAMOND_NONE)
        {
            // No colour rule or no colour to draw from: an item without a colour is no item.
            if (!colourMissingLogged)
            {
                ZV_LOG_WARNING("board", "No colour for a new item in column %u of room (%d, %d)", column, roomRow,
                               roomColumn);
                colourMissingLogged = true;
            }
            // Nothing was placed, so the next step finds the same landing cell and draws again,
            // but the failed try still uses up one step.
            continue;
        }
        CellItemUpdateData record;
        record.frozen = frozen;
        record.column = static_cast<int>(column);
        record.row = landing;
        record.colour = colour;
        record.powerUp = powerUp;
        // The item enters from just above row 0, so landing in row 3 is a drop of 4. Here the
        // record's row is the landing row, whereas a fall record holds the source row.
        record.path.push_back(Pair{0, landing + 1});
        newItems.push_back(std::move(record));
        ECellData& cell = cells[landing];
        // Setting the colour makes the cell count as taken, which moves the next landing up.
        // Writing frozen also replaces any value EmptyCell left behind.
        cell.colour = colour;
        cell.powerUp = powerUp;
        cell.frozen = frozen ? 1 : 0;
        cell.mysteryEggPrise = prize;
    }
}

void ItemsFallManager::AddNewItems(UpdateList& newItems, int roomRow, int roomColumn)
{
    for (unsigned int column = 0; column < static_cast<unsigned int>(Game::kBoardSize); ++column)
    {
        AddNewItemsInColumn(column, newItems, roomRow, roomColumn);
    }
}

bool ItemsFallManager::FallAndRefill(int roomRow, int roomColumn, IRefillSteps& steps)
{
    for (int pass = 0; pass < kMaxRefillPasses; ++pass)
    {
        mMoves.clear();
        MakeItemsFall(mMoves);
        // Saved now because mMoves is cleared and reused for the slide. Both lists are valid for
        // the callbacks only until the next step, and the callbacks run even when the lists are
        // empty.
        const bool fell = !mMoves.empty();
        steps.OnItemsFell(mMoves);

        mNewItems.clear();
        AddNewItems(mNewItems, roomRow, roomColumn);
        steps.OnNewItems(mNewItems);

        mMoves.clear();
        mNewItems.clear();
        const bool slid = FillAGap(mMoves, mNewItems);
        steps.OnGapFilled(mMoves, mNewItems);
        // New items alone do not call for another pass, since they are placed straight in their
        // landing cells. A slide does, because it vacates a cell that items above may fall into.
        if (!fell && !slid)
        {
            return true;
        }
    }
    ZV_LOG_ERROR("board", "The board did not settle after %d fall and refill passes", kMaxRefillPasses);
    // The pass limit keeps a board that never settles from looping forever; the moves made so far
    // stay in the grids.
    return false;
}
