/*
 * Tests the services for cross promotions, network statistics and custom tracks, A/B groups and
 * the player's ids, mostly against a fake backend whose replies each fixture sets up. The
 * promotion fixture hands its offers to the fake, builds the manager and then the service on top
 * of it, and pumps until the offers and their images have arrived. Connection changes are fed in
 * through a listener proxy, and time moves only where a test sets the fixture's clock. Reports are
 * read back from the calls the backend received, after Drain has let them through, and the fakes'
 * own counters are read under the backend's lock.
 */
#include "BackendTestUtil.h"
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Service/AbTestService.h"
#include "BrantisBackend/Service/NetworkGrowthService.h"
#include "BrantisBackend/Service/StartupService.h"
#include "BrantisBackend/Service/TrackingService.h"
#include "BrantisBackend/XmlConfigProvider.h"
#include "RecordingTracking.h"
#include "core/CReachability.h"
#include "core/IFileSystem.h"
#include "morvane/AppApi.h"
#include "morvane/CFileDownloader.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CVelkAppDb.h"
#include "platform/CHostUrlOpener.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakePromotionServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace BrantisBackend;
using Service::INetworkGrowthService;
using Velk = Morvane::IVelkConnectionManager::IVelkConnectionListener;

// The scheme carries its colon here, while SetInstalledSchemes is given plain "otherapp"; the two
// must still match for an offer with targetAppId 100 to count as installed. The number of entries
// is passed by hand where mAppDb is built, so a second app needs that 1 changed too.
const Morvane::SVelkAppInfo kApps[] = {{100, "otherapp:", "com.example.other"}};
// The eight-byte PNG signature followed by filler text: the body starts like a PNG but holds no
// image that could be decoded.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "image";

// The getters hand out pointers into mPath, so it has to be set before the manager is built and
// left alone afterwards; a new value could leave an earlier pointer dangling.
class CFolders : public IFileSystem
{
public:
    const char* GetHomeDirectory() override { return mPath.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mPath.c_str(); }
    const char* GetCacheDirectory() override { return mPath.c_str(); }
    std::string mPath;
};

class CLocale : public IDeviceLocale
{
public:
    const char* GetLanguage() override { return "en"; }
    const char* GetCountryCode() override { return "GB"; }
};

// Reports the request as done from the start, so nothing has to wait for the identifiers, which
// stay at their defaults.
class CAdIdentifiers : public AdIdentifiers::IAdIdentifiersProvider
{
public:
    void RequestAdIdentifiers() override {}
    void Update() override {}
    int GetAdRequestState() const override { return REQUEST_STATE_DONE; }
    const AdIdentifiers::SAdIdentifiers& GetAdIdentifiers() const override { return mIds; }
    AdIdentifiers::SAdIdentifiers mIds;
};

// Keeps each URL instead of opening it, so a test can check how many launches there were as well
// as where they went.
class CLauncher : public CrossPromo::IUrlLauncher
{
public:
    void OpenUrl(const char* url) override { urls.emplace_back(url); }
    std::vector<std::string> urls;
};

