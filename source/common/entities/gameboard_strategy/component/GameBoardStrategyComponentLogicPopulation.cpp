/*
 * Builds the board of a room, either generated or taken from a recording, solves it for groups and
 * sends it to the view. A board without a group is shuffled and solved again until one forms or it
 * counts as stuck. mGrids is the model, and InitializeBoard is the copy for the view, so code that
 * changes the first must bring the second in line before it is emitted. A patternId of -1 means
 * that a cell belongs to no group, and the shuffle and the random group choice both rest on it.
 */
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include "Orvask/Backend/ILifeServiceProxy.h"
#include "core/CRand.h"
#include "core/Log.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/doors/DoorParameters.h"
#include "entities/cell/BlockerHelper.h"

#include <algorithm>

using namespace Game::Messages;

// Board population, shuffle and hint.

namespace
{
// A stuck board is given this many shuffles before it is reported.
constexpr int kMaxShuffles = 10;

// The tile of a solid edge cell is the place of its neighbour mask in this list: the 47 masks of a
// blob tile set, a corner bit kept only when both sides beside it are solid.
constexpr int kEdgeMasks[] = {0,   1,   4,   16,  64,  5,   20,  80,  65,  7,   28,  112, 193, 17,  68,  21,
                              84,  81,  69,  23,  92,  113, 197, 29,  116, 209, 71,  31,  124, 241, 199, 85,
                              87,  93,  117, 213, 95,  125, 245, 215, 119, 221, 127, 253, 247, 223, 255};

constexpr int kBoardCells = Game::kBoardSize * Game::kBoardSize;

int BoardIndex(int column, int row)
{
    // Column first, the same order in which a flat walk from cellData[0][0] meets the cells.
    // CheckShuffle copies by flat index and relies on the match.
    return column * Game::kBoardSize + row;
}

// What a shuffle moves from cell to cell.
struct SMovableItem
{
    // Shuffle fills these fields by position, so their order must match the list in its push_back.
    // A new field must also be written back to the cell there.
    unsigned char carriedFlag = 0;
    int colour = Game::kNone;
    int powerUp = Game::kNone;
    unsigned char frozen = 0;
    int mysteryEggPrise = Game::kNone;
};

// Mystery eggs always move; other items only when not frozen, not a totem and not on a
// pass-through rock, a door activator or a rescue object.
bool IsMovable(const ECellData& cell, const ECellStaticData& ground)
{
    using namespace Game::DataModel;
    if (cell.colour == DIAMOND_NONE)
    {
        return false;
    }
    // Decided before the frozen and ground tests, so an egg moves even when frozen or on a held
    // cell. It is the reason why a shuffle has to carry the frozen value at all.
    if (cell.colour == DIAMOND_MYSTERY_EGG)
    {
        return true;
    }
    const bool heldInPlace = ground.blockerType == BLOCKER_BIG_ROCK_PASS_THROUGH ||
                             ground.blockerType == BLOCKER_DOOR_ACTIVATOR || ground.blockerType == BLOCKER_RESCUE_OBJECT;
    return cell.frozen == 0 && !heldInPlace && cell.colour != DIAMOND_TOTEM && cell.colour != DIAMOND_GOLD_TOTEM;
}
// The population around a replay: the room built anew with a new game state.
Game::Messages::PopulateGrid ReplayPopulation()
{
    Game::Messages::PopulateGrid populate;
    // This alone already sends OnPopulateGrid to InitialiseGameState.
    populate.first = false;
    populate.second = true;
    populate.newLevel = true;
    return populate;
}
} // namespace

