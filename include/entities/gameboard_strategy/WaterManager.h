#pragma once

#include "Common/Vector.h"
#include "datamodel/Pair.h"
#include "messagesdefinitions/WaterPair.h"

#include <cstdint>
#include <memory>

struct StrategyGrids;
class CRandRun;

// One sub-cell of the water grid, as GetSubCell reads it.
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
// board cell (x / n, y / n); x runs along the columns. The sub-cell flags are kept as bit sets, one
// word per column, so that cells, neighbourhoods and waves are handled a column word at a time.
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
    // Some sub-cell of a neighbouring cell on the board holds water; false for a cell off the board.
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
    ECellWaterStaticData GetSubCell(int x, int y) const;
    int GetGridSize() const { return mGridSize; }

    // A sub-cell set as one bit word per column: column x at word x + kPad, row y at bit y + kPad.
    // The border of two empty words and bits around the grid lets neighbours two sub-cells away be
    // read without bounds checks.
    static constexpr int kPad = 2;
    static constexpr int kMaxSubCells = 5;
    static constexpr int kMaxColumns = Game::kBoardSize * kMaxSubCells + 2 * kPad;
    using Columns = uint64_t[kMaxColumns];

private:
    // A sub-cell's place in the per-sub-cell scratch arrays: (x + kPad) * 64 + y + kPad, the word
    // and bit of its column set.
    static constexpr int kPlaces = kMaxColumns * 64;
    struct FloodQueue;
    // The flood and the wave grouping, built for more than one instruction set.
    struct Hot;

    // The mask of a cell's rows in a column word.
    uint64_t RowMask(int row) const { return ((uint64_t{1} << mSubCells) - 1) << (row * mSubCells + kPad); }
    // Applies fn(word, rowMask) to the column words of the cell's sub-cells; a cell off the board
    // is ignored.
    template <typename Fn> void ForEachColumn(int column, int row, Fn fn);
    void ResetSubCells();
    // Floods from the seeds on the grid; mFloodedPlaces receives what flooded, in order, and mOrder
    // where each stands. Returns how many sub-cells flooded.
    size_t Flood(const Engine::Common::Vector<Pair>& seeds);
    size_t FloodBody(const Engine::Common::Vector<Pair>& seeds);
    // The wave flood from seeds on the grid, which lie on it.
    void FloodInWavesBody(const Engine::Common::Vector<Pair>& seeds,
                          Engine::Common::Vector<Engine::Common::Vector<WaterPair>>& waves);
    // The wave grouping's exact join rule, for a sub-cell whose nearby board cells are not all
    // flooded.
    bool CanJoinWaves(const uint64_t* currentWave, int place, const unsigned char* floodedCells,
                      CRandRun& random) const;

    int mSubCells = 0;
    int mGridSize = 0; // 0 until the grid exists
    bool mInitialised = false;
    Columns mReady = {};
    Columns mQueued = {};
    Columns mFlooded = {};
    Columns mWet = {};
    Columns mReached = {}; // sub-cells with a distance from the latest flood; the rest are unreached
    Engine::Common::Vector<float> mDistance; // by place
    Engine::Common::Vector<int> mCellOf;     // per sub-cell coordinate: its board-cell coordinate
    // Scratch space kept between floods.
    std::unique_ptr<FloodQueue> mQueue;
    Engine::Common::Vector<uint16_t> mFloodedPlaces;
    Engine::Common::Vector<uint16_t> mOrder;   // by place: its index in mFloodedPlaces
    Engine::Common::Vector<uint32_t> mKey;      // by place: the first wave record pointing there
    // Per flooded-list entry, in copies of each list word: joins the wave, or is tried one by one.
    Engine::Common::Vector<uint64_t> mListMarks;
};
