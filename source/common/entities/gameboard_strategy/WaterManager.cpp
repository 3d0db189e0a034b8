#include "entities/gameboard_strategy/WaterManager.h"

#include "Framework/Application.h"
#include "Framework/ApplicationSettings.h"
#include "Framework/Platform/IDevice.h"
#include "Framework/Platform/ISystem.h"
#include "entities/blockers/BlockerBase.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>

using Engine::Common::Vector;

namespace
{
constexpr float kUnreached = FLT_MAX;
// Wave records find their origin among earlier records within this distance.
constexpr float kOriginRadius = 2.42f;
constexpr float kOriginRadiusSquared = kOriginRadius * kOriginRadius;

// The cost of a corner step: 1.0 to 1.9.
float CornerCost()
{
    return 1.0f + static_cast<float>(std::rand() % 10) * 0.1f;
}

// Up to eight sub-cells water can enter.
struct NeighbourList
{
    Pair cells[8];
    int count = 0;

    void Add(int x, int y) { cells[count++] = {x, y}; }
};

// The neighbours water can enter from (x, y) on a grid seen through `grid`: the sides in the
// order +x, -x, +y, -y, then the corners whose two sides both qualified.
template <typename Grid> void CollectNeighbours(const Grid& grid, int x, int y, NeighbourList& out)
{
    const int last = grid.Size() - 1;
    const bool right = x < last && grid.Qualifies(x + 1, y);
    const bool left = x > 0 && grid.Qualifies(x - 1, y);
    const bool down = y < last && grid.Qualifies(x, y + 1);
    const bool up = y > 0 && grid.Qualifies(x, y - 1);
    if (right)
        out.Add(x + 1, y);
    if (left)
        out.Add(x - 1, y);
    if (down)
        out.Add(x, y + 1);
    if (up)
        out.Add(x, y - 1);
    if (right && up && grid.Qualifies(x + 1, y - 1))
        out.Add(x + 1, y - 1);
    if (right && down && grid.Qualifies(x + 1, y + 1))
        out.Add(x + 1, y + 1);
    if (left && down && grid.Qualifies(x - 1, y + 1))
        out.Add(x - 1, y + 1);
    if (left && up && grid.Qualifies(x - 1, y - 1))
        out.Add(x - 1, y - 1);
}

} // namespace

// The queue of a flood: the sub-cell with the smallest distance leaves first. Steps cost 1.0 to
// 1.9 in tenths, so distances are kept in buckets of a tenth on a ring that covers the largest
// step; a bucket empties in the order its entries came (ties have no meaning beyond the order of
// the animation).
struct WaterManager::FloodQueue
{
    static constexpr int kRing = 32; // more than the 20 tenths of the longest step

    void Clear()
    {
        for (Bucket& bucket : buckets)
        {
            bucket.entries.clear();
            bucket.read = 0;
        }
        current = 0;
        count = 0;
    }
    static int Key(float distance) { return static_cast<int>(distance * 10.0f + 0.5f); }
    void Push(const QueueEntry& entry)
    {
        const int key = std::max(Key(entry.distance), current);
        buckets[key % kRing].entries.push_back(entry);
        ++count;
    }
    bool Empty() const { return count == 0; }
    QueueEntry Pop()
    {
        for (;;)
        {
            Bucket& bucket = buckets[current % kRing];
            if (bucket.read < bucket.entries.size())
            {
                --count;
                return bucket.entries[bucket.read++];
            }
            bucket.entries.clear();
            bucket.read = 0;
            ++current;
        }
    }

    struct Bucket
    {
        Vector<QueueEntry> entries;
        size_t read = 0;
    };
    Bucket buckets[kRing];
    int current = 0;
    size_t count = 0;
};