// Member order matters: the downloader and the app database are built from members declared above
// them, and the manager and the service, which use nearly all of them, come last and are destroyed
// first.
class NetworkGrowthTest : public BackendTest::CTrackingTest
{
protected:
    NetworkGrowthTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        mPromotions.Install(mBackend);
        mFolders.mPath = mFolder.Path() + "cache/";
        std::filesystem::create_directories(mFolders.mPath);
        Network::CReachability::GetNetworkType();
        Network::CReachability::ApplyFlags(2); // Wi-Fi
        // Both images of each offer point at this one route, so a single reply serves all the
        // image downloads.
        mServer.Route("/img/offer.png",
                      [](const TestSupport::SRecordedRequest&)
                      {
                          TestSupport::SReply reply;
                          reply.contentType = "image/png";
                          reply.body = kPng;
                          return reply;
                      });
    }
    ~NetworkGrowthTest() override
    {
        // The service was given a reference to the manager, so it has to go first.
        mService.reset();
        mManager.reset();
        // The installed schemes are static state that outlives the fixture; left set, they would
        // make app 100 look installed to the next test.
        CHostUrlOpener::SetInstalledSchemes({});
    }

    // One offer per (placement, mode), each with both images.
    std::string Offers(const std::vector<std::pair<std::string, std::string>>& offers) const
    {
        std::string out = "{\"crossPromotions\":[";
        // Serves as the comma test and as the offer's id: it is 0 before the first offer, which
        // gets no comma and id 1, and 1 before the second, which gets a comma and id 2.
        int id = 0;
        for (const auto& [placement, mode] : offers)
        {
            out += std::string(id > 0 ? "," : "");
            ++id;
            out += "{\"id\":" + std::to_string(id) + ",\"placementName\":\"" + placement + "\",\"mode\":\"" +
                   mode +
                   "\",\"campaignType\":\"RETENTION\",\"targetAppId\":100,\"weight\":1,\"startTime\":0,"
                   "\"endTime\":2000000000,\"backgroundImage\":\"" +
                   mServer.Url("/img/offer.png") + "\",\"dogearImage\":\"" + mServer.Url("/img/offer.png") +
                   "\",\"downloadableIn3g\":true,\"trackingUrl\":\"https://redirect.invalid/"
                   "r\",\"trackingTag\":\"t\"}";
        }
        return out + "]}";
    }
    // Builds the manager and the service; the service's first request is answered with offers and
    // the images are downloaded before this returns.
    INetworkGrowthService& Make(const std::string& offers)
    {
        // Has to come before the service is built, since building it leads to the first request,
        // which these offers answer.
        mBackend.Locked([&] { mPromotions.crossPromotionsJson = offers; });
        mManager = std::make_unique<CrossPromo::CCrossPromoManager>(
            &mDownloader, mSender, &mFolders, &mDevice, &mLocale, mTracker.get(), &mIds, 31, "install-1",
            &mApi, mRpc, "img.invalid", EPlatform_Ios, 42, 2, &mAppDb, &mAds, &mClock, &mLauncher);
        mService = std::make_unique<Service::NetworkGrowthService>(mProviders, mProviders, *mManager, mAppDb,
                                                                   mVelk, EPlatform_Ios, 640, 1136, "1.2.3",
                                                                   mConfiguration, &mClock);
        // Ends once no response is pending and each entry has both image paths. An empty entry
        // list counts as not ready, so the offers must yield at least one entry or the wait fails.
        // EXPECT is used because googletest's ASSERT macros cannot leave a function that returns a
        // value.
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                mManager->Update();
                mDownloader.Update();
                if (mManager->IsResponsePending() || mManager->GetEntries().GetSize() == 0)
                    return false;
                for (const CrossPromo::CCrossPromoEntry* entry : mManager->GetEntries())
                    if (entry->mBackgroundImagePath.GetSize() == 0 || entry->mDogearImagePath.GetSize() == 0)
                        return false;
                return true;
            }))
            << "the offers and their images";
        return *mService;
    }
    // Sets just the placement, which is the question put to GetCrossPromotion; that call fills in
    // the rest. With the offers used here 1 is main_menu, 2 is back_to_map and 3 is end_of_levels,
    // while 0 has no offer.
    static Model::CrossPromotion At(int placement)
    {
        Model::CrossPromotion promotion;
        promotion.mPlacement = static_cast<Model::ECrossPromotionPlacement>(placement);
        return promotion;
    }
    size_t Requests() const
    {
        return mBackend.Locked([&] { return mPromotions.promotionRequests.size(); });
    }
    // The reason of every "seen" report sent, in order.
    std::vector<std::string> SeenReasons()
    {
        Drain();
        std::vector<std::string> out;
        // The reason is found by its content, not its position: a parameter counts if it contains
        // "Mode was" or is the encoded empty string, two quote characters. A second empty
        // parameter in the same call would therefore add an entry of its own.
        for (const auto& [method, params] : DeliveredCalls())
            if (method == "AppApi.trackUserSawCallToAction")
                for (const std::string& p : params)
                    if (p.find("Mode was") != std::string::npos || p == "\"\"")
                        out.push_back(p);
        return out;
    }

    TestSupport::CFakePromotionService mPromotions;
    CFolders mFolders;
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    Morvane::CFileDownloader mDownloader{(mFolder.Path() + "downloads/").c_str(), *mClient, mPersistence,
                                         nullptr, &mClock};
    Morvane::AppApi mApi{mInit};
    ClientServicesTest::CProviders mProviders;
    ClientServicesTest::CDevice mDevice;
    CLocale mLocale;
    CLauncher mLauncher;
    CAdIdentifiers mAds;
    Morvane::CVelkAppDb mAppDb{mRpc,        mInit, &mPersistence, EPlatform_Ios, &mProviders, &mClock, &mUser,
                               &mProviders, {kApps, 1}};
    XmlConfigProvider mConfiguration{nullptr, nullptr};
    // The tests call this proxy directly, in place of the connection manager, to tell the service
    // about connection changes.
    ListenerProxy::VelkConnectionListenerProxy mVelk;
    // Both are null until Make has run.
    std::unique_ptr<CrossPromo::CCrossPromoManager> mManager;
    std::unique_ptr<Service::NetworkGrowthService> mService;
};

