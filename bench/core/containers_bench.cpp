// CVector and CHashMap against std::vector and std::unordered_map on the same workloads.

#include "core/CHashMap.h"
#include "core/CVector.h"

#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <vector>

// Small loops such as the append loops run at half speed when they happen to straddle a 64-byte
// line, and where they land differs from build to build; aligning the loops of every benchmark
// here keeps the comparisons about the containers.
#if defined(__GNUC__) && !defined(__clang__)
#define ZV_BENCH_ALIGNED_LOOPS __attribute__((optimize("align-loops=64")))
#else
#define ZV_BENCH_ALIGNED_LOOPS
#endif

namespace
{
// The integer hash the map computes inline, as std::hash<int> is inlined into std::unordered_map;
// for the non-negative keys below both are the key itself.
constexpr unsigned long (*IdentityHash)(int) = &HashMapHash::Identity<int>;

// Distinct pseudo-random keys (the same set for every run), and the same keys shuffled for lookups.
const std::vector<int>& Keys(int count)
{
    // One entry per count, kept until the program ends, so the four map benchmarks share a key
    // list and repeated calls by the framework do not build it again. Later insertions leave the
    // returned reference valid, because std::unordered_map never moves its elements on a rehash.
    static std::unordered_map<int, std::vector<int>> cache;
    std::vector<int>& keys = cache[count];
    if (keys.empty())
    {
        // The generator restarts from the same seed for each count, so a shorter list is a prefix
        // of a longer one: the 100 keys are the first 100 of the 10,000.
        std::mt19937 random(1234);
        std::unordered_map<int, bool> used;
        while (static_cast<int>(keys.size()) < count)
        {
            // Clearing the top bit keeps the key non-negative, the range in which both hashes are
            // the key itself.
            int key = static_cast<int>(random() & 0x7FFFFFFF);
            // A key seen for the first time gets a false entry here. A repeated one is skipped and
            // the loop draws again, so the list ends with exactly count distinct keys.
            if (!used[key])
            {
                used[key] = true;
                keys.push_back(key);
            }
        }
    }
    return keys;
}

// Fisher-Yates shuffle on a copy, leaving the cached list as it was. Element i is swapped with one
// at 0 to i; an empty or single-element list passes through unchanged. The fixed seed gives both
// maps the same lookup order.
std::vector<int> Shuffled(const std::vector<int>& keys)
{
    std::vector<int> order = keys;
    std::mt19937 random(99);
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
    {
        std::swap(order[i], order[random() % (i + 1)]);
    }
    return order;
}

// Times filling an empty map, growth included. The keys are fetched before the loop, so generating
// them is not measured.
ZV_BENCH_ALIGNED_LOOPS void BM_CHashMap_Insert(benchmark::State& state)
{
    const std::vector<int>& keys = Keys(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // Made anew in every iteration, so its construction and destruction are part of the time,
        // as they are for the standard map.
        CHashMap<int, int> map(IdentityHash, 16, true);
        for (int key : keys)
        {
            // The keys are distinct, so every pass inserts a new entry and none overwrites one.
            map[key] = key;
        }
        benchmark::DoNotOptimize(map.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()));
}

ZV_BENCH_ALIGNED_LOOPS void BM_StdUnorderedMap_Insert(benchmark::State& state)
{
    const std::vector<int>& keys = Keys(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::unordered_map<int, int> map;
        for (int key : keys)
        {
            map[key] = key;
        }
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()));
}

