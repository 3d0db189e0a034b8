// JSON DOM parsing: the engine's reader (tokenizer + tree builder) against RapidJSON's DOM and
// nlohmann::json on the same inputs. Each iteration parses one document into a tree and frees it.
// Throughput is reported as bytes per second of input.
//
// Inputs: canada.json (numbers), citm_catalog.json (objects, integers), twitter.json (strings,
// Unicode) from the shared bench data, and a generated document shaped like the game's level
// files (nested objects, many small integer arrays).

#include "BenchData.h"
#include "BenchPair.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/JsonTokenizer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// A level document with many rooms: each room has its flags, colour list, rule list and a 9 by 9
// board matrix of small cell arrays, like the files the level loader reads.
std::string MakeLevelDocument(int rooms)
{
    // The head of the document is fixed text and leaves the roomsParameters array open; the loop
    // fills it and the tail after the loop closes it.
    std::string s =
        "{\"level\":{\"id\":42,\"version\":3,\"columns\":9,\"rows\":9,\"orbType\":\"colorBomb\","
        "\"diamondsToFillOrb\":100,\"randomVariableSeed\":0,\"initialMoves\":25,"
        "\"gameMode\":{\"type\":\"collect\",\"objectRequirements\":12},"
        "\"existences\":{\"hasExplode\":true,\"hasIndestructibleBigRock\":false,\"hasToken\":false,"
        "\"hasDestructibleBigRock\":true,\"hasFrozenJewel\":false,\"hasDoorActivator\":false,"
        "\"hasPassingBigRock\":false,\"hasColoredExit\":false,\"hasMultiClearRock\":false},"
        "\"starLevelDef\":{\"oneStarScore\":1000,\"twoStarScore\":2500,\"threeStarScore\":4000},"
        "\"roomsParameters\":[";
    for (int r = 0; r < rooms; ++r)
    {
        if (r > 0)
        {
            s += ',';
        }
        s += "{\"row\":";
        // Rooms lie three to a row, so each gets its own position: room 7 is at row 2, column 1,
        // and the last of 200 rooms at row 66, column 1.
        s += std::to_string(r / 3);
        s += ",\"column\":";
        s += std::to_string(r % 3);
        s += ",\"isBeginRoom\":";
        // Room 0 alone is the begin room.
        s += r == 0 ? "true" : "false";
        s += ",\"isTreasureRoom\":false,\"usedColors\":[0,1,2,3,4],"
             "\"roomRules\":[{\"type\":\"DiamondColorRule\",\"fixed\":false,\"colors\":5,\"fixedColors\":"
             "[{\"color\":1,\"percentage\":50,\"isManual\":false},{\"color\":2,\"percentage\":50,"
             "\"isManual\":false}]},{\"type\":\"PowerUpRule\",\"percentage\":12.5,\"powerUpRuleParams\":"
             "[{\"type\":2,\"percentage\":60,\"isManual\":false},{\"type\":5,\"percentage\":40,"
             "\"isManual\":true}]},{\"type\":\"FrozenJewelRule\",\"percentage\":3}],"
             "\"columnRules\":[{\"columnNumber\":4,\"rules\":[{\"type\":\"FrozenJewelRule\",\"percentage\":"
             "10}]}],"
             "\"boardMatrix\":[";
        for (int cell = 0; cell < 81; ++cell)
        {
            if (cell > 0)
            {
                s += ',';
            }
            // Item numbers run from 0 to 10, and neighbouring cells always differ, as 7 is no
            // multiple of 11. The room number shifts the pattern: cell 3 is 21 % 11 = 10 in room 0
            // and 22 % 11 = 0 in room 1. No random draw is involved, so every run parses the same
            // bytes.
            int item = (cell * 7 + r) % 11;
            s += '[';
            s += std::to_string(item);
            // Every fourth cell is an array of five numbers, the others of two: in room 0, cell 0
            // becomes [0,1,0,0,0] and cell 1 becomes [7,0].
            s += cell % 4 == 0 ? ",1,0,0,0]" : ",0]";
        }
        s += "],\"boardMatrixExtraParameters\":[{\"col\":3,\"row\":4,\"params\":{\"nbToys\":2,"
             "\"nbIndestructible\":1}}]}";
    }
    // Closes the rooms array, adds a single door, then closes the doors array, the level object
    // and the root.
    s += "],\"doorsParameters\":[{\"row\":0.5,\"column\":1,\"positionInRoom\":4,\"isEntrance\":true,"
         "\"numberOfAccessibleObjectsToLeft\":0,\"numberOfAccessibleObjectsToRight\":2,"
         "\"numberOfAccessibleObjectsToDown\":1,\"colorLocked\":{\"min\":3,\"max\":6,\"diamondIndex\":2}}]}}";
    return s;
}

// The first call prepares all four inputs, even when a filter selects just one, and later calls
// return the same strings. The benchmarks make that call before their timed loops, so file reading
// stays out of the results. The index is not checked and must be 0 to 3.
const std::string& Input(int which)
{
    static const std::string inputs[] = {LoadBenchData("canada.json"), LoadBenchData("citm_catalog.json"),
                                         LoadBenchData("twitter.json"), MakeLevelDocument(200)};
    return inputs[which];
}

