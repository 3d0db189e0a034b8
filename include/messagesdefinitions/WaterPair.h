#pragma once

// A flooded sub-cell. As a flood produces it: the sub-cell in from, zeros in to and its flood
// distance in the float; in a prepared wave: {origin sub-cell, this sub-cell}.
struct WaterPair
{
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    float distance = 0.0f;

    bool operator==(const WaterPair&) const = default;
};
