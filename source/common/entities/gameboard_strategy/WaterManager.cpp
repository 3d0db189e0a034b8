#include "entities/gameboard_strategy/WaterManager.h"

#include "Framework/Application.h"
#include "core/CRand.h"
#include "entities/blockers/BlockerBase.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>

using Engine::Common::Vector;

namespace
{
constexpr float kUnreached = FLT_MAX;
constexpr int kPad = WaterManager::kPad;

// The cost of a corner step: 1.0 to 1.9.
float CornerCost(CRandRun& random)
{
    return 1.0f + static_cast<float>(random.Rand() % 10) * 0.1f;
}

uint64_t Bit(int y)
{
    return uint64_t{1} << (y + kPad);
}

// A sub-cell's place: the word and bit of its column set, as one number.
int Place(int x, int y)
{
    return (x + kPad) * 64 + y + kPad;
}
int PlaceX(int place)
{
    return (place >> 6) - kPad;
}
int PlaceY(int place)
{
    return (place & 63) - kPad;
}
uint64_t PlaceBit(int place)
{
    return uint64_t{1} << (place & 63);
}
bool Has(const uint64_t* columns, int place)
{
    return (columns[place >> 6] & PlaceBit(place)) != 0;
}

// The eight steps water can take, in the order they are tried: the sides +x, -x, +y, -y, then the
// corners (+1, -1), (+1, +1), (-1, +1), (-1, -1); as changes of place.
constexpr int kStepPlace[8] = {64, -64, 1, -1, 64 - 1, 64 + 1, -64 + 1, -64 - 1};

// The 3 by 3 block around a place as nine bits: bit (dx + 1) * 3 + (dy + 1).
unsigned Block(const uint64_t* columns, int place)
{
    const uint64_t* column = columns + (place >> 6);
    const int shift = (place & 63) - 1;
    return static_cast<unsigned>((column[-1] >> shift & 7) | (column[0] >> shift & 7) << 3 | (column[1] >> shift & 7) << 6);
}

// For each 3 by 3 block of the sub-cells water may enter, the steps it takes, one bit per step in
// kStepPlace order: every side that qualifies, and a corner only when both sides next to it do.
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
// What the flood needs of a block, in one entry: the steps as changes of place, one signed byte
// each, the first step lowest, so that water reads where its next step goes without first finding
// which step it is; how many steps there are and how many of them are sides, which come first; and
// the rows the steps enter in each of the block's three columns.
struct BlockSteps
{
    uint64_t places = 0;
    uint8_t entered[3] = {}; // the left, middle and right column's rows of the block
    uint8_t count = 0;
    uint8_t sides = 0;
};
constexpr std::array<BlockSteps, 512> MakeBlockSteps()
{
    std::array<BlockSteps, 512> table{};
    constexpr int kBlockBit[8] = {7, 1, 5, 3, 6, 8, 2, 0}; // kStepPlace order: (dx + 1) * 3 + dy + 1
    for (size_t block = 0; block < 512; ++block)
    {
        BlockSteps& entry = table[block];
        for (int step = 0; step < 8; ++step)
        {
            if ((kSteps[block] >> step & 1) != 0)
            {
                entry.places |= static_cast<uint64_t>(static_cast<uint8_t>(static_cast<int8_t>(kStepPlace[step]))) << (8 * entry.count);
                entry.entered[kBlockBit[step] / 3] = static_cast<uint8_t>(entry.entered[kBlockBit[step] / 3] | 1u << kBlockBit[step] % 3);
                entry.count = static_cast<uint8_t>(entry.count + 1);
                entry.sides = static_cast<uint8_t>(entry.sides + (step < 4 ? 1 : 0));
            }
        }
    }
    return table;
}
constexpr std::array<BlockSteps, 512> kBlockSteps = MakeBlockSteps();

// The wave records by the place they point to, for finding origins: each place holds the key of
// the first record pointing there, or kNoKey. A key orders records as the waves list them: the
// record's rank among all records of the flood (the sources first) from bit 12, and the place
// itself below.
constexpr uint32_t kNoKey = ~uint32_t{0};
// The members of a wave are marked in copies of the list's bit words taken in turn, so that marking
// one need not wait for the marking of the one before in the same word.
constexpr size_t kListCopies = 4;
// Each list word has its copies for the members of the wave, then as many for the candidates to
// try, so that a sub-cell's mark is found by arithmetic alone.
constexpr size_t kListMarks = 2 * kListCopies;
// The flooded list's bit words are few enough to be told apart by the bits of one word.
static_assert(Game::kBoardSize * WaterManager::kMaxSubCells * Game::kBoardSize * WaterManager::kMaxSubCells / 64 + 1 <= 64,
              "a bit per list word fits one word");
constexpr int kKeyRankShift = 12;
constexpr uint32_t kKeyPlaceMask = (uint32_t{1} << kKeyRankShift) - 1;
static_assert(WaterManager::kMaxColumns * 64 <= int{kKeyPlaceMask} + 1, "a place fits below the rank");
// Ranks stay below 2^20: at most one source and one record per sub-cell.
static_assert(2 * Game::kBoardSize * WaterManager::kMaxSubCells * Game::kBoardSize * WaterManager::kMaxSubCells <
                  (1 << (32 - kKeyRankShift)),
              "a rank fits above the place");

uint32_t RankKey(uint32_t rank, int place)
{
    return rank << kKeyRankShift | static_cast<uint32_t>(place);
}

uint32_t Min(uint32_t a, uint32_t b)
{
    return b < a ? b : a;
}

// Where the origin of a wave record at place lies among the records of the earlier waves, whose
// keys are below `below`: the nearest within a distance below 2.42 (the place itself, then the
// sides, then the corners), the first record among equally near ones; else the first record at a
// squared distance of 4 or 5 (within 2.42, not below it); -1 without one. Keys of one place are
// unique, so the smallest key is the first record.
[[gnu::always_inline]] inline int OriginPlace(const uint32_t* key, int place, uint32_t below)
{
    const uint32_t* at = key + place;
    uint32_t best = at[0];
    if (best >= below)
    {
        // Whether a side or only a corner holds an earlier record varies from record to record, so
        // both are read and one is chosen without a branch.
        const uint32_t side = Min(Min(at[64], at[-64]), Min(at[1], at[-1]));
        const uint32_t corner = Min(Min(at[63], at[65]), Min(at[-63], at[-65]));
        const uint32_t useSide = uint32_t{0} - static_cast<uint32_t>(side < below);
        best = (side & useSide) | (corner & ~useSide);
        if (best >= below)
        {
            best = Min(Min(Min(at[128], at[-128]), Min(at[2], at[-2])),
                       Min(Min(Min(at[127], at[129]), Min(at[-127], at[-129])),
                           Min(Min(at[62], at[66]), Min(at[-62], at[-66]))));
        }
    }
    return best < below ? static_cast<int>(best & kKeyPlaceMask) : -1;
}
static_assert(2.0f < 2.42f && !(4.0f < 2.42f) && 5.0f <= 2.42f * 2.42f && !(8.0f <= 2.42f * 2.42f),
              "the origin rings split at the radius of 2.42");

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

bool TakesWater(int blockerType)
{
    return blockerType == BLOCKER_NONE || blockerType == BLOCKER_BIG_ROCK_PASS_THROUGH ||
           blockerType == BLOCKER_DOOR_ACTIVATOR || blockerType == BLOCKER_RESCUE_OBJECT || blockerType == BLOCKER_LAVA;
}
} // namespace

