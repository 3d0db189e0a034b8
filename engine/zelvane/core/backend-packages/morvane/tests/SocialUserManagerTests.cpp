/*
 * Runs the social user manager against a scripted backend and compares what it reports, what it
 * calls and which records it hands out. A test usually sets the replies, drives a refresh to its
 * report, and then reads the event log, the recorded calls and the users. Files saved under
 * another user id stand for what an earlier run of that user left behind. The picture tests add a
 * real downloader that has to be updated separately, and the last test swaps the scripted friends
 * for the connection's own cache. User ids are given out at run time, so expectations mostly
 * compare ids with one another.
 */
#include "SocialTestUtil.h"

#include "core/CJsonParser.h"
#include "morvane/CFileDownloader.h"
#include "morvane/StateFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using Morvane::CAppSocialUser;
using Morvane::CPictureSize;
using Morvane::CUserId;
using Morvane::IAppSocialUserManager;
using SocialTest::Cat;
using SocialTest::CSocialTest;

// The size list starts empty and replaces the defaults, so calls made with these settings carry an
// empty list of sizes.
class CSettings : public Morvane::IAppSocialUserManagerSettings
{
public:
    bool IsGetFriendsEnabled() const override { return mFriends; }
    bool IsIncludeSelfInFriendsEnabled() const override { return true; }
    const CVector<CPictureSize>& GetPreferredImageSizes() const override { return mSizes; }
    bool mFriends = true;
    CVector<CPictureSize> mSizes;
};

// Keeps the order, which makes the order of the friend lists part of what the tests expect.
std::vector<long long> Ids(const CVector<CUserId>& ids)
{
    std::vector<long long> out;
    for (CUserId id : ids)
        out.push_back(id.GetId());
    return out;
}

class SocialUserManagerTest : public CSocialTest
{
protected:
    // Covers the whole history of the backend in call order, so a second refresh in a test adds to
    // the first one's entries.
    std::vector<std::string> Methods() const
    {
        std::vector<std::string> out;
        for (const TestSupport::SRpcCall& call : mBackend.Calls())
            out.push_back(call.method);
        return out;
    }
    // The friends of the merge: one the network and the backend both know, one only the network,
    // one of an unknown relation, and the player.
    void ScriptFriends()
    {
        // The flags contradict the backend on purpose: Ann is said not to play although the
        // backend knows her, and Nils is said to play although it does not.
        mFriends.mFriends = {{"n1", "Ann", "http://net/n1", false, {{"supported_device", "true"}}},
                             {"n2", "Nils", "http://net/n2", true, {}}};
        // Ann joins her network entry through "n1". Her empty first name and her single sized URL
        // for two sizes exercise the fallbacks, and "COLLEAGUE" is the relation the manager does
        // not know.
        mUsers.appFriendsJson =
            "[{\"userId\":2001,\"externalUserId\":\"n1\",\"name\":\"Ann Smith\",\"firstName\":\"\","
            "\"pic\":\"http://p/n1\",\"country\":\"SE\",\"lastSignInTime\":50,\"friendType\":\"ASSIGNED\","
            "\"pictureUrls\":[\"http://p/n1/50\"]},"
            "{\"userId\":2002,\"externalUserId\":\"b2\",\"name\":\"Bo\",\"friendType\":\"COLLEAGUE\"},"
            "{\"userId\":1001,\"externalUserId\":\"me\",\"name\":\"Me\",\"friendType\":\"FRIENDED\"}]";
        // The name differs from the "Me" in the friends reply, so a test can see which of the two
        // replies won.
        mUsers.currentUserJson = "{\"userId\":1001,\"externalUserId\":\"me\",\"name\":\"Me Myself\"}";
    }
};

