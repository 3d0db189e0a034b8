/*
 * Sends account, funnel and social-user calls through their api classes to a loopback server and
 * checks both directions: the exact JSON that arrives there, and what the listeners get back.
 * CAnswers and CUsers turn callbacks into entries, and a test pumps until the expected number is
 * in before it looks at them. The fixture puts the fake account service on the backend it
 * inherits. The last test uses no fixture and builds server, certificates, HTTP client and sender
 * itself, in order to run the same calls over TLS.
 */
#include "BackendTestUtil.h"

#include "morvane/AppOstrelApi.h"
#include "morvane/AppSocialUserApi.h"
#include "morvane/OstrelViewsFunnelTracking.h"
#include "testsupport/FakeAccountServices.h"
#include "testsupport/TestCertificates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using BackendTest::CTrackingTest;

namespace
{
// Takes every answer of the account service and notes which came.
class CAnswers : public Morvane::IAppOstrelApiConnectResponseListener,
                 public Morvane::IAppOstrelApiSetEmailResponseListener,
                 public Morvane::IAppOstrelApiSetPasswordResponseListener,
                 public Morvane::IAppOstrelApiSetNameResponseListener,
                 public Morvane::IAppOstrelApiSendMessageResponseListener,
                 public Morvane::IAppOstrelApiGetAllSelectableAvatarsResponseListener,
                 public Morvane::IAppOstrelApiSetSelectableAvatarResponseListener,
                 public Morvane::IAppOstrelApiSendRetrievePasswordEmailResponseListener,
                 public Morvane::IAppOstrelApiSetEmailAndPasswordResponseListener,
                 public Morvane::IAppOstrelApiCheckAccountStatusResponseListener,
                 public Morvane::IAppOstrelApiValidateEmailAndPasswordResponseListener,
                 public Morvane::IAppOstrelApiMergeAccountsResponseListener,
                 public Morvane::IAppOstrelApiIsOstrelBasicsEnabledResponseListener
{
public:
    void onConnectSuccess(int, const Morvane::OstrelApiResponseDto& r) override
    {
        // The fields are joined by single spaces, so an empty user name shows as two spaces in a
        // row. The std::string in front makes the + operators join text and not pointers.
        Add(std::string("connect ") + r.GetStatus() + " " + r.GetUsername() + " " + r.GetSessionKey());
    }
    // Failures add an entry as well, so a wait on the number of entries ends on a failed call too
    // and does not run to its limit.
    void onConnectFailed(int, const Morvane::SRpcError&) override { Add("connect failed"); }
    void onSetEmailSuccess(int, const Morvane::OstrelApiResponseDto&) override { Add("setEmail"); }
    void onSetEmailFailed(int, const Morvane::SRpcError&) override { Add("setEmail failed"); }
    void onSetPasswordSuccess(int, const Morvane::OstrelApiResponseDto&) override { Add("setPassword"); }
    void onSetPasswordFailed(int, const Morvane::SRpcError&) override { Add("setPassword failed"); }
    void onSetNameSuccess(int, const Morvane::OstrelApiResponseDto&) override { Add("setName"); }
    void onSetNameFailed(int, const Morvane::SRpcError&) override { Add("setName failed"); }
    void onSendMessageSuccess(int) override { Add("sendMessage"); }
    void onSendMessageFailed(int, const Morvane::SRpcError&) override { Add("sendMessage failed"); }
    void onGetAllSelectableAvatarsSuccess(int, const Morvane::OstrelSelectableAvatarResponseDto&) override
    {
        Add("getAllSelectableAvatars");
    }
    void onGetAllSelectableAvatarsFailed(int, const Morvane::SRpcError&) override { Add("avatars failed"); }
    void onSetSelectableAvatarSuccess(int, const Morvane::OstrelSelectableAvatarResponseDto&) override
    {
        Add("setSelectableAvatar");
    }
    void onSetSelectableAvatarFailed(int, const Morvane::SRpcError&) override { Add("setSelectableAvatar failed"); }
    void onSendRetrievePasswordEmailSuccess(int, const Morvane::OstrelRetrievePasswordResponseDto&) override
    {
        Add("sendRetrievePasswordEmail");
    }
    void onSendRetrievePasswordEmailFailed(int, const Morvane::SRpcError&) override { Add("reminder failed"); }
    void onSetEmailAndPasswordSuccess(int, const Morvane::OstrelApiResponseDto&) override { Add("setEmailAndPassword"); }
    void onSetEmailAndPasswordFailed(int, const Morvane::SRpcError&) override { Add("both failed"); }
    void onCheckAccountStatusSuccess(int, const Morvane::OstrelCheckAccountResponseDto&) override
    {
        Add("checkAccountStatus");
    }
    void onCheckAccountStatusFailed(int, const Morvane::SRpcError&) override { Add("status failed"); }
    void onValidateEmailAndPasswordSuccess(int, const Morvane::OstrelApiResponseDto&) override
    {
        Add("validateEmailAndPassword");
    }
    void onValidateEmailAndPasswordFailed(int, const Morvane::SRpcError&) override { Add("validate failed"); }
    void onMergeAccountsSuccess(int, const Morvane::OstrelMergeAccountsResponseDto& r) override
    {
        // The brackets make an empty status visible as "[]".
        Add(std::string("mergeAccounts [") + r.GetStatus() + "]");
    }
    void onMergeAccountsFailed(int, const Morvane::SRpcError&) override { Add("merge failed"); }
    void onIsOstrelBasicsEnabledSuccess(int, bool enabled) override
    {
        Add(std::string("isOstrelBasicsEnabled ") + (enabled ? "true" : "false"));
    }
    void onIsOstrelBasicsEnabledFailed(int, const Morvane::SRpcError&) override { Add("basics failed"); }

    void Add(const std::string& text) { mAnswers.push_back(text); }
    // Entries stand in order of arrival, which need not be the order of the calls.
    std::vector<std::string> mAnswers;
};

class AccountClientTest : public CTrackingTest
{
protected:
    // Registers the fake service's methods before a test body runs; a test then overrides single
    // answers through mService.results.
    AccountClientTest() { mService.Install(mBackend); }
    // Every message text the server received, in order.
    std::string Bodies() const
    {
        // Joining the bodies lets a test search for a message without knowing which request
        // carried it.
        std::string all;
        for (const auto& request : mServer.Requests())
            all += request.body + "\n";
        return all;
    }
    TestSupport::CFakeAccountService mService;
};

TEST_F(AccountClientTest, EveryCalledMethodSendsItsParametersInOrder)
{
    Morvane::AppOstrelApi api(mInit);
    CAnswers answers;
    // The answer has no status, and the listener must then get an empty string.
    mService.results["mergeAccounts"] = "{\"email\":\"k@e.org\"}";
    // A number and not a JSON true, which has to read as false.
    mService.results["isOstrelBasicsEnabled"] = "1";
    // Has to be taken before the first call, since the expected ids below count up from it.
    const int base = mIds.Get() + 1; // the first message's "id"
    const int first = api.connect(mRpc, 5, "@GENERATE@", "pw", "SE", "sv_SE", 22, "install-1", "", "Europe/Stockholm",
                                  answers);
    api.setEmail(mRpc, "new@example.org", answers);
    api.setPassword(mRpc, "old", "new", answers);
    api.setName(mRpc, "Kestrel", answers);
    api.sendMessage(mRpc, 77, "Hi", "aGk=", "invite", answers);
    api.getAllSelectableAvatars(mRpc, answers);
    // Larger than 32 bits can hold, so the id has to stay a 64-bit value all the way into the
    // JSON.
    api.setSelectableAvatar(mRpc, 9000000000LL, answers);
    api.sendRetrievePasswordEmail(mRpc, "wren@example.org", answers);
    api.setEmailAndPassword(mRpc, "new@example.org", "old", "new", answers);
    api.checkAccountStatus(mRpc, "wren@example.org", "new@example.org", answers);
    api.validateEmailAndPassword(mRpc, "wren@example.org", "pw", answers);
    // The null argument arrives as "" in the message, so the 22 behind it keeps its position.
    api.mergeAccounts(mRpc, "k@e.org", "kp", "d@e.org", nullptr, 22, answers);
    const int last = api.isOstrelBasicsEnabled(mRpc, answers);
    // Thirteen calls take thirteen consecutive request ids, so the last is the first plus 12.
    EXPECT_EQ(last, first + 12);
    // Request ids and message ids run in step but start at different values. If first were 31 and
    // base 7, the offset would be 24, and a last id of 43 would stand for message id 19, which is
    // base + 12.
    const int requestIdOffset = first - base;
    // Stops the test here if an answer is missing, since the searches below rely on the requests
    // having been sent.
    ASSERT_TRUE(PumpUntil([&] { return answers.mAnswers.size() == 13; }));

    const std::string bodies = Bodies();
    // The slash in the time zone arrives as "\/", the writer's escaped form. The closing brace
    // after the id is part of the search text, so id 7 cannot be found inside id 70.
    const std::vector<std::string> messages = {
        "\"method\":\"AppOstrelApi.connect\",\"params\":[5,\"@GENERATE@\",\"pw\",\"SE\",\"sv_SE\",22,\"install-1\",\"\","
        "\"Europe\\/Stockholm\"],\"id\":" + std::to_string(base) + "}",
        "\"method\":\"AppOstrelApi.setEmail\",\"params\":[\"new@example.org\"],\"id\":" + std::to_string(base + 1) + "}",
        "\"method\":\"AppOstrelApi.setPassword\",\"params\":[\"old\",\"new\"],\"id\":" + std::to_string(base + 2) + "}",
        "\"method\":\"AppOstrelApi.setName\",\"params\":[\"Kestrel\"],\"id\":" + std::to_string(base + 3) + "}",
        "\"method\":\"AppOstrelApi.sendMessage\",\"params\":[77,\"Hi\",\"aGk=\",\"invite\"],\"id\":" +
            std::to_string(base + 4) + "}",
        "\"method\":\"AppOstrelApi.getAllSelectableAvatars\",\"params\":[],\"id\":" + std::to_string(base + 5) + "}",
        "\"method\":\"AppOstrelApi.setSelectableAvatar\",\"params\":[9000000000],\"id\":" + std::to_string(base + 6) + "}",
        "\"method\":\"AppOstrelApi.sendRetrievePasswordEmail\",\"params\":[\"wren@example.org\"],\"id\":" +
            std::to_string(base + 7) + "}",
        "\"method\":\"AppOstrelApi.setEmailAndPassword\",\"params\":[\"new@example.org\",\"old\",\"new\"],\"id\":" +
            std::to_string(base + 8) + "}",
        "\"method\":\"AppOstrelApi.checkAccountStatus\",\"params\":[\"wren@example.org\",\"new@example.org\"],\"id\":" +
            std::to_string(base + 9) + "}",
        "\"method\":\"AppOstrelApi.validateEmailAndPassword\",\"params\":[\"wren@example.org\",\"pw\"],\"id\":" +
            std::to_string(base + 10) + "}",
        "\"method\":\"AppOstrelApi.mergeAccounts\",\"params\":[\"k@e.org\",\"kp\",\"d@e.org\",\"\",22],\"id\":" +
            std::to_string(base + 11) + "}",
        "\"method\":\"AppOstrelApi.isOstrelBasicsEnabled\",\"params\":[],\"id\":" + std::to_string(last - requestIdOffset) + "}",
    };
    // The common start is put in front here, so a match also proves that the method follows
    // directly after the protocol version.
    for (const std::string& message : messages)
        EXPECT_NE(bodies.find("{\"jsonrpc\":\"2.0\"," + message), std::string::npos) << message << "\n" << bodies;
    // The new user's answer, a merge answer without status and a basics switch of 1.
    std::vector<std::string> sorted = answers.mAnswers;
    std::sort(sorted.begin(), sorted.end());
    // The two spaces stand around the empty user name of a new account.
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), "connect NEW_USER  key-1001"), sorted.end());
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), "mergeAccounts []"), sorted.end());
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), "isOstrelBasicsEnabled false"), sorted.end());
}

