/*
 * Turns one ContextInitParams into a running backend, held by a single Context. Construction is
 * divided into private Create steps, each with a Destroy step, and the Destroy steps are declared
 * in exactly the opposite order. Objects the root owns sit in unique_ptr members, while plain
 * pointers beside them are borrowed and become invalid with their owners. The getters lend these
 * objects out without passing on ownership. After construction a caller should ask IsBackendBuilt
 * before relying on anything that needs the client, then call Update once per frame.
 */
#pragma once

// The backend's composition root: it builds, owns, steps and tears down everything behind the
// game-facing facade: the configuration, the HTTPS security profile, the backend client, the
// social-network session constructors, the game-services library and its core, the level-data and
// content providers, cross-promotion and A/B testing, the notification, social and network
// managers, the eighteen listener fan-out proxies and the nine backend services. Every proxy is
// handed to the object that reports into it and to the services that listen to it. Main thread only.

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Provider/LevelDataProvider.h"
#include "Framework/MessageManager.h"
#include "core/CString.h"
#include "core/CVector.h"
#include "core/CVector2i.h"
#include "core/EPlatform.h"
#include "core/HttpInterfaces.h"
#include "morvane/CMorvaneSystems.h"
#include "morvane/ProductDefinitionsProvider.h"
#include "morvane/ProductTypes.h"
#include "morvane/SProductDefinition.h"
#include "morvane/SocialSession.h"
#include "tessun/TessunSystems.h"

#include <functional>
#include <memory>

// Forward declarations are enough here because these types are used only through pointers. A
// unique_ptr to one of them still needs the complete type where it is destroyed, which is why
// Context's constructor and destructor are not defined in this header.
class IDevice;
class IDeviceLocale;
class IFileLocator;
class IFileSystem;
class ISystem;
class CLocalNotificationSystem;
class CPushNotificationSystem;
struct CTimer;

namespace Engine::Framework::ZelvaneWrapper
{
class IZVWLocalizationSystem;
}
namespace CrossPromo
{
class CCrossPromoManager;
}
namespace Morvane
{
class CApplicationSettings;
class CCDNContentProvider;
class CStaticFileManager;
class IAbTestManager;
struct SVelkAppDeviceData;
} // namespace Morvane
namespace Tessun
{
class CTessun;
class CTessunSystems;
class IBaseManager;
struct STessunInitData;
} // namespace Tessun

