/*
 * Stands in for the application, the GL context, the device and the clock so that the host can be
 * driven without the real ones. The application and the context write to one shared log, Calls,
 * where their entries mix in the order the host made the calls. HostFixture ties the parts
 * together: it resets the log and the clock, creates the host over the fakes and releases it at
 * the end.
 */
#pragma once

// A logging application, a GL context without GL and a settable clock for driving the host.

#include "Framework/Platform/IApp.h"
#include "core/CIosApp.h"
#include "core/IDeviceHost.h"
#include "core/IZGLContextIOS.h"

#include <string>
#include <vector>

namespace ShellTest
{
// An inline function with a local static gives all sources that include this header one and the
// same vector, created on first use.
inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// What the hosted test game saw, in order, and how many frames it updated.
inline std::vector<std::string>& GameEvents()
{
    static std::vector<std::string> events;
    return events;
}

inline int& GameFrames()
{
    static int frames = 0;
    return frames;
}

inline double& ClockNow()
{
    static double now = 0.0;
    return now;
}

// Its address is given to the host as the clock; time stands still until a test writes a new value
// through ClockNow.
inline double ReadClock()
{
    return ClockNow();
}

inline int& SupportedMask()
{
    static int mask = EScreenRotation_90 | EScreenRotation_270;
    return mask;
}

inline int& TargetRate()
{
    static int rate = 60;
    return rate;
}

class LoggingApp : public IApp
{
public:
    void SetupPlatform(CPlatformData& data) override
    {
        // Added with OR, so orientations already set in the data stay set.
        data.supportedOrientations |= SupportedMask();
        data.targetFrameRate = TargetRate();
        Calls().push_back("SetupPlatform");
    }
    void Init(const CAppInitData& data) override
    {
        Calls().push_back("Init " + std::to_string(data.size.x) + "x" + std::to_string(data.size.y) + " r" +
                          std::to_string(static_cast<int>(data.rotation)));
    }
    void Release() override { Calls().push_back("Release"); }
    bool Update(const CTimer& timer) override
    {
        // Kept so a test can look at the timer of the latest update, which the log does not carry.
        lastTimer = timer;
        Calls().push_back("Update");
        return true;
    }
    void Render() override { Calls().push_back("Render"); }
    void OnSystemEvent(ESystemEvent event) override
    {
        Calls().push_back("Event " + std::to_string(static_cast<int>(event)));
    }
    void UpdateScreenSize(const Math::CVector2i& size) override
    {
        Calls().push_back("UpdateScreenSize " + std::to_string(size.x));
    }
    void UpdateOrientation(EScreenRotation rotation) override
    {
        Calls().push_back("UpdateOrientation " + std::to_string(static_cast<int>(rotation)));
    }

    CTimer lastTimer;
};

inline IApp* CreateLoggingApp(ISystem*)
{
    return new LoggingApp();
}

class FakeContext : public IZGLContextIOS
{
public:
    bool Init() override { return true; }
    void Deinit() override { Calls().push_back("context.Deinit"); }
    bool ResizeFromLayer(CGLView*, int& width, int& height) override
    {
        width = 1024;
        height = 768;
        return true;
    }
    bool PresentRenderBuffer() override
    {
        Calls().push_back("Present");
        return true;
    }
};

class FakeDeviceHost : public IDeviceHost
{
public:
    void GetSystemVersion(CString& out) override { out.Set(version.c_str()); }
    void GetHardwareModel(CString& out) override { out.Set("x86_64"); }
    bool GetVendorId(CString& out) override
    {
        ++vendorAsks;
        if (!hasVendorId)
        {
            return false;
        }
        out.Set("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
        return true;
    }
    // Fills all six bytes even when it answers false, so only the result tells whether there is an
    // address.
    bool GetHardwareAddress(unsigned char (&address)[6]) override
    {
        const unsigned char bytes[6] = {0x00, 0x1a, 0x2B, 0xc0, 0xff, 0x09};
        for (int i = 0; i < 6; ++i)
        {
            address[i] = bytes[i];
        }
        return hasAddress;
    }
    bool GetCarrierCodes(CString& country, CString& network) override
    {
        ++carrierAsks;
        country.Set(mcc.c_str());
        network.Set(mnc.c_str());
        return hasCarrier;
    }
    bool IsTabletIdiom() override { return true; }
    // 3 GiB, or 3221225472 bytes; the unsigned long long operand is needed because the value does
    // not fit a 32-bit int.
    unsigned long long GetPhysicalMemory() override { return 3ull << 30; }
    unsigned long long GetResidentMemory() override { return 1234; }
    void GetPreferredLanguage(CString& out) override { out.Set(language.c_str()); }
    void GetLocaleCountry(CString& out) override { out.Set(country.c_str()); }

    std::string version = "16.4";
    bool hasVendorId = true;
    bool hasAddress = true;
    bool hasCarrier = false;
    std::string mcc;
    std::string mnc;
    std::string language;
    std::string country;
    int vendorAsks = 0;
    int carrierAsks = 0;
};

// A host over the logging application and the fake context, registered as the process's host.
struct HostFixture
{
    // GameEvents, GameFrames, SupportedMask and TargetRate are left as they are, so what one test
    // puts there is still there for the next one in the same process.
    HostFixture()
    {
        Calls().clear();
        ClockNow() = 0.0;
        host = CIosAppContainer::CreateInstance(&ReadClock, &CreateLoggingApp);
        host->CreateGame(nullptr, &device, new FakeContext());
    }
    // The body runs before the members are destroyed, so device, whose address the host was given,
    // still exists while the host is released.
    ~HostFixture() { CIosAppContainer::ReleaseInstance(); }

    FakeDeviceHost device;
    CIosApp* host = nullptr;
};
} // namespace ShellTest
