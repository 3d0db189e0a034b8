/*
 * Owns the sound player between Initialise and Destroy and keeps its two on/off switches as a
 * small JSON text in the persistence singleton's cached files. Initialise builds the player on the
 * platform's sound manager, feeds it the music and sound lists, loads the sounds and then applies
 * the stored switches; SaveSettings writes the switches back. Both settings methods need a player
 * and a persistence object and otherwise change nothing.
 */
#include "Audio/Implementation/ZelvaneWrapper/ZVAudioSystem.h"

#include "Common/Singleton.h"
#include "Framework/PersistanceManager.h"
#include "Framework/Platform/ISystem.h"
#include "core/CFileUtil.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CSounds.h"
#include "core/CSoundsLoader.h"
#include "core/Log.h"
#include "core/Printf.h"
#include "core/ZvStdLib.h"

namespace Engine::Audio::ZelvaneWrapper
{
namespace
{
Engine::Framework::IPersistanceManager* Persistence()
{
    return Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>::Get();
}

// On unless the key is present; then on only for an integer above 0.
bool ReadSwitch(const Json::CJsonNode& root, const char* key)
{
    const Json::CJsonNode* value = root.GetObjectValue(key);
    return value == nullptr || (value->GetType() == Json::CJsonNode::TYPE_INTEGER && value->GetInteger() > 0);
}

constexpr unsigned long kPathSize = 1024;
} // namespace

ZVAudioSystem::~ZVAudioSystem()
{
    Destroy();
}

void ZVAudioSystem::Initialise(ISystem* system, IFileLocator* locator, const char* musicList,
                               const char* soundList, int minimumRestartIntervalMs)
{
    // A repeated Initialise must give the old manager back while mSystem still points to the
    // system that made it.
    Destroy();
    mSystem = system;
    mManager = system != nullptr ? system->CreateSoundManager(true, true, true) : nullptr;
    if (mManager == nullptr)
    {
        ZV_LOG_INFO("audio", "No sound output; sound and music stay silent");
    }
    // Created even with a null manager, so the lists and the settings take the same path with and
    // without sound output.
    mSounds = std::make_unique<CSounds>(mManager, minimumRestartIntervalMs);
    char path[kPathSize];
    if (musicList != nullptr && CFileUtil::LocateOrKeep(locator, musicList, path, kPathSize))
    {
        CSoundsLoader::LoadMusic(*mSounds, path, locator);
    }
    if (soundList != nullptr && CFileUtil::LocateOrKeep(locator, soundList, path, kPathSize))
    {
        CSoundsLoader::LoadSound(*mSounds, path, locator);
    }
    mSounds->LoadSounds();
    LoadSettings();
}

void ZVAudioSystem::Destroy()
{
    // The player was built on the manager, so it has to go before the manager is released.
    mSounds.reset();
    if (mManager != nullptr && mSystem != nullptr)
    {
        mSystem->ReleaseSoundManager(mManager);
    }
    // Both pointers are cleared, so a second Destroy, such as the one from the destructor, finds
    // nothing left to release.
    mManager = nullptr;
    mSystem = nullptr;
}

void ZVAudioSystem::LoadSettings()
{
    Engine::Framework::IPersistanceManager* persistence = Persistence();
    if (persistence == nullptr || mSounds == nullptr)
    {
        return;
    }
    const CString text = persistence->LoadCachedFile(kSettingsFile);
    if (text.GetText() == nullptr || text.GetSize() == 0)
    {
        // With nothing stored, the player keeps the switch states it was created with.
        return;
    }
    // Only a whole parse counts: the tree a damaged text leaves behind is partial.
    Json::CJsonParser parser;
    const bool parsed =
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.GetText()), text.GetSize());
    const Json::CJsonNode* root = parsed ? parser.GetRoot() : nullptr;
    if (root == nullptr)
    {
        ZV_LOG_WARNING("audio", "%s is no JSON; the sound switches stay on", kSettingsFile);
        return;
    }
    // The stored text { "playSound":0 } turns sound off and music on, because the missing
    // playMusic key counts as on.
    mSounds->EnableSound(ReadSwitch(*root, "playSound"));
    mSounds->EnableMusic(ReadSwitch(*root, "playMusic"));
}

bool ZVAudioSystem::SaveSettings() const
{
    Engine::Framework::IPersistanceManager* persistence = Persistence();
    if (persistence == nullptr || mSounds == nullptr)
    {
        return false;
    }
    // The text is 32 characters long whichever way the switches stand, so it fits with its
    // terminator.
    char text[64];
    const int written = GetSnprintf()(text, sizeof(text), "{ \"playSound\":%d, \"playMusic\":%d }",
                                      mSounds->IsSoundEnabled() ? 1 : 0, mSounds->IsMusicEnabled() ? 1 : 0);
    zvNullTerminateSnprintf(written, static_cast<int>(sizeof(text)), text);
    if (!persistence->SaveCachedFile(kSettingsFile, text))
    {
        ZV_LOG_WARNING("audio", "%s could not be written", kSettingsFile);
        return false;
    }
    return true;
}
} // namespace Engine::Audio::ZelvaneWrapper
