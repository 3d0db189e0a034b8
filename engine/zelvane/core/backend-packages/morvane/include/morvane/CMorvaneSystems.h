#pragma once

// The backend client's composition root: the builder collects the endpoint, the device and the
// options; the root builds every service in a fixed order, wires them, steps them once per frame,
// passes the application's focus, termination and URL events on, and deletes them in a fixed
// order. Main thread only.

#include "core/CString.h"
#include "core/CVector.h"
#include "core/JsonRpc.h"
#include "morvane/ClientInfo.h"
#include "morvane/IMorvaneSystems.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/OstrelAccounts.h"
#include "morvane/RpcData.h"
#include "morvane/SocialUserManager.h"

#include <functional>
#include <memory>
#include <vector>

class IFileSystem;
class IDevice;
class IDeviceLocale;
class CCrossVelkAppShareManager;
class CPlatformCredentialStore;
enum EPlatform : int;

namespace Http
{
class ISecurityProfile;
class CHttpCurlAsyncSender;
} // namespace Http
namespace JsonRpc
{
class CSender;
}
namespace AdIdentifiers
{
class CAdIdentifiersProvider;
}

namespace Morvane
{
class AppApi;
class AppClientHealthTracking;
class AppOstrelApi;
class AppProductApi;
class AppTimeApi;
class CAdTruth;
class CAdTruthExecutor;
class CAppMessageManager;
class CAppMessageServiceManager;
class CAppSocialUserManager;
class CCrashInfoSender;
class CFileDownloader;
class CFriendingManager;
class CInstallIdStore;
class CNullTrackingRequestHandler;
class COstrelAccountManager;
class COstrelAccountStorage;
class CProductManager;
class CProductPackage;
class CRetryingVelkConnectionManager;
class CSDPersistenceManager;
class CSocialMessageHelperFactory;
class CSocialNetworkConnectTracker;
class CStaticResourceProvider;
class CTimeManager;
class CTimeProvider;
class CTracker;
class CTrackingLog;
class CVelkAppDb;
class CVelkConnectionManager;
class CVelkConnectorFactory;
class CVirtualCurrencyManager;
class IAppSocialUserManagerSettings;
class IMessageManagerListener;
class IProductDefinitionsProvider;
class IProductListRefreshListener;
class IPurchaseListener;
class ISocialMessageNetworkDataProvider;
class IAppSocialUserManager;
class ISocialUserManagerListener;
class ITransactionIdProvider;
class IVirtualCurrencyManagerListener;

// Passes a JSON-RPC error object of an answer to the connection manager once one is set; before
// that, and after it is cleared, errors go nowhere.
class CJsonRpcErrorHandler : public JsonRpc::IJsonRpcErrorHandler
{
public:
    void SetTarget(JsonRpc::IJsonRpcErrorHandler* target) { mTarget = target; }
    void OnJsonRpcError(const JsonRpc::SJsonRpcError& error) override
    {
        if (mTarget != nullptr)
            mTarget->OnJsonRpcError(error);
    }

private:
    JsonRpc::IJsonRpcErrorHandler* mTarget = nullptr;
};

// An account listener that hears nothing, for a root that was given none.
class CVoidOstrelAccountManagerListener : public IOstrelAccountManagerListener
{
public:
    void OnUpdateUserNameSuccess(const IOstrelAccount&) override {}
    void OnUpdateUserNameFailure(const IOstrelAccount&, const char*, EUpdateUserNameError) override {}
    void OnUpdateUserEmailSuccess(const IOstrelAccount&) override {}
    void OnUpdateUserEmailFailure(const IOstrelAccount&, const char*, EUpdateUserEmailError) override {}
    void OnUpdateSelectableAvatarSuccess(const IOstrelAccount&) override {}
    void OnUpdateSelectableAvatarFailure(const IOstrelAccount&, const char*, EUpdateSelectableAvatarError) override {}
    void OnUpdatePasswordSuccess(const IOstrelAccount&) override {}
    void OnUpdatePasswordFailure(const IOstrelAccount&, const char*, EUpdatePasswordError) override {}
    void OnUpdateEmailAndPasswordSuccess(const IOstrelAccount&) override {}
    void OnUpdateEmailAndPasswordFailure(const IOstrelAccount&, const char*, const char*,
                                         EUpdateEmailAndPasswordError) override
    {
    }
    void OnRequestSelectableAvatarsSuccess(const CVector<SOstrelAvatar>&) override {}
    void OnRequestSelectableAvatarsFailure() override {}
    void OnRequestSendRetreivePasswordEmailSuccess() override {}
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError) override {}
    void OnMergeAccountsSuccess(const char*, CCoreUserId) override {}
    void OnMergeAccountsFailed(EMergeAccountsError, const char*, CCoreUserId) override {}
    void OnValidateEmailAndPasswordSuccess(const char*, CCoreUserId) override {}
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError) override {}
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult, const char*, const char*, const char*,
                                     CCoreUserId) override
    {
    }
    void OnCheckAccountStatusFailure(ECheckAccountStatusError) override {}
    void OnIsOstrelBasicsEnabledSuccess(bool) override {}
    void OnIsOstrelBasicsEnabledFailure() override {}
};

