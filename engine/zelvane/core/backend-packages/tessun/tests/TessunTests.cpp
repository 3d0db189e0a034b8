/*
 * Drives a real CTessun with fakes around it and checks what it passes on to its listener, to the
 * fakes and through the static CTessunEvents. CTessun registers itself in the listener lists of
 * the fake connection and account managers, and the tests call entry 0 of those lists to play the
 * managers' part. The fixture collects the resulting events as text in one shared list, so that
 * their order across event types can be compared, and keeps the full internal state changes next
 * to it. A test that needs other constructor arguments replaces the fixture's CTessun before it
 * goes on.
 */
#include "TessunTestUtil.h"
#include "morvane/ProductTypes.h"
#include "tessun/Tessun.h"

#include <memory>

using Listener = Morvane::IVelkConnectionManager::IVelkConnectionListener;

namespace
{
// Logs the connect and disconnect requests without acting on them. The state queries give fixed
// answers, so IsConnected stays true even after a disconnect.
class CConnection : public Morvane::IVelkConnectionManager
{
public:
    void AddConnectionListener(IVelkConnectionListener* listener) override { listeners.push_back(listener); }
    void RemoveConnectionListener(IVelkConnectionListener* listener) override
    {
        // Erases every entry equal to the pointer, so one removal also undoes repeated
        // registrations of the same listener.
        std::erase(listeners, listener);
    }
    void SetSocialNetworkConnectTracker(Morvane::ISocialNetworkConnectTracker*) override {}
    void RemoveSocialNetworkConnectTracker() override {}
    void Update() override {}
    void Connect(Morvane::SignInNetwork network) override
    {
        calls.push_back("connect " + std::to_string(network));
    }
    void Connect() override { calls.push_back("connect"); }
    void DisconnectFromSocialNetwork() override
    {
        // The call is logged before the hook runs, and the hook runs before control returns to the
        // caller, so a test can change the user in the middle of a disconnect.
        calls.push_back("disconnect");
        if (onDisconnect)
            onDisconnect();
    }
    void UnregisterFromSocialNetwork() override {}
    Morvane::SignInNetwork GetSignInNetwork() const override { return Morvane::SignInNetwork_Ostrel; }
    Social::ISession* GetSession() override { return nullptr; }
    bool IsConnected() const override { return true; }
    bool IsConnecting() const override { return false; }
    void HandleUrl(const char*) override {}
    void HandleGotFocus() override {}
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}

    std::vector<IVelkConnectionListener*> listeners;
    std::vector<std::string> calls;
    // Empty unless a test sets it, hence the check before the call: calling an empty std::function
    // throws std::bad_function_call.
    std::function<void()> onDisconnect;
};

// Carries nothing but a core user id. The texts are empty strings rather than null, so code that
// builds a std::string from them still works.
class CAccount : public Morvane::IOstrelAccount
{
public:
    explicit CAccount(Morvane::CCoreUserId id) : mId(id) {}
    Morvane::CCoreUserId GetCoreUserId() const override { return mId; }
    const char* GetUserName() const override { return ""; }
    const char* GetUserEmail() const override { return ""; }
    const char* GetUserPassword() const override { return ""; }
    const char* GetSelectableAvatarUrl() const override { return ""; }
    const char* GetTemporalEmail() const override { return ""; }
    const char* GetTemporalPassword() const override { return ""; }
    bool HasTemporalCredentials() const override { return false; }
    bool IsConnected() const override { return false; }
    int GetAccountType() const override { return 0; }
    Morvane::CCoreUserId mId;
};

