#include "entities/gameboard_strategy/WaterManager.h"

#include "Framework/Application.h"
#include "Framework/ApplicationSettings.h"
#include "Framework/Platform/IDevice.h"
#include "Framework/Platform/ISystem.h"
#include "entities/blockers/BlockerBase.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdlib>

using Engine::Common::Vector;

namespace
{
constexpr float kUnreached = FLT_MAX;
constexpr int kPad = WaterManager::kPad;

// The cost of a corner step: 1.0 to 1.9.
float CornerCost()
{
    return 1.0f + static_cast<float>(std::rand() % 10) * 0.1f;
}

uint64_t Bit(int y)
{
    return uint64_t{1} << (y + kPad);
}

// The eight steps water can take, in the order they are tried: the sides +x, -x, +y, -y, then the
// corners (+1, -1), (+1, +1), (-1, +1), (-1, -1).
constexpr int kStepX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kStepY[8] = {0, 0, 1, -1, -1, 1, 1, -1};

// The 3 by 3 block around a sub-cell as nine bits: bit (dx + 1) * 3 + (dy + 1).
unsigned Block(const uint64_t* columns, int x, int y)
{
    const uint64_t* column = columns + x + kPad;
    const int shift = y + kPad - 1;
    return static_cast<unsigned>((column[-1] >> shift & 7) | (column[0] >> shift & 7) << 3 | (column[1] >> shift & 7) << 6);
}

// For each 3 by 3 block of the sub-cells water may enter, the steps it takes, one bit per step in
// kStepX order: every side that qualifies, and a corner only when both sides next to it do.
constexpr std::array<uint8_t, 512> MakeSteps()
{
    std::array<uint8_t, 512> steps{};
    for (unsigned block = 0; block < 512; ++block)
    {
        const auto at = [block](int dx, int dy) { return (block >> ((dx + 1) * 3 + dy + 1) & 1) != 0; };
        const bool right = at(1, 0);
        const bool left = at(-1, 0);
        const bool down = at(0, 1);
        const bool up = at(0, -1);
        const bool corners[4] = {right && up && at(1, -1), right && down && at(1, 1), left && down && at(-1, 1),
                                 left && up && at(-1, -1)};
        unsigned mask = (right ? 1u : 0u) | (left ? 2u : 0u) | (down ? 4u : 0u) | (up ? 8u : 0u);
        for (int corner = 0; corner < 4; ++corner)
        {
            mask |= corners[corner] ? 16u << corner : 0u;
        }
        steps[block] = static_cast<uint8_t>(mask);
    }
    return steps;
}
constexpr std::array<uint8_t, 512> kSteps = MakeSteps();

// The sub-cells water may enter: ready and not queued.
void OpenColumns(const uint64_t* ready, const uint64_t* queued, uint64_t* open, int columns)
{
    for (int c = 0; c < columns + 2 * kPad; ++c)
    {
        open[c] = ready[c] & ~queued[c];
    }
}

// Calls fn(x, y) for every bit of a column set, column by column, rows ascending.
template <typename Fn> void ForEachBit(const uint64_t* columns, int count, Fn fn)
{
    for (int x = 0; x < count; ++x)
    {
        for (uint64_t bits = columns[x + kPad]; bits != 0; bits &= bits - 1)
        {
            fn(x, std::countr_zero(bits) - kPad);
        }
    }
}

// The sub-cells within a squared distance of 4 of a sub-cell, nearest first.
struct Offset
{
    int dx;
    int dy;
    int squared;
};
constexpr Offset kJoinOffsets[] = {
    {0, 0, 0},  {1, 0, 1},  {-1, 0, 1}, {0, 1, 1},  {0, -1, 1}, {1, 1, 2},  {1, -1, 2},
    {-1, 1, 2}, {-1, -1, 2}, {2, 0, 4}, {-2, 0, 4}, {0, 2, 4},  {0, -2, 4},
};

// The 5 by 5 block around a sub-cell as 25 bits: bit (dx + 2) * 5 + (dy + 2).
uint32_t WideBlock(const uint64_t* columns, int x, int y)
{
    const uint64_t* column = columns + x + kPad;
    uint32_t block = 0;
    for (int dx = -2; dx <= 2; ++dx)
    {
        block |= static_cast<uint32_t>(column[dx] >> y & 31) << ((dx + 2) * 5);
    }
    return block;
}

constexpr uint32_t WideBit(int dx, int dy)
{
    return uint32_t{1} << ((dx + 2) * 5 + dy + 2);
}

// The places an origin is looked for, in rings of growing distance: the sub-cell itself, the
// sides, the corners (all below 2.42), then the rest within 2.42 (squared 4 and 5).
constexpr uint32_t MakeRing(int low, int high)
{
    uint32_t ring = 0;
    for (int dx = -2; dx <= 2; ++dx)
    {
        for (int dy = -2; dy <= 2; ++dy)
        {
            const int squared = dx * dx + dy * dy;
            ring |= squared >= low && squared <= high ? WideBit(dx, dy) : 0u;
        }
    }
    return ring;
}
constexpr uint32_t kOriginRings[] = {MakeRing(0, 0), MakeRing(1, 1), MakeRing(2, 2), MakeRing(4, 5)};
static_assert(2.0f < 2.42f && !(4.0f < 2.42f) && 5.0f <= 2.42f * 2.42f && !(8.0f <= 2.42f * 2.42f),
              "the rings split at the origin radius");

bool TakesWater(int blockerType)
{
    return blockerType == BLOCKER_NONE || blockerType == BLOCKER_BIG_ROCK_PASS_THROUGH ||
           blockerType == BLOCKER_DOOR_ACTIVATOR || blockerType == BLOCKER_RESCUE_OBJECT || blockerType == BLOCKER_LAVA;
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
// A grid as the flood sees it: the places water may enter (ready and not queued) and the queued
// ones as column words, and the distances x-major.
struct FloodGridView
{
    uint64_t* open;
    uint64_t* queued;
    float* distance;
    int stride;
};

// The flood shared by the water and the reachability test: a shortest-path search from the seeds,
// side steps costing 1 and corner steps 1.0 to 1.9. A place is entered once, by the first place
// taken from the queue next to it, and then counts as flooded (a seed counts when it is taken from
// the queue); onPop and onEnter answer true to stop the search.
// A place that may be entered is never flooded yet and, unless it is a seed, not reached, so the
// only place a step skips is a seed: its distance 0 is never improved.
template <typename Queue, typename OnPop, typename OnEnter>
void ShortestPathFlood(const FloodGridView& grid, const Vector<Pair>& seeds, Queue& queue, OnPop onPop, OnEnter onEnter)
{
    queue.Clear();
    for (const Pair& seed : seeds)
    {
        grid.distance[seed.x * grid.stride + seed.y] = 0.0f;
        queue.Push({seed.x, seed.y, 0.0f});
    }
    while (!queue.Empty())
    {
        const auto current = queue.Pop();
        if (onPop(current.x, current.y, current.distance))
        {
            return;
        }
        const float sideDistance = current.distance + 1.0f;
        for (unsigned steps = kSteps[Block(grid.open, current.x, current.y)]; steps != 0; steps &= steps - 1)
        {
            const int step = std::countr_zero(steps);
            const int x = current.x + kStepX[step];
            const int y = current.y + kStepY[step];
            float& distance = grid.distance[x * grid.stride + y];
            if (!(distance > sideDistance))
            {
                continue;
            }
            distance = step < 4 ? sideDistance : current.distance + CornerCost();
            grid.queued[x + kPad] |= Bit(y);
            grid.open[x + kPad] &= ~Bit(y);
            queue.Push({x, y, distance});
            if (onEnter(x, y, distance))
            {
                return;
            }
        }
    }
}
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
    subCellsPerSide = std::clamp(subCellsPerSide, 1, kMaxSubCells);
    if (mGridSize == 0 || subCellsPerSide != mSubCells)
    {
        mSubCells = subCellsPerSide;
        mGridSize = Game::kBoardSize * mSubCells;
        const size_t cells = static_cast<size_t>(mGridSize) * static_cast<size_t>(mGridSize);
        mDistance.assign(cells, 0.0f);
        mCellOf.resize(static_cast<size_t>(mGridSize));
        for (int i = 0; i < mGridSize; ++i)
        {
            mCellOf[static_cast<size_t>(i)] = i / mSubCells;
        }
        mFloodedList.resize(cells);
        mWave.reserve(cells);
        mOrder.assign(static_cast<size_t>(kMaxColumns) * 64, 0);
        mFirstRecord.assign(mOrder.size(), 0);
        mListBits.assign(cells / 64 + 1, 0);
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
    std::fill(std::begin(mReady), std::end(mReady), 0);
    std::fill(std::begin(mQueued), std::end(mQueued), 0);
    std::fill(std::begin(mFlooded), std::end(mFlooded), 0);
    std::fill(std::begin(mWet), std::end(mWet), 0);
    std::fill(mDistance.begin(), mDistance.end(), kUnreached);
}

ECellWaterStaticData WaterManager::GetSubCell(int x, int y) const
{
    const uint64_t bit = Bit(y);
    const size_t column = static_cast<size_t>(x + kPad);
    return {mDistance[static_cast<size_t>(x * mGridSize + y)], (mQueued[column] & bit) != 0,
            (mFlooded[column] & bit) != 0, (mReady[column] & bit) != 0, (mWet[column] & bit) != 0};
}

template <typename Fn> void WaterManager::ForEachColumn(int column, int row, Fn fn)
{
    if (mGridSize == 0 || !Game::IsPosInsideBoard(column, row))
    {
        return;
    }
    const uint64_t mask = RowMask(row);
    for (int x = column * mSubCells; x < (column + 1) * mSubCells; ++x)
    {
        fn(static_cast<size_t>(x + kPad), mask);
    }
}

void WaterManager::MarkAsReadyToFlood(int column, int row)
{
    ForEachColumn(column, row, [this](size_t c, uint64_t mask) {
        mReady[c] |= mask;
        mFlooded[c] &= ~mask;
    });
}

void WaterManager::RemoveReadyToFlood(int column, int row)
{
    ForEachColumn(column, row, [this](size_t c, uint64_t mask) { mReady[c] &= ~mask; });
}

void WaterManager::DryCell(int column, int row)
{
    ForEachColumn(column, row, [this](size_t c, uint64_t mask) {
        mFlooded[c] &= ~mask;
        mReady[c] &= ~mask;
        mWet[c] &= ~mask;
    });
}

void WaterManager::MarkAsInitialToFlood(int column, int row)
{
    if (mGridSize == 0 || !Game::IsPosInsideBoard(column, row))
    {
        return;
    }
    const size_t c = static_cast<size_t>(column * mSubCells + kPad);
    const uint64_t bit = Bit(row * mSubCells);
    mFlooded[c] |= bit;
    mWet[c] |= bit;
    mReady[c] &= ~bit;
}

bool WaterManager::IsFlooded(int column, int row) const
{
    if (mGridSize == 0 || !Game::IsPosInsideBoard(column, row))
    {
        return false;
    }
    const uint64_t mask = RowMask(row);
    for (int x = column * mSubCells; x < (column + 1) * mSubCells; ++x)
    {
        if ((mFlooded[x + kPad] & mask) != mask)
        {
            return false;
        }
    }
    return true;
}

bool WaterManager::IsAnyNeighbourFlooded(int column, int row) const
{
    if (mGridSize == 0)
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
        const uint64_t mask = RowMask(cell.y);
        for (int x = cell.x * mSubCells; x < (cell.x + 1) * mSubCells; ++x)
        {
            if ((mFlooded[x + kPad] & mask) != 0)
            {
                return true;
            }
        }
    }
    return false;
}

void WaterManager::GetNeighboursToFlood(int x, int y, Vector<Pair>& out) const
{
    if (mGridSize == 0 || x < 0 || y < 0 || x >= mGridSize || y >= mGridSize)
    {
        return;
    }
    Columns open;
    OpenColumns(mReady, mQueued, open, mGridSize);
    for (unsigned steps = kSteps[Block(open, x, y)]; steps != 0; steps &= steps - 1)
    {
        const int step = std::countr_zero(steps);
        out.push_back({x + kStepX[step], y + kStepY[step]});
    }
}

void WaterManager::GetAllFloodedCellsWhichCanBeExpanded(Vector<Pair>& out) const
{
    if (mGridSize == 0)
    {
        return;
    }
    Columns open;
    OpenColumns(mReady, mQueued, open, mGridSize);
    ForEachBit(mFlooded, mGridSize, [&](int x, int y) {
        if (kSteps[Block(open, x, y)] != 0)
        {
            out.push_back({x, y});
        }
    });
}

size_t WaterManager::Flood(const Vector<Pair>& seeds)
{
    std::fill(mDistance.begin(), mDistance.end(), kUnreached);
    std::fill(std::begin(mQueued), std::end(mQueued), 0);
    Columns open;
    OpenColumns(mReady, mQueued, open, mGridSize);
    WaterPair* flooded = mFloodedList.data();
    size_t count = 0;
    ShortestPathFlood(
        FloodGridView{open, mQueued, mDistance.data(), mGridSize}, seeds, *mQueue,
        [&](int x, int y, float distance) {
            // Only a seed is taken from the queue before it counts as flooded.
            const size_t c = static_cast<size_t>(x + kPad);
            const uint64_t bit = Bit(y);
            if (((mFlooded[c] | mQueued[c]) & bit) == 0)
            {
                mFlooded[c] |= bit;
                mWet[c] |= bit;
                mReady[c] &= ~bit;
                open[c] &= ~bit;
                flooded[count++] = {x, y, 0, 0, distance};
            }
            return false;
        },
        [&](int x, int y, float distance) {
            flooded[count++] = {x, y, 0, 0, distance};
            return false;
        });
    // What was entered is flooded and wet and no longer ready.
    for (int c = kPad; c < mGridSize + kPad; ++c)
    {
        mReady[c] &= ~mQueued[c];
        mFlooded[c] |= mQueued[c];
        mWet[c] |= mQueued[c];
    }
    return count;
}

void WaterManager::FloodGrid(Vector<Pair> seeds, Vector<WaterPair>& flooded)
{
    if (mGridSize == 0)
    {
        return;
    }
    // Seeds off the grid have nowhere to flow.
    std::erase_if(seeds, [this](const Pair& p) { return p.x < 0 || p.y < 0 || p.x >= mGridSize || p.y >= mGridSize; });
    const size_t count = Flood(seeds);
    flooded.insert(flooded.end(), mFloodedList.begin(), mFloodedList.begin() + static_cast<std::ptrdiff_t>(count));
}

bool WaterManager::CanJoinWaves(const uint64_t* currentWave, int x, int y, const unsigned char* floodedCells) const
{
    // A sub-cell c of the current wave is near enough when its squared distance to the candidate
    // is at most r, drawn from 2, 3 and 4 per pair: so only sub-cells within two steps count, those
    // up to a squared distance of 2 always and those at 4 one time in three. The candidate joins
    // when some near c has a fully flooded board cell in c's column and the candidate's row, or else
    // in the candidate's column and c's row; the near ones are tried first, so that draws are made
    // only when they decide. Wave members lie on the grid, so both cells lie on the board.
    const int* cellOf = mCellOf.data();
    const int candidateColumn = cellOf[x] * Game::kBoardSize;
    const int candidateRow = cellOf[y];
    for (const Offset& offset : kJoinOffsets)
    {
        if ((currentWave[x + offset.dx + kPad] & Bit(y + offset.dy)) == 0)
        {
            continue;
        }
        if (offset.squared > 2 && 2 + std::rand() % 3 < offset.squared)
        {
            continue;
        }
        if (floodedCells[cellOf[x + offset.dx] * Game::kBoardSize + candidateRow] != 0 ||
            floodedCells[candidateColumn + cellOf[y + offset.dy]] != 0)
        {
            return true;
        }
    }
    return false;
}

void WaterManager::FloodGrid(Vector<Pair> seeds, Vector<Vector<WaterPair>>& waves)
{
    if (mGridSize == 0)
    {
        return;
    }
    std::erase_if(seeds, [this](const Pair& p) { return p.x < 0 || p.y < 0 || p.x >= mGridSize || p.y >= mGridSize; });
    const size_t count = Flood(seeds);
    if (count == 0)
    {
        return;
    }
    const WaterPair* flooded = mFloodedList.data();
    const int n = mSubCells;
    const int size = mGridSize;

    // The board cells entirely flooded now, and the sub-cells whose neighbouring cells, as far as
    // the join rule looks, all are: for those the rule needs no cell tests.
    unsigned char floodedCells[Game::kBoardSize * Game::kBoardSize];
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        uint64_t all = ~uint64_t{0};
        for (int x = column * n; x < (column + 1) * n; ++x)
        {
            all &= mFlooded[x + kPad];
        }
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            floodedCells[column * Game::kBoardSize + row] = (all & RowMask(row)) == RowMask(row) ? 1 : 0;
        }
    }
    const int reach = n == 1 ? 2 : 1; // board cells two sub-cells span
    const auto floodedOrOff = [&floodedCells](int column, int row) {
        return !Game::IsPosInsideBoard(column, row) || floodedCells[column * Game::kBoardSize + row] != 0;
    };
    Columns plain = {};
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            bool all = true;
            for (int k = -reach; k <= reach; ++k)
            {
                all = all && floodedOrOff(column + k, row) && floodedOrOff(column, row + k);
            }
            for (int x = column * n; all && x < (column + 1) * n; ++x)
            {
                plain[x + kPad] |= RowMask(row);
            }
        }
    }

    // The flooded sub-cells not yet in a wave, and where each stands in the flooded list.
    Columns remaining = {};
    int* order = mOrder.data();
    for (size_t i = 0; i < count; ++i)
    {
        const int x = flooded[i].fromX;
        const int y = flooded[i].fromY;
        remaining[x + kPad] |= Bit(y);
        order[(x + kPad) * 64 + y + kPad] = static_cast<int>(i);
    }
    uint64_t* listBits = mListBits.data();

    // Records of the earlier waves by where they point to, with the number of the first there.
    Columns earlier = {};
    int* firstRecord = mFirstRecord.data();
    int records = 0;
    const auto addRecords = [&](const WaterPair* begin, const WaterPair* end) {
        for (const WaterPair* record = begin; record != end; ++record)
        {
            const size_t c = static_cast<size_t>(record->toX + kPad);
            const uint64_t bit = Bit(record->toY);
            if ((earlier[c] & bit) == 0)
            {
                earlier[c] |= bit;
                firstRecord[c * 64 + static_cast<size_t>(record->toY + kPad)] = records;
            }
            ++records;
        }
    };
    // The origin of a record at (x, y) among the earlier ones: the nearest below a distance of
    // 2.42, the first of equally near ones; else the first within 2.42. Without one the record
    // keeps its flood record.
    const auto withOrigin = [&](const WaterPair& record) {
        const int x = record.fromX;
        const int y = record.fromY;
        const uint32_t block = WideBlock(earlier, x, y);
        for (const uint32_t ring : kOriginRings)
        {
            uint32_t found = block & ring;
            if (found == 0)
            {
                continue;
            }
            int best = -1;
            int bestX = 0;
            int bestY = 0;
            for (; found != 0; found &= found - 1)
            {
                const int place = std::countr_zero(found);
                const int ox = x + place / 5 - 2;
                const int oy = y + place % 5 - 2;
                const int number = firstRecord[(ox + kPad) * 64 + oy + kPad];
                if (best < 0 || number < best)
                {
                    best = number;
                    bestX = ox;
                    bestY = oy;
                }
            }
            return WaterPair{bestX, bestY, x, y, record.distance};
        }
        return record;
    };

    // Wave 0 holds the sources.
    Columns waveBits[2] = {};
    uint64_t* current = waveBits[0];
    uint64_t* next = waveBits[1];
    int low = size;
    int high = -1;
    Vector<WaterPair>& origins = waves.emplace_back();
    origins.reserve(seeds.size());
    for (const Pair& seed : seeds)
    {
        origins.push_back({seed.x, seed.y, seed.x, seed.y, 0.0f});
        current[seed.x + kPad] |= Bit(seed.y);
        low = std::min(low, seed.x);
        high = std::max(high, seed.x);
    }
    addRecords(origins.data(), origins.data() + origins.size());

    Vector<WaterPair>& wave = mWave;
    size_t grouped = 0;
    size_t firstLeft = 0; // no entry before it is left
    while (grouped < count)
    {
        // Only sub-cells within two of the current wave can join it; they are tried in the order
        // of the flooded list, as a walk over the whole remaining list would meet them.
        size_t firstWord = mListBits.size();
        size_t lastWord = 0;
        for (int x = std::max(low - 2, 0); x <= std::min(high + 2, size - 1); ++x)
        {
            const int c = x + kPad;
            uint64_t near = current[c - 1] | current[c] | current[c + 1];
            near |= near << 1 | near >> 1;
            const uint64_t far = current[c - 2] | current[c + 2] | current[c] << 2 | current[c] >> 2;
            for (uint64_t bits = (near | far) & remaining[c]; bits != 0; bits &= bits - 1)
            {
                const size_t entry = static_cast<size_t>(order[c * 64 + std::countr_zero(bits)]);
                listBits[entry >> 6] |= uint64_t{1} << (entry & 63);
                firstWord = std::min(firstWord, entry >> 6);
                lastWord = std::max(lastWord, entry >> 6);
            }
        }
        wave.clear();
        int nextLow = size;
        int nextHigh = -1;
        const auto join = [&](const WaterPair& record) {
            wave.push_back(withOrigin(record));
            next[record.fromX + kPad] |= Bit(record.fromY);
            remaining[record.fromX + kPad] &= ~Bit(record.fromY);
            nextLow = std::min(nextLow, record.fromX);
            nextHigh = std::max(nextHigh, record.fromX);
        };
        for (size_t word = firstWord; word <= lastWord && word < mListBits.size(); ++word)
        {
            for (uint64_t bits = listBits[word]; bits != 0; bits &= bits - 1)
            {
                const WaterPair& record = flooded[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
                const int x = record.fromX;
                const int y = record.fromY;
                const int c = x + kPad;
                bool joins = false;
                if ((plain[c] & Bit(y)) != 0)
                {
                    // Every near member lets it join: one within a squared distance of 2 at once,
                    // else those at 4 in turn, each one time in three.
                    joins = Block(current, x, y) != 0;
                    const bool farMembers[4] = {(current[c + 2] & Bit(y)) != 0, (current[c - 2] & Bit(y)) != 0,
                                                (current[c] & Bit(y + 2)) != 0, (current[c] & Bit(y - 2)) != 0};
                    for (int i = 0; !joins && i < 4; ++i)
                    {
                        joins = farMembers[i] && 2 + std::rand() % 3 >= 4;
                    }
                }
                else
                {
                    joins = CanJoinWaves(current, x, y, floodedCells);
                }
                if (joins)
                {
                    join(record);
                }
            }
            listBits[word] = 0;
        }
        if (wave.empty())
        {
            // Nothing joins the current wave: the first remaining sub-cell starts a wave of its own,
            // so that the grouping always ends.
            while ((remaining[flooded[firstLeft].fromX + kPad] & Bit(flooded[firstLeft].fromY)) == 0)
            {
                ++firstLeft;
            }
            join(flooded[firstLeft]);
        }
        grouped += wave.size();
        waves.emplace_back(wave.begin(), wave.end());
        addRecords(wave.data(), wave.data() + wave.size());
        for (int x = std::max(low, 0); x <= high; ++x)
        {
            current[x + kPad] = 0;
        }
        std::swap(current, next);
        low = nextLow;
        high = nextHigh;
    }
}

