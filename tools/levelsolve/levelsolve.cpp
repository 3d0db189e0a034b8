// Proves levels winnable and measures how hard they are. For every NNN.json level of the folders
// given, and each refill seed, three players play on the rules engine alone: the solver (a beam
// search over taps), a greedy player (the best-looking tap one move ahead) and a random player. A
// level is proven winnable when the solver wins with at least --need seeds. Levels are played in
// parallel, one process each (the rules engine's managers are process-wide), at most --jobs at once.
//
//     levelsolve [--seeds N] [--random-seeds N] [--beam W] [--budget PLAYS] [--need K] [--jobs J]
//                [--levels 1,5,10-20] [--no-greedy] [--trace] [--table FILE] <level folder>...
//
// Each level gives one line, and --table writes them as a tab-separated table:
//     level mode moves solver_wins seeds greedy_wins greedy_seeds random_wins random_seeds moves_used ms
// where moves_used lists, per seed, the moves the solver's win took (- when it did not win). The
// exit status is 1 when a level is not proven winnable, a play meets a fault of the rules, or a
// random play jams the board (no group left, and no shuffle makes one).

#include "LevelFiles.h"
#include "LevelSolver.h"

#include "core/Log.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Options
{
    unsigned int seeds = 5;
    unsigned int randomSeeds = 20;
    int beam = 6;
    int budget = 2500;
    unsigned int need = 3;
    int jobs = 8;
    bool greedy = true;
    bool trace = false;
    std::set<int> levels;
    std::string table;
    std::vector<std::string> folders;
};

// The most processes that play at once: the machine is shared with other builds.
constexpr int kMaxJobs = 8;

const char* ModeName(const std::string& text)
{
    for (const char* name : {"reachTargetScore", "collect", "rescue", "totem"})
    {
        if (text.find(std::string("\"type\": \"") + name + "\"") != std::string::npos ||
            text.find(std::string("\"type\":\"") + name + "\"") != std::string::npos)
        {
            return name;
        }
    }
    return "?";
}

int InitialMoves(const std::string& text)
{
    const size_t at = text.find("\"initialMoves\"");
    if (at == std::string::npos)
    {
        return 0;
    }
    const size_t colon = text.find(':', at);
    return colon == std::string::npos ? 0 : std::atoi(text.c_str() + colon + 1);
}

// The solver's play of a seed, tap by tap, for a designer who wants to see how a level is won.
void Trace(const LevelSolver::Level& level, unsigned int seed, const LevelSolver::SearchResult& solved)
{
    std::string text = level.name + " seed " + std::to_string(seed) + ": " + std::to_string(solved.plays) + " plays\n";
    std::vector<Pair> taps;
    for (size_t i = 0; i <= solved.taps.size(); ++i)
    {
        const LevelSolver::Outcome step = LevelSolver::Replay(level, seed, taps);
        char line[256];
        std::snprintf(line, sizeof line, "  %2zu: moves left %2u, score %6d, objects %d, rooms %d, value %.0f, totems", i,
                      step.movesLeft, step.score, step.collected, step.rooms, step.value);
        text += line;
        for (const Pair& totem : step.totems)
        {
            text += " (" + std::to_string(totem.x) + "," + std::to_string(totem.y) + ")";
        }
        if (i < solved.taps.size())
        {
            text += ", then tap (" + std::to_string(solved.taps[i].x) + "," + std::to_string(solved.taps[i].y) + ")";
            taps.push_back(solved.taps[i]);
        }
        text += "\n";
    }
    std::fputs(text.c_str(), stderr);
}

