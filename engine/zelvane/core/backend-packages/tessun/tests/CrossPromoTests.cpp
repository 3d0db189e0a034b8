/*
 * Tests the cross-promotion manager with a fake promotion service, a local image server, a
 * settable clock and a launcher that records links instead of opening them. An answer is saved as
 * JSON, turned into entries by Update, and its images are then downloaded; an offer can be chosen
 * once the images it needs have arrived in the right format. Choosing is not a plain query: it
 * counts a view, writes the counter file and draws random numbers, so the order of the calls
 * matters. The files stay in the fixture's cache folder when a manager is replaced, which lets a
 * second Make play a restart. Network flags, installed schemes and the opener program are set
 * through static functions, so the fixture puts them back.
 */
#include "BackendTestUtil.h"

#include "core/CLogCapture.h"
#include "core/CRand.h"
#include "core/CReachability.h"
#include "core/IDevice.h"
#include "core/IFileSystem.h"
#include "morvane/AppApi.h"
#include "morvane/CFileDownloader.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CVelkAppDb.h"
#include "platform/CHostUrlOpener.h"
#include "tessun/crosspromo/CrossPromoManager.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakePromotionServices.h"

#include <gtest/gtest.h>

#include <climits>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using CrossPromo::CCrossPromoEntry;
using CrossPromo::CCrossPromoManager;
using CrossPromo::CCrossPromoPlacement;
using TestSupport::SRecordedRequest;
using TestSupport::SReply;

namespace
{
const EPlatform kIos = static_cast<EPlatform>(0);
const EPlatform kAndroid = static_cast<EPlatform>(1);
const EPlatform kOsx = static_cast<EPlatform>(2);
constexpr unsigned int kWifi = 2;            // reachable
constexpr unsigned int kCellular = 2 | 0x40000; // reachable over the mobile network
constexpr unsigned int kOffline = 0;
constexpr auto kMainMenu = CCrossPromoEntry::EPlacement_MainMenu;
constexpr auto kBackToMap = CCrossPromoEntry::EPlacement_BackToMap;

// Only the eight signature bytes are real PNG. The rest is filler, so these images pass a check of
// the signature but could not be decoded.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "image";
// Sixteen bytes, the size of a PKM header, with nothing but the magic and version filled in. The
// zeros are appended by count because a literal would end at the first one.
const std::string kPkm = std::string("PKM 10") + std::string(10, '\0');

// The three directories are one and the same, so whatever the manager stores is found below
// mCache. The returned pointers hold only until mCache is assigned again.
class CFileSystem : public IFileSystem
{
public:
    const char* GetHomeDirectory() override { return mCache.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mCache.c_str(); }
    const char* GetCacheDirectory() override { return mCache.c_str(); }
    std::string mCache;
};

class CDevice : public IDevice
{
public:
    const char* GetDeviceId() override { return nullptr; }
    const char* GetOSVersion() override { return "9.1"; }
    const char* GetManufacturer() override { return "maker"; }
    const char* GetModel() override { return "Model-X"; }
    const char* GetInstallerPackageName() override { return "com.installer"; }
    const char* GetAdditionalDeviceProperty(const char*) override { return nullptr; }
    bool GetMacAddress(unsigned char (&)[6]) override { return false; }
    const char* GetMacAddressAsString() override { return ""; }
    int GetDpi() override { return 160; }
    const char* GetCpuInfo() override { return ""; }
    bool IsTablet() override { return true; }
    const char* GetNetworkOperator() override { return ""; }
    unsigned long long GetPhysicalSystemMemory() override { return 1; }
    unsigned long long GetMemoryConsumed() override { return 0; }
};

class CLocale : public IDeviceLocale
{
public:
    const char* GetLanguage() override { return "de"; }
    const char* GetCountryCode() override { return nullptr; }
};

class CAdIdentifiers : public AdIdentifiers::IAdIdentifiersProvider
{
public:
    void RequestAdIdentifiers() override { ++mRequests; }
    void Update() override {}
    int GetAdRequestState() const override { return mState; }
    const AdIdentifiers::SAdIdentifiers& GetAdIdentifiers() const override { return mIds; }
    // Finished by default, so an Update loads a saved answer at once; a test that needs the
    // waiting state sets it before Make.
    int mState = REQUEST_STATE_DONE;
    int mRequests = 0;
    AdIdentifiers::SAdIdentifiers mIds;
};

class CRecordingLauncher : public CrossPromo::IUrlLauncher
{
public:
    // Building a std::string from a null pointer is undefined, so a null link is recorded as a
    // visible text instead.
    void OpenUrl(const char* url) override { mUrls.emplace_back(url != nullptr ? url : "(null)"); }
    std::vector<std::string> mUrls;
};

// One object serves both interfaces that the app database asks for.
class CIdentity : public Morvane::ISignInSourceProvider, public Morvane::IInstallIdProvider
{
public:
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(7); }
    const char* GetInstallId() const override { return "install-1"; }
};

// App 100 is the one a test can mark as installed, through its URL scheme. The default offer
// target, 200, is not listed here.
const Morvane::SVelkAppInfo kApps[] = {{100, "otherapp:", "com.example.other"}};

// One offer of an answer, as the backend sends it.
struct SOffer
{
    int id = 1;
    std::string placement = "main_menu";
    std::string mode = "takeover";
    std::string campaign = "CROSS";
    int target = 200;
    int weight = 1;
    // With a period of 0 the offer has no cap of its own, so by default it can be chosen again and
    // again.
    int frequency = 0;
    long long period = 0;
    std::string background = "bg.png"; // image names below /img/, "" for none
    std::string dogear = "de.png";
    bool mobile = true;
    std::string trackingUrl = "https://redirect.invalid/r?o=1";
    std::string tag = "tag";
};

// A file that cannot be opened gives an empty string rather than a failure, which lets a test poll
// for a file that another process has yet to write.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

void Write(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file when
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lowest byte first: 11 becomes 0B 00 00 00. The cast to unsigned makes the shift well defined for
// negative values, so -1 becomes four FF bytes.
std::string Le32(int value)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((static_cast<unsigned int>(value) >> (8 * i)) & 0xFF));
    return out;
}

std::string Le64(long long value)
{
    // The low half comes first, so the eight bytes are little-endian as a whole: 1 gives 01
    // followed by seven zero bytes.
    return Le32(static_cast<int>(value & 0xFFFFFFFF)) + Le32(static_cast<int>(value >> 32));
}

