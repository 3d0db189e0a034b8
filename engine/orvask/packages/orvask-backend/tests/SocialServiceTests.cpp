// The social service over the real persistence manager and configuration reader in a temporary
// folder, with a social user manager and a message helper that the tests script.

#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/XmlConfigProvider.h"
#include "EngineFixture.h"
#include "Framework/HeadlessApplication.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Backend/SocialService.h"
#include "Orvask/Backend/SorvikMediator.h"
#include "morvane/CSDPersistenceManager.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace EngineTest;
namespace Msg = Orvask::Backend::Messages;
using BrantisBackend::Model::ESocialMessageType;
using BrantisBackend::Model::SocialMessage;
using Morvane::CUserId;
using Orvask::Backend::SocialService;

// Core user id of the player. The matching app user id is 1500, since the tests keep app ids 1000
// above core ids, so a mix-up of the two kinds shows at once. The inbox file names are built from
// this value as well.
constexpr long long kPlayer = 500;

// A scripted user manager: tests change the friends map directly and then report a refresh through
// the listener proxy. Lookups hand out pointers into the map, so they stay valid until the entry
// is erased or the map is cleared.
class CUsers : public Morvane::IAppSocialUserManager
{
public:
    void AddListener(Morvane::ISocialUserManagerListener*) override {}
    void RemoveListener(Morvane::ISocialUserManagerListener*) override {}
    const Morvane::CAppSocialUser& GetCurrentUser() const override { return current; }
    // Counts the request and completes nothing. A refresh ends when the test calls the user proxy,
    // as RefreshSucceeds does.
    int Refresh(ERefreshType) override { return ++refreshes; }
    const Morvane::CAppSocialUser* GetFriendById(CUserId id) const override
    {
        const auto found = friends.find(id.GetId());
        return found == friends.end() ? nullptr : &found->second;
    }
    // Lookups by core id find nobody, even for a friend that was added. Friends are reachable by
    // app user id, by external id and through GetAllFriends.
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetUserById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendByExternalId(const char* id) const override
    {
        for (const auto& [key, user] : friends)
        {
            // The null check has to come first, because comparing a std::string with a null
            // pointer is undefined. A null id therefore matches no friend.
            if (id != nullptr && std::string(user.mExternalUserId.GetText()) == id)
                return &user;
        }
        return nullptr;
    }
    void GetAppFriends(CVector<CUserId>&) const override {}
    void GetNonAppFriends(CVector<CUserId>&) const override {}
    void GetAllFriends(CVector<CUserId>& out) const override
    {
        // Adds players and non-players alike, in rising app user id because the map is ordered.
        // The output vector is appended to, not cleared.
        for (const auto& [key, user] : friends)
            out.PushBack(user.mUserId);
    }
    int RequestUsers(const CVector<Morvane::CCoreUserId>&) override { return 0; }
    void Update() override {}
    void RequestUserPicture(CUserId, const Morvane::CPictureSize&) override {}
    void RequestUserPicture(CUserId) override {}

    // A friend with app user id id + 1000, core user id id and network id "fb<id>".
    void AddFriend(long long id, bool plays = true)
    {
        const std::string external = "fb" + std::to_string(id);
        const std::string name = "Friend " + std::to_string(id);
        // The map key must equal the app user id inside the value, since GetFriendById searches by
        // key while GetAllFriends reports the value's id. Adding the same id again replaces the
        // earlier friend.
        friends[id + 1000] = Morvane::CAppSocialUser(CUserId(id + 1000), id, external.c_str(), name.c_str(), "Fr",
                                                     "http://pictures/1.png", "SE", 0, plays,
                                                     Morvane::CAppSocialUser::EFriendType_Networked);
    }

    Morvane::CAppSocialUser current{CUserId(kPlayer + 1000), kPlayer, "fbme", "Me Myself", "Me", "http://me.png", "SE",
                                    0, true, Morvane::CAppSocialUser::EFriendType_None};
    std::map<long long, Morvane::CAppSocialUser> friends;
    int refreshes = 0;
};

