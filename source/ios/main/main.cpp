// The game program: runs the platform shell with the game's application. Resources come from the
// bundle root (res/ beside the program, else the source tree's res/); state goes only to the user's
// data and cache folders.
//
//   quarrox [--offscreen] [--frames N] [--backend http(s)://host[:port]]
//
// --offscreen draws on the headless surface instead of a window; --frames stops after N frames;
// --backend points the game at that backend in place of the configuration's host, port and
// security (so does the environment variable QUARROX_BACKEND; the option wins).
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
    std::fprintf(stderr, "usage: quarrox [--offscreen] [--frames N] [--backend http(s)://host[:port]]\n");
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
        else if (std::strcmp(argv[i], "--backend") == 0 && i + 1 < argc)
        {
            if (!QRAApplication::ParseBackendEndpoint(argv[++i]).has_value())
            {
                return Usage();
            }
            QRAApplication::SetBackendEndpoint(argv[i]);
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
