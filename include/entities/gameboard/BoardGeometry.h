#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <array>
#include <functional>

// The board's layout from its reference object "Board" (an 814 by 740 frame with margins of 58
// and 60 around nine by nine cells), shared by the board view and the display-only board: where the
// cells, the ring of tiles around them and the doors on each side go for an origin and a cell size,
// and the room's doors kept one a side.
namespace BoardGeometry
{
struct Frame
{
    Math::CVector2f origin{0.0f, 0.0f};   // the top-left corner of cell (0, 0)
    Math::CVector2f cellSize{0.0f, 0.0f};
    Math::CVector2f boardScale{1.0f, 1.0f}; // of "Board"
};

// The width and height of "Board" as drawn (its rectangle times its scale); (0, 0) without it.
Math::CVector2f BoardSize(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& board);
// The frame of "Board" seen from an entity at that world position; false (frame unchanged) without it.
bool Measure(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& board,
             const Math::CVector3f& entityWorldPosition, Frame& frame);

// origin + (column + 0.5, row + 0.5) x cell size, at depth z.
Math::CVector3f CellCentre(const Math::CVector2f& origin, const Math::CVector2f& cellSize, int column, int row, float z);
// The scale of a cell's art: the cell size over the 76 by 68 base cell.
Math::CVector3f CellScale(const Math::CVector2f& cellSize);

struct Tile
{
    int index = 0;
    Math::CVector3f position;
    int value = 0; // the ring entry of the room's edge grid
};
// The 40 tiles around the board in their creation order: top and bottom for i = 0 to 10 (top
// first), then left and right for rows 1 to 9 of the grid (left first), at depth z.
std::array<Tile, 40> Tiles(const Math::CVector2f& origin, const Math::CVector2f& cellSize,
                           const int (&edgeTiles)[11][11], float z);
// A point placed in the old geometry, at the same place of the new one (z kept).
Math::CVector3f Remap(const Math::CVector3f& point, const Math::CVector2f& oldOrigin, const Math::CVector2f& oldCellSize,
                      const Math::CVector2f& newOrigin, const Math::CVector2f& newCellSize);

// Where a door of the side at the cell goes: position (depth 75; 0 for an unknown side), rotation,
// scale and arrow offset; the door's own values are left for the caller.
Game::Messages::GameBoard::SetupGates PlaceGate(int side, const Pair& cell, const Math::CVector2f& boardSize,
                                                const Math::CVector2f& origin, const Math::CVector2f& cellSize);

// One door of the room, on the side that indexes it; an empty slot has none in every field.
struct GateSlot
{
    int side = Game::kNone;
    int kind = Game::kNone; // 0 start, 1 exit
    int lockColour = Game::kNone;
    int remainingAmount = 0;
    int lockReason = Game::kNone;
    bool open = false;
    Engine::Framework::IEntity gate;
    Pair cell;
};

// A door for every record of the four sides (a record of another side has no slot to keep its door
// in): make gives the new door (none alive: the record is passed over), which takes its side's slot
// with the record's kind, lock, state and cell; the door the slot held goes to drop first, and place
// sets the new one up.
void MakeGates(const Engine::Common::Vector<Game::Messages::GameBoard::SGateData>& records, GateSlot (&slots)[4],
               const std::function<Engine::Framework::IEntity(const Game::Messages::GameBoard::SGateData&)>& make,
               const std::function<void(Engine::Framework::IEntity&)>& drop,
               const std::function<void(const GateSlot&)>& place);
// The set-up of the slot's door: its place on the board (PlaceGate) with the slot's kind, lock and
// state.
Game::Messages::GameBoard::SetupGates GateSetup(const GateSlot& slot, const Math::CVector2f& boardSize,
                                                const Math::CVector2f& origin, const Math::CVector2f& cellSize);
} // namespace BoardGeometry