namespace BrantisBackend
{
class IConfigProvider;
// Only the source file knows that this class implements IConfigProvider; with the declaration
// alone the compiler cannot convert one pointer to the other.
class XmlConfigProvider;
namespace Manager
{
class CPlatformLocalNotificationScheduler;
class LocalNotificationManager;
class NetworkManager;
class PushNotificationManager;
class SocialManager;
} // namespace Manager
namespace Provider
{
class CDNHostsProvider;
class ServerSettingsProvider;
class TransactionIdProvider;
namespace LevelData
{
class LevelDataProviderPersistentState;
class LevelDataProviderRemoteContent;
class LevelDataProviderTracker;
} // namespace LevelData
} // namespace Provider
namespace Service
{
// A caller that gets one of these services from Context must include that service's own header
// before it can call anything on it.
class AbTestService;
class CollaborationService;
class ConnectionService;
class LevelDataService;
class LifeService;
class NetworkGrowthService;
class PushNotificationService;
class StartupService;
class TrackingService;
} // namespace Service

// What the facade hands the root.
struct ContextInitParams
{
    CString configPath;
    Morvane::ItemType lifeItemType = Morvane::ItemType_Default;
    // The plain pointers in this struct own nothing: destroying the parameters frees none of the
    // objects, and each pointer left unset stays null.
    IFileSystem* fileSystem = nullptr;
    IDevice* device = nullptr;
    IDeviceLocale* deviceLocale = nullptr;
    // The braces give the enumerator with value 0 when the caller sets no platform, instead of an
    // indeterminate value.
    EPlatform platform{};
    Math::CVector2i screenSize;
    Math::CVector2i gameSize; // carried, not read
    Engine::Framework::ZelvaneWrapper::IZVWLocalizationSystem* localization = nullptr;
    int lastLevel = 0;
    // The elements are bare text pointers, so copying the vector copies addresses and not
    // characters. The texts have to stay valid for as long as any copy of the list is read.
    CVector<const char*> abTestCaseNames;
    bool live = false;
    bool versionChanged = false;
    CString versionText;
    ISystem* system = nullptr;
    // ProductDefinitionsProvider keeps its own vector of these, so replacing its list later leaves
    // this one unchanged.
    CVector<Morvane::SProductDefinition> productDefinitions;
    IFileLocator* fileLocator = nullptr;
    bool storeTrackerFunnelPerVisit = false;
    Provider::ILevelDataProvider::IValidator* levelDataValidator = nullptr;
    // The virtual currency's checksum secret from the deployment; never logged.
    CString virtualCurrencySecret;
    // An endpoint set for this run: a host that is not empty takes the place of the configuration's
    // host, port and security.
    CString endpointHost;
    // Port and security belong to endpointHost: they count only when that host is not empty, and
    // then all three are taken together, never mixed with the configuration's values.
    int endpointPort = 0;
    bool endpointSecure = false;
    // Where the network manager reports reachability changes: the application's message manager.
    Engine::Framework::IMessageManager applicationMessages;
    // Told the name of each build step as it starts and of each teardown step as it runs.
    std::function<void(const char*)> lifecycleObserver;
    // The device's clocks for the whole backend; null: the real ones. Must outlive the root.
    Morvane::ITimeProvider* deviceClock = nullptr;
    // The game-services library's achievement option, on when settings are given, and its deferral
    // option, on when a listener is given. The game sets neither. Each must outlive the root.
    Tessun::IAchievementSettings* achievementSettings = nullptr;
    // Each of the two listeners switches on a different option: this one goes with
    // achievementSettings, the next one turns on deferral by itself being set.
    Tessun::IAchievementManagerListener* achievementListener = nullptr;
    Tessun::IDeferralManagerListener* deferralListener = nullptr;
};

// The HTTP client's TLS settings: with secure set, certificates and host names are verified,
// against the bundle at the path when there is one, else against the system's CA store.
class SecurityProfile final : public Http::ISecurityProfile
{
public:
    // One flag answers both checks below, so certificates and host names are verified together or
    // not at all; a profile cannot ask for just one of them. The flag has no setter and stays
    // fixed for the profile's life.
    SecurityProfile(bool secure, const char* certificatePath) : mSecure(secure), mPath(certificatePath) {}
    bool CheckCertificateIntegrity() const override { return mSecure; }
    bool CheckCertificateHostname() const override { return mSecure; }
    // Null when not secure; empty when secure without a bundle (the system's CA store is used).
    const char* GetCertificatePemFileFilePath() const override;

private:
    bool mSecure;
    CString mPath;
};

namespace Provider
{
// Owns a copy of the product definitions it was made with.
class ProductDefinitionsProvider final : public Morvane::IProductDefinitionsProvider
{
public:
    // The vector is copied, so the caller may change or drop its own list afterwards. The copy is
    // of the elements as they are: text an element merely points to is still the caller's.
    explicit ProductDefinitionsProvider(const CVector<Morvane::SProductDefinition>& definitions)
        : mDefinitions(definitions)
    {
    }
    // Returns the member itself, not a snapshot. After SetProductDefinitions the same reference
    // shows the new list, but pointers or iterators to elements of the old list must not be kept
    // across that call.
    const CVector<Morvane::SProductDefinition>& GetProductDefinitions() const override { return mDefinitions; }
    // The store service's list once it took its products from the backend; the ids stay the
    // caller's.
    void SetProductDefinitions(const CVector<Morvane::SProductDefinition>& definitions) { mDefinitions = definitions; }

private:
    CVector<Morvane::SProductDefinition> mDefinitions;
};
} // namespace Provider

// One object owns the whole backend graph, and many of its members point into one another.
// Pointers taken from its getters are therefore valid only while this object lives, and only until
// the teardown step that destroys what they point to.
class Context
{
public:
    static constexpr const char* kTrackingLogFilename = "tracking.dat";
    static constexpr const char* kCertificateFilename = "ca-bundle.crt";

