// The water manager against a plain model of the same rules, written for clarity rather than
// speed: a flat grid of sub-cells, an ordered multimap as the flood's queue, a walk over the whole
// remaining list to form each wave and a scan over all earlier records to find each origin. Both
// draw from the C library generator in the same order, so for the same seed every result must be
// identical: the sub-cells and their flags, the waves record by record, the dried cells, the
// reachability answers and the next number the generator gives.
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "entities/gameboard_strategy/WaterManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace
{
using Engine::Common::Vector;

// Fields and the flags in each sub-cell carry state from call to call: ready ground may take
// water, flooded ground holds it now, and wet remembers water until DryCell or DryGrid clears it.
// Flooding sets the last two and clears ready.
class ReferenceWater
{
public:
    // With n at 5 the side is 45 and the grid holds 2025 sub-cells.
    explicit ReferenceWater(int n) : mN(n), mSize(9 * n), mCells(static_cast<size_t>(mSize * mSize)) { Reset(); }

    void Reset()
    {
        for (ECellWaterStaticData& cell : mCells)
        {
            // FLT_MAX stands for not reached, so the first step into a sub-cell always shortens
            // its distance.
            cell = {FLT_MAX, false, false, false, false};
        }
    }
    // Columns are stored one after another, so at side 45 the sub-cell (2, 3) is at index 93.
    // There is no bounds check: callers ask Inside first.
    ECellWaterStaticData& At(int x, int y) { return mCells[static_cast<size_t>(x * mSize + y)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < mSize && y < mSize; }

    // Off the board fn is never called. At n 5 the cell (2, 3) covers x 10 to 14 and y 15 to 19.
    template <typename Fn> void ForCell(int column, int row, Fn fn)
    {
        if (!Game::IsPosInsideBoard(column, row))
        {
            return;
        }
        for (int x = column * mN; x < (column + 1) * mN; ++x)
        {
            for (int y = row * mN; y < (row + 1) * mN; ++y)
            {
                fn(At(x, y));
            }
        }
    }
    // Wet is left as it was, so a cell that held water and is not reached again can still be
    // reported by DryGrid.
    void MarkAsReadyToFlood(int c, int r)
    {
        ForCell(c, r, [](ECellWaterStaticData& s) {
            s.ready = true;
            s.flooded = false;
        });
    }
    void RemoveReadyToFlood(int c, int r)
    {
        ForCell(c, r, [](ECellWaterStaticData& s) { s.ready = false; });
    }
    // Wet goes too, so DryGrid will not list a cell that was dried here.
    void DryCell(int c, int r)
    {
        ForCell(c, r, [](ECellWaterStaticData& s) { s.ready = s.flooded = s.wet = false; });
    }
    // Only the cell's first sub-cell becomes a source: cell (4, 0) at n 5 gives (20, 0). The cell
    // itself is not yet flooded unless n is 1.
    void MarkAsInitialToFlood(int c, int r)
    {
        if (Game::IsPosInsideBoard(c, r))
        {
            ECellWaterStaticData& s = At(c * mN, r * mN);
            s.flooded = s.wet = true;
            s.ready = false;
        }
    }
    bool IsFlooded(int c, int r)
    {
        // Starting from the board test matters: ForCell visits nothing off the board, and a plain
        // true would then come back as flooded.
        bool all = Game::IsPosInsideBoard(c, r);
        ForCell(c, r, [&all](ECellWaterStaticData& s) { all = all && s.flooded; });
        return all;
    }

    // Sides +x, -x, +y, -y, then the corners whose two sides qualified.
    template <typename Qualifies> static Vector<Pair> Neighbours(int x, int y, Qualifies q)
    {
        // The sides are asked first because a corner opens only between two open sides; water does
        // not slip diagonally between blocked cells.
        const bool r = q(x + 1, y), l = q(x - 1, y), d = q(x, y + 1), u = q(x, y - 1);
        Vector<Pair> out;
        if (r)
            out.push_back({x + 1, y});
        if (l)
            out.push_back({x - 1, y});
        if (d)
            out.push_back({x, y + 1});
        if (u)
            out.push_back({x, y - 1});
        if (r && u && q(x + 1, y - 1))
            out.push_back({x + 1, y - 1});
        if (r && d && q(x + 1, y + 1))
            out.push_back({x + 1, y + 1});
        if (l && d && q(x - 1, y + 1))
            out.push_back({x - 1, y + 1});
        if (l && u && q(x - 1, y - 1))
            out.push_back({x - 1, y - 1});
        return out;
    }
    // Inside must come first, as At does not check its range. Flooded sub-cells drop out because
    // flooding clears ready.
    Vector<Pair> Neighbours(int x, int y)
    {
        return Neighbours(x, y, [this](int a, int b) { return Inside(a, b) && At(a, b).ready && !At(a, b).queued; });
    }
    // The scan order is part of the result, since seeds enter the queue in it. Queued flags from
    // the last Flood still count here, because only Flood and Reset clear them.
    Vector<Pair> Expandable()
    {
        Vector<Pair> out;
        for (int x = 0; x < mSize; ++x)
        {
            for (int y = 0; y < mSize; ++y)
            {
                if (At(x, y).flooded && !Neighbours(x, y).empty())
                {
                    out.push_back({x, y});
                }
            }
        }
        return out;
    }

    // The shortest-path search: the queue orders by the distance in tenths, first come first out
    // among equal tenths.
    struct Entry
    {
        int x, y;
        float distance;
    };
    // Rounds to the nearest tenth, so 2.4 gives 24. A multimap puts equal keys in order of
    // insertion, which keeps first come first out.
    static int Tenths(float distance) { return static_cast<int>(distance * 10.0f + 0.5f); }
    // Costs 1.0 to 1.9 and takes one number from the generator on each call, so an extra or
    // missing call shifts every later result.
    static float CornerCost() { return 1.0f + static_cast<float>(std::rand() % 10) * 0.1f; }

    // A step from current into next, which then counts as flooded; false when it does not shorten
    // the way there or next already holds water.
    template <typename Cell> static bool Step(Cell& cell, const Entry& current, const Pair& next, std::multimap<int, Entry>& queue)
    {
        // The test uses the side cost of 1 even for a corner, so a refused step draws nothing. A
        // success sets flooded, so a cell takes its distance from the first step that reaches it
        // and is never improved later.
        if (!(cell.distance > current.distance + 1.0f) || cell.flooded)
        {
            return false;
        }
        const bool corner = next.x != current.x && next.y != current.y;
        // The distance must be set before the insertion below, which uses it both as key and as
        // the entry's own copy.
        cell.distance = current.distance + (corner ? CornerCost() : 1.0f);
        if (!cell.queued)
        {
            cell.queued = true;
            queue.insert({Tenths(cell.distance), {next.x, next.y, cell.distance}});
        }
        cell.flooded = true;
        return true;
    }

    // Returns the newly flooded sub-cells in the order the water reached them. Seeds that already
    // hold water spread it but get no record.
    Vector<WaterPair> Flood(const Vector<Pair>& allSeeds)
    {
        // Distances and queued flags belong to one search and are cleared first; ready, flooded
        // and wet carry over from earlier calls.
        for (ECellWaterStaticData& cell : mCells)
        {
            cell.distance = FLT_MAX;
            cell.queued = false;
        }
        std::multimap<int, Entry> queue;
        for (const Pair& seed : allSeeds)
        {
            if (Inside(seed.x, seed.y))
            {
                At(seed.x, seed.y).distance = 0.0f;
                // A repeated seed gets two entries, but the second finds the sub-cell flooded and
                // adds no record. Seeds are not marked queued; their distance of 0 makes Step
                // refuse them as targets.
                queue.insert({0, {seed.x, seed.y, 0.0f}});
            }
        }
        Vector<WaterPair> flooded;
        const auto flood = [this](int x, int y) {
            At(x, y).flooded = At(x, y).wet = true;
            At(x, y).ready = false;
        };
        while (!queue.empty())
        {
            const Entry current = queue.begin()->second;
            queue.erase(queue.begin());
            // Only a seed that was dry can pass here, since other entries were flooded when they
            // were queued.
            if (!At(current.x, current.y).flooded)
            {
                flood(current.x, current.y);
                // The sub-cell itself sits in the from fields for now. CanJoin reads it there, and
                // FloodInWaves later moves it to the to fields.
                flooded.push_back({current.x, current.y, 0, 0, current.distance});
            }
            // The list is complete before the first step. Flooding a side clears its ready flag,
            // so asking for the corners afterwards would find them shut.
            for (const Pair& next : Neighbours(current.x, current.y))
            {
                ECellWaterStaticData& cell = At(next.x, next.y);
                if (Step(cell, current, next, queue))
                {
                    // Step has set flooded only; this also sets wet and clears ready.
                    flood(next.x, next.y);
                    flooded.push_back({next.x, next.y, 0, 0, cell.distance});
                }
            }
        }
        return flooded;
    }

    // Whether s joins the wave: members are tried nearest first (squared distances 0, 1, 2, then
    // 4 in the order +x, -x, +y, -y); a member at 4 counts one time in three, drawn only when it
    // is reached.
    bool CanJoin(const Vector<WaterPair>& wave, const WaterPair& s)
    {
        static const int offsets[13][2] = {{0, 0},  {1, 0},  {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1},
                                           {-1, 1}, {-1, -1}, {2, 0},  {-2, 0}, {0, 2},  {0, -2}};
        for (int i = 0; i < 13; ++i)
        {
            const int cx = s.fromX + offsets[i][0];
            const int cy = s.fromY + offsets[i][1];
            bool member = false;
            for (const WaterPair& c : wave)
            {
                // Wave records still hold their own position in the from fields at this stage, and
                // source records hold it in both pairs.
                member = member || (c.fromX == cx && c.fromY == cy);
            }
            // The draw gives 2, 3 or 4 and only 4 passes. The member test stands first so that no
            // number is drawn for an empty place.
            if (!member || (i >= 9 && 2 + std::rand() % 3 < 4))
            {
                continue;
            }
            // Asks for the two cells that share a column with one sub-cell and a row with the
            // other. At n 5, s at (4, 4) and a member at (5, 5) ask cells (1, 0) and (0, 1), so a
            // join across a corner needs one of these full. Within one cell both questions are
            // about that cell.
            if (IsFlooded(cx / mN, s.fromY / mN) || IsFlooded(s.fromX / mN, cy / mN))
            {
                return true;
            }
        }
        return false;
    }

    void FloodInWaves(Vector<Pair> seeds, Vector<Vector<WaterPair>>& waves)
    {
        // The whole flood ends before any grouping, so CanJoin sees the final water and not the
        // state at the time of each record.
        Vector<WaterPair> remaining = Flood(seeds);
        if (remaining.empty())
        {
            return;
        }
        // The caller's list may already hold waves; origins must be searched only among those
        // added from here on.
        const size_t first = waves.size();
        // This reference holds only until waves grows again, so the sources are filled in before
        // the grouping loop.
        Vector<WaterPair>& origins = waves.emplace_back();
        for (const Pair& seed : seeds)
        {
            if (Inside(seed.x, seed.y))
            {
                // A source flows from itself. Repeated seeds stay repeated here.
                origins.push_back({seed.x, seed.y, seed.x, seed.y, 0.0f});
            }
        }
        while (!remaining.empty())
        {
            Vector<WaterPair> next;
            for (size_t i = 0; i < remaining.size();)
            {
                // Compared with the last finished wave, not with next, so a sub-cell taken in this
                // pass does not draw others into the same wave.
                if (CanJoin(waves.back(), remaining[i]))
                {
                    next.push_back(remaining[i]);
                    // The index stays put, as erasing moves the following record into this place.
                    // The order of the rest is kept, and with it the order of draws.
                    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                }
                else
                {
                    ++i;
                }
            }
            // Forces progress: when nothing can join, as in cells that never fill, the first
            // record forms a wave alone. Without this the loop would not end.
            if (next.empty())
            {
                next.push_back(remaining.front());
                remaining.erase(remaining.begin());
            }
            waves.push_back(std::move(next));
        }
        // Origins: the nearest earlier record below a distance of 2.42 (squared), else the first
        // within 2.42; the sources themselves when no earlier record is near.
        constexpr float radius = 2.42f;
        // Waves must be handled in order, because the search reads the to fields of earlier waves,
        // which are filled only once their own turn has passed.
        for (size_t w = first; w < waves.size(); ++w)
        {
            for (WaterPair& e : waves[w])
            {
                const WaterPair* best = nullptr;
                const WaterPair* firstFound = nullptr;
                int bestDistance = 0;
                for (size_t v = first; v < w; ++v)
                {
                    for (const WaterPair& c : waves[v])
                    {
                        // The squared distance is a whole number and the limit is about 5.86, so
                        // 0, 1, 2, 4 and 5 are within reach and 8 is not.
                        const int d = (c.toX - e.fromX) * (c.toX - e.fromX) + (c.toY - e.fromY) * (c.toY - e.fromY);
                        if (!(static_cast<float>(d) <= radius * radius))
                        {
                            continue;
                        }
                        firstFound = firstFound != nullptr ? firstFound : &c;
                        // The limit here is 2.42 against the squared value, so only 0, 1 and 2 can
                        // be best; 4 and 5 serve just as firstFound. The strict comparison gives
                        // ties to the earlier record.
                        if (static_cast<float>(d) < radius && (best == nullptr || d < bestDistance))
                        {
                            best = &c;
                            bestDistance = d;
                        }
                    }
                }
                const WaterPair* origin = best != nullptr ? best : firstFound;
                // Later waves have already searched the sources above, so this finds something
                // only for the source wave, whose records meet their own position at distance 0
                // and stay unchanged.
                if (origin == nullptr)
                {
                    float nearest = FLT_MAX;
                    for (const WaterPair& c : waves[first])
                    {
                        const float d = static_cast<float>((c.toX - e.fromX) * (c.toX - e.fromX) +
                                                           (c.toY - e.fromY) * (c.toY - e.fromY));
                        if (d <= radius * radius && d < nearest)
                        {
                            nearest = d;
                            origin = &c;
                        }
                    }
                }
                if (origin != nullptr)
                {
                    e = {origin->toX, origin->toY, e.fromX, e.fromY, e.distance};
                }
            }
        }
    }

    void DryGrid(Pair gate, Vector<Pair>& dried)
    {
        // All water is turned back into ready ground and then refilled from the gate; what is wet
        // but not flooded afterwards has been cut off.
        for (ECellWaterStaticData& cell : mCells)
        {
            if (cell.flooded)
            {
                cell.flooded = false;
                cell.ready = true;
            }
        }
        if (Game::IsPosInsideBoard(gate))
        {
            // The records are not needed, but the corner costs still draw from the generator,
            // which SameDraws compares. A gate off the board refills nothing.
            Flood(Vector<Pair>{{gate.x * mN, gate.y * mN}});
        }
        for (int c = 0; c < 9; ++c)
        {
            for (int r = 0; r < 9; ++r)
            {
                bool wet = true;
                bool flooded = true;
                ForCell(c, r, [&](ECellWaterStaticData& s) {
                    wet = wet && s.wet;
                    flooded = flooded && s.flooded;
                });
                // Every sub-cell must have been wet, so a partly filled cell is not reported. One
                // sub-cell missed by the refill is enough to dry the whole cell, which is then
                // ready to take water again.
                if (wet && !flooded)
                {
                    dried.push_back({c, r});
                    ForCell(c, r, [](ECellWaterStaticData& s) {
                        s.flooded = s.wet = false;
                        s.ready = true;
                    });
                }
            }
        }
    }

    // Searches whole cells instead of sub-cells, starting from the cells with expandable water. It
    // changes no water but does draw corner costs.
    bool IsGoingToBeFlooded(const StrategyGrids& grids, int column, int row)
    {
        if (!Game::IsPosInsideBoard(column, row))
        {
            return false;
        }
        // Has the three fields that the Step template uses, so both searches share one rule while
        // this one keeps its state on the stack.
        struct Cell
        {
            float distance = FLT_MAX;
            bool queued = false;
            bool flooded = false;
        };
        Cell cells[9][9];
        const auto takes = [&grids](int x, int y) {
            const int type = grids.cellStaticData[x][y].blockerType;
            return type == BLOCKER_NONE || type == BLOCKER_BIG_ROCK_PASS_THROUGH || type == BLOCKER_DOOR_ACTIVATOR ||
                   type == BLOCKER_RESCUE_OBJECT || type == BLOCKER_LAVA;
        };
        std::multimap<int, Entry> queue;
        for (const Pair& s : Expandable())
        {
            cells[s.x / mN][s.y / mN].distance = 0.0f;
            // One entry for each expandable sub-cell, so the same cell may start several times.
            // Starting cells are not asked whether their blocker takes water.
            queue.insert({0, {s.x / mN, s.y / mN, 0.0f}});
        }
        while (!queue.empty())
        {
            const Entry current = queue.begin()->second;
            queue.erase(queue.begin());
            cells[current.x][current.y].flooded = true;
            if (current.x == column && current.y == row)
            {
                return true;
            }
            const auto qualifies = [&](int x, int y) {
                // The board test guards the two array lookups after it.
                return Game::IsPosInsideBoard(x, y) && takes(x, y) && !cells[x][y].queued;
            };
            for (const Pair& next : Neighbours(current.x, current.y, qualifies))
            {
                // Step must run first, as it draws and queues for every neighbour. Returning at
                // once also stops the drawing, so the moment of return is part of what is
                // compared.
                if (Step(cells[next.x][next.y], current, next, queue) && next.x == column && next.y == row)
                {
                    return true;
                }
            }
        }
        return false;
    }

    // Members are initialised in this order, and each of the next two is computed from the one
    // before it.
    int mN;
    int mSize;
    Vector<ECellWaterStaticData> mCells;
};

// Runs one step on both and checks that they agree.
class WaterAgainstReference : public ::testing::Test
{
protected:
    void Start(int n)
    {
        mWater.Initialise(n);
        mReference = ReferenceWater(n);
    }
    // The two classes share no base, so fn must be a generic lambda that compiles for both.
    template <typename Fn> void BothCells(Fn fn)
    {
        fn(mWater);
        fn(mReference);
    }
    // The same seed for both, and both must leave the generator in the same place.
    template <typename Actual, typename Expected> void SameDraws(unsigned seed, Actual actual, Expected expected)
    {
        std::srand(seed);
        actual();
        // One more number shows how far the generator was advanced, so a surplus or missing draw
        // is caught even when the results agree.
        const int actualNext = std::rand();
        std::srand(seed);
        expected();
        EXPECT_EQ(actualNext, std::rand()) << mStep;
    }
    void FloodBoth()
    {
        Vector<Pair> seeds;
        mWater.GetAllFloodedCellsWhichCanBeExpanded(seeds);
        const Vector<Pair> referenceSeeds = mReference.Expandable();
        // Order counts as well as content, since it decides ties in the queue. A fatal assertion
        // leaves only this helper, so the tests wrap calls in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(seeds, referenceSeeds) << mStep;
        FloodBothFrom(seeds);
    }
    void FloodBothFrom(const Vector<Pair>& seeds)
    {
        Vector<Vector<WaterPair>> waves{{{1, 2, 3, 4, 5.0f}}}; // the flood appends after it
        Vector<Vector<WaterPair>> expected = waves;
        // A new seed for each comparison gives other corner costs and joins while the run stays
        // repeatable.
        SameDraws(
            ++mSeed, [&] { mWater.FloodGrid(seeds, waves); }, [&] { mReference.FloodInWaves(seeds, expected); });
        ASSERT_EQ(waves.size(), expected.size()) << mStep;
        for (size_t w = 0; w < waves.size(); ++w)
        {
            ASSERT_EQ(waves[w], expected[w]) << mStep << " wave " << w;
        }
        CheckGrid();
    }
    void FloodListBoth(const Vector<Pair>& seeds)
    {
        Vector<WaterPair> flooded;
        Vector<WaterPair> expected;
        SameDraws(
            ++mSeed, [&] { mWater.FloodGrid(seeds, flooded); }, [&] { expected = mReference.Flood(seeds); });
        ASSERT_EQ(flooded, expected) << mStep;
        CheckGrid();
    }
    void DryBoth(Pair gate)
    {
        Vector<Pair> dried;
        Vector<Pair> expected;
        SameDraws(
            ++mSeed, [&] { mWater.DryGrid(gate, dried); }, [&] { mReference.DryGrid(gate, expected); });
        ASSERT_EQ(dried, expected) << mStep;
        CheckGrid();
    }
    void ReachBoth(const StrategyGrids& grids)
    {
        // Columns -1 and 9 are off the board, so the refusal is compared too.
        for (int column = -1; column <= 9; column += 2)
        {
            for (int row = 0; row < 9; row += 2)
            {
                bool actual = false;
                bool expected = false;
                SameDraws(
                    ++mSeed, [&] { actual = mWater.IsGoingToBeFlooded(grids, column, row); },
                    [&] { expected = mReference.IsGoingToBeFlooded(grids, column, row); });
                ASSERT_EQ(actual, expected) << mStep << " cell " << column << "," << row;
            }
        }
        // The reference's search leaves its grid alone, so a change made by the manager's search
        // would show here.
        CheckGrid();
    }
    void CheckGrid()
    {
        const int size = mReference.mSize;
        ASSERT_EQ(mWater.GetGridSize(), size);
        for (int x = 0; x < size; ++x)
        {
            for (int y = 0; y < size; ++y)
            {
                const ECellWaterStaticData actual = mWater.GetSubCell(x, y);
                const ECellWaterStaticData& expected = mReference.At(x, y);
                // Distances are compared exactly: both sides must add the same floats in the same
                // order. Distance and queued are compared as the last flood left them.
                ASSERT_TRUE(actual.distance == expected.distance && actual.queued == expected.queued &&
                            actual.flooded == expected.flooded && actual.ready == expected.ready &&
                            actual.wet == expected.wet)
                    << mStep << " sub-cell " << x << "," << y;
            }
        }
        for (int column = -1; column <= 9; ++column)
        {
            for (int row = -1; row <= 9; ++row)
            {
                ASSERT_EQ(mWater.IsFlooded(column, row), mReference.IsFlooded(column, row)) << mStep;
            }
        }
    }

    WaterManager mWater;
    ReferenceWater mReference{5};
    unsigned mSeed = 0;
    std::string mStep;
};

// An open room from a top gate, then rooms of random ground, each flooded over several moves:
// ground clears, blockers take cells and cut the water off, the water dries and returns.
TEST_F(WaterAgainstReference, FloodsWavesDryingAndReachAgree)
{
    // A generator of its own with a fixed seed keeps the rooms repeatable and untouched by the
    // calls to srand.
    std::mt19937 random(7);
    for (const int n : {5, 3, 1, 2})
    {
        for (int room = 0; room < 4; ++room)
        {
            mStep = "n " + std::to_string(n) + " room " + std::to_string(room);
            Start(n);
            // Room 0 is open; the others clear a random share of their ground.
            const unsigned clearShare = room == 0 ? 100u : 35u + 20u * static_cast<unsigned>(room);
            const Pair gate{static_cast<int>(random() % 9), room == 0 ? 0 : static_cast<int>(random() % 9)};
            for (int column = 0; column < 9; ++column)
            {
                for (int row = 0; row < 9; ++row)
                {
                    // A share of 100 clears every cell, as the remainder is at most 99. Rooms 1, 2
                    // and 3 clear about 55, 75 and 95 in 100.
                    if (random() % 100 < clearShare)
                    {
                        BothCells([&](auto& w) { w.MarkAsReadyToFlood(column, row); });
                    }
                }
            }
            // Must follow the clearing, because marking the gate's cell as ready would remove its
            // water.
            BothCells([&](auto& w) { w.MarkAsInitialToFlood(gate.x, gate.y); });
            StrategyGrids grids;
            for (int move = 0; move < 5; ++move)
            {
                mStep = "n " + std::to_string(n) + " room " + std::to_string(room) + " move " + std::to_string(move);
                ASSERT_NO_FATAL_FAILURE(FloodBoth());
                for (int column = 0; column < 9; ++column)
                {
                    for (int row = 0; row < 9; ++row)
                    {
                        // One cell in three gets earth and the rest split evenly. These blockers
                        // are independent of the ready flags and matter only to the reachability
                        // search.
                        grids.cellStaticData[column][row].blockerType =
                            random() % 3 == 0 ? BLOCKER_EARTH : (random() % 2 == 0 ? BLOCKER_NONE : BLOCKER_LAVA);
                    }
                }
                ASSERT_NO_FATAL_FAILURE(ReachBoth(grids));
                // The move: some ground clears, a blocker may take a cell or withdraw readiness.
                for (int change = 0; change < 6; ++change)
                {
                    const int column = static_cast<int>(random() % 9);
                    const int row = static_cast<int>(random() % 9);
                    switch (random() % 4)
                    {
                    case 0:
                        BothCells([&](auto& w) { w.DryCell(column, row); });
                        break;
                    case 1:
                        BothCells([&](auto& w) { w.RemoveReadyToFlood(column, row); });
                        break;
                    // Two of the four outcomes land here. On a cell with water this clears flooded
                    // but keeps wet, which gives the drying step work.
                    default:
                        BothCells([&](auto& w) { w.MarkAsReadyToFlood(column, row); });
                        break;
                    }
                }
                ASSERT_NO_FATAL_FAILURE(DryBoth(gate));
            }
        }
    }
}

// Seeds the board never produces: repeated, off the grid, not yet wet, or ready themselves.
TEST_F(WaterAgainstReference, UnusualSeedsAgree)
{
    Start(5);
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            // Leaves out a scattered fifth or so of the cells, such as (0, 0), (1, 1) and (2, 2).
            if ((column * 7 + row * 3) % 5 != 0)
            {
                BothCells([&](auto& w) { w.MarkAsReadyToFlood(column, row); });
            }
        }
    }
    mStep = "list";
    // The repeated seed (12, 12) lies in cell (2, 2), which is not ready, so its water stays
    // there; (44, 0) lies in ready ground and spreads.
    ASSERT_NO_FATAL_FAILURE(FloodListBoth(Vector<Pair>{{12, 12}, {-3, 4}, {12, 12}, {44, 0}}));
    mStep = "waves";
    BothCells([&](auto& w) { w.Reset(); });
    BothCells([&](auto& w) { w.MarkAsReadyToFlood(4, 4); });
    BothCells([&](auto& w) { w.MarkAsReadyToFlood(5, 4); });
    // Only x 20 to 29 and y 20 to 24 are ready. The seed (21, 21) spreads there, while (0, 0) and
    // (44, 44) flood alone and (50, 1) is skipped.
    ASSERT_NO_FATAL_FAILURE(FloodBothFrom(Vector<Pair>{{21, 21}, {0, 0}, {21, 21}, {44, 44}, {50, 1}}));
    mStep = "nothing";
    // The step before left (0, 0) flooded with no ready ground beside it, so no wave may be added
    // to the list.
    ASSERT_NO_FATAL_FAILURE(FloodBothFrom(Vector<Pair>{{0, 0}}));
}
} // namespace
