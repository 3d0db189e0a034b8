// The install-attribution ping: its URL, its state file and its attempts, over a recording
// executor and a recording web view.

#include "RecordingTracking.h"
#include "core/CAdIdentifiersProvider.h"
#include "morvane/CAdTruth.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/CSDPersistenceManager.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

using namespace Morvane;

namespace
{
// Holds each request open instead of answering it, so a test decides when an attempt ends and
// whether it succeeded.
class CExecutor : public IAdTruthExecutor
{
public:
    void Execute(const char* url, IAdTruthListener* listener) override
    {
        urls.push_back(url);
        mListener = listener;
    }
    // Answers the listener of the latest Execute only, so an Execute must have come first and its
    // listener must still be alive.
    void Answer(bool success)
    {
        if (success)
            mListener->OnExecutionSuccess();
        else
            mListener->OnExecutionFailed("timeout");
    }
    std::vector<std::string> urls;
    IAdTruthListener* mListener = nullptr;
};

class CInstallAttributionTest : public ::testing::Test
{
protected:
    // Each call builds a fresh object over the same store, providers and executor, which acts like
    // an app restart: only what the state file holds carries over from one object to the next.
    std::unique_ptr<CAdTruth> Make(int platform, const char* androidId = "", bool allowed = true,
                                   CAdTruth::InstallReferrerSource referrer = nullptr)
    {
        return std::make_unique<CAdTruth>(&mExecutor, &mStore, &mProviders, &mFlavour, mProviders,
                                          "http://attribution.test/firststart", static_cast<EPlatform>(platform),
                                          androidId, allowed, referrer);
    }
    static AdIdentifiers::SAdIdentifiers Ids(const char* id, bool tracking, int attribution)
    {
        AdIdentifiers::SAdIdentifiers ids;
        ids.mAdvertisingId = id;
        ids.mTrackingEnabled = tracking;
        ids.mInstallAttribution = attribution;
        return ids;
    }
    // Declaration order matters here: the store takes its path from the folder and the flavour
    // provider is built on mProviders. Destruction runs the other way, so the store goes before
    // its folder.
    TestSupport::CTempFolder mFolder{"adtruth"};
    CSDPersistenceManager mStore{mFolder.Path().c_str(), false};
    ClientServicesTest::CProviders mProviders;
    CClientFlavourProvider mFlavour{mProviders, 61};
    CExecutor mExecutor;
};
} // namespace

TEST_F(CInstallAttributionTest, UrlGoldens)
{
    // Parameters that every URL starts with. The rows that expect just this text show that empty
    // ids add nothing, and that platform 4 drops both the advertising id and the Android id even
    // when they are given.
    const std::string base = "http://attribution.test/firststart?installId=inst-1&clientFlavourId=20061";
    const struct
    {
        int platform;
        const char* androidId;
        const char* id;
        // Sent inverted: tracking false becomes idfa_limited=true or googleAdId_limited=true. With
        // no advertising id the flag is left out as well.
        bool tracking;
        // On platform 0, 1 gives iAdDriven=true, 2 gives iAdDriven=false and 0 leaves the
        // parameter out.
        int attribution;
        std::string expected;
    } cases[] = {
        {0, "", "AB-12", false, 0, base + "&idfa=AB-12&idfa_limited=true"},
        {0, "", "AB-12", true, 1, base + "&idfa=AB-12&idfa_limited=false&iAdDriven=true"},
        {0, "", "", true, 2, base + "&iAdDriven=false"},
        {0, "", "a&b=c", true, 0, base + "&idfa=a%26b%3Dc&idfa_limited=false"},
        {1, "droid 1", "G-1", false, 0, base + "&googleAdId=G-1&googleAdId_limited=true&androidId=droid%201"},
        {1, "", "", true, 0, base},
        {4, "x", "L-1", true, 0, base},
    };
    for (const auto& c : cases)
    {
        auto truth = Make(c.platform, c.androidId);
        char url[CAdTruth::kUrlSize] = {};
        EXPECT_EQ(truth->GenerateFullUrl(Ids(c.id, c.tracking, c.attribution), url, sizeof(url)), c.expected)
            << c.platform << " " << c.id;
    }
    // The install id is percent-encoded like the other values; a raw & would end the parameter
    // early and start a new one.
    mProviders.installId = "id with&";
    char url[CAdTruth::kUrlSize] = {};
    EXPECT_EQ(std::string(Make(0)->GenerateFullUrl(Ids("", true, 0), url, sizeof(url))),
              "http://attribution.test/firststart?installId=id%20with%26&clientFlavourId=20061");
}

