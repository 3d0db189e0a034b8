/*
 * Checks the proxies that stand between the lives, collaboration and connection services and the
 * message system. Each test puts a proxy over a recording service, which writes the calls it gets
 * as text, and calls the proxy's listener methods itself where the service would report. What the
 * proxy sends goes through the mediator into queues: states to the recorder on the shared message
 * manager, flow messages to the recorder on the requesting entity. The recorders are therefore
 * read after Deliver, while the service's list of calls and the proxy's own state can be checked
 * at once.
 */
#include "EngineFixture.h"
#include "Framework/HeadlessApplication.h"
#include "Orvask/Backend/CollaborationServiceProxy.h"
#include "Orvask/Backend/ConnectionServiceProxy.h"
#include "Orvask/Backend/LifeServiceProxy.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "morvane/COstrelAccountStorage.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace EngineTest;
namespace Msg = Orvask::Backend::Messages;
using BrantisBackend::Service::ICollaborationService;
using BrantisBackend::Service::ILifeService;
using Morvane::CUserId;

// The parts one after the other (appended: the release compiler warns about chained +).
std::string Join(std::initializer_list<std::string> parts)
{
    // Nothing is put between the parts, so the callers bring their own blanks and colons: "help ",
    // "3", ":", "21,22" and " t|m|d" give "help 3:21,22 t|m|d".
    std::string text;
    for (const std::string& part : parts)
        text.append(part);
    return text;
}

// The ids in list order with a comma between them: 21 and 22 give "21,22", one user gives the bare
// number, and an empty list gives an empty text.
std::string Ids(const CVector<CUserId>& users)
{
    std::string text;
    for (int i = 0; i < users.GetSize(); ++i)
    {
        if (i > 0)
            text.append(",");
        text.append(std::to_string(users[i].GetId()));
    }
    return text;
}

// Starts with a blank so that it can follow the ids directly: "T", "M", "D" give " T|M|D". The
// three pointers must not be null, since std::string cannot append a null pointer.
std::string Texts(const char* title, const char* message, const char* data)
{
    std::string text(" ");
    text.append(title).append("|").append(message).append("|").append(data);
    return text;
}

