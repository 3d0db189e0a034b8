/*
 * Drives Facebook::CSession against a scripted platform and a clock moved by hand, so no real
 * login, network or waiting takes part. Calls on the session reach CPlatform, which records them
 * and keeps the listener it was given; the test then calls that listener itself to play the
 * answer. The session's own listeners write what they were told into the same log, so the order of
 * requests and reports can be compared. Graph requests and dialogs go to lists of their own
 * instead. Time-outs are reached by moving the clock and then calling Poll.
 */
#include "morvane/FacebookSession.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Constructing a std::string from a null pointer is undefined, so null becomes a visible marker
// that an expected log line can also be compared with.
std::string Text(const char* text)
{
    return text != nullptr ? text : "<null>";
}

// The platform session as the test scripts it: it records what it is asked and answers when the
// test says.
class CPlatform : public Fb::IFacebookSession
{
public:
    // One recorded graph request. Its listener is kept beside its id, so a test can answer any
    // request later and in any order, including one the session has already given up on.
    struct SGraph
    {
        unsigned id;
        std::string path;
        std::string params;
        Fb::IGraphListener* listener;
    };

    // Only a reference to the log is held and the destructor still writes to it, so the log must
    // outlive the platform.
    explicit CPlatform(std::vector<std::string>& log) : mLog(log) {}
    ~CPlatform() override { mLog.push_back("platform destroyed"); }
    void Initialize(const char* appId) override { mLog.push_back("initialize " + Text(appId)); }
    void SetCompatibilityMode(bool on) override { mLog.push_back(on ? "compat on" : "compat off"); }
    // Nothing is answered here: the listener is stored and the test reports the result through it
    // when it wants. The names are joined with commas in the order given, without removing
    // repeats, so a permission sent twice shows twice.
    void OpenWithReadPermissions(const CVector<const char*>& permissions, Fb::IFacebookSessionListener* listener,
                                 const char*, bool) override
    {
        std::string names;
        for (int i = 0; i < permissions.GetSize(); ++i)
            names.append((i > 0 ? "," : "")).append(Text(permissions[i]));
        mLog.push_back("open " + names);
        mOpenListener = listener;
    }
    void ReauthorizeWithPublishPermissions(const CVector<const char*>& permissions,
                                           Fb::IFacebookSessionListener* listener) override
    {
        std::string names;
        for (int i = 0; i < permissions.GetSize(); ++i)
            names.append((i > 0 ? "," : "")).append(Text(permissions[i]));
        mLog.push_back("reauthorize " + names);
        mReauthorizeListener = listener;
    }
    // Grants are looked up by key only, so an entry in mGranted counts whatever its bool says. An
    // empty list is answered with true.
    bool HasPermissions(const CVector<const char*>& permissions) override
    {
        for (int i = 0; i < permissions.GetSize(); ++i)
            if (mGranted.count(Text(permissions[i])) == 0)
                return false;
        return true;
    }
    void Close() override { mLog.push_back("close"); }
    void CloseAndClearCache() override { mLog.push_back("close and clear"); }
    void Poll() override {}
    void EnableFrictionlessRequests() override { mLog.push_back("frictionless"); }
    // The call becomes one line, the method followed by " key=value" for each parameter, so both
    // the order and the absence of parameters can be checked. Only the latest listener is kept.
    // Ids start at 1 because the counter is raised before it is returned.
    unsigned Dialog(const char* method, const CVector<CPair<const char*, const char*>>& params,
                    Fb::IDialogListener* listener) override
    {
        std::string line = Text(method);
        for (int i = 0; i < params.GetSize(); ++i)
            line.append(" ").append(Text(params[i].mFirst) + "=" + Text(params[i].mSecond));
        mDialogs.push_back(line);
        mDialogListener = listener;
        return ++mDialogId;
    }
    // Unlike in Dialog, the pairs are joined without a separator, so the recorded text reads
    // clearly only for a single parameter. The request at index n of mGraphs gets id n + 1, as the
    // counter is raised once for each entry.
    unsigned RequestWithGraphPath(EMethod, const char* path, const CVector<CPair<const char*, const char*>>& params,
                                  Fb::IGraphListener* listener) override
    {
        std::string line;
        for (int i = 0; i < params.GetSize(); ++i)
            line += Text(params[i].mFirst) + "=" + Text(params[i].mSecond);
        mGraphs.push_back(SGraph{++mGraphId, Text(path), line, listener});
        return mGraphId;
    }
    void RequestUser(Fb::IUserListener* listener) override { mUserListener = listener; }
    // An empty mToken is handed out as null, which is how a test can play a session without a
    // token.
    const char* GetAccessToken() override { return mToken.empty() ? nullptr : mToken.c_str(); }
    const char* GetSdkVersion() override { return "sim-1"; }
    bool IsValid() override { return mValid; }
    bool OpenUrl(const char* url) override
    {
        mLog.push_back("url " + Text(url));
        return true;
    }
    void HandleGotFocus() override {}
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}

    std::vector<std::string>& mLog;
    std::vector<std::string> mDialogs;
    std::vector<SGraph> mGraphs;
    std::map<std::string, bool> mGranted;
    Fb::IFacebookSessionListener* mOpenListener = nullptr;
    Fb::IFacebookSessionListener* mReauthorizeListener = nullptr;
    Fb::IDialogListener* mDialogListener = nullptr;
    Fb::IUserListener* mUserListener = nullptr;
    unsigned mDialogId = 0;
    unsigned mGraphId = 0;
    std::string mToken = "token-1";
    // Read by IsValid each time it is asked, so a test can switch the platform session off and on
    // again without any callback.
    bool mValid = true;
};

