/*
 * Drives the Facebook session bridge against a simulated SDK and a fake social network, and checks
 * what its listeners hear. The fixture points the shared SDK script at the fake network; the tests
 * then set the outcome they want in that script, call the bridge and turn the main run loop until
 * the listener's log has enough lines. Time comes from a clock moved by hand, so timeouts need no
 * waiting. The last test puts a whole social session on top of such a bridge and follows a sign-in
 * and a friends request through it.
 */
#include "BackendTestUtil.h"

#include "morvane/FacebookSdkBridge.h"
#include "morvane/FacebookSession.h"
#include "platform/CHostRunLoop.h"
#include "testsupport/FakeSocialNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string Text(const char* text)
{
    return text != nullptr ? text : "<null>";
}

class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return mSecs * 1000; }
    long long GetSecsSince1970() const override { return mSecs; }
    long long mSecs = 1700000000;
};

// One log for three kinds of listener, so a test can check the order in which different answers
// arrive. The number in an open line is the result: 0 granted, 1 no permissions, 2 cancelled, 3
// timed out, 4 unexpected error.
class CHeard : public Fb::IFacebookSessionListener, public Fb::IDialogListener, public Fb::IGraphListener
{
public:
    void OnOpenWithReadPermissions(const char* error, ESessionResult result) override
    {
        mLog.push_back("open " + Text(error) + " " + std::to_string(result));
    }
    void OnReauthorizeWithPublishPermissions(const char* error, const CVector<const char*>& granted,
                                             ESessionResult result) override
    {
        std::string names;
        for (int i = 0; i < granted.GetSize(); ++i)
            names.append(" ").append(Text(granted[i]));
        mLog.push_back("reauthorize " + Text(error) + " " + std::to_string(result) + names);
    }
    void OnDialogComplete(unsigned id, const CVector<CPair<const char*, const char*>>& results) override
    {
        std::string pairs;
        for (int i = 0; i < results.GetSize(); ++i)
            pairs.append(" ").append(Text(results[i].mFirst) + "=" + Text(results[i].mSecond));
        mLog.push_back("dialog " + std::to_string(id) + pairs);
    }
    void OnDialogCancel(unsigned id) override { mLog.push_back("cancel " + std::to_string(id)); }
    void OnDialogError(unsigned id, const char* error) override
    {
        mLog.push_back("dialog error " + std::to_string(id) + " " + Text(error));
    }
    void OnGraphComplete(unsigned id, const char* text) override
    {
        mLog.push_back("graph " + std::to_string(id) + " " + Text(text));
    }
    void OnGraphError(unsigned id, const char* error) override
    {
        mLog.push_back("graph error " + std::to_string(id) + " " + Text(error));
    }
    std::vector<std::string> mLog;
};

class FacebookBridgeTest : public BackendTest::CBackendTest
{
protected:
    FacebookBridgeTest()
    {
        // The script is shared between tests, so it is reset first; the address and the client set
        // next would be lost if the reset came after them.
        SocialSdk::Script() = SocialSdk::SScript();
        SocialSdk::Script().graphAddress = mNetwork.Install(mServer);
        SocialSdk::Script().http = mClient;
        mBridge = std::make_unique<Fb::CSessionIos>(true, &mClock);
        mBridge->Initialize("77");
    }
    ~FacebookBridgeTest() override
    {
        // The bridge goes first, and the three turns then run work that is already queued, before
        // the script is reset under it.
        mBridge.reset();
        Turns(3);
        SocialSdk::Script() = SocialSdk::SScript();
    }
    void Turns(int count)
    {
        for (int i = 0; i < count; ++i)
            CHostRunLoop::Main().RunOnce();
    }
    bool Until(size_t lines)
    {
        // The log is counted from its start and not from this call, so callers pass a running
        // total: 3, then 4, then 9 in the dialog test. A total already reached ends the wait at
        // once.
        return PumpUntil([&] {
            CHostRunLoop::Main().RunOnce();
            return mHeard.mLog.size() >= lines;
        });
    }
    static CVector<const char*> List(std::initializer_list<const char*> names)
    {
        CVector<const char*> list;
        for (const char* name : names)
            list.PushBack(name);
        return list;
    }
    std::string Last() const { return mHeard.mLog.empty() ? "" : mHeard.mLog.back(); }

