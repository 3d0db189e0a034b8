// The game side of the start-up benchmark: the game program's shell and application on the
// headless surface. Writes "first" when the first frame (the boot loading screen) has been
// presented, "interactive" on the first frame after the application's start-up (input enabled,
// entities made) and "title" on the first frame after the scene director changed to the title
// screen, then quits; before "title" it writes "image <name>" for each image file the game has
// loaded by then, which the bare program decodes in its turn. The log is not printed. The run keeps
// the GL driver's shader cache as the game program does.

#include "application/QRAApplication.h"
#include "core/CTextureManager.h"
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

// The image files behind the loaded textures (created textures and render targets have no file).
void SayImages(QRAApplication* app)
{
    const CTextureManager* textures = app != nullptr ? app->GetTextureManager() : nullptr;
    if (textures == nullptr)
    {
        return;
    }
    for (const CTextureManager::STextureResource* resource : textures->GetTextureResources())
    {
        if (resource != nullptr && resource->loaded && resource->fileName.GetText() != nullptr && resource->fileName.GetText()[0] != 0)
        {
            std::printf("image %s\n", resource->fileName.GetText());
        }
    }
}
} // namespace

int main()
{
    Log::SetSink(&WatchLog, nullptr);
    CShellMain::SOptions options;
    options.offscreen = true;
    options.maxFrames = 1200;
    options.driverShaderCache = true;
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
            SayImages(app);
            Say("title");
            CHostEvents::PushQuit();
        }
    };
    const int result = CShellMain::Run(options);
    Log::SetSink(nullptr, nullptr);
    return title ? result : 1;
}