namespace
{
// The flood shared by the water and the reachability test: a shortest-path search from the seeds,
// side steps costing 1 and corner steps 1.0 to 1.9. A sub-cell is flooded when it is first entered
// (a seed when it is taken from the queue). onPop and onEnter answer true to stop the search.
template <typename Grid, typename Queue, typename OnPop, typename OnEnter>
void ShortestPathFlood(Grid& grid, const Vector<Pair>& seeds, Queue& queue, OnPop onPop, OnEnter onEnter)
{
    queue.Clear();
    for (const Pair& seed : seeds)
    {
        grid.Distance(seed.x, seed.y) = 0.0f;
        queue.Push({seed.x, seed.y, 0.0f});
    }
    while (!queue.Empty())
    {
        const auto current = queue.Pop();
        if (onPop(current.x, current.y, current.distance))
        {
            return;
        }
        NeighbourList neighbours;
        CollectNeighbours(grid, current.x, current.y, neighbours);
        for (int n = 0; n < neighbours.count; ++n)
        {
            const Pair& next = neighbours.cells[n];
            float& distance = grid.Distance(next.x, next.y);
            if (!(distance > current.distance + 1.0f) || grid.Flooded(next.x, next.y))
            {
                continue;
            }
            const bool corner = next.x != current.x && next.y != current.y;
            distance = current.distance + (corner ? CornerCost() : 1.0f);
            if (!grid.Queued(next.x, next.y))
            {
                grid.SetQueued(next.x, next.y);
                queue.Push({next.x, next.y, distance});
            }
            grid.Flood(next.x, next.y);
            if (onEnter(next.x, next.y, distance))
            {
                return;
            }
        }
    }
}

// The sub-cell grid as the flood sees it.
struct SubCellView
{
    ECellWaterStaticData* cells;
    int size;

    int Size() const { return size; }
    ECellWaterStaticData& At(int x, int y) const { return cells[x * size + y]; }
    float& Distance(int x, int y) const { return At(x, y).distance; }
    bool Queued(int x, int y) const { return At(x, y).queued; }
    void SetQueued(int x, int y) const { At(x, y).queued = true; }
    bool Flooded(int x, int y) const { return At(x, y).flooded; }
    // Inside the grid (checked by the caller), not queued and ready.
    bool Qualifies(int x, int y) const
    {
        const ECellWaterStaticData& cell = At(x, y);
        return cell.ready && !cell.queued;
    }
    void Flood(int x, int y) const
    {
        ECellWaterStaticData& cell = At(x, y);
        cell.flooded = true;
        cell.wet = true;
        cell.ready = false;
    }
};

// Whole cells as the reachability test sees them: a cell takes water when its ground is clear, a
// pass-through rock, a door activator, a rescue object or lava.
struct CellView
{
    struct Cell
    {
        float distance = kUnreached;
        bool queued = false;
        bool flooded = false;
        bool takesWater = false;
    };
    Cell cells[Game::kBoardSize][Game::kBoardSize];

