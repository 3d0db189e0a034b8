/*
 * Tests the server clock, the settings table, the client version check and the client flavour
 * against the scripted loopback server of CBackendTest. Time tests prepare a server-time file or a
 * server answer, construct CTimeManager, then move the fake clock and call Update. Settings and
 * version tests start a request and pump until a recording listener has heard the outcome. What a
 * constructor reads, such as the current user's id and the file in the home folder, has to be in
 * place before the object is made.
 */
#include "BackendTestUtil.h"

#include "core/CStringId.h"
#include "core/IFileSystem.h"
#include "morvane/CApplicationSettings.h"
#include "morvane/CClientVersionChecker.h"
#include "morvane/CTimeManager.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

using BackendTest::CBackendTest;
using Morvane::CApplicationSettings;
using Morvane::CTimeManager;
using TestSupport::CTempFolder;
using TestSupport::SMethodScript;

namespace
{
// Serves one folder for all three directories. File names are appended directly, so the path given
// must end with a slash. The returned pointers are into mHome and last only as long as it is
// unchanged.
class CFolders : public IFileSystem
{
public:
    explicit CFolders(std::string home) : mHome(std::move(home)) {}
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mHome.c_str(); }
    const char* GetCacheDirectory() override { return mHome.c_str(); }
    std::string mHome;
};

class ServerTimeTest : public CBackendTest
{
protected:
    // Built from the base class's mFolder, which exists by then because the base is constructed
    // first.
    CFolders mFolders{mFolder.Path()};
    Morvane::AppTimeApi mApi{mInit};
};

TEST_F(ServerTimeTest, ATimeAtTheEndOfTheRangeStaysThere)
{
    // This is 807 ms below LLONG_MAX, so the first step of 2000 ms would overflow a signed 64-bit
    // value; the time has to stop at the maximum.
    mFolder.Write("server-time-0.json", "{\"fileVersion\":0,\"serverTime\":9223372036854775000}");
    CTimeManager manager(mRpc, mClock, mApi, mFolders, mUser);
    mClock.mMs = 50000;
    manager.Update();
    EXPECT_EQ(manager.GetTime(), LLONG_MAX);
}

TEST_F(ServerTimeTest, RestoredTimeStepsByAtMostTwoSecondsAndNeverBack)
{
    // The id selects the file, server-time-5.json, and the manager restores the time in its
    // constructor, so both come first.
    mUser.mId = 5;
    mFolder.Write("server-time-5.json", "{\"fileVersion\":0,\"serverTime\":1000000}");
    mClock.mMs = 50000;
    CTimeManager manager(mRpc, mClock, mApi, mFolders, mUser);
    ASSERT_TRUE(manager.HasTime());
    EXPECT_EQ(manager.GetTime(), 1000000);

    manager.Update(); // the reference starts at 0: the first step is the full 2 s
    EXPECT_EQ(manager.GetTime(), 1002000);
    mClock.mMs += 16;
    manager.Update();
    EXPECT_EQ(manager.GetTime(), 1002016);
    mClock.mMs -= 5000; // the monotonic clock moves back: nothing, and the new reference is taken
    manager.Update();
    EXPECT_EQ(manager.GetTime(), 1002016);
    // The clock went 50016, 45016, 45026. The 10 ms count from the reference taken after the jump
    // back; measured from 50016 the time would stand still until the clock had caught up.
    mClock.mMs += 10;
    manager.Update();
    EXPECT_EQ(manager.GetTime(), 1002026);
    mClock.mMs += 60000; // time in the background is not caught up
    manager.Update();
    EXPECT_EQ(manager.GetTime(), 1004026);
    // Whole seconds, cut and not rounded: 1004026 ms gives 1004.
    EXPECT_EQ(manager.GetTimeInSeconds(), 1004);
}

