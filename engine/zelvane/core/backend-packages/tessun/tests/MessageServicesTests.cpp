#include "TessunTestUtil.h"
#include "core/CLogCapture.h"
#include "morvane/AppProductApi.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/life/LifeManager.h"
#include "tessun/services/MessageServices.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using Morvane::CAppMessage;
using Morvane::CUserId;

// The sends the services hand to the helper.
class CHelper : public Morvane::ISocialMessageHelper
{
public:
    bool CanSendMessageTo(CUserId) override { return true; }
    bool SendMessageSelectUsers(const Morvane::SSocialMessage&) override { return true; }
    bool SendMessageToUser(CUserId user, const Morvane::SSocialMessage& message) override
    {
        Record(std::to_string(user.GetId()), message);
        return true;
    }
    bool SendMessageToMultipleUsers(const CVector<CUserId>& users, const Morvane::SSocialMessage& message) override
    {
        std::string to;
        for (int i = 0; i < users.GetSize(); ++i)
            to.append((i > 0 ? "," : "")).append(std::to_string(users[i].GetId()));
        Record(to, message);
        return true;
    }
    static std::string Text(const char* text) { return text != nullptr ? text : "<null>"; }
    void Record(const std::string& to, const Morvane::SSocialMessage& message)
    {
        mSent.push_back(to + " " + Text(message.mMessageType) + "/" + Text(message.mTrackingType) + " data=" +
                        Text(message.mData) + " [" + Text(message.mTitle) + "|" + Text(message.mMessage) + "|" +
                        Text(message.mThirdText) + "]");
    }
    std::vector<std::string> mSent;
};

// The one user the social user manager knows: core user id 2002, user id 7.
class CUsers : public Morvane::IAppSocialUserManager
{
public:
    CUsers() : mFriend(CUserId(7), 2002, "ext", "Friend", "Fr", "http://pic/7", "", 0, true,
                       Morvane::CAppSocialUser::EFriendType_Networked)
    {
    }
    void AddListener(Morvane::ISocialUserManagerListener*) override {}
    void RemoveListener(Morvane::ISocialUserManagerListener*) override {}
    const Morvane::CAppSocialUser& GetCurrentUser() const override { return mFriend; }
    int Refresh(ERefreshType) override { return 0; }
    int RequestUsers(const CVector<Morvane::CCoreUserId>&) override { return 0; }
    void Update() override {}
    void RequestUserPicture(CUserId, const Morvane::CPictureSize&) override {}
    void RequestUserPicture(CUserId) override {}
    const Morvane::CAppSocialUser* GetFriendById(CUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetUserById(Morvane::CCoreUserId id) const override
    {
        return id == 2002 ? &mFriend : nullptr;
    }
    const Morvane::CAppSocialUser* GetFriendByExternalId(const char*) const override { return nullptr; }
    void GetAppFriends(CVector<CUserId>&) const override {}
    void GetNonAppFriends(CVector<CUserId>&) const override {}
    void GetAllFriends(CVector<CUserId>&) const override {}
    Morvane::CAppSocialUser mFriend;
};

class CCollaborations : public Tessun::ICollaborationManager
{
public:
    void Initialize() override {}
    void AddPurchasedCollaboration(int) override {}
    void AddFriendCollaboration(int id, Morvane::CCoreUserId friendId) override
    {
        mAdded.push_back(std::to_string(id) + ":" + std::to_string(friendId));
    }
    bool HasFriendCollaboration(int, Morvane::CCoreUserId) const override { return false; }
    const Tessun::CCollaborationContainer* GetCollaborationContainer(int) const override { return nullptr; }
    const Tessun::CollaborationContainers& GetCollaborationContainers() const override { return mContainers; }
    void ForceSyncWithServer() override {}
    void RemoveLocalCollaborations(Morvane::CCoreUserId) override {}
    std::vector<std::string> mAdded;
    Tessun::CollaborationContainers mContainers{&HashMapHash::Identity<int>, 20, true};
};

class CFlows : public Tessun::ILifeServiceListener, public Tessun::ICollaborationServiceListener
{
public:
    void OnLifeServiceFlowStarted() override { mLog.push_back("life started"); }
    void OnLifeServiceFlowFinished(const Tessun::ILifeServiceListener::SResult& result, Social::EErrorCode error) override
    {
        mLog.push_back("life " + std::to_string(result.mResult) + "/" + std::to_string(error));
    }
    void OnCollaborationFlowStarted() override { mLog.push_back("collaboration started"); }
    void OnCollaborationFlowFinished(const Tessun::ICollaborationServiceListener::SResult& result,
                                     Social::EErrorCode error) override
    {
        mLog.push_back("collaboration " + std::to_string(result.mResult) + "/" + std::to_string(error));
    }
    std::vector<std::string> mLog;
};

CAppMessage Message(const char* type, const char* data = "", long long from = 2002)
{
    CAppMessage message;
    message.mFromUserId = from;
    message.mToUserId = 1001;
    message.mType = type;
    message.mData = data;
    return message;
}

class MessageServicesTest : public TessunTest::CTessunTest
{
protected:
    MessageServicesTest()
    {
        TestSupport::AddTrackingServices(mBackend);
        std::string title = "Title", body = "Body";
        mLifeService = std::make_unique<Tessun::CLifeService>(title.c_str(), body.c_str(), mUsers, mLives, mFlows);
        mCollaborationService = std::make_unique<Tessun::CCollaborationService>(title.c_str(), body.c_str(), mUsers,
                                                                                 mCollaborations, mFlows);
        // Both copied: the texts here are gone.
    }
    int Transactions()
    {
        Drain();
        int count = 0;
        for (const auto& [method, params] : DeliveredCalls())
            count += method == "AppProductApi.trackAppItemTransaction";
        return count;
    }

