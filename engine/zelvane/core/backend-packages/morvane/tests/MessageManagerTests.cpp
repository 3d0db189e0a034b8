/*
 * Steps the app-message manager by hand through its loop of polling, importing requests, fetching
 * and waiting, against a fake backend and a clock that moves only when a test adds seconds. A test
 * moves the clock, lets the loop settle, then compares the number of backend calls, polls and
 * inbox entries. The order matters: the loop must already be waiting before the clock is moved, or
 * the added seconds do not count towards that wait. The last test needs no loop: it reports
 * connection results to the message-service manager and counts which helpers are made, handed out
 * and destroyed.
 */
#include "SocialTestUtil.h"

#include "morvane/AppMessageManager.h"
#include "morvane/OstrelSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using SocialTest::Cat;

// Both readings come from the one field, so they cannot drift apart: 1000000 seconds reads as
// 1000000000 milliseconds. Time stands still between the tests' own additions.
class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return mSecs * 1000; }
    long long GetSecsSince1970() const override { return mSecs; }
    long long mSecs = 1000000;
};

class CConnected : public Morvane::IConnectionState
{
public:
    bool IsConnected() const override { return mConnected; }
    bool mConnected = true;
};

// A session whose polling service answers when the test says.
class CPollingSession : public Ostrel::CSession, public Social::IMessagePolling
{
public:
    // The session is its own polling service, so one object on the test's stack plays both parts.
    // The first test uses a plain session instead, to take the path without such a service.
    Social::IMessagePolling* GetMessagePolling() override { return this; }
    // Only counts the request. The answer stays out until the test calls Answer or Fail, which
    // lets it check the manager while a poll is pending.
    void PollForNewMessages() override { ++mPolls; }
    void AddMessagePollingListener(Social::IMessagePollingListener* listener) override { mListeners.push_back(listener); }
    void RemoveMessagePollingListener(Social::IMessagePollingListener* listener) override
    {
        std::erase(mListeners, listener);
    }
    void Answer(int count)
    {
        Social::SMessagePollingData data;
        data.mCount = count;
        // Walks a copy, because a listener may remove itself from mListeners inside the callback,
        // and that would invalidate the iterators of a loop over the member itself.
        for (auto* listener : std::vector<Social::IMessagePollingListener*>(mListeners))
            listener->OnPollForNewMessagesComplete(data);
    }
    void Fail()
    {
        for (auto* listener : std::vector<Social::IMessagePollingListener*>(mListeners))
            listener->OnPollForNewMessagesFailed("graph error");
    }
    int mPolls = 0;
    std::vector<Social::IMessagePollingListener*> mListeners;
};

class CInbox : public Morvane::IMessageManagerListener
{
public:
    void OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages) override
    {
        std::string line;
        for (int i = 0; i < messages.GetSize(); ++i)
            line += Cat(messages[i].mFromUserId, ">", messages[i].mToUserId, ":", messages[i].mType, "(",
                        messages[i].mData, ")@", messages[i].mTime, " ");
        // One entry for each call, not for each message. A fetch with one message gives
        // "2002>1001:giveLife()@77 " with its trailing space, and an empty fetch gives an empty
        // string, so the size of mReceived counts deliveries.
        mReceived.push_back(line);
    }
    std::vector<std::string> mReceived;
};

class MessageManagerTest : public SocialTest::CSocialTest
{
protected:
    MessageManagerTest()
    {
        // The handler reads mTriggerFails when a call arrives, not when it is registered, so a
        // test can switch the trigger to failing halfway through.
        mBackend.Handle("AppFacebookApi.triggerRequestsDownload", [this](const auto&, const auto&) {
            return mTriggerFails ? TestSupport::SRpcAnswer::Error(-32000, "no") : TestSupport::SRpcAnswer::Result("null");
        });
    }
    // The tests' sessions live in the test bodies, which end before the manager: it must not reach
    // a session that is gone when it leaves the polling service.
    void TearDown() override { mSessions.mSession = nullptr; }
    int Count(const char* method) const { return static_cast<int>(mBackend.Calls(method).size()); }
    // Steps the loop until the backend saw count calls of method.
    void StepUntil(const char* method, int count)
    {
        // Accepts more calls than asked for. A test that needs an exact number settles the loop
        // afterwards and compares Count itself.
        EXPECT_TRUE(PumpUntil([&] {
            mManager.Update();
            return Count(method) >= count;
        })) << method << " " << count;
    }
    // Steps the loop, without moving the clock, until every call the backend saw was answered and
    // the answers had time to reach the loop.
    void Settle()
    {
        PumpUntil([&] {
            mManager.Update();
            return mBackend.Delivered().size() + Faulted() >= mBackend.Calls().size();
        });
        // Forty turns of about 5 ms go on after the last answer, so that a follow-up call the loop
        // should not make has time to show up before a test checks that the count stayed the same.
        for (int i = 0; i < 40; ++i)
        {
            mManager.Update();
            Pump(5);
        }
    }
    // Steps the loop until it waits for its clock, so that a wait begins before the clock is moved.
    void WaitForTheClock()
    {
        // A wait that began after the clock was moved would be measured from the new time, and the
        // test would then need another full interval to end it.
        EXPECT_TRUE(PumpUntil([&] {
            mManager.Update();
            return mManager.IsWaiting();
        })) << "the loop never waited";
    }
    // The calls answered with an error.
    size_t Faulted() const
    {
        return (mFaulted ? mBackend.Calls("MessageApi.fetchAndDeleteMessages").size() : 0) +
               (mTriggerFails ? mBackend.Calls("AppFacebookApi.triggerRequestsDownload").size() : 0);
    }
    void Pump(int ms)
    {
        // The condition is never true, so the pump runs for the whole time given.
        PumpUntil([] { return false; }, ms);
    }

