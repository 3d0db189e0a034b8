/*
 * Runs a toy box that opens in steps and, when it dies, sends its toys to other cells of the
 * board. The number of toys comes from the room definition, and the target list is made exactly
 * that long, up to kMaxToys. The resolution then buries a collectable in each dry target and emits
 * one SpawnFlyBonus for each entry. A target may occur more than once in the list.
 */
#include "Framework/Application.h"
#include "core/Log.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/blockers/BlockerExplosion.h"
#include "entities/blockers/Blockers.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/WaterManager.h"

namespace
{
// The number of toys the room puts into the box at the cell; 0 without a level or that room.
int ToysInBox(const BlockerProcessData& data)
{
    // The level of the strategy, which gave it to its random-item manager.
    const BoardLevel& level =
        data.itemsRandomManager != nullptr ? data.itemsRandomManager->GetBoardLevel() : BoardLevel::ModelLevel();
    // The room is looked up by row, then column, while the cell inside it goes by x, then y.
    const Game::DataModel::RoomParameters* room = level.Room(data.roomRow, data.roomColumn);
    return room != nullptr ? room->GetNumberOfToysInCell(static_cast<unsigned int>(data.cell.x),
                                                         static_cast<unsigned int>(data.cell.y))
                           : 0;
}

// The grounds a toy may be buried in.
bool TakesToy(int blockerType)
{
    switch (blockerType)
    {
    case BLOCKER_NONE:
    case BLOCKER_EARTH:
    case BLOCKER_MULTICLEAR_ROCK:
    case BLOCKER_MULTICLEAR_ROCK_CRACKED:
    case BLOCKER_BIG_ROCK_DESTROYABLE:
    case BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED:
    case BLOCKER_LAVA:
    case BLOCKER_LAVA_SOLID:
        return true;
    default:
        return false;
    }
}
} // namespace

void BlockerToys::Execute(BlockerProcessData&, BlockerChanges&)
{
    if (mType == BLOCKER_TOYS_1 || mType == BLOCKER_TOYS_2)
    {
        // Relies on the toy types being consecutive enumerators: two hits lead from BLOCKER_TOYS_1
        // to the type two further on, and later hits change nothing but still play the sound.
        mType = static_cast<EBlockerType>(mType + 1);
    }
    BoardSounds::PlaySound("ToysGenbreak", 1);
}

bool BlockerToys::OnDie(BlockerProcessData& data, BlockerChanges& changes)
{
    Explode(data, changes);
    return true;
}

void BlockerToys::CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells)
{
    int toys = ToysInBox(data);
    if (toys <= 0)
    {
        // With an empty list the resolution has nothing to walk, so an empty box sends no message.
        return;
    }
    if (toys > kMaxToys)
    {
        ZV_LOG_WARNING("board", "Toy box at (%d, %d) holds %d toys; it sends %d", data.cell.x, data.cell.y, toys,
                       kMaxToys);
        toys = kMaxToys;
    }
    Engine::Common::Vector<Pair> candidates;
    Pair spare{0, 0}; // the last start gate; toys without a cell of their own land there
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellStaticData& ground = data.grids->cellStaticData[x][y];
            const bool startGate = data.grids->cellData[x][y].gateType == GATE_TYPE_START;
            if (startGate)
            {
                // Overwritten at each start gate, so the one with the highest x, and then the
                // highest y, remains. Without any start gate it stays at 0, 0.
                spare = {x, y};
            }
            // One collectable or treasure for each cell: ground that already hides something is
            // not offered to another toy.
            if (ground.hasCollectable == 0 && ground.treasure == Game::kNone && !startGate &&
                TakesToy(ground.blockerType))
            {
                candidates.push_back({x, y});
            }
        }
    }
    BlockerExplosion::KeepAtRandom(candidates, static_cast<std::size_t>(toys));
    // Pads the list when cells are scarce: with 5 toys and 3 candidates, the last 2 entries are
    // both the spare cell.
    candidates.resize(static_cast<std::size_t>(toys), spare);
    cells.insert(cells.end(), candidates.begin(), candidates.end());
}

void BlockerToys::ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                                 BlockerChanges&)
{
    for (const Pair& cell : cells)
    {
        const bool wet = data.waterManager != nullptr && (data.waterManager->IsFlooded(cell.x, cell.y) ||
                                                          data.waterManager->IsGoingToBeFlooded(*data.grids, cell.x,
                                                                                                cell.y));
        // A cell that is under water, or about to be, gets no buried collectable, yet the flying
        // bonus below is still sent to it.
        if (!wet)
        {
            ECellStaticData& ground = data.grids->Static(cell);
            ground.hasCollectable = 1;
            // Bare ground would leave the collectable uncovered, so earth is put over it; other
            // grounds stay as they are.
            if (ground.blockerType == BLOCKER_NONE)
            {
                BlockerExplosion::PlaceBlocker(*data.grids, cell, BLOCKER_EARTH);
            }
        }
        Engine::Framework::ApplicationUtils::EmitMessage(
            0, Game::Messages::GameBoard::SpawnFlyBonus{data.cell, cell, Engine::Common::StringId::Empty});
    }
}
