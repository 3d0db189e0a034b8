/*
 * Checks the device, locale and system answers the shell gives the engine. Apart from the plain
 * version comparison, each test sets up a host, asks an object built on it and compares the text
 * or number that comes back. FakeDeviceHost holds its answers in fields and counts how often it is
 * asked, which shows what is cached; CMachineDeviceHost works from a home folder, here a temporary
 * one. The objects see changes made to their host after construction, so a test can alter a field
 * between two calls.
 */
#include "ShellTestSupport.h"

#include "core/CIosSystem.h"
#include "core/CMachineDeviceHost.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ShellTest;

TEST(CDeviceIos, VendorIdOnlyFromVersionSixPointOneUpperCaseAndCached)
{
    struct Case
    {
        const char* version;
        bool expectId;
    };
    // The limit is 6.1, compared part by part: "6.0.9" stays below it because 6.0 does, and "10.0"
    // passes although its text sorts before "6.1". An empty version counts as too old.
    for (const Case& c : {Case{"6.0", false}, Case{"6.0.9", false}, Case{"6.1", true}, Case{"10.0", true}, Case{"", false}})
    {
        FakeDeviceHost host;
        host.version = c.version;
        CDeviceIos device(host);
        // Two asks show the cache: an id is fetched from the host once, and a version that is too
        // old never reaches the host.
        for (int ask = 0; ask < 2; ++ask)
        {
            const char* id = device.GetDeviceId();
            if (c.expectId)
            {
                ASSERT_NE(id, nullptr) << c.version;
                EXPECT_STREQ(id, "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
            }
            else
            {
                EXPECT_EQ(id, nullptr) << c.version;
            }
        }
        EXPECT_EQ(host.vendorAsks, c.expectId ? 1 : 0) << c.version;
    }

    // No id from the platform yet: asked again next time.
    FakeDeviceHost host;
    host.hasVendorId = false;
    CDeviceIos device(host);
    EXPECT_EQ(device.GetDeviceId(), nullptr);
    host.hasVendorId = true;
    EXPECT_NE(device.GetDeviceId(), nullptr);
    // Only a found id is cached, so the failed ask and the successful one both count.
    EXPECT_EQ(host.vendorAsks, 2);
}

TEST(CDeviceIos, MacAddressTextBelowSevenOnlyAndNeverTwelveZeros)
{
    FakeDeviceHost modern;
    modern.version = "7.0";
    CDeviceIos modernDevice(modern);
    // Filled with non-zero bytes, so the check below proves that a refused call still clears the
    // buffer.
    unsigned char address[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(modernDevice.GetMacAddress(address));
    EXPECT_EQ(std::string(address, address + 6), std::string(6, '\0'));
    EXPECT_EQ(modernDevice.GetMacAddressAsString(), nullptr);

    FakeDeviceHost old;
    old.version = "6.1.3";
    old.hasAddress = false;
    CDeviceIos oldDevice(old);
    EXPECT_EQ(oldDevice.GetMacAddressAsString(), nullptr); // interface missing
    // The miss is not cached: the same device gives the text once the interface is there, as
    // twelve digits without separators.
    old.hasAddress = true;
    EXPECT_STREQ(oldDevice.GetMacAddressAsString(), "001A2BC0FF09");
}

TEST(CDeviceIos, NetworkOperatorJoinsTheCodesOrIsEmptyAndCached)
{
    struct Case
    {
        bool carrier;
        const char* mcc;
        const char* mnc;
        const char* expected;
    };
    // Both codes are needed: 310 and 260 join to 310260, while one code alone gives the empty
    // string, not half an answer.
    for (const Case& c : {Case{true, "310", "260", "310260"}, Case{false, "", "", ""}, Case{true, "310", "", ""},
                          Case{true, "", "07", ""}})
    {
        FakeDeviceHost host;
        host.hasCarrier = c.carrier;
        host.mcc = c.mcc;
        host.mnc = c.mnc;
        CDeviceIos device(host);
        EXPECT_STREQ(device.GetNetworkOperator(), c.expected);
        EXPECT_STREQ(device.GetNetworkOperator(), c.expected);
        // One ask for two calls holds for the empty answers too, so unlike a missing vendor id a
        // missing operator is not asked for again.
        EXPECT_EQ(host.carrierAsks, 1);
    }
}

TEST(CDeviceIos, FixedAnswersAndMemory)
{
    FakeDeviceHost host;
    CDeviceIos device(host);
    EXPECT_STREQ(device.GetManufacturer(), "apple");
    EXPECT_STREQ(device.GetInstallerPackageName(), "appstore");
    EXPECT_STREQ(device.GetOSVersion(), "16.4");
    EXPECT_STREQ(device.GetModel(), "x86_64");
    EXPECT_EQ(device.GetAdditionalDeviceProperty("anything"), nullptr);
    EXPECT_EQ(device.GetCpuInfo(), nullptr);
    EXPECT_EQ(device.GetDpi(), 0);
    EXPECT_TRUE(device.IsTablet());
    // 3 * 1,073,741,824 = 3,221,225,472 bytes; the ull suffix keeps the shift from overflowing a
    // 32-bit int.
    EXPECT_EQ(device.GetPhysicalSystemMemory(), 3ull << 30);
    EXPECT_EQ(device.GetMemoryConsumed(), 1234u);
    EXPECT_STREQ(GetVersionString(), "ZV 0.116.0-1105976f64e3");
    CString referrer;
    CInstallReferrer::GetInstallReferrer(referrer);
    // No referrer shows as a null text, not an empty one, so callers have to test the pointer.
    EXPECT_EQ(referrer.GetText(), nullptr);
}

TEST(CDeviceIos, VersionsCompareNumerically)
{
    EXPECT_GT(CompareVersions("10.0", "9.3"), 0);
    // A missing part counts as zero.
    EXPECT_EQ(CompareVersions("7", "7.0"), 0);
    EXPECT_LT(CompareVersions("6.0.1", "6.1"), 0);
    // 10 against 9 as numbers; compared as text, "6.10" would come first.
    EXPECT_GT(CompareVersions("6.10", "6.9"), 0);
    EXPECT_LT(CompareVersions(nullptr, "3.1"), 0);
}

TEST(CDeviceLocaleIos, FallsBackToEnAndUS)
{
    FakeDeviceHost host;
    CDeviceLocaleIos locale(host);
    EXPECT_STREQ(locale.GetLanguage(), "en");
    EXPECT_STREQ(locale.GetCountryCode(), "US");
    // The same locale object picks up the new values, so the fallbacks are not cached. The
    // language passes through whole, region included.
    host.language = "pt-BR";
    host.country = "BR";
    EXPECT_STREQ(locale.GetLanguage(), "pt-BR");
    EXPECT_STREQ(locale.GetCountryCode(), "BR");
}

TEST(CMachineDeviceHost, ReadsTheSettingsFileAndKeepsOneVendorId)
{
    TestSupport::CTempFolder folder("device");
    const std::string home = folder.Path();
    {
        // The stream lives in its own block: closing it writes the text out before the host reads
        // the file.
        std::ofstream settings(home + "device-settings.json");
        ASSERT_TRUE(settings << R"({"osVersion": "16.4", "language": "es", "country": "MX", "tablet": false})");
    }
    CMachineDeviceHost host(home.c_str());
    CDeviceIos device(host);
    CDeviceLocaleIos locale(host);
    EXPECT_STREQ(device.GetOSVersion(), "16.4");
    EXPECT_STREQ(locale.GetLanguage(), "es");
    EXPECT_STREQ(locale.GetCountryCode(), "MX");
    EXPECT_FALSE(device.IsTablet());
    EXPECT_GT(device.GetPhysicalSystemMemory(), 0u);
    EXPECT_GT(device.GetMemoryConsumed(), 0u);
    EXPECT_STREQ(device.GetNetworkOperator(), "");
    EXPECT_EQ(device.GetMacAddressAsString(), nullptr);

    const char* id = device.GetDeviceId();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(std::string(id).size(), 36u);
    // Held as a std::string so that the comparison below looks at characters; two plain pointers
    // would compare addresses.
    const std::string first = id;
    // A second host on the same home folder plays the part of a later run.
    CMachineDeviceHost again(home.c_str());
    CDeviceIos secondRun(again);
    ASSERT_NE(secondRun.GetDeviceId(), nullptr);
    EXPECT_EQ(first, secondRun.GetDeviceId()); // kept across runs
}

TEST(CMachineDeviceHost, MissingOrDamagedSettingsGiveTheFallbacks)
{
    // No file, an array instead of an object, an object cut off in the middle, and an empty file.
    // The cast gives the list a single element type; a bare nullptr has a type of its own and
    // would not compile here.
    for (const char* content : {static_cast<const char*>(nullptr), "[1, 2]", "{\"language\": 5, \"osVersion\": ", ""})
    {
        TestSupport::CTempFolder folder("device");
        const std::string home = folder.Path();
        if (content != nullptr)
        {
            std::ofstream settings(home + "device-settings.json");
            ASSERT_TRUE(settings << content);
        }
        CMachineDeviceHost host(home.c_str());
        CDeviceLocaleIos locale(host);
        CDeviceIos device(host);
        EXPECT_STREQ(locale.GetLanguage(), "en");
        EXPECT_STREQ(locale.GetCountryCode(), "US");
        // Unlike language and country, the version has no fallback value, and empty is what the
        // vendor id check treats as too old.
        EXPECT_STREQ(device.GetOSVersion(), "");
    }
}

TEST(CIosSystem, HandsOutTheDevicesOfThisPlatform)
{
    FakeDeviceHost host;
    CIosSystem system(&host);
    EXPECT_EQ(system.CreateMouseInput(nullptr), nullptr);
    EXPECT_EQ(system.CreateKeyboardInput(nullptr), nullptr);
    EXPECT_EQ(system.GetPlatformProxy(), nullptr);
    EXPECT_EQ(system.GetCommandLine(), nullptr);
    ASSERT_NE(system.GetFileSystem(), nullptr);
    EXPECT_STREQ(system.GetDevice()->GetManufacturer(), "apple");
    EXPECT_STREQ(system.GetDeviceLocale()->GetLanguage(), "en");
    IInputTouch* touch = system.CreateTouchInput(nullptr);
    IInputAccelerometer* accelerometer = system.CreateAccelerometerInput(nullptr);
    ITextInput* text = system.CreateTextInput(nullptr);
    EXPECT_NE(touch, nullptr);
    EXPECT_NE(accelerometer, nullptr);
    EXPECT_NE(text, nullptr);
    system.ReleaseTouchInput(touch);
    system.ReleaseAccelerometerInput(accelerometer);
    system.ReleaseTextInput(text);
    // Releasing null is allowed for touch and text input, so callers need no check.
    system.ReleaseTouchInput(nullptr);
    system.ReleaseTextInput(nullptr);
}
