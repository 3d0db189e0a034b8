#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/AppApi.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/ClientInfo.h"
#include "morvane/InstallIds.h"

namespace AdIdentifiers
{
class IAdIdentifiersProvider;
}

namespace Morvane
{
class ICoreUserIdProvider;
class ITimeProvider;

struct CAppModuleVersion
{
    CString mName;
    CString mVersion;
};

// Decides the installation's ids once, when it is built (from the install-id file and the device),
// and reports the application's start, a first install, a changed install id, focus gains, launch
// URLs and, once the advertising identifiers are known, the device to the backend.
class CVelkAppStartupManager : public IInstallIdProvider
{
public:
    struct SAppStart6Data
    {
        CString mMacInstallId;
        CString mVendorInstallId;
    };

    // engineVersion is the engine's version text reported with the module versions. The pinger and
    // the crash-report sender may be null.
    // The calls go to appApi with the endpoint rpc.
    CVelkAppStartupManager(SVelkAppDeviceData& deviceData, AppApi* appApi, const SRpcData& rpc,
                           ISignInSourceProvider* signInSource, ICoreUserIdProvider* coreUserId,
                           CInstallIdStore* store, ITimeProvider& time, ICrashInfoSender* crashSender,
                           AdIdentifiers::IAdIdentifiersProvider* adIdentifiers,
                           IInstallAttributionPinger* pinger, const char* engineVersion);
    CVelkAppStartupManager(const CVelkAppStartupManager&) = delete;
    CVelkAppStartupManager& operator=(const CVelkAppStartupManager&) = delete;

    void OnAppStart(const char* referrer, const CVector<CAppModuleVersion>& modules);
    void OnAppInvokeWithUrl(const char* url);
    void OnAppGotFocus();
    void Update();
    const char* GetInstallId() const override { return mCurrentInstallId.mText; }

    bool IsNewInstall() const { return mNewInstall; }
    const CString& GetPreviousInstallId() const { return mPreviousInstallId; }
    const CMoid::SInstallIdData& GetInstallIdData() const { return mInstallIdData; }

private:
    void Initialize();
    void SendDeviceInfo();
    SignInSource CurrentSignInSource() const;
    CCoreUserId CurrentCoreUserId() const;

    SVelkAppDeviceData& mDeviceData;
    AppApi* mAppApi;
    const SRpcData& mRpc;
    ISignInSourceProvider* mSignInSource;
    ICoreUserIdProvider* mCoreUserId;
    CInstallIdStore* mStore;
    ITimeProvider& mTime;
    ICrashInfoSender* mCrashSender;
    IInstallAttributionPinger* mPinger;
    bool mNewInstall = false;
    CString mCurrentInstallId;
    CString mPreviousInstallId;
    CMoid::SInstallIdData mInstallIdData;
    AdIdentifiers::IAdIdentifiersProvider* mAdIdentifiers;
    CString mEngineVersion;
    bool mDeviceInfoSent = false;
};
} // namespace Morvane
