#include "SocialTestUtil.h"

#include "morvane/MessageApi.h"
#include "morvane/SocialInviteHelper.h"
#include "morvane/SocialMessageHelper.h"
#include "morvane/SocialMessageSenders.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Morvane::CUserId;
using SocialTest::Cat;
using SocialTest::CSocialTest;

// ---- the message service's client ----

class CMessageAnswers : public Morvane::IMessageApiFetchAndDeleteMessagesResponseListener,
                        public Morvane::IMessageApiGetUrlMessageDataOncePerId2ResponseListener
{
public:
    void onFetchAndDeleteMessagesSuccess(int, const CVector<Morvane::MessageDto>& messages) override
    {
        mMessages.push_back(messages);
    }
    void onFetchAndDeleteMessagesFailed(int, const Morvane::SRpcError&) override { ++mFailures; }
    void onGetUrlMessageDataOncePerId2Success(int, const Morvane::EncodedUrlMessageDto& message) override
    {
        mEncoded.push_back(Cat(message.GetId(), " ", message.GetEncodedMessage()));
    }
    void onGetUrlMessageDataOncePerId2Failed(int, const Morvane::SRpcError&) override { ++mFailures; }

    std::vector<CVector<Morvane::MessageDto>> mMessages;
    std::vector<std::string> mEncoded;
    int mFailures = 0;
};

class MessageApiTest : public CSocialTest
{
};

TEST_F(MessageApiTest, MessagesAndEncodedMessagesAreReadWithTheirDefaults)
{
    CMessageAnswers answers;
    Morvane::MessageApi api(mInit);
    mMessages.messagesJson = "[]";
    api.fetchAndDeleteMessages(mRpc, answers);
    ASSERT_TRUE(PumpUntil([&] { return answers.mMessages.size() == 1; }));
    EXPECT_TRUE(answers.mMessages[0].IsEmpty());

    mMessages.messagesJson = "[{\"id\":\"5\",\"toUserId\":1001,\"fromUserId\":2001,\"time\":1700,\"type\":7,"
                             "\"data\":\"d\"},{}]";
    api.fetchAndDeleteMessages(mRpc, answers);
    ASSERT_TRUE(PumpUntil([&] { return answers.mMessages.size() == 2; }));
    ASSERT_EQ(answers.mMessages[1].GetSize(), 2);
    const Morvane::MessageDto& first = answers.mMessages[1][0];
    EXPECT_EQ(first.GetId(), 0) << "a text is no id";
    EXPECT_EQ(first.GetToUserId(), 1001);
    EXPECT_EQ(first.GetFromUserId(), 2001);
    EXPECT_EQ(first.GetTime(), 1700);
    EXPECT_EQ(first.GetType(), nullptr) << "a number is no type text";
    EXPECT_STREQ(first.GetData(), "d");
    EXPECT_STREQ(answers.mMessages[1][1].GetType(), "");
    EXPECT_STREQ(answers.mMessages[1][1].GetData(), "");

    api.getUrlMessageDataOncePerId2(mRpc, "some data", "requestLife", "requestLifeFromUser", answers);
    ASSERT_TRUE(PumpUntil([&] { return answers.mEncoded.size() == 1; }));
    EXPECT_EQ(answers.mEncoded[0], "700 enc:requestLife");
    EXPECT_EQ(mBackend.Calls("MessageApi.getUrlMessageDataOncePerId2")[0].paramsJson,
              "[\"some data\",\"requestLife\",\"requestLifeFromUser\"]");
    EXPECT_EQ(mBackend.Calls("MessageApi.fetchAndDeleteMessages")[0].paramsJson, "[]");
}

// ---- senders ----

class CFlow : public Morvane::ISocialMessageHelperListener, public Morvane::ISocialInviteHelperListener
{
public:
    void OnMessageFlowStarted() override { mLog.push_back("started"); }
    void OnMessageFlowCompleted(EResult result, Social::EErrorCode error) override
    {
        mLog.push_back(Cat("completed ", static_cast<long long>(result), " ", static_cast<long long>(error)));
    }
    void OnInviteFlowStarted() override { mLog.push_back("invite started"); }
    void OnInviteFlowCompleted(int result, Social::EErrorCode error) override
    {
        mLog.push_back(Cat("invite completed ", result, " ", static_cast<long long>(error)));
    }
    std::vector<std::string> mLog;
};

