/*
 * Runs CVelkConnectionManager with its real connectors, accounts and text store against a scripted
 * loopback server and a scripted Facebook session. A test scripts the server's answers, calls
 * Connect, and steps frames through Settle or WaitForOpen; in a social sign-in it also answers the
 * session by hand. CStates records the states and results, while the session key left in mRpc
 * decides whether the manager counts as connected. The remaining tests use the connector, the
 * response parsers and the permission updater on their own, and search the files, logs and
 * requests of a whole sign-in for secrets.
 */
#include "AccountTestUtil.h"
#include "BackendTestUtil.h"

#include "morvane/AppTimeApi.h"
#include "morvane/CPermissionUpdaterFacebook.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/OstrelSession.h"
#include "morvane/VirtualCurrencyManager.h"
#include "core/CLogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

using BackendTest::CBackendTest;
using Morvane::CVelkConnectionManager;
using Morvane::SignInNetwork;
using TestSupport::SMethodScript;
using State = Morvane::IVelkConnectionManager::IVelkConnectionListener::EVelkConnectionState;

namespace
{
class CInstall : public Morvane::IInstallIdProvider
{
public:
    const char* GetInstallId() const override { return "install-1"; }
};

// The token is a fixed text that the tests look for in the request bodies.
class CAccessInfo : public Social::IAccessInfo
{
public:
    const char* GetAccessToken() const override { return "fb-token"; }
};

// The social network's session, driven by the test: Open waits until the test answers.
class CScriptedSession : public Social::ISession, public Social::IFriends
{
public:
    void AddSessionListener(Social::ISessionListener* listener) override { mListeners.push_back(listener); }
    void RemoveSessionListener(Social::ISessionListener* listener) override { std::erase(mListeners, listener); }
    // Appends without a separator and never clears, so a session that was given its data once
    // reads as a single pair such as facebook_api=2.1.
    void SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>& data) override
    {
        for (const auto& pair : data)
            mConnectionData += std::string(pair.mFirst) + "=" + pair.mSecond;
    }
    // Answers nothing: the session stays in Opening until AnswerOpen or AnswerFailed is called.
    // The "<null>" text tells a null URL from an empty one.
    void Open(const char* url, bool) override
    {
        mState = EState_Opening;
        mOpenUrl = url != nullptr ? url : "<null>";
    }
    // Records the two arguments as one number: user 0 with cache 1 gives 1. The list is copied and
    // emptied before the callbacks, so a listener may unregister itself while the loop runs, and a
    // second Close does not notify the same listeners again.
    void Close(ECloseActionUser user, ECloseActionCache cache) override
    {
        mState = EState_Closed;
        mCloses->push_back(user * 10 + cache);
        auto listeners = mListeners;
        mListeners.clear();
        for (auto* listener : listeners)
            listener->OnSessionClose(this);
    }
    void Poll() override {}
    Social::IDialog* GetDialog() override { return nullptr; }
    Social::IPosting* GetPosting() override { return nullptr; }
    Social::ICurrentUser* GetCurrentUser() override { return nullptr; }
    // The session is its own friends interface, so a pointer taken here ends with the session.
    Social::IFriends* GetFriends() override { return this; }
    Social::IInvitableFriends* GetInvitableFriends() override { return nullptr; }
    Social::IMessagePolling* GetMessagePolling() override { return nullptr; }
    Social::IPermission* GetPermission() override { return nullptr; }
    int GetState() override { return mState; }
    // There is a token only while the session is open. Code that asks earlier, or after a failure,
    // gets null.
    const Social::IAccessInfo* GetAccessInfo() const override { return mState == EState_Open ? &mAccess : nullptr; }
    const char* GetSdkVersion() override { return "9.9"; }
    const char* GetSocialNetworkDescription() override { return "Scripted"; }
    bool HandleUrl(const char*) override { return false; }
    void HandleAppGotFocus() override {}
    void HandleAppLostFocus() override {}
    void HandleAppWillTerminate() override {}

    // Answers inside the call, so a caller must have registered its listener and be ready for the
    // list before asking.
    void RequestFriends() override
    {
        CVector<Social::IFriendsListener::SFriendData> friends;
        Social::IFriendsListener::SFriendData one;
        one.mId = "42";
        one.mFirstName = "Ada";
        one.mPicture = "pic";
        one.mFourth = "four";
        one.mPlaysApp = true;
        friends.PushBack(one);
        auto listeners = mFriendsListeners;
        for (auto* listener : listeners)
            listener->OnGetFriendsList(friends);
    }
    void AddFriendsListener(Social::IFriendsListener* listener) override { mFriendsListeners.push_back(listener); }
    void RemoveFriendsListener(Social::IFriendsListener* listener) override { std::erase(mFriendsListeners, listener); }

    // The state changes before the callbacks, because a listener that asks for the access info
    // from inside OnSessionOpen would otherwise get null. The loop runs on a copy for listeners
    // that unregister.
    void AnswerOpen()
    {
        mState = EState_Open;
        auto listeners = mListeners;
        for (auto* listener : listeners)
            listener->OnSessionOpen(this, Social::CSessionInfo{});
    }
    // The loop walks a local copy and reads no member after the first callback, since handling the
    // failure can change the session's own listener list.
    void AnswerFailed(Social::ESessionResult result)
    {
        mState = EState_OpenFailed;
        auto listeners = mListeners;
        for (auto* listener : listeners)
            listener->OnSessionOpenFailed(this, "no", result);
    }

    std::vector<Social::ISessionListener*> mListeners;
    std::vector<Social::IFriendsListener*> mFriendsListeners;
    int mState = EState_Created;
    std::string mConnectionData, mOpenUrl;
    std::vector<int>* mCloses = nullptr; // kept by the constructor: a failed session is deleted
    CAccessInfo mAccess;
};