// The second draw after seed: the first goes to the showing's session id.
int SecondDraw(unsigned int seed)
{
    // Leaves the generator two draws further on, so a caller has to seed again before the manager
    // is to repeat the same draws.
    CRand::Seed(seed);
    CRand::Rand();
    return CRand::Rand();
}

// Wires one manager to the fakes. A test serves its images, calls Make, then Load, and asks for
// offers with Chosen; calling Make again drops what was in memory and keeps the files.
class CrossPromoTest : public BackendTest::CTrackingTest
{
protected:
    CrossPromoTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        mService.Install(mBackend);
        // The slash at the end is needed, because file names are appended directly, as in mCache +
        // "freqs.txt".
        mFileSystem.mCache = mFolder.Path() + "cache/";
        std::filesystem::create_directories(mFileSystem.mCache);
        Network::CReachability::GetNetworkType();
        Network::CReachability::ApplyFlags(kWifi);
    }
    ~CrossPromoTest() override
    {
        // The manager goes first, while the fakes it points to still exist and before the shared
        // settings change under it.
        mManager.reset();
        CHostUrlOpener::SetInstalledSchemes({});
        CHostUrlOpener::SetOpenerProgram(nullptr);
        Network::CReachability::ApplyFlags(kWifi);
    }

    CCrossPromoManager& Make(EPlatform platform = kIos)
    {
        // Destroys the old manager before the new one is built; a plain assignment would have both
        // alive at once over the same files. References returned by an earlier Make are dangling
        // from here on.
        mManager.reset();
        // The numbers 31, 42 and 7 come back in the request and in the tracking calls as source
        // app, core user and sign-in source.
        mManager = std::make_unique<CCrossPromoManager>(
            &mDownloader, mSender, &mFileSystem, &mDevice, &mLocale, mTracker.get(), &mIds, 31, "install-1",
            &mTrackingApi, mRpc, "img.invalid", platform, 42, 7, &mAppDb, &mAds, &mClock, &mLauncher);
        return *mManager;
    }
    std::string ImageUrl(const std::string& name) const { return mServer.Url("/img/" + name); }
    void Serve(const std::string& name, const std::string& bytes, int status = 200)
    {
        // The handler runs after this function has returned, so it captures copies of the bytes
        // and the status and not references.
        mServer.Route("/img/" + name, [bytes, status](const SRecordedRequest&) {
            SReply reply;
            reply.status = status;
            reply.contentType = "application/octet-stream";
            reply.body = bytes;
            return reply;
        });
    }
    // Counts requests by path whatever their outcome, so a 404 counts as well.
    size_t ImageRequests(const std::string& name) const
    {
        size_t count = 0;
        for (const SRecordedRequest& request : mServer.Requests())
            count += request.path == "/img/" + name ? 1 : 0;
        return count;
    }
    // The four numbers cap takeovers and dog-ears across all offers, apart from each offer's own
    // frequency and period; zeros mean no such cap. Texts go in unescaped, so an offer must not
    // hold quotes or backslashes.
    std::string Answer(const std::vector<SOffer>& offers, int takeoverFrequency = 0, int takeoverPeriod = 0,
                       int dogearFrequency = 0, int dogearPeriod = 0) const
    {
        std::string out = "{\"dogEarFrequency\":" + std::to_string(dogearFrequency) +
                          ",\"dogEarPeriodInSeconds\":" + std::to_string(dogearPeriod) +
                          ",\"takeOverFrequency\":" + std::to_string(takeoverFrequency) +
                          ",\"takeOverPeriodInSeconds\":" + std::to_string(takeoverPeriod) + ",\"crossPromotions\":[";
        for (size_t i = 0; i < offers.size(); ++i)
        {
            const SOffer& o = offers[i];
            out += (i > 0 ? "," : "") + std::string("{\"id\":") + std::to_string(o.id) + ",\"placementName\":\"" +
                   o.placement + "\",\"mode\":\"" + o.mode + "\",\"campaignType\":\"" + o.campaign +
                   "\",\"targetAppId\":" + std::to_string(o.target) + ",\"weight\":" + std::to_string(o.weight) +
                   ",\"frequency\":" + std::to_string(o.frequency) + ",\"period\":" + std::to_string(o.period) +
                   ",\"startTime\":0,\"endTime\":2000000000,\"backgroundImage\":\"" +
                   (o.background.empty() ? "" : ImageUrl(o.background)) + "\",\"dogearImage\":\"" +
                   (o.dogear.empty() ? "" : ImageUrl(o.dogear)) + "\",\"downloadableIn3g\":" +
                   (o.mobile ? "true" : "false") + ",\"trackingUrl\":\"" + o.trackingUrl + "\",\"trackingTag\":\"" +
                   o.tag + "\",\"version\":\"3\"}";
        }
        return out + "]}";
    }
    // Saves the answer, lets the manager load it and waits until every image has arrived (or,
    // with waitForImages false, a moment for the downloads to settle).
    void Load(const std::string& answer, bool waitForImages = true)
    {
        // A failing ASSERT leaves only this function; the test that called Load carries on.
        ASSERT_TRUE(mManager->SaveResponse(answer.c_str(), true));
        // Loading needs finished ad identifiers and an unlocked manager. Otherwise the answer
        // stays pending and the next check fails.
        mManager->Update();
        EXPECT_FALSE(mManager->IsResponsePending());
        // Only images with an address are waited for, so an offer with an empty image name does
        // not block. Without entries the result is true at once, which lets Load handle a damaged
        // answer too.
        const auto arrived = [&] {
            mDownloader.Update();
            for (const CCrossPromoEntry* entry : mManager->GetEntries())
            {
                if ((entry->mBackgroundImageUrl.GetSize() > 0 && entry->mBackgroundImagePath.GetSize() == 0) ||
                    (entry->mDogearImageUrl.GetSize() > 0 && entry->mDogearImagePath.GetSize() == 0))
                    return false;
            }
            return true;
        };
        // The short limit is for tests in which images are meant to stay away: the wait then runs
        // out at 400 and its result is ignored.
        const bool all = PumpUntil(arrived, waitForImages ? 15000 : 400);
        if (waitForImages)
        {
            EXPECT_TRUE(all) << "the images";
        }
    }
    std::string ViewFile() const { return mFileSystem.mCache + "freqs.txt"; }
    // A successful choice uses up one view, so two calls in a row may differ. 0 stands for no
    // offer, which is why the offers here have ids from 1 up.
    int Chosen(CCrossPromoEntry::EPlacement placement)
    {
        const CCrossPromoEntry* entry = mManager->SelectCrossPromoForPlacement(placement);
        return entry != nullptr ? entry->mId : 0;
    }

    CFileSystem mFileSystem;
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    Morvane::CFileDownloader mDownloader{(mFolder.Path() + "downloads/").c_str(), *mClient, mPersistence, nullptr,
                                         &mClock};
    Morvane::AppApi mTrackingApi{mInit};
    CIdentity mIdentity;
    Morvane::CVelkAppDb mAppDb{mRpc,   mInit,      &mPersistence, kIos, &mIdentity, &mClock, &mUser, &mIdentity,
                               {kApps, 1}};
    CDevice mDevice;
    CLocale mLocale;
    CAdIdentifiers mAds;
    CRecordingLauncher mLauncher;
    TestSupport::CFakePromotionService mService;
    // Declared last and so destroyed first, before the members whose addresses it was given.
    std::unique_ptr<CCrossPromoManager> mManager;
};

