// The game side of the start-up benchmark: the game program's shell and application on the
// headless surface. Writes "first" when the first frame (the boot loading screen) has been
// presented, "interactive" on the first frame after the application's start-up (input enabled,
// entities made) and "title" on the first frame after the scene director changed to the title
// screen, then quits. The log is not printed.

#include "application/QRAApplication.h"
#include "core/CShellMain.h"
#include "core/Log.h"
#include "platform/CHostEvents.h"

#include <cstdio>
#include <cstring>

Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

namespace
{
bool gTitleShown = false;

void WatchLog(Log::ELevel, const char*, const char* message, void*)
{
    if (message != nullptr && std::strstr(message, "DoChangeScene [SCENE_MAIN_SCREEN]") != nullptr)
    {
        gTitleShown = true;
    }
}

void Say(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}
} // namespace

int main()
{
    Log::SetSink(&WatchLog, nullptr);
    CShellMain::SOptions options;
    options.offscreen = true;
    options.maxFrames = 1200;
    bool interactive = false;
    bool title = false;
    options.beforePass = [&](int frames)
    {
        if (frames == 0)
        {
            Say("first");
        }
        auto* app = static_cast<QRAApplication*>(Engine::Framework::Application::ms_pInstance);
        if (!interactive && app != nullptr && !app->GetGenericEntities().empty())
        {
            interactive = true;
            Say("interactive");
        }
        if (!title && gTitleShown)
        {
            title = true;
            Say("title");
            CHostEvents::PushQuit();
        }
    };
    const int result = CShellMain::Run(options);
    Log::SetSink(nullptr, nullptr);
    return title ? result : 1;
}