// Stands still until a test adds to mMs. The seconds are cut down from the same value, 5000 ms
// giving 5 s, so the two readings cannot drift apart.
class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return mMs; }
    long long GetSecsSince1970() const override { return mMs / 1000; }
    long long mMs = 5000;
};

// Serves as the listener for every kind of report the tests look at and turns each callback into
// one log line. Enum values are written as plain numbers, so the expected texts depend on the
// numeric values of the Social enums.
class CListener : public Social::ISessionListener,
                  public Social::IDialogListener,
                  public Social::IFriendsListener,
                  public Social::IMessagePollingListener,
                  public Social::IPermissionListener,
                  public Social::IInvitableFriendsListener
{
public:
    // The name is a prefix for the session callbacks only. Dialog, friends, polling, permission
    // and invitable lines carry none, so two listeners cannot be told apart by those lines.
    explicit CListener(std::vector<std::string>& log, const std::string& name = "") : mLog(log), mName(name) {}
    void OnSessionOpen(Social::ISession*, const Social::CSessionInfo& info) override
    {
        mLog.push_back(mName + "open " + Text(info.mAccessToken));
    }
    void OnSessionOpenFailed(Social::ISession*, const char* message, Social::ESessionResult result) override
    {
        mLog.push_back(mName + "failed " + Text(message) + " " + std::to_string(result));
    }
    // The removal is requested from inside the callback, while the session is still going through
    // its listeners. The line is logged first, so it is recorded whatever the removal does.
    void OnSessionClose(Social::ISession* session) override
    {
        mLog.push_back(mName + "closed");
        if (mRemoveOnClose != nullptr)
            session->RemoveSessionListener(mRemoveOnClose);
    }
    void OnPublishPermissionsRequested(Social::ISession*, const char*, Social::ESessionResult result) override
    {
        mLog.push_back(mName + "publish " + std::to_string(result));
    }
    // Each recipient is preceded by a space, so id 1 with A and B gives "dialog 1 A B" and no
    // recipients gives just "dialog 1".
    void OnDialogComplete(unsigned id, const CVector<const char*>& recipients,
                          const CVector<CPair<const char*, const char*>>&) override
    {
        std::string to;
        for (int i = 0; i < recipients.GetSize(); ++i)
            to.append(" ").append(Text(recipients[i]));
        mLog.push_back("dialog " + std::to_string(id) + to);
    }
    void OnDialogCancel(unsigned id) override { mLog.push_back("cancel " + std::to_string(id)); }
    void OnDialogError(unsigned id, const char* message) override
    {
        mLog.push_back("dialog error " + std::to_string(id) + " " + Text(message));
    }
    // Each friend is written as id:first name, with a star for one who plays the app. The bare
    // word "friends" therefore means a successful answer with an empty list, not a failure.
    void OnGetFriendsList(const CVector<SFriendData>& friends) override
    {
        std::string line = "friends";
        for (int i = 0; i < friends.GetSize(); ++i)
            line.append(" ").append(Text(friends[i].mId) + ":" + Text(friends[i].mFirstName) + (friends[i].mPlaysApp ? "*" : ""));
        mLog.push_back(line);
    }
    void OnGetFriendsListFailed(const char* message) override { mLog.push_back("friends failed " + Text(message)); }
    void OnPollForNewMessagesComplete(const Social::SMessagePollingData& data) override
    {
        mLog.push_back("waiting " + std::to_string(data.mCount));
    }
    void OnPollForNewMessagesFailed(const char* message) override { mLog.push_back("poll failed " + Text(message)); }
    // The values are listed in the order received, so a comparison also fixes the order in which
    // the session reports them. The write variant below records only how many there were.
    void OnReadPermissionsExtended(const CVector<Social::EReadPermission>& permissions) override
    {
        std::string line = "read";
        for (int i = 0; i < permissions.GetSize(); ++i)
            line.append(" ").append(std::to_string(permissions[i]));
        mLog.push_back(line);
    }
    void OnWritePermissionsExtended(const CVector<Social::EWritePermission>& permissions) override
    {
        mLog.push_back("write " + std::to_string(permissions.GetSize()));
    }
    void OnPermissionsRefused(int reason) override { mLog.push_back("refused " + std::to_string(reason)); }
    // An exclamation mark after the picture address marks a silhouette, so "i1:u1!" and "i3:u3"
    // differ in that flag too.
    void OnInvitableFriendsReceived(const CVector<SInvitableFriendData>& friends) override
    {
        std::string line = "invitable";
        for (int i = 0; i < friends.GetSize(); ++i)
            line.append(" ").append(Text(friends[i].mId.GetText()) + ":" + Text(friends[i].mPicture.GetText()) +
                    (friends[i].mIsSilhouette ? "!" : ""));
        mLog.push_back(line);
    }
    void OnInvitableFriendsFailed(const char* message) override { mLog.push_back("invitable failed " + Text(message)); }

    std::vector<std::string>& mLog;
    std::string mName;
    // Taken out of the session's list each time this listener hears of a close; null leaves the
    // list alone.
    Social::ISessionListener* mRemoveOnClose = nullptr;
};