void GameBoardStrategyComponentLogic::OnPopulateGrid(unsigned long, const Game::Messages::PopulateGrid& message)
{
    // Both branches clear mLastWinResult, which has to happen before the shuffle below:
    // ShuffleUntilAGroupForms returns at once while a result is set.
    if (!message.first || message.newLevel)
    {
        InitialiseGameState();
    }
    else
    {
        mLastWinResult = Game::kNone;
    }
    GameBoard::InitializeBoard board(false);
    PopulateGrid(board);
    // Gives the cells their group ids; the shuffle check that follows judges the board by them.
    Solve();
    // A shuffle made here lands in the board about to be sent.
    ShouldDoAShuffle(board);
    const int mode = GetGameModeType();
    if (mode == Game::DataModel::GAMEMODE_TOTEM)
    {
        // The gates must exist before ComputeTotemFlag, which counts them.
        mTotemManager.CreateTotemGates();
        board.totem = ComputeTotemFlag();
        Emit(board);
        CellItem::SetupTotemGates gates;
        gates.gates = mTotemManager.GetGates();
        gates.totem = board.totem;
        gates.refresh = false;
        Emit(gates);
    }
    else
    {
        Emit(board);
    }
    NotifyBigDiamondsTransformations();
    if (mode == Game::DataModel::GAMEMODE_COLLECT || mode == Game::DataModel::GAMEMODE_RESCUE)
    {
        // A negative count is raised to 0 first, as the cast would turn it into a huge number.
        // With 12 available, 5 collected and 20 required, 17 < 20 sets the flag.
        mNotEnoughCollectables = GetAvailableMinCollectables(Game::DataModel::GATE_NONE) +
                                     static_cast<unsigned int>(std::max(mGameState.collected, 0)) <
                                 GetRequiredCount();
    }
}

void GameBoardStrategyComponentLogic::InitialiseGameState()
{
    mTargetReached = false;
    mLastWinResult = Game::kNone;
    InitializeHUD hud;
    // Without a level the star scores keep the defaults of the message, and the HUD is still sent.
    if (const Game::DataModel::LevelDefinition* found = mBoardLevel.Level())
    {
        const Game::DataModel::LevelDefinition& level = *found;
        hud.starScores[0] = level.mStarLevelDefinition.mOneStarScore;
        hud.starScores[1] = level.mStarLevelDefinition.mTwoStarScore;
        hud.starScores[2] = level.mStarLevelDefinition.mThreeStarScore;
        hud.firstStarScore = level.mStarLevelDefinition.mOneStarScore;
    }
    hud.objectiveRequirement = GetRequiredCount();
    hud.state = mGameState;
    hud.gameMode = static_cast<Game::DataModel::EGameModeType>(GetGameModeType());
    hud.boosters = mRules.boosters;
    Emit(hud);
    // Starting a new game state costs a life.
    if (mLifeService != nullptr)
    {
        mLifeService->RemoveLives(1);
    }
}

void GameBoardStrategyComponentLogic::PopulateGrid(GameBoard::InitializeBoard& board)
{
    // A replay takes both grids from the recorder and returns early, so nothing is generated,
    // flooded or counted again.
    if (mRecorder.IsPlaying())
    {
        unsigned int selected = 0;
        Pair cell;
        mRecorder.GetBoard(mGrids.cellData, mGrids.cellStaticData, selected, cell);
        ItemsRandomManager::FillBoardCells(mGrids, board);
        const Game::DataModel::LevelDefinition* level = mBoardLevel.Level();
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                ECellData& gate = mGrids.cellData[x][y];
                if (gate.gateType == GATE_TYPE_NONE)
                {
                    continue;
                }
                // The recorded lock is dropped and read anew from the level's door. The colour
                // comes back only with a positive count: a door that requires 0 leaves gateAmount
                // at 0 and gateColour at kNone.
                gate.gateColour = Game::kNone;
                gate.gateLockedReason = Game::kNone;
                Game::DataModel::DoorParameters door;
                if (level != nullptr &&
                    level->FillDoorParametersGivenADoorLocalizationOfARoom(
                        mRules.roomRow, mRules.roomColumn,
                        static_cast<Game::DataModel::EGateLocalization>(gate.gateLocalization), door))
                {
                    gate.gateAmount = door.mColorLocked.mRequiredCount;
                    if (gate.gateAmount > 0)
                    {
                        gate.gateColour = door.mColorLocked.mDiamondIndex;
                    }
                }
                ItemsRandomManager::AppendGate(board, gate, static_cast<unsigned int>(x), static_cast<unsigned int>(y));
            }
        }
        mWaterManager.Reset();
        return;
    }
    ResetGrid();
    mItemsRandomManager.GenerateGameBoard(mRules, mGrids, board);
    SolveTotem();
    // Reads the blocker types before FloodStartGate clears the one of the start gate, so the tiles
    // show the board as generated.
    CalculateLocationFromEdges(board);
    // Has to come before the two flood calls, which mark cells in the water manager.
    mWaterManager.Reset();
    FloodSpecialElements();
    FloodStartGate();
    // Counted from zero over the whole board. Each cell raises exactly one of the three appeared
    // counters, so together they come to kBoardCells.
    mGameState.colourBombsAppeared = 0;
    mGameState.lineblastsAppeared = 0;
    mGameState.otherItemsAppeared = 0;
    mGameState.orbsFilled = 0;
    for (const auto& column : mGrids.cellData)
    {
        for (const ECellData& cell : column)
        {
            if (cell.powerUp == Game::DataModel::POWERUP_COLOR_BOMB)
            {
                ++mGameState.colourBombsAppeared;
            }
            else if (Game::DataModel::IsLineBlast(cell.powerUp))
            {
                ++mGameState.lineblastsAppeared;
            }
            else
            {
                ++mGameState.otherItemsAppeared;
            }
        }
    }
    mGameState.colourBombsFired = 0;
    mGameState.lineblastsFired = 0;
    mGameState.dynamiteCellsHit = 0;
    mGameState.boostersConfirmed = 0;
}

