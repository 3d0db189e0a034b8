#include "application/QRAApplication.h"

#include "Common/Random.h"
#include "Common/Singleton.h"
#include "Framework/ApplicationSystems.h"
#include "Framework/EntityManager.h"
#include "Framework/Implementation/ZelvaneWrapper/DebugMessagesMng.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Input/InputComponentManager.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/WWW/URLImageDownloader.h"
#include "Orvask/entities/avatar/IAvatarEntity.h"
#include "Orvask/entities/spinner/ISpinnerEntity.h"
#include "Framework/ContentManager.h"
#include "Render/ComponentRender.h"
#include "backend/ICampaignManager.h"
#include "backend/Episode.h"
#include "core/CFileData.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "backend/ABTestsManager.h"
#include "core/IFileLocator.h"
#include "core/IFileSystem.h"
#include "core/Log.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "platform/StoreHandler.h"
#include "entities/board_effects/BoardEffects.h"
#include "entities/bonus/BonusEntities.h"
#include "entities/booster_button/IBoosterButtonEntity.h"
#include "entities/avatar_fan/IAvatarFanEntity.h"
#include "entities/collaboration_lock/ICollaborationLockEntity.h"
#include "entities/cell/ICellDummyEntity.h"
#include "entities/cell/ICellEntity.h"
#include "entities/cell_item/IBigDiamondSparkleEffectEntity.h"
#include "entities/cell_item/ICellItemEntity.h"
#include "entities/componentsmanager/IComponentsManagerEntity.h"
#include "entities/gameboard/IGameBoardEntity.h"
#include "entities/gameboard_fake/IGameBoardFakeEntity.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "entities/gate/IGateEntity.h"
#include "entities/orb/OrbEntities.h"
#include "entities/totem_gate/ITotemGateEntity.h"
#include "entities/water_controller/IWaterControllerEntity.h"
#include "factories/EffectsManager.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/GameMessages.h"
#include "platform/CPlatformFolders.h"
#include "core/CTextureManager.h"
#include "entities/player/IPlayerEntity.h"
#include "entities/scenery/SceneryEntities.h"
#include "entities/crosspromo/ICrossPromoManagerEntity.h"
#include "entities/dogearpromo/IDogEarPromoEntity.h"
#include "entities/store/IStoreEntity.h"
#include "scenes/director/ISceneDirectorEntity.h"
#include "scenes/hud/GameBoardHUDScene.h"
#include "tutorial/TutorialManager.h"
#include "scenes/director/ITutorialGate.h"
#include "scenes/director/SceneRegistry.h"
#include "scenes/gamemenu/GameMenuScene.h"
#include "scenes/gameboard/BoosterApplyPopupScene.h"
#include "scenes/gameboard/GameBoardScene.h"
#include "scenes/loadingscreen/LoadingScreenScene.h"
#include "scenes/mainscreen/MainScreenScene.h"
#include "scenes/popups/Popups.h"
#include "scenes/tutorial/TutorialScene.h"
#include "scenes/popups/startlevel/toplist/TopListUserEntity.h"
#include "entities/backend/IBackendEntity.h"
#include "standins/OfflineBackendContext.h"
#include "standins/OfflineServices.h"
#include "Common/Config.h"
#include "Orvask/Backend/BackendContext.h"
#include "morvane/CAdTruth.h"
#include "platform/CPlatformCredentialStore.h"
#include "platform/CPlatformSecureRandom.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "datamodel/StoreConstants.h"
#include "scenes/voyramap/VoyraMapScene.h"
#include "scenes/voyramap/hud/VoyraMapHUDScene.h"
#include "BrantisBackend/Context.h"
#include "BrantisBackend/Service/AbTestService.h"
#include "backend/PurchasePlacementProvider.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

using Engine::Common::Singleton;
using Engine::Framework::EntityManager;
using Engine::Framework::IEntity;
using Orvask::Backend::Context;

