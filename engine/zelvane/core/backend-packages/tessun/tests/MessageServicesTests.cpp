/*
 * Drives the life and collaboration message services through real friend and message-helper code,
 * with a fake backend answering the calls. The fixture signs in a player, waits until two friends
 * have loaded, and then builds both services over them. Incoming messages go in through
 * ConsumeAppMessage and outgoing ones through the Send methods. Results are read back from three
 * places: the lives count, the recorded collaborations and flow log, and the calls the backend
 * saw. A service sends nothing until a helper has been handed to it, so tests that expect traffic
 * call GiveHelper first. Sends have to run one at a time, because Sent() matches calls to messages
 * by their order.
 */
#include "SocialTestUtil.h"
#include "TessunTestUtil.h"
#include "core/CLogCapture.h"
#include "morvane/AppProductApi.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/life/LifeManager.h"
#include "tessun/services/MessageServices.h"
#include "testsupport/FakeSocialServices.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Morvane::CAppMessage;
using Morvane::CUserId;

// Stands in for the collaboration manager and remembers only the friend additions. Everything else
// is inert, so an entry in mAdded can only come from a service that accepted a sent collaboration.
class CCollaborations : public Tessun::ICollaborationManager
{
public:
    void Initialize() override {}
    void AddPurchasedCollaboration(int) override {}
    // Joins both ids into one text, so a single vector comparison checks container, sender and
    // order: container 7 from user 2002 becomes "7:2002".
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
    // Kept only so that GetCollaborationContainers has an object to return a reference to; nothing
    // here fills it.
    Tessun::CollaborationContainers mContainers{&HashMapHash::Identity<int>, 20, true};
};

