#include "BackendTestUtil.h"
#include "core/CAdIdentifiersProvider.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/IDevice.h"
#include "morvane/CCoreUserId.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CVelkAppStartupManager.h"
#include "morvane/TimeProvider.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeBackendServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Morvane;

std::string Text(const char* text)
{
    return text != nullptr ? text : "<null>";
}

// The calls of the start-up as the backend received them from the tracking bundles: name and
// parameters, texts unquoted and the module list as "name=version;" pairs.
class CReceivedCalls
{
public:
    explicit CReceivedCalls(std::function<std::vector<std::pair<std::string, std::vector<std::string>>>()> delivered)
        : mDelivered(std::move(delivered))
    {
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& call : Calls())
            names.push_back(call.first);
        return names;
    }
    std::vector<std::string> Of(const std::string& name) const
    {
        for (const auto& call : Calls())
            if (call.first == name)
                return call.second;
        return {};
    }
    void clear() { mSkip += Calls().size(); }

private:
    static std::string Plain(const std::string& json)
    {
        const std::string wrapped = "[" + json + "]";
        Json::CJsonParser parser;
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(wrapped.data()),
                                static_cast<int>(wrapped.size()));
        const Json::CJsonNode* root = parser.GetRoot();
        const Json::CJsonNode* node =
            root != nullptr && root->GetArrayElements().GetSize() == 1 ? root->GetArrayElements()[0] : nullptr;
        if (node == nullptr)
            return "<unreadable>";
        if (node->GetType() == Json::CJsonNode::TYPE_STRING)
            return node->GetString();
        if (node->GetType() == Json::CJsonNode::TYPE_REAL)
            return std::to_string(static_cast<int>(node->GetReal())) + "(real)";
        const Json::CJsonNode* modules = node->GetObjectValue("appClientModuleVersions");
        if (modules == nullptr)
            return json;
        std::string pairs;
        for (const Json::CJsonNode* module : modules->GetArrayElements())
            pairs += Text(module->GetObjectValue("name")->GetString()) + "=" +
                     Text(module->GetObjectValue("version")->GetString()) + ";";
        return pairs;
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> Calls() const
    {
        auto all = mDelivered();
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (size_t i = mSkip; i < all.size(); ++i)
        {
            std::vector<std::string> plain;
            for (const std::string& parameter : all[i].second)
                plain.push_back(Plain(parameter));
            const std::string name = all[i].first.substr(all[i].first.find('.') + 1);
            out.emplace_back(name, plain);
        }
        return out;
    }

    std::function<std::vector<std::pair<std::string, std::vector<std::string>>>()> mDelivered;
    size_t mSkip = 0;
};

class FakeDevice : public IDevice
{
public:
    const char* GetDeviceId() override { return "1F2E3D4C-0000-4000-8000-123456789ABC"; }
    const char* GetOSVersion() override { return "17.2"; }
    const char* GetManufacturer() override { return "Apple"; }
    const char* GetModel() override { return "iPad"; }
    const char* GetInstallerPackageName() override { return nullptr; }
    const char* GetAdditionalDeviceProperty(const char* name) override
    {
        return std::string(name) == "android.os.Build.ID" ? "B1" : nullptr;
    }
    bool GetMacAddress(unsigned char (&address)[6]) override
    {
        for (int i = 0; i < 6; ++i)
            address[i] = static_cast<unsigned char>(0x10 + i);
        return hasMac;
    }
    const char* GetMacAddressAsString() override { return hasMac ? "10:11:12:13:14:15" : nullptr; }
    int GetDpi() override { return 264; }
    const char* GetCpuInfo() override { return "arm64"; }
    bool IsTablet() override { return true; }
    const char* GetNetworkOperator() override { return "Carrier"; }
    unsigned long long GetPhysicalSystemMemory() override { return 1ull << 32; }
    unsigned long long GetMemoryConsumed() override { return 0; }
    bool hasMac = false;
};

struct FakeServices : ISignInSourceProvider,
                      ICoreUserIdProvider,
                      ITimeProvider,
                      ICrashInfoSender,
                      IInstallAttributionPinger,
                      AdIdentifiers::IAdIdentifiersProvider
{
    SignInSource GetSignInSource() const override { return static_cast<SignInSource>(2); }
    CCoreUserId GetCoreUserId() const override { return 77; }
    long long GetMs() const override { return 5000; }
    long long GetSecsSince1970() const override { return 1700000000; }
    void SendCrashReportIfAvailable() override { ++crashReports; }
    void NotifyInstallAndFirstStart(const AdIdentifiers::SAdIdentifiers& ids) override
    {
        pinged.push_back(Text(ids.mAdvertisingId.mText));
    }
    void RequestAdIdentifiers() override { ++requests; }
    void Update() override {}
    int GetAdRequestState() const override { return state; }
    const AdIdentifiers::SAdIdentifiers& GetAdIdentifiers() const override { return identifiers; }

    int crashReports = 0;
    int requests = 0;
    int state = REQUEST_STATE_NOT_REQUESTED;
    std::vector<std::string> pinged;
    AdIdentifiers::SAdIdentifiers identifiers;
};

class StartupManagerTest : public BackendTest::CTrackingTest
{
protected:
    void SetUp() override
    {
        TestSupport::AddTrackingServices(mBackend);
        ASSERT_FALSE(folder.Path().empty());
        deviceData.mScreenWidth = 768;
        deviceData.mScreenHeight = 1024;
        deviceData.mPlatform = static_cast<EPlatform>(0);
        deviceData.mDevice = &device;
        deviceData.mBuildString = "1.2.3";
        services.identifiers.mAdvertisingId = "AD-ID";
        services.identifiers.mTrackingEnabled = false;
    }
    std::unique_ptr<CVelkAppStartupManager> Make(CInstallIdStore& store)
    {
        return std::make_unique<CVelkAppStartupManager>(deviceData, &appApi, mRpc, &services, &services, &store,
                                                        services, &services, &services, &services, "4.1");
    }

