#pragma once

// The backend client's composition root as the services above it see it: the frame step, the
// application's focus and URL calls, and one getter per service it builds. A getter answers null
// for a service that was not built.

namespace Http
{
class IHttpAsyncSender;
}
namespace JsonRpc
{
class ISender;
}
namespace AdIdentifiers
{
class IAdIdentifiersProvider;
}

namespace Morvane
{
struct SApiInitData;
struct SRpcData;
struct SVelkAppDeviceData;
class IPersistenceManager;
class IStaticResourceProvider;
class IFileDownloader;
class ITimeManager;
class ITimeProvider;
class IInstallIdProvider;
class IOstrelAccountManager;
class IVelkConnectionManager;
class IConnectionState;
class ISignInSourceProvider;
class ISignInNetworkProvider;
class CClientFlavourProvider;
class ICoreUserIdProvider;
class CVelkAppStartupManager;
class ISocialMessageHelperFactory;
class IAppSocialUserManager;
class IAppMessageManager;
class IAppMessageServiceManager;
class IAppInviteServiceManager;
class IVirtualCurrencyManager;
class IProductManager;
class CStoreTracker;
class ISocialNetworkConnectTracker;
class INetworkStatisticsProvider;
class IFriendingManager;
class ISessionProvider;
class ITracker;
class AppApi;
class AppTimeApi;
class CIdGenerator;
class IVelkAppDb;
class AppProductApi;
class IConnectionRetryHelper;

class IMorvaneSystems
{
public:
    virtual ~IMorvaneSystems() = default;

    virtual void Update() = 0;
    virtual void AppLostFocus() = 0;
    virtual void AppGotFocus() = 0;
    virtual void HandleWillTerminate() = 0;
    virtual void HandleUrl(const char* url) = 0;

    virtual Http::IHttpAsyncSender* GetHttpAsyncSender() = 0;
    virtual const SApiInitData* GetApiInitData() = 0;
    virtual const SRpcData* GetRpcData() = 0;
    virtual const SVelkAppDeviceData* GetVelkAppDeviceData() = 0;
    virtual IPersistenceManager* GetPersistenceManager() = 0;
    virtual IStaticResourceProvider* GetStaticResourceProvider() = 0;
    virtual IFileDownloader* GetFileDownloader() = 0;
    virtual ITimeManager* GetTimeManager() = 0;
    virtual ITimeProvider* GetTimeProvider() = 0;
    virtual IInstallIdProvider* GetInstallIdProvider() = 0;
    virtual IOstrelAccountManager* GetOstrelAccountManager() = 0;
    // The retrying connection manager when one was built, else the plain one.
    virtual IVelkConnectionManager* GetVelkConnectionManager() = 0;
    virtual IConnectionState* GetConnectionState() = 0;
    virtual ISignInSourceProvider* GetSignInSourceProvider() = 0;
    virtual ISignInNetworkProvider* GetSignInNetworkProvider() = 0;
    virtual CClientFlavourProvider* GetClientFlavourProvider() = 0;
    virtual ICoreUserIdProvider* GetCoreUserIdProvider() = 0;
    virtual CVelkAppStartupManager* GetVelkAppStartupManager() = 0;
    virtual ISocialMessageHelperFactory* GetSocialMessageHelperFactory() = 0;
    virtual IAppSocialUserManager* GetAppSocialUserManager() = 0;
    virtual IAppMessageManager* GetAppMessageManager() = 0;
    virtual IAppMessageServiceManager* GetAppMessageServiceManager() = 0;
    virtual IAppInviteServiceManager* GetAppInviteServiceManager() = 0;
    virtual IVirtualCurrencyManager* GetVirtualCurrencyManager() = 0;
    virtual IProductManager* GetProductManager() = 0;
    virtual CStoreTracker* GetStoreTracker() = 0;
    virtual ISocialNetworkConnectTracker* GetSocialNetworkConnectTracker() = 0;
    virtual INetworkStatisticsProvider* GetNetworkStatisticsProvider() = 0;
    virtual IFriendingManager* GetFriendingManager() = 0;
    virtual ISessionProvider* GetSessionProvider() = 0;
    virtual ITracker* GetTracker() = 0;
    virtual JsonRpc::ISender* GetJsonRpcSender() = 0;
    virtual AppApi* GetAppApi() = 0;
    virtual AppTimeApi* GetAppTimeApi() = 0;
    virtual CIdGenerator* GetIdGenerator() = 0;
    virtual AdIdentifiers::IAdIdentifiersProvider* GetAdIdentifiersProvider() = 0;
    virtual IVelkAppDb* GetVelkAppDb() = 0;
    virtual AppProductApi* GetAppProductApi() = 0;
    virtual IConnectionRetryHelper* GetConnectionRetryHelper() = 0;
};
} // namespace Morvane