// Listens to both services and writes to one shared log, so a test can check the order of reports
// across the two as well as their content.
class CFlows : public Tessun::ILifeServiceListener, public Tessun::ICollaborationServiceListener
{
public:
    void OnLifeServiceFlowStarted() override { mLog.push_back("life started"); }
    void OnLifeServiceFlowFinished(const Tessun::ILifeServiceListener::SResult& result, Social::EErrorCode error) override
    {
        // The enums are written as their integer values: a sent message without error reads "life
        // 0/0", a cancelled one "life 1/1".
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

// Builds an incoming message addressed to the player, 1001. The default sender 2002 is the known
// friend f2; a test passes another id, such as 3003, to get a sender who is not among the friends.
// The type and data may be literals or null.
CAppMessage Message(const char* type, const char* data = "", long long from = 2002)
{
    CAppMessage message;
    message.mFromUserId = from;
    message.mToUserId = 1001;
    message.mType = type;
    message.mData = data;
    return message;
}

// The services over the real social user manager and message helpers: the backend knows the
// friends f2 (core user id 2002) and f3 (2003), and the player is on the account network, whose
// helper messages each friend through the fake backend.
class MessageServicesTest : public TessunTest::CTessunTest
{
protected:
    // The order matters: the user data and the fake answers must be in place before Refresh asks
    // for the friends, and the friends must have arrived before a test looks one up. PumpUntil
    // keeps calling Update because the refresh finishes only over several steps; the first entry
    // in the user event log marks its end.
    MessageServicesTest()
    {
        mUser.mId = 1001;
        mRpc.mSessionKey = "key-1001";
        TestSupport::AddTrackingServices(mBackend);
        mSocialUsers.appFriendsJson =
            "[{\"userId\":2002,\"externalUserId\":\"f2\",\"name\":\"F2\",\"friendType\":\"FRIENDED\"},"
            "{\"userId\":2003,\"externalUserId\":\"f3\",\"name\":\"F3\",\"friendType\":\"FRIENDED\"}]";
        mSocialUsers.Install(mBackend);
        mMessages.Install(mBackend);
        mUsers.Refresh(Morvane::IAppSocialUserManager::ERefreshType_Full);
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                mUsers.Update();
                return !mUserEvents.mLog.empty();
            }))
            << "the friends";
        std::string title = "Title", body = "Body";
        mLifeService = std::make_unique<Tessun::CLifeService>(title.c_str(), body.c_str(), mUsers, mLives, mFlows);
        mCollaborationService = std::make_unique<Tessun::CCollaborationService>(title.c_str(), body.c_str(), mUsers,
                                                                                 mCollaborations, mFlows);
        // Both copied: the texts here are gone.
    }
    // The services hold plain pointers to the helpers from GiveHelper, so they go first and the
    // helpers after them. Both go before the users, network and flow log they were built over,
    // which are ordinary members and are destroyed after this body.
    ~MessageServicesTest() override
    {
        mLifeService.reset();
        mCollaborationService.reset();
        mHelpers.clear();
    }
    // Counts the tracked item transactions the backend received. Drain comes first so that calls
    // still on their way are included. The comparison yields 0 or 1, which is what gets added for
    // each call.
    int Transactions()
    {
        Drain();
        int count = 0;
        for (const auto& [method, params] : DeliveredCalls())
            count += method == "AppProductApi.trackAppItemTransaction";
        return count;
    }
    // The account network's helper for the service, which listens to it.
    template <typename S> void GiveHelper(S& service)
    {
        // mHelpers owns the helper and the service gets only the raw pointer. Adding a second
        // helper may move the unique_ptr elements but not the helpers themselves, so pointers
        // handed out earlier stay valid.
        mHelpers.emplace_back(mHelperFactory.Create(Morvane::SignInNetwork_Ostrel, mUser, service));
        service.OnSocialMessageHelperRecreated(mHelpers.back().get());
    }
    // Turns an external id into the user id the Send methods take. An unknown friend fails the
    // expectation and yields a default id, so the test goes on without dereferencing null.
    CUserId Friend(const char* externalId)
    {
        const Morvane::CAppSocialUser* user = mUsers.GetFriendByExternalId(externalId);
        EXPECT_NE(user, nullptr) << externalId;
        return user != nullptr ? user->mUserId : CUserId();
    }
    // Pumps until the flows have reported count lines in all.
    void AwaitFlows(size_t count)
    {
        // The count covers the whole log, not just the lines since the last wait. Each flow writes
        // two lines, started and finished, so waiting for one more flow means the present size
        // plus 2.
        EXPECT_TRUE(PumpUntil([&] { return mFlows.mLog.size() >= count; })) << "flow report " << count;
    }
    static std::string Unquote(const std::string& json)
    {
        // Takes one pair of quotes off a JSON string and leaves other values, such as numbers or
        // null, as they are. Only the front is tested, and escapes inside stay unresolved. The
        // size test keeps a lone quote from being cut.
        return json.size() >= 2 && json.front() == '"' ? json.substr(1, json.size() - 2) : json;
    }
    // Every message the helpers sent, one after another, as "<receivers> <type>/<tracking type>
    // data=<data> [<title>]": the backend's encoded message first, then the account network's
    // message to each friend.
    std::vector<std::string> Sent() const
    {
        // The prefix matches both forms of the encoding call, with and without data, so each
        // message sent gives one entry here and one line in the result.
        std::vector<TestSupport::SRpcCall> data;
        for (const TestSupport::SRpcCall& call : mBackend.Calls())
            if (call.method.starts_with("MessageApi.getUrlMessage"))
                data.push_back(call);
        const std::vector<TestSupport::SRpcCall> sends = mBackend.Calls("AppOstrelApi.sendMessage");
        std::vector<std::string> out;
        for (size_t k = 0; k < data.size(); ++k)
        {
            std::vector<std::string> params = data[k].Params();
            // The form with data carries it as its first parameter, which moves the type and the
            // tracking type one place along: data, type, tracking instead of type, tracking.
            const bool withData = data[k].method == "MessageApi.getUrlMessageDataOncePerId2";
            const std::string own = withData ? Unquote(params[0]) : "<null>";
            const std::string type = Unquote(params[withData ? 1 : 0]);
            const std::string tracking = Unquote(params[withData ? 2 : 1]);
            std::vector<std::string> to;
            std::string title;
            for (const TestSupport::SRpcCall& send : sends)
            {
                // A network send belongs to the latest encoding call before it. With encoding
                // calls at indexes 4 and 7, sends 5 and 6 go to the first and send 8 to the
                // second; the last encoding call has no upper bound. This holds only if one
                // message is finished before the next begins.
                if (send.httpIndex <= data[k].httpIndex ||
                    (k + 1 < data.size() && send.httpIndex >= data[k + 1].httpIndex))
                    continue;
                const std::vector<std::string> sent = send.Params();
                to.push_back(sent[0]);
                title = Unquote(sent[1]);
                // Checks along the way that the text passed to each friend is the backend's
                // encoded answer, which carries the "enc:" prefix, and that the tracking type is
                // the same in both calls.
                EXPECT_EQ(Unquote(sent[2]), "enc:" + type);
                EXPECT_EQ(Unquote(sent[3]), tracking);
            }
            // The order in which the friends are messaged is not part of the comparison, so the
            // receivers are sorted as text: 2003 then 2002 still reads "2002,2003".
            std::sort(to.begin(), to.end());
            std::string line;
            for (const std::string& one : to)
                line += (line.empty() ? "" : ",") + one;
            out.push_back(line + " " + type + "/" + tracking + " data=" + own + " [" + title + "]");
        }
        return out;
    }

    TestSupport::CFakeSocialUserService mSocialUsers;
    TestSupport::CFakeMessageService mMessages;
    SocialTest::CNetwork mNetwork;
    SocialTest::CNetworkFriends mNetworkFriends;
    SocialTest::CUserEvents mUserEvents;
    SocialTest::CSessions mSessions;
    // Takes the network, event and friend objects declared above it, so they have to stay before
    // it: members are built in order of declaration and destroyed in reverse. The same holds for
    // the helper factory and the life manager below.
    Morvane::CAppSocialUserManager mUsers{mRpc,    mInit,           mPersistence, mUser, mNetwork, mUserEvents,
                                          nullptr, mNetworkFriends, nullptr};
    Morvane::CSocialMessageHelperFactory mHelperFactory{mInit, mRpc, mUsers, mClock, mNetwork, mSessions};
    std::vector<std::unique_ptr<Morvane::ISocialMessageHelper>> mHelpers;
    Morvane::AppProductApi mProductApi{mInit};
    Tessun::CLifeManager mLives{mRpc, 5, 1800, mPersistence, mProviders, mUser, mProviders,
                                mClock, mProductApi, static_cast<Morvane::ItemType>(9000)};
    CCollaborations mCollaborations;
    CFlows mFlows;
    // Held by pointer because the services are built in the constructor body, once the friends are
    // loaded, and are released by hand in the destructor.
    std::unique_ptr<Tessun::CLifeService> mLifeService;
    std::unique_ptr<Tessun::CCollaborationService> mCollaborationService;
};