class CScriptedConstructor : public Social::ISocialConstructor
{
public:
    // The caller owns the new session. mLast is only a view of it and dangles once the manager has
    // deleted the session, so a test that goes on after a failure has to clear it.
    Social::ISession* CreateSession() override
    {
        mLast = new CScriptedSession();
        mLast->mCloses = &mCloses;
        return mLast;
    }
    // A prefix test is enough to tell a sign-in return URL of this network; a null URL is refused
    // first, as std::string must not be built from null.
    bool IsValidUrl(const char* url) override { return url != nullptr && std::string(url).starts_with("fb"); }
    CScriptedSession* mLast = nullptr;
    std::vector<int> mCloses;
};

// Keeps the states as int, so that they compare directly with the lists in the tests, and copies
// each result because it is passed by reference.
class CStates : public Morvane::IVelkConnectionManager::IVelkConnectionListener
{
public:
    void OnConnectionStateChange(EVelkConnectionState state) override { mStates.push_back(state); }
    void OnConnectDone(SVelkConnectionResult& result) override { mResults.push_back(result); }
    std::vector<int> mStates;
    std::vector<SVelkConnectionResult> mResults;
};

// Builds the JSON answer of both connect calls. The arguments go in unescaped, so they must not
// contain quotes or backslashes. An id of 0 stands for an answer that names no user.
std::string Connect(const char* status, long long id, const char* key)
{
    return std::string("{\"status\":\"") + status + "\",\"coreUserId\":" + std::to_string(id) + ",\"sessionKey\":\"" +
           key + "\",\"email\":\"me@example.org\"}";
}

// The text is raw JSON: "true" is sent as a boolean and "1" as a number, a difference the Facebook
// tests depend on.
SMethodScript Result(const std::string& result)
{
    SMethodScript script;
    script.result = result;
    return script;
}
// Gives the JSON-RPC error object itself, a failed call, as opposed to a result whose status names
// an error.
SMethodScript Error(const std::string& error)
{
    SMethodScript script;
    script.error = error;
    return script;
}

class SignInTest : public CBackendTest
{
protected:
    // Runs after the members are built, so mConnectors already exists when the device data is
    // filled in. This works because the connectors read mDevice when they send; the requests do
    // carry SE and sv_SE.
    SignInTest()
    {
        mDevice.mCountryCode = "SE";
        mDevice.mLocale = "sv_SE";
        mDevice.mBuildString = "1.2.3";
        Social::CSocialFactory::Get().Register(SignInNetwork::SignInNetwork_Facebook, &mFacebook);
        Social::CSocialFactory::Get().Register(SignInNetwork::SignInNetwork_Ostrel, &mOstrel);
        mAccounts.SetEmailAndPassword(mAccounts.GetActiveOstrelAccount(), "me@example.org", "secret");
    }
    void SetTemporary(const char* email, const char* password)
    {
        mAccountSystem.mStorage->SetTemporalEmailAndPassword(mAccounts.GetActiveOstrelAccount(), email, password);
    }
    // The order matters. The manager goes first, while the constructors its sessions came from are
    // still registered; then the process-wide factory lets go of two pointers to members that are
    // about to be destroyed.
    ~SignInTest() override
    {
        mManager.reset();
        Social::CSocialFactory::Get().Unregister(&mFacebook);
        Social::CSocialFactory::Get().Unregister(&mOstrel);
    }
    // Made on first use, so that a test can prepare the accounts or the stored network beforehand.
    // Resetting mManager and calling this again acts as a restart: the new manager reads the
    // stored file anew.
    CVelkConnectionManager& Manager()
    {
        if (!mManager)
        {
            mManager = std::make_unique<CVelkConnectionManager>(&mConnectors, mRpc, static_cast<EPlatform>(4),
                                                                ESubPlatform_0, &mStore, mAccounts, mClock);
            mManager->AddConnectionListener(&mStates);
        }
        return *mManager;
    }
    // Runs frames until the attempt is over.
    void Settle()
    {
        // Update comes before the check, because Connect only queues the request and a frame is
        // needed to start it.
        EXPECT_TRUE(PumpUntil([&] {
            Manager().Update();
            return !Manager().IsConnecting();
        }));
    }
    void WaitForOpen()
    {
        // The session does not exist in the first frames: it is created only after the server has
        // said which API to use. Hence the null check before its state is read.
        EXPECT_TRUE(PumpUntil([&] {
            Manager().Update();
            return mFacebook.mLast != nullptr && mFacebook.mLast->mState == Social::ISession::EState_Opening;
        }));
    }

    std::string mHome = mFolder.Path() + "/";
    Morvane::CSDPersistenceManager mStore{mHome.c_str(), false};
    Morvane::SVelkAppDeviceData mDevice;
    CInstall mInstall;
    Morvane::CVelkConnectorFactory mConnectors{mInit, mRpc, mDevice, mInstall, mUser};
    CScriptedConstructor mFacebook;
    Ostrel::CSocialConstructor mOstrel;
    AccountTest::CAccountSystem mAccountSystem{mFolder.Path() + "accounts/", mInit, mRpc};
    // Bound once, to the manager that exists at construction. After mAccountSystem has been closed
    // and opened again, the accounts must be reached through mAccountSystem.mManager instead.
    AccountTest::CManager& mAccounts = *mAccountSystem.mManager;
    CStates mStates;
    std::unique_ptr<CVelkConnectionManager> mManager;
};
} // namespace