// Records the call and keeps the listener without answering, so an update stays pending until the
// test calls OnPermissionsUpdated itself.
class CUpdater : public Social::IPermissionUpdater
{
public:
    void UpdatePermissions(const Social::IAccessInfo* info, bool enforceRefresh,
                           Social::IPermissionUpdaterListener* listener) override
    {
        // The entry is the token, with " refresh" added when a refresh is enforced. A missing
        // access info is recorded as "<null>" instead of being dereferenced.
        mCalls.push_back(Text(info != nullptr ? info->GetAccessToken() : nullptr) + (enforceRefresh ? " refresh" : ""));
        mListener = listener;
    }
    std::vector<std::string> mCalls;
    Social::IPermissionUpdaterListener* mListener = nullptr;
};

// The data, log and clock are declared before mSession and so are destroyed after it, which lets
// the session and anything it tears down still use them. mPlatform is a plain pointer for reaching
// the scripted side and is not deleted here.
class FacebookSessionTest : public ::testing::Test
{
protected:
    FacebookSessionTest()
    {
        // The order of the permissions matters, since the tests compare the joined names: these
        // three are sent as "user_friends,public_profile,email" outside compatibility mode.
        mData.mTexts[0] = "app-77";
        mData.mReadPermissions.PushBack(Social::EReadPermission_UserFriends);
        mData.mReadPermissions.PushBack(Social::EReadPermission_PublicProfile);
        mData.mReadPermissions.PushBack(Social::EReadPermission_Email);
    }
    // Can be called again to replace the session. The new one is built before the old one is
    // destroyed, and the log is cleared last, so lines from both steps are gone. Pointers obtained
    // from the earlier session must be fetched again afterwards.
    void Make()
    {
        mPlatform = new CPlatform(mLog);
        mSession = std::make_unique<Facebook::CSession>(mData, mPlatform, &mClock);
        mLog.clear();
    }
    // Answers graph request index with the text.
    void Graph(size_t index, const char* text)
    {
        // The at() call throws when the request was never sent, which fails the test instead of
        // reading past the list. The recorded id is passed back, because the session matches
        // answers to requests by id.
        mPlatform->mGraphs.at(index).listener->OnGraphComplete(mPlatform->mGraphs[index].id, text);
    }
    std::string Last() const { return mLog.empty() ? "" : mLog.back(); }