namespace
{
constexpr const char* kChannel = "app";

// Every start-up and shutdown step leaves one line in the log, in the order it ran.
void Step(const char* text)
{
    ZV_LOG_DEBUG(kChannel, "%s", text);
}

constexpr const char* kBackendConfiguration = "backend-context.xml";
constexpr const char* kUnreachableBackendHost = "backend.example.invalid";
// Where install attribution goes until a deployment sets its address: a name that never resolves.
constexpr const char* kAttributionAddress = "https://attribution.example.invalid/firststart";
// The credential store's key of the installation's virtual-currency checksum secret.
constexpr const char* kCurrencySecretKey = "backend.virtualCurrencySecret";
// The backend client takes a checksum secret of exactly 16 characters.
constexpr std::size_t kCurrencySecretLength = 16;

// The process's endpoint setting (the program's option); empty: the environment's.
std::string& EndpointSetting()
{
    static std::string setting;
    return setting;
}

// The installation's own secret, drawn once and kept in the private credential store; a store that
// cannot be written still gives this run a secret.
CString InstallationSecret()
{
    CPlatformCredentialStore store;
    CString secret;
    if (store.Get(kCurrencySecretKey, secret) && secret.GetText() != nullptr &&
        std::strlen(secret.GetText()) == kCurrencySecretLength)
    {
        return secret;
    }
    unsigned char bytes[kCurrencySecretLength / 2];
    if (!CPlatformSecureRandom::Fill(bytes, sizeof(bytes)))
    {
        ZV_LOG_WARNING(kChannel, "no random bytes for the installation's secret");
        return CString();
    }
    static const char kHex[] = "0123456789abcdef";
    char text[sizeof(bytes) * 2 + 1];
    for (size_t i = 0; i < sizeof(bytes); ++i)
    {
        text[2 * i] = kHex[bytes[i] >> 4];
        text[2 * i + 1] = kHex[bytes[i] & 15];
    }
    text[sizeof(text) - 1] = '\0';
    if (!store.Set(kCurrencySecretKey, text))
    {
        ZV_LOG_WARNING(kChannel, "the installation's secret could not be stored; it holds for this run only");
    }
    return CString(text);
}

// Puts a game-wide manager into its contract's singleton slot; a slot taken already (a test's fake)
// keeps what it holds.
template <typename T> void ClaimSlot(T* manager)
{
    if (manager != nullptr && !Singleton<T*>::Inject(manager))
    {
        ZV_LOG_WARNING(kChannel, "a game-wide manager's slot is taken already: it stays out");
    }
}

// Empties the slot when it still holds the manager, which is not the slot's to delete.
template <typename T> void ReleaseSlot(T* manager)
{
    T*& slot = Engine::Common::Internal::SingletonHolder<T*>::ms_instance;
    if (manager != nullptr && slot == manager)
    {
        slot = nullptr;
    }
}

// Whether the backend's composition root has what the game's own episode and A/B-test managers
// are built over.
bool HasLiveOpsParts(Context* context)
{
    BrantisBackend::Context* root = context != nullptr ? context->GetBrantisBackendContext() : nullptr;
    return root != nullptr && root->GetServerSettingsProvider() != nullptr && root->GetTimeProvider() != nullptr &&
           root->GetAbTestService() != nullptr;
}

// One generic entity's type name and factory, registered and created once at start-up.
struct SGenericEntity
{
    const char* typeName;
    Engine::Framework::EntityManager::CreationFunction create;
};
} // namespace

const std::array<const char*, 36> QRAApplication::kCachedSceneFiles = {
    "scenes/popups/new/start_level/start_level.xml",
    "scenes/game_menu.xml",
    "scenes/voyramap/voyramap.xml",
    "scenes/HUD_voyramap.xml",
    "scenes/gamescene.xml",
    "scenes/hud.xml",
    "scenes/mainscreen.xml",
    "scenes/fake_gamescene.xml",
    "scenes/entities/cell/cell.xml",
    "scenes/entities/cell/cell_dummy.xml",
    "scenes/entities/cell/cell_selector.xml",
    "scenes/entities/cell/cell_selector_dynamite.xml",
    "scenes/entities/cell_items/cell_items.xml",
    "scenes/entities/cell_items/diamond_blue.xml",
    "scenes/entities/cell_items/diamond_green.xml",
    "scenes/entities/cell_items/diamond_pink.xml",
    "scenes/entities/cell_items/diamond_red.xml",
    "scenes/entities/cell_items/diamond_yellow.xml",
    "scenes/entities/cell_items/totem.xml",
    "scenes/entities/cell_items/totem_gold.xml",
    "scenes/entities/color_bomb/color_bomb_explosion.xml",
    "scenes/entities/color_bomb_ray/color_bomb_ray.xml",
    "scenes/entities/water_drop/water_drop.xml",
    "scenes/entities/sparkles/sparkles.xml",
    "scenes/entities/tunnel/tunnel.xml",
    "scenes/entities/earth_quake/earth_quake.xml",
    "scenes/entities/dynamite_explosion/dynamite_explosion.xml",
    "scenes/entities/dynamite_explosion/dynamite_idle.xml",
    "scenes/entities/bonus/bonus.xml",
    "scenes/entities/bonus/firework_rainbow.xml",
    "scenes/entities/gates/gate_exit.xml",
    "scenes/entities/gates/gate_start.xml",
    "scenes/entities/gates/totem_gate.xml",
    "scenes/entities/gates/totem_gate_gold.xml",
    "scenes/entities/orb/orb.xml",
    "scenes/entities/orb/orb_trail.xml",
};

const std::array<Engine::Common::StringId, 9> QRAApplication::kScreenViewPorts = {
    Game::ViewPorts::kBackgroundViewportLayer, Game::ViewPorts::kGameViewPort,
    Game::ViewPorts::kVoyraMapViewPort,        Game::ViewPorts::kHUDViewPort,
    Game::ViewPorts::kPopupViewPort,           Game::ViewPorts::kPopupScrollViewPort,
    Game::ViewPorts::kMessageCenterScrollViewport, Game::ViewPorts::kTopPopupsViewport,
    Game::ViewPorts::kTutorialViewportLayer,
};

QRAApplication* QRAApplication::Create(ISystem* system)
{
    return new (std::nothrow) QRAApplication(system, QRAApplication::MakeSettings());
}

Engine::Framework::ApplicationSettings QRAApplication::MakeSettings()
{
    Engine::Framework::ApplicationSettings settings;
    settings.bootSceneCreator = &LoadingScreenScene::Create;
    settings.keepSystemsOnRelease = false;
    settings.batchableVertexLimit = 200;
    settings.batchCapacity = 2048;
    settings.platformFlag = true;
    settings.lowMemoryThreshold = 0x1F400000u;
    settings.defaultWidth = 1024;
    settings.defaultHeight = 768;
    settings.targetFrameRate = 60;
    settings.fileNameRedirect = [](const char* name) { return name; };
    return settings;
}

