// The whole road from a social sign-in to a life a friend gave: the player signs in through the
// simulated social network, the backend's app friends are merged with the network's friends, and
// a "giveLife" fetched from the inbox adds a life.
#include "AccountTestUtil.h"
#include "SocialTestUtil.h"
#include "TessunTestUtil.h"
#include "morvane/AppMessageManager.h"
#include "morvane/AppProductApi.h"
#include "morvane/CAppSocialUserManager.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/FacebookSdkBridge.h"
#include "morvane/FacebookSession.h"
#include "platform/CHostRunLoop.h"
#include "platform/SocialSdk.h"
#include "tessun/life/LifeManager.h"
#include "tessun/services/MessageServices.h"
#include "testsupport/FakeSocialNetwork.h"
#include "testsupport/FakeSocialServices.h"
#include "testsupport/FakeSocialSignInServices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The social network's sessions over the simulated client SDK, for application "77".
class CFacebookSessions : public Social::ISocialConstructor
{
public:
    // The session keeps this clock by reference and by address, so it has to outlive both the
    // factory and the sessions made from it. The fixture meets this by passing mClock, which
    // belongs to a base class and therefore dies after mFacebook.
    explicit CFacebookSessions(const Morvane::ITimeProvider& clock) : mClock(clock) {}
    Social::ISession* CreateSession() override
    {
        Social::CSessionData data;
        data.mTexts[0] = "77";
        data.mReadPermissions.PushBack(Social::EReadPermission_UserFriends);
        return new Facebook::CSession(data, new Fb::CSessionIos(true, &mClock), &mClock);
    }
    bool IsValidUrl(const char* url) override { return Facebook::CSocialSessionFactory::IsValidUrl(url); }

private:
    const Morvane::ITimeProvider& mClock;
};

class CInstall : public Morvane::IInstallIdProvider
{
public:
    const char* GetInstallId() const override { return "install-1"; }
};

// The inbox hands every message to the services that consume its type.
class CDispatch : public Morvane::IMessageManagerListener
{
public:
    // Each message is offered to every registered entry, without stopping at the first that takes
    // it, so two services accepting the same type would both act on it. mReceived also counts
    // messages that nobody consumes, so reaching 1 proves arrival and not effect; the test checks
    // the lives separately. mServices must be set before the first delivery, because it is
    // dereferenced unchecked.
    void OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages) override
    {
        for (const Morvane::CAppMessage& message : messages)
        {
            ++mReceived;
            for (const auto& entry : mServices->GetEntries())
            {
                if (entry.mConsumer->CanConsumeAppMessage(message))
                    entry.mConsumer->ConsumeAppMessage(message);
            }
        }
    }
    Morvane::CAppMessageServiceManager* mServices = nullptr;
    int mReceived = 0;
};

class CFlows : public Tessun::ILifeServiceListener
{
public:
    void OnLifeServiceFlowStarted() override {}
    void OnLifeServiceFlowFinished(const SResult&, Social::EErrorCode) override {}
};