// What the store tracker is made from; the root hands these to the builder's creation function.
struct SStoreTrackerArgs
{
    IProductDefinitionsProvider* productDefinitions = nullptr;
    ICoreUserIdProvider* coreUserIds = nullptr;
    IInstallIdProvider* installIds = nullptr;
    ISignInSourceProvider* signInSources = nullptr;
    AppProductApi* productApi = nullptr;
    AppApi* appApi = nullptr;
    const SRpcData* rpc = nullptr;
    const ITimeProvider* time = nullptr;
    bool funnelPerStoreVisit = false;
    bool testTransactions = false;
};

// A store tracker made by the creation function, owned by the root: the tracker as the root's
// getter gives it out, and its transaction ids, which the product manager uses. Deleting the
// holder deletes the tracker.
class IStoreTrackerHolder
{
public:
    virtual ~IStoreTrackerHolder() = default;
    virtual CStoreTracker* GetStoreTracker() = 0;
    virtual ITransactionIdProvider& GetTransactionIdProvider() = 0;
};

// Makes the store tracker, which lives in a package above this one; null when it cannot.
using StoreTrackerCreateFunction = std::function<std::unique_ptr<IStoreTrackerHolder>(const SStoreTrackerArgs&)>;

// One frame of the root and the targets of its events, one step per service. A step that is
// empty is skipped: its service was not built.
struct SMorvaneFrame
{
    std::function<void()> adIdentifiers;   // the ad-identifiers provider's Update
    std::function<void()> startup;         // the start-up manager's Update
    std::function<void()> socialUsers;     // the social-user manager's Update
    std::function<void()> messages;        // the message manager's Update
    std::function<void()> connections;     // the public connection manager's Update
    std::function<void()> staticResources; // the static resource provider's Update
    std::function<void()> products;        // the product manager's Update
    std::function<void()> sendAll;         // the JSON-RPC sender's SendAll(false)
    std::function<void()> httpPoll;        // the HTTP client's Poll: every answer of the frame
    std::function<void()> publishTracking; // the tracker's PublishTracking
    std::function<void()> downloads;       // the file downloader's Update
    std::function<void()> appDb;           // the app database's Update
    std::function<bool()> timeHasTime;     // the time manager's HasTime
    std::function<void()> time;            // the time manager's Update

    std::function<void()> connectionsLostFocus;
    std::function<void()> connectionsGotFocus;
    std::function<void()> connectionsWillTerminate;
    std::function<void(const char*)> connectionsUrl;
    std::function<void()> startupGotFocus;
    std::function<void(const char*)> startupUrl;

    // The pump: requests added before the sender's step leave in the same frame; those added by
    // answers (delivered by the HTTP poll) at the next, except the tracker's, which it sends in its
    // own step. The time manager is stepped only once it has a time.
    void Run() const;
    void AppLostFocus() const;
    void AppGotFocus() const;
    void HandleWillTerminate() const;
    void HandleUrl(const char* url) const;
};

class CMorvaneSystems;

