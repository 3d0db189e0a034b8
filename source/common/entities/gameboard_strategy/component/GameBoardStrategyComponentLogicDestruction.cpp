/*
 * Works out what one move removes and writes it to mRemoveGrid, one record per cell.
 * CalculateDestructionMatrix clears the grid, stamps the removed cells as REMOVE_GROUP, lets their
 * power-ups add records, then scans the board for hit neighbours and movement-consumed blockers,
 * and ends with the mystery eggs. The order matters, because the stages read the types, delays and
 * flags left by earlier ones. Dynamite overwrites what it finds, rays and colour bombs leave group
 * records alone and replace others only when they arrive earlier, and a neighbour hit takes only
 * an unmarked cell.
 */
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include "entities/cell/BlockerHelper.h"

// The destruction matrix of a removal: for every cell whether and why it goes, when, how many hits
// its blocker takes and what is hit in it. Power-ups fire only on the removed cells themselves.

using namespace Game::Messages;
using Game::DataModel::EPowerUpType;

namespace
{
constexpr float kGroupDelayPerSquaredDistance = 0.0078125f;
constexpr float kLineblastStepDelay = 0.02f;
constexpr float kColorBombDelayPerSquaredDistance = 0.0112f;
// Equals 80 * kColorBombDelayPerSquaredDistance, so the delay meets this cap without a jump at
// squared distance 80; change the two together.
constexpr float kColorBombFarDelay = 0.896f;
constexpr int kDynamiteHits = 10;

void AddHitFlag(SRemoveCellData& record, int flag)
{
    // The sum acts as a bitwise or only because of this test, and only for a flag of a single bit.
    // A combined flag with one bit already set would lose its other bits.
    if ((record.hitFlags & flag) == 0)
    {
        record.hitFlags += flag;
    }
}

bool IsTotem(int colour)
{
    return colour == Game::DataModel::DIAMOND_TOTEM || colour == Game::DataModel::DIAMOND_GOLD_TOTEM;
}

// The cells of the big item a member cell belongs to, columns outer; the cell alone otherwise.
template <typename Fn> void ForEachItemCell(const StrategyGrids& grids, int x, int y, Fn fn)
{
    // The reference stays in use while fn runs and the loop bounds are read from it again at each
    // step, so fn must not change cellData. The callers here write to mRemoveGrid only.
    const ECellData& cell = grids.cellData[x][y];
    if (cell.bigItemMember == 0)
    {
        fn(x, y);
        return;
    }
    // The rectangle starts at the item's own corner, not at (x, y), so any member cell reaches the
    // whole item.
    for (int column = cell.bigItemX; column < cell.bigItemX + cell.bigItemWidth; ++column)
    {
        for (int row = cell.bigItemY; row < cell.bigItemY + cell.bigItemHeight; ++row)
        {
            if (Game::IsPosInsideBoard(column, row))
            {
                fn(column, row);
            }
        }
    }
}
} // namespace

// Must run before each calculation: hits are added up, and REMOVE_NONE is what tells the later
// stages that a cell is still unmarked.
void GameBoardStrategyComponentLogic::ResetRemoveGrid()
{
    for (auto& column : mRemoveGrid)
    {
        for (SRemoveCellData& record : column)
        {
            record.Reset();
        }
    }
}