TEST_F(SocialUserManagerTest, RefreshesQueueOneAtATimeAndWaitForASessionKey)
{
    // Emptied before any refresh is asked for, so both requests below have to wait.
    mRpc.mSessionKey = "";
    const int full = Manager().Refresh(IAppSocialUserManager::ERefreshType_Full);
    // A refresh of the same type that is still waiting is shared, so the second request gets the
    // first one's id.
    EXPECT_EQ(Manager().Refresh(IAppSocialUserManager::ERefreshType_Full), full);
    const int current = Manager().Refresh(IAppSocialUserManager::ERefreshType_CurrentUser);
    EXPECT_NE(current, full);
    // Several frames, so that a call sent too early would have time to show up.
    for (int i = 0; i < 10; ++i)
    {
        Manager().Update();
        Pump();
    }
    EXPECT_TRUE(mBackend.Calls().empty()) << "no session key, no call";

    mRpc.mSessionKey = "key-1001";
    // This one frame matters: it moves the full refresh from waiting to running, and only then
    // does the next request get an id of its own.
    Manager().Update(); // the full refresh starts
    const int again = Manager().Refresh(IAppSocialUserManager::ERefreshType_Full);
    EXPECT_NE(again, full) << "a running refresh does not count";
    ASSERT_TRUE(Frames(3));
    // Reports come in the order of the requests. Type 0 is the full refresh, type 1 the current
    // user alone, and status 0 is success.
    EXPECT_EQ(mEvents.mLog, (std::vector<std::string>{Cat("refresh ", full, " type 0 status 0"),
                                                      Cat("refresh ", current, " type 1 status 0"),
                                                      Cat("refresh ", again, " type 0 status 0")}));
    // A full refresh makes two calls, friends and then the current user, and the other type makes
    // one: 2 + 1 + 2 = 5. The pairs do not interleave, which shows that one refresh ends before
    // the next begins.
    EXPECT_EQ(Methods(), (std::vector<std::string>{"AppSocialUserApi.getAppFriends3", "AppSocialUserApi.getCurrentUser2",
                                                   "AppSocialUserApi.getCurrentUser2", "AppSocialUserApi.getAppFriends3",
                                                   "AppSocialUserApi.getCurrentUser2"}));
    // The default sizes go with every call, friends first with include-self.
    EXPECT_EQ(mBackend.Calls()[0].paramsJson, "[true,[\"50x50\",\"100x100\"]]");
}

TEST_F(SocialUserManagerTest, WithoutFriendsAFullRefreshAsksForTheCurrentUserOnly)
{
    CSettings settings;
    settings.mFriends = false;
    // Has to happen before RefreshAll, which builds the manager with this pointer.
    mSettings = &settings;
    EXPECT_EQ(RefreshAll(), "refresh 1 type 0 status 0");
    EXPECT_EQ(Methods(), std::vector<std::string>{"AppSocialUserApi.getCurrentUser2"});
    // One argument, the list of sizes, which is empty because the settings name none.
    EXPECT_EQ(mBackend.Calls()[0].paramsJson, "[[]]");
    EXPECT_STREQ(Manager().GetCurrentUser().mName.GetText(), "Me");
}

