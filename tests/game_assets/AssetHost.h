#pragma once

// The engine brought up over one resource bundle, as the game starts it: the application's own
// start-up frames build the rendering systems (shaders, textures and atlases from "textures.xml",
// text styles, localisation, fonts, the scene loader, the render manager with
// "particles/particles.xml") and the audio system with "sound/sounds.xml" and "sound/music.xml"
// over the OpenAL output (its null driver, so no device is needed). Its touch screen and keyboard
// deliver what a test queues, on the next frame; its device answers a system version a test sets.

#include "Framework/Platform/IApp.h"
#include "Framework/Platform/ISystem.h"
#include "Input/TouchData.h"
#include "testsupport/CTempFolder.h"

#include <filesystem>
#include <string>

class IFileLocator;

namespace GameAssets
{
class CAssetHost
{
public:
    // Starts the application over the bundle root (a folder ending in "/") and runs its three
    // start-up frames; Started() tells whether the rendering systems came up. Without the sound
    // output the audio system has none to play through.
    explicit CAssetHost(const std::string& bundleRoot, bool soundOutput = true);
    ~CAssetHost();
    CAssetHost(const CAssetHost&) = delete;
    CAssetHost& operator=(const CAssetHost&) = delete;

    bool Started() const;
    // The application's file locator (bundle root, then its "res_output/").
    IFileLocator* Locator() const;
    // One more frame: update and render.
    void Frame(float delta = 1.0f / 60.0f);

    // Input for the next frame: a touch in screen pixels (its phase, id and position) and a key
    // going down or up (the back key is Engine::Framework::KeyboardHandler's 14).
    void QueueTouch(const Engine::Input::TouchData& touch);
    void QueueKey(int key, bool pressed);
    // The device's operating-system version text (default "17.0").
    void SetOSVersion(const std::string& version);

    // The application's game size (the default screen, 1024 by 768).
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

private:
    class CSystem;
    CSystem* mSystem = nullptr;
    IApp* mApp = nullptr;
    CTimer mTimer;
};

// Links every entry of the resource folder into the bundle folder (ending in "/"); the entry that
// could not be linked, or "" when all were.
inline std::string LinkResources(const std::string& resources, const std::string& bundle)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(resources, error))
    {
        fs::create_symlink(entry.path(), fs::path(bundle) / entry.path().filename(), error);
        if (error)
        {
            return entry.path().string();
        }
    }
    return error ? resources : std::string();
}

} // namespace GameAssets