TEST(CrossPromoEntryTest, TheOfferTextsGiveItsPlacementModeAndCampaignKind)
{
    struct SCase
    {
        const char* placement;
        const char* mode;
        const char* campaign;
        int wantPlacement, wantMode, wantKind;
    };
    // Matching is case-sensitive: "map" is placement 4 but "MAP" is 0, and "cross" gives kind 0
    // where "CROSS" gives 1. An unknown or empty mode falls back to 2, the value of a takeover.
    for (const SCase c : {SCase{"main_menu", "dogear", "CROSS", 1, 1, 1}, SCase{"back_to_map", "takeover", "RETENTION", 2, 2, 2},
                          SCase{"end_of_levels", "message", "Seasonal", 3, 3, 0}, SCase{"map", "banner", "cross", 4, 2, 0},
                          SCase{"MAP", "", "", 0, 2, 0}})
    {
        Morvane::CrossPromotionDto offer;
        const std::string json = std::string("{\"placementName\":\"") + c.placement + "\",\"mode\":\"" + c.mode +
                                 "\",\"campaignType\":\"" + c.campaign + "\",\"version\":\"12\"}";
        Morvane::CrossPromotionResponse response;
        ASSERT_TRUE(response.FromJson(("{\"crossPromotions\":[" + json + "]}").c_str()));
        const CCrossPromoEntry entry(response.GetCrossPromotions()[0]);
        EXPECT_EQ(entry.mPlacement, c.wantPlacement) << c.placement;
        EXPECT_EQ(entry.mMode, c.wantMode) << c.mode;
        EXPECT_EQ(entry.mCampaignKind, c.wantKind) << c.campaign;
        // The version arrives as text, "12", and is kept as a number.
        EXPECT_EQ(entry.mVersion, 12);
    }
    // 4 is the highest placement in the cases above, so 5 lies just outside.
    EXPECT_STREQ(CCrossPromoEntry::GetPlacementName(5), "invalid");
}

TEST(CrossPromoEntryTest, StoredViewCountersAtTheEndsOfTheRangeNeitherWrapNorOverflow)
{
    Morvane::CrossPromotionResponse response;
    // Three views are allowed in each 60 seconds.
    ASSERT_TRUE(response.FromJson(R"({"crossPromotions":[{"frequency":3,"period":60}]})"));
    CCrossPromoEntry entry(response.GetCrossPromotions()[0]);
    const long long now = 1700000000;
    // Subtracting this first view time from now would overflow a long long. The period still has
    // to count as over, which makes even a full counter irrelevant.
    entry.SetViewData(INT_MAX, LLONG_MIN);
    EXPECT_TRUE(entry.CanView(now)) << "a first view long ago";
    // Ten seconds into a period of 60 the count matters again, and it is far above 3.
    entry.SetViewData(INT_MAX, now - 10);
    EXPECT_FALSE(entry.CanView(now));
    // One more view at the largest int must leave the counter there; wrapping to a negative number
    // would lift the cap.
    entry.AddViewCount(now);
    EXPECT_EQ(entry.mViewCount, INT_MAX);
    entry.SetViewData(5, LLONG_MAX);
    EXPECT_FALSE(entry.CanView(now)) << "a first view ahead of the clock is in the current period";
    entry.SetViewData(5, LLONG_MIN);
    // The old period is over, so the count restarts at 1 instead of going from 5 to 6, and the new
    // period begins now.
    entry.AddViewCount(now);
    EXPECT_EQ(entry.mViewCount, 1);
    EXPECT_EQ(entry.mFirstViewTime, now);
}

TEST_F(CrossPromoTest, TheRequestDescribesTheDeviceAndTheAnswerIsKeptAndLoaded)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    // The service also answers on the backend's side, so its fields are changed under the lock.
    mBackend.Locked([&] { mService.crossPromotionsJson = Answer({SOffer{}}); });
    CCrossPromoManager& manager = Make(kAndroid);
    EXPECT_EQ(mAds.mRequests, 1);
    manager.SendCrossPromoRequest(kAndroid, 1024, 768, "1.2.3");
    const std::string saved = mFileSystem.mCache + "xpromo.json";
    // The file appears when the answer has been received and saved, so its existence is the signal
    // to go on.
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(saved); }));
    // The fake device and locale show through here: a null country code is sent as an empty
    // string, and the manufacturer reads "android" although the device says "maker".
    EXPECT_EQ(mBackend.Locked([&] { return mService.promotionRequests; }),
              std::vector<std::string>{
                  R"({"sourceAppId":31,"appVersion":"1.2.3","deviceId":"none","manufacturer":"android",)"
                  R"("model":"Model-X","OSVersion":"9.1","packageName":"com.installer","language":"de",)"
                  R"("countryCode":"","installId":"install-1","coreUserId":42,"signInSourceId":7,"screenX":1024,"screenY":768})"});
    mManager->Update();
    ASSERT_EQ(manager.GetEntries().GetSize(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(mFileSystem.mCache + "crosspromo/"));

    // A failed request changes nothing.
    const std::string before = Bytes(saved);
    mBackend.Locked([&] { mService.crossPromotionsFailing = true; });
    manager.SendCrossPromoRequest(kAndroid, 1024, 768, "1.2.3");
    // A failed request leaves no trace in the files, so the call count is what shows that it was
    // made.
    ASSERT_TRUE(PumpUntil([&] { return mBackend.Calls("PromotionApi.getCrossPromotions").size() == 2; }));
    PumpRequests(mServer.Requests().size());
    EXPECT_EQ(Bytes(saved), before);
    EXPECT_FALSE(manager.IsResponsePending());
}

