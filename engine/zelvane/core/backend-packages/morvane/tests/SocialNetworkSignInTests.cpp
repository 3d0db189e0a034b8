#include "AccountTestUtil.h"
#include "BackendTestUtil.h"

#include "morvane/SocialConnectApis.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Morvane;
using BackendTest::CBackendTest;
using TestSupport::SMethodScript;

// The connectors read the account only: a real account outside any list.
class CAccount : public AccountTest::CNoListener, public Morvane::COstrelAccount
{
public:
    CAccount() : COstrelAccount(*static_cast<CNoListener*>(this), "me", "me@example.org", "secret", 0, "") {}
    void SetTemporary(const char* email, const char* password)
    {
        SetTemporalEmail(email);
        SetTemporalPassword(password);
    }
};

class CInstall : public IInstallIdProvider
{
public:
    const char* GetInstallId() const override { return "install-1"; }
};

// A social network's session whose user and friends answer at once (or fail), with the access
// record the test gives.
class CScriptedSession : public Social::ISession, public Social::ICurrentUser, public Social::IFriends
{
public:
    void AddSessionListener(Social::ISessionListener*) override {}
    void RemoveSessionListener(Social::ISessionListener*) override {}
    void SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>&) override {}
    void Open(const char*, bool) override {}
    void Close(ECloseActionUser user, ECloseActionCache cache) override
    {
        mCloses.push_back(user * 10 + cache);
    }
    void Poll() override {}
    Social::IDialog* GetDialog() override { return nullptr; }
    Social::IPosting* GetPosting() override { return nullptr; }
    Social::ICurrentUser* GetCurrentUser() override { return mHasUser ? this : nullptr; }
    Social::IFriends* GetFriends() override { return this; }
    Social::IInvitableFriends* GetInvitableFriends() override { return nullptr; }
    Social::IMessagePolling* GetMessagePolling() override { return nullptr; }
    Social::IPermission* GetPermission() override { return nullptr; }
    int GetState() override { return EState_Open; }
    const Social::IAccessInfo* GetAccessInfo() const override { return mAccess; }
    const char* GetSdkVersion() override { return "9.9"; }
    const char* GetSocialNetworkDescription() override { return "Scripted"; }
    bool HandleUrl(const char*) override { return false; }
    void HandleAppGotFocus() override {}
    void HandleAppLostFocus() override {}
    void HandleAppWillTerminate() override {}

    void RequestCurrentUser() override
    {
        Social::ICurrentUserListener::SCurrentUserData user;
        user.mTexts[0] = "me-on-network";
        for (auto* listener : std::vector<Social::ICurrentUserListener*>(mUserListeners))
            listener->OnGetCurrentUser(user);
    }
    void AddCurrentUserListener(Social::ICurrentUserListener* l) override { mUserListeners.push_back(l); }
    void RemoveCurrentUserListener(Social::ICurrentUserListener* l) override
    {
        std::erase(mUserListeners, l);
    }
    void RequestFriends() override
    {
        CVector<Social::IFriendsListener::SFriendData> friends;
        for (const std::string& id : mFriendIds)
        {
            Social::IFriendsListener::SFriendData one;
            one.mId = id.c_str();
            friends.PushBack(one);
        }
        for (auto* listener : std::vector<Social::IFriendsListener*>(mFriendsListeners))
        {
            if (mFriendsFail)
                listener->OnGetFriendsListFailed("no");
            else
                listener->OnGetFriendsList(friends);
        }
    }
    void AddFriendsListener(Social::IFriendsListener* l) override { mFriendsListeners.push_back(l); }
    void RemoveFriendsListener(Social::IFriendsListener* l) override { std::erase(mFriendsListeners, l); }

    bool mHasUser = true;
    bool mFriendsFail = false;
    std::vector<std::string> mFriendIds{"f1", "f2"};
    const Social::IAccessInfo* mAccess = nullptr;
    std::vector<int> mCloses;
    std::vector<Social::ICurrentUserListener*> mUserListeners;
    std::vector<Social::IFriendsListener*> mFriendsListeners;
};

