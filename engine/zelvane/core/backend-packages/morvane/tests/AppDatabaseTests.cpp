#include "BackendTestUtil.h"

#include "morvane/CSDPersistenceManager.h"
#include "morvane/CVelkAppDb.h"
#include "platform/CHostUrlOpener.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/FakePromotionServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::CVelkAppDb;

namespace
{
const EPlatform kIos = static_cast<EPlatform>(0);
const EPlatform kAndroid = static_cast<EPlatform>(1);
const EPlatform kOsx = static_cast<EPlatform>(2);

class CIdentity : public Morvane::ISignInSourceProvider, public Morvane::IInstallIdProvider
{
public:
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(7); }
    const char* GetInstallId() const override { return "install-1"; }
};

const Morvane::SVelkAppInfo kRows[] = {
    {5, "five:", "com.example.five"},
    {6, nullptr, "com.example.six"},
    {7, "seven:", nullptr},
};

class AppDatabaseTest : public BackendTest::CTrackingTest
{
protected:
    AppDatabaseTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        mService.Install(mBackend);
    }
    ~AppDatabaseTest() override { CHostUrlOpener::SetInstalledSchemes({}); }

    std::unique_ptr<CVelkAppDb> Make(EPlatform platform = kIos)
    {
        return std::make_unique<CVelkAppDb>(mRpc, mInit, &mPersistence, platform, &mIdentity, &mClock, &mUser,
                                            &mIdentity, Morvane::SVelkAppInfoTable{kRows, 3});
    }
    void WriteState(const std::string& json) { ASSERT_TRUE(mPersistence.SaveText("velkappdb.dat", json.c_str(), 0, 0)); }
    std::string ReadState()
    {
        CString text;
        return mPersistence.LoadText("velkappdb.dat", text, 0) && text.mText != nullptr ? text.mText : "";
    }
    size_t Fetches() const { return mBackend.Calls("AppDatabaseApi.getAppDatabase").size(); }
    // Steps the database until its fetch is answered.
    void Answer(CVelkAppDb& db)
    {
        EXPECT_TRUE(PumpUntil([&] { return !db.IsFetchPending(); }));
    }

    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    CIdentity mIdentity;
    TestSupport::CFakePromotionService mService;
};

TEST_F(AppDatabaseTest, FirstStartFetchesAndWaitsAndAFailureWaitsADay)
{
    mBackend.Locked([&] { mService.appDatabaseFailing = true; });
    auto db = Make();
    db->Update();
    EXPECT_TRUE(db->IsFetchPending());
    db->Update(); // still waiting: nothing else goes out
    Answer(*db);
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_EQ(db->GetRefreshTime(), mClock.mSecs);
    EXPECT_EQ(ReadState(), "") << "a failure writes nothing";

    mClock.mSecs += 86400;
    db->Update();
    EXPECT_FALSE(db->IsFetchPending());
    mClock.mSecs += 1;
    db->Update();
    EXPECT_TRUE(db->IsFetchPending());
}

TEST_F(AppDatabaseTest, AFetchedListReplacesTheOldOneAndIsKeptInTheStateFile)
{
    WriteState(R"({"version":1,"timestamp":5,"track-timestamp":6,"apps":[{"name":"Old","identifier":"old:","uriScheme":"","velkAppId":3}]})");
    mBackend.Locked([&] {
        mService.appDatabaseJson =
            R"({"appDbDto":{"items":[{"an":"Five","dt":"fetched5:","un":"f5","id":5},{"an":"Zero","dt":"zero:","id":0}]}})";
    });
    auto db = Make();
    ASSERT_EQ(db->GetApps().GetSize(), 1);
    db->Update();
    Answer(*db);
    ASSERT_EQ(db->GetApps().GetSize(), 2);
    EXPECT_STREQ(db->GetApps()[1].mName.mText, "Zero");
    EXPECT_FALSE(db->GetApps()[1].mKnown);
    EXPECT_EQ(mBackend.Calls("AppDatabaseApi.getAppDatabase")[0].Params(), std::vector<std::string>{"7"});
    EXPECT_EQ(ReadState(), "{\"version\":1,\"timestamp\":" + std::to_string(mClock.mSecs) +
                               ",\"track-timestamp\":6,\"apps\":[{\"name\":\"Five\",\"identifier\":\"fetched5:\","
                               "\"uriScheme\":\"f5\",\"velkAppId\":5},{\"name\":\"Zero\",\"identifier\":\"zero:\","
                               "\"uriScheme\":\"\",\"velkAppId\":0}]}");
    auto again = Make();
    EXPECT_EQ(again->GetApps().GetSize(), 2);
    EXPECT_EQ(again->GetRefreshTime(), mClock.mSecs);
}