TEST_F(SocialUserManagerTest, FriendsOfTheNetworkAndTheBackendMergeByNetworkId)
{
    ScriptFriends();
    EXPECT_EQ(RefreshAll(), "refresh 1 type 0 status 0");

    const CAppSocialUser* ann = Manager().GetFriendByExternalId("n1");
    ASSERT_NE(ann, nullptr);
    // The core user id is the "userId" of the backend's reply.
    EXPECT_EQ(ann->mCoreUserId, 2001);
    EXPECT_STREQ(ann->mName.GetText(), "Ann Smith");
    EXPECT_STREQ(ann->mFirstName.GetText(), "Ann") << "an empty reply text keeps the network's";
    EXPECT_STREQ(ann->mPictureUrl.GetText(), "http://p/n1");
    EXPECT_STREQ(ann->mCountry.GetText(), "SE");
    EXPECT_EQ(ann->mLastSignInTime, 50);
    // The network's flag was false; being known to the backend makes her an app user.
    EXPECT_TRUE(ann->mIsAppUser);
    EXPECT_EQ(ann->mFriendType, CAppSocialUser::EFriendType_Assigned);
    // Comes from the network alone, so this fails if the merge replaces the network's record
    // instead of adding to it.
    EXPECT_STREQ(ann->GetNetworkSpecificData("supported_device"), "true");
    // Two sizes, one URL in the reply: the second size takes the picture URL.
    EXPECT_STREQ(ann->GetPictureUrl(50, 50), "http://p/n1/50");
    // Sized URLs are matched by position: entry 0 belongs to 50x50, and with no entry 1 the
    // 100x100 size falls back to "pic".
    EXPECT_STREQ(ann->GetPictureUrl(100, 100), "http://p/n1");
    EXPECT_EQ(Manager().GetFriendById(ann->mUserId), ann);
    // The cast picks the lookup by core user id. Both lookups must return the same record, not an
    // equal copy.
    EXPECT_EQ(Manager().GetFriendById(static_cast<Morvane::CCoreUserId>(2001)), ann);

    const CAppSocialUser* nils = Manager().GetFriendByExternalId("n2");
    ASSERT_NE(nils, nullptr);
    // Listed by the network only, hence this type and a core user id of 0.
    EXPECT_EQ(nils->mFriendType, CAppSocialUser::EFriendType_Networked);
    EXPECT_EQ(nils->mCoreUserId, 0);
    const CAppSocialUser* bo = Manager().GetFriendByExternalId("b2");
    ASSERT_NE(bo, nullptr);
    // The record exists and can be found by its network id, although the lists below leave it out.
    EXPECT_EQ(bo->mFriendType, CAppSocialUser::EFriendType_None);

    // The player is the copy of its friend entry, under the same id.
    const CAppSocialUser& me = Manager().GetCurrentUser();
    EXPECT_EQ(me.mUserId.GetId(), FriendId("me"));
    EXPECT_STREQ(me.mName.GetText(), "Me Myself");
    // The reply for the current user also updates the player's entry among the friends, which the
    // friends reply had named "Me".
    EXPECT_STREQ(Manager().GetFriendByExternalId("me")->mName.GetText(), "Me Myself");

    CVector<CUserId> app, nonApp, all;
    Manager().GetAppFriends(app);
    Manager().GetNonAppFriends(nonApp);
    Manager().GetAllFriends(all);
    // Nils counts as a non-app friend despite his network flag. Bo, whose type is none, is in none
    // of the three lists, so all holds three of the four records.
    EXPECT_EQ(Ids(app), (std::vector<long long>{FriendId("n1"), FriendId("me")}));
    EXPECT_EQ(Ids(nonApp), std::vector<long long>{FriendId("n2")});
    EXPECT_EQ(Ids(all), (std::vector<long long>{FriendId("n1"), FriendId("n2"), FriendId("me")}));
}