    Social::CSessionData mData;
    std::vector<std::string> mLog;
    CClock mClock;
    CPlatform* mPlatform = nullptr;
    std::unique_ptr<Facebook::CSession> mSession;
};

TEST_F(FacebookSessionTest, ConstructionOpenAndTheApiVersion)
{
    // Built by hand and not through Make, which clears the log: the lines written during
    // construction are what is checked first.
    mPlatform = new CPlatform(mLog);
    mSession = std::make_unique<Facebook::CSession>(mData, mPlatform, &mClock);
    EXPECT_EQ(mLog, (std::vector<std::string>{"initialize app-77", "frictionless"}));
    EXPECT_EQ(mSession->GetState(), 1);

    struct SCase
    {
        std::vector<std::pair<const char*, const char*>> pairs;
        bool compatibility;
    };
    // Compatibility mode is on unless a facebook_api pair says otherwise, and the last such pair
    // decides: 2.1 followed by 1.0 turns it on, 2.1 followed by 3.0 leaves it off. All cases run
    // on the same session, so each call must replace the earlier outcome.
    const SCase cases[] = {
        {{}, true},
        {{{"other", "2.1"}}, true},
        {{{"facebook_api", "2.1"}}, false},
        {{{"facebook_api", "2.1"}, {"facebook_api", "1.0"}}, true},
        {{{"facebook_api", "2.1"}, {"facebook_api", "3.0"}}, false},
    };
    for (const SCase& c : cases)
    {
        CVector<CPair<const char*, const char*>> pairs;
        for (const auto& [key, value] : c.pairs)
            pairs.PushBack(CPair<const char*, const char*>{key, value});
        mSession->SetNetWorkConnectionData(pairs);
        EXPECT_EQ(mSession->IsCompatibilityMode(), c.compatibility) << c.pairs.size();
    }

    CListener listener(mLog);
    mSession->AddSessionListener(&listener);
    mSession->AddSessionListener(&listener);
    mLog.clear();
    // The last case left the mode off, so an empty list must bring it back. In that mode
    // user_friends and public_profile are both sent as basic_info, and the repeat is kept, hence
    // "basic_info,basic_info,email".
    mSession->SetNetWorkConnectionData({});
    mSession->Open(nullptr, false);
    EXPECT_EQ(mSession->GetState(), 2);
    EXPECT_EQ(mLog, (std::vector<std::string>{"compat on", "open basic_info,basic_info,email"}));
    CVector<CPair<const char*, const char*>> v21;
    v21.PushBack(CPair<const char*, const char*>{"facebook_api", "2.1"});
    mSession->SetNetWorkConnectionData(v21);
    mSession->Open(nullptr, false);
    EXPECT_EQ(Last(), "open user_friends,public_profile,email");

    mPlatform->mOpenListener->OnOpenWithReadPermissions(nullptr, Fb::IFacebookSessionListener::ESessionResult_Success);
    EXPECT_EQ(Last(), "open token-1") << "told once";
    EXPECT_EQ(mSession->GetState(), 3);
    // State 0 is worked out from the platform's validity at the moment of asking and does not
    // overwrite the session's own state: once the platform is valid again, the open state 3 is
    // back.
    mPlatform->mValid = false;
    EXPECT_EQ(mSession->GetState(), 0) << "an invalid platform session";
    mPlatform->mValid = true;
    EXPECT_EQ(mSession->GetState(), 3);
    EXPECT_STREQ(mSession->GetAccessInfo()->GetAccessToken(), "token-1");

    // The numbers at the end are Social::ESessionResult values: the platform's time-out arrives as
    // 3 and its unexpected error as 6. A failure reported after a successful open still counts and
    // moves the state from 3 to 4.
    mPlatform->mOpenListener->OnOpenWithReadPermissions("Timed out",
                                                        Fb::IFacebookSessionListener::ESessionResult_TimedOut);
    EXPECT_EQ(Last(), "failed Timed out 3");
    mPlatform->mOpenListener->OnOpenWithReadPermissions("x", Fb::IFacebookSessionListener::ESessionResult_UnexpectedError);
    EXPECT_EQ(Last(), "failed x 6");
    EXPECT_EQ(mSession->GetState(), 4);

    EXPECT_FALSE(mSession->HandleUrl("http://x"));
    EXPECT_TRUE(mSession->HandleUrl("fb77://authorize#token"));
    EXPECT_TRUE(Facebook::CSocialSessionFactory::IsValidUrl("fb77://authorize?x"));
    EXPECT_FALSE(Facebook::CSocialSessionFactory::IsValidUrl("fb77://other"));
    EXPECT_FALSE(Facebook::CSocialSessionFactory::IsValidUrl(nullptr));
    // Both getters return null on this session, so callers have to check before use. The invitable
    // friends are reached through GetInvitableFriendsObject in a later test.
    EXPECT_EQ(mSession->GetInvitableFriends(), nullptr);
    EXPECT_EQ(mSession->GetPosting(), nullptr);
    EXPECT_STREQ(mSession->GetSocialNetworkDescription(), "Facebook");
}