TEST_F(CrossPromoTest, OfflineNothingIsChosenUnlessTheLastAnswerIsAtMostAnHourOld)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    mBackend.Locked([&] { mService.crossPromotionsJson = Answer({SOffer{}}); });
    CCrossPromoManager& manager = Make();
    Load(Answer({SOffer{}}));
    Network::CReachability::ApplyFlags(kOffline);
    // Load only writes the file itself. That does not count as an answer received from the server,
    // so offline there is nothing recent to rely on.
    EXPECT_EQ(Chosen(kMainMenu), 0) << "no answer yet in this run";

    manager.SendCrossPromoRequest(kIos, 1, 1, "1");
    // This answer does come from the server and starts the hour. The Load after it makes new
    // entries and waits for their images; the clock has not moved in between.
    ASSERT_TRUE(PumpUntil([&] { return manager.IsResponsePending(); }));
    manager.Update();
    Load(Answer({SOffer{}}));
    // Exactly 3600 seconds is still recent enough, and the one second added below is too much.
    mClock.mSecs += 3600;
    EXPECT_EQ(Chosen(kMainMenu), 1);
    mClock.mSecs += 1;
    EXPECT_EQ(Chosen(kMainMenu), 0);
    // Online the age of the answer plays no part.
    Network::CReachability::ApplyFlags(kWifi);
    EXPECT_EQ(Chosen(kMainMenu), 1);
}

TEST_F(CrossPromoTest, TheSavedAnswerIsLoadedOnceTheIdentifiersAreInAndNotWhileLocked)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    SOffer first;
    first.id = 1;
    SOffer second;
    second.id = 2;
    // While the identifiers are under way, Update leaves the saved answer pending and creates no
    // entries.
    mAds.mState = AdIdentifiers::IAdIdentifiersProvider::REQUEST_STATE_IN_PROGRESS;
    CCrossPromoManager& manager = Make();
    ASSERT_TRUE(manager.SaveResponse(Answer({first}).c_str(), true));
    manager.Update();
    EXPECT_TRUE(manager.IsResponsePending());
    EXPECT_EQ(manager.GetEntries().GetSize(), 0);
    mAds.mState = AdIdentifiers::IAdIdentifiersProvider::REQUEST_STATE_DONE;
    manager.Update();
    ASSERT_EQ(manager.GetEntries().GetSize(), 1);

    // Loading replaces the entries, so the lock holds it back while something may still point to
    // one of them. The new answer is saved meanwhile and loaded by the first Update after Unlock.
    manager.Lock();
    ASSERT_TRUE(manager.SaveResponse(Answer({first, second}).c_str(), true));
    manager.Update();
    EXPECT_EQ(manager.GetEntries().GetSize(), 1) << "the offer on show stays valid";
    manager.Unlock();
    manager.Update();
    EXPECT_EQ(manager.GetEntries().GetSize(), 2);
}

TEST_F(CrossPromoTest, ASavedAnswerThatIsNoJsonGivesNoOffersAndIsSetAside)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    CCrossPromoManager& manager = Make();
    Load(Answer({SOffer{}}));
    ASSERT_EQ(manager.GetEntries().GetSize(), 1);
    // The text breaks off inside an object. The offers of the previous answer go as well, so a
    // damaged file leaves none rather than the old ones.
    Load("{\"crossPromotions\":[{\"id\":");
    EXPECT_EQ(manager.GetEntries().GetSize(), 0);
    // The copy keeps the damaged bytes unchanged under a name of its own.
    EXPECT_EQ(Bytes(mFileSystem.mCache + "xpromo.json.damaged"), "{\"crossPromotions\":[{\"id\":");
}

TEST_F(CrossPromoTest, TheRandomTargetPicksByWeight)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    SOffer light;
    light.id = 1;
    SOffer heavy;
    heavy.id = 2;
    heavy.weight = 3;
    Make();
    bool sawFirst = false;
    bool sawSecond = false;
    // Stops as soon as targets 1 and 2 have both come up, the two values on either side of the
    // border between the offers.
    for (unsigned int seed = 1; seed < 40 && !(sawFirst && sawSecond); ++seed)
    {
        Load(Answer({light, heavy})); // placements anew: the walk starts at the first offer
        // The weights 1 and 3 add up to 4, so the target runs from 1 to 4. Target 1 falls on the
        // light offer, and 2, 3 and 4 on the heavy one.
        const int target = SecondDraw(seed) % 4 + 1;
        // SecondDraw has used the sequence, so the seed is set again for the manager to make the
        // same two draws.
        CRand::Seed(seed);
        EXPECT_EQ(Chosen(kMainMenu), target == 1 ? 1 : 2) << "target " << target;
        sawFirst = sawFirst || target == 1;
        sawSecond = sawSecond || target == 2;
    }
    EXPECT_TRUE(sawFirst && sawSecond) << "seeds for both targets";
}

TEST_F(CrossPromoTest, EqualOffersTakeTurnsAsTheWalkStartsAfterTheLastChoice)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    SOffer a;
    a.id = 1;
    SOffer b;
    b.id = 2;
    Make();
    Load(Answer({a, b}));
    // A seed whose two targets are both 1: without the turn the first offer would win twice.
    unsigned int seed = 1;
    for (; seed < 1000; ++seed)
    {
        // Plays two choices ahead. Each takes two draws, a session id and then a target, so the
        // second and fourth numbers count. Two weights of 1 make the target draw % 2 + 1, which is
        // 1 for an even draw.
        CRand::Seed(seed);
        CRand::Rand();
        const int first = CRand::Rand();
        CRand::Rand();
        const int second = CRand::Rand();
        if (first % 2 == 0 && second % 2 == 0)
            break;
    }
    CRand::Seed(seed);
    EXPECT_EQ(Chosen(kMainMenu), 1);
    // The target is 1 again, but the walk now begins behind offer 1, so offer 2 is the first it
    // meets.
    EXPECT_EQ(Chosen(kMainMenu), 2);
    EXPECT_EQ(mManager->GetCurrentCrossPromoEntryForPlacement(kMainMenu)->mId, 2);
    // Choosing for one placement leaves the others without a current offer.
    EXPECT_EQ(mManager->GetCurrentCrossPromoEntryForPlacement(kBackToMap), nullptr);
}