    // Nothing is returned or thrown by contract for refused inputs; the object exists either way,
    // and IsBackendBuilt tells which of the two states it is in.
    explicit Context(const ContextInitParams& params);
    // Defined in the source file, where the forward-declared types are complete. Defaulting it
    // here would make each including file delete incomplete types and fail to compile.
    ~Context();
    // A copy would hold borrowed pointers into the other root's systems and leave them dangling
    // once that root is gone. The unique_ptr members could not be copied either.
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The per-frame step; allocates nothing.
    void Update(const CTimer& timer);
    // The work runs in the next update.
    void OnSystemGotFocus() { mFocusGainedPending = true; }
    void OnSystemLostFocus();
    void OnSystemWillTerminate();
    void OnOpenUrl(const char* url);

    // False when the backend client's builder refused its inputs: nothing that needs the client was
    // built, and GetMissingSetting names what was missing.
    bool IsBackendBuilt() const { return mMorvaneSystems != nullptr; }
    // Null while no setting has been recorded as missing, so test it before printing.
    const char* GetMissingSetting() const { return mMissingSetting; }

    // The read permissions named by the configuration's "facebook-read-permissions" words, in order;
    // unknown words are skipped.
    static CVector<Social::EReadPermission> GetFacebookPermissionsFromConfigFile(const char* words);

    // This getter and those after it that read a unique_ptr return null as long as the object has
    // not been made. The root keeps ownership, so callers must never delete the result.
    Service::ConnectionService* GetConnectionService() { return mConnectionService.get(); }
    Service::LevelDataService* GetLevelDataService() { return mLevelDataService.get(); }
    Service::LifeService* GetLifeService() { return mLifeService.get(); }
    Service::AbTestService* GetAbTestService() { return mAbTestService.get(); }
    Service::TrackingService* GetTrackingService() { return mTrackingService.get(); }
    Service::StartupService* GetStartupService() { return mStartupService.get(); }
    Service::NetworkGrowthService* GetNetworkGrowthService() { return mNetworkGrowthService.get(); }
    Service::PushNotificationService* GetPushNotificationService() { return mPushNotificationService.get(); }
    Service::CollaborationService* GetCollaborationService() { return mCollaborationService.get(); }

    // Not inline like its neighbours: mConfig is an XmlConfigProvider, and turning it into the
    // interface pointer needs the complete class.
    IConfigProvider* GetConfigProvider();
    Provider::ServerSettingsProvider* GetServerSettingsProvider() { return mServerSettings.get(); }
    // Gives out the concrete class and not the interface, so the caller can also replace the list
    // through SetProductDefinitions.
    Provider::ProductDefinitionsProvider* GetProductDefinitionsProvider() { return mProductDefinitions.get(); }
    Provider::TransactionIdProvider* GetTransactionIdProvider() { return mTransactionIds.get(); }
    Manager::NetworkManager* GetNetworkManager() { return mNetworkManager.get(); }
    Manager::SocialManager* GetSocialManager() { return mSocialManager.get(); }
    Manager::LocalNotificationManager* GetLocalNotificationManager() { return mLocalNotifications.get(); }
    CLocalNotificationSystem* GetLocalNotificationSystem() { return mLocalNotificationSystem.get(); }
    const SecurityProfile* GetSecurityProfile() const { return mSecurityProfile.get(); }
    Morvane::IAbTestManager* GetAbTestManager() { return mAbTestManager.get(); }
    CrossPromo::CCrossPromoManager* GetCrossPromoManager() { return mCrossPromo.get(); }
    Provider::LevelDataProvider* GetLevelDataProvider() { return mLevelDataProvider.get(); }
    // Const in both directions: callers may read the session data but not alter it through this
    // pointer.
    const Social::CSessionData* GetFacebookSessionData() const { return mFacebookSessionData.get(); }

