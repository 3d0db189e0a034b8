// The backend client's composition root: its option rules, what it builds for which options, the
// frame's order and event forwarding (with recording steps), when requests leave across frames,
// the order of destruction, and a whole first start over the fake backend on the loopback server.

#include "RecordingTracking.h"
#include "RootTestUtil.h"
#include "morvane/AppApi.h"
#include "morvane/AppTimeApi.h"
#include "morvane/CFriendingManager.h"
#include "morvane/CMorvaneSystems.h"
#include "morvane/CRetryingVelkConnectionManager.h"
#include "morvane/CVelkAppStartupManager.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/OstrelSession.h"
#include "morvane/ProductManager.h"
#include "platform/CHostRunLoop.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeAccountServices.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakeClientServices.h"
#include "testsupport/FakeProductServices.h"
#include "testsupport/FakeSocialServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Morvane;

namespace
{
using namespace RootTestUtil;

// Keeps the states as plain numbers in the order they came, so a test can tell whether the
// listener heard anything since the list was last cleared. Finished connections are only counted.
class CConnectionStates : public IVelkConnectionManager::IVelkConnectionListener
{
public:
    void OnConnectionStateChange(EVelkConnectionState state) override { states.push_back(static_cast<int>(state)); }
    void OnConnectDone(SVelkConnectionResult&) override { ++done; }
    std::vector<int> states;
    int done = 0;
};

// The options of one builder, switched on and off by the table rows.
struct SOptions
{
    // The fields url, retrying, definitions, create and packages are not options of their own:
    // they change an argument of the connection, the store tracker or the products, and have no
    // effect while that option is off.
    bool velk = true, url = true, retrying = true, helper = true, messages = true, currency = true;
    bool storeTracker = true, definitions = true, create = true, connectTracker = true, products = true;
    bool packages = true;
};

class RootTest : public ::testing::Test
{
protected:
    RootTest()
    {
        EXPECT_TRUE(mServer.IsRunning());
        // This setting is static and outlives the fixture, so the destructor has to put it back to
        // null.
        CPlatformFolders::SetUserDataFolder((mFolder.Path() + "shared/").c_str());
        mInit = InitData(mServer.Port(), mScreen, &mProfile);
        mAttributionUrl = mServer.Url("/firststart");
        // Counts each opening of the attribution page. The counter is atomic because requests are
        // served while the test's own thread sleeps or runs frames.
        mServer.Route("/firststart", [this](const TestSupport::SRecordedRequest&) {
            ++mAttributionPings;
            TestSupport::SReply reply;
            reply.status = 200;
            reply.body = "ok";
            return reply;
        });
        TestSupport::AddTrackingServices(mBackend);
        // A fixed answer, set before any root exists, because a root with a connection asks for
        // the server time as soon as it is built.
        mBackend.Handle("AppTimeApi.getServerTime", [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
            return TestSupport::SRpcAnswer::Result("1767000000123");
        });
    }
    ~RootTest() override
    {
        // The root goes before the folder setting is cleared and while the members it was given by
        // pointer are still alive.
        mRoot.reset();
        CPlatformFolders::SetUserDataFolder(nullptr);
    }

    // Passes the builder addresses of the fixture's own members, so a root built from it must not
    // outlive the fixture.
    CMorvaneSystemsBuilder Builder(const SOptions& o)
    {
        CMorvaneSystemsBuilder builder(mInit, &mFolders, &mDevice, &mLocale);
        // With url off the option is still asked for, but with an empty address. That is how the
        // table reaches a connection that is present and incomplete, as opposed to one that is
        // absent.
        if (o.velk)
            builder.WithVelkConnection(&mStates, nullptr, o.url ? mAttributionUrl.c_str() : "", nullptr, nullptr,
                                       o.retrying);
        if (o.helper)
            builder.WithSocialMessageHelper(nullptr);
        if (o.messages)
            builder.WithMessageManager(nullptr);
        if (o.currency)
            builder.WithVirtualCurrencyManager(nullptr);
        // The maker stores the tracker it creates in mStoreTracker, where a test can read the
        // arguments it was given. With create off, a default-constructed function stands for a
        // missing maker.
        if (o.storeTracker)
            builder.WithStoreTracker(o.definitions ? &mDefinitions : nullptr, true, false,
                                     o.create ? FakeStoreTrackers(&mStoreTracker) : StoreTrackerCreateFunction());
        if (o.connectTracker)
            builder.WithSocialNetworkTracker();
        if (o.products)
            builder.WithProductManager(o.packages ? &mPackages : nullptr, nullptr, nullptr, false);
        return builder;
    }
    static SOptions InitDataOnly()
    {
        SOptions o;
        // Switches off the seven options themselves. The fields that only change an argument stay
        // on, so a test that turns one option back on gets it complete.
        o.velk = o.helper = o.messages = o.currency = o.storeTracker = o.connectTracker = o.products = false;
        return o;
    }
    CMorvaneSystems& Build(const SOptions& o)
    {
        // The new root is built before reset destroys the old one. A test that builds twice must
        // therefore call mRoot.reset() first, or two roots exist at once over the same folder.
        mRoot.reset(Builder(o).Build());
        EXPECT_NE(mRoot, nullptr);
        return *mRoot;
    }