TEST_F(CrossPromoTest, AnOffersOwnCapAllowsFrequencyViewsPerPeriod)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    struct SCase
    {
        int frequency;
        long long period;
        std::vector<int> chosen; // at now, now, now + period
    };
    // A frequency of 0 with a period still allows one view per period, hence 1, 0, 1. With
    // frequency 2 both early views pass, and with no period there is no cap at all.
    for (const SCase& c : {SCase{0, 86400, {1, 0, 1}}, SCase{2, 86400, {1, 1, 1}}, SCase{0, 0, {1, 1, 1}}})
    {
        SOffer offer;
        offer.frequency = c.frequency;
        offer.period = c.period;
        // The counters outlive the manager in this file and would carry the views of one case into
        // the next.
        std::filesystem::remove(ViewFile()); // each case starts unviewed
        Make();
        Load(Answer({offer}));
        std::vector<int> got;
        got.push_back(Chosen(kMainMenu));
        got.push_back(Chosen(kMainMenu));
        // Exactly one period after the first view a new period has begun, so the offer is allowed
        // again.
        mClock.mSecs += c.period;
        got.push_back(Chosen(kMainMenu));
        EXPECT_EQ(got, c.chosen) << "frequency " << c.frequency << " period " << c.period;
    }
}

TEST_F(CrossPromoTest, CappedTakeoversGiveNothingWhileDogearsGoOn)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    SOffer takeover;
    takeover.id = 1;
    SOffer dogear;
    dogear.id = 2;
    dogear.placement = "back_to_map";
    dogear.mode = "dogear";
    Make();
    // At most two takeovers per 86400 seconds, whichever offer they come from; dog-ears have no
    // cap here.
    Load(Answer({takeover, dogear}, 2, 86400));
    EXPECT_EQ(Chosen(kMainMenu), 1);
    mClock.mSecs += 10;
    EXPECT_EQ(Chosen(kMainMenu), 1);
    EXPECT_EQ(Chosen(kMainMenu), 0);
    // The dog-ear still shows, since the cap that was just reached counts takeovers alone. The
    // call returns the mode of the offer it picked, or 0 for no placement.
    EXPECT_EQ(mManager->UpdateCrossPromo(kBackToMap), CCrossPromoEntry::EPromoMode_Dogear);
    EXPECT_EQ(mManager->UpdateCrossPromo(CCrossPromoEntry::EPlacement_None), 0);
    // 10 + 86391 puts the first takeover 86401 seconds back, one more than the period, while the
    // second is 86391 seconds old and still counts.
    mClock.mSecs += 86391; // the first takeover is now older than the period
    EXPECT_EQ(Chosen(kMainMenu), 1);
    // The expired time was dropped: the second takeover and the new one remain.
    EXPECT_EQ(mManager->GetTakeoverViewTimes().GetSize(), 2);
}