    TestSupport::CFakeSocialNetwork mNetwork;
    CClock mClock;
    CHeard mHeard;
    std::unique_ptr<Fb::CSessionIos> mBridge;
};

TEST_F(FacebookBridgeTest, OpenWithLoginAndItsOutcomes)
{
    struct SCase
    {
        SocialSdk::SScript::ELogin login;
        const char* report;
    };
    const SCase cases[] = {
        {SocialSdk::SScript::ELogin_Grant, "open <null> 0"},
        {SocialSdk::SScript::ELogin_Cancel, "open User Cancelled 2"},
        {SocialSdk::SScript::ELogin_Refuse, "open No Permissions 1"},
        {SocialSdk::SScript::ELogin_Fail, "open Unexpected Error 4"},
    };
    for (const SCase& c : cases)
    {
        SocialSdk::Script().login = c.login;
        mHeard.mLog.clear();
        mBridge->OpenWithReadPermissions(List({"public_profile", "user_friends"}), &mHeard, nullptr, false);
        // The run loop has not turned yet, so an answer here would mean that the listener was
        // called while its caller was still inside the open.
        EXPECT_TRUE(mHeard.mLog.empty()) << "never inside the call";
        ASSERT_TRUE(Until(1)) << c.report;
        EXPECT_EQ(Last(), c.report);
        EXPECT_FALSE(mBridge->IsBusy());
        EXPECT_EQ(mBridge->IsValid(), c.login == SocialSdk::SScript::ELogin_Grant) << c.report;
    }
}

TEST_F(FacebookBridgeTest, TokenUrlsAndTheCache)
{
    const std::string token = SocialSdk::CSession::IssueToken("77");
    mBridge->OpenWithReadPermissions(List({"email"}), &mHeard, SocialSdk::CSession::SignInUrl("77", token).c_str(),
                                     false);
    ASSERT_TRUE(Until(1));
    EXPECT_EQ(Last(), "open <null> 0");
    EXPECT_EQ(Text(mBridge->GetAccessToken()), token);
    EXPECT_TRUE(mBridge->HasPermissions(List({"email"})));
    // Every name asked for must be held, so one missing name makes the answer false and an empty
    // list makes it true.
    EXPECT_FALSE(mBridge->HasPermissions(List({"email", "user_friends"})));
    EXPECT_TRUE(mBridge->HasPermissions(List({})));

    // A URL that carries no token this network issued for the app plants no sign-in.
    for (const std::string& url : {std::string("fb77://authorize#access_token=forged"),
                                  SocialSdk::CSession::SignInUrl("78", SocialSdk::CSession::IssueToken("78"))})
    {
        // The first URL has a token that was never issued; the second has an issued one, but for
        // app 78 while the bridge was initialised with 77. Close drops any earlier sign-in, so
        // IsValid speaks for this URL alone.
        mBridge->Close();
        mBridge->OpenWithReadPermissions(List({"email"}), &mHeard, url.c_str(), false);
        // Checked without turning the run loop: a refused URL is reported before the call returns.
        EXPECT_EQ(Last(), "open Unexpected Error 4") << url;
        EXPECT_FALSE(mBridge->IsValid());
    }

    SocialSdk::Script().cachedToken = false;
    mBridge->OpenWithReadPermissions(List({"email"}), &mHeard, nullptr, true);
    EXPECT_EQ(Last(), "open Unexpected Error 4") << "nothing cached";
}

