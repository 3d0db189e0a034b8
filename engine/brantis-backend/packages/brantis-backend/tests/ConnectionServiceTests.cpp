/*
 * Runs ConnectionService between hand-written fakes and the real listener proxies. Calls that go
 * out of the service land in one shared text log, while events are pushed in through the proxies
 * and come out as text lines at a recording listener. The tests compare whole vectors of lines, so
 * a missing, extra or reordered call fails too. The fixture owns the fakes and proxies, and each
 * test makes its own service, which lets a test destroy the service while the proxies live on.
 */
#include "BrantisBackend/ListenerProxy/ListenerProxies.h"
#include "BrantisBackend/Service/ConnectionService.h"
#include "BrantisBackend/XmlConfigProvider.h"
#include "morvane/COstrelAccountStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace BrantisBackend;
using Service::ConnectionService;
using Service::IConnectionService;
using Velk = Morvane::IVelkConnectionManager::IVelkConnectionListener;

// Everything the service asks of the game-services core and the connection manager, in one log.
struct SLog
{
    // The fakes hold references to the same log, so the order of calls across them is kept: a
    // tracker line before a core line means the tracker was told first.
    std::vector<std::string> lines;
};

// Connects and disconnects of a social network leave a line; Initialize, Connect and Update do
// nothing here, so a test does not notice them.
class CTessun : public Tessun::ITessun
{
public:
    explicit CTessun(SLog& log) : mLog(log) {}
    void Initialize() override {}
    void Connect() override {}
    void ConnectToSocialNetwork(Morvane::SignInNetwork network) override
    {
        // The enum is written as its number: SignInNetwork_Ostrel gives "core:connect 3".
        mLog.lines.push_back("core:connect " + std::to_string(network));
    }
    void DisconnectFromSocialNetwork() override { mLog.lines.push_back("core:disconnect"); }
    void Update() override {}

private:
    SLog& mLog;
};

class CConnections : public Morvane::IVelkConnectionManager
{
public:
    explicit CConnections(SLog& log) : mLog(log) {}
    void AddConnectionListener(IVelkConnectionListener*) override {}
    void RemoveConnectionListener(IVelkConnectionListener*) override {}
    void SetSocialNetworkConnectTracker(Morvane::ISocialNetworkConnectTracker*) override {}
    void RemoveSocialNetworkConnectTracker() override {}
    void Update() override {}
    void Connect(Morvane::SignInNetwork) override {}
    // Of the two Connect overloads this one leaves a line; the one that takes a network is silent.
    void Connect() override { mLog.lines.push_back("manager:connect"); }
    void DisconnectFromSocialNetwork() override {}
    void UnregisterFromSocialNetwork() override {}
    Morvane::SignInNetwork GetSignInNetwork() const override { return mNetwork; }
    Social::ISession* GetSession() override { return nullptr; }
    bool IsConnected() const override { return false; }
    bool IsConnecting() const override { return false; }
    void HandleUrl(const char*) override {}
    void HandleGotFocus() override {}
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}
    // The answer of GetSignInNetwork, public so that a test can change it before it makes the
    // service.
    Morvane::SignInNetwork mNetwork = Morvane::SignInNetwork_Ostrel;

private:
    SLog& mLog;
};

class CTracker : public Morvane::ISocialNetworkConnectTracker
{
public:
    explicit CTracker(SLog& log) : mLog(log) {}
    void OnConnectTriggeredFromGame(EGui gui, EGuiElement element, EConnectReason reason) override
    {
        // The three enums are written as numbers in parameter order, as in "tracker:1,28,0".
        mLog.lines.push_back("tracker:" + std::to_string(gui) + "," + std::to_string(element) + "," +
                             std::to_string(reason));
    }
    void OnConnectStarted(Morvane::SignInNetwork) override {}
    void OnSocialNetworkConnectResult(EConnectResult, int, const char*, const char*, const char*) override {}
    void OnVelkConnectResult(EConnectResult, int, const char*) override {}

private:
    SLog& mLog;
};

class CNetwork : public Manager::INetworkManager
{
public:
    void Update() override {}
    bool InternetConnectionAvailable() const override { return true; }
    // Kept in a real listener list, so the last test can count who is still joined after the
    // service is gone.
    void AddListener(Manager::INetworkManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Manager::INetworkManagerListener* listener) override { mListeners.Remove(listener); }
    ListenerProxy::CListenerList<Manager::INetworkManagerListener> mListeners;
};