TEST_F(SocialUserManagerTest, TheFriendsFileRoundTrips)
{
    ScriptFriends();
    RefreshAll();
    Json::CJsonParser parser;
    const std::string text = FileText("appfriends.dat.0");
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.c_str(), static_cast<int>(text.size()), parser);
    ASSERT_NE(root, nullptr) << text;
    // One more than GetAllFriends returned in the merge test: n1, n2, b2 and me.
    ASSERT_EQ(root->GetArrayElements().GetSize(), 4) << "the unknown relation is kept in the file";
    // Checked on each entry, since the version is written per user and not once for the file.
    for (const Json::CJsonNode* user : root->GetArrayElements())
        EXPECT_EQ(user->GetObjectValue("version")->GetInteger(), 2);
    // The network's friends come first in the file, in their own order, so Nils is entry 1.
    const Json::CJsonNode* nils = root->GetArrayElements()[1];
    EXPECT_STREQ(nils->GetObjectValue("externalUserId")->GetString(), "n2");
    EXPECT_FALSE(nils->GetObjectValue("isAppUser")->GetBool()) << "no core user id, whatever the flag says";
    EXPECT_NE(FileText("currentuser.dat.0").find("\"name\":\"Me Myself\""), std::string::npos);

    // Destroying the manager drops the records in memory, so what follows can only come from the
    // store.
    mManager.reset(); // a restart reads both files
    mEvents.mLog.clear();
    CVector<CUserId> all;
    Manager().GetAllFriends(all);
    // Bo now appears as well: loaded friends are all of type Friended, whatever they were before,
    // so the lists no longer leave him out.
    EXPECT_EQ(all.GetSize(), 4);
    for (CUserId id : all)
        EXPECT_EQ(Manager().GetFriendById(id)->mFriendType, CAppSocialUser::EFriendType_Friended);
    EXPECT_STREQ(Manager().GetFriendByExternalId("n1")->GetPictureUrl(50, 50), "http://p/n1/50");
    EXPECT_TRUE(Manager().GetFriendByExternalId("n1")->mNetworkSpecificData.IsEmpty()) << "not stored";
    // The file holds false for Nils, as checked above, and that value is what comes back.
    EXPECT_FALSE(Manager().GetFriendByExternalId("n2")->mIsAppUser);
    EXPECT_STREQ(Manager().GetCurrentUser().mName.GetText(), "Me Myself");
    // The stored player gets a valid id on loading, before any refresh has run.
    EXPECT_GT(Manager().GetCurrentUser().mUserId.GetId(), 0);
}

TEST_F(SocialUserManagerTest, DamagedUserFilesAreSetAsideAndReadAsNone)
{
    // Both texts break off in the middle, as after an interrupted write, so neither parses.
    const std::string friends = "[{\"userId\":3001,\"externalUserId\":\"x\",\"na";
    const std::string current = "{\"userId\":1001,\"name\":";
    // Saved before the manager exists; its first use below then meets the damaged files.
    mStore.SaveText("appfriends.dat.0", friends.c_str(), 0, mUser.mId);
    mStore.SaveText("currentuser.dat.0", current.c_str(), 0, mUser.mId);
    CVector<CUserId> all;
    Manager().GetAllFriends(all);
    EXPECT_EQ(all.GetSize(), 0);
    // The damaged text is kept unchanged under a second name, and the friend list is simply empty.
    EXPECT_EQ(FileText("appfriends.dat.0.damaged"), friends);
    EXPECT_EQ(FileText("currentuser.dat.0.damaged"), current);
}

