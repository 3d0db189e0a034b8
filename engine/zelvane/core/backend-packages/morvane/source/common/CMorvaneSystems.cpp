/*
 * Builds, steps and tears down the backend client from one set of options. CMorvaneSystemsBuilder
 * collects the options, checks that they fit together and creates a CMorvaneSystems, whose
 * constructor makes the base services first, then the connection and what depends on it, then the
 * optional parts. The finished objects are bound into an SMorvaneFrame, a set of callable steps
 * run by Update and by the focus, terminate and URL events; a part that was not built leaves its
 * step empty. The objects hold references and raw pointers to one another, so the order of
 * construction matters, and the destructor spells out its own order.
 */
#include "morvane/CMorvaneSystems.h"

#include "core/CAdIdentifiersProvider.h"
#include "core/CCrossVelkAppShareManager.h"
#include "core/CHttpCurlAsyncSender.h"
#include "core/CJsonRpcSender.h"
#include "core/IDevice.h"
#include "core/IFileSystem.h"
#include "core/Log.h"
#include "morvane/AppApi.h"
#include "morvane/AppMessageManager.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/AppProductApi.h"
#include "morvane/AppTimeApi.h"
#include "morvane/CAdTruth.h"
#include "morvane/CAppSocialUserManager.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/CFileDownloader.h"
#include "morvane/CFriendingManager.h"
#include "morvane/COstrelAccountManager.h"
#include "morvane/COstrelAccountStorage.h"
#include "morvane/CRetryingVelkConnectionManager.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CSocialNetworkConnectTracker.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/CTimeManager.h"
#include "morvane/CTracker.h"
#include "morvane/CTrackingLog.h"
#include "morvane/CVelkAppDb.h"
#include "morvane/CVelkAppStartupManager.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/CrashReports.h"
#include "morvane/InstallIds.h"
#include "morvane/ProductManager.h"
#include "morvane/SocialMessageHelper.h"
#include "morvane/TimeProvider.h"
#include "morvane/Tracking.h"
#include "morvane/VelkConnectors.h"
#include "morvane/VirtualCurrencyManager.h"
#include "platform/CPlatformCredentialStore.h"

#include <cstdio>

