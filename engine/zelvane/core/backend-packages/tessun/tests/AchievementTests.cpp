/*
 * Tests the achievement manager, its file persistence and its API records against a fake backend,
 * a settable clock and real files in a test folder. A typical test fills the fake service and the
 * files, calls Start, emits game triggers or state events, and compares the recorded listener
 * lines, the manager's lists, the sent parameters and the saved text. Progress moves from
 * unconfirmed increases to increases in flight and, on failure, back again, while the cached
 * totals are kept apart. Local counting is checked at once; backend answers have to be awaited
 * first.
 */
#include "TessunTestUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonParser.h"
#include "core/CLogCapture.h"
#include "core/IFileSystem.h"
#include "morvane/StateFiles.h"
#include "tessun/achievement/AchievementManager.h"
#include "testsupport/FakeAchievementServices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

using Tessun::CAchievementData;
using Tessun::CAchievementManager;

namespace
{
// All three directories are the same folder, so the files land where File and WriteFile look,
// whichever directory the persistence picks.
class CHome : public IFileSystem
{
public:
    explicit CHome(std::string path) : mPath(std::move(path)) {}
    const char* GetHomeDirectory() override { return mPath.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mPath.c_str(); }
    const char* GetCacheDirectory() override { return mPath.c_str(); }
    std::string mPath;
};

class CSettings : public Tessun::IAchievementSettings
{
public:
    bool CanSynchronize() override { return allowed; }
    // Allowed by default; a test turns it off to check that SaveAndSync then sends nothing.
    bool allowed = true;
};

// Every notification as one line, in order.
class CRecorder : public Tessun::IAchievementManagerListener
{
public:
    void OnAchievementsRefreshed(bool ok) override { Add("refreshed", ok); }
    void OnAchievementDatasRefreshed(bool ok) override { Add("datas", ok); }
    void OnGetAchievmentDataForUserSuccess(Morvane::CCoreUserId user, const CVector<CAchievementData>* data) override
    {
        // The second number is how many records came, not a task count, so "user 1000 1" means one
        // record. A null list shows as -1 and so differs from an empty one.
        lines.push_back("user " + std::to_string(user) + " " + std::to_string(data != nullptr ? data->GetSize() : -1));
    }
    void OnGetAchievmentDataForUserFailure(Morvane::CCoreUserId user) override
    {
        lines.push_back("user failed " + std::to_string(user));
    }
    void OnAchievementUpdated(const CAchievementData& data) override
    {
        lines.push_back("updated " + std::to_string(data.GetId()));
    }
    void OnAchievementCompleted(const CAchievementData& data) override
    {
        lines.push_back("completed " + std::to_string(data.GetId()));
    }
    void OnAchievementDataSyncComplete(bool ok) override { Add("synced", ok); }
    void OnAchievementStartedSuccess() override { lines.push_back("started"); }
    void OnAchievementStartedFail() override { lines.push_back("start failed"); }

    // Builds lines such as "synced ok" and "synced failed"; the waits compare whole lines, so the
    // wording must match theirs exactly.
    void Add(const char* what, bool ok) { lines.push_back(std::string(what) + (ok ? " ok" : " failed")); }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    // Empties the record as it reads it, so the next comparison sees just what happened afterwards
    // and a later wait cannot be met by an old line.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    std::vector<std::string> lines;
};

// One achievement with one task: trigger 7 in app 1 up to target.
std::string Definition(long long id, int type, int target, int completeHours = 0)
{
    // Uses the backend's key names, such as fromTimeInSec and triggerId; the saved files name the
    // same values fromTime and trigger. The tests use type 1 for an achievement that counts
    // straight away and type 2 for a timed one that must be started.
    return "{\"id\":" + std::to_string(id) + ",\"label\":\"a" + std::to_string(id) +
           "\",\"activated\":true,\"fromTimeInSec\":0,\"toTimeInSec\":0,\"completeHours\":" +
           std::to_string(completeHours) + ",\"imageUrl\":\"\",\"type\":" + std::to_string(type) +
           ",\"difficulty\":1,\"tasks\":[{\"triggerId\":7,\"amount\":" + std::to_string(target) +
           ",\"velkAppId\":1}]}";
}

// Holds what a test shares with its manager. The manager is created in Start and not in the
// constructor, which leaves the test time to prepare service data and files.
class AchievementTest : public TessunTest::CTessunTest
{
protected:
    AchievementTest() { mService.Install(mBackend); }
    // The manager goes while the listener, settings and persistence it was given still exist,
    // whatever order the members are declared in.
    ~AchievementTest() override { mManager.reset(); }

