#include "LevelSolver.h"

#include "LevelPlayer.h"
#include "StrategyHost.h"

#include "core/CRand.h"
#include "datamodel/DataModelManager.h"
#include "entities/blockers/BlockerBase.h"
#include "entities/gameboard_strategy/component/GameBoardStrategyComponentLogic.h"
#include "messagesdefinitions/LevelFlowMessages.h"

#include <algorithm>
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
            // A tappable group over a buried treasure or toy digs it out, one beside coin ground
            // hits it: sparse rewards the one-move look-ahead would not see coming.
            const ECellStaticData& ground = grids.cellStaticData[x][y];
            const bool buried = ground.treasure != Game::kNone || ground.hasCollectable != 0;
            const bool coin = ground.blockerType >= BLOCKER_COIN_HARDNESS_1 && ground.blockerType <= BLOCKER_COIN_HARDNESS_5;
            if (buried && grids.cellData[x][y].patternId != -1)
            {
                value += 300.0;
            }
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

Outcome Replay(const Level& level, unsigned int seed, const std::vector<Pair>& taps)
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
    for (const Pair& tap : taps)
    {
        if (player.IsOver() || !player.GetFault().empty())
        {
            break;
        }
        player.Tap(tap);
    }
    Read(host, outcome);
    return outcome;
}

SearchResult Search(const Level& level, unsigned int seed, int width, int budget)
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

Outcome PlayRandom(const Level& level, unsigned int seed)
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
} // namespace LevelSolver
