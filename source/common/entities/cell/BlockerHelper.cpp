/*
 * Answers questions about a cell's blocker, creates blocker objects from their type and applies
 * hits to them. Most queries go to the object held by the cell, with a fixed answer when the cell
 * has none. A cell keeps both the object and its type, and ApplyNextBlockerType updates the two
 * together.
 */
#include "entities/cell/BlockerHelper.h"

#include "entities/blockers/Blockers.h"
#include "entities/gameboard_strategy/StrategyGrids.h"

namespace BlockerHelper
{
namespace
{
// Types 3, 11 and 12 share one name.
constexpr const char* kBlockerNames[BLOCKER_COUNT] = {
    "earth",
    "multiclear_rock",
    "multiclear_rock_cracked",
    "big_rock_undestroyable",
    "big_rock_pass_through",
    "big_rock_destroyable",
    "big_rock_destroyable_cracked",
    "door_activator",
    "rescue_object",
    "lava",
    "lava_solid",
    "big_rock_undestroyable",
    "big_rock_undestroyable",
    "coin_ground_hardness_1",
    "coin_ground_hardness_2",
    "coin_ground_hardness_3",
    "coin_ground_hardness_4",
    "coin_ground_hardness_5",
    "freezer",
    "freezer_explosion",
    "ninja_mud",
    "ninja_mud_explosion",
    "ninja_ice",
    "ninja_ice_explosion",
    "toys_1",
    "toys_2",
    "toys_3",
    "ninja_rock",
    "ninja_rock_explosion",
    "mud_bomb",
    "mud_bomb_explosion",
};

bool IsKnownType(EBlockerType type)
{
    // The unsigned cast turns negative values into very large ones, so one comparison rejects both
    // ends. The name table is indexed by type, so its order must follow the enum.
    return static_cast<unsigned int>(type) < static_cast<unsigned int>(BLOCKER_COUNT);
}

// Runs the query on the cell's blocker, or returns the fallback when the pointer is null. The
// fallback takes the query's result type, so the literals passed by the callers are converted to
// it. A BlockerInvalid object is not null and answers for itself.
template <typename Query> auto Ask(const ECellStaticData& cell, Query query, decltype(query(*cell.blocker)) fallback)
{
    return cell.blocker ? query(*cell.blocker) : fallback;
}
} // namespace

bool IsBlockerDestroyedByLineblast(const ECellStaticData& cell)
{
    // This query and CanBlockerStopLineblast answer true for a cell without a blocker object,
    // unlike the other yes-or-no queries, which answer false.
    return Ask(cell, [](const BlockerBase& b) { return b.IsDestroyedByLineblast(); }, true);
}

bool CanBlockerStopLineblast(const ECellStaticData& cell)
{
    return Ask(cell, [](const BlockerBase& b) { return b.CanStopLineblast(); }, true);
}

bool IsBlockerDestroyableByNeightbour(const ECellStaticData& cell)
{
    return Ask(cell, [](const BlockerBase& b) { return b.IsDestroyableByNeightbour(); }, false);
}

bool IsBlockerDestroyable(const ECellStaticData& cell)
{
    return Ask(cell, [](const BlockerBase& b) { return b.IsDestroyable(); }, false);
}

bool IsBlockerDestroyableByDynamite(const ECellStaticData& cell)
{
    return Ask(cell, [](const BlockerBase& b) { return b.IsDestroyableByDynamite(); }, false);
}

bool CanContainDiamond(const ECellStaticData& cell)
{
    return Ask(cell, [](const BlockerBase& b) { return b.CanContainDiamond(); }, false);
}

bool CanStopDiamondFall(const ECellStaticData& cell)
{
    return Ask(cell, [](const BlockerBase& b) { return b.CanStopDiamondFall(); }, false);
}

bool IsConsumedByLava(const ECellStaticData& cell)
{
    return Ask(cell, [](const BlockerBase& b) { return b.IsConsumedByLava(); }, false);
}

int GetBlockerScore(const ECellStaticData& cell, unsigned int depth)
{
    return Ask(cell, [depth](const BlockerBase& b) { return b.GetScore(depth); }, 0);
}

float GetBlockerBonusDelayTime(const ECellStaticData& cell)
{
    return Ask(cell, [](const BlockerBase& b) { return b.GetBonusDelayTime(); }, 0.0f);
}

float GetBlockerWaitTimeOnDestruction(const ECellStaticData& cell)
{
    // The type alone decides this value, and it matters only when the cell has a coin type but no
    // object. An existing blocker's own time takes precedence.
    float fallback = 0.0f;
    if (cell.blockerType == BLOCKER_COIN_HARDNESS_1)
    {
        fallback = 0.7f;
    }
    else if (cell.blockerType >= BLOCKER_COIN_HARDNESS_2 && cell.blockerType <= BLOCKER_COIN_HARDNESS_5)
    {
        fallback = 0.4f;
    }
    return Ask(cell, [](const BlockerBase& b) { return b.GetWaitTimeOnDestruction(); }, fallback);
}

// Leaves the output untouched for a type outside the table, so callers should set it beforehand.
void GetBlockerName(EBlockerType type, Engine::Common::String& out)
{
    if (IsKnownType(type))
    {
        out = kBlockerNames[type];
    }
}

// Returns a new object on each call. Types that share a class pass their own type to the
// constructor, which keeps the variants apart. Callers must expect three outcomes: a real blocker,
// null for states reached only through a hit, and BlockerInvalid for other values.
Engine::Common::SharedPtr<BlockerBase> CreateBlocker(EBlockerType type)
{
    using Engine::Common::SharedPtr;
    switch (type)
    {
    case BLOCKER_EARTH:
        return SharedPtr<BlockerBase>(new BlockerEarth(type));
    case BLOCKER_MULTICLEAR_ROCK:
    case BLOCKER_MULTICLEAR_ROCK_CRACKED:
        return SharedPtr<BlockerBase>(new BlockerMultiClearRock(type));
    case BLOCKER_BIG_ROCK_UNDESTROYABLE:
        return SharedPtr<BlockerBase>(new BlockerIndestructible(type));
    case BLOCKER_BIG_ROCK_PASS_THROUGH:
        return SharedPtr<BlockerBase>(new BlockerPassThrough(type));
    case BLOCKER_BIG_ROCK_DESTROYABLE:
    case BLOCKER_BIG_ROCK_DESTROYABLE_CRACKED:
        return SharedPtr<BlockerBase>(new BlockerMultiClearCork(type));
    case BLOCKER_DOOR_ACTIVATOR:
        return SharedPtr<BlockerBase>(new BlockerDoorActivator(type));
    case BLOCKER_RESCUE_OBJECT:
        return SharedPtr<BlockerBase>(new BlockerRescue(type));
    case BLOCKER_LAVA:
    case BLOCKER_LAVA_SOLID:
        return SharedPtr<BlockerBase>(new BlockerLava(type));
    case BLOCKER_EDGE_OPEN:
    case BLOCKER_EDGE_CLOSED:
        return SharedPtr<BlockerBase>(new BlockerEdge(type));
    case BLOCKER_COIN_HARDNESS_1:
    case BLOCKER_COIN_HARDNESS_2:
    case BLOCKER_COIN_HARDNESS_3:
    case BLOCKER_COIN_HARDNESS_4:
    case BLOCKER_COIN_HARDNESS_5:
        return SharedPtr<BlockerBase>(new BlockerCoin(type));
    case BLOCKER_FREEZER:
        return SharedPtr<BlockerBase>(new BlockerFreezer(type));
    case BLOCKER_NINJA_MUD:
        return SharedPtr<BlockerBase>(new BlockerNinjaMud(type));
    case BLOCKER_NINJA_ICE:
        return SharedPtr<BlockerBase>(new BlockerNinjaIce(type));
    case BLOCKER_TOYS_1:
        return SharedPtr<BlockerBase>(new BlockerToys(type));
    case BLOCKER_NINJA_ROCK:
        return SharedPtr<BlockerBase>(new BlockerNinjaRock(type));
    case BLOCKER_MUD_BOMB:
        return SharedPtr<BlockerBase>(new BlockerMudBomb(type));
    case BLOCKER_FREEZER_EXPLOSION:
    case BLOCKER_NINJA_MUD_EXPLOSION:
    case BLOCKER_NINJA_ICE_EXPLOSION:
    case BLOCKER_TOYS_2:
    case BLOCKER_TOYS_3:
    case BLOCKER_NINJA_ROCK_EXPLOSION:
    case BLOCKER_MUD_BOMB_EXPLOSION:
        // The charged and opened states are only reached by a hit on a live object.
        return SharedPtr<BlockerBase>();
    default:
        return SharedPtr<BlockerBase>(new BlockerInvalid());
    }
}

// Applies one hit to the blocker at the given position. Blockers with layers left run Execute and
// stay; the last layer, or forceDeath at any layer, ends in OnDie and clears the cell. Missing
// grids, a position off the board or a cell without an object leave everything unchanged.
void ApplyNextBlockerType(BlockerProcessData& data,
                          Engine::Common::Vector<Game::Messages::GameBoard::ChangeCellState>& changes, bool forceDeath)
{
    if (data.grids == nullptr || !Game::IsPosInsideBoard(data.cell))
    {
        return;
    }
    ECellStaticData& cell = data.grids->Static(data.cell);
    // Hold the object: its own hit may replace the cell's reference.
    const Engine::Common::SharedPtr<BlockerBase> blocker = cell.blocker;
    if (!blocker)
    {
        return;
    }
    if (!blocker->IsLastLayer() && !forceDeath)
    {
        blocker->Execute(data, changes);
        // Execute may move the object to another state, so the cell's type is copied from it
        // afterwards; otherwise type and object would disagree.
        cell.blockerType = blocker->mType;
        return;
    }
    // OnDie runs before the cell is cleared, while the cell's blocker has not yet been replaced
    // here. The replacement is a BlockerInvalid and not null, so later queries ask that object
    // instead of using their fallbacks.
    blocker->OnDie(data, changes);
    cell.blocker = Engine::Common::SharedPtr<BlockerBase>(new BlockerInvalid());
    cell.blockerType = BLOCKER_NONE;
}

bool CanCreateColorBombEffect(EBlockerType type)
{
    return type != BLOCKER_MUD_BOMB && type != BLOCKER_MUD_BOMB_EXPLOSION;
}

bool HasParticles(EBlockerType type)
{
    const unsigned int value = static_cast<unsigned int>(type);
    // Types outside this range, including negative ones after the cast, have particles. The check
    // also keeps the shift below from going negative.
    if (value < BLOCKER_COIN_HARDNESS_1 || value >= BLOCKER_MUD_BOMB_EXPLOSION)
    {
        return true;
    }
    // Each bit answers for one type, counted from BLOCKER_COIN_HARDNESS_1. The set bits are 6, 8,
    // 10 to 13 and 15, so the first coin type, at bit 0, gives false and the type six places later
    // gives true. Inserting a type in this range means rebuilding the mask.
    return ((0xBD40u >> (value - BLOCKER_COIN_HARDNESS_1)) & 1u) != 0;
}
} // namespace BlockerHelper
