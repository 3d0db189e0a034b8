#pragma once

// The crash report an earlier run left in "crashreport.txt" of the non-synced home folder: read,
// sent to the backend's client-health service, and deleted once the backend has taken it. This
// code only reads the file; the crash handler writes it.

#include "core/CString.h"
#include "morvane/ApiCall.h"
#include "morvane/AppApi.h"

class IFileSystem;

namespace Morvane
{
class ICoreUserIdProvider;
class IInstallIdProvider;
class ISignInSourceProvider;
struct SVelkAppDeviceData;

struct SCrashInfo
{
    CString mGameVersion;
    CString mOsVersion;
    CString mBacktrace;
    CString mOther;
    long long mTimestamp = 0;
};

extern const char* const kCrashReportFileName;

// Reads the report; false, with info untouched, when there is none.
bool GetCrashInfo(SCrashInfo& info, IFileSystem* fileSystem);
// Deletes the report; a missing one is no error.
void RemoveCrashInfo(IFileSystem* fileSystem);

ZV_MORVANE_NO_RESULT_METHOD(AppClientHealthTracking, TrackCrashReport)

class AppClientHealthTracking
{
public:
    explicit AppClientHealthTracking(const SApiInitData& init);
    ~AppClientHealthTracking();
    AppClientHealthTracking(const AppClientHealthTracking&) = delete;
    AppClientHealthTracking& operator=(const AppClientHealthTracking&) = delete;

    // "AppClientHealthTracking.trackCrashReport"; with a listener it goes straight to the sender.
    int trackCrashReport(const SRpcData& rpc, int signInSource, long long coreUserId, long long timestamp,
                         const char* installId, const char* model, const char* clientVersion, const char* osVersion,
                         const char* errorMessage, const char* stackTrace,
                         IAppClientHealthTrackingTrackCrashReportResponseListener* listener);
    int trackCrashReport(const SRpcData& rpc, int signInSource, long long coreUserId, long long timestamp,
                         const char* installId, const char* model, const char* clientVersion, const char* osVersion,
                         const char* errorMessage, const char* stackTrace, ITrackingLog::EPriority priority,
                         IAppClientHealthTrackingTrackCrashReportResponseListener* listener);

private:
    SApiInitData mInit;
    AppClientHealthTrackingTrackCrashReportJsonResponseListener* mTrackCrashReportListener;
};

class CCrashInfoSender : public ICrashInfoSender, public IAppClientHealthTrackingTrackCrashReportResponseListener
{
public:
    CCrashInfoSender(const SRpcData& rpc, const SVelkAppDeviceData& deviceData,
                     ISignInSourceProvider& signInSourceProvider, ICoreUserIdProvider& coreUserIdProvider,
                     IInstallIdProvider& installIdProvider, AppClientHealthTracking& api, IFileSystem& fileSystem);

    void SendCrashReportIfAvailable() override;
    void onTrackCrashReportSuccess(int requestId) override;
    // The report stays for the next start.
    void onTrackCrashReportFailed(int requestId, const SRpcError& error) override;

private:
    const SRpcData& mRpc;
    const SVelkAppDeviceData& mDeviceData;
    ISignInSourceProvider& mSignInSourceProvider;
    ICoreUserIdProvider& mCoreUserIdProvider;
    IInstallIdProvider& mInstallIdProvider;
    AppClientHealthTracking& mApi;
    IFileSystem& mFileSystem;
};
} // namespace Morvane
