#pragma once

#include "core/IDeviceHost.h"

#include <string>

// The device answers on this machine. The file "device-settings.json" in the home folder, a JSON
// object, gives "osVersion", "model", "language", "country" (texts) and "tablet" (bool; true when
// absent); nothing is read from the command line or the environment. The vendor id is a UUID
// generated once and kept in "vendor-id.txt" in the same folder. Memory comes from the kernel.
class CMachineDeviceHost : public IDeviceHost
{
public:
    // The folder ends with '/'.
    explicit CMachineDeviceHost(const char* homeFolder);

    void GetSystemVersion(CString& out) override;
    void GetHardwareModel(CString& out) override;
    bool GetVendorId(CString& out) override;
    bool GetHardwareAddress(unsigned char (&address)[6]) override;
    bool GetCarrierCodes(CString& countryCode, CString& networkCode) override;
    bool IsTabletIdiom() override;
    unsigned long long GetPhysicalMemory() override;
    unsigned long long GetResidentMemory() override;
    void GetPreferredLanguage(CString& out) override;
    void GetLocaleCountry(CString& out) override;

private:
    std::string mFolder;
    CString mOsVersion;
    CString mModel;
    CString mLanguage;
    CString mCountry;
    bool mTablet = true;
};