TEST_F(SocialUserManagerTest, ASwitchOfUserOrNetworkShowsThatPairsCachedUsersBeforeAnyCall)
{
    ScriptFriends();
    RefreshAll();
    // Remembered so that the ids given after the switch can be compared with it.
    const long long annBefore = FriendId("n1");
    // Another user's files on the same network: one friend, a sized picture without width.
    mStore.SaveText("appfriends.dat.0",
                    "[{\"userId\":3001,\"externalUserId\":\"x\",\"name\":\"X\",\"firstName\":\"X\",\"pictureUrl\":\"\","
                    "\"country\":\"\",\"lastSignInTime\":1},{\"name\":\"lacks the required keys\"}]",
                    0, 1002);
    // Holds two oddities for the checks below: a sized picture with only a height, and a sign-in
    // time that is text.
    mStore.SaveText("currentuser.dat.0",
                    "{\"userId\":1002,\"externalUserId\":\"other\",\"name\":\"Other\",\"firstName\":\"O\","
                    "\"pictureUrl\":\"\",\"pictureUrls\":[{\"height\":100,\"url\":\"http://p/h\"}],\"country\":\"\","
                    "\"lastSignInTime\":\"late\"}",
                    0, 1002);
    // Taken before the first switch; the last check shows that none of the switches added a call.
    const size_t calls = mBackend.Calls().size();

    // Nobody tells the manager about the switch. It finds the new id through its provider in the
    // next Update, and that one frame is enough.
    mUser.mId = 1002;
    Manager().Update();
    CVector<CUserId> all;
    Manager().GetAllFriends(all);
    // The file has two entries; the one without the required keys is skipped and does not spoil
    // the other.
    ASSERT_EQ(all.GetSize(), 1);
    EXPECT_STREQ(Manager().GetFriendById(all[0])->mExternalUserId.GetText(), "x");
    // Numbering goes on across the switch, so an id kept from the first user cannot turn up as a
    // friend of the second.
    EXPECT_GT(all[0].GetId(), annBefore);
    const CAppSocialUser& other = Manager().GetCurrentUser();
    EXPECT_STREQ(other.mName.GetText(), "Other");
    EXPECT_EQ(other.mLastSignInTime, 0) << "a number of another type reads as 0";
    ASSERT_EQ(other.mPictures.GetSize(), 1);
    EXPECT_EQ(other.mPictures[0].mSize.mWidth, 0);
    EXPECT_EQ(other.mPictures[0].mSize.mHeight, 100);
    // The name is made from the numbers, with the absent width as 0, so the picture is also found
    // by asking for 0 by 100.
    EXPECT_STREQ(other.mPictures[0].mSize.mName.GetText(), "0x100");
    EXPECT_STREQ(other.GetPictureUrl(0, 100), "http://p/h");

    mUser.mId = 1001; // back: the first pair's files again, under new ids
    Manager().Update();
    // Ann is the same friend as before, but loading her again gives a new id above those of the
    // other user.
    EXPECT_GT(FriendId("n1"), all[0].GetId());
    EXPECT_GT(Manager().GetCurrentUser().mUserId.GetId(), all[0].GetId());
    EXPECT_STREQ(Manager().GetCurrentUser().mName.GetText(), "Me Myself");

    // The user stays the same here; the network alone is enough to select another set of cached
    // users.
    mNetwork.mNetwork = Morvane::SignInNetwork_Ostrel; // nothing cached for that network
    Manager().Update();
    // Still holds the other user's id from the first switch.
    all.Clear();
    Manager().GetAllFriends(all);
    EXPECT_TRUE(all.IsEmpty());
    // With nothing cached there is no player yet, and id 0 says so.
    EXPECT_EQ(Manager().GetCurrentUser().mUserId.GetId(), 0);
    EXPECT_EQ(mBackend.Calls().size(), calls) << "switching needs no call";
}

TEST_F(SocialUserManagerTest, FailedCallsCompleteTheRefreshAsFailedAndKeepWhatWasThere)
{
    // A good refresh first, so that there are friends and a file to lose.
    ScriptFriends();
    RefreshAll();
    const std::string friendsFile = FileText("appfriends.dat.0");
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppSocialUserApi.getAppFriends3", plan);
    // If this empty list were taken over, the friends would disappear and the two checks after the
    // refresh would notice.
    mUsers.appFriendsJson = "[]";
    // The fault is set for the friends call alone, and that is enough to report the full refresh
    // as failed.
    EXPECT_EQ(RefreshAll(), "refresh 2 type 0 status 1");
    EXPECT_NE(FriendId("n1"), 0) << "the friends stay";
    // A failed call must not rewrite the file either, or the loss would show at the next start.
    EXPECT_EQ(FileText("appfriends.dat.0"), friendsFile);

    // The same fault, now for the other call, tried with a refresh that consists of that call
    // only.
    mBackend.SetFaultPlan("AppSocialUserApi.getCurrentUser2", plan);
    Manager().Refresh(IAppSocialUserManager::ERefreshType_CurrentUser);
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(mEvents.mLog.back(), "refresh 3 type 1 status 1");
    EXPECT_STREQ(Manager().GetCurrentUser().mName.GetText(), "Me Myself");

    // An unreadable current-user file still gives the player an id.
    mStore.SaveText("currentuser.dat.0", "{not json", 0, 1003);
    // Switching to this user makes the manager read the file just saved.
    mUser.mId = 1003;
    Manager().Update();
    // Unlike a pair with nothing cached, where the id is 0, a file that exists but cannot be read
    // leaves a player with an id and empty texts.
    EXPECT_GT(Manager().GetCurrentUser().mUserId.GetId(), 0);
    EXPECT_STREQ(Manager().GetCurrentUser().mName.GetText(), "");
}

