#pragma once

// What the backend client knows of the installation and the device, as the services that describe
// the client read it.

#include "core/CString.h"
#include "morvane/IVelkConnectionManager.h"

enum EPlatform : int;

// Refines the sign-in source on iOS and Android (0 to 2).
enum ESubPlatform : int
{
    ESubPlatform_0 = 0,
    ESubPlatform_1 = 1,
    ESubPlatform_2 = 2,
};
class IDevice;

namespace Morvane
{
// The app's id at the backend.
using VelkApp = int;

// The sign-in source of the current session (the connection manager).
class ISignInSourceProvider
{
public:
    virtual ~ISignInSourceProvider() = default;
    virtual SignInSource GetSignInSource() const = 0;
};

// The installation's id.
class IInstallIdProvider
{
public:
    virtual ~IInstallIdProvider() = default;
    virtual const char* GetInstallId() const = 0;
};

// The device as the backend client describes it; made by the composition root.
struct SVelkAppDeviceData
{
    int mScreenWidth = 0;
    int mScreenHeight = 0;
    EPlatform mPlatform{};
    IDevice* mDevice = nullptr;
    CString mBuildString;
    CString mCountryCode;
    CString mLanguage;
    CString mLocale; // "<language>_<country>"
};
} // namespace Morvane
