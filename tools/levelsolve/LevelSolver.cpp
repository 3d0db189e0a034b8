#include "LevelSolver.h"

#include "LevelPlayer.h"
#include "StrategyHost.h"

#include "core/CRand.h"
#include "datamodel/DataModelManager.h"
#include "entities/blockers/BlockerBase.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"
#include "messagesdefinitions/LevelFlowMessages.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <random>
#include <unordered_set>
#include <utility>

namespace LevelSolver
{
namespace
{
using Game::DataModel::DataModelManager;

// More taps than any level's moves and prizes allow: a play still going after them never ends.
constexpr int kMaxTaps = 300;

// Blockers a removal can take away; the edges and the rocks that never break are no progress.
bool IsClearable(int blocker)
{
    return blocker != BLOCKER_NONE && blocker != BLOCKER_EDGE_CLOSED && blocker != BLOCKER_EDGE_OPEN &&
           blocker != BLOCKER_BIG_ROCK_UNDESTROYABLE && blocker != BLOCKER_RESCUE_OBJECT &&
           blocker != BLOCKER_DOOR_ACTIVATOR && blocker != BLOCKER_LAVA;
}

// A cell beside the one given belongs to a tappable group.
bool InGroupBeside(const StrategyGrids& grids, int x, int y)
{
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps)
    {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (Game::IsPosInsideBoard(nx, ny) && grids.cellData[nx][ny].patternId != -1)
        {
            return true;
        }
    }
    return false;
}

// The layers a cell's ground puts between the water or a digging player and what lies beyond it;
// kSolid for ground that never goes.
constexpr int kSolid = 1000;
int Cover(int blocker)
{
    switch (blocker)
    {
    case BLOCKER_NONE:
    case BLOCKER_EDGE_OPEN:
    case BLOCKER_RESCUE_OBJECT:
    case BLOCKER_DOOR_ACTIVATOR:
        return 0;
    case BLOCKER_EARTH:
        return 1;
    case BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED:
    case BLOCKER_MULTICLEAR_ROCK_CRACKED:
    case BLOCKER_LAVA:
    case BLOCKER_LAVA_SOLID:
    case BLOCKER_COIN_HARDNESS_1:
    case BLOCKER_COIN_HARDNESS_2:
        return 2;
    case BLOCKER_BIG_ROCK_UNDESTROYABLE:
    case BLOCKER_EDGE_CLOSED:
        return kSolid;
    default:
        return 3;
    }
}

// The cells of a tappable group.
std::vector<Pair> GroupedCells(const StrategyGrids& grids)
{
    std::vector<Pair> grouped;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (grids.cellData[x][y].patternId != -1)
            {
                grouped.push_back(Pair{x, y});
            }
        }
    }
    return grouped;
}

// How close a covered cell is to being dug: its item in a group goes with the next tap of it; one
// that is not comes closer as a group forms beside it (the nearer, the better) and as items of its
// colour gather beside it. Never below nothing, so that a goal that appears (a toy a box sends out)
// is a goal come closer, not one moved away.
double Closeness(const StrategyGrids& grids, const std::vector<Pair>& grouped, int x, int y)
{
    const ECellData& item = grids.cellData[x][y];
    if (item.patternId != -1)
    {
        return 300.0;
    }
    int nearest = 4;
    for (const Pair& cell : grouped)
    {
        nearest = std::min(nearest, std::abs(cell.x - x) + std::abs(cell.y - y));
    }
    double closeness = 200.0 - 40.0 * nearest;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps)
    {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (Game::IsPosInsideBoard(nx, ny) && item.colour != Game::DataModel::DIAMOND_NONE &&
            grids.cellData[nx][ny].colour == item.colour)
        {
            closeness += 50.0;
        }
    }
    return std::max(20.0, closeness);
}

// The cheapest costs over the board from the cells given (cost 0, or the seed's own), where
// entering a cell costs a step and the layers of its ground; ground that never goes is no way.
struct Costs
{
    static constexpr int kFar = 1 << 20;
    int at[Game::kBoardSize][Game::kBoardSize];
};