void GameBoardStrategyComponentLogic::ResetGrid()
{
    mGrids.Reset();
}

void GameBoardStrategyComponentLogic::CalculateLocationFromEdges(GameBoard::InitializeBoard& board)
{
    constexpr int size = GameBoard::InitializeBoard::kEdgeSize;
    // Table cell (i, j) is board cell (i - 1, j - 1); outside the table counts as solid.
    const auto solid = [this](int i, int j) {
        // The table has a border of one cell around the board. This test also guards the index
        // below, which stays inside the board only while kEdgeSize is at most kBoardSize + 2.
        if (i <= 0 || j <= 0 || i >= size - 1 || j >= size - 1)
        {
            return true;
        }
        const int type = mGrids.cellStaticData[i - 1][j - 1].blockerType;
        return type == BLOCKER_EDGE_OPEN || type == BLOCKER_EDGE_CLOSED;
    };
    for (int i = 0; i < size; ++i)
    {
        for (int j = 0; j < size; ++j)
        {
            if (!solid(i, j))
            {
                board.edgeTiles[i][j] = -1;
                continue;
            }
            const bool up = solid(i, j - 1);
            const bool right = solid(i + 1, j);
            const bool down = solid(i, j + 1);
            const bool left = solid(i - 1, j);
            // The bits run clockwise from up: 1, 2, 4 and so on to 128 for up-left, with the sides
            // on 1, 4, 16 and 64. Solid cells up and right give 5, which is tile 5; if the corner
            // between them is solid too, the mask is 7, found at place 9.
            int mask = (up ? 1 : 0) | (right ? 4 : 0) | (down ? 16 : 0) | (left ? 64 : 0);
            mask |= up && right && solid(i + 1, j - 1) ? 2 : 0;
            mask |= down && right && solid(i + 1, j + 1) ? 8 : 0;
            mask |= down && left && solid(i - 1, j + 1) ? 32 : 0;
            mask |= up && left && solid(i - 1, j - 1) ? 128 : 0;
            const int* found = std::find(std::begin(kEdgeMasks), std::end(kEdgeMasks), mask);
            board.edgeTiles[i][j] = found != std::end(kEdgeMasks) ? static_cast<int>(found - std::begin(kEdgeMasks)) : -1;
        }
    }
}

