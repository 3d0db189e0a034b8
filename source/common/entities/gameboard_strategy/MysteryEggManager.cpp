/*
 * Takes mystery eggs from breaking to paying out their prize. Marking flags the eggs that can
 * break, Solve starts each flagged one, and CrushMysteryEgg chooses where the prize goes and
 * queues a dragon record. CreateDragon releases that record, DoUpdate counts it down and spawns
 * the dragon entity, and MysteryEggProcessed pays the prize when the dragon arrives. An egg stays
 * in mCrushingEggs from the crush until the payout, which keeps it from starting or paying twice;
 * mPendingDragons holds the dragons not yet spawned.
 */
#include "entities/gameboard_strategy/MysteryEggManager.h"

#include "Framework/Application.h"
#include "Framework/EntityManager.h"
#include "core/CRand.h"
#include "core/Log.h"
#include "datamodel/EntitiesTypes.h"
#include "entities/cell/BoardCellTests.h"
#include "entities/cell/BoardSounds.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "messagesdefinitions/GameBoardMessages.h"

#include <algorithm>

using namespace Game::DataModel;
namespace Messages = Game::Messages::GameBoard;
using Engine::Framework::ApplicationUtils::EmitMessage;

namespace
{
// MysteryEggProcessed adds kOrbPrize to itemsDestroyedByGroups, kScorePrize to the score and
// kMovesPrize to movesLeft.
constexpr int kOrbPrize = 30;
constexpr int kScorePrize = 2000;
constexpr unsigned int kMovesPrize = 2;
constexpr int kBonusMoves = 9; // the moves kind of BonusCollectedAnimationComplete

// The power-up a board prize gives its destination; none for the HUD prizes and unknown ones.
EPowerUpType PowerUpOfPrize(EMysteryEggPrise prize)
{
    switch (prize)
    {
    case PRISE_HORIZONTAL: return POWERUP_LINE_BLAST_X2_HORIZONTAL;
    case PRISE_VERTICAL: return POWERUP_LINE_BLAST_X2_VERTICAL;
    case PRISE_RIGHT: return POWERUP_LINE_BLAST_RIGHT;
    case PRISE_LEFT: return POWERUP_LINE_BLAST_LEFT;
    case PRISE_UP: return POWERUP_LINE_BLAST_UP;
    case PRISE_DOWN: return POWERUP_LINE_BLAST_DOWN;
    case PRISE_COLOR: return POWERUP_COLOR_BOMB;
    default: return POWERUP_NONE;
    }
}

bool IsBoardPrize(EMysteryEggPrise prize)
{
    // Follows from the table above, so a prize given a power-up there counts as a board prize
    // without a change here.
    return PowerUpOfPrize(prize) != POWERUP_NONE;
}
} // namespace

// An egg breaks on the bottom row, or when the cell below has no blocker or one that allows it.
// The normal mode sets eggHit for Solve; asRemoval writes an entry into mRemoveGrid instead and
// leaves eggHit alone. Without a remove grid that mode changes nothing.
void MysteryEggManager::MarkMysteryEggsForDestruction(StrategyGrids& grids, bool asRemoval)
{
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            ECellData& cell = grids.cellData[x][y];
            if (cell.colour != DIAMOND_MYSTERY_EGG || cell.eggHit != 0)
            {
                continue;
            }
            bool breaks = y == Game::kBoardSize - 1;
            // The bottom row is settled first, because y + 1 would lie outside the grid there.
            if (!breaks)
            {
                const ECellStaticData& below = grids.cellStaticData[x][y + 1];
                breaks = !below.blocker || below.blocker->CanBreakMysteryEgg();
            }
            if (!breaks)
            {
                continue;
            }
            if (!asRemoval)
            {
                cell.eggHit = 1;
            }
            else if (mRemoveGrid != nullptr)
            {
                SRemoveCellData& removal = mRemoveGrid[x][y];
                removal.removeType = REMOVE_MYSTERY_EGG;
                removal.delay = 0.0f;
                removal.origin = ORIGIN_NONE;
                // Hit flags already set for this cell are kept, while the fields above are
                // overwritten.
                removal.hitFlags |= HIT_MYSTERY_EGG;
            }
        }
    }
}

