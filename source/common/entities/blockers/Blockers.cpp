#include "entities/blockers/Blockers.h"

void BlockerBase::Execute(BlockerProcessData&, BlockerChanges&) {}

bool BlockerBase::OnDie(BlockerProcessData&, BlockerChanges&)
{
    return true;
}

int BlockerBase::GetScore(unsigned int depth) const
{
    return depth <= 2 ? static_cast<int>(10 * depth + 10) : static_cast<int>(5 * depth + 20);
}

bool BlockerBase::IsLastLayerAfterHits(int) const
{
    return false;
}

void BlockerBase::ApplyResolutionToCellsAffected(BlockerProcessData&, BlockerChanges&) {}

void BlockerBase::CalculateCellsAffected(BlockerProcessData&, Engine::Common::Vector<Pair>&) {}

void BlockerExploding::ApplyResolutionToCellsAffected(BlockerProcessData&, const Engine::Common::Vector<Pair>&,
                                                      BlockerChanges&)
{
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
    if (mType > BLOCKER_COIN_HARDNESS_1)
    {
        mType = static_cast<EBlockerType>(mType - 1);
    }
}

void BlockerToys::Execute(BlockerProcessData&, BlockerChanges&)
{
    if (mType == BLOCKER_TOYS_1 || mType == BLOCKER_TOYS_2)
    {
        mType = static_cast<EBlockerType>(mType + 1);
    }
}
