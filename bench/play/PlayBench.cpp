// The game played headless by the scripted player, timed frame by frame: the real application in
// the platform shell on Mesa's offscreen surface, a fixed 1/60 s game clock and unpaced frames, taps
// on the board's cells through the host's input path. Reports
//   (a) a frame of a level mid-turn (HUD and effects shown): the application's update and render,
//       the present, a glFinish (the GL driver's rasterizing still to do) and the CPU of the main
//       thread and of all threads;
//   (b) the frame-time percentiles over the played level;
//   (c) the resident memory after each level and its peak over all levels in one process.
// The game keeps the GL driver's shader cache, as the game program does, in a folder of the
// benchmark's own: a first start (a child process that plays the first level) fills it and is
// reported on its own line; the measured levels then start as a player's later starts do.
// Run: build/bench/bench/zv_play_bench [levels] [frames per level]

#include "ScriptedPlayer.h"

#include "Framework/Application.h"
#include "application/QRAApplication.h"
#include "core/CIosApp.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "platform/CHostEvents.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

namespace
{
using namespace Game::Messages;

// The game opens the sound output; the runs use OpenAL's silent driver.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);

constexpr double kFrameGoalMs = 16.7;
constexpr double kEngineShareGoal = 0.10;
constexpr double kRssGoalMb = 120.0;
// Frames after a tap that count as the turn (the group's destruction, the fall, the refill).
constexpr int kTurnFrames = 90;
// Frames after a turn began before the next tap, so that every turn has settled first.
constexpr int kSettleFrames = 120;
// Frames between taps while no tap has started a turn (a tap off a group starts none).
constexpr int kTapEvery = 8;

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
    {
        if (line.rfind(prefix, 0) == 0)
        {
            return std::atol(line.c_str() + prefix.size());
        }
    }
    return -1;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One frame as the host measured it, in milliseconds. Kept in floats and in vectors reserved for
// the whole run: the benchmark's own records are part of the resident memory that it measures.
struct SFrame
{
    float wall = 0.0f;   // the whole pass: input, run loop, update, render, present
    float update = 0.0f;
    float render = 0.0f;
    float present = 0.0f;
    float finish = 0.0f; // glFinish after the present: the driver's rasterizing still to do
    float cpu = 0.0f;    // the main thread's CPU over the pass
    float allCpu = 0.0f; // the CPU of all the process's threads (the driver's rasterizer threads too)
    bool midTurn = false;
};

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
    return values[index];
}

// The level the n-th played level is: the levels after the first 30, which all open with a tutorial
// that holds the board's input, one after another.
constexpr int kFirstLevel = 31;

// Seeds the state folder's progress so the level map starts `level`.
bool SeedProgress(const std::string& state, int level)
{
    const std::filesystem::path home = std::filesystem::path(state) / "home";
    std::error_code error;
    std::filesystem::create_directories(home, error);
    std::ofstream out(home / "progress.json", std::ios::binary | std::ios::trunc);
    out << E2E::ProgressBefore(level);
    out.close();
    return !error && out.good();
}

// Listens to the board: when it is ready and when a turn has begun.
struct SBoardWatch
{
    int removes = 0;
    int ready = 0;
    void OnRemove(unsigned long, const GameBoard::RemovePattern&) { ++removes; }
    void OnReady(unsigned long, const GameBoard::BoardReadyToPlay&) { ++ready; }
};

struct SLevelRun
{
    std::vector<SFrame> frames;
    int taps = 0;
    int turns = 0;
    bool ok = false;
};