// eggHit stays set until the payout, so a second pass may meet the same egg; CrushMysteryEgg then
// turns it away through IsCrushing.
void MysteryEggManager::Solve(StrategyGrids& grids)
{
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (grids.cellData[x][y].eggHit != 0)
            {
                CrushMysteryEgg(x, y, grids);
            }
        }
    }
}

bool MysteryEggManager::IsCrushing(const Pair& cell) const
{
    return std::find(mCrushingEggs.begin(), mCrushingEggs.end(), cell) != mCrushingEggs.end();
}

// Nothing changes when no destination is found: the egg keeps its flag, and a later Solve tries it
// again.
void MysteryEggManager::CrushMysteryEgg(int column, int row, StrategyGrids& grids)
{
    const Pair egg{column, row};
    if (!Game::IsPosInsideBoard(egg) || IsCrushing(egg))
    {
        return;
    }
    const EMysteryEggPrise prize = static_cast<EMysteryEggPrise>(grids.cellData[column][row].mysteryEggPrise);
    // A HUD prize keeps this position outside the board and fills hud; a board prize fills the
    // position and leaves hud at kNone.
    Pair destination{-1, -1};
    int hud = Game::kNone;
    if (!CalculateMysteryEggPrizeDestination(prize, destination, hud, grids))
    {
        return;
    }
    PendingMysteryEggDragon dragon;
    dragon.destinationColour = Game::IsPosInsideBoard(destination) ? grids.Cell(destination).colour : DIAMOND_NONE;
    dragon.prize = prize;
    dragon.eggColumn = column;
    dragon.eggRow = row;
    dragon.destinationColumn = destination.x;
    dragon.destinationRow = destination.y;
    dragon.hudAnchor = hud;
    mCrushingEggs.push_back(egg);
    mPendingDragons.push_back(dragon);
    EmitMessage(0, Messages::MysteryEggCrashed{prize, column, row, destination.x, destination.y, hud});
    if (IsBoardPrize(prize) && Game::IsPosInsideBoard(destination))
    {
        // Written at once and not on the dragon's arrival, so a later egg of the same Solve pass
        // picks its destination from a grid that already holds this power-up.
        grids.Cell(destination).powerUp = PowerUpOfPrize(prize);
    }
}

// HUD prizes need no search. For a board prize, every cell that accepts it is collected and one is
// picked. False means a prize without a destination or no accepting cell, and both outputs are
// then untouched.
bool MysteryEggManager::CalculateMysteryEggPrizeDestination(EMysteryEggPrise prize, Pair& cell, int& hud,
                                                            const StrategyGrids& grids) const
{
    switch (prize)
    {
    case PRISE_ORB: hud = kHudOrb; return true;
    case PRISE_SCORE: hud = kHudScore; return true;
    case PRISE_EXTRA_MOVES: hud = kHudMoves; return true;
    default: break;
    }
    if (!IsBoardPrize(prize))
    {
        return false;
    }
    Pair candidates[Game::kBoardSize * Game::kBoardSize];
    int count = 0;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (BoardCellTests::CanPlaceMysteryEggPrize(prize, grids, x, y))
            {
                candidates[count++] = Pair{x, y};
            }
        }
    }
    // Also guards the modulo below, which is undefined for a count of 0.
    if (count == 0)
    {
        return false;
    }
    // An integer draw, so every candidate is equally likely.
    cell = candidates[CRand::Rand() % count];
    return true;
}

// Only releases the record: until then DoUpdate passes it over and its countdown stands still. A
// cell without a waiting record is ignored.
void MysteryEggManager::CreateDragon(const Pair& eggCell)
{
    for (PendingMysteryEggDragon& dragon : mPendingDragons)
    {
        // The egg's first record; a repeated report leaves its countdown running.
        if (dragon.eggColumn == eggCell.x && dragon.eggRow == eggCell.y)
        {
            dragon.ready = true;
            BoardSounds::PlaySound("egg_fall", 1);
            return;
        }
    }
}

void MysteryEggManager::DoUpdate(float seconds)
{
    for (size_t i = 0; i < mPendingDragons.size();)
    {
        PendingMysteryEggDragon& dragon = mPendingDragons[i];
        if (dragon.ready)
        {
            dragon.countdown -= seconds;
            if (dragon.countdown <= 0.0f)
            {
                // Copied before the erase, which invalidates the reference. The index is not
                // advanced, as the next record has moved into its place: once record 0 of three is
                // gone, the old record 1 is the new 0.
                const PendingMysteryEggDragon created = dragon;
                mPendingDragons.erase(mPendingDragons.begin() + static_cast<std::ptrdiff_t>(i));
                CreateEntityDragon(created);
                continue;
            }
        }
        ++i;
    }
}