void GameBoardStrategyComponentLogic::FloodSpecialElements()
{
    // Clears the list before the messages below refill it.
    Emit(GameBoard::ResetFloodedCellsList());
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellStaticData& ground = mGrids.cellStaticData[x][y];
            if (ground.blocker && ground.blocker->CallWhenFlooded())
            {
                if (!mWaterManager.IsFlooded(x, y))
                {
                    mWaterManager.MarkAsReadyToFlood(x, y);
                }
                // A blocker object of type BLOCKER_NONE is still marked for flooding but sends no
                // message.
                if (ground.blocker->mType != BLOCKER_NONE)
                {
                    Emit(GameBoard::CallWhenFlooded{x, y, ground.blocker->GetFloodedMessageType()});
                }
            }
            // Independent of the blocker test, so an exit gate whose blocker reacts to water sends
            // two messages.
            if (mGrids.cellData[x][y].gateType == GATE_TYPE_EXIT)
            {
                Emit(GameBoard::CallWhenFlooded{x, y, 0});
            }
        }
    }
}

void GameBoardStrategyComponentLogic::FloodStartGate()
{
    Pair gate;
    if (!FindStartGate(gate))
    {
        return;
    }
    mWaterManager.MarkAsInitialToFlood(gate.x, gate.y);
    ECellStaticData& ground = mGrids.Static(gate);
    // Type and object change together, because some code reads blockerType and some asks the
    // blocker itself. FloodSpecialElements has already run by now and still saw the gate's former
    // blocker.
    ground.blockerType = BLOCKER_NONE;
    ground.blocker = BlockerHelper::CreateBlocker(BLOCKER_NONE);
}

void GameBoardStrategyComponentLogic::CheckShuffle()
{
    // A game that already has a result is neither shuffled nor reported as stuck.
    if (mLastWinResult != Game::kNone)
    {
        return;
    }
    GameBoard::InitializeBoard board(ComputeTotemFlag());
    bool stuck = false;
    const bool shuffled = ShuffleUntilAGroupForms(board, stuck);
    if (shuffled)
    {
        // Shuffles that found no group still changed the board: the view is given the board the
        // model holds, before it hears that the board is stuck.
        GameBoard::ShuffleBoard shuffle;
        // board.cells is filled only by Shuffle, so the copy makes sense only when a shuffle took
        // place.
        for (int i = 0; i < kBoardCells; ++i)
        {
            shuffle.colours[i] = board.cells[i].colour;
            shuffle.blockerTypes[i] = board.cells[i].blocker;
            shuffle.powerUps[i] = board.cells[i].powerUp;
            shuffle.frozen[i] = board.cells[i].frozen;
        }
        Emit(shuffle);
    }
    if (stuck)
    {
        ReportStuckBoard();
    }
    if (shuffled)
    {
        // Squares the shuffled board forms are announced after the view has it.
        NotifyBigDiamondsTransformations();
    }
}

bool GameBoardStrategyComponentLogic::ShouldDoAShuffle(GameBoard::InitializeBoard& board)
{
    bool stuck = false;
    const bool shuffled = ShuffleUntilAGroupForms(board, stuck);
    if (stuck)
    {
        ReportStuckBoard();
    }
    // The caller is told of no shuffle when the board ended stuck, although the grid and the board
    // hold the last order tried.
    return shuffled && !stuck;
}

// The two results are independent. Returning false with stuck unset means a group was there
// already or the game has a result; false with stuck set means no order could help; true with
// stuck set means shuffles were made in vain.
bool GameBoardStrategyComponentLogic::ShuffleUntilAGroupForms(GameBoard::InitializeBoard& board, bool& stuck)
{
    stuck = false;
    if (mLastWinResult != Game::kNone)
    {
        return false;
    }
    bool shuffled = false;
    for (int shuffles = 0;; ++shuffles)
    {
        const bool hasGroup = std::any_of(&mGrids.cellData[0][0], &mGrids.cellData[0][0] + kBoardCells,
                                          [](const ECellData& cell) { return cell.patternId != -1; });
        // Checked ahead of the limit, so the board left by the tenth shuffle is still judged
        // before the loop gives up.
        if (hasGroup)
        {
            return shuffled;
        }
        if (shuffles == kMaxShuffles || !HasSpaceToBeSolved())
        {
            break;
        }
        Shuffle(board);
        for (auto& column : mGrids.cellData)
        {
            for (ECellData& cell : column)
            {
                cell.patternId = -1;
                // A square an earlier try formed keeps its id: the search does not form it again,
                // and without the id it would never be announced.
                if (cell.bigItemMember == 0)
                {
                    cell.bigItemId = -1;
                }
            }
        }
        Solve();
        shuffled = true;
    }
    stuck = true;
    return shuffled;
}