// The queue of a flood: the place with the smallest distance leaves first. Steps cost 1.0 to 1.9
// in tenths, so distances are kept in buckets of a tenth on a ring that covers the largest step; a
// bucket empties in the order its entries came (ties have no meaning beyond the order of the
// animation). A place enters the queue at most once, so a bucket never holds more entries than
// there are places; each is an array, read in order without waiting on the entry before.
struct WaterManager::FloodQueue
{
    static constexpr int kRing = 32; // more than the 20 tenths of the longest step

    static unsigned Key(float distance) { return static_cast<unsigned>(distance * 10.0f + 0.5f); }

    uint16_t entries[kRing][kPlaces] = {};
};

namespace
{
// A grid as the flood sees it, by place: where water may enter (ready and not queued), the seeds
// and the distances.
struct FloodView
{
    uint64_t* open;
    uint64_t* seeds;
    float* distance;
};

// The flood shared by the water and the reachability test: a shortest-path search from the seeds,
// side steps costing 1 and corner steps 1.0 to 1.9. A place is entered once, by the first place
// taken from the queue next to it, and then counts as flooded: it becomes queued with its distance
// and is reported to onEnter. The seeds, at distance 0, leave the queue first and in their order
// (onSeed), then the entered places (onPop); the callbacks answer true to stop the search. A place
// that may be entered is unreached, unless it is a seed, whose distance 0 is never improved: the
// seeds are skipped while they expand, and afterwards too when SeedsStayOpen tells that a seed may
// still be entered after it left. Corner costs are drawn from the process-wide generator.
template <bool SeedsStayOpen, typename Queue, typename OnSeed, typename OnPop, typename OnEnter>
[[gnu::always_inline]] inline void ShortestPathFlood(const FloodView& grid, const Vector<Pair>& seeds,
                                                     Queue& queue, OnSeed onSeed, OnPop onPop, OnEnter onEnter)
{
    CRandRun random;
    constexpr int kRing = Queue::kRing;
    uint64_t* const open = grid.open;
    const uint64_t* const seedBits = grid.seeds;
    float* const distance = grid.distance;
    uint16_t* tails[kRing]; // where each bucket takes its next entry
    for (int bucket = 0; bucket < kRing; ++bucket)
    {
        tails[bucket] = queue.entries[bucket];
    }
    unsigned lastKey = 0; // no entry in the queue has a larger key
    // Side steps from the bucket being emptied all go into the one a whole step further on; its
    // tail is kept apart so that consecutive entries do not wait on each other through memory.
    unsigned sideBucket = 10 % kRing;
    uint16_t* sideTail = tails[sideBucket];
    // Enters the places water flows to from place. The sub-cells it enters are taken out of the
    // open set at once, from the 3 by 3 block read before any is entered, so that the next place
    // taken from the queue waits only on these few operations; then each entry is recorded in
    // step order. Every step costs at least a tenth more than the distance of the place it
    // leaves, so an entry never goes into the bucket being emptied or one already passed.
    const auto expand = [&](int place, float from, bool skipSeeds) {
        uint64_t* const column = open + (place >> 6);
        const int shift = (place & 63) - 1; // the block's top row
        const uint64_t left = column[-1];
        const uint64_t middle = column[0];
        const uint64_t right = column[1];
        const unsigned block = static_cast<unsigned>((left >> shift & 7) | (middle >> shift & 7) << 3 | (right >> shift & 7) << 6);
        const BlockSteps& steps = kBlockSteps[block];
        const unsigned seedBlock = skipSeeds ? Block(seedBits, place) : 0u;
        // What is entered was open, so it leaves the open set by a flip.
        column[-1] = left ^ static_cast<uint64_t>(steps.entered[0] & ~seedBlock) << shift;
        column[0] = middle ^ static_cast<uint64_t>(steps.entered[1] & ~(seedBlock >> 3)) << shift;
        column[1] = right ^ static_cast<uint64_t>(steps.entered[2] & ~(seedBlock >> 6)) << shift;
        uint64_t places = steps.places;
        const unsigned sides = steps.sides;
        const unsigned count = steps.count;
        for (unsigned step = 0; step < count; ++step, places >>= 8)
        {
            const int to = place + static_cast<int8_t>(static_cast<uint8_t>(places));
            if (skipSeeds && Has(seedBits, to))
            {
                continue;
            }
            float toDistance = from + 1.0f;
            if (step < sides)
            {
                // A side step lands a whole step further on.
                *sideTail++ = static_cast<uint16_t>(to);
            }
            else
            {
                toDistance = from + CornerCost(random);
                const unsigned key = Queue::Key(toDistance);
                lastKey = std::max(lastKey, key);
                const unsigned bucket = key % kRing;
                if (bucket == sideBucket)
                {
                    *sideTail++ = static_cast<uint16_t>(to);
                }
                else
                {
                    *tails[bucket]++ = static_cast<uint16_t>(to);
                }
            }
            distance[to] = toDistance;
            if (onEnter(to, toDistance))
            {
                return true;
            }
        }
        return false;
    };
    for (const Pair& seed : seeds)
    {
        const int place = Place(seed.x, seed.y);
        distance[place] = 0.0f;
        grid.seeds[place >> 6] |= PlaceBit(place);
    }
    for (const Pair& seed : seeds)
    {
        const int place = Place(seed.x, seed.y);
        if (onSeed(place) || expand(place, 0.0f, true))
        {
            return;
        }
    }
    // The side steps' bucket holds entries up to its key whenever its tail moved.
    const auto closeSideBucket = [&](unsigned sideKey) {
        lastKey = sideTail != tails[sideBucket] ? std::max(lastKey, sideKey) : lastKey;
        tails[sideBucket] = sideTail;
    };
    closeSideBucket(10);
    for (unsigned key = 0; key <= lastKey; ++key)
    {
        const unsigned bucket = key % kRing;
        sideBucket = (key + 10) % kRing;
        sideTail = tails[sideBucket];
        const uint16_t* const end = tails[bucket];
        for (const uint16_t* entry = queue.entries[bucket]; entry != end; ++entry)
        {
            const int place = *entry;
            if (onPop(place) || expand(place, distance[place], SeedsStayOpen))
            {
                return;
            }
        }
        tails[bucket] = queue.entries[bucket];
        closeSideBucket(key + 10);
    }
}
} // namespace

