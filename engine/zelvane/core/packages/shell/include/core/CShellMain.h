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
    };

    // 0 on a clean end; 1 when the view, the GL context or the application could not be made.
    static int Run(const SOptions& options);
};
