#include "core/CDeviceIos.h"

#include "core/IDeviceHost.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int CompareVersions(const char* left, const char* right)
{
    const char* a = left != nullptr ? left : "";
    const char* b = right != nullptr ? right : "";
    while (*a != '\0' || *b != '\0')
    {
        char* endA = nullptr;
        char* endB = nullptr;
        const unsigned long partA = std::strtoul(a, &endA, 10);
        const unsigned long partB = std::strtoul(b, &endB, 10);
        if (partA != partB)
        {
            return partA < partB ? -1 : 1;
        }
        // Past this part and its dot; anything that is not a number ends the comparison.
        a = endA == a ? "" : (*endA == '.' ? endA + 1 : (*endA == '\0' ? endA : ""));
        b = endB == b ? "" : (*endB == '.' ? endB + 1 : (*endB == '\0' ? endB : ""));
    }
    return 0;
}

CDeviceIos::CDeviceIos(IDeviceHost& host) : mHost(host)
{
    mHost.GetSystemVersion(mSystemVersion);
    mHost.GetHardwareModel(mModel);
}

bool CDeviceIos::IsSystemAtLeast(const char* version) const
{
    return CompareVersions(mSystemVersion.GetText(), version) >= 0;
}

const char* CDeviceIos::GetDeviceId()
{
    if (mDeviceId.GetText() == nullptr && IsSystemAtLeast("6.1"))
    {
        CString id;
        if (mHost.GetVendorId(id) && id.GetSize() > 0)
        {
            for (char* c = id.mText; *c != '\0'; ++c)
            {
                if (*c >= 'a' && *c <= 'f')
                {
                    *c = static_cast<char>(*c - 'a' + 'A');
                }
            }
            mDeviceId = static_cast<CString&&>(id);
        }
    }
    return mDeviceId.GetText();
}

const char* CDeviceIos::GetOSVersion()
{
    return mSystemVersion.GetText();
}

const char* CDeviceIos::GetManufacturer()
{
    return "apple";
}

const char* CDeviceIos::GetModel()
{
    return mModel.GetText();
}

const char* CDeviceIos::GetInstallerPackageName()
{
    return "appstore";
}

const char* CDeviceIos::GetAdditionalDeviceProperty(const char*)
{
    return nullptr;
}

bool CDeviceIos::GetMacAddress(unsigned char (&address)[6])
{
    if (IsSystemAtLeast("7.0"))
    {
        for (unsigned char& byte : address)
        {
            byte = 0;
        }
        return false;
    }
    return mHost.GetHardwareAddress(address);
}

const char* CDeviceIos::GetMacAddressAsString()
{
    if (mMacAddress.GetText() == nullptr)
    {
        unsigned char address[6] = {};
        if (GetMacAddress(address))
        {
            char text[13];
            std::snprintf(text, sizeof(text), "%02X%02X%02X%02X%02X%02X", address[0], address[1], address[2],
                          address[3], address[4], address[5]);
            mMacAddress.Set(text);
        }
    }
    return mMacAddress.GetText();
}

int CDeviceIos::GetDpi()
{
    return 0;
}

const char* CDeviceIos::GetCpuInfo()
{
    return nullptr;
}

bool CDeviceIos::IsTablet()
{
    return mHost.IsTabletIdiom();
}

const char* CDeviceIos::GetNetworkOperator()
{
    if (mNetworkOperator.GetText() == nullptr)
    {
        CString country;
        CString network;
        if (mHost.GetCarrierCodes(country, network) && country.GetSize() > 0 && network.GetSize() > 0)
        {
            const std::string joined = std::string(country.GetText()) + network.GetText();
            mNetworkOperator.Set(joined.c_str());
        }
        else
        {
            mNetworkOperator.Set("");
        }
    }
    return mNetworkOperator.GetText();
}

unsigned long long CDeviceIos::GetPhysicalSystemMemory()
{
    return mHost.GetPhysicalMemory();
}

unsigned long long CDeviceIos::GetMemoryConsumed()
{
    return mHost.GetResidentMemory();
}

const char* CDeviceLocaleIos::GetLanguage()
{
    mHost.GetPreferredLanguage(mLanguage);
    if (mLanguage.GetSize() == 0)
    {
        mLanguage.Set("en");
    }
    return mLanguage.GetText();
}

const char* CDeviceLocaleIos::GetCountryCode()
{
    mHost.GetLocaleCountry(mCountry);
    if (mCountry.GetSize() == 0)
    {
        mCountry.Set("US");
    }
    return mCountry.GetText();
}
