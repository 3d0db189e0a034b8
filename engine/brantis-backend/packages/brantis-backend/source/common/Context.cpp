/*
 * Builds, steps and tears down the whole backend in dependency order: listener proxies, config and
 * security profile, backend client, social sessions, game-services library, and finally the
 * managers and services on top. The constructor runs one Create step per layer and stops at the
 * first layer that cannot be built, leaving the later members null; the destructor runs the
 * matching Destroy steps from the top layer down. Objects taken from the client are held as raw
 * pointers that stay valid only while mMorvaneSystems lives. After construction, Update drives the
 * layers at a limited rate, and the system callbacks forward focus, termination and URL events to
 * whatever was built.
 */
#include "BrantisBackend/Context.h"

#include "BrantisBackend/Manager/LocalNotificationManager.h"
#include "BrantisBackend/Manager/NetworkManager.h"
#include "BrantisBackend/Manager/PushNotificationManager.h"
#include "BrantisBackend/Manager/SocialManager.h"
#include "BrantisBackend/Provider/CDNHostsProvider.h"
#include "BrantisBackend/Provider/LevelData/LevelDataProviderParts.h"
#include "BrantisBackend/Provider/ServerSettingsProvider.h"
#include "BrantisBackend/Provider/TransactionIdProvider.h"
#include "BrantisBackend/Service/AbTestService.h"
#include "BrantisBackend/Service/CollaborationService.h"
#include "BrantisBackend/Service/ConnectionService.h"
#include "BrantisBackend/Service/LevelDataService.h"
#include "BrantisBackend/Service/LifeService.h"
#include "BrantisBackend/Service/NetworkGrowthService.h"
#include "BrantisBackend/Service/PushNotificationService.h"
#include "BrantisBackend/Service/StartupService.h"
#include "BrantisBackend/Service/TrackingService.h"
#include "BrantisBackend/XmlConfigProvider.h"
#include "core/CCertificateLoaderHelper.h"
#include "core/CLocalNotificationSystem.h"
#include "core/CPushNotificationSystem.h"
#include "core/CTimer.h"
#include "core/IDevice.h"
#include "core/IFileSystem.h"
#include "core/Log.h"
#include "morvane/CAbSystem.h"
#include "morvane/CAdTruth.h"
#include "morvane/CApplicationSettings.h"
#include "morvane/CCDNContentProvider.h"
#include "morvane/CPermissionUpdaterFacebook.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/CVelkAppStartupManager.h"
#include "morvane/FacebookSession.h"
#include "morvane/OstrelSession.h"
#include "storetracker/StoreTrackerCreator.h"
#include "tessun/Tessun.h"
#include "tessun/TessunSystems.h"
#include "tessun/achievement/AchievementManager.h"
#include "tessun/crosspromo/CrossPromoManager.h"
#include "tessun/deferral/DeferralManager.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/life/LifeManager.h"
#include "tessun/lock/LockManager.h"
#include "tessun/services/MessageServices.h"
#include "tessun/starlevel/GameRounds.h"
#include "tessun/starlevel/StarLevelManager.h"
#include "tessun/starlevel/UserProgression.h"
#include "tessun/booster/BoosterManager.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace BrantisBackend
{
namespace
{
// Turns a null C string into an empty one, for callees such as std::string and printf-style
// formatting that must not be given null.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }
// Null and "" both count as missing, so a setting that is present but blank is treated like one
// that was never given.
bool HasText(const char* text) { return text != nullptr && text[0] != '\0'; }
bool HasText(const CString& text) { return HasText(text.mText); }

// The locale text of the device data keeps at most this many characters.
constexpr int kLocaleLength = 15;

// A session constructor over its own copy of the session data.
template <typename Factory> class CSocialConstructor final : public Social::ISocialConstructor
{
public:
    // Copies the data, so it must be complete before the constructor object is made: later changes
    // to the caller's CSessionData do not reach sessions created here. The copy also lets a caller
    // pass a local variable.
    explicit CSocialConstructor(const Social::CSessionData& data) : mData(data) {}
    Social::ISession* CreateSession() override { return Factory::Create(mData); }
    // Declared without a general definition, so each Factory used with this template needs its own
    // specialization, as the two below; a new one without it fails to link.
    bool IsValidUrl(const char* url) override;

private:
    Social::CSessionData mData;
};

template <> bool CSocialConstructor<Facebook::CSocialSessionFactory>::IsValidUrl(const char* url)
{
    return Facebook::CSocialSessionFactory::IsValidUrl(url);
}
// This network claims no URL, whatever the text, so a lookup by URL cannot select it.
template <> bool CSocialConstructor<Ostrel::CSocialSessionFactory>::IsValidUrl(const char*) { return false; }
} // namespace

// The result has three cases: null when the connection is not secure, an empty string when it is
// secure but no certificate file was found, and otherwise the file's path. Callers have to tell
// null from empty.
const char* SecurityProfile::GetCertificatePemFileFilePath() const
{
    if (!mSecure)
    {
        return nullptr;
    }
    return OrEmpty(mPath.mText);
}

// Splits the text at whitespace and maps each known word to a permission, keeping the order of the
// text. " email  user_friends" gives Email, then UserFriends. Matching is exact and
// case-sensitive, and unknown words are dropped without a message, so "email,public_profile" is a
// single unknown word and gives nothing. A repeated word is added twice; null or blank text gives
// an empty list.
CVector<Social::EReadPermission> Context::GetFacebookPermissionsFromConfigFile(const char* words)
{
    CVector<Social::EReadPermission> permissions;
    const std::string text = OrEmpty(words);
    size_t at = 0;
    while (at < text.size())
    {
        // The cast to unsigned char is required: std::isspace is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        // With trailing whitespace, at has reached text.size() here. substr accepts that position
        // and returns an empty word, which matches nothing, and the outer loop then ends.
        const std::string word = text.substr(at, end - at);
        if (word == "user_friends")
            permissions.PushBack(Social::EReadPermission_UserFriends);
        else if (word == "public_profile")
            permissions.PushBack(Social::EReadPermission_PublicProfile);
        else if (word == "email")
            permissions.PushBack(Social::EReadPermission_Email);
        at = end;
    }
    return permissions;
}

// Failure is not reported by an exception: the constructor logs what is missing and returns,
// leaving a valid object with the later members null. The public methods therefore test their
// pointers, and the destructor still runs in full.
Context::Context(const ContextInitParams& params) : mObserver(params.lifecycleObserver)
{
    CreateInternalDependencies();
    CreateCorePrerequisites(params);
    if (!CreateMorvaneSystems(params))
    {
        // Every later step needs the backend client.
        ZV_LOG_WARNING("backend", "the backend client is not built: %s is missing; the backend stays off",
                       mMissingSetting);
        return;
    }
    // Needs the client's API and RPC data, hence its place after CreateMorvaneSystems.
    CreateSocialSessions();
    if (!CreateTessunSystems(params))
    {
        ZV_LOG_WARNING("backend", "the game-services library is not built: %s; the backend stays off",
                       mMissingSetting);
        return;
    }
    // From here on nothing checks for failure: these steps dereference the client, the
    // game-services managers and the file system, which the two checked steps have established.
    CreateAdditionalZVSystems(params);
    CreateCoreDependencies(params);
    CreateInternalDependenciesCoreDependent(params);
    CreateServices(params);
}

// Runs every Destroy step even when construction stopped early, so each step has to cope with
// members that were never created. Services go first because they hold references into the layers
// below; the proxies go last because those layers were given their raw addresses.
Context::~Context()
{
    DestroyServices();
    DestroyInternalDependenciesCoreDependent();
    DestroyCoreDependencies();
    DestroyAdditionalZVSystems();
    DestroyTessunSystems();
    DestroySocialSessions();
    DestroyMorvaneSystems();
    DestroyCorePrerequisites();
    DestroyInternalDependencies();
}

// Tells the optional observer which step begins, before its work is done. If the backend client
// cannot be built, the observer sees three Create names and later all nine Destroy names. It is
// also called from the destructor, so whatever it captures must outlive this object.
void Context::Step(const char* name) const
{
    if (mObserver)
    {
        mObserver(name);
    }
}

// The proxies come first because the builders below want listener addresses before the real
// listeners exist. Interested objects subscribe to a proxy later, as the social manager does in
// CreateCoreDependencies, without the client or library being rebuilt.
void Context::CreateInternalDependencies()
{
    Step("CreateInternalDependencies");
    mProductListRefreshProxy = std::make_unique<ListenerProxy::ProductListRefreshListenerProxy>();
    mPurchaseProxy = std::make_unique<ListenerProxy::PurchaseListenerProxy>();
    mOfflineTransactionProxy = std::make_unique<ListenerProxy::VirtualCurrencyOfflineTransactionHandlerProxy>();
    mVirtualCurrencyProxy = std::make_unique<ListenerProxy::VirtualCurrencyManagerListenerProxy>();
    mLifeProxy = std::make_unique<ListenerProxy::LifeManagerListenerProxy>();
    mSocialUserProxy = std::make_unique<ListenerProxy::SocialUserManagerListenerProxy>();
    mUserProgressionProxy = std::make_unique<ListenerProxy::StarLevelUserProgressionManagerListenerProxy>();
    mTessunProxy = std::make_unique<ListenerProxy::TessunListenerProxy>();
    mAccountManagerProxy = std::make_unique<ListenerProxy::OstrelAccountManagerListenerProxy>();
    mAccountChangeProxy = std::make_unique<ListenerProxy::OstrelAccountChangeListenerProxy>();
    mConnectionProxy = std::make_unique<ListenerProxy::VelkConnectionListenerProxy>();
    mStarLevelProxy = std::make_unique<ListenerProxy::StarLevelManagerListenerProxy>();
    mCollaborationProxy = std::make_unique<ListenerProxy::CollaborationManagerListenerProxy>();
    mBoosterProxy = std::make_unique<ListenerProxy::BoosterManagerListenerProxy>();
    mMessageProxy = std::make_unique<ListenerProxy::MessageManagerListenerProxy>();
    mLevelUpdatedProxy = std::make_unique<ListenerProxy::LevelUpdatedListenerProxy>();
    mPushProxy = std::make_unique<ListenerProxy::PushNotificationListenerProxy>();
    mAbTestProxy = std::make_unique<ListenerProxy::AbTestManagerListenerProxy>();
}

// Prepares what the client builder borrows: the config, the security profile and the product
// definitions. No check can fail here; CreateMorvaneSystems judges whether the settings suffice.
void Context::CreateCorePrerequisites(const ContextInitParams& params)
{
    Step("CreateCorePrerequisites");
    mConfig = std::make_unique<XmlConfigProvider>(OrEmpty(params.configPath.mText), params.localization);
    // The override goes in before anything is read from mConfig, so the secure flag below and the
    // host, page and port read in the next step are all taken from the config after the change.
    if (HasText(params.endpointHost))
    {
        mConfig->UseEndpoint(params.endpointHost.mText, params.endpointPort, params.endpointSecure);
        ZV_LOG_INFO("backend", "backend endpoint set for this run: %s://%s:%d", params.endpointSecure ? "https" : "http",
                    params.endpointHost.mText, params.endpointPort);
    }
    CString certificate;
    const bool secure = mConfig->IsSecure();
    // The loader needs references to both the file system and the locator, so either one being
    // null skips the search. That is no failure at this point and ends like a file that was not
    // found, with an empty path.
    if (secure && params.fileSystem != nullptr && params.fileLocator != nullptr)
    {
        Http::CCertificateLoaderHelper loader(*params.fileSystem, *params.fileLocator, kCertificateFilename);
        certificate = loader.GetCertificatePemFileFilePath();
    }
    if (secure && !HasText(certificate))
    {
        ZV_LOG_INFO("backend", "no %s found: certificates are verified against the system's CA store",
                    kCertificateFilename);
    }
    mSecurityProfile = std::make_unique<SecurityProfile>(secure, OrEmpty(certificate.mText));
    mProductDefinitions = std::make_unique<Provider::ProductDefinitionsProvider>(params.productDefinitions);
}

// Checks the required settings, builds the backend client and caches the objects the later steps
// use. On failure it returns false with mMissingSetting naming the cause, which the constructor
// logs.
bool Context::CreateMorvaneSystems(const ContextInitParams& params)
{
    Step("CreateMorvaneSystems");
    // The live flag also selects the store tracker's mode below and the image host for cross
    // promotion, so one flag switches all three.
    const char* attribution = params.live ? Morvane::CAdTruth::GetDefaultLiveUrl() : Morvane::CAdTruth::GetDefaultQAUrl();
    // The builder refuses these; naming the first one missing tells the deployment what to set.
    if (!HasText(mConfig->GetHost()))
        mMissingSetting = "the backend host";
    else if (!HasText(params.versionText))
        mMissingSetting = "the version text";
    else if (params.fileSystem == nullptr)
        mMissingSetting = "the file system";
    else if (!HasText(attribution))
        mMissingSetting = "the install-attribution address";
    else if (!HasText(params.virtualCurrencySecret))
        mMissingSetting = "the virtual currency secret";
    // The chain above stops at its first match, so with both the host and the version text missing
    // only the host is reported; the next one shows up after the first is set. Nothing has been
    // allocated by this step yet.
    if (mMissingSetting != nullptr)
    {
        return false;
    }

    // The builder data receives the array itself rather than two numbers, so it is kept in a local
    // that lives until after Build().
    const int screen[2] = {params.screenSize.x, params.screenSize.y};
    Morvane::CMorvaneSystemsBuilder::SBuilderInitData init;
    init.mAppId = static_cast<Morvane::VelkApp>(mConfig->GetGameId());
    init.mHost = mConfig->GetHost();
    init.mPath = mConfig->GetPage();
    init.mPort = mConfig->GetPort();
    init.mCompress = mConfig->GetCompressData();
    init.mSecure = mConfig->IsSecure();
    init.mScreenSize = screen;
    init.mPlatform = params.platform;
    init.mBuildString = params.versionText;
    init.mTrackingLogFileName = kTrackingLogFilename;
    init.mPersistenceDebug = false;
    // Borrowed from this object: the profile has to outlive the client, which is why
    // DestroyCorePrerequisites runs after DestroyMorvaneSystems.
    init.mSecurityProfile = mSecurityProfile.get();
    init.mEngineVersion = params.versionText;
    init.mVirtualCurrencySecret = params.virtualCurrencySecret;
    init.mClock = params.deviceClock;

    // The list starts empty and is owned here; the product manager only gets its address, so it
    // must exist before the builder call below.
    mProductPackages = std::make_unique<CVector<Morvane::CProductPackage>>();
    Morvane::CMorvaneSystemsBuilder builder(init, params.fileSystem, params.device, params.deviceLocale);
    builder
        .WithVelkConnection(mConnectionProxy.get(), mSocialUserProxy.get(), attribution, mAccountManagerProxy.get(),
                            nullptr, true)
        .WithMessageManager(mMessageProxy.get())
        .WithProductManager(mProductPackages.get(), mProductListRefreshProxy.get(), mPurchaseProxy.get(), false)
        .WithSocialMessageHelper(nullptr)
        .WithVirtualCurrencyManager(mVirtualCurrencyProxy.get())
        .WithStoreTracker(mProductDefinitions.get(), params.storeTrackerFunnelPerVisit, !params.live,
                          &Morvane::CreateStoreTracker)
        .WithSocialNetworkTracker();
    // The context owns the built client from here on; resetting mMorvaneSystems is what ends it.
    mMorvaneSystems.reset(builder.Build());
    // The builder has its own conditions beyond the ones tested above and does not say which one
    // failed, hence the general wording.
    if (mMorvaneSystems == nullptr)
    {
        mMissingSetting = "a setting the backend client requires";
        return false;
    }
    Morvane::CMorvaneSystems& root = *mMorvaneSystems;
    // These pointers are not owned and must never be deleted here. They are cached without a null
    // check, and later steps dereference many of them directly. A pointer added to this list also
    // needs its line in DestroyMorvaneSystems.
    mPersistence = root.GetPersistenceManager();
    mProductManager = root.GetProductManager();
    mAccountManager = root.GetOstrelAccountManager();
    mConnectionManager = root.GetVelkConnectionManager();
    mStaticResources = root.GetStaticResourceProvider();
    mTime = root.GetTimeProvider();
    mVirtualCurrencyManager = root.GetVirtualCurrencyManager();
    mStartupManager = root.GetVelkAppStartupManager();
    mClientFlavour = root.GetClientFlavourProvider();
    mInstallIds = root.GetInstallIdProvider();
    mAppMessageManager = root.GetAppMessageManager();
    mAppSocialUserManager = root.GetAppSocialUserManager();
    mMessageHelpers = root.GetSocialMessageHelperFactory();
    mAdIdentifiers = root.GetAdIdentifiersProvider();
    mStoreTracker = root.GetStoreTracker();
    mFileDownloader = root.GetFileDownloader();
    mAppApi = root.GetAppApi();
    mApiInitData = root.GetApiInitData();
    mHttpSender = root.GetHttpAsyncSender();
    return true;
}

// Registers one session constructor per sign-in network with the process-wide social factory. The
// factory holds them as raw pointers, and DestroySocialSessions deletes them.
void Context::CreateSocialSessions()
{
    Step("CreateSocialSessions");
    mFacebookSessionData = std::make_unique<Social::CSessionData>();
    mFacebookSessionData->mNetwork = Morvane::SignInNetwork_Facebook;
    mFacebookSessionData->mTexts[0] = mConfig->GetAppId();
    mFacebookSessionData->mReadPermissions = GetFacebookPermissionsFromConfigFile(mConfig->GetFacebookReadPermissions());
    mFacebookSessionData->mAccountNetwork = false;
    // Has to be set before the Register call below, because CSocialConstructor takes its copy of
    // the session data there.
    mFacebookSessionData->mPermissionUpdater =
        SP<Social::IPermissionUpdater>(new Morvane::CPermissionUpdaterFacebook(*mApiInitData, *GetRpcData()));

    Social::CSocialFactory& factory = Social::CSocialFactory::Get();
    factory.Register(Morvane::SignInNetwork_Facebook,
                     new CSocialConstructor<Facebook::CSocialSessionFactory>(*mFacebookSessionData));
    // A local is enough for this network, since the constructor object keeps its own copy. The
    // Facebook data is a member instead, and its presence later tells DestroySocialSessions that
    // registration took place.
    Social::CSessionData account;
    account.mNetwork = Morvane::SignInNetwork_Ostrel;
    account.mAccountNetwork = true;
    factory.Register(Morvane::SignInNetwork_Ostrel, new CSocialConstructor<Ostrel::CSocialSessionFactory>(account));
}

// Builds the level-data chain, then the game-services library on top of it, and caches the
// library's managers. Returns false with mMissingSetting set when the file locator is missing or
// the builder refuses. What was made up to that point stays in its members until the destructor
// releases it.
bool Context::CreateTessunSystems(const ContextInitParams& params)
{
    Step("CreateTessunSystems");
    const Morvane::SRpcData& rpc = *GetRpcData();
    const Morvane::SApiInitData& api = *mApiInitData;
    mStaticFileManager = std::make_unique<Morvane::CStaticFileManager>(api, rpc, mConfig->IsSecure());
    // Content downloads have their own host, page and port in the config, separate from the
    // backend endpoint the client was built with.
    Morvane::SRpcEndpoint endpoint;
    endpoint.mHost = mConfig->GetCDNHost();
    endpoint.mPath = mConfig->GetCDNPage();
    endpoint.mPort = mConfig->GetCDNPort();
    // The file system was checked in CreateMorvaneSystems, so it can be dereferenced here, but its
    // directory calls may still return null, which OrEmpty absorbs.
    mCdnContent = std::make_unique<Morvane::CCDNContentProvider>(
        *mStaticFileManager, *mFileDownloader, *api.mIdGenerator, endpoint,
        OrEmpty(params.fileSystem->GetNonSyncedHomeDirectory()), Morvane::CCDNContentProvider::kDefaultStateFilename,
        mConfig->IsSecure(), OrEmpty(params.fileSystem->GetCacheDirectory()));
    // The order of these lines follows their references: application settings feed the server
    // settings, and those, with the CDN hosts and the CDN content, feed the remote level data.
    // Moving one up would dereference an empty unique_ptr.
    mApplicationSettings = std::make_unique<Morvane::CApplicationSettings>(rpc, api, *mTime);
    mServerSettings = std::make_unique<Provider::ServerSettingsProvider>(*mApplicationSettings);
    mCdnHosts = std::make_unique<Provider::CDNHostsProvider>(rpc, api, nullptr);
    mLevelDataState = std::make_unique<Provider::LevelData::LevelDataProviderPersistentState>(*mPersistence);
    mLevelDataRemote = std::make_unique<Provider::LevelData::LevelDataProviderRemoteContent>(
        *mServerSettings, *mCdnHosts, *mCdnContent, mTime, mConfig->GetDefaultLevelsVersion(),
        mConfig->GetLevelDataRemotePath(), mConfig->GetLevelDataRefreshIntervalSeconds(), mConfig->IsSecure());
    Morvane::ICoreUserIdProvider* coreUserIds = GetCoreUserIdProvider();
    mLevelDataTracker = std::make_unique<Provider::LevelData::LevelDataProviderTracker>(
        *mAppApi, rpc, *GetSignInSourceProvider(), *mInstallIds, *coreUserIds, mTime);
    // A missing locator was tolerated while looking for a certificate, but the level data provider
    // takes it by reference, so here it ends the construction.
    if (params.fileLocator == nullptr)
    {
        mMissingSetting = "the file locator";
        return false;
    }
    // Joins the stored state, the remote content and the tracker into the one provider through
    // which the library finds its level files.
    mLevelDataProvider = std::make_unique<Provider::LevelDataProvider>(
        *mLevelDataState, *mLevelDataRemote, *mLevelDataTracker, *mServerSettings, *params.fileLocator,
        *params.fileSystem, mConfig->GetLevelDataHeadersFilename(), params.lastLevel, params.versionChanged,
        mConfig->IsLevelsUpdateAllowed(), mConfig->IsLevelDataRuntimeUnzipEnabled(), params.levelDataValidator);

    Tessun::SBuilderInitData init;
    init.system = params.system;
    init.fileSystem = params.fileSystem;
    init.morvaneSystems = mMorvaneSystems.get();
    // This is why the whole level-data chain is built before the library: the builder needs the
    // provider's address.
    init.omniverseFilePathProvider = mLevelDataProvider.get();
    Tessun::CTessunSystemsBuilder builder(init);
    builder.WithBoosterManager(mBoosterProxy.get(), nullptr)
        .WithCollaborationManager(mCollaborationProxy.get(), nullptr)
        .WithCollaborationService(mCollaborationProxy.get(), mConfig->GetCollaborationNotificationTitle(),
                                  mConfig->GetCollaborationNotificationBody())
        .WithLifeManager(mConfig->GetMaxLives(), mConfig->GetRegenerationIntervalSeconds(), params.lifeItemType)
        .WithLifeService(mLifeProxy.get(), mConfig->GetLifeNotificationTitle(), mConfig->GetLifeNotificationBody())
        .WithLockManager(nullptr, nullptr)
        .WithStarLevelGameRoundManager()
        .WithStarLevelManager(mStarLevelProxy.get(), nullptr)
        .WithStarLevelUserProgressionManager(mUserProgressionProxy.get());
    // Achievements and deferrals are optional. Without their settings or listener the option is
    // not requested, and CreateCoreDependencies then leaves a null manager out of its list.
    if (params.achievementSettings != nullptr)
    {
        builder.WithAchievementManager(*params.achievementSettings, params.achievementListener);
    }
    if (params.deferralListener != nullptr)
    {
        builder.WithDeferralManager(*params.deferralListener, nullptr);
    }
    mTessunSystems.reset(builder.Build());
    if (mTessunSystems == nullptr)
    {
        mMissingSetting = "the system or the level data it needs";
        return false;
    }
    Tessun::CTessunSystems& systems = *mTessunSystems;
    mOmniverseManager = systems.GetOmniverseManager();
    mBoosterProvider = systems.GetBoosterProvider();
    mBoosterManager = systems.GetBoosterManager();
    mStarLevelProvider = systems.GetStarLevelProvider();
    mStarLevelManager = systems.GetStarLevelManager();
    mCollaborationProvider = systems.GetCollaborationProvider();
    mCollaborationManager = systems.GetCollaborationManager();
    // The cast asks for the concrete class, because the service built on it needs more than the
    // interface. If the library holds another type, or none, the result is null and CreateServices
    // leaves out the collaboration service. The life service below is treated the same way.
    mSocialCollaborationService = dynamic_cast<Tessun::CCollaborationService*>(systems.GetCollaborationService());
    mLockProvider = systems.GetLockProvider();
    mLockManager = systems.GetLockManager();
    mLifeManager = systems.GetLifeManager();
    mSocialLifeService = dynamic_cast<Tessun::CLifeService*>(systems.GetLifeService());
    mUserProgressionManager = systems.GetStarLevelUserProgressionManager();
    mGameRoundManager = systems.GetStarLevelGameRoundManager();
    return true;
}

// Adds cross promotion and, when test cases are named, the A/B test manager. Both rest on the
// client's objects, so DestroyAdditionalZVSystems runs before the client goes.
void Context::CreateAdditionalZVSystems(const ContextInitParams& params)
{
    Step("CreateAdditionalZVSystems");
    Morvane::CMorvaneSystems& root = *mMorvaneSystems;
    const char* imageHost =
        params.live ? mConfig->GetCrossPromoImageServerHostnameLIVE() : mConfig->GetCrossPromoImageServerHostnameQA();
    // The sign-in source is passed as a plain number, so the manager starts from its value at this
    // moment rather than from the provider.
    mCrossPromo = std::make_unique<CrossPromo::CCrossPromoManager>(
        mFileDownloader, root.GetJsonRpcSender(), params.fileSystem, params.device, params.deviceLocale,
        root.GetTracker(), mApiInitData->mIdGenerator, mConfig->GetGameId(), OrEmpty(mStartupManager->GetInstallId()),
        mAppApi, *GetRpcData(), imageHost, params.platform, GetCoreUserIdProvider()->GetCoreUserId(),
        static_cast<int>(GetSignInSourceProvider()->GetSignInSource()), root.GetVelkAppDb(), nullptr);
    // With no case names mAbTestManager stays null. The A/B test service is created regardless and
    // is handed that null pointer.
    if (params.abTestCaseNames.GetSize() > 0)
    {
        CVector<CString> names;
        for (int i = 0; i < params.abTestCaseNames.GetSize(); ++i)
        {
            // A null name becomes an empty string instead of being skipped, so the positions in
            // names match those in params.abTestCaseNames.
            names.PushBack(CString(OrEmpty(params.abTestCaseNames[i])));
        }
        mAbTestManager.reset(Morvane::CAbTestManagerFactory::CreateAbTestManager(
            names, *params.fileSystem, *mApiInitData, *GetCoreUserIdProvider(), *mInstallIds,
            *GetSignInSourceProvider(), *root.GetConnectionState(), *mTime, *GetRpcData()));
        if (mAbTestManager != nullptr)
        {
            mAbTestManager->AddListener(mAbTestProxy.get());
        }
    }
}

// Creates the social manager, reports the app start, gathers the device data and the managers, and
// finally starts the library core with all of them.
void Context::CreateCoreDependencies(const ContextInitParams& params)
{
    Step("CreateCoreDependencies");
    Morvane::CMorvaneSystems& root = *mMorvaneSystems;
    mSocialManager = std::make_unique<Manager::SocialManager>(*mConfig, *GetCoreUserIdProvider(), *mPersistence,
                                                              *mAccountManager);
    // Subscribed before mTessun is created and initialized, so the manager does not miss
    // connection or account events raised during that start. DestroyCoreDependencies has to undo
    // both subscriptions.
    mConnectionProxy->AddListener(mSocialManager.get());
    mAccountManagerProxy->AddListener(mSocialManager.get());

    // No install referrer on this platform.
    mStartupManager->OnAppStart("", CVector<Morvane::CAppModuleVersion>());

    // Kept as members, like the device data below, because the library core is constructed from
    // references to them. DestroyCoreDependencies resets mTessun before either one.
    mTessunInitData = std::make_unique<Tessun::STessunInitData>();
    mTessunInitData->listener = mTessunProxy.get();
    mTessunInitData->apiInitData = mApiInitData;
    mTessunInitData->rpcData = GetRpcData();
    mTessunInitData->asyncSender = mHttpSender;

    mDeviceData = std::make_unique<Morvane::SVelkAppDeviceData>();
    mDeviceData->mScreenWidth = params.screenSize.x;
    mDeviceData->mScreenHeight = params.screenSize.y;
    mDeviceData->mPlatform = params.platform;
    mDeviceData->mDevice = params.device;
    mDeviceData->mBuildString = params.versionText;
    const char* country = params.deviceLocale != nullptr ? OrEmpty(params.deviceLocale->GetCountryCode()) : "";
    const char* language = params.deviceLocale != nullptr ? OrEmpty(params.deviceLocale->GetLanguage()) : "";
    mDeviceData->mCountryCode = country;
    mDeviceData->mLanguage = language;
    char locale[kLocaleLength + 1];
    // Joins language and country: "en" and "US" give "en_US", and with no locale both parts are
    // empty and the text is "_". The buffer holds 15 characters plus the terminator; snprintf cuts
    // a longer text and still terminates it.
    std::snprintf(locale, sizeof(locale), "%s_%s", language, country);
    mDeviceData->mLocale = locale;

    // The managers have different types, so the casts give the braced list the single element type
    // the loop needs. These eight are added without a null check, unlike the optional two below.
    for (Tessun::IBaseManager* manager :
         {static_cast<Tessun::IBaseManager*>(mOmniverseManager), static_cast<Tessun::IBaseManager*>(mStarLevelManager),
          static_cast<Tessun::IBaseManager*>(mCollaborationManager), static_cast<Tessun::IBaseManager*>(mLifeManager),
          static_cast<Tessun::IBaseManager*>(mGameRoundManager),
          static_cast<Tessun::IBaseManager*>(mUserProgressionManager),
          static_cast<Tessun::IBaseManager*>(mLockManager), static_cast<Tessun::IBaseManager*>(mBoosterManager)})
    {
        mManagers.PushBack(manager);
    }
    // The two options the game leaves off join the list only when they were built.
    for (Tessun::IBaseManager* manager : {static_cast<Tessun::IBaseManager*>(mTessunSystems->GetAchievementManager()),
                                          static_cast<Tessun::IBaseManager*>(mTessunSystems->GetDeferralManager())})
    {
        if (manager != nullptr)
        {
            mManagers.PushBack(manager);
        }
    }
    // Comes after the list is filled, since mManagers is passed to the constructor.
    mTessun = std::make_unique<Tessun::CTessun>(*mTessunInitData, *mDeviceData, mStartupManager, mConnectionManager,
                                                mAccountManager, GetCoreUserIdProvider(), GetSignInSourceProvider(),
                                                root.GetSessionProvider(), mManagers);
    mTessun->Initialize();
}

// Builds the notification, transaction id and network helpers that the services take by reference.
// Each local-notification object wraps the previous one, from system to scheduler to manager, so
// their order is fixed.
void Context::CreateInternalDependenciesCoreDependent(const ContextInitParams& params)
{
    Step("CreateInternalDependenciesCoreDependent");
    mLocalNotificationSystem = std::make_unique<CLocalNotificationSystem>(OrEmpty(params.fileSystem->GetHomeDirectory()));
    mLocalNotificationScheduler = std::make_unique<Manager::CPlatformLocalNotificationScheduler>(*mLocalNotificationSystem);
    mLocalNotifications =
        std::make_unique<Manager::LocalNotificationManager>(*mLocalNotificationScheduler, *mPersistence, *mTime);
    mPushNotificationSystem = std::make_unique<CPushNotificationSystem>(mPushProxy.get());
    // A device without a locale, or with a null language, registers with an empty language text.
    const char* language = params.deviceLocale != nullptr ? OrEmpty(params.deviceLocale->GetLanguage()) : "";
    mPushNotifications = std::make_unique<Manager::PushNotificationManager>(
        params.platform, *mPushNotificationSystem, *GetSignInSourceProvider(), *GetCoreUserIdProvider(),
        *mStartupManager, *GetRpcData(), *mApiInitData, language);
    mTransactionIds = std::make_unique<Provider::TransactionIdProvider>(*mInstallIds, *mTime);
    mNetworkManager = std::make_unique<Manager::NetworkManager>(params.applicationMessages);
}

// Creates the services last, since they take references to nearly every layer below. Two of them
// are optional, and Update and OnSystemLostFocus test for them.
void Context::CreateServices(const ContextInitParams& params)
{
    Step("CreateServices");
    Morvane::CMorvaneSystems& root = *mMorvaneSystems;
    Morvane::ICoreUserIdProvider& coreUserIds = *GetCoreUserIdProvider();
    Morvane::ISignInSourceProvider& signInSources = *GetSignInSourceProvider();
    mConnectionService = std::make_unique<Service::ConnectionService>(
        *mNetworkManager, *mTessun, *mConnectionManager, *mConfig, *mTime, root.GetSocialNetworkConnectTracker(),
        *mAccountChangeProxy, *mAccountManagerProxy, *mTessunProxy, *mConnectionProxy);
    mLevelDataService = std::make_unique<Service::LevelDataService>(*mLevelDataProvider, *mOmniverseManager);
    // Null when the cast in CreateTessunSystems found no service of the expected class.
    // mLifeService then stays null and the rest of the backend runs without it.
    if (mSocialLifeService != nullptr)
    {
        mLifeService = std::make_unique<Service::LifeService>(
            *mLifeManager, *mSocialLifeService, *mPersistence, coreUserIds, *mMessageHelpers, *mAppSocialUserManager,
            *mLifeProxy, *mLocalNotifications, *mConfig, *mAccountChangeProxy, *mConnectionProxy, *mTime);
    }
    // Passed as a pointer rather than a reference because the manager exists only when test cases
    // were named.
    mAbTestService = std::make_unique<Service::AbTestService>(mAbTestManager.get(), *mAbTestProxy, *mConnectionProxy);
    mTrackingService = std::make_unique<Service::TrackingService>(signInSources, *mStartupManager, coreUserIds,
                                                                  root.GetJsonRpcSender(), GetRpcData(), mAppApi);
    mStartupService = std::make_unique<Service::StartupService>(coreUserIds, *mInstallIds, signInSources);
    mNetworkGrowthService = std::make_unique<Service::NetworkGrowthService>(
        signInSources, coreUserIds, *mCrossPromo, *root.GetVelkAppDb(), *mConnectionProxy, params.platform,
        params.screenSize.x, params.screenSize.y, OrEmpty(params.versionText.mText), *mConfig, mTime);
    mPushNotificationService = std::make_unique<Service::PushNotificationService>(
        *mPushNotifications, signInSources, coreUserIds, *mPushProxy, params.platform, *GetRpcData(), *mApiInitData);
    if (mSocialCollaborationService != nullptr)
    {
        mCollaborationService = std::make_unique<Service::CollaborationService>(
            *mCollaborationManager, *mSocialCollaborationService, *mLockManager, *mStarLevelManager, *mPersistence,
            coreUserIds, *mMessageHelpers, *mLocalNotifications, *mConfig, params.lastLevel, *mCollaborationProxy,
            *mStarLevelProxy, *mAccountChangeProxy, *mLevelUpdatedProxy, *mConnectionProxy, *mTime);
    }
}

// Runs one backend step if enough time has passed since the last one. With a last step at 10.0 and
// an interval of, say, 0.5, a frame at 10.3 returns early and one at 10.5 steps, since reaching
// the limit exactly is enough. The null tests let the game call this on a context whose
// construction stopped early.
void Context::Update(const CTimer& timer)
{
    if (timer.total < mLastUpdateTime)
    {
        // The frame timer went backwards (restarted): take its time as the last update and step now,
        // rather than freezing the backend until it catches up.
        mLastUpdateTime = timer.total;
    }
    else if (timer.total < mLastUpdateTime + mMinimumUpdateInterval)
    {
        return;
    }
    // Focus handling is deferred to a step that passes the rate limit. The early return above
    // leaves the flag set, so a throttled frame delays the handling and does not lose it.
    if (mFocusGainedPending)
    {
        // Cleared before the calls below, so a focus gain flagged while they run is kept for the
        // next step.
        mFocusGainedPending = false;
        if (mMorvaneSystems != nullptr)
            mMorvaneSystems->AppGotFocus();
        if (mNetworkGrowthService != nullptr)
            mNetworkGrowthService->ProcessAppGotFocus();
        if (mLocalNotifications != nullptr)
            mLocalNotifications->CancelAllNotifications();
        if (mPushNotificationService != nullptr)
            mPushNotificationService->ProcessAppGotFocus();
    }
    if (mTessun != nullptr)
        mTessun->Update();
    // The deferrals' countdowns, when that option was built.
    if (mTessunSystems != nullptr)
        mTessunSystems->Update(timer);
    if (mMorvaneSystems != nullptr)
        mMorvaneSystems->Update();
    // The connection service has no step of its own: reconnecting is the backend client's.
    if (mLifeService != nullptr)
        mLifeService->Update();
    if (mPushNotificationSystem != nullptr)
        mPushNotificationSystem->Update();
    if (mNetworkManager != nullptr)
        mNetworkManager->Update();
    if (mAbTestService != nullptr)
        mAbTestService->Update();
    if (mNetworkGrowthService != nullptr)
        mNetworkGrowthService->Update();
    if (mCollaborationService != nullptr)
        mCollaborationService->Update();
    // The product manager is stepped inside the backend client's frame.
    mLastUpdateTime = timer.total;
}

// Runs at once rather than waiting for Update, which may not be called again while the app is in
// the background. It is the counterpart of the focus block in Update, which cancels the local
// notifications scheduled here.
void Context::OnSystemLostFocus()
{
    if (mMorvaneSystems != nullptr)
        mMorvaneSystems->AppLostFocus();
    // Goes before the manager schedules its registered notifications: the life service works with
    // that same manager, so its out-of-lives entry has to be in place first.
    if (mLifeService != nullptr)
        mLifeService->ScheduleOutOfLivesNotification();
    if (mLocalNotifications != nullptr)
        mLocalNotifications->ScheduleRegisteredNotifications();
    if (mPushNotificationService != nullptr)
        mPushNotificationService->ProcessAppLostFocus();
}

void Context::OnSystemWillTerminate()
{
    if (mMorvaneSystems != nullptr)
        mMorvaneSystems->HandleWillTerminate();
}

// A null URL, or one arriving when the client was not built, is dropped without a message.
void Context::OnOpenUrl(const char* url)
{
    if (url != nullptr && mMorvaneSystems != nullptr)
        mMorvaneSystems->HandleUrl(url);
}

IConfigProvider* Context::GetConfigProvider() { return mConfig.get(); }

// Asks the client each time instead of returning the cached pointer. This getter and the three
// below return null until CreateMorvaneSystems has succeeded, and again once the client is reset.
// The Create steps dereference their results unchecked because they run only after that success.
Morvane::IVelkConnectionManager* Context::GetVelkConnectionManager()
{
    return mMorvaneSystems != nullptr ? mMorvaneSystems->GetVelkConnectionManager() : nullptr;
}
Morvane::ICoreUserIdProvider* Context::GetCoreUserIdProvider()
{
    return mMorvaneSystems != nullptr ? mMorvaneSystems->GetCoreUserIdProvider() : nullptr;
}
Morvane::ISignInSourceProvider* Context::GetSignInSourceProvider()
{
    return mMorvaneSystems != nullptr ? mMorvaneSystems->GetSignInSourceProvider() : nullptr;
}
const Morvane::SRpcData* Context::GetRpcData()
{
    return mMorvaneSystems != nullptr ? mMorvaneSystems->GetRpcData() : nullptr;
}

// Releases the services in the exact reverse of their creation, while everything they refer to is
// still alive. A service added to CreateServices belongs at the mirrored place here.
void Context::DestroyServices()
{
    Step("DestroyServices");
    mCollaborationService.reset();
    mPushNotificationService.reset();
    mNetworkGrowthService.reset();
    mStartupService.reset();
    mTrackingService.reset();
    mAbTestService.reset();
    mLifeService.reset();
    mLevelDataService.reset();
    mConnectionService.reset();
}

// Also the exact reverse of creation, so each manager goes before the scheduler or system it
// refers to.
void Context::DestroyInternalDependenciesCoreDependent()
{
    Step("DestroyInternalDependenciesCoreDependent");
    mNetworkManager.reset();
    mTransactionIds.reset();
    mPushNotifications.reset();
    mPushNotificationSystem.reset();
    mLocalNotifications.reset();
    mLocalNotificationScheduler.reset();
    mLocalNotificationSystem.reset();
}

// Stops the library core first, since it was constructed from the init data, device data and
// manager list released below.
void Context::DestroyCoreDependencies()
{
    Step("DestroyCoreDependencies");
    mTessun.reset();
    mTessunInitData.reset();
    // The proxies outlive the social manager, so it has to be unsubscribed before it is deleted,
    // or they would keep a dangling listener. The test covers a construction that stopped before
    // the manager was made.
    if (mSocialManager != nullptr)
    {
        mConnectionProxy->RemoveListener(mSocialManager.get());
        mAccountManagerProxy->RemoveListener(mSocialManager.get());
    }
    mSocialManager.reset();
    mDeviceData.reset();
    // Empties only the list of pointers; the managers themselves belong to mTessunSystems.
    mManagers.Clear();
    mCdnContent.reset();
}

void Context::DestroyAdditionalZVSystems()
{
    Step("DestroyAdditionalZVSystems");
    mAbTestManager.reset();
    mCrossPromo.reset();
}

void Context::DestroyTessunSystems()
{
    Step("DestroyTessunSystems");
    mStaticFileManager.reset();
    mLevelDataProvider.reset();
    mLevelDataTracker.reset();
    mLevelDataRemote.reset();
    mLevelDataState.reset();
    mServerSettings.reset();
    mCdnHosts.reset();
    mApplicationSettings.reset();
    mTessunSystems.reset();
}

// Takes down the process-wide social factory together with the constructors registered in it, then
// drops the Facebook session data.
void Context::DestroySocialSessions()
{
    Step("DestroySocialSessions");
    // The session data exists only if CreateSocialSessions ran, so a context that stopped earlier
    // leaves the factory alone. The singleton pointer is read directly because Get() is the call
    // that supplies a factory, and none should be made just to be deleted.
    if (mFacebookSessionData != nullptr && Social::CSocialFactory::sSingletonFactory != nullptr)
    {
        Social::CSocialFactory* factory = Social::CSocialFactory::sSingletonFactory;
        // The pointers are gathered first, so Unregister can change the entry list without
        // upsetting the walk over it.
        CVector<Social::ISocialConstructor*> constructors;
        for (int i = 0; i < factory->GetEntries().GetSize(); ++i)
        {
            constructors.PushBack(factory->GetEntries()[i].mConstructor);
        }
        for (int i = 0; i < constructors.GetSize(); ++i)
        {
            // Unregistered before deletion, so the factory does not hold a pointer to a deleted
            // object. The loop covers every entry, not just the two added by this class, so
            // anything registered must have been made with new and have no other owner.
            factory->Unregister(constructors[i]);
            delete constructors[i];
        }
        delete factory;
        // Cleared so that no later user of the singleton reaches the deleted factory.
        Social::CSocialFactory::sSingletonFactory = nullptr;
    }
    mFacebookSessionData.reset();
}

// Clears the cached pointers and then releases the client that owns the objects behind them. The
// getters that ask mMorvaneSystems return null from then on.
void Context::DestroyMorvaneSystems()
{
    Step("DestroyMorvaneSystems");
    // The borrowed objects go with the client.
    mPersistence = nullptr;
    mProductManager = nullptr;
    mAccountManager = nullptr;
    mConnectionManager = nullptr;
    mStaticResources = nullptr;
    mTime = nullptr;
    mVirtualCurrencyManager = nullptr;
    mStartupManager = nullptr;
    mClientFlavour = nullptr;
    mInstallIds = nullptr;
    mAppMessageManager = nullptr;
    mAppSocialUserManager = nullptr;
    mMessageHelpers = nullptr;
    mAdIdentifiers = nullptr;
    mStoreTracker = nullptr;
    mFileDownloader = nullptr;
    mAppApi = nullptr;
    mApiInitData = nullptr;
    mHttpSender = nullptr;
    mProductPackages.reset();
    mMorvaneSystems.reset();
}

// Runs after the client is gone, because the client was given the addresses of the security
// profile and the product definitions.
void Context::DestroyCorePrerequisites()
{
    Step("DestroyCorePrerequisites");
    mProductDefinitions.reset();
    mSecurityProfile.reset();
    mConfig.reset();
}

// The last step: by now the client, the library and the services that held proxy addresses are
// destroyed, so no callback can arrive at a deleted proxy.
void Context::DestroyInternalDependencies()
{
    Step("DestroyInternalDependencies");
    mAbTestProxy.reset();
    mPushProxy.reset();
    mLevelUpdatedProxy.reset();
    mMessageProxy.reset();
    mBoosterProxy.reset();
    mCollaborationProxy.reset();
    mStarLevelProxy.reset();
    mConnectionProxy.reset();
    mAccountChangeProxy.reset();
    mAccountManagerProxy.reset();
    mTessunProxy.reset();
    mUserProgressionProxy.reset();
    mSocialUserProxy.reset();
    mLifeProxy.reset();
    mVirtualCurrencyProxy.reset();
    mOfflineTransactionProxy.reset();
    mPurchaseProxy.reset();
    mProductListRefreshProxy.reset();
}
} // namespace BrantisBackend