TEST_F(AccountClientTest, FunnelCallsGoThroughTheTrackerWithTheirParameters)
{
    // These two methods are not among those of the account service, so the backend is told to
    // accept them.
    mBackend.Accept({"AppOstrelViewsFunnelTracking.trackOstrelViewsGuiFunnel2",
                     "AppOstrelViewsFunnelTracking.trackOstrelViewsGuiInteraction2"});
    Morvane::AppOstrelViewsFunnelTracking funnel(mInit);
    // Offline from the start, so the calls have to survive a failed sending before they are
    // delivered.
    mBackend.SetOffline(true);
    funnel.trackOstrelViewsGuiFunnel2(mRpc, 22, 40, "install-1", 1700000000, 2, 100, 12345, 4);
    funnel.trackOstrelViewsGuiInteraction2(mRpc, 22, 40, "install-1", 1700000001, 12345, 100, 2);
    EXPECT_TRUE(mServer.Requests().empty()); // nothing leaves before the tracker sends
    PublishAndWait();                        // offline: kept in the tracking log
    mBackend.SetOffline(false);
    // Time moves on before the second attempt, which Drain makes with the backend online again.
    mClock.mSecs += 5;
    Drain();
    const auto calls = DeliveredCalls();
    // ASSERT and not EXPECT, because the indexes below need both entries.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "AppOstrelViewsFunnelTracking.trackOstrelViewsGuiFunnel2");
    // Parameters are compared as JSON text, so the string keeps its quotes and the numbers have
    // none.
    EXPECT_EQ(calls[0].second, (std::vector<std::string>{"22", "40", "\"install-1\"", "1700000000", "2", "100", "12345", "4"}));
    EXPECT_EQ(calls[1].first, "AppOstrelViewsFunnelTracking.trackOstrelViewsGuiInteraction2");
    // The last three values stand in another order than in the funnel call: 12345 comes before 100
    // and 2 here. Swapped integer arguments would compile without a word, so this check guards the
    // order.
    EXPECT_EQ(calls[1].second, (std::vector<std::string>{"22", "40", "\"install-1\"", "1700000001", "12345", "100", "2"}));
}