// Same order as the array in Input(), as one index selects from both.
const char* const kInputNames[] = {"canada", "citm_catalog", "twitter", "level"};

// The bytes in an exact-size buffer, as a file load gives them (no terminating zero).
std::vector<unsigned char> Bytes(int which)
{
    const std::string& text = Input(which);
    return std::vector<unsigned char>(text.begin(), text.end());
}

// On false the benchmark is already marked as skipped and the caller must return before its loop.
// On true the report line carries the input's name beside the bare index.
bool CheckInput(benchmark::State& state, int which)
{
    if (Input(which).empty())
    {
        state.SkipWithError("input missing");
        return false;
    }
    state.SetLabel(kInputNames[which]);
    return true;
}

// The parser lives inside the loop body, so freeing the tree is part of the measured time. The
// byte copy is made once, ahead of the loop.
void BM_Zv_Dom(benchmark::State& state)
{
    int which = static_cast<int>(state.range(0));
    if (!CheckInput(state, which))
    {
        return;
    }
    std::vector<unsigned char> bytes = Bytes(which);
    for (auto _ : state)
    {
        Json::CJsonParser parser;
        bool ok = Json::CJsonReader::Read(parser, bytes.data(), static_cast<int>(bytes.size()));
        // A failed parse must not pass as a fast one, so the run is marked with an error and the
        // loop is left at once.
        if (!ok || parser.GetRoot() == nullptr)
        {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(parser.GetRoot());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The tokenizer alone, without building a tree: shows how much of the DOM time is the tree.
void BM_Zv_TokenizerOnly(benchmark::State& state)
{
    int which = static_cast<int>(state.range(0));
    if (!CheckInput(state, which))
    {
        return;
    }
    std::vector<unsigned char> bytes = Bytes(which);
    ZV_JSON_config config;
    ZV_init_JSON_config(&config);
    // The generated document nests eight levels deep at most, for example root, level, rooms
    // array, room, roomRules, rule, fixedColors and its entry.
    config.depth = 20;
    config.allow_comments = 1;
    // The callback ignores each value and returns 1, so no work on the values enters the time.
    config.callback = [](void*, int, const ZV_JSON_value*) { return 1; };
    for (auto _ : state)
    {
        ZV_JSON_parser tokenizer = ZV_new_JSON_parser(&config);
        int n = ZV_JSON_parser_chars(tokenizer, bytes.data(), static_cast<int>(bytes.size()));
        // Both tests are needed: the count shows that the tokenizer took every byte, and the done
        // call that the document was complete at that point. Input cut off in the middle of an
        // array could pass the first test alone.
        bool ok = n == static_cast<int>(bytes.size()) && ZV_JSON_parser_done(tokenizer);
        // Deleted before the result is looked at, so the error path leaks nothing.
        ZV_delete_JSON_parser(tokenizer);
        if (!ok)
        {
            state.SkipWithError("tokenize failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_RapidJson_Dom(benchmark::State& state)
{
    int which = static_cast<int>(state.range(0));
    if (!CheckInput(state, which))
    {
        return;
    }
    const std::string& text = Input(which);
    for (auto _ : state)
    {
        rapidjson::Document document;
        // The length is passed along, so the parser need not search for a terminating zero. The
        // document is local to the iteration and its memory is released inside the timing.
        document.Parse(text.data(), text.size());
        if (document.HasParseError())
        {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(&document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_Nlohmann_Dom(benchmark::State& state)
{
    int which = static_cast<int>(state.range(0));
    if (!CheckInput(state, which))
    {
        return;
    }
    const std::string& text = Input(which);
    for (auto _ : state)
    {
        // The null argument means no filter callback, and false turns exceptions off: bad input
        // then yields a discarded value, which the next test catches.
        nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (document.is_discarded())
        {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(&document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Our tree and RapidJSON's, built from the same bytes in turns (see BenchPair.h).
void BM_Pair_Dom(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    if (!CheckInput(state, which))
    {
        return;
    }
    const std::vector<unsigned char> bytes = Bytes(which);
    // Each lambda builds and frees its tree within one call and returns whether the parse
    // succeeded. Both capture the buffer by reference, so it has to outlive the run below.
    auto ours = BenchPair::Plain(
        [&]
        {
            Json::CJsonParser parser;
            const bool ok = Json::CJsonReader::Read(parser, bytes.data(), static_cast<int>(bytes.size()));
            benchmark::DoNotOptimize(parser.GetRoot());
            return ok && parser.GetRoot() != nullptr;
        });
    auto reference = BenchPair::Plain(
        [&]
        {
            rapidjson::Document document;
            // RapidJSON takes char data, hence the cast; the buffer is the very one the engine's
            // reader gets, so neither side gains from a different memory layout.
            document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            benchmark::DoNotOptimize(&document);
            return !document.HasParseError();
        });
    BenchPair::Run(state, 1, ours, reference);
}
} // namespace

// The range 0 to 3 registers one run for each input index. A fifth input needs an entry in Input()
// and in kInputNames, and an upper bound of 4 in all five registrations.
BENCHMARK(BM_Pair_Dom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zv_Dom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJson_Dom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nlohmann_Dom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zv_TokenizerOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
