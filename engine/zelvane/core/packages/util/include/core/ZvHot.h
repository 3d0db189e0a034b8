#pragma once

// Marks a function of the per-frame draw path that repeats the last frame's work. That path runs
// right after the previous frame's finish, when the render threads have taken the caches, so much
// of its cost is the fetching of its own code; the compiler places functions marked hot together,
// so that the path's code lies on few cache lines and pages.
#if defined(__GNUC__)
#define ZV_HOT [[gnu::hot]]
#else
#define ZV_HOT
#endif