void MysteryEggManager::CreateEntityDragon(const PendingMysteryEggDragon& dragon)
{
    using Engine::Common::GenericParameters;
    using Engine::Common::MakeGenericParameter;
    Engine::Framework::EntityManager* manager = Engine::Framework::EntityManager::Get();
    if (manager == nullptr)
    {
        ZV_LOG_ERROR("board", "No entity manager for the dragon of the egg at (%d, %d)", dragon.eggColumn,
                     dragon.eggRow);
        return;
    }
    // The factory's creation form with the kind as the only parameter.
    const GenericParameters parameters{MakeGenericParameter(Game::Entities::MysteryEggDragon)};
    Engine::Framework::IEntity entity = manager->CreateEntity(
        mScope, Game::Entities::GetRegistrationId(Game::Entities::MysteryEggDragon), Engine::Framework::IEntity(),
        &parameters);
    if (!entity.IsAlive())
    {
        ZV_LOG_ERROR("board", "The dragon of the egg at (%d, %d) could not be created", dragon.eggColumn,
                     dragon.eggRow);
        return;
    }
    // Sent through the entity's own message manager, so the setup is addressed to this dragon and
    // not to another one in flight.
    entity.GetMessageManager().EmitMessage(
        0, Messages::SetupMysteryEggDragon{dragon.prize, dragon.destinationColour, dragon.eggColumn, dragon.eggRow,
                                           dragon.destinationColumn, dragon.destinationRow, dragon.hudAnchor});
}

// Pays only for an egg still in mCrushingEggs, so a repeated report pays nothing. That check also
// vouches for the position, because CrushMysteryEgg admits no egg outside the board.
void MysteryEggManager::MysteryEggProcessed(EMysteryEggPrise prize, const Pair& eggCell, const Pair& destination,
                                            SGameState& state, const Pair& selectedCell, StrategyGrids& grids)
{
    const auto crushing = std::find(mCrushingEggs.begin(), mCrushingEggs.end(), eggCell);
    if (crushing == mCrushingEggs.end())
    {
        ZV_LOG_DEBUG("board", "A dragon arrived for the egg at (%d, %d), which is not breaking: no prize", eggCell.x,
                    eggCell.y);
        return;
    }
    ECellData& egg = grids.Cell(eggCell);
    egg.colour = DIAMOND_NONE;
    egg.mysteryEggPrise = PRISE_NONE;
    egg.eggHit = 0;

    if (IsBoardPrize(prize))
    {
        if (Game::IsPosInsideBoard(destination))
        {
            // The power-up has been in the grid since the crush; what is announced here is the
            // state of the cell at arrival.
            const ECellData& cell = grids.Cell(destination);
            EmitMessage(0, Messages::ChangeCellItemState{destination.x, destination.y, cell.colour, cell.powerUp,
                                                         cell.frozen != 0});
        }
    }
    else if (prize == PRISE_ORB)
    {
        state.itemsDestroyedByGroups += kOrbPrize;
        EmitMessage(0, Messages::OrbStateUpdate{state.itemsDestroyedByGroups, Math::CVector3f(), false});
    }
    else if (prize == PRISE_SCORE)
    {
        state.score += kScorePrize;
        EmitMessage(0, Messages::GameStateUpdate{state, selectedCell});
    }
    else if (prize == PRISE_EXTRA_MOVES)
    {
        state.movesLeft += kMovesPrize;
        EmitMessage(0, Messages::GameStateUpdate{state, selectedCell});
        EmitMessage(0, Messages::BonusCollectedAnimationComplete{kBonusMoves, static_cast<int>(kMovesPrize)});
    }

    // Removed before the test, so that the finished message goes out with the last egg: with three
    // breaking, on the third payout.
    mCrushingEggs.erase(crushing);
    if (mCrushingEggs.empty())
    {
        EmitMessage(0, Messages::MysteryEggCrashedFinished{});
    }
}

// Forgets running eggs without sending the finished message. A dragon that still arrives finds no
// entry and pays nothing. The eggHit flags in the grids are not touched.
void MysteryEggManager::Reset()
{
    mPendingDragons.clear();
    mCrushingEggs.clear();
}