    int Size() const { return Game::kBoardSize; }
    float& Distance(int x, int y) { return cells[x][y].distance; }
    bool Queued(int x, int y) const { return cells[x][y].queued; }
    void SetQueued(int x, int y) { cells[x][y].queued = true; }
    bool Flooded(int x, int y) const { return cells[x][y].flooded; }
    bool Qualifies(int x, int y) const { return cells[x][y].takesWater && !cells[x][y].queued; }
    void Flood(int x, int y) { cells[x][y].flooded = true; }
};

bool TakesWater(int blockerType)
{
    return blockerType == BLOCKER_NONE || blockerType == BLOCKER_BIG_ROCK_PASS_THROUGH ||
           blockerType == BLOCKER_DOOR_ACTIVATOR || blockerType == BLOCKER_RESCUE_OBJECT || blockerType == BLOCKER_LAVA;
}

int SquaredDistance(int ax, int ay, int bx, int by)
{
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

struct Offset
{
    int dx;
    int dy;
    int squared;
};

// The sub-cells within a squared distance of 4, nearest first.
constexpr Offset kJoinOffsets[] = {
    {0, 0, 0},  {1, 0, 1},  {-1, 0, 1}, {0, 1, 1},  {0, -1, 1}, {1, 1, 2},  {1, -1, 2},
    {-1, 1, 2}, {-1, -1, 2}, {2, 0, 4}, {-2, 0, 4}, {0, 2, 4},  {0, -2, 4},
};

// The sub-cells within a distance of 2.42 (squared 5.8564), in rings of growing distance.
constexpr Offset kOriginOffsets[] = {
    {0, 0, 0},   {1, 0, 1},   {-1, 0, 1},  {0, 1, 1},   {0, -1, 1},  {1, 1, 2},  {1, -1, 2},
    {-1, 1, 2},  {-1, -1, 2}, {2, 0, 4},   {-2, 0, 4},  {0, 2, 4},   {0, -2, 4}, {2, 1, 5},
    {2, -1, 5},  {-2, 1, 5},  {-2, -1, 5}, {1, 2, 5},   {1, -2, 5},  {-1, 2, 5}, {-1, -2, 5},
};
} // namespace

WaterManager::WaterManager() : mQueue(std::make_unique<FloodQueue>()) {}
WaterManager::~WaterManager() = default;

int WaterManager::GetAmountOfInnerWaterCellsForThisDevice()
{
    unsigned long long threshold = Engine::Framework::ApplicationSettings().lowMemoryThreshold;
    if (const Engine::Framework::Application* application = Engine::Framework::Application::ms_pInstance)
    {
        threshold = application->GetSettings().lowMemoryThreshold;
        ISystem* system = application->GetSystem();
        if (system != nullptr && system->GetDevice() != nullptr)
        {
            return application->IsRunningInLowPhysicalMemDevice() ? 3 : 5;
        }
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
    {
        return 5;
    }
    const unsigned long long memory = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
    return memory < threshold ? 3 : 5;
}

void WaterManager::Initialise()
{
    Initialise(GetAmountOfInnerWaterCellsForThisDevice());
}

void WaterManager::Initialise(int subCellsPerSide)
{
    subCellsPerSide = std::clamp(subCellsPerSide, 1, 5);
    if (!mGrid || subCellsPerSide != mSubCells)
    {
        mSubCells = subCellsPerSide;
        mGridSize = Game::kBoardSize * mSubCells;
        mGrid = std::make_unique<ECellWaterStaticData[]>(static_cast<size_t>(mGridSize) * static_cast<size_t>(mGridSize));
        mPaddedSize = mGridSize + 2 * kBorder;
        mMarks.assign(static_cast<size_t>(mPaddedSize) * static_cast<size_t>(mPaddedSize), -1);
        mOrder.assign(mMarks.size(), -1);
        for (int i = 0; i < kJoinReach; ++i)
        {
            mJoinDelta[i] = kJoinOffsets[i].dx * mPaddedSize + kJoinOffsets[i].dy;
        }
        for (int i = 0; i < kOriginReach; ++i)
        {
            mOriginDelta[i] = kOriginOffsets[i].dx * mPaddedSize + kOriginOffsets[i].dy;
        }
        mCellOf.resize(static_cast<size_t>(mGridSize));
        for (int i = 0; i < mGridSize; ++i)
        {
            mCellOf[static_cast<size_t>(i)] = i / mSubCells;
        }
    }
    ResetSubCells();
    mInitialised = true;
}

void WaterManager::Reset()
{
    ResetSubCells();
}

void WaterManager::ResetSubCells()
{
    const int count = mGridSize * mGridSize;
    for (int i = 0; i < count; ++i)
    {
        mGrid[static_cast<size_t>(i)] = ECellWaterStaticData{kUnreached, false, false, false, false};
    }
}

template <typename Fn> void WaterManager::ForEachSubCell(int column, int row, Fn fn)
{
    if (!mGrid || !Game::IsPosInsideBoard(column, row))
    {
        return;
    }
    for (int x = column * mSubCells; x < (column + 1) * mSubCells; ++x)
    {
        for (int y = row * mSubCells; y < (row + 1) * mSubCells; ++y)
        {
            fn(mGrid[static_cast<size_t>(Index(x, y))]);
        }
    }
}

void WaterManager::MarkAsReadyToFlood(int column, int row)
{
    ForEachSubCell(column, row, [](ECellWaterStaticData& cell) {
        cell.ready = true;
        cell.flooded = false;
    });
}

void WaterManager::RemoveReadyToFlood(int column, int row)
{
    ForEachSubCell(column, row, [](ECellWaterStaticData& cell) { cell.ready = false; });
}

void WaterManager::DryCell(int column, int row)
{
    ForEachSubCell(column, row, [](ECellWaterStaticData& cell) {
        cell.flooded = false;
        cell.ready = false;
        cell.wet = false;
    });
}

void WaterManager::MarkAsInitialToFlood(int column, int row)
{
    if (!mGrid || !Game::IsPosInsideBoard(column, row))
    {
        return;
    }
    ECellWaterStaticData& cell = mGrid[static_cast<size_t>(Index(column * mSubCells, row * mSubCells))];
    cell.flooded = true;
    cell.wet = true;
    cell.ready = false;
}

bool WaterManager::IsFlooded(int column, int row) const
{
    if (!mGrid || !Game::IsPosInsideBoard(column, row))
    {
        return false;
    }
    for (int x = column * mSubCells; x < (column + 1) * mSubCells; ++x)
    {
        for (int y = row * mSubCells; y < (row + 1) * mSubCells; ++y)
        {
            if (!mGrid[static_cast<size_t>(Index(x, y))].flooded)
            {
                return false;
            }
        }
    }
    return true;
}

bool WaterManager::IsAnyNeighbourFlooded(int column, int row) const
{
    if (!mGrid)
    {
        return false;
    }
    const Pair neighbours[4] = {{column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
    for (const Pair& cell : neighbours)
    {
        if (!Game::IsPosInsideBoard(cell))
        {
            continue;
        }
        for (int x = cell.x * mSubCells; x < (cell.x + 1) * mSubCells; ++x)
        {
            for (int y = cell.y * mSubCells; y < (cell.y + 1) * mSubCells; ++y)
            {
                if (mGrid[static_cast<size_t>(Index(x, y))].flooded)
                {
                    return true;
                }
            }
        }
    }
    return false;
}

void WaterManager::GetNeighboursToFlood(int x, int y, Vector<Pair>& out) const
{
    if (mGrid && x >= 0 && y >= 0 && x < mGridSize && y < mGridSize)
    {
        NeighbourList neighbours;
        CollectNeighbours(SubCellView{mGrid.get(), mGridSize}, x, y, neighbours);
        out.insert(out.end(), neighbours.cells, neighbours.cells + neighbours.count);
    }
}

void WaterManager::GetAllFloodedCellsWhichCanBeExpanded(Vector<Pair>& out) const
{
    if (!mGrid)
    {
        return;
    }
    const SubCellView view{mGrid.get(), mGridSize};
    for (int x = 0; x < mGridSize; ++x)
    {
        for (int y = 0; y < mGridSize; ++y)
        {
            if (!mGrid[static_cast<size_t>(Index(x, y))].flooded)
            {
                continue;
            }
            NeighbourList neighbours;
            CollectNeighbours(view, x, y, neighbours);
            if (neighbours.count > 0)
            {
                out.push_back({x, y});
            }
        }
    }
}

void WaterManager::FloodGrid(Vector<Pair> seeds, Vector<WaterPair>& flooded)
{
    if (!mGrid)
    {
        return;
    }
    const int count = mGridSize * mGridSize;
    for (int i = 0; i < count; ++i)
    {
        mGrid[static_cast<size_t>(i)].distance = kUnreached;
        mGrid[static_cast<size_t>(i)].queued = false;
    }
    // Seeds off the grid have nowhere to flow.
    seeds.erase(std::remove_if(seeds.begin(), seeds.end(),
                               [this](const Pair& p) { return p.x < 0 || p.y < 0 || p.x >= mGridSize || p.y >= mGridSize; }),
                seeds.end());
    SubCellView view{mGrid.get(), mGridSize};
    ShortestPathFlood(
        view, seeds, *mQueue,
        [&view, &flooded](int x, int y, float distance) {
            if (!view.Flooded(x, y))
            {
                view.Flood(x, y);
                flooded.push_back({x, y, 0, 0, distance});
            }
            return false;
        },
        [&flooded](int x, int y, float distance) {
            flooded.push_back({x, y, 0, 0, distance});
            return false;
        });
}

bool WaterManager::CanJoinWaves(int currentWave, const WaterPair& candidate, const unsigned char* floodedCells)
{
    // A sub-cell c of the current wave is near enough when its squared distance to the candidate
    // is at most r, drawn from 2, 3 and 4 per pair: so only sub-cells within two steps count, those
    // up to a squared distance of 2 always and those at 4 one time in three. The candidate joins
    // when some near c has a fully flooded board cell in c's column and the candidate's row, or else
    // in the candidate's column and c's row; the near ones are tried first, so that draws are made
    // only when they decide. Marked sub-cells lie on the grid, so both cells lie on the board.
    const int sx = candidate.fromX;
    const int sy = candidate.fromY;
    const int* marks = mMarks.data() + PaddedIndex(sx, sy);
    const int* cellOf = mCellOf.data();
    const int candidateColumn = cellOf[sx] * Game::kBoardSize;
    const int candidateRow = cellOf[sy];
    const int* joinDelta = mJoinDelta;
    for (int i = 0; i < kJoinReach; ++i)
    {
        if (marks[joinDelta[i]] != currentWave)
        {
            continue;
        }
        const Offset& offset = kJoinOffsets[i];
        if (offset.squared > 2 && 2 + std::rand() % 3 < offset.squared)
        {
            continue;
        }
        if (floodedCells[cellOf[sx + offset.dx] * Game::kBoardSize + candidateRow] != 0 ||
            floodedCells[candidateColumn + cellOf[sy + offset.dy]] != 0)
        {
            return true;
        }
    }
    return false;
}

void WaterManager::FloodGrid(Vector<Pair> seeds, Vector<Vector<WaterPair>>& waves)
{
    Vector<WaterPair>& flooded = mFlooded;
    flooded.clear();
    FloodGrid(seeds, flooded);
    if (flooded.empty())
    {
        return;
    }
    seeds.erase(std::remove_if(seeds.begin(), seeds.end(),
                               [this](const Pair& p) { return p.x < 0 || p.y < 0 || p.x >= mGridSize || p.y >= mGridSize; }),
                seeds.end());
    unsigned char floodedCells[Game::kBoardSize * Game::kBoardSize];
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            floodedCells[column * Game::kBoardSize + row] = IsFlooded(column, row) ? 1 : 0;
        }
    }
    // Every sub-cell of the flooded list by its place in the list; a flood floods a sub-cell once.
    // Sub-cells off the list, and the border, point at one more entry that counts as grouped.
    const int none = static_cast<int>(flooded.size());
    std::fill(mMarks.begin(), mMarks.end(), -1);
    std::fill(mOrder.begin(), mOrder.end(), none);
    for (size_t i = 0; i < flooded.size(); ++i)
    {
        mOrder[static_cast<size_t>(PaddedIndex(flooded[i].fromX, flooded[i].fromY))] = static_cast<int>(i);
    }
    // The list entries already in a wave, one bit each; the entries considered for the next wave
    // likewise, tried in list order.
    const size_t words = flooded.size() / 64 + 1;
    mGrouped.assign(words, 0);
    mGrouped[static_cast<size_t>(none) >> 6] |= uint64_t{1} << (none & 63);
    mCandidates.assign(words, 0);
    uint64_t* groupedBits = mGrouped.data();
    uint64_t* taken = mCandidates.data();

    const size_t firstWave = waves.size();
    Vector<WaterPair>& origins = waves.emplace_back();
    for (const Pair& seed : seeds)
    {
        origins.push_back({seed.x, seed.y, seed.x, seed.y, 0.0f});
        mMarks[static_cast<size_t>(PaddedIndex(seed.x, seed.y))] = 0;
    }
    size_t grouped = 0;
    size_t firstLeft = 0; // no entry before it is left
    int currentWave = 0;
    int joinDelta[kJoinReach];
    std::copy(std::begin(mJoinDelta), std::end(mJoinDelta), joinDelta);
    const int* order = mOrder.data();
    while (grouped < flooded.size())
    {
        // Only entries within two sub-cells of the current wave can join it; they are tried in
        // list order, as a walk over the whole remaining list would meet them, each once.
        for (const WaterPair& member : waves.back())
        {
            const int* around = order + PaddedIndex(member.fromX, member.fromY);
            for (int i = 0; i < kJoinReach; ++i)
            {
                const int entry = around[joinDelta[i]];
                taken[entry >> 6] |= uint64_t{1} << (entry & 63);
            }
        }
        Vector<WaterPair> next;
        for (size_t word = 0; word < words; ++word)
        {
            for (uint64_t bits = taken[word] & ~groupedBits[word]; bits != 0; bits &= bits - 1)
            {
                const int entry = static_cast<int>(word) * 64 + std::countr_zero(bits);
                if (CanJoinWaves(currentWave, flooded[static_cast<size_t>(entry)], floodedCells))
                {
                    next.push_back(flooded[static_cast<size_t>(entry)]);
                    groupedBits[word] |= uint64_t{1} << (entry & 63);
                }
            }
            taken[word] = 0;
        }
        if (next.empty())
        {
            // Nothing joins the current wave: the first remaining sub-cell starts a wave of its own,
            // so that the grouping always ends.
            while ((groupedBits[firstLeft >> 6] >> (firstLeft & 63) & 1) != 0)
            {
                ++firstLeft;
            }
            next.push_back(flooded[firstLeft]);
            groupedBits[firstLeft >> 6] |= uint64_t{1} << (firstLeft & 63);
        }
        grouped += next.size();
        ++currentWave;
        for (const WaterPair& record : next)
        {
            mMarks[static_cast<size_t>(PaddedIndex(record.fromX, record.fromY))] = currentWave;
        }
        waves.push_back(std::move(next));
    }
    PrepareWaterWaves(waves, firstWave);
}

void WaterManager::PrepareWaterWaves(Vector<Vector<WaterPair>>& waves, size_t firstWave)
{
    // The first (earliest) record of the earlier waves at each sub-cell: a later record at the same
    // sub-cell never wins, since the first of equally near candidates does.
    std::fill(mMarks.begin(), mMarks.end(), -1);
    Vector<Pair>& positions = mPositions; // of the records numbered in wave order
    positions.clear();
    const int* marks = mMarks.data();
    // The nearest earlier record below the radius of 2.42 (squared distances 0, 1 and 2; the first
    // of equally near ones); else the first record within 2.42 at all (squared distances 4 and 5).
    // The offsets come in rings of growing distance: [0, 1), [1, 5), [5, 9) and then [9, 21).
    static_assert(kOriginOffsets[0].squared == 0 && kOriginOffsets[1].squared == 1 && kOriginOffsets[5].squared == 2 &&
                  kOriginOffsets[9].squared == 4 && static_cast<float>(kOriginOffsets[8].squared) < kOriginRadius &&
                  !(static_cast<float>(kOriginOffsets[9].squared) < kOriginRadius));
    constexpr int kRingEnds[] = {1, 5, 9, kOriginReach};
    int originDelta[kOriginReach];
    std::copy(std::begin(mOriginDelta), std::end(mOriginDelta), originDelta);
    for (size_t w = firstWave; w < waves.size(); ++w)
    {
        Vector<WaterPair>& wave = waves[w];
        for (WaterPair& record : wave)
        {
            const int ex = record.fromX;
            const int ey = record.fromY;
            const int* around = marks + PaddedIndex(ex, ey);
            // Unmarked sub-cells hold -1, which as unsigned is larger than every record number.
            const auto ringMin = [around, &originDelta](int begin, int end) {
                unsigned found = ~0u;
                for (int i = begin; i < end; ++i)
                {
                    found = std::min(found, static_cast<unsigned>(around[originDelta[i]]));
                }
                return found;
            };
            unsigned origin = static_cast<unsigned>(around[originDelta[0]]);
            for (int ring = 1; origin == ~0u && ring < 4; ++ring)
            {
                origin = ringMin(kRingEnds[ring - 1], kRingEnds[ring]);
            }
            if (origin != ~0u)
            {
                const Pair& from = positions[origin];
                record = {from.x, from.y, ex, ey, record.distance};
            }
            else if (w == firstWave)
            {
                // Without earlier records the sources themselves are the candidates, the nearest
                // within the radius first.
                float nearest = kUnreached;
                int source = -1;
                for (size_t i = 0; i < waves[firstWave].size(); ++i)
                {
                    const WaterPair& candidate = waves[firstWave][i];
                    const float distance = static_cast<float>(SquaredDistance(candidate.toX, candidate.toY, ex, ey));
                    if (distance <= kOriginRadiusSquared && distance < nearest)
                    {
                        nearest = distance;
                        source = static_cast<int>(i);
                    }
                }
                if (source >= 0)
                {
                    const WaterPair& from = waves[firstWave][static_cast<size_t>(source)];
                    record = {from.toX, from.toY, ex, ey, record.distance};
                }
            }
        }
        // The wave's records become candidates for the later waves.
        for (const WaterPair& record : wave)
        {
            int& mark = mMarks[static_cast<size_t>(PaddedIndex(record.toX, record.toY))];
            if (mark < 0)
            {
                mark = static_cast<int>(positions.size());
            }
            positions.push_back({record.toX, record.toY});
        }
    }
}

void WaterManager::DryGrid(Pair startGate, Vector<Pair>& driedCells)
{
    if (!mGrid)
    {
        return;
    }
    const int count = mGridSize * mGridSize;
    for (int i = 0; i < count; ++i)
    {
        ECellWaterStaticData& cell = mGrid[static_cast<size_t>(i)];
        if (cell.flooded)
        {
            cell.flooded = false;
            cell.ready = true;
        }
    }
    Vector<WaterPair> flooded;
    if (Game::IsPosInsideBoard(startGate))
    {
        FloodGrid(Vector<Pair>{{startGate.x * mSubCells, startGate.y * mSubCells}}, flooded);
    }
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            bool allWet = true;
            bool allFlooded = true;
            ForEachSubCell(column, row, [&](const ECellWaterStaticData& cell) {
                allWet = allWet && cell.wet;
                allFlooded = allFlooded && cell.flooded;
            });
            if (!allWet || allFlooded)
            {
                continue;
            }
            driedCells.push_back({column, row});
            ForEachSubCell(column, row, [](ECellWaterStaticData& cell) {
                cell.flooded = false;
                cell.wet = false;
                cell.ready = true;
            });
        }
    }
}

bool WaterManager::IsGoingToBeFlooded(const StrategyGrids& grids, int column, int row)
{
    if (!mGrid || !Game::IsPosInsideBoard(column, row))
    {
        return false;
    }
    CellView view;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            view.cells[x][y].takesWater = TakesWater(grids.cellStaticData[x][y].blockerType);
        }
    }
    Vector<Pair> expandable;
    GetAllFloodedCellsWhichCanBeExpanded(expandable);
    for (Pair& subCell : expandable)
    {
        subCell = {subCell.x / mSubCells, subCell.y / mSubCells};
    }
    bool reached = false;
    ShortestPathFlood(
        view, expandable, *mQueue,
        [&](int x, int y, float) {
            view.Flood(x, y);
            reached = x == column && y == row;
            return reached;
        },
        [&](int x, int y, float) {
            reached = x == column && y == row;
            return reached;
        });
    return reached;
}