// A lives service that writes down the calls that reach it.
class RecordingLives : public ILifeService
{
public:
    void OverrideRegenerationIntervalSeconds(int) override {}
    void ScheduleOutOfLivesNotification() override {}
    void CancelNotifications() override {}
    void EnableNotifications() override {}
    void DisableNotifications() override {}
    void ToggleNotifications() override {}
    bool AreNotificationsEnabled() const override { return false; }
    void AddLives(int, const char*) override {}
    void RemoveLives(int) override {}
    // The limit and the current lives differ on purpose of the checks: a proxy that mixed up the
    // two getters would not return the expected 3.
    int GetMaxLives() const override { return 5; }
    int GetLives() const override { return 3; }
    long long GetTimeToNextRegeneration() const override { return 0; }
    // The single user and the list are written in the same form, so "give 5 a|b|c" does not tell
    // which overload was called.
    void SendGiveLife(CUserId user, const char* t, const char* m, const char* d) override
    {
        calls.push_back(Join({std::string("give "), std::to_string(user.GetId()), Texts(t, m, d)}));
    }
    void SendGiveLife(const CVector<CUserId>& users, const char* t, const char* m, const char* d) override
    {
        calls.push_back(Join({std::string("give "), Ids(users), Texts(t, m, d)}));
    }
    // "ask" in place of "give" keeps requests apart from gifts in the one list of calls.
    void SendRequestLifeToUser(CUserId user, const char* t, const char* m, const char* d) override
    {
        calls.push_back(Join({std::string("ask "), std::to_string(user.GetId()), Texts(t, m, d)}));
    }
    void SendRequestLifeToUser(const CVector<CUserId>& users, const char* t, const char* m, const char* d) override
    {
        calls.push_back(Join({std::string("ask "), Ids(users), Texts(t, m, d)}));
    }
    bool IsFlowInProgress() const override { return false; }
    // True for user 42 alone, so a proxy that passed on another id would answer false.
    bool HasUserBeenSentALifeRecently(long long id) const override { return id == 42; }
    // The listener is kept as a plain pointer and not owned. Whoever registers has to remove
    // itself before it dies, and the tests check that the proxies do.
    void AddListener(IListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(IListener* listener) override
    {
        // Takes out every entry of this listener; one that is not in the list changes nothing.
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }
    bool AreUnlimitedLivesActive() const override { return false; }
    long long GetUnlimitedLivesRemainingTime() const override { return 0; }
    void AddUnlimitedLivesTime(long) override {}

    std::vector<std::string> calls;
    std::vector<IListener*> listeners;
};

// A collaboration service that writes down the flow calls that reach it.
class RecordingCollaborations : public ICollaborationService
{
public:
    void ScheduleAutomaticUnlock(int) override {}
    int CheckAndConsumeAutomaticUnlockCondition() override { return -1; }
    void CancelNotifications() override {}
    void EnableNotifications() override {}
    void DisableNotifications() override {}
    void ToggleNotifications() override {}
    bool AreNotificationsEnabled() const override { return false; }
    const Tessun::CCollaborationContainer* GetCollaboration(int) const override { return nullptr; }
    // The result depends on the level, so a test can see that its argument came through: 35 gives
    // 3.
    int GetCollaborationIdForLevel(int level) const override { return level / 10; }
    void AddFriendToSlot(int, Morvane::CCoreUserId) override {}
    void PurchaseSlotsForLevel(int) override {}
    void PurchaseSlots(int) override {}
    void RequestCollaborationHelpToUsers(int id, CVector<CUserId> users, const char* t, const char* m,
                                         const char* d) override
    {
        // The collaboration's id stands before the colon and the users after it: id 3 with users
        // 21 and 22 begins "help 3:21,22".
        calls.push_back(Join({std::string("help "), std::to_string(id), std::string(":"), Ids(users), Texts(t, m, d)}));
    }
    void SendResponseCollaboration(int id, CUserId user, const char* t, const char* m, const char* d) override
    {
        // Like the list form below, a reply is written as "answer", the id, a colon and the user:
        // "answer 4:23 t2|m2|d2".
        calls.push_back(Join({std::string("answer "), std::to_string(id), std::string(":"), std::to_string(user.GetId()), Texts(t, m, d)}));
    }
    void SendResponseCollaboration(int id, const CVector<CUserId>& users, const char* t, const char* m,
                                   const char* d) override
    {
        calls.push_back(Join({std::string("answer "), std::to_string(id), std::string(":"), Ids(users), Texts(t, m, d)}));
    }
    int GetNumberOfUnfilledSlotsForCollaboration(int) const override { return 3; }
    BrantisBackend::Service::SCollaborationLock GetCollaborationLock(int, int) const override { return {}; }
    BrantisBackend::Service::SCollaborationLock GetCollaborationLockById(int) const override { return {}; }
    CVector<BrantisBackend::Service::SCollaborationLock> GetAllCollaborationLocks(int) const override { return {}; }
    // A fixed value that differs from the 3 of the unfilled slots, so the two getters cannot be
    // confused.
    int GetCurrentCollaborationLockId() const override { return 4; }
    long long GetSecondsUntilAutounlock() const override { return 0; }
    void AddListener(IListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(IListener* listener) override
    {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }

    std::vector<std::string> calls;
    std::vector<IListener*> listeners;
};

// A connection service that writes down the calls that reach it; never connected.
class RecordingConnection : public BrantisBackend::Service::IConnectionService,
                            public BrantisBackend::Manager::INetworkManager
{
public:
    void OnConnectionStateChanged(Tessun::EConnectionState) override {}
    void OnVersionCheckStarted() override {}
    void OnVersionCheckFinished(bool, bool) override {}
    void OnConnectionStateChange(EVelkConnectionState) override {}
    void OnConnectDone(SVelkConnectionResult&) override {}
    Tessun::EConnectionState GetConnectionState() override { return Tessun::Disconnected; }
    void Connect(bool fromGame, Morvane::SignInNetwork network) override
    {
        // The flag and the network are written as numbers: false with a network whose enum value
        // is 0 gives "connect 0 0".
        calls.push_back(Join({std::string("connect "), std::to_string(fromGame), std::string(" "), std::to_string(network)}));
    }
    void Disconnect() override { calls.push_back("disconnect"); }
    void InhibitReconnection(bool) override {}
    bool IsPreviouslySocialNetworkConnected() const override { return false; }
    // The object plays both roles and hands itself out as the network manager, so a test can check
    // by address that the proxy passes on this very object.
    BrantisBackend::Manager::INetworkManager& GetNetworkManager() override { return *this; }
    void AddListener(IListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(IListener* listener) override
    {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }
    bool IsUpdateAvailable() override { return false; }
    bool IsUpdateRequired() override { return false; }
    void Update() override {}
    bool InternetConnectionAvailable() const override { return false; }
    // Listeners of the network manager are not kept. The list below holds those of the connection
    // service only, and its size therefore counts the proxy alone.
    void AddListener(BrantisBackend::Manager::INetworkManagerListener*) override {}
    void RemoveListener(BrantisBackend::Manager::INetworkManagerListener*) override {}

    std::vector<std::string> calls;
    std::vector<IListener*> listeners;
};

// An account needs a listener for its changes when it is built; the connection test has no use for
// the reports, so they end here.
class IgnoredChanges : public Morvane::IOstrelAccountModifiedListener
{
public:
    void OnOstrelAccountModified(bool, const Morvane::IOstrelAccount&) override {}
};

// Wraps plain numbers into the service's id type, in the given order, so that a test can write
// Users({11, 12}).
CVector<CUserId> Users(std::initializer_list<long long> ids)
{
    CVector<CUserId> users;
    for (long long id : ids)
    {
        users.PushBack(CUserId(id));
    }
    return users;
}

// The bridge over the application's message manager and the entity registry, a requesting entity,
// and recorders of what is broadcast and of what reaches the requester.
class ServiceProxyTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        application = std::make_unique<HeadlessApplication>();
        // The mediator and the broadcast recorder share this manager, which is separate from the
        // application's own. Deliver has to update it explicitly.
        appMessages = IMessageManager::Create(true);
        mediator = std::make_unique<Orvask::Backend::SorvikMediator>(appMessages);
        broadcast = std::make_unique<TestSupport::MessageRecorder>(appMessages);
        // The names given here are what the recorder's Order returns, so the expected lists in the
        // tests use these words.
        broadcast->Watch<Msg::ActivityStateChanged>("activity");
        broadcast->Watch<Msg::LifeStateChanged>("lives");
        broadcast->Watch<Msg::CollaborationUnlocked>("unlocked");
        broadcast->Watch<Msg::ProgressionUpdated>("progression");
        broadcast->Watch<Msg::AccountChanged>("account");
        broadcast->Watch<Msg::ConnectionStateChanged>("connection");
        broadcast->Watch<Msg::ClientVersionCheck>("version");
        requester = IEntity::Create(0, IEntity());
        answers = std::make_unique<TestSupport::MessageRecorder>(requester.GetMessageManager());
        answers->Watch<Msg::LifeRequestFlowStarted>("life started");
        answers->Watch<Msg::LifeRequestFlowFinished>("life finished");
        answers->Watch<Msg::CollaborationRequestFlowStarted>("help started");
        answers->Watch<Msg::CollaborationRequestFlowFinished>("help finished");
        // A created entity waits until ProcessNewEntities has run. This pass lists the requester
        // before a test sends anything to its id.
        Deliver();
    }
    void TearDown() override
    {
        // The recorders go while the managers they are attached to still exist.
        answers.reset();
        broadcast.reset();
        // One test destroys the requester itself, so it is destroyed here only if it is still
        // alive.
        if (requester.IsAlive())
        {
            requester.Destroy();
        }
        // Carries out the destruction and empties the queues before the mediator and the
        // application go.
        Deliver();
        mediator.reset();
        application.reset();
        EngineFixture::TearDown();
    }