TEST_F(ServerTimeTest, OnlyAVersionZeroFileWithATimeRestoresIt)
{
    // The presence of serverTime decides whether there is a time: a value of the wrong type reads
    // as 0 yet counts as restored, while a missing member does not. Cut-off JSON, an empty file
    // and no file all end the same way.
    const struct
    {
        const char* content;
        bool hasTime;
        long long time;
    } cases[] = {
        {"{\"fileVersion\":0,\"serverTime\":1999}", true, 1999},
        {"{\"fileVersion\":1,\"serverTime\":1999}", false, 0},
        {"{\"fileVersion\":\"x\",\"serverTime\":1999}", true, 1999}, // not an integer: counts as 0
        {"{\"fileVersion\":0,\"serverTime\":\"soon\"}", true, 0},
        {"{\"fileVersion\":0}", false, 0},
        {"{\"fileVersion\":0,\"serverTime\":19", false, 0},
        {"", false, 0},
        {nullptr, false, 0},
    };
    for (const auto& c : cases)
    {
        // A new folder for each case, so that the null case really finds no file left by an
        // earlier one.
        CTempFolder folder("time");
        CFolders folders(folder.Path());
        if (c.content != nullptr)
            folder.Write("server-time-0.json", c.content);
        CTimeManager manager(mRpc, mClock, mApi, folders, mUser);
        EXPECT_EQ(manager.HasTime(), c.hasTime) << (c.content ? c.content : "no file");
        EXPECT_EQ(manager.GetTime(), c.time) << (c.content ? c.content : "no file");
        EXPECT_EQ(manager.GetTimeInSeconds(), c.time / 1000);
    }
}

TEST_F(ServerTimeTest, TheServersAnswerSetsTheTimeAndIsSavedUnderTheCurrentUser)
{
    mServer.Script("AppTimeApi.getServerTime", SMethodScript{"1700000001999", "", false, false});
    mUser.mId = 5;
    mClock.mMs = 700;
    // Nothing but the construction precedes the pumping below, so the manager asks the server for
    // the time by itself.
    CTimeManager manager(mRpc, mClock, mApi, mFolders, mUser);
    EXPECT_FALSE(manager.HasTime());
    ASSERT_TRUE(PumpUntil([&] { return manager.HasTime(); }));
    EXPECT_EQ(mServer.Requests().at(0).RpcMethods(), std::vector<std::string>{"AppTimeApi.getServerTime"});
    EXPECT_EQ(manager.GetTime(), 1700000001999);
    EXPECT_EQ(manager.GetTimeInSeconds(), 1700000001);
    EXPECT_EQ(CTempFolder::Read(mFolder.Path() + "server-time-5.json"),
              "{\"fileVersion\":0,\"serverTime\":1700000001999}");
    mClock.mMs += 100; // stepping starts from the answer's moment
    manager.Update();
    EXPECT_EQ(manager.GetTime(), 1700000002099);

    mUser.mId = 9; // signed in to another user: the next answer goes to that user's file
    // The callback is called directly with a request id and a time. A server answer replaces the
    // time even when it is far lower; the rule of never going back holds for the steps of Update.
    manager.onGetServerTimeSuccess(1, 42);
    EXPECT_EQ(CTempFolder::Read(mFolder.Path() + "server-time-9.json"), "{\"fileVersion\":0,\"serverTime\":42}");
    EXPECT_EQ(CTempFolder::Read(mFolder.Path() + "server-time-5.json"),
              "{\"fileVersion\":0,\"serverTime\":1700000001999}");

    // A failed request keeps the last known time.
    manager.onGetServerTimeFailed(2, Morvane::SRpcError{});
    EXPECT_TRUE(manager.HasTime());
    EXPECT_EQ(manager.GetTime(), 42);
}

TEST_F(ServerTimeTest, AHomePathThatDoesNotFitIsRefusedNotCut)
{
    // The 240 extra characters make the path too long for GetFilePath. It must report failure,
    // since a shortened path would name some other file.
    CFolders folders(mFolder.Path() + std::string(240, 'd') + "/");
    CTimeManager manager(mRpc, mClock, mApi, folders, mUser);
    CString path;
    EXPECT_FALSE(manager.GetFilePath(path));
    manager.onGetServerTimeSuccess(1, 42); // nothing written anywhere, no crash
    // The answer still counts in memory although it could not be saved.
    EXPECT_TRUE(manager.HasTime());
}