TEST_F(CInstallAttributionTest, FailedAttemptsAreCountedUntilOneSucceeds)
{
    const AdIdentifiers::SAdIdentifiers ids = Ids("AB", true, 0);
    for (int run = 0; run < 2; ++run)
    {
        // A new object for each run, so the failure count and first timestamp can reach the next
        // run only through the state file.
        auto truth = Make(0);
        truth->NotifyInstallAndFirstStart(ids);
        mExecutor.Answer(false);
        // Moves the clock after the failure. Two runs put the third attempt 200 seconds after the
        // first.
        mProviders.secs += 100;
    }
    auto third = Make(0);
    third->NotifyInstallAndFirstStart(ids);
    ASSERT_EQ(mExecutor.urls.size(), 3u);
    EXPECT_NE(mExecutor.urls[0].find("idfa_limited=false"), std::string::npos);
    // A first attempt has nothing to report, so neither the delay nor the count belongs in its
    // URL.
    EXPECT_EQ(mExecutor.urls[0].find("deliveryDelay"), std::string::npos);
    // The delay counts from the first attempt, not the latest: 2 * 100 = 200, where the latest
    // would give 100.
    const std::string tail = "&deliveryDelay=200&numFailedAttempts=2";
    EXPECT_EQ(mExecutor.urls[2].substr(mExecutor.urls[2].size() - tail.size()), tail);
    mExecutor.Answer(true);
    CString text;
    ASSERT_TRUE(mStore.LoadText(CAdTruth::mSavedStateFileName, text, 0));
    // Success sets the flag but leaves the count at the two failures, and the timestamp is still
    // that of the first attempt.
    EXPECT_STREQ(text.GetText(), "{\"firstAttemptTimestamp\":1700000000,\"numFailedAttempts\":2,"
                                 "\"notificationSent\":true}");
    // The first call checks the flag read back from the file by a new object, the second that
    // repeating the call changes nothing.
    auto later = Make(0);
    later->NotifyInstallAndFirstStart(ids);
    later->NotifyInstallAndFirstStart(ids);
    EXPECT_EQ(mExecutor.urls.size(), 3u) << "no attempt after a success";
}

TEST_F(CInstallAttributionTest, ClockSetBackGivesNoNegativeDelay)
{
    auto truth = Make(0);
    truth->NotifyInstallAndFirstStart(Ids("", true, 0));
    mExecutor.Answer(false);
    // The clock now reads 5000 seconds before the stored first attempt, so a plain difference
    // would be -5000; the URL must say 0.
    mProviders.secs -= 5000;
    char url[CAdTruth::kUrlSize] = {};
    const std::string got = truth->GenerateFullUrl(Ids("", true, 0), url, sizeof(url));
    EXPECT_NE(got.find("&deliveryDelay=0&numFailedAttempts=1"), std::string::npos) << got;
}

TEST_F(CInstallAttributionTest, AStoredFirstAttemptAtTheEndsOfTheRangeGivesAHeldDelay)
{
    // With the clock at 1700000000, subtracting the lowest value would pass the 64-bit maximum, so
    // the delay is held at that maximum. Subtracting the highest gives a negative number, held at
    // 0. The count of 4 in the URL proves that the stored state was really read.
    const struct
    {
        const char* stored;
        const char* delay;
    } cases[] = {{"-9223372036854775808", "9223372036854775807"}, {"9223372036854775807", "0"}};
    for (const auto& c : cases)
    {
        const std::string state =
            std::string("{\"firstAttemptTimestamp\":") + c.stored + ",\"numFailedAttempts\":4}";
        ASSERT_TRUE(mStore.SaveText(CAdTruth::mSavedStateFileName, state.c_str(), 0, 0));
        char url[CAdTruth::kUrlSize] = {};
        const std::string got = Make(0)->GenerateFullUrl(Ids("", true, 0), url, sizeof(url));
        EXPECT_NE(got.find(std::string("&deliveryDelay=") + c.delay + "&numFailedAttempts=4"), std::string::npos)
            << got;
    }
}