class CSendResults : public Morvane::IMessageSenderCallback
{
public:
    void OnSendCompleted(const SSendResult& result) override
    {
        std::string line = Cat(static_cast<long long>(result.mResult), " ", static_cast<long long>(result.mError));
        for (CUserId id : result.mRecipients)
            line += Cat(" ", id.GetId());
        mLog.push_back(line);
    }
    std::vector<std::string> mLog;
};

class SocialMessageTest : public CSocialTest
{
protected:
    SocialMessageTest()
    {
        mSessions.mSession = &mSession;
        mFriends.mFriends = {{"k1", "Kim", "", true, {{"supported_device", "true"}}},
                             {"k2", "Kai", "", true, {{"supported_device", "true"}, {"message_blocked", "true"}}},
                             {"k3", "Kit", "", true, {{"supported_device", "false"}}}};
        mUsers.appFriendsJson = "[{\"userId\":2001,\"externalUserId\":\"f1\",\"name\":\"F1\",\"friendType\":\"FRIENDED\"},"
                                "{\"userId\":2002,\"externalUserId\":\"f2\",\"name\":\"F2\",\"friendType\":\"FRIENDED\"},"
                                "{\"userId\":2003,\"externalUserId\":\"f3\",\"name\":\"F3\",\"friendType\":\"FRIENDED\"},"
                                "{\"userId\":2011,\"externalUserId\":\"k1\",\"name\":\"K1\",\"friendType\":\"FRIENDED\"}]";
        RefreshAll();
        mMessage.mTitle = "Title";
        mMessage.mMessage = "Have a life";
        mMessage.mMessageType = "giveLife";
        mMessage.mTrackingType = "giveLifeTo";
    }
    ~SocialMessageTest() override { mHelpers.clear(); }

    Morvane::ISocialMessageHelper& Helper(Morvane::SignInNetwork network)
    {
        mHelpers.emplace_back(mFactory.Create(network, mUser, mFlow));
        return *mHelpers.back();
    }
    CUserId Friend(const char* externalId) { return CUserId(FriendId(externalId)); }
    CVector<CUserId> Friends(std::initializer_list<const char*> externalIds)
    {
        CVector<CUserId> out;
        for (const char* id : externalIds)
            out.PushBack(Friend(id));
        return out;
    }
    bool FlowEnds() { return PumpUntil([&] { return !mFlow.mLog.empty() && mFlow.mLog.back().starts_with("completed"); }); }
    bool DialogOpens(int count) { return PumpUntil([&] { return mSession.mDialogs >= count; }); }
    bool Posted(size_t count) { return PumpUntil([&] { return mSession.mPosts.size() >= count; }); }
    // The parameters of every tracked call of method, once the tracker sent them.
    std::vector<std::string> Tracked(const std::string& method)
    {
        Drain();
        std::vector<std::string> out;
        for (const TestSupport::SRpcCall& call : mBackend.Calls(method))
            out.push_back(call.paramsJson);
        return out;
    }

    SocialTest::CScriptedSession mSession;
    SocialTest::CSessions mSessions;
    CFlow mFlow;
    Morvane::SSocialMessage mMessage;
    Morvane::CSocialMessageHelperFactory mFactory{mInit, mRpc, Manager(), mClock, mNetwork, mSessions};
    Morvane::CSocialInviteHelperFactory mInvites{mInit, mRpc, mClock, mNetwork, mSessions};
    std::vector<std::unique_ptr<Morvane::ISocialMessageHelper>> mHelpers;
};

TEST_F(SocialMessageTest, TheFactoriesServeTheirNetworks)
{
    struct SRow
    {
        Morvane::SignInNetwork network;
        bool messages;
        bool invites;
    };
    const SRow rows[] = {{Morvane::SignInNetwork_Facebook, true, true}, {Morvane::SignInNetwork_Ostrel, true, true},
                         {Morvane::SignInNetwork_Kakao, true, true},    {Morvane::SignInNetwork_WeChat, true, true},
                         {Morvane::SignInNetwork_QQ, true, true},       {Morvane::SignInNetwork_None, false, false},
                         {static_cast<Morvane::SignInNetwork>(1), false, false}};
    for (const SRow& row : rows)
    {
        std::unique_ptr<Morvane::ISocialMessageHelper> helper(mFactory.Create(row.network, mUser, mFlow));
        std::unique_ptr<Morvane::ISocialInviteHelper> invite(mInvites.Create(row.network, mUser, mFlow));
        EXPECT_EQ(helper != nullptr, row.messages) << row.network;
        EXPECT_EQ(invite != nullptr, row.invites) << row.network;
    }
    EXPECT_TRUE(mSession.mDialogListeners.empty()) << "the dialog senders left the session with their helpers";
}

