/*
 * Turns a filled removal matrix into changes of the board, the score and the counters, and reports
 * them as messages. ProcessPatternRemoval drives a normal removal: it scans the matrix, lets its
 * helpers treat blocker, item and booster effects of a cell in turn, then settles the put-off
 * blockers, the move, the lava and the refill. The helpers share the grids, mGameState and one
 * record per cell, which gathers the bonuses before it joins the outgoing message. An earthquake
 * rock takes a separate path that bypasses the matrix but uses the same treasure and collectable
 * steps. Lava meets the water manager both when it spreads and when a cell floods.
 */
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include "entities/blockers/BlockerExplosion.h"
#include "entities/cell/BlockerHelper.h"
#include "messagesdefinitions/TutorialMessages.h"

#include <algorithm>
#include <cstdlib>

// Pattern removal: the destruction matrix turned into changes of the grids and the score, blockers
// losing layers, buried treasures and collectables coming free, the move spent, lava spreading and
// cooling, and the earthquake's rock hits.

using namespace Game::Messages;

namespace
{
// Only the four straight neighbours count, for lava cooling as well as for the frozen cells beside
// a rock hit; diagonals never do.
constexpr Pair kLavaNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool IsTotem(int colour)
{
    return colour == Game::DataModel::DIAMOND_TOTEM || colour == Game::DataModel::DIAMOND_GOLD_TOTEM;
}

void AddBonus(GameBoard::SDestroyCellData& record, int kind, int value, const Pair& cell, int amount, float delay)
{
    GameBoard::DrawBonus bonus;
    bonus.kind = kind;
    bonus.value = value;
    bonus.cell = cell;
    bonus.amount = amount;
    bonus.delay = delay;
    record.bonuses.push_back(bonus);
}

// A uniform draw in [0, 1) from the C library's generator.
float RandomUnit()
{
    return static_cast<float>(static_cast<double>(std::rand()) / 2147483648.0);
}
} // namespace

// Depths up to 2 pay a multiple of the blocker score: depth 0 pays it once, depth 2 three times.
// Deeper down a separate base applies with a step per extra level, so depth 5 pays
// mScoreBlockersDepth plus three times mScoreDepthMultiplier.
int GameBoardStrategyComponentLogic::GetDepthScore() const
{
    const int depth = mGameState.depth;
    if (depth <= 2)
    {
        return (depth + 1) * mScoreBlockers;
    }
    return mScoreBlockersDepth + (depth - 2) * mScoreDepthMultiplier;
}

// Clears the item alone. The frozen flag and the blocker stay as they are, so a caller that wants
// them gone must clear them itself.
void GameBoardStrategyComponentLogic::EmptyItem(ECellData& cell)
{
    cell.colour = Game::DataModel::DIAMOND_NONE;
    cell.powerUp = Game::DataModel::POWERUP_NONE;
    cell.ClearBigItem();
}

