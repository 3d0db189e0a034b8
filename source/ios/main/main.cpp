// The game program: runs the platform shell with the game's application. Resources come from the
// bundle root (res/ beside the program, else the source tree's res/); state goes only to the user's
// data and cache folders.
//
//   quarrox [--offscreen] [--frames N]
//
// --offscreen draws on the headless surface instead of a window; --frames stops after N frames.
// Without --offscreen the program needs a display and says so when there is none.

#include "application/QRAApplication.h"
#include "core/CShellMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

int Usage()
{
    std::fprintf(stderr, "usage: quarrox [--offscreen] [--frames N]\n");
    return 2;
}
} // namespace

// The component engine asks the program for its application.
Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

int main(int argc, char** argv)
{
    CShellMain::SOptions options;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--offscreen") == 0)
        {
            options.offscreen = true;
        }
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
        {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || frames < 0 || frames > 100000000)
            {
                return Usage();
            }
            options.maxFrames = static_cast<int>(frames);
        }
        else
        {
            return Usage();
        }
    }
    if (!options.offscreen && !HasDisplay())
    {
        std::fprintf(stderr, "quarrox: no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are unset)\n");
        return 1;
    }
    // A display that cannot be reached ends the run too, rather than a game nobody sees.
    options.windowOnly = !options.offscreen;
    // The driver keeps the shaders it compiled in the user's cache folder for the next start.
    options.driverShaderCache = true;
    const int result = CShellMain::Run(options);
    if (result != 0 && options.windowOnly)
    {
        std::fprintf(stderr, "quarrox: could not open the game's window on the display\n");
    }
    return result;
}
