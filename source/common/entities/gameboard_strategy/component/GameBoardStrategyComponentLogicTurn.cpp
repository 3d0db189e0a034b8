/*
 * Turns the player's input and the view's finished animations into changes of the board grids, and
 * reports the results as messages. A selection only names a cell and a pattern; the removal
 * request that follows fills mRemoveGrid and carries the removal out. The handlers for finished
 * animations drive the board onward: flood, fall and refill, regroup with Solve, then refresh the
 * counters. The order matters, because the refill wipes the group ids that Solve writes and the
 * win check reads the refreshed counters. mWaterMoving, mLavaCooling and mEarthquakeRunning hold
 * some steps back while an animation is still under way.
 */
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include "core/Log.h"

#include <cstring>
#include "entities/cell/BlockerHelper.h"
#include "messagesdefinitions/TutorialMessages.h"

// The turn: selection, removal requests, the group and lava-group searches, fall and refill, water
// during a turn and the re-entry points after the view's animations.

using namespace Game::Messages;

// A recorded or random id goes to the shared tail, while a tapped cell is answered inside its own
// branch. One coordinate of -1 is enough to ask for a random group, so column -1 with row 4 is a
// random pick and not a refused cell.
void GameBoardStrategyComponentLogic::OnSelectPattern(unsigned long, const GameBoard::SelectPattern& message)
{
    int id = -1;
    if (mRecorder.IsPlaying())
    {
        id = mRecorder.GetSelectedPattern();
    }
    else if (message.column == -1 || message.row == -1)
    {
        id = GetRandomPattern(true);
    }
    else
    {
        // Any other cell off the board is refused: it would index the grids out of range.
        if (!Game::IsPosInsideBoard(message.column, message.row))
        {
            return;
        }
        const Pair cell{message.column, message.row};
        PatternSelected selected;
        selected.cell = cell;
        // The booster is tried before the group, so it can be aimed at a cell that belongs to no
        // group. If a booster is armed but cannot act on this cell, the tap is dropped and does
        // not fall through to a group removal.
        if (CanActivateArmedBooster(cell))
        {
            selected.type = PATTERN_BOOSTER;
            // Zero can also be the id of a real group, so a receiver has to look at the type
            // before the id.
            selected.patternId = 0;
        }
        else
        {
            if (IsBoosterArmed())
            {
                return;
            }
            selected.type = PATTERN_GROUP;
            selected.patternId = mGrids.Cell(cell).patternId;
            if (selected.patternId == -1)
            {
                return;
            }
        }
        // Stored only once the tap has passed every refusal. GetBestReachedGate later reads this
        // column to choose between a left and a right exit.
        mSelectedCell = cell;
        Emit(selected);
        return;
    }
    if (id == -1)
    {
        return;
    }
    PatternSelected selected;
    selected.type = PATTERN_GROUP;
    selected.patternId = id;
    selected.cell = mSelectedCell;
    Emit(selected);
}

// The destruction matrix is computed first, the removal then works from it, and the boosters are
// disarmed last, since the checks before that still need to know what is armed.
void GameBoardStrategyComponentLogic::OnRemovePattern(unsigned long, const GameBoard::RemovePattern& message)
{
    const EPatternType kind = static_cast<EPatternType>(message.patternType);
    // A group request without a group would take every cell outside the groups.
    if (kind != PATTERN_BOOSTER && message.patternId == -1)
    {
        return;
    }
    // Counted before the recorder is asked, so a turn that the recorder handles also counts.
    // PlayBonusEffects compares this number with its limit for a fast exit.
    ++mTurnCounter;
    if (mRecorder.IsPlaying() && mRecorder.Play() == 1)
    {
        return;
    }
    CalculateDestructionMatrix(message.patternId, kind);
    if (kind == PATTERN_BOOSTER && IsOrbBoosterArmed())
    {
        Emit(GameBoard::TriggerOrbBooster());
    }
    // The score is the test for a removal that achieved nothing: if it is the same afterwards, the
    // tutorial is told. A booster is exempt.
    const int scoreBefore = mGameState.score;
    ProcessPatternRemoval(kind, Game::BoosterConstants::BOOSTER_NONE);
    DeactivateBoosters();
    if (mGameState.score == scoreBefore && kind != PATTERN_BOOSTER)
    {
        Tutorial::TryReactiveNoScore notice;
        notice.flooded = mWaterManager.IsFlooded(message.column, message.row);
        Emit(notice);
    }
}