// A booster removes just the selected cell and ignores patternId; a selection off the board leaves
// the list empty. With an empty list the power-up loop does nothing, but movement-consumed
// blockers and mystery eggs are still handled.
void GameBoardStrategyComponentLogic::CalculateDestructionMatrix(int patternId, EPatternType kind)
{
    ResetRemoveGrid();
    Pairs removed;
    if (kind == PATTERN_BOOSTER)
    {
        if (Game::IsPosInsideBoard(mSelectedCell))
        {
            removed.push_back(mSelectedCell);
        }
    }
    else if (patternId != -1)
    {
        // Cells of no group share the id -1; they are never a group to remove.
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                if (mGrids.cellData[x][y].patternId == patternId)
                {
                    removed.push_back(Pair{x, y});
                }
            }
        }
    }

    const Pair& s = mSelectedCell;
    for (const Pair& c : removed)
    {
        SRemoveCellData& record = mRemoveGrid[c.x][c.y];
        record.removeType = REMOVE_GROUP;
        const bool tapped = c == s;
        if (tapped)
        {
            record.delay = 0.0f;
        }
        else
        {
            const float squared = static_cast<float>((c.x - s.x) * (c.x - s.x) + (c.y - s.y) * (c.y - s.y));
            // The delay grows with the squared distance from the selected cell. A cell two columns
            // away has squared = 4 and goes after 4 * 0.0078125 * 0.9 = 0.028125.
            record.delay = squared * kGroupDelayPerSquaredDistance * 9.0f * 0.1f;
        }
        // A power-up on the tapped cell may replace this origin in the loop below.
        record.origin = tapped ? ORIGIN_GROUP : ORIGIN_NONE;
        record.hits += 1;
        // The flag does more than describe the hit: MarkNeightboursForDestruction spreads only
        // from records that carry HIT_ITEM.
        if (Game::DataModel::IsADiamond(mGrids.Cell(c).colour))
        {
            AddHitFlag(record, HIT_ITEM);
        }
        if (BlockerHelper::IsBlockerDestroyable(mGrids.Static(c)))
        {
            AddHitFlag(record, HIT_BLOCKER);
        }
    }

    // The power-ups wait until all the group records are stamped, since they start from their own
    // cell's delay and the rays and the bomb must recognise group cells. One colour bomb fires per
    // removal, the first in list order; further ones go as plain removed cells.
    bool colourBombFired = false;
    for (const Pair& c : removed)
    {
        MarkDynamiteForDestruction(c);
        MarkLineblastForDestruction(c);
        if (!colourBombFired)
        {
            colourBombFired = MarkColorBombForDestruction(c, false);
        }
    }

    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // Marking while scanning starts no chain: a neighbour record gets HIT_BLOCKER or
            // HIT_FROZEN but not HIT_ITEM, so it spreads nothing when the scan reaches it.
            MarkNeightboursForDestruction(x, y);
            const ECellStaticData& ground = mGrids.cellStaticData[x][y];
            SRemoveCellData& record = mRemoveGrid[x][y];
            // Only a cell that nothing has marked so far is taken, so such a blocker gets one hit
            // here. The mark in turn keeps a later neighbour from adding another.
            if (ground.blocker && ground.blocker->IsDestroyedOnMovementConsumed() && record.removeType == REMOVE_NONE)
            {
                record.removeType = REMOVE_MOVEMENT_CONSUMED;
                record.delay = 0.0f;
                record.origin = ORIGIN_NONE;
                AddHitFlag(record, HIT_BLOCKER);
                record.hits += 1;
            }
        }
    }
    MarkMysteryEggsAsRemoval();
}

// Hits the three by three square around c, all at c's own delay. It replaces type, delay and
// origin even on group cells, while hits and flags add up: a group cell with 1 hit ends with 11.
void GameBoardStrategyComponentLogic::MarkDynamiteForDestruction(const Pair& c)
{
    if (mGrids.Cell(c).powerUp != Game::DataModel::POWERUP_DYNAMITE)
    {
        return;
    }
    const float delay = mRemoveGrid[c.x][c.y].delay;
    static constexpr Pair kSquare[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const Pair& step : kSquare)
    {
        const int tx = c.x + step.x;
        const int ty = c.y + step.y;
        if (!Game::IsPosInsideBoard(tx, ty))
        {
            continue;
        }
        const int blocker = mGrids.cellStaticData[tx][ty].blockerType;
        if (blocker == BLOCKER_DOOR_ACTIVATOR || blocker == BLOCKER_RESCUE_OBJECT || blocker == BLOCKER_EDGE_OPEN ||
            IsTotem(mGrids.cellData[tx][ty].colour))
        {
            continue;
        }
        // A big item that the square merely touches is hit in full, also outside the square. Each
        // of its cells within the square adds another round of hits.
        ForEachItemCell(mGrids, tx, ty, [&](int kx, int ky) {
            SRemoveCellData& record = mRemoveGrid[kx][ky];
            record.removeType = REMOVE_DYNAMITE;
            record.delay = delay;
            // Compared with the cell rather than the step, so c keeps its origin even when it is
            // reached through another cell of its big item.
            record.origin = (Pair{kx, ky} == c) ? ORIGIN_DYNAMITE : ORIGIN_NONE;
            record.hits += kDynamiteHits;
            const int colour = mGrids.cellData[kx][ky].colour;
            if (colour != Game::DataModel::DIAMOND_NONE)
            {
                // An egg gets its own flag instead of HIT_ITEM, and so does not pass the hit on to
                // its neighbours.
                AddHitFlag(record, colour == Game::DataModel::DIAMOND_MYSTERY_EGG ? HIT_MYSTERY_EGG : HIT_ITEM);
            }
            if (BlockerHelper::IsBlockerDestroyableByDynamite(mGrids.cellStaticData[kx][ky]))
            {
                AddHitFlag(record, HIT_BLOCKER);
            }
        });
    }
}