class SocialSignInInboxTest : public TessunTest::CTessunTest
{
protected:
    SocialSignInInboxTest()
    {
        // The SDK script is shared static state, so it is reset before this test writes its own
        // address and HTTP client into it, and reset again in the destructor. Without that,
        // settings from one test would reach the next.
        SocialSdk::Script() = SocialSdk::SScript();
        SocialSdk::Script().graphAddress = mNetwork.Install(mServer);
        SocialSdk::Script().http = mClient;
        Social::CSocialFactory::Get().Register(Morvane::SignInNetwork_Facebook, &mFacebook);
        TestSupport::AddTrackingServices(mBackend);
        mSignIn.Install(mBackend);
        mSocialUsers.Install(mBackend);
        mMessages.Install(mBackend);
        mBackend.Accept({"AppFacebookApi.triggerRequestsDownload"});
        mDispatch.mServices = mServiceManager.get();
        // One life service fills all three roles the manager asks for, so the object that
        // CDispatch finds as the consumer of a "giveLife" is mLifeService itself.
        mServiceManager->AddAppMessageService(&mLifeService, &mLifeService, &mLifeService);
    }
    // mInbox has to go before mServiceManager, because its deliveries reach the service manager
    // through the raw pointer in mDispatch. The factory is a singleton and holds the address of
    // mFacebook, so that entry is taken out while the member still exists.
    ~SocialSignInInboxTest() override
    {
        // The users of the connection manager go first, then the connection and its session.
        mInbox.reset();
        mServiceManager.reset();
        mConnections.reset();
        Social::CSocialFactory::Get().Unregister(&mFacebook);
        // A few turns of the main loop let work that is still queued run while the fixture's
        // members exist and the SDK script still holds this test's settings.
        for (int i = 0; i < 3; ++i)
            CHostRunLoop::Main().RunOnce();
        SocialSdk::Script() = SocialSdk::SScript();
    }
    // One frame of the parts the game steps.
    void Frame()
    {
        CHostRunLoop::Main().RunOnce();
        mConnections->Update();
        if (mUsers)
            mUsers->Update();
        if (mInbox)
            mInbox->Update();
    }
    // The frame is stepped inside the condition, so each look at done() comes after one whole
    // frame, and even a condition that already holds costs one. The result is false when PumpUntil
    // gives up.
    bool FramesUntil(const std::function<bool()>& done)
    {
        return PumpUntil(
            [&]
            {
                Frame();
                return done();
            });
    }
    void MoveClock(long long seconds)
    {
        // Seconds and milliseconds describe the same moment and must move together: MoveClock(1)
        // adds 1 to mSecs and 1000 to mMs.
        mClock.mSecs += seconds;
        mClock.mMs += seconds * 1000;
    }

    // Members are built in the order they are declared, and the later ones take references to the
    // earlier: the connection manager needs mConnectors and mAccountSystem, mUsers needs
    // mConnections, and mLifeService needs mUsers, mLives and mFlows. Moving a member up past
    // something it uses would hand out an object that is not yet built.
    TestSupport::CFakeSocialNetwork mNetwork;
    TestSupport::CFakeSocialSignInService mSignIn;
    TestSupport::CFakeSocialUserService mSocialUsers;
    TestSupport::CFakeMessageService mMessages;
    CFacebookSessions mFacebook{mClock};
    Morvane::SVelkAppDeviceData mDevice;
    CInstall mInstall;
    Morvane::CVelkConnectorFactory mConnectors{mInit, mRpc, mDevice, mInstall, mUser};
    AccountTest::CAccountSystem mAccountSystem{mFolder.Path() + "accounts/", mInit, mRpc};
    std::unique_ptr<Morvane::CVelkConnectionManager> mConnections = std::make_unique<Morvane::CVelkConnectionManager>(
        &mConnectors, mRpc, static_cast<EPlatform>(4), ESubPlatform_0, &mPersistence, *mAccountSystem.mManager,
        mClock);
    SocialTest::CUserEvents mUserEvents;
    std::unique_ptr<Morvane::CAppSocialUserManager> mUsers = std::make_unique<Morvane::CAppSocialUserManager>(
        mRpc, mInit, mPersistence, *mConnections, *mConnections, mUserEvents, nullptr, *mConnections, nullptr);
    Morvane::CSocialMessageHelperFactory mHelpers{mInit, mRpc, *mUsers, mClock, *mConnections, *mConnections};
    Morvane::AppProductApi mProductApi{mInit};
    Tessun::CLifeManager mLives{mRpc,   5,           1800, mPersistence, *mConnections, *mConnections, mInstall,
                                mClock, mProductApi, static_cast<Morvane::ItemType>(9000)};
    CFlows mFlows;
    Tessun::CLifeService mLifeService{"Title", "Body", *mUsers, mLives, mFlows};
    std::unique_ptr<Morvane::CAppMessageServiceManager> mServiceManager =
        std::make_unique<Morvane::CAppMessageServiceManager>(mHelpers, *mConnections, *mConnections);
    CDispatch mDispatch;
    std::unique_ptr<Morvane::CAppMessageManager> mInbox;
};