TEST_F(CrossPromoTest, InstalledTargetsHideCrossOffersAndRetentionOffersLaunchTheApp)
{
    Serve("crossbg.png", kPng);
    Serve("crossde.png", kPng);
    Serve("retbg.png", kPng);
    Serve("retde.png", kPng);
    SOffer cross;
    cross.id = 1;
    cross.target = 100;
    cross.background = "crossbg.png";
    cross.dogear = "crossde.png";
    SOffer retention;
    retention.id = 2;
    retention.target = 100;
    retention.placement = "back_to_map";
    retention.campaign = "RETENTION";
    retention.background = "retbg.png";
    retention.dogear = "retde.png";
    const std::string opened = mFolder.Path() + "opened.txt";
    const std::string script = mFolder.Path() + "opener.sh";
    // The script appends its first argument, the address to open, as a line to a file, which makes
    // a launch by the opener visible to the test.
    Write(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
    ::chmod(script.c_str(), 0755);
    CHostUrlOpener::SetOpenerProgram(script.c_str());
    CHostUrlOpener::SetInstalledSchemes({"otherapp"});

    Make();
    // The cross offer's images are never fetched because its target is installed, so waiting for
    // every image would fail.
    Load(Answer({cross, retention}), false);
    EXPECT_EQ(ImageRequests("crossbg.png") + ImageRequests("crossde.png"), 0u);
    EXPECT_EQ(Chosen(kMainMenu), 0);
    // The same installed app hides the cross offer but is just what a retention offer needs.
    EXPECT_EQ(Chosen(kBackToMap), 2);

    // The app is installed, so it is started through its scheme and the redirect address is not
    // used.
    mManager->SendUserToAppStoreWithRedirect(kBackToMap, "https://redirect.invalid/r?o=1");
    EXPECT_TRUE(mLauncher.mUrls.empty()) << "the store is not opened";
    // The opener is a separate process that finishes in its own time, so its file is polled for up
    // to about five seconds.
    for (int i = 0; i < 500 && Bytes(opened).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Bytes(opened), "otherapp://?\n");

    // With the scheme gone the same call takes the other way and opens the redirect link with its
    // parameters.
    CHostUrlOpener::SetInstalledSchemes({});
    mManager->SendUserToAppStoreWithRedirect(kBackToMap, "https://redirect.invalid/r?o=1");
    ASSERT_EQ(mLauncher.mUrls.size(), 1u);
    // Searching backwards from position 0 can match only there, so this tests how the link begins.
    EXPECT_EQ(mLauncher.mUrls[0].rfind("https://redirect.invalid/r?o=1&installId=install-1&", 0), 0u);
}

TEST_F(CrossPromoTest, AnOfferIsChosenOnlyWithImagesOfTheRightFormat)
{
    struct SCase
    {
        EPlatform platform;
        const char* mode;
        std::string background;
        std::string dogear;
        bool chosen;
    };
    // A dog-ear image must have the whole PNG signature, but that is checked only for offers in
    // dog-ear mode. On Android the background must be PKM, and the bare letters are not enough; on
    // iOS any bytes will do.
    const std::vector<SCase> cases = {
        {kIos, "dogear", "any bytes", kPng, true},
        {kIos, "dogear", "any bytes", "GIF89a not a png", false},
        {kIos, "dogear", "any bytes", std::string("\x89PNG", 4), false}, // cut short
        {kIos, "takeover", "any bytes", "GIF89a", true},                 // only dog-ears show that image
        {kAndroid, "dogear", kPkm, kPng, true},
        {kAndroid, "takeover", kPng, kPng, false},
        {kAndroid, "takeover", "PKM", kPng, false},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const SCase& c = cases[i];
        SOffer offer;
        offer.mode = c.mode;
        // Names differ from case to case, so a copy cached by an earlier case cannot stand in for
        // the image under test.
        offer.background = "format" + std::to_string(i) + ".bg";
        offer.dogear = "format" + std::to_string(i) + ".de";
        Serve(offer.background, c.background);
        Serve(offer.dogear, c.dogear);
        Make(c.platform);
        Load(Answer({offer}));
        EXPECT_EQ(Chosen(kMainMenu) != 0, c.chosen) << "case " << i;
    }
}

TEST_F(CrossPromoTest, ImagesNotAllowedOnTheMobileNetworkWaitForWifi)
{
    Serve("wait.bg", kPng);
    Serve("wait.de", kPng);
    Serve("cached.png", kPng);
    SOffer offer;
    offer.mobile = false;
    offer.background = "wait.bg";
    offer.dogear = "wait.de";
    Make();
    Network::CReachability::ApplyFlags(kCellular);
    // Nothing is requested over the mobile network, so the images cannot arrive and Load must not
    // insist on them.
    Load(Answer({offer}), false);
    EXPECT_EQ(ImageRequests("wait.bg") + ImageRequests("wait.de"), 0u);
    // Both images of the offer are queued, not dropped.
    EXPECT_EQ(mManager->GetResourceFileManager().GetWaiting().GetSize(), 2);
    EXPECT_EQ(Chosen(kMainMenu), 0);

    Network::CReachability::ApplyFlags(kWifi);
    // This Update sees the change of network and hands the waiting images to the downloader. The
    // queue is empty at once, but the files arrive only as the downloader is pumped.
    mManager->Update();
    EXPECT_EQ(mManager->GetResourceFileManager().GetWaiting().GetSize(), 0);
    ASSERT_TRUE(PumpUntil([&] {
        mDownloader.Update();
        return mManager->GetEntries()[0]->mDogearImagePath.GetSize() > 0 &&
               mManager->GetEntries()[0]->mBackgroundImagePath.GetSize() > 0;
    }));
    EXPECT_EQ(Chosen(kMainMenu), 1);

    // On the mobile network a copy in the download cache answers at once.
    struct CListener : CrossPromo::IResourceFileManagerListener
    {
        void OnDownloadedResource(const char* url, const char* path) override { mPaths.emplace_back(url, path); }
        std::vector<std::pair<std::string, std::string>> mPaths;
    } listener;
    CrossPromo::CResourceFileManager resources(&mDownloader, &mFileSystem, "crosspromo", &listener);
    // The first fetch is over Wi-Fi and puts the image in the cache for the second request.
    ASSERT_TRUE(resources.AddToDownloadList(ImageUrl("cached.png").c_str(), true));
    ASSERT_TRUE(PumpUntil([&] {
        mDownloader.Update();
        return listener.mPaths.size() == 1;
    }));
    Network::CReachability::ApplyFlags(kCellular);
    // Not allowed on the mobile network, yet accepted, since no traffic is needed. The listener is
    // called before this returns: the second path is checked without pumping.
    EXPECT_TRUE(resources.AddToDownloadList(ImageUrl("cached.png").c_str(), false));
    ASSERT_EQ(listener.mPaths.size(), 2u);
    EXPECT_EQ(listener.mPaths[1], listener.mPaths[0]);
    // A null address is refused with false.
    EXPECT_FALSE(resources.AddToDownloadList(nullptr, true));
}

TEST_F(CrossPromoTest, AFailedDownloadLeavesTheOfferUnchosen)
{
    // The 404 reply has a body, which must not be stored as the image.
    Serve("missing.bg", "not here", 404);
    Serve("de.png", kPng);
    SOffer offer;
    offer.background = "missing.bg";
    Make();
    // The background never gets a path, so waiting for all images would only run into the limit.
    Load(Answer({offer}), false);
    EXPECT_GE(ImageRequests("missing.bg"), 1u);
    EXPECT_EQ(mManager->GetEntries()[0]->mBackgroundImagePath.GetSize(), 0);
    EXPECT_EQ(Chosen(kMainMenu), 0);
}

// Prepares three offers for the counter file: 11, a takeover with one view a day; 12, a dog-ear;
// and 13, which is never shown and so must not appear in the file.
class CrossPromoViewFileTest : public CrossPromoTest
{
protected:
    CrossPromoViewFileTest()
    {
        Serve("bg.png", kPng);
        Serve("de.png", kPng);
        mTakeover.id = 11;
        mTakeover.frequency = 1;
        mTakeover.period = 86400;
        mDogear.id = 12;
        mDogear.placement = "back_to_map";
        mDogear.mode = "dogear";
        mUnseen.id = 13;
        mUnseen.placement = "map";
        // The overall caps of five a day stay out of reach here, so a refusal can come only from
        // an offer's own cap.
        mAnswer = Answer({mTakeover, mDogear, mUnseen}, 5, 86400, 5, 86400);
    }
    // The file after one view of the takeover and one of the dog-ear at now.
    std::string Golden(long long now) const
    {
        // The marker, version and record count take bytes 0 to 11. The two records of id, count
        // and time start at 16 and 32, with 16 bytes each. The takeover count is at 52 and its
        // time at 56, the dog-ear count at 68 and its time at 72, and the end marker closes the 84
        // bytes.
        return "FCNT" + Le32(2) + Le32(2) + Le32(0) + Le32(11) + Le32(1) + Le64(now) + Le32(12) + Le32(1) + Le64(now) +
               Le32(0) + Le32(1) + Le64(now) + Le32(0) + Le32(1) + Le64(now) + "EFCT";
    }

    SOffer mTakeover;
    SOffer mDogear;
    SOffer mUnseen;
    std::string mAnswer;
};

TEST_F(CrossPromoViewFileTest, TheCountersAreWrittenByteForByteAndReadBack)
{
    Make();
    Load(mAnswer);
    EXPECT_EQ(Chosen(kMainMenu), 11);
    EXPECT_EQ(Chosen(kBackToMap), 12);
    // The file is already complete here, with the manager still alive, so the views are written as
    // they happen and not at shutdown.
    EXPECT_EQ(Bytes(ViewFile()), Golden(mClock.mSecs));

    Make();
    Load(mAnswer);
    // The entries keep the order of the answer, so index 0 is offer 11 and index 2 the unseen 13.
    EXPECT_EQ(mManager->GetEntries()[0]->mViewCount, 1);
    EXPECT_EQ(mManager->GetEntries()[0]->mFirstViewTime, mClock.mSecs);
    EXPECT_EQ(mManager->GetEntries()[2]->mViewCount, 0);
    EXPECT_EQ(mManager->GetTakeoverViewTimes().GetSize(), 1);
    EXPECT_EQ(mManager->GetDogearViewTimes().GetSize(), 1);
    EXPECT_EQ(Chosen(kMainMenu), 0) << "its one view a day was used before the restart";
}

TEST_F(CrossPromoViewFileTest, DamagedFilesApplyNoCounters)
{
    const long long now = mClock.mSecs;
    const std::string good = Golden(now);
    // Version 1 ends after the records and has no lists of view times, so its counter applies and
    // no takeover is listed.
    const std::string version1 = "FCNT" + Le32(1) + Le32(1) + Le32(0) + Le32(11) + Le32(1) + Le64(now) + "EFCT";
    struct SCase
    {
        const char* what;
        std::string bytes;
        int viewCount;      // of offer 11 after loading
        int takeoverTimes;  // listed after loading
        bool damaged;       // set aside
    };
    // The cuts follow the layout of Golden: 8 is behind the version, 12 behind the record count,
    // 30 inside the first record, and 52 to 56 is the takeover count. If only the end marker is
    // bad or gone, the takeover times stay listed while no offer counter is applied.
    const std::vector<SCase> cases = {
        {"good", good, 1, 1, false},
        {"version 1", version1, 1, 0, false},
        {"version 3", "FCNT" + Le32(3) + good.substr(8), 0, 0, true},
        {"foreign", "XXXX" + good.substr(4), 0, 0, true},
        {"wrong end marker", good.substr(0, good.size() - 4) + "EFCX", 0, 1, true},
        {"cut before the marker", good.substr(0, good.size() - 4), 0, 1, true},
        {"cut inside the records", good.substr(0, 30), 0, 0, true},
        {"huge record count", "FCNT" + Le32(2) + Le32(0x7FFFFFFF) + good.substr(12), 0, 0, true},
        {"negative record count", "FCNT" + Le32(2) + Le32(-1) + good.substr(12), 0, 0, true},
        {"huge takeover count", good.substr(0, 52) + Le32(0x7FFFFFFF) + good.substr(56), 0, 0, true},
        {"empty", "", 0, 0, true},
    };
    for (const SCase& c : cases)
    {
        // The file has to be in place before the new manager loads its offers, since that is when
        // the counters are matched to them.
        Write(ViewFile(), c.bytes);
        Make();
        Load(mAnswer);
        EXPECT_EQ(mManager->GetEntries()[0]->mViewCount, c.viewCount) << c.what;
        EXPECT_EQ(mManager->GetTakeoverViewTimes().GetSize(), c.takeoverTimes) << c.what;
        if (c.damaged)
        {
            EXPECT_EQ(Bytes(ViewFile() + ".damaged"), c.bytes) << c.what << ": a damaged file is set aside";
        }
        else
        {
            EXPECT_FALSE(std::filesystem::exists(ViewFile() + ".damaged")) << c.what;
        }
        // A copy left behind would make the next undamaged case look as if its file had been set
        // aside.
        std::filesystem::remove(ViewFile() + ".damaged");
    }
}

TEST_F(CrossPromoViewFileTest, WithoutOffersTheViewFileIsLeftAlone)
{
    // Written for offers 11 and 12, which the empty answer does not contain. Saving the counters
    // of no offers would wipe theirs.
    const std::string views = Golden(mClock.mSecs - 5);
    Write(ViewFile(), views);
    Make();
    Load(Answer({}));
    EXPECT_EQ(Chosen(kMainMenu), 0);
    EXPECT_EQ(Bytes(ViewFile()), views);
}

TEST_F(CrossPromoTest, ReactionsAreTrackedWithTheOffersFifteenValues)
{
    Serve("bg.png", kPng);
    Serve("de.png", kPng);
    SOffer dogear;
    dogear.id = 21;
    dogear.placement = "back_to_map";
    dogear.mode = "dogear";
    dogear.tag = "tag 1";
    SOffer takeover;
    takeover.id = 22;
    Make();
    Load(Answer({dogear, takeover}));
    ASSERT_EQ(Chosen(kBackToMap), 21);
    ASSERT_EQ(Chosen(kMainMenu), 22);
    // The arguments false and "busy" come back as values 12 and 13 of the tracked call.
    mManager->TrackUserSawCallToAction(kBackToMap, false, "busy");
    mManager->TrackUserClickedCallToAction(kBackToMap);
    mManager->TrackUserClosedCallToAction(kBackToMap, false);
    mManager->TrackUserClosedCallToAction(kMainMenu, false);
    mManager->TrackUserClosedCallToAction(kMainMenu, true);
    // Nothing was chosen for this placement, so there is no session to report and no call is made.
    mManager->TrackUserClosedCallToAction(CCrossPromoEntry::EPlacement_Map, false); // no placement there
    Drain();
    const auto calls = DeliveredCalls();
    ASSERT_EQ(calls.size(), 6u);
    // Five reactions give six calls: closing the dog-ear with false brings it back, which adds the
    // fourth call, a new sighting. Closing the takeover the same way adds none.
    const std::vector<std::string> methods = {"AppApi.trackUserSawCallToAction", "AppApi.trackUserClickedCallToAction",
                                              "AppApi.trackUserClosedCallToAction", "AppApi.trackUserSawCallToAction",
                                              "AppApi.trackUserClosedCallToAction", "AppApi.trackUserClosedCallToAction"};
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].first, methods[i]) << i;
    // Value 8 is the session id. It is made at random, so the test reads it from the first call
    // and compares the later ones with it.
    const std::string session = calls[0].second[8];
    EXPECT_EQ(session.size(), 10u) << session; // eight hexadecimal digits in quotes
    // Texts arrive as JSON with their quotes, numbers and booleans bare. The last value is the
    // clock in milliseconds, hence the factor 1000.
    EXPECT_EQ(calls[0].second,
              (std::vector<std::string>{"7", "42", "\"install-1\"", "\"crosspromotion\"", "31", "200", "\"dogear\"",
                                        "\"back_to_map\"", session, "\"CROSS\"", "\"tag 1\"", "21", "false",
                                        "\"busy\"", std::to_string(mClock.mSecs * 1000)}));
    EXPECT_EQ(calls[1].second[12], "true");
    EXPECT_EQ(calls[1].second[13], "\"\"");
    // Seeing, clicking and closing belong to one showing and share its session.
    EXPECT_EQ(calls[2].second[8], session);
    EXPECT_NE(calls[3].second[8], session) << "the dog-ear shown again has a new session";
    EXPECT_EQ(calls[3].second[12], "true");
    EXPECT_EQ(calls[4].second[6], "\"takeover\"");
}

