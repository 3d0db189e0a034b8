// The game's backend facade over the real composition root, pointed by its endpoint setting at the
// fake backend on the loopback server while the configuration names a host that never resolves.

#include "EngineFixture.h"
#include "Framework/HeadlessApplication.h"
#include "Common/Config.h"
#include "Orvask/Backend/BackendContext.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/SocialService.h"
#include "core/IDevice.h"
#include "core/IFileSystem.h"
#include "core/CTimer.h"
#include "core/IFileLocator.h"
#include "morvane/CAdTruth.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

namespace
{
using namespace EngineTest;
namespace Msg = Orvask::Backend::Messages;

// Finds files by putting the name straight after the root, with no separator added, so the root
// has to end in a slash. A missing file and a buffer that is too small both give false and leave
// the output untouched.
class CLocator : public IFileLocator
{
public:
    explicit CLocator(std::string root) : mRoot(std::move(root)) {}
    bool Locate(const char* name, char* out, unsigned long size) override
    {
        const std::string path = mRoot + name;
        // size counts the terminating zero as well: a path of 20 characters needs a buffer of at
        // least 21, and the copy below takes the zero along.
        if (!std::filesystem::is_regular_file(path) || path.size() + 1 > size)
            return false;
        std::memcpy(out, path.c_str(), path.size() + 1);
        return true;
    }

private:
    std::string mRoot;
};

// Keeps the platform's folders inside the test's temporary folder. The root has to end in a slash,
// and the returned pointers belong to the strings of this object, so they are good only as long as
// it lives.
class CFolders : public IFileSystem
{
public:
    explicit CFolders(const std::string& root) : mHome(root + "home/"), mNonSynced(root + "home/nosync/"), mCache(root + "cache/")
    {
        // Creating home/nosync/ creates home/ on the way, so the home folder needs no call of its
        // own.
        std::filesystem::create_directories(mNonSynced);
        std::filesystem::create_directories(mCache);
    }
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mNonSynced.c_str(); }
    const char* GetCacheDirectory() override { return mCache.c_str(); }

private:
    std::string mHome, mNonSynced, mCache;
};

class CLocale : public IDeviceLocale
{
public:
    const char* GetLanguage() override { return "en"; }
    const char* GetCountryCode() override { return "US"; }
};

class CDevice : public IDevice
{
public:
    const char* GetDeviceId() override { return "device-1"; }
    const char* GetOSVersion() override { return "14"; }
    const char* GetManufacturer() override { return "Maker"; }
    const char* GetModel() override { return "Phone"; }
    const char* GetInstallerPackageName() override { return nullptr; }
    const char* GetAdditionalDeviceProperty(const char*) override { return nullptr; }
    bool GetMacAddress(unsigned char (&)[6]) override { return false; }
    const char* GetMacAddressAsString() override { return nullptr; }
    int GetDpi() override { return 320; }
    const char* GetCpuInfo() override { return "arm64"; }
    bool IsTablet() override { return false; }
    const char* GetNetworkOperator() override { return ""; }
    // 4 GiB. The ull suffix is needed: shifting a 32-bit int by 32 would be undefined.
    unsigned long long GetPhysicalSystemMemory() override { return 1ull << 32; }
    unsigned long long GetMemoryConsumed() override { return 0; }
};

// A store that counts its product-list requests.
class CStore : public Orvask::Backend::IStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>&, const char*, bool) override {}
    void RefreshBalance(unsigned long) override {}
    void RegisterGameProduct(const BrantisBackend::Model::GameProduct&) override {}
    void RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage&) override {}
    bool RegisterGameBooster(const BrantisBackend::Model::GameBooster&) override { return false; }
    void GetGameBooster(int, BrantisBackend::Model::GameBooster&) override {}
    void GetGameProductPackage(int, BrantisBackend::Model::GameProductPackage&) override {}
    void UpdateGameBoosterAmount(int, int, const char*, const char*) override {}
    void RefreshProductList(unsigned long) override { ++productLists; }
    void PurchaseGameProductPackage(int, const char*, unsigned long) override {}
    bool Purchase(const Morvane::SProductDefinition&, const char*, unsigned long) override { return false; }
    // Read before and after the focus events, so a test can tell how many requests one update led
    // to.
    int productLists = 0;
};

