// Start-up benchmark: from process start to the first presented frame and to the first interactive
// frame, for the game program on the headless surface and for a bare SDL+EGL program that opens the
// same view and decodes the images the game has loaded by its title screen; prints the medians of
// several runs, the two programs taking turns, the ratio (goal: the title screen at most 1.5) and
// each program's peak resident memory (goal for the game: at most 120 MB). The game keeps the GL
// driver's shader cache, as the game program does, in a folder of the benchmark's own: its first
// run starts with the cache empty (a first start after installing, reported on its own line), the
// measured runs find their shaders in it.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct SRun
{
    double first = -1.0;       // milliseconds
    double interactive = -1.0; // milliseconds
    double title = -1.0;       // milliseconds; the bare program's interactive frame stands for it
    long peakKb = 0;
    bool ok = false;
    std::vector<std::string> images; // the game's "image <name>" lines
};

SRun RunOnce(const char* program, const std::vector<std::string>& arguments)
{
    SRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
    {
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
    {
        return run;
    }
    if (child == 0)
    {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const std::string& argument : arguments)
        {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string line;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1)
    {
        if (c != '\n')
        {
            line += c;
            continue;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (line == "first")
        {
            run.first = ms;
        }
        else if (line == "interactive")
        {
            run.interactive = ms;
        }
        else if (line == "title")
        {
            run.title = ms;
        }
        else if (line.rfind("image ", 0) == 0)
        {
            run.images.push_back(line.substr(6));
        }
        line.clear();
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) == child)
    {
        run.peakKb = usage.ru_maxrss;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.first >= 0.0 && run.interactive >= 0.0;
        if (run.title < 0.0)
        {
            run.title = run.interactive;
        }
    }
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct SSummary
{
    double first = 0.0;
    double interactive = 0.0;
    double title = 0.0;
    long peakKb = 0;
};

// The runs of one program and their medians.
struct SSamples
{
    std::vector<double> first;
    std::vector<double> interactive;
    std::vector<double> title;
    long peakKb = 0;

    void Add(const SRun& run)
    {
        first.push_back(run.first);
        interactive.push_back(run.interactive);
        title.push_back(run.title);
        peakKb = std::max(peakKb, run.peakKb);
    }

    SSummary Summary() const { return {Median(first), Median(interactive), Median(title), peakKb}; }
};

// Runs the game and the bare program one after the other, `runs` times each, so that a change of
// the machine's load during the measurement reaches both alike.
bool Measure(const std::vector<std::string>& images, int runs, SSummary& game, SSummary& bare)
{
    SSamples gameRuns;
    SSamples bareRuns;
    for (int i = 0; i < runs; ++i)
    {
        for (const bool isGame : {true, false})
        {
            const char* program = isGame ? ZV_STARTUP_GAME : ZV_STARTUP_BARE;
            const SRun run = RunOnce(program, isGame ? std::vector<std::string>{} : images);
            if (!run.ok)
            {
                std::fprintf(stderr, "%s failed\n", program);
                return false;
            }
            (isGame ? gameRuns : bareRuns).Add(run);
        }
    }
    game = gameRuns.Summary();
    bare = bareRuns.Summary();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    setenv("ALSOFT_DRIVERS", "null", 1);
    char cacheFolder[] = "/tmp/zv_startup_bench_XXXXXX";
    if (mkdtemp(cacheFolder) == nullptr)
    {
        std::fprintf(stderr, "cannot make a folder for the driver's shader cache\n");
        return 1;
    }
    setenv("MESA_SHADER_CACHE_DIR", cacheFolder, 1);
    // The game's user folders lie in the benchmark's folder too: its first start is a new player's,
    // the measured ones that player's later starts, and nothing is written into the real home.
    const std::string dataHome = std::string(cacheFolder) + "/data";
    const std::string cacheHome = std::string(cacheFolder) + "/cache";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    unsetenv("MESA_GLSL_CACHE_DISABLE");

    // The first start: the shader cache is empty; it also gives the images the bare program decodes.
    const SRun cold = RunOnce(ZV_STARTUP_GAME, {});
    SSummary game;
    SSummary bare;
    const bool measured = cold.ok && !cold.images.empty() && Measure(cold.images, runs, game, bare);
    std::error_code ignored;
    std::filesystem::remove_all(cacheFolder, ignored);
    if (!measured)
    {
        std::fprintf(stderr, cold.ok ? "a measured run failed\n" : "the first start failed\n");
        return 1;
    }
    std::printf("start-up, median of %d runs (ms)  first frame  interactive  title screen  peak RSS (MB)\n", runs);
    std::printf("game program                       %11.1f  %11.1f  %12.1f  %13.1f\n", game.first, game.interactive,
                game.title, game.peakKb / 1024.0);
    std::printf("bare SDL+EGL program (%2zu images)   %11.1f  %11.1f  %12.1f  %13.1f\n", cold.images.size(), bare.first,
                bare.interactive, bare.title, bare.peakKb / 1024.0);
    std::printf("ratio game / bare                  %11.2f  %11.2f  %12.2f  (goal: title screen at most 1.5; game RSS goal 120 MB)\n",
                game.first / bare.first, game.interactive / bare.interactive, game.title / bare.title);
    std::printf("first start, shader cache empty    %11.1f  %11.1f  %12.1f  %13.1f  (ratio %.2f %.2f %.2f)\n",
                cold.first, cold.interactive, cold.title, cold.peakKb / 1024.0, cold.first / bare.first,
                cold.interactive / bare.interactive, cold.title / bare.title);
    return 0;
}