namespace Morvane
{
namespace
{
// Null and the empty string count alike as "not set"; Validate relies on this for its required
// texts.
bool HasText(const CString& text)
{
    return text.GetText() != nullptr && text.GetText()[0] != '\0';
}

// Never gives null, so the result can go straight to a %s, where null would be undefined
// behaviour. The pointer belongs to the given text and is good only as long as that text is.
const char* TextOf(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// The same guard for plain pointers, used on folder, locale and device texts that may come back
// null.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// Slots of the HTTP client, and the JSON-RPC time-out in seconds.
constexpr int kHttpSlots = 4;
constexpr int kRpcTimeoutSeconds = 20;
// How often the message manager polls, in seconds.
constexpr long long kMessagePollSeconds = 60;
// The device's locale text ("<language>_<country>") keeps at most this many characters.
constexpr int kLocaleLength = 15;

// The clocks given with the init data, read through the root's own provider.
class CClockOf final : public ITimeProvider
{
public:
    // Holds a reference only. The root owns and deletes this wrapper through mTimeProvider, while
    // the clock itself stays with whoever supplied it and has to outlive the root.
    explicit CClockOf(ITimeProvider& clock) : mClock(clock) {}
    long long GetMs() const override { return mClock.GetMs(); }
    long long GetSecsSince1970() const override { return mClock.GetSecsSince1970(); }

private:
    ITimeProvider& mClock;
};
} // namespace

// ---- the frame ----

namespace
{
// Calling an empty std::function throws std::bad_function_call, so steps of parts that were not
// built are skipped here.
void Step(const std::function<void()>& step)
{
    if (step)
        step();
}
} // namespace

// The order counts: the managers step before sendAll and httpPoll, so calls they hand to the
// sender in this frame are already there when it is told to send, and do not wait for the next
// frame.
void SMorvaneFrame::Run() const
{
    Step(adIdentifiers);
    Step(startup);
    Step(socialUsers);
    Step(messages);
    Step(connections);
    Step(staticResources);
    Step(products);
    Step(sendAll);
    Step(httpPoll);
    Step(publishTracking);
    Step(downloads);
    Step(appDb);
    // HasTime is asked again on each run, so the time manager is stepped only while it reports a
    // time. Both functions have to be set; MakeFrame sets them as a pair.
    if (time && timeHasTime && timeHasTime())
        time();
}

void SMorvaneFrame::AppLostFocus() const
{
    Step(connectionsLostFocus);
}

// The connections hear of the regained focus before the start-up manager does. On losing focus,
// only the connections are told.
void SMorvaneFrame::AppGotFocus() const
{
    Step(connectionsGotFocus);
    Step(startupGotFocus);
}

void SMorvaneFrame::HandleWillTerminate() const
{
    Step(connectionsWillTerminate);
}

// Both receivers get the same URL, connections first; neither can claim it and keep it from the
// other.
void SMorvaneFrame::HandleUrl(const char* url) const
{
    if (connectionsUrl)
        connectionsUrl(url);
    if (startupUrl)
        startupUrl(url);
}

// ---- the builder ----

CMorvaneSystemsBuilder::CMorvaneSystemsBuilder(const SBuilderInitData& init, IFileSystem* fileSystem, IDevice* device,
                                               IDeviceLocale* locale)
    : mInit(init), mFileSystem(fileSystem), mDevice(device), mLocale(locale)
{
}

// Like the other With methods, this only records its arguments; nothing is checked or made before
// Build. The order of the With calls is therefore free, and a repeated call overwrites the earlier
// values. Null account and social-user listeners are allowed, since BuildVelkConnection puts
// do-nothing members in their place, and a null connection listener is simply not added. The
// attribution URL is required.
CMorvaneSystemsBuilder& CMorvaneSystemsBuilder::WithVelkConnection(
    IVelkConnectionManager::IVelkConnectionListener* connectionListener, ISocialUserManagerListener* socialUserListener,
    const char* installAttributionUrl, IOstrelAccountManagerListener* accountListener,
    IAppSocialUserManagerSettings* socialUserSettings, bool retrying)
{
    mVelkConnection = true;
    mConnectionListener = connectionListener;
    mSocialUserListener = socialUserListener;
    mInstallAttributionUrl = installAttributionUrl;
    mAccountListener = accountListener;
    mSocialUserSettings = socialUserSettings;
    mRetrying = retrying;
    return *this;
}

CMorvaneSystemsBuilder& CMorvaneSystemsBuilder::WithSocialMessageHelper(ISocialMessageNetworkDataProvider* networkData)
{
    mSocialMessageHelper = true;
    mNetworkData = networkData;
    return *this;
}

// Can be used without WithSocialMessageHelper, but then only the message manager is made; the
// message services are left out with a warning.
CMorvaneSystemsBuilder& CMorvaneSystemsBuilder::WithMessageManager(IMessageManagerListener* listener)
{
    mMessageManager = true;
    mMessageListener = listener;
    return *this;
}

// Also needs mVirtualCurrencySecret in the init data, or Validate refuses the whole set.
CMorvaneSystemsBuilder& CMorvaneSystemsBuilder::WithVirtualCurrencyManager(IVirtualCurrencyManagerListener* listener)
{
    mVirtualCurrency = true;
    mVirtualCurrencyListener = listener;
    return *this;
}

// The create function is kept and called during Build, once the parts it is given exist. It and
// the product definitions are required; the two flags are passed on unchecked.
CMorvaneSystemsBuilder& CMorvaneSystemsBuilder::WithStoreTracker(IProductDefinitionsProvider* productDefinitions,
                                                                 bool funnelPerStoreVisit, bool testTransactions,
                                                                 StoreTrackerCreateFunction create)
{
    mStoreTracker = true;
    mProductDefinitions = productDefinitions;
    mFunnelPerStoreVisit = funnelPerStoreVisit;
    mStoreTestTransactions = testTransactions;
    mCreateStoreTracker = std::move(create);
    return *this;
}

CMorvaneSystemsBuilder& CMorvaneSystemsBuilder::WithSocialNetworkTracker()
{
    mConnectTracker = true;
    return *this;
}

// Only the pointer to the packages is kept, and it is dereferenced when the product manager is
// made, so the vector must still exist when Build is called.
CMorvaneSystemsBuilder& CMorvaneSystemsBuilder::WithProductManager(const CVector<CProductPackage>* packages,
                                                                   IProductListRefreshListener* refreshListener,
                                                                   IPurchaseListener* purchaseListener,
                                                                   bool testTransactions)
{
    mProductManager = true;
    mProductPackages = packages;
    mRefreshListener = refreshListener;
    mPurchaseListener = purchaseListener;
    mProductTestTransactions = testTransactions;
    return *this;
}

// Checks that required values are present and that each option has the options it builds on.
// WithProductManager on its own fails, for example: it also needs the connection, the virtual
// currency with its secret, and the store tracker. Listeners are not checked.
bool CMorvaneSystemsBuilder::Validate() const
{
    if (!HasText(mInit.mHost) || !HasText(mInit.mBuildString) || !HasText(mInit.mTrackingLogFileName) ||
        mInit.mSecurityProfile == nullptr)
        return false;
    // The root reads its folders from the file system; it cannot do without one.
    if (mFileSystem == nullptr)
        return false;
    if (mVelkConnection && !HasText(mInstallAttributionUrl))
        return false;
    // These options are built from objects that only BuildVelkConnection makes, such as the
    // connection manager and the core user id provider, so they are refused without it.
    if (!mVelkConnection && (mSocialMessageHelper || mMessageManager || mVirtualCurrency || mConnectTracker))
        return false;
    if (mVirtualCurrency && !HasText(mInit.mVirtualCurrencySecret))
        return false;
    if (mStoreTracker && (!mVelkConnection || mProductDefinitions == nullptr || !mCreateStoreTracker))
        return false;
    if (mProductManager && (!mVelkConnection || !mVirtualCurrency || !mStoreTracker || mProductPackages == nullptr))
        return false;
    return true;
}

// The caller owns the returned root. Null means only that the options did not pass Validate; a
// failure during construction, such as an HTTP client that does not start, still gives a root,
// with parts missing. Callers therefore have to check what the getters return.
CMorvaneSystems* CMorvaneSystemsBuilder::Build() const
{
    if (!Validate())
    {
        ZV_LOG_ERROR("backend", "the backend client's options are incomplete; nothing is built");
        return nullptr;
    }
    return new CMorvaneSystems(*this);
}

// ---- the root ----

CMorvaneSystems::CMorvaneSystems(const CMorvaneSystemsBuilder& builder) : mFileSystem(builder.mFileSystem)
{
    // The builder is read only while the constructor runs, and no reference to it is kept.
    // Pointers found in it are copied, though, so what they point to must live on.
    const CMorvaneSystemsBuilder::SBuilderInitData& init = builder.mInit;
    // The endpoint, without a session.
    mRpcData.mHost = init.mHost;
    mRpcData.mPath = init.mPath;
    mRpcData.mPort = init.mPort;
    mRpcData.mSecure = init.mSecure;
    // The process's HTTP client.
    mHttpClient = Http::CHttpCurlAsyncSender::Create(kHttpSlots, init.mSecurityProfile);
    // Construction goes on without the client. The sender, tracker, file downloader and connection
    // are then left out, while persistence, install ids and device data are still made.
    if (mHttpClient == nullptr)
        ZV_LOG_ERROR("backend", "the HTTP client could not be started; the backend stays unreachable");
    // The advertising identifiers, asked for later by the start-up.
    mAdIdentifiers = std::make_unique<AdIdentifiers::CAdIdentifiersProvider>();
    // The JSON-RPC error handler (pointed at the connection manager later) and the sender.
    mErrorHandler = std::make_unique<CJsonRpcErrorHandler>();
    // The sender needs the error handler now, but the handler's target, the connection manager,
    // needs the sender's API clients first. The handler is therefore made without a target, and
    // BuildVelkConnection sets it later.
    if (mHttpClient != nullptr)
        mSender = std::make_unique<JsonRpc::CSender>(*mHttpClient, init.mCompress, kRpcTimeoutSeconds,
                                                     mErrorHandler.get());
    // The tracking log in the non-synced home folder.
    char logPath[512];
    // A folder of "/data/app" and a file name of "track.log" give "/data/app/track.log".
    std::snprintf(logPath, sizeof(logPath), "%s/%s", OrEmpty(mFileSystem->GetNonSyncedHomeDirectory()),
                  TextOf(init.mTrackingLogFileName));
    // The smart pointer takes over the object that Open returns. Null is not fatal; it only means
    // that no tracker is made below.
    mTrackingLog.reset(CTrackingLogFactory::Open(logPath, ITrackingLog::EMode_OpenOrCreate));
    if (mTrackingLog == nullptr)
        ZV_LOG_ERROR("backend", "the tracking log could not be opened; nothing is tracked");
    // The tracking-request handler and the tracker.
    mTrackingRequestHandler = std::make_unique<CNullTrackingRequestHandler>();
    // The tracker takes the time provider by reference, so one of the two kinds has to be in place
    // before it is made.
    if (init.mClock != nullptr)
    {
        mTimeProvider = std::make_unique<CClockOf>(*init.mClock);
    }
    else
    {
        mTimeProvider = std::make_unique<CTimeProvider>();
    }
    // Both are dereferenced, so the tracker exists only if the HTTP client and the log both came
    // up.
    if (mSender != nullptr && mTrackingLog != nullptr)
        mTracker = std::make_unique<CTracker>(*mSender, mRpcData, *mTrackingLog, *mTimeProvider);
    // The request ids and what every API client is made from.
    mIdGenerator = std::make_unique<CIdGenerator>();
    // These are raw copies of pointers, so this block has to follow the creation of all four
    // objects and precede anything made from mApiInitData. The sender and the tracker may be null
    // here.
    mApiInitData.mSender = mSender.get();
    mApiInitData.mTracker = mTracker.get();
    mApiInitData.mIdGenerator = mIdGenerator.get();
    mApiInitData.mTrackingRequestHandler = mTrackingRequestHandler.get();
    // The state files, in the home folder and in the non-synced one.
    mPersistence = std::make_unique<CSDPersistenceManager>(OrEmpty(mFileSystem->GetHomeDirectory()),
                                                           init.mPersistenceDebug);
    // A second manager of the same class over another folder. The install ids go through this one;
    // accounts, social users and friend requests go through mPersistence.
    mNonSyncedPersistence = std::make_unique<CSDPersistenceManager>(
        OrEmpty(mFileSystem->GetNonSyncedHomeDirectory()), init.mPersistenceDebug);
    // The install ids.
    mInstallIdStore = std::make_unique<CInstallIdStore>(mNonSyncedPersistence.get());
    // The device.
    mDeviceData = std::make_unique<SVelkAppDeviceData>();
    // A size that is given must point to at least two values, width first. Without one, the fields
    // keep what SVelkAppDeviceData starts with.
    if (init.mScreenSize != nullptr)
    {
        mDeviceData->mScreenWidth = init.mScreenSize[0];
        mDeviceData->mScreenHeight = init.mScreenSize[1];
    }
    mDeviceData->mPlatform = init.mPlatform;
    mDeviceData->mDevice = builder.mDevice;
    mDeviceData->mBuildString = init.mBuildString;
    // A missing locale object and a null country code both end up as an empty text; the language
    // below is treated the same way.
    const char* country = builder.mLocale != nullptr ? OrEmpty(builder.mLocale->GetCountryCode()) : "";
    mDeviceData->mCountryCode = country;
    const char* language = builder.mLocale != nullptr ? OrEmpty(builder.mLocale->GetLanguage()) : "";
    mDeviceData->mLanguage = language;
    char locale[kLocaleLength + 1];
    // "en" and "US" give "en_US", and with no locale at all the result is "_". Longer text is cut:
    // "abcdefghij" and "klmnop" would need 17 characters and become "abcdefghij_klmn", which is
    // 15. The extra byte of the buffer holds the terminator.
    std::snprintf(locale, sizeof(locale), "%s_%s", TextOf(mDeviceData->mLanguage), TextOf(mDeviceData->mCountryCode));
    mDeviceData->mLocale = locale;
    // The time provider was made with the tracker. Downloads and static files.
    if (mHttpClient != nullptr)
    {
        mFileDownloader = std::make_unique<CFileDownloader>(OrEmpty(mFileSystem->GetCacheDirectory()), *mHttpClient,
                                                            *mPersistence, nullptr);
    }
    // Made even without an HTTP client, in which case it is handed a null one.
    mStaticResources = std::make_unique<CStaticResourceProvider>(*mPersistence, mRpcData, mHttpClient, mApiInitData);

    // A sender exists only if the HTTP client does, so this one test also guarantees the file
    // downloader. The two build methods rely on that and do not test again.
    if (builder.mVelkConnection && mSender != nullptr)
    {
        BuildVelkConnection(builder);
        BuildOptions(builder);
    }
    else if (builder.mVelkConnection)
    {
        // The root is still returned, without the connection and without any of the options, since
        // BuildOptions is skipped too.
        ZV_LOG_ERROR("backend", "without an HTTP client the backend connection is not built");
    }
    // Has to come last, because a step is made only for an object that exists at this moment.
    MakeFrame();
}

// Expects the constructor's base services and a working sender. Each object is given references to
// ones made above it, so moving a line up can dereference a pointer that is still null.
void CMorvaneSystems::BuildVelkConnection(const CMorvaneSystemsBuilder& builder)
{
    const CMorvaneSystemsBuilder::SBuilderInitData& init = builder.mInit;
    // The API clients.
    mAppOstrelApi = std::make_unique<AppOstrelApi>(mApiInitData);
    mAppApi = std::make_unique<AppApi>(mApiInitData);
    mHealthTracking = std::make_unique<AppClientHealthTracking>(mApiInitData);
    // The accounts, with their passwords in the credential store of the home folder.
    mShareManager = std::make_unique<CCrossVelkAppShareManager>();
    mCredentials = std::make_unique<CPlatformCredentialStore>(OrEmpty(mFileSystem->GetHomeDirectory()));
    mAccountStorage = std::make_unique<COstrelAccountStorage>(*mPersistence, *mTimeProvider, *mShareManager,
                                                              *mCredentials, "ostrel.dat");
    // The account manager, which is the core user id.
    mAccountManager = std::make_unique<COstrelAccountManager>(
        *mAccountStorage, *mAppOstrelApi, mRpcData,
        builder.mAccountListener != nullptr ? builder.mAccountListener : &mVoidAccountListener);
    // An alias and not a second owner. The parts below read the user id through it, so it must be
    // set before them; the destructor clears it together with the account manager.
    mCoreUserIdProvider = mAccountManager.get();
    // The connectors and the connection manager, and over it the retrying one.
    mConnectorFactory = std::make_unique<CVelkConnectorFactory>(mApiInitData, mRpcData, *mDeviceData, *mInstallIdStore,
                                                                *mCoreUserIdProvider);
    mConnectionManager =
        std::make_unique<CVelkConnectionManager>(mConnectorFactory.get(), mRpcData, init.mPlatform, init.mSubPlatform,
                                                 mPersistence.get(), *mAccountManager, *mTimeProvider);
    // The public manager is the one the frame steps and the builder's listener hears. Parts made
    // below that need a connection manager take the plain one, whether or not retrying is on.
    mPublicConnectionManager = mConnectionManager.get();
    if (builder.mRetrying)
    {
        // Wraps the plain manager and does not replace it: both stay alive, and the wrapper has to
        // be destroyed first.
        mRetryingConnectionManager =
            std::make_unique<CRetryingVelkConnectionManager>(*mConnectionManager, *mTimeProvider, *mPersistence);
        mPublicConnectionManager = mRetryingConnectionManager.get();
    }
    // Errors of answers reach the plain manager; the builder's listener hears the public one.
    mErrorHandler->SetTarget(mConnectionManager.get());
    // Remembered so that the destructor can take the listener off again.
    mConnectionListener = builder.mConnectionListener;
    if (mConnectionListener != nullptr)
        mPublicConnectionManager->AddConnectionListener(mConnectionListener);
    // The social users.
    mSocialUserManager = std::make_unique<CAppSocialUserManager>(
        mRpcData, mApiInitData, *mPersistence, *mCoreUserIdProvider, *mConnectionManager,
        builder.mSocialUserListener != nullptr ? *builder.mSocialUserListener
                                               : static_cast<ISocialUserManagerListener&>(mVoidSocialUserListener),
        mFileDownloader.get(), *mConnectionManager, builder.mSocialUserSettings);
    // The client flavour and the app database.
    mClientFlavourProvider = std::make_unique<CClientFlavourProvider>(*mConnectionManager, init.mAppId);
    mAppDb = std::make_unique<CVelkAppDb>(mRpcData, mApiInitData, mPersistence.get(), init.mPlatform,
                                          mConnectionManager.get(), mTimeProvider.get(), mCoreUserIdProvider,
                                          mInstallIdStore.get());
    // The crash reports left by the last run.
    mCrashSender = std::make_unique<CCrashInfoSender>(mRpcData, *mDeviceData, *mConnectionManager,
                                                      *mCoreUserIdProvider, *mInstallIdStore, *mHealthTracking,
                                                      *mFileSystem);
    // The start-up, with the install attribution's hidden page. The pinger reads the current
    // install id from the store, which the start-up manager fills when it is made.
    mAttributionExecutor = std::make_unique<CAdTruthExecutor>();
    IDevice* device = builder.mDevice;
    // Made before the start-up manager, which receives a pointer to it. Without a device, the
    // device id is passed as an empty text.
    mAttributionPinger = std::make_unique<CAdTruth>(
        mAttributionExecutor.get(), mPersistence.get(), mInstallIdStore.get(), mClientFlavourProvider.get(),
        *mTimeProvider, TextOf(builder.mInstallAttributionUrl), init.mPlatform,
        device != nullptr ? OrEmpty(device->GetDeviceId()) : "", true);
    // Takes pointers to the crash sender, the advertising identifiers and the pinger, so it comes
    // after all of them.
    mStartupManager = std::make_unique<CVelkAppStartupManager>(
        *mDeviceData, mAppApi.get(), mRpcData, mConnectionManager.get(), mCoreUserIdProvider, mInstallIdStore.get(),
        *mTimeProvider, mCrashSender.get(), mAdIdentifiers.get(), mAttributionPinger.get(), TextOf(init.mEngineVersion));
    // Friend requests.
    mFriendingManager =
        std::make_unique<CFriendingManager>(mRpcData, mApiInitData, *mPersistence, *mCoreUserIdProvider);
    // The server time, asked for at once.
    mAppTimeApi = std::make_unique<AppTimeApi>(mApiInitData);
    mTimeManager =
        std::make_unique<CTimeManager>(mRpcData, *mTimeProvider, *mAppTimeApi, *mFileSystem, *mCoreUserIdProvider);
}

// The order follows the dependencies: the helper factory comes before the message services, and
// the virtual currency and the store tracker come before the product manager.
void CMorvaneSystems::BuildOptions(const CMorvaneSystemsBuilder& builder)
{
    // The social message helpers.
    if (builder.mSocialMessageHelper)
        mSocialMessageHelperFactory = std::make_unique<CSocialMessageHelperFactory>(
            mApiInitData, mRpcData, *mSocialUserManager, *mTimeProvider, *mConnectionManager, *mConnectionManager,
            builder.mNetworkData);
    // The inbox loop and the message services. The services listen to the plain manager (the
    // retrying one passes listeners on to it), so that they can leave it after the retrying one is gone.
    if (builder.mMessageManager)
    {
        mMessageManager = std::make_unique<CAppMessageManager>(mRpcData, mApiInitData, *mConnectionManager,
                                                               *mConnectionManager, *mTimeProvider,
                                                               builder.mMessageListener, kMessagePollSeconds);
        // Tests the factory itself, which was made a few lines above if WithSocialMessageHelper
        // was called.
        if (mSocialMessageHelperFactory != nullptr)
            mMessageServiceManager = std::make_unique<CAppMessageServiceManager>(
                *mSocialMessageHelperFactory, *mConnectionManager, *mCoreUserIdProvider);
        else
            ZV_LOG_WARNING("backend", "the message services need the social message helpers; they are not built");
    }
    // The virtual currency, with the deployment's checksum secret.
    if (builder.mVirtualCurrency)
        mVirtualCurrencyManager = std::make_unique<CVirtualCurrencyManager>(
            builder.mVirtualCurrencyListener, *mCoreUserIdProvider, *mConnectionManager, mRpcData, mApiInitData,
            *mPersistence, TextOf(builder.mInit.mVirtualCurrencySecret));
    // The product API and the store tracker.
    if (builder.mStoreTracker || builder.mProductManager)
        mAppProductApi = std::make_unique<AppProductApi>(mApiInitData);
    if (builder.mStoreTracker)
    {
        // The struct is a local filled with pointers to parts that the root owns. The create
        // function has to copy what it wants to keep, since args is gone when this block ends.
        SStoreTrackerArgs args;
        args.productDefinitions = builder.mProductDefinitions;
        args.coreUserIds = mCoreUserIdProvider;
        args.installIds = mInstallIdStore.get();
        args.signInSources = mConnectionManager.get();
        args.productApi = mAppProductApi.get();
        args.appApi = mAppApi.get();
        args.rpc = &mRpcData;
        args.time = mTimeProvider.get();
        args.funnelPerStoreVisit = builder.mFunnelPerStoreVisit;
        args.testTransactions = builder.mStoreTestTransactions;
        // The caller's function decides what kind of tracker this is. Returning null is tolerated,
        // but it costs the product manager as well.
        mStoreTracker = builder.mCreateStoreTracker(args);
        if (mStoreTracker == nullptr)
            ZV_LOG_ERROR("backend", "the store tracker could not be made");
    }
    // The sign-in funnel.
    if (builder.mConnectTracker)
    {
        mConnectTracker = std::make_unique<CSocialNetworkConnectTracker>(
            *mCoreUserIdProvider, *mInstallIdStore, *mConnectionManager, *mTimeProvider, *mAppApi, mRpcData);
        // Set on the public manager, so with retrying on it is the retrying manager that receives
        // the tracker.
        mPublicConnectionManager->SetSocialNetworkConnectTracker(mConnectTracker.get());
    }
    // The products, with the store tracker's transaction ids.
    if (builder.mProductManager)
    {
        // Validate made sure that both options were asked for, but the create function may still
        // have returned null. Leaving early skips nothing else, because this is the last option.
        if (mStoreTracker == nullptr || mVirtualCurrencyManager == nullptr)
        {
            ZV_LOG_ERROR("backend", "the product manager needs the store tracker and the virtual currency");
            return;
        }
        // The packages pointer is dereferenced without a test here because Validate has already
        // refused a null one.
        mProductManager = std::make_unique<CProductManager>(
            builder.mRefreshListener, builder.mPurchaseListener, *mVirtualCurrencyManager, *builder.mProductPackages,
            mAppProductApi.get(), mRpcData, *mPersistence, *mInstallIdStore, *mCoreUserIdProvider, *mConnectionManager,
            *mTimeProvider, mStoreTracker->GetTransactionIdProvider(), builder.mProductTestTransactions);
    }
}

// Binds each existing object to its step and calls none of them. The lambdas capture raw pointers
// by value and own nothing, so a step is good only as long as its object; this is why the
// destructor empties the frame before it destroys anything.
void CMorvaneSystems::MakeFrame()
{
    if (AdIdentifiers::IAdIdentifiersProvider* ids = mAdIdentifiers.get())
        mFrame.adIdentifiers = [ids] { ids->Update(); };
    // One object supplies three steps, so start-up is either wired for the frame, focus and URLs
    // together or not at all.
    if (CVelkAppStartupManager* startup = mStartupManager.get())
    {
        mFrame.startup = [startup] { startup->Update(); };
        mFrame.startupGotFocus = [startup] { startup->OnAppGotFocus(); };
        mFrame.startupUrl = [startup](const char* url) { startup->OnAppInvokeWithUrl(url); };
    }
    if (CAppSocialUserManager* users = mSocialUserManager.get())
        mFrame.socialUsers = [users] { users->Update(); };
    if (CAppMessageManager* messages = mMessageManager.get())
        mFrame.messages = [messages] { messages->Update(); };
    // With retrying on, this is the retrying manager, and the frame does not step the plain one
    // directly.
    if (IVelkConnectionManager* connections = mPublicConnectionManager)
    {
        mFrame.connections = [connections] { connections->Update(); };
        mFrame.connectionsLostFocus = [connections] { connections->HandleLostFocus(); };
        mFrame.connectionsGotFocus = [connections] { connections->HandleGotFocus(); };
        mFrame.connectionsWillTerminate = [connections] { connections->HandleWillTerminate(); };
        mFrame.connectionsUrl = [connections](const char* url) { connections->HandleUrl(url); };
    }
    if (CStaticResourceProvider* resources = mStaticResources.get())
        mFrame.staticResources = [resources] { resources->Update(); };
    if (CProductManager* products = mProductManager.get())
        mFrame.products = [products] { products->Update(); };
    if (JsonRpc::CSender* sender = mSender.get())
        mFrame.sendAll = [sender] { sender->SendAll(false); };
    if (Http::CHttpCurlAsyncSender* http = mHttpClient)
        mFrame.httpPoll = [http] { http->Poll(); };
    if (CTracker* tracker = mTracker.get())
        mFrame.publishTracking = [tracker] { tracker->PublishTracking(); };
    if (CFileDownloader* downloads = mFileDownloader.get())
        mFrame.downloads = [downloads] { downloads->Update(); };
    if (CVelkAppDb* appDb = mAppDb.get())
        mFrame.appDb = [appDb] { appDb->Update(); };
    // Both functions are set together because Run skips the time step if either is missing.
    if (CTimeManager* time = mTimeManager.get())
    {
        mFrame.timeHasTime = [time] { return time->HasTime(); };
        mFrame.time = [time] { time->Update(); };
    }
}

// One call runs every step that is set once; with the connection left out, only the steps of the
// base services remain.
void CMorvaneSystems::Update()
{
    mFrame.Run();
}

void CMorvaneSystems::AppLostFocus()
{
    mFrame.AppLostFocus();
}

void CMorvaneSystems::AppGotFocus()
{
    mFrame.AppGotFocus();
}

void CMorvaneSystems::HandleWillTerminate()
{
    mFrame.HandleWillTerminate();
}

void CMorvaneSystems::HandleUrl(const char* url)
{
    mFrame.HandleUrl(url);
}

// Tells the observer the name before the object goes, so the observer sees the order of
// destruction. It is told even if the part was never built, since resetting an empty pointer does
// nothing.
void CMorvaneSystems::Destroy(const char* name, const std::function<void()>& destroy)
{
    if (mDestructionObserver)
        mDestructionObserver(name);
    destroy();
}

// Destroys in an explicit order and does not leave it to the order in which the members are
// declared. A new part needs its own place here, before the objects it still uses while being
// destroyed.
CMorvaneSystems::~CMorvaneSystems()
{
    // Nothing reaches a listener from here on: the builder's connection listener and the error
    // handler let go first, and the frame steps nothing more.
    mFrame = SMorvaneFrame();
    if (mConnectionListener != nullptr && mPublicConnectionManager != nullptr)
        mPublicConnectionManager->RemoveConnectionListener(mConnectionListener);
    // Needs no null test, because the constructor makes the handler whatever else fails. The
    // sender keeps using the handler until much later, so errors must stop reaching the connection
    // manager before that is destroyed.
    mErrorHandler->SetTarget(nullptr);
    // The manager is missing if the connection was not asked for or there was no HTTP client.
    if (mConnectionManager != nullptr)
        mConnectionManager->RemoveSocialNetworkConnectTracker();

    // The retrying manager and its strategy listen to the plain manager: they go before it.
    Destroy("retrying connection manager", [this] {
        // The public pointer goes back to the plain manager first, so it never points to a
        // destroyed wrapper.
        mPublicConnectionManager = mConnectionManager.get();
        mRetryingConnectionManager.reset();
    });
    Destroy("ad-identifiers provider", [this] { mAdIdentifiers.reset(); });
    Destroy("friending manager", [this] { mFriendingManager.reset(); });
    Destroy("product manager", [this] { mProductManager.reset(); });
    Destroy("AppTimeApi", [this] { mAppTimeApi.reset(); });
    Destroy("AppProductApi", [this] { mAppProductApi.reset(); });
    Destroy("store tracker", [this] { mStoreTracker.reset(); });
    Destroy("social-network connect tracker", [this] { mConnectTracker.reset(); });
    Destroy("virtual currency manager", [this] { mVirtualCurrencyManager.reset(); });
    Destroy("static resource provider", [this] { mStaticResources.reset(); });
    Destroy("social message helper factory", [this] { mSocialMessageHelperFactory.reset(); });
    Destroy("message manager", [this] { mMessageManager.reset(); });
    Destroy("message service manager", [this] { mMessageServiceManager.reset(); });
    Destroy("social-user manager", [this] { mSocialUserManager.reset(); });
    Destroy("file downloader", [this] { mFileDownloader.reset(); });
    // The reverse of how they were made: the start-up manager holds the pinger, and the pinger
    // holds the executor.
    Destroy("start-up manager", [this] {
        mStartupManager.reset();
        mAttributionPinger.reset();
        mAttributionExecutor.reset();
    });
    Destroy("crash-report sender", [this] { mCrashSender.reset(); });
    Destroy("client flavour provider", [this] { mClientFlavourProvider.reset(); });
    // The public pointer is an alias of this manager by now, so it is cleared along with it.
    Destroy("connection manager", [this] {
        mPublicConnectionManager = nullptr;
        mConnectionManager.reset();
    });
    Destroy("account manager", [this] {
        mCoreUserIdProvider = nullptr;
        mAccountManager.reset();
    });
    // The storage was given a reference to the credential store, so it goes first.
    Destroy("account storage", [this] {
        mAccountStorage.reset();
        mCredentials.reset();
    });
    Destroy("AppClientHealthTracking", [this] { mHealthTracking.reset(); });
    Destroy("AppApi", [this] { mAppApi.reset(); });
    Destroy("AppOstrelApi", [this] { mAppOstrelApi.reset(); });
    Destroy("connector factory", [this] { mConnectorFactory.reset(); });
    Destroy("device data", [this] { mDeviceData.reset(); });
    Destroy("time manager", [this] { mTimeManager.reset(); });
    Destroy("time provider", [this] { mTimeProvider.reset(); });
    Destroy("install-id store", [this] { mInstallIdStore.reset(); });
    Destroy("app database", [this] { mAppDb.reset(); });
    Destroy("persistence managers", [this] {
        mPersistence.reset();
        mNonSyncedPersistence.reset();
    });
    // Drops the raw pointers to the id generator, the request handler, the tracker and the sender
    // before those objects are destroyed in the steps that follow.
    Destroy("SApiInitData", [this] { mApiInitData = SApiInitData(); });
    Destroy("id generator", [this] { mIdGenerator.reset(); });
    Destroy("tracking-request handler", [this] { mTrackingRequestHandler.reset(); });
    Destroy("tracker", [this] { mTracker.reset(); });
    // Comes after the tracker, which was given a reference to the log. The log is closed
    // explicitly before it is freed.
    Destroy("tracking log", [this] {
        if (mTrackingLog != nullptr)
            mTrackingLog->Close();
        mTrackingLog.reset();
    });
    // The sender refers to both the error handler and the HTTP client, so it goes before either.
    Destroy("JSON-RPC sender", [this] { mSender.reset(); });
    Destroy("error handler", [this] { mErrorHandler.reset(); });
    // The client is made and ended through static functions of its class, so no smart pointer
    // holds it. Destroy is called only if Create gave this root a client.
    Destroy("HTTP client", [this] {
        if (mHttpClient != nullptr)
            Http::CHttpCurlAsyncSender::Destroy();
        mHttpClient = nullptr;
    });
    Destroy("cross-app share manager", [this] { mShareManager.reset(); });
}

// ---- the getters ----

Http::IHttpAsyncSender* CMorvaneSystems::GetHttpAsyncSender()
{
    // Null if the client did not start. As with the other getters, the pointer is only lent: the
    // root keeps the object and destroys it in its destructor.
    return mHttpClient;
}

IPersistenceManager* CMorvaneSystems::GetPersistenceManager()
{
    return mPersistence.get();
}

IPersistenceManager* CMorvaneSystems::GetNonSyncedPersistenceManager()
{
    return mNonSyncedPersistence.get();
}

IStaticResourceProvider* CMorvaneSystems::GetStaticResourceProvider()
{
    return mStaticResources.get();
}

IFileDownloader* CMorvaneSystems::GetFileDownloader()
{
    return mFileDownloader.get();
}

ITimeManager* CMorvaneSystems::GetTimeManager()
{
    // Null without the connection, because the time manager is made in BuildVelkConnection.
    return mTimeManager.get();
}

ITimeProvider* CMorvaneSystems::GetTimeProvider()
{
    // With a clock in the init data, this is the wrapper around it and not the clock object that
    // was passed in.
    return mTimeProvider.get();
}

IInstallIdProvider* CMorvaneSystems::GetInstallIdProvider()
{
    return mInstallIdStore.get();
}

IOstrelAccountManager* CMorvaneSystems::GetOstrelAccountManager()
{
    return mAccountManager.get();
}

IConnectionState* CMorvaneSystems::GetConnectionState()
{
    // The plain manager, even when retrying is on. The sign-in source, sign-in network and session
    // getters return the same object through other interfaces.
    return mConnectionManager.get();
}

ISignInSourceProvider* CMorvaneSystems::GetSignInSourceProvider()
{
    return mConnectionManager.get();
}

ISignInNetworkProvider* CMorvaneSystems::GetSignInNetworkProvider()
{
    return mConnectionManager.get();
}

ISocialMessageHelperFactory* CMorvaneSystems::GetSocialMessageHelperFactory()
{
    return mSocialMessageHelperFactory.get();
}

IAppSocialUserManager* CMorvaneSystems::GetAppSocialUserManager()
{
    return mSocialUserManager.get();
}

IAppMessageManager* CMorvaneSystems::GetAppMessageManager()
{
    return mMessageManager.get();
}

IAppMessageServiceManager* CMorvaneSystems::GetAppMessageServiceManager()
{
    // Can be null while GetAppMessageManager is not, namely when the social message helpers were
    // not asked for.
    return mMessageServiceManager.get();
}

IVirtualCurrencyManager* CMorvaneSystems::GetVirtualCurrencyManager()
{
    return mVirtualCurrencyManager.get();
}

IProductManager* CMorvaneSystems::GetProductManager()
{
    // Also null if the store tracker's create function returned null.
    return mProductManager.get();
}

CStoreTracker* CMorvaneSystems::GetStoreTracker()
{
    // mStoreTracker is the holder that the create function returned; the tracker itself is asked
    // from it, so a missing holder has to be caught first.
    return mStoreTracker != nullptr ? mStoreTracker->GetStoreTracker() : nullptr;
}

ISocialNetworkConnectTracker* CMorvaneSystems::GetSocialNetworkConnectTracker()
{
    return mConnectTracker.get();
}

IFriendingManager* CMorvaneSystems::GetFriendingManager()
{
    return mFriendingManager.get();
}

ISessionProvider* CMorvaneSystems::GetSessionProvider()
{
    return mConnectionManager.get();
}

ITracker* CMorvaneSystems::GetTracker()
{
    // Null if either the HTTP client or the tracking log could not be started.
    return mTracker.get();
}

JsonRpc::ISender* CMorvaneSystems::GetJsonRpcSender()
{
    return mSender.get();
}

AdIdentifiers::IAdIdentifiersProvider* CMorvaneSystems::GetAdIdentifiersProvider()
{
    return mAdIdentifiers.get();
}

IVelkAppDb* CMorvaneSystems::GetVelkAppDb()
{
    return mAppDb.get();
}

IConnectionRetryHelper* CMorvaneSystems::GetConnectionRetryHelper()
{
    // Null unless the connection was built with retrying set to true.
    return mRetryingConnectionManager.get();
}
} // namespace Morvane