// A gift at the maximum of 5 changes nothing and tracks no transaction. With two lives removed,
// the same message takes 3 to 4 and tracks exactly one. Nothing is sent in either case, since a
// received gift needs no answer.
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
    EXPECT_TRUE(Sent().empty());
}

// A request is answered only when the service has a helper and the sender is a known friend. Each
// condition is taken away in turn, and the total of flow lines shows that nothing extra was sent.
TEST_F(MessageServicesTest, RequestsAreAnsweredOnceAndOnlyWithAHelperAndAKnownSender)
{
    // Requests that arrive without a helper are dropped, not kept for later: after GiveHelper, the
    // log and Sent() hold only the answers to the requests that follow.
    mLifeService->ConsumeAppMessage(Message("requestLife"));
    mCollaborationService->ConsumeAppMessage(Message("requestCollaboration", "12"));
    EXPECT_TRUE(mFlows.mLog.empty()) << "no helper yet";

    GiveHelper(*mLifeService);
    GiveHelper(*mCollaborationService);
    mLifeService->ConsumeAppMessage(Message("requestLife"));
    // Waiting here finishes the life answer before the collaboration request comes in, so that
    // Sent() can assign each network call to its own message.
    AwaitFlows(2);
    mCollaborationService->ConsumeAppMessage(Message("requestCollaboration", "12"));
    AwaitFlows(4);
    {
        // The capture lives only in this block, so the line it finds belongs to the request from
        // 3003, who is not a friend. No flow starts for it, which the four-line log below
        // confirms.
        CLogCapture log;
        mLifeService->ConsumeAppMessage(Message("requestLife", "", 3003));
        EXPECT_FALSE(log.Lines().empty()) << "an unknown sender is left with a log line";
    }
    EXPECT_EQ(mFlows.mLog, (std::vector<std::string>{"life started", "life 0/0", "collaboration started",
                                                     "collaboration 0/0"}));
    // The answer turns the type round, request into give or send, and goes back to the sender. A
    // collaboration answer carries the requested container id 12 as its data, while a life answer
    // has none.
    const std::vector<std::string> expected = {
        "2002 giveLife/giveLifeTo data=<null> [Title]",
        "2002 sendCollaboration/sendCollaborationTo data=12 [Title]",
    };
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(mLives.GetLives(), 5) << "a request changes no local life";
    EXPECT_TRUE(mCollaborations.mAdded.empty());

    // Passing null takes the helper away. The helper object still exists in mHelpers, but the
    // service no longer uses it, so the log stays at four lines.
    mLifeService->OnSocialMessageHelperRecreated(nullptr);
    mLifeService->ConsumeAppMessage(Message("requestLife"));
    EXPECT_EQ(mFlows.mLog.size(), 4u) << "the helper taken away";
}