// The order matters. Helpers read mRemoveGrid during the scan and the second phase, so it is reset
// only near the end. Lava is laid before the fall, so its cells are already taken when items move
// down, and the win check runs after the score, the collectables and the move have been booked.
void GameBoardStrategyComponentLogic::ProcessPatternRemoval(EPatternType kind, Game::BoosterConstants::EBooster booster)
{
    // A booster used without the orb flag is free: it neither spends a move nor lets the lava
    // spread.
    const bool plainBooster = kind == PATTERN_BOOSTER && !IsOrbFlagSet();
    const bool lavaSpreads = !plainBooster;
    // With no moves left nothing is deducted, which keeps the counter from dropping from 0 to -1.
    const bool moveCounts = !plainBooster && mGameState.movesLeft != 0;

    GameBoard::DestroyCellsData message;
    message.effectPowerUp = booster;
    message.effectOrigin = Pair{-1, -1};
    // Blockers about to lose their last layer in a second phase wait here until the scan is over.
    Pairs secondPhase;
    unsigned int collectables = 0;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const SRemoveCellData& removal = mRemoveGrid[x][y];
            if (removal.removeType == REMOVE_NONE)
            {
                continue;
            }
            GameBoard::SDestroyCellData record;
            record.hitFlags = removal.hitFlags;
            record.cell = Pair{x, y};
            record.delay = removal.delay;
            record.colour = mGrids.cellData[x][y].colour;
            record.bigItemRoot = mGrids.cellData[x][y].bigItemRoot != 0;
            // A put-off cell also skips the item, frozen and booster steps below and adds no
            // record yet; the second phase adds it.
            if (ProcessRemovalCheckBlocker(x, y, secondPhase, record, collectables, moveCounts))
            {
                continue;
            }
            ProcessRemovalCheckItem(x, y, kind, record);
            if ((removal.hitFlags & HIT_FROZEN) != 0)
            {
                mGrids.cellData[x][y].frozen = 0;
            }
            ProcessRemovalCheckBoosterRoot(x, y, message);
            if ((removal.hitFlags & HIT_MYSTERY_EGG) != 0)
            {
                mGrids.cellData[x][y].eggHit = 1;
            }
            // The record is moved away, so whatever adds bonuses to it has to run before this
            // point.
            message.cells.push_back(std::move(record));
        }
    }
    // Runs before the emit so that the put-off cells travel in the same message, and before the
    // sound check so that their collectables count too.
    ProcessRemovalSecondPhase(secondPhase, message, collectables);
    if (!message.cells.empty())
    {
        Emit(message);
    }
    // The limit itself stays silent: with a limit of 2, the third collectable freed by one removal
    // triggers the bonus.
    if (collectables > static_cast<unsigned int>(mMaxCollectablesToPlaySound))
    {
        EmitBoardWideBonus(11);
    }
    if (moveCounts)
    {
        // Both branches spend exactly one move. Going from 11 to 10 additionally sends the
        // low-moves tutorial message, so it fires on that step alone.
        if (mGameState.movesLeft == 11)
        {
            Emit(Tutorial::TryReactiveLowMoves());
            mGameState.movesLeft = 10;
        }
        else
        {
            mGameState.movesLeft -= 1;
        }
        mGameState.lastMoveTurn = mTurnCounter;
    }
    if (lavaSpreads)
    {
        CreateExpandableBlockers();
    }
    FallAndAddNewItems();
    SolveMysteryEggs();
    Solve();
    FloodGrid();
    RefreshGameStateData();
    CheckWinState();
    NotifyBigDiamondsTransformations();
    ResetRemoveGrid();
    SendGameStateUpdate();
}

// Returns true only when the blocker is put off to the second phase. False covers both a blocker
// that was handled here and a cell with no blocker hit, and the caller then goes on with the item.
bool GameBoardStrategyComponentLogic::ProcessRemovalCheckBlocker(int x, int y, Pairs& secondPhase,
                                                                 GameBoard::SDestroyCellData& record,
                                                                 unsigned int& collectables, bool moveCounts)
{
    const ECellStaticData& ground = mGrids.cellStaticData[x][y];
    const SRemoveCellData& removal = mRemoveGrid[x][y];
    // Holds the type before the hit; ProcessBlockerDestruction overwrites it with what is left
    // afterwards.
    record.blocker = ground.blockerType;
    if ((removal.hitFlags & HIT_BLOCKER) == 0)
    {
        return false;
    }
    if (ground.blocker && ground.blocker->IsSecondPhaseDestruction() && ground.blocker->IsLastLayerAfterHits(removal.hits))
    {
        secondPhase.push_back(Pair{x, y});
        return true;
    }
    // Damage that comes from spending a move applies only if this removal really spends one; other
    // removal types pass regardless.
    if (removal.removeType != REMOVE_MOVEMENT_CONSUMED || moveCounts)
    {
        ProcessBlockerDestruction(static_cast<unsigned int>(x), static_cast<unsigned int>(y), record, collectables,
                                  static_cast<ERemoveType>(removal.removeType));
    }
    return false;
}

