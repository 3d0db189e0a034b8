// The game side of the start-up benchmark: the game program's shell and application on the
// headless surface. Writes "first" when the first frame has been presented and "interactive" on
// the first frame after the application's start-up (input enabled, entities made), then quits.

#include "application/QRAApplication.h"
#include "core/CShellMain.h"
#include "platform/CHostEvents.h"

#include <cstdio>

Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

int main()
{
    CShellMain::SOptions options;
    options.offscreen = true;
    options.maxFrames = 600;
    bool interactive = false;
    options.beforePass = [&](int frames)
    {
        if (frames == 0)
        {
            std::printf("first\n");
            std::fflush(stdout);
        }
        auto* app = static_cast<QRAApplication*>(Engine::Framework::Application::ms_pInstance);
        if (!interactive && app != nullptr && !app->GetGenericEntities().empty())
        {
            interactive = true;
            std::printf("interactive\n");
            std::fflush(stdout);
            CHostEvents::PushQuit();
        }
    };
    return CShellMain::Run(options);
}