// ---- the social-user service ----------------------------------------------------------------

class CUsers : public Morvane::IAppSocialUserApiGetCurrentUser2ResponseListener,
               public Morvane::IAppSocialUserApiGetAppFriends3ResponseListener,
               public Morvane::IAppSocialUserApiGetUsers2ResponseListener
{
public:
    void onGetCurrentUser2Success(int, const Morvane::AppSocialUserDto& user) override { mUsers.push_back(user); ++mAnswers; }
    void onGetCurrentUser2Failed(int, const Morvane::SRpcError& e) override { mErrors.push_back(e.mKind); ++mAnswers; }
    // One answer can bring several users, so mAnswers rises once per answer, after the loop, and
    // not once per user.
    void onGetAppFriends3Success(int, const CVector<Morvane::AppSocialUserDto>& users) override
    {
        for (const auto& user : users)
            mUsers.push_back(user);
        ++mAnswers;
    }
    void onGetAppFriends3Failed(int, const Morvane::SRpcError& e) override { mErrors.push_back(e.mKind); ++mAnswers; }
    void onGetUsers2Success(int, const CVector<Morvane::AppSocialUserDto>& users) override
    {
        // Keeps just the size, so that an empty list still leaves a trace.
        mLists.push_back(users.GetSize());
        ++mAnswers;
    }
    void onGetUsers2Failed(int, const Morvane::SRpcError& e) override { mErrors.push_back(e.mKind); ++mAnswers; }
    std::vector<Morvane::AppSocialUserDto> mUsers;
    std::vector<int> mErrors;
    std::vector<int> mLists;
    // Counts successes and failures together, which lets a test wait for the number of calls it
    // made.
    int mAnswers = 0;
};