    // One frame of the game: the root's step and a turn of the run loop (the hidden page's transfer).
    bool Frames(const std::function<bool()>& done, int timeoutMs = 15000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end)
        {
            // The step comes before the check, so at least one frame runs even if the condition
            // already holds, and the condition sees what that frame has just done.
            mRoot->Update();
            CHostRunLoop::Main().RunOnce();
            if (done())
                return true;
            // A short pause gives the server and the transfers time to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    size_t CallCount(const std::string& method) const { return mBackend.Calls(method).size(); }
    // Stricter than CallCount: it looks among the delivered calls, not just at those the backend
    // has received.
    bool Delivered(const std::string& method) const
    {
        for (const TestSupport::SRpcCall& call : mBackend.Delivered())
            if (call.method == method)
                return true;
        return false;
    }

    TestSupport::CLoopbackHttpServer mServer;
    // The order of these members matters: the backend is built on the server above it, and
    // mFolders takes its path from mFolder. The root stands last, so it would be the first to be
    // destroyed.
    TestSupport::CFakeBackend mBackend{mServer};
    TestSupport::CTempFolder mFolder{"root"};
    CFolders mFolders{mFolder.Path()};
    CProfile mProfile;
    CLocale mLocale;
    ClientServicesTest::CDevice mDevice;
    int mScreen[2] = {1280, 720};
    CMorvaneSystemsBuilder::SBuilderInitData mInit;
    std::string mAttributionUrl;
    std::atomic<int> mAttributionPings{0};
    CDefinitions mDefinitions;
    CVector<CProductPackage> mPackages;
    CConnectionStates mStates;
    CFakeStoreTracker* mStoreTracker = nullptr;
    std::unique_ptr<CMorvaneSystems> mRoot;
};
} // namespace

TEST_F(RootTest, ValidateRefusesEveryIncompleteBuilder)
{
    const auto blank = [](CString& text) { text = ""; };
    // Each row changes a full set of options and the init data. Rows that test a missing
    // dependency first fall back to InitDataOnly and then switch on just the option in question,
    // so nothing else can be the reason for a refusal.
    const struct
    {
        const char* name;
        std::function<void(SOptions&, CMorvaneSystemsBuilder::SBuilderInitData&)> change;
        bool valid;
    } rows[] = {
        {"every option", [](SOptions&, auto&) {}, true},
        {"init data only", [](SOptions& o, auto&) { o = InitDataOnly(); }, true},
        {"no host", [&](SOptions&, auto& init) { blank(init.mHost); }, false},
        {"no build string", [&](SOptions&, auto& init) { blank(init.mBuildString); }, false},
        {"no tracking log", [&](SOptions&, auto& init) { blank(init.mTrackingLogFileName); }, false},
        {"no security profile", [](SOptions&, auto& init) { init.mSecurityProfile = nullptr; }, false},
        {"connection without attribution URL", [](SOptions& o, auto&) { o.url = false; }, false},
        {"message helper without connection", [](SOptions& o, auto&) { o = InitDataOnly(), o.helper = true; }, false},
        {"messages without connection", [](SOptions& o, auto&) { o = InitDataOnly(), o.messages = true; }, false},
        {"currency without connection", [](SOptions& o, auto&) { o = InitDataOnly(), o.currency = true; }, false},
        {"connect tracker without connection",
         [](SOptions& o, auto&) { o = InitDataOnly(), o.connectTracker = true; }, false},
        {"currency without its secret", [&](SOptions&, auto& init) { blank(init.mVirtualCurrencySecret); }, false},
        {"store tracker without connection",
         [](SOptions& o, auto&) { o = InitDataOnly(), o.storeTracker = true; }, false},
        {"store tracker without definitions", [](SOptions& o, auto&) { o.definitions = false; }, false},
        {"store tracker without its maker", [](SOptions& o, auto&) { o.create = false; }, false},
        {"products without store tracker", [](SOptions& o, auto&) { o.storeTracker = false; }, false},
        {"products without currency", [](SOptions& o, auto&) { o.currency = false; }, false},
        {"products without connection",
         [](SOptions& o, auto&) { o = InitDataOnly(), o.currency = o.storeTracker = o.products = true; }, false},
        {"products without packages", [](SOptions& o, auto&) { o.packages = false; }, false},
    };
    // Without a file system there are no folders for the state files.
    EXPECT_FALSE(CMorvaneSystemsBuilder(mInit, nullptr, &mDevice, &mLocale).Validate());
    // Some rows blank fields of mInit itself, so it is restored from this copy before each row.
    // Without that, the first row to blank the host would make every later row fail too.
    const CMorvaneSystemsBuilder::SBuilderInitData saved = mInit;
    for (const auto& row : rows)
    {
        SOptions options;
        mInit = saved;
        // Runs before Builder, which reads both the options and mInit.
        row.change(options, mInit);
        const CMorvaneSystemsBuilder builder = Builder(options);
        EXPECT_EQ(builder.Validate(), row.valid) << row.name;
        if (!row.valid)
        {
            // Build must refuse the same rows as Validate, with null instead of a half-made root.
            // Accepted rows are not built here, since the caller would own the result.
            EXPECT_EQ(builder.Build(), nullptr) << row.name;
        }
    }
}

TEST_F(RootTest, InitDataAloneBuildsTheCoreAndNoConnection)
{
    CMorvaneSystems& root = Build(InitDataOnly());
    EXPECT_NE(root.GetHttpAsyncSender(), nullptr);
    EXPECT_NE(root.GetJsonRpcSender(), nullptr);
    EXPECT_NE(root.GetTracker(), nullptr);
    EXPECT_NE(root.GetIdGenerator(), nullptr);
    EXPECT_NE(root.GetAdIdentifiersProvider(), nullptr);
    EXPECT_NE(root.GetPersistenceManager(), nullptr);
    EXPECT_NE(root.GetInstallIdProvider(), nullptr);
    EXPECT_NE(root.GetTimeProvider(), nullptr);
    EXPECT_NE(root.GetFileDownloader(), nullptr);
    EXPECT_NE(root.GetStaticResourceProvider(), nullptr);
    const SApiInitData& api = *root.GetApiInitData();
    // The API objects get the very sender, tracker and id generator that the root hands out, so
    // calls made through either share one queue and one sequence of ids.
    EXPECT_EQ(api.mSender, root.GetJsonRpcSender());
    EXPECT_EQ(api.mTracker, root.GetTracker());
    EXPECT_EQ(api.mIdGenerator, root.GetIdGenerator());
    EXPECT_NE(api.mTrackingRequestHandler, nullptr);
    EXPECT_EQ(root.GetRpcData()->mPort, mServer.Port());
    // A key without text and a key with empty text both count as no session, so the check accepts
    // either.
    EXPECT_EQ(root.GetRpcData()->mSessionKey.GetText() == nullptr || root.GetRpcData()->mSessionKey.GetText()[0] == 0,
              true);

    EXPECT_EQ(root.GetVelkConnectionManager(), nullptr);
    EXPECT_EQ(root.GetTimeManager(), nullptr);
    EXPECT_EQ(root.GetCoreUserIdProvider(), nullptr);
    EXPECT_EQ(root.GetConnectionState(), nullptr);
    EXPECT_EQ(root.GetVelkAppStartupManager(), nullptr);
    EXPECT_EQ(root.GetAppSocialUserManager(), nullptr);
    EXPECT_EQ(root.GetFriendingManager(), nullptr);
    EXPECT_EQ(root.GetAppApi(), nullptr);
    EXPECT_EQ(root.GetVelkAppDb(), nullptr);
    EXPECT_EQ(root.GetProductManager(), nullptr);
    EXPECT_EQ(root.GetNetworkStatisticsProvider(), nullptr);
    EXPECT_EQ(root.GetAppInviteServiceManager(), nullptr);
    // The pump and the events skip what is not there.
    root.Update();
    root.AppLostFocus();
    root.AppGotFocus();
    root.HandleUrl("app://x");
    root.HandleWillTerminate();
    // The tracking log lives in the non-synced home folder.
    EXPECT_TRUE(std::filesystem::exists(mFolders.mNonSynced + "tracking.dat.idx"));
}

TEST_F(RootTest, DeviceDataCarriesScreenPlatformAndLocaleOfAtMostFifteenCharacters)
{
    // The long row shows the limit: 10 letters, the underscore and 7 letters would be 18
    // characters, and the first 15 are kept, which leaves 4 letters of the country. The language
    // on its own is not cut. Two empty parts still give the underscore.
    const struct
    {
        const char* language;
        const char* country;
        const char* locale;
    } rows[] = {{"en", "US", "en_US"}, {"", "", "_"}, {"abcdefghij", "KLMNOPQ", "abcdefghij_KLMN"}};
    for (const auto& row : rows)
    {
        // Set before the build, so that the new root's device data is made from this row.
        mLocale.language = row.language;
        mLocale.country = row.country;
        CMorvaneSystems& root = Build(InitDataOnly());
        const SVelkAppDeviceData& device = *root.GetVelkAppDeviceData();
        EXPECT_STREQ(device.mLocale.GetText(), row.locale);
        // EXPECT_STREQ treats a null pointer and an empty string as different, so a missing text
        // is turned into "" before the comparison.
        EXPECT_STREQ(device.mLanguage.GetText() != nullptr ? device.mLanguage.GetText() : "", row.language);
        EXPECT_EQ(device.mScreenWidth, 1280);
        EXPECT_EQ(device.mScreenHeight, 720);
        EXPECT_EQ(static_cast<int>(device.mPlatform), 4);
        EXPECT_EQ(device.mDevice, &mDevice);
        EXPECT_STREQ(device.mBuildString.GetText(), "1.2.3");
        // Ends this root before the next row builds another one.
        mRoot.reset();
    }
}

TEST_F(RootTest, RetryingFlagMakesTheRetryingManagerPublicWhileStateComesFromThePlainOne)
{
    SOptions o = InitDataOnly();
    o.velk = true;
    o.retrying = false;
    CMorvaneSystems& root = Build(o);
    CVelkConnectionManager* plain = root.GetPlainConnectionManager();
    ASSERT_NE(plain, nullptr);
    // The cast makes both sides pointers to the same base. The class has several bases, and their
    // addresses within one object can differ.
    EXPECT_EQ(root.GetVelkConnectionManager(), static_cast<IVelkConnectionManager*>(plain));
    EXPECT_EQ(root.GetConnectionRetryHelper(), nullptr);
    // This also ends the plain manager behind the pointer above, which is why plain is fetched
    // again from the second root.
    mRoot.reset();

    o.retrying = true;
    CMorvaneSystems& retrying = Build(o);
    plain = retrying.GetPlainConnectionManager();
    IVelkConnectionManager* connections = retrying.GetVelkConnectionManager();
    ASSERT_NE(connections, nullptr);
    EXPECT_NE(connections, static_cast<IVelkConnectionManager*>(plain));
    // The static type is the interface in both modes; only the dynamic cast shows which class
    // stands behind it.
    EXPECT_NE(dynamic_cast<CRetryingVelkConnectionManager*>(connections), nullptr);
    // The retry helper is not a separate object but the retrying manager seen through another of
    // its bases.
    EXPECT_EQ(retrying.GetConnectionRetryHelper(),
              static_cast<IConnectionRetryHelper*>(dynamic_cast<CRetryingVelkConnectionManager*>(connections)));
    // Retrying changes only the public manager. Connection state, session and the sign-in source
    // and network are still read from the plain manager, so both modes report them from the same
    // place.
    EXPECT_EQ(retrying.GetConnectionState(), static_cast<IConnectionState*>(plain));
    EXPECT_EQ(retrying.GetSessionProvider(), static_cast<ISessionProvider*>(plain));
    EXPECT_EQ(retrying.GetSignInSourceProvider(), static_cast<ISignInSourceProvider*>(plain));
    EXPECT_EQ(retrying.GetSignInNetworkProvider(), static_cast<ISignInNetworkProvider*>(plain));
    EXPECT_NE(retrying.GetCoreUserIdProvider(), static_cast<ICoreUserIdProvider*>(plain)) << "the account manager";
    EXPECT_EQ(retrying.GetCoreUserIdProvider(), dynamic_cast<ICoreUserIdProvider*>(retrying.GetOstrelAccountManager()));
}

TEST_F(RootTest, EveryOptionBuildsItsServiceAndHandsTheStoreTrackerOn)
{
    CMorvaneSystems& root = Build(SOptions());
    EXPECT_NE(root.GetSocialMessageHelperFactory(), nullptr);
    EXPECT_NE(root.GetAppMessageManager(), nullptr);
    EXPECT_NE(root.GetAppMessageServiceManager(), nullptr);
    EXPECT_NE(root.GetVirtualCurrencyManager(), nullptr);
    EXPECT_NE(root.GetAppProductApi(), nullptr);
    EXPECT_NE(root.GetSocialNetworkConnectTracker(), nullptr);
    EXPECT_NE(root.GetProductManager(), nullptr);
    EXPECT_NE(root.GetAppTimeApi(), nullptr);
    EXPECT_NE(root.GetTimeManager(), nullptr);
    EXPECT_NE(root.GetFriendingManager(), nullptr);
    // Null even with every option on, because Builder does not supply a provider for it.
    EXPECT_EQ(root.GetNetworkStatisticsProvider(), nullptr);
    // Filled in by the maker while Build ran. Asserted first, because the next line reads through
    // the pointer.
    ASSERT_NE(mStoreTracker, nullptr);
    const SStoreTrackerArgs& args = mStoreTracker->mArgs;
    // Compares pointers, not contents: the store tracker must work with the root's own services,
    // so that a change such as a new session key in the RPC data reaches it as well.
    EXPECT_EQ(args.productDefinitions, &mDefinitions);
    EXPECT_EQ(args.coreUserIds, root.GetCoreUserIdProvider());
    EXPECT_EQ(args.installIds, root.GetInstallIdProvider());
    EXPECT_EQ(args.signInSources, root.GetSignInSourceProvider());
    EXPECT_EQ(args.productApi, root.GetAppProductApi());
    EXPECT_EQ(args.appApi, root.GetAppApi());
    EXPECT_EQ(args.rpc, root.GetRpcData());
    EXPECT_EQ(args.time, root.GetTimeProvider());
    // These are the two flags that Builder passes, true and then false. Different values reveal it
    // if they are ever swapped on the way.
    EXPECT_TRUE(args.funnelPerStoreVisit);
    EXPECT_FALSE(args.testTransactions);
}

// Tests the frame as a bare set of functions without a root, so the order can be checked with no
// server, timing or real services.
TEST(MorvaneFrame, StepsRunInOrderAndEventsGoToTheConnectionsThenTheStartUp)
{
    std::vector<std::string> order;
    bool hasTime = false;
    SMorvaneFrame frame;
    // Returns a step that adds its name to the list. The name is captured by value, as record's
    // parameter is gone by the time the step runs, while the list is shared by reference.
    const auto record = [&order](const char* name) { return [&order, name] { order.push_back(name); }; };
    frame.adIdentifiers = record("ad-identifiers");
    frame.startup = record("start-up");
    frame.socialUsers = record("social users");
    frame.messages = record("messages");
    frame.connections = record("connections");
    frame.staticResources = record("static resources");
    frame.products = record("products");
    frame.sendAll = record("send all");
    frame.httpPoll = record("poll");
    frame.publishTracking = record("tracking");
    frame.downloads = record("downloads");
    frame.appDb = record("app database");
    // Reads the local variable through a reference, so setting hasTime later changes the answer
    // without assigning the function again.
    frame.timeHasTime = [&] { return hasTime; };
    frame.time = record("time");
    frame.connectionsLostFocus = record("connections lost focus");
    frame.connectionsGotFocus = record("connections got focus");
    frame.connectionsWillTerminate = record("connections terminate");
    frame.connectionsUrl = [&](const char* url) { order.push_back(std::string("connections ") + url); };
    frame.startupGotFocus = record("start-up got focus");
    frame.startupUrl = [&](const char* url) { order.push_back(std::string("start-up ") + url); };

    frame.Run();
    // The order decides when requests leave. Sending comes after the steps that make requests, so
    // those go out in the same frame. Polling for answers comes after sending, so a request made
    // by an answer waits for the next frame. Tracking comes after polling, so an event tracked by
    // an answer still leaves in this one.
    const std::vector<std::string> steps = {"ad-identifiers", "start-up",   "social users", "messages",
                                            "connections",    "static resources", "products", "send all",
                                            "poll",           "tracking",   "downloads",    "app database"};
    EXPECT_EQ(order, steps) << "no time yet: the time manager is not stepped";
    order.clear();
    hasTime = true;
    frame.Run();
    std::vector<std::string> withTime = steps;
    withTime.push_back("time");
    EXPECT_EQ(order, withTime);

    order.clear();
    frame.AppLostFocus();
    frame.AppGotFocus();
    frame.HandleWillTerminate();
    frame.HandleUrl("app://open");
    // Losing focus and terminating go to the connections alone. Gaining focus and URLs go to the
    // connections first and then to the start-up.
    EXPECT_EQ(order, (std::vector<std::string>{"connections lost focus", "connections got focus",
                                               "start-up got focus", "connections terminate",
                                               "connections app://open", "start-up app://open"}));

    // Services that were not built are skipped.
    order.clear();
    // Steps are skipped one by one: removing the start-up's focus handler still leaves the
    // connections' handler to run, and it is then the last entry in the list.
    frame.startup = nullptr;
    frame.products = nullptr;
    frame.startupGotFocus = nullptr;
    frame.Run();
    frame.AppGotFocus();
    EXPECT_EQ(std::count(order.begin(), order.end(), "start-up"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), "products"), 0);
    EXPECT_EQ(order.back(), "connections got focus");
    // A frame with nothing set runs through as well, including the empty question of whether there
    // is a time.
    SMorvaneFrame().Run();
}

