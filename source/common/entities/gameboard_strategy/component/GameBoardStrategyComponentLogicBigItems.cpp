/*
 * Forms and breaks up the items that cover several cells, and handles boosters, the earthquake and
 * changes to the move count. Each member cell of a big item stores the same id, anchor and size,
 * so any member leads back to the whole item. New squares are marked as not yet notified and are
 * announced in a separate step after solving. A booster shown on a cell replaces the cell's
 * power-up for a while, with the old values saved until it is hidden, refused or accepted. Most
 * changes to the move count pass through one function that also watches for the low-moves limit.
 */
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include "datamodel/objects/LevelDefinition.h"
#include "messagesdefinitions/TutorialMessages.h"

#include <algorithm>

using namespace Game::Messages;
using namespace Game::DataModel;
using Game::BoosterConstants::EBooster;

// Big items, the earthquake, boosters during play, the orb, extra moves and cheats.

namespace
{
// Both totem colours count. HighlightCell uses this to send no overlay message for them.
bool IsTotem(int colour)
{
    return colour == DIAMOND_TOTEM || colour == DIAMOND_GOLD_TOTEM;
}

// Moves above this many, then at most this many, wake the tutorial's low-moves notice.
constexpr unsigned int kLowMoves = 10;
// The kinds of BonusCollectedAnimationComplete.
constexpr int kBonusScore = 5;
constexpr int kBonusMoves = 9;
constexpr int kBonusCollected = 10;
// The moves of a room change and of the start booster.
constexpr int kRoomExtraMoves = 2;

#ifndef NDEBUG
// The effect of a cheat, at the board's corner.
GameBoard::DrawBonus CheatBonus(int kind, int value)
{
    GameBoard::DrawBonus bonus;
    bonus.kind = kind;
    bonus.value = value;
    bonus.cell = Pair{0, 0};
    return bonus;
}
#endif

// Writes all the big-item fields together, so no value of an earlier item stays behind. The x and
// y are the anchor's, not the cell's own: in a square anchored at {3, 5}, the cell {4, 6} also
// stores 3 and 5.
void SetBigItemCell(ECellData& cell, int id, bool root, int x, int y, int width, int height, bool notified,
                    bool falls)
{
    cell.bigItemId = id;
    cell.bigItemMember = 1;
    cell.bigItemRoot = root ? 1 : 0;
    cell.bigItemX = x;
    cell.bigItemY = y;
    cell.bigItemWidth = width;
    cell.bigItemHeight = height;
    // A cell stored as notified is passed over by NotifyBigDiamondsTransformations.
    cell.bigItemNotified = notified ? 1 : 0;
    cell.fallFlag = falls ? 1 : 0;
}
} // namespace

// The first anchor found wins. With one colour filling x 0 to 2 and y 0 to 1, the square at {0, 0}
// takes the first two columns and the third stays single.
void GameBoardStrategyComponentLogic::SolveBigDiamonds()
{
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // MarkAsABigDiamond checks only the three neighbours for membership. The anchor itself
            // must be checked here.
            if (mGrids.cellData[x][y].bigItemMember == 0)
            {
                MarkAsABigDiamond(x, y);
            }
        }
    }
}

void GameBoardStrategyComponentLogic::ReleaseBrokenBigDiamonds()
{
    constexpr int kSide = 2;
    // The whole square of a member cell: four members of one anchor and size, the anchor its root,
    // all four holding the anchor's colour.
    const auto isWhole = [this](const ECellData& member) {
        const int ax = member.bigItemX;
        const int ay = member.bigItemY;
        // The stored anchor need not fit the board, so both corners are tested before any cell of
        // the square is read.
        if (!Game::IsPosInsideBoard(ax, ay) || !Game::IsPosInsideBoard(ax + kSide - 1, ay + kSide - 1))
        {
            return false;
        }
        const int colour = mGrids.cellData[ax][ay].colour;
        // Four empty cells also share one colour value, so without this test they would pass as a
        // whole square.
        if (colour == DIAMOND_NONE)
        {
            return false;
        }
        for (int x = ax; x < ax + kSide; ++x)
        {
            for (int y = ay; y < ay + kSide; ++y)
            {
                const ECellData& cell = mGrids.cellData[x][y];
                // The root flag has to agree with the position: with the anchor {3, 5}, that cell
                // must be the root and {4, 5} must not be.
                if (cell.bigItemMember == 0 || cell.bigItemX != ax || cell.bigItemY != ay ||
                    cell.bigItemWidth != kSide || cell.bigItemHeight != kSide ||
                    (cell.bigItemRoot != 0) != (x == ax && y == ay) || cell.colour != colour)
                {
                    return false;
                }
            }
        }
        return true;
    };
    bool broken[Game::kBoardSize][Game::kBoardSize] = {};
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellData& cell = mGrids.cellData[x][y];
            // Gold totems (1 by 2) are the totem manager's.
            const bool bigDiamond = cell.bigItemMember != 0 && cell.bigItemWidth == kSide && cell.bigItemHeight == kSide;
            // This pass only judges and the next one clears, so each verdict rests on the grid as
            // it was on entry.
            broken[x][y] = bigDiamond && !isWhole(cell);
        }
    }
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (broken[x][y])
            {
                mGrids.cellData[x][y].ClearBigItem();
            }
        }
    }
}