TEST_F(SignInTest, AccountNetworkSignsInOverTheServerAndTheNextCallCarriesTheKey)
{
    mServer.Script("AppOstrelApi.connect", Result(Connect("LOGIN", 77, "key-77")));
    Manager().Connect();
    // Already true before the first frame: a queued request counts as connecting.
    EXPECT_TRUE(Manager().IsConnecting());
    Settle();
    EXPECT_EQ(mStates.mStates, (std::vector<int>{State::ConnectingOstrel, State::ConnectedOstrel}));
    ASSERT_EQ(mStates.mResults.size(), 1u);
    EXPECT_EQ(mStates.mResults[0].mResult, 0);
    EXPECT_TRUE(Manager().IsConnected());
    EXPECT_STREQ(mRpc.mSessionKey.mText, "key-77");
    // The time is kept with the key, because the key's age is checked later when the app gets
    // focus.
    EXPECT_EQ(mRpc.mSessionKeyTime, mClock.mSecs);
    EXPECT_EQ(Manager().GetCoreUserId(), 77); // the account had no id: the answer's is set on it
    EXPECT_EQ(Manager().GetSignInSource(), 22);
    const auto first = mServer.Requests().at(0);
    // The parameters begin with the account's core user id, 0 as it has none yet, then e-mail,
    // password, country, locale, sign-in source and install id.
    EXPECT_NE(first.body.find("[0,\"me@example.org\",\"secret\",\"SE\",\"sv_SE\",22,\"install-1\",\"\",\"\"]"),
              std::string::npos)
        << first.body;
    // One consolidation, with false: the account's own credentials were accepted, not temporary
    // ones.
    EXPECT_EQ(mAccounts.mConsolidations, std::vector<bool>{false});
    // The network choice is stored under id 0 although user 77 has signed in, since the manager
    // reads it at its start, before it knows a user.
    EXPECT_EQ(TestSupport::CTempFolder::Read(mHome + "velk-connection-data.dat.0").empty(), false);

    Morvane::AppTimeApi time(mInit);
    struct CIgnore : Morvane::IAppTimeApiGetServerTimeResponseListener
    {
        void onGetServerTimeSuccess(int, long long) override {}
        void onGetServerTimeFailed(int, const Morvane::SRpcError&) override {}
    } ignore;
    time.getServerTime(mRpc, ignore);
    // The count includes the sign-in call, so the time request is the second one, at index 1.
    PumpRequests(2);
    EXPECT_EQ(mServer.Requests().at(1).query, "_session=key-77");
}

TEST_F(SignInTest, AccountNetworkAnswersThatFailTheAttempt)
{
    // A wrong password has a state and a kind of its own and still settles which credentials were
    // tried. An unknown status is a plain failure, kind 3, and leaves the credentials alone.
    const struct
    {
        const char* status;
        std::vector<int> states;
        int kind;
        std::vector<bool> consolidations;
    } cases[] = {
        {"ERR_WRONG_PASSWORD", {State::ConnectingOstrel, State::WrongPassword}, 2, {false}},
        {"ERR_SOMETHING", {State::ConnectingOstrel, State::ConnectingOstrelFailed}, 3, {}},
    };
    for (const auto& c : cases)
    {
        // The cases share one manager, so what it reported and consolidated before must be cleared
        // for the counts below to hold.
        mStates = CStates();
        mAccounts.mConsolidations.clear();
        mServer.Script("AppOstrelApi.connect", Result(Connect(c.status, 5, "k")));
        Manager().Connect();
        Settle();
        EXPECT_EQ(mStates.mStates, c.states) << c.status;
        ASSERT_EQ(mStates.mResults.size(), 1u);
        EXPECT_EQ(mStates.mResults[0].mResult, c.kind);
        // The server did send id 5, but a failed attempt reports 0, so that nobody takes the id
        // for a signed-in user.
        EXPECT_EQ(mStates.mResults[0].mCoreUserId, 0);
        EXPECT_EQ(mAccounts.mConsolidations, c.consolidations) << c.status;
        EXPECT_FALSE(Manager().IsConnected());
    }
    // A JSON-RPC error object is a failed call: no credentials change.
    mStates = CStates();
    mAccounts.mConsolidations.clear();
    mServer.Script("AppOstrelApi.connect", Error("{\"code\":1,\"message\":\"down\"}"));
    Manager().Connect();
    Settle();
    EXPECT_EQ(mStates.mStates, (std::vector<int>{State::ConnectingOstrel, State::ConnectingOstrelFailed}));
    EXPECT_TRUE(mAccounts.mConsolidations.empty());
}

TEST_F(SignInTest, TemporaryCredentialsAreUsedOnlyWhenTheServerAcceptsThem)
{
    // Two passes: with OK the temporary pair signs in, with NO the account's own pair does. The
    // sign-in itself succeeds both times.
    for (const char* validation : {"OK", "NO"})
    {
        // Both pairs are set anew in each pass, because the attempt of the pass before has
        // consolidated them.
        mAccounts.SetEmailAndPassword(mAccounts.GetActiveOstrelAccount(), "me@example.org", "secret");
        SetTemporary("tmp@example.org", "tmp");
        mServer.Script("AppOstrelApi.validateEmailAndPassword", Result(std::string("{\"status\":\"") + validation + "\"}"));
        mServer.Script("AppOstrelApi.connect", Result(Connect("NEW_USER", 9, "k9")));
        mAccounts.mConsolidations.clear();
        // Dropping the key signs the manager out, so the second pass starts like the first. The
        // cast picks the overload that takes a C string.
        mRpc.mSessionKey = static_cast<const char*>(nullptr);
        const size_t before = mServer.Requests().size();
        Manager().Connect();
        Settle();
        const auto requests = mServer.Requests();
        // Exactly two calls, the validation and then the connect, which is therefore the last
        // request.
        ASSERT_EQ(requests.size(), before + 2);
        const bool ok = std::string(validation) == "OK";
        EXPECT_NE(requests.back().body.find(ok ? "\"tmp@example.org\",\"tmp\"" : "\"me@example.org\",\"secret\""),
                  std::string::npos);
        // The flag says whether the temporary pair is the one to keep: true after OK, false after
        // NO.
        EXPECT_EQ(mAccounts.mConsolidations, std::vector<bool>{ok});
        EXPECT_STREQ(mRpc.mSessionKey.mText, "k9");
    }
}