    // Null in exactly the cases where IsBackendBuilt is false, since both read the same member.
    Morvane::CMorvaneSystems* GetMorvaneSystems() { return mMorvaneSystems.get(); }
    // From here to GetHttpAsyncSender the getters return cached plain pointers. They start null,
    // and a call costs no lookup, but the cache does not notice if the object behind it is
    // destroyed.
    Morvane::IPersistenceManager* GetPersistenceManager() { return mPersistence; }
    Morvane::IProductManager* GetProductManager() { return mProductManager; }
    Morvane::IVirtualCurrencyManager* GetVirtualCurrencyManager() { return mVirtualCurrencyManager; }
    Morvane::CStoreTracker* GetStoreTracker() { return mStoreTracker; }
    Morvane::IOstrelAccountManager* GetOstrelAccountManager() { return mAccountManager; }
    Morvane::IInstallIdProvider* GetInstallIdProvider() { return mInstallIds; }
    Morvane::ITimeProvider* GetTimeProvider() { return mTime; }
    Morvane::IAppMessageManager* GetAppMessageManager() { return mAppMessageManager; }
    Morvane::IAppSocialUserManager* GetAppSocialUserManager() { return mAppSocialUserManager; }
    Morvane::ISocialMessageHelperFactory* GetSocialMessageHelperFactory() { return mMessageHelpers; }
    Morvane::IFileDownloader* GetFileDownloader() { return mFileDownloader; }
    Morvane::AppApi* GetAppApi() { return mAppApi; }
    const Morvane::SApiInitData* GetApiInitData() { return mApiInitData; }
    Http::IHttpAsyncSender* GetHttpAsyncSender() { return mHttpSender; }
    // Asked of the backend client on every call; null without one.
    Morvane::IVelkConnectionManager* GetVelkConnectionManager();
    Morvane::ICoreUserIdProvider* GetCoreUserIdProvider();
    Morvane::ISignInSourceProvider* GetSignInSourceProvider();
    const Morvane::SRpcData* GetRpcData();

    Tessun::CTessunSystems* GetTessunSystems() { return mTessunSystems.get(); }
    Tessun::CTessun* GetTessun() { return mTessun.get(); }
    // The managers from here on are borrowed pointers as well, null until they have been assigned.
    Tessun::IBoosterManager* GetBoosterManager() { return mBoosterManager; }
    Tessun::ILockManager* GetLockManager() { return mLockManager; }
    Tessun::ICollaborationManager* GetCollaborationManager() { return mCollaborationManager; }
    Tessun::IStarLevelManager* GetStarLevelManager() { return mStarLevelManager; }
    Tessun::IStarLevelGameRoundManager* GetStarLevelGameRoundManager() { return mGameRoundManager; }
    Tessun::IStarLevelUserProgressionManager* GetStarLevelUserProgressionManager() { return mUserProgressionManager; }
    Tessun::IOmniverseManager* GetOmniverseManager() { return mOmniverseManager; }

    // Each getter lends the concrete proxy. Anything registered with a proxy has to allow for the
    // proxy living as long as the root and not longer.
    ListenerProxy::ProductListRefreshListenerProxy* GetProductListRefreshListenerProxy() { return mProductListRefreshProxy.get(); }
    ListenerProxy::PurchaseListenerProxy* GetPurchaseListenerProxy() { return mPurchaseProxy.get(); }
    ListenerProxy::VirtualCurrencyManagerListenerProxy* GetVirtualCurrencyManagerListenerProxy() { return mVirtualCurrencyProxy.get(); }
    ListenerProxy::VirtualCurrencyOfflineTransactionHandlerProxy* GetVirtualCurrencyOfflineTransactionHandlerProxy() { return mOfflineTransactionProxy.get(); }
    ListenerProxy::BoosterManagerListenerProxy* GetBoosterManagerListenerProxy() { return mBoosterProxy.get(); }
    ListenerProxy::SocialUserManagerListenerProxy* GetSocialUserManagerListenerProxy() { return mSocialUserProxy.get(); }
    ListenerProxy::MessageManagerListenerProxy* GetMessageManagerListenerProxy() { return mMessageProxy.get(); }
    ListenerProxy::VelkConnectionListenerProxy* GetVelkConnectionListenerProxy() { return mConnectionProxy.get(); }
    ListenerProxy::StarLevelManagerListenerProxy* GetStarLevelManagerListenerProxy() { return mStarLevelProxy.get(); }
    ListenerProxy::StarLevelUserProgressionManagerListenerProxy* GetStarLevelUserProgressionManagerListenerProxy() { return mUserProgressionProxy.get(); }
    ListenerProxy::LevelUpdatedListenerProxy* GetLevelUpdatedListenerProxy() { return mLevelUpdatedProxy.get(); }
    ListenerProxy::LifeManagerListenerProxy* GetLifeManagerListenerProxy() { return mLifeProxy.get(); }
    ListenerProxy::TessunListenerProxy* GetTessunListenerProxy() { return mTessunProxy.get(); }
    ListenerProxy::OstrelAccountManagerListenerProxy* GetOstrelAccountManagerListenerProxy() { return mAccountManagerProxy.get(); }
    ListenerProxy::OstrelAccountChangeListenerProxy* GetOstrelAccountChangeListenerProxy() { return mAccountChangeProxy.get(); }
    ListenerProxy::CollaborationManagerListenerProxy* GetCollaborationManagerListenerProxy() { return mCollaborationProxy.get(); }
    ListenerProxy::PushNotificationListenerProxy* GetPushNotificationListenerProxy() { return mPushProxy.get(); }
    ListenerProxy::AbTestManagerListenerProxy* GetAbTestManagerListenerProxy() { return mAbTestProxy.get(); }

private:
    // Const, because reporting a step's name changes nothing in the root. The name is a plain
    // pointer and is not owned.
    void Step(const char* name) const;
    // Takes no parameters, so it can build only from what the root already holds; the steps that
    // need the caller's values receive params.
    void CreateInternalDependencies();
    void CreateCorePrerequisites(const ContextInitParams& params);
    // This step and CreateTessunSystems are the only ones that return a result; the other Create
    // steps have no way to report a failure to their caller.
    bool CreateMorvaneSystems(const ContextInitParams& params);
    void CreateSocialSessions();
    bool CreateTessunSystems(const ContextInitParams& params);
    void CreateAdditionalZVSystems(const ContextInitParams& params);
    void CreateCoreDependencies(const ContextInitParams& params);
    void CreateInternalDependenciesCoreDependent(const ContextInitParams& params);
    void CreateServices(const ContextInitParams& params);