TEST_F(CInstallAttributionTest, PingNotAllowedOrNoUrlMakesNoAttempt)
{
    Make(0, "", false)->NotifyInstallAndFirstStart(Ids("AB", true, 0));
    EXPECT_TRUE(mExecutor.urls.empty());
    // A ping that is not allowed is saved as already sent, so a later object that is allowed sends
    // nothing either.
    EXPECT_TRUE(Make(0)->GetSavedState().mNotificationSent) << "kept in the file";
    // Without this the flag saved above would stop the next attempt by itself, and the empty URL
    // would not be what is tested.
    mStore.Remove(CAdTruth::mSavedStateFileName, 0);
    CAdTruth unset(&mExecutor, &mStore, &mProviders, &mFlavour, mProviders, "", static_cast<EPlatform>(0), "",
                   true);
    unset.NotifyInstallAndFirstStart(Ids("AB", true, 0));
    EXPECT_TRUE(mExecutor.urls.empty());
}

TEST_F(CInstallAttributionTest, ReferrerIsStoredAndEncodedAndLongUrlsAreCut)
{
    auto truth = Make(1, "", true, [](CString& referrer) { referrer = "utm_source=a b"; });
    std::string longId(2000, 'x');
    char url[CAdTruth::kUrlSize] = {};
    EXPECT_NE(std::string(truth->GenerateFullUrl(Ids("", true, 0), url, sizeof(url))).find("&referrer=utm_source%3Da%20b"),
              std::string::npos);
    // This object has no referrer source, so the text can come only from the file. It is stored
    // raw; encoding happens when the URL is built.
    EXPECT_EQ(Make(1)->GetSavedState().mInstallReferrer.GetText(), std::string("utm_source=a b"));
    // Changed after the object was made, so the id must be read anew for each URL. The 2000
    // characters overrun the buffer, and the result must still be terminated.
    mProviders.installId = longId;
    EXPECT_EQ(std::strlen(truth->GenerateFullUrl(Ids("", true, 0), url, sizeof(url))), 1023u);
}

TEST(AdTruthState, DamagedOrOddFieldsReadSafely)
{
    TestSupport::CTempFolder folder{"adtruth-state"};
    CSDPersistenceManager store{folder.Path().c_str(), false};
    const struct
    {
        const char* text;
        bool read;
        long long first;
        int failed;
        bool sent;
    } cases[] = {
        {"{\"firstAttemptTimestamp\":\"x\",\"numFailedAttempts\":3,\"notificationSent\":1}", true, 0, 3, false},
        {"{\"notificationSent\":true}", true, 9, 1, true},
        {"[1]", false, 9, 1, false},
        {"{broken", false, 9, 1, false},
    };
    for (const auto& c : cases)
    {
        store.SaveText(CAdTruth::mSavedStateFileName, c.text, 0, 0);
        CAdTruth::CSavedAdTruthState state;
        // Starting values that differ from zero tell a reset field from an untouched one. A member
        // of the wrong type resets its field ("x" gives 0), a missing member keeps it (9 and 1
        // stay), and text that is not a JSON object fails the load and changes nothing.
        state.mFirstAttemptTimestamp = 9;
        state.mNumFailedAttempts = 1;
        EXPECT_EQ(state.Load(store, CAdTruth::mSavedStateFileName), c.read) << c.text;
        EXPECT_EQ(state.mFirstAttemptTimestamp, c.first) << c.text;
        EXPECT_EQ(state.mNumFailedAttempts, c.failed) << c.text;
        EXPECT_EQ(state.mNotificationSent, c.sent) << c.text;
    }
}