TEST_F(SocialMessageTest, AccountNetworkMessagesEachFriendAndCountsThoseReached)
{
    Morvane::ISocialMessageHelper& helper = Helper(Morvane::SignInNetwork_Ostrel);
    mMessages.unreachable = {2002};
    mMessage.mData = "life-data";
    EXPECT_TRUE(helper.SendMessageToMultipleUsers(Friends({"f1", "f2", "f3"}), mMessage));
    EXPECT_FALSE(helper.SendMessageToUser(Friend("f1"), mMessage)) << "one send at a time";
    ASSERT_TRUE(FlowEnds());
    EXPECT_EQ(mFlow.mLog, (std::vector<std::string>{"started", "completed 0 0"}));
    EXPECT_EQ(mBackend.Calls("MessageApi.getUrlMessageDataOncePerId2").size(), 1u);
    EXPECT_EQ(mMessages.sent, (std::vector<std::pair<std::string, long long>>{{"AppOstrelApi", 2001},
                                                                               {"AppOstrelApi", 2003}}));
    EXPECT_EQ(mBackend.Calls("AppOstrelApi.sendMessage")[0].paramsJson,
              "[2001,\"Title\",\"enc:giveLife\",\"giveLifeTo\"]");

    // The sender itself: the friends reached, and a failure when no one was.
    Morvane::COstrelMessageSender sender(mInit, mRpc, Manager());
    CSendResults results;
    Morvane::SSocialMessage record = mMessage;
    record.mData = "enc:x";
    sender.SendMessage(record, Friends({"f1", "f2", "f3"}), results);
    ASSERT_TRUE(PumpUntil([&] { return !results.mLog.empty(); }));
    EXPECT_EQ(results.mLog[0], Cat("0 0 ", FriendId("f1"), " ", FriendId("f3")));
    mMessages.unreachable = {2001};
    sender.SendMessage(record, Friends({"f1"}), results);
    ASSERT_TRUE(PumpUntil([&] { return results.mLog.size() == 2; }));
    EXPECT_EQ(results.mLog[1], "2 12") << "no friend reached";
    sender.SendMessage(record, CVector<CUserId>(), results);
    ASSERT_EQ(results.mLog.size(), 3u) << "no friend given fails at once";
    EXPECT_EQ(results.mLog[2], "2 12");
}

TEST_F(SocialMessageTest, MessageDataNotObtainedEndsTheFlowAndSendsNothing)
{
    Morvane::ISocialMessageHelper& helper = Helper(Morvane::SignInNetwork_Facebook);
    TestSupport::SFaultPlan plan;
    plan.scripted = {TestSupport::EFault::ErrorElement};
    mBackend.SetFaultPlan("MessageApi.getUrlMessageOncePerId2", plan);
    EXPECT_TRUE(helper.SendMessageToUser(Friend("f1"), mMessage));
    ASSERT_TRUE(FlowEnds());
    EXPECT_EQ(mFlow.mLog, (std::vector<std::string>{"started", "completed 2 12"}));
    EXPECT_EQ(mSession.mDialogs, 0);
    EXPECT_TRUE(helper.SendMessageToUser(Friend("f1"), mMessage)) << "no longer busy";
}