TEST_F(SignInTest, SocialSignInReportsItsStatesAndStoresTheFriends)
{
    mServer.Script("AppFacebookApi.enableNewFacebookAPI", Result("true"));
    mServer.Script("AppFacebookApi.connectUsingFacebook2", Result(Connect("LOGIN", 0, "fb-key")));
    // The scripted answer carries id 0, so the id 31 set here is the one the result has to report.
    mAccounts.SetCoreUserId(mAccounts.GetActiveOstrelAccount(), 31);
    Manager().Connect(SignInNetwork::SignInNetwork_Facebook);
    WaitForOpen();
    // The answer true to enableNewFacebookAPI selects 2.1. The tests that answer false or 1 get
    // 1.0.
    EXPECT_EQ(mFacebook.mLast->mConnectionData, "facebook_api=2.1");
    EXPECT_EQ(mFacebook.mLast->mOpenUrl, "<null>");
    EXPECT_EQ(mStates.mStates, std::vector<int>{State::ConnectingSocialNetwork});
    mFacebook.mLast->AnswerOpen();
    Settle();
    // The opened session is reported as a step of its own, before the server has accepted the
    // token.
    EXPECT_EQ(mStates.mStates, (std::vector<int>{State::ConnectingSocialNetwork, State::SocialSessionOpened,
                                                 State::ConnectedSocialNetwork}));
    ASSERT_EQ(mStates.mResults.size(), 1u);
    EXPECT_EQ(mStates.mResults[0].mSignInNetwork, SignInNetwork::SignInNetwork_Facebook);
    EXPECT_EQ(mStates.mResults[0].mCoreUserId, 31);
    EXPECT_EQ(mStates.mResults[0].mSignInSource, 22); // the account network on a desktop was the one before
    EXPECT_EQ(Manager().GetSignInNetwork(), SignInNetwork::SignInNetwork_Facebook);
    EXPECT_EQ(Manager().GetSession(), mFacebook.mLast);
    EXPECT_STREQ(mRpc.mSessionKey.mText, "fb-key");
    // The request carries source 21, the one being signed in with, while the result above reports
    // 22, the one before it.
    EXPECT_NE(mServer.Requests().back().body.find("\"fb-token\",true,\"SE\",\"sv_SE\",21,\"install-1\""),
              std::string::npos);

    CVector<Social::IFriendsListener::SFriendData> friends;
    // The friends were delivered during the sign-in. The manager hands out what it stored and asks
    // no server here.
    Manager().GetExternalFriends(friends);
    ASSERT_EQ(friends.GetSize(), 1);
    EXPECT_STREQ(friends[0].mId, "42");
    EXPECT_STREQ(friends[0].mFourth, "four");
    EXPECT_TRUE(friends[0].mPlaysApp);
    Social::ICurrentUserListener::SCurrentUserData user;
    // The scripted session has no current-user interface, so there is nothing to give and the call
    // returns false.
    EXPECT_FALSE(Manager().GetExternalCurrentUser(user));

    // The network is remembered: a new manager starts with it.
    mManager.reset();
    EXPECT_EQ(Manager().GetSignInNetwork(), SignInNetwork::SignInNetwork_Facebook);
}

TEST_F(SignInTest, SocialSignInFailures)
{
    // With openResult 0 or more the session itself fails, and the status is not used. With -1 it
    // opens and the server refuses. The close codes differ in the cache part: 0 when the session
    // never opened, 1 when the server turned it down.
    const struct
    {
        const char* what;
        int openResult; // -1: the session opens and the server answers status
        const char* status;
        int state;
        int kind;
        int close; // user * 10 + cache
    } cases[] = {
        {"cancelled", Social::ESessionResult_UserCancelled, "", State::SocialSignInCancelled, 1, 0},
        {"network error", Social::ESessionResult_NetworkError, "", State::SocialSignInFailed, 3, 0},
        {"wrong password", -1, "ERR_WRONG_PASSWORD", State::WrongPassword, 2, 1},
        {"facebook error", -1, "ERR_FACEBOOK", State::SocialSignInFailed, 3, 1},
    };
    mServer.Script("AppFacebookApi.enableNewFacebookAPI", Result("1"));
    for (const auto& c : cases)
    {
        mStates = CStates();
        mServer.Script("AppFacebookApi.connectUsingFacebook2", Result(Connect(c.status, 8, "k")));
        Manager().Connect(SignInNetwork::SignInNetwork_Facebook);
        WaitForOpen();
        EXPECT_EQ(mFacebook.mLast->mConnectionData, "facebook_api=1.0"); // the number 1 is not true
        CScriptedSession* session = mFacebook.mLast;
        // Cleared here so that the check below sees only the closes of this attempt.
        mFacebook.mCloses.clear();
        if (c.openResult >= 0)
            session->AnswerFailed(static_cast<Social::ESessionResult>(c.openResult));
        else
            session->AnswerOpen();
        Settle();
        ASSERT_FALSE(mStates.mStates.empty());
        EXPECT_EQ(mStates.mStates.back(), c.state) << c.what;
        ASSERT_EQ(mStates.mResults.size(), 1u);
        EXPECT_EQ(mStates.mResults[0].mResult, c.kind) << c.what;
        EXPECT_EQ(mFacebook.mCloses, std::vector<int>{c.close}) << c.what;
        EXPECT_FALSE(Manager().IsConnected());
        // A failed social attempt does not become the current network; the manager is back at the
        // account network.
        EXPECT_EQ(Manager().GetSignInNetwork(), SignInNetwork::SignInNetwork_Ostrel);
        // The next Update deletes the failed context and its session. Without this, WaitForOpen in
        // the next pass would read the state of a deleted object.
        mFacebook.mLast = nullptr;
        Manager().Update(); // the failed context goes
    }
}

