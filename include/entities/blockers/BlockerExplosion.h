#pragma once

#include "Common/Vector.h"
#include "datamodel/Pair.h"
#include "entities/blockers/BlockerBase.h"

#include <cstddef>

struct StrategyGrids;

// What the exploding blocker kinds share: the cells around a blocker in the order they are taken,
// the rays and the random choice of cells.
namespace BlockerExplosion
{
// The eight neighbours (dx, dy), dy = +1 downwards: left, right, below, above, then the corners
// below right, above right, below left, above left.
inline constexpr Pair kNeighbours[8] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// The four rays: downwards, upwards, to the right, to the left.
inline constexpr Pair kRays[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

// The cells of the four rays from origin, ray by ray: a ray starts at the neighbouring cell and
// goes on until a stopper (the board's edge, a totem, an undestroyable rock or a room edge).
Engine::Common::Vector<Pair> RayCells(const StrategyGrids& grids, const Pair& origin);
// The delay of a ray's change: 0.05 s per cell of distance from the origin.
float RayDelay(const Pair& origin, const Pair& cell);

// An index below count (at least 1), uniform over 0 .. count - 1, from the C library generator.
int RandomIndex(int count);
// Drops cells at random until at most keep remain; the others keep their order.
void KeepAtRandom(Engine::Common::Vector<Pair>& cells, std::size_t keep);

// Puts a new blocker object of the type into the cell and sets the cell's type.
void PlaceBlocker(StrategyGrids& grids, const Pair& cell, EBlockerType type);

// Gives the exploded blocker's own cell a new frozen diamond by the room's colour rule (none
// without a random item source) and lets water into it again; returns the colour.
int FreezeNewDiamond(BlockerProcessData& data);
} // namespace BlockerExplosion