    // A manager over the files of the home folder, initialised and refreshed from the backend.
    void Start()
    {
        // The fake service must know the user before the manager's first requests go out.
        mBackend.Locked([&] { mService.signedInUser = mUser.mId; });
        mManager = std::make_unique<CAchievementManager>(mRpc, mInit, mUser, mClock, mSettings, mPersistence2,
                                                         &mListener);
        mManager->Initialize();
        // Definitions and progress arrive as two separate answers, and both are needed before
        // triggers can be counted predictably. Their lines are then discarded so that tests start
        // with an empty record.
        Await([&] { return mListener.Has("refreshed ok") && mListener.Has("datas ok"); }, "the first download");
        mListener.Take();
    }
    // Emits trigger 7, the one that Definition's task counts. Tests check local counts right after
    // this without waiting.
    void Report(int times)
    {
        for (int i = 0; i < times; ++i)
            Tessun::CGameTriggerEvents::GameTriggerReported.Emit(7);
    }
    // The task count of achievement id in list, -1 without one.
    static int CountOf(const CVector<CAchievementData>& list, long long id)
    {
        // A record that lacks task 7 gives 0, which keeps it apart from -1 for no record at all.
        for (const CAchievementData& data : list)
            if (data.GetId() == id)
                return data.GetTaskData(7) != nullptr ? data.GetTaskData(7)->count : 0;
        return -1;
    }
    // Looks under the fixture's current user id, so changing mUser.mId changes whose progress is
    // read. A user without an entry also gives -1.
    int CachedCount(long long id) const
    {
        for (const auto& entry : mManager->GetUserAchievementDatas())
            if (entry.mFirst == mUser.mId)
                return CountOf(entry.mSecond, id);
        return -1;
    }
    // The user id is the file's suffix, as in "achievements.dat.1000", and is taken at the time of
    // the call. A missing file reads as an empty string.
    std::string File(const std::string& name) const
    {
        std::ifstream in(mFolder.Path() + name + "." + std::to_string(mUser.mId), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Called before Start, this stands in for files left by an earlier run.
    void WriteFile(const std::string& name, const std::string& text) const
    {
        std::ofstream(mFolder.Path() + name + "." + std::to_string(mUser.mId), std::ios::binary) << text;
    }
    // Too few calls give "(none)", so a comparison fails with readable text and does not index
    // past the end.
    std::string ParamsOf(const char* method, size_t index = 0) const
    {
        const std::vector<TestSupport::SRpcCall> calls = mBackend.Calls(method);
        return index < calls.size() ? calls[index].paramsJson : "(none)";
    }

    TestSupport::CFakeAchievementService mService;
    // Declared before mPersistence2, which is constructed with its address.
    CHome mHome{mFolder.Path()};
    CSettings mSettings;
    CRecorder mListener;
    Tessun::CAchievementPersistence mPersistence2{&mHome, mUser};
    std::unique_ptr<CAchievementManager> mManager;
};

TEST_F(AchievementTest, AnEventCountsUpToTheTargetCompletesAndIsSentAsABalanceIncrease)
{
    mService.achievementsJson = "[" + Definition(1, 1, 5) + "]";
    // User 1000 already has 4 of 5, so a single trigger reaches the target.
    mService.users[1000][1] = {0, {{7, 4}}};
    Start();
    // The definitions are asked for without parameters, the progress with the user's id.
    EXPECT_EQ(ParamsOf("AppOstrelAchievementApi.getAllAchievements"), "[]");
    EXPECT_EQ(ParamsOf("AppOstrelAchievementApi.getAchievementDataList"), "[1000]");
    ASSERT_NE(mManager->GetAchievement(1), nullptr);
    EXPECT_EQ(mManager->GetAchievement(1)->GetTasks()[0].amount, 5);

    Report(1);
    // The cache holds the total, 4 + 1 = 5, while the unconfirmed list holds just the 1 that the
    // backend has not heard of.
    EXPECT_EQ(CachedCount(1), 5);
    EXPECT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 1), 1);
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"updated 1", "completed 1"}));
    // At the target nothing is added, but the listeners hear of it again.
    Report(1);
    EXPECT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 1), 1);
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"updated 1", "completed 1"}));

    mManager->SaveAndSync();
    // SaveAndSync moves the increase to the in-flight list at once, before any answer, so new
    // triggers can gather separately.
    EXPECT_TRUE(mManager->GetUnconfirmedIncreases().IsEmpty());
    EXPECT_EQ(CountOf(mManager->GetIncreasesInFlight(), 1), 1);
    Await([&] { return mListener.Has("synced ok"); }, "the increase's answer");
    // What is sent is the increase of 1, not the total of 5; sending the total would count the
    // first 4 twice. The start time comes from the test clock.
    EXPECT_EQ(ParamsOf("AppOstrelAchievementApi.increaseAchievementDataBalance"),
              "[[{\"achievementId\":1,\"startTimeInSec\":" + std::to_string(mClock.mSecs) +
                  ",\"tasks\":[{\"triggerId\":7,\"count\":1}]}]]");
    // A successful answer clears the in-flight list and adds nothing to the cached total, which
    // had counted the event already.
    EXPECT_TRUE(mManager->GetIncreasesInFlight().IsEmpty());
    EXPECT_EQ(CachedCount(1), 5);

    // The three files, each of version "1".
    EXPECT_EQ(File("achievements.dat"),
              "{\"fileVersion\":\"1\",\"achievements\":[{\"id\":1,\"label\":\"a1\",\"activated\":true,\"fromTime\":0,"
              "\"toTime\":0,\"completeHours\":0,\"imageUrl\":\"\",\"type\":1,\"tasks\":[{\"velkApp\":1,\"trigger\":7,"
              "\"amount\":5}]}]}");
    EXPECT_EQ(File("achievementdata-sync.dat"),
              "{\"fileVersion\":\"1\",\"achievementDatas\":[{\"achievementId\":1,\"startTime\":" +
                  std::to_string(mClock.mSecs) + ",\"taskDatas\":[{\"trigger\":7,\"count\":1}]}]}");
    // The cache file keeps totals grouped by core user id, so it can hold several users' progress.
    EXPECT_EQ(File("achievementdata-cache.dat"),
              "{\"fileVersion\":\"1\",\"userAchievementDatas\":[{\"coreUserId\":1000,\"achievementDatas\":[{"
              "\"achievementId\":1,\"startTime\":" + std::to_string(mClock.mSecs) +
                  ",\"taskDatas\":[{\"trigger\":7,\"count\":5}]}]}]}");

    // Counting before any download creates the user's entry first.
    Tessun::SInternalStateChangedContent otherNetwork;
    // Kind 2 drops the cached progress, but the definitions survive: the next trigger still counts
    // for achievement 1, now from nothing to 1 and not from 5.
    otherNetwork.kind = 2;
    Tessun::CTessunEvents::InternalStateChanged.Emit(otherNetwork);
    EXPECT_TRUE(mManager->GetUserAchievementDatas().IsEmpty());
    Report(1);
    EXPECT_EQ(CachedCount(1), 1);
}