// Appends to the list without clearing it, so the caller passes an empty one. At the board's edge
// fewer than three cells come back: in the last column only {x, y + 1} can remain.
void GameBoardStrategyComponentLogic::GetBigDiamondNeighbours(int x, int y, Pairs& cells) const
{
    for (const Pair& cell : {Pair{x + 1, y}, Pair{x, y + 1}, Pair{x + 1, y + 1}})
    {
        if (Game::IsPosInsideBoard(cell))
        {
            cells.push_back(cell);
        }
    }
}

// Treats the cell as the anchor, the corner with the lowest x and y. All tests come before the
// first write, so a failed attempt leaves the grid unchanged.
void GameBoardStrategyComponentLogic::MarkAsABigDiamond(int x, int y)
{
    if (!Game::IsPosInsideBoard(x, y))
    {
        return;
    }
    const int colour = mGrids.cellData[x][y].colour;
    // Most cells fail on their right neighbour; only the others gather the whole square.
    if (colour == DIAMOND_NONE || x + 1 >= Game::kBoardSize || mGrids.cellData[x + 1][y].colour != colour)
    {
        return;
    }
    Pairs cells;
    GetBigDiamondNeighbours(x, y, cells);
    // Fewer than three neighbours means that the square would stick out of the board.
    if (cells.size() != 3)
    {
        return;
    }
    for (const Pair& cell : cells)
    {
        const ECellData& other = mGrids.Cell(cell);
        // A neighbour that already belongs to an item blocks the new square, since a cell can hold
        // only one id and one anchor.
        if (other.colour != colour || other.bigItemId != -1 || other.bigItemMember != 0)
        {
            return;
        }
    }
    // The next id of the counter the groups share: one above the last handed out, so a square
    // formed where the search found no group still gets an id of its own (never -1).
    const int id = ++mIdCounter;
    for (const Pair& cell : cells)
    {
        // Stored as not notified, so that the next NotifyBigDiamondsTransformations announces the
        // square.
        SetBigItemCell(mGrids.Cell(cell), id, false, x, y, 2, 2, false, true);
    }
    SetBigItemCell(mGrids.cellData[x][y], id, true, x, y, 2, 2, false, true);
}

// Joins a gold totem with the cell before it in y into an item of 1 by 2. A gold totem at {2, 6}
// makes {2, 5} the root. At y 6 the cell is then already a member, so the search moves on.
void GameBoardStrategyComponentLogic::SolveTotem()
{
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y + 1 < Game::kBoardSize; ++y)
        {
            if (mGrids.cellData[x][y].bigItemMember != 0 || mGrids.cellData[x][y + 1].colour != DIAMOND_GOLD_TOTEM)
            {
                continue;
            }
            const int id = ++mIdCounter;
            // Stored as notified, so no big diamond message goes out for a totem, and with the
            // fall flag at 0, unlike the squares.
            SetBigItemCell(mGrids.cellData[x][y + 1], id, false, x, y, 1, 2, true, false);
            SetBigItemCell(mGrids.cellData[x][y], id, true, x, y, 1, 2, true, false);
        }
    }
}