// Books the destroyed item and then empties the cell. The caller has already copied colour and
// root flag into the record, because they are gone after this.
void GameBoardStrategyComponentLogic::ProcessRemovalCheckItem(int x, int y, EPatternType kind,
                                                              GameBoard::SDestroyCellData& record)
{
    if ((mRemoveGrid[x][y].hitFlags & HIT_ITEM) == 0)
    {
        return;
    }
    ECellData& cell = mGrids.cellData[x][y];
    // The colour serves as an array index, so the counters are touched only for real diamonds.
    if (Game::DataModel::IsADiamond(cell.colour))
    {
        mGameState.destroyedByColour[cell.colour] += 1;
        mGameState.diamondsDestroyed += 1;
    }
    if (kind != PATTERN_BOOSTER && !IsOrbFlagSet())
    {
        mGameState.itemsDestroyedByGroups += 1;
    }
    // A big item pays through its root cell, in a treasure room or not. Other items earn points
    // here only in a treasure room, where the depth sets the amount.
    if (cell.bigItemRoot != 0)
    {
        AddBonus(record, 0, 1, Pair{x, y}, mScoreBigDiamonds, 0.0f);
        mGameState.score += mScoreBigDiamonds;
    }
    else if (mTreasureRoom)
    {
        const int points = GetDepthScore();
        AddBonus(record, 0, 0, Pair{x, y}, points, 0.0f);
        mGameState.score += points;
    }
    EmptyItem(cell);
}

// Picks the effect shown for the whole message and counts fired power-ups, except while the orb
// flag is set. The effect fields are shared by all cells, so a later cell in the scan overwrites
// an earlier one. Within a cell, colour bomb wins over dynamite.
void GameBoardStrategyComponentLogic::ProcessRemovalCheckBoosterRoot(int x, int y, GameBoard::DestroyCellsData& message)
{
    const SRemoveCellData& removal = mRemoveGrid[x][y];
    const bool counting = !IsOrbFlagSet();
    const int type = removal.removeType;
    const int origin = removal.origin;
    if (type == REMOVE_COLOR_BOMB)
    {
        message.effectPowerUp = Game::DataModel::POWERUP_COLOR_BOMB;
        if (origin == ORIGIN_COLOR_BOMB)
        {
            mGameState.colourBombsFired += counting ? 1 : 0;
            message.effectOrigin = Pair{x, y};
        }
    }
    else if (origin == ORIGIN_COLOR_BOMB)
    {
        message.effectPowerUp = Game::DataModel::POWERUP_COLOR_BOMB;
        mGameState.colourBombsFired += counting ? 1 : 0;
        message.effectOrigin = Pair{x, y};
    }
    else if (type == REMOVE_DYNAMITE || origin == ORIGIN_DYNAMITE)
    {
        mGameState.dynamiteCellsHit += counting ? 1 : 0;
        message.effectPowerUp = Game::DataModel::POWERUP_DYNAMITE;
        if (origin == ORIGIN_DYNAMITE)
        {
            message.effectOrigin = Pair{x, y};
        }
    }
    // Tested apart from the chain above, since a line blast has its own message. That one is
    // emitted during the scan and therefore goes out before the message with the destroyed cells.
    if (origin == ORIGIN_LINE_BLAST)
    {
        mGameState.lineblastsFired += counting ? 1 : 0;
        GameBoard::LineblastExploded exploded;
        exploded.rays = removal.lineblastRays;
        exploded.origin = Pair{x, y};
        exploded.powerUp = removal.lineblastPowerUp;
        Emit(exploded);
    }
}

// Treats only the blocker of a put-off cell. The counter comes in by reference and continues from
// the scan, so the sound limit sees the sum of both phases.
void GameBoardStrategyComponentLogic::ProcessRemovalSecondPhase(const Pairs& cells, GameBoard::DestroyCellsData& message,
                                                                unsigned int& collectables)
{
    for (const Pair& cell : cells)
    {
        const SRemoveCellData& removal = mRemoveGrid[cell.x][cell.y];
        if ((removal.hitFlags & HIT_BLOCKER) == 0)
        {
            continue;
        }
        GameBoard::SDestroyCellData record;
        record.hitFlags = removal.hitFlags;
        record.cell = cell;
        record.delay = removal.delay;
        record.colour = mGrids.Cell(cell).colour;
        record.bigItemRoot = mGrids.Cell(cell).bigItemRoot != 0;
        ProcessBlockerDestruction(static_cast<unsigned int>(cell.x), static_cast<unsigned int>(cell.y), record,
                                  collectables, static_cast<ERemoveType>(removal.removeType));
        message.cells.push_back(std::move(record));
    }
}