TEST_F(SignInTest, CoreUserMismatchSignsInAgainWithThatUsersAccount)
{
    mServer.Script("AppFacebookApi.enableNewFacebookAPI", Result("false"));
    // The account on the device belongs to user 31, but the server says that the Facebook user is
    // 500. The answer therefore has no usable key.
    mServer.Script("AppFacebookApi.connectUsingFacebook2", Result(Connect("CORE_USER_MISMATCH", 500, "")));
    mAccounts.SetCoreUserId(mAccounts.GetActiveOstrelAccount(), 31);
    Manager().Connect(SignInNetwork::SignInNetwork_Facebook);
    WaitForOpen();
    mFacebook.mLast->AnswerOpen();
    // The first answer adds the account of user 500 and sends the second call at once.
    EXPECT_TRUE(PumpUntil([&] {
        Manager().Update();
        return mAccountSystem.mStorage->GetAccountCount() == 2;
    }));
    // No end state yet: the mismatch is handled inside the same attempt, and listeners see nothing
    // of it.
    EXPECT_EQ(mStates.mStates, (std::vector<int>{State::ConnectingSocialNetwork, State::SocialSessionOpened}));
    mServer.Script("AppFacebookApi.connectUsingFacebook2", Result(Connect("LOGIN", 500, "key-500")));
    Settle();
    EXPECT_EQ(mStates.mStates.back(), State::ConnectedSocialNetwork);
    // The account of user 500 was added at index 1 and made active. The one of user 31 stays in
    // the store at index 0.
    EXPECT_EQ(&mAccounts.GetActiveOstrelAccount(), &mAccountSystem.mStorage->GetAccount(1));
    EXPECT_EQ(Manager().GetCoreUserId(), 500);
    // Two server calls, but one attempt, so listeners get a single result.
    ASSERT_EQ(mStates.mResults.size(), 1u);
    EXPECT_EQ(mStates.mResults[0].mCoreUserId, 500);
    EXPECT_STREQ(mRpc.mSessionKey.mText, "key-500");
    // The second call signs in with the added account's credentials: no e-mail yet, and its own
    // generated password.
    const std::string password = mAccounts.GetActiveOstrelAccount().GetUserPassword();
    EXPECT_EQ(password.size(), 10u);
    EXPECT_NE(mServer.Requests().back().body.find("[\"@GENERATE@\",\"" + password + "\",\"fb-token\""),
              std::string::npos);
}

TEST_F(SignInTest, KeyAgeRejectedSessionDisconnectAndReconnect)
{
    mServer.Script("AppFacebookApi.enableNewFacebookAPI", Result("true"));
    mServer.Script("AppFacebookApi.connectUsingFacebook2", Result(Connect("NEW_USER", 12, "k12")));
    mServer.Script("AppOstrelApi.connect", Result(Connect("LOGIN", 12, "k-ostrel")));
    Manager().Connect(SignInNetwork::SignInNetwork_Facebook);
    WaitForOpen();
    CScriptedSession* session = mFacebook.mLast;
    session->AnswerOpen();
    Settle();
    ASSERT_STREQ(mRpc.mSessionKey.mText, "k12");
    EXPECT_EQ(Manager().GetCoreUserId(), 12);

    // 43200 s are 12 hours. The limit is exclusive: at that age the key is kept, one second later
    // focus drops it.
    mClock.mSecs += 43200; // exactly the maximum age: kept
    Manager().HandleGotFocus();
    EXPECT_TRUE(Manager().IsConnected());
    mClock.mSecs += 1;
    Manager().HandleGotFocus();
    EXPECT_FALSE(Manager().IsConnected());
    EXPECT_EQ(mStates.mStates.back(), State::ConnectedSocialNetwork); // no state for an expired key

    // A rejected session (code 2) while signed in: state 0, no new attempt. Other codes do nothing.
    mRpc.mSessionKey = "k12";
    Manager().OnJsonRpcError(JsonRpc::SJsonRpcError{1, "other"});
    // Putting the key back was enough to be connected again, because IsConnected goes by the key
    // in mRpc and not by the last reported state.
    EXPECT_TRUE(Manager().IsConnected());
    Manager().OnJsonRpcError(JsonRpc::SJsonRpcError{2, "session"});
    EXPECT_FALSE(Manager().IsConnected());
    EXPECT_EQ(mStates.mStates.back(), State::Disconnected);
    EXPECT_FALSE(Manager().IsConnecting());
    // The rejected session closed the social session once, with user and cache both 0.
    EXPECT_EQ(mFacebook.mCloses, std::vector<int>{0});

    // Leaving the network: 9 and 0, then the account network is signed in on the next frames.
    mRpc.mSessionKey = "k12";
    mStates = CStates();
    Manager().DisconnectFromSocialNetwork();
    EXPECT_EQ(mStates.mStates, (std::vector<int>{State::Disconnecting, State::Disconnected}));
    EXPECT_FALSE(Manager().IsConnected());
    // Disconnected and connecting at once: leaving the network queues a sign-in to the account
    // network, which the frames run by Settle then start.
    EXPECT_TRUE(Manager().IsConnecting());
    Settle();
    EXPECT_EQ(mStates.mStates, (std::vector<int>{State::Disconnecting, State::Disconnected, State::ConnectingOstrel,
                                                 State::ConnectedOstrel}));
    EXPECT_STREQ(mRpc.mSessionKey.mText, "k-ostrel");
    ASSERT_EQ(mStates.mResults.size(), 1u);
    EXPECT_EQ(mStates.mResults[0].mSignInSource, 21); // came from Facebook on a desktop
}

TEST_F(SignInTest, QueueUrlSwitchUnsupportedNetworksAndTimeOut)
{
    // Two requests in one frame: one attempt.
    Manager().Connect(SignInNetwork::SignInNetwork_Ostrel);
    // The first request of the frame wins. This one is dropped, so the only state reported is that
    // of the account network.
    Manager().Connect(SignInNetwork::SignInNetwork_Facebook);
    mServer.Hold(); // the answer never comes in time
    Manager().Update();
    EXPECT_EQ(mStates.mStates, std::vector<int>{State::ConnectingOstrel});
    // Networks without a connector and a session are not accepted.
    Manager().Connect(SignInNetwork::SignInNetwork_Kakao);
    // One millisecond past the limit on the fake clock. The Kakao request made during the attempt
    // left no trace: the states below show just the start and the failure.
    mClock.mMs += CVelkConnectionManager::mConnectTimeoutMs + 1;
    Manager().Update();
    EXPECT_EQ(mStates.mStates, (std::vector<int>{State::ConnectingOstrel, State::ConnectingOstrelFailed}));
    EXPECT_FALSE(Manager().IsConnecting());
    mServer.Release();
    Manager().Connect(SignInNetwork::SignInNetwork_QQ);
    // An unsupported network is refused when it is asked for, so it does not even count as queued.
    EXPECT_FALSE(Manager().IsConnecting());

    // A sign-in return URL of the social network turns the next attempt into a social one.
    Manager().HandleUrl("fb123://authorize?x");
    // Asks for the account network on purpose: the URL received before takes precedence and is
    // handed to the session's Open.
    Manager().Connect(SignInNetwork::SignInNetwork_Ostrel);
    mServer.Script("AppFacebookApi.enableNewFacebookAPI", Result("true"));
    WaitForOpen();
    EXPECT_EQ(mFacebook.mLast->mOpenUrl, "fb123://authorize?x");
    EXPECT_EQ(mStates.mStates.back(), State::ConnectingSocialNetwork);
}