QRAApplication::QRAApplication(ISystem* system, const Engine::Framework::ApplicationSettings& settings)
    : Application(system, settings)
{
}

QRAApplication::~QRAApplication()
{
    // Also when the start-up did not get as far as the shutdown.
    DestroyImageDownloader();
    Step("DestroyBackendSubsystem - start");
    // The facade and its services go after every entity that used them.
    Singleton<Context*>::DestroySingleton();
    mOfflineServices.reset();
    Step("DestroyBackendSubsystem - end");
    Singleton<EffectsManager*>::DestroySingleton();
    mCacheEntities.clear();
    mEntities.clear();
}

int QRAApplication::FramesPerSecond(float deltaSeconds)
{
    if (!(deltaSeconds > 0.0f))
    {
        return 0;
    }
    const float perSecond = 1.0f / deltaSeconds;
    // A delta so small that the rate does not fit an int counts as the largest rate.
    return perSecond >= 2147483520.0f ? 2147483647 : static_cast<int>(perSecond);
}

std::optional<const char*> QRAApplication::LanguageFromText(const char* text, unsigned long size)
{
    if (text == nullptr || size == 0)
    {
        return std::nullopt;
    }
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(size)) || parser.GetRoot() == nullptr)
    {
        return std::nullopt;
    }
    const Json::CJsonNode* value = parser.GetRoot()->GetObjectValue(kLanguageIndexKey);
    if (value == nullptr || !value->IsType(Json::CJsonNode::TYPE_INTEGER))
    {
        return std::nullopt;
    }
    const long long index = value->GetInteger();
    // An index outside the table is ignored: the language chosen by the engine stands.
    if (index < 0 || index >= static_cast<long long>(kAvailableLanguages.size()))
    {
        return std::nullopt;
    }
    return kAvailableLanguages[static_cast<std::size_t>(index)];
}

void QRAApplication::LoadPreselectedLanguage()
{
    char path[256];
    IFileLocator* locator = GetFileLocator();
    std::string file;
    if (locator != nullptr && locator->Locate(kLastLanguagePersistFile, path, sizeof(path)))
    {
        file = path;
    }
    else
    {
        // The game keeps its own copy of the file in the cache folder.
        file = CPlatformFolders::GetCacheFolder() + kLastLanguagePersistFile;
    }
    CFileData data;
    if (!data.LoadFile(file.c_str(), false, false) || data.GetSize() == 0)
    {
        return;
    }
    const std::optional<const char*> language =
        LanguageFromText(reinterpret_cast<const char*>(data.GetData()), static_cast<unsigned long>(data.GetSize()));
    if (language.has_value())
    {
        ZV_LOG_DEBUG(kChannel, "language \"%s\" from %s", *language, kLastLanguagePersistFile);
        ReloadLocalizationTable(*language);
    }
}

// The platform's store lists the ten gold packages with their prices.
void QRAApplication::HandStoreCatalogueToPlatform()
{
    std::vector<StoreHandler::SListing> listings;
    for (int index = 0; index < Game::StoreConstants::kGoldPackageCount; ++index)
    {
        StoreHandler::SListing listing;
        listing.productId = Game::StoreConstants::GetStoreProductId(index).mText;
        listing.title = std::to_string(Game::StoreConstants::k_GoldAmountsPerTier[index]) + " Gold";
        listing.description = "A pile of gold";
        listing.price = Game::StoreConstants::k_GoldStandInPricesPerTier[index];
        listings.push_back(listing);
    }
    StoreHandler::SetCatalogue(listings);
}

std::optional<QRAApplication::SBackendEndpoint> QRAApplication::ParseBackendEndpoint(const char* address)
{
    if (address == nullptr)
    {
        return std::nullopt;
    }
    std::string text = address;
    SBackendEndpoint endpoint;
    if (text.rfind("https://", 0) == 0)
    {
        endpoint.secure = true;
        text.erase(0, 8);
    }
    else if (text.rfind("http://", 0) == 0)
    {
        text.erase(0, 7);
    }
    else
    {
        return std::nullopt;
    }
    if (!text.empty() && text.back() == '/')
    {
        text.pop_back();
    }
    const std::size_t colon = text.rfind(':');
    std::string host = colon == std::string::npos ? text : text.substr(0, colon);
    endpoint.port = endpoint.secure ? 443 : 80;
    if (colon != std::string::npos)
    {
        const std::string port = text.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
        {
            return std::nullopt;
        }
        endpoint.port = std::stoi(port);
        if (endpoint.port < 1 || endpoint.port > 65535)
        {
            return std::nullopt;
        }
    }
    // A host name or an IPv4 address: letters, digits, '-' and '.'.
    if (host.empty() || host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.") !=
                            std::string::npos)
    {
        return std::nullopt;
    }
    endpoint.host = host;
    return endpoint;
}

void QRAApplication::SetBackendEndpoint(const char* address)
{
    EndpointSetting() = address != nullptr ? address : "";
}

