#include "BackendTestUtil.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/IFileSystem.h"
#include "morvane/CAbSystem.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/ClientInfo.h"
#include "morvane/StateFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using TestSupport::SMethodScript;

// The three directories are one path, so the file lands in the fixture's folder whichever of them
// the code under test asks for.
class CHome : public IFileSystem
{
public:
    explicit CHome(std::string path) : mPath(std::move(path)) {}
    const char* GetHomeDirectory() override { return mPath.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mPath.c_str(); }
    const char* GetCacheDirectory() override { return mPath.c_str(); }
    std::string mPath;
};

// One object plays three roles, which is why Make passes mEnv three times in a row.
class CEnv : public Morvane::IInstallIdProvider,
             public Morvane::ISignInSourceProvider,
             public Morvane::IConnectionState
{
public:
    const char* GetInstallId() const override { return "install-1"; }
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(4); }
    bool IsConnected() const override { return mConnected; }
    // Tests clear this to play a signed-out player.
    bool mConnected = true;
};

// The tracking calls as JSON bodies.
class CTracking : public Morvane::ITracker
{
public:
    // Bodies are kept here and not sent, so tracking calls do not add to the server's request
    // count.
    int AddRequest(const JsonRpc::CRequest& request, Morvane::ITrackingLog::EPriority priority) override
    {
        mBodies.push_back(request.mBody.mText);
        EXPECT_EQ(priority, Morvane::ITrackingLog::EPriority_1);
        return 0;
    }
    int PublishTracking() override { return 0; }
    // The params of each call as "name,version,case,flag".
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> out;
        for (const std::string& body : mBodies)
        {
            Json::CJsonParser parser;
            const Json::CJsonNode* root =
                Morvane::StateFiles::ParseJson(body.c_str(), static_cast<int>(body.size()), parser);
            EXPECT_NE(root, nullptr);
            // EXPECT_NE does not leave the method, so an unreadable body has to be skipped by hand
            // before root is used.
            if (root == nullptr)
                continue;
            const auto& p = root->GetObjectValue("params")->GetArrayElements();
            EXPECT_STREQ(p[0]->GetString(), "install-1");
            EXPECT_EQ(p[1]->GetInteger(), 1700000000);
            EXPECT_EQ(p[6]->GetInteger(), 4);
            // A fifth part follows the flag: p[7], which reads 42 in these tests, the id the
            // fixture gives mUser. A full entry is "a,3,1,1,42".
            out.push_back(std::string(p[2]->GetString()) + "," + std::to_string(p[3]->GetInteger()) + "," +
                          std::to_string(p[4]->GetInteger()) + "," + std::to_string(p[5]->GetInteger()) +
                          "," + std::to_string(p[7]->GetInteger()));
        }
        return out;
    }
    std::vector<std::string> mBodies;
};

class CSyncs : public Morvane::IAbTestManagerListener
{
public:
    void OnSyncComplete() override { ++mCount; }
    int mCount = 0;
};