TEST_F(NetworkGrowthTest, OneOfferIsHeldAtATimeAndReleasedOnce)
{
    INetworkGrowthService& service = Make(Offers({{"main_menu", "takeover"}, {"back_to_map", "dogear"}}));
    Model::CrossPromotion takeover = At(1);
    ASSERT_TRUE(service.GetCrossPromotion(takeover));
    // The offer's words arrive as numbers: mode "takeover" is 1 and campaign type "RETENTION" is
    // 2. Further down, mode "dogear" is 2.
    EXPECT_EQ(takeover.mMode, 1);
    EXPECT_EQ(takeover.mCampaignKind, 2);
    EXPECT_FALSE(takeover.mBackgroundImagePath.GetSize() == 0);
    EXPECT_STREQ(takeover.mTrackingUrl.mText, "https://redirect.invalid/r");
    EXPECT_FALSE(service.IsPromotionApplicationInstalled(takeover));
    CHostUrlOpener::SetInstalledSchemes({"otherapp"});
    EXPECT_TRUE(service.IsPromotionApplicationInstalled(takeover)) << "the offer's target, app 100";
    EXPECT_FALSE(service.IsPromotionApplicationInstalled(At(0))) << "no offer there";
    CHostUrlOpener::SetInstalledSchemes({});
    Model::CrossPromotion dogear = At(2);
    // This placement does have an offer; the same call succeeds below once the first offer is
    // released, so it is the held offer that stands in the way.
    EXPECT_FALSE(service.GetCrossPromotion(dogear)) << "one offer at a time";

    EXPECT_TRUE(service.NotifyCrossPromotionEvent(takeover, INetworkGrowthService::CrossPromotionShown));
    // Differs from the held offer in its tracking URL alone, which is enough for the event to be
    // refused.
    Model::CrossPromotion elsewhere = takeover;
    elsewhere.mTrackingUrl = "itms-apps://store.invalid/app";
    EXPECT_FALSE(
        service.NotifyCrossPromotionEvent(elsewhere, INetworkGrowthService::CrossPromotionGoToStore));
    EXPECT_TRUE(service.NotifyCrossPromotionEvent(takeover, INetworkGrowthService::CrossPromotionGoToStore));
    EXPECT_FALSE(service.NotifyCrossPromotionEvent(
        takeover, static_cast<INetworkGrowthService::ECrossPromotionEvent>(5)));
    // One launch in all: the shown event and the two refused ones opened nothing. The comparison
    // is for a prefix, so text added after the offer's URL is allowed.
    ASSERT_EQ(mLauncher.urls.size(), 1u);
    EXPECT_EQ(mLauncher.urls[0].rfind("https://redirect.invalid/r", 0), 0u);

    EXPECT_TRUE(service.ReleaseCrossPromotion());
    EXPECT_FALSE(service.ReleaseCrossPromotion());
    // The caller's copy is still filled in, but without a held offer the event is refused and, as
    // the last check shows, not reported either.
    EXPECT_FALSE(service.NotifyCrossPromotionEvent(takeover, INetworkGrowthService::CrossPromotionShown));
    ASSERT_TRUE(service.GetCrossPromotion(dogear));
    EXPECT_EQ(dogear.mMode, 2);
    // The single entry belongs to the takeover's shown event. Getting the dogear offer without
    // sending that event for it adds no report.
    EXPECT_EQ(SeenReasons(), std::vector<std::string>{"\"\""});
}

