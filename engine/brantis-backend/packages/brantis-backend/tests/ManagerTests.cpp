/*
 * Checks the social manager and the network manager by driving them from outside and comparing
 * what they report. The social tests feed connection states and account answers to a manager built
 * on a config file, a temporary folder and a changeable user id, then read its switches and the
 * stored text. The network test sets reachability flags, moves a hand-driven clock and compares
 * two recorders, one fed by the message manager and one registered on the manager itself. In both,
 * objects that hold raw pointers to shorter-lived ones must be detached before those go away.
 */
#include "BackendTestUtil.h"
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Manager/NetworkManager.h"
#include "BrantisBackend/Manager/SocialManager.h"
#include "BrantisBackend/XmlConfigProvider.h"
#include "Framework/Messages/SystemMessages.h"
#include "core/CReachability.h"
#include "morvane/CSDPersistenceManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace BrantisBackend::Manager;
using State = Morvane::IVelkConnectionManager::IVelkConnectionListener;

// Counts the basics questions and answers them, when told, through its one listener; every other
// request is a no-op, and the social manager never asks for the active account.
class CAccounts : public Morvane::IOstrelAccountManager
{
public:
    // There is one slot: a second registration replaces the first, and removal clears it whatever
    // pointer is passed.
    void AddListener(Morvane::IOstrelAccountManagerListener* l) override { listener = l; }
    void RemoveListener(Morvane::IOstrelAccountManagerListener*) override { listener = nullptr; }
    void AddAccountChangeListener(Morvane::IOstrelAccountChangeListener*) override {}
    void RemoveAccountChangeListener(Morvane::IOstrelAccountChangeListener*) override {}
    void AddAccountDetailsUpdatedListener(Morvane::IOstrelAccountDetailsUpdatedListener*) override {}
    void RemoveAccountDetailsUpdatedListener(Morvane::IOstrelAccountDetailsUpdatedListener*) override {}
    const Morvane::IOstrelAccount* AddOstrelAccount(const char*, const char*, const char*,
                                                    Morvane::CCoreUserId, const char*) override
    {
        return nullptr;
    }
    const Morvane::IOstrelAccount* GetOstrelAccountForEmail(const char*) const override { return nullptr; }
    const Morvane::IOstrelAccount* GetOstrelAccountForCoreUserId(Morvane::CCoreUserId) const override
    {
        return nullptr;
    }
    // The result is a reference, so there is no null to return; an unexpected call ends the test
    // run at once.
    const Morvane::IOstrelAccount& GetActiveOstrelAccount() const override { std::abort(); }
    bool SetActiveOstrelAccount(const Morvane::IOstrelAccount&, Morvane::EOstrelAccountChangeAction) override
    {
        return false;
    }
    void MergeOstrelAccounts(const char*, const char*, const char*, const char*,
                             Morvane::SignInSource) override
    {
    }
    void ValidateEmailAndPassword(const char*, const char*) override {}
    void CheckAccountStatus(const char*, const char*) override {}
    void RequestSelectableAvatars() override {}
    void RequestSendRetreivePasswordEmail(const char*) override {}
    void SetNewUserDetails(const Morvane::IOstrelAccount&, Morvane::CCoreUserId, const char*,
                           const char*) override
    {
    }
    void SetEmailAndPassword(const Morvane::IOstrelAccount&, const char*, const char*) override {}
    void SetCoreUserId(const Morvane::IOstrelAccount&, Morvane::CCoreUserId) override {}
    void UpdateUserName(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdateUserEmail(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdateSelectableAvatarUrl(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdatePassword(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdateEmailAndPassword(const Morvane::IOstrelAccount&, const char*, const char*) override {}
    void ConsolidateTemporalCredentials(const Morvane::IOstrelAccount&, bool) override {}
    // Gives no reply by itself, so a test can look at the manager between the question and the
    // answer.
    void IsOstrelBasicsEnabled() override { ++questions; }

    // Dereferences the slot unchecked, so a listener must have been added first; SetUp does that.
    void Answer(bool enabled) const { listener->OnIsOstrelBasicsEnabledSuccess(enabled); }
    int questions = 0;
    Morvane::IOstrelAccountManagerListener* listener = nullptr;
};

class SocialManagerTest : public ::testing::Test
{
protected:
    // Each call overwrites the same file. The stream is a temporary, destroyed at the end of its
    // statement, so the text is flushed and closed before the provider is given the path.
    BrantisBackend::XmlConfigProvider Config(bool activate)
    {
        const std::string path = mFolder.Path() + "backend-context.xml";
        std::ofstream(path) << "<backend-context><social><ostrel-activate-default>"
                            << (activate ? "true" : "false")
                            << "</ostrel-activate-default></social></backend-context>";
        return BrantisBackend::XmlConfigProvider(path.c_str(), nullptr);
    }

    // Declared before the persistence manager, whose initializer takes this folder's path; members
    // are built in declaration order.
    TestSupport::CTempFolder mFolder{"social"};
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), false};
    BackendTest::CUser mUser;
    CAccounts mAccounts;
    BrantisBackend::ListenerProxy::OstrelAccountManagerListenerProxy mResults;
    // The proxy takes the single listener slot, so a manager hears Answer only after it has been
    // added to the proxy.
    void SetUp() override { mAccounts.AddListener(&mResults); }
};

TEST_F(SocialManagerTest, FriendsAreFetchedByConnectionStateAndSetting)
{
    // Runs the same steps with the setting off and on, so a difference in the results comes from
    // the setting.
    for (bool activate : {false, true})
    {
        SCOPED_TRACE(activate);
        const BrantisBackend::XmlConfigProvider config = Config(activate);
        // A separate account per pass, so state stored for account 10 in the first pass cannot
        // decide the second.
        mUser.mId = activate ? 11 : 10;
        SocialManager manager(config, mUser, mPersistence, mAccounts);
        mResults.AddListener(&manager);
        EXPECT_TRUE(manager.IsGetFriendsEnabled()); // disconnected
        EXPECT_TRUE(manager.IsIncludeSelfInFriendsEnabled());
        EXPECT_EQ(manager.GetPreferredImageSizes().GetSize(), 0);
        // The counter lives in the fixture and runs on across passes: it starts at 0 in the first
        // and at 2 in the second, hence the relative checks.
        const int asked = mAccounts.questions;
        manager.OnConnectionStateChange(State::ConnectedOstrel);
        EXPECT_EQ(mAccounts.questions, asked + 1);
        EXPECT_FALSE(manager.IsGetFriendsEnabled());
        // The answer arrives through the account manager's fan-out proxy.
        mAccounts.Answer(true);
        // The backend said yes in both passes, yet with the setting off the feature stays off:
        // both have to agree.
        EXPECT_EQ(manager.IsOstrelEnabled(), activate);
        EXPECT_EQ(manager.IsGetFriendsEnabled(), activate);
        // On a social network connection friends are fetched even in the pass where the setting is
        // off.
        manager.OnConnectionStateChange(State::ConnectedSocialNetwork);
        EXPECT_EQ(mAccounts.questions, asked + 2);
        EXPECT_TRUE(manager.IsGetFriendsEnabled());
        manager.OnConnectionStateChange(State::ConnectingOstrel); // not a connected state: nothing asked
        EXPECT_EQ(mAccounts.questions, asked + 2);
        // The proxy outlives this pass's manager, so the pointer must be taken out before the
        // manager is destroyed.
        mResults.RemoveListener(&manager);
    }
}

// Answers are handed to the manager directly here, so it is not added to the proxy and needs no
// removal.
TEST_F(SocialManagerTest, EachAccountKeepsItsOwnFile)
{
    const BrantisBackend::XmlConfigProvider config = Config(true);
    mUser.mId = 1;
    {
        SocialManager manager(config, mUser, mPersistence, mAccounts);
        manager.OnConnectionStateChange(State::ConnectedOstrel);
        manager.OnIsOstrelBasicsEnabledSuccess(true);
        EXPECT_TRUE(manager.IsOstrelEnabled());
        // Another account connects: its own (absent) file counts, and the backend is asked again.
        mUser.mId = 2;
        // The manager is not told of the new id; it has to pick it up from the shared user object
        // when the connection changes.
        manager.OnConnectionStateChange(State::ConnectedOstrel);
        // Account 1 was switched on just above; that value must not carry over to account 2.
        EXPECT_FALSE(manager.IsOstrelEnabled());
        // One question per connection, so building the manager asks none.
        EXPECT_EQ(mAccounts.questions, 2);
        manager.OnIsOstrelBasicsEnabledSuccess(false);
    }
    CString text;
    // The last argument selects the account. Account 1 must still hold true although the same
    // manager stored false for account 2 afterwards.
    ASSERT_TRUE(mPersistence.LoadText(SocialManager::kOstrelFileName, text, 1));
    EXPECT_STREQ(text.mText, "{\"version\":1,\"ostrelEnabled\":true}");
    ASSERT_TRUE(mPersistence.LoadText(SocialManager::kOstrelFileName, text, 2));
    EXPECT_STREQ(text.mText, "{\"version\":1,\"ostrelEnabled\":false}");
    mUser.mId = 1;
    // No connection event is sent to this temporary manager, so the value can come only from the
    // stored file.
    EXPECT_TRUE(SocialManager(config, mUser, mPersistence, mAccounts).IsOstrelEnabled());

    // A damaged or mistyped file counts as off.
    ASSERT_TRUE(
        mPersistence.SaveText(SocialManager::kOstrelFileName, "{\"version\":1,\"ostrelEnabled\":1}", 0, 1));
    // The number 1 is valid JSON but not a boolean, and it is not converted to true.
    EXPECT_FALSE(SocialManager(config, mUser, mPersistence, mAccounts).IsOstrelEnabled());
    ASSERT_TRUE(mPersistence.SaveText(SocialManager::kOstrelFileName, "{\"vers", 0, 1));
    EXPECT_FALSE(SocialManager(config, mUser, mPersistence, mAccounts).IsOstrelEnabled());
    // The unusable text is kept under a second name for the same account.
    EXPECT_TRUE(mPersistence.Exists("OBS-social-ostrel-state.dat.damaged", 1));
}

class CReachabilityListener : public INetworkManagerListener
{
public:
    void OnNetworkReachabilityStateChanged(bool reachable) override { changes.push_back(reachable); }
    std::vector<bool> changes;
};

// Records messages from the message manager, the second path on which a change is reported; the
// first handler argument is not used.
struct CReachabilityReceiver
{
    void On(unsigned long, const Engine::Framework::Messages::NetworkReachabilityStateChanged& m)
    {
        messages.push_back(m.reachable);
    }
    std::vector<bool> messages;
};

// Flag words for ApplyFlags; the test relies on the first being read as reachable and on 0 as
// unreachable.
constexpr unsigned int kReachable = 2;
constexpr unsigned int kUnreachable = 0;

TEST(NetworkManagerTest, ReachabilityIsPolledEveryTwoSecondsAndOnlyChangesAreReported)
{
    using Engine::Framework::Messages::NetworkReachabilityStateChanged;
    Engine::Framework::IMessageManager messages = Engine::Framework::IMessageManager::Create(false);
    CReachabilityReceiver receiver;
    // Registered before the manager exists, because construction itself sends the first message.
    messages.RegisterHandler<CReachabilityReceiver, NetworkReachabilityStateChanged>(
        &receiver, &CReachabilityReceiver::On);
    BackendTest::CClock clock;
    // Set before construction so that the first report is true whatever flags were applied
    // earlier; the call is static and not tied to this test's objects.
    Network::CReachability::ApplyFlags(kReachable);
    {
        NetworkManager manager(messages, nullptr, &clock); // the platform's reachability
        CReachabilityListener listener;
        manager.AddListener(&listener);
        // Adding the same listener twice must count once: a change later gives one entry, and a
        // single removal is enough to silence it.
        manager.AddListener(&listener);
        EXPECT_EQ(receiver.messages, std::vector<bool>{true}); // construction reports once
        EXPECT_TRUE(manager.InternetConnectionAvailable());

        manager.Update(); // nothing changed
        // With T as the start, the polls fall at T+2, T+4 and T+6. This drop is undone before T+2,
        // so nobody hears of it.
        Network::CReachability::ApplyFlags(kUnreachable);
        clock.mSecs += 1;
        manager.Update();                               // within 2 s: not read
        Network::CReachability::ApplyFlags(kReachable); // flipped back before the next poll
        clock.mSecs += 1;
        manager.Update();
        EXPECT_EQ(receiver.messages.size(), 1u);
        EXPECT_TRUE(listener.changes.empty());

        Network::CReachability::ApplyFlags(kUnreachable);
        clock.mSecs += 1;
        manager.Update(); // 1 s after the last poll
        // The clock stands at T+3 and the flags already say unreachable, but the manager still
        // gives the value read at T+2.
        EXPECT_TRUE(manager.InternetConnectionAvailable());
        clock.mSecs += 1;
        manager.Update();
        EXPECT_FALSE(manager.InternetConnectionAvailable());
        EXPECT_EQ(receiver.messages, (std::vector<bool>{true, false}));
        // The initial true is missing here because the listener was added after construction.
        EXPECT_EQ(listener.changes, std::vector<bool>{false});
        manager.RemoveListener(&listener);
        Network::CReachability::ApplyFlags(kReachable);
        clock.mSecs += 2;
        manager.Update();
        // At T+6 the message path still reports the change, while the removed listener keeps its
        // single entry.
        EXPECT_EQ(receiver.messages, (std::vector<bool>{true, false, true}));
        EXPECT_EQ(listener.changes, std::vector<bool>{false});
    }
    // The handler holds a raw pointer, and the receiver, declared after the message manager, is
    // destroyed before it, so it is unregistered while both exist.
    messages.UnregisterHandler<CReachabilityReceiver, NetworkReachabilityStateChanged>(
        &receiver, &CReachabilityReceiver::On);
}
} // namespace