void Spread(const StrategyGrids& grids, Costs& costs)
{
    bool done[Game::kBoardSize][Game::kBoardSize] = {};
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (;;)
    {
        int bx = -1;
        int by = -1;
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                if (!done[x][y] && costs.at[x][y] < Costs::kFar && (bx < 0 || costs.at[x][y] < costs.at[bx][by]))
                {
                    bx = x;
                    by = y;
                }
            }
        }
        if (bx < 0)
        {
            return;
        }
        done[bx][by] = true;
        for (const auto& step : steps)
        {
            const int nx = bx + step[0];
            const int ny = by + step[1];
            if (!Game::IsPosInsideBoard(nx, ny) || done[nx][ny])
            {
                continue;
            }
            const int layers = Cover(grids.cellStaticData[nx][ny].blockerType);
            if (layers < kSolid)
            {
                costs.at[nx][ny] = std::min(costs.at[nx][ny], costs.at[bx][by] + 1 + layers);
            }
        }
    }
}

// Where the water still has to go: the places it must reach (rescue objects and door activators
// not yet reached, the exits of the room), the cheapest way there from the flooded cells (before
// any cell is flooded, from the gate it comes in by), and how close the next covered cell on that
// way is to being dug.
struct WaterWay
{
    double distance = 0.0; // the sum of the cheapest ways' costs
    double closeness = 0.0; // per place, the best closeness of a covered cell that starts its way
};

WaterWay WaterDistance(GameBoardStrategyComponentLogic& strategy, const Game::DataModel::LevelDefinition& level,
                       const std::vector<Pair>& grouped)
{
    const WaterManager& water = strategy.GetWaterManager();
    const StrategyGrids& grids = strategy.GetGrids();
    std::vector<Pair> targets;
    std::vector<Pair> entries;
    Costs from;
    bool anyFlooded = false;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellStaticData& ground = grids.cellStaticData[x][y];
            from.at[x][y] = Costs::kFar;
            if (water.IsFlooded(x, y))
            {
                from.at[x][y] = 0;
                anyFlooded = true;
            }
            else if ((ground.blockerType == BLOCKER_RESCUE_OBJECT || ground.blockerType == BLOCKER_DOOR_ACTIVATOR) &&
                     ground.counted == 0)
            {
                targets.push_back(Pair{x, y});
            }
        }
    }
    const Game::Messages::SetupGameRules& rules = strategy.GetRules();
    int index = 0;
    if (level.ExistRoom(rules.roomRow, rules.roomColumn, &index))
    {
        const Game::DataModel::RoomParameters& room = level.GetConstRoomParameters(index);
        for (int i = 0; i < room.GetDoorCount(); ++i)
        {
            const int door = room.GetDoorParametersIndex(i);
            if (door < 0 || door >= level.GetDoorCount())
            {
                continue;
            }
            const Game::DataModel::DoorParameters& parameters = level.GetRoomDoorParameters(door);
            const int side = parameters.GetLocalization(room.mRow, room.mColumn);
            const Pair cell{parameters.GetColumn(room.mRow, room.mColumn), parameters.GetRow(room.mRow, room.mColumn)};
            if (side == Game::DataModel::GATE_NONE || !Game::IsPosInsideBoard(cell))
            {
                continue;
            }
            if (side == rules.entrySide || (side == Game::DataModel::GATE_TOP && rules.roomRow == 0))
            {
                entries.push_back(cell);
            }
            else if (!water.IsFlooded(cell.x, cell.y))
            {
                targets.push_back(cell);
            }
        }
    }
    WaterWay way;
    if (targets.empty())
    {
        return way;
    }
    std::vector<Pair> seeds;
    for (const Pair& cell : entries)
    {
        const int layers = Cover(grids.cellStaticData[cell.x][cell.y].blockerType);
        if (!anyFlooded && layers < kSolid)
        {
            from.at[cell.x][cell.y] = std::min(from.at[cell.x][cell.y], layers);
            seeds.push_back(cell);
        }
    }
    Spread(grids, from);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Pair& target : targets)
    {
        const int best = from.at[target.x][target.y];
        // A place the water cannot reach yet counts as the far side of the board, dug all the way.
        way.distance += std::min(best, 4 * Game::kBoardSize);
        if (best >= Costs::kFar || best == 0)
        {
            continue;
        }
        // The cost from each cell on to the place, to find the cells a cheapest way passes.
        Costs to;
        for (auto& column : to.at)
        {
            std::fill(std::begin(column), std::end(column), Costs::kFar);
        }
        to.at[target.x][target.y] = 0;
        Spread(grids, to);
        double closest = 0.0;
        for (int x = 0; x < Game::kBoardSize; ++x)
        {
            for (int y = 0; y < Game::kBoardSize; ++y)
            {
                const int layers = Cover(grids.cellStaticData[x][y].blockerType);
                if (layers == 0 || layers >= kSolid || from.at[x][y] >= Costs::kFar || to.at[x][y] >= Costs::kFar)
                {
                    continue;
                }
                // `to` counts the layers of the cell it starts from and not those of the place;
                // `from` the other way round.
                const int through = from.at[x][y] + to.at[x][y] - layers - 1 +
                                    1 + Cover(grids.cellStaticData[target.x][target.y].blockerType);
                if (through != best)
                {
                    continue;
                }
                bool starts = std::find(seeds.begin(), seeds.end(), Pair{x, y}) != seeds.end();
                for (const auto& step : steps)
                {
                    const int nx = x + step[0];
                    const int ny = y + step[1];
                    starts = starts || (Game::IsPosInsideBoard(nx, ny) && from.at[nx][ny] + 1 + layers == from.at[x][y] &&
                                        Cover(grids.cellStaticData[nx][ny].blockerType) == 0);
                }
                if (starts)
                {
                    closest = std::max(closest, Closeness(grids, grouped, x, y));
                }
            }
        }
        way.closeness += closest;
    }
    return way;
}