std::optional<QRAApplication::SBackendEndpoint> QRAApplication::GetBackendEndpoint()
{
    const char* address = EndpointSetting().c_str();
    if (address[0] == '\0')
    {
        address = std::getenv(kBackendEndpointVariable);
    }
    if (address == nullptr || address[0] == '\0')
    {
        return std::nullopt;
    }
    std::optional<SBackendEndpoint> endpoint = ParseBackendEndpoint(address);
    if (!endpoint.has_value())
    {
        ZV_LOG_WARNING(kChannel, "the backend endpoint \"%s\" is not an http(s)://host[:port] address: ignored", address);
    }
    return endpoint;
}

std::string QRAApplication::LocateConfiguration(IFileLocator* locator, const char* name, bool* found)
{
    if (found != nullptr)
    {
        *found = false;
    }
    // Room for any path the system allows.
    char located[4096];
    if (locator != nullptr && locator->Locate(name, located, sizeof(located)))
    {
        // A locator that filled the whole buffer may have cut the path.
        if (std::memchr(located, '\0', sizeof(located) - 1) != nullptr)
        {
            if (found != nullptr)
            {
                *found = true;
            }
            return located;
        }
        ZV_LOG_WARNING(kChannel, "the path of %s does not fit %zu bytes: the bare name is used", name, sizeof(located));
    }
    return name;
}

void QRAApplication::CreateBackendSubsystem()
{
    Step("CreateBackendSubsystem - start");
    const Engine::Common::StringId atlas(kDownloadAtlas);
    if (auto* resources = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance)
    {
        // Downloaded images go into this atlas.
        resources->CreateDynamicAtlas(atlas, Math::CVector2i(1024, 1024), 2);
    }
    Step("-- populating init params");
    const CVector<Morvane::SProductDefinition> backendProducts = Game::StoreConstants::GetBackendProductDefinitions();
    Orvask::Backend::ContextInitParams params;
    IFileLocator* locator = GetFileLocator();
    bool configurationFound = false;
    const std::string configuration = LocateConfiguration(locator, kBackendConfiguration, &configurationFound);
    params.configurationPath = configuration.c_str();
    params.version = Engine::Common::Config::pInstance != nullptr ? Engine::Common::Config::pInstance->GetVersion() : nullptr;
    params.fileSystem = GetSystem() != nullptr ? GetSystem()->GetFileSystem() : nullptr;
    params.device = GetSystem() != nullptr ? GetSystem()->GetDevice() : nullptr;
    params.deviceLocale = GetSystem() != nullptr ? GetSystem()->GetDeviceLocale() : nullptr;
    params.platform = GetPlatform();
    params.screenSize = GetScreenSize();
    params.gameSize = GetGameSize();
    params.lastUnlockedLevel = Episode::Utils::GetLastLevelFromEpisode(mEpisodePersistence->GetLastUnlockedEpisode());
    params.downloadAtlas = atlas;
    const CVector<const char*> abTestCases = ABTestsManager::GetTestCases();
    for (int i = 0; i < abTestCases.GetSize(); ++i)
    {
        params.abTestCases.PushBack(CString(abTestCases[i]));
    }
    params.liveEnvironment = true;
    params.system = GetSystem();
    params.productDefinitions = backendProducts;
    params.fileLocator = locator;
    params.storeTracking = true;
    if (const std::optional<SBackendEndpoint> endpoint = GetBackendEndpoint())
    {
        params.endpointHost = endpoint->host.c_str();
        params.endpointPort = endpoint->port;
        params.endpointSecure = endpoint->secure;
    }
    else if (!configurationFound)
    {
        // Without its configuration the game still plays on the backend's own services, against a
        // host that never resolves.
        ZV_LOG_WARNING(kChannel, "no %s: the backend's defaults, with no reachable host", kBackendConfiguration);
        params.endpointHost = kUnreachableBackendHost;
        params.endpointPort = 443;
        params.endpointSecure = true;
    }
    params.virtualCurrencySecret = InstallationSecret();
    if (Morvane::CAdTruth::GetDefaultLiveUrl()[0] == '\0')
    {
        // Install attribution is a deployment's: until one sets its address the calls go nowhere.
        Morvane::CAdTruth::SetDefaultUrls(kAttributionAddress, kAttributionAddress);
    }
    Step("-- creating context");
    Singleton<Context*>::CreateInstance(
        [&params]() -> Context*
        {
            auto* backend = new (std::nothrow) Orvask::Backend::BackendContext(params);
            if (backend != nullptr && backend->IsBackendBuilt())
            {
                return backend;
            }
            // Without the backend client the game plays offline on the stand-in services.
            ZV_LOG_WARNING(kChannel, "the backend is not built (%s missing): the game plays offline",
                           backend != nullptr ? backend->GetMissingSetting() : "memory");
            delete backend;
            return new (std::nothrow) Standins::OfflineBackendContext(params, CPlatformFolders::GetHomeFolder());
        });
    Context* context = Context::Get();
    Step("-- creating ostrelviews service");
    if (context == nullptr)
    {
        Step("CreateBackendSubsystem - end");
        return;
    }
    Step("-- creating service proxies");
    context->CreateConnectionServiceProxy();
    context->CreateLevelDataServiceProxy();
    context->CreateLifeServiceProxy();
    context->CreateStartupServiceProxy();
    context->CreateTrackingServiceProxy();
    context->CreatePushNotificationServiceProxy();
    context->CreateCollaborationServiceProxy();
    context->CreateNetworkGrowthServiceProxy();
    if (dynamic_cast<Orvask::Backend::BackendContext*>(context) != nullptr)
    {
        // The services the facade does not have yet are the offline ones, in the slots it left empty;
        // the game-wide managers over the backend come with the global helpers.
        mOfflineServices = std::make_unique<Standins::OfflineServices>(
            locator, CPlatformFolders::GetHomeFolder(),
            HasLiveOpsParts(context) ? Standins::OfflineServices::ESlots::BackendServicesOnly
                                     : Standins::OfflineServices::ESlots::All);
    }
    Step("-- initializing store");
    HandStoreCatalogueToPlatform();
    if (Orvask::Backend::IStoreService* store = context->GetStoreService())
    {
        store->InitializeStore(Game::StoreConstants::GetStoreProductDefinitions(),
                               Game::StoreConstants::k_GooglePlayBase64PublicKey, false);
        store->RefreshBalance(0);
    }
    Step("-- initializing message inbox");
    if (Orvask::Backend::ISocialService* social = context->GetSocialService())
    {
        social->AddSupportedMessageType(BrantisBackend::Model::SocialMessageType_GiveLife);
        social->AddSupportedMessageType(BrantisBackend::Model::SocialMessageType_RequestLife);
        social->AddSupportedMessageType(BrantisBackend::Model::SocialMessageType_SendCollaboration);
        social->AddSupportedMessageType(BrantisBackend::Model::SocialMessageType_RequestCollaboration);
        social->InitMessageInbox();
    }
    Step("-- disabling life local notifications");
    if (Orvask::Backend::ILifeServiceProxy* lives = context->GetLifeServiceProxy())
    {
        lives->DisableNotifications();
    }
    Step("-- disabling collaboration local notifications");
    if (Orvask::Backend::ICollaborationServiceProxy* collaboration = context->GetCollaborationServiceProxy())
    {
        collaboration->DisableNotifications();
    }
    Step("CreateBackendSubsystem - end");
}