TEST_F(FacebookSessionTest, AListenerRemovedWhileClosingGoesAfterAllWereTold)
{
    Make();
    CListener first(mLog, "a "), second(mLog, "b "), third(mLog, "c ");
    // The first listener told asks for the second to be removed, before the second has had its
    // turn. The second must still hear of this close and is dropped only afterwards.
    first.mRemoveOnClose = &second;
    for (CListener* listener : {&first, &second, &third})
        mSession->AddSessionListener(listener);
    // The cache action chooses the platform call: Clear leads to CloseAndClearCache, Keep to
    // Close. The platform is closed before the first listener is told.
    mSession->Close(Social::ISession::ECloseActionUser_Leave, Social::ISession::ECloseActionCache_Clear);
    EXPECT_EQ(mLog, (std::vector<std::string>{"close and clear", "a closed", "b closed", "c closed"}));
    EXPECT_EQ(mSession->GetState(), 5);
    mLog.clear();
    mSession->RemoveSessionListener(&first); // at once: third moves into its place
    // The second listener went after the earlier close and the first was removed just now, so a
    // single line from the third is expected.
    mSession->Close(Social::ISession::ECloseActionUser_Disconnect, Social::ISession::ECloseActionCache_Keep);
    EXPECT_EQ(mLog, (std::vector<std::string>{"close", "c closed"}));
}

TEST_F(FacebookSessionTest, RequestDialogTextsRecipientsAndResults)
{
    Make();
    CListener listener(mLog);
    mSession->GetDialog()->AddDialogListener(&listener);
    Social::CDialogData data;
    // One character more than the 50 that a title keeps. The message has 60 characters in 120
    // bytes and must arrive whole; a cut between the two bytes of a character would leave broken
    // UTF-8.
    const std::string title51(51, 't');
    std::string message60;
    for (int i = 0; i < 60; ++i)
        message60 += "\xC3\xA9"; // sixty two-byte characters
    data.mTitle = title51.c_str();
    data.mMessage = message60.c_str();
    data.mData = "d";
    data.mRecipients.PushBack("11");
    data.mRecipients.PushBack("12");
    EXPECT_EQ(mSession->GetDialog()->OpenDialog(data), 1u);
    EXPECT_EQ(mPlatform->mDialogs[0], "apprequests title=" + std::string(50, 't') + " message=" + message60 +
                                          " data=d to=11,12");
    // Only the title is set, so the line must hold no message, data or to parameter at all, not
    // even an empty one.
    Social::CDialogData bare;
    bare.mTitle = "\xC3\xA9\xC3\xA9";
    mSession->GetDialog()->OpenDialog(bare);
    EXPECT_EQ(mPlatform->mDialogs[1], "apprequests title=\xC3\xA9\xC3\xA9");

    // Only keys of the form to[number] name recipients. Here to[0] and to[1] give A and B, while
    // request, the plain to and to[x] are passed over.
    CVector<CPair<const char*, const char*>> results;
    for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"request", "r1"}, {"to[0]", "A"}, {"to", "X"}, {"to[1]", "B"}, {"to[x]", "Y"}})
        results.PushBack(CPair<const char*, const char*>{key, value});
    mPlatform->mDialogListener->OnDialogComplete(1, results);
    EXPECT_EQ(Last(), "dialog 1 A B");
    mPlatform->mDialogListener->OnDialogCancel(2);
    EXPECT_EQ(Last(), "cancel 2");
    mPlatform->mDialogListener->OnDialogError(2, "boom");
    EXPECT_EQ(Last(), "dialog error 2 boom");
    EXPECT_EQ(mSession->GetState(), 4) << "a dialog error fails the session";
}