ZV_BENCH_ALIGNED_LOOPS void BM_CHashMap_Lookup(benchmark::State& state)
{
    const std::vector<int>& keys = Keys(static_cast<int>(state.range(0)));
    // Looking keys up in insertion order could follow the order in which the entries were
    // allocated and flatter the caches; the shuffled order avoids that.
    std::vector<int> order = Shuffled(keys);
    CHashMap<int, int> map(IdentityHash, 16, true);
    for (int key : keys)
    {
        map[key] = 1;
    }
    for (auto _ : state)
    {
        long sum = 0;
        for (int key : order)
        {
            const int* value = map.Find(key);
            // Every stored value is 1, so the first lookup adds 1 per key. Reading the value makes
            // the loop touch the entry and not just locate it.
            sum += value != nullptr ? *value : 0;
            // Flipping bit 30 turns key 5 into 1073741829, still non-negative. It hits only when
            // the flipped key was drawn too, which for a million keys out of 2^31 is roughly one
            // lookup in 2,000.
            sum += map.Find(key ^ 0x40000000) != nullptr; // usually a miss
        }
        benchmark::DoNotOptimize(sum);
    }
    // Two lookups per key, one of the key and one of its flipped twin: 100 keys count as 200 items
    // per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()) * 2);
}

ZV_BENCH_ALIGNED_LOOPS void BM_StdUnorderedMap_Lookup(benchmark::State& state)
{
    const std::vector<int>& keys = Keys(static_cast<int>(state.range(0)));
    std::vector<int> order = Shuffled(keys);
    std::unordered_map<int, int> map;
    for (int key : keys)
    {
        map[key] = 1;
    }
    for (auto _ : state)
    {
        long sum = 0;
        for (int key : order)
        {
            // The iterator is compared with end() before it is read, matching the null check on
            // the other map's pointer.
            auto found = map.find(key);
            sum += found != map.end() ? found->second : 0;
            sum += map.find(key ^ 0x40000000) != map.end();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()) * 2);
}

// No size is reserved, so the time includes every reallocation on the way to count elements, and
// freeing the vector at the end of the iteration.
ZV_BENCH_ALIGNED_LOOPS void BM_CVector_PushBack(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CVector<int> v;
        for (int i = 0; i < count; ++i)
        {
            v.PushBack(i);
        }
        benchmark::DoNotOptimize(v.GetData());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

ZV_BENCH_ALIGNED_LOOPS void BM_StdVector_PushBack(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::vector<int> v;
        for (int i = 0; i < count; ++i)
        {
            v.push_back(i);
        }
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Both reserve the final size first, so only the append loop is measured.
ZV_BENCH_ALIGNED_LOOPS void BM_CVector_PushBackReserved(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CVector<int> v;
        // Inside the timed loop, so the single allocation is measured as well, though no growth
        // should follow it.
        v.Reserve(count);
        for (int i = 0; i < count; ++i)
        {
            v.PushBack(i);
        }
        benchmark::DoNotOptimize(v.GetData());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

ZV_BENCH_ALIGNED_LOOPS void BM_StdVector_PushBackReserved(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        std::vector<int> v;
        v.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            v.push_back(i);
        }
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The vector is filled once before the timing starts; only the indexed reads are measured.
ZV_BENCH_ALIGNED_LOOPS void BM_CVector_Iterate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CVector<int> v;
    for (int i = 0; i < count; ++i)
    {
        v.PushBack(i);
    }
    for (auto _ : state)
    {
        // A long, because the total outgrows a 32-bit int: 0 to 999,999 adds up to
        // 499,999,500,000.
        long sum = 0;
        // The size is asked for on every pass, as in the std::vector loop, so both pay for the
        // same bounds check.
        for (int i = 0; i < v.GetSize(); ++i)
        {
            sum += v[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

ZV_BENCH_ALIGNED_LOOPS void BM_StdVector_Iterate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
    {
        v.push_back(i);
    }
    for (auto _ : state)
    {
        long sum = 0;
        for (size_t i = 0; i < v.size(); ++i)
        {
            sum += v[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

// Each container is registered next to its counterpart with the same sizes, so matching rows
// appear together in the report.
BENCHMARK(BM_CHashMap_Insert)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdUnorderedMap_Insert)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_CHashMap_Lookup)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdUnorderedMap_Lookup)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_CVector_PushBack)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdVector_PushBack)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_CVector_PushBackReserved)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdVector_PushBackReserved)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_CVector_Iterate)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdVector_Iterate)->Arg(100)->Arg(10000)->Arg(1000000);