// Takes off as many layers as the matrix has hits, and frees what is buried only once no blocker
// remains. It is the step shared by the scan and the second phase.
void GameBoardStrategyComponentLogic::ProcessBlockerDestruction(unsigned int x, unsigned int y,
                                                                GameBoard::SDestroyCellData& record,
                                                                unsigned int& collectables, ERemoveType removeType)
{
    ECellStaticData& ground = mGrids.cellStaticData[x][y];
    const Pair cell{static_cast<int>(x), static_cast<int>(y)};
    // Asked before the blocker changes, because the answer depends on the ground as it stands now.
    const float bonusDelay = BlockerHelper::GetBlockerBonusDelayTime(ground);
    float fallDelay = 0.0f;
    int blockerScore = 0;
    // Lava goes at once, whatever the number of hits, and earns no blocker score.
    if (ground.blockerType == BLOCKER_LAVA)
    {
        fallDelay = std::max(0.0f, BlockerHelper::GetBlockerWaitTimeOnDestruction(ground));
        ground.blockerType = BLOCKER_NONE;
        ground.blocker = BlockerHelper::CreateBlocker(BLOCKER_NONE);
    }
    else
    {
        const unsigned int depth = static_cast<unsigned int>(mGameState.depth);
        for (int hit = 0; hit < mRemoveGrid[x][y].hits; ++hit)
        {
            // Score and waiting time are read before the layer comes off, so each hit is paid for
            // the layer it strikes.
            blockerScore += BlockerHelper::GetBlockerScore(ground, depth);
            // Waits do not add up; the longest one counts. Hits with waits of 0.2, 0.5 and 0.3
            // give a delay of 0.5.
            fallDelay = std::max(fallDelay, BlockerHelper::GetBlockerWaitTimeOnDestruction(ground));
            BlockerProcessData data = MakeProcessData(cell, removeType);
            GameBoard::ChangeCellStateMessagesMessage changes;
            BlockerHelper::ApplyNextBlockerType(data, changes.changes, false);
            if (!changes.changes.empty())
            {
                Emit(changes);
            }
        }
    }
    if (fallDelay > 0.0f)
    {
        CellItem::AddDelayToFall delay;
        delay.delay = fallDelay;
        delay.replace = 0;
        Emit(delay);
    }
    if (blockerScore != 0)
    {
        AddBonus(record, 0, 0, cell, blockerScore, bonusDelay);
        mGameState.score += blockerScore;
    }
    record.blocker = ground.blockerType;
    // While a layer remains, the cell may not flood and its treasure and collectable stay buried.
    if (ground.blockerType != BLOCKER_NONE)
    {
        return;
    }
    mWaterManager.MarkAsReadyToFlood(cell.x, cell.y);
    ReleaseBuriedTreasure(cell, record);
    CheckBuriedCollectables(cell, collectables, record);
}

// Pays the buried treasure once: the marker is reset to kNone, so a second call for the same cell
// does nothing. Types 1 and 2 are medium and large, and any other value except kNone counts as
// small.
void GameBoardStrategyComponentLogic::ReleaseBuriedTreasure(const Pair& cell, GameBoard::SDestroyCellData& record)
{
    ECellStaticData& ground = mGrids.Static(cell);
    if (ground.treasure == Game::kNone)
    {
        return;
    }
    int kind = 4;
    int points = mScoreTreasureSmall;
    if (ground.treasure == 1)
    {
        kind = 5;
        points = mScoreTreasureMedium;
    }
    else if (ground.treasure == 2)
    {
        kind = 6;
        points = mScoreTreasureLarge;
    }
    mGameState.score += points;
    ground.treasure = Game::kNone;
    AddBonus(record, 3, kind, cell, points, 0.0f);
}

// Feeds two counts: the caller's, which decides on the sound for this removal, and the running
// total in the game state. Clearing the flag keeps a cell from being collected twice.
void GameBoardStrategyComponentLogic::CheckBuriedCollectables(const Pair& cell, unsigned int& collectables,
                                                              GameBoard::SDestroyCellData& record)
{
    ECellStaticData& ground = mGrids.Static(cell);
    if (ground.hasCollectable == 0)
    {
        return;
    }
    collectables += 1;
    mGameState.collected += 1;
    const int mode = GetGameModeType();
    if (mode == Game::DataModel::GAMEMODE_COLLECT || mode == Game::DataModel::GAMEMODE_RESCUE)
    {
        // Uses the total already raised above. With 3 still available, 4 collected and 8 required,
        // 7 is less than 8 and the flag turns true.
        mNotEnoughCollectables = GetAvailableMinCollectables(Game::DataModel::GATE_NONE) +
                                     static_cast<unsigned int>(mGameState.collected) <
                                 GetRequiredCount();
    }
    ground.hasCollectable = 0;
    AddBonus(record, 4, 7, cell, 0, 0.0f);
}

