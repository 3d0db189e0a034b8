// Loading one level document and the level-header document with the game's loader.
#include "core/Log.h"
#include "datamodel/DataModelManager.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// A file that cannot be opened gives an empty string and no error here; the callers check only the
// result of the load.
std::string ReadLevelFile(const char* name)
{
    std::ifstream file(std::string(ZV_SOURCE_ROOT) + "/res/level-data/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void LoadOneLevel(benchmark::State& state)
{
    const std::string text = ReadLevelFile("005.json");
    // One manager serves all iterations, so every load after the first runs on a manager that
    // already holds a level.
    Game::DataModel::DataModelManager manager;
    for (auto _ : state)
    {
        if (!manager.LoadFromJSONString(text.c_str()))
        {
            state.SkipWithError("the level does not load");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LoadOneLevel);

void LoadAllHeaders(benchmark::State& state)
{
    const std::string text = ReadLevelFile("levelHeaders.json");
    Game::DataModel::DataModelManager manager;
    for (auto _ : state)
    {
        if (!manager.LoadAllLevelHeaders(text.c_str()))
        {
            state.SkipWithError("the headers do not load");
            break;
        }
    }
    // The rate counts headers, not documents: the header count after the last load times the
    // iterations, so 10 iterations over 50 headers make 500 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * manager.GetLevelHeaderCount()));
}
BENCHMARK(LoadAllHeaders);
} // namespace