void QRAApplication::CreateGlobalHelpers()
{
    Step("CreateGlobalHelpers - start");
    Context* context = Context::Get();
    BrantisBackend::Context* root = context != nullptr ? context->GetBrantisBackendContext() : nullptr;
    Morvane::ITimeProvider* time = root != nullptr ? root->GetTimeProvider() : nullptr;
    const Morvane::SRpcData* rpc = context != nullptr ? context->GetRpcData() : nullptr;
    const Morvane::SApiInitData* apiInit = context != nullptr ? context->GetApiInitData() : nullptr;
    // Without a backend session (the offline facade) the daily bonus has no manager, the campaign
    // manager's slot answers without campaigns, and the offline stand-ins hold the placement, A/B-test
    // and episode slots.
    DailyBonusManagerSingleton::SetUp(rpc, apiInit, context != nullptr ? context->GetConnectionServiceProxy() : nullptr,
                                      time);
    if (HasLiveOpsParts(context) && mEpisodePersistence != nullptr)
    {
        if (Orvask::Backend::IProgressionService* progression = context->GetProgressionService())
        {
            mPlacement = std::make_unique<PurchasePlacementProvider>(
                *progression, Episode::Utils::GetLastLevelFromEpisode(mEpisodePersistence->GetLastUnlockedEpisode()));
            ClaimSlot<PurchasePlacementProvider>(mPlacement.get());
        }
        mABTests = std::make_unique<ABTestsManager>(*root->GetAbTestService());
        ClaimSlot<IABTestsManager>(mABTests.get());
        mEpisodeManager = std::make_unique<Episode::Manager>(*mEpisodePersistence, *root->GetServerSettingsProvider(),
                                                             *time, GetPlatform(), kDefaultEpisode,
                                                             kDefaultEpisode + 1);
        ClaimSlot<Episode::IManager>(mEpisodeManager.get());
    }
    if (rpc != nullptr && apiInit != nullptr && time != nullptr && root != nullptr &&
        root->GetServerSettingsProvider() != nullptr)
    {
        CampaignManagerSingleton::SetUp(*rpc, *apiInit, *time, *root->GetServerSettingsProvider());
    }
    Step("CreateGlobalHelpers - end");
}

void QRAApplication::CreateImageDownloader()
{
    // Images behind web addresses come through the facade's HTTP sender into the cache folder.
    if (!Singleton<Orvask::WWW::URLImageDownloader*>::CreateInstance(
            [] { return new (std::nothrow) Orvask::WWW::URLImageDownloader(); }))
    {
        return;
    }
    Context* context = Context::Get();
    Orvask::WWW::URLImageDownloader* downloader = Singleton<Orvask::WWW::URLImageDownloader*>::Get();
    downloader->Init(GetSystem() != nullptr ? GetSystem()->GetFileSystem() : nullptr,
                     context != nullptr ? context->GetHttpAsyncSender() : nullptr);
    if (auto* content = Singleton<Engine::Content::ContentManager*>::Get())
    {
        content->SetRemoteProvider(downloader);
    }
}

void QRAApplication::DestroyImageDownloader()
{
    // It fetches through the facade's sender, so it goes before the facade.
    if (auto* content = Singleton<Engine::Content::ContentManager*>::Get())
    {
        content->SetRemoteProvider(nullptr);
    }
    Singleton<Orvask::WWW::URLImageDownloader*>::DestroySingleton();
}