// Lets each blocker group grow by at most one cell. Group ids are gathered first, so the number of
// growth steps is fixed before any cell changes.
void GameBoardStrategyComponentLogic::CreateExpandableBlockers()
{
    Engine::Common::Vector<int> groups;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const int group = mGrids.cellStaticData[x][y].blockerGroupId;
            if (group != -1 && std::find(groups.begin(), groups.end(), group) == groups.end())
            {
                groups.push_back(group);
            }
        }
    }
    GameBoard::DestroyCellsDataLava message;
    for (int group : groups)
    {
        const Pair c = GetRandomCellFromGroupWithSpaceToExpand(group);
        // An x of -1 says that the group has no room left to grow.
        if (c.x == -1)
        {
            continue;
        }
        bool nextToWater = false;
        // One flooded neighbour is enough for the new cell to be laid as solid lava instead of
        // flowing lava.
        for (const Pair& step : {Pair{1, 0}, Pair{-1, 0}, Pair{0, 1}, Pair{0, -1}})
        {
            nextToWater = nextToWater || mWaterManager.IsFlooded(c.x + step.x, c.y + step.y);
        }
        // The cell may have been marked for flooding when its blocker went; lava now occupies it,
        // so the mark must go.
        mWaterManager.RemoveReadyToFlood(c.x, c.y);
        ECellData& item = mGrids.Cell(c);
        GameBoard::SDestroyCellData record;
        record.hitFlags = 8;
        record.cell = c;
        // Gives a delay from 0.2 up to 0.4; a draw of 0.5 gives 0.3.
        record.delay = RandomUnit() * 0.2f + 0.2f;
        record.blocker = nextToWater ? BLOCKER_LAVA_SOLID : BLOCKER_LAVA;
        // Colour and root flag must be copied before the item is wiped below.
        record.colour = item.colour;
        record.bigItemRoot = item.bigItemRoot != 0;
        message.cells.push_back(std::move(record));

        ECellStaticData& ground = mGrids.Static(c);
        ground.blockerType = nextToWater ? BLOCKER_LAVA_SOLID : BLOCKER_LAVA;
        ground.blocker = BlockerHelper::CreateBlocker(static_cast<EBlockerType>(ground.blockerType));
        item.colour = Game::DataModel::DIAMOND_NONE;
        item.powerUp = Game::DataModel::POWERUP_NONE;
        item.frozen = 0;
        // The new cell is already solid, so this call hardens the flowing lava next to it,
        // including the group it grew from.
        if (nextToWater)
        {
            CoolDownLava(c, true);
        }
    }
    if (!message.cells.empty())
    {
        Emit(message);
    }
}