TEST_F(FacebookBridgeTest, FocusRegainedDuringAnOpenTimesOutAfterTheGrace)
{
    // Focus starts a deadline only when something is waiting, so ten seconds while idle lead to
    // nothing.
    mBridge->HandleGotFocus();
    mClock.mSecs += 10;
    mBridge->Poll();
    EXPECT_TRUE(mHeard.mLog.empty()) << "no deadline while idle";

    mBridge->OpenWithReadPermissions(List({"email"}), &mHeard, nullptr, false);
    // The deadline counts from this call: after one second the open still waits, after two it ends
    // with result 3.
    mBridge->HandleGotFocus();
    mClock.mSecs += 1;
    mBridge->Poll();
    EXPECT_TRUE(mHeard.mLog.empty());
    mClock.mSecs += 1;
    mBridge->Poll();
    EXPECT_EQ(mHeard.mLog, (std::vector<std::string>{"open Timed out 3"}));
    Turns(3); // the late answer of the SDK
    // Still one line: an open is answered once, and an answer that comes after the timeout is
    // dropped.
    EXPECT_EQ(mHeard.mLog.size(), 1u);
    EXPECT_FALSE(mBridge->IsBusy());

    // A reauthorisation that grants none of the names.
    SocialSdk::Script().refused = {"publish_actions"};
    mBridge->ReauthorizeWithPublishPermissions(List({"publish_actions"}), &mHeard);
    ASSERT_TRUE(Until(2));
    // Refusing all the names is not an error: the text is null, the result is 1 and no names
    // follow.
    EXPECT_EQ(Last(), "reauthorize <null> 1");
    SocialSdk::Script().refused.clear();
    mBridge->ReauthorizeWithPublishPermissions(List({"publish_actions", "email"}), &mHeard);
    ASSERT_TRUE(Until(3));
    EXPECT_EQ(Last(), "reauthorize <null> 0 publish_actions email");
    SocialSdk::Script().login = SocialSdk::SScript::ELogin_Silent;
    mBridge->ReauthorizeWithPublishPermissions(List({"publish_actions"}), &mHeard);
    mBridge->HandleGotFocus();
    mClock.mSecs += 2;
    mBridge->Poll();
    EXPECT_EQ(Last(), "reauthorize Timed out 3");
}

TEST_F(FacebookBridgeTest, DialogsAndGraphRequestsCountApartAndArePruned)
{
    CVector<CPair<const char*, const char*>> none;
    // The escapes %5B and %5D stand for the brackets, so both spellings arrive alike, and a key
    // without an equals sign gets an empty value.
    SocialSdk::Script().dialogQuery = "request=9&to%5B0%5D=A&to[1]=B&odd";
    // Dialogs and graph requests have counters of their own, both starting at 1, so an id
    // identifies a request only together with its kind.
    EXPECT_EQ(mBridge->Dialog("apprequests", none, &mHeard), 1u);
    EXPECT_EQ(mBridge->RequestWithGraphPath(Fb::IFacebookSession::EMethod_Get, "me", none, &mHeard), 1u);
    EXPECT_EQ(mBridge->Dialog("apprequests", none, &mHeard), 2u);
    ASSERT_TRUE(Until(3));
    EXPECT_EQ(mHeard.mLog[0], "dialog 1 request=9 to[0]=A to[1]=B odd=");
    EXPECT_EQ(mHeard.mLog[1], "dialog 2 request=9 to[0]=A to[1]=B odd=");
    EXPECT_EQ(mHeard.mLog[2], std::string("graph 1 ") + mNetwork.userJson);

    SocialSdk::Script().dialogQuery = "to[0]=A";
    mBridge->Dialog("apprequests", none, &mHeard);
    ASSERT_TRUE(Until(4));
    EXPECT_EQ(Last(), "cancel 3") << "no request key: a cancel";

    // Nine handled delegates stay; at twelve the first five are examined.
    for (int i = 0; i < 5; ++i)
        mBridge->Dialog("apprequests", none, &mHeard);
    // Four lines are in the log already, and the five new dialogs make nine. With the first three
    // dialogs there are then eight delegates, all of them handled.
    ASSERT_TRUE(Until(9));
    EXPECT_EQ(mBridge->GetDialogDelegateCount(), 8);
    SocialSdk::Script().dialog = SocialSdk::SScript::EDialog_Silent;
    mBridge->Dialog("apprequests", none, &mHeard);
    mBridge->Poll();
    EXPECT_EQ(mBridge->GetDialogDelegateCount(), 9);
    for (int i = 0; i < 3; ++i)
        mBridge->Dialog("apprequests", none, &mHeard);
    mBridge->Poll();
    // Of the twelve delegates the first eight are handled and the last four still wait. The poll
    // looks at the first five and drops them: 12 - 5 = 7, three handled and four waiting.
    EXPECT_EQ(mBridge->GetDialogDelegateCount(), 7);
}