TEST_F(AchievementTest, ATimedAchievementCountsOnlyForItsHoursFromTheUsersStart)
{
    // Achievement 1 is untimed and shows that the trigger itself arrives. Achievement 2 is timed
    // for 24 hours, and its target of 100 is high enough never to stop the counting here.
    mService.achievementsJson = "[" + Definition(1, 1, 5) + "," + Definition(2, 2, 100, 24) + "]";
    Start();
    // Not started: closed.
    Report(1);
    // An unstarted timed achievement gets no record at all, hence -1 and not 0, and no "updated 2"
    // line.
    EXPECT_EQ(CachedCount(2), -1);
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"updated 1"}));

    // Only a timed achievement not started yet can be started; anything else fails without a call.
    mManager->StartAchievement(1);
    mManager->StartAchievement(42);
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"start failed", "start failed"}));
    const long long start = 1700001000;
    // The start time is the service's clock and not the test clock, which is what the window below
    // is measured from.
    mBackend.Locked([&] { mService.now = start; });
    mManager->StartAchievement(2);
    Await([&] { return mListener.Has("started"); }, "the start's answer");
    // One call in total shows that the two refused starts above did not reach the backend.
    EXPECT_EQ(mBackend.Calls("AppOstrelAchievementApi.startAchievement").size(), 1u);
    EXPECT_EQ(ParamsOf("AppOstrelAchievementApi.startAchievement"), "[2]");
    mListener.Take();

    // Fetches the progress again, so that the manager's record carries the start time the server
    // gave.
    mManager->ForceSyncNow();
    Await([&] { return mListener.Has("datas ok"); }, "the progress with the server's start");
    mManager->StartAchievement(2);
    // Looks at the last line because the sync may have left others before it. The start fails now
    // since achievement 2 is already running.
    EXPECT_EQ(mListener.Take().back(), "start failed");
    struct SCase
    {
        long long now;
        int expected;
    };
    // Expected counts add up over the cases. 24 hours are 86400 seconds: the trigger at 86399
    // still counts and makes 2, the one at exactly 86400 falls outside and leaves 2.
    for (const SCase& c : {SCase{start + 3600, 1}, SCase{start + 86399, 2}, SCase{start + 86400, 2}})
    {
        // Moves just the local clock, so the window is judged by local time against the server's
        // start.
        mClock.mSecs = c.now;
        Report(1);
        EXPECT_EQ(CachedCount(2), c.expected) << c.now;
    }
}

