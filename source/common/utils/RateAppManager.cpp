/*
 * Finds the store page that fits the running platform and system version, opens it, and leaves a
 * cached file behind as the mark that the user was sent there. HasUserRatedApp later looks for
 * that mark, and IsRateableLevel picks out levels by their place in an episode.
 */
#include "utils/RateAppManager.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/PersistanceManager.h"
#include "Framework/Platform/IDevice.h"
#include "Framework/Platform/ISystem.h"
#include "backend/Episode.h"
#include "core/CUrlLauncher.h"
#include "datamodel/StoreSettings.h"

#include <cstdlib>

namespace
{
Engine::Framework::IPersistanceManager* Persistence()
{
    return Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>::Get();
}

constexpr int kPlatformIos = 0;
constexpr int kPlatformGooglePlay = 1;
} // namespace

bool RateAppManager::HasUserRatedApp()
{
    Engine::Framework::IPersistanceManager* persistence = Persistence();
    // Only the size is looked at, so the "false" that RateApp writes counts as rated.
    return persistence != nullptr && persistence->LoadCachedFile(kRatedFile).GetSize() > 0;
}

bool RateAppManager::IsRateableLevel(int level)
{
    const int episode = Episode::Utils::GetEpisodeFromLevel(level);
    // True for the first level of an episode from 3 on, since the level before it lies in another
    // episode.
    return episode >= 3 && Episode::Utils::GetEpisodeFromLevel(level - 1) != episode;
}

const char* RateAppManager::GetRateUrl(int platform, int osMajorVersion)
{
    if (platform == kPlatformGooglePlay)
    {
        return QX_RATE_URL_GOOGLE_PLAY;
    }
    if (platform != kPlatformIos)
    {
        return QX_RATE_URL_WEB;
    }
    return osMajorVersion < 7 ? QX_RATE_URL_APP_STORE_REVIEW : QX_RATE_URL_APP_STORE;
}

const char* RateAppManager::GetStorePageUrl()
{
    int platform = kPlatformIos;
    int osMajor = 0;
    if (const Engine::Framework::Application* application = Engine::Framework::Application::ms_pInstance)
    {
        platform = static_cast<int>(application->GetPlatform());
        ISystem* system = application->GetSystem();
        IDevice* device = system != nullptr ? system->GetDevice() : nullptr;
        const char* version = device != nullptr ? device->GetOSVersion() : nullptr;
        // atoi stops at the first non-digit, so "10.3.1" gives 10. A missing version gives 0,
        // which on iOS selects the review URL.
        osMajor = version != nullptr ? std::atoi(version) : 0;
    }
    return GetRateUrl(platform, osMajor);
}

void RateAppManager::RateApp()
{
    CUrlLauncher::OpenUrl(GetStorePageUrl());
    if (Engine::Framework::IPersistanceManager* persistence = Persistence())
    {
        persistence->SaveCachedFile(kRatedFile, "false");
    }
}