// Collects the cells to highlight in two attempts: first those the destruction matrix would hit,
// then, if that gave none or only the group was asked for, the members of the group itself.
void GameBoardStrategyComponentLogic::OnSetupPatternIndicator(unsigned long,
                                                              const GameBoard::SetupPatternIndicator& message)
{
    if (message.patternId == -1)
    {
        return;
    }
    GameBoard::PatternIndicator indicator;
    indicator.recompute = message.recomputeDestructionMatrix;
    indicator.groupOnly = message.groupOnly;
    if (!message.groupOnly)
    {
        // Without a recompute the loop reads whatever the last CalculateDestructionMatrix left in
        // mRemoveGrid.
        if (message.recomputeDestructionMatrix)
        {
            CalculateDestructionMatrix(message.patternId, static_cast<EPatternType>(message.type));
        }
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                const SRemoveCellData& record = mRemoveGrid[x][y];
                // A record counts only when its item is hit; a cell touched in some other way is
                // not highlighted.
                if (record.removeType != REMOVE_NONE && (record.hitFlags & HIT_ITEM) != 0)
                {
                    indicator.cells.push_back(Pair{x, y});
                }
            }
        }
    }
    if (indicator.cells.empty())
    {
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                if (mGrids.cellData[x][y].patternId == message.patternId)
                {
                    indicator.cells.push_back(Pair{x, y});
                }
            }
        }
    }
    Emit(indicator);
}

void GameBoardStrategyComponentLogic::OnDiamondsEndedMoving(unsigned long, const GameBoard::DiamondsEndedMoving&)
{
    ChangeList changes;
    const bool changed = DiamondsEndedMovingProcessCellBlockers(changes);
    SolveMysteryEggsAfterMoving();
    // The new blockers are announced before FloodGrid sends its waves, so the view hears of them
    // ahead of the water that may depend on them.
    if (!changes.empty())
    {
        GameBoard::ChangeCellStateMessagesMessage message;
        message.changes = std::move(changes);
        Emit(message);
    }
    if (changed)
    {
        FloodGrid();
        DryGrid();
        Solve();
        RefreshGameStateData();
        // A blocker's reaction can complete a square (a freezer leaves a new diamond behind).
        NotifyBigDiamondsTransformations();
    }
    CheckWinState();
}

// Lets each blocker that asks for it react once the diamonds are at rest. While water moves or
// lava cools nothing reacts and the answer is false. Results are written into the grid at once, so
// they affect the rest of the pass: a blocker placed by (2, 3) on (2, 4) is itself asked next, one
// placed on (2, 2) is not, as that cell was already passed.
bool GameBoardStrategyComponentLogic::DiamondsEndedMovingProcessCellBlockers(ChangeList& changes)
{
    if (mWaterMoving || mLavaCooling)
    {
        return false;
    }
    bool changed = false;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellStaticData& ground = mGrids.cellStaticData[x][y];
            if (!ground.blocker || !ground.blocker->CallWhenDiamondsEndedMoving())
            {
                continue;
            }
            BlockerProcessData data = MakeProcessData(Pair{x, y}, Game::kNone);
            ChangeList produced;
            BlockerHelper::ApplyNextBlockerType(data, produced, false);
            for (const GameBoard::ChangeCellState& change : produced)
            {
                // Only source changes with a target on the board alter the grid; the others are
                // just passed on to the caller. Type and blocker object are replaced together,
                // because this loop calls the object while the searches compare the type.
                if (change.isSource && Game::IsPosInsideBoard(change.target))
                {
                    ECellStaticData& target = mGrids.Static(change.target);
                    target.blockerType = change.newBlocker;
                    target.blocker = BlockerHelper::CreateBlocker(static_cast<EBlockerType>(change.newBlocker));
                }
            }
            changed = changed || !produced.empty();
            changes.insert(changes.end(), produced.begin(), produced.end());
        }
    }
    return changed;
}

