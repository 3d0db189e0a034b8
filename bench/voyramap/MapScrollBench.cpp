// The level map's frame while the player scrolls it, in the running game: the map scene with its
// render, scroller and logic and the map's HUD, from the title screen's play with the progress seeded
// to a level in the middle of the map. A finger drags the map up and down again and again (a drag, a
// lift that lets the map glide, a drag back), and every frame's time (update, draw and present) is
// taken; the 99th percentile is compared with the goal of one 60 Hz frame (16.7 ms).
// Run build/bench/bench/zv_voyramap_scroll_bench [seconds].
#include "ScriptedPlayer.h"

#include "Framework/Application.h"
#include "application/QRAApplication.h"
#include "platform/CHostEvents.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

namespace
{
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);
constexpr double kGoalMs = 1000.0 / 60.0;
constexpr int kLevel = 120;
// One stroke: a drag of kDragFrames frames over kDragPixels, then the finger lifted for kGlideFrames.
constexpr int kDragFrames = 30;
constexpr int kDragPixels = 420;
constexpr int kGlideFrames = 30;

double Now()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct SStrokes
{
    bool measuring = false;
    int frame = 0;
    double last = 0.0;
    std::vector<double> frameMs;
};
} // namespace

int main(int argc, char** argv)
{
    (void)kNullDriver;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    const std::filesystem::path state =
        std::filesystem::temp_directory_path() / ("zv_voyramap_scroll_bench_" + std::to_string(getpid()));
    std::error_code error;
    std::filesystem::remove_all(state, error);
    std::filesystem::create_directories(state / "home", error);
    {
        std::ofstream out(state / "home" / "progress.json", std::ios::binary | std::ios::trunc);
        out << E2E::ProgressBefore(kLevel);
    }
    auto strokes = std::make_shared<SStrokes>();
    bool ok = false;
    {
        E2E::CScriptedPlayer player(state.string());
        player.EveryFrame(
            [strokes](E2E::CScriptedPlayer&)
            {
                if (!strokes->measuring)
                {
                    return;
                }
                const double now = Now();
                if (strokes->frame > 0)
                {
                    strokes->frameMs.push_back(now - strokes->last);
                }
                strokes->last = now;
                // Strokes alternate up and down through the middle of the view.
                const int stroke = strokes->frame / (kDragFrames + kGlideFrames);
                const int at = strokes->frame % (kDragFrames + kGlideFrames);
                const int direction = stroke % 2 == 0 ? 1 : -1;
                const int x = 512;
                const int y0 = 384 - direction * kDragPixels / 2;
                if (at == 0)
                {
                    CHostEvents::PushMouseButton(true, x, y0);
                }
                else if (at < kDragFrames)
                {
                    CHostEvents::PushMouseMotion(x, y0 + direction * kDragPixels * at / kDragFrames);
                }
                else if (at == kDragFrames)
                {
                    CHostEvents::PushMouseButton(false, x, y0 + direction * kDragPixels);
                }
                ++strokes->frame;
            });
        player.WaitForScene("SCENE_MAIN_SCREEN")
            .Tap("btn_play1_layout")
            .WaitForScene("SCENE_VOYRA_MAP")
            .WaitFrames(120) // the map's focus and the HUD settle
            .Do("start the strokes", [strokes](E2E::CScriptedPlayer&) { strokes->measuring = true; })
            .WaitFrames(frames)
            .Do("stop the strokes", [strokes](E2E::CScriptedPlayer&) { strokes->measuring = false; });
        ok = player.Run();
        for (const std::string& failure : player.Failures())
        {
            std::printf("failure: %s\n", failure.c_str());
        }
    }
    std::filesystem::remove_all(state, error);
    if (!ok || strokes->frameMs.size() < 10)
    {
        std::printf("the game did not scroll the map\n");
        return 1;
    }
    std::vector<double> sorted = strokes->frameMs;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&sorted](double share)
    { return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(share * static_cast<double>(sorted.size())))]; };
    const double p99 = at(0.99);
    std::printf("map scroll: %zu frames, median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms (goal p99 < %.1f ms): %s\n",
                sorted.size(), at(0.5), at(0.9), p99, sorted.back(), kGoalMs, p99 < kGoalMs ? "met" : "MISSED");
    return p99 < kGoalMs ? 0 : 2;
}
