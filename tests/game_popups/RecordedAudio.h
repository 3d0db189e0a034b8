/*
 * Stands in for both the platform system and its sound manager, so that what the audio system
 * loads and plays ends up in plain lists. The constructor hands the object to the audio system as
 * its system, and a request for a sound manager gets the same object back. Loading gives out
 * handles that index the names and types, and playing looks a handle up there, notes the start and
 * marks it as playing. The destructor initialises the audio system again with a null system.
 */
#pragma once

// The application's audio system over the game's sound and music lists with a recording output in
// place of OpenAL, for as long as a CRecordedAudio lives: which sounds and music started, in order
// (by their file's name, "Star_0" for "sound/effects/Star_0.wav"), how often a file was loaded, the
// music switch, and which music still plays (a test ends a piece with EndMusic). Afterwards the
// audio system is left without an output.

#include "Audio/IAudioSystem.h"
#include "Framework/Platform/ISystem.h"
#include "core/CSounds.h"
#include "core/IFileLocator.h"
#include "core/ISoundManager.h"

#include <map>
#include <string>
#include <vector>

namespace PopupTest
{
// Not copyable, since the audio system is given this object's own address.
class CRecordedAudio : public ISoundManager, public ISystem
{
public:
    // All members are built before the body runs, so files loaded during Initialise can already be
    // recorded.
    explicit CRecordedAudio(IFileLocator* locator) : mLocator(locator) { Initialise(this); }
    // The locator is passed here once more, so it must outlive this object.
    ~CRecordedAudio() override { Initialise(nullptr); }
    CRecordedAudio(const CRecordedAudio&) = delete;
    CRecordedAudio& operator=(const CRecordedAudio&) = delete;

    // The music still playing stops, as at its end.
    void EndMusic()
    {
        for (auto& [handle, playing] : mPlaying)
        {
            if (mTypes[handle] == ESoundType_Music)
            {
                playing = false;
            }
        }
    }
    // A file that was never loaded gives 0.
    int Loads(const std::string& name) const
    {
        const auto found = loads.find(name);
        return found != loads.end() ? found->second : 0;
    }
    // Only the sounds (effects) started, or only the music.
    std::vector<std::string> Effects() const { return Of(ESoundType_Effect); }
    std::vector<std::string> Music() const { return Of(ESoundType_Music); }
    // Forgets the starts only; load counts, handles and playing states stay.
    void Clear() { started.clear(); }

    // ISoundManager.
    void Update() override {}
    // Each call gives a new handle, even for a file loaded before: "sound/effects/Star_0.wav"
    // loaded twice first gives 0 and 1, and a count of 2 under "Star_0". The file is not opened,
    // and its length is reported as 1.0.
    int LoadSound(const char* file, ESoundType type, double* length) override
    {
        *length = 1.0;
        const std::string name = Name(file);
        ++loads[name];
        mNames.push_back(name);
        mTypes.push_back(type);
        return static_cast<int>(mNames.size()) - 1;
    }
    // Name and type stay in place, so the other handles keep their index.
    void ReleaseSound(int handle) override { mPlaying[handle] = false; }
    void PlaySound(const SPlaySoundParams& params) override
    {
        // A handle outside the loaded range, such as -1, leaves no record.
        if (params.handle >= 0 && params.handle < static_cast<int>(mNames.size()))
        {
            started.push_back({mNames[params.handle], mTypes[params.handle]});
            mPlaying[params.handle] = true;
        }
    }
    void StopSound(int handle) override { mPlaying[handle] = false; }
    int GetState(int handle) override
    {
        // Looked up with find, so asking adds no entry; a handle never played gives 0. No time
        // runs here: a started sound counts as playing until it is stopped, released or, for
        // music, ended by EndMusic.
        const auto found = mPlaying.find(handle);
        return found != mPlaying.end() && found->second ? kStatePlaying : 0;
    }
    void Resume() override {}
    void Suspend() override {}
    // Only stores the switch; music started while it is off is still recorded.
    void EnableMusic(bool enabled) override { musicEnabled = enabled; }
    bool IsMusicEnabled() override { return musicEnabled; }
    void SetVolume(int, float) override {}
    void SetPan(int, float) override {}
    bool Init() override { return true; }

    // ISystem: only the sound output.
    IInputTouch* CreateTouchInput(IInputTouchCallback*) override { return nullptr; }
    void ReleaseTouchInput(IInputTouch*) override {}
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override { return nullptr; }
    void ReleaseMouseInput(IInputMouse*) override {}
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback*) override { return nullptr; }
    void ReleaseAccelerometerInput(IInputAccelerometer*) override {}
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback*) override { return nullptr; }
    void ReleaseKeyboardInput(IInputKeyboard*) override {}
    ITextInput* CreateTextInput(ITextInputCallback*) override { return nullptr; }
    void ReleaseTextInput(ITextInput*) override {}
    // The test owns the object, so the release below deletes nothing.
    ISoundManager* CreateSoundManager(bool, bool, bool) override { return this; }
    void ReleaseSoundManager(ISoundManager*) override {}
    IFileSystem* GetFileSystem() override { return nullptr; }
    IDevice* GetDevice() override { return nullptr; }
    IDeviceLocale* GetDeviceLocale() override { return nullptr; }
    void SetScreenSize(const Math::CVector2i&) override {}
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return nullptr; }

    struct SStart
    {
        std::string name;
        ESoundType type;
    };
    std::vector<SStart> started;
    std::map<std::string, int> loads;
    bool musicEnabled = true;

private:
    void Initialise(ISystem* system)
    {
        Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
        // Without a living audio system nothing is hooked up, and the lists stay empty.
        if (audio.IsAlive())
        {
            audio.GetImplementation()->GetWrapper().Initialise(system, mLocator, "sound/music.xml",
                                                               "sound/sounds.xml", 0);
        }
    }
    // The folder goes first, so a dot in a folder's name is not taken for the extension:
    // "sound/effects/Star_0.wav" becomes "Star_0.wav", then "Star_0". A null file gives an empty
    // name.
    static std::string Name(const char* file)
    {
        std::string name = file != nullptr ? file : "";
        const std::size_t slash = name.find_last_of('/');
        if (slash != std::string::npos)
        {
            name.erase(0, slash + 1);
        }
        const std::size_t dot = name.rfind('.');
        return dot != std::string::npos ? name.substr(0, dot) : name;
    }
    // Keeps the order of the starts, with a name repeated for each time it started.
    std::vector<std::string> Of(ESoundType type) const
    {
        std::vector<std::string> names;
        for (const SStart& start : started)
        {
            if (start.type == type)
            {
                names.push_back(start.name);
            }
        }
        return names;
    }

    IFileLocator* mLocator;
    // Names and types grow together in LoadSound; a handle is the index into both.
    std::vector<std::string> mNames;
    std::vector<ESoundType> mTypes;
    std::map<int, bool> mPlaying;
};
} // namespace PopupTest