    CClock mClock;
    CConnected mConnection;
    SocialTest::CSessions mSessions;
    CInbox mInbox;
    bool mTriggerFails = false;
    bool mFaulted = false; // every fetch meets a fault
    // Declared last because it is built from the members above and must be destroyed before them.
    // The 60 is the interval in seconds that the tests step over.
    Morvane::CAppMessageManager mManager{mRpc, mInit, mSessions, mConnection, mClock, &mInbox, 60};
};

TEST_F(MessageManagerTest, WithoutPollingServiceTheInboxIsFetchedEveryInterval)
{
    Ostrel::CSession account;
    mSessions.mSession = &account;
    mMessages.messagesJson = "[{\"id\":1,\"toUserId\":1001,\"fromUserId\":2002,\"time\":77,\"type\":\"giveLife\","
                             "\"data\":\"\"}]";
    Settle();
    EXPECT_EQ(Count("MessageApi.fetchAndDeleteMessages"), 0) << "waits a full interval first";
    WaitForTheClock();
    // One second short of the interval: at 59 there must be no fetch, and the single second added
    // below completes the 60 and releases it.
    mClock.mSecs += 59;
    Settle();
    EXPECT_EQ(Count("MessageApi.fetchAndDeleteMessages"), 0);
    WaitForTheClock();
    mClock.mSecs += 1;
    StepUntil("MessageApi.fetchAndDeleteMessages", 1);
    Settle();
    ASSERT_EQ(mInbox.mReceived.size(), 1u);
    EXPECT_EQ(mInbox.mReceived[0], "2002>1001:giveLife()@77 ");

    // After the fetch: a wait, then the poll state (no service again: a wait), then the next fetch.
    mMessages.messagesJson = "[]";
    WaitForTheClock();
    mClock.mSecs += 60;
    Settle();
    EXPECT_EQ(Count("MessageApi.fetchAndDeleteMessages"), 1);
    WaitForTheClock();
    mClock.mSecs += 60;
    StepUntil("MessageApi.fetchAndDeleteMessages", 2);
    Settle();
    ASSERT_EQ(mInbox.mReceived.size(), 2u);
    EXPECT_EQ(mInbox.mReceived[1], "") << "an empty fetch still reaches the listener";
    EXPECT_EQ(Count("AppFacebookApi.triggerRequestsDownload"), 0);
}

TEST_F(MessageManagerTest, WaitingRequestsAreImportedThenFetchedFiveSecondsLater)
{
    CPollingSession session;
    mSessions.mSession = &session;
    // Disconnected before the first step of the loop, since a connected manager would poll at
    // once.
    mConnection.mConnected = false;
    Settle();
    EXPECT_EQ(session.mPolls, 0) << "polls only while connected";
    mConnection.mConnected = true;
    Settle();
    ASSERT_EQ(session.mPolls, 1) << "one poll while its answer is out";
    session.Answer(3);
    // The manager leaves the polling service as soon as it has its answer, so nothing in the
    // session points to it between polls.
    EXPECT_TRUE(session.mListeners.empty());
    StepUntil("AppFacebookApi.triggerRequestsDownload", 1);
    Settle();
    EXPECT_EQ(Count("AppFacebookApi.triggerRequestsDownload"), 1);
    // The five seconds count from the trigger's answer: it has reached the loop before the clock moves.
    WaitForTheClock();
    // Four of the five seconds: still no fetch. The fifth second, added after the loop is seen
    // waiting again, lets it go.
    mClock.mSecs += 4;
    Settle();
    EXPECT_EQ(Count("MessageApi.fetchAndDeleteMessages"), 0);
    WaitForTheClock();
    mClock.mSecs += 1;
    StepUntil("MessageApi.fetchAndDeleteMessages", 1);
    Settle();
    EXPECT_EQ(mInbox.mReceived.size(), 1u);
    WaitForTheClock();
    mClock.mSecs += 60;
    Settle();
    EXPECT_EQ(session.mPolls, 2) << "the loop starts again with a poll";
}