TEST_F(SocialUserManagerTest, RequestedUsersKeepTheIdsOfKnownUsers)
{
    ScriptFriends();
    RefreshAll();
    // Ann is already a friend; the changed name shows whether the reply overwrites her record.
    mUsers.users[2001] = "{\"userId\":2001,\"externalUserId\":\"n1\",\"name\":\"Ann S.\",\"friendType\":\"ASSIGNED\"}";
    // Zoe is new. Her first sized URL is empty and the second is filled, which tests the fallback
    // for one size only.
    mUsers.users[3001] = "{\"userId\":3001,\"externalUserId\":\"z\",\"name\":\"Zoe\",\"pic\":\"http://p/z\","
                         "\"pictureUrls\":[\"\",\"http://p/z/100\"]}";
    CVector<Morvane::CCoreUserId> ids;
    ids.PushBack(2001);
    ids.PushBack(3001);
    const int request = Manager().RequestUsers(ids);
    ASSERT_TRUE(Frames(1));
    const CAppSocialUser* zoe = Manager().GetUserById(static_cast<Morvane::CCoreUserId>(3001));
    ASSERT_NE(zoe, nullptr);
    // The answer follows the order of the requested ids. Ann appears under the id she has as a
    // friend, Zoe under a new one.
    EXPECT_EQ(mEvents.mLog.back(), Cat("users ", request, " ok ", FriendId("n1"), " ", zoe->mUserId.GetId()));
    EXPECT_STREQ(Manager().GetFriendByExternalId("n1")->mName.GetText(), "Ann Smith") << "the friend keeps its record";
    // Entry 0 is "", so 50x50 takes "pic"; entry 1 is filled and serves 100x100.
    EXPECT_STREQ(zoe->GetPictureUrl(50, 50), "http://p/z");
    EXPECT_STREQ(zoe->GetPictureUrl(100, 100), "http://p/z/100");
    // Requested users are found through GetUserById only and do not join the friends.
    EXPECT_EQ(Manager().GetFriendById(zoe->mUserId), nullptr) << "not a friend";
    EXPECT_EQ(mBackend.Calls("AppSocialUserApi.getUsers2").back().paramsJson, "[[2001,3001],[\"50x50\",\"100x100\"]]");

    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("AppSocialUserApi.getUsers2", plan);
    const int failed = Manager().RequestUsers(ids);
    ASSERT_TRUE(Frames(1));
    // The report of a failed request carries its id but no users.
    EXPECT_EQ(mEvents.mLog.back(), Cat("users ", failed, " failed"));
}

// Adds a real file downloader that fetches from the test server into a cache folder of its own.
class SocialUserPictureTest : public SocialUserManagerTest
{
protected:
    SocialUserPictureTest()
    {
        mCacheFolder = Cat(mFolder.Path(), "cache/");
        mFileDownloader =
            std::make_unique<Morvane::CFileDownloader>(mCacheFolder.c_str(), *mClient, mStore, nullptr, &mClock);
        // Set in the constructor, so it is in place before a test body can build the manager.
        mDownloader = mFileDownloader.get();
    }
    ~SocialUserPictureTest() override
    {
        // Must happen here: the members of this class are destroyed before the base destructor
        // runs, so the manager would otherwise outlive the downloader it points to.
        mManager.reset();
        mFileDownloader.reset();
    }
    bool Downloads(size_t count)
    {
        // Like Frames, but it updates the downloader and not the manager; the answers reach the
        // log without a frame of the manager.
        const size_t target = mEvents.mLog.size() + count;
        return PumpUntil([&] {
            mFileDownloader->Update();
            return mEvents.mLog.size() >= target;
        });
    }
    // The id as text, for building the expected log lines.
    std::string Id(const char* externalId) { return std::to_string(FriendId(externalId)); }