class AbTestTest : public BackendTest::CBackendTest
{
protected:
    AbTestTest()
    {
        mInit.mTracker = &mTracking;
        mUser.mId = 42;
    }
    // The order of the names matters: the cases of an answer carry no name and are matched to this
    // list by position.
    Morvane::IAbTestManager& Make(std::vector<std::string> names = {"a", "b"})
    {
        CVector<CString> list;
        for (const std::string& n : names)
            list.PushBack(CString(n.c_str()));
        mManager.reset(Morvane::CAbTestManagerFactory::CreateAbTestManager(list, mHome, mInit, mUser, mEnv,
                                                                           mEnv, mEnv, mClock, mRpc));
        mManager->AddListener(&mSyncs);
        // The second add is deliberate. Sync expects the count to rise by exactly one, so a
        // listener entered twice must still be called once.
        mManager->AddListener(&mSyncs);
        return *mManager;
    }
    // One sync answered with the given cases (JSON array text).
    void Sync(const std::string& cases)
    {
        // The script has to be in place before Update sends the request.
        mServer.Script("AppAbTestApi.getAppUserAbCases",
                       SMethodScript{"{\"cases\":" + cases + "}", "", false, false});
        const int before = mSyncs.mCount;
        mManager->RequestSync();
        mManager->Update();
        // The answer arrives while pumping, so the wait is for the count to pass the value noted
        // before the request.
        EXPECT_TRUE(PumpUntil([&] { return mSyncs.mCount > before; }));
        EXPECT_EQ(mSyncs.mCount, before + 1);
    }
    std::string FilePath(long long user)
    {
        return mFolder.Path() + "/abtestgroups_" + std::to_string(user) + ".dat";
    }
    void WriteFile(long long user, const std::vector<unsigned char>& bytes)
    {
        std::ofstream out(FilePath(user), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }
    // Writes the lowest byte first: 2 becomes 02 00 00 00, and -1, cast by the caller, becomes ff
    // ff ff ff.
    static void Put(std::vector<unsigned char>& out, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    // A record is case number, version, name length and the name without a terminator. Case 1,
    // version 3, "a" takes 4 + 4 + 4 + 1 = 13 bytes.
    static void Record(std::vector<unsigned char>& out, int caseNumber, int version, const std::string& name)
    {
        Put(out, static_cast<uint32_t>(caseNumber));
        Put(out, static_cast<uint32_t>(version));
        Put(out, static_cast<uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }

    // mFolder belongs to the base class and so exists before this runs. mManager is declared last
    // and destroyed first, while the objects it was given are still alive.
    CHome mHome{mFolder.Path() + "/"};
    CEnv mEnv;
    CTracking mTracking;
    CSyncs mSyncs;
    std::unique_ptr<Morvane::IAbTestManager> mManager;
};

TEST_F(AbTestTest, SyncsReportAddedChangedAndRemovedCasesAndKeepTheFile)
{
    auto& manager = Make();
    // Before any answer a listed name has the source Default, while an unlisted name gives group 0
    // and the source Unknown.
    EXPECT_EQ(manager.GetAbTestSource("a"), Morvane::IAbTestManager::EAbTestSource_Default);
    EXPECT_EQ(manager.GetUserAbCaseGroup("nope"), 0);
    EXPECT_EQ(manager.GetAbTestSource("nope"), Morvane::IAbTestManager::EAbTestSource_Unknown);

    // Version -1 with case 0 means the user is in no case: "b" gets the source Server but no
    // tracking call.
    Sync(R"([{"version":3,"caseNum":1},{"version":-1,"caseNum":0}])");
    EXPECT_EQ(mTracking.Calls(), (std::vector<std::string>{"a,3,1,1,42"}));
    EXPECT_TRUE(manager.IsUserInAbCaseGroup("a", 1));
    EXPECT_EQ(manager.GetAbTestSource("b"), Morvane::IAbTestManager::EAbTestSource_Server);
    {
        // The header is the format version 2 and the record count 2. With two 13-byte records the
        // file is 8 + 26 = 34 bytes, and "b" is stored although it has no case.
        std::vector<unsigned char> expected;
        Put(expected, 2);
        Put(expected, 2);
        Record(expected, 1, 3, "a");
        Record(expected, 0, -1, "b");
        std::ifstream in(FilePath(42), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, expected);
    }

    mTracking.mBodies.clear();
    Sync(R"([{"version":3,"caseNum":1},{"version":-1,"caseNum":0}])");
    EXPECT_TRUE(mTracking.Calls().empty());
    // Only the case number moves, from 1 to 2 under the same version 3, and that is enough for a
    // change, flag 2.
    Sync(R"([{"version":3,"caseNum":2},{"version":-1,"caseNum":0}])");
    EXPECT_EQ(mTracking.Calls(), (std::vector<std::string>{"a,3,2,2,42"}));
    mTracking.mBodies.clear();
    // "b" goes from no case to case 7, flag 1, and "a" loses its case, flag 0. Added cases are
    // reported before removed ones, whatever their place in the list.
    Sync(R"([{"version":-1,"caseNum":0},{"version":5,"caseNum":7}])");
    EXPECT_EQ(mTracking.Calls(), (std::vector<std::string>{"b,5,7,1,42", "a,-1,0,0,42"}));

    // An answer of another length changes nothing but still ends the sync.
    mTracking.mBodies.clear();
    Sync(R"([{"version":9,"caseNum":9}])");
    EXPECT_TRUE(mTracking.Calls().empty());
    EXPECT_EQ(manager.GetUserAbCaseGroup("b"), 7);

    // The request carries the names.
    const std::string body = mServer.Requests().back().body;
    EXPECT_NE(body.find(R"(["a","b"])"), std::string::npos) << body;
}

TEST_F(AbTestTest, TimingSignedOutFailureAndInterval)
{
    auto* system = static_cast<Morvane::IAbTestManager*>(nullptr);
    system = &Make();
    mEnv.mConnected = false;
    // Signed out, Update sends nothing; the count of one request further down would otherwise be
    // two.
    system->Update();
    mEnv.mConnected = true;
    mServer.Script("AppAbTestApi.getAppUserAbCases", SMethodScript{"", "{\"code\":1}", false, false});
    system->Update();
    PumpRequests(1);
    EXPECT_EQ(mServer.Requests().size(), 1u);
    // After a failure the next attempt waits an hour.
    mClock.mSecs += 3599;
    system->Update();
    mClock.mSecs += 1;
    system->Update();
    PumpRequests(2);
    EXPECT_EQ(mServer.Requests().size(), 2u);
    // A failed call does not count as a completed sync.
    EXPECT_EQ(mSyncs.mCount, 0);

    CVector<CString> names;
    names.PushBack(CString("a"));
    Morvane::CAbPersistence persistence(mHome, mUser);
    CTracking tracking;
    // Plays factory and synchronisation both, and hands out a new object since the factory itself
    // lives on the stack. Sync does nothing, so no answer can disturb the times checked below.
    struct CNoSync : Morvane::IAbSynchronisationFactory, Morvane::IAbSynchronisation
    {
        Morvane::IAbSynchronisation* CreateAbSynchronisation(Morvane::IAbSynchronisationListener&) override
        {
            return new CNoSync();
        }
        void Sync(const CVector<Morvane::CAbCase*>&) override {}
    } factory;
    struct CQuiet : Morvane::IAbSystemListener
    {
        void OnChangedCases(const CVector<Morvane::CAbCase*>&) override {}
        void OnRemovedCases(const CVector<Morvane::CAbCase*>&) override {}
        void OnAddedCases(const CVector<Morvane::CAbCase*>&) override {}
    } quiet;
    Morvane::CAbSystem ab(names, persistence, quiet, factory, mEnv, mClock, mUser);
    // 60 is not accepted and the interval still reads 36000, whereas 7200 is taken although it is
    // below 36000.
    ab.SetSyncInterval(60);
    EXPECT_EQ(ab.GetSyncInterval(), 36000);
    ab.SetSyncInterval(7200);
    EXPECT_EQ(ab.GetSyncInterval(), 7200);
    ab.Update();
    // The next time is set when the sync starts, without waiting for an answer.
    EXPECT_EQ(ab.GetNextSyncTime(), mClock.mSecs + 7200);
}

TEST_F(AbTestTest, FileRecordsApplyByExactNameAndDamageStopsLoading)
{
    std::vector<unsigned char> bytes;
    Put(bytes, 2);
    // Three records are announced: one for a name nobody asked for, one good one, and one whose
    // length runs past the end.
    Put(bytes, 3);
    Record(bytes, 4, 1, "a");
    Record(bytes, 5, 1, "zz");
    // Written field by field because Record would store the true length of the name.
    Put(bytes, 6);
    Put(bytes, 1);
    Put(bytes, 0x7fffffff); // a name longer than the file
    bytes.push_back('x');
    WriteFile(42, bytes);
    // "ab" must not take the record of "a", which is only its beginning. "zz" keeps its value 5
    // although the record after it is damaged.
    auto& manager = Make({"ab", "zz", "x"});
    EXPECT_EQ(manager.GetUserAbCaseGroup("ab"), 0);
    EXPECT_EQ(manager.GetAbTestSource("ab"), Morvane::IAbTestManager::EAbTestSource_Default);
    EXPECT_EQ(manager.GetUserAbCaseGroup("zz"), 5);
    EXPECT_EQ(manager.GetAbTestSource("zz"), Morvane::IAbTestManager::EAbTestSource_File);
    EXPECT_EQ(manager.GetUserAbCaseGroup("x"), 0);

    // Wrong versions, cut headers and negative counts load nothing.
    const std::vector<std::vector<unsigned char>> damaged = {
        {3, 0, 0, 0, 1, 0, 0, 0}, {2, 0, 0}, {2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}};
    for (const auto& file : damaged)
    {
        WriteFile(7, file);
        Morvane::CAbPersistence persistence(mHome, mUser);
        // The id changes after the persistence is built, so Load has to read mUser when it is
        // called. User 42's file holds a good record for "a", and loading that one would show in
        // the source check.
        mUser.mId = 7;
        CVector<Morvane::CAbCase*> cases;
        Morvane::CAbCase a("a");
        cases.PushBack(&a);
        EXPECT_FALSE(persistence.Load(cases));
        EXPECT_EQ(a.mSource, Morvane::IAbTestManager::EAbTestSource_Default);
        mUser.mId = 42;
    }
}

TEST_F(AbTestTest, AnotherUserResetsTheCasesAndLoadsTheirFile)
{
    auto& manager = Make();
    Sync(R"([{"version":3,"caseNum":1},{"version":2,"caseNum":4}])");
    std::vector<unsigned char> bytes;
    Put(bytes, 2);
    Put(bytes, 1);
    Record(bytes, 9, 1, "b");
    WriteFile(43, bytes);
    mUser.mId = 43;
    // The server refuses this time, so the values checked below can come only from the reset and
    // from user 43's file.
    mServer.Script("AppAbTestApi.getAppUserAbCases", SMethodScript{"", "{\"code\":1}", false, false});
    manager.RequestSync();
    manager.Update();
    EXPECT_EQ(manager.GetUserAbCaseGroup("a"), 0);
    // The reset puts the group back to 0 but leaves the source at Server.
    EXPECT_EQ(manager.GetAbTestSource("a"), Morvane::IAbTestManager::EAbTestSource_Server);
    EXPECT_EQ(manager.GetUserAbCaseGroup("b"), 9);
    PumpRequests(mServer.Requests().size());
}
} // namespace
