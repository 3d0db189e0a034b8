// The game side of the start-up benchmark: the game program's shell and application on the
// headless surface. Writes "first" when the first frame (the boot loading screen) has been
// presented, "interactive" when the first frame after the application's start-up (input enabled,
// entities made) has, and "title" when the frame in which the scene director changed to the title
// screen has, then quits; before "title" it writes "image <name>" for each image file the game has
// loaded by then, which the bare program decodes in its turn. The log is not printed. The run keeps
// the GL driver's shader cache as the game program does.

#include "application/QRAApplication.h"
#include "core/CTextureManager.h"
#include "core/CShellMain.h"
#include "core/Log.h"
#include "platform/CHostEvents.h"

#include <GLES2/gl2.h>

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
        const char* file = resource != nullptr && resource->loaded ? resource->fileName.GetText() : nullptr;
        if (file != nullptr && file[0] != 0)
        {
            std::printf("image %s\n", file);
        }
    }
}
} // namespace

int main()
{
    Log::SetSink(&WatchLog, nullptr);
    // The scene director reports its scene changes at debug level.
    Log::SetMinimumLevel(Log::ELevel::Debug);
    CShellMain::SOptions options;
    options.offscreen = true;
    options.maxFrames = 1200;
    options.driverShaderCache = true;
    bool interactive = false;
    bool interactiveFrame = false;
    bool title = false;
    // A frame counts once it is on the surface: each timed frame is finished (as the bare program
    // finishes its one frame) before it is reported, right after its present and before the wait
    // for the next frame.
    options.beforePass = [&](int)
    {
        // The first frame that starts with the application's start-up done handles input.
        auto* app = static_cast<QRAApplication*>(Engine::Framework::Application::ms_pInstance);
        interactiveFrame = !interactive && app != nullptr && !app->GetGenericEntities().empty();
    };
    options.afterPass = [&](int frames)
    {
        auto* app = static_cast<QRAApplication*>(Engine::Framework::Application::ms_pInstance);
        if (frames == 1)
        {
            glFinish();
            Say("first");
        }
        if (interactiveFrame)
        {
            interactive = true;
            interactiveFrame = false;
            glFinish();
            Say("interactive");
        }
        // The director changes to the title screen in a frame's update; that frame draws it.
        if (!title && gTitleShown)
        {
            title = true;
            glFinish();
            SayImages(app);
            Say("title");
            CHostEvents::PushQuit();
        }
    };
    const int result = CShellMain::Run(options);
    Log::SetSink(nullptr, nullptr);
    return title ? result : 1;
}