    // The message passes of the next frame.
    void Deliver()
    {
        // A handler may send again while its message is delivered, so the passes repeat until one
        // finds nothing to do. The limit of 64 ends the loop even if handlers keep answering each
        // other.
        for (int pass = 0; pass < 64; ++pass)
        {
            bool busy = appMessages.Update();
            // The call stands before "|| busy" so that it runs in each pass; the other way round,
            // a busy message manager would skip the entities.
            busy = entities->ProcessNewEntities() || busy;
            busy = entities->SendPendingMessages() || busy;
            // The first pass never ends the loop, so at least two are made even when the first
            // finds nothing to do.
            if (pass > 0 && !busy)
            {
                break;
            }
        }
        Frame();
    }

    // The states in the order they were broadcast. The record is not emptied, so a second look
    // returns the earlier states again unless the test clears it.
    std::vector<int> Activity() const
    {
        std::vector<int> states;
        for (const auto& message : broadcast->All<Msg::ActivityStateChanged>())
        {
            states.push_back(message.state);
        }
        return states;
    }

    std::unique_ptr<HeadlessApplication> application;
    IMessageManager appMessages;
    std::unique_ptr<Orvask::Backend::SorvikMediator> mediator;
    std::unique_ptr<TestSupport::MessageRecorder> broadcast;
    IEntity requester;
    std::unique_ptr<TestSupport::MessageRecorder> answers;
};

TEST_F(ServiceProxyTest, TheLifeProxyListensWhileItLivesAndForwardsWithItsOwnSenderId)
{
    RecordingLives service;
    unsigned long sender = 0;
    {
        // The inner block ends the proxy's life while the service lives on, so that the removal of
        // the listener can be seen afterwards.
        Orvask::Backend::LifeServiceProxy proxy(*mediator, service);
        // Kept outside the block because the sender is compared after the proxy is gone.
        sender = proxy.GetSenderId();
        ASSERT_EQ(service.listeners, (std::vector<ILifeService::IListener*>{&proxy}));
        EXPECT_EQ(proxy.GetLives(), 3);
        EXPECT_TRUE(proxy.HasUserBeenSentALifeRecently(42));
        // Sent before the proxy dies and delivered after it: the queued message has to carry its
        // values and its sender by itself.
        proxy.OnLifeStateChanged(2, 5, 1200);
    }
    EXPECT_TRUE(service.listeners.empty());
    Deliver();
    ASSERT_EQ(broadcast->Count<Msg::LifeStateChanged>(), 1);
    EXPECT_EQ(broadcast->Last<Msg::LifeStateChanged>().lives, 2);
    EXPECT_EQ(broadcast->Last<Msg::LifeStateChanged>().maxLives, 5);
    EXPECT_EQ(broadcast->Last<Msg::LifeStateChanged>().secondsToNextLife, 1200);
    EXPECT_NE(sender, 0u);
    EXPECT_EQ(broadcast->Senders<Msg::LifeStateChanged>(), (std::vector<unsigned long>{sender}));
}

TEST_F(ServiceProxyTest, ALifeFlowAnswersItsRequesterAndDropsCallsUntilItEnds)
{
    struct Case
    {
        ILifeService::IListener::EFlowResult result;
        int activity;
        bool failed;
    };
    // Both outcomes run through the same steps. A failure broadcasts 3 between 1 and 0 and marks
    // the answer failed; a success broadcasts 2 and leaves the mark off.
    for (const Case& c : {Case{ILifeService::IListener::EFlowResult_Failure, 3, true},
                          Case{ILifeService::IListener::EFlowResult_Success, 2, false}})
    {
        SCOPED_TRACE(c.activity);
        // The recorders belong to the fixture and outlast a round, while the service and the proxy
        // are new in each, so the records are emptied here.
        broadcast->Clear();
        answers->Clear();
        // Declared before the proxy and so destroyed after it, because the proxy still removes
        // itself from the service's listeners when it goes.
        RecordingLives service;
        Orvask::Backend::LifeServiceProxy proxy(*mediator, service);
        proxy.SendGiveLife(Users({11, 12}), "T", "M", "D", requester.GetId());
        // The proxy is busy from the call on, not only once the service reports the start.
        EXPECT_TRUE(proxy.IsFlowInProgress());
        proxy.SendRequestLifeToUser(CUserId(13), "T2", "M2", "D2", 99); // dropped: a flow runs
        EXPECT_EQ(service.calls, (std::vector<std::string>{"give 11,12 T|M|D"}));

        proxy.OnFlowStarted();
        proxy.OnFlowFinished(c.result);
        // The proxy is free as soon as the end is reported, before any message has been delivered.
        EXPECT_FALSE(proxy.IsFlowInProgress());
        Deliver();
        EXPECT_EQ(Activity(), (std::vector<int>{1, c.activity, 0}));
        // The dropped request of sender 99 leaves no trace here either: one start and one end are
        // all the requester gets.
        EXPECT_EQ(answers->Order(), (std::vector<std::string>{"life started", "life finished"}));
        EXPECT_EQ(answers->Last<Msg::LifeRequestFlowFinished>().failed, c.failed);
        EXPECT_EQ(answers->Senders<Msg::LifeRequestFlowFinished>(),
                  (std::vector<unsigned long>{proxy.GetSenderId()}));

        // Free again: the next call is forwarded.
        proxy.SendRequestLifeToUser(CUserId(13), "T2", "M2", "D2", requester.GetId());
        EXPECT_EQ(service.calls.back(), "ask 13 T2|M2|D2");
    }
}

TEST_F(ServiceProxyTest, ALifeCallWithoutRequesterLeavesTheProxyFree)
{
    RecordingLives service;
    Orvask::Backend::LifeServiceProxy proxy(*mediator, service);
    // Requester 0 means that nobody waits for an answer. The call reaches the service, but no flow
    // is noted, so the next call is not dropped.
    proxy.SendGiveLife(CUserId(5), "a", "b", "c", 0);
    EXPECT_FALSE(proxy.IsFlowInProgress());
    // With a requester id other than 0 the proxy becomes busy at once, although the service has
    // not reported anything.
    proxy.SendRequestLifeToUser(Users({6, 7}), "d", "e", "f", 7);
    EXPECT_TRUE(proxy.IsFlowInProgress());
    EXPECT_EQ(service.calls, (std::vector<std::string>{"give 5 a|b|c", "ask 6,7 d|e|f"}));
}

TEST_F(ServiceProxyTest, ARequesterGoneBeforeTheAnswerGetsNothingWhileTheActivityIsStillBroadcast)
{
    RecordingLives lives;
    RecordingCollaborations collaborations;
    Orvask::Backend::LifeServiceProxy lifeProxy(*mediator, lives);
    Orvask::Backend::CollaborationServiceProxy helpProxy(*mediator, collaborations);
    lifeProxy.SendGiveLife(Users({1}), "", "", "", requester.GetId());
    helpProxy.RequestCollaborationHelpToUsers(3, Users({1}), "", "", "", requester.GetId());
    // Both flows are already running when their requester goes. The Deliver that follows completes
    // the removal, so the reports below meet an entity that is really gone.
    requester.Destroy();
    Deliver();

    lifeProxy.OnFlowStarted();
    lifeProxy.OnFlowFinished(ILifeService::IListener::EFlowResult_Success);
    helpProxy.OnCollaborationRequestFlowStarted();
    helpProxy.OnCollaborationRequestFlowFinished(true);
    Deliver();
    // The three states are those of the life flow, the same as in a successful one with a living
    // requester. The collaboration flow adds none of its own.
    EXPECT_EQ(Activity(), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(answers->Order().empty());
    // The end of a flow frees the proxy even when nobody can be answered; otherwise it would drop
    // all later calls.
    EXPECT_FALSE(lifeProxy.IsFlowInProgress());
    EXPECT_FALSE(helpProxy.IsFlowInProgress());
}

TEST_F(ServiceProxyTest, UnlockTypesBecomeTheGamesUnlockKinds)
{
    RecordingCollaborations service;
    Orvask::Backend::CollaborationServiceProxy proxy(*mediator, service);
    using IListener = ICollaborationService::IListener;
    // The kinds are translated, not cast: friend becomes 2, purchased 1 and automatic 0. The
    // collaboration's id passes unchanged, which gives the pairs {2, 10}, {1, 11} and {0, 12}.
    proxy.OnCollaborationUnlocked(IListener::EUnlockType_Friend, 10);
    proxy.OnCollaborationUnlocked(IListener::EUnlockType_Purchased, 11);
    proxy.OnCollaborationUnlocked(IListener::EUnlockType_Automatic, 12);
    proxy.OnCollaborationUnlocked(static_cast<IListener::EUnlockType>(3), 13); // unknown: nothing
    // 0 to 3 are passed on with their own numbers; 4 and -1 lie outside and are not broadcast.
    for (int state : {0, 1, 2, 3, 4, -1})
    {
        proxy.OnActivityStateChanged(static_cast<IListener::EActivtityState>(state));
    }
    Deliver();
    std::vector<std::pair<int, int>> unlocked;
    for (const auto& message : broadcast->All<Msg::CollaborationUnlocked>())
    {
        unlocked.emplace_back(message.unlockKind, message.collaborationId);
    }
    EXPECT_EQ(unlocked, (std::vector<std::pair<int, int>>{{2, 10}, {1, 11}, {0, 12}}));
    EXPECT_EQ(Activity(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(broadcast->Senders<Msg::CollaborationUnlocked>().front(), proxy.GetSenderId());
}

TEST_F(ServiceProxyTest, ACollaborationFlowRunsAloneAndIsAcceptedAgainOnceItFinished)
{
    RecordingCollaborations service;
    {
        Orvask::Backend::CollaborationServiceProxy proxy(*mediator, service);
        ASSERT_EQ(service.listeners.size(), 1u);
        // The service reports to its listeners whoever started the flow, so a proxy without a flow
        // of its own has to ignore the report. The single pair of answers checked further down
        // shows that it does.
        proxy.OnCollaborationRequestFlowStarted(); // no flow of this proxy: nothing
        proxy.OnCollaborationRequestFlowFinished(false);

        proxy.RequestCollaborationHelpToUsers(3, Users({21, 22}), "t", "m", "d", requester.GetId());
        EXPECT_TRUE(proxy.IsFlowInProgress());
        // Both forms of the reply are tried while the request runs, and neither reaches the
        // service.
        proxy.SendResponseCollaboration(3, CUserId(23), "t", "m", "d", requester.GetId());
        proxy.SendResponseCollaboration(3, Users({24}), "t", "m", "d", requester.GetId());
        proxy.OnCollaborationRequestFlowStarted();
        proxy.OnCollaborationRequestFlowFinished(true);
        Deliver();
        EXPECT_EQ(answers->Order(), (std::vector<std::string>{"help started", "help finished"}));
        // The report says whether the flow succeeded, the message whether it failed, so true
        // arrives as false.
        EXPECT_FALSE(answers->Last<Msg::CollaborationRequestFlowFinished>().failed);

        proxy.SendResponseCollaboration(4, CUserId(23), "t2", "m2", "d2", requester.GetId());
        // The end is reported without a start before it. The flow is open since the call, so the
        // requester still gets its answer, this time marked failed.
        proxy.OnCollaborationRequestFlowFinished(false);
        Deliver();
        EXPECT_TRUE(answers->Last<Msg::CollaborationRequestFlowFinished>().failed);
        // Four calls were made and two arrived: the first request, and the reply sent after that
        // flow had finished.
        EXPECT_EQ(service.calls, (std::vector<std::string>{"help 3:21,22 t|m|d", "answer 4:23 t2|m2|d2"}));
        EXPECT_EQ(proxy.GetCollaborationIdForLevel(35), 3);
        EXPECT_EQ(proxy.GetCurrentCollaborationLockId(), 4);
    }
    EXPECT_TRUE(service.listeners.empty());
}
TEST_F(ServiceProxyTest, TheConnectionProxyBroadcastsTheServicesReports)
{
    RecordingConnection service;
    Orvask::Backend::ConnectionServiceProxy proxy(*mediator, service);
    ASSERT_EQ(service.listeners.size(), 1u);
    EXPECT_EQ(proxy.GetConnectionService(), &service);
    // The cast is needed for a fair comparison: the service has two base classes, and its network
    // manager part has an address of its own.
    EXPECT_EQ(&proxy.GetNetworkManager(), static_cast<BrantisBackend::Manager::INetworkManager*>(&service));

    // Besides reaching the service, this broadcasts a progression update with event 1, the first
    // message in the expected order. Connect below is only forwarded and adds no message.
    proxy.Disconnect(); // never connected: still broadcast
    proxy.Connect(false, Morvane::SignInNetwork_Facebook);
    IgnoredChanges changes;
    Morvane::COstrelAccount account(changes, "new", "n@example.org", "pw", 77, "");
    Morvane::COstrelAccount previous(changes, "old", "o@example.org", "pw", 66, "");
    // Without a previous account the message carries 0 as the other account; with one it carries
    // that account's id, here 66. The current account is 77 both times.
    proxy.OnAccountChanged(account, nullptr);
    proxy.OnAccountChanged(account, &previous);
    proxy.OnConnectionStateChanged(Tessun::EConnectionState(3));
    // The start of the check sends nothing. Only its end is broadcast, with the first flag as the
    // news of a newer version.
    proxy.OnVersionCheckStarted();
    proxy.OnVersionCheckFinished(true, false);
    // 4 is dropped while the values around it pass, so three reports leave the two states 1 and 2.
    for (int state : {1, 4, 2})
    {
        proxy.OnActivityStateChanged(static_cast<BrantisBackend::Service::IConnectionService::EActivtityState>(state));
    }
    Deliver();
    EXPECT_EQ(service.calls, (std::vector<std::string>{"disconnect", "connect 0 0"}));
    // The order is that of the calls above, which shows that the proxy sends each message at once
    // and does not gather them by kind.
    EXPECT_EQ(broadcast->Order(), (std::vector<std::string>{"progression", "account", "account", "connection",
                                                            "version", "activity", "activity"}));
    EXPECT_EQ(broadcast->Last<Msg::ProgressionUpdated>().event, 1);
    const auto& accounts = broadcast->All<Msg::AccountChanged>();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].otherAccount, 0);
    EXPECT_EQ(accounts[0].currentAccount, 77);
    EXPECT_EQ(accounts[1].otherAccount, 66);
    EXPECT_EQ(broadcast->Last<Msg::ConnectionStateChanged>().state, Tessun::EConnectionState(3));
    EXPECT_TRUE(broadcast->Last<Msg::ClientVersionCheck>().newVersionAvailable);
    EXPECT_EQ(Activity(), (std::vector<int>{1, 2}));
    // Whatever the kind of message, it must carry the proxy's own id, by which receivers can tell
    // the source.
    for (unsigned long sender : broadcast->senders)
    {
        EXPECT_EQ(sender, proxy.GetSenderId());
    }
}
} // namespace