// Counts both outcomes. With mRemoveSelf set it unregisters inside the callback, which changes the
// listener list while the settings object is going through it.
class CSettingsListener : public Morvane::IApplicationSettingsListener
{
public:
    void OnApplicationSettingsUpdated() override
    {
        ++mUpdated;
        if (mRemoveSelf != nullptr)
            mRemoveSelf->RemoveListener(this);
    }
    void OnRequestApplicationSettingsFailed() override { ++mFailed; }
    int mUpdated = 0;
    int mFailed = 0;
    Morvane::IApplicationSettings* mRemoveSelf = nullptr;
};

using SettingsTest = CBackendTest;

TEST_F(SettingsTest, FetchedSettingsReplaceTheTableAndEveryListenerHearsOnce)
{
    // Two different names that share one CStringId. The assertion below guards that premise:
    // without the collision, the lookups further down would not show that the table compares full
    // names.
    const std::string first = "setting692868", second = "setting1899244"; // one name id
    ASSERT_EQ(CStringId(first.c_str()), CStringId(second.c_str()));
    mServer.Script("ApplicationSettingsApi.getSettings",
                   SMethodScript{"[{\"name\":\"speed\",\"value\":\"1\"},{\"name\":\"Speed\",\"value\":\"2\"},"
                                 "{\"name\":\"speed\",\"value\":\"3\"},{\"name\":\"" + first + "\",\"value\":\"f\"},"
                                 "{\"name\":\"" + second + "\",\"value\":\"s\"},{\"name\":7,\"value\":\"odd\"}]",
                                 "", false, false});
    CApplicationSettings settings(mRpc, mInit, mClock);
    CSettingsListener selfRemoving, next;
    selfRemoving.mRemoveSelf = &settings;
    settings.AddListener(&selfRemoving);
    settings.AddListener(&next);
    EXPECT_FALSE(settings.HasApplicationSettings());
    EXPECT_EQ(settings.GetApplicationSetting("speed"), nullptr);

    settings.RequestApplicationSettings();
    // Waits on the listener registered after the one that removes itself. If the removal made the
    // loop skip its neighbour, this count would stay 0.
    ASSERT_TRUE(PumpUntil([&] { return next.mUpdated == 1; }));
    EXPECT_EQ(selfRemoving.mUpdated, 1);
    EXPECT_TRUE(settings.HasApplicationSettings());
    EXPECT_STREQ(settings.GetApplicationSetting("speed"), "3"); // a later entry of the same name wins
    EXPECT_STREQ(settings.GetApplicationSetting("Speed"), "2");
    EXPECT_STREQ(settings.GetApplicationSetting(first.c_str()), "f"); // one id, two names
    EXPECT_STREQ(settings.GetApplicationSetting(second.c_str()), "s");
    EXPECT_STREQ(settings.GetApplicationSetting(""), "odd"); // a name that is no string reads as empty
    EXPECT_EQ(settings.GetApplicationSetting("missing"), nullptr);
    // The age runs from the last successful answer, so the failure below leaves it at 30 and the
    // empty list brings it back to 0.
    mClock.mSecs += 30;
    EXPECT_EQ(settings.SettingsAgeSeconds(), 30);

    // A failure keeps the table; an empty list empties it and still counts as fetched.
    mServer.Script("ApplicationSettingsApi.getSettings", SMethodScript{"", "{\"code\":3}", false, false});
    settings.RequestApplicationSettings();
    ASSERT_TRUE(PumpUntil([&] { return next.mFailed == 1; }));
    EXPECT_EQ(selfRemoving.mFailed, 0) << "removed itself";
    EXPECT_STREQ(settings.GetApplicationSetting("speed"), "3");
    EXPECT_EQ(settings.SettingsAgeSeconds(), 30);

    mServer.Script("ApplicationSettingsApi.getSettings", SMethodScript{"[]", "", false, false});
    settings.RequestApplicationSettings();
    ASSERT_TRUE(PumpUntil([&] { return next.mUpdated == 2; }));
    EXPECT_EQ(settings.GetApplicationSetting("speed"), nullptr);
    EXPECT_TRUE(settings.HasApplicationSettings());
    EXPECT_EQ(settings.SettingsAgeSeconds(), 0);
}

