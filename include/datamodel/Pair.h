#pragma once

// One cell of the 9 by 9 board: x is the column, 0 (left) to 8 (right); y the row, 0 (top) to 8
// (bottom; items fall towards row 8). (-1, -1) means no cell.
struct Pair
{
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Pair&) const = default;
};

namespace Game
{
// The board, and every room of a level, is this many cells wide and high.
inline constexpr int kBoardSize = 9;

// True when both coordinates lie in 0..8.
constexpr bool IsPosInsideBoard(int column, int row)
{
    return column >= 0 && column < kBoardSize && row >= 0 && row < kBoardSize;
}

constexpr bool IsPosInsideBoard(const Pair& cell)
{
    return IsPosInsideBoard(cell.x, cell.y);
}
} // namespace Game
