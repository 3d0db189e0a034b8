#pragma once

#include "core/CIosApp.h"

#include <functional>

class IDeviceHost;

// The program's shell: opens the 1024x768 landscape view (a window when there is a display, the
// headless surface otherwise), creates the host and the application over it, runs one frame per
// display tick while the application is active, maps the host's events to touches and system
// events, and tears everything down when quitting is asked for.
class CShellMain
{
public:
    struct SOptions
    {
        // Stop after this many frames (0: run until quit).
        int maxFrames = 0;
        bool offscreen = false;
        // A window or nothing: without a display the run fails instead of going headless.
        bool windowOnly = false;
        // The device host for the system object (the machine's own when null).
        IDeviceHost* deviceHost = nullptr;
        // Called before each loop pass with the number of frames run so far (scripted input).
        std::function<void(int frames)> beforePass;
        // Called after each frame has run and been presented, before the wait for the next one,
        // with the number of frames run so far (benchmarks time the frames here).
        std::function<void(int frames)> afterPass;
        // Called once the loop has ended, while the application still exists (scripted runs
        // stop listening to it here).
        std::function<void()> afterLoop;
        // The frame clock the host reads (seconds); the machine's monotonic clock when null. A
        // scripted run gives a clock that steps a fixed time per frame, so what it sees is the same
        // on every run.
        CIosApp::ClockFunction clock = nullptr;
        // Runs the next frame as soon as the previous one is done instead of pacing frames to the
        // display's rate (scripted runs on the headless surface).
        bool unpaced = false;
        // Keeps the GL driver's on-disk shader cache (the game program: a later start skips
        // compiling its shaders); tests leave it off.
        bool driverShaderCache = false;
    };

    // 0 on a clean end; 1 when the view, the GL context or the application could not be made.
    static int Run(const SOptions& options);

    // Asks the running shell to give its view this size before its next pass, as a window resized
    // by the user or a device turned (a height above the width is portrait). Scripted runs only;
    // sizes below 1 are ignored.
    static void RequestViewSize(int width, int height);
};
