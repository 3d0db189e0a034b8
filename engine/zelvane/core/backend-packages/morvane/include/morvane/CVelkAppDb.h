#pragma once

// The maker's other apps: an app id and the identifier under which the app is found on a platform
// (a URL scheme on iOS, a package name on Android), from the list fetched once a day from the
// app-database service (kept in "velkappdb.dat") and a built-in table behind it. Once a day the
// fetched apps that are installed on the device are reported.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/AppDatabaseApi.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"

namespace Morvane
{
class IPersistenceManager;
class ITimeProvider;

class IVelkAppDb
{
public:
    virtual ~IVelkAppDb() = default;
    // The identifier of app on this device's platform, or null.
    virtual const char* GetPlatformApplicationIdentifier(VelkApp app) = 0;
    // Sets app and answers true when identifier names an app on this device's platform.
    virtual bool GetVelkApp(const char* identifier, VelkApp& app) = 0;
    virtual const char* GetPlatformApplicationIdentifier(VelkApp app, EPlatform platform) = 0;
    virtual bool GetVelkApp(const char* identifier, EPlatform platform, VelkApp& app) = 0;
};

// One row of the built-in table; either identifier may be null.
struct SVelkAppInfo
{
    VelkApp mApp = 0;
    const char* mIosIdentifier = nullptr;     // a URL scheme ending in ':'
    const char* mAndroidIdentifier = nullptr; // a package name
};

// A built-in table: rows searched in order. The rows must outlive the app database.
struct SVelkAppInfoTable
{
    const SVelkAppInfo* mRows = nullptr;
    int mCount = 0;
};

// The table the product ships with: this project promotes no other products, so it is empty.
extern const SVelkAppInfoTable kAppInfos;

class CVelkAppDb : public IVelkAppDb, public IAppDatabaseApiGetAppDatabaseResponseListener
{
public:
    static constexpr long long mRefreshIntervalSeconds = 86400;
    static constexpr const char* mSaveFilename = "velkappdb.dat";

    struct SAppItem
    {
        CString mName{""};
        CString mIdentifier{""};
        CString mUriScheme{""};
        VelkApp mApp = 0;
        bool mKnown = false; // the app id is not 0
    };

    // Reads the state file (under core user id 0).
    CVelkAppDb(const SRpcData& rpc, const SApiInitData& init, IPersistenceManager* persistence, EPlatform platform,
               ISignInSourceProvider* signInSource, ITimeProvider* time, ICoreUserIdProvider* coreUserId,
               IInstallIdProvider* installId, const SVelkAppInfoTable& builtIn = kAppInfos);
    ~CVelkAppDb() override;
    CVelkAppDb(const CVelkAppDb&) = delete;
    CVelkAppDb& operator=(const CVelkAppDb&) = delete;

    const char* GetPlatformApplicationIdentifier(VelkApp app) override;
    bool GetVelkApp(const char* identifier, VelkApp& app) override;
    const char* GetPlatformApplicationIdentifier(VelkApp app, EPlatform platform) override;
    bool GetVelkApp(const char* identifier, EPlatform platform, VelkApp& app) override;

    // Once per frame: fetches the list when it is a day old or missing, else runs the report.
    void Update();
    // Reports the installed apps of the fetched list with app id 0, by name, at most once a day
    // and only for a signed-in user.
    void TrackInstalledApps();

    void onGetAppDatabaseSuccess(int requestId, const AppDatabaseResponse& response) override;
    void onGetAppDatabaseFailed(int requestId, const SRpcError& error) override;

    const CVector<SAppItem>& GetApps() const { return mApps; }
    long long GetRefreshTime() const { return mRefreshTime; }
    long long GetTrackTime() const { return mTrackTime; }
    bool IsFetchPending() const { return mPendingRequest != -1; }

private:
    void Load();
    void Save() const;

    const SRpcData& mRpc;
    AppDatabaseApi* mApi;
    IPersistenceManager* mPersistence;
    EPlatform mPlatform;
    ISignInSourceProvider* mSignInSource;
    ITimeProvider* mTime;
    ICoreUserIdProvider* mCoreUserId;
    IInstallIdProvider* mInstallId;
    int mPendingRequest = -1;
    long long mRefreshTime = -1;
    long long mTrackTime = -1;
    CVector<SAppItem> mApps;
    SVelkAppInfoTable mBuiltIn;
};
} // namespace Morvane
