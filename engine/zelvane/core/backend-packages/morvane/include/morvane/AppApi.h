#pragma once

// What the application's start-up reports to the backend, and the services the start-up manager
// hands work to. Only their contracts live here; the start-up manager calls them.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/CCoreUserId.h"
#include "morvane/IVelkConnectionManager.h"

namespace AdIdentifiers
{
struct SAdIdentifiers;
}

namespace Morvane
{
struct AppClientModuleVersionDto
{
    CString mName;
    CString mVersion;
};

struct AppClientModuleVersionsDto
{
    CVector<AppClientModuleVersionDto> mModules;
};

// The backend's application calls of the start-up, each a fire-and-forget tracking call with its
// parameters in the backend's order.
class AppApi
{
public:
    virtual ~AppApi() = default;
    virtual void newAppInstall2(SignInSource signInSource, const char* installId, long long timestamp,
                                const char* referrer, const char* manufacturer, const char* model,
                                const char* osVersion, const char* screenSize) = 0;
    virtual void trackAppChangedInstallId(SignInSource signInSource, const char* installId,
                                          const char* previousInstallId) = 0;
    virtual void trackAppStart10(SignInSource signInSource, CCoreUserId coreUserId, const char* installId,
                                 const char* macInstallId, const char* vendorInstallId, long long timestamp,
                                 const char* osVersion, const char* build, const char* referrer,
                                 const AppClientModuleVersionsDto& modules, const char* networkOperator) = 0;
    virtual void trackAppDeviceInfo2(SignInSource signInSource, CCoreUserId coreUserId, const char* installId,
                                     long long timestamp, const char* macAddress, const char* advertisingId,
                                     const char* limitedAdTracking, const char* deviceId, const char* buildId,
                                     const char* bootloader, const char* fingerprint,
                                     const char* manufacturer, const char* model, const char* osVersion,
                                     const char* cpuInfo, int screenWidth, int screenHeight, double dpiX,
                                     double dpiY) = 0;
    virtual void trackAppInvoke(SignInSource signInSource, CCoreUserId coreUserId, const char* installId,
                                long long timestamp, const char* url) = 0;
    virtual void trackAppGotFocus(SignInSource signInSource, CCoreUserId coreUserId, const char* installId,
                                  long long timestamp) = 0;
};

// Sends the crash report a previous run left behind, if there is one.
class ICrashInfoSender
{
public:
    virtual ~ICrashInfoSender() = default;
    virtual void SendCrashReportIfAvailable() = 0;
};

// Reports the installation and its first start, with the advertising identifiers, to the install
// attribution.
class IInstallAttributionPinger
{
public:
    virtual ~IInstallAttributionPinger() = default;
    virtual void NotifyInstallAndFirstStart(const AdIdentifiers::SAdIdentifiers& identifiers) = 0;
};
} // namespace Morvane