TEST_F(FacebookBridgeTest, ACancelledDelegateIgnoresItsLateAnswer)
{
    Fb::FacebookDialogDelegate delegate(mBridge.get(), 5, &mHeard);
    delegate.cancel();
    // The URL has the request key, so without the cancel it would count as a completed dialog.
    delegate.DialogCompleteWithUrl("fbconnect://success?request=1");
    delegate.DialogDidFailWithError(SocialSdk::SError{1, 1, "x"});
    EXPECT_TRUE(mHeard.mLog.empty());
    EXPECT_TRUE(delegate.isHandled());

    // The bridge going away silences what is still running.
    CVector<CPair<const char*, const char*>> none;
    mBridge->RequestWithGraphPath(Fb::IFacebookSession::EMethod_Get, "me", none, &mHeard);
    mBridge->Dialog("apprequests", none, &mHeard);
    mBridge.reset();
    // Silence cannot be waited for, so the condition is never true and the loop turns until the
    // limit runs out, which gives late answers time to arrive.
    PumpUntil([&] {
        CHostRunLoop::Main().RunOnce();
        return false;
    }, 300);
    EXPECT_TRUE(mHeard.mLog.empty());
}

// Close and publish events write no line, so the log's length counts openings, friend lists and
// failures.
class CFriendsHeard : public Social::IFriendsListener, public Social::ISessionListener
{
public:
    void OnGetFriendsList(const CVector<SFriendData>& friends) override
    {
        std::string line = "friends";
        for (int i = 0; i < friends.GetSize(); ++i)
            line.append(" ").append(Text(friends[i].mId));
        mLog.push_back(line);
    }
    void OnGetFriendsListFailed(const char* message) override { mLog.push_back("failed " + Text(message)); }
    void OnSessionOpen(Social::ISession*, const Social::CSessionInfo&) override { mLog.push_back("open"); }
    void OnSessionOpenFailed(Social::ISession*, const char* message, Social::ESessionResult) override
    {
        mLog.push_back("open failed " + Text(message));
    }
    void OnSessionClose(Social::ISession*) override {}
    void OnPublishPermissionsRequested(Social::ISession*, const char*, Social::ESessionResult) override {}
    std::vector<std::string> mLog;
};

TEST_F(FacebookBridgeTest, TheSessionSignsInAndReadsFriendsOverTheSimulatedNetwork)
{
    mBridge.reset();
    Social::CSessionData data;
    data.mTexts[0] = "77";
    data.mReadPermissions.PushBack(Social::EReadPermission_UserFriends);
    std::unique_ptr<Social::ISession> made(Facebook::CSocialSessionFactory::Create(data));
    EXPECT_STREQ(made->GetSocialNetworkDescription(), "Facebook");
    made.reset();
    // Built directly, since the factory is given only the data and has no place for the test's
    // clock.
    Facebook::CSession session(data, new Fb::CSessionIos(true, &mClock), &mClock);
    CFriendsHeard heard;
    session.AddSessionListener(&heard);
    session.GetFriends()->AddFriendsListener(&heard);
    mNetwork.friendsJson = R"({"data":[{"uid":501,"first_name":"A","pic_square":"p","is_app_user":true},
                                      {"uid":502,"first_name":"B","pic_square":"q"}]})";
    session.Open(nullptr, false);
    // Each pass both turns the run loop and polls the session, as nothing else in this test drives
    // them.
    ASSERT_TRUE(PumpUntil([&] {
        CHostRunLoop::Main().RunOnce();
        session.Poll();
        return !heard.mLog.empty();
    }));
    EXPECT_EQ(heard.mLog[0], "open");
    EXPECT_EQ(session.GetState(), 3);
    session.GetFriends()->RequestFriends();
    ASSERT_TRUE(PumpUntil([&] {
        CHostRunLoop::Main().RunOnce();
        session.Poll();
        return heard.mLog.size() >= 2;
    }));
    EXPECT_EQ(heard.mLog[1], "friends 501 502");
    const std::vector<TestSupport::SRecordedRequest> requests = mServer.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().path, "/graph/v1.0/fql");
    EXPECT_NE(requests.back().query.find("access_token=SIM"), std::string::npos);
}
} // namespace
