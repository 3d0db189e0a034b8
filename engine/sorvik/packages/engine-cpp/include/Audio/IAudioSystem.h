#pragma once

#include "Audio/Implementation/ZelvaneWrapper/ZVAudioSystem.h"
#include "Common/String.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/BaseImplementer.h"
#include "Framework/BaseInterface.h"

class CSounds;

namespace Engine::Audio
{
// The process's sound effects and music: loads the music and sound lists, plays and stops them,
// switches both outputs, pauses with the application and remembers the switches.
class AudioSystem : public Engine::Framework::BaseImplementer<void>
{
public:
    // The minimum time (ms) before a sound that still plays may be started again.
    void Initialise(const char* musicList, const char* soundList, unsigned long minimumRestartIntervalMs);
    void Pause();
    void Resume();
    void Update(float delta);
    void PlaySound(const Engine::Common::StringId& id, int plays);
    void StopSound(const Engine::Common::StringId& id);
    void EnableSound(bool enabled);
    bool IsSoundEnabled() const;
    void PlayMusic(const Engine::Common::StringId& id, bool loadFirst, bool loadOption, int plays);
    void StopMusic();
    void EnableMusic(bool enabled);
    bool IsMusicEnabled() const;
    bool IsMusicPlaying() const;
    void SaveSettings();
    CSounds* GetSounds() const { return mWrapper.GetSounds(); }

    bool IsPaused() const { return mPaused; }
    const Engine::Common::StringId& GetCurrentMusic() const { return mCurrentMusic; }
    ZelvaneWrapper::ZVAudioSystem& GetWrapper() { return mWrapper; }

protected:
    void BaseImplementerDestroy() override { mWrapper.Destroy(); }

private:
    ZelvaneWrapper::ZVAudioSystem mWrapper;
    bool mPaused = false;
    Engine::Common::StringId mCurrentMusic = Engine::Common::StringId::Empty;
};

// The handle on the audio system; every operation on an empty handle does nothing.
class IAudioSystem : public Engine::Framework::BaseInterface<AudioSystem>
{
public:
    IAudioSystem() = default;
    explicit IAudioSystem(AudioSystem* system) : BaseInterface<AudioSystem>(system) {}

    static IAudioSystem Create();
    // The application's audio system, or an empty handle when there is none.
    static IAudioSystem Get();

    void Initialise(const char* musicList, const char* soundList, unsigned long minimumRestartIntervalMs);
    void Pause();
    void Resume();
    void Update(float delta);
    void PlaySound(const Engine::Common::StringId& id, int plays);
    void StopSound(const Engine::Common::StringId& id);
    void EnableSound(bool enabled);
    bool IsSoundEnabled() const;
    void PlayMusic(const Engine::Common::StringId& id, bool loadFirst, bool loadOption, int plays);
    void StopMusic();
    void EnableMusic(bool enabled);
    bool IsMusicEnabled() const;
    bool IsMusicPlaying() const;
    void SaveSettings();
    CSounds* GetSounds() const;
};

// The application's audio slot: the frame's calls on one audio system.
class ApplicationAudioSystem : public Engine::Framework::IFrameAudioSystem
{
public:
    ApplicationAudioSystem() : mSystem(IAudioSystem::Create()) {}
    ~ApplicationAudioSystem() override { mSystem.Destroy(); }

    void Initialise(const char* musicList, const char* soundList,
                    unsigned long minimumRestartIntervalMs) override
    {
        mSystem.Initialise(musicList, soundList, minimumRestartIntervalMs);
    }
    void Update(float delta) override { mSystem.Update(delta); }
    void Pause() override { mSystem.Pause(); }
    void Resume() override { mSystem.Resume(); }
    void SaveSettings() override { mSystem.SaveSettings(); }

    const IAudioSystem& GetSystem() const { return mSystem; }

private:
    IAudioSystem mSystem;
};
} // namespace Engine::Audio