TEST_F(FacebookSessionTest, FriendsAnswersAndTheirFailures)
{
    Make();
    CListener listener(mLog);
    mSession->GetFriends()->AddFriendsListener(&listener);
    mSession->GetFriends()->RequestFriends();
    // Sends nothing, because the first request is still unanswered.
    mSession->GetFriends()->RequestFriends();
    ASSERT_EQ(mPlatform->mGraphs.size(), 1u) << "one request in flight";
    EXPECT_EQ(mPlatform->mGraphs[0].path, "v1.0/fql");
    // Searching backwards from position 0 can match only at the start, so just the beginning of
    // the query is fixed and its condition is left open.
    EXPECT_EQ(mPlatform->mGraphs[0].params.rfind("q=SELECT uid,first_name,pic_square,is_app_user FROM user", 0), 0u);
    // Each row checks one rule. A numeric uid wider than 32 bits is kept in full, the number 1 is
    // not taken as true, and an array as uid becomes 0. Di has no picture and is dropped, the
    // later of two uid members wins for Ed, and the bare 5 is skipped.
    Graph(0, R"({"data":[{"uid":12345678901234,"first_name":"Ann","pic_square":"p","is_app_user":true},
                         {"uid":"s7","first_name":"Bo","pic_square":"q","is_app_user":1},
                         {"uid":[1],"first_name":"Cy","pic_square":"r"},
                         {"uid":"s8","first_name":"Di"},
                         {"uid":"s9","first_name":"Ed","pic_square":"s","uid":"s10"}, 5]})");
    EXPECT_EQ(Last(), "friends 12345678901234:Ann* s7:Bo 0:Cy s10:Ed");

    struct SCase
    {
        const char* answer;
        const char* report;
        bool clearsToken;
    };
    // An empty data array is a success, while an empty text, broken JSON and an error object are
    // all reported as parse failures. Only an error whose type is the text OAuthException also
    // clears the cached token; a numeric or missing type does not.
    const SCase cases[] = {
        {R"({"data":[]})", "friends", false},
        {"", "friends failed Failed to parse JSON data", false},
        {"{not json", "friends failed Failed to parse JSON data", false},
        {R"({"error":{"type":"OAuthException"}})", "friends failed Failed to parse JSON data", true},
        {R"({"error":{"type":5}})", "friends failed Failed to parse JSON data", false},
        {R"({"error":{}})", "friends failed Failed to parse JSON data", false},
    };
    for (const SCase& c : cases)
    {
        mLog.clear();
        mSession->GetFriends()->RequestFriends();
        Graph(mPlatform->mGraphs.size() - 1, c.answer);
        ASSERT_FALSE(mLog.empty()) << c.answer;
        // When the token is cleared, "close and clear" follows the report, so the report is then
        // the last line but one. Reading it relies on the listener having been told first.
        EXPECT_EQ(mLog.back() == "close and clear" ? mLog[mLog.size() - 2] : mLog.back(), c.report) << c.answer;
        EXPECT_EQ(mLog.back() == "close and clear", c.clearsToken) << c.answer;
    }
    mSession->GetFriends()->RequestFriends();
    const size_t errored = mPlatform->mGraphs.size() - 1;
    // An error with an unknown id must neither be reported nor end the pending request; otherwise
    // the matching error on the next line would not come through as "graph down".
    mPlatform->mGraphs[errored].listener->OnGraphError(999, "other");
    mPlatform->mGraphs[errored].listener->OnGraphError(mPlatform->mGraphs[errored].id, "graph down");
    EXPECT_EQ(Last(), "friends failed graph down");
}