    Morvane::AppProductApi mProductApi{mInit};
    Tessun::CLifeManager mLives{mRpc, 5, 1800, mPersistence, mProviders, mUser, mProviders,
                                mClock, mProductApi, static_cast<Morvane::ItemType>(9000)};
    CUsers mUsers;
    CCollaborations mCollaborations;
    CFlows mFlows;
    CHelper mHelper;
    std::unique_ptr<Tessun::CLifeService> mLifeService;
    std::unique_ptr<Tessun::CCollaborationService> mCollaborationService;
};

TEST_F(MessageServicesTest, AGivenLifeIsAddedUpToTheMaximum)
{
    EXPECT_EQ(mLives.GetLives(), 5);
    mLifeService->ConsumeAppMessage(Message("giveLife"));
    EXPECT_EQ(mLives.GetLives(), 5);
    EXPECT_EQ(Transactions(), 0);
    mLives.RemoveLives(2);
    mLifeService->ConsumeAppMessage(Message("giveLife"));
    EXPECT_EQ(mLives.GetLives(), 4);
    EXPECT_EQ(Transactions(), 1);
    EXPECT_TRUE(mHelper.mSent.empty());
}

TEST_F(MessageServicesTest, RequestsAreAnsweredOnceAndOnlyWithAHelperAndAKnownSender)
{
    mLifeService->ConsumeAppMessage(Message("requestLife"));
    mCollaborationService->ConsumeAppMessage(Message("requestCollaboration", "12"));
    EXPECT_TRUE(mHelper.mSent.empty()) << "no helper yet";

    mLifeService->OnSocialMessageHelperRecreated(&mHelper);
    mCollaborationService->OnSocialMessageHelperRecreated(&mHelper);
    mLifeService->ConsumeAppMessage(Message("requestLife"));
    mCollaborationService->ConsumeAppMessage(Message("requestCollaboration", "12"));
    {
        CLogCapture log;
        mLifeService->ConsumeAppMessage(Message("requestLife", "", 3003));
        EXPECT_FALSE(log.Lines().empty()) << "an unknown sender is left with a log line";
    }
    const std::vector<std::string> expected = {
        "7 giveLife/giveLifeTo data=<null> [Title|Body|http://pic/7]",
        "7 sendCollaboration/sendCollaborationTo data=12 [Title|Body|http://pic/7]",
    };
    EXPECT_EQ(mHelper.mSent, expected);
    EXPECT_EQ(mLives.GetLives(), 5) << "a request changes no local life";
    EXPECT_TRUE(mCollaborations.mAdded.empty());

    mLifeService->OnSocialMessageHelperRecreated(nullptr);
    mLifeService->ConsumeAppMessage(Message("requestLife"));
    EXPECT_EQ(mHelper.mSent.size(), 2u) << "the helper taken away";
}

TEST_F(MessageServicesTest, SentCollaborationsFillTheNamedContainer)
{
    for (const char* data : {"0", "", "abc", "-0"})
        mCollaborationService->ConsumeAppMessage(Message("sendCollaboration", data));
    mCollaborationService->ConsumeAppMessage(Message("sendCollaboration", nullptr));
    EXPECT_TRUE(mCollaborations.mAdded.empty());
    mCollaborationService->ConsumeAppMessage(Message("sendCollaboration", " 7x"));
    mCollaborationService->ConsumeAppMessage(Message("sendCollaboration", "7", 3003));
    const std::vector<std::string> expected = {"7:2002", "7:3003"};
    EXPECT_EQ(mCollaborations.mAdded, expected);
}

TEST_F(MessageServicesTest, TypesAreComparedExactly)
{
    struct SCase
    {
        const char* type;
        bool life, collaboration;
    };
    const SCase cases[] = {
        {"giveLife", true, false},          {"requestLife", true, false},
        {"GiveLife", false, false},         {"giveLifeTo", false, false},
        {"sendCollaboration", false, true}, {"requestCollaboration", false, true},
        {"sendCollaborationTo", false, false}, {"", false, false},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(mLifeService->CanConsumeAppMessage(Message(c.type)), c.life) << c.type;
        EXPECT_EQ(mCollaborationService->CanConsumeAppMessage(Message(c.type)), c.collaboration) << c.type;
    }
    CAppMessage none = Message("giveLife");
    none.mType = nullptr;
    EXPECT_FALSE(mLifeService->CanConsumeAppMessage(none));
}

TEST_F(MessageServicesTest, SendsCarryTheirTypesAndTheContainerId)
{
    mLifeService->SendGiveLife(CUserId(7), "t", "m", "p");
    EXPECT_TRUE(mHelper.mSent.empty());
    mLifeService->OnSocialMessageHelperRecreated(&mHelper);
    mCollaborationService->OnSocialMessageHelperRecreated(&mHelper);
    CVector<CUserId> two;
    two.PushBack(CUserId(7));
    two.PushBack(CUserId(8));
    Morvane::SSocialMessage own;
    own.mData = "mine";
    own.mTitle = "T";
    own.mMessageType = "other";
    mLifeService->SendGiveLife(CUserId(7), "t", "m", "p");
    mLifeService->SendRequestLifeToMultipleUsers(two, "t", "m", "p");
    mLifeService->SendGiveLifeToMultipleUsers(two, own);
    mLifeService->SendRequestLifeToUser(CUserId(8), own);
    mCollaborationService->SendRequestCollaborationToUser(12, CUserId(7), "t", "m", "p");
    mCollaborationService->SendRequestCollaborationToMultipleUsers(12, two, own);
    mCollaborationService->SendResponseCollaboration(-3, CUserId(7), own);
    mCollaborationService->SendResponseCollaborationToMultipleUsers(12, two, "t", "m", "p");
    const std::vector<std::string> expected = {
        "7 giveLife/giveLifeTo data=<null> [t|m|p]",
        "7,8 requestLife/requestLifeFromUser data=<null> [t|m|p]",
        "7,8 giveLife/giveLifeTo data=mine [T|<null>|<null>]",
        "8 requestLife/requestLifeFromUser data=mine [T|<null>|<null>]",
        "7 requestCollaboration/requestCollaboration data=12 [t|m|p]",
        "7,8 requestCollaboration/requestCollaborationFromUser data=12 [T|<null>|<null>]",
        "7 sendCollaboration/sendCollaborationTo data=-3 [T|<null>|<null>]",
        "7,8 sendCollaboration/sendCollaborationTo data=12 [t|m|p]",
    };
    EXPECT_EQ(mHelper.mSent, expected);

    mLifeService->OnMessageFlowStarted();
    mLifeService->OnMessageFlowCompleted(Morvane::ISocialMessageHelperListener::EResult_Cancelled,
                                         Social::EErrorCode_Cancelled);
    mCollaborationService->OnMessageFlowStarted();
    mCollaborationService->OnMessageFlowCompleted(Morvane::ISocialMessageHelperListener::EResult_Sent,
                                                  Social::EErrorCode_None);
    const std::vector<std::string> flows = {"life started", "life 1/1", "collaboration started", "collaboration 0/0"};
    EXPECT_EQ(mFlows.mLog, flows);
}
} // namespace