void GameBoardStrategyComponentLogic::OnEarhQuakeFinished(unsigned long, const GameBoard::EarhQuakeFinished&)
{
    FloodGrid();
    FallAndAddNewItems();
    SolveMysteryEggs();
    Solve();
    RefreshGameStateData();
    NotifyBigDiamondsTransformations();
    Emit(GameBoard::UpdatePendingCells());
    SendGameStateUpdate();
    CheckWinState();
    // Cleared last: while it is set, OnCellStateChangeFinished starts no fall of its own beside
    // the refill above.
    mEarthquakeRunning = false;
}

void GameBoardStrategyComponentLogic::OnMysteryEggCrashedFinished(unsigned long,
                                                                  const GameBoard::MysteryEggCrashedFinished&)
{
    FallAndSolve(true);
}

void GameBoardStrategyComponentLogic::OnCellStateChangeFinished(unsigned long, const GameBoard::CellStateChangeFinished&)
{
    if (!mEarthquakeRunning)
    {
        FallAndSolve(true);
    }
}

void GameBoardStrategyComponentLogic::OnCoolDownFinished(unsigned long, const GameBoard::CoolDownFinished&)
{
    // Has to be cleared before the fall, since DiamondsEndedMovingProcessCellBlockers refuses to
    // work as long as it is set.
    mLavaCooling = false;
    FallAndSolve(false);
}

void GameBoardStrategyComponentLogic::OnFloodFillBoard(unsigned long, const FloodFillBoard&)
{
    FloodGrid();
    RefreshGameStateData();
}

void GameBoardStrategyComponentLogic::OnWaterFinishedMoving(unsigned long, const GameBoard::WaterFinishedMoving&)
{
    // One message ends the wait, however many waves FloodGrid sent.
    mWaterMoving = false;
}

// Rebuilds all group ids from the colours on the board. Each cell not yet visited starts a search,
// and a result of fewer than three cells is set back to -1. Such small finds still use up an id,
// so ids may have gaps: if the first cell stands alone it takes 0 and loses it again, and the next
// search starts with 1.
void GameBoardStrategyComponentLogic::Solve()
{
    std::memset(mVisited, 0, sizeof(mVisited));
    mIdCounter = -1;
    Pairs& cells = mScratchCells;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            cells.clear();
            if (FindPattern(x, y, -1, static_cast<Game::DataModel::EDiamondColor>(mGrids.cellData[x][y].colour), cells) > 2)
            {
                continue;
            }
            // Only the cells of this search are reset. For a cell visited earlier FindPattern
            // answers 0 and leaves the list empty, so a valid group found before is not wiped
            // here.
            for (const Pair& cell : cells)
            {
                mGrids.Cell(cell).patternId = -1;
                mGrids.Cell(cell).patternLink = 0;
            }
        }
    }
    std::memset(mVisited, 0, sizeof(mVisited));
    SolveBlockerGroups();
    // A shuffle moves items across squares without their member marks.
    ReleaseBrokenBigDiamonds();
    if (mTreasureRoom)
    {
        SolveBigDiamonds();
    }
    if (GetGameModeType() == Game::DataModel::GAMEMODE_TOTEM)
    {
        SolveTotem();
        mTotemManager.Solve();
    }
}