class BackendContextTest : public EngineFixture
{
protected:
    // The tracking services, the user data folder and the tracking addresses are set up here,
    // before a test builds its context, so that what the context starts stays on the loopback
    // server and in the temporary folder. The recorder is also watching by then and cannot miss
    // the initialized message.
    void SetUp() override
    {
        EngineFixture::SetUp();
        application = std::make_unique<HeadlessApplication>();
        TestSupport::AddTrackingServices(backend);
        CPlatformFolders::SetUserDataFolder((folder.Path() + "shared/").c_str());
        Morvane::CAdTruth::SetDefaultUrls(server.Url("/firststart").c_str(), server.Url("/firststart").c_str());
        recorder = std::make_unique<TestSupport::MessageRecorder>(application->GetMessageManager());
        recorder->Watch<Msg::BackendContextInitialized>("initialized");
    }
    // The recorder goes before the application whose message manager it was built on. The default
    // addresses and the user data folder are set through static functions and would outlast the
    // fixture, so they are put back for the next test.
    void TearDown() override
    {
        recorder.reset();
        Morvane::CAdTruth::SetDefaultUrls("", "");
        CPlatformFolders::SetUserDataFolder(nullptr);
        application.reset();
        EngineFixture::TearDown();
    }

    // Builds a complete set of parameters; a test changes single fields to get a variant. Several
    // fields point at members of the fixture, such as version, folders and locator, so a context
    // made from them must be gone before the fixture is.
    Orvask::Backend::ContextInitParams Params()
    {
        const std::string path = folder.Write(
            "bundle/backend-context.xml",
            "<backend-context><networking><host>backend.example.invalid</host><port>443</port><page>rpc</page>"
            "<secure>true</secure></networking><tessun><game-id>17</game-id></tessun>"
            "<level-data><headers-filename>headers.json</headers-filename></level-data></backend-context>");
        folder.Write("bundle/headers.json", "{}");
        Orvask::Backend::ContextInitParams params;
        params.configurationPath = path.c_str();
        params.version = &version;
        params.fileSystem = &folders;
        params.device = &device;
        params.deviceLocale = &locale;
        params.platform = static_cast<EPlatform>(4);
        params.screenSize = Math::CVector2i(1024, 768);
        params.fileLocator = &locator;
        params.virtualCurrencySecret = "0123456789abcdef";
        params.system = reinterpret_cast<ISystem*>(&systemStandIn); // only handed on by this build
        // These three settle where calls really go: to the loopback server, on the port it reports
        // and without encryption, in place of the configuration's host, port 443 and secure flag.
        params.endpointHost = "127.0.0.1";
        params.endpointPort = server.Port();
        params.endpointSecure = false;
        return params;
    }
    // Runs three rounds of message delivery and engine frames, so a message that is posted while
    // another is handled still gets its turn. The number is fixed, so this does not wait for
    // network answers; Pump() is for those.
    void Deliver()
    {
        for (int i = 0; i < 3; ++i)
        {
            application->GetMessageManager().Update();
            Frame();
        }
    }
    // Updates the context until done() holds or ten seconds of real time have passed, and returns
    // whether it held. The condition is checked after an update, so at least one runs even if it
    // was true beforehand.
    bool Pump(Orvask::Backend::BackendContext& context, const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // Game time moves by a fixed 1/60 second for each pass, apart from the real clock that
            // sets the deadline. With a 5 ms sleep there are at most about 2000 passes, some 33
            // seconds of game time.
            timer.delta = 1.0f / 60.0f;
            timer.total += timer.delta;
            context.Update(timer);
            if (done())
                return true;
            // The server is reached over real sockets, so the loop gives it time to work instead
            // of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // The order of these members matters: folders and locator take their paths from folder, and
    // the fake backend is built on the server, so each has to come after what it uses.
    TestSupport::CTempFolder folder{"facade"};
    TestSupport::CLoopbackHttpServer server;
    TestSupport::CFakeBackend backend{server};
    CFolders folders{folder.Path()};
    CLocale locale;
    CDevice device;
    CLocator locator{folder.Path() + "bundle/"};
    Engine::Common::Version version{"1.2.3", "r1", "b1"};
    std::unique_ptr<HeadlessApplication> application;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    CTimer timer;
    int systemStandIn = 0;
};

// The store in its slot for the length of a test.
struct CStoreSlot
{
    explicit CStoreSlot(Orvask::Backend::IStoreService* store)
    {
        EXPECT_TRUE(Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Inject(store));
    }
    // Clears the slot by writing through the reference Get() returns. Without it the slot would
    // keep pointing at a store on the stack of a finished test.
    ~CStoreSlot() { Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get() = nullptr; }
};

TEST_F(BackendContextTest, TheEndpointSettingReachesTheBackendAndTheFacadeTakesItsSlotsOnce)
{
    // The store is declared before its slot, so the slot is emptied first and never points at a
    // destroyed store.
    CStore store;
    CStoreSlot slot(&store);
    {
        // The context lives in a block of its own, so that its destruction can be observed while
        // the store is still in its slot.
        Orvask::Backend::BackendContext context(Params());
        ASSERT_TRUE(context.IsBackendBuilt()) << context.GetMissingSetting();
        // The facade's own social service holds its slot; the store in the slot is the game's.
        ASSERT_NE(context.GetOwnSocialService(), nullptr);
        EXPECT_EQ(context.GetSocialService(), context.GetOwnSocialService());
        EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::ISocialService*>::Get(), context.GetOwnSocialService());
        EXPECT_EQ(context.GetStoreService(), &store);
        ASSERT_NE(context.GetAvatarImageProvider(), nullptr);
        // No proxy before its create call; a second create keeps the first.
        EXPECT_EQ(context.GetLifeServiceProxy(), nullptr);
        EXPECT_EQ(context.GetCollaborationServiceProxy(), nullptr);
        context.CreateLifeServiceProxy();
        Orvask::Backend::ILifeServiceProxy* lives = context.GetLifeServiceProxy();
        ASSERT_NE(lives, nullptr);
        context.CreateLifeServiceProxy();
        EXPECT_EQ(context.GetLifeServiceProxy(), lives);
        EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::ILifeServiceProxy*>::Get(), lives);
        // Available before any Update() has run on the context.
        EXPECT_EQ(lives->GetMaxLives(), 5);
        Deliver();
        // Exactly one message is expected, counted from SetUp() on, so a repeated announcement
        // would fail here as well as a missing one.
        ASSERT_EQ(recorder->All<Msg::BackendContextInitialized>().size(), 1u);
        EXPECT_EQ(recorder->Senders<Msg::BackendContextInitialized>().front(), 0u);