void GameBoardStrategyComponentLogic::MarkLineblastForDestruction(const Pair& c)
{
    const int powerUp = mGrids.Cell(c).powerUp;
    if (!Game::DataModel::IsLineBlast(powerUp))
    {
        return;
    }
    // Only the origin changes; the type and delay of the cell stay, and the rays take their start
    // from that delay.
    mRemoveGrid[c.x][c.y].origin = ORIGIN_LINE_BLAST;
    PowerupDestructionData data;
    data.colour = mGrids.Cell(c).colour;
    data.powerUp = powerUp;
    switch (powerUp)
    {
    case Game::DataModel::POWERUP_LINE_BLAST_UP:
        MarkLineBlasterUp(data, c);
        break;
    case Game::DataModel::POWERUP_LINE_BLAST_DOWN:
        MarkLineBlasterDown(data, c);
        break;
    case Game::DataModel::POWERUP_LINE_BLAST_LEFT:
        MarkLineBlasterLeft(data, c);
        break;
    case Game::DataModel::POWERUP_LINE_BLAST_RIGHT:
        MarkLineBlasterRight(data, c);
        break;
    case Game::DataModel::POWERUP_LINE_BLAST_X2_HORIZONTAL:
        MarkLineBlasterRight(data, c);
        MarkLineBlasterLeft(data, c);
        break;
    case Game::DataModel::POWERUP_LINE_BLAST_X2_VERTICAL:
        MarkLineBlasterUp(data, c);
        MarkLineBlasterDown(data, c);
        break;
    default:
        // The order of these calls is the order of the entries in data.rays.
        MarkLineBlasterRight(data, c);
        MarkLineBlasterLeft(data, c);
        MarkLineBlasterUp(data, c);
        MarkLineBlasterDown(data, c);
        break;
    }
    // Copied after the switch because the calls in it fill data.rays.
    SRemoveCellData& record = mRemoveGrid[c.x][c.y];
    record.lineblastColour = data.colour;
    record.lineblastPowerUp = data.powerUp;
    record.lineblastRays = data.rays;
}

namespace
{
// One ray from cell c in direction (dx, dy): every cell the blast answers for counts, except an
// edge cell with only edge cells between it and the board's edge.
template <typename Add>
LineblastDestructionData CastRay(const StrategyGrids& grids, const Pair& c, int dx, int dy, Add add)
{
    // Edge cells are held back in pendingEdges until a later cell proves they lie inside the
    // board. Item, edge, item gives 1 + (1 + 1) = 3. Item, edge, edge and then the end of the
    // board gives 1, as the two pending edges are dropped. Item, edge, totem gives 1 + 1 = 2,
    // since the totem stops the ray and is not counted itself.
    LineblastDestructionData ray;
    ray.dx = dx;
    ray.dy = dy;
    int pendingEdges = 0; // edge cells answered for since the last cell that is no edge
    for (int x = c.x + dx, y = c.y + dy; Game::IsPosInsideBoard(x, y); x += dx, y += dy)
    {
        if (!add(x, y))
        {
            // The edge cells before the stop count unless only edge cells lie from here on.
            bool onlyEdges = true;
            for (int ex = x, ey = y; onlyEdges && Game::IsPosInsideBoard(ex, ey); ex += dx, ey += dy)
            {
                onlyEdges = grids.cellStaticData[ex][ey].blockerType == BLOCKER_EDGE_OPEN;
            }
            if (!onlyEdges)
            {
                ray.length += pendingEdges;
            }
            break;
        }
        if (grids.cellStaticData[x][y].blockerType == BLOCKER_EDGE_OPEN)
        {
            ++pendingEdges;
        }
        else
        {
            ray.length += pendingEdges + 1;
            pendingEdges = 0;
        }
    }
    return ray;
}
} // namespace