TEST_F(SocialMessageTest, TheSocialNetworksDialogCarriesTheMessageAndTheTrackerItsReceivers)
{
    Morvane::ISocialMessageHelper& helper = Helper(Morvane::SignInNetwork_Facebook);
    EXPECT_TRUE(helper.CanSendMessageTo(CUserId(999)));
    mMessage.mMessageType = "requestLife";
    mMessage.mTrackingType = "requestLifeFromUser";
    EXPECT_TRUE(helper.SendMessageSelectUsers(mMessage));
    ASSERT_TRUE(DialogOpens(1));
    EXPECT_TRUE(mSession.mDialogTo.empty()) << "the player picks the friends";
    EXPECT_EQ(mSession.mDialogData, "enc:requestLife");
    mSession.Fail(mSession.mNextDialogId); // another dialog's result
    mSession.Complete(mSession.mNextDialogId - 1, {{"request", "R1"}, {"to[0]", "f1"}, {"to[1]", "stranger"}});
    EXPECT_EQ(mFlow.mLog, (std::vector<std::string>{"started", "completed 0 0"}));

    // A dialog without recipients fails and is not tracked; a cancelled one is cancelled.
    EXPECT_TRUE(helper.SendMessageToUser(Friend("f2"), mMessage));
    ASSERT_TRUE(DialogOpens(2));
    EXPECT_EQ(mSession.mDialogTo, std::vector<std::string>{"f2"});
    mSession.Complete(mSession.mNextDialogId - 1, {{"request", "R2"}});
    EXPECT_TRUE(helper.SendMessageToUser(Friend("f2"), mMessage));
    ASSERT_TRUE(DialogOpens(3));
    mSession.Cancel(mSession.mNextDialogId - 1);
    // Without "request" the tracked message id is empty.
    EXPECT_TRUE(helper.SendMessageToMultipleUsers(Friends({"f2", "f3"}), mMessage));
    ASSERT_TRUE(DialogOpens(4));
    EXPECT_EQ(mSession.mDialogTo, (std::vector<std::string>{"f2", "f3"}));
    mSession.Complete(mSession.mNextDialogId - 1, {{"to[0]", "f3"}});
    EXPECT_EQ(mFlow.mLog, (std::vector<std::string>{"started", "completed 0 0", "started", "completed 2 12", "started",
                                                    "completed 1 1", "started", "completed 0 0"}));

    EXPECT_EQ(Tracked("AppFacebookEventTracking.trackNotificationSent4"),
              (std::vector<std::string>{"[21,1001,1700000000,\"R1\",700,[\"f1\"],\"requestLifeFromUser\"]",
                                        "[21,1001,1700000000,\"\",703,[\"f3\"],\"requestLifeFromUser\"]"}));

    // Unknown friends only, or no dialog service: failed at once.
    EXPECT_TRUE(helper.SendMessageToUser(CUserId(999), mMessage));
    ASSERT_TRUE(FlowEnds());
    mSession.mOffersDialog = false;
    EXPECT_TRUE(helper.SendMessageToUser(Friend("f1"), mMessage));
    ASSERT_TRUE(PumpUntil([&] { return mFlow.mLog.size() == 12; }));
    EXPECT_EQ(mFlow.mLog[9], "completed 2 12");
    EXPECT_EQ(mFlow.mLog[11], "completed 2 12");
    EXPECT_EQ(mSession.mDialogs, 4);
}

TEST_F(SocialMessageTest, KakaoPostsThenMessagesTheFriendsThatPlay)
{
    struct SRow
    {
        const char* friendId;
        bool can;
    };
    Morvane::ISocialMessageHelper& helper = Helper(Morvane::SignInNetwork_Kakao);
    for (const SRow& row : {SRow{"k1", true}, SRow{"k2", false}, SRow{"k3", false}, SRow{"f1", false}})
        EXPECT_EQ(helper.CanSendMessageTo(Friend(row.friendId)), row.can) << row.friendId;
    EXPECT_FALSE(helper.CanSendMessageTo(CUserId(999)));

    EXPECT_TRUE(helper.SendMessageToUser(Friend("k1"), mMessage));
    ASSERT_TRUE(Posted(1));
    EXPECT_EQ(mSession.mPosts[0].receiver, "k1");
    EXPECT_EQ(mSession.mPosts[0].data, "enc:giveLife");
    mSession.Sent(0, "k1");
    ASSERT_TRUE(FlowEnds());
    EXPECT_EQ(mFlow.mLog, (std::vector<std::string>{"started", "completed 0 0"}));
    EXPECT_EQ(mMessages.sent, (std::vector<std::pair<std::string, long long>>{{"AppKakaoApi", 2011}}));
    EXPECT_TRUE(mSession.mPostListeners.empty());

    EXPECT_TRUE(helper.SendMessageToUser(Friend("k1"), mMessage));
    ASSERT_TRUE(Posted(2));
    mSession.PostFailed(1, static_cast<Social::EErrorCode>(5));
    EXPECT_EQ(mFlow.mLog.back(), "completed 2 5") << "the posting service's code";

    EXPECT_EQ(Tracked("AppKakaoApi.trackMessageSent"),
              std::vector<std::string>{"[21,1001,1700000000,[\"k1\"],\"giveLifeTo\"]"});
}