// How close the buried treasures and toys are to being dug out: see Closeness; besides, the
// blockers above one keep new items from falling onto it, and clearing them brings it closer.
double BuriedGoals(const StrategyGrids& grids, const std::vector<Pair>& grouped)
{
    double value = 0.0;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            const ECellStaticData& ground = grids.cellStaticData[x][y];
            if (ground.treasure == Game::kNone && ground.hasCollectable == 0)
            {
                continue;
            }
            double closeness = Closeness(grids, grouped, x, y);
            if (grids.cellData[x][y].patternId == -1)
            {
                for (int above = y - 1; above >= 0; --above)
                {
                    const int blocker = grids.cellStaticData[x][above].blockerType;
                    if (blocker != BLOCKER_EARTH)
                    {
                        closeness -= 40.0 * std::min(Cover(blocker), 3);
                    }
                }
            }
            value += std::max(20.0, closeness);
        }
    }
    return value;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

// How far a play that goes on has come: the objects of the mode first, then the score toward the
// one-star target, the rooms passed, the water's reach and the ground still to clear.
double Progress(StrategyHost& host, const Outcome& outcome)
{
    const DataModelManager* manager = DataModelManager::Get();
    const Game::DataModel::LevelDefinition& level = manager->GetLevelDefinition();
    const int mode = level.mGameMode.mType;
    const double required = std::max(1, level.mGameMode.mObjectRequirement);
    const double target = std::max(1, level.mStarLevelDefinition.mOneStarScore);
    GameBoardStrategyComponentLogic& strategy = host.Strategy();
    const SGameState& state = strategy.GetGameState();

    double value = 0.0;
    if (mode == Game::DataModel::GAMEMODE_SCORE)
    {
        value += 10000.0 * std::min(1.0, state.score / target);
    }
    else
    {
        value += 10000.0 * std::min(1.0, state.collected / required);
        const double withBonus = state.score + 2000.0 * state.movesLeft;
        value += 1000.0 * std::min(1.0, withBonus / target);
    }
    value += 3000.0 * (outcome.rooms - 1);
    value += 400.0 * state.doorActivatorsFlooded;
    const WaterManager& water = strategy.GetWaterManager();
    const StrategyGrids& grids = strategy.GetGrids();
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            // Water that reaches deeper rows comes closer to the exits and the door activators.
            if (water.IsFlooded(x, y))
            {
                value += 4.0 + y;
            }
            if (IsClearable(grids.cellStaticData[x][y].blockerType))
            {
                value -= 12.0;
            }
            // A tappable group beside coin ground hits it: a sparse reward the look-ahead would
            // not see coming.
            const ECellStaticData& ground = grids.cellStaticData[x][y];
            const bool coin = ground.blockerType >= BLOCKER_COIN_HARDNESS_1 && ground.blockerType <= BLOCKER_COIN_HARDNESS_5;
            if (coin && InGroupBeside(grids, x, y))
            {
                value += 200.0;
            }
            // Totems come closer to their gates as they sink, faster when the cell below is in a group.
            if (mode == Game::DataModel::GAMEMODE_TOTEM && grids.cellData[x][y].colour == Game::DataModel::DIAMOND_GOLD_TOTEM &&
                y + 1 < Game::kBoardSize && grids.cellData[x][y + 1].patternId != -1)
            {
                value += 300.0;
            }
            // Totems come closer to their gates as they sink.
            if (mode == Game::DataModel::GAMEMODE_TOTEM && grids.cellData[x][y].colour == Game::DataModel::DIAMOND_TOTEM)
            {
                value += 300.0 * y;
            }
        }
    }
    const std::vector<Pair> grouped = GroupedCells(grids);
    value += BuriedGoals(grids, grouped);
    const WaterWay way = WaterDistance(strategy, level, grouped);
    value -= 25.0 * way.distance;
    value += 0.5 * way.closeness;
    return value;
}