TEST_F(AchievementTest, AFailedIncreaseIsMergedBackUpToTheTargetAndForeignAnswersAreDropped)
{
    mService.achievementsJson = "[" + Definition(1, 1, 5) + "]";
    // Left from an earlier run: 3 for achievement 1, and progress on one no longer defined.
    WriteFile("achievementdata-sync.dat",
              R"({"fileVersion": "1", "achievementDatas": [
                   {"achievementId": 1, "startTime": 0, "taskDatas": [{"trigger": 7, "count": 3}]},
                   {"achievementId": 99, "startTime": 0, "taskDatas": [{"trigger": 7, "count": 1}]}]})");
    Start();
    // The count was read back from the file; no trigger has been reported yet in this test.
    EXPECT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 1), 3);

    // No sending while the settings say no.
    mSettings.allowed = false;
    mManager->SaveAndSync();
    // With sending disallowed the increase must not enter the in-flight list; it stays unconfirmed
    // for a later sync.
    EXPECT_TRUE(mManager->GetIncreasesInFlight().IsEmpty());
    mSettings.allowed = true;

    TestSupport::SFaultPlan plan;
    // One scripted fault, used up by the first increase that is really sent.
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppOstrelAchievementApi.increaseAchievementDataBalance", plan);
    mManager->SaveAndSync();
    // The 3 from the file are in flight at this point, so the 4 new events gather in a fresh
    // unconfirmed list and the two counts can be told apart.
    Report(4);
    EXPECT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 1), 4);
    // While the increase is open a second one only saves.
    mManager->SaveAndSync();
    // Neither list changes: the 4 wait until the open request has been answered.
    EXPECT_EQ(CountOf(mManager->GetIncreasesInFlight(), 1), 3);
    EXPECT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 1), 4);
    // Starts before the wait, because the message about achievement 99 is logged while the failed
    // answer is handled.
    CLogCapture log;
    Await([&] { return mListener.Has("synced failed"); }, "the failed increase");
    // Merging gives 3 + 4 = 7, cut to the target of 5. Achievement 99 has no definition and
    // therefore no target, so its progress is dropped with a log message.
    EXPECT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 1), 5);
    EXPECT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 99), -1);
    EXPECT_TRUE(log.Contains("achievement 99"));
    // Neither the disallowed sync nor the one made during the open request reached the backend.
    EXPECT_EQ(mBackend.Calls("AppOstrelAchievementApi.increaseAchievementDataBalance").size(), 1u);

    // An answer under a request id the manager did not keep changes nothing.
    mListener.Take();
    Tessun::AppAchievementDataListDto foreign;
    mManager->onGetAchievementDataListSuccess(12345, foreign);
    mManager->onIncreaseAchievementDataBalanceSuccess(12345, {});
    EXPECT_TRUE(mListener.lines.empty());
    // The cached total still shows the 4 events reported here, so merging the failed increase back
    // changed just the unconfirmed list.
    EXPECT_EQ(CachedCount(1), 4);
}