class CResults : public IVelkConnector::IConnectCallback
{
public:
    struct SResult
    {
        bool success;
        int status;
        int network;
        long long coreUserId;
        std::string sessionKey;
        bool temporaryValid;
        bool operator==(const SResult&) const = default;
    };
    void OnVelkPreConnectConnectCompleted(const CVector<CPair<const char*, const char*>>&) override {}
    void OnVelkConnectCompleted(const IVelkConnector::SConnectData& data) override
    {
        mResults.push_back({data.mSuccess, static_cast<int>(data.mStatus),
                            static_cast<int>(data.mSignInNetwork), data.mCoreUserId,
                            data.mSessionKey != nullptr ? data.mSessionKey : "<null>",
                            data.mTemporalCredentialsValid});
    }
    void OnVelkUnregisterCompleted() override { ++mUnregisters; }
    std::vector<SResult> mResults;
    int mUnregisters = 0;
};

std::string Answer(const char* status, long long id, const char* key)
{
    return std::string("{\"status\":\"") + status + "\",\"coreUserId\":" + std::to_string(id) +
           ",\"sessionKey\":\"" + key + "\",\"email\":\"me@example.org\"}";
}

SMethodScript Result(const std::string& result)
{
    SMethodScript script;
    script.result = result;
    return script;
}

SMethodScript Error()
{
    SMethodScript script;
    script.error = "{\"code\":4,\"message\":\"bad\"}";
    return script;
}

class SocialNetworkSignInTest : public CBackendTest
{
protected:
    SocialNetworkSignInTest()
    {
        mDevice.mCountryCode = "SE";
        mDevice.mLocale = "sv_SE";
        mKakaoAccess.mKakaoUserId = "kakao-1";
        mKakaoAccess.mAccessToken = "token-1";
        mKakaoAccess.mHashedKakaoUserId = "hash-1";
        mKakaoAccess.mClientId = 77;
        mSession.mAccess = &mKakaoAccess;
    }
    std::string LastBody() const
    {
        const auto requests = mServer.Requests();
        return requests.empty() ? std::string() : requests.back().body;
    }
    bool Sent(const std::string& text) const
    {
        for (const auto& request : mServer.Requests())
            if (request.body.find(text) != std::string::npos)
                return true;
        return false;
    }

    SVelkAppDeviceData mDevice;
    CInstall mInstall;
    CVelkConnectorFactory mConnectors{mInit, mRpc, mDevice, mInstall, mUser};
    CSocialNetworkFriends mFriends;
    CScriptedSession mSession;
    CKakaoAccessInfo mKakaoAccess;
    CAccount mAccount;
    CResults mResults;
};

TEST_F(SocialNetworkSignInTest, KakaoReadsUserAndFriendsThenConnectsWithTheSessionsAccessRecord)
{
    mServer.Script("AppKakaoApi.connect3", Result(Answer("LOGIN", 5, "k5")));
    std::unique_ptr<IVelkConnector> kakao(mConnectors.Create(SignInNetwork_Kakao, mFriends, mFriends));
    ASSERT_NE(kakao, nullptr);
    EXPECT_EQ(kakao->GetSignInNetwork(), SignInNetwork_Kakao);
    EXPECT_FALSE(kakao->CanReconnect(&mSession));
    kakao->Connect(mAccount, static_cast<EPlatform>(0), ESubPlatform_0, &mSession, &mResults);
    EXPECT_TRUE(PumpUntil([&] { return !mResults.mResults.empty(); }));
    ASSERT_EQ(mResults.mResults.size(), 1u);
    EXPECT_EQ(mResults.mResults[0], (CResults::SResult{true, 1, 8, 5, "k5", false}));
    const std::string body = LastBody();
    EXPECT_NE(body.find("\"method\":\"AppKakaoApi.connect3\""), std::string::npos) << body;
    EXPECT_NE(body.find("[\"me@example.org\",\"secret\",\"SE\",\"sv_SE\",25,\"install-1\",\"9.9\","),
              std::string::npos)
        << body;
    EXPECT_NE(body.find(",\"kakao-1\",\"hash-1\",77,\"token-1\",[\"f1\",\"f2\"]]"), std::string::npos)
        << body;
    // The friends went into the context's store; the sequence is released once done.
    CVector<Social::IFriendsListener::SFriendData> stored;
    mFriends.GetExternalFriends(stored);
    EXPECT_EQ(stored.GetSize(), 2);
    EXPECT_EQ(static_cast<CVelkConnectorKakao*>(kakao.get())->GetRunningSequences(), 0);
}

