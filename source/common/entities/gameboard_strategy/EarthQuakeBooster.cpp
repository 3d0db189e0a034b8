#include "entities/gameboard_strategy/EarthQuakeBooster.h"

#include "core/CRand.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/blockers/BlockerExplosion.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

#include <algorithm>
#include <cstdint>

using namespace Game::DataModel;

namespace
{
// Ground and items no earthquake rock hits: door activators, rescue objects, room edges, exit
// gates, totems and mystery eggs, and the cells of a big item other than its anchor.
bool IsCandidate(const ECellData& cell, const ECellStaticData& ground)
{
    const int type = ground.blockerType;
    if (type == BLOCKER_DOOR_ACTIVATOR || type == BLOCKER_RESCUE_OBJECT || type == BLOCKER_EDGE_OPEN ||
        type == BLOCKER_EDGE_CLOSED || cell.gateType == GATE_TYPE_EXIT)
    {
        return false;
    }
    if (cell.bigItemMember != 0 && cell.bigItemRoot == 0)
    {
        return false;
    }
    return cell.colour != DIAMOND_TOTEM && cell.colour != DIAMOND_GOLD_TOTEM && cell.colour != DIAMOND_MYSTERY_EGG;
}

// A draw of rand() (0 to 2^31 - 1) as a share of 2^31.
constexpr std::uint64_t kDrawRange = std::uint64_t{1} << 31;
} // namespace

void EarthQuakeBooster::Initialise(StrategyGrids* grids)
{
    mGrids = grids;
    mInitialised = true;
    mEarthQuakeBooster = false;
}

void EarthQuakeBooster::ResetPerLevel()
{
    mCellsToDestroy.clear();
    mEarthQuakeBooster = false;
}

unsigned int EarthQuakeBooster::CountForDraw(int draw)
{
    return 15u + static_cast<unsigned int>(static_cast<std::uint64_t>(draw) * 5u / kDrawRange);
}

unsigned int EarthQuakeBooster::SmallRoomCountForDraw(int draw)
{
    // 7.5 + draw * 2.5 / 2^31 = 7 + (2^31 + draw * 5) / 2^32.
    return 7u + static_cast<unsigned int>((kDrawRange + static_cast<std::uint64_t>(draw) * 5u) / (kDrawRange * 2u));
}

void EarthQuakeBooster::Solve(int roomRow, int roomColumn)
{
    mCellsToDestroy.clear();
    int destructibleGround = 0;
    if (const RoomParameters* room = mBoardLevel->Room(roomRow, roomColumn))
    {
        destructibleGround = room->mDestructibleGroundCount;
    }
    unsigned int count = CountForDraw(CRand::Rand());
    // A room with little ground to break gets a smaller quake: more than half of it is too many.
    if (2 * static_cast<long long>(count) > destructibleGround)
    {
        count = SmallRoomCountForDraw(CRand::Rand());
    }
    CalculateCellsToDestroy(count);
}

void EarthQuakeBooster::CalculateCellsToDestroy(unsigned int count)
{
    if (mGrids == nullptr)
    {
        return;
    }
    mCandidates.clear();
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (IsCandidate(mGrids->cellData[x][y], mGrids->cellStaticData[x][y]))
            {
                mCandidates.push_back(Pair{x, y});
            }
        }
    }
    const size_t picks = std::min<size_t>(count, mCandidates.size());
    for (size_t i = 0; i < picks; ++i)
    {
        // An index uniform over the candidates left, whose order stays as it was.
        const size_t index = static_cast<size_t>(BlockerExplosion::RandomIndex(static_cast<int>(mCandidates.size())));
        const Pair cell = mCandidates[index];
        mCandidates.erase(mCandidates.begin() + static_cast<std::ptrdiff_t>(index));
        if (mGrids->Cell(cell).bigItemRoot != 0)
        {
            for (const Pair& other : {Pair{cell.x + 1, cell.y}, Pair{cell.x, cell.y + 1}, Pair{cell.x + 1, cell.y + 1}})
            {
                if (Game::IsPosInsideBoard(other))
                {
                    mCellsToDestroy.push_back(other);
                }
            }
        }
        mCellsToDestroy.push_back(cell);
    }
}