// Takes each batch and keeps it; the test ends it through the listener.
class CHelper : public Morvane::ISocialMessageHelper
{
public:
    // Keeps references to the factory's vectors, so the records stay readable whatever happens to
    // the helper. In return the factory must outlive each helper it creates.
    explicit CHelper(std::vector<std::vector<long long>>& batches, std::vector<std::string>& titles)
        : mBatches(batches), mTitles(titles)
    {
    }
    bool CanSendMessageTo(CUserId) override { return true; }
    bool SendMessageSelectUsers(const Morvane::SSocialMessage&) override { return false; }
    bool SendMessageToUser(CUserId, const Morvane::SSocialMessage&) override { return false; }
    // Returning true accepts the batch but does not complete it. The flow stays open until the
    // test calls OnMessageFlowCompleted, which lets a test look at the state between two batches.
    bool SendMessageToMultipleUsers(const CVector<CUserId>& users, const Morvane::SSocialMessage& message) override
    {
        std::vector<long long> batch;
        // These are app user ids, so friend 120 is recorded as 1120.
        for (int i = 0; i < users.GetSize(); ++i)
            batch.push_back(users[i].GetId());
        mBatches.push_back(batch);
        // Joins title, text and type with bars so that one string comparison covers all three.
        mTitles.push_back(std::string(message.mTitle) + "|" + message.mMessage + "|" + message.mMessageType);
        return true;
    }

private:
    std::vector<std::vector<long long>>& mBatches;
    std::vector<std::string>& mTitles;
};

// Gives tests both ends of the helper: the batches that went out and the listener through which
// their results come back.
class CHelpers : public Morvane::ISocialMessageHelperFactory
{
public:
    Morvane::ISocialMessageHelper* Create(Morvane::SignInNetwork, Morvane::ICoreUserIdProvider&,
                                          Morvane::ISocialMessageHelperListener& l) override
    {
        listener = &l;
        return new CHelper(batches, titles);
    }
    // Null until the service has asked for a helper, so a test has to start a flow before it
    // reports a result here. A later Create replaces it.
    Morvane::ISocialMessageHelperListener* listener = nullptr;
    std::vector<std::vector<long long>> batches;
    std::vector<std::string> titles;
};

// One object fills both the coreUserIds and the signInSource fields of SInit.
class CIds : public Morvane::ICoreUserIdProvider, public Morvane::ISignInSourceProvider
{
public:
    Morvane::CCoreUserId GetCoreUserId() const override { return kPlayer; }
    // This 2 must agree with the 2 that WriteInbox passes to InboxFileName. If they differ, the
    // tests write one inbox file and the service reads another.
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(2); }
};

// Records the message ids of each call and gives a fixed answer. With true the messages leave the
// inbox, with false they stay in it.
class CHandler : public Orvask::Backend::ISocialService::ISocialMessageHandler
{
public:
    explicit CHandler(bool answer) : mAnswer(answer) {}
    bool Handle(const CVector<SocialMessage*>& messages, unsigned long) override
    {
        std::vector<long long> ids;
        for (int i = 0; i < messages.GetSize(); ++i)
            ids.push_back(messages[i]->mId);
        calls.push_back(ids);
        return mAnswer;
    }
    // One inner list per Handle call, so {{1}} means a single call with message 1, while {{1},
    // {2}} would mean two calls.
    std::vector<std::vector<long long>> calls;

private:
    bool mAnswer;
};

std::string Message(long long from, int type, const std::string& data = "d")
{
    // The keys are in the order and spacing that EncodeInbox produces, with no blanks. The data is
    // inserted without escaping, so it must not contain a quote or a backslash.
    return "{\"fromUserId\":" + std::to_string(from) +
           ",\"fromUserShortName\":\"\",\"fromUserFullName\":\"\",\"fromUserImageURL\":\"\",\"time\":7,\"msgType\":" +
           std::to_string(type) + ",\"msgCustomTypeId\":-1,\"msgData\":\"" + data + "\"}";
}

