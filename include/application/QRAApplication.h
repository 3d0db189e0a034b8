#pragma once

#include "Framework/Application.h"
#include "Framework/IEntity.h"
#include "Framework/Messages/SceneMessages.h"

class IFileLocator;

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct LoadCacheMessage;
namespace Episode
{
class Manager;
class Persistence;
}
class ABTestsManager;
class PurchasePlacementProvider;
namespace Standins
{
class OfflineServices;
}
namespace Orvask::OstrelViews
{
class OstrelViewsWrapper;
}

// The game's application object: creates everything the game needs before its first scene in one
// fixed order (the language, the episode persistence, the backend facade with its services, the
// game-wide helpers, the tuning values, the factories and managers of the game core and the generic
// entities), steps the backend and the game-wide managers every frame, hands the system's focus,
// termination and launch-URL events to the backend, lays out the game's viewports and releases it
// all in reverse at shutdown.
class QRAApplication : public Engine::Framework::Application
{
public:
    static constexpr const char* kLastLanguagePersistFile = "persisted-language.json";
    static constexpr const char* kLanguageIndexKey = "current-language-index";
    // Row 0, the empty text, selects the default tables.
    static constexpr std::array<const char*, 13> kAvailableLanguages = {
        "", "es", "da", "de", "fi", "fr", "it", "nl", "no", "pt_BR", "sv", "tr", "ja"};
    // The scene files whose resources stay loaded for the whole run, one invisible entity each.
    static const std::array<const char*, 36> kCachedSceneFiles;
    // The viewports laid out over the whole screen, in layout order.
    static const std::array<Engine::Common::StringId, 9> kScreenViewPorts;

    QRAApplication(ISystem* system, const Engine::Framework::ApplicationSettings& settings);
    ~QRAApplication() override;

    // A new application with the game's settings (the caller owns it). The program's
    // Application::CreateInstance answers with it.
    static QRAApplication* Create(ISystem* system);
    // The start-up settings the game runs with.
    static Engine::Framework::ApplicationSettings MakeSettings();
    // The integer part of 1 / delta, 0 for a delta of 0 or less.
    static int FramesPerSecond(float deltaSeconds);
    // The language row a "persisted-language.json" text selects, or none when the text is not a
    // JSON object with an integer "current-language-index" inside the table.
    static std::optional<const char*> LanguageFromText(const char* text, unsigned long size);

    // The backend this run talks to, in place of the configuration's host, port and security.
    struct SBackendEndpoint
    {
        std::string host;
        int port = 0;
        bool secure = false;
    };
    // The environment variable that sets the endpoint (the program's --backend option wins).
    static constexpr const char* kBackendEndpointVariable = "QUARROX_BACKEND";
    // The endpoint of an address "http://host[:port]" or "https://host[:port]" (a trailing '/' is
    // allowed; the default port is 80 or 443); none for anything else (another scheme, a path, a
    // user part, an empty host, a port outside 1 to 65535).
    static std::optional<SBackendEndpoint> ParseBackendEndpoint(const char* address);
    // Sets the endpoint for every application made afterwards in this process; null or an empty
    // text clears it (the environment variable is read again then).
    static void SetBackendEndpoint(const char* address);
    // The endpoint in force: the one set, else the environment variable's, else none.
    static std::optional<SBackendEndpoint> GetBackendEndpoint();
    // The name of the configuration file as found by the locator: its path when that fits the
    // locator's buffer (4096 bytes), else the bare name (with a log line when it did not fit).
    // found (when given) tells whether the locator found the file at all.
    static std::string LocateConfiguration(IFileLocator* locator, const char* name, bool* found = nullptr);

    void OnLoadCache(unsigned long sender, const LoadCacheMessage& message);

    // The invisible entities made by OnLoadCache, in file order.
    const std::vector<Engine::Framework::IEntity>& GetCacheEntities() const { return mCacheEntities; }
    // The entities made at start-up, in creation order.
    const std::vector<Engine::Framework::IEntity>& GetGenericEntities() const { return mEntities; }
    int GetClientFlavour() const { return 0; }
    // The download atlas's name and the episode the persistence starts from.
    static constexpr const char* kDownloadAtlas = "QXRDownloadAtlas";
    static constexpr int kDefaultEpisode = 18;

protected:
    void DoInjectSingletons() override;
    void UpdateViewPorts() override;
    void DoInit(const char* commandLine) override;
    void DoDestroy() override;
    void DoUpdate(const CTimer& timer) override;
    void DoOnTouch(const Engine::Input::TouchData&) override {}
    void DoOnKey(int, bool) override {}
    void DoOnDebugKey(int, bool) override {}
    void DoOnSystemWillTerminate() override;
    void DoOnSystemLostFocus() override;
    void DoOnSystemGotFocus() override;
    void DoOnOpenUrl(const char* url) override;

private:
    void LoadPreselectedLanguage();
    void CreateBackendSubsystem();
    // The account screens' one host over the backend client the facade built (none without it).
    void CreateAccountViews();
    void DestroyAccountViews();
    void HandStoreCatalogueToPlatform();
    void CreateGlobalHelpers();
    // The image downloader over the facade's HTTP sender, installed as the remote provider.
    void CreateImageDownloader();
    void DestroyImageDownloader();
    void CreateFactories();
    void RegisterGenericEntities();
    void DestroyGlobalHelpers();
    void OnSceneLoaded(unsigned long sender, const Engine::Framework::Messages::SceneLoaded& message);

    std::vector<Engine::Framework::IEntity> mEntities;
    std::vector<Engine::Framework::IEntity> mCacheEntities;
    std::unique_ptr<Episode::Persistence> mEpisodePersistence;
    // The game-wide managers over the real backend, in their singleton slots while they live (the
    // offline stand-ins take the slots when there is no backend).
    std::unique_ptr<PurchasePlacementProvider> mPlacement;
    std::unique_ptr<ABTestsManager> mABTests;
    std::unique_ptr<Episode::Manager> mEpisodeManager;
    // The offline services in the slots the backend facade leaves empty.
    std::unique_ptr<Standins::OfflineServices> mOfflineServices;
    // The account screens' host the start-up made (a wrapper made elsewhere is not the game's).
    std::unique_ptr<Orvask::OstrelViews::OstrelViewsWrapper> mAccountViews;
    bool mLoadCacheRegistered = false;
    // The prefetch batch of the cached scenes' images, asked for before the first frame, and of the
    // board's images, asked for after them until the board scene is loaded (0: none).
    unsigned int mCachePrefetch = 0;
    unsigned int mBoardPrefetch = 0;
    bool mSceneLoadedRegistered = false;
    bool mTutorialLoaderInjected = false;
    class CTutorialGate;
    std::unique_ptr<CTutorialGate> mTutorialGate;
};