TEST_F(NetworkGrowthTest, PlacementThreeCountsAsNoneAndAMessageOfferIsReportedAsNotShown)
{
    INetworkGrowthService& service =
        Make(Offers({{"end_of_levels", "takeover"}, {"back_to_map", "message"}}));
    Model::CrossPromotion endOfLevels = At(3);
    // There is an offer for end_of_levels, yet it is neither handed out nor reported; the one
    // report below is the message offer's.
    EXPECT_FALSE(service.GetCrossPromotion(endOfLevels));
    Model::CrossPromotion message = At(2);
    // The mode is looked at only after the offer is found: it is refused, reported with the
    // reason, and not kept as the held offer.
    EXPECT_FALSE(service.GetCrossPromotion(message));
    EXPECT_FALSE(mService->IsOfferHeld());
    EXPECT_EQ(SeenReasons(), std::vector<std::string>{"\"Mode was not takeover or dogear\""});
}

TEST_F(NetworkGrowthTest, OffersAreRequestedAtStartAtEachConnectionOnFocusAndOnceTheIntervalHasPassed)
{
    INetworkGrowthService& service = Make(Offers({{"main_menu", "takeover"}}));
    EXPECT_EQ(Requests(), 1u);
    // Waits for an exact count, so the steps below depend on each other: one surplus request would
    // also spoil the final count of 5.
    const auto requested = [&](size_t count) { return PumpUntil([&] { return Requests() == count; }); };
    // Merely connecting asks for nothing; the second request belongs to the connected state that
    // follows.
    mVelk.OnConnectionStateChange(Velk::ConnectingOstrel);
    mVelk.OnConnectionStateChange(Velk::ConnectedOstrel);
    ASSERT_TRUE(requested(2));
    mVelk.OnConnectionStateChange(Velk::ConnectedSocialNetwork);
    ASSERT_TRUE(requested(3));
    mService->ProcessAppGotFocus();
    ASSERT_TRUE(requested(4));
    const long long last = mService->GetLastRequestTime();

    Model::CrossPromotion none = At(0);
    // The interval has to be exceeded, not just reached: after exactly 3600 seconds no request
    // goes out, after 3601 one does. Asking for an offer is what triggers the check, even at a
    // placement that has none.
    mClock.mSecs = last + 3600;
    EXPECT_FALSE(service.GetCrossPromotion(none));
    mClock.mSecs = last + 3601;
    EXPECT_FALSE(service.GetCrossPromotion(none));
    ASSERT_TRUE(requested(5));
    // Pumping on before the second look gives a surplus request the chance to show up.
    PumpRequests(mServer.Requests().size());
    EXPECT_EQ(Requests(), 5u);
    EXPECT_EQ(mService->GetLastRequestTime(), last + 3601);
}

// The tests change type between requests; the statistics go out under the name "wifi" for 3 and
// "wwan" for 4.
class CNetworkType : public Service::TrackingService::INetworkTypeSource
{
public:
    int GetNetworkType() const override { return type; }
    int type = 3;
};

using TrackingServiceTest = BackendTest::CTrackingTest;