SLevelRun PlayLevel(const std::string& state, int playFrames)
{
    SLevelRun run;
    run.frames.reserve(static_cast<std::size_t>(playFrames) + 1);
    auto watch = std::make_shared<SBoardWatch>();
    E2E::CScriptedPlayer player(state);
    player.KeepDriverShaderCache();
    player.OnStart(
        [watch](E2E::CScriptedPlayer&)
        {
            Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
            manager.RegisterHandler<SBoardWatch, GameBoard::RemovePattern>(watch.get(), &SBoardWatch::OnRemove);
            manager.RegisterHandler<SBoardWatch, GameBoard::BoardReadyToPlay>(watch.get(), &SBoardWatch::OnReady);
        });
    player.OnStop(
        [watch](E2E::CScriptedPlayer&)
        {
            Engine::Framework::IMessageManager manager = Engine::Framework::Application::ms_pInstance->GetMessageManager();
            manager.UnregisterHandler<SBoardWatch, GameBoard::RemovePattern>(watch.get(), &SBoardWatch::OnRemove);
            manager.UnregisterHandler<SBoardWatch, GameBoard::BoardReadyToPlay>(watch.get(), &SBoardWatch::OnReady);
        });

    struct SPlay
    {
        int frame = 0;
        int lastRemoveFrame = -100000;
        int seenRemoves = 0;
        double wall = 0.0;
        double cpu = 0.0;
        double allCpu = 0.0;
        bool pressed = false;
        int pressedAt = 0;
        Math::CVector2i at;
        std::size_t nextCell = 0;
    };
    auto play = std::make_shared<SPlay>();
    SLevelRun* out = &run;
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .PlayCurrentLevelFromMap()
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the board is ready to play", [watch](E2E::CScriptedPlayer&) { return watch->ready > 0; })
        .WaitUntil(
            "play the level",
            [watch, play, out, playFrames](E2E::CScriptedPlayer& p)
            {
                // The driver finishes the frame before the next one starts, so that its rasterizing
                // shows here and not inside the next frame's first GL calls.
                const double beforeFinish = WallSeconds();
                glFinish();
                const double wall = WallSeconds();
                const double cpu = ThreadCpuSeconds();
                const double allCpu = ProcessCpuSeconds();
                if (play->frame > 0)
                {
                    const CIosApp::SFrameTimes& times = CIosAppContainer::GetInstance()->GetLastFrameTimes();
                    SFrame frame;
                    frame.wall = static_cast<float>((wall - play->wall) * 1e3);
                    frame.cpu = static_cast<float>((cpu - play->cpu) * 1e3);
                    frame.allCpu = static_cast<float>((allCpu - play->allCpu) * 1e3);
                    frame.update = static_cast<float>(times.update * 1e3);
                    frame.render = static_cast<float>(times.render * 1e3);
                    frame.present = static_cast<float>(times.present * 1e3);
                    frame.finish = static_cast<float>((wall - beforeFinish) * 1e3);
                    frame.midTurn = play->frame - play->lastRemoveFrame <= kTurnFrames;
                    out->frames.push_back(frame);
                }
                if (watch->removes != play->seenRemoves)
                {
                    play->seenRemoves = watch->removes;
                    play->lastRemoveFrame = play->frame;
                    ++out->turns;
                }
                // A tap on the next cell: pressed on one frame, lifted three frames later.
                // Cells are tried one after another until a tap starts a turn, then the turn plays out.
                const bool settled = play->frame - play->lastRemoveFrame > kSettleFrames;
                const int phase = settled ? play->frame % kTapEvery : -1;
                const std::optional<Math::CVector2i> cell =
                    phase == 0 ? p.CellOnScreen(Pair{static_cast<int>(play->nextCell % 9),
                                                     static_cast<int>(play->nextCell / 9 % 9)})
                               : std::nullopt;
                if (phase == 0)
                {
                    // A stride through the board, so that taps spread over its colours.
                    play->nextCell += 31;
                }
                if (cell)
                {
                    play->at = *cell;
                    CHostEvents::PushMouseButton(true, play->at.x, play->at.y);
                    play->pressed = true;
                    play->pressedAt = play->frame;
                    ++out->taps;
                }
                else if (play->pressed && play->frame - play->pressedAt >= 3)
                {
                    CHostEvents::PushMouseButton(false, play->at.x, play->at.y);
                    play->pressed = false;
                }
                ++play->frame;
                play->wall = WallSeconds();
                play->cpu = ThreadCpuSeconds();
                play->allCpu = ProcessCpuSeconds();
                return play->frame > playFrames;
            },
            playFrames + 10);
    run.ok = player.Run();
    for (const std::string& failure : player.Failures())
    {
        std::printf("  failure: %s\n", failure.c_str());
    }
    return run;
}