// Only sends the message. mLastWinResult stays as it is, so a later CheckShuffle examines the
// board again.
void GameBoardStrategyComponentLogic::ReportStuckBoard()
{
    ZV_LOG_DEBUG("GameBoard", "No group can be formed on the board; it is stuck");
    GameBoard::StrategyGameState stuck;
    stuck.result = 8;
    stuck.gate = Game::kNone;
    stuck.score = mGameState.score;
    stuck.collected = mGameState.collected;
    Emit(stuck);
}

// Asks whether any order of the items could form a group, by painting the ordinary items in one
// colour and solving. It works on the live grid, so the saved cells must be put back on every way
// out. Only cellData is saved.
bool GameBoardStrategyComponentLogic::HasSpaceToBeSolved()
{
    using namespace Game::DataModel;
    ECellData saved[Game::kBoardSize][Game::kBoardSize];
    std::copy(&mGrids.cellData[0][0], &mGrids.cellData[0][0] + kBoardCells, &saved[0][0]);
    for (auto& column : mGrids.cellData)
    {
        for (ECellData& cell : column)
        {
            // Totems and eggs keep their colour and so do not count as space for a group of
            // ordinary items.
            if (cell.colour != DIAMOND_NONE && cell.colour != DIAMOND_TOTEM && cell.colour != DIAMOND_GOLD_TOTEM &&
                cell.colour != DIAMOND_MYSTERY_EGG)
            {
                cell.colour = DIAMOND_RED;
            }
            // Without this an old id would pass for a group found by the trial.
            cell.patternId = -1;
        }
    }
    Solve();
    const bool space = std::any_of(&mGrids.cellData[0][0], &mGrids.cellData[0][0] + kBoardCells,
                                   [](const ECellData& cell) { return cell.patternId != -1; });
    std::copy(&saved[0][0], &saved[0][0] + kBoardCells, &mGrids.cellData[0][0]);
    return space;
}

// Cells and items are gathered in parallel, only the items are reordered, and item i then goes to
// cell i. Group ids and big item data stay with the cell, so the caller has to solve the board
// again afterwards.
void GameBoardStrategyComponentLogic::Shuffle(GameBoard::InitializeBoard& board)
{
    Pairs cells;
    Engine::Common::Vector<SMovableItem> items;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellData& cell = mGrids.cellData[x][y];
            if (IsMovable(cell, mGrids.cellStaticData[x][y]))
            {
                cells.push_back({x, y});
                items.push_back({cell.carriedFlag, cell.colour, cell.powerUp, cell.frozen, cell.mysteryEggPrise});
            }
        }
    }
    // Fisher-Yates over the game's generator: a seeded play shuffles the same way every time, and a
    // retry draws a new order from where the generator stands.
    for (size_t i = items.size(); i > 1; --i)
    {
        const size_t pick = static_cast<size_t>(CRand::Rand()) % i;
        std::swap(items[i - 1], items[pick]);
    }
    for (size_t i = 0; i < cells.size(); ++i)
    {
        ECellData& cell = mGrids.Cell(cells[i]);
        cell.carriedFlag = items[i].carriedFlag;
        cell.colour = items[i].colour;
        cell.powerUp = items[i].powerUp;
        cell.frozen = items[i].frozen;
        cell.mysteryEggPrise = items[i].mysteryEggPrise;
    }
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // All cells are written, not just the moved ones, because CheckShuffle hands in a
            // board that nothing else has filled.
            GameBoard::InitializeBoard::CellData& record = board.cells[BoardIndex(x, y)];
            record.colour = mGrids.cellData[x][y].colour;
            record.blocker = mGrids.cellStaticData[x][y].blockerType;
            record.powerUp = mGrids.cellData[x][y].powerUp;
            record.frozen = mGrids.cellData[x][y].frozen != 0;
        }
    }
}