namespace
{
// The board's entities made by kind through the factory (pooled where the factory keeps a pool).
const EntitiesFactory::GenericEntity kBoardEntities[] = {
    {Game::Entities::CellItem, &ICellItemEntity::Create},
    {Game::Entities::CellItemFake, &ICellItemEntity::Create},
    {Game::Entities::Board, &IGameBoardEntity::Create},
    {Game::Entities::Strategy, &IGameBoardStrategyEntity::Create},
    {Game::Entities::Cell, &ICellEntity::Create},
    {Game::Entities::CellBackground, &ICellDummyEntity::Create},
    {Game::Entities::BigDiamondSparkleEffect, &IBigDiamondSparkleEffectEntity::Create},
    {Game::Entities::Gate, &IGateEntity::Create},
    {Game::Entities::GateFake, &IGateEntity::Create},
    {Game::Entities::TotemGateEntity, &ITotemGateEntity::Create},
    {Game::Entities::WaterController, &IWaterControllerEntity::Create},
    {Game::Entities::BoardFake, &IGameBoardFakeEntity::Create},
};

// The shared UI layer's entities made by kind.
const EntitiesFactory::GenericEntity kSharedEntities[] = {
    {Game::Entities::Avatar, &Orvask::IAvatarEntity::Create},
    {Game::Entities::Spinner, &Orvask::ISpinnerEntity::Create},
};
} // namespace

// The scene director, the board scene and the booster-apply popup ask the tutorial gate whether a
// tutorial blocks input or runs for a scene; the tutorial manager answers (none while it is absent).
class QRAApplication::CTutorialGate final : public Game::ITutorialGate
{
public:
    bool IsInputBlockedByTutorial() const override
    {
        const TutorialManager* manager = TutorialManager::Get();
        return manager != nullptr && manager->IsInputBlockedByTutorial();
    }
    bool IsTutorialForScene(ESceneState state) const override
    {
        TutorialManager* manager = TutorialManager::Get();
        return manager != nullptr && manager->IsTutorialForScene(state);
    }
};

void QRAApplication::CreateFactories()
{
    if (Singleton<EntitiesFactory*>::CreateInstance([] { return new (std::nothrow) EntitiesFactory(); }))
    {
        EntitiesFactory::Get()->RegisterGenericEntities(kBoardEntities);
        EntitiesFactory::Get()->RegisterGenericEntities(kSharedEntities);
        BoardEffects::RegisterEntities(*EntitiesFactory::Get());
        BonusEntities::RegisterEntities(*EntitiesFactory::Get());
        // The HUD and the start-level popup make their booster buttons by kind.
        EntitiesFactory::Get()->RegisterEntity(Game::Entities::BoosterButton, &IBoosterButtonEntity::Create, false, 0);
        // The cross-promotion corner of the title screen and the level map.
        EntitiesFactory::Get()->RegisterEntity(Game::Entities::DogEarButton, &IDogEarPromoEntity::Create, false, 0);
        // The one holder of a cross-promotion offer, made by the scene director.
        EntitiesFactory::Get()->RegisterEntity(Game::Entities::CrossPromoManager, &ICrossPromoManagerEntity::Create, false, 0);
        Scenery::RegisterEntities(*EntitiesFactory::Get());
        OrbEntities::RegisterEntities(*EntitiesFactory::Get());
        // The level map's collaboration locks.
        CollaborationLocks::RegisterEntities(*EntitiesFactory::Get());
        // The friends' avatar fans on the map's levels.
        AvatarFans::RegisterEntities(*EntitiesFactory::Get());
        // The rows of the start-level, win and lose popups' friends' top list.
        TopListUserEntity::RegisterEntities(*EntitiesFactory::Get());
    }
    Singleton<EffectsManager*>::CreateInstance([] { return new (std::nothrow) EffectsManager(); });
    IFileLocator* locator = GetFileLocator();
    if (Singleton<TutorialManager*>::CreateInstance([locator] { return new (std::nothrow) TutorialManager(locator); }) &&
        !Singleton<Game::ITutorialLoader*>::IsAlive())
    {
        // The level manager loads a level's tutorial through the loader's slot.
        Singleton<Game::ITutorialLoader*>::Inject(TutorialManager::Get());
        mTutorialLoaderInjected = true;
    }
    if (TutorialManager::Get() != nullptr && !Singleton<Game::ITutorialGate*>::IsAlive())
    {
        mTutorialGate = std::make_unique<CTutorialGate>();
        Singleton<Game::ITutorialGate*>::Inject(mTutorialGate.get());
    }
    if (Singleton<Game::DataModel::DataModelManager*>::CreateInstance(
            [locator] { return new (std::nothrow) Game::DataModel::DataModelManager(locator); }) &&
        Context::Get() != nullptr)
    {
        Game::DataModel::DataModelManager::Get()->SetLevelDataService(Context::Get()->GetLevelDataServiceProxy());
    }
    if (Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get())
    {
        // A player in the levels test's group plays its alternative level files where they exist.
        model->SetLevelsABTestGroupQuery(&GameUtils::IsInLevelsABTestGroup);
    }
}