// Scanning by rising x and then y meets the anchor of a square first, so the offsets below cover
// the whole item from there.
void GameBoardStrategyComponentLogic::NotifyBigDiamondsTransformations()
{
    // Ids handled in this call; a board holds at most one big item per four cells.
    int handled[Game::kBoardSize * Game::kBoardSize];
    int handledCount = 0;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellData& found = mGrids.cellData[x][y];
            if (found.bigItemId == -1 || found.bigItemNotified != 0 ||
                std::find(handled, handled + handledCount, found.bigItemId) != handled + handledCount)
            {
                continue;
            }
            // Each visited cell adds at most one id, so an array with one slot per board cell
            // cannot overflow.
            handled[handledCount++] = found.bigItemId;
            GameBoard::BigDiamondsTransformation message;
            message.colour = found.colour;
            const int width = found.bigItemWidth;
            const int height = found.bigItemHeight;
            for (int j = 0; j < width; ++j)
            {
                for (int k = 0; k < height; ++k)
                {
                    if (!Game::IsPosInsideBoard(x + j, y + k))
                    {
                        continue;
                    }
                    mGrids.cellData[x + j][y + k].bigItemNotified = 1;
                    // Numbers the cells row by row. With width 2, {x + 1, y} gets 1, {x, y + 1}
                    // gets 2 and {x + 1, y + 1} gets 3. The test below keeps larger items within
                    // the four slots.
                    const int index = j + k * width;
                    if (index < 4)
                    {
                        message.cells[index] = Pair{x + j, y + k};
                    }
                }
            }
            Emit(message);
        }
    }
}

// The argument tells which of the two moments is calling. An ordinary room starts its earthquake
// when the board is ready, a treasure room only after its big diamonds have formed. In a treasure
// room the early call does nothing and leaves the booster set for the later one.
void GameBoardStrategyComponentLogic::LaunchEarthquake(bool afterBigDiamonds)
{
    const RoomParameters* room = GetCurrentRoom();
    if (room != nullptr && afterBigDiamonds == room->mIsTreasureRoom && mEarthQuakeBooster.IsEarthQuakeBoosterSet())
    {
        mEarthQuakeBooster.Solve(mRules.roomRow, mRules.roomColumn);
        mEarthquakeRunning = true;
        GameBoard::StartEarthQuake message;
        message.targets = mEarthQuakeBooster.GetCellsToDestroy();
        message.beginRoom = room->mIsBeginRoom;
        Emit(message);
    }
    // The late call ends the booster's use, whether or not an earthquake was started.
    if (afterBigDiamonds)
    {
        mEarthQuakeBooster.SetEarthQuakeBooster(false);
    }
}

void GameBoardStrategyComponentLogic::OnBoardReadyToPlay(unsigned long, const GameBoard::BoardReadyToPlay&)
{
    if (mRules.entrySide == GATE_TOP)
    {
        GameBoard::DrawBonus banner;
        banner.kind = mTreasureRoom ? 8 : 7;
        banner.value = Game::kNone;
        banner.cell = Pair{4, 4};
        // Depth counts from 0 and the banner from 1, so depth 0 is shown as 1.
        banner.amount = mGameState.depth + 1;
        Emit(banner);
    }
    LaunchEarthquake(false);
}

void GameBoardStrategyComponentLogic::OnGameBoardBigDiamondsTransformationFinished(
    unsigned long, const GameBoard::GameBoardBigDiamondsTransformationFinished&)
{
    const RoomParameters* room = GetCurrentRoom();
    // An ordinary room must not get through here: the late call would start nothing there but
    // would still clear the booster.
    if (room != nullptr && room->mIsTreasureRoom)
    {
        LaunchEarthquake(true);
    }
}

// Showing a booster saves the cell's power-up and frozen state and puts the booster's in their
// place; hiding it restores them. Without a booster the cell stays as it is. There is only one
// saved pair, so a shown booster must be hidden or decided on before another cell is highlighted.
void GameBoardStrategyComponentLogic::HighlightCell(const Pair& cell, int booster, bool show)
{
    if (!Game::IsPosInsideBoard(cell) || mGrids.Static(cell).blockerType == BLOCKER_EDGE_OPEN)
    {
        return;
    }
    ECellData& item = mGrids.Cell(cell);
    const bool boosterGiven = booster != Game::BoosterConstants::BOOSTER_NONE;
    if (!boosterGiven || show)
    {
        mSavedPowerUp = item.powerUp;
        mSavedFrozen = item.frozen;
        if (boosterGiven)
        {
            // The armed booster shows as its power-up on the cell, which a removal of kind 1 fires.
            item.powerUp = BoostersManager::BoosterAsPowerup(static_cast<EBooster>(booster));
            item.frozen = 0;
        }
    }
    else
    {
        // The condition covers both tests joined by the and. A saved power-up returns to an
        // ordinary diamond, but a mystery egg ends up without one.
        item.powerUp = item.colour == DIAMOND_MYSTERY_EGG && mSavedPowerUp != POWERUP_NONE ? POWERUP_NONE : mSavedPowerUp;
        item.frozen = mSavedFrozen;
        mSavedPowerUp = POWERUP_NONE;
        mSavedFrozen = 0;
    }
    if (IsTotem(item.colour))
    {
        return;
    }
    // Filled after the change above, so the view receives the power-up the cell has now.
    GameBoard::HighlightAndOverlayBooster message;
    message.cell = cell;
    message.powerUp = item.powerUp;
    message.colour = item.colour;
    message.frozen = item.frozen != 0;
    message.show = show;
    message.bigItem = item.bigItemMember != 0;
    message.boosterGiven = boosterGiven;
    Emit(message);
}