// Draws a random member, then a random direction, and strikes out each failed choice. It therefore
// always ends, after at most four tries per member, and finds a target whenever one exists. A
// target that borders several members is more likely to be drawn than one that borders a single
// member.
Pair GameBoardStrategyComponentLogic::GetRandomCellFromGroupWithSpaceToExpand(int groupId)
{
    Pairs group;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (mGrids.cellStaticData[x][y].blockerGroupId == groupId)
            {
                group.push_back(Pair{x, y});
            }
        }
    }
    while (!group.empty())
    {
        const int b = BlockerExplosion::RandomIndex(static_cast<int>(group.size()));
        Pairs directions{{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        while (!directions.empty())
        {
            const int d = BlockerExplosion::RandomIndex(static_cast<int>(directions.size()));
            const Pair target{group[static_cast<size_t>(b)].x + directions[static_cast<size_t>(d)].x,
                              group[static_cast<size_t>(b)].y + directions[static_cast<size_t>(d)].y};
            // The bounds test has to come first, since the later ones index the grids. Totems are
            // spared, and so are cells that are flooded or about to be.
            if (Game::IsPosInsideBoard(target) && !mWaterManager.IsFlooded(target.x, target.y) &&
                BlockerHelper::IsConsumedByLava(mGrids.Static(target)) && !IsTotem(mGrids.Cell(target).colour) &&
                !mWaterManager.IsGoingToBeFlooded(mGrids, target.x, target.y))
            {
                return target;
            }
            directions.erase(directions.begin() + d);
        }
        group.erase(group.begin() + b);
    }
    return Pair{-1, -1};
}

// Hardens every lava group that touches the cell. With wait set, as when lava spreads, it also
// announces the cell itself and sends one wait message per hardened cell. Without it, as after a
// flood, it regroups the blockers at once.
void GameBoardStrategyComponentLogic::CoolDownLava(const Pair& cell, bool wait)
{
    if (wait)
    {
        GameBoard::CoolDownLava own;
        own.cells.push_back(cell);
        own.origin = cell;
        Emit(own);
    }
    bool cooled = false;
    for (const Pair& step : kLavaNeighbours)
    {
        const Pair neighbour{cell.x + step.x, cell.y + step.y};
        // A group hardens completely before the next neighbour is tested, so a group that touches
        // the cell on two sides is found once and announced once.
        if (!Game::IsPosInsideBoard(neighbour) || mGrids.Static(neighbour).blockerType != BLOCKER_LAVA)
        {
            continue;
        }
        GameBoard::CoolDownLava message;
        message.origin = neighbour;
        CollectLavaGroup(neighbour, message.cells);
        Emit(message);
        for (const Pair& lava : message.cells)
        {
            ECellStaticData& ground = mGrids.Static(lava);
            ground.blockerType = BLOCKER_LAVA_SOLID;
            ground.blocker = BlockerHelper::CreateBlocker(BLOCKER_LAVA_SOLID);
            if (wait)
            {
                mLavaCooling = true;
                Emit(GameBoard::WaitForLavaCoolDown());
            }
            cooled = true;
        }
    }
    // Hardened cells are no longer flowing lava, so the groups are searched again, but only if
    // something really changed.
    if (cooled && !wait)
    {
        SolveBlockerGroups();
    }
}

// Changes no cell; it only raises the cooling flag and sends one wait message for each lava cell
// that water is about to harden. A group of five with two cells beside water yields five messages,
// not ten, because its id is remembered after the first.
void GameBoardStrategyComponentLogic::CountCooledDownLava()
{
    Engine::Common::Vector<int> handled;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellStaticData& ground = mGrids.cellStaticData[x][y];
            if (ground.blockerType != BLOCKER_LAVA ||
                std::find(handled.begin(), handled.end(), ground.blockerGroupId) != handled.end() ||
                !mWaterManager.IsAnyNeighbourFlooded(x, y))
            {
                continue;
            }
            // Ungrouped lava must stay off the list: one stored -1 would hide all other ungrouped
            // lava cells.
            if (ground.blockerGroupId != -1)
            {
                handled.push_back(ground.blockerGroupId);
            }
            Pairs group;
            CollectLavaGroup(Pair{x, y}, group);
            for (size_t i = 0; i < group.size(); ++i)
            {
                mLavaCooling = true;
                Emit(GameBoard::WaitForLavaCoolDown());
            }
        }
    }
}

// Appends to the list without clearing it, so callers pass in an empty one.
void GameBoardStrategyComponentLogic::CollectLavaGroup(const Pair& lava, Pairs& cells) const
{
    const int group = mGrids.Static(lava).blockerGroupId;
    // Searching the board for -1 would match every cell that belongs to no group, not just this
    // one.
    if (group == -1)
    {
        // Lava laid since the groups were last searched is a group of its own.
        cells.push_back(lava);
        return;
    }
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (mGrids.cellStaticData[x][y].blockerGroupId == group)
            {
                cells.push_back(Pair{x, y});
            }
        }
    }
}

void GameBoardStrategyComponentLogic::OnCellTotallyFlooded(unsigned long, const GameBoard::CellTotallyFlooded& message)
{
    if (Game::IsPosInsideBoard(message.cell))
    {
        CoolDownLava(message.cell, false);
    }
}

