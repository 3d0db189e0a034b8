/*
 * Counts a bomb down by one for each consumed movement and, when it dies, turns random board cells
 * into cracked rock. Execute works on the countdown in the static grid and switches mType to the
 * exploding type, while OnDie decides whether the explosion runs at all. The explosion goes
 * through Explode, which first collects the cells and then changes them. The collected list must
 * end with the bomb's own cell, because the delay of that cell depends on the others.
 */
#include "Framework/Application.h"
#include "core/CRand.h"
#include "entities/blockers/BlockerExplosion.h"
#include "entities/blockers/Blockers.h"
#include "entities/cell/BoardCellTests.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/WaterManager.h"

#include <algorithm>

using Game::Messages::GameBoard::ChangeCellState;

void BlockerMudBomb::Execute(BlockerProcessData& data, BlockerChanges&)
{
    int& countdown = data.grids->Static(data.cell).mudBombCountdown;
    // Dynamite skips the rest of the countdown: the type changes at once, without the hit message
    // or the sound.
    if (data.removeType == REMOVE_DYNAMITE)
    {
        countdown = 0;
        mType = BLOCKER_MUD_BOMB_EXPLOSION;
        return;
    }
    if (data.removeType != REMOVE_MOVEMENT_CONSUMED)
    {
        return;
    }
    if (countdown > 0)
    {
        --countdown;
        Engine::Framework::ApplicationUtils::EmitMessage(
            0, Game::Messages::GameBoard::ApplyHitToBlocker{data.cell, BLOCKER_MUD_BOMB, countdown});
    }
    // Tested after the decrement, so a countdown of 1 drops to 0 and switches the type in the same
    // call. The type test keeps the switch and the sound from repeating on later movements.
    if (countdown == 0 && mType == BLOCKER_MUD_BOMB)
    {
        mType = BLOCKER_MUD_BOMB_EXPLOSION;
        BoardSounds::PlaySound("wick", 1);
    }
}

// Returns false on every path, unlike BlockerToys::OnDie. Removal by dynamite, an earthquake rock
// or water ends here with no change recorded.
bool BlockerMudBomb::OnDie(BlockerProcessData& data, BlockerChanges& changes)
{
    if (data.removeType == REMOVE_DYNAMITE || data.removeType == REMOVE_EARTHQUAKE_ROCK ||
        data.removeType == REMOVE_WATER)
    {
        return false;
    }
    // Water next to the bomb puts it out: only its own cell is reported, without a colour, and no
    // rock is placed.
    if (data.waterManager != nullptr && data.waterManager->IsAnyNeighbourFlooded(data.cell.x, data.cell.y))
    {
        const ECellData& own = data.grids->Cell(data.cell);
        changes.push_back(ChangeCellState{.sourceBlocker = BLOCKER_MUD_BOMB,
                                          .source = data.cell,
                                          .target = data.cell,
                                          .frozen = own.frozen != 0,
                                          .isSource = true,
                                          .sourceWithoutItem = true,
                                          .colour = Game::DataModel::DIAMOND_NONE,
                                          .powerUp = own.powerUp});
        BoardSounds::PlaySound("bomb_water", 1);
        return false;
    }
    Explode(data, changes);
    return false;
}

void BlockerMudBomb::CalculateCellsAffected(BlockerProcessData& data, Engine::Common::Vector<Pair>& cells)
{
    Engine::Common::Vector<Pair> candidates;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (BoardCellTests::CanCreateMud(*data.grids, {x, y}))
            {
                candidates.push_back({x, y});
            }
        }
    }
    BlockerExplosion::KeepAtRandom(candidates, kMaxMudCells);
    cells.insert(cells.end(), candidates.begin(), candidates.end());
    // Must stay the last entry, since the resolution takes the bomb's delay from the longest draw
    // seen so far.
    cells.push_back(data.cell);
}

void BlockerMudBomb::ApplyResolutionToCellsAffected(BlockerProcessData& data, const Engine::Common::Vector<Pair>& cells,
                                                    BlockerChanges& changes)
{
    float longest = 0.0f;
    for (const Pair& cell : cells)
    {
        const bool own = cell == data.cell;
        if (!own)
        {
            BlockerExplosion::PlaceBlocker(*data.grids, cell, BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED);
        }
        ECellData& item = data.grids->Cell(cell);
        const int colour = item.colour;
        // The colour was copied just before, so the change can still name the item that is removed
        // here.
        item.colour = Game::DataModel::DIAMOND_NONE;
        bool flooded = false;
        if (data.waterManager != nullptr)
        {
            // Asked before DryCell, so that the change tells whether the cell was under water
            // until now.
            flooded = data.waterManager->IsFlooded(cell.x, cell.y);
            data.waterManager->DryCell(cell.x, cell.y);
        }
        // Each cell turns at its own moment between 0.05 and 0.5 s; the bomb's cell, always the last,
        // at half the latest of them.
        const float draw = static_cast<float>(CRand::Rand()) * (1.0f / 2147483648.0f) * 0.45f + 0.05f;
        // The bomb's own draw counts too. With draws of 0.10 and 0.40 and an own draw of 0.20,
        // longest is 0.40 and the bomb's cell waits 0.20 s.
        longest = std::max(longest, draw);
        changes.push_back(ChangeCellState{.sourceBlocker = BLOCKER_MUD_BOMB,
                                          .newBlocker = BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED,
                                          .delay = own ? longest * 0.5f : draw,
                                          .source = data.cell,
                                          .target = cell,
                                          .frozen = item.frozen != 0,
                                          .isSource = own,
                                          .sourceWithoutItem = own,
                                          .dried = flooded,
                                          .colour = colour,
                                          .powerUp = item.powerUp});
    }
}