// Returns the number of connected cells of one colour and appends them to the list. An id of -1
// marks the start of a search and draws a new id; the recursion hands that id on. For three cells
// in an L, the start counts 1 and receives 2 from its neighbour, which makes 3.
int GameBoardStrategyComponentLogic::FindPattern(int x, int y, int id, Game::DataModel::EDiamondColor colour, Pairs& cells)
{
    if (!Game::IsPosInsideBoard(x, y) || mVisited[x][y] != 0)
    {
        return 0;
    }
    ECellData& cell = mGrids.cellData[x][y];
    // Tested before the cell is marked as visited, so a cell of another colour stays free for the
    // search of its own colour.
    if (cell.colour != colour)
    {
        return 0;
    }
    mVisited[x][y] = 1;
    const int blocker = mGrids.cellStaticData[x][y].blockerType;
    // Empty or frozen cells, cells under these three blockers and items that are not diamonds join
    // no group. They lose any old id and stop the search like a wall.
    if (colour == Game::DataModel::DIAMOND_NONE || cell.frozen != 0 || blocker == BLOCKER_BIG_ROCK_PASS_THROUGH ||
        blocker == BLOCKER_DOOR_ACTIVATOR || blocker == BLOCKER_RESCUE_OBJECT || !Game::DataModel::IsADiamond(colour))
    {
        cell.patternId = -1;
        cell.patternLink = 0;
        return 0;
    }
    if (id == -1)
    {
        id = ++mIdCounter;
    }
    else
    {
        cell.patternLink = 2;
    }
    cells.push_back(Pair{x, y});
    cell.patternId = id;
    // The neighbours that would answer 0 at once are not entered.
    int count = 1;
    const auto visit = [&](int nx, int ny) {
        if (Game::IsPosInsideBoard(nx, ny) && mVisited[nx][ny] == 0 && mGrids.cellData[nx][ny].colour == colour)
        {
            count += FindPattern(nx, ny, id, colour, cells);
        }
    };
    visit(x - 1, y);
    visit(x + 1, y);
    visit(x, y - 1);
    visit(x, y + 1);
    return count;
}

// Numbers the connected lava patches from 0. Old ids are cleared first, so a cell that has lost
// its lava keeps none. The counter moves only when a new patch is entered, so these ids have no
// gaps, and a single lava cell is a patch of its own.
void GameBoardStrategyComponentLogic::SolveBlockerGroups()
{
    for (auto& column : mGrids.cellStaticData)
    {
        for (ECellStaticData& ground : column)
        {
            ground.blockerGroupId = -1;
        }
    }
    std::memset(mVisited, 0, sizeof(mVisited));
    unsigned int counter = 0;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // Most cells hold no lava: the search would stop there at once.
            if (mGrids.cellStaticData[x][y].blockerType == BLOCKER_LAVA)
            {
                FindBlockerGroups(x, y, -1, BLOCKER_LAVA, counter);
            }
        }
    }
}

void GameBoardStrategyComponentLogic::FindBlockerGroups(int x, int y, int id, EBlockerType type, unsigned int& counter)
{
    if (!Game::IsPosInsideBoard(x, y) || mVisited[x][y] != 0 || mGrids.cellStaticData[x][y].blockerType != type)
    {
        return;
    }
    // Marked before the recursion, or two neighbouring cells would call each other without end.
    mVisited[x][y] = 1;
    if (id == -1)
    {
        id = static_cast<int>(counter++);
    }
    mGrids.cellStaticData[x][y].blockerGroupId = id;
    FindBlockerGroups(x - 1, y, id, type, counter);
    FindBlockerGroups(x + 1, y, id, type, counter);
    FindBlockerGroups(x, y - 1, id, type, counter);
    FindBlockerGroups(x, y + 1, id, type, counter);
}

void GameBoardStrategyComponentLogic::FloodGrid()
{
    Pairs seeds;
    mWaterManager.GetAllFloodedCellsWhichCanBeExpanded(seeds);
    Engine::Common::Vector<Engine::Common::Vector<WaterPair>> waves;
    mWaterManager.FloodGrid(std::move(seeds), waves);
    for (Engine::Common::Vector<WaterPair>& wave : waves)
    {
        GameBoard::WaterWaveUpdate update;
        update.wave = std::move(wave);
        update.value = 0;
        Emit(update);
        mWaterMoving = true;
    }
    // The waves were moved out one by one, but the outer list keeps its length, so it still tells
    // whether the water spread.
    if (!waves.empty())
    {
        CountCooledDownLava();
    }
}

// Without a start gate nothing is dried. The update is sent even when it is empty; only the sound
// depends on cells having dried.
void GameBoardStrategyComponentLogic::DryGrid()
{
    GameBoard::DryWaterUpdate update;
    Pair gate{-1, -1};
    if (FindStartGate(gate))
    {
        mWaterManager.DryGrid(gate, update.cells);
    }
    const bool dried = !update.cells.empty();
    Emit(update);
    if (dried)
    {
        mDelayedSoundName = "drying_water";
        mDelayedSoundCountdown = 0.6f;
    }
}