std::string Inbox(const std::vector<std::string>& messages)
{
    std::string text = "{\"version\":1,\"messages\":[";
    for (size_t i = 0; i < messages.size(); ++i)
    {
        // The comma goes before each element except the first, which avoids a trailing comma. An
        // empty list gives "messages":[].
        if (i > 0)
            text.append(",");
        text.append(messages[i]);
    }
    text.append("]}");
    return text;
}

class SocialServiceTest : public EngineFixture
{
protected:
    // Prepares everything the service depends on but not the service itself. Each test calls Make
    // once it has chosen the maximum.
    void SetUp() override
    {
        EngineFixture::SetUp();
        application = std::make_unique<HeadlessApplication>();
        appMessages = IMessageManager::Create(true);
        mediator = std::make_unique<Orvask::Backend::SorvikMediator>(appMessages);
        broadcast = std::make_unique<TestSupport::MessageRecorder>(appMessages);
        // The watches are set up before any service exists, so the counts the tests check include
        // its first message.
        broadcast->Watch<Msg::ActivityStateChanged>("activity");
        broadcast->Watch<Msg::SocialUsersUpdated>("users");
        broadcast->Watch<Msg::SocialMessagesUpdated>("messages");
        // Stands for the caller of InviteFriends, which is told about the flow through this
        // entity's own message manager.
        requester = IEntity::Create(0, IEntity());
        answers = std::make_unique<TestSupport::MessageRecorder>(requester.GetMessageManager());
        answers->Watch<Msg::LifeRequestFlowStarted>("started");
        answers->Watch<Msg::LifeRequestFlowFinished>("finished");
        // Lets the new entity be processed before a test uses its id.
        Deliver();
        persistence = std::make_unique<Morvane::CSDPersistenceManager>(folder.Path().c_str(), false);
    }
    void TearDown() override
    {
        // The service goes first because it was given raw pointers to the mediator, the
        // persistence manager and the proxies. The recorders follow, while the message managers
        // they were built on still exist.
        service.reset();
        answers.reset();
        broadcast.reset();
        if (requester.IsAlive())
            requester.Destroy();
        // Runs after Destroy so that pending work is handled while the mediator and the
        // application are still there.
        Deliver();
        mediator.reset();
        application.reset();
        EngineFixture::TearDown();
    }
    void Deliver()
    {
        // Handling one message can post another, so a single pass is not enough. The limit of 64
        // keeps a test from hanging if messages go on producing messages.
        for (int pass = 0; pass < 64; ++pass)
        {
            bool busy = appMessages.Update();
            // The call stands to the left of the || on purpose. Written as busy ||
            // ProcessNewEntities(), it would be skipped whenever busy was already true, and the
            // same holds for the next line.
            busy = entities->ProcessNewEntities() || busy;
            busy = entities->SendPendingMessages() || busy;
            // Even a quiet first pass is followed by a second one, so the loop makes at least two
            // passes.
            if (pass > 0 && !busy)
                break;
        }
        Frame();
    }