void GameBoardStrategyComponentLogic::OnHighlightCell(unsigned long, const GameBoard::HighlightCell& message)
{
    HighlightCell(message.cell, message.booster, message.show);
}

// Arms a booster only if the board has a cell for it. The selected cell is stored on every path,
// with {-1, -1} standing for none, and the later choice in the popup acts on it.
void GameBoardStrategyComponentLogic::OnBoosterActivated(unsigned long, const GameBoard::BoosterActivated& message)
{
    Pair cell{-1, -1};
    if (!message.active)
    {
        PatternSelected deselect;
        deselect.type = PATTERN_BOOSTER;
        deselect.patternId = -1;
        deselect.cell = cell;
        Emit(deselect);
        DeactivateBoosters();
    }
    else
    {
        const EBooster booster = static_cast<EBooster>(message.booster);
        if (BoostersManager::FindAvailPositionForBooster(booster, cell, mGrids))
        {
            GameBoard::ShowBoosterConfirmationPopup popup;
            popup.fromOrb = message.fromOrb;
            popup.booster = message.booster;
            Emit(popup);
            mBoostersManager.SetBoosterActive(booster, message.fromOrb);
            PatternSelected select;
            select.type = PATTERN_BOOSTER;
            select.patternId = 0;
            select.cell = cell;
            Emit(select);
        }
        else
        {
            // The search was given this variable to fill, so it is reset in case a failed search
            // changed it.
            cell = Pair{-1, -1};
        }
    }
    mSelectedCell = cell;
}

// A refusal puts the saved values back. Acceptance leaves the booster's power-up on the cell for
// the removal that follows. This relies on the saved values having been taken from the selected
// cell.
void GameBoardStrategyComponentLogic::OnChoiceOnBoosterApplyPopup(unsigned long, const ChoiceOnBoosterApplyPopup& message)
{
    if (!Game::IsPosInsideBoard(mSelectedCell))
    {
        return;
    }
    if (!message.accepted)
    {
        ECellData& item = mGrids.Cell(mSelectedCell);
        item.powerUp = mSavedPowerUp;
        item.frozen = mSavedFrozen;
    }
    else if (message.countsAsConfirmation)
    {
        ++mGameState.boostersConfirmed;
    }
    // Cleared after either answer, so the old values cannot be restored a second time.
    mSavedPowerUp = POWERUP_NONE;
    mSavedFrozen = 0;
}

void GameBoardStrategyComponentLogic::OnOrbReady(unsigned long, const GameBoard::OrbReady&)
{
    ++mGameState.orbsFilled;
    GameRound::LastOrbUpdateForGameRound update;
    update.state = mGameState;
    Emit(update);
}

// Callers change the move count first and pass the count from before. The notice is sent only on
// crossing the limit: 11 to 10 sends it, 9 to 8 does not, and added moves never do.
void GameBoardStrategyComponentLogic::ApplyMoveChange(unsigned int movesBefore)
{
    if (movesBefore > kLowMoves && mGameState.movesLeft <= kLowMoves)
    {
        Emit(Tutorial::TryReactiveLowMoves());
    }
    mGameState.lastMoveTurn = mTurnCounter;
    SendGameStateUpdate();
}

void GameBoardStrategyComponentLogic::OnAddEndLevelExtraMoves(unsigned long, const GameBoard::AddEndLevelExtraMoves& message)
{
    // Forgets the last result, since play goes on with the new moves.
    mLastWinResult = Game::kNone;
    const unsigned int before = mGameState.movesLeft;
    // Bought moves are added in full, even past the level's initial moves.
    mGameState.movesLeft += static_cast<unsigned int>(std::max(message.moves, 0));
    CheckShuffle();
    GameBoard::StrategyGameState state;
    state.result = Game::kNone;
    state.gate = Game::kNone;
    state.score = mGameState.score;
    state.collected = mGameState.collected;
    Emit(state);
    ApplyMoveChange(before);
}

