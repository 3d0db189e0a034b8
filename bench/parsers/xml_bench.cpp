// The engine's XML reader against pugixml on scene-shaped documents: a generated 1.5 MB scene and a
// small scene of the size of a popup file. Both parse from memory into a fresh document per run.
#include "BenchData.h"
#include "BenchPair.h"
#include "core/CXml.h"
#include "core/CXmlNode.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstddef>
#include <string>

namespace
{
// Parses two texts with both readers, first each reader alone in its own benchmark and then the
// two side by side as a pair. The texts live in function-local statics, so the first benchmark
// that asks for one loads or builds it and later ones share the same string. The BM_ functions
// pick a text and pass it by reference to ZvXml, Pugi or XmlPair, which hold the measured work. An
// empty text ends a benchmark with an error before anything is parsed.
const std::string& LargeScene()
{
    static const std::string text = LoadBenchData("scene_large.xml");
    return text;
}

const std::string& SmallScene()
{
    // The lambda runs once, on the first call, so the string is built a single time and callers
    // may keep the reference.
    static const std::string text = []
    {
        std::string scene =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- popup -->\n<Scene>\n  <Materials>\n";
        for (int i = 0; i < 4; ++i)
        {
            const std::string n = std::to_string(i);
            scene += "    <Material name=\"popup_" + n + "\"><Texture filename=\"textures/popup_" + n +
                     ".png\"/><Color r=\"255\" g=\"255\" b=\"255\" a=\"255\"/><Blend src=\"SRC_ALPHA\" "
                     "dst=\"ONE_MINUS_SRC_ALPHA\"/><Shader program=\"TextureColor\"/></Material>\n";
        }
        scene += "  </Materials>\n  <Objects>\n    <SceneObject name=\"LandscapeScene\">\n";
        for (int i = 0; i < 12; ++i)
        {
            const std::string n = std::to_string(i);
            // i % 4 keeps the reference within the four materials written above: item 5 uses
            // popup_1 and sits at x 80.5.
            scene += "      <Sprite name=\"item_" + n + "\" material=\"popup_" + std::to_string(i % 4) +
                     "\" visible=\"true\">\n        <Transformation x=\"" + std::to_string(i * 16) +
                     ".5\" y=\"-24\" z=\"0\" scale=\"1.0\"/>\n        <Text>label_" + n +
                     "</Text>\n      </Sprite>\n";
        }
        scene += "    </SceneObject>\n  </Objects>\n</Scene>\n";
        return scene;
    }();
    return text;
}

void ZvXml(benchmark::State& state, const std::string& text)
{
    if (text.empty())
    {
        state.SkipWithError("no input");
        return;
    }
    for (auto _ : state)
    {
        // Made inside the loop, so building and destroying the document is timed along with the
        // parse.
        Xml::CXmlDocument document;
        const bool ok = Xml::CXml::Parse(document, text.data(), static_cast<unsigned int>(text.size()));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(document.mNodes.GetData());
    }
    // The library divides this total by the measured time, so texts of different sizes can be
    // compared in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void Pugi(benchmark::State& state, const std::string& text)
{
    if (text.empty())
    {
        state.SkipWithError("no input");
        return;
    }
    for (auto _ : state)
    {
        pugi::xml_document document;
        // load_buffer parses a copy of its own, so the shared text stays intact for the next
        // iteration; the copying is part of the time.
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(result.status);
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_XmlLarge_Zv(benchmark::State& state)
{
    // The argument is evaluated before the call, so loading the file on first use stays outside
    // the timed loop.
    ZvXml(state, LargeScene());
}
void BM_XmlLarge_Pugixml(benchmark::State& state)
{
    Pugi(state, LargeScene());
}
void BM_XmlSmall_Zv(benchmark::State& state)
{
    ZvXml(state, SmallScene());
}
void BM_XmlSmall_Pugixml(benchmark::State& state)
{
    Pugi(state, SmallScene());
}

// Ours and pugixml on the same text in turns (see BenchPair.h), batch runs of each per turn, over
// a warm heap whatever ran before: 16 MB is several times every table either side makes for the
// large document.
constexpr std::size_t kWarmHeapBytes = 16u << 20;

void XmlPair(benchmark::State& state, const std::string& text, int batch)
{
    if (text.empty())
    {
        state.SkipWithError("no input");
        return;
    }
    // Both closures hold the text by reference, which is enough because it outlives the run, and
    // both return whether the parse succeeded.
    auto ours = BenchPair::Plain(
        [&]
        {
            Xml::CXmlDocument document;
            const bool ok = Xml::CXml::Parse(document, text.data(), static_cast<unsigned int>(text.size()));
            benchmark::DoNotOptimize(document.mNodes.GetData());
            return ok;
        });
    auto reference = BenchPair::Plain(
        [&]
        {
            pugi::xml_document document;
            const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
            benchmark::DoNotOptimize(document.first_child());
            return static_cast<bool>(result);
        });
    BenchPair::WarmHeap(kWarmHeapBytes);
    BenchPair::Run(state, batch, ours, reference);
}
void BM_Pair_XmlLarge(benchmark::State& state)
{
    XmlPair(state, LargeScene(), 1);
}
void BM_Pair_XmlSmall(benchmark::State& state)
{
    // A turn parses the small text 100 times per side, against once for the large one, because a
    // single small parse is short to time.
    XmlPair(state, SmallScene(), 100);
}

BENCHMARK(BM_Pair_XmlLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pair_XmlSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLarge_Zv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLarge_Pugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSmall_Zv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlSmall_Pugixml)->Unit(benchmark::kMicrosecond);
} // namespace