namespace
{
// One ray of the line blast in c, appended to data, starting from c's delay.
void MarkRay(GameBoardStrategyComponentLogic& strategy, PowerupDestructionData& data, const Pair& c, int dx, int dy,
             EPowerUpType direction)
{
    // A local copy, captured by reference: AddLineBlastCellToRemove advances it from cell to cell,
    // and each ray starts afresh from c's delay. The casts to unsigned hold because CastRay checks
    // the board before it calls add.
    float delay = strategy.GetRemoveCell(c.x, c.y).delay;
    data.rays.push_back(CastRay(strategy.GetGrids(), c, dx, dy, [&](int x, int y) {
        return strategy.AddLineBlastCellToRemove(static_cast<unsigned int>(x), static_cast<unsigned int>(y), direction,
                                                 delay);
    }));
}
} // namespace

void GameBoardStrategyComponentLogic::MarkLineBlasterUp(PowerupDestructionData& data, const Pair& c)
{
    // Rows are counted downwards, so up is -1.
    MarkRay(*this, data, c, 0, -1, Game::DataModel::POWERUP_LINE_BLAST_UP);
}

void GameBoardStrategyComponentLogic::MarkLineBlasterDown(PowerupDestructionData& data, const Pair& c)
{
    MarkRay(*this, data, c, 0, 1, Game::DataModel::POWERUP_LINE_BLAST_DOWN);
}

void GameBoardStrategyComponentLogic::MarkLineBlasterLeft(PowerupDestructionData& data, const Pair& c)
{
    MarkRay(*this, data, c, -1, 0, Game::DataModel::POWERUP_LINE_BLAST_LEFT);
}

void GameBoardStrategyComponentLogic::MarkLineBlasterRight(PowerupDestructionData& data, const Pair& c)
{
    MarkRay(*this, data, c, 1, 0, Game::DataModel::POWERUP_LINE_BLAST_RIGHT);
}

// Handles one cell of a ray and returns false when the ray must end there. A true result means
// only that the ray goes on, not that the cell was marked.
bool GameBoardStrategyComponentLogic::AddLineBlastCellToRemove(unsigned int x, unsigned int y, EPowerUpType, float& delay)
{
    const ECellStaticData& ground = mGrids.cellStaticData[x][y];
    const ECellData& item = mGrids.cellData[x][y];
    // Tested before anything is written, so the stopping cell takes no hit and costs no delay.
    if (BlockerHelper::CanBlockerStopLineblast(ground) || IsTotem(item.colour))
    {
        return false;
    }
    // Nothing here for the blast to hit. The ray passes without a delay step: item, empty, item
    // puts the second item at the start delay plus 0.04, not 0.06.
    if (!BlockerHelper::IsBlockerDestroyedByLineblast(ground) && item.colour == Game::DataModel::DIAMOND_NONE)
    {
        return true;
    }
    delay += kLineblastStepDelay;
    ForEachItemCell(mGrids, static_cast<int>(x), static_cast<int>(y), [&](int kx, int ky) {
        SRemoveCellData& record = mRemoveGrid[kx][ky];
        // Group cells keep their own record, though the ray's delay has already moved on by one
        // step.
        if (record.removeType == REMOVE_GROUP)
        {
            return;
        }
        // Only a first mark adds a hit; after that an earlier arrival takes over type and delay,
        // and a tie changes nothing. This also covers a ray that runs along a big item: its first
        // cell marks the whole item at 0.02, and the second, at 0.04, is too late to alter it.
        if (record.removeType == REMOVE_NONE)
        {
            record.hits += 1;
        }
        else if (!(delay < record.delay))
        {
            return;
        }
        record.removeType = REMOVE_LINE_BLAST;
        record.delay = delay;
        record.origin = ORIGIN_NONE;
        const int colour = mGrids.cellData[kx][ky].colour;
        if (colour != Game::DataModel::DIAMOND_NONE)
        {
            AddHitFlag(record, colour == Game::DataModel::DIAMOND_MYSTERY_EGG ? HIT_MYSTERY_EGG : HIT_ITEM);
        }
        if (BlockerHelper::IsBlockerDestroyable(mGrids.cellStaticData[kx][ky]))
        {
            AddHitFlag(record, HIT_BLOCKER);
        }
    });
    return true;
}