TEST_F(TrackingServiceTest, RequestsCountPerNetworkInTheirLatencyBucketAndSendStatsClearsThem)
{
    TestSupport::AddTrackingServices(mBackend);
    ClientServicesTest::CProviders ids;
    Morvane::AppApi api(mInit);
    CNetworkType network;
    // Built without a sender, so that the records handed over below are the only ones counted.
    auto service =
        std::make_unique<Service::TrackingService>(ids, ids, ids, nullptr, &mRpc, &api, &mClock, &network);
    using Data = JsonRpc::IRpcStatisticsListener::SJsonRpcStatisticsData;
    struct SCase
    {
        long long ms;
        int result;
        int retries;
    };
    // The latencies sit on the bucket edges: 499 is the last below 500, and 500 opens the next
    // bucket. The two 700 ms records with results 1 and 2 count as failed and timed out but enter
    // no bucket, so 10 requests fill the buckets with 8. The retries add up to 1 + 2 + 3 = 6.
    for (const SCase c :
         {SCase{499, 0, 0}, SCase{500, 0, 1}, SCase{999, 0, 0}, SCase{1000, 0, 0}, SCase{2999, 0, 0},
          SCase{3000, 0, 0}, SCase{5000, 0, 0}, SCase{10000, 0, 2}, SCase{700, 1, 0}, SCase{700, 2, 3}})
    {
        Data data;
        data.mLatencyMs = c.ms;
        data.mResult = c.result;
        data.mRetryCount = c.retries;
        service->OnRequestComplete(data);
    }
    // The network is asked for at each completion, so this record goes to "wwan". Left at its
    // defaults it counts as a success below 500 ms.
    network.type = 4;
    Data cellular;
    service->OnRequestComplete(cellular);

    service->SendStats();
    Drain();
    std::vector<std::string> sent;
    for (const auto& [method, params] : DeliveredCalls())
    {
        if (method != "AppApi.trackNetworkStats")
            continue;
        // Guards the indexing below: parameter 4 is the network's name and 7 to 17 are the eleven
        // counts, which are joined into one line per network.
        ASSERT_EQ(params.size(), 18u);
        std::string line = params[4];
        for (size_t i = 7; i < params.size(); ++i)
            line += " " + params[i];
        sent.push_back(line);
    }
    // requests, failed, timed out, retries, <500, 500-999, 1000-1999, 2000-2999, 3000-4999, 5000-9999, 10000+
    EXPECT_EQ(sent, (std::vector<std::string>{"\"wifi\" 10 1 1 6 1 2 1 1 1 1 1",
                                              "\"wwan\" 1 0 0 0 1 0 0 0 0 0 0"}));
    for (const int type : {3, 4})
    {
        // The entries are still there after sending; their counts have gone back to zero.
        const auto* stats = service->GetStatistics(type);
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->mRequests + stats->mFailedRequests + stats->mTimedOutRequests + stats->mRetries +
                      stats->mBelow500 + stats->m500To999 + stats->m10000AndMore,
                  0);
    }
    // Names exist for some numbers only: 0 and 7, the one after "offline", both give "unknown".
    EXPECT_STREQ(Service::TrackingService::GetNetworkTypeName(0), "unknown");
    EXPECT_STREQ(Service::TrackingService::GetNetworkTypeName(6), "offline");
    EXPECT_STREQ(Service::TrackingService::GetNetworkTypeName(7), "unknown");

    // Registered with the sender, it counts the sender's own requests; gone, it is no listener any more.
    service =
        std::make_unique<Service::TrackingService>(ids, ids, ids, mSender, &mRpc, &api, &mClock, &network);
    service->SendCustomTrack("m", "funnel", "step");
    service->SendGuiInteraction(static_cast<Morvane::EGui>(4), static_cast<Morvane::EGuiElement>(9));
    Drain();
    // The network type is still 4, so the sender's requests are counted there. The check is for at
    // least one, since the two tracks need not take a request each.
    ASSERT_NE(service->GetStatistics(4), nullptr);
    EXPECT_GE(service->GetStatistics(4)->mRequests, 1);
    service.reset();
    // Sends once more with the service gone; a registration left behind would call into the
    // destroyed object here.
    mTracker->PublishTracking();
    PumpRequests(mServer.Requests().size());
    bool custom = false, gui = false;
    // Text parameters arrive with their JSON quotes, and the enum values as bare numbers.
    for (const auto& [method, params] : DeliveredCalls())
    {
        custom = custom ||
                 (method == "AppApi.trackCustomMessage2" && params[4] == "\"m\"" && params[6] == "\"step\"");
        gui = gui || (method == "AppApi.trackGuiInteraction2" && params[4] == "4" && params[5] == "9");
    }
    EXPECT_TRUE(custom);
    EXPECT_TRUE(gui);
}

// Answers the A/B sync with the player's groups.
class AbTestServiceTest : public BackendTest::CBackendTest
{
protected:
    AbTestServiceTest()
    {
        // The caseNum is what the service later gives back as the group: 1 for level_qxm_1744 and
        // 2 for lives_refill_qxm_2041.
        mBackend.Handle("AppAbTestApi.getAppUserAbCases",
                        [this](const TestSupport::SRpcCall&, const Json::CJsonNode&)
                        {
                            ++mSyncs;
                            return TestSupport::SRpcAnswer::Result(
                                R"({"cases":[{"version":3,"caseNum":1},{"version":2,"caseNum":2}]})");
                        });
        mInit.mTracker = &mTracking;
        mUser.mId = 42;
    }