TEST_F(SocialNetworkSignInTest, AnswersTheSequencesTurnIntoResults)
{
    const struct
    {
        const char* name;
        bool hasUser;
        bool friendsFail;
        SMethodScript answer;
        CResults::SResult expected;
    } cases[] = {
        {"new user", true, false, Result(Answer("NEW_USER", 6, "k6")), {true, 0, 8, 6, "k6", false}},
        {"changed user",
         true,
         false,
         Result(Answer("CHANGED_CORE_USER", 7, "k7")),
         {true, 2, 8, 7, "k7", false}},
        {"mismatch",
         true,
         false,
         Result(Answer("CORE_USER_MISMATCH", 8, "k8")),
         {true, 3, 8, 8, "k8", false}},
        {"unknown status", true, false, Result(Answer("ODD", 9, "k9")), {false, 7, 8, 9, "k9", false}},
        {"failed friends still connect",
         true,
         true,
         Result(Answer("LOGIN", 3, "k3")),
         {true, 1, 8, 3, "k3", false}},
        {"failed call", true, false, Error(), {false, 7, 7, 0, "<null>", false}},
        {"no user object", false, false, Result(Answer("LOGIN", 3, "k3")), {false, 7, 7, 0, "<null>", false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mServer.Script("AppKakaoApi.connect3", c.answer);
        mSession.mHasUser = c.hasUser;
        mSession.mFriendsFail = c.friendsFail;
        CResults results;
        std::unique_ptr<IVelkConnector> kakao(mConnectors.Create(SignInNetwork_Kakao, mFriends, mFriends));
        kakao->Connect(mAccount, static_cast<EPlatform>(1), ESubPlatform_0, &mSession, &results);
        EXPECT_TRUE(PumpUntil([&] { return !results.mResults.empty(); }));
        ASSERT_EQ(results.mResults.size(), 1u);
        EXPECT_EQ(results.mResults[0], c.expected);
    }
}

TEST_F(SocialNetworkSignInTest, TemporaryCredentialsThatValidateAreSentAndMarkedValid)
{
    mAccount.SetTemporary("tmp@example.org", "tmp");
    for (const char* status : {"OK", "EXPIRED"})
    {
        SCOPED_TRACE(status);
        mServer.Script("AppOstrelApi.validateEmailAndPassword",
                       Result(std::string("{\"status\":\"") + status + "\"}"));
        mServer.Script("AppWechatApi.connect", Result(Answer("LOGIN", 4, "k4")));
        CResults results;
        std::unique_ptr<IVelkConnector> wechat(mConnectors.Create(SignInNetwork_WeChat, mFriends, mFriends));
        wechat->Connect(mAccount, static_cast<EPlatform>(1), ESubPlatform_0, &mSession, &results);
        EXPECT_TRUE(PumpUntil([&] { return !results.mResults.empty(); }));
        ASSERT_EQ(results.mResults.size(), 1u);
        const bool ok = std::string(status) == "OK";
        EXPECT_EQ(results.mResults[0], (CResults::SResult{true, 1, 10, 4, "k4", ok}));
        EXPECT_NE(LastBody().find(ok ? "[\"tmp@example.org\",\"tmp\"," : "[\"me@example.org\",\"secret\","),
                  std::string::npos)
            << LastBody();
    }
}

TEST_F(SocialNetworkSignInTest, TencentNetworksSendTheirProfileAndSourcesPerPlatform)
{
    CTencentAccessInfo access;
    access.mOpenId = "open-1";
    access.mAccessToken = "qq-token";
    access.mNickName = "Ada";
    access.mCity = "Lund";
    const struct
    {
        SignInNetwork network;
        const char* method;
        const Social::IAccessInfo* access;
        const char* expected;
    } cases[] = {
        {SignInNetwork_QQ, "AppQqApi.connect", &access, ",37,\"install-1\",\"" /* Windows */},
        {SignInNetwork_WeChat, "AppWechatApi.connect", nullptr, ",34,\"install-1\",\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.method);
        mSession.mAccess = c.access;
        mServer.Script(c.method, Result(Answer("NEW_USER", 2, "k2")));
        CResults results;
        std::unique_ptr<IVelkConnector> tencent(mConnectors.Create(c.network, mFriends, mFriends));
        EXPECT_EQ(tencent->GetSignInNetwork(), c.network);
        tencent->Connect(mAccount, static_cast<EPlatform>(3), ESubPlatform_0, &mSession, &results);
        EXPECT_TRUE(PumpUntil([&] { return !results.mResults.empty(); }));
        ASSERT_EQ(results.mResults.size(), 1u);
        EXPECT_EQ(results.mResults[0],
                  (CResults::SResult{true, 0, static_cast<int>(c.network), 2, "k2", false}));
        const std::string body = LastBody();
        EXPECT_NE(body.find(std::string("\"method\":\"") + c.method + "\""), std::string::npos) << body;
        EXPECT_NE(body.find(c.expected), std::string::npos) << body;
        // A missing access record sends empty texts, in the profile too.
        const std::string tail =
            c.access != nullptr
                ? ",\"open-1\",\"qq-token\",{\"nickName\":\"Ada\",\"openId\":\"open-1\",\"gender\":"
                  "\"\",\"pictureSmall\":\"\",\"pictureMiddle\":\"\",\"pictureLarge\":\"\","
                  "\"provice\":\"\",\"city\":\"Lund\"},[\"f1\",\"f2\"]]"
                : ",\"\",\"\",{\"nickName\":\"\",\"openId\":\"\",\"gender\":\"\",\"pictureSmall\":"
                  "\"\",\"pictureMiddle\":\"\",\"pictureLarge\":\"\",\"provice\":\"\",\"city\":"
                  "\"\"},[\"f1\",\"f2\"]]";
        EXPECT_NE(body.find(tail), std::string::npos) << body;
    }
    // The sign-in sources of the three networks, other platforms unknown.
    EXPECT_EQ(mConnectors.GetSignInSource(SignInNetwork_Kakao, static_cast<EPlatform>(0), ESubPlatform_0),
              25);
    EXPECT_EQ(mConnectors.GetSignInSource(SignInNetwork_Kakao, static_cast<EPlatform>(1), ESubPlatform_0),
              27);
    EXPECT_EQ(mConnectors.GetSignInSource(SignInNetwork_Kakao, static_cast<EPlatform>(4), ESubPlatform_0),
              28);
    EXPECT_EQ(mConnectors.GetSignInSource(SignInNetwork_Kakao, static_cast<EPlatform>(5), ESubPlatform_0), 6);
    EXPECT_EQ(mConnectors.GetSignInSource(SignInNetwork_QQ, static_cast<EPlatform>(0), ESubPlatform_0), 35);
    EXPECT_EQ(mConnectors.GetSignInSource(SignInNetwork_WeChat, static_cast<EPlatform>(1), ESubPlatform_0),
              33);
    EXPECT_EQ(mConnectors.GetSignInSource(SignInNetwork_QQ, static_cast<EPlatform>(-1), ESubPlatform_0), 6);
}

TEST_F(SocialNetworkSignInTest, UnregisterSendsTheCurrentKeyAndReportsEvenAFailure)
{
    mUser.mId = 91;
    for (const SignInNetwork network : {SignInNetwork_Kakao, SignInNetwork_QQ})
    {
        SCOPED_TRACE(network);
        const char* method =
            network == SignInNetwork_Kakao ? "AppKakaoApi.unregister" : "AppQqApi.unregister";
        mServer.Script(method, Error());
        mRpc.mSessionKey = network == SignInNetwork_Kakao ? "key-a" : "key-b";
        mSession.mCloses.clear();
        CResults results;
        std::unique_ptr<IVelkConnector> connector(mConnectors.Create(network, mFriends, mFriends));
        connector->Unregister(&mSession, &results);
        EXPECT_EQ(mSession.mCloses, std::vector<int>{11});
        EXPECT_TRUE(PumpUntil([&] { return results.mUnregisters != 0; }));
        EXPECT_EQ(results.mUnregisters, 1);
        EXPECT_NE(LastBody().find(std::string("[91,\"") + mRpc.mSessionKey.mText + "\"]"), std::string::npos)
            << LastBody();
    }
}

TEST_F(SocialNetworkSignInTest, AConnectorGoneBeforeTheAnswerIsNeverCalledAndTheApiServesTheNextContext)
{
    // The answer waits until the connectors are gone.
    mServer.Script("AppKakaoApi.connect3", Result(Answer("LOGIN", 5, "k5")));
    mAccount.SetTemporary("tmp@example.org", "tmp");
    mServer.Script("AppOstrelApi.validateEmailAndPassword", Result("{\"status\":\"OK\"}"));
    {
        auto released = std::make_unique<CSocialNetworkFriends>();
        CScriptedSession session;
        session.mAccess = &mKakaoAccess;
        std::unique_ptr<IVelkConnector> kakao(mConnectors.Create(SignInNetwork_Kakao, *released, *released));
        kakao->Connect(mAccount, static_cast<EPlatform>(0), ESubPlatform_0, &session, &mResults);
        std::unique_ptr<IVelkConnector> tencent(mConnectors.Create(SignInNetwork_QQ, *released, *released));
        tencent->Connect(mAccount, static_cast<EPlatform>(0), ESubPlatform_0, &session, &mResults);
        // Both wait for their validation; connector, session and store go now.
    }
    // Both validations leave in one bundle; their answers reach nobody.
    PumpRequests(1);
    EXPECT_TRUE(mResults.mResults.empty());
    EXPECT_FALSE(Sent("AppKakaoApi.connect3"));

    // A new context's connector hands its own store to the shared API.
    mAccount.DiscardTemporalCredentials();
    CSocialNetworkFriends fresh;
    mSession.mFriendIds = {"g1"};
    std::unique_ptr<IVelkConnector> kakao(mConnectors.Create(SignInNetwork_Kakao, fresh, fresh));
    kakao->Connect(mAccount, static_cast<EPlatform>(0), ESubPlatform_0, &mSession, &mResults);
    EXPECT_TRUE(PumpUntil([&] { return !mResults.mResults.empty(); }));
    EXPECT_EQ(mResults.mResults.size(), 1u);
    EXPECT_NE(LastBody().find(",[\"g1\"]]"), std::string::npos) << LastBody();
}

TEST_F(SocialNetworkSignInTest, ASecondKakaoConnectCancelsTheFirstSequence)
{
    mServer.Script("AppKakaoApi.connect3", Result(Answer("LOGIN", 5, "k5")));
    // The first attempt waits for its friends, which never answer.
    mSession.mFriendIds = {"f1"};
    CScriptedSession silent;
    silent.mAccess = &mKakaoAccess;
    struct CSilentFriends : CScriptedSession
    {
        void RequestFriends() override {}
    } waiting;
    waiting.mAccess = &mKakaoAccess;
    std::unique_ptr<IVelkConnector> kakao(mConnectors.Create(SignInNetwork_Kakao, mFriends, mFriends));
    CResults first;
    kakao->Connect(mAccount, static_cast<EPlatform>(0), ESubPlatform_0, &waiting, &first);
    EXPECT_EQ(static_cast<CVelkConnectorKakao*>(kakao.get())->GetRunningSequences(), 1);
    EXPECT_EQ(waiting.mFriendsListeners.size(), 1u);
    kakao->Connect(mAccount, static_cast<EPlatform>(0), ESubPlatform_0, &mSession, &mResults);
    // The cancelled sequence stopped listening; the second one signs in.
    EXPECT_TRUE(waiting.mFriendsListeners.empty());
    EXPECT_TRUE(PumpUntil([&] { return !mResults.mResults.empty(); }));
    EXPECT_TRUE(first.mResults.empty());
    EXPECT_EQ(mResults.mResults.size(), 1u);
}
} // namespace