void GameBoardStrategyComponentLogic::OnAddLevelExtraMoves(unsigned long, const GameBoard::AddLevelExtraMoves& message)
{
    const unsigned int before = mGameState.movesLeft;
    // The lower bound of 0 comes before the cast. With 2 moves left, adding -3 would otherwise
    // wrap around to 4294967295 with a 32-bit count.
    mGameState.movesLeft += static_cast<unsigned int>(std::max(message.moves, 0));
    ApplyMoveChange(before);
    GameBoard::BonusCollectedAnimationComplete bonus;
    bonus.kind = kBonusMoves;
    bonus.value = message.moves;
    Emit(bonus);
}

void GameBoardStrategyComponentLogic::OnAddRoomExtraMoves(unsigned long, const GameBoard::AddRoomExtraMoves&)
{
    const RoomParameters* room = GetCurrentRoom();
    // The begin room gets nothing, as its moves come from the level's initial count. Entering a
    // later room with 7 moves left gives 9.
    if (room != nullptr && !room->mIsBeginRoom)
    {
        // The same as extra moves for the level.
        OnAddLevelExtraMoves(GetId(), GameBoard::AddLevelExtraMoves{kRoomExtraMoves});
    }
}

void GameBoardStrategyComponentLogic::AddStartBoosterExtraMoves()
{
    const auto found = std::find_if(mRules.boosters.begin(), mRules.boosters.end(), [](const BoostersToUse& entry) {
        return entry.booster == Game::BoosterConstants::BOOSTER_PREGAME_EXTRA_MOVES;
    });
    // The entry alone is not enough: a value of 0 means that the booster is not in use.
    if (found != mRules.boosters.end() && found->value != 0)
    {
        OnAddLevelExtraMoves(GetId(), GameBoard::AddLevelExtraMoves{kRoomExtraMoves});
    }
}

void GameBoardStrategyComponentLogic::OnBonusModeFireworkExploded(unsigned long, const BonusMode::BonusModeFireworkExploded&)
{
    // Every explosion scores, even with no moves left. At 2000 points each, three fireworks with 3
    // moves left add 6000 and bring the moves to 0.
    mGameState.score += sBonusModeFireworkScore;
    // The count is unsigned, so taking a move from 0 would wrap to a huge number. ApplyMoveChange
    // is not used, so spending moves here does not trigger the low-moves notice.
    if (mGameState.movesLeft > 0)
    {
        --mGameState.movesLeft;
    }
    SendGameStateUpdate();
}

#ifndef NDEBUG
void GameBoardStrategyComponentLogic::OnCheatAddScore(unsigned long, const Settings::CheatAddScore&)
{
    mGameState.score += mScoreTreasureLarge;
    Emit(CheatBonus(3, 6));
    Emit(GameBoard::BonusCollectedAnimationComplete{kBonusScore, mScoreTreasureLarge});
}

// Adds to the same count as the rescue cheat; the two differ in the bonus they draw.
void GameBoardStrategyComponentLogic::OnCheatAddCollectables(unsigned long, const Settings::CheatAddCollectables& message)
{
    mGameState.collected += message.amount;
    Emit(CheatBonus(4, 7));
    SendGameStateUpdate();
}

void GameBoardStrategyComponentLogic::OnCheatAddRescue(unsigned long, const Settings::CheatAddRescue& message)
{
    mGameState.collected += message.amount;
    Emit(CheatBonus(5, 8));
    SendGameStateUpdate();
    Emit(GameBoard::BonusCollectedAnimationComplete{kBonusCollected, 1});
}

void GameBoardStrategyComponentLogic::OnCheatSpendMoves(unsigned long, const Settings::CheatSpendMoves& message)
{
    // A negative amount must stop here. Cast to unsigned it would be huge, and the minimum below
    // would then spend all the moves.
    if (mGameState.movesLeft == 0 || message.moves <= 0)
    {
        return;
    }
    // The count stops at 0.
    const unsigned int before = mGameState.movesLeft;
    // With 3 moves left and 5 to spend, the minimum is 3 and the count ends at 0.
    mGameState.movesLeft -= std::min(before, static_cast<unsigned int>(message.moves));
    ApplyMoveChange(before);
}
#endif
