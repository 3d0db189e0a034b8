// The game at rest, paced as the game program paces its frames: the real application in the
// platform shell on Mesa's offscreen surface (which has no vertical sync, so the shell's clock
// paces the frames to 60 Hz), the title screen left alone and then a level's board left alone
// after its entrance. Reports, for each, the CPU of the whole process (every thread: the GL
// driver's rasterizers too) over the wall time, in cores, the frame rate and the CPU time a frame.
// Goals: the idle title under half a core, a board at rest under one core.
// Run: build/bench/bench/zv_idle_bench [seconds per phase]

#include "ScriptedPlayer.h"

#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "application/QRAApplication.h"

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

namespace
{
// The game opens the sound output; the runs use OpenAL's silent driver.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);

constexpr double kTitleGoalCores = 0.5;
constexpr double kBoardGoalCores = 1.0;
// A level past the tutorials (a tutorial holds the board's darkening and hand over it).
constexpr int kLevel = 37;

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double MainThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct SPhase
{
    double wall0 = 0.0;
    double cpu0 = 0.0;
    double main0 = 0.0;
    int frame0 = 0;
    double cores = -1.0;
    double mainCores = -1.0;
    double fps = 0.0;
    int drawCalls = 0;
    int triangles = 0;
    // Frames the render manager found unchanged (not drawn), changed in part, drawn whole.
    int frames[3] = {0, 0, 0};

    // The process's CPU time a frame: on a busy machine the frame rate falls below the pace and the
    // cores with it, while this stays.
    double CpuMsPerFrame() const { return fps > 0.0 ? cores / fps * 1000.0 : -1.0; }

    // Runs on the main thread (the player's steps do).
    void Start(const E2E::CScriptedPlayer& player)
    {
        wall0 = WallSeconds();
        cpu0 = ProcessCpuSeconds();
        main0 = MainThreadCpuSeconds();
        frame0 = player.Frame();
        if (const auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get())
        {
            for (int k = 0; k < 3; ++k)
            {
                frames[k] = -render->GetFrameCount(static_cast<EFrameChange>(k));
            }
        }
    }
    void Stop(const E2E::CScriptedPlayer& player)
    {
        const double wall = WallSeconds() - wall0;
        cores = wall > 0.0 ? (ProcessCpuSeconds() - cpu0) / wall : -1.0;
        mainCores = wall > 0.0 ? (MainThreadCpuSeconds() - main0) / wall : -1.0;
        fps = wall > 0.0 ? (player.Frame() - frame0) / wall : 0.0;
        if (const auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get())
        {
            drawCalls = render->GetStats().mRenderStats.mDrawCalls;
            triangles = render->GetStats().mRenderStats.mTriangles;
            for (int k = 0; k < 3; ++k)
            {
                frames[k] += render->GetFrameCount(static_cast<EFrameChange>(k));
            }
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    (void)kNullDriver;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    const std::filesystem::path state = std::filesystem::temp_directory_path() / "zv_idle_bench";
    std::error_code error;
    std::filesystem::remove_all(state, error);
    std::filesystem::create_directories(state / "home", error);
    {
        std::ofstream out(state / "home" / "progress.json", std::ios::binary | std::ios::trunc);
        out << E2E::ProgressBefore(kLevel);
    }

    auto title = std::make_shared<SPhase>();
    auto board = std::make_shared<SPhase>();
    E2E::CScriptedPlayer player(state.string());
    player.Paced()
        .KeepDriverShaderCache()
        .WaitForScene("SCENE_MAIN_SCREEN")
        .WaitFrames(120) // the title's entrance animations end
        .Do("measure the idle title", [title](E2E::CScriptedPlayer& p) { title->Start(p); })
        .WaitFrames(frames)
        .Do("the idle title measured", [title](E2E::CScriptedPlayer& p) { title->Stop(p); })
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .PlayCurrentLevelFromMap()
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitFrames(600) // the banner, the hero's entrance and the board's first hint have passed
        .Do("measure the board at rest", [board](E2E::CScriptedPlayer& p) { board->Start(p); })
        .WaitFrames(frames)
        .Do("the board at rest measured", [board](E2E::CScriptedPlayer& p) { board->Stop(p); });
    const bool ok = player.Run();
    for (const std::string& failure : player.Failures())
    {
        std::fprintf(stderr, "idle bench: %s\n", failure.c_str());
    }
    std::filesystem::remove_all(state, error);

    std::printf("idle title:     %.2f cores (main thread %.2f) at %.1f frames/s, %.1f ms CPU a frame, %d draws, %d "
                "triangles a frame (goal < %.1f)  %s\n",
                title->cores, title->mainCores, title->fps, title->CpuMsPerFrame(), title->drawCalls, title->triangles,
                kTitleGoalCores,
                title->cores >= 0.0 && title->cores < kTitleGoalCores ? "ok" : "MISSED");
    std::printf("board at rest:  %.2f cores (main thread %.2f) at %.1f frames/s, %.1f ms CPU a frame, %d draws, %d "
                "triangles a frame (goal < %.1f)  %s\n",
                board->cores, board->mainCores, board->fps, board->CpuMsPerFrame(), board->drawCalls, board->triangles,
                kBoardGoalCores,
                board->cores >= 0.0 && board->cores < kBoardGoalCores ? "ok" : "MISSED");
    for (const auto& [name, phase] : {std::pair{"idle title", title}, std::pair{"board at rest", board}})
    {
        std::printf("%s frames: %d unchanged, %d changed in part, %d drawn whole\n", name, phase->frames[0],
                    phase->frames[1], phase->frames[2]);
    }
    return ok ? 0 : 1;
}