// One level's line: the three players over the seeds. The line ends with a fault text when a play
// met one.
std::string PlayLevel(const LevelSolver::Level& level, const Options& options)
{
    const auto start = std::chrono::steady_clock::now();
    const int moves = InitialMoves(level.text);
    unsigned int solverWins = 0, greedyWins = 0, randomWins = 0;
    std::string used, fault;
    for (unsigned int seed = 1; seed <= options.seeds; ++seed)
    {
        const LevelSolver::SearchResult solved = LevelSolver::Search(level, seed, options.beam, options.budget);
        if (!solved.outcome.loaded)
        {
            fault = "the level does not load";
            break;
        }
        if (!solved.outcome.fault.empty() && fault.empty())
        {
            fault = "seed " + std::to_string(seed) + ": " + solved.outcome.fault;
        }
        solverWins += solved.outcome.won ? 1 : 0;
        if (options.trace)
        {
            Trace(level, seed, solved);
        }
        used += used.empty() ? "" : ",";
        used += solved.outcome.won ? std::to_string(moves - static_cast<int>(solved.outcome.movesLeft)) : "-";
        if (options.greedy)
        {
            greedyWins += LevelSolver::Search(level, seed, 1, options.budget).outcome.won ? 1 : 0;
        }
    }
    for (unsigned int seed = 1; seed <= options.randomSeeds && fault != "the level does not load"; ++seed)
    {
        const LevelSolver::Outcome random = LevelSolver::PlayRandom(level, 1000 + seed);
        randomWins += random.won ? 1 : 0;
        if (!random.fault.empty() && fault.empty())
        {
            fault = "random seed " + std::to_string(1000 + seed) + ": " + random.fault;
        }
        // A board that jams ends the level for a player who did nothing wrong: a fault of the level.
        if (random.stuck && fault.empty())
        {
            fault = "random seed " + std::to_string(1000 + seed) + ": the board got stuck";
        }
    }
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream line;
    line << level.number << '\t' << ModeName(level.text) << '\t' << moves << '\t' << solverWins << '\t' << options.seeds
         << '\t' << greedyWins << '\t' << (options.greedy ? options.seeds : 0) << '\t' << randomWins << '\t'
         << options.randomSeeds << '\t' << used << '\t' << ms;
    if (!fault.empty())
    {
        line << "\tFAULT " << fault;
    }
    return line.str();
}

bool ParseLevels(const std::string& text, std::set<int>& levels)
{
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ','))
    {
        const size_t dash = part.find('-');
        const int first = std::atoi(part.c_str());
        const int last = dash == std::string::npos ? first : std::atoi(part.c_str() + dash + 1);
        if (first < 1 || last < first)
        {
            return false;
        }
        for (int level = first; level <= last; ++level)
        {
            levels.insert(level);
        }
    }
    return !levels.empty();
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        auto number = [&](int low) { return std::max(low, std::atoi(argv[++i])); };
        if (argument == "--seeds" && hasValue) options.seeds = static_cast<unsigned int>(number(1));
        else if (argument == "--random-seeds" && hasValue) options.randomSeeds = static_cast<unsigned int>(number(0));
        else if (argument == "--beam" && hasValue) options.beam = number(1);
        else if (argument == "--budget" && hasValue) options.budget = number(1);
        else if (argument == "--need" && hasValue) options.need = static_cast<unsigned int>(number(0));
        else if (argument == "--jobs" && hasValue) options.jobs = std::min(kMaxJobs, number(1));
        else if (argument == "--table" && hasValue) options.table = argv[++i];
        else if (argument == "--levels" && hasValue)
        {
            if (!ParseLevels(argv[++i], options.levels))
            {
                return false;
            }
        }
        else if (argument == "--no-greedy") options.greedy = false;
        else if (argument == "--trace") options.trace = true;
        else if (!argument.empty() && argument[0] == '-') return false;
        else options.folders.push_back(argument);
    }
    return !options.folders.empty();
}

// A running level: its child process and the pipe it writes its line to.
struct Job
{
    pid_t pid = -1;
    int fd = -1;
    size_t index = 0;
};