    // The Destroy steps mirror the Create steps from last to first, so that a user goes before
    // what it uses. A new Create step needs its counterpart at the mirrored place here.
    void DestroyServices();
    void DestroyInternalDependenciesCoreDependent();
    void DestroyCoreDependencies();
    void DestroyAdditionalZVSystems();
    void DestroyTessunSystems();
    void DestroySocialSessions();
    void DestroyMorvaneSystems();
    void DestroyCorePrerequisites();
    void DestroyInternalDependencies();

    double mLastUpdateTime = 0.0;
    double mMinimumUpdateInterval = 0.0;
    // A flag and not a counter: if focus is gained twice before an update, the work is still
    // pending only once.
    bool mFocusGainedPending = false;
    // Does not own its text, so it must point at something that outlives the root's use of it,
    // such as a string literal.
    const char* mMissingSetting = nullptr;
    // Empty when the caller gave no observer. Calling an empty std::function throws
    // std::bad_function_call, so it has to be tested before each call.
    std::function<void(const char*)> mObserver;

    // The eighteen listener proxies, in their order of creation.
    std::unique_ptr<ListenerProxy::ProductListRefreshListenerProxy> mProductListRefreshProxy;
    // C++ destroys members in reverse order of declaration. Standing above the systems and
    // services, the proxies outlast them even if a Destroy step has left something in place, so a
    // late report still finds its proxy.
    std::unique_ptr<ListenerProxy::PurchaseListenerProxy> mPurchaseProxy;
    std::unique_ptr<ListenerProxy::VirtualCurrencyOfflineTransactionHandlerProxy> mOfflineTransactionProxy;
    std::unique_ptr<ListenerProxy::VirtualCurrencyManagerListenerProxy> mVirtualCurrencyProxy;
    std::unique_ptr<ListenerProxy::LifeManagerListenerProxy> mLifeProxy;
    std::unique_ptr<ListenerProxy::SocialUserManagerListenerProxy> mSocialUserProxy;
    std::unique_ptr<ListenerProxy::StarLevelUserProgressionManagerListenerProxy> mUserProgressionProxy;
    std::unique_ptr<ListenerProxy::TessunListenerProxy> mTessunProxy;
    std::unique_ptr<ListenerProxy::OstrelAccountManagerListenerProxy> mAccountManagerProxy;
    std::unique_ptr<ListenerProxy::OstrelAccountChangeListenerProxy> mAccountChangeProxy;
    std::unique_ptr<ListenerProxy::VelkConnectionListenerProxy> mConnectionProxy;
    std::unique_ptr<ListenerProxy::StarLevelManagerListenerProxy> mStarLevelProxy;
    std::unique_ptr<ListenerProxy::CollaborationManagerListenerProxy> mCollaborationProxy;
    std::unique_ptr<ListenerProxy::BoosterManagerListenerProxy> mBoosterProxy;
    std::unique_ptr<ListenerProxy::MessageManagerListenerProxy> mMessageProxy;
    std::unique_ptr<ListenerProxy::LevelUpdatedListenerProxy> mLevelUpdatedProxy;
    std::unique_ptr<ListenerProxy::PushNotificationListenerProxy> mPushProxy;
    std::unique_ptr<ListenerProxy::AbTestManagerListenerProxy> mAbTestProxy;

