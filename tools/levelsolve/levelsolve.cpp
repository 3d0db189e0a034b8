// Proves levels winnable and measures how hard they are. For every NNN.json level of the folders
// given, and each refill seed, three players play on the rules engine alone: the fair player (who
// does not see the refills to come; --player beam takes the beam search that does), a greedy
// player (the best-looking tap one move ahead) and a random player. The proof's seeds, from 101
// on, are held apart from the seeds the level generator tunes with (1 to 10; 1 to 20 for levels
// 1 to 10). A level is proven winnable when the player wins with at least --share of the seeds
// (--share-first for levels 1 to 10; --need K asks for K seeds instead), every win plays again
// tap for tap to the same score in a new process, no play wins with one tap, and the fair
// player's median win takes at least a third of the moves after level 10. Levels are played in
// parallel, one process each (the rules engine's managers are process-wide), at most --jobs at
// once.
//
//     levelsolve [--player fair|beam] [--first-seed S] [--seeds N] [--random-seeds N]
//                [--samples N] [--depth D] [--width W] [--beam W] [--budget PLAYS]
//                [--share F] [--share-first F] [--need K] [--jobs J] [--levels 1,5,10-20]
//                [--no-greedy] [--trace] [--table FILE] [--wins FILE] <level folder>...
//     levelsolve --replay WINS <level folder>...
//
// Each level gives one line, and --table writes them as a tab-separated table:
//     level mode moves solver_wins seeds greedy_wins greedy_seeds random_wins random_seeds moves_used ms
//     scores fewest_taps need [FAULT text]
// where moves_used lists, per seed, the taps the player's win took (- when it did not win), scores
// the wins' final scores with the end-of-level bonus (2000 a move left), fewest_taps the shortest
// win of any player and need the seeds the proof asks for. --wins writes every win (level, seed,
// final score, the taps as x,y), which --replay plays again, each in a new process. The exit
// status is 1 when a level is not proven winnable, a play meets a fault of the rules, or a random
// play jams the board (no group left, and no shuffle makes one).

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
// The refill seeds of the proof. The generator tunes the levels with seeds 1 to 20 at most
// (tools/levelgen); the proof plays seeds it never saw.
constexpr unsigned int kProofFirstSeed = 101;

struct Options
{
    unsigned int firstSeed = kProofFirstSeed;
    unsigned int seeds = 20;
    unsigned int randomSeeds = 20;
    bool fair = true;
    LevelSolver::FairOptions fairOptions;
    int beam = 6;
    int budget = 2500;
    unsigned int need = 0; // seeds to win; 0: the share of the seeds below
    double share = 0.6;
    double shareFirst = 0.95; // for the first levels, which everybody wins
    int firstLevels = 10;
    int jobs = 8;
    bool greedy = true;
    bool trace = false;
    std::set<int> levels;
    std::string table;
    std::string winsFile;
    std::string replayFile;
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

// The number of seeds of `seeds` a share asks for, rounded up.
unsigned int Needed(double share, unsigned int seeds)
{
    const double exact = share * seeds;
    unsigned int need = static_cast<unsigned int>(exact);
    return need + (static_cast<double>(need) < exact - 1e-9 ? 1u : 0u);
}

unsigned int NeedFor(int level, const Options& options)
{
    if (options.need > 0)
    {
        return options.need;
    }
    return Needed(level <= options.firstLevels ? options.shareFirst : options.share, options.seeds);
}

std::string Join(const std::vector<std::string>& parts, const char* between = ",")
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i != 0)
        {
            text.append(between);
        }
        text.append(parts[i]);
    }
    return text;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "w");
    const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return file != nullptr && std::fclose(file) == 0 && written;
}