// The lines of all levels, in the levels' order; a level whose process failed gets a fault line.
std::vector<std::string> PlayAll(const std::vector<LevelSolver::Level>& levels, const Options& options)
{
    std::vector<std::string> lines(levels.size());
    std::map<pid_t, Job> running;
    size_t next = 0;
    auto finishOne = [&]() {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        auto found = running.find(pid);
        if (found == running.end())
        {
            return false;
        }
        const Job job = found->second;
        running.erase(found);
        std::string text = LevelSolver::ReadAll(job.fd);
        close(job.fd);
        while (!text.empty() && text.back() == '\n')
        {
            text.pop_back();
        }
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty();
        lines[job.index] = clean ? text
                                 : std::to_string(levels[job.index].number) + "\t?\t0\t0\t" + std::to_string(options.seeds) +
                                       "\t0\t0\t0\t0\t-\t0\tFAULT the play process ended abnormally";
        return true;
    };
    while (next < levels.size() || !running.empty())
    {
        if (next < levels.size() && static_cast<int>(running.size()) < options.jobs)
        {
            int fds[2];
            if (pipe(fds) != 0)
            {
                ZV_LOG_ERROR("levelsolve", "no pipe: %s", std::strerror(errno));
                break;
            }
            std::fflush(stdout);
            const pid_t pid = fork();
            if (pid == 0)
            {
                close(fds[0]);
                const bool wrote = LevelSolver::WriteAll(fds[1], PlayLevel(levels[next], options) + "\n");
                close(fds[1]);
                _exit(wrote ? 0 : 1);
            }
            close(fds[1]);
            if (pid < 0)
            {
                close(fds[0]);
                ZV_LOG_ERROR("levelsolve", "no process: %s", std::strerror(errno));
                break;
            }
            running[pid] = Job{pid, fds[0], next};
            ++next;
            continue;
        }
        if (!finishOne())
        {
            break;
        }
    }
    while (!running.empty() && finishOne())
    {
    }
    return lines;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::printf("usage: levelsolve [--seeds N] [--random-seeds N] [--beam W] [--budget PLAYS] [--need K] "
                    "[--jobs J] [--levels 1,5,10-20] [--no-greedy] [--table FILE] <level folder>...\n");
        return 2;
    }
    std::vector<LevelSolver::Level> levels;
    for (const std::string& folder : options.folders)
    {
        std::error_code error;
        for (const auto& [number, path] : LevelFiles::List(folder, error))
        {
            if (!options.levels.empty() && options.levels.count(number) == 0)
            {
                continue;
            }
            LevelSolver::Level level;
            level.number = number;
            level.name = path.filename().string();
            if (!LevelFiles::ReadText(path.string(), level.text))
            {
                ZV_LOG_ERROR("levelsolve", "%s: missing or empty", path.string().c_str());
                return 1;
            }
            levels.push_back(std::move(level));
        }
        if (error)
        {
            ZV_LOG_ERROR("levelsolve", "%s: no level files", folder.c_str());
            return 1;
        }
    }
    if (levels.empty())
    {
        ZV_LOG_ERROR("levelsolve", "no level files");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> lines = PlayAll(levels, options);
    const double seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count() / 1000.0;

    int failed = 0;
    std::string table = "level\tmode\tmoves\tsolver_wins\tseeds\tgreedy_wins\tgreedy_seeds\trandom_wins\trandom_seeds\tmoves_"
                        "used\tms\n";
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, '\t'))
        {
            fields.push_back(field);
        }
        const unsigned int wins = fields.size() > 3 ? static_cast<unsigned int>(std::atoi(fields[3].c_str())) : 0;
        const bool fault = line.find("\tFAULT ") != std::string::npos || line.empty();
        const bool proven = wins >= options.need && !fault;
        std::printf("%s %s\n", proven ? "ok    " : "FAILED", line.c_str());
        failed += proven ? 0 : 1;
        table += line + "\n";
    }
    std::printf("%zu levels, %d not proven winnable (a win with %u of %u seeds), %.1f s\n", levels.size(), failed,
                options.need, options.seeds, seconds);
    if (!options.table.empty())
    {
        FILE* file = std::fopen(options.table.c_str(), "w");
        const bool written = file != nullptr && std::fwrite(table.data(), 1, table.size(), file) == table.size();
        if (file == nullptr || std::fclose(file) != 0 || !written)
        {
            ZV_LOG_ERROR("levelsolve", "%s: cannot write the table", options.table.c_str());
            return 1;
        }
    }
    return failed == 0 ? 0 : 1;
}