TEST_F(MessageManagerTest, FailuresNeverStopTheLoop)
{
    CPollingSession session;
    mSessions.mSession = &session;
    Settle();
    ASSERT_EQ(session.mPolls, 1);
    // After a failed poll the loop waits one interval and then triggers the import anyway, without
    // polling again: mPolls is 2 only after the fetch that follows and one more interval.
    session.Fail();
    Settle();
    EXPECT_EQ(Count("AppFacebookApi.triggerRequestsDownload"), 0);
    WaitForTheClock();
    mClock.mSecs += 60;
    // Set before the loop is stepped again, so that the first trigger already meets the error.
    mTriggerFails = true;
    StepUntil("AppFacebookApi.triggerRequestsDownload", 1);
    // A failed trigger goes straight to the fetch, without moving the clock.
    StepUntil("MessageApi.fetchAndDeleteMessages", 1);

    Settle();
    ASSERT_EQ(mInbox.mReceived.size(), 1u);

    // No waiting request: a wait, then a fetch; a failed fetch reaches no listener and the loop
    // polls again after the interval.
    WaitForTheClock();
    mClock.mSecs += 60;
    Settle();
    ASSERT_EQ(session.mPolls, 2);
    // Zero waiting requests skip the import, which is why the trigger count is still 1 at the end
    // of the test. The one trigger came from the failed poll.
    session.Answer(0);
    TestSupport::SFaultPlan failing;
    failing.errorRate = 1.0;
    mBackend.SetFaultPlan("MessageApi.fetchAndDeleteMessages", failing);
    mFaulted = true;
    Settle();
    // Still the one fetch from before: with nothing to import, the loop waits a full interval
    // before it fetches.
    EXPECT_EQ(Count("MessageApi.fetchAndDeleteMessages"), 1);
    WaitForTheClock();
    mClock.mSecs += 60;
    StepUntil("MessageApi.fetchAndDeleteMessages", 2);
    Settle();
    EXPECT_EQ(mInbox.mReceived.size(), 1u);
    WaitForTheClock();
    mClock.mSecs += 60;
    Settle();
    EXPECT_EQ(session.mPolls, 3);
    EXPECT_EQ(Count("AppFacebookApi.triggerRequestsDownload"), 1);
}

// ---- the message-service manager ----

class CConnections : public Morvane::IVelkConnectionManager
{
public:
    void AddConnectionListener(IVelkConnectionListener* listener) override { mListeners.push_back(listener); }
    void RemoveConnectionListener(IVelkConnectionListener* listener) override { std::erase(mListeners, listener); }
    void SetSocialNetworkConnectTracker(Morvane::ISocialNetworkConnectTracker*) override {}
    void RemoveSocialNetworkConnectTracker() override {}
    void Update() override {}
    void Connect(Morvane::SignInNetwork) override {}
    void Connect() override {}
    void DisconnectFromSocialNetwork() override {}
    void UnregisterFromSocialNetwork() override {}
    Morvane::SignInNetwork GetSignInNetwork() const override { return Morvane::SignInNetwork_Ostrel; }
    Social::ISession* GetSession() override { return nullptr; }
    bool IsConnected() const override { return false; }
    bool IsConnecting() const override { return false; }
    void HandleUrl(const char*) override {}
    void HandleGotFocus() override {}
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}
    void Done(int result)
    {
        IVelkConnectionListener::SVelkConnectionResult done;
        done.mResult = result;
        // The listeners share one result object, passed by reference. The list is copied first, so
        // that a listener can leave it during the callback.
        for (auto* listener : std::vector<IVelkConnectionListener*>(mListeners))
            listener->OnConnectDone(done);
    }
    std::vector<IVelkConnectionListener*> mListeners;
};