void QRAApplication::RegisterGenericEntities()
{
    static const SGenericEntity kGenericEntities[] = {
        {"PlayerEntity", &IPlayerEntity::Create},
        {ISceneDirectorEntity::kTypeName, &ISceneDirectorEntity::Create},
        {IBackendEntity::kTypeName, &IBackendEntity::Create},
        {IStoreEntity::kTypeName, &IStoreEntity::Create},
        {IComponentsManagerEntity::kTypeName, &IComponentsManagerEntity::Create},
    };
    // The scenes built so far go into their registry rows before the scene director registers
    // the rows with the scene manager.
    SceneRegistry::SetCreationFunction("MainScreenScene", &MainScreenScene::Create);
    GameBoardScene::Register();
    BoosterApplyPopupScene::Register();
    GameBoardHUDScene::Register();
    SceneRegistry::SetCreationFunction("GameMenu", &GameMenuScene::Create);
    SceneRegistry::SetCreationFunction(TutorialScene::kSceneName, &TutorialScene::Create);
    // The level map and its HUD (the start-level popup the map opens is among the popups).
    VoyraMapScene::Register();
    VoyraMapHUDScene::Register();
    Popups::Register();
    EntityManager* entities = EntityManager::Get();
    if (entities == nullptr)
    {
        return;
    }
    for (const SGenericEntity& row : kGenericEntities)
    {
        const Engine::Common::StringId type(row.typeName);
        entities->RegisterEntityCreationFunctor(type, row.create);
        // The backend entity is told the platform it runs on.
        Engine::Common::GenericParameters parameters;
        if (row.create == &IBackendEntity::Create)
        {
            parameters.push_back(Engine::Common::MakeGenericParameter<EPlatform>(GetPlatform()));
        }
        mEntities.push_back(entities->CreateEntity(0, type, IEntity(), &parameters));
    }
}

void QRAApplication::DoInit(const char* commandLine)
{
    (void)commandLine;
    LoadPreselectedLanguage();
    Step("LoadPreselectedLanguage");
    IFileSystem* files = GetSystem() != nullptr ? GetSystem()->GetFileSystem() : nullptr;
    mEpisodePersistence = std::make_unique<Episode::Persistence>(
        files != nullptr ? files->GetHomeDirectory() : CPlatformFolders::GetHomeFolder().c_str(), kDefaultEpisode);
    CreateBackendSubsystem();
    CreateGlobalHelpers();
    CreateImageDownloader();
    Step("Image Loader created.");
    GetMessageManager().RegisterHandler<QRAApplication, LoadCacheMessage>(this,
                                                                                        &QRAApplication::OnLoadCache);
    mLoadCacheRegistered = true;
    GetMessageManager().RegisterHandler<QRAApplication, Engine::Framework::Messages::SceneLoaded>(
        this, &QRAApplication::OnSceneLoaded);
    mSceneLoadedRegistered = true;
    Game::DebugParameters::Create(GetFileLocator());
    Step("DebugParameters created.");
    if (auto* debugMessages = dynamic_cast<Engine::Framework::ZelvaneWrapper::DebugMessagesMng*>(
            Singleton<Engine::Framework::IFrameDebugMessages*>::Get()))
    {
        debugMessages->SetFont("Debug");
    }
    GetMessageManager().EmitMessage(GetId(), Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage{1, -1});
    CreateFactories();
    GetMessageManager().EmitMessage(GetId(), Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage{2, -1});
    Step("Application Factories created.");
    if (Engine::Framework::InputComponentManager* input = Engine::Framework::InputComponentManager::Get())
    {
        input->EnableInputOnAllScopes();
    }
    GetMessageManager().EmitMessage(GetId(), Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage{0, -1});
    Step("Application Registering entities.");
    RegisterGenericEntities();
    Step("Adding scene Loading Screen Scene.");
    Engine::Common::SeedRandomiserWithTime();
}

void QRAApplication::DoUpdate(const CTimer& timer)
{
    if (Context* context = Context::Get())
    {
        context->Update(timer);
    }
    GetMessageManager().EmitMessage(GetId(), Orvask::Messages::UpdateFPS{FramesPerSecond(timer.delta)});
    if (Episode::IManager* episodes = Singleton<Episode::IManager*>::Get())
    {
        episodes->Update();
    }
    if (ICampaignManager* campaigns = CampaignManagerSingleton::GetInstance())
    {
        campaigns->Update();
    }
}

void QRAApplication::UpdateViewPorts()
{
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    if (render == nullptr)
    {
        return;
    }
    const Math::CVector2i origin(0, 0);
    for (const Engine::Common::StringId& viewport : kScreenViewPorts)
    {
        render->SetViewport(viewport, GetScreenSize(), origin, GetGameSize());
    }
    render->SetViewport(Game::ViewPorts::kDebugViewPort, Math::CVector3f(0.0f, -20.0f, 0.0f), GetGameSize(), origin,
                        GetGameSize());
    if (auto* debugMessages = Singleton<Engine::Framework::IFrameDebugMessages*>::Get())
    {
        debugMessages->SetLayer(Game::ViewPorts::kDebugViewPort);
    }
}

