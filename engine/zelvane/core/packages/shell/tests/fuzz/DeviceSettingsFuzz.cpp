// The device settings over arbitrary bytes (in the fuzz folder as the home folder): the bytes are
// "device-settings.json" and also "vendor-id.txt". Every answer of the device and its locale is a
// text (never null), and the vendor id, once kept, is the same on the next read and is the device id.
#include "testsupport/FuzzFolder.h"

#include "core/CDeviceIos.h"
#include "core/CMachineDeviceHost.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

void Check(const char* text)
{
    if (text == nullptr)
    {
        __builtin_trap();
    }
    (void)std::strlen(text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16)
    {
        return 0;
    }
    static const TestSupport::CFuzzFolder& folder = (Log::SetSink(&Quiet, nullptr), TestSupport::CFuzzFolder::Get());
    folder.Write("device-settings.json", data, size);
    folder.Write("vendor-id.txt", data, size);

    CMachineDeviceHost host(folder.Path().c_str());
    CDeviceIos device(host);
    CDeviceLocaleIos locale(host);
    Check(device.GetOSVersion());
    Check(device.GetModel());
    Check(device.GetManufacturer());
    (void)device.IsTablet();
    (void)device.GetDpi();
    unsigned char address[6];
    (void)device.GetMacAddress(address);
    Check(locale.GetLanguage());
    Check(locale.GetCountryCode());
    if (*locale.GetLanguage() == 0 || *locale.GetCountryCode() == 0)
    {
        __builtin_trap();
    }
    CString first;
    CString second;
    const bool kept = host.GetVendorId(first);
    if (kept && (!host.GetVendorId(second) || std::strcmp(first.GetText(), second.GetText()) != 0))
    {
        __builtin_trap();
    }
    // The device id is the vendor id in capitals, on systems that have one.
    const char* id = device.GetDeviceId();
    if (kept && id != nullptr && strcasecmp(id, first.GetText()) != 0)
    {
        __builtin_trap();
    }
    return 0;
}