TEST_F(RootTest, EventsReachTheStartUpManagerThroughTheRoot)
{
    SOptions o = InitDataOnly();
    o.velk = true;
    CMorvaneSystems& root = Build(o);
    // The events arrive before the first frame. Their calls are held until Frames steps the root,
    // and only then reach the backend.
    root.AppGotFocus();
    root.HandleUrl("app://open?level=3");
    root.AppLostFocus();
    root.HandleWillTerminate();
    ASSERT_TRUE(Frames([&] { return Delivered("AppApi.trackAppGotFocus") && Delivered("AppApi.trackAppInvoke"); }));
    const std::vector<TestSupport::SRpcCall> invokes = mBackend.Calls("AppApi.trackAppInvoke");
    ASSERT_FALSE(invokes.empty());
    // The JSON text escapes each slash with a backslash, and the C++ literal doubles that
    // backslash, so the URL is searched for in its escaped form.
    EXPECT_NE(invokes[0].paramsJson.find("app:\\/\\/open?level=3"), std::string::npos) << invokes[0].paramsJson;
}

namespace
{
// On its first answer, makes one more call: a server-time call or, with track, a tracked event.
class CChainedTime : public IAppTimeApiGetServerTimeResponseListener
{
public:
    void onGetServerTimeSuccess(int, long long) override { Chain(); }
    void onGetServerTimeFailed(int, const SRpcError&) override { Chain(); }
    void Chain()
    {
        // Only the first answer gets past this line: answered is 0 when compared and 1 afterwards.
        // The answer to the chained call comes back to the same object, so without the counter it
        // would ask again for ever. With no root set, answers are just counted.
        if (answered++ > 0 || root == nullptr)
            return;
        if (track)
            root->GetAppApi()->trackAppGotFocus(*root->GetRpcData(), 6, 0, "install", 1700000000);
        else
            root->GetAppTimeApi()->getServerTime(*root->GetRpcData(), *this);
    }
    CMorvaneSystems* root = nullptr;
    bool track = false;
    int answered = 0;
};
} // namespace