    // A service with the configured maximum of shown messages and the four types the game supports.
    void Make(int maximumShown = -1)
    {
        // The file has to be written before the provider is created from its path. Make(10) writes
        // <maximum-messages-shown>10</maximum-messages-shown>.
        const std::string config = folder.Write(
            "backend-context.xml", "<backend-context><social><maximum-messages-shown>" + std::to_string(maximumShown) +
                                       "</maximum-messages-shown></social></backend-context>");
        configuration = std::make_unique<BrantisBackend::XmlConfigProvider>(config.c_str(), nullptr);
        service = std::make_unique<SocialService>();
        SocialService::SInit init;
        // Init receives plain pointers to fixture members, all of which have to outlive the
        // service.
        init.mediator = mediator.get();
        init.config = configuration.get();
        init.socialUserManager = &users;
        init.helperFactory = &helpers;
        init.persistence = persistence.get();
        init.messageProxy = &messageProxy;
        init.socialUserProxy = &userProxy;
        init.connectionProxy = &connectionProxy;
        init.coreUserIds = &ids;
        init.signInSource = &ids;
        service->Init(init);
        // Types 1 to 4 are registered, which leaves 5 as the type the tests use for an unsupported
        // message.
        for (int type = 1; type <= 4; ++type)
            service->AddSupportedMessageType(static_cast<ESocialMessageType>(type));
    }
    // Files go through the persistence manager, which keeps them in its own encoding.
    void Store(const std::string& name, const std::string& text)
    {
        persistence->SaveText(name.c_str(), text.c_str(), static_cast<unsigned int>(text.size()), 0);
    }
    std::string Load(const std::string& name) const
    {
        CString text;
        // A failed load and a null text both become "", so a missing file and an empty one look
        // the same to the caller.
        return persistence->LoadText(name.c_str(), text, 0) && text.GetText() != nullptr ? text.GetText() : "";
    }
    // Changes the stored file and nothing in the service. The new text counts once
    // InitMessageInbox or a fetch reads it.
    void WriteInbox(const std::string& text) { Store(SocialService::InboxFileName(kPlayer, 2), text); }
    // Keeps the order in which GetMessages returns the messages, which the tests expect to be
    // newest first.
    std::vector<long long> Ids() const
    {
        CVector<SocialMessage*> all;
        service->GetMessages(all);
        std::vector<long long> out;
        for (int i = 0; i < all.GetSize(); ++i)
            out.push_back(all[i]->mId);
        return out;
    }
    // Goes through the proxy because CUsers ignores its listeners. The friends have to be in users
    // before this call, as the service takes its list over when the refresh completes.
    void RefreshSucceeds()
    {
        Morvane::ISocialUserManagerListener::SRefreshStatus status;
        status.mError = 0;
        userProxy.OnRefreshCompleted(status);
    }
    // Reports a successful Facebook connection. Tests that send invites call it after Make and
    // before InviteFriends.
    void Connect()
    {
        Morvane::IVelkConnectionManager::IVelkConnectionListener::SVelkConnectionResult result;
        result.mResult = 0;
        result.mSignInNetwork = Morvane::SignInNetwork_Facebook;
        connectionProxy.OnConnectDone(result);
    }
    // Lists the states in the order they were received. Call Deliver first, otherwise messages
    // still waiting in the queue are absent.
    std::vector<int> Activity() const
    {
        std::vector<int> states;
        for (const auto& m : broadcast->All<Msg::ActivityStateChanged>())
            states.push_back(m.state);
        return states;
    }

    // Declared first and therefore destroyed last, after the persistence manager that works in
    // this folder.
    TestSupport::CTempFolder folder{"social-service"};
    std::unique_ptr<HeadlessApplication> application;
    IMessageManager appMessages;
    std::unique_ptr<Orvask::Backend::SorvikMediator> mediator;
    std::unique_ptr<TestSupport::MessageRecorder> broadcast;
    IEntity requester;
    std::unique_ptr<TestSupport::MessageRecorder> answers;
    std::unique_ptr<Morvane::CSDPersistenceManager> persistence;
    std::unique_ptr<BrantisBackend::XmlConfigProvider> configuration;
    BrantisBackend::ListenerProxy::MessageManagerListenerProxy messageProxy;
    BrantisBackend::ListenerProxy::SocialUserManagerListenerProxy userProxy;
    BrantisBackend::ListenerProxy::VelkConnectionListenerProxy connectionProxy;
    CUsers users;
    CHelpers helpers;
    CIds ids;
    // Declared last, so even without TearDown it would be destroyed before the members it points
    // to.
    std::unique_ptr<SocialService> service;
};

