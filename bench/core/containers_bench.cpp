// CVector and CHashMap against std::vector and std::unordered_map on the same workloads.

#include "core/CHashMap.h"
#include "core/CVector.h"

#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace
{
unsigned long IdentityHash(int key)
{
    return static_cast<unsigned long>(static_cast<unsigned int>(key));
}

// Distinct pseudo-random keys (the same set for every run), and the same keys shuffled for lookups.
const std::vector<int>& Keys(int count)
{
    static std::unordered_map<int, std::vector<int>> cache;
    std::vector<int>& keys = cache[count];
    if (keys.empty())
    {
        std::mt19937 random(1234);
        std::unordered_map<int, bool> used;
        while (static_cast<int>(keys.size()) < count)
        {
            int key = static_cast<int>(random() & 0x7FFFFFFF);
            if (!used[key])
            {
                used[key] = true;
                keys.push_back(key);
            }
        }
    }
    return keys;
}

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

void BM_CHashMap_Insert(benchmark::State& state)
{
    const std::vector<int>& keys = Keys(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        CHashMap<int, int> map(IdentityHash, 16, true);
        for (int key : keys)
        {
            map[key] = key;
        }
        benchmark::DoNotOptimize(map.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()));
}

void BM_StdUnorderedMap_Insert(benchmark::State& state)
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

void BM_CHashMap_Lookup(benchmark::State& state)
{
    const std::vector<int>& keys = Keys(static_cast<int>(state.range(0)));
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
            sum += value != nullptr ? *value : 0;
            sum += map.Find(key ^ 0x40000000) != nullptr; // usually a miss
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()) * 2);
}

void BM_StdUnorderedMap_Lookup(benchmark::State& state)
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
            auto found = map.find(key);
            sum += found != map.end() ? found->second : 0;
            sum += map.find(key ^ 0x40000000) != map.end();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()) * 2);
}

void BM_CVector_PushBack(benchmark::State& state)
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

void BM_StdVector_PushBack(benchmark::State& state)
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

void BM_CVector_Iterate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CVector<int> v;
    for (int i = 0; i < count; ++i)
    {
        v.PushBack(i);
    }
    for (auto _ : state)
    {
        long sum = 0;
        for (int i = 0; i < v.GetSize(); ++i)
        {
            sum += v[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_StdVector_Iterate(benchmark::State& state)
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

BENCHMARK(BM_CHashMap_Insert)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdUnorderedMap_Insert)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_CHashMap_Lookup)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdUnorderedMap_Lookup)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_CVector_PushBack)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdVector_PushBack)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_CVector_Iterate)->Arg(100)->Arg(10000)->Arg(1000000);
BENCHMARK(BM_StdVector_Iterate)->Arg(100)->Arg(10000)->Arg(1000000);