// Every win of a wins file (level, seed, final score, then the taps as x,y; tab-separated) is played
// again, each in a new process: 0 when every one wins again with its score, 1 when one does not,
// 2 when the file cannot be read or names a level that is not there.
int ReplayWins(const std::vector<LevelSolver::Level>& levels, const std::string& path)
{
    std::string text;
    if (!LevelFiles::ReadText(path, text))
    {
        ZV_LOG_ERROR("levelsolve", "%s: no wins to replay", path.c_str());
        return 2;
    }
    std::map<int, const LevelSolver::Level*> byNumber;
    for (const LevelSolver::Level& level : levels)
    {
        byNumber[level.number] = &level;
    }
    std::stringstream lines(text);
    std::string line;
    int replayed = 0, failed = 0;
    while (std::getline(lines, line))
    {
        if (line.empty())
        {
            continue;
        }
        std::stringstream fields(line);
        std::string field;
        std::vector<std::string> parts;
        while (std::getline(fields, field, '\t'))
        {
            parts.push_back(field);
        }
        const auto found = parts.size() >= 3 ? byNumber.find(std::atoi(parts[0].c_str())) : byNumber.end();
        if (found == byNumber.end())
        {
            ZV_LOG_ERROR("levelsolve", "%s: a win of a level that is not there: %s", path.c_str(), line.c_str());
            return 2;
        }
        std::vector<Pair> taps;
        for (size_t i = 3; i < parts.size(); ++i)
        {
            const size_t comma = parts[i].find(',');
            if (comma == std::string::npos)
            {
                ZV_LOG_ERROR("levelsolve", "%s: not a tap: %s", path.c_str(), parts[i].c_str());
                return 2;
            }
            taps.push_back(Pair{std::atoi(parts[i].c_str()), std::atoi(parts[i].c_str() + comma + 1)});
        }
        const unsigned int seed = static_cast<unsigned int>(std::strtoul(parts[1].c_str(), nullptr, 10));
        const LevelSolver::Outcome outcome = LevelSolver::ReplayIsolated(*found->second, seed, taps);
        const int score = outcome.score + LevelSolver::kBonusPerMoveLeft * static_cast<int>(outcome.movesLeft);
        const bool same = outcome.won && outcome.taps == static_cast<int>(taps.size()) && score == std::atoi(parts[2].c_str());
        ++replayed;
        if (!same)
        {
            ++failed;
            std::printf("FAILED level %s seed %u: %s, score %d of %s\n", parts[0].c_str(), seed,
                        outcome.won ? "won" : "not won", score, parts[2].c_str());
        }
    }
    std::printf("%d wins replayed, %d did not win again\n", replayed, failed);
    return failed == 0 ? 0 : 1;
}