WaterManager::WaterManager() : mQueue(std::make_unique<FloodQueue>()) {}
WaterManager::~WaterManager() = default;

int WaterManager::GetAmountOfInnerWaterCellsForThisDevice()
{
    // Fewer sub-cells on a device the application counts as low on memory.
    return Engine::Framework::Application::IsLowPhysicalMemoryDevice() ? 3 : 5;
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
        mDistance.assign(kPlaces, 0.0f);
        mCellOf.resize(static_cast<size_t>(mGridSize));
        for (int i = 0; i < mGridSize; ++i)
        {
            mCellOf[static_cast<size_t>(i)] = i / mSubCells;
        }
        mFloodedPlaces.resize(cells);
        mOrder.assign(kPlaces, 0);
        mKey.assign(kPlaces, kNoKey);
        mListMarks.assign(kListMarks * (cells / 64 + 1), 0);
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
    for (Columns* columns : {&mReady, &mQueued, &mFlooded, &mWet, &mReached})
    {
        std::fill(std::begin(*columns), std::end(*columns), 0);
    }
}

ECellWaterStaticData WaterManager::GetSubCell(int x, int y) const
{
    const int place = Place(x, y);
    return {Has(mReached, place) ? mDistance[static_cast<size_t>(place)] : kUnreached, Has(mQueued, place),
            Has(mFlooded, place), Has(mReady, place), Has(mWet, place)};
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
    if (mGridSize == 0 || !Game::IsPosInsideBoard(column, row))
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

namespace
{
// Where water may enter: ready and not queued.
void OpenColumns(const uint64_t* ready, const uint64_t* queued, uint64_t* open)
{
    for (int c = 0; c < WaterManager::kMaxColumns; ++c)
    {
        open[c] = ready[c] & ~queued[c];
    }
}
} // namespace

void WaterManager::GetNeighboursToFlood(int x, int y, Vector<Pair>& out) const
{
    if (mGridSize == 0 || x < 0 || y < 0 || x >= mGridSize || y >= mGridSize)
    {
        return;
    }
    Columns open;
    OpenColumns(mReady, mQueued, open);
    const int place = Place(x, y);
    for (unsigned steps = kSteps[Block(open, place)]; steps != 0; steps &= steps - 1)
    {
        const int to = place + kStepPlace[std::countr_zero(steps)];
        out.push_back({PlaceX(to), PlaceY(to)});
    }
}

void WaterManager::GetAllFloodedCellsWhichCanBeExpanded(Vector<Pair>& out) const
{
    if (mGridSize == 0)
    {
        return;
    }
    Columns open;
    OpenColumns(mReady, mQueued, open);
    for (int c = kPad; c < mGridSize + kPad; ++c)
    {
        for (uint64_t bits = mFlooded[c]; bits != 0; bits &= bits - 1)
        {
            const int place = c * 64 + std::countr_zero(bits);
            if (kSteps[Block(open, place)] != 0)
            {
                out.push_back({PlaceX(place), PlaceY(place)});
            }
        }
    }
}

// The flood and the wave grouping run after every move of a water level. They are built twice, for
// the baseline instruction set and for processors with AVX2 and the bit-manipulation instructions
// (bit scans and variable shifts that leave the flags alone), and the loader picks the one the
// processor runs. Everything they call in their loops is inlined into both builds.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZV_WATER_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define ZV_WATER_CLONES
#endif

struct WaterManager::Hot
{
    ZV_WATER_CLONES static size_t Flood(WaterManager& water, const Vector<Pair>& seeds)
    {
        return water.FloodBody(seeds);
    }
    ZV_WATER_CLONES static void FloodInWaves(WaterManager& water, const Vector<Pair>& seeds,
                                             Vector<Vector<WaterPair>>& waves)
    {
        water.FloodInWavesBody(seeds, waves);
    }
};

size_t WaterManager::Flood(const Vector<Pair>& seeds)
{
    return Hot::Flood(*this, seeds);
}

[[gnu::always_inline]] inline size_t WaterManager::FloodBody(const Vector<Pair>& seeds)
{
    // A flood starts with nothing queued and everything unreached, so water may enter every ready
    // sub-cell. What it enters is marked flooded, wet and queued when it ends.
    Columns readyBefore;
    Columns open;
    std::copy(std::begin(mReady), std::end(mReady), readyBefore);
    std::copy(std::begin(mReady), std::end(mReady), open);
    Columns seedPlaces = {};
    uint16_t* flooded = mFloodedPlaces.data();
    uint16_t* order = mOrder.data();
    size_t count = 0;
    const auto onSeed = [&](int place) {
        // A seed that is not flooded yet floods when it leaves the queue.
        const size_t c = static_cast<size_t>(place >> 6);
        const uint64_t bit = PlaceBit(place);
        if ((mFlooded[c] & bit) == 0)
        {
            mFlooded[c] |= bit;
            mWet[c] |= bit;
            mReady[c] &= ~bit;
            open[c] &= ~bit;
            order[place] = static_cast<uint16_t>(count);
            flooded[count++] = static_cast<uint16_t>(place);
        }
        return false;
    };
    const auto onEnter = [&](int place, float) {
        order[place] = static_cast<uint16_t>(count);
        flooded[count++] = static_cast<uint16_t>(place);
        return false;
    };
    ShortestPathFlood<false>(FloodView{open, seedPlaces, mDistance.data()}, seeds, *mQueue, onSeed,
                             [](int) { return false; }, onEnter);
    for (int c = 0; c < kMaxColumns; ++c)
    {
        const uint64_t entered = readyBefore[c] & ~open[c] & ~seedPlaces[c];
        mQueued[c] = entered;
        mReady[c] &= ~entered;
        mFlooded[c] |= entered;
        mWet[c] |= entered;
        mReached[c] = seedPlaces[c] | entered;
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
    flooded.reserve(flooded.size() + count);
    for (size_t i = 0; i < count; ++i)
    {
        const int place = mFloodedPlaces[i];
        flooded.push_back({PlaceX(place), PlaceY(place), 0, 0, mDistance[static_cast<size_t>(place)]});
    }
}

[[gnu::always_inline]] inline bool WaterManager::CanJoinWaves(const uint64_t* currentWave, int place,
                                                               const unsigned char* floodedCells,
                                                               CRandRun& random) const
{
    // A sub-cell c of the current wave is near enough when its squared distance to the candidate
    // is at most r, drawn from 2, 3 and 4 per pair: so only sub-cells within two steps count, those
    // up to a squared distance of 2 always and those at 4 one time in three. The candidate joins
    // when some near c has a fully flooded board cell in c's column and the candidate's row, or else
    // in the candidate's column and c's row; the near ones are tried first, so that draws are made
    // only when they decide. Wave members lie on the grid, so both cells lie on the board.
    const int x = PlaceX(place);
    const int y = PlaceY(place);
    const int* cellOf = mCellOf.data();
    const int candidateColumn = cellOf[x] * Game::kBoardSize;
    const int candidateRow = cellOf[y];
    for (const Offset& offset : kJoinOffsets)
    {
        if (!Has(currentWave, place + offset.dx * 64 + offset.dy))
        {
            continue;
        }
        if (offset.squared > 2 && 2 + random.Rand() % 3 < offset.squared)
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
    Hot::FloodInWaves(*this, seeds, waves);
}

[[gnu::always_inline]] inline void WaterManager::FloodInWavesBody(const Vector<Pair>& seeds,
                                                                   Vector<Vector<WaterPair>>& waves)
{
    Columns floodedBefore;
    std::copy(std::begin(mFlooded), std::end(mFlooded), floodedBefore);
    CRandRun random; // the flood's draws and the grouping's, in one run
    const size_t count = FloodBody(seeds);
    if (count == 0)
    {
        return;
    }
    const uint16_t* flooded = mFloodedPlaces.data();
    const uint16_t* order = mOrder.data();
    const float* distance = mDistance.data();
    const int n = mSubCells;
    const int size = mGridSize;

    // The board cells entirely flooded now, and the sub-cells whose neighbouring cells, as far as
    // the join rule looks, all are: for those the rule needs no cell tests. Each column's cells are
    // also kept as bits from bit 2, row 0 first, with the two rows beyond each end and the columns
    // beyond the board set, since a cell off the board does not hold the rule back.
    constexpr int kCellPad = 2;
    constexpr unsigned kOffRows = (1u << kCellPad) - 1;
    unsigned char floodedCells[Game::kBoardSize * Game::kBoardSize];
    unsigned cellBits[Game::kBoardSize + 2 * kCellPad];
    std::fill(std::begin(cellBits), std::end(cellBits), ~0u);
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        uint64_t all = ~uint64_t{0};
        for (int x = column * n; x < (column + 1) * n; ++x)
        {
            all &= mFlooded[x + kPad];
        }
        unsigned bits = kOffRows | kOffRows << (Game::kBoardSize + kCellPad);
        for (int row = 0; row < Game::kBoardSize; ++row)
        {
            const bool cell = (all & RowMask(row)) == RowMask(row);
            floodedCells[column * Game::kBoardSize + row] = cell ? 1 : 0;
            bits |= cell ? 1u << (row + kCellPad) : 0u;
        }
        cellBits[column + kCellPad] = bits;
    }
    const int reach = n == 1 ? 2 : 1; // board cells two sub-cells span
    Columns plain = {};
    for (int column = 0; column < Game::kBoardSize; ++column)
    {
        const unsigned own = cellBits[column + kCellPad];
        unsigned rows = own;
        for (int k = 1; k <= reach; ++k)
        {
            rows &= cellBits[column + kCellPad - k] & cellBits[column + kCellPad + k] & own >> k & own << k;
        }
        uint64_t mask = 0;
        for (unsigned bits = rows >> kCellPad & ((1u << Game::kBoardSize) - 1); bits != 0; bits &= bits - 1)
        {
            mask |= RowMask(std::countr_zero(bits));
        }
        for (int x = column * n; x < (column + 1) * n; ++x)
        {
            plain[x + kPad] = mask;
        }
    }

    // The flooded sub-cells not yet in a wave: what this flood flooded.
    Columns remaining;
    for (int c = 0; c < kMaxColumns; ++c)
    {
        remaining[c] = mFlooded[c] & ~floodedBefore[c];
    }

    // Wave 0 holds the sources. Every record of a later wave takes its origin from the records of
    // the waves before it once its wave is known, and then counts among the earlier records.
    uint32_t* key = mKey.data();
    const int nowhere = Place(0, 0); // where a record without an origin points to
    Vector<WaterPair>& origins = waves.emplace_back();
    origins.reserve(seeds.size());
    uint32_t rank = 0; // of the next record; a repeated source keeps the rank it had first
    for (const Pair& seed : seeds)
    {
        origins.push_back({seed.x, seed.y, seed.x, seed.y, 0.0f});
        const int place = Place(seed.x, seed.y);
        if (key[place] == kNoKey)
        {
            key[place] = RankKey(rank++, place);
        }
    }

    // Which wave each flooded sub-cell joins. The current wave's members draw the sub-cells within
    // two of them. Where the join rule needs neither cell tests nor draws (a member within a squared
    // distance of 2, around sub-cells whose cells are flooded) whole column words join at once; the
    // other candidates are tried one by one in the order of the flooded list, as a walk over the
    // whole remaining list would meet them, since their draws come in that order. Those that join
    // are kept as bits of the flooded list too, so that the wave's records are made in list order.
    uint64_t* marks = mListMarks.data();
    Columns waveBits[2] = {};
    uint64_t* current = waveBits[0];
    uint64_t* next = waveBits[1];
    Columns tried; // per column, the candidates of the current wave to try one by one
    int low = kMaxColumns; // the columns of the current wave lie in [low, high]
    int high = 0;
    for (const Pair& seed : seeds)
    {
        current[seed.x + kPad] |= Bit(seed.y);
        low = std::min(low, seed.x + kPad);
        high = std::max(high, seed.x + kPad);
    }
    size_t grouped = 0;
    size_t firstLeft = 0; // no entry before it is left
    uint32_t below = RankKey(rank, 0); // the keys of the records before the wave being made
    while (grouped < count)
    {
        const int first = std::max(low - 2, kPad);
        const int last = std::min(high + 2, size + kPad - 1);
        size_t joined = 0;
        // The list words that hold candidates to try and members of the next wave, a bit each.
        uint64_t triedWords = 0;
        uint64_t joinWords = 0;
        int nextLow = kMaxColumns;
        int nextHigh = 0;
        // First the words: which sub-cells of each column join at once and which are tried, a
        // column at a time and without a branch, so that several columns are worked at once.
        for (int c = first; c <= last; ++c)
        {
            uint64_t around = current[c - 1] | current[c] | current[c + 1];
            around |= around << 1 | around >> 1;
            const uint64_t far = current[c - 2] | current[c + 2] | current[c] << 2 | current[c] >> 2;
            const uint64_t left = remaining[c];
            const uint64_t joins = around & left & plain[c];
            tried[c] = (around | far) & left & ~joins;
            next[c] = joins;
            remaining[c] = left & ~joins;
        }
        // Then the bits, as entries of the flooded list: a column's joining and tried sub-cells in
        // one walk, each marked where it belongs without a branch.
        for (int c = first; c <= last; ++c)
        {
            const uint64_t joins = next[c];
            for (uint64_t bits = joins | tried[c]; bits != 0; bits &= bits - 1)
            {
                const int bit = std::countr_zero(bits);
                const unsigned entry = order[c * 64 + bit];
                const unsigned word = entry >> 6;
                const uint64_t joinsNow = joins >> bit & 1;
                marks[word * kListMarks + ((joined & (kListCopies - 1)) | (joinsNow ^ 1) * kListCopies)] |=
                    uint64_t{1} << (entry & 63);
                joined += joinsNow;
                joinWords |= joinsNow << word;
                triedWords |= (joinsNow ^ 1) << word;
            }
            nextLow = joins != 0 ? std::min(nextLow, c) : nextLow;
            nextHigh = joins != 0 ? c : nextHigh;
        }
        for (; triedWords != 0; triedWords &= triedWords - 1)
        {
            const size_t word = static_cast<size_t>(std::countr_zero(triedWords));
            uint64_t* const triedCopies = marks + word * kListMarks + kListCopies;
            uint64_t candidates = 0;
            for (size_t copy = 0; copy < kListCopies; ++copy)
            {
                candidates |= triedCopies[copy];
            }
            std::fill(triedCopies, triedCopies + kListCopies, 0);
            for (uint64_t bits = candidates; bits != 0; bits &= bits - 1)
            {
                const int place = flooded[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
                const int c = place >> 6;
                const uint64_t bit = PlaceBit(place);
                bool joins = false;
                if ((plain[c] & bit) == 0)
                {
                    joins = CanJoinWaves(current, place, floodedCells, random);
                }
                else
                {
                    // Members at a squared distance of 4 let it join one time in three each.
                    int tries = ((current[c + 2] & bit) != 0) + ((current[c - 2] & bit) != 0) +
                                ((current[c] >> 2 & bit) != 0) + ((current[c] << 2 & bit) != 0);
                    for (; !joins && tries > 0; --tries)
                    {
                        joins = 2 + random.Rand() % 3 >= 4;
                    }
                }
                if (joins)
                {
                    next[c] |= bit;
                    remaining[c] &= ~bit;
                    marks[word * kListMarks + (joined & (kListCopies - 1))] |= bits & (~bits + 1);
                    ++joined;
                    joinWords |= uint64_t{1} << word;
                    nextLow = std::min(nextLow, c);
                    nextHigh = std::max(nextHigh, c);
                }
            }
        }
        if (joined == 0)
        {
            // Nothing joins the current wave: the first remaining sub-cell starts a wave of its own,
            // so that the grouping always ends.
            while (!Has(remaining, flooded[firstLeft]))
            {
                ++firstLeft;
            }
            const int place = flooded[firstLeft];
            next[place >> 6] |= PlaceBit(place);
            remaining[place >> 6] &= ~PlaceBit(place);
            marks[(firstLeft >> 6) * kListMarks] |= uint64_t{1} << (firstLeft & 63);
            joined = 1;
            joinWords = uint64_t{1} << (firstLeft >> 6);
            nextLow = nextHigh = place >> 6;
        }

        // The wave's records in list order, each with its origin; the place a record points to
        // gets its key unless an earlier record points there first.
        WaterPair* record = waves.emplace_back(joined).data();
        for (; joinWords != 0; joinWords &= joinWords - 1)
        {
            const size_t word = static_cast<size_t>(std::countr_zero(joinWords));
            uint64_t* const copies = marks + word * kListMarks;
            uint64_t members = 0;
            for (size_t copy = 0; copy < kListCopies; ++copy)
            {
                members |= copies[copy];
            }
            for (uint64_t bits = members; bits != 0; bits &= bits - 1, ++record)
            {
                const size_t entry = word * 64 + static_cast<size_t>(std::countr_zero(bits));
                const int place = flooded[entry];
                const int origin = OriginPlace(key, place, below);
                const int x = PlaceX(place);
                const int y = PlaceY(place);
                int pointsTo = place;
                if (origin >= 0)
                {
                    *record = {PlaceX(origin), PlaceY(origin), x, y, distance[place]};
                }
                else
                {
                    *record = {x, y, 0, 0, distance[place]};
                    pointsTo = nowhere;
                }
                key[pointsTo] = Min(key[pointsTo], RankKey(rank++, pointsTo));
            }
            std::fill(copies, copies + kListCopies, 0);
        }

        grouped += joined;
        std::fill(current + low, current + high + 1, 0);
        std::swap(current, next);
        low = nextLow;
        high = nextHigh;
        below = RankKey(rank, 0);
    }
    std::fill(current + low, current + high + 1, 0);
    std::fill(mKey.begin(), mKey.end(), kNoKey);
}

void WaterManager::DryGrid(Pair startGate, Vector<Pair>& driedCells)
{
    if (mGridSize == 0)
    {
        return;
    }
    for (int c = 0; c < kMaxColumns; ++c)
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
    constexpr int kColumns = Game::kBoardSize + 2 * kPad;
    uint64_t open[kColumns] = {};
    uint64_t seedPlaces[kColumns] = {};
    float distance[kColumns * 64];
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
    const int target = Place(column, row);
    bool reached = false;
    const auto isTarget = [&](int place) {
        reached = place == target;
        return reached;
    };
    ShortestPathFlood<true>(FloodView{open, seedPlaces, distance}, expandable, *mQueue, isTarget, isTarget,
                            [&](int place, float) { return isTarget(place); });
    return reached;
}