TEST_F(AppDatabaseTest, TheListIsFetchedAgainOnlyWhenMoreThanADayOld)
{
    const long long refreshed = 1700000000;
    struct SCase
    {
        long long age;
        bool fetches;
    };
    for (const SCase c : {SCase{86400, false}, SCase{86401, true}, SCase{-5000, false} /* clock set back */})
    {
        WriteState("{\"version\":1,\"timestamp\":" + std::to_string(refreshed) + ",\"track-timestamp\":0,\"apps\":[]}");
        mClock.mSecs = refreshed + c.age;
        auto db = Make();
        db->Update();
        EXPECT_EQ(db->IsFetchPending(), c.fetches) << "age " << c.age;
    }
    // Stored moments at the ends of the range: the bottom is long ago, the top a clock set back.
    mClock.mSecs = refreshed;
    for (const char* stored : {"-9223372036854775808", "-9223372036854775807", "9223372036854775807"})
    {
        WriteState(std::string("{\"version\":1,\"timestamp\":") + stored + ",\"track-timestamp\":" + stored +
                   ",\"apps\":[]}");
        auto db = Make();
        db->Update();
        EXPECT_EQ(db->IsFetchPending(), stored[0] == '-') << stored;
    }
}

TEST_F(AppDatabaseTest, InstalledAppsOfTheFetchedListWithoutIdAreReportedOnceADayForASignedInUser)
{
    WriteState("{\"version\":1,\"timestamp\":" + std::to_string(mClock.mSecs) +
               R"(,"track-timestamp":-1,"apps":[{"name":"A","identifier":"appa:","velkAppId":0},)"
               R"({"name":"B","identifier":"appb:","velkAppId":0},{"name":"C","identifier":"appc:","velkAppId":9}]})");
    CHostUrlOpener::SetInstalledSchemes({"appa", "appc"});
    auto db = Make();

    db->Update(); // no user yet
    EXPECT_EQ(db->GetTrackTime(), -1);

    mUser.mId = 42;
    db->Update();
    db->Update(); // reported already today
    EXPECT_EQ(db->GetTrackTime(), mClock.mSecs);
    Drain();
    const auto calls = DeliveredCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "AppDatabaseApi.trackInstalledApps");
    EXPECT_EQ(calls[0].second, (std::vector<std::string>{"7", "42", "\"install-1\"", "[\"A\"]"}));
    EXPECT_NE(ReadState().find("\"track-timestamp\":" + std::to_string(mClock.mSecs)), std::string::npos);
    EXPECT_FALSE(db->IsFetchPending());
}

TEST_F(AppDatabaseTest, LookupsTryTheFetchedListThenTheBuiltInRows)
{
    WriteState(R"({"version":1,"timestamp":1,"apps":[{"name":"F","identifier":"fetched5:","velkAppId":5},)"
               R"({"name":"Z","identifier":"zero:","velkAppId":0}]})");
    auto db = Make(kAndroid);
    EXPECT_STREQ(db->GetPlatformApplicationIdentifier(5, kIos), "fetched5:");
    EXPECT_STREQ(db->GetPlatformApplicationIdentifier(5, kOsx), "fetched5:");
    EXPECT_STREQ(db->GetPlatformApplicationIdentifier(6), "com.example.six");
    EXPECT_EQ(db->GetPlatformApplicationIdentifier(6, kIos), nullptr);
    EXPECT_EQ(db->GetPlatformApplicationIdentifier(7, kOsx), nullptr) << "platform 2 reads only the fetched list";
    EXPECT_EQ(db->GetPlatformApplicationIdentifier(8), nullptr);

    struct SCase
    {
        const char* identifier;
        EPlatform platform;
        int app; // 0: not found
    };
    for (const SCase c : {SCase{"fetched5:", kOsx, 5}, SCase{"zero:", kIos, 0}, SCase{"seven:", kIos, 7},
                          SCase{"seven:", kAndroid, 0}, SCase{"com.example.six", kAndroid, 6},
                          SCase{"com.example.six", kOsx, 0}, SCase{"FETCHED5:", kIos, 0}})
    {
        Morvane::VelkApp app = -1;
        EXPECT_EQ(db->GetVelkApp(c.identifier, c.platform, app), c.app != 0) << c.identifier;
        if (c.app != 0)
        {
            EXPECT_EQ(app, c.app) << c.identifier;
        }
    }
}

TEST_F(AppDatabaseTest, AStateFileOfAnotherVersionKeepsItsTimesButNoApps)
{
    WriteState(R"({"version":2,"timestamp":123,"track-timestamp":"x","apps":[{"name":"F","identifier":"f:","velkAppId":5}]})");
    auto db = Make();
    EXPECT_EQ(db->GetRefreshTime(), 123);
    EXPECT_EQ(db->GetTrackTime(), 0);
    EXPECT_EQ(db->GetApps().GetSize(), 0);

    WriteState("not json");
    auto unreadable = Make();
    EXPECT_EQ(unreadable->GetRefreshTime(), -1);
    EXPECT_EQ(unreadable->GetTrackTime(), -1);
    CString kept;
    ASSERT_TRUE(mPersistence.LoadText("velkappdb.dat.damaged", kept, 0)) << "a damaged file is set aside";
    EXPECT_STREQ(kept.mText, "not json");
}
} // namespace