TEST_F(SocialServiceTest, TheInboxIsWrittenWithItsEightKeysInOrderAndReadBackWithoutUnsupportedTypes)
{
    users.AddFriend(1);
    Make();
    // The second message's type 5 is not supported: ids 1 and 3 on a fresh service.
    WriteInbox(Inbox({Message(1, 1, "a"), Message(1, 5, "b"), Message(1, 2, "c")}));
    service->InitMessageInbox();
    ASSERT_NE(service->GetMessageById(1), nullptr);
    EXPECT_EQ(service->GetMessageById(2), nullptr);
    ASSERT_NE(service->GetMessageById(3), nullptr);
    EXPECT_EQ(std::string(service->GetMessageById(3)->mData.GetText()), "c");
    // The text holds the two supported messages and drops the one of type 5. The sender names are
    // still empty although friend 1 exists, because no refresh has completed them.
    EXPECT_EQ(service->EncodeInbox(),
              "{\"version\":1,\"messages\":[{\"fromUserId\":1,\"fromUserShortName\":\"\",\"fromUserFullName\":\"\","
              "\"fromUserImageURL\":\"\",\"time\":7,\"msgType\":1,\"msgCustomTypeId\":-1,\"msgData\":\"a\"},"
              "{\"fromUserId\":1,\"fromUserShortName\":\"\",\"fromUserFullName\":\"\",\"fromUserImageURL\":\"\","
              "\"time\":7,\"msgType\":2,\"msgCustomTypeId\":-1,\"msgData\":\"c\"}]}");
}

TEST_F(SocialServiceTest, ADamagedOrMalformedInboxFileLeavesTheInboxAsItWas)
{
    Make();
    // This message gets id 1 and is the one each bad file below must leave in place.
    WriteInbox(Inbox({Message(1, 1, "kept")}));
    service->InitMessageInbox();
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"version\":1,\"messages\":[{"},
        {"an array root", "[1,2]"},
        {"no version", "{\"messages\":[]}"},
        {"messages not a list", "{\"version\":1,\"messages\":{}}"},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        // All cases run against the same service, so damage done by one of them would also show in
        // those after it.
        WriteInbox(c.text);
        service->InitMessageInbox();
        EXPECT_NE(service->GetMessageById(1), nullptr) << c.what;
        EXPECT_EQ(service->GetMessageById(2), nullptr) << c.what;
    }
    // An element lacking one of the eight keys is skipped; the others are read.
    WriteInbox("{\"version\":1,\"messages\":[{\"fromUserId\":1,\"msgType\":1}," + Message(1, 2, "whole") + "]}");
    service->InitMessageInbox();
    // The incomplete element uses up id 2 and the whole one gets 3. That also shows that none of
    // the five bad files used up an id.
    EXPECT_EQ(service->GetMessageById(2), nullptr);
    ASSERT_NE(service->GetMessageById(3), nullptr);
    EXPECT_EQ(std::string(service->GetMessageById(3)->mData.GetText()), "whole");
}

TEST_F(SocialServiceTest, ShownMessagesCountOnlyKnownFriendsWithinTheConfiguredMaximum)
{
    for (long long id = 1; id <= 11; ++id)
        users.AddFriend(id);
    Make(10);
    // The connection and the refresh come first because messages count here only if their sender
    // is a known friend.
    Connect();
    RefreshSucceeds();
    // 15 entries; of the newest 10, four come from senders who are not friends (ids 901..904).
    std::vector<std::string> messages;
    for (int i = 0; i < 5; ++i)
        messages.push_back(Message(i + 1, 1));
    // The first four of these become ids 6 to 9 from strangers, and the other six become ids 10 to
    // 15 from friends 5 to 10.
    for (int i = 0; i < 10; ++i)
        messages.push_back(Message(i < 4 ? 901 + i : i + 1, 1));
    WriteInbox(Inbox(messages));
    service->InitMessageInbox();
    // The maximum is applied before strangers are dropped: the newest ten are ids 6 to 15, and
    // without 6 to 9 six remain.
    EXPECT_EQ(Ids(), (std::vector<long long>{15, 14, 13, 12, 11, 10}));
    // Five older messages from friends plus six newer ones make 11. With true the count is held at
    // the maximum of 10, which is more than the six that GetMessages returns.
    EXPECT_EQ(service->GetNumberOfMessages(false), 11);
    EXPECT_EQ(service->GetNumberOfMessages(true), 10);
}

