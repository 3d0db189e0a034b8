#pragma once

#include "core/CString.h"

// What the machine tells about itself: the raw answers behind the device and locale objects,
// which add the caching, the version rules and the fall-backs.
class IDeviceHost
{
public:
    virtual ~IDeviceHost() = default;

    // The system version text ("16.4"); empty when unknown.
    virtual void GetSystemVersion(CString& out) = 0;
    // The hardware model text; empty when unknown.
    virtual void GetHardwareModel(CString& out) = 0;
    // The device's vendor identifier as a UUID text; false when there is none (yet).
    virtual bool GetVendorId(CString& out) = 0;
    // The hardware address of the primary network interface; false when it cannot be read.
    virtual bool GetHardwareAddress(unsigned char (&address)[6]) = 0;
    // The carrier's mobile country and network codes; false without a carrier.
    virtual bool GetCarrierCodes(CString& countryCode, CString& networkCode) = 0;
    virtual bool IsTabletIdiom() = 0;
    virtual unsigned long long GetPhysicalMemory() = 0;
    // The process's resident memory in bytes; 0 when it cannot be read.
    virtual unsigned long long GetResidentMemory() = 0;
    // The first of the user's preferred languages; empty when the list is empty.
    virtual void GetPreferredLanguage(CString& out) = 0;
    // The current locale's country code; empty when it has none.
    virtual void GetLocaleCountry(CString& out) = 0;
};