double Median(const std::vector<SFrame>& frames, float SFrame::*field, bool midTurnOnly)
{
    std::vector<double> values;
    for (const SFrame& frame : frames)
    {
        if (!midTurnOnly || frame.midTurn)
        {
            values.push_back(frame.*field);
        }
    }
    return Percentile(values, 0.5);
}
} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int levels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int playFrames = argc > 2 ? std::max(60, std::atoi(argv[2])) : 1200;
    const std::string state =
        (std::filesystem::temp_directory_path() / ("zv_play_bench_" + std::to_string(getpid()))).string();
    std::printf("play benchmark: %d levels of %d frames, state in %s\n", levels, playFrames, state.c_str());
    char cacheFolder[] = "/tmp/zv_play_bench_cache_XXXXXX";
    if (mkdtemp(cacheFolder) == nullptr)
    {
        std::printf("cannot make a folder for the driver's shader cache\n");
        return 1;
    }
    setenv("MESA_SHADER_CACHE_DIR", cacheFolder, 1);
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    unsetenv("MESA_GLSL_CACHE_DISABLE");
    std::error_code ignored;
    // The first start, in a process of its own so that its compiling stays out of the measured peak.
    const pid_t child = fork();
    if (child == 0)
    {
        const std::string firstState = state + "_first";
        const bool seeded = SeedProgress(firstState, kFirstLevel);
        const SLevelRun run = seeded ? PlayLevel(firstState, playFrames) : SLevelRun{};
        std::filesystem::remove_all(firstState, ignored);
        std::printf("first start, shader cache empty: level 1 %s, peak RSS %.1f MB\n", run.ok ? "played" : "FAILED",
                    static_cast<double>(StatusKb("VmHWM")) / 1024.0);
        std::fflush(stdout);
        _exit(run.ok ? 0 : 1);
    }
    int childStatus = 0;
    if (child < 0 || waitpid(child, &childStatus, 0) != child || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
    {
        std::printf("the first start failed\n");
        std::filesystem::remove_all(cacheFolder, ignored);
        return 1;
    }
    std::printf("RSS before the first level: %.1f MB\n", static_cast<double>(StatusKb("VmRSS")) / 1024.0);
    std::vector<SFrame> all;
    all.reserve(static_cast<std::size_t>(levels) * (static_cast<std::size_t>(playFrames) + 1));
    std::vector<double> rssAfter;
    bool ok = true;
    for (int level = 0; level < levels; ++level)
    {
        if (!SeedProgress(state, kFirstLevel + level))
        {
            std::printf("could not write the progress file in %s\n", state.c_str());
            std::filesystem::remove_all(cacheFolder, ignored);
            return 1;
        }
        const SLevelRun run = PlayLevel(state, playFrames);
        ok = ok && run.ok;
        const double rss = static_cast<double>(StatusKb("VmRSS")) / 1024.0;
        rssAfter.push_back(rss);
        std::vector<double> walls;
        for (const SFrame& frame : run.frames)
        {
            walls.push_back(frame.wall);
        }
        std::printf("level %2d (%d): %s, %zu frames, %d taps, %d turns, frame p50 %.2f ms p99 %.2f ms, RSS after %.1f MB, "
                    "peak %.1f MB\n",
                    level + 1, kFirstLevel + level, run.ok ? "played" : "FAILED", run.frames.size(), run.taps, run.turns,
                    Percentile(walls, 0.5), Percentile(walls, 0.99), rss,
                    static_cast<double>(StatusKb("VmHWM")) / 1024.0);
        all.insert(all.end(), run.frames.begin(), run.frames.end());
    }
    std::filesystem::remove_all(state, ignored);
    std::filesystem::remove_all(cacheFolder, ignored);

    std::vector<double> walls;
    std::size_t midTurn = 0;
    for (const SFrame& frame : all)
    {
        walls.push_back(frame.wall);
        midTurn += frame.midTurn ? 1 : 0;
    }
    const double wall = Median(all, &SFrame::wall, true);
    const double update = Median(all, &SFrame::update, true);
    const double render = Median(all, &SFrame::render, true);
    const double present = Median(all, &SFrame::present, true);
    const double finish = Median(all, &SFrame::finish, true);
    const double cpu = Median(all, &SFrame::cpu, true);
    const double allCpu = Median(all, &SFrame::allCpu, true);
    std::printf("\n(a) a frame mid-turn (median of %zu frames):\n", midTurn);
    std::printf("    whole frame %.2f ms; update %.2f ms, render %.2f ms (draw calls into the driver), present %.2f ms, glFinish "
                "%.2f ms; main-thread CPU %.2f ms\n",
                wall, update, render, present, finish, cpu);
    std::printf("    CPU of all threads %.2f ms: the main thread (the engine and the driver's API calls) %.1f%%, the "
                "driver's rasterizer threads %.1f%% (goal: the engine's own work at most %.0f%%)\n",
                allCpu, allCpu > 0 ? 100.0 * cpu / allCpu : 0.0, allCpu > 0 ? 100.0 * (allCpu - cpu) / allCpu : 0.0,
                100.0 * kEngineShareGoal);
    std::printf("    wall shares: update %.1f%%, render %.1f%%, present + glFinish (the driver) %.1f%%\n",
                wall > 0 ? 100.0 * update / wall : 0.0, wall > 0 ? 100.0 * render / wall : 0.0,
                wall > 0 ? 100.0 * (present + finish) / wall : 0.0);
    std::printf("(b) frame time over the played levels (%zu frames): p50 %.2f ms, p99 %.2f ms (goal: p99 < %.1f ms)\n",
                walls.size(), Percentile(walls, 0.5), Percentile(walls, 0.99), kFrameGoalMs);
    const double peak = static_cast<double>(StatusKb("VmHWM")) / 1024.0;
    std::printf("(c) peak RSS over %d levels: %.1f MB (goal: at most %.0f MB); RSS after level 1 %.1f MB, after level %d "
                "%.1f MB (goal: no growth)\n",
                levels, peak, kRssGoalMb, rssAfter.front(), levels, rssAfter.back());
    return ok ? 0 : 1;
}