// One level's line: the three players over the seeds. The line ends with a fault text when a play
// met one, a win did not replay, or the level gives a win too cheaply.
std::string PlayLevel(const LevelSolver::Level& level, const Options& options, std::string& wins)
{
    const auto start = std::chrono::steady_clock::now();
    const int moves = InitialMoves(level.text);
    unsigned int solverWins = 0, greedyWins = 0, randomWins = 0;
    std::vector<std::string> used, scores;
    std::vector<int> winTaps;
    int fewest = 0; // the fewest taps any player's win took; 0 while none won
    std::string fault;
    auto note = [&](const std::string& text) {
        if (fault.empty())
        {
            fault = text;
        }
    };
    auto count = [&](const LevelSolver::Outcome& outcome) {
        if (outcome.won && (fewest == 0 || outcome.taps < fewest))
        {
            fewest = outcome.taps;
        }
    };
    for (unsigned int i = 0; i < options.seeds; ++i)
    {
        const unsigned int seed = options.firstSeed + i;
        const LevelSolver::SearchResult solved = options.fair ? LevelSolver::PlayFair(level, seed, options.fairOptions)
                                                              : LevelSolver::Search(level, seed, options.beam, options.budget);
        if (!solved.outcome.loaded)
        {
            fault = "the level does not load";
            break;
        }
        if (!solved.outcome.fault.empty())
        {
            note("seed " + std::to_string(seed) + ": " + solved.outcome.fault);
        }
        if (options.trace)
        {
            Trace(level, seed, solved);
        }
        const int score = solved.outcome.score + LevelSolver::kBonusPerMoveLeft * static_cast<int>(solved.outcome.movesLeft);
        bool kept = false;
        if (solved.outcome.won)
        {
            // A win counts only when its taps win again, to the same score, in a new process.
            const LevelSolver::Outcome again = LevelSolver::ReplayIsolated(level, seed, solved.taps);
            if (!again.won || again.score != solved.outcome.score || again.movesLeft != solved.outcome.movesLeft)
            {
                note("seed " + std::to_string(seed) + ": the win does not replay");
            }
            else
            {
                kept = true;
                ++solverWins;
                count(solved.outcome);
                winTaps.push_back(solved.outcome.taps);
                std::string line = std::to_string(level.number) + "\t" + std::to_string(seed) + "\t" + std::to_string(score);
                for (const Pair& tap : solved.taps)
                {
                    char cell[32];
                    std::snprintf(cell, sizeof cell, "\t%d,%d", tap.x, tap.y);
                    line.append(cell);
                }
                wins += line + "\n";
            }
        }
        // Moves used are the taps made: each takes one move, whatever moves the prizes added.
        used.push_back(kept ? std::to_string(solved.outcome.taps) : "-");
        scores.push_back(kept ? std::to_string(score) : "-");
        if (options.greedy)
        {
            const LevelSolver::Outcome greedy = LevelSolver::Search(level, seed, 1, options.budget).outcome;
            greedyWins += greedy.won ? 1 : 0;
            count(greedy);
        }
    }
    for (unsigned int seed = 1; seed <= options.randomSeeds && fault != "the level does not load"; ++seed)
    {
        const LevelSolver::Outcome random = LevelSolver::PlayRandom(level, 1000 + seed);
        randomWins += random.won ? 1 : 0;
        count(random);
        if (!random.fault.empty())
        {
            note("random seed " + std::to_string(1000 + seed) + ": " + random.fault);
        }
        // A board that jams ends the level for a player who did nothing wrong: a fault of the level.
        if (random.stuck)
        {
            note("random seed " + std::to_string(1000 + seed) + ": the board got stuck");
        }
    }
    // No jackpot: no win in one tap, and after the first levels the fair player's median win takes a
    // third of the moves at least.
    if (fewest == 1)
    {
        note("a jackpot: a play wins with one tap");
    }
    if (options.fair && !winTaps.empty() && level.number > options.firstLevels && moves > 0)
    {
        std::vector<int> sorted = winTaps;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        const double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
        if (3.0 * median < moves)
        {
            char text[128];
            std::snprintf(text, sizeof text, "a jackpot: the median win takes %.1f of %d moves", median, moves);
            note(text);
        }
    }
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream line;
    line << level.number << '\t' << ModeName(level.text) << '\t' << moves << '\t' << solverWins << '\t' << options.seeds
         << '\t' << greedyWins << '\t' << (options.greedy ? options.seeds : 0) << '\t' << randomWins << '\t'
         << options.randomSeeds << '\t' << Join(used) << '\t' << ms << '\t' << Join(scores) << '\t' << fewest << '\t'
         << NeedFor(level.number, options);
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
        auto share = [&]() { return std::clamp(std::atof(argv[++i]), 0.0, 1.0); };
        if (argument == "--seeds" && hasValue) options.seeds = static_cast<unsigned int>(number(1));
        else if (argument == "--first-seed" && hasValue) options.firstSeed = static_cast<unsigned int>(number(0));
        else if (argument == "--player" && hasValue)
        {
            const std::string player = argv[++i];
            if (player != "fair" && player != "beam")
            {
                return false;
            }
            options.fair = player == "fair";
        }
        else if (argument == "--samples" && hasValue) options.fairOptions.samples = number(1);
        else if (argument == "--depth" && hasValue) options.fairOptions.depth = number(1);
        else if (argument == "--width" && hasValue) options.fairOptions.width = number(1);
        else if (argument == "--share" && hasValue) options.share = share();
        else if (argument == "--share-first" && hasValue) options.shareFirst = share();
        else if (argument == "--wins" && hasValue) options.winsFile = argv[++i];
        else if (argument == "--replay" && hasValue) options.replayFile = argv[++i];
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
// Each level's recorded wins go to wins, in the levels' order as well.
std::vector<std::string> PlayAll(const std::vector<LevelSolver::Level>& levels, const Options& options,
                                 std::vector<std::string>& wins)
{
    std::vector<std::string> lines(levels.size());
    wins.assign(levels.size(), std::string());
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
        // The level's line, then its wins.
        const size_t end = text.find('\n');
        if (end != std::string::npos)
        {
            wins[job.index] = text.substr(end + 1);
            text.resize(end);
        }
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty();
        lines[job.index] = clean ? text
                                 : std::to_string(levels[job.index].number) + "\t?\t0\t0\t" + std::to_string(options.seeds) +
                                       "\t0\t0\t0\t0\t-\t0\t-\t0\t" + std::to_string(NeedFor(levels[job.index].number, options)) +
                                       "\tFAULT the play process ended abnormally";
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
                std::string won;
                const std::string line = PlayLevel(levels[next], options, won);
                const bool wrote = LevelSolver::WriteAll(fds[1], line + "\n" + won);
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
        std::printf("usage: levelsolve [--player fair|beam] [--first-seed S] [--seeds N] [--random-seeds N] [--samples N] "
                    "[--depth D] [--width W] [--beam W] [--budget PLAYS] [--share F] [--share-first F] [--need K] "
                    "[--jobs J] [--levels 1,5,10-20] [--no-greedy] [--trace] [--table FILE] [--wins FILE] <level folder>...\n"
                    "       levelsolve --replay WINS <level folder>...\n");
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
    if (!options.replayFile.empty())
    {
        return ReplayWins(levels, options.replayFile);
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> wins;
    const std::vector<std::string> lines = PlayAll(levels, options, wins);
    const double seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count() / 1000.0;

    int failed = 0;
    std::string table = "level\tmode\tmoves\tsolver_wins\tseeds\tgreedy_wins\tgreedy_seeds\trandom_wins\trandom_seeds\tmoves_"
                        "used\tms\tscores\tfewest_taps\tneed\n";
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
        const unsigned int won = fields.size() > 3 ? static_cast<unsigned int>(std::atoi(fields[3].c_str())) : 0;
        const bool fault = line.find("\tFAULT ") != std::string::npos || line.empty();
        const unsigned int need = NeedFor(levels[i].number, options);
        const bool proven = won >= need && !fault;
        std::printf("%s %s\n", proven ? "ok    " : "FAILED", line.c_str());
        failed += proven ? 0 : 1;
        table += line + "\n";
    }
    if (options.need > 0)
    {
        std::printf("%zu levels, %d not proven winnable (a win with %u of %u seeds from seed %u), %.1f s\n", levels.size(),
                    failed, options.need, options.seeds, options.firstSeed, seconds);
    }
    else
    {
        std::printf("%zu levels, %d not proven winnable (a win with %.0f%% of %u seeds from seed %u, %.0f%% for levels 1 "
                    "to %d), %.1f s\n",
                    levels.size(), failed, 100 * options.share, options.seeds, options.firstSeed, 100 * options.shareFirst,
                    options.firstLevels, seconds);
    }
    if (!options.winsFile.empty() && !WriteFile(options.winsFile, Join(wins, "")))
    {
        ZV_LOG_ERROR("levelsolve", "%s: cannot write the wins", options.winsFile.c_str());
        return 1;
    }
    if (!options.table.empty())
    {
        if (!WriteFile(options.table, table))
        {
            ZV_LOG_ERROR("levelsolve", "%s: cannot write the table", options.table.c_str());
            return 1;
        }
    }
    return failed == 0 ? 0 : 1;
}