std::uint64_t StateKey(StrategyHost& host, const Outcome& outcome)
{
    GameBoardStrategyComponentLogic& strategy = host.Strategy();
    const StrategyGrids& grids = strategy.GetGrids();
    const SGameState& state = strategy.GetGameState();
    std::uint64_t hash = 1469598103934665603ull;
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            hash = Mix(hash, static_cast<std::uint64_t>(grids.cellData[x][y].colour) * 64u +
                                 static_cast<std::uint64_t>(grids.cellData[x][y].powerUp & 31));
            hash = Mix(hash, static_cast<std::uint64_t>(grids.cellStaticData[x][y].blockerType));
        }
    }
    hash = Mix(hash, static_cast<std::uint64_t>(state.score));
    hash = Mix(hash, static_cast<std::uint64_t>(state.collected));
    hash = Mix(hash, state.movesLeft);
    hash = Mix(hash, static_cast<std::uint64_t>(outcome.rooms));
    return hash;
}

// The outcome of the play the host holds now.
void Read(StrategyHost& host, Outcome& outcome)
{
    LevelPlayer& player = host.Player();
    const SGameState& state = host.Strategy().GetGameState();
    outcome.result = player.GetResult();
    outcome.over = player.IsOver() || !player.GetFault().empty();
    outcome.won = player.IsOver() && outcome.result == Game::Messages::END_CHECK_WON;
    outcome.taps = player.GetTaps();
    outcome.rooms = static_cast<int>(player.GetVisitedRooms().size());
    outcome.score = state.score;
    outcome.collected = state.collected;
    outcome.movesLeft = state.movesLeft;
    outcome.fault = player.GetFault();
    outcome.groups = outcome.over ? std::vector<Pair>() : player.GroupCells();
    outcome.stuck = outcome.result == Game::Messages::END_CHECK_NO_MORE_COMBINATIONS ||
                    (!outcome.over && outcome.groups.empty());
    if (!outcome.over && outcome.groups.empty())
    {
        outcome.over = true;
    }
    outcome.value = Progress(host, outcome);
    if (outcome.won)
    {
        outcome.value = 1e9 + 1000.0 * state.movesLeft;
    }
    else if (outcome.over)
    {
        outcome.value -= 1e9;
    }
    outcome.key = StateKey(host, outcome);
    const StrategyGrids& grids = host.Strategy().GetGrids();
    for (int x = 0; x < Game::kBoardSize; ++x)
    {
        for (int y = 0; y < Game::kBoardSize; ++y)
        {
            if (grids.cellData[x][y].colour == Game::DataModel::DIAMOND_TOTEM)
            {
                outcome.totems.push_back(Pair{x, y});
            }
        }
    }
}

// A host with the level started and the seed's draws in place; false when the level does not load.
bool Start(StrategyHost& host, const Level& level, unsigned int seed)
{
    // Draws made while the level loads (colour locks, mystery-egg prizes) come from the seed too.
    CRand::Seed(seed);
    if (!host.Load(level.text, level.name))
    {
        return false;
    }
    host.Player().SetSeed(seed);
    return host.Player().StartLevel(level.number);
}
} // namespace

