#pragma once

// How the process's memory allocator works: set when a program that has the shell starts, before
// its first thread; the shell calls it again when it starts the game (which changes nothing then).
class CHostMemory
{
public:
    // Keeps the C library's allocator to two arenas. Without a limit every thread that allocates
    // (the GL driver's rasterizer threads, the loader's workers, the sound mixer) gets an arena of
    // its own, and what a thread frees stays with its arena, out of reach of the others: about a
    // megabyte more at the peak of a level. Two arenas keep that memory shared without the main
    // thread and the workers contending for one lock. Nothing on a C library without arenas.
    static void LimitArenas();
};