TEST_F(SocialServiceTest, ConsumingRunsTheHandlerOfEachGroupAndKeepsWhatItRefuses)
{
    users.AddFriend(1);
    Make();
    WriteInbox(Inbox({Message(1, 1, "life"), Message(1, 2, "ask"), Message(1, 3, "help")}));
    service->InitMessageInbox();
    CHandler gives(true);
    CHandler asks(false);
    // Registered through the two-argument overload: the key is type - 100 (-99 for "giveLife").
    ASSERT_TRUE(service->RegisterSocialMessageHandler(&gives, BrantisBackend::Model::SocialMessageType_GiveLife));
    // An explicit custom type of -1 leads to the same key as the two-argument overload, so the
    // place is taken. The first handler stays registered, as its recorded call below shows.
    EXPECT_FALSE(service->RegisterSocialMessageHandler(&asks, static_cast<ESocialMessageType>(1), -1));
    ASSERT_TRUE(service->RegisterSocialMessageHandler(&asks, BrantisBackend::Model::SocialMessageType_RequestLife));
    CVector<long long> all;
    for (long long id : {1, 2, 3})
        all.PushBack(id);
    // The three messages have three different types, so each forms a group of its own and each
    // handler is called once.
    service->ConsumeMessages(all, 0);
    EXPECT_EQ(gives.calls, (std::vector<std::vector<long long>>{{1}}));
    EXPECT_EQ(asks.calls, (std::vector<std::vector<long long>>{{2}}));
    EXPECT_EQ(service->GetMessageById(1), nullptr); // handled
    EXPECT_NE(service->GetMessageById(2), nullptr); // refused: stays
    EXPECT_EQ(service->GetMessageById(3), nullptr); // no handler: deleted
    EXPECT_TRUE(service->UnregisterSocialMessageHandler(BrantisBackend::Model::SocialMessageType_RequestLife));
    // The handler is already gone, and removing it a second time reports false.
    EXPECT_FALSE(service->UnregisterSocialMessageHandler(BrantisBackend::Model::SocialMessageType_RequestLife));
}

TEST_F(SocialServiceTest, FetchedMessagesAreCompletedWithTheirSendersAndHeldMessagesKeepTheirIds)
{
    users.AddFriend(1);
    Make();
    Connect();
    RefreshSucceeds();
    CVector<Morvane::CAppMessage> fetched;
    fetched.PushBack(Morvane::CAppMessage{kPlayer, 1, 100, "giveLife", "one"});
    // An unknown type name is not held, yet it uses up id 2.
    fetched.PushBack(Morvane::CAppMessage{kPlayer, 1, 101, "unknownKind", "x"});
    messageProxy.OnMessagesReceived(fetched);
    ASSERT_NE(service->GetMessageById(1), nullptr);
    EXPECT_EQ(std::string(service->GetMessageById(1)->mSenderFullName.GetText()), "Friend 1");
    // The fetched message names its sender by core id 1. The app user id 1001 comes from the
    // friend found for it.
    EXPECT_EQ(service->GetMessageById(1)->mSenderAppUserId.GetId(), 1001);
    // The next fetch reads the file again: the held message keeps id 1 and the new one gets 3.
    CVector<Morvane::CAppMessage> next;
    next.PushBack(Morvane::CAppMessage{kPlayer, 1, 102, "requestLife", "two"});
    messageProxy.OnMessagesReceived(next);
    ASSERT_NE(service->GetMessageById(1), nullptr);
    EXPECT_EQ(std::string(service->GetMessageById(1)->mData.GetText()), "one");
    // Messages 1 and 3 are held, so reading the file again did not duplicate the first.
    EXPECT_EQ(service->GetNumberOfMessages(false), 2);
    Deliver();
    EXPECT_EQ(broadcast->All<Msg::SocialMessagesUpdated>().size(), 3u);
}

