/*
 * Plays a sound by name through the audio system; a null name or a dead audio system makes the
 * call do nothing.
 */
#include "entities/cell/BoardSounds.h"

#include "Audio/IAudioSystem.h"

namespace BoardSounds
{
void PlaySound(const char* name, int plays)
{
    Engine::Audio::IAudioSystem audio = Engine::Audio::IAudioSystem::Get();
    if (name != nullptr && audio.IsAlive())
    {
        audio.PlaySound(Engine::Common::StringId(name), plays);
    }
}
} // namespace BoardSounds