TEST_F(SignInTest, TheLateAnswerOfATimedOutAttemptChangesNothing)
{
    // The answer reaches the timed-out attempt's context, kept until the next frame, before that frame.
    for (const char* status : {"ERR_SOMETHING", "LOGIN"})
    {
        mStates = CStates();
        mServer.Script("AppOstrelApi.connect", Result(Connect(status, 9, "late-key")));
        Manager().Connect(SignInNetwork::SignInNetwork_Ostrel);
        // The first frame sends the request; the second, with the clock past the limit, ends the
        // attempt with kind 3.
        Manager().Update();
        mClock.mMs += CVelkConnectionManager::mConnectTimeoutMs + 1;
        Manager().Update();
        const size_t before = mServer.Requests().size();
        // Only the network is pumped here, not the manager, so the old context is still alive when
        // the answer comes. Even a LOGIN must then set no key and report no second result.
        PumpRequests(before + 1);
        EXPECT_EQ(mStates.mStates, (std::vector<int>{State::ConnectingOstrel, State::ConnectingOstrelFailed})) << status;
        ASSERT_EQ(mStates.mResults.size(), 1u) << status;
        EXPECT_EQ(mStates.mResults[0].mResult, 3) << status;
        EXPECT_FALSE(Manager().IsConnected()) << status;
        EXPECT_FALSE(Manager().IsConnecting()) << status;
        // Lets the timed-out context go before the next pass starts an attempt.
        Manager().Update();
    }
}

TEST_F(SignInTest, StoredNetworkFallsBackToTheAccountNetwork)
{
    // Only a network that can be used here is taken from the file. 8 is Kakao, which has no
    // connector; the text "0" is no integer; 99999999999 does not fit in 32 bits. All of these
    // give 3, the account network.
    const struct
    {
        const char* file;
        int network;
    } cases[] = {{"{\"signInNetwork\":0}", 0}, {"{\"signInNetwork\":8}", 3}, {"{\"signInNetwork\":\"0\"}", 3},
                 {"{}", 3},                    {"not json", 3},             {"{\"signInNetwork\":99999999999}", 3}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(mStore.SaveText("velk-connection-data.dat", c.file, 0, 0));
        // The file is read when a manager is constructed, so each case needs a new one.
        mManager.reset();
        EXPECT_EQ(Manager().GetSignInNetwork(), c.network) << c.file;
    }
    // Without a file one is written with the account network.
    ASSERT_TRUE(mStore.Remove("velk-connection-data.dat", 0));
    mManager.reset();
    // Called just to construct the manager, which writes the missing file.
    Manager();
    CString text;
    ASSERT_TRUE(mStore.LoadText("velk-connection-data.dat", text, 0));
    EXPECT_STREQ(text.mText, "{\"signInNetwork\":3}");
}

TEST_F(SignInTest, PermissionUpdaterAnswersTheLatestListenerOnce)
{
    struct CListener : Social::IPermissionUpdaterListener
    {
        void OnPermissionsUpdated() override { ++mCalls; }
        int mCalls = 0;
    } first, second;
    Morvane::CPermissionUpdaterFacebook updater(mInit, mRpc);
    mServer.Script("AppFacebookApi.updateAccessToken", Error("{\"code\":3,\"message\":\"no\"}"));
    CAccessInfo access;
    updater.UpdatePermissions(&access, true, &first);
    // Comes before the first call is answered. Its listener takes the first one's place, so the
    // first never hears back and may not wait for an answer.
    updater.UpdatePermissions(&access, false, &second);
    PumpRequests(1);
    EXPECT_EQ(first.mCalls, 0);
    EXPECT_EQ(second.mCalls, 1); // a failed update still answers, once
    // The first request still carries the first call's flag, true, although its listener has been
    // replaced.
    EXPECT_NE(mServer.Requests().at(0).body.find("\"params\":[\"fb-token\",true]"), std::string::npos);
}

// The text "12" is not converted to a number, so the id is 0. The unset members differ: the e-mail
// reads as null and the status as an empty string, so only the e-mail needs a null check.
TEST(ConnectResponseTest, MembersOfTheWrongTypeReadAsZeroOrUnset)
{
    Json::CJsonNode object(Json::CJsonNode::TYPE_OBJECT);
    object.AddObjectValue("coreUserId", "12");
    object.AddObjectValue("email", 5);
    Morvane::ConnectResponse response;
    response.FromJsonObject(&object);
    EXPECT_EQ(response.GetCoreUserId(), 0);
    EXPECT_EQ(response.GetEmail(), nullptr);
    EXPECT_STREQ(response.GetStatus(), "");
    Morvane::UpdateResponse update;
    update.FromJsonObject(&object);
    EXPECT_STREQ(update.GetStatus(), "");
}

namespace
{
class CConnectResults : public Morvane::IVelkConnector::IConnectCallback
{
public:
    void OnVelkPreConnectConnectCompleted(const CVector<CPair<const char*, const char*>>&) override {}
    // Copies the three plain values instead of keeping the data, which is a reference and may
    // refer to something that ends with the callback.
    void OnVelkConnectCompleted(const Morvane::IVelkConnector::SConnectData& data) override
    {
        mResults.push_back({data.mSuccess, static_cast<int>(data.mStatus), data.mTemporalCredentialsValid});
    }
    void OnVelkUnregisterCompleted() override {}
    struct SResult
    {
        bool success;
        int status;
        bool temporaryValid;
        // Lets the tests compare whole lists of results at once.
        bool operator==(const SResult&) const = default;
    };
    std::vector<SResult> mResults;
};
} // namespace

