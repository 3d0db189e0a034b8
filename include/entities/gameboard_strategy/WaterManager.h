#pragma once

#include "Common/Vector.h"
#include "datamodel/Pair.h"
#include "entities/gameboard_strategy/WaterPair.h"

#include <cstdint>
#include <memory>

struct StrategyGrids;

// One sub-cell of the water grid.
struct ECellWaterStaticData
{
    float distance = 0.0f; // flood distance; the largest float when unreached
    bool queued = false;   // entered the queue of the most recent flood
    bool flooded = false;  // water is here now
    bool ready = false;    // may take water
    bool wet = false;      // water reached it since it was last dried
};

// The water of a room on a finer grid than the board: every cell is split into n by n sub-cells so
// that the water can be drawn flowing. Floods from the wet sub-cells into the ready ones in the
// order of a shortest-path search, groups what flooded into waves for the animation, dries the
// cells cut off from the start gate and answers the board's questions. Sub-cell (x, y) lies in
// board cell (x / n, y / n); x runs along the columns.
class WaterManager
{
public:
    WaterManager();
    ~WaterManager();
    WaterManager(const WaterManager&) = delete;
    WaterManager& operator=(const WaterManager&) = delete;

    // Sets n for this device (5, or 3 with little physical memory), creates the grid once and
    // resets it.
    void Initialise();
    // The same with a given n (1 to 5); the grid is made anew when n changes.
    void Initialise(int subCellsPerSide);
    // Every sub-cell back to dry.
    void Reset();
    // n: 5, or 3 on a device with little physical memory.
    int GetAmountOfInnerWaterCells() const { return mSubCells; }
    // The n this device uses: 3 when the application's device, or without one the machine, has
    // less physical memory than the application's low-memory threshold, else 5.
    static int GetAmountOfInnerWaterCellsForThisDevice();

    // Cell operations; a cell off the board is ignored.
    void MarkAsReadyToFlood(int column, int row);
    void RemoveReadyToFlood(int column, int row);
    void DryCell(int column, int row);
    // The start gate: the cell's top-left sub-cell becomes wet water.
    void MarkAsInitialToFlood(int column, int row);

    // Every sub-cell of the cell holds water; false off the board.
    bool IsFlooded(int column, int row) const;
    // Some sub-cell of a neighbouring cell on the board holds water.
    bool IsAnyNeighbourFlooded(int column, int row) const;

    // The sub-cells water can enter from (x, y): the four sides, then the corners whose two sides
    // both qualified.
    void GetNeighboursToFlood(int x, int y, Engine::Common::Vector<Pair>& out) const;
    // Every flooded sub-cell with a sub-cell to enter, x outer, y inner.
    void GetAllFloodedCellsWhichCanBeExpanded(Engine::Common::Vector<Pair>& out) const;
    // Floods from the seed sub-cells; appends what becomes flooded, in flooding order.
    void FloodGrid(Engine::Common::Vector<Pair> seeds, Engine::Common::Vector<WaterPair>& flooded);
    // Floods and groups the new water into waves, each one step of the animation; wave 0 holds
    // the sources. No waves when nothing new flooded.
    void FloodGrid(Engine::Common::Vector<Pair> seeds, Engine::Common::Vector<Engine::Common::Vector<WaterPair>>& waves);
    // Floods again from the start gate and dries, column by column, the cells it no longer reaches.
    void DryGrid(Pair startGate, Engine::Common::Vector<Pair>& driedCells);
    // Whether water could reach the cell through cells that take water, without changing the
    // water.
    bool IsGoingToBeFlooded(const StrategyGrids& grids, int column, int row);

    // Sub-cell access for the view and the tests; the caller keeps x and y below 9n.
    const ECellWaterStaticData& GetSubCell(int x, int y) const { return mGrid[Index(x, y)]; }
    int GetGridSize() const { return mGridSize; }

private:
    struct QueueEntry
    {
        int x;
        int y;
        float distance;
    };

    int Index(int x, int y) const { return x * mGridSize + y; }
    // The index of (x, y) in the wave scratch grids, which have a border of two sub-cells that
    // stays unmarked, so that neighbours two sub-cells away need no bounds checks.
    int PaddedIndex(int x, int y) const { return (x + kBorder) * mPaddedSize + y + kBorder; }
    template <typename Fn> void ForEachSubCell(int column, int row, Fn fn);
    void ResetSubCells();
    // Whether a flooded sub-cell joins the wave marked currentWave in mMarks.
    bool CanJoinWaves(int currentWave, const WaterPair& candidate, const unsigned char* floodedCells);
    // Gives every record of the waves from firstWave on its origin among the earlier records.
    void PrepareWaterWaves(Engine::Common::Vector<Engine::Common::Vector<WaterPair>>& waves, size_t firstWave);

    static constexpr int kBorder = 2;
    static constexpr int kJoinReach = 13;   // sub-cells within a squared distance of 4
    static constexpr int kOriginReach = 21; // sub-cells within a distance of 2.42

    std::unique_ptr<ECellWaterStaticData[]> mGrid;
    int mSubCells = 0;
    int mGridSize = 0;
    bool mInitialised = false;
    // Scratch space kept between floods.
    struct FloodQueue;
    std::unique_ptr<FloodQueue> mQueue;
    int mPaddedSize = 0;
    int mJoinDelta[kJoinReach] = {};     // padded-index steps to the sub-cells a wave reaches
    int mOriginDelta[kOriginReach] = {}; // padded-index steps to the sub-cells an origin may be
    Engine::Common::Vector<int> mCellOf; // per sub-cell coordinate: its board-cell coordinate
    // Per padded sub-cell: its wave while grouping, its first record while preparing.
    Engine::Common::Vector<int> mMarks;
    Engine::Common::Vector<int> mOrder; // per padded sub-cell: its place in the flooded list while grouping
    Engine::Common::Vector<uint64_t> mGrouped;    // per flooded-list entry while grouping, a bit each
    Engine::Common::Vector<uint64_t> mCandidates; // likewise
    Engine::Common::Vector<WaterPair> mFlooded;
    Engine::Common::Vector<Pair> mPositions;
};