// The container id is read from the start of the data as a number, and an id of 0 is refused. That
// covers "0" and "-0" as well as empty and non-numeric text, which also read as 0. Null data is
// refused too.
TEST_F(MessageServicesTest, SentCollaborationsFillTheNamedContainer)
{
    for (const char* data : {"0", "", "abc", "-0"})
        mCollaborationService->ConsumeAppMessage(Message("sendCollaboration", data));
    mCollaborationService->ConsumeAppMessage(Message("sendCollaboration", nullptr));
    EXPECT_TRUE(mCollaborations.mAdded.empty());
    // Leading space is skipped and reading stops at the first non-digit, so " 7x" names container
    // 7. The next message shows that the sender need not be a friend here: 3003 is recorded,
    // although a request from that user would go unanswered.
    mCollaborationService->ConsumeAppMessage(Message("sendCollaboration", " 7x"));
    mCollaborationService->ConsumeAppMessage(Message("sendCollaboration", "7", 3003));
    const std::vector<std::string> expected = {"7:2002", "7:3003"};
    EXPECT_EQ(mCollaborations.mAdded, expected);
}

// Each service takes its own two types and refuses the other's. Letter case and the full length
// count: "GiveLife" is refused, and so is "giveLifeTo", which is the tracking name and not a
// message type.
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
    // A message without a type has to be refused before any text comparison, as comparing a null C
    // string is undefined.
    CAppMessage none = Message("giveLife");
    none.mType = nullptr;
    EXPECT_FALSE(mLifeService->CanConsumeAppMessage(none));
}

// Runs eight send methods of the two services and checks receivers, type, tracking type, data and
// title of each message on the wire.
TEST_F(MessageServicesTest, SendsCarryTheirTypesAndTheContainerId)
{
    const CUserId f2 = Friend("f2"), f3 = Friend("f3");
    // Without a helper the send is dropped before any flow starts, so the listener hears nothing,
    // not even an error.
    mLifeService->SendGiveLife(f2, "t", "m", "p");
    EXPECT_TRUE(mFlows.mLog.empty()) << "no helper yet";
    GiveHelper(*mLifeService);
    GiveHelper(*mCollaborationService);
    CVector<CUserId> two;
    two.PushBack(f2);
    two.PushBack(f3);
    // A message filled in by the caller, with data and a type of its own. The type "other" never
    // reaches the wire, because the service's type replaces it. The data "mine" survives in the
    // life sends, but a collaboration send puts the container id in its place.
    Morvane::SSocialMessage own;
    own.mData = "mine";
    own.mTitle = "T";
    own.mMessageType = "other";
    // One send at a time: each waits for the one before to be reported.
    const std::function<void()> sends[] = {
        [&] { mLifeService->SendGiveLife(f2, "t", "m", "p"); },
        [&] { mLifeService->SendRequestLifeToMultipleUsers(two, "t", "m", "p"); },
        [&] { mLifeService->SendGiveLifeToMultipleUsers(two, own); },
        [&] { mLifeService->SendRequestLifeToUser(f3, own); },
        [&] { mCollaborationService->SendRequestCollaborationToUser(12, f2, "t", "m", "p"); },
        [&] { mCollaborationService->SendRequestCollaborationToMultipleUsers(12, two, own); },
        [&] { mCollaborationService->SendResponseCollaboration(-3, f2, own); },
        [&] { mCollaborationService->SendResponseCollaborationToMultipleUsers(12, two, "t", "m", "p"); },
    };
    for (const auto& send : sends)
    {
        // Read before the send, because the send itself may already write to the log. Adding 2
        // then waits for exactly this flow's start and finish.
        const size_t reported = mFlows.mLog.size();
        send();
        AwaitFlows(reported + 2);
    }
    // The lines follow the order of the sends. A collaboration request is tracked under a
    // different name for one receiver than for several, while the message type stays the same. The
    // negative id -3 passes through unchanged.
    const std::vector<std::string> expected = {
        "2002 giveLife/giveLifeTo data=<null> [t]",
        "2002,2003 requestLife/requestLifeFromUser data=<null> [t]",
        "2002,2003 giveLife/giveLifeTo data=mine [T]",
        "2003 requestLife/requestLifeFromUser data=mine [T]",
        "2002 requestCollaboration/requestCollaboration data=12 [t]",
        "2002,2003 requestCollaboration/requestCollaborationFromUser data=12 [T]",
        "2002 sendCollaboration/sendCollaborationTo data=-3 [T]",
        "2002,2003 sendCollaboration/sendCollaborationTo data=12 [t]",
    };
    EXPECT_EQ(Sent(), expected);
    // Starts sit at even positions and finishes at odd ones, since each flow ended before the next
    // began; only the finishes are compared.
    for (size_t i = 0; i < mFlows.mLog.size(); i += 2)
        EXPECT_TRUE(mFlows.mLog[i + 1] == "life 0/0" || mFlows.mLog[i + 1] == "collaboration 0/0") << i;

    // The flow reports reach the listener unchanged.
    mFlows.mLog.clear();
    // The helper's callbacks are called directly here, so no message is sent. A cancelled flow
    // must arrive as "1/1", which shows that result and error are both passed on and not replaced
    // by success.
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