class CMorvaneSystemsBuilder
{
public:
    struct SBuilderInitData
    {
        VelkApp mAppId = 0;
        CString mHost;
        CString mPath;
        int mPort = 0;
        bool mCompress = false;
        bool mSecure = false;
        const int* mScreenSize = nullptr; // width, height
        EPlatform mPlatform{};
        ESubPlatform mSubPlatform{};
        CString mBuildString;
        CString mTrackingLogFileName;
        bool mPersistenceDebug = false;
        const Http::ISecurityProfile* mSecurityProfile = nullptr;
        // The engine's version text, reported with the module versions at each start.
        CString mEngineVersion;
        // The virtual currency's checksum secret, from the deployment's configuration; never
        // logged. Required with the virtual currency manager.
        CString mVirtualCurrencySecret;
        // The device's clocks for every part of the root; null: the core library's clocks. Must
        // outlive the root.
        ITimeProvider* mClock = nullptr;
    };

    // All options off.
    CMorvaneSystemsBuilder(const SBuilderInitData& init, IFileSystem* fileSystem, IDevice* device,
                           IDeviceLocale* locale);

    CMorvaneSystemsBuilder& WithVelkConnection(IVelkConnectionManager::IVelkConnectionListener* connectionListener,
                                               ISocialUserManagerListener* socialUserListener,
                                               const char* installAttributionUrl,
                                               IOstrelAccountManagerListener* accountListener,
                                               IAppSocialUserManagerSettings* socialUserSettings, bool retrying);
    CMorvaneSystemsBuilder& WithSocialMessageHelper(ISocialMessageNetworkDataProvider* networkData);
    // Also switches on the message service manager.
    CMorvaneSystemsBuilder& WithMessageManager(IMessageManagerListener* listener);
    CMorvaneSystemsBuilder& WithVirtualCurrencyManager(IVirtualCurrencyManagerListener* listener);
    // The tracker is made through create, called with the root's services and the two flags.
    CMorvaneSystemsBuilder& WithStoreTracker(IProductDefinitionsProvider* productDefinitions, bool funnelPerStoreVisit,
                                             bool testTransactions, StoreTrackerCreateFunction create);
    CMorvaneSystemsBuilder& WithSocialNetworkTracker();
    CMorvaneSystemsBuilder& WithProductManager(const CVector<CProductPackage>* packages,
                                               IProductListRefreshListener* refreshListener,
                                               IPurchaseListener* purchaseListener, bool testTransactions);

    // False when the init data lack the host, the build string, the tracking-log file name or the
    // security profile, or an option lacks what it needs (the Velk connection an attribution URL;
    // the message helper, message manager, virtual currency and connect tracker the Velk
    // connection; the virtual currency its secret; the store tracker the Velk connection, its
    // definitions and its creation function; the product manager the Velk connection, the virtual
    // currency, the store tracker and its packages).
    bool Validate() const;
    // A new root, or null when Validate fails (nothing is built then).
    CMorvaneSystems* Build() const;

private:
    friend class CMorvaneSystems;

    const SBuilderInitData& mInit;
    IFileSystem* mFileSystem;
    IDevice* mDevice;
    IDeviceLocale* mLocale;

    bool mVelkConnection = false;
    IVelkConnectionManager::IVelkConnectionListener* mConnectionListener = nullptr;
    ISocialUserManagerListener* mSocialUserListener = nullptr;
    CString mInstallAttributionUrl;
    IOstrelAccountManagerListener* mAccountListener = nullptr;
    IAppSocialUserManagerSettings* mSocialUserSettings = nullptr;
    bool mRetrying = false;

    bool mSocialMessageHelper = false;
    ISocialMessageNetworkDataProvider* mNetworkData = nullptr;

    bool mMessageManager = false;
    IMessageManagerListener* mMessageListener = nullptr;

    bool mVirtualCurrency = false;
    IVirtualCurrencyManagerListener* mVirtualCurrencyListener = nullptr;

    bool mStoreTracker = false;
    IProductDefinitionsProvider* mProductDefinitions = nullptr;
    bool mFunnelPerStoreVisit = false;
    bool mStoreTestTransactions = false;
    StoreTrackerCreateFunction mCreateStoreTracker;

    bool mConnectTracker = false;

    bool mProductManager = false;
    const CVector<CProductPackage>* mProductPackages = nullptr;
    IProductListRefreshListener* mRefreshListener = nullptr;
    IPurchaseListener* mPurchaseListener = nullptr;
    bool mProductTestTransactions = false;
};