namespace
{
// The play of a sequence in this process. From the tap at index `known` on, the draws restart from
// `guess` instead of going on with the seed's (a guess of the refills that follow).
Outcome ReplayHere(const Level& level, unsigned int seed, const std::vector<Pair>& taps,
                   size_t known = static_cast<size_t>(-1), unsigned int guess = 0)
{
    Outcome outcome;
    StrategyHost host;
    if (!Start(host, level, seed))
    {
        outcome.over = true;
        outcome.fault = "the level does not load";
        return outcome;
    }
    outcome.loaded = true;
    LevelPlayer& player = host.Player();
    for (size_t i = 0; i < taps.size(); ++i)
    {
        if (player.IsOver() || !player.GetFault().empty())
        {
            break;
        }
        if (i == known)
        {
            CRand::Seed(guess);
            player.SetSeed(guess);
        }
        player.Tap(taps[i]);
    }
    Read(host, outcome);
    return outcome;
}

// A search's result through a pipe: the fixed fields, then the cell lists and the fault text.
struct Fixed
{
    bool loaded, over, won, stuck;
    int result, taps, rooms, score, collected;
    unsigned int movesLeft;
    double value;
    std::uint64_t key;
    int plays;
    std::uint32_t groups, totems, path, fault;
};

void Put(std::string& bytes, const void* data, size_t size)
{
    if (size != 0)
    {
        bytes.append(static_cast<const char*>(data), size);
    }
}

// The cells of a list from the bytes at; the list has its size already.
void Take(std::vector<Pair>& cells, const char*& at)
{
    if (!cells.empty())
    {
        std::memcpy(cells.data(), at, cells.size() * sizeof(Pair));
        at += cells.size() * sizeof(Pair);
    }
}

std::string Pack(const SearchResult& r)
{
    const Outcome& o = r.outcome;
    const Fixed fixed{o.loaded, o.over, o.won, o.stuck, o.result, o.taps, o.rooms, o.score, o.collected, o.movesLeft, o.value, o.key,
                      r.plays, static_cast<std::uint32_t>(o.groups.size()), static_cast<std::uint32_t>(o.totems.size()),
                      static_cast<std::uint32_t>(r.taps.size()), static_cast<std::uint32_t>(o.fault.size())};
    std::string bytes;
    Put(bytes, &fixed, sizeof fixed);
    Put(bytes, o.groups.data(), o.groups.size() * sizeof(Pair));
    Put(bytes, o.totems.data(), o.totems.size() * sizeof(Pair));
    Put(bytes, r.taps.data(), r.taps.size() * sizeof(Pair));
    Put(bytes, o.fault.data(), o.fault.size());
    return bytes;
}

bool Unpack(const std::string& bytes, SearchResult& r)
{
    Fixed fixed{};
    if (bytes.size() < sizeof fixed)
    {
        return false;
    }
    std::memcpy(&fixed, bytes.data(), sizeof fixed);
    const size_t cells = static_cast<size_t>(fixed.groups) + fixed.totems + fixed.path;
    if (bytes.size() != sizeof fixed + cells * sizeof(Pair) + fixed.fault)
    {
        return false;
    }
    Outcome& o = r.outcome;
    o.loaded = fixed.loaded;
    o.over = fixed.over;
    o.won = fixed.won;
    o.stuck = fixed.stuck;
    o.result = fixed.result;
    o.taps = fixed.taps;
    o.rooms = fixed.rooms;
    o.score = fixed.score;
    o.collected = fixed.collected;
    o.movesLeft = fixed.movesLeft;
    o.value = fixed.value;
    o.key = fixed.key;
    r.plays = fixed.plays;
    const char* at = bytes.data() + sizeof fixed;
    o.groups.resize(fixed.groups);
    Take(o.groups, at);
    o.totems.resize(fixed.totems);
    Take(o.totems, at);
    r.taps.resize(fixed.path);
    Take(r.taps, at);
    o.fault.assign(at, fixed.fault);
    return true;
}

// Runs a search or a play in a child process, so that nothing it leaves behind in the process (the
// process-wide managers, the generator's state) reaches the next one: a search gives the same
// result whatever ran before it. Inside one search the plays follow each
// other in a fixed order, so the search repeats as well.
template <typename Play> SearchResult Isolated(Play play)
{
    int fds[2];
    if (pipe(fds) != 0)
    {
        return play();
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return play();
    }
    if (pid == 0)
    {
        close(fds[0]);
        _exit(WriteAll(fds[1], Pack(play())) ? 0 : 1);
    }
    close(fds[1]);
    const std::string bytes = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    SearchResult result;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Unpack(bytes, result))
    {
        result = SearchResult();
        result.outcome.over = true;
        result.outcome.fault = "the play's process ended abnormally";
    }
    return result;
}
} // namespace

