#pragma once

// Our code and its reference timed in turns within one benchmark: a batch of runs of one, then a
// batch of the other, the order swapped every round, so that a busy phase of a shared machine falls
// on both alike instead of on whichever benchmark happened to run then. Each side may set itself up
// before its batch and tidy up after it (Enter, Leave), outside the timing. The benchmark reports,
// as counters, each side's wall time per run in microseconds ("ours_us", "reference_us") and the
// ratios of the reference's time to ours, in wall time ("ratio") and in the calling thread's CPU
// time ("cpu_ratio"): above 1, ours is faster.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace BenchPair
{
// A side that is only its run: a callable returning false when a run failed.
template <typename TRun> struct SPlainSide
{
    TRun run;
    bool Run() { return run(); }
    void Enter() {}
    void Leave() {}
};

template <typename TRun> SPlainSide<TRun> Plain(TRun run)
{
    return SPlainSide<TRun>{run};
}

struct STimes
{
    double wall = 0;
    double cpu = 0;
    long runs = 0;
};

inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One batch of a side's runs; false when one of them failed.
template <typename TSide> bool Turn(TSide& side, int batch, STimes& times)
{
    side.Enter();
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    bool ok = true;
    for (int i = 0; i < batch && ok; ++i)
    {
        ok = side.Run();
    }
    times.cpu += ThreadCpuSeconds() - cpuStart;
    times.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    times.runs += batch;
    side.Leave();
    return ok;
}

// Puts the C library's allocator into the state a program that has run a while leaves it in: a
// freed block of that size raises the size from which blocks are mapped afresh from the system (and
// unmapped on free) to it, so that smaller blocks come from the heap and keep their pages there
// between runs. Without it, which side's blocks are mapped per run (and pay a page fault per page
// they touch) depends on the sizes the side that happened to run earlier freed.
inline void WarmHeap(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block != nullptr)
    {
        std::memset(block, 1, bytes);
        benchmark::DoNotOptimize(block);
    }
    std::free(block);
}

// Each iteration of the benchmark is one round: a batch of each side. Two untimed rounds come
// first, one in each order, so that both sides start on memory they have touched before.
template <typename TOurs, typename TReference>
void Run(benchmark::State& state, int batch, TOurs& ours, TReference& reference)
{
    STimes oursTimes, referenceTimes;
    STimes warmOurs, warmReference;
    if (!(Turn(ours, batch, warmOurs) && Turn(reference, batch, warmReference) &&
          Turn(reference, batch, warmReference) && Turn(ours, batch, warmOurs)))
    {
        state.SkipWithError("a run failed");
        return;
    }
    bool oursFirst = true;
    for (auto _ : state)
    {
        const bool ok = oursFirst ? Turn(ours, batch, oursTimes) && Turn(reference, batch, referenceTimes)
                                  : Turn(reference, batch, referenceTimes) && Turn(ours, batch, oursTimes);
        if (!ok)
        {
            state.SkipWithError("a run failed");
            return;
        }
        oursFirst = !oursFirst;
    }
    if (oursTimes.runs == 0 || oursTimes.wall <= 0 || oursTimes.cpu <= 0)
    {
        return;
    }
    const auto perRun = [](double seconds, const STimes& times)
    { return seconds / static_cast<double>(times.runs); };
    state.counters["ours_us"] = perRun(oursTimes.wall, oursTimes) * 1e6;
    state.counters["reference_us"] = perRun(referenceTimes.wall, referenceTimes) * 1e6;
    state.counters["ratio"] = perRun(referenceTimes.wall, referenceTimes) / perRun(oursTimes.wall, oursTimes);
    state.counters["cpu_ratio"] =
        perRun(referenceTimes.cpu, referenceTimes) / perRun(oursTimes.cpu, oursTimes);
}
} // namespace BenchPair