// Marks the cells that share the bomb's colour and returns whether a bomb was there, which lets
// the caller stop after the first.
bool GameBoardStrategyComponentLogic::MarkColorBombForDestruction(const Pair& c, bool)
{
    const ECellData& bomb = mGrids.Cell(c);
    if (bomb.powerUp != Game::DataModel::POWERUP_COLOR_BOMB)
    {
        return false;
    }
    mRemoveGrid[c.x][c.y].origin = ORIGIN_COLOR_BOMB;
    const float delay = mRemoveGrid[c.x][c.y].delay;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // Only items match: a bomb on a cell without an item leaves the empty cells alone.
            if ((Pair{x, y} == c) || mGrids.cellData[x][y].colour != bomb.colour ||
                bomb.colour == Game::DataModel::DIAMOND_NONE ||
                mGrids.cellStaticData[x][y].blockerType == BLOCKER_BIG_ROCK_PASS_THROUGH)
            {
                continue;
            }
            const int squared = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
            // Three columns and four rows away gives squared = 25 and adds 0.28; from 80 upwards
            // the added delay stays at 0.896.
            const float candidate =
                delay + (squared < 80 ? static_cast<float>(squared) * kColorBombDelayPerSquaredDistance : kColorBombFarDelay);
            SRemoveCellData& record = mRemoveGrid[x][y];
            // Group cells are left alone. A cell marked by dynamite or a ray changes hands only if
            // the bomb reaches it strictly earlier, and then takes one more hit on top of those it
            // has.
            if (record.removeType != REMOVE_GROUP && (record.removeType == REMOVE_NONE || candidate < record.delay))
            {
                record.removeType = REMOVE_COLOR_BOMB;
                record.delay = candidate;
                record.origin = ORIGIN_NONE;
                record.hits += 1;
                AddHitFlag(record, HIT_ITEM);
                if (BlockerHelper::IsBlockerDestroyable(mGrids.cellStaticData[x][y]))
                {
                    AddHitFlag(record, HIT_BLOCKER);
                }
            }
        }
    }
    return true;
}

void GameBoardStrategyComponentLogic::MarkNeightboursForDestruction(int x, int y)
{
    const SRemoveCellData& source = mRemoveGrid[x][y];
    if (source.removeType == REMOVE_NONE || (source.hitFlags & HIT_ITEM) == 0)
    {
        return;
    }
    const float delay = source.delay;
    const ERemoveType type = static_cast<ERemoveType>(source.removeType);
    MarkNeightbourForDestructionFromSource(x + 1, y, delay, type);
    MarkNeightbourForDestructionFromSource(x - 1, y, delay, type);
    MarkNeightbourForDestructionFromSource(x, y + 1, delay, type);
    MarkNeightbourForDestructionFromSource(x, y - 1, delay, type);
}

// The first source to reach an unmarked cell wins, in the order of the scan and not by the
// shortest delay, so a cell takes at most one neighbour hit.
void GameBoardStrategyComponentLogic::MarkNeightbourForDestructionFromSource(int x, int y, float delay,
                                                                             ERemoveType sourceType)
{
    if (!Game::IsPosInsideBoard(x, y) || mRemoveGrid[x][y].removeType != REMOVE_NONE)
    {
        return;
    }
    SRemoveCellData& record = mRemoveGrid[x][y];
    const bool byGroupOrBomb = sourceType == REMOVE_GROUP || sourceType == REMOVE_COLOR_BOMB;
    // Blockers yield only to a group or colour bomb beside them, while ice yields to any source
    // that hit an item. If both apply, the blocker takes the hit and the cell stays frozen.
    if (byGroupOrBomb && BlockerHelper::IsBlockerDestroyableByNeightbour(mGrids.cellStaticData[x][y]))
    {
        AddHitFlag(record, HIT_BLOCKER);
    }
    else if (mGrids.cellData[x][y].frozen != 0)
    {
        AddHitFlag(record, HIT_FROZEN);
    }
    else
    {
        return;
    }
    record.removeType = REMOVE_NEIGHBOUR;
    record.delay = delay;
    record.origin = ORIGIN_NONE;
    record.hits += 1;
}