// Two callbacks differ by one letter: OnConnectionStateChanged carries the game-services core's
// state and writes "state", OnConnectionStateChange carries the connection manager's and writes
// "velk".
class CListener : public IConnectionService::IListener
{
public:
    void OnActivityStateChanged(IConnectionService::EActivtityState state) override
    {
        lines.push_back("activity " + std::to_string(state));
    }
    void OnAccountChanged(const Morvane::IOstrelAccount& account,
                          const Morvane::IOstrelAccount* previous) override
    {
        // The suffix tells that a previous account was given, not which one.
        lines.push_back("account " + std::to_string(account.GetCoreUserId()) +
                        (previous != nullptr ? " from" : ""));
    }
    void OnConnectionStateChanged(Tessun::EConnectionState state) override
    {
        lines.push_back("state " + std::to_string(state));
    }
    void OnVersionCheckStarted() override { lines.push_back("version check"); }
    void OnVersionCheckFinished(bool available, bool required) override
    {
        // Each bool becomes one digit, so "version 11" means available and required, not the
        // number eleven.
        lines.push_back("version " + std::to_string(available) + std::to_string(required));
    }
    void OnConnectionStateChange(Velk::EVelkConnectionState state) override
    {
        lines.push_back("velk " + std::to_string(state));
    }
    void OnConnectDone(Velk::SVelkConnectionResult& result) override
    {
        lines.push_back("done " + std::to_string(result.mResult));
    }
    // Hands out the lines and leaves the list empty, so each expectation sees what came since the
    // previous call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    std::vector<std::string> lines;
};

class CModified : public Morvane::IOstrelAccountModifiedListener
{
public:
    void OnOstrelAccountModified(bool, const Morvane::IOstrelAccount&) override {}
};

class ConnectionServiceTest : public ::testing::Test
{
protected:
    // The listener joins after construction, so whatever the constructor sets off can show in mLog
    // but not in mListener.
    std::unique_ptr<ConnectionService> Make()
    {
        auto service =
            std::make_unique<ConnectionService>(mNetwork, mTessun, mConnections, mConfiguration, mClock,
                                                &mTracker, mAccountChanges, mAccountResults, mCore, mVelk);
        service->AddListener(&mListener);
        // Added a second time on purpose: the tests expect one line for each event, so a listener
        // that joined twice must still be called once.
        service->AddListener(&mListener);
        return service;
    }

    // Stands before the fakes because members are initialised in declaration order and the fakes
    // bind a reference to it. A service held by a test body is destroyed before all of these
    // members, so it can still leave the proxies and the network manager.
    SLog mLog;
    CTessun mTessun{mLog};
    CConnections mConnections{mLog};
    CTracker mTracker{mLog};
    CNetwork mNetwork;
    XmlConfigProvider mConfiguration{nullptr, nullptr};
    Morvane::CTimeProvider mClock;
    ListenerProxy::OstrelAccountChangeListenerProxy mAccountChanges;
    ListenerProxy::OstrelAccountManagerListenerProxy mAccountResults;
    ListenerProxy::TessunListenerProxy mCore;
    ListenerProxy::VelkConnectionListenerProxy mVelk;
    CListener mListener;
};

TEST_F(ConnectionServiceTest, ConnectionStatesGiveTheActivityStatesOfTheBusyIndicator)
{
    auto service = Make();
    // Construction alone asks the manager to connect, exactly once.
    EXPECT_EQ(mLog.lines, std::vector<std::string>{"manager:connect"});
    EXPECT_EQ(service->GetConnectionState(), Tessun::Disconnected);
    struct SCase
    {
        int state;
        std::vector<std::string> calls;
    };
    // The state line comes before the activity lines. States 2 and 7 leave the activity at 1, the
    // states that give 2 or 3 fall back to 0 at once, and the last four rows cause no activity
    // line. The rows run in turn on one service.
    const SCase cases[] = {
        {2, {"state 2", "activity 1"}},
        {7, {"state 7", "activity 1"}},
        {3, {"state 3", "activity 2", "activity 0"}},
        {8, {"state 8", "activity 2", "activity 0"}},
        {5, {"state 5", "activity 3", "activity 0"}},
        {6, {"state 6", "activity 3", "activity 0"}},
        {9, {"state 9", "activity 3", "activity 0"}},
        {0, {"state 0"}},
        {1, {"state 1"}},
        {4, {"state 4"}},
        {10, {"state 10"}},
    };
    for (const SCase& c : cases)
    {
        mCore.OnConnectionStateChanged(static_cast<Tessun::EConnectionState>(c.state));
        EXPECT_EQ(mListener.Take(), c.calls) << c.state;
        EXPECT_EQ(service->GetConnectionState(), c.state);
    }

    // The connection manager's own reports pass unchanged.
    mVelk.OnConnectionStateChange(Velk::ConnectedSocialNetwork);
    Velk::SVelkConnectionResult result;
    result.mResult = 3;
    mVelk.OnConnectDone(result);
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"velk 6", "done 3"}));
}

