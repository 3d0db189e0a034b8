#pragma once

#include <memory>

class CSounds;
class IFileLocator;
class ISoundManager;
class ISystem;

namespace Engine::Audio::ZelvaneWrapper
{
// The platform's sound output and the sound catalogue over it, both owned; and the two switches'
// cache file "AudioSystemSettingsCache.dat" in the cache folder.
class ZVAudioSystem
{
public:
    static constexpr const char* kSettingsFile = "AudioSystemSettingsCache.dat";

    ZVAudioSystem() = default;
    ~ZVAudioSystem();
    ZVAudioSystem(const ZVAudioSystem&) = delete;
    ZVAudioSystem& operator=(const ZVAudioSystem&) = delete;

    // Asks the system for its sound output, builds the catalogue over it, reads the lists the
    // locator finds, loads the effects and applies the cached switches. Without a system or a
    // sound output the catalogue still exists and every request is ignored.
    void Initialise(ISystem* system, IFileLocator* locator, const char* musicList, const char* soundList,
                    int minimumRestartIntervalMs);
    // Deletes the catalogue and hands the sound output back to the system.
    void Destroy();

    // Applies the cached switches; a missing, empty or unreadable file changes nothing.
    void LoadSettings();
    // Writes the switches; false when there is no persistence manager or the file was not written.
    bool SaveSettings() const;

    ISoundManager* GetSoundManager() const { return mManager; }
    CSounds* GetSounds() const { return mSounds.get(); }

private:
    ISystem* mSystem = nullptr;
    ISoundManager* mManager = nullptr;
    std::unique_ptr<CSounds> mSounds;
};
} // namespace Engine::Audio::ZelvaneWrapper