// Only the account-change listener list matters to CTessun; every request is a no-op.
class CAccounts : public Morvane::IOstrelAccountManager
{
public:
    void AddListener(Morvane::IOstrelAccountManagerListener*) override {}
    void RemoveListener(Morvane::IOstrelAccountManagerListener*) override {}
    void AddAccountChangeListener(Morvane::IOstrelAccountChangeListener* listener) override
    {
        listeners.push_back(listener);
    }
    void RemoveAccountChangeListener(Morvane::IOstrelAccountChangeListener* listener) override
    {
        std::erase(listeners, listener);
    }
    void AddAccountDetailsUpdatedListener(Morvane::IOstrelAccountDetailsUpdatedListener*) override {}
    void RemoveAccountDetailsUpdatedListener(Morvane::IOstrelAccountDetailsUpdatedListener*) override {}
    const Morvane::IOstrelAccount* AddOstrelAccount(const char*, const char*, const char*, Morvane::CCoreUserId,
                                                    const char*) override
    {
        return nullptr;
    }
    const Morvane::IOstrelAccount* GetOstrelAccountForEmail(const char*) const override { return nullptr; }
    const Morvane::IOstrelAccount* GetOstrelAccountForCoreUserId(Morvane::CCoreUserId) const override
    {
        return nullptr;
    }
    // Hands out a reference to the member, so the account lives exactly as long as this fake. Its
    // id is 1000 in all the tests here.
    const Morvane::IOstrelAccount& GetActiveOstrelAccount() const override { return active; }
    bool SetActiveOstrelAccount(const Morvane::IOstrelAccount&, Morvane::EOstrelAccountChangeAction) override
    {
        return false;
    }
    void MergeOstrelAccounts(const char*, const char*, const char*, const char*, Morvane::SignInSource) override {}
    void ValidateEmailAndPassword(const char*, const char*) override {}
    void CheckAccountStatus(const char*, const char*) override {}
    void RequestSelectableAvatars() override {}
    void RequestSendRetreivePasswordEmail(const char*) override {}
    void SetNewUserDetails(const Morvane::IOstrelAccount&, Morvane::CCoreUserId, const char*, const char*) override {}
    void SetEmailAndPassword(const Morvane::IOstrelAccount&, const char*, const char*) override {}
    void SetCoreUserId(const Morvane::IOstrelAccount&, Morvane::CCoreUserId) override {}
    void UpdateUserName(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdateUserEmail(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdateSelectableAvatarUrl(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdatePassword(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdateEmailAndPassword(const Morvane::IOstrelAccount&, const char*, const char*) override {}
    void ConsolidateTemporalCredentials(const Morvane::IOstrelAccount&, bool) override {}
    void IsOstrelBasicsEnabled() override {}
    CAccount active{1000};
    std::vector<Morvane::IOstrelAccountChangeListener*> listeners;
};

class CTessunListener : public Tessun::ITessunListener
{
public:
    // Stored as int, so that a test can compare the whole list with plain numbers.
    void OnConnectionStateChanged(Tessun::EConnectionState state) override { states.push_back(state); }
    void OnVersionCheckStarted() override { ++started; }
    void OnVersionCheckFinished(bool newVersion, bool required) override
    {
        finished.emplace_back(newVersion, required);
    }
    std::vector<int> states;
    int started = 0;
    // One pair for each finished check: first whether there is a new version, then whether the
    // update is required.
    std::vector<std::pair<bool, bool>> finished;
};

class TessunRootTest : public TessunTest::CTessunTest
{
protected:
    // The init data has to be filled before CTessun is built from it. The event handlers are added
    // afterwards, so anything emitted during construction is not recorded.
    TessunRootTest()
    {
        mTessunInit.listener = &mTessunListener;
        mTessunInit.apiInitData = &mInit;
        mTessunInit.rpcData = &mRpc;
        mDevice.mBuildString = "1.0";
        mDevice.mLocale = "en_GB";
        mTessun = std::make_unique<Tessun::CTessun>(mTessunInit, mDevice, &mProviders, &mConnection,
                                                    &mAccounts, &mUser, &mProviders, &mProviders,
                                                    CVector<Tessun::IBaseManager*>());
        Tessun::CTessunEvents::InternalStateChanged.Add(this, &TessunRootTest::OnInternal);
        Tessun::CTessunEvents::ConnectionEstablished.Add(this, &TessunRootTest::OnEstablished);
        Tessun::CTessunEvents::SocialNetworkConnected.Add(this, &TessunRootTest::OnSocial);
    }
    // The events are static and outlive the fixture, so its handlers must be removed here. They go
    // first, so that nothing emitted while CTessun is torn down reaches the fixture. CTessun is
    // then destroyed by hand, because the members would otherwise be destroyed only after this
    // body, and the two checks would still find its listeners registered.
    ~TessunRootTest() override
    {
        Tessun::CTessunEvents::InternalStateChanged.Remove(this);
        Tessun::CTessunEvents::ConnectionEstablished.Remove(this);
        Tessun::CTessunEvents::SocialNetworkConnected.Remove(this);
        mTessun.reset();
        EXPECT_TRUE(mConnection.listeners.empty());
        EXPECT_TRUE(mAccounts.listeners.empty());
    }
    // Recorded twice: as text for the order relative to the other events, and in full for the
    // tests that look at the ids and sources.
    bool OnInternal(const Tessun::SInternalStateChangedContent& content)
    {
        order.push_back("internal " + std::to_string(content.kind));
        internal.push_back(content);
        return true;
    }
    bool OnEstablished(Tessun::SConnectionEstablishedContent& content)
    {
        order.push_back("established " + std::to_string(content.signInSource));
        return true;
    }
    bool OnSocial(Tessun::SSocialNetworkConnectedContent& content)
    {
        order.push_back("social " + std::to_string(content.signInNetwork));
        return true;
    }
    // Plays the connection manager reporting the end of a connect. The network is derived from the
    // source by the product's own function, so the two cannot contradict each other: source 7
    // gives network 3, and source 0 gives network 0. The at(0) throws if CTessun has not
    // registered a listener.
    void ConnectDone(int result, Morvane::SignInSource source, Morvane::CCoreUserId id)
    {
        Listener::SVelkConnectionResult done;
        done.mResult = result;
        done.mSignInSource = source;
        done.mCoreUserId = id;
        done.mSignInNetwork = Morvane::getSignInNetworkFromSignInSource(source);
        mConnection.listeners.at(0)->OnConnectDone(done);
    }

    CConnection mConnection;
    CAccounts mAccounts;
    CTessunListener mTessunListener;
    Tessun::STessunInitData mTessunInit;
    Morvane::SVelkAppDeviceData mDevice;
    // Declared after the fakes and the init data it points to, so it is destroyed before them even
    // without the explicit reset.
    std::unique_ptr<Tessun::CTessun> mTessun;
    std::vector<std::string> order;
    std::vector<Tessun::SInternalStateChangedContent> internal;
};

TEST_F(TessunRootTest, ConnectionStatesMapAndStateTenIsNotForwarded)
{
    // The index is the state that comes in and the value is the state that goes out: 1 becomes 7,
    // and 9 becomes 1. The loop sends eleven states but the table has ten entries, so the
    // comparison fails if state 10 is forwarded in any form.
    const int expected[] = {0, 7, 8, 9, 2, 4, 3, 6, 5, 1};
    for (int state = 0; state <= 10; ++state)
        mConnection.listeners.at(0)->OnConnectionStateChange(
            static_cast<Listener::EVelkConnectionState>(state));
    EXPECT_EQ(mTessunListener.states, std::vector<int>(std::begin(expected), std::end(expected)));
}

// The first result carries id 999 while the current id is 1000, and gives kind 3; the second
// carries 1000 and gives kind 2. Each is followed by the established event and then the social
// one. Established reports source 7 both times, even for the result with source 0, while the
// social event follows the result's own network. Results 1 and 2 add no events at all.
TEST_F(TessunRootTest, ConnectResultsGiveKindsThreeAndTwoThenEstablishedThenSocial)
{
    const auto facebook = static_cast<Morvane::SignInSource>(0);
    const auto ostrel = static_cast<Morvane::SignInSource>(7);
    ConnectDone(0, ostrel, 999);
    ASSERT_EQ(internal.size(), 1u);
    EXPECT_EQ(internal[0].previousCoreUserId, 999);
    EXPECT_EQ(internal[0].coreUserId, 1000);
    EXPECT_EQ(internal[0].newCoreUserId, 1000);
    EXPECT_STREQ(internal[0].installId.mText, "install-1");
    ConnectDone(0, facebook, 1000);
    ConnectDone(1, facebook, 0);
    ConnectDone(2, facebook, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"internal 3", "established 7", "social 3", "internal 2",
                                               "established 7", "social 0"}));
    // Result 3 reaches the listener as connection state 0. Comparing the whole list also shows
    // that none of the four earlier results forwarded a state.
    ConnectDone(3, ostrel, 0);
    EXPECT_EQ(mTessunListener.states, std::vector<int>{0});
}

// Four account changes go in and three events come out. Action 0 gives kind 0 with the ids of both
// accounts, 1000 and 2000. Action 1 gives kind 1 and takes the previous id from what Connect
// remembered, not from the account passed in. The third event comes from a change without a
// previous account and reports 0, so the remembered 555 is not used again.
TEST_F(TessunRootTest, AccountChangesGiveKindsZeroAndOneWithTheRememberedPreviousId)
{
    // Set before Connect and different from the account's 1000; with equal ids the test could not
    // tell which of them was reported as the previous one.
    mUser.mId = 555;
    mTessun->Connect();
    EXPECT_EQ(mConnection.calls, std::vector<std::string>{"connect"});
    CAccount other(2000);
    CAccount same(1000);
    mAccounts.listeners.at(0)->OnOstrelAccountChanged(other, &same,
                                                      static_cast<Morvane::EOstrelAccountChangeAction>(0));
    mAccounts.listeners.at(0)->OnOstrelAccountChanged(same, &same,
                                                      static_cast<Morvane::EOstrelAccountChangeAction>(1));
    mAccounts.listeners.at(0)->OnOstrelAccountChanged(same, nullptr,
                                                      static_cast<Morvane::EOstrelAccountChangeAction>(1));
    mAccounts.listeners.at(0)->OnOstrelAccountChanged(same, nullptr,
                                                      static_cast<Morvane::EOstrelAccountChangeAction>(4));
    ASSERT_EQ(internal.size(), 3u);
    EXPECT_EQ(internal[0].kind, 0);
    EXPECT_EQ(internal[0].previousCoreUserId, 1000);
    EXPECT_EQ(internal[0].newCoreUserId, 2000);
    EXPECT_EQ(internal[1].kind, 1);
    EXPECT_EQ(internal[1].previousCoreUserId, 555) << "the id remembered by Connect";
    EXPECT_EQ(internal[2].previousCoreUserId, 0);
}

TEST_F(TessunRootTest, DisconnectReportsKindThreeWithTheIdsAroundIt)
{
    // Runs inside the fake's disconnect, so CTessun finds 1000 and source 7 before the call, and 0
    // and the unknown source after it. The event must therefore combine values read on both sides
    // of the call; reading them all at one moment would make old and new equal.
    mConnection.onDisconnect = [&]
    {
        mUser.mId = 0;
        mProviders.mSource = Morvane::SignInSource_Unknown;
    };
    mTessun->DisconnectFromSocialNetwork();
    ASSERT_EQ(internal.size(), 1u);
    EXPECT_EQ(internal[0].kind, 3);
    EXPECT_EQ(internal[0].previousCoreUserId, 1000);
    EXPECT_EQ(internal[0].coreUserId, 1000);
    EXPECT_EQ(internal[0].newCoreUserId, 0);
    EXPECT_EQ(internal[0].previousSignInSource, 7);
    EXPECT_EQ(internal[0].signInSource, Morvane::SignInSource_Unknown);
}

TEST_F(TessunRootTest, OneVersionCheckHoweverOftenUpdateRunsAndAFailureGivesBothFlagsFalse)
{
    mBackend.Handle("ClientVersionCheck.checkVersion",
                    [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
                        return TestSupport::SRpcAnswer::Result(
                            R"({"newVersionAvailable": true, "updateRequired": true})");
                    });
    // Several updates run while the check may still be pending, and several more once it has
    // finished; neither group may start a second one.
    for (int i = 0; i < 5; ++i)
        mTessun->Update();
    Await([&] { return mTessunListener.finished.size() == 1; }, "the version check");
    for (int i = 0; i < 5; ++i)
        mTessun->Update();
    // Pumped before counting, so that a request started by the later updates would have had its
    // turn.
    PumpRequests(1);
    EXPECT_EQ(mBackend.Calls("ClientVersionCheck.checkVersion").size(), 1u);
    EXPECT_EQ(mTessunListener.started, 1);
    EXPECT_EQ(mTessunListener.finished[0], std::make_pair(true, true));

    // The check runs once per CTessun, so the failure case needs a new one. It gets its own
    // listener, because the first already holds a finished check and would hide whether a second
    // arrived.
    CTessunListener second;
    Tessun::STessunInitData init = mTessunInit;
    init.listener = &second;
    // Reset first: make_unique alone would build the new object while the old one is still
    // registered with the fakes.
    mTessun.reset();
    mTessun = std::make_unique<Tessun::CTessun>(init, mDevice, &mProviders, &mConnection, &mAccounts, &mUser,
                                                &mProviders, &mProviders, CVector<Tessun::IBaseManager*>());
    TestSupport::SFaultPlan fail;
    fail.errorRate = 1.0;
    mBackend.SetFaultPlan("ClientVersionCheck.checkVersion", fail);
    mTessun->Update();
    Await([&] { return second.finished.size() == 1; }, "the failed check");
    // A failed check still ends with the finished callback, and both flags are false, so a
    // listener that waits for the end is not left waiting.
    EXPECT_EQ(second.finished[0], std::make_pair(false, false));
}

// Writes its id to a log shared by several managers, which shows their order. The log is held by
// reference and must outlive them.
class CRecordingManager : public Tessun::IBaseManager
{
public:
    CRecordingManager(std::vector<int>& log, int id) : mLog(log), mId(id) {}
    void Initialize() override { mLog.push_back(mId); }

private:
    std::vector<int>& mLog;
    int mId;
};

TEST_F(TessunRootTest, InitializeRunsTheManagersInVectorOrder)
{
    std::vector<int> log;
    CRecordingManager a(log, 1), b(log, 2), c(log, 3);
    CVector<Tessun::IBaseManager*> managers;
    // Pushed as 3, 1, 2, which is neither the order of construction nor that of the ids, so only a
    // walk through the vector from front to back gives the expected log.
    managers.PushBack(&c);
    managers.PushBack(&a);
    managers.PushBack(&b);
    // The managers are handed over in the constructor, so the fixture's CTessun, built with an
    // empty vector, has to be replaced.
    mTessun.reset();
    mTessun = std::make_unique<Tessun::CTessun>(mTessunInit, mDevice, &mProviders, &mConnection, &mAccounts,
                                                &mUser, &mProviders, &mProviders, managers);
    mTessun->Initialize();
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2}));
}
} // namespace