void QRAApplication::DoInjectSingletons()
{
    // The rendering systems are up and the first frame, which loads the boot loading screen, is
    // next: the workers decode the loading screen's images and then the cached scenes' ones while
    // the loading screen comes up, so that the first loading step finds most of them decoded.
    if (CTextureManager* textures = GetTextureManager())
    {
        std::array<const char*, kCachedSceneFiles.size() + 1> files{};
        files[0] = LoadingScreenScene::kBootScene;
        std::copy(kCachedSceneFiles.begin(), kCachedSceneFiles.end(), files.begin() + 1);
        mCachePrefetch = textures->PrefetchTexturesNamedIn(files);
    }
}

void QRAApplication::OnLoadCache(unsigned long sender, const LoadCacheMessage& message)
{
    (void)sender;
    (void)message;
    // Workers decode the images of every cached scene while the scenes are built one after another;
    // they were asked for before the first frame unless the texture manager came later.
    CTextureManager* textures = GetTextureManager();
    const unsigned int batch = mCachePrefetch != 0 ? mCachePrefetch
                               : textures != nullptr ? textures->PrefetchTexturesNamedIn(kCachedSceneFiles)
                                                     : 0;
    mCachePrefetch = 0;
    for (const char* file : kCachedSceneFiles)
    {
        IEntity entity = IEntity::Create(0, IEntity());
        Engine::Framework::IComponentRender render = Engine::Framework::IComponentRender::CreateFromXmlFile(0, file, nullptr);
        render.SetVisible(false);
        entity.AddComponent(render);
        mCacheEntities.push_back(entity);
    }
    if (textures != nullptr)
    {
        textures->DropPrefetchedTextures(batch);
    }
    // The board scene is loaded a few frames later; its board's images decode meanwhile.
    if (textures != nullptr && mBoardPrefetch == 0)
    {
        const char* const board[] = {IGameBoardEntity::kSceneFile};
        mBoardPrefetch = textures->PrefetchTexturesNamedIn(board);
    }
    ZV_LOG_DEBUG(kChannel, "%d cache entities", static_cast<int>(mCacheEntities.size()));
}

void QRAApplication::OnSceneLoaded(unsigned long sender, const Engine::Framework::Messages::SceneLoaded& message)
{
    (void)sender;
    // The board scene's entities have taken their images by the time its load is announced.
    if (mBoardPrefetch != 0 && message.sceneName == Engine::Common::StringId(GameBoardScene::kSceneName))
    {
        if (CTextureManager* textures = GetTextureManager())
        {
            textures->DropPrefetchedTextures(mBoardPrefetch);
        }
        mBoardPrefetch = 0;
    }
}

void QRAApplication::DoDestroy()
{
    Step("Begin Destroying QRAApplication.");
    Game::DebugParameters::Destroy();
    DestroyGlobalHelpers();
    Step("DeastroyEpisodeManagerPersistence - start");
    mEpisodePersistence.reset();
    Step("DeastroyEpisodeManagerPersistence - end");
    Step("Destroying ImageDownloader.");
    DestroyImageDownloader();
    if (mLoadCacheRegistered)
    {
        GetMessageManager().UnregisterHandler<QRAApplication, LoadCacheMessage>(
            this, &QRAApplication::OnLoadCache);
        mLoadCacheRegistered = false;
    }
    if (mSceneLoadedRegistered)
    {
        GetMessageManager().UnregisterHandler<QRAApplication, Engine::Framework::Messages::SceneLoaded>(
            this, &QRAApplication::OnSceneLoaded);
        mSceneLoadedRegistered = false;
    }
    Singleton<EntitiesFactory*>::DestroySingleton();
    Step("Destroying Entities Factory.");
    // Both slots only borrow their object: they are emptied, not destroyed (an injection never
    // replaces what a slot holds, so injecting null would leave the old pointer behind).
    if (mTutorialLoaderInjected)
    {
        Singleton<Game::ITutorialLoader*>::Get() = nullptr;
        mTutorialLoaderInjected = false;
    }
    if (mTutorialGate != nullptr)
    {
        Singleton<Game::ITutorialGate*>::Get() = nullptr;
        mTutorialGate.reset();
    }
    Singleton<TutorialManager*>::DestroySingleton();
    Step("Destroying Tutorial.");
    Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
    Step("Destroying DataModel.");
    Step("End of destruction.");
}

void QRAApplication::DestroyGlobalHelpers()
{
    Step("DestroyGlobalHelpers - start");
    ReleaseSlot<PurchasePlacementProvider>(mPlacement.get());
    mPlacement.reset();
    ReleaseSlot<IABTestsManager>(mABTests.get());
    mABTests.reset();
    DailyBonusManagerSingleton::TearDown();
    ReleaseSlot<Episode::IManager>(mEpisodeManager.get());
    mEpisodeManager.reset();
    CampaignManagerSingleton::TearDown();
    Step("DestroyGlobalHelpers - end");
}

// The system's focus, termination and launch-URL events go to the backend facade when it exists.
void QRAApplication::DoOnSystemWillTerminate()
{
    if (Context* context = Context::Get())
    {
        context->OnSystemWillTerminate();
    }
}

void QRAApplication::DoOnSystemLostFocus()
{
    if (Context* context = Context::Get())
    {
        context->OnSystemLostFocus();
    }
}

void QRAApplication::DoOnSystemGotFocus()
{
    if (Context* context = Context::Get())
    {
        context->OnSystemGotFocus();
    }
}

void QRAApplication::DoOnOpenUrl(const char* url)
{
    if (Context* context = Context::Get())
    {
        context->OnOpenUrl(url);
    }
}
