// Name-id hashing: CStringId over typical resource, layer, message and localisation names,
// with std::hash<std::string_view> over the same names for scale.

#include "core/CFnv.h"
#include "core/CStringId.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const char* const kNames[] = {
    "DEFAULT_LAYER",
    "LoadingScreenScene",
    "HUDViewPort",
    "textures/ui/button_play_hd.png",
    "particles/particles.xml",
    "OnTouchBegan",
    "diamond_blue",
    "localization/en_US.csv",
    "BackgroundViewportLayer",
    "score",
    "PopupScrollViewPort",
    "anim_idle_loop",
    "fonts/title.fnt",
    "MessageCenterScrollViewport",
    "x",
    "TutorialViewportLayer",
};
constexpr int kNameCount = sizeof(kNames) / sizeof(kNames[0]);

std::vector<std::string_view> NameViews()
{
    std::vector<std::string_view> views;
    for (const char* name : kNames)
    {
        views.emplace_back(name);
    }
    return views;
}

int64_t TotalNameBytes()
{
    int64_t bytes = 0;
    for (const char* name : kNames)
    {
        bytes += static_cast<int64_t>(std::strlen(name));
    }
    return bytes;
}

// The id of a NUL-terminated name (the usual call: names read from files or literals).
void BM_StringIdFromName(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const char* name : kNames)
        {
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(CStringId::CalculateFNV(name));
        }
    }
    state.SetItemsProcessed(state.iterations() * kNameCount);
    state.SetBytesProcessed(state.iterations() * TotalNameBytes());
}
BENCHMARK(BM_StringIdFromName);

// The id of a slice of known length (the XML and JSON readers hash names in place).
void BM_StringIdFromSlice(benchmark::State& state)
{
    const std::vector<std::string_view> views = NameViews();
    for (auto _ : state)
    {
        for (std::string_view view : views)
        {
            const char* data = view.data();
            benchmark::DoNotOptimize(data);
            benchmark::DoNotOptimize(CStringId::CalculateFNV(data, static_cast<unsigned int>(view.size())));
        }
    }
    state.SetItemsProcessed(state.iterations() * kNameCount);
    state.SetBytesProcessed(state.iterations() * TotalNameBytes());
}
BENCHMARK(BM_StringIdFromSlice);

// For scale: the standard library's hash of the same names (length already known).
void BM_StdHashStringView(benchmark::State& state)
{
    const std::vector<std::string_view> views = NameViews();
    const std::hash<std::string_view> hash;
    for (auto _ : state)
    {
        for (std::string_view view : views)
        {
            benchmark::DoNotOptimize(view);
            benchmark::DoNotOptimize(hash(view));
        }
    }
    state.SetItemsProcessed(state.iterations() * kNameCount);
    state.SetBytesProcessed(state.iterations() * TotalNameBytes());
}
BENCHMARK(BM_StdHashStringView);

// For scale, as callers holding a C string would use it: strlen first, then the hash.
void BM_StdHashFromCString(benchmark::State& state)
{
    const std::hash<std::string_view> hash;
    for (auto _ : state)
    {
        for (const char* name : kNames)
        {
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(hash(std::string_view(name)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kNameCount);
    state.SetBytesProcessed(state.iterations() * TotalNameBytes());
}
BENCHMARK(BM_StdHashFromCString);

// Throughput over longer texts (whole lines and paths).
void BM_FnvLongText(benchmark::State& state)
{
    const std::string text(static_cast<size_t>(state.range(0)), 'a');
    for (auto _ : state)
    {
        const char* data = text.data();
        benchmark::DoNotOptimize(data);
        benchmark::DoNotOptimize(CFnv::CalculateFNV(data, static_cast<unsigned int>(text.size())));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FnvLongText)->Arg(64)->Arg(1024);

void BM_StdHashLongText(benchmark::State& state)
{
    const std::string text(static_cast<size_t>(state.range(0)), 'a');
    const std::hash<std::string_view> hash;
    for (auto _ : state)
    {
        std::string_view view(text);
        benchmark::DoNotOptimize(view);
        benchmark::DoNotOptimize(hash(view));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdHashLongText)->Arg(64)->Arg(1024);
} // namespace