    class CHome : public IFileSystem
    {
    public:
        explicit CHome(std::string path) : mPath(std::move(path)) {}
        const char* GetHomeDirectory() override { return mPath.c_str(); }
        const char* GetNonSyncedHomeDirectory() override { return mPath.c_str(); }
        const char* GetCacheDirectory() override { return mPath.c_str(); }
        std::string mPath;
    };
    // Always connected, so the connection state never holds a sync back.
    struct CConnection : Morvane::IConnectionState
    {
        bool IsConnected() const override { return true; }
    };

    TestSupport::CFakeBackend mBackend{mServer};
    int mSyncs = 0;
    ClientServicesTest::CRecordingTracker mTracking;
    ClientServicesTest::CProviders mProviders;
    CHome mHome{mFolder.Path()};
    CConnection mConnection;
    ListenerProxy::AbTestManagerListenerProxy mAbProxy;
    ListenerProxy::VelkConnectionListenerProxy mVelk;
};

TEST_F(AbTestServiceTest, ASyncRunsOnAConnectionThroughTheSocialNetworkAndOnlyTheGroupReportedCounts)
{
    CVector<CString> names;
    names.PushBack(CString("level_qxm_1744"));
    names.PushBack(CString("lives_refill_qxm_2041"));
    std::unique_ptr<Morvane::IAbTestManager> manager(Morvane::CAbTestManagerFactory::CreateAbTestManager(
        names, mHome, mInit, mUser, mProviders, mProviders, mConnection, mClock, mRpc));
    manager->AddListener(&mAbProxy);
    Service::AbTestService service(manager.get(), mAbProxy, mVelk);
    // Long enough that no sync falls due by time during the test; whatever follows the first one
    // is caused by a connection change.
    service.SetSyncInterval(100000);
    service.Update(); // the first sync, at once
    ASSERT_TRUE(PumpUntil([&] { return service.IsAbTestsSyncComplete(); }));
    EXPECT_EQ(mBackend.Locked([&] { return mSyncs; }), 1);
    EXPECT_TRUE(service.IsUserInAbCaseGroup("level_qxm_1744", 1));
    EXPECT_FALSE(service.IsUserInAbCaseGroup("level_qxm_1744", 2));
    EXPECT_EQ(service.GetUserAbCaseGroup("lives_refill_qxm_2041"), 2);
    EXPECT_FALSE(service.IsUserInAbCaseGroup("lives_refill_qxm_2041", 1));

    // Within the interval only a connection through the social network asks again.
    for (const auto state : {Velk::ConnectedOstrel, Velk::SocialSessionOpened})
    {
        // The state change and the Update after it belong together: the test gives the service
        // both before it expects, or rules out, a sync.
        mVelk.OnConnectionStateChange(state);
        service.Update();
    }
    PumpRequests(mServer.Requests().size());
    EXPECT_EQ(mBackend.Locked([&] { return mSyncs; }), 1);
    mVelk.OnConnectionStateChange(Velk::ConnectedSocialNetwork);
    service.Update();
    ASSERT_TRUE(PumpUntil([&] { return mBackend.Locked([&] { return mSyncs; }) == 2; }));
    manager->RemoveListener(&mAbProxy);

    Service::AbTestService without(nullptr, mAbProxy, mVelk);
    without.Update();
    // Without a manager the group reads as 0, yet the player is not in group 0 either.
    EXPECT_FALSE(without.IsUserInAbCaseGroup("level_qxm_1744", 0));
    EXPECT_EQ(without.GetUserAbCaseGroup("level_qxm_1744"), 0);
    EXPECT_FALSE(without.IsAbTestsSyncComplete());
}

TEST(StartupServiceTest, TheIdsAreTheProvidersCurrentOnes)
{
    ClientServicesTest::CProviders ids;
    BackendTest::CUser user;
    user.mId = 5;
    Service::StartupService service(user, ids, ids);
    // Changed after the service was built, so values copied in its constructor would show up as 5
    // and the old install id.
    user.mId = 6;
    ids.installId = "inst-2";
    EXPECT_EQ(service.GetCoreUserId(), 6);
    EXPECT_STREQ(service.GetInstallId(), "inst-2");
    EXPECT_EQ(service.GetSignInSourceId(), static_cast<Morvane::SignInSource>(2));
}
} // namespace