class CHelper : public Morvane::ISocialMessageHelper
{
public:
    // Counts in the factory's own field through a reference, so the factory must outlive every
    // helper it made.
    explicit CHelper(int& alive) : mAlive(alive) { ++mAlive; }
    ~CHelper() override { --mAlive; }
    bool CanSendMessageTo(Morvane::CUserId) override { return true; }
    bool SendMessageSelectUsers(const Morvane::SSocialMessage&) override { return true; }
    bool SendMessageToUser(Morvane::CUserId, const Morvane::SSocialMessage&) override { return true; }
    bool SendMessageToMultipleUsers(const CVector<Morvane::CUserId>&, const Morvane::SSocialMessage&) override
    {
        return true;
    }
    int& mAlive;
};

class CHelpers : public Morvane::ISocialMessageHelperFactory
{
public:
    Morvane::ISocialMessageHelper* Create(Morvane::SignInNetwork, Morvane::ICoreUserIdProvider&,
                                          Morvane::ISocialMessageHelperListener&) override
    {
        ++mMade;
        // The caller owns the new helper and has to delete it. mMade only grows, while mAlive
        // drops with each deletion, so comparing the two shows leaks.
        return new CHelper(mAlive);
    }
    int mMade = 0;
    int mAlive = 0;
};

class CService : public Morvane::IAppMessageConsumer,
                 public Morvane::ISocialMessageHelperListener,
                 public Morvane::ISocialMessageHelperLifecycleListener
{
public:
    bool CanConsumeAppMessage(const Morvane::CAppMessage&) override { return false; }
    void ConsumeAppMessage(const Morvane::CAppMessage&) override {}
    void OnMessageFlowStarted() override {}
    void OnMessageFlowCompleted(EResult, Social::EErrorCode) override {}
    // Null is recorded as well, since it tells the service that its helper is gone. Older pointers
    // in the list may belong to deleted helpers, so compare them with null but do not use them.
    void OnSocialMessageHelperRecreated(Morvane::ISocialMessageHelper* helper) override { mHelpers.push_back(helper); }
    std::vector<Morvane::ISocialMessageHelper*> mHelpers;
};

class CCoreUser : public Morvane::ICoreUserIdProvider
{
public:
    Morvane::CCoreUserId GetCoreUserId() const override { return 1001; }
};

TEST(MessageServiceManagerTest, HelpersAreMadeAnewAfterEveryConnection)
{
    CConnections connections;
    CHelpers helpers;
    CCoreUser user;
    CService first, second;
    {
        // The inner block ends the manager's life before the last two checks, which look at what
        // its destructor leaves behind.
        Morvane::CAppMessageServiceManager manager(helpers, connections, user);
        ASSERT_EQ(connections.mListeners.size(), 1u);
        // Each of these three calls leaves out one of the pointers, and none may add an entry. Of
        // the two complete calls that follow, the second is a duplicate and adds nothing.
        manager.AddAppMessageService(&first, nullptr, &first);
        manager.AddAppMessageService(nullptr, &first, &first);
        manager.AddAppMessageService(&first, &first, nullptr);
        EXPECT_EQ(manager.GetEntries().GetSize(), 0);
        manager.AddAppMessageService(&first, &first, &first);
        manager.AddAppMessageService(&first, &first, &first);
        ASSERT_EQ(manager.GetEntries().GetSize(), 1);
        EXPECT_EQ(manager.GetEntries()[0].mHelper, nullptr);

        connections.Done(0);
        manager.AddAppMessageService(&second, &second, &second);
        EXPECT_EQ(manager.GetEntries()[1].mHelper, nullptr) << "no helper until the next connection";
        // By now the service has heard twice: first null, then its new helper.
        ASSERT_EQ(first.mHelpers.size(), 2u);
        EXPECT_EQ(first.mHelpers[0], nullptr);
        EXPECT_NE(first.mHelpers[1], nullptr);

        connections.Done(0);
        // One helper from the first connection plus two from the second makes three. Two are
        // alive, because the first one was replaced.
        EXPECT_EQ(helpers.mMade, 3);
        EXPECT_EQ(helpers.mAlive, 2) << "the old helper is gone";
        EXPECT_NE(second.mHelpers.back(), nullptr);

        connections.Done(3);
        EXPECT_EQ(helpers.mAlive, 0);
        EXPECT_EQ(first.mHelpers.back(), nullptr);
        EXPECT_EQ(second.mHelpers.back(), nullptr);
        EXPECT_EQ(helpers.mMade, 3) << "a failed connection makes none";
        // Connects once more so that helpers exist when the manager is destroyed; otherwise the
        // zero checked below would prove nothing about its destructor.
        connections.Done(0);
    }
    EXPECT_EQ(helpers.mAlive, 0);
    EXPECT_TRUE(connections.mListeners.empty());
}
} // namespace