// Clears the struck cell completely, whatever its layers, and spends no move. Points come from the
// item in a treasure room and from the blocker layers elsewhere.
void GameBoardStrategyComponentLogic::OnEarthQuakeRockHit(unsigned long, const GameBoard::EarthQuakeRockHit& message)
{
    const Pair c = message.cell;
    if (!Game::IsPosInsideBoard(c))
    {
        return;
    }
    ECellData& item = mGrids.Cell(c);
    ECellStaticData& ground = mGrids.Static(c);
    GameBoard::SDestroyCellData record;
    record.cell = c;
    record.delay = 0.0f;
    record.blocker = BLOCKER_NONE;
    record.colour = item.colour;
    record.bigItemRoot = item.bigItemRoot != 0;
    const bool hasItem = item.colour != Game::DataModel::DIAMOND_NONE;
    const bool hasBlocker = ground.blockerType != BLOCKER_NONE;
    if (hasItem)
    {
        record.hitFlags = HIT_ITEM;
        // The range check protects the array, as a colour outside it has no counter.
        if (item.colour >= 0 && item.colour < Game::DataModel::DIAMOND_COUNT)
        {
            mGameState.destroyedByColour[item.colour] += 1;
        }
    }
    if (hasBlocker)
    {
        record.hitFlags = hasItem ? HIT_ITEM | HIT_BLOCKER : HIT_BLOCKER;
    }

    // Lava is removed further down like any other blocker, but gives no points.
    if (ground.blockerType != BLOCKER_LAVA)
    {
        int points = 0;
        if (mTreasureRoom)
        {
            if (item.bigItemRoot != 0)
            {
                AddBonus(record, 0, 1, c, mScoreBigDiamonds, 0.0f);
                points = mScoreBigDiamonds;
            }
            else if (item.bigItemMember == 0)
            {
                points = GetDepthScore();
                AddBonus(record, 0, 0, c, points, 0.0f);
            }
        }
        else
        {
            const unsigned int depth = static_cast<unsigned int>(mGameState.depth);
            // Sums the score over ten rounds of taking a layer off. The cell changes are dropped
            // rather than sent, because the cell ends up bare and the record below reports it.
            for (int hit = 0; hit < 10; ++hit)
            {
                points += BlockerHelper::GetBlockerScore(ground, depth);
                BlockerProcessData data = MakeProcessData(c, REMOVE_EARTHQUAKE_ROCK);
                ChangeList dropped;
                BlockerHelper::ApplyNextBlockerType(data, dropped, false);
            }
            if (points != 0)
            {
                AddBonus(record, 0, 0, c, points, 0.0f);
            }
        }
        mGameState.score += points;
    }

    // Must follow the scoring, which still reads the big item fields.
    EmptyItem(item);
    item.frozen = 0;
    if (!mWaterManager.IsFlooded(c.x, c.y))
    {
        mWaterManager.MarkAsReadyToFlood(c.x, c.y);
    }
    // Set outright, so nothing survives the ten rounds and lava, which skipped them, goes as well.
    // The buried things can then come free.
    ground.blockerType = BLOCKER_NONE;
    ground.blocker = BlockerHelper::CreateBlocker(BLOCKER_NONE);

    unsigned int collectables = 0;
    ReleaseBuriedTreasure(c, record);
    CheckBuriedCollectables(c, collectables, record);
    if (collectables > static_cast<unsigned int>(mMaxCollectablesToPlaySound) &&
        GetGameModeType() == Game::DataModel::GAMEMODE_COLLECT)
    {
        EmitBoardWideBonus(11);
    }

    GameBoard::DestroyCellsData message2;
    message2.cells.push_back(std::move(record));
    // The blow also frees frozen straight neighbours. They lose only the frozen flag and keep
    // their items, and each joins the same message with its own record.
    for (const Pair& step : kLavaNeighbours)
    {
        const Pair neighbour{c.x + step.x, c.y + step.y};
        if (!Game::IsPosInsideBoard(neighbour) || mGrids.Cell(neighbour).frozen == 0)
        {
            continue;
        }
        GameBoard::SDestroyCellData freed;
        freed.hitFlags = HIT_FROZEN;
        freed.cell = neighbour;
        freed.blocker = mGrids.Static(neighbour).blockerType;
        freed.colour = mGrids.Cell(neighbour).colour;
        freed.bigItemRoot = mGrids.Cell(neighbour).bigItemMember != 0;
        message2.cells.push_back(std::move(freed));
        mGrids.Cell(neighbour).frozen = 0;
    }
    Emit(message2);
    SendGameStateUpdate();
}