TEST_F(SocialServiceTest, AnEmptyFriendsListKeepsThePreviousFriendsAndAFailureKeepsTheCachedPlayer)
{
    users.AddFriend(1);
    users.AddFriend(2, false);
    Make();
    RefreshSucceeds();
    users.friends.clear();
    // This refresh succeeds with no friends at all, and the lists from the first refresh must
    // survive it.
    RefreshSucceeds();
    CVector<const BrantisBackend::Model::SocialUser*> playing;
    CVector<const BrantisBackend::Model::SocialUser*> others;
    service->GetFriends(playing);
    service->GetNonPlayingFriends(others);
    ASSERT_EQ(playing.GetSize(), 1);
    // This is the core id 1, not the app user id 1001 under which CUsers keeps the friend.
    EXPECT_EQ(playing[0]->mUserId, 1);
    EXPECT_EQ(others.GetSize(), 1);
    // The player's own id resolves to the very object that GetCurrentUser returns, not to a copy.
    EXPECT_EQ(service->GetFriendById(kPlayer), service->GetCurrentUser());
    Morvane::ISocialUserManagerListener::SRefreshStatus failed;
    failed.mError = 1;
    userProxy.OnRefreshCompleted(failed);
    Deliver();
    // Each refresh posts two states: 2 then 0 when it succeeds, 3 then 0 when it fails. Two
    // successes and one failure give six entries.
    EXPECT_EQ(Activity(), (std::vector<int>{2, 0, 2, 0, 3, 0}));
    // The failed refresh is announced as well, with its failed flag set.
    ASSERT_EQ(broadcast->All<Msg::SocialUsersUpdated>().size(), 3u);
    EXPECT_TRUE(broadcast->All<Msg::SocialUsersUpdated>().back().failed);
    EXPECT_NE(service->GetCurrentUser(), nullptr);
}

TEST_F(SocialServiceTest, AnInviteGoesOutInBatchesOfFiftyOneAfterTheOther)
{
    CVector<const char*> invited;
    std::vector<std::string> names;
    for (long long id = 1; id <= 120; ++id)
    {
        users.AddFriend(id, false);
        names.push_back("fb" + std::to_string(id));
    }
    // A second loop is needed because the pointers refer into names. Taken while names was still
    // growing, they could dangle once the vector moved its strings.
    for (const std::string& name : names)
        invited.PushBack(name.c_str());
    Make();
    Connect();
    service->InviteFriends("Join", "Play with me", "data", invited, requester.GetId());
    // The first batch goes out inside InviteFriends. Each of the others waits for the result of
    // the one before it.
    ASSERT_EQ(helpers.batches.size(), 1u);
    EXPECT_TRUE(service->IsRequestFlowActive());
    service->InviteFriends("Again", "ignored", "", invited, requester.GetId()); // a flow runs: ignored
    helpers.listener->OnMessageFlowCompleted(Morvane::ISocialMessageHelperListener::EResult_Sent, Social::EErrorCode_None);
    helpers.listener->OnMessageFlowCompleted(Morvane::ISocialMessageHelperListener::EResult_Sent, Social::EErrorCode_None);
    Deliver();
    // Two of the three batches are complete at this point, so the requester must not have been
    // told of an end yet.
    EXPECT_TRUE(answers->All<Msg::LifeRequestFlowFinished>().empty());
    helpers.listener->OnMessageFlowCompleted(Morvane::ISocialMessageHelperListener::EResult_Sent, Social::EErrorCode_None);
    Deliver();
    ASSERT_EQ(helpers.batches.size(), 3u);
    EXPECT_EQ(helpers.batches[0].size(), 50u);
    EXPECT_EQ(helpers.batches[1].size(), 50u);
    // 120 friends split into 50, 50 and 20.
    EXPECT_EQ(helpers.batches[2].size(), 20u);
    EXPECT_EQ(helpers.batches[2].back(), 1120);
    EXPECT_EQ(helpers.titles[0], "Join|Play with me|inviteFriend");
    ASSERT_EQ(answers->All<Msg::LifeRequestFlowFinished>().size(), 1u);
    EXPECT_FALSE(answers->Last<Msg::LifeRequestFlowFinished>().failed);
    // One start for two InviteFriends calls: the ignored call does not announce a flow to the
    // requester.
    EXPECT_EQ(answers->All<Msg::LifeRequestFlowStarted>().size(), 1u);
    EXPECT_FALSE(service->IsRequestFlowActive());
}