TEST_F(AchievementTest, AnotherUsersProgressComesFromTheCacheOrItsOwnRequest)
{
    mService.achievementsJson = "[" + Definition(1, 1, 5) + "]";
    mService.users[1000][1] = {0, {{7, 2}}};
    mService.users[2000][1] = {0, {{7, 3}}};
    Start();
    // The user's own progress came with Start, so the answer is recorded before the call returns
    // and needs no wait.
    mManager->GetAchievmentDataForUser(1000);
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"user 1000 1"}));

    // User 2000 is not cached yet, so this goes to the backend and must be awaited.
    mManager->GetAchievmentDataForUser(2000);
    Await([&] { return !mListener.lines.empty(); }, "user 2000's progress");
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"user 2000 1"}));
    mManager->GetAchievmentDataForUser(2000); // cached now
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"user 2000 1"}));

    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    // Set after Start, which uses the same method for its first download and would otherwise meet
    // the fault itself. User 3000 is new, so a request is certain.
    mBackend.SetFaultPlan("AppOstrelAchievementApi.getAchievementDataList", plan);
    mManager->GetAchievmentDataForUser(3000);
    Await([&] { return !mListener.lines.empty(); }, "user 3000's failure");
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"user failed 3000"}));
}

TEST_F(AchievementTest, ANewCoreUserIdKeepsTheUnsentProgressAndAnotherAccountReloadsItsOwn)
{
    mService.achievementsJson = "[" + Definition(1, 1, 5) + "]";
    Start();
    Report(2);
    // Nothing has been synced, so these 2 exist solely on this device and would be lost if the id
    // change dropped them.
    ASSERT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 1), 2);

    // The same account under a new id: the unsent counts are written under the new id and read back.
    mUser.mId = 2000;
    Tessun::SInternalStateChangedContent renamed;
    renamed.kind = 1;
    // The id has to change before the event is emitted, because the manager looks up the current
    // id while handling it.
    Tessun::CTessunEvents::InternalStateChanged.Emit(renamed);
    EXPECT_EQ(CountOf(mManager->GetUnconfirmedIncreases(), 1), 2);
    // File now reads user 2000's file, so finding the count there shows that it was written under
    // the new id.
    EXPECT_NE(File("achievementdata-sync.dat").find("\"count\":2"), std::string::npos);
    Await([&] { return mListener.Has("datas ok"); }, "the new id's progress");

    // Another account starts from its own files, which it does not have.
    mUser.mId = 3000;
    Tessun::SInternalStateChangedContent switched;
    // Kind 0 stands for another account, so the 2 unsent counts must not follow; compare kind 1
    // above, which carries them over.
    switched.kind = 0;
    Tessun::CTessunEvents::InternalStateChanged.Emit(switched);
    EXPECT_TRUE(mManager->GetUnconfirmedIncreases().IsEmpty());
    // Definitions are stored per user too, so the new account begins without them until its own
    // download.
    EXPECT_TRUE(mManager->GetAchievements().IsEmpty());
    // Counts requests and does not wait for "datas ok", since that line is still there from the
    // rename. The three calls are for 1000, 2000 and 3000, so index 2 is the last.
    Await([&] { return mBackend.Calls("AppOstrelAchievementApi.getAchievementDataList").size() == 3; },
          "the other account's progress asked for");
    EXPECT_EQ(ParamsOf("AppOstrelAchievementApi.getAchievementDataList", 2), "[3000]");
}

