/*
 * Holds the board's arithmetic, apart from the component that stores the results. Measure turns
 * the board's render object into a Frame with the grid origin, cell size and scale, and the other
 * functions derive cell centres, border tiles and gate placements from such values. The geometry
 * is passed in as arguments, so the same functions can work with old and new values side by side
 * when the screen changes. The grid is 9 by 9 cells, with x growing to the right and y downwards.
 */
#include "entities/gameboard/BoardGeometry.h"

#include "entities/gameboard/component/GameBoardComponentLogic.h"

#include <numbers>

namespace BoardGeometry
{
namespace
{
using Logic = GameBoardComponentLogic;
constexpr float kGateDepth = 75.0f;
} // namespace

// Size as displayed: the unscaled rectangle times the object's scale. A missing board gives a size
// of zero.
Math::CVector2f BoardSize(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& board)
{
    if (!board)
    {
        return Math::CVector2f(0.0f, 0.0f);
    }
    const Engine::Framework::ScreenRect rect = board->GetRect();
    const Math::CVector3f scale = board->GetScale();
    return Math::CVector2f((rect.right - rect.left) * scale.x, (rect.bottom - rect.top) * scale.y);
}

// Returns false and leaves the frame untouched when there is no board object, so a caller can keep
// its earlier geometry.
bool Measure(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& board,
             const Math::CVector3f& entityWorldPosition, Frame& frame)
{
    if (!board)
    {
        return false;
    }
    const Math::CVector2f size = BoardSize(board);
    // Subtracting the entity's world position makes the result relative to the entity, whose
    // children are placed in that space.
    const Math::CVector3f position = board->GetPosition() - entityWorldPosition;
    const Math::CVector3f scale = board->GetScale();
    // The margins are defined for a frame of fixed size and are scaled to the displayed one: a
    // board shown at twice the frame width has twice the margin.
    const float marginX = size.x / Logic::kFrameWidth * Logic::kFrameMarginX;
    const float marginY = size.y / Logic::kFrameHeight * Logic::kFrameMarginY;
    // The object's position is its centre, so half the size leads back to the corner. With a width
    // of 1000 and a margin of 50 the grid starts at position.x - 450, and each cell is (1000 -
    // 100) / 9 = 100 wide.
    frame.origin = Math::CVector2f(position.x + marginX - size.x / 2.0f, position.y + marginY - size.y / 2.0f);
    frame.cellSize = Math::CVector2f((size.x - 2.0f * marginX) / 9.0f, (size.y - 2.0f * marginY) / 9.0f);
    frame.boardScale = Math::CVector2f(scale.x, scale.y);
    return true;
}

// Column and row are not checked. Values outside 0 to 8 give points beyond the grid.
Math::CVector3f CellCentre(const Math::CVector2f& origin, const Math::CVector2f& cellSize, int column, int row, float z)
{
    return Math::CVector3f(origin.x + cellSize.x * static_cast<float>(column) + cellSize.x / 2.0f,
                           origin.y + cellSize.y * static_cast<float>(row) + cellSize.y / 2.0f, z);
}

// Scales each axis separately, so artwork made for the base cell fills the current cell exactly,
// even if that distorts it.
Math::CVector3f CellScale(const Math::CVector2f& cellSize)
{
    return Math::CVector3f(cellSize.x / Logic::kBaseCellWidth, cellSize.y / Logic::kBaseCellHeight, 1.0f);
}

// Lists the ring of tiles around the grid, centred half a cell outside it. The ring is 11 by 11
// with the 9 by 9 grid cut out, so 121 - 81 = 40 tiles, which is the size of the array. The first
// index of edgeTiles is the ring column and the second the ring row.
std::array<Tile, 40> Tiles(const Math::CVector2f& origin, const Math::CVector2f& cellSize,
                           const int (&edgeTiles)[11][11], float z)
{
    std::array<Tile, 40> tiles;
    const float w = cellSize.x;
    const float h = cellSize.y;
    std::size_t next = 0;
    // Top and bottom rows including the corners, with even indices on top and odd ones at the
    // bottom, 0 to 21 in all. Here i = 0 is the left corner and i = 1 lies above the first grid
    // column.
    for (int i = 0; i <= 10; ++i)
    {
        const float x = origin.x + w * static_cast<float>(i) - w / 2.0f;
        tiles[next++] = Tile{2 * i, Math::CVector3f(x, origin.y - h / 2.0f, z), edgeTiles[i][0]};
        tiles[next++] = Tile{2 * i + 1, Math::CVector3f(x, origin.y + 9.0f * h + h / 2.0f, z), edgeTiles[i][10]};
    }
    // Left and right sides without the corners, which are already in the list. They use indices 22
    // to 39: k = 1 gives 22 and 23, k = 9 gives 38 and 39.
    for (int k = 1; k <= 9; ++k)
    {
        const float y = origin.y + h * static_cast<float>(k) - h / 2.0f;
        tiles[next++] = Tile{22 + 2 * (k - 1), Math::CVector3f(origin.x - w / 2.0f, y, z), edgeTiles[0][k]};
        tiles[next++] = Tile{23 + 2 * (k - 1), Math::CVector3f(origin.x + 9.0f * w + w / 2.0f, y, z), edgeTiles[10][k]};
    }
    return tiles;
}

// Carries a point from one geometry to another by its distance from the origin in cells. With
// origin 0 and cells of 50, x = 125 is 2.5 cells in; with origin 10 and cells of 60 it becomes 10
// + 150 = 160. The old cell size must not be zero, and z is unchanged.
Math::CVector3f Remap(const Math::CVector3f& point, const Math::CVector2f& oldOrigin, const Math::CVector2f& oldCellSize,
                      const Math::CVector2f& newOrigin, const Math::CVector2f& newCellSize)
{
    return Math::CVector3f(newOrigin.x + newCellSize.x * ((point.x - oldOrigin.x) / oldCellSize.x),
                           newOrigin.y + newCellSize.y * ((point.y - oldOrigin.y) / oldCellSize.y), point.z);
}

Game::Messages::GameBoard::SetupGates PlaceGate(int side, const Pair& cell, const Math::CVector2f& boardSize,
                                                const Math::CVector2f& origin, const Math::CVector2f& cellSize)
{
    const float cw = cellSize.x;
    const float ch = cellSize.y;
    const float column = static_cast<float>(cell.x);
    const float row = static_cast<float>(cell.y);
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scale = 1.0f;
    float extent = 0.0f;
    float z = kGateDepth;
    // The offsets x and y are relative to the grid origin, which is added after the switch. Top
    // and bottom gates follow the cell's column and scale with its width; left and right gates
    // follow the row and scale with its height. In a cell 60 high, row 2 puts a side gate at 30 +
    // 120 = 150.
    switch (side)
    {
    case Game::DataModel::GATE_TOP:
        x = cw / 2.0f + cw * column;
        y = -(boardSize.y / Logic::kFrameHeight * 3.0f);
        rotation = std::numbers::pi_v<float> / 2.0f;
        scale = cw / Logic::kBaseCellWidth;
        break;
    case Game::DataModel::GATE_BOTTOM:
        x = cw / 2.0f + cw * column;
        y = boardSize.y / Logic::kFrameHeight * 3.0f + 9.0f * ch;
        rotation = -std::numbers::pi_v<float> / 2.0f;
        scale = cw / Logic::kBaseCellWidth;
        extent = ch;
        break;
    case Game::DataModel::GATE_RIGHT:
        x = boardSize.x / Logic::kFrameWidth * 2.0f + 9.0f * cw;
        y = ch / 2.0f + ch * row;
        rotation = -std::numbers::pi_v<float>;
        scale = ch / Logic::kBaseCellHeight;
        extent = cw;
        break;
    case Game::DataModel::GATE_LEFT:
        x = -(boardSize.x / Logic::kFrameWidth * 2.0f);
        y = ch / 2.0f + ch * row;
        scale = ch / Logic::kBaseCellHeight;
        extent = cw;
        break;
    // An unknown side leaves the gate at the grid origin, unrotated, at scale 1 and depth 0.
    default:
        z = 0.0f;
        break;
    }
    Game::Messages::GameBoard::SetupGates setup;
    setup.position = Math::CVector3f(origin.x + x, origin.y + y, z);
    setup.rotation = rotation;
    setup.scale = scale;
    setup.side = side;
    setup.arrowOffset = Math::CVector3f(extent, 0.0f, 0.0f);
    return setup;
}

// Fills one slot per side from the records. Creating, dropping and placing entities is left to the
// callbacks. If two records name the same side, the later one replaces the earlier.
void MakeGates(const Engine::Common::Vector<Game::Messages::GameBoard::SGateData>& records, GateSlot (&slots)[4],
               const std::function<Engine::Framework::IEntity(const Game::Messages::GameBoard::SGateData&)>& make,
               const std::function<void(Engine::Framework::IEntity&)>& drop,
               const std::function<void(const GateSlot&)>& place)
{
    for (const Game::Messages::GameBoard::SGateData& record : records)
    {
        // The side is used as an index into the four slots, so a value outside 0 to 3 has to be
        // skipped.
        if (record.side < 0 || record.side > 3)
        {
            continue;
        }
        Engine::Framework::IEntity gate = make(record);
        // Tested before the old gate is dropped, so a failed creation leaves the slot with the
        // gate it had.
        if (!gate.IsAlive())
        {
            continue;
        }
        GateSlot& slot = slots[record.side];
        if (slot.gate.IsAlive())
        {
            drop(slot.gate);
        }
        slot.side = record.side;
        slot.kind = record.kind;
        slot.lockColour = record.lockColour;
        slot.remainingAmount = record.lockCount;
        slot.lockReason = record.lockReason;
        slot.open = record.opened;
        slot.gate = gate;
        slot.cell = Pair{record.column, record.row};
        // Called last because the callback receives the whole slot and needs the new entity, cell
        // and lock values.
        place(slot);
    }
}

// Combines the computed placement with the state kept in the slot, so a gate can be set up again
// after a resize without its original record.
Game::Messages::GameBoard::SetupGates GateSetup(const GateSlot& slot, const Math::CVector2f& boardSize,
                                                const Math::CVector2f& origin, const Math::CVector2f& cellSize)
{
    Game::Messages::GameBoard::SetupGates setup = PlaceGate(slot.side, slot.cell, boardSize, origin, cellSize);
    setup.gateKind = slot.kind;
    setup.lockColour = slot.lockColour;
    setup.remainingAmount = slot.remainingAmount;
    setup.lockReason = slot.lockReason;
    setup.open = slot.open;
    return setup;
}
} // namespace BoardGeometry