TEST_F(CrossPromoTest, ALongCachePathIsRefusedRatherThanCut)
{
    // 602 characters, set before the manager is built. A path cut to fit could name some other
    // file, so saving has to fail as a whole.
    mFileSystem.mCache = "/" + std::string(600, 'c') + "/";
    CrossPromo::CCrossPromoManager manager(&mDownloader, mSender, &mFileSystem, &mDevice, &mLocale, mTracker.get(),
                                           &mIds, 31, "install-1", &mTrackingApi, mRpc, "", kIos, 42, 7, &mAppDb,
                                           nullptr /* its own provider */, &mClock, &mLauncher);
    // Capturing starts after construction, so the lines counted below come from the attempt to
    // save.
    CLogCapture log;
    EXPECT_FALSE(manager.SaveResponse("{}", true));
    EXPECT_FALSE(log.Lines().empty());
}

// The store redirect link, built by a placement over one offer.
class CrossPromoLinkTest : public CrossPromoTest
{
protected:
    // The defaults describe an iOS cross offer without an advertising id; a case changes just the
    // fields it is about.
    struct SLink
    {
        std::string campaign = "CROSS";
        EPlatform platform = kIos;
        std::string advertisingId;
        bool trackingEnabled = true;
        std::string tag = "tag";
        std::string base = "https://r.invalid/go?o=5";
    };
    // The link the placement opens; the session id is the one it made.
    std::vector<std::string> Open(const SLink& link, std::string& session)
    {
        // Builds the placement directly from a parsed offer, without a manager, so no images,
        // files or caps are involved.
        Morvane::CrossPromotionResponse response;
        const std::string json = "{\"crossPromotions\":[{\"id\":5,\"placementName\":\"main_menu\",\"mode\":\"takeover\","
                                 "\"campaignType\":\"" + link.campaign + "\",\"targetAppId\":200,\"trackingTag\":\"" +
                                 link.tag + "\"}]}";
        EXPECT_TRUE(response.FromJson(json.c_str()));
        const CCrossPromoEntry entry(response.GetCrossPromotions()[0]);
        // The entry and the launcher are declared before the placement, which gets their addresses
        // and so must be destroyed first.
        CRecordingLauncher launcher;
        CCrossPromoPlacement placement(&entry, link.platform, "install-1", link.advertisingId.c_str(),
                                       link.trackingEnabled, 42, 7, 31, &mTrackingApi, mRpc, &launcher, &mClock);
        // The session has to start before the link is built, because its id becomes the st6
        // parameter.
        placement.StartCrossPromoSession();
        session = placement.GetSessionId().mText;
        placement.SendUserToAppStoreWithRedirect(link.base.c_str());
        return launcher.mUrls;
    }
    // The tag is expected in its encoded form. The base already has a query, so the parameters are
    // joined with & from the first one on.
    std::string Expected(const std::string& campaignTag, const std::string& session, const std::string& tag = "tag",
                         const std::string& base = "https://r.invalid/go?o=5") const
    {
        return base + "&installId=install-1&deviceTimestamp=" + std::to_string(mClock.mSecs * 1000) +
               "&st1=" + campaignTag + "&st2=31&st3=takeover&st4=main_menu&st5=200&st6=" + session + "&st7=" + tag +
               "&st8=5";
    }
};