    // Declared ahead of the client and the services, the configuration, the security profile and
    // the product definitions are destroyed after them.
    std::unique_ptr<XmlConfigProvider> mConfig;
    std::unique_ptr<SecurityProfile> mSecurityProfile;
    std::unique_ptr<Provider::ProductDefinitionsProvider> mProductDefinitions;

    // Kept on the heap behind a pointer and declared just before the client, so the list has a
    // fixed address and, by member order, outlives mMorvaneSystems.
    std::unique_ptr<CVector<Morvane::CProductPackage>> mProductPackages;
    // Doubles as the success mark: IsBackendBuilt does nothing but compare this with null.
    // Resetting it changes that answer at once.
    std::unique_ptr<Morvane::CMorvaneSystems> mMorvaneSystems;
    // The plain pointers from here to mHttpSender own nothing. Destroying an object does not clear
    // the pointer to it, so code that tears the client down early must also null these before a
    // getter is used again.
    Morvane::IPersistenceManager* mPersistence = nullptr;
    Morvane::IProductManager* mProductManager = nullptr;
    Morvane::IOstrelAccountManager* mAccountManager = nullptr;
    // No inline getter returns this copy; GetVelkConnectionManager is the public way and asks the
    // client each time.
    Morvane::IVelkConnectionManager* mConnectionManager = nullptr;
    Morvane::IStaticResourceProvider* mStaticResources = nullptr;
    Morvane::ITimeProvider* mTime = nullptr;
    Morvane::IVirtualCurrencyManager* mVirtualCurrencyManager = nullptr;
    // Has no getter, so it stays internal to the root, as do mStaticResources, mClientFlavour and
    // mAdIdentifiers.
    Morvane::CVelkAppStartupManager* mStartupManager = nullptr;
    Morvane::CClientFlavourProvider* mClientFlavour = nullptr;
    Morvane::IInstallIdProvider* mInstallIds = nullptr;
    Morvane::IAppMessageManager* mAppMessageManager = nullptr;
    Morvane::IAppSocialUserManager* mAppSocialUserManager = nullptr;
    Morvane::ISocialMessageHelperFactory* mMessageHelpers = nullptr;
    AdIdentifiers::IAdIdentifiersProvider* mAdIdentifiers = nullptr;
    Morvane::CStoreTracker* mStoreTracker = nullptr;
    Morvane::IFileDownloader* mFileDownloader = nullptr;
    Morvane::AppApi* mAppApi = nullptr;
    const Morvane::SApiInitData* mApiInitData = nullptr;
    Http::IHttpAsyncSender* mHttpSender = nullptr;

    std::unique_ptr<Social::CSessionData> mFacebookSessionData;