    TestSupport::CTempFolder folder{"startup"};
    std::string home = folder.Path() + "/";
    CSDPersistenceManager persistence{home.c_str(), false};
    FakeDevice device;
    SVelkAppDeviceData deviceData;
    FakeServices services;
    AppApi appApi{mInit};
    // What reached the backend, once every stored call was sent.
    CReceivedCalls api{[this] {
        Drain();
        return DeliveredCalls();
    }};
};

TEST_F(StartupManagerTest, AFirstStartReportsTheInstallTheStartAndOnceIdentifiersAreKnownTheDevice)
{
    CInstallIdStore store(&persistence);
    auto manager = Make(store);
    ASSERT_TRUE(manager->IsNewInstall());
    // Without a MAC address the vendor install id is the current one, also for the store.
    const std::string vendor = manager->GetInstallIdData().mVendorInstallId.mText;
    EXPECT_EQ(vendor.substr(0, 4), "IDFV");
    EXPECT_EQ(Text(manager->GetInstallId()), vendor);
    EXPECT_EQ(Text(store.GetInstallId()), vendor);

    CVector<CAppModuleVersion> modules;
    modules.PushBack(CAppModuleVersion{CString("Game"), CString("9.9")});
    manager->OnAppStart(nullptr, modules);
    EXPECT_EQ(api.Names(), (std::vector<std::string>{"newAppInstall2", "trackAppStart10"}));
    EXPECT_EQ(api.Of("newAppInstall2"),
              (std::vector<std::string>{"2", vendor, "1700000000", "", "Apple", "iPad", "17.2", "1024x768"}));
    EXPECT_EQ(api.Of("trackAppStart10"),
              (std::vector<std::string>{"2", "77", vendor, "", vendor, "1700000000", "17.2", "1.2.3", "",
                                        "Zelvane=4.1;Morvane-api=0.300.6;Game=9.9;", "Carrier"}));
    EXPECT_EQ(services.requests, 1);
    EXPECT_EQ(services.crashReports, 1);

    // The device goes once the identifiers are known, once per start.
    manager->Update();
    EXPECT_EQ(api.Names().size(), 2u);
    services.state = AdIdentifiers::IAdIdentifiersProvider::REQUEST_STATE_DONE;
    manager->Update();
    manager->Update();
    EXPECT_EQ(services.pinged, (std::vector<std::string>{"AD-ID"}));
    EXPECT_EQ(api.Of("trackAppDeviceInfo2"),
              (std::vector<std::string>{"2", "77", vendor, "1700000000", "", "AD-ID", "true",
                                        "1F2E3D4C-0000-4000-8000-123456789ABC", "B1", "", "", "Apple", "iPad",
                                        "17.2", "arm64", "768", "1024", "264(real)", "264(real)"}));
    api.clear();
    manager->OnAppStart("ref", modules);
    EXPECT_EQ(api.Names(), (std::vector<std::string>{"trackAppStart10"}));
    manager->Update();
    EXPECT_EQ(api.Names(), (std::vector<std::string>{"trackAppStart10", "trackAppDeviceInfo2"}));

    api.clear();
    manager->OnAppGotFocus();
    manager->OnAppInvokeWithUrl("");
    manager->OnAppInvokeWithUrl(nullptr);
    manager->OnAppInvokeWithUrl("quarrox://level/3");
    EXPECT_EQ(api.Names(), (std::vector<std::string>{"trackAppGotFocus", "trackAppInvoke"}));
    EXPECT_EQ(api.Of("trackAppGotFocus"), (std::vector<std::string>{"2", "77", vendor, "1700000000"}));
    EXPECT_EQ(api.Of("trackAppInvoke"),
              (std::vector<std::string>{"2", "77", vendor, "1700000000", "quarrox://level/3"}));
}

TEST_F(StartupManagerTest, AnIdReplacedByTheVendorIdIsReportedAtEveryStart)
{
    std::string macId;
    {
        device.hasMac = true;
        CInstallIdStore store(&persistence);
        auto manager = Make(store);
        macId = Text(manager->GetInstallId());
        EXPECT_EQ(macId.substr(0, 4), "MOID");
        manager->OnAppStart("", CVector<CAppModuleVersion>());
        EXPECT_TRUE(api.Of("trackAppChangedInstallId").empty());
        // With a MAC address the start carries both ids.
        EXPECT_EQ(api.Of("trackAppStart10")[3], macId);
    }
    device.hasMac = false;
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start);
        api.clear();
        CInstallIdStore store(&persistence);
        auto manager = Make(store);
        EXPECT_FALSE(manager->IsNewInstall());
        const std::string vendor = manager->GetInstallIdData().mVendorInstallId.mText;
        EXPECT_EQ(Text(manager->GetInstallId()), vendor);
        EXPECT_EQ(Text(manager->GetPreviousInstallId().mText), macId);
        manager->OnAppStart("", CVector<CAppModuleVersion>());
        EXPECT_EQ(api.Names(), (std::vector<std::string>{"trackAppChangedInstallId", "trackAppStart10"}));
        EXPECT_EQ(api.Of("trackAppChangedInstallId"), (std::vector<std::string>{"2", vendor, macId}));
    }
}
} // namespace
