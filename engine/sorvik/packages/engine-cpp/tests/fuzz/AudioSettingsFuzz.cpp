// The audio system's settings file "AudioSystemSettingsCache.dat" over arbitrary bytes: whatever it
// holds, the switches it leaves are saved and read back unchanged.
#include "FuzzPersistence.h"

#include "Audio/Implementation/ZelvaneWrapper/ZVAudioSystem.h"
#include "Common/Singleton.h"
#include "core/CSounds.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

using Engine::Audio::ZelvaneWrapper::ZVAudioSystem;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs above 65536 bytes are skipped; exactly 65536 still runs.
    if (size > 1u << 16)
    {
        return 0;
    }
    // The static initialiser installs the silent sink on the first run only; the comma expression
    // merely supplies a value to store.
    static bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    CFuzzPersistence* persistence = new CFuzzPersistence();
    if (!Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>::Inject(persistence))
    {
        __builtin_trap();
    }
    persistence->SetCachedFile(ZVAudioSystem::kSettingsFile, data, size);
    {
        // The inner block destroys the audio system before the persistence singleton is taken
        // down.
        ZVAudioSystem audio;
        audio.Initialise(nullptr, nullptr, nullptr, nullptr, 0);
        CSounds* sounds = audio.GetSounds();
        const bool sound = sounds->IsSoundEnabled();
        const bool music = sounds->IsMusicEnabled();
        if (!audio.SaveSettings())
        {
            __builtin_trap();
        }
        // Both switches are flipped after saving, so a LoadSettings that did nothing would be
        // caught: sound saved as on is now off and must come back on.
        sounds->EnableSound(!sound);
        sounds->EnableMusic(!music);
        audio.LoadSettings();
        if (sounds->IsSoundEnabled() != sound || sounds->IsMusicEnabled() != music)
        {
            __builtin_trap();
        }
    }
    Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>::DestroySingleton();
    return 0;
}