// The refill's steps as the view hears them: the falls (also when there are none), the new items
// with their power-ups counted, and each diagonal slide with its (empty) new items.
class GameBoardStrategyComponentLogic::RefillSteps : public ItemsFallManager::IRefillSteps
{
public:
    explicit RefillSteps(GameBoardStrategyComponentLogic& strategy) : mStrategy(strategy) {}

    void OnItemsFell(ItemsFallManager::UpdateList& moves) override { mStrategy.SendCellsUpdate(moves); }
    void OnNewItems(ItemsFallManager::UpdateList& newItems) override { mStrategy.SendNewCellItems(newItems); }
    void OnGapFilled(ItemsFallManager::UpdateList& moves, ItemsFallManager::UpdateList& newItems) override
    {
        mStrategy.SendCellsUpdate(moves);
        mStrategy.SendNewCellItems(newItems);
    }

private:
    GameBoardStrategyComponentLogic& mStrategy;
};

// The list is lent to the message by a swap and taken back after Emit, so the caller still holds
// its moves; without the second swap it would be left with an empty list.
void GameBoardStrategyComponentLogic::SendCellsUpdate(ItemsFallManager::UpdateList& moves)
{
    CellItem::CellsUpdate update;
    update.moves.swap(moves);
    Emit(update);
    moves.swap(update.moves);
}

void GameBoardStrategyComponentLogic::SendNewCellItems(ItemsFallManager::UpdateList& items)
{
    // Has to come before the swap, which empties the list that is counted here.
    UpdateGameStateWithAllPowerUpsInformationForTrackingPurposes(items);
    CellItem::NewCellItems update;
    update.items.swap(items);
    Emit(update);
    items.swap(update.items);
}

// Each new item raises exactly one counter, plain items included: a refill of one colour bomb, one
// line blast and five plain items adds 1, 1 and 5.
void GameBoardStrategyComponentLogic::UpdateGameStateWithAllPowerUpsInformationForTrackingPurposes(
    const Engine::Common::Vector<CellItem::CellItemUpdateData>& items)
{
    for (const CellItem::CellItemUpdateData& item : items)
    {
        if (item.powerUp == Game::DataModel::POWERUP_COLOR_BOMB)
        {
            mGameState.colourBombsAppeared += 1;
        }
        else if (Game::DataModel::IsLineBlast(item.powerUp))
        {
            mGameState.lineblastsAppeared += 1;
        }
        else
        {
            mGameState.otherItemsAppeared += 1;
        }
    }
}

void GameBoardStrategyComponentLogic::FallAndAddNewItems()
{
    // A square that lost a cell to lava, mud or a removal around a frozen cell falls as single items.
    ReleaseBrokenBigDiamonds();
    RefillSteps steps(*this);
    mItemsFallManager.FallAndRefill(mRules.roomRow, mRules.roomColumn, steps);
    // Items have changed cells, so the old group and big-item ids no longer fit. Solve has to run
    // before anything reads group ids again.
    for (auto& column : mGrids.cellData)
    {
        for (ECellData& cell : column)
        {
            cell.patternId = -1;
            cell.bigItemId = -1;
        }
    }
}

bool GameBoardStrategyComponentLogic::MakeItemsFall()
{
    ItemsFallManager::UpdateList moves;
    mItemsFallManager.MakeItemsFall(moves);
    // Taken before the list is lent to the message. The update goes out even if nothing moved, and
    // the group ids are not cleared here.
    const bool moved = !moves.empty();
    SendCellsUpdate(moves);
    return moved;
}

void GameBoardStrategyComponentLogic::AddNewItems()
{
    ItemsFallManager::UpdateList items;
    mItemsFallManager.AddNewItems(items, mRules.roomRow, mRules.roomColumn);
    SendNewCellItems(items);
}

// Sends the slides before the new items, the same order in which RefillSteps reports a filled gap,
// and sends both lists even when they are empty.
bool GameBoardStrategyComponentLogic::FillTheGaps()
{
    ItemsFallManager::UpdateList moves;
    ItemsFallManager::UpdateList items;
    const bool filled = mItemsFallManager.FillAGap(moves, items);
    SendCellsUpdate(moves);
    SendNewCellItems(items);
    return filled;
}