TEST_F(CrossPromoLinkTest, TheLinkCarriesTheOffersParameters)
{
    struct SCase
    {
        SLink link;
        std::string campaignTag;
        std::string tag;
        std::string suffix;
    };
    SLink retention;
    retention.campaign = "RETENTION";
    SLink seasonal;
    seasonal.campaign = "Seasonal";
    SLink androidTracked;
    androidTracked.platform = kAndroid;
    androidTracked.advertisingId = "AD-1";
    // Copies the tracked case and flips one flag: the link reports the opposite of trackingEnabled
    // as its limited parameter.
    SLink androidLimited = androidTracked;
    androidLimited.trackingEnabled = false;
    SLink ios;
    ios.advertisingId = "AD-1";
    SLink osx;
    // Has an advertising id like the others, but the link for this platform carries none.
    osx.platform = kOsx;
    osx.advertisingId = "AD-1";
    SLink escaped;
    // The separators in the tag must be escaped or they would start new parameters; the space
    // becomes %20 and not a plus sign.
    escaped.tag = "a&b c=d";
    SLink unencodable;
    // Each & takes three characters when encoded, 600 in all. The tag is then left empty rather
    // than cut, which could split an escape.
    unencodable.tag = std::string(200, '&');
    const std::vector<SCase> cases = {
        {SLink{}, "igp-crosspromo", "tag", ""},
        {retention, "igp-retentionpromo", "tag", ""},
        {seasonal, "igp-seasonalpromo", "tag", ""},
        {androidTracked, "igp-crosspromo", "tag", "&googleAdId=AD-1&googleAdId_limited=false"},
        {androidLimited, "igp-crosspromo", "tag", "&googleAdId=AD-1&googleAdId_limited=true"},
        {ios, "igp-crosspromo", "tag", "&idfa=AD-1&idfa_limited=false"},
        {osx, "igp-crosspromo", "tag", ""},
        {escaped, "igp-crosspromo", "a%26b%20c%3Dd", ""},
        {unencodable, "igp-crosspromo", "", ""},
    };
    for (const SCase& c : cases)
    {
        std::string session;
        const std::vector<std::string> urls = Open(c.link, session);
        EXPECT_EQ(session.size(), 8u);
        ASSERT_EQ(urls.size(), 1u) << c.campaignTag;
        EXPECT_EQ(urls[0], Expected(c.campaignTag, session, c.tag) + c.suffix) << c.link.campaign << " " << c.link.tag;
    }
}

TEST_F(CrossPromoLinkTest, ALongLinkIsCutAndABaseThatIsNoWebAddressIsNotOpened)
{
    SLink longBase;
    // 18 + 600 + 4 make a base of 622 characters. The link is cut to 511, which falls inside the
    // run of letters, so none of the parameters are left.
    longBase.base = "https://r.invalid/" + std::string(600, 'a') + "?o=5";
    std::string session;
    const std::vector<std::string> urls = Open(longBase, session);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], Expected("igp-crosspromo", session, "tag", longBase.base).substr(0, 511));

    // Neither the scheme of a known app nor an empty base passes: the check lets http and https
    // through and logs the rest.
    for (const char* base : {"javascript:alert(1)", "ftp://r.invalid/go?o=5", "", "otherapp://?x=1"})
    {
        // A new capture for each base, so the message of an earlier one cannot satisfy the check.
        CLogCapture log;
        SLink link;
        link.base = base;
        EXPECT_TRUE(Open(link, session).empty()) << base;
        EXPECT_TRUE(log.Contains("not http or https")) << base;
    }
}
} // namespace