    std::unique_ptr<Morvane::CStaticFileManager> mStaticFileManager;
    std::unique_ptr<Morvane::CCDNContentProvider> mCdnContent;
    std::unique_ptr<Morvane::CApplicationSettings> mApplicationSettings;
    std::unique_ptr<Provider::ServerSettingsProvider> mServerSettings;
    std::unique_ptr<Provider::CDNHostsProvider> mCdnHosts;
    // The state, remote content and tracker parts come before mLevelDataProvider, so by member
    // order the provider is destroyed first and its parts after it.
    std::unique_ptr<Provider::LevelData::LevelDataProviderPersistentState> mLevelDataState;
    std::unique_ptr<Provider::LevelData::LevelDataProviderRemoteContent> mLevelDataRemote;
    std::unique_ptr<Provider::LevelData::LevelDataProviderTracker> mLevelDataTracker;
    std::unique_ptr<Provider::LevelDataProvider> mLevelDataProvider;
    std::unique_ptr<Tessun::CTessunSystems> mTessunSystems;
    // Borrowed pointers again, down to mGameRoundManager. Null here means that the object was not
    // obtained, not that it was released.
    Tessun::IOmniverseManager* mOmniverseManager = nullptr;
    // The provider pointers have no getters; outside code reaches boosters, star levels,
    // collaboration and locks through the managers.
    Tessun::IBoosterProvider* mBoosterProvider = nullptr;
    Tessun::IBoosterManager* mBoosterManager = nullptr;
    Tessun::IStarLevelProvider* mStarLevelProvider = nullptr;
    Tessun::IStarLevelManager* mStarLevelManager = nullptr;
    Tessun::ICollaborationProvider* mCollaborationProvider = nullptr;
    Tessun::ICollaborationManager* mCollaborationManager = nullptr;
    // Not the object that GetCollaborationService returns: that is Service::CollaborationService,
    // owned by mCollaborationService below.
    Tessun::CCollaborationService* mSocialCollaborationService = nullptr;
    Tessun::ILockProvider* mLockProvider = nullptr;
    Tessun::ILockManager* mLockManager = nullptr;
    Tessun::ILifeManager* mLifeManager = nullptr;
    // The same distinction holds for lives: GetLifeService returns mLifeService, while this one is
    // borrowed and has no getter.
    Tessun::CLifeService* mSocialLifeService = nullptr;
    Tessun::IStarLevelUserProgressionManager* mUserProgressionManager = nullptr;
    Tessun::IStarLevelGameRoundManager* mGameRoundManager = nullptr;

    std::unique_ptr<CrossPromo::CCrossPromoManager> mCrossPromo;
    // Held by its interface, so deleting it depends on the interface having a virtual destructor.
    std::unique_ptr<Morvane::IAbTestManager> mAbTestManager;

    std::unique_ptr<Manager::SocialManager> mSocialManager;
    // The start-up data, the device data and the manager list are declared before mTessun and so
    // outlive it in member destruction; anything in it that refers to them stays valid to its end.
    std::unique_ptr<Tessun::STessunInitData> mTessunInitData;
    std::unique_ptr<Morvane::SVelkAppDeviceData> mDeviceData;
    // Lists managers without owning them. Clearing the vector frees no manager, and an entry is
    // usable only while the manager's owner lives.
    CVector<Tessun::IBaseManager*> mManagers;
    std::unique_ptr<Tessun::CTessun> mTessun;

    // System, scheduler and manager are declared in that order, so by default the manager goes
    // first and the system last. The push notification pair below is ordered the same way.
    std::unique_ptr<CLocalNotificationSystem> mLocalNotificationSystem;
    std::unique_ptr<Manager::CPlatformLocalNotificationScheduler> mLocalNotificationScheduler;
    std::unique_ptr<Manager::LocalNotificationManager> mLocalNotifications;
    std::unique_ptr<CPushNotificationSystem> mPushNotificationSystem;
    std::unique_ptr<Manager::PushNotificationManager> mPushNotifications;
    std::unique_ptr<Provider::TransactionIdProvider> mTransactionIds;
    std::unique_ptr<Manager::NetworkManager> mNetworkManager;

    // The services are declared last and so are the first members to go, while the managers,
    // systems and proxies above still exist. A service added above them would lose that
    // protection.
    std::unique_ptr<Service::ConnectionService> mConnectionService;
    std::unique_ptr<Service::LevelDataService> mLevelDataService;
    std::unique_ptr<Service::LifeService> mLifeService;
    std::unique_ptr<Service::AbTestService> mAbTestService;
    std::unique_ptr<Service::TrackingService> mTrackingService;
    std::unique_ptr<Service::StartupService> mStartupService;
    std::unique_ptr<Service::NetworkGrowthService> mNetworkGrowthService;
    std::unique_ptr<Service::PushNotificationService> mPushNotificationService;
    std::unique_ptr<Service::CollaborationService> mCollaborationService;
};
} // namespace BrantisBackend