    std::string mCacheFolder;
    std::unique_ptr<Morvane::CFileDownloader> mFileDownloader;
};

TEST_F(SocialUserPictureTest, EveryPictureRequestEndsInOneAnswer)
{
    const std::string good = TestSupport::CFakeSocialUserService::ServePicture(mServer, "/pic/a.png");
    // The server answers 404 here, so the URL is valid and the download itself fails.
    const std::string missing = TestSupport::CFakeSocialUserService::ServePicture(mServer, "/pic/b.png", 404);
    const std::string later = TestSupport::CFakeSocialUserService::ServePicture(mServer, "/pic/d.png");
    // Four friends for four outcomes: a loads, b fails, c has no picture URL, and d loads too
    // late.
    mUsers.appFriendsJson = Cat("[{\"userId\":2001,\"externalUserId\":\"a\",\"pic\":\"", good,
                                "\",\"friendType\":\"FRIENDED\"},{\"userId\":2002,\"externalUserId\":\"b\",\"pic\":\"",
                                missing,
                                "\",\"friendType\":\"FRIENDED\"},{\"userId\":2003,\"externalUserId\":\"c\","
                                "\"friendType\":\"FRIENDED\"},{\"userId\":2004,\"externalUserId\":\"d\",\"pic\":\"",
                                later, "\",\"friendType\":\"FRIENDED\"}]");
    RefreshAll();
    // Removes the refresh report, so the log holds picture answers only.
    mEvents.mLog.clear();
    const CPictureSize small = CPictureSize::Make(50, 50);

    // These four are answered inside the call, with no frame in between: error 1 for an unknown
    // user, error 2 for a known user without a URL.
    Manager().RequestUserPicture(CUserId(999));
    Manager().RequestUserPicture(CUserId(999), small);
    Manager().RequestUserPicture(CUserId(FriendId("c")));
    Manager().RequestUserPicture(CUserId(FriendId("c")), small);
    EXPECT_EQ(mEvents.mLog, (std::vector<std::string>{"no picture 999 error 1", "no picture 999 50x50 error 1",
                                                      Cat("no picture ", Id("c"), " error 2"),
                                                      Cat("no picture ", Id("c"), " 50x50 error 2")}));
    mEvents.mLog.clear();

    // Sized and unsized of one user and URL together: the first result answers the sized one.
    Manager().RequestUserPicture(CUserId(FriendId("a")), small);
    Manager().RequestUserPicture(CUserId(FriendId("a")));
    ASSERT_TRUE(Downloads(2));
    // Asked for only after both answers for a, which fixes the order of the log lines.
    Manager().RequestUserPicture(CUserId(FriendId("b")));
    ASSERT_TRUE(Downloads(1));
    // Error 0 is the failed download, as distinct from the two errors given without trying one.
    EXPECT_EQ(mEvents.mLog, (std::vector<std::string>{Cat("picture ", Id("a"), " 50x50"), Cat("picture ", Id("a")),
                                                      Cat("no picture ", Id("b"), " error 0")}));
    const CAppSocialUser* a = Manager().GetFriendByExternalId("a");
    ASSERT_NE(a->FindPicturePath(small), nullptr);
    // One URL gives one file, whether it was asked for with a size or without. The strings are
    // built to compare the texts and not the pointers.
    EXPECT_EQ(std::string(a->FindPicturePath(small)), std::string(a->mDefaultPicturePath.GetText()));
    // Opening the file shows that the path leads to something on disk.
    std::ifstream file(a->mDefaultPicturePath.GetText(), std::ios::binary);
    EXPECT_TRUE(file.good());

    // The user vanishes while the download runs.
    mEvents.mLog.clear();
    // Taken before the switch, after which d is no longer a friend and its id could not be looked
    // up.
    const std::string d = Id("d");
    Manager().RequestUserPicture(CUserId(FriendId("d")), small);
    // User 1009 has no cached friends, so the update drops d while its download is still under
    // way.
    mUser.mId = 1009;
    Manager().Update();
    ASSERT_TRUE(Downloads(1));
    // The download ends normally, yet the answer is error 1, because the user is looked up again
    // when the result arrives.
    EXPECT_EQ(mEvents.mLog, std::vector<std::string>{Cat("no picture ", d, " 50x50 error 1")});
    // Gives a second, late answer the time to appear before the count is checked.
    for (int i = 0; i < 20; ++i)
    {
        mFileDownloader->Update();
        Pump();
    }
    EXPECT_EQ(mEvents.mLog.size(), 1u) << "one answer per request";
}