TEST_F(FacebookSessionTest, TheFriendsTimeOutRunsOnlyInPoll)
{
    Make();
    CListener listener(mLog);
    mSession->GetFriends()->AddFriendsListener(&listener);
    mSession->GetFriends()->RequestFriends();
    mClock.mMs += 60000;
    EXPECT_TRUE(mLog.empty()) << "no time passes without Poll";
    mSession->Poll(); // 60 s since the request
    EXPECT_EQ(Last(), "friends failed timeout");
    mSession->GetFriends()->RequestFriends();
    ASSERT_EQ(mPlatform->mGraphs.size(), 2u) << "a new request after the time-out";
    // This answer carries the id of the request that timed out, while a second one is pending. It
    // must not be taken as the answer to the second.
    Graph(0, R"({"data":[]})");
    EXPECT_EQ(Last(), "friends failed timeout") << "the old answer is ignored";
    // 6.9 seconds are still within the limit. The log size of 1 shows that neither the old answer
    // nor this Poll added a line after the first time-out.
    mClock.mMs += 6900;
    mSession->Poll();
    EXPECT_EQ(Last(), "friends failed timeout");
    EXPECT_EQ(mLog.size(), 1u);
    Graph(1, R"({"data":[]})");
    EXPECT_EQ(Last(), "friends");
    // The answer ended the request together with its time limit, so a further minute must not
    // produce a late failure.
    mClock.mMs += 60000;
    mSession->Poll();
    EXPECT_EQ(Last(), "friends") << "an answered request does not time out";
}

TEST_F(FacebookSessionTest, InvitableFriendsAskWithoutCompatibilityAndEnd)
{
    Make();
    CListener listener(mLog);
    Facebook::CInvitableFriends& invitable = mSession->GetInvitableFriendsObject();
    invitable.AddInvitableFriendsListener(&listener);
    invitable.RequestInvitableFriends();
    // Compatibility mode is switched off just for sending the request and then put back, so both
    // lines are in the log before any answer arrives.
    EXPECT_EQ(mLog, (std::vector<std::string>{"compat off", "compat on"}));
    ASSERT_EQ(mPlatform->mGraphs.size(), 1u);
    EXPECT_EQ(mPlatform->mGraphs[0].path, "me/invitable_friends");
    // A friend without a picture, such as i2, is left out. A picture without the silhouette flag,
    // as with i3, counts as a real one.
    Graph(0, R"({"data":[{"id":"i1","name":"N","picture":{"data":{"url":"u1","is_silhouette":true}},
                          "is_silhouette":true},
                         {"id":"i2","name":"M"},
                         {"id":"i3","name":"O","picture":{"data":{"url":"u3"}}}]})");
    EXPECT_EQ(Last(), "invitable i1:u1! i3:u3");
    invitable.RequestInvitableFriends();
    mClock.mMs += 8000;
    mSession->Poll();
    EXPECT_EQ(Last(), "invitable failed timeout") << "the session's Poll ends its request too";
}

TEST_F(FacebookSessionTest, WaitingRequestsAreCounted)
{
    Make();
    CListener listener(mLog);
    Social::IMessagePolling* polling = mSession->GetMessagePolling();
    polling->AddMessagePollingListener(&listener);
    // The number is the length of apprequests.data. A missing list, an empty text or a top-level
    // array counts as 0 and is no failure, unlike for friends, where an empty text is reported as
    // one.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"apprequests":{"data":[{},{},{}]}})", "waiting 3"},
        {R"({"apprequests":{}})", "waiting 0"},
        {"", "waiting 0"},
        {"[1]", "waiting 0"},
    };
    for (const auto& [answer, report] : cases)
    {
        polling->PollForNewMessages();
        // Ignored while the first poll is pending, which is why the four cases leave exactly four
        // graph requests.
        polling->PollForNewMessages();
        Graph(mPlatform->mGraphs.size() - 1, answer);
        EXPECT_EQ(Last(), report) << answer;
    }
    EXPECT_EQ(mPlatform->mGraphs.size(), 4u);
    EXPECT_EQ(mPlatform->mGraphs[0].path, "me");
    EXPECT_EQ(mPlatform->mGraphs[0].params, "fields=apprequests.fields(application)");
    polling->PollForNewMessages();
    mPlatform->mGraphs.back().listener->OnGraphError(mPlatform->mGraphs.back().id, "down");
    EXPECT_EQ(Last(), "poll failed down");
}

