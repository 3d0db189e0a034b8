/*
 * Carries out audio calls on the sound manager and the CSounds that a wrapper object provides, and
 * puts a handle in front of them that may be empty. A call on the handle passes to the AudioSystem
 * behind it, which looks up the manager or CSounds afresh and does nothing when there is none.
 * Callers can therefore use audio without testing for it first: commands are dropped and queries
 * answer false or null. The pause flag and the current music id are kept here even when nothing
 * can act on them.
 */
#include "Audio/IAudioSystem.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "core/CSounds.h"
#include "core/ISoundManager.h"

#include <new>

namespace Engine::Audio
{
// Without an application the wrapper gets null for both the system and the file locator. The
// interval is narrowed to int, so it must not exceed 2147483647.
void AudioSystem::Initialise(const char* musicList, const char* soundList,
                             unsigned long minimumRestartIntervalMs)
{
    Engine::Framework::Application* application = Engine::Framework::Application::ms_pInstance;
    mWrapper.Initialise(application != nullptr ? application->GetSystem() : nullptr,
                        application != nullptr ? application->GetFileLocator() : nullptr, musicList,
                        soundList, static_cast<int>(minimumRestartIntervalMs));
}

void AudioSystem::Pause()
{
    // Set before the manager is looked up, so a pause without a manager still holds back Update
    // until Resume clears the flag.
    mPaused = true;
    if (ISoundManager* manager = mWrapper.GetSoundManager())
    {
        manager->Suspend();
    }
}

void AudioSystem::Resume()
{
    mPaused = false;
    if (ISoundManager* manager = mWrapper.GetSoundManager())
    {
        manager->Resume();
    }
}

void AudioSystem::Update(float)
{
    ISoundManager* manager = mWrapper.GetSoundManager();
    // A paused system leaves its manager without updates, even if the manager only came into being
    // after Pause.
    if (!mPaused && manager != nullptr)
    {
        manager->Update();
    }
}

void AudioSystem::PlaySound(const Engine::Common::StringId& id, int plays)
{
    if (CSounds* sounds = GetSounds())
    {
        sounds->PlaySound(id, plays, 0.0f, 0.0f);
    }
}

void AudioSystem::StopSound(const Engine::Common::StringId& id)
{
    if (CSounds* sounds = GetSounds())
    {
        sounds->StopSound(id);
    }
}

void AudioSystem::EnableSound(bool enabled)
{
    if (CSounds* sounds = GetSounds())
    {
        sounds->EnableSound(enabled);
    }
}

bool AudioSystem::IsSoundEnabled() const
{
    const CSounds* sounds = GetSounds();
    return sounds != nullptr && sounds->IsSoundEnabled();
}

void AudioSystem::PlayMusic(const Engine::Common::StringId& id, bool loadFirst, bool loadOption, int plays)
{
    // Remembered whether or not there is a CSounds to play it, so the field tells what was last
    // asked for, not what is heard; IsMusicPlaying asks CSounds instead.
    mCurrentMusic = id;
    if (CSounds* sounds = GetSounds())
    {
        sounds->PlayMusic({id, loadFirst, loadOption, plays, 0.0f, 0.0f});
    }
}

void AudioSystem::StopMusic()
{
    mCurrentMusic = Engine::Common::StringId::Empty;
    if (CSounds* sounds = GetSounds())
    {
        sounds->StopMusic();
    }
}

void AudioSystem::EnableMusic(bool enabled)
{
    if (CSounds* sounds = GetSounds())
    {
        sounds->EnableMusic(enabled);
    }
}

bool AudioSystem::IsMusicEnabled() const
{
    const CSounds* sounds = GetSounds();
    return sounds != nullptr && sounds->IsMusicEnabled();
}

bool AudioSystem::IsMusicPlaying() const
{
    const CSounds* sounds = GetSounds();
    return sounds != nullptr && sounds->IsMusicPlaying();
}

void AudioSystem::SaveSettings()
{
    mWrapper.SaveSettings();
}

// When memory runs out, the non-throwing new yields null and the handle comes back empty instead
// of an exception being raised.
IAudioSystem IAudioSystem::Create()
{
    return IAudioSystem(new (std::nothrow) AudioSystem());
}

IAudioSystem IAudioSystem::Get()
{
    // The cast gives null both for an empty slot and for a slot holding another kind of audio
    // system. Either way the caller gets an empty handle, on which the calls below do nothing.
    const auto* slot = dynamic_cast<ApplicationAudioSystem*>(
        Engine::Common::Singleton<Engine::Framework::IFrameAudioSystem*>::Get());
    return slot != nullptr ? slot->GetSystem() : IAudioSystem();
}

// Expands to a whole if block, which is why its uses carry no semicolon. The result of the call is
// thrown away, so it suits only void methods; the queries further down test the implementation
// themselves.
#define ZV_AUDIO_FORWARD(call)                                                                               \
    if (AudioSystem* system = GetImplementation())                                                           \
    {                                                                                                        \
        system->call;                                                                                        \
    }

void IAudioSystem::Initialise(const char* musicList, const char* soundList,
                              unsigned long minimumRestartIntervalMs)
{
    ZV_AUDIO_FORWARD(Initialise(musicList, soundList, minimumRestartIntervalMs))
}
void IAudioSystem::Pause()
{
    ZV_AUDIO_FORWARD(Pause())
}
void IAudioSystem::Resume()
{
    ZV_AUDIO_FORWARD(Resume())
}
void IAudioSystem::Update(float delta)
{
    ZV_AUDIO_FORWARD(Update(delta))
}
void IAudioSystem::PlaySound(const Engine::Common::StringId& id, int plays)
{
    ZV_AUDIO_FORWARD(PlaySound(id, plays))
}
void IAudioSystem::StopSound(const Engine::Common::StringId& id)
{
    ZV_AUDIO_FORWARD(StopSound(id))
}
void IAudioSystem::EnableSound(bool enabled)
{
    ZV_AUDIO_FORWARD(EnableSound(enabled))
}
void IAudioSystem::PlayMusic(const Engine::Common::StringId& id, bool loadFirst, bool loadOption, int plays)
{
    ZV_AUDIO_FORWARD(PlayMusic(id, loadFirst, loadOption, plays))
}
void IAudioSystem::StopMusic()
{
    ZV_AUDIO_FORWARD(StopMusic())
}
void IAudioSystem::EnableMusic(bool enabled)
{
    ZV_AUDIO_FORWARD(EnableMusic(enabled))
}
void IAudioSystem::SaveSettings()
{
    ZV_AUDIO_FORWARD(SaveSettings())
}
#undef ZV_AUDIO_FORWARD

// False can mean disabled sound, no CSounds or an empty handle; the answer does not tell these
// apart.
bool IAudioSystem::IsSoundEnabled() const
{
    const AudioSystem* system = GetImplementation();
    return system != nullptr && system->IsSoundEnabled();
}

bool IAudioSystem::IsMusicEnabled() const
{
    const AudioSystem* system = GetImplementation();
    return system != nullptr && system->IsMusicEnabled();
}

bool IAudioSystem::IsMusicPlaying() const
{
    const AudioSystem* system = GetImplementation();
    return system != nullptr && system->IsMusicPlaying();
}

// Null for an empty handle as well as for a system without a CSounds, so the result must be tested
// before use.
CSounds* IAudioSystem::GetSounds() const
{
    const AudioSystem* system = GetImplementation();
    return system != nullptr ? system->GetSounds() : nullptr;
}
} // namespace Engine::Audio