// Picks a random group and returns its id, or -1 if the board has none. With preferBlockers, a
// group with at least one destroyable blocker goes first.
int GameBoardStrategyComponentLogic::GetRandomPattern(bool preferBlockers)
{
    struct SGroup
    {
        int id;
        bool hasBlocker;
    };
    Engine::Common::Vector<SGroup> groups;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const int id = mGrids.cellData[x][y].patternId;
            if (id == -1)
            {
                continue;
            }
            auto found = std::find_if(groups.begin(), groups.end(), [id](const SGroup& g) { return g.id == id; });
            if (found == groups.end())
            {
                groups.push_back({id, false});
                // push_back may have moved the list and made the old iterator invalid.
                found = groups.end() - 1;
            }
            found->hasBlocker = found->hasBlocker || BlockerHelper::IsBlockerDestroyable(mGrids.cellStaticData[x][y]);
        }
    }
    if (groups.empty())
    {
        return -1;
    }
    // Drawn before the loop below empties the list; it is the answer when no group holds a
    // blocker.
    const int any = groups[static_cast<size_t>(CRand::Rand()) % groups.size()].id;
    while (preferBlockers && !groups.empty())
    {
        const size_t pick = static_cast<size_t>(CRand::Rand()) % groups.size();
        if (groups[pick].hasBlocker)
        {
            return groups[pick].id;
        }
        // A miss is taken out of the draw, so the loop ends after at most one draw per group and
        // blocker groups keep equal chances.
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return any;
}

// Sends a snapshot of the room and changes nothing in the model. The totem gates go out in every
// game mode, while OnPopulateGrid sends them in totem mode only.
void GameBoardStrategyComponentLogic::OnGetGameBoard(unsigned long, const GetGameBoard&)
{
    GameBoard::InitializeBoard board(ComputeTotemFlag());
    ItemsRandomManager::FillBoardCells(mGrids, board);
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            GameBoard::InitializeBoard::CellData& record = board.cells[BoardIndex(x, y)];
            // The whole room as it stands, the gold totems included.
            record.colour = mGrids.cellData[x][y].colour;
            record.flooded = mWaterManager.IsFlooded(x, y);
            if (mGrids.cellData[x][y].gateType != GATE_TYPE_NONE)
            {
                ItemsRandomManager::AppendGate(board, mGrids.cellData[x][y], static_cast<unsigned int>(x),
                                               static_cast<unsigned int>(y));
            }
        }
    }
    // Set together with the same flag on the gates, where OnPopulateGrid sends false.
    board.refresh = true;
    CalculateLocationFromEdges(board);
    Emit(board);
    CellItem::SetupTotemGates gates;
    gates.gates = mTotemManager.GetGates();
    gates.totem = false;
    gates.refresh = true;
    Emit(gates);
}

void GameBoardStrategyComponentLogic::OnCheckShuffle(unsigned long, const GameBoard::CheckShuffle&)
{
    CheckShuffle();
}

void GameBoardStrategyComponentLogic::OnRecorderReplay(unsigned long sender, const Recorder::RecorderReplay&)
{
    if (mRecorder.IsPlaying() || !mRecorder.HasSomethingRecorded())
    {
        return;
    }
    // Must come before OnPopulateGrid, since PopulateGrid asks IsPlaying whether to load the
    // recording or generate a board.
    mRecorder.StartPlaying();
    OnPopulateGrid(sender, ReplayPopulation());
}

void GameBoardStrategyComponentLogic::OnRecorderStop(unsigned long sender, const Recorder::RecorderStop&)
{
    // Stopped first for the same reason: the room is then generated instead of being loaded from
    // the recording.
    mRecorder.Stop();
    OnPopulateGrid(sender, ReplayPopulation());
}

bool GameBoardStrategyComponentLogic::ComputeTotemFlag() const
{
    if (GetCurrentRoom() == nullptr)
    {
        return false;
    }
    // Counts what is collected plus the gates still closed. With 2 collected, 3 gates, 1 of them
    // opened and 4 required, 2 + 3 - 1 = 4 is enough and the flag is true. The casts keep the sum
    // signed.
    const int deliverable = mGameState.collected + static_cast<int>(mTotemManager.GetGates().size()) -
                            mTotemManager.GetGatesOpened();
    return deliverable >= static_cast<int>(GetRequiredCount());
}
