// The proof of the whole level set: levelsolve plays every level of res/level-data with the solver
// (5 refill seeds, a win with 3 of them proves a level), the greedy player and the random player,
// as the difficulty report does; one run, timed. The counters tell how many levels were played and
// how many the solver did not prove winnable (0 for a sound set).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
void ProveAllLevels(benchmark::State& state)
{
    const std::string command = std::string("'") + ZV_LEVELSOLVE + "' --seeds 5 --random-seeds 20 '" + ZV_SOURCE_ROOT +
                                "/res/level-data' 2>/dev/null";
    int levels = 0;
    int failed = -1;
    for (auto _ : state)
    {
        FILE* output = popen(command.c_str(), "r");
        if (output == nullptr)
        {
            state.SkipWithError("levelsolve does not start");
            break;
        }
        char line[512];
        while (std::fgets(line, sizeof line, output) != nullptr)
        {
            std::sscanf(line, "%d levels, %d not proven", &levels, &failed);
        }
        pclose(output);
    }
    state.counters["levels"] = levels;
    state.counters["not_proven"] = failed;
    if (failed != 0)
    {
        state.SkipWithError("a level is not proven winnable");
    }
}
BENCHMARK(ProveAllLevels)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
} // namespace