TEST_F(SocialServiceTest, AnInviteOfNoKnownFriendEndsAtOnceAndAFailedBatchEndsTheFlow)
{
    users.AddFriend(1, false);
    Make();
    Connect();
    CVector<const char*> strangers;
    strangers.PushBack("fb999");
    service->InviteFriends("Join", "Play", "", strangers, requester.GetId());
    Deliver();
    // Nothing reaches the helper, but the requester still gets a finish with failed set, so it is
    // not left waiting.
    EXPECT_TRUE(helpers.batches.empty());
    ASSERT_EQ(answers->All<Msg::LifeRequestFlowFinished>().size(), 1u);
    EXPECT_TRUE(answers->Last<Msg::LifeRequestFlowFinished>().failed);
    CVector<const char*> one;
    one.PushBack("fb1");
    service->InviteFriends("Join", "Play", "", one, requester.GetId());
    helpers.listener->OnMessageFlowCompleted(Morvane::ISocialMessageHelperListener::EResult_Cancelled,
                                             Social::EErrorCode_Cancelled);
    Deliver();
    // The recorder keeps earlier messages, so this count includes the finish of the first invite.
    ASSERT_EQ(answers->All<Msg::LifeRequestFlowFinished>().size(), 2u);
    EXPECT_TRUE(answers->Last<Msg::LifeRequestFlowFinished>().failed);
    // Each failed flow posts 3 and then 0, the same pair as a failed refresh.
    EXPECT_EQ(Activity(), (std::vector<int>{3, 0, 3, 0}));
}

TEST(SocialServiceText, InviteTextsAreCutAtACharacterBoundary)
{
    const std::string a49(49, 'a');
    const struct
    {
        std::string text;
        // Counted in bytes, not characters. With 48 letters and a two-byte character, a limit of
        // 49 falls inside that character, so it is dropped whole and 48 bytes remain. After 47
        // letters a three-byte character does not fit either, which leaves 47.
        int max;
        std::string expected;
    } cases[] = {
        {a49, 49, a49},                                     // 49 kept whole
        {a49 + "b", 49, a49},                               // 50 becomes 49
        {std::string(48, 'a') + "\xC3\xA9", 49, std::string(48, 'a')}, // the two-byte character would be cut
        {std::string(47, 'a') + "\xE2\x82\xAC" + "x", 49, std::string(47, 'a')},
        {std::string(129, 'm') + "n", 129, std::string(129, 'm')},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SocialService::CutAtCharacter(c.text.c_str(), c.max), c.expected) << c.text.size();
    }
}

TEST_F(SocialServiceTest, TheOlderInboxIsMigratedOnceAndEmptiedWithItsOwnText)
{
    users.AddFriend(1);
    Make();
    // The older name is built from the player id alone, while the current one also takes the
    // sign-in source.
    Store(SocialService::OldInboxFileName(kPlayer), Inbox({Message(1, 1, "old")}));
    connectionProxy.OnConnectionStateChange(Morvane::IVelkConnectionManager::IVelkConnectionListener::ConnectedSocialNetwork);
    // The older file is kept and overwritten with a fixed text. A later connection then finds
    // nothing in it to migrate.
    EXPECT_EQ(Load(SocialService::OldInboxFileName(kPlayer)), SocialService::kMigratedOldInboxText);
    EXPECT_NE(Load(SocialService::InboxFileName(kPlayer, 2)).find("\"msgData\":\"old\""), std::string::npos);
    connectionProxy.OnConnectionStateChange(Morvane::IVelkConnectionManager::IVelkConnectionListener::ConnectedSocialNetwork);
    EXPECT_EQ(service->GetNumberOfMessages(false), 0); // the sender is not completed until a refresh
    int held = 0;
    // Looks at ids 1 to 9 instead of one fixed id, so the check does not depend on which id the
    // migrated message received. GetMessageById also finds messages whose sender is unknown, which
    // GetNumberOfMessages leaves out.
    for (long long id = 1; id < 10; ++id)
        held += service->GetMessageById(id) != nullptr ? 1 : 0;
    EXPECT_EQ(held, 1); // a second migration adds no copy
}
} // namespace