TEST_F(SocialMessageTest, QqPostsOnceForThePlayerToAddressAndFailsWithoutPosting)
{
    Morvane::ISocialMessageHelper& helper = Helper(Morvane::SignInNetwork_QQ);
    EXPECT_TRUE(helper.SendMessageSelectUsers(mMessage));
    ASSERT_TRUE(Posted(1));
    EXPECT_EQ(mSession.mPosts[0].receiver, "<none>");
    mSession.Sent(0, "f1");
    ASSERT_TRUE(FlowEnds());
    EXPECT_EQ(mFlow.mLog, (std::vector<std::string>{"started", "completed 0 0"}));
    EXPECT_EQ(mMessages.sent, (std::vector<std::pair<std::string, long long>>{{"AppQqApi", 2001}}));
    EXPECT_TRUE(mSession.mPostListeners.empty());

    mSession.mOffersPosting = false;
    Morvane::ISocialMessageHelper& wechat = Helper(Morvane::SignInNetwork_WeChat);
    EXPECT_TRUE(wechat.SendMessageToUser(Friend("f1"), mMessage));
    ASSERT_TRUE(PumpUntil([&] { return mFlow.mLog.size() == 4; }));
    EXPECT_EQ(mFlow.mLog.back(), "completed 2 12");
    EXPECT_EQ(mMessages.sent.size(), 1u);
}

TEST_F(SocialMessageTest, AHelperDestroyedDuringASendReportsNothingMore)
{
    TestSupport::SFaultPlan slow;
    slow.scripted = {TestSupport::EFault::Slow};
    slow.slowMs = 300;
    mBackend.SetFaultPlan("AppOstrelApi.sendMessage", slow);
    Morvane::ISocialMessageHelper* helper = mFactory.Create(Morvane::SignInNetwork_Ostrel, mUser, mFlow);
    EXPECT_TRUE(helper->SendMessageToMultipleUsers(Friends({"f1", "f2"}), mMessage));
    ASSERT_TRUE(PumpUntil([&] { return mBackend.Calls("AppOstrelApi.sendMessage").size() == 2; }));
    delete helper; // the answers are on their way
    for (int i = 0; i < 200; ++i) // past the answers' delay
    {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    EXPECT_EQ(mFlow.mLog, std::vector<std::string>{"started"});
}

TEST_F(SocialMessageTest, InvitesGoThroughTheDialogAndAreTrackedByTheirNumber)
{
    std::unique_ptr<Morvane::ISocialInviteHelper> helper(mInvites.Create(Morvane::SignInNetwork_Facebook, mUser, mFlow));
    CVector<Social::SInvitableId> ids;
    for (const char* id : {"i1", "i2", "i3", "i4"})
        ids.PushBack(Social::SInvitableId{CString(id)});
    const Morvane::SSocialInvite invite{"Join", "Play with me", "inviteFriends"};
    EXPECT_TRUE(helper->SendMultipleInvites(ids, invite));
    EXPECT_FALSE(helper->SendInvite(ids[0], invite));
    EXPECT_EQ(mSession.mDialogTo, (std::vector<std::string>{"i1", "i2", "i3", "i4"}));
    EXPECT_EQ(mSession.mDialogTitle, "Join");
    mSession.Complete(mSession.mNextDialogId - 1,
                      {{"request", "R9"}, {"to[0]", "i1"}, {"to[1]", "i2"}, {"to[2]", "i3"}, {"to[3]", "i4"}});
    EXPECT_TRUE(helper->SendInvite(ids[0], invite));
    mSession.Cancel(mSession.mNextDialogId - 1);
    mSession.mOffersDialog = false;
    EXPECT_TRUE(helper->SendInvite(ids[0], invite));
    std::unique_ptr<Morvane::ISocialInviteHelper> other(mInvites.Create(Morvane::SignInNetwork_Kakao, mUser, mFlow));
    EXPECT_TRUE(other->SendInvite(ids[0], invite));
    EXPECT_EQ(mFlow.mLog, (std::vector<std::string>{"invite started", "invite completed 0 0", "invite started",
                                                    "invite completed 1 1", "invite started", "invite completed 2 12",
                                                    "invite started", "invite completed 2 12"}));
    EXPECT_EQ(Tracked("AppFacebookEventTracking.trackNotificationSent5"),
              std::vector<std::string>{"[21,1001,1700000000,\"R9\",0,4,[],\"inviteFriends\"]"});
}
} // namespace
