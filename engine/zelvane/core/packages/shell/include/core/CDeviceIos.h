#pragma once

#include "Framework/Platform/IDevice.h"
#include "core/CString.h"

class IDeviceHost;

// Compares two dotted version texts numerically, part by part ("10.0" is above "9.3"; missing
// parts count as 0). Negative, zero or positive.
int CompareVersions(const char* left, const char* right);

// The device description. The system version and the model are read when the object is built;
// the vendor id, the network operator and the hardware address text are computed on the first
// request that can give them and kept.
class CDeviceIos : public IDevice
{
public:
    explicit CDeviceIos(IDeviceHost& host);

    const char* GetDeviceId() override;
    const char* GetOSVersion() override;
    const char* GetManufacturer() override;
    const char* GetModel() override;
    const char* GetInstallerPackageName() override;
    const char* GetAdditionalDeviceProperty(const char* name) override;
    bool GetMacAddress(unsigned char (&address)[6]) override;
    const char* GetMacAddressAsString() override;
    int GetDpi() override;
    const char* GetCpuInfo() override;
    bool IsTablet() override;
    const char* GetNetworkOperator() override;
    unsigned long long GetPhysicalSystemMemory() override;
    unsigned long long GetMemoryConsumed() override;

private:
    bool IsSystemAtLeast(const char* version) const;

    IDeviceHost& mHost;
    CString mSystemVersion;
    CString mModel;
    CString mDeviceId;
    CString mNetworkOperator;
    CString mMacAddress;
};

// The user's language and country, with the fall-backs "en" and "US". Each text stays valid until
// the next call of the same operation.
class CDeviceLocaleIos : public IDeviceLocale
{
public:
    explicit CDeviceLocaleIos(IDeviceHost& host) : mHost(host) {}
    virtual ~CDeviceLocaleIos() = default;

    const char* GetLanguage() override;
    const char* GetCountryCode() override;

private:
    IDeviceHost& mHost;
    CString mLanguage;
    CString mCountry;
};