TEST_F(SocialSignInInboxTest, AFriendsGiftFetchedAfterASocialSignInAddsALife)
{
    mNetwork.friendsJson = R"({"data":[{"uid":501,"first_name":"Ann","pic_square":"","is_app_user":true},
                                      {"uid":502,"first_name":"Bo","pic_square":"","is_app_user":true},
                                      {"uid":503,"first_name":"Cy","pic_square":""}]})";
    // The two lists are joined on externalUserId, which is the network's uid written as text:
    // "501" gives Ann the core id 2001 and "502" gives Bo 2002. Cy has no entry here, so that
    // friend comes from the network alone and keeps core id 0.
    mSocialUsers.appFriendsJson =
        "[{\"userId\":2001,\"externalUserId\":\"501\",\"name\":\"Ann\",\"friendType\":\"FRIENDED\"},"
        "{\"userId\":2002,\"externalUserId\":\"502\",\"name\":\"Bo\",\"friendType\":\"FRIENDED\"}]";
    mConnections->Connect(Morvane::SignInNetwork_Facebook);
    ASSERT_TRUE(FramesUntil([&] { return !mConnections->IsConnecting(); })) << "the sign-in";
    ASSERT_TRUE(mConnections->IsConnected());
    EXPECT_EQ(mConnections->GetCoreUserId(), 1001);
    EXPECT_STREQ(mRpc.mSessionKey.GetText(), "key-1001");
    // The fake's record is read under the backend's lock. Exactly one entry shows that a single
    // Connect did not sign in twice.
    ASSERT_EQ(mBackend.Locked([&] { return mSignIn.connects.size(); }), 1u);

    // The friends: the network's three, two of them known to the backend with their core user ids.
    mUsers->Refresh(Morvane::IAppSocialUserManager::ERefreshType_Full);
    ASSERT_TRUE(FramesUntil([&] { return !mUserEvents.mLog.empty(); })) << "the friends";
    CVector<Morvane::CUserId> all;
    mUsers->GetAllFriends(all);
    EXPECT_EQ(all.GetSize(), 3);
    const Morvane::CAppSocialUser* ann = mUsers->GetFriendByExternalId("501");
    const Morvane::CAppSocialUser* bo = mUsers->GetFriendByExternalId("502");
    const Morvane::CAppSocialUser* cy = mUsers->GetFriendByExternalId("503");
    ASSERT_TRUE(ann != nullptr && bo != nullptr && cy != nullptr);
    EXPECT_EQ(ann->mCoreUserId, 2001);
    EXPECT_EQ(bo->mCoreUserId, 2002);
    EXPECT_EQ(cy->mCoreUserId, 0) << "not known to the backend";
    // The pointers are compared, not the contents: looking Bo up by core id must lead to the same
    // record as looking up by external id.
    EXPECT_EQ(mUsers->GetUserById(2002), bo);

    // The inbox: the network reports a waiting request, the backend imports it, and five seconds
    // later the fetch brings Bo's life.
    mLives.RemoveLives(2);
    mNetwork.requestsJson = R"({"apprequests":{"data":[{"id":"r1"}]}})";
    // The receiver 1001 is the core id the sign-in gave, and the sender 2002 is the id that the
    // friends' merge gave Bo, which is why the inbox is created after both steps.
    mMessages.messagesJson = "[{\"id\":1,\"toUserId\":1001,\"fromUserId\":2002,\"time\":77,\"type\":\"giveLife\","
                             "\"data\":\"\"}]";
    mInbox = std::make_unique<Morvane::CAppMessageManager>(mRpc, mInit, *mConnections, *mConnections, mClock,
                                                           &mDispatch, 60);
    ASSERT_TRUE(FramesUntil([&] { return !mBackend.Calls("AppFacebookApi.triggerRequestsDownload").empty(); }));
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            // The clock moves one second per frame, and only while the inbox says it is waiting,
            // so the five-second pause passes in a few frames and no time is skipped in the other
            // states.
            if (mInbox->IsWaiting())
                MoveClock(1);
            return mDispatch.mReceived > 0;
        }))
        << "the fetch";
    // Four lives follow from a start of five: 5 - 2 removed + 1 from the gift = 4. A gift that was
    // dropped would leave 3, and one applied twice would give 5.
    EXPECT_EQ(mLives.GetLives(), 4);
}
} // namespace