class CMorvaneSystems : public IMorvaneSystems
{
public:
    // Builds every service of the builder's options; Build() calls it only after Validate.
    explicit CMorvaneSystems(const CMorvaneSystemsBuilder& builder);
    // Deletes the services in their order; no listener hears from them meanwhile.
    ~CMorvaneSystems() override;
    CMorvaneSystems(const CMorvaneSystems&) = delete;
    CMorvaneSystems& operator=(const CMorvaneSystems&) = delete;

    void Update() override;
    void AppLostFocus() override;
    void AppGotFocus() override;
    void HandleWillTerminate() override;
    void HandleUrl(const char* url) override;

    Http::IHttpAsyncSender* GetHttpAsyncSender() override;
    const SApiInitData* GetApiInitData() override { return &mApiInitData; }
    const SRpcData* GetRpcData() override { return &mRpcData; }
    const SVelkAppDeviceData* GetVelkAppDeviceData() override { return mDeviceData.get(); }
    IPersistenceManager* GetPersistenceManager() override;
    IStaticResourceProvider* GetStaticResourceProvider() override;
    IFileDownloader* GetFileDownloader() override;
    ITimeManager* GetTimeManager() override;
    ITimeProvider* GetTimeProvider() override;
    IInstallIdProvider* GetInstallIdProvider() override;
    IOstrelAccountManager* GetOstrelAccountManager() override;
    IVelkConnectionManager* GetVelkConnectionManager() override { return mPublicConnectionManager; }
    IConnectionState* GetConnectionState() override;
    ISignInSourceProvider* GetSignInSourceProvider() override;
    ISignInNetworkProvider* GetSignInNetworkProvider() override;
    CClientFlavourProvider* GetClientFlavourProvider() override { return mClientFlavourProvider.get(); }
    ICoreUserIdProvider* GetCoreUserIdProvider() override { return mCoreUserIdProvider; }
    CVelkAppStartupManager* GetVelkAppStartupManager() override { return mStartupManager.get(); }
    ISocialMessageHelperFactory* GetSocialMessageHelperFactory() override;
    IAppSocialUserManager* GetAppSocialUserManager() override;
    IAppMessageManager* GetAppMessageManager() override;
    IAppMessageServiceManager* GetAppMessageServiceManager() override;
    IAppInviteServiceManager* GetAppInviteServiceManager() override { return nullptr; }
    IVirtualCurrencyManager* GetVirtualCurrencyManager() override;
    IProductManager* GetProductManager() override;
    CStoreTracker* GetStoreTracker() override;
    ISocialNetworkConnectTracker* GetSocialNetworkConnectTracker() override;
    // This root never builds the network statistics tracker.
    INetworkStatisticsProvider* GetNetworkStatisticsProvider() override { return nullptr; }
    IFriendingManager* GetFriendingManager() override;
    ISessionProvider* GetSessionProvider() override;
    ITracker* GetTracker() override;
    // The tracker's own log, for tests that watch it drain.
    CTrackingLog* GetTrackingLog() { return mTrackingLog.get(); }
    JsonRpc::ISender* GetJsonRpcSender() override;
    AppApi* GetAppApi() override { return mAppApi.get(); }
    AppTimeApi* GetAppTimeApi() override { return mAppTimeApi.get(); }
    CIdGenerator* GetIdGenerator() override { return mIdGenerator.get(); }
    AdIdentifiers::IAdIdentifiersProvider* GetAdIdentifiersProvider() override;
    IVelkAppDb* GetVelkAppDb() override;
    AppProductApi* GetAppProductApi() override { return mAppProductApi.get(); }
    IConnectionRetryHelper* GetConnectionRetryHelper() override;

    // The plain connection manager, also when a retrying one is public.
    CVelkConnectionManager* GetPlainConnectionManager() { return mConnectionManager.get(); }
    // The second persistence manager, over the non-synced home folder.
    IPersistenceManager* GetNonSyncedPersistenceManager();
    const SMorvaneFrame& GetFrame() const { return mFrame; }