// Over the connection's own friends cache, filled as a social sign-in fills it: the network's
// current user gives the player's first name and picture, and its friends stand in the list.
TEST_F(SocialUserManagerTest, TheSignInsFriendsCacheGivesThePlayerAndTheNetworkFriends)
{
    // Declared before the manager so that it is destroyed after it.
    Morvane::CSocialNetworkFriends cache;
    Social::ICurrentUserListener::SCurrentUserData me;
    me.mTexts[0] = "me-net";
    me.mTexts[1] = "Mia";
    me.mTexts[2] = "http://net/me";
    cache.SetExternalCurrentUser(me);
    CVector<Social::IFriendsListener::SFriendData> friends;
    Social::IFriendsListener::SFriendData nina;
    nina.mId = "n9";
    nina.mFirstName = "Nina";
    nina.mPicture = "http://net/n9";
    nina.mPlaysApp = true;
    friends.PushBack(nina);
    cache.SetExternalFriends(friends);
    // Has no first name and an empty picture, so both must come from the network's current user.
    mUsers.currentUserJson = "{\"userId\":1001,\"externalUserId\":\"me-net\",\"name\":\"Me\",\"pic\":\"\"}";

    // A manager of its own, over the cache instead of mFriends. The fixture's Frames and
    // RefreshAll would drive a different manager, so the loop below updates this one itself.
    Morvane::CAppSocialUserManager manager(mRpc, mInit, mStore, mUser, mNetwork, mEvents, nullptr, cache, nullptr);
    manager.Refresh(IAppSocialUserManager::ERefreshType_Full);
    ASSERT_TRUE(PumpUntil([&] {
        manager.Update();
        return !mEvents.mLog.empty();
    }));
    EXPECT_EQ(mEvents.mLog[0], "refresh 1 type 0 status 0");
    const CAppSocialUser& player = manager.GetCurrentUser();
    EXPECT_EQ(player.mCoreUserId, 1001);
    EXPECT_STREQ(player.mName.GetText(), "Me");
    EXPECT_STREQ(player.mFirstName.GetText(), "Mia");
    EXPECT_STREQ(player.mPictureUrl.GetText(), "http://net/me") << "an empty reply picture keeps the network's";
    ASSERT_NE(manager.GetFriendByExternalId("me-net"), nullptr);
    // The player is also listed as a friend, under the same id as the current user.
    EXPECT_EQ(manager.GetFriendByExternalId("me-net")->mUserId, player.mUserId);
    const CAppSocialUser* friendOnNetwork = manager.GetFriendByExternalId("n9");
    ASSERT_NE(friendOnNetwork, nullptr);
    EXPECT_EQ(friendOnNetwork->mFriendType, CAppSocialUser::EFriendType_Networked);
    EXPECT_TRUE(friendOnNetwork->mIsAppUser) << "the network's flag, though no core user id";
    CVector<CUserId> nonApp;
    manager.GetNonAppFriends(nonApp);
    // Nina is the only entry: without a core user id she stays a non-app friend despite her flag,
    // and the player is not among them.
    EXPECT_EQ(Ids(nonApp), std::vector<long long>{friendOnNetwork->mUserId.GetId()});
}
} // namespace