// Copies each response, so that the tests can read it after the callback has returned.
class CVersionListener : public Morvane::IClientVersionCheckerListener
{
public:
    void OnCheckClientVersionStarted() override { ++mStarted; }
    void OnCheckClientVersionComplete(SCheckClientVersionResponse& response) override { mResults.push_back(response); }
    int mStarted = 0;
    std::vector<SCheckClientVersionResponse> mResults;
};

class CInstall : public Morvane::IInstallIdProvider, public Morvane::ISignInSourceProvider
{
public:
    const char* GetInstallId() const override { return "install-1"; }
    Morvane::SignInSource GetSignInSource() const override { return mSource; }
    Morvane::SignInSource mSource = static_cast<Morvane::SignInSource>(3);
};

TEST_F(SettingsTest, VersionCheckSendsInstallBuildAndLocaleAndReportsEachOutcome)
{
    CInstall install;
    Morvane::SVelkAppDeviceData device;
    device.mBuildString = "1.4.2";
    device.mLocale = "en_GB";
    CVersionListener listener;
    Morvane::CClientVersionChecker checker(install, device, mInit, mRpc, &listener);

    mServer.Script("ClientVersionCheck.checkVersion",
                   SMethodScript{"{\"currentBuildString\":\"1.5\",\"newVersionAvailable\":true}", "", false, false});
    checker.CheckClientVersion();
    // A second check before the first is answered is neither merged nor dropped: both report a
    // start and a result.
    checker.CheckClientVersion();
    EXPECT_EQ(listener.mStarted, 2);
    ASSERT_TRUE(PumpUntil([&] { return listener.mResults.size() == 2; }));
    for (const auto& result : listener.mResults)
    {
        EXPECT_EQ(result.mResult, 0);
        EXPECT_TRUE(result.mNewVersionAvailable);
        EXPECT_FALSE(result.mUpdateRequired) << "missing means false";
    }
    const std::string body = mServer.Requests().at(0).body;
    // The order of the parameters is part of the call: install id, build string, locale.
    EXPECT_NE(body.find("\"method\":\"ClientVersionCheck.checkVersion\",\"params\":[\"install-1\",\"1.4.2\",\"en_GB\"]"),
              std::string::npos)
        << body;

    mServer.Script("ClientVersionCheck.checkVersion",
                   SMethodScript{"{\"newVersionAvailable\":true,\"updateRequired\":\"yes\"}", "", false, false});
    // The text "yes" is not taken as true: only a JSON boolean sets the flag.
    checker.CheckClientVersion();
    ASSERT_TRUE(PumpUntil([&] { return listener.mResults.size() == 3; }));
    EXPECT_FALSE(listener.mResults[2].mUpdateRequired) << "not a JSON boolean";

    mServer.Script("ClientVersionCheck.checkVersion", SMethodScript{"", "{\"code\":1}", false, false});
    checker.CheckClientVersion();
    ASSERT_TRUE(PumpUntil([&] { return listener.mResults.size() == 4; }));
    // A server error gives result 1 with the flags false, so a listener has to look at mResult
    // before the flags.
    EXPECT_EQ(listener.mResults[3].mResult, 1);
    EXPECT_FALSE(listener.mResults[3].mNewVersionAvailable);

    Morvane::CClientVersionChecker silent(install, device, mInit, mRpc, nullptr);
    silent.CheckClientVersion(); // no listener: nothing to call, nothing breaks
    PumpRequests(mServer.Requests().size() + 1);
}

TEST(ClientFlavourTest, FollowsTheSignInSource)
{
    CInstall install;
    Morvane::CClientFlavourProvider flavour(install, 17);
    // The flavour is the source times 10000 plus the app id: 3 * 10000 + 17 = 30017. The source is
    // asked for on every call, so the change to 12 gives 120017 from the same provider.
    EXPECT_EQ(flavour.GetClientFlavour(), 30017);
    install.mSource = static_cast<Morvane::SignInSource>(12);
    EXPECT_EQ(flavour.GetClientFlavour(), 120017);
}
} // namespace