TEST_F(SignInTest, AFailedValidationAnswersItsOwnCallWhileAnotherIsPending)
{
    AccountTest::CNoListener nobody;
    // Without temporary credentials this account goes straight to connect. The other one has to
    // pass the validation first, and that call is scripted to fail.
    Morvane::COstrelAccount plain(nobody, "me", "me@example.org", "secret", 0, "");
    Morvane::COstrelAccount temporary(nobody, "me", "me@example.org", "secret", 0, "");
    temporary.SetTemporalEmail("tmp@example.org");
    temporary.SetTemporalPassword("tmp");
    mServer.Script("AppOstrelApi.connect", Result(Connect("LOGIN", 3, "k")));
    mServer.Script("AppOstrelApi.validateEmailAndPassword", Error("{\"code\":4,\"message\":\"bad\"}"));
    Morvane::CVelkConnectorOstrel connector(mInit, mRpc, mDevice, mInstall);
    CConnectResults first, second;
    connector.Connect(plain, static_cast<EPlatform>(1), ESubPlatform_1, nullptr, &first);
    // Both calls are open on one connector, each with its own callback. The connector has to match
    // every answer to its call; if it kept just the latest one, the failed validation could end
    // the wrong sign-in.
    connector.Connect(temporary, static_cast<EPlatform>(1), ESubPlatform_1, nullptr, &second);
    EXPECT_TRUE(PumpUntil([&] { return !first.mResults.empty() && !second.mResults.empty(); }));
    EXPECT_EQ(first.mResults, (std::vector<CConnectResults::SResult>{{true, 1, false}}));
    // A validation call that fails gives status 7 without trying the account's own credentials.
    // That differs from a validation that answers with a refusal, where the own pair is used.
    EXPECT_EQ(second.mResults, (std::vector<CConnectResults::SResult>{{false, 7, false}}));
    EXPECT_NE(mServer.Requests().at(0).body.find(",17,\"install-1\""), std::string::npos); // Android, sub-platform 1
}

TEST_F(SignInTest, FacebookSignsInWithOwnCredentialsWhenTheTemporaryOnesAreRefused)
{
    SetTemporary("tmp@example.org", "tmp");
    mServer.Script("AppFacebookApi.enableNewFacebookAPI", Result("true"));
    // EXPIRED is a status other than OK, and that alone makes the temporary pair refused.
    mServer.Script("AppOstrelApi.validateEmailAndPassword", Result("{\"status\":\"EXPIRED\"}"));
    mServer.Script("AppFacebookApi.connectUsingFacebook2", Result(Connect("LOGIN", 4, "k4")));
    Manager().Connect(SignInNetwork::SignInNetwork_Facebook);
    WaitForOpen();
    mFacebook.mLast->AnswerOpen();
    Settle();
    EXPECT_EQ(mStates.mStates.back(), State::ConnectedSocialNetwork);
    // The Facebook call begins with the account's e-mail and password, here the own pair.
    EXPECT_NE(mServer.Requests().back().body.find("[\"me@example.org\",\"secret\",\"fb-token\""), std::string::npos);
    EXPECT_EQ(mAccounts.mConsolidations, std::vector<bool>{false});
}

TEST_F(SignInTest, AFreshDeviceSignsUpThroughTheAccountNetworkAndKeepsTheNewUser)
{
    // The account network makes the user: a new id, a generated e-mail and a session key.
    mAccounts.SetEmailAndPassword(mAccounts.GetActiveOstrelAccount(), "@GENERATE@", "gen-pw");
    // The answer's e-mail takes the place of the @GENERATE@ mark that the account signs up with.
    mServer.Script("AppOstrelApi.connect",
                   Result("{\"status\":\"NEW_USER\",\"coreUserId\":1001,\"email\":\"u1001@mail.test.invalid\","
                          "\"username\":\"\",\"sessionKey\":\"key-1001\",\"signInCount\":1,\"nameStatus\":0}"));
    Manager().Connect();
    Settle();
    EXPECT_TRUE(Manager().IsConnected());
    // A sign-up is an ordinary connect call with id 0 and the mark as e-mail. The password comes
    // from the device and not from the server.
    EXPECT_NE(mServer.Requests().at(0).body.find("[0,\"@GENERATE@\",\"gen-pw\","), std::string::npos);
    const Morvane::IOstrelAccount& active = mAccounts.GetActiveOstrelAccount();
    EXPECT_EQ(active.GetCoreUserId(), 1001);
    EXPECT_STREQ(active.GetUserEmail(), "u1001@mail.test.invalid");
    EXPECT_EQ(active.GetAccountType(), 0); // no name and no avatar yet
    EXPECT_STREQ(mRpc.mSessionKey.mText, "key-1001");
    EXPECT_EQ(Manager().GetCoreUserId(), 1001);

    // The entry of the account's old id is gone from the credential store.
    const std::string keys = TestSupport::CTempFolder::Read(mAccountSystem.mFolder + "keys/credentials.json");
    // The entry's name contains the user id, so the change from 0 to 1001 has to move the password
    // to a new entry. A leftover under 0 would keep it readable for an account that no longer
    // exists.
    EXPECT_NE(keys.find("ostrel.1001.userPassword"), std::string::npos);
    EXPECT_EQ(keys.find("ostrel.0."), std::string::npos);

    // A restart finds the user, with its password in the credential store only.
    mManager.reset();
    // The connection manager was dropped just before, because it works on the accounts that this
    // closes.
    mAccountSystem.Close();
    mAccountSystem.Open();
    const Morvane::IOstrelAccount& reopened = mAccountSystem.mManager->GetActiveOstrelAccount();
    EXPECT_EQ(reopened.GetCoreUserId(), 1001);
    EXPECT_STREQ(reopened.GetUserEmail(), "u1001@mail.test.invalid");
    EXPECT_STREQ(reopened.GetUserPassword(), "gen-pw");
    // The accounts' own file must not hold the password, which the reopened account above got back
    // from the credential store.
    EXPECT_EQ(mAccountSystem.FileText().find("gen-pw"), std::string::npos);

    // The next call carries the key.
    mAccountSystem.mManager->IsOstrelBasicsEnabled();
    // The key is still in mRpc, which the restart of the accounts did not touch, so the second
    // request carries it.
    PumpRequests(2);
    EXPECT_EQ(mServer.Requests().at(1).query, "_session=key-1001");
}