TEST_F(ConnectionServiceTest, OnlyTheGamesOwnConnectIsReportedToTheConnectTracker)
{
    // Set before Make, so the new service finds Facebook as the network of an earlier sign-in.
    mConnections.mNetwork = Morvane::SignInNetwork_Facebook;
    auto service = Make();
    EXPECT_TRUE(service->IsPreviouslySocialNetworkConnected());
    // With false the tracker is told before the core connects; the call with true below adds a
    // core line and no tracker line.
    service->Connect(false, Morvane::SignInNetwork_Facebook);
    service->Connect(true, Morvane::SignInNetwork_Ostrel);
    service->Disconnect();
    EXPECT_EQ(mLog.lines, (std::vector<std::string>{"manager:connect", "tracker:1,28,0", "core:connect 0",
                                                    "core:connect 3", "core:disconnect"}));
    // Disconnect leaves the requested network at the last one asked for.
    EXPECT_EQ(service->GetRequestedSignInNetwork(), Morvane::SignInNetwork_Ostrel);
    // The fake manager still answers Facebook here, so this result comes from the service's own
    // state and not from asking the manager again.
    EXPECT_FALSE(service->IsPreviouslySocialNetworkConnected());

    mConnections.mNetwork = Morvane::SignInNetwork_Ostrel;
    // The new service is built before the assignment destroys the old one, so for a moment both
    // are joined to the proxies.
    service = Make();
    EXPECT_FALSE(service->IsPreviouslySocialNetworkConnected());
}

TEST_F(ConnectionServiceTest, OnlyASwitchOfTheActiveAccountAndFinishedVersionChecksReachTheListeners)
{
    auto service = Make();
    CModified modified;
    Morvane::COstrelAccount first(modified, "a", "a@example.invalid", "", 11, "");
    Morvane::COstrelAccount second(modified, "b", "b@example.invalid", "", 12, "");
    // A changed core user id is not a switch of the active account, so the same pair of accounts
    // must give no line.
    mAccountChanges.OnOstrelAccountChanged(
        second, &first, Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_CoreUserIdChanged);
    EXPECT_TRUE(mListener.Take().empty());
    mAccountChanges.OnOstrelAccountChanged(
        second, &first,
        Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
    mAccountChanges.OnOstrelAccountChanged(
        first, nullptr,
        Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
    // The first switch passed a previous account and the second passed null, hence one " from".
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"account 12 from", "account 11"}));

    EXPECT_FALSE(service->IsUpdateRequired());
    mCore.OnVersionCheckStarted();
    // A check that has merely started must not change the answer; the finished one below does.
    EXPECT_FALSE(service->IsUpdateRequired());
    mCore.OnVersionCheckFinished(true, true);
    EXPECT_TRUE(service->IsUpdateAvailable());
    EXPECT_TRUE(service->IsUpdateRequired());
    EXPECT_EQ(mListener.Take(), (std::vector<std::string>{"version check", "version 11"}));

    // Gone, the service is no listener of any proxy any more.
    service.reset();
    // The proxies and the listener outlive the service, so a line appearing after these three
    // events would mean the service had not left a proxy.
    mCore.OnConnectionStateChanged(Tessun::ConnectedSocialNetwork);
    mVelk.OnConnectionStateChange(Velk::Disconnected);
    mAccountChanges.OnOstrelAccountChanged(
        first, nullptr,
        Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
    EXPECT_TRUE(mListener.Take().empty());
    EXPECT_EQ(mNetwork.mListeners.GetSize(), 0);
}
} // namespace
