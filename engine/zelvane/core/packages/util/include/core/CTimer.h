#pragma once

// The frame timer handed to every update.
struct CTimer
{
    double total = 0.0; // seconds, the sum of all deltas
    float delta = 0.0f; // seconds since the previous frame, never negative
    bool paused = false;
};