namespace
{
// Every file under folder (recursively): its path, its bytes and, for a file of the persistence
// manager ("<name>.<core user id>"), also the text the manager reads from it.
std::vector<std::pair<std::string, std::string>> EveryFile(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!entry.is_regular_file())
            continue;
        const std::string path = entry.path().string();
        std::string text = TestSupport::CTempFolder::Read(path);
        const std::string name = entry.path().filename().string();
        // The last dot counts: velk-connection-data.dat.0 splits into velk-connection-data.dat and
        // id 0, while credentials.json has no numeric ending and is kept as raw bytes only.
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot + 1 < name.size() &&
            name.find_first_not_of("-0123456789", dot + 1) == std::string::npos)
        {
            // A persistence manager for the folder the file lies in, with the slash it needs at
            // the end of its path.
            Morvane::CSDPersistenceManager persistence((entry.path().parent_path().string() + "/").c_str(), false);
            CString decoded;
            // The decoded text is added to the raw bytes, so a search finds a secret in either
            // form. If the load fails, the raw bytes are still searched.
            if (persistence.LoadText(name.substr(0, dot).c_str(), decoded, std::atoll(name.c_str() + dot + 1)) &&
                decoded.GetText() != nullptr)
                text += decoded.GetText();
        }
        files.emplace_back(path, text);
    }
    return files;
}

// Gives the permission bits, or 0 when the path cannot be read, so a missing file fails the
// comparison with 0600 instead of passing.
unsigned Mode(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A signed-in journey over the fake backend: sign-in with the account's password, a currency
// report signed with the app secret, a restart of the account system. Afterwards no file under the
// user's folders and no log line holds the password, the session key or the app secret, except
// the credential store (0600 in a 0700 folder) and the accounts' shared store "OstrelAccounts",
// the peer format other apps of the maker read (0600 in a 0700 folder), which holds the password.
TEST_F(SignInTest, NoSecretIsWrittenOutsideTheCredentialStoresOrLogged)
{
    // Three distinct texts that are unlikely to occur by chance, so a hit shows which of them got
    // out.
    const std::string password = "pw-Qx7v2Lm9", sessionKey = "key-Zt4p8Rw1", appSecret = "app-Hk3n5Js8Wd6q";
    // Starts capturing before the sign-in, so that its log output is searched as well.
    CLogCapture log;
    mAccounts.SetEmailAndPassword(mAccounts.GetActiveOstrelAccount(), "me@example.org", password.c_str());
    mServer.Script("AppOstrelApi.connect", Result(Connect("LOGIN", 77, sessionKey.c_str())));
    Manager().Connect();
    Settle();
    ASSERT_TRUE(Manager().IsConnected());
    // Makes sure that the session key really was in use. Otherwise the searches below would find
    // nothing and prove nothing.
    ASSERT_STREQ(mRpc.mSessionKey.mText, sessionKey.c_str());
    mUser.mId = 77;

    Morvane::CVirtualCurrencyManager currency(nullptr, mUser, Manager(), mRpc, mInit, mStore, appSecret.c_str());
    currency.PayoutSoftCurrency(5, "journey");
    currency.AddSoftCurrencyOfflineDelta(2, "journey", static_cast<Morvane::TransactionType>(0), 0);
    // Waits for the currency report as well as the sign-in, so that the check of the request
    // bodies at the end covers a signed call.
    PumpRequests(2);
    // The restart makes the accounts write and read their files again, so the search covers what
    // closing and opening leave behind.
    mManager.reset();
    mAccountSystem.Close();
    mAccountSystem.Open();
    EXPECT_STREQ(mAccountSystem.mManager->GetActiveOstrelAccount().GetUserPassword(), password.c_str());

    const std::string credentials = mAccountSystem.mFolder + "keys/credentials.json";
    // The shared store of the maker's apps, whose "OstrelAccounts" value lists the accounts.
    const std::string shared = mAccountSystem.mFolder + "shared/com.zelvane.shared/shared-values.json";
    // Set only when the credential store itself was visited and held the password. It keeps the
    // loop from passing just because it found no files or could not read them.
    bool passwordKept = false;
    for (const auto& [path, text] : EveryFile(mFolder.Path()))
    {
        EXPECT_EQ(text.find(appSecret), std::string::npos) << "the app secret is in " << path;
        EXPECT_EQ(text.find(sessionKey), std::string::npos) << "the session key is in " << path;
        if (text.find(password) == std::string::npos)
            continue;
        EXPECT_TRUE(path == credentials || path == shared) << "the password is in " << path;
        passwordKept = passwordKept || path == credentials;
    }
    EXPECT_TRUE(passwordKept) << "the credential store holds the password";
    for (const std::string& store : {credentials, shared})
    {
        EXPECT_EQ(Mode(store), 0600u) << store;
        // The folder is checked as well as the file: 0700 keeps other users from listing or
        // replacing what is in it.
        EXPECT_EQ(Mode(std::filesystem::path(store).parent_path().string()), 0700u) << store;
    }
    for (const CLogCapture::SLine& line : log.Lines())
        for (const std::string& secret : {password, sessionKey, appSecret})
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.channel << ": " << line.message;
    // The app secret only signs: it never travels either.
    for (const auto& request : mServer.Requests())
        EXPECT_EQ(request.body.find(appSecret), std::string::npos) << request.body;
}
} // namespace