namespace
{
Outcome PlayRandomHere(const Level& level, unsigned int seed)
{
    Outcome outcome;    StrategyHost host;
    if (!Start(host, level, seed))
    {
        outcome.over = true;
        outcome.fault = "the level does not load";
        return outcome;
    }
    outcome.loaded = true;
    std::mt19937 taps(seed);
    LevelPlayer& player = host.Player();
    while (!player.IsOver() && player.GetFault().empty() && player.GetTaps() < kMaxTaps)
    {
        const std::vector<Pair> cells = player.GroupCells();
        if (cells.empty())
        {
            break;
        }
        player.Tap(cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(taps)]);
    }
    Read(host, outcome);
    return outcome;
}
} // namespace

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
        {
            continue;
        }
        if (wrote <= 0)
        {
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0)
        {
            text.append(buffer, static_cast<size_t>(got));
        }
        else if (got == 0 || errno != EINTR)
        {
            break;
        }
    }
    return text;
}

Outcome Replay(const Level& level, unsigned int seed, const std::vector<Pair>& taps)
{
    return ReplayHere(level, seed, taps);
}

namespace
{
SearchResult SearchHere(const Level& level, unsigned int seed, int width, int budget)
{
    struct Node
    {
        std::vector<Pair> taps;
        Outcome outcome;
    };
    SearchResult best;
    best.outcome = Replay(level, seed, {});
    best.plays = 1;
    if (!best.outcome.loaded || best.outcome.over)
    {
        return best;
    }
    std::vector<Node> beam{Node{{}, best.outcome}};
    std::unordered_set<std::uint64_t> seen{best.outcome.key};
    for (int depth = 0; depth < kMaxTaps && !beam.empty() && best.plays < budget; ++depth)
    {
        std::vector<Node> next;
        for (const Node& node : beam)
        {
            for (const Pair& group : node.outcome.groups)
            {
                if (best.plays >= budget)
                {
                    break;
                }
                Node child{node.taps, {}};
                child.taps.push_back(group);
                child.outcome = Replay(level, seed, child.taps);
                ++best.plays;
                if (child.outcome.value > best.outcome.value || best.taps.empty())
                {
                    best.outcome = child.outcome;
                    best.taps = child.taps;
                }
                if (child.outcome.won)
                {
                    return best;
                }
                // A tap the rules refused, or a state another sequence reached, adds nothing.
                if (child.outcome.taps != static_cast<int>(child.taps.size()) || !seen.insert(child.outcome.key).second)
                {
                    continue;
                }
                if (!child.outcome.over)
                {
                    next.push_back(std::move(child));
                }
            }
        }
        std::stable_sort(next.begin(), next.end(),
                         [](const Node& a, const Node& b) { return a.outcome.value > b.outcome.value; });
        if (static_cast<int>(next.size()) > width)
        {
            next.resize(static_cast<size_t>(width));
        }
        beam = std::move(next);
    }
    return best;
}

// The guess of the refills for the k-th sample before tap number `made`.
unsigned int GuessSeed(unsigned int seed, size_t made, int k)
{
    std::uint64_t hash = Mix(Mix(0x5EEDull, seed), made);
    hash = Mix(hash, static_cast<std::uint64_t>(k));
    return static_cast<unsigned int>(hash ^ (hash >> 32));
}

// Under one guess of the refills: for each group the best value a beam reaches from tapping it.
std::vector<double> ValueUnderGuess(const Level& level, unsigned int seed, const std::vector<Pair>& made,
                                    const std::vector<Pair>& groups, unsigned int guess, const FairOptions& options,
                                    int& plays)
{
    struct Node
    {
        std::vector<Pair> taps;
        Outcome outcome;
        size_t root;
    };
    std::vector<double> best(groups.size(), -1e18);
    std::vector<Node> beam;
    std::unordered_set<std::uint64_t> seen;
    for (size_t i = 0; i < groups.size(); ++i)
    {
        Node node{made, {}, i};
        node.taps.push_back(groups[i]);
        node.outcome = ReplayHere(level, seed, node.taps, made.size(), guess);
        ++plays;
        best[i] = node.outcome.value;
        if (!node.outcome.over && node.outcome.taps == static_cast<int>(node.taps.size()) &&
            seen.insert(node.outcome.key).second)
        {
            beam.push_back(std::move(node));
        }
    }
    for (int depth = 1; depth < options.depth && !beam.empty(); ++depth)
    {
        std::stable_sort(beam.begin(), beam.end(),
                         [](const Node& a, const Node& b) { return a.outcome.value > b.outcome.value; });
        if (static_cast<int>(beam.size()) > options.width)
        {
            beam.resize(static_cast<size_t>(options.width));
        }
        std::vector<Node> next;
        for (const Node& node : beam)
        {
            for (const Pair& group : node.outcome.groups)
            {
                Node child{node.taps, {}, node.root};
                child.taps.push_back(group);
                child.outcome = ReplayHere(level, seed, child.taps, made.size(), guess);
                ++plays;
                best[child.root] = std::max(best[child.root], child.outcome.value);
                if (!child.outcome.over && child.outcome.taps == static_cast<int>(child.taps.size()) &&
                    seen.insert(child.outcome.key).second)
                {
                    next.push_back(std::move(child));
                }
            }
        }
        beam = std::move(next);
    }
    return best;
}

SearchResult PlayFairHere(const Level& level, unsigned int seed, const FairOptions& options)
{
    SearchResult result;
    result.outcome = ReplayHere(level, seed, {});
    result.plays = 1;
    while (result.outcome.loaded && !result.outcome.over && static_cast<int>(result.taps.size()) < kMaxTaps)
    {
        const std::vector<Pair> groups = result.outcome.groups;
        size_t pick = 0;
        if (groups.size() > 1)
        {
            // Past the budget one guess and no look beyond the tap itself.
            FairOptions look = options;
            if (result.plays >= options.budget)
            {
                look.samples = 1;
                look.depth = 1;
            }
            std::vector<double> total(groups.size(), 0.0);
            for (int k = 0; k < look.samples; ++k)
            {
                const std::vector<double> values = ValueUnderGuess(
                    level, seed, result.taps, groups, GuessSeed(seed, result.taps.size(), k), look, result.plays);
                for (size_t i = 0; i < groups.size(); ++i)
                {
                    total[i] += values[i];
                }
            }
            pick = static_cast<size_t>(std::max_element(total.begin(), total.end()) - total.begin());
        }
        result.taps.push_back(groups[pick]);
        result.outcome = ReplayHere(level, seed, result.taps);
        ++result.plays;
        if (result.outcome.taps != static_cast<int>(result.taps.size()))
        {
            // A group cell the rules refused: the play cannot go on the way it was seen.
            result.outcome.over = true;
            if (result.outcome.fault.empty())
            {
                result.outcome.fault = "a tap on a group was refused";
            }
        }
    }
    return result;
}
} // namespace

SearchResult PlayFair(const Level& level, unsigned int seed, const FairOptions& options)
{
    return Isolated([&]() { return PlayFairHere(level, seed, options); });
}

Outcome ReplayIsolated(const Level& level, unsigned int seed, const std::vector<Pair>& taps)
{
    return Isolated([&]() {
               SearchResult result;
               result.outcome = ReplayHere(level, seed, taps);
               return result;
           })
        .outcome;
}

SearchResult Search(const Level& level, unsigned int seed, int width, int budget)
{
    return Isolated([&]() { return SearchHere(level, seed, width, budget); });
}

Outcome PlayRandom(const Level& level, unsigned int seed)
{
    return Isolated([&]() {
               SearchResult result;
               result.outcome = PlayRandomHere(level, seed);
               return result;
           })
        .outcome;
}
} // namespace LevelSolver