        // The configuration's host never resolves; the calls reach the endpoint of the setting.
        ASSERT_TRUE(Pump(context, [&] { return !backend.Calls().empty(); }));
        // The path comes from the page element of the configuration. The endpoint setting replaces
        // where the server is, not which page is called on it.
        EXPECT_EQ(backend.Calls().front().path, "/rpc");

        // Two focus gains before an update: one product-list request; none without an update.
        const int before = store.productLists;
        context.OnSystemGotFocus();
        context.OnSystemGotFocus();
        EXPECT_EQ(store.productLists, before);
        // A focus gain only leaves a note, and the update acts on it and clears it: two gains give
        // before + 1, and the next update adds nothing.
        context.Update(timer);
        EXPECT_EQ(store.productLists, before + 1);
        context.Update(timer);
        EXPECT_EQ(store.productLists, before + 1);
    }
    // The facade's services and proxies leave their slots with it; the game's store stays.
    EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::ISocialService*>::Get(), nullptr);
    EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::ILifeServiceProxy*>::Get(), nullptr);
    // The context did not put this store in the slot and so leaves it there; CStoreSlot takes it
    // out when the test ends.
    EXPECT_EQ(Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get(), &store);
}

TEST_F(BackendContextTest, AConfigurationTheBuilderRefusesBuildsNothingThatNeedsTheClient)
{
    Orvask::Backend::ContextInitParams params = Params();
    // The one difference from the parameters of the test above, so the refusal can be put down to
    // this setting.
    params.virtualCurrencySecret = "";
    Orvask::Backend::BackendContext context(params);
    EXPECT_FALSE(context.IsBackendBuilt());
    // The refusal names the setting that was missing, which is also what the other test prints if
    // its context is not built.
    EXPECT_STRNE(context.GetMissingSetting(), "");
    EXPECT_EQ(context.GetRpcData(), nullptr);
    EXPECT_EQ(context.GetApiInitData(), nullptr);
    // The create call is allowed on a context that was not built; it just leaves the proxy null,
    // so callers have to check the getter.
    context.CreateConnectionServiceProxy();
    EXPECT_EQ(context.GetConnectionServiceProxy(), nullptr);
    // A focus gain and an update have to get through without a client. This test puts no store in
    // the slot either, so the update has none of its own to ask for products.
    context.OnSystemGotFocus();
    context.Update(timer);
}
} // namespace