void WaterManager::DryGrid(Pair startGate, Vector<Pair>& driedCells)
{
    if (mGridSize == 0)
    {
        return;
    }
    for (int c = kPad; c < mGridSize + kPad; ++c)
    {
        mReady[c] |= mFlooded[c];
        mFlooded[c] = 0;
    }
    if (Game::IsPosInsideBoard(startGate))
    {
        Flood(Vector<Pair>{{startGate.x * mSubCells, startGate.y * mSubCells}});
    }
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        uint64_t allWet = ~uint64_t{0};
        uint64_t allFlooded = ~uint64_t{0};
        for (int x = column * mSubCells; x < (column + 1) * mSubCells; ++x)
        {
            allWet &= mWet[x + kPad];
            allFlooded &= mFlooded[x + kPad];
        }
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            const uint64_t mask = RowMask(row);
            if ((allWet & mask) != mask || (allFlooded & mask) == mask)
            {
                continue;
            }
            driedCells.push_back({column, row});
            for (int x = column * mSubCells; x < (column + 1) * mSubCells; ++x)
            {
                mFlooded[x + kPad] &= ~mask;
                mWet[x + kPad] &= ~mask;
                mReady[x + kPad] |= mask;
            }
        }
    }
}

bool WaterManager::IsGoingToBeFlooded(const StrategyGrids& grids, int column, int row)
{
    if (mGridSize == 0 || !Game::IsPosInsideBoard(column, row))
    {
        return false;
    }
    // Whole cells: one that takes water may be entered; nothing on the sub-cell grid changes.
    uint64_t open[Game::kBoardSize + 2 * kPad] = {};
    uint64_t queued[Game::kBoardSize + 2 * kPad] = {};
    float distance[Game::kBoardSize * Game::kBoardSize];
    std::fill(std::begin(distance), std::end(distance), kUnreached);
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            open[x + kPad] |= TakesWater(grids.cellStaticData[x][y].blockerType) ? Bit(y) : 0;
        }
    }
    Vector<Pair> expandable;
    GetAllFloodedCellsWhichCanBeExpanded(expandable);
    for (Pair& subCell : expandable)
    {
        subCell = {subCell.x / mSubCells, subCell.y / mSubCells};
    }
    bool reached = false;
    const auto isTarget = [&](int x, int y, float) {
        reached = x == column && y == row;
        return reached;
    };
    ShortestPathFlood(FloodGridView{open, queued, distance, Game::kBoardSize}, expandable, *mQueue, isTarget, isTarget);
    return reached;
}
