#pragma once

// The host's device information. The engine itself reads only the physical memory; the other
// operations serve the game and the backend.
class IDevice
{
public:
    virtual ~IDevice() = default;

    virtual const char* GetDeviceId() = 0;
    virtual const char* GetOSVersion() = 0;
    virtual const char* GetManufacturer() = 0;
    virtual const char* GetModel() = 0;
    virtual const char* GetInstallerPackageName() = 0;
    virtual const char* GetAdditionalDeviceProperty(const char* name) = 0;
    virtual bool GetMacAddress(unsigned char (&address)[6]) = 0;
    virtual const char* GetMacAddressAsString() = 0;
    virtual int GetDpi() = 0;
    virtual const char* GetCpuInfo() = 0;
    virtual bool IsTablet() = 0;
    virtual const char* GetNetworkOperator() = 0;
    // Bytes of physical memory.
    virtual unsigned long long GetPhysicalSystemMemory() = 0;
    virtual unsigned long long GetMemoryConsumed() = 0;
};

// The user's language and country as short codes ("en", "US"). The texts stay valid until the
// next call. Instances belong to the host and are never deleted through this interface.
class IDeviceLocale
{
public:
    virtual const char* GetLanguage() = 0;
    virtual const char* GetCountryCode() = 0;

protected:
    ~IDeviceLocale() = default;
};