TEST_F(AccountClientTest, SocialUsersAreReadWithTheirDefaultsAndRequestedAsDeclared)
{
    // The id is a string and the picture a number, each the wrong type for its field, and there is
    // no picture list.
    mBackend.Handle("AppSocialUserApi.getCurrentUser2", [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
        return TestSupport::SRpcAnswer::Result(
            "{\"userId\":\"12\",\"name\":\"Wren\",\"pic\":7,\"lastSignInTime\":99,\"friendType\":\"FRIENDED\"}");
    });
    // The list mixes an object with a plain string, and the picture list inside it mixes strings
    // with a number.
    mBackend.Handle("AppSocialUserApi.getAppFriends3", [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
        return TestSupport::SRpcAnswer::Result(
            "[{\"userId\":5,\"pictureUrls\":[\"\",\"http://p/5-100.png\",3]},\"not an object\"]");
    });
    // An object where a list is due; the call must still succeed, with no users.
    mBackend.Handle("AppSocialUserApi.getUsers2", [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
        return TestSupport::SRpcAnswer::Result("{\"not\":\"a list\"}");
    });
    Morvane::AppSocialUserApi api(mInit);
    CUsers users;
    CVector<CString> sizes;
    sizes.PushBack(CString("50x50"));
    sizes.PushBack(CString("100x100"));
    api.getCurrentUser2(mRpc, sizes, users);
    api.getAppFriends3(mRpc, false, sizes, users);
    // The empty vector has to be sent as [] and not left out, as the check of paramsJson at the
    // end shows.
    api.getUsers2(mRpc, CVector<long long>(), sizes, users);
    ASSERT_TRUE(PumpUntil([&] { return users.mAnswers == 3; }));
    // One user from the first call and two from the friends list; the third call adds to mLists
    // instead. The indexes below count on the answers coming in the order of the calls.
    ASSERT_EQ(users.mUsers.size(), 3u);
    const Morvane::AppSocialUserDto& me = users.mUsers[0];
    EXPECT_EQ(me.GetUserId(), 0); // a string id reads as 0
    EXPECT_STREQ(me.GetName(), "Wren");
    // The number 7 is not turned into text; the field keeps its default.
    EXPECT_STREQ(me.GetPic(), "");
    EXPECT_EQ(me.GetLastSignInTime(), 99);
    EXPECT_STREQ(me.GetFriendType(), "FRIENDED");
    EXPECT_EQ(me.GetPictureUrls().GetSize(), 0);
    const Morvane::AppSocialUserDto& friendUser = users.mUsers[1];
    EXPECT_EQ(friendUser.GetUserId(), 5);
    // The number in the list is not dropped but kept as an empty text, so the positions of the
    // other addresses do not shift.
    ASSERT_EQ(friendUser.GetPictureUrls().GetSize(), 3);
    EXPECT_STREQ(friendUser.GetPictureUrls()[0].GetText(), "");
    EXPECT_STREQ(friendUser.GetPictureUrls()[1].GetText(), "http://p/5-100.png");
    EXPECT_STREQ(friendUser.GetPictureUrls()[2].GetText(), "");
    EXPECT_EQ(users.mUsers[2].GetUserId(), 0); // the element that is no object: all defaults
    // The braces build a vector with one element of value 0, not an empty vector: one answer came,
    // and its list had no users.
    EXPECT_EQ(users.mLists, std::vector<int>{0});

    const auto friends = mBackend.Calls("AppSocialUserApi.getAppFriends3");
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].paramsJson, "[false,[\"50x50\",\"100x100\"]]");
    const auto byId = mBackend.Calls("AppSocialUserApi.getUsers2");
    ASSERT_EQ(byId.size(), 1u);
    EXPECT_EQ(byId[0].paramsJson, "[[],[\"50x50\",\"100x100\"]]");
}
} // namespace