TEST_F(FacebookSessionTest, PermissionsWithAndWithoutTheUpdater)
{
    Make();
    CListener listener(mLog), other(mLog);
    Social::IPermission* permission = mSession->GetPermission();
    mPlatform->mGranted["email"] = true;
    EXPECT_TRUE(permission->HasPermission(Social::EReadPermission_Email));
    EXPECT_FALSE(permission->HasPermission(Social::EWritePermission_PublishActions));

    CVector<Social::EReadPermission> read;
    read.PushBack(Social::EReadPermission_UserFriends);
    read.PushBack(Social::EReadPermission_Email);
    permission->ExtendReadPermissions(read, &listener);
    EXPECT_EQ(Last(), "reauthorize user_friends,email");
    // Read and write requests share one slot. The read request is still waiting for its answer, so
    // this one is refused at once and never reaches the platform.
    permission->ExtendWritePermissions(CVector<Social::EWritePermission>(), &other);
    EXPECT_EQ(Last(), "refused 0") << "one request at a time";
    // The report follows the platform's list and its order, not what was asked for: email gives 2
    // and public_profile gives 1, although the latter was not requested. "user" and "emails" only
    // resemble known names and are ignored.
    CVector<const char*> granted;
    for (const char* name : {"user", "email", "public_profile", "emails"})
        granted.PushBack(name);
    mPlatform->mReauthorizeListener->OnReauthorizeWithPublishPermissions(
        nullptr, granted, Fb::IFacebookSessionListener::ESessionResult_Success);
    EXPECT_EQ(Last(), "read 2 1") << "a prefix of a name grants nothing";

    // With the updater the grant waits for the backend.
    auto* updater = new CUpdater();
    // The updater has to be in mData before Make, since the session is built from that data. The
    // raw pointer is kept to read the recorded calls and to answer.
    mData.mPermissionUpdater = SP<Social::IPermissionUpdater>(updater);
    Make();
    permission = mSession->GetPermission();
    permission->ExtendReadPermissions(read, &listener);
    granted.Resize(0);
    granted.PushBack("user_friends");
    mPlatform->mReauthorizeListener->OnReauthorizeWithPublishPermissions(
        nullptr, granted, Fb::IFacebookSessionListener::ESessionResult_Success);
    // A read grant enforces a refresh, while the write grant further down passes the plain token.
    // Until the updater answers, the listener hears nothing, so the last line is still the request
    // to the platform.
    EXPECT_EQ(updater->mCalls, (std::vector<std::string>{"token-1 refresh"}));
    EXPECT_EQ(Last(), "reauthorize user_friends,email");
    updater->mListener->OnPermissionsUpdated();
    EXPECT_EQ(Last(), "read 0");

    CVector<Social::EWritePermission> write;
    write.PushBack(Social::EWritePermission_PublishActions);
    permission->ExtendWritePermissions(write, &listener);
    granted.Resize(0);
    granted.PushBack("publish_actions");
    mPlatform->mReauthorizeListener->OnReauthorizeWithPublishPermissions(
        nullptr, granted, Fb::IFacebookSessionListener::ESessionResult_Success);
    EXPECT_EQ(updater->mCalls.back(), "token-1");
    updater->mListener->OnPermissionsUpdated();
    EXPECT_EQ(Last(), "write 1");
    permission->ExtendWritePermissions(write, &listener);
    // Removes the listener while its request is unanswered. Had the slot stayed taken, the next
    // call would have logged "refused 0" instead of reaching the platform.
    permission->RemoveWritePermissionListener();
    permission->ExtendWritePermissions(write, &other);
    EXPECT_EQ(Last(), "reauthorize publish_actions") << "a forgotten listener frees the slot";
}
} // namespace