TEST_F(RootTest, RequestsOfAFrameLeaveInItAndThoseOfAnswersInTheNext)
{
    SOptions o = InitDataOnly();
    o.velk = true;
    // Uses the plain manager, so that no retry can add requests to the exact counts below.
    o.retrying = false;
    CMorvaneSystems& root = Build(o);
    const auto waitFor = [this](const std::string& method, size_t count, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // Sleeps without stepping the root. A call that arrives during this wait was therefore
        // already sent by an earlier frame.
        while (CallCount(method) < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return CallCount(method) >= count;
    };
    // The time manager asked for the server time when it was made: one frame sends it.
    root.Update();
    ASSERT_TRUE(waitFor("AppTimeApi.getServerTime", 1, 5000));

    // A call made by an answer waits for the next frame.
    CChainedTime chained;
    chained.root = &root;
    root.GetAppTimeApi()->getServerTime(*root.GetRpcData(), chained);
    ASSERT_TRUE(Frames([&] { return chained.answered > 0; }));
    // The counts are running totals: one call from the time manager, one from the test and a third
    // from the answer. The third must not arrive during 300 ms without a frame.
    EXPECT_FALSE(waitFor("AppTimeApi.getServerTime", 3, 300)) << "the chained call waits for a frame";
    // One frame is enough to send the chained call.
    root.Update();
    EXPECT_TRUE(waitFor("AppTimeApi.getServerTime", 3, 5000));

    // A tracked event made by an answer leaves with the tracker's step of the same frame.
    CChainedTime tracked;
    tracked.root = &root;
    tracked.track = true;
    root.GetAppTimeApi()->getServerTime(*root.GetRpcData(), tracked);
    // Frames stops at the frame in which the answer arrived, and nothing steps the root after
    // that. The tracked event can reach the backend only if that same frame also sent it.
    ASSERT_TRUE(Frames([&] { return tracked.answered > 0; }));
    EXPECT_TRUE(waitFor("AppApi.trackAppGotFocus", 1, 5000)) << "no further frame was needed";
}

TEST_F(RootTest, DestructionFollowsItsOrderWithTheRetryingManagerFirst)
{
    // Kept as a raw pointer outside mRoot, because the test deletes the root itself, while the
    // list and the observer are still in place.
    CMorvaneSystems* root = Builder(SOptions()).Build();
    ASSERT_NE(root, nullptr);
    root->Update();
    std::vector<std::string> order;
    root->SetDestructionObserver([&order](const char* name) { order.push_back(name); });
    delete root;
    // Pins the whole order of destruction, so a service that is added or moved needs its name here
    // at the right place. Users go before what they use: the JSON-RPC sender, for instance, goes
    // before the HTTP client.
    const std::vector<std::string> expected = {
        "retrying connection manager", "ad-identifiers provider", "friending manager", "product manager",
        "AppTimeApi", "AppProductApi", "store tracker", "social-network connect tracker", "virtual currency manager",
        "static resource provider", "social message helper factory", "message manager", "message service manager",
        "social-user manager", "file downloader", "start-up manager", "crash-report sender", "client flavour provider",
        "connection manager", "account manager", "account storage", "AppClientHealthTracking", "AppApi",
        "AppOstrelApi", "connector factory", "device data", "time manager", "time provider", "install-id store",
        "app database", "persistence managers", "SApiInitData", "id generator", "tracking-request handler",
        "tracker", "tracking log", "JSON-RPC sender", "error handler", "HTTP client", "cross-app share manager"};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(mStates.states.empty()) << "no listener heard the destruction";
}

namespace
{
class RootSignInTest : public RootTest
{
protected:
    RootSignInTest()
    {
        // Registers with a factory shared by the whole process, so the destructor must take the
        // entry out again or later tests would find a pointer to a dead object.
        Social::CSocialFactory::Get().Register(SignInNetwork::SignInNetwork_Ostrel, &mOstrel);
        mAccounts.Install(mBackend);
    }
    ~RootSignInTest() override
    {
        // The root has to go here and not in the base destructor: mOstrel and mAccounts are
        // members of this class and are destroyed before the base destructor runs.
        mRoot.reset();
        Social::CSocialFactory::Get().Unregister(&mOstrel);
    }
    bool Connected() { return mRoot->GetConnectionState()->IsConnected(); }

    Ostrel::CSocialConstructor mOstrel;
    TestSupport::CFakeAccountService mAccounts;
};
} // namespace

TEST_F(RootSignInTest, AJsonRpcErrorOfAnAnswerReachesThePlainConnectionManager)
{
    SOptions o = InitDataOnly();
    o.velk = true;
    CMorvaneSystems& root = Build(o);
    root.GetVelkConnectionManager()->Connect(SignInNetwork::SignInNetwork_Ostrel);
    // Signs in completely first, since the loss of a session can only be seen if there was one.
    ASSERT_TRUE(Frames([&] { return Connected(); }));
    ASSERT_NE(root.GetRpcData()->mSessionKey.GetText(), nullptr);

    // An answer with the error object of a session the backend no longer knows.
    mBackend.Handle("AppTimeApi.getServerTime", [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
        return TestSupport::SRpcAnswer::Error(2, "invalid session");
    });
    // Drops the states heard during sign-in, so that any entry found at the end comes from the
    // disconnection.
    mStates.states.clear();
    // Has no root set, so it makes no further call. It only serves as the listener that
    // getServerTime needs.
    CChainedTime ignored;
    root.GetAppTimeApi()->getServerTime(*root.GetRpcData(), ignored);
    ASSERT_TRUE(Frames([&] { return !Connected(); }));
    const char* key = root.GetRpcData()->mSessionKey.GetText();
    EXPECT_TRUE(key == nullptr || key[0] == '\0');
    EXPECT_FALSE(mStates.states.empty()) << "the listener heard the disconnection";
}

TEST_F(RootSignInTest, AFirstStartReportsTrackingCrashAttributionSignsInAndFetchesFriendRequests)
{
    TestSupport::CFakeClientHealthService health;
    // The services are installed before the root is built, so no request of the first frames can
    // meet a backend that does not know its method.
    health.Install(mBackend);
    TestSupport::CFakeFriendRequestService friendRequests;
    friendRequests.Install(mBackend);
    TestSupport::CFakeSocialUserService socialUsers;
    socialUsers.Install(mBackend);
    TestSupport::CFakeMessageService messages;
    messages.Install(mBackend);
    TestSupport::CFakeVirtualCurrencyService currency;
    currency.Install(mBackend);
    TestSupport::CFakeProductService products;
    products.Install(mBackend);
    // The temporary stream closes at the end of this statement, so the report is complete on disk
    // before the root is built.
    std::ofstream(mFolders.CrashReport(), std::ios::binary)
        << "[gameVersion]\n1.2.2\n[osVersion]\n14\n[timestamp]\n1699999999\n[other]\nboom\n[backtrace]\n#0 a\n";

    // The options the backend facade sets: everything, retrying, no network-data provider.
    CMorvaneSystems& root = Build(SOptions());
    IVelkConnectionManager* connections = root.GetVelkConnectionManager();
    auto* friending = dynamic_cast<CFriendingManager*>(root.GetFriendingManager());
    ASSERT_NE(friending, nullptr);
    // Added before Connect, so that the friending manager hears the result of this sign-in, which
    // leads to the fetch of friend requests.
    connections->AddConnectionListener(friending);
    root.GetVelkAppStartupManager()->OnAppStart("", CVector<CAppModuleVersion>());
    connections->Connect(SignInNetwork::SignInNetwork_Ostrel);

    // Waits for all effects together, because they finish in no fixed order. The missing file is
    // the sign that the crash report was sent. The fake's own counter is read under the backend's
    // lock, as it changes while requests are served.
    EXPECT_TRUE(Frames([&] {
        return Connected() && Delivered("AppApi.newAppInstall2") && Delivered("AppApi.trackAppStart10") &&
               Delivered("AppApi.trackAppDeviceInfo2") && mAttributionPings.load() > 0 &&
               !std::filesystem::exists(mFolders.CrashReport()) &&
               mBackend.Locked([&] { return friendRequests.fetches; }) > 0;
    })) << "connected " << Connected() << ", pings " << mAttributionPings.load() << ", report "
        << std::filesystem::exists(mFolders.CrashReport());
    EXPECT_EQ(mBackend.Locked([&] { return health.reports.size(); }), 1u);
    EXPECT_EQ(mBackend.Calls("AppOstrelApi.connect").size(), 1u);
    const std::vector<TestSupport::SRpcCall> fetches =
        mBackend.Calls("AppSocialFriendRequestApi.fetchSocialFriendRequests");
    ASSERT_FALSE(fetches.empty());
    // The query carries a session, which exists only once the sign-in has succeeded.
    EXPECT_NE(fetches[0].query.find("_session="), std::string::npos) << "fetched after the sign-in";
    // A few more frames: the page is not opened again.
    Frames([] { return false; }, 300);
    EXPECT_EQ(mAttributionPings.load(), 1);
    // Must come before the reset: the root owns the friending manager, and the connections would
    // otherwise keep a pointer to it while the root is taken apart.
    connections->RemoveConnectionListener(friending);
    mRoot.reset();

    // The next start: the report left this time cannot be sent and stays; no install, no ping.
    std::ofstream(mFolders.CrashReport(), std::ios::binary) << "[other]\nagain\n";
    // From now on the health service fails. The change is made under the lock, as the services may
    // be answering requests at the same time.
    mBackend.Locked([&] { return health.failing = true; });
    // The new root works over the same folders as the first, so it finds the state that one saved
    // and can tell that this is not a first install.
    CMorvaneSystems& again = Build(SOptions());
    again.GetVelkAppStartupManager()->OnAppStart("", CVector<CAppModuleVersion>());
    // The calls of both starts add up: one crash report and one app start from the first, and one
    // more of each from this one.
    EXPECT_TRUE(Frames([&] {
        return mBackend.Calls("AppClientHealthTracking.trackCrashReport").size() >= 2 &&
               mBackend.Calls("AppApi.trackAppStart10").size() >= 2;
    }));
    Frames([] { return false; }, 300);
    // A report is removed only after it was sent successfully, so after a failure the file is
    // still there for a later start.
    EXPECT_TRUE(std::filesystem::exists(mFolders.CrashReport()));
    // Still the single install and the single ping of the first start, even after 300 ms of
    // further frames.
    EXPECT_EQ(mBackend.Calls("AppApi.newAppInstall2").size(), 1u);
    EXPECT_EQ(mAttributionPings.load(), 1);
}