namespace
{
// Checks the test CA's certificates, peer and host name both.
class CTestCaProfile : public Http::ISecurityProfile
{
public:
    explicit CTestCaProfile(std::string path) : mPath(std::move(path)) {}
    // With both checks on, the handshake needs a certificate that was signed by the test CA and
    // that names the host.
    bool CheckCertificateIntegrity() const override { return true; }
    bool CheckCertificateHostname() const override { return true; }
    // The pointer goes into mPath, so the profile has to live as long as the client that reads it.
    const char* GetCertificatePemFileFilePath() const override { return mPath.c_str(); }

private:
    std::string mPath;
};
} // namespace

TEST(AccountClientTlsTest, AccountCallsTravelOverTlsWithTheSessionKey)
{
    TestSupport::CTempFolder folder("account_tls");
    const TestSupport::SKeyAndCertificate ca = TestSupport::MakeTestCertificateAuthority("account test CA");
    // The address in the certificate has to equal rpc.mHost below, or the host name check would
    // refuse the connection.
    const TestSupport::SKeyAndCertificate server = TestSupport::MakeTestServerCertificate(ca, {"IP:127.0.0.1"});
    ASSERT_TRUE(ca.IsValid() && server.IsValid());
    TestSupport::CLoopbackHttpServer secure(TestSupport::CLoopbackHttpServer::STls{server.certificatePem, server.keyPem});
    ASSERT_TRUE(secure.IsRunning());
    TestSupport::CFakeBackend backend(secure);
    TestSupport::CFakeAccountService service;
    service.results["setName"] = "{\"status\":\"OK\",\"username\":\"Kestrel\"}";
    service.Install(backend);

    // Writes just the CA's certificate to disk; the client needs no key to check the server with
    // it.
    CTestCaProfile profile(folder.Write("ca.pem", ca.certificatePem));
    // The client gets the profile's address, so profile is declared first and is still alive when
    // Destroy runs at the end.
    Http::CHttpCurlAsyncSender* client = Http::CHttpCurlAsyncSender::Create(4, &profile);
    ASSERT_NE(client, nullptr);
    {
        // The inner block ends the life of the sender and the api before Destroy, because the
        // sender refers to the client.
        JsonRpc::CSender sender(*client, false, 10, nullptr);
        Morvane::CIdGenerator ids;
        Morvane::SApiInitData init;
        init.mSender = &sender;
        init.mIdGenerator = &ids;
        Morvane::SRpcData rpc;
        rpc.mHost = "127.0.0.1";
        rpc.mPath = "rpc";
        rpc.mPort = secure.Port();
        rpc.mSecure = true;
        // Expected back in the query of the request, as "_session=key-40".
        rpc.mSessionKey = "key-40";
        Morvane::AppOstrelApi api(init);
        CAnswers answers;
        api.setName(rpc, "Kestrel", answers);
        api.isOstrelBasicsEnabled(rpc, answers);
        // A refused handshake must not hang the test: after 15 seconds the loop gives up and the
        // comparison below shows which answers came.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (answers.mAnswers.size() < 2 && std::chrono::steady_clock::now() < end)
        {
            // SendAll passes the queued calls to the client and Poll moves the transfers on and
            // brings the answers, so both run in every round.
            sender.SendAll(false);
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The two answers may come in either order; sorting puts "isOstrelBasicsEnabled" before
        // "setName".
        std::sort(answers.mAnswers.begin(), answers.mAnswers.end());
        EXPECT_EQ(answers.mAnswers, (std::vector<std::string>{"isOstrelBasicsEnabled true", "setName"}));
        const auto calls = backend.Calls("AppOstrelApi.setName");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].query, "_session=key-40");
    }
    Http::CHttpCurlAsyncSender::Destroy();
}