    // Told the name of every service just before it is deleted, in order; for checking the order.
    void SetDestructionObserver(std::function<void(const char*)> observer) { mDestructionObserver = std::move(observer); }

private:
    void BuildVelkConnection(const CMorvaneSystemsBuilder& builder);
    void BuildOptions(const CMorvaneSystemsBuilder& builder);
    void MakeFrame();
    void Destroy(const char* name, const std::function<void()>& destroy);

    IFileSystem* mFileSystem;
    SRpcData mRpcData;
    Http::CHttpCurlAsyncSender* mHttpClient = nullptr;
    std::unique_ptr<AdIdentifiers::CAdIdentifiersProvider> mAdIdentifiers;
    std::unique_ptr<CJsonRpcErrorHandler> mErrorHandler;
    std::unique_ptr<JsonRpc::CSender> mSender;
    std::unique_ptr<CTrackingLog> mTrackingLog;
    std::unique_ptr<CNullTrackingRequestHandler> mTrackingRequestHandler;
    std::unique_ptr<ITimeProvider> mTimeProvider; // made before the tracker, which reads it
    std::unique_ptr<CTracker> mTracker;
    std::unique_ptr<CIdGenerator> mIdGenerator;
    SApiInitData mApiInitData;
    std::unique_ptr<CSDPersistenceManager> mPersistence;
    std::unique_ptr<CSDPersistenceManager> mNonSyncedPersistence;
    std::unique_ptr<CInstallIdStore> mInstallIdStore;
    std::unique_ptr<SVelkAppDeviceData> mDeviceData;
    std::unique_ptr<CFileDownloader> mFileDownloader;
    std::unique_ptr<CStaticResourceProvider> mStaticResources;

    std::unique_ptr<AppOstrelApi> mAppOstrelApi;
    std::unique_ptr<AppApi> mAppApi;
    std::unique_ptr<AppClientHealthTracking> mHealthTracking;
    std::unique_ptr<CCrossVelkAppShareManager> mShareManager;
    std::unique_ptr<CPlatformCredentialStore> mCredentials;
    std::unique_ptr<COstrelAccountStorage> mAccountStorage;
    std::unique_ptr<COstrelAccountManager> mAccountManager;
    ICoreUserIdProvider* mCoreUserIdProvider = nullptr;
    std::unique_ptr<CVelkConnectorFactory> mConnectorFactory;
    std::unique_ptr<CVelkConnectionManager> mConnectionManager;
    std::unique_ptr<CRetryingVelkConnectionManager> mRetryingConnectionManager;
    IVelkConnectionManager* mPublicConnectionManager = nullptr;
    IVelkConnectionManager::IVelkConnectionListener* mConnectionListener = nullptr;
    std::unique_ptr<CAppSocialUserManager> mSocialUserManager;
    std::unique_ptr<CClientFlavourProvider> mClientFlavourProvider;
    std::unique_ptr<CVelkAppDb> mAppDb;
    std::unique_ptr<CCrashInfoSender> mCrashSender;
    std::unique_ptr<CAdTruthExecutor> mAttributionExecutor;
    std::unique_ptr<CAdTruth> mAttributionPinger;
    std::unique_ptr<CVelkAppStartupManager> mStartupManager;
    std::unique_ptr<CFriendingManager> mFriendingManager;
    std::unique_ptr<AppTimeApi> mAppTimeApi;
    std::unique_ptr<CTimeManager> mTimeManager;

    std::unique_ptr<CSocialMessageHelperFactory> mSocialMessageHelperFactory;
    std::unique_ptr<CAppMessageManager> mMessageManager;
    std::unique_ptr<CAppMessageServiceManager> mMessageServiceManager;
    std::unique_ptr<CVirtualCurrencyManager> mVirtualCurrencyManager;
    std::unique_ptr<AppProductApi> mAppProductApi;
    std::unique_ptr<IStoreTrackerHolder> mStoreTracker;
    std::unique_ptr<CSocialNetworkConnectTracker> mConnectTracker;
    std::unique_ptr<CProductManager> mProductManager;

    CVoidSocialUserManagerListener mVoidSocialUserListener;
    CVoidOstrelAccountManagerListener mVoidAccountListener;

    SMorvaneFrame mFrame;
    std::function<void(const char*)> mDestructionObserver;
};
} // namespace Morvane
