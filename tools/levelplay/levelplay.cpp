// Plays every NNN.json level of each folder given with seeded random taps on the rules engine
// alone, and reports for each level and seed how the play ended. A play must populate every room
// it reaches without a stuck board and reach the level's end (won, or lost by moves or at a door);
// the exit status is 1 when a play does not.
//
//     levelplay [--seeds N] res/level-data

#include "LevelFiles.h"
#include "LevelPlayer.h"
#include "StrategyHost.h"

#include "core/Log.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
// More taps than any level's moves and prizes allow: a play still going after them never ends.
constexpr int kMaxTaps = 500;

const char* DescribeResult(int result)
{
    switch (result)
    {
    case Game::Messages::END_CHECK_WON: return "won";
    case Game::Messages::END_CHECK_OUT_OF_MOVES: return "lost, out of moves";
    case Game::Messages::END_CHECK_OUT_OF_MOVES_CLOSE: return "lost, out of moves close to the objective";
    case Game::Messages::END_CHECK_OUT_OF_MOVES_CLOSE_TO_SCORE: return "lost, out of moves close to the score";
    case Game::Messages::END_CHECK_DOOR_SHORT_OF_OBJECTS: return "lost, a door reached short of objects";
    case Game::Messages::END_CHECK_NO_MORE_COMBINATIONS: return "STUCK, no more combinations";
    default: return "no end";
    }
}

// One play of a level with a seed; false when it did not end as a play must.
bool PlayLevel(const std::string& text, const std::string& name, int number, unsigned int seed)
{
    StrategyHost host;
    if (!host.Load(text, name))
    {
        std::printf("%s seed %u: FAILED, the level does not load\n", name.c_str(), seed);
        return false;
    }
    std::mt19937 taps(seed);
    LevelPlayer& player = host.Player();
    player.SetSeed(seed);
    if (!player.StartLevel(number))
    {
        std::printf("%s seed %u: FAILED, the level has no begin room\n", name.c_str(), seed);
        return false;
    }
    bool stuck = false;
    while (!player.IsOver() && player.GetFault().empty() && player.GetTaps() < kMaxTaps)
    {
        const std::vector<Pair> cells = player.GroupCells();
        if (cells.empty())
        {
            stuck = true;
            break;
        }
        player.Tap(cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(taps)]);
    }
    const SGameState& state = host.Strategy().GetGameState();
    const int result = player.GetResult();
    const bool ended = player.IsOver() && result != Game::Messages::END_CHECK_NO_MORE_COMBINATIONS;
    const bool good = ended && !stuck && player.GetFault().empty();
    std::string outcome = stuck ? "STUCK, no group and no verdict" : DescribeResult(player.IsOver() ? result : Game::kNone);
    if (!player.GetFault().empty())
    {
        outcome = "FAILED, " + player.GetFault();
    }
    std::printf("%s seed %u: %s after %d taps (rooms %zu, score %d, collected %d, moves left %u)\n", name.c_str(), seed,
                outcome.c_str(), player.GetTaps(), player.GetVisitedRooms().size(), state.score, state.collected,
                state.movesLeft);
    return good;
}

// The plays of every level of a folder; the number of plays that failed.
int PlayFolder(const std::filesystem::path& folder, unsigned int seeds)
{
    std::error_code error;
    const std::vector<std::pair<int, std::filesystem::path>> levels = LevelFiles::List(folder, error);
    if (error || levels.empty())
    {
        ZV_LOG_ERROR("levelplay", "%s: no level files", folder.string().c_str());
        return 1;
    }
    int failed = 0;
    for (const auto& [number, path] : levels)
    {
        std::string text;
        if (!LevelFiles::ReadText(path.string(), text))
        {
            ZV_LOG_ERROR("levelplay", "%s: missing or empty", path.string().c_str());
            ++failed;
            continue;
        }
        for (unsigned int seed = 1; seed <= seeds; ++seed)
        {
            failed += PlayLevel(text, path.filename().string(), number, seed) ? 0 : 1;
        }
    }
    return failed;
}
} // namespace

int main(int argc, char** argv)
{
    unsigned int seeds = 5;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--seeds" && i + 1 < argc)
        {
            seeds = static_cast<unsigned int>(std::max(1, std::atoi(argv[++i])));
        }
        else
        {
            folders.push_back(argument);
        }
    }
    if (folders.empty())
    {
        std::printf("usage: levelplay [--seeds N] <level folder>...\n");
        return 2;
    }
    int failed = 0;
    for (const std::string& folder : folders)
    {
        failed += PlayFolder(folder, seeds);
    }
    return failed == 0 ? 0 : 1;
}