TEST_F(AchievementTest, FilesOutsideTheFormatReadAsNothingAndAreSetAside)
{
    struct SCase
    {
        const char* name;
        std::string text;
        // How many definitions must come out of the text.
        int definitions;
        // Whether the file must have been moved to the same name with ".damaged" added.
        bool setAside;
    };
    // Two entries, of which one is usable. The first has all its keys, some with the wrong type,
    // and a second task without an amount; the second lacks its type and other keys and is left
    // out.
    const std::string good = "[" + std::string(R"({"id": 1, "label": "x", "activated": 1, "fromTime": 0,
        "toTime": 0, "completeHours": "24", "imageUrl": 5, "type": 2,
        "tasks": [{"velkApp": 1, "trigger": 7, "amount": 5}, {"velkApp": 1, "trigger": 8}]})") +
                             R"(, {"id": 2, "label": "no type"}])";
    // The version has to be the string "1"; the number 1 is refused as firmly as "2". A missing
    // file is no damage, so nothing is set aside for it.
    const SCase cases[] = {
        {"missing", "", 0, false},
        {"not json", "{\"fileVersion\": \"1\", \"achievements\": [", 0, true},
        {"no version", "{\"achievements\": " + good + "}", 0, true},
        {"version as a number", "{\"fileVersion\": 1, \"achievements\": " + good + "}", 0, true},
        {"another version", "{\"fileVersion\": \"2\", \"achievements\": " + good + "}", 0, true},
        {"version 1", "{\"fileVersion\": \"1\", \"achievements\": " + good + "}", 1, false},
    };
    for (const SCase& c : cases)
    {
        const std::string path = mFolder.Path() + "achievements.dat.1000";
        // Removes what the previous case left, including its damaged copy, which would otherwise
        // make the setAside check pass or fail wrongly.
        std::remove(path.c_str());
        std::remove((path + ".damaged").c_str());
        // Empty text means that no file is written, which is the "missing" case.
        if (!c.text.empty())
            WriteFile("achievements.dat", c.text);
        CVector<Tessun::CAchievement> read;
        mPersistence2.LoadAchievements("achievements.dat", read);
        // An assertion that stops the test, because read[0] is used below.
        ASSERT_EQ(read.GetSize(), c.definitions) << c.name;
        EXPECT_EQ(Morvane::StateFiles::FileExists((path + ".damaged").c_str()), c.setAside) << c.name;
        if (c.definitions == 1)
        {
            // Numbers of another type read as 0, a non-boolean as false; a task lacking a key is skipped.
            EXPECT_FALSE(read[0].IsActivated());
            EXPECT_EQ(read[0].GetCompleteHours(), 0);
            EXPECT_STREQ(read[0].GetImageUrl(), "");
            EXPECT_EQ(read[0].GetTasks().GetSize(), 1);
        }
    }

    // A record or user element lacking its keys is skipped.
    WriteFile("achievementdata-cache.dat", R"({"fileVersion": "1", "userAchievementDatas": [
        {"coreUserId": 5, "achievementDatas": [{"achievementId": 1, "startTime": 9,
                                                "taskDatas": [{"trigger": 7, "count": 2}, {"count": 1}]},
                                               {"achievementId": 2}]},
        {"coreUserId": 6, "achievementDatas": {}},
        {"achievementDatas": []}]})");
    Tessun::UserAchievementDatas users;
    mPersistence2.LoadUserAchievementDatas("achievementdata-cache.dat", users);
    // Only user 5 remains: user 6 has an object where an array belongs, and the third element has
    // no coreUserId.
    ASSERT_EQ(users.GetSize(), 1);
    EXPECT_EQ(users[0].mFirst, 5);
    // Record 2 lacks startTime and taskDatas and is skipped. Within record 1 the task without a
    // trigger is skipped as well, which leaves one task.
    ASSERT_EQ(users[0].mSecond.GetSize(), 1);
    EXPECT_EQ(users[0].mSecond[0].GetStartTimeSeconds(), 9);
    EXPECT_EQ(users[0].mSecond[0].GetAllTaskData().GetSize(), 1);
}

TEST(AchievementApiTest, RecordsReadMissingAndMistypedKeysAsEmpty)
{
    // The caller supplies the parser, so it outlives the node that is returned and read from.
    const auto parse = [](const char* json, Json::CJsonParser& parser)
    { return Morvane::StateFiles::ParseJson(json, static_cast<int>(std::strlen(json)), parser); };
    Json::CJsonParser p1;
    Tessun::AppAchievementDto definition;
    // The label is missing and tasks is an object, not an array; both read as empty while the
    // valid id still comes through.
    definition.FromJsonObject(parse(R"({"id": 3, "type": 2, "tasks": {"triggerId": 1}})", p1));
    EXPECT_EQ(definition.GetId(), 3);
    EXPECT_STREQ(definition.GetLabel(), "");
    EXPECT_TRUE(definition.GetTasks().IsEmpty());

    Json::CJsonParser p2;
    Tessun::AppAchievementDataListDto list;
    // A string in place of the list gives an empty list and does not spoil the user id beside it.
    list.FromJsonObject(parse(R"({"coreUserId": 8, "achievementDataDtos": "none"})", p2));
    EXPECT_EQ(list.GetCoreUserId(), 8);
    EXPECT_TRUE(list.GetAchievementDataDtos().IsEmpty());

    CVector<Tessun::AppTaskDataDto> tasks;
    tasks.PushBack(Tessun::AppTaskDataDto(1, 3));
    Json::CJsonNode object(Json::CJsonNode::TYPE_OBJECT);
    // A start time of 0 is written out like any other value. The exact text also fixes the order
    // of the keys.
    Tessun::AppAchievementDataDto(5, 0, tasks).AddToJsonNode(object);
    EXPECT_STREQ(Json::CJsonEncoder::Encode(object).mText,
                 R"({"achievementId":5,"startTimeInSec":0,"tasks":[{"triggerId":1,"count":3}]})");
}
} // namespace
