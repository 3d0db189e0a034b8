/*
 * Holds the default behaviour of blockers, the shared explosion sequence and the simple blockers
 * that change one layer for each hit. Subclasses override the cell selection and the resolution,
 * and Explode calls them in that order. The simple blockers only step mType and touch neither the
 * grids nor the changes.
 */
#include "entities/blockers/Blockers.h"

#include "entities/gameboard_strategy/StrategyGrids.h"

void BlockerBase::Execute(BlockerProcessData&, BlockerChanges&) {}

bool BlockerBase::OnDie(BlockerProcessData&, BlockerChanges&)
{
    return true;
}

int BlockerBase::GetScore(unsigned int depth) const
{
    // Depths 0, 1 and 2 give 10, 20 and 30 points; from there each further level adds 5, so depth
    // 3 gives 35.
    return depth <= 2 ? static_cast<int>(10 * depth + 10) : static_cast<int>(5 * depth + 20);
}

bool BlockerBase::IsLastLayerAfterHits(int) const
{
    return false;
}

// This overload has no cell list; Explode calls the one with three parameters.
void BlockerBase::ApplyResolutionToCellsAffected(BlockerProcessData&, BlockerChanges&) {}

void BlockerBase::CalculateCellsAffected(BlockerProcessData&, Engine::Common::Vector<Pair>&) {}

void BlockerExploding::ApplyResolutionToCellsAffected(BlockerProcessData&, const Engine::Common::Vector<Pair>&,
                                                      BlockerChanges&)
{
}

void BlockerExploding::Explode(BlockerProcessData& data, BlockerChanges& changes)
{
    Engine::Common::Vector<Pair> cells;
    // The whole list is built before any cell is changed, so the resolution of one cell cannot
    // influence which others are chosen.
    CalculateCellsAffected(data, cells);
    ApplyResolutionToCellsAffected(data, cells, changes);
}

void BlockerExploding::ExplodeUnlessBlasted(BlockerProcessData& data, BlockerChanges& changes)
{
    if (data.removeType != REMOVE_DYNAMITE && data.removeType != REMOVE_EARTHQUAKE_ROCK)
    {
        Explode(data, changes);
    }
}

void BlockerMultiClearRock::Execute(BlockerProcessData&, BlockerChanges&)
{
    if (mType == BLOCKER_MULTICLEAR_ROCK)
    {
        mType = BLOCKER_MULTICLEAR_ROCK_CRACKED;
    }
    else if (mType == BLOCKER_MULTICLEAR_ROCK_CRACKED)
    {
        mType = BLOCKER_EARTH;
    }
}

void BlockerMultiClearCork::Execute(BlockerProcessData&, BlockerChanges&)
{
    if (mType == BLOCKER_BIG_ROCK_DESTROYABLE)
    {
        mType = BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED;
    }
}

void BlockerLava::Execute(BlockerProcessData&, BlockerChanges&)
{
    if (mType == BLOCKER_LAVA)
    {
        mType = BLOCKER_LAVA_SOLID;
    }
    else if (mType == BLOCKER_LAVA_SOLID)
    {
        mType = BLOCKER_EARTH;
    }
}

void BlockerCoin::Execute(BlockerProcessData&, BlockerChanges&)
{
    // Steps down through consecutive enumerators and stops at BLOCKER_COIN_HARDNESS_1, which a
    // further hit leaves unchanged.
    if (mType > BLOCKER_COIN_HARDNESS_1)
    {
        mType = static_cast<EBlockerType>(mType - 1);
    }
}
