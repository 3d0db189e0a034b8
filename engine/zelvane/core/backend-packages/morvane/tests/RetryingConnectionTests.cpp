/*
 * Drives CRetryingVelkConnectionManager over a scripted inner manager, a clock moved by hand and a
 * real text store in a temporary folder. A test advances the clock, calls Update or
 * HandleGotFocus, and reads which networks CInner was asked to connect and which reason codes
 * CReasons received. Outcomes travel the other way: the test sets the inner flags or calls Done,
 * and the retrying manager reacts as a registered listener. The preferred network is checked both
 * through the getter and in the stored JSON text. The manager is made by each test, so the state
 * it starts from must be set before that.
 */
#include "BackendTestUtil.h"
#include "core/CString.h"
#include "morvane/AppOstrelApi.h"
#include "morvane/CRetryingVelkConnectionManager.h"
#include "morvane/CSDPersistenceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Morvane::SignInNetwork;
using Listener = Morvane::IVelkConnectionManager::IVelkConnectionListener;

// The plain manager as the retrying one sees it: its state is set by the test, and it records
// the networks it is asked to connect.
class CInner : public Morvane::IVelkConnectionManager
{
public:
    void AddConnectionListener(Listener* l) override { mListeners.push_back(l); }
    void RemoveConnectionListener(Listener* l) override { std::erase(mListeners, l); }
    void SetSocialNetworkConnectTracker(Morvane::ISocialNetworkConnectTracker* t) override { mTracker = t; }
    void RemoveSocialNetworkConnectTracker() override { mTracker = nullptr; }
    void Update() override { ++mUpdates; }
    void Connect(SignInNetwork network) override { mConnects.push_back(network); }
    void Connect() override { mConnects.push_back(mNetwork); }
    void DisconnectFromSocialNetwork() override { ++mDisconnects; }
    void UnregisterFromSocialNetwork() override {}
    SignInNetwork GetSignInNetwork() const override { return mNetwork; }
    Social::ISession* GetSession() override { return nullptr; }
    bool IsConnected() const override { return mConnected; }
    bool IsConnecting() const override { return mConnecting; }
    void HandleUrl(const char*) override {}
    void HandleGotFocus() override { ++mFocus; }
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}

    // Plays the end of an attempt to the listeners. The tests use kind 3 for a failure and kind 1
    // for a cancel. The loop walks mListeners itself, so a listener must not add or remove
    // listeners inside OnConnectDone.
    void Done(int kind, SignInNetwork network)
    {
        Listener::SVelkConnectionResult result;
        result.mResult = kind;
        result.mSignInNetwork = network;
        for (Listener* l : mListeners)
            l->OnConnectDone(result);
    }

    std::vector<Listener*> mListeners;
    Morvane::ISocialNetworkConnectTracker* mTracker = nullptr;
    std::vector<SignInNetwork> mConnects;
    // Stays as the test sets it: Connect(network) only records the request. A test that wants the
    // inner manager signed in to another network has to change this and mConnected by hand.
    SignInNetwork mNetwork = Morvane::SignInNetwork_Ostrel;
    bool mConnected = false;
    bool mConnecting = false;
    int mUpdates = 0;
    int mDisconnects = 0;
    int mFocus = 0;
};

// Checks that each trigger names gui 1 and element 40, and keeps the reason. The tests see 3 for a
// retry without a session, 4 for the return to the preferred network, 5 for focus and 6 for the
// fallback.
class CReasons : public Morvane::ISocialNetworkConnectTracker
{
public:
    void OnConnectTriggeredFromGame(EGui gui, EGuiElement element, EConnectReason reason) override
    {
        EXPECT_EQ(gui, 1);
        EXPECT_EQ(element, 40);
        mReasons.push_back(reason);
    }
    void OnConnectStarted(SignInNetwork) override {}
    void OnSocialNetworkConnectResult(EConnectResult, int, const char*, const char*, const char*) override {}
    void OnVelkConnectResult(EConnectResult, int, const char*) override {}
    std::vector<int> mReasons;
};

class RetryingConnectionTest : public ::testing::Test
{
protected:
    // The new manager is built before the assignment destroys an old one, so a test that makes a
    // second one resets mManager first. Otherwise both would be registered with mInner for a
    // moment.
    Morvane::CRetryingVelkConnectionManager& Make()
    {
        mManager = std::make_unique<Morvane::CRetryingVelkConnectionManager>(mInner, mClock, mStore);
        mManager->SetSocialNetworkConnectTracker(&mReasons);
        return *mManager;
    }
    std::string FileText()
    {
        CString text;
        EXPECT_TRUE(
            mStore.LoadText(Morvane::CRetryingVelkConnectionManager::mPreferedNetworkDataFilename, text, 0));
        // A null text must not reach the std::string constructor, so it reads as an empty string.
        return text.mText == nullptr ? std::string() : std::string(text.mText);
    }
    void Advance(long long secs) { mClock.mSecs += secs; }

    // Members are destroyed in reverse order: the manager goes first, while the inner manager,
    // clock and store it was built with still exist, and the folder goes last.
    TestSupport::CTempFolder mFolder{"retry"};
    std::string mHome = mFolder.Path() + "/";
    Morvane::CSDPersistenceManager mStore{mHome.c_str(), false};
    BackendTest::CClock mClock;
    CInner mInner;
    CReasons mReasons;
    std::unique_ptr<Morvane::CRetryingVelkConnectionManager> mManager;
};

TEST_F(RetryingConnectionTest, NoSessionRetriesStrictlyMoreThanThirtySecondsApartAndNeverWhileConnecting)
{
    auto& manager = Make();
    // The limit is exclusive: 30 s after construction nothing is sent, at 31 s the first attempt
    // goes out.
    Advance(30);
    manager.Update();
    EXPECT_TRUE(mInner.mConnects.empty());
    Advance(1);
    manager.Update();
    ASSERT_EQ(mInner.mConnects.size(), 1u);
    EXPECT_EQ(mInner.mConnects[0], Morvane::SignInNetwork_Ostrel);
    // No time has passed since the attempt, which restarted the wait, so this frame adds none.
    manager.Update();
    EXPECT_EQ(mInner.mConnects.size(), 1u);
    mInner.mConnecting = true;
    // The wait is long over, but a running attempt blocks the retry. Once it ends, the next Update
    // retries at once without a new wait.
    Advance(100);
    manager.Update();
    EXPECT_EQ(mInner.mConnects.size(), 1u);
    mInner.mConnecting = false;
    manager.Update();
    EXPECT_EQ(mInner.mConnects.size(), 2u);
    // The inner manager gets its Update in all five frames, also in those that start no attempt.
    EXPECT_EQ(mInner.mUpdates, 5);
    EXPECT_EQ(mReasons.mReasons, (std::vector<int>{3, 3}));
}

TEST_F(RetryingConnectionTest, FallbackConnectionReturnsToThePreferredNetworkEveryTenMinutes)
{
    auto& manager = Make();
    // An explicit Connect makes the network the preferred one and writes it at once; 0 is the
    // stored number of Facebook. The inner network stays Ostrel, which is what makes the later
    // connection a fallback.
    manager.Connect(Morvane::SignInNetwork_Facebook);
    EXPECT_EQ(FileText(), R"({"signInNetwork":0})");
    mInner.mConnects.clear();
    mInner.mConnected = true; // signed in through the account network
    EXPECT_TRUE(manager.IsFallbackConnected());
    // Exclusive again: 600 s is too early and 601 s is due, but only once no attempt is running.
    Advance(600);
    manager.Update();
    EXPECT_TRUE(mInner.mConnects.empty());
    Advance(1);
    mInner.mConnecting = true;
    manager.Update();
    EXPECT_TRUE(mInner.mConnects.empty());
    mInner.mConnecting = false;
    manager.Update();
    // The second frame must not ask again, since the first one restarted the ten minutes.
    manager.Update();
    EXPECT_EQ(mInner.mConnects, (std::vector<SignInNetwork>{Morvane::SignInNetwork_Facebook}));
    EXPECT_EQ(mReasons.mReasons, (std::vector<int>{4}));
    mInner.mNetwork = Morvane::SignInNetwork_Facebook;
    EXPECT_FALSE(manager.IsFallbackConnected());
}

TEST_F(RetryingConnectionTest, FailedPreferredNetworkFallsBackAndCancelGivesItUp)
{
    auto& manager = Make();
    manager.Connect(Morvane::SignInNetwork_Facebook);
    mInner.mConnects.clear();
    // The preferred network failed while signed out: Ostrel is tried instead, but the preference
    // stays Facebook so that the periodic return can still happen.
    mInner.Done(3, Morvane::SignInNetwork_Facebook);
    EXPECT_EQ(mInner.mConnects, (std::vector<SignInNetwork>{Morvane::SignInNetwork_Ostrel}));
    EXPECT_EQ(mReasons.mReasons, (std::vector<int>{6}));
    EXPECT_EQ(manager.GetPreferredNetwork(), Morvane::SignInNetwork_Facebook);
    // A failure of another network, or while signed in, does not fall back.
    mInner.Done(3, Morvane::SignInNetwork_Ostrel);
    mInner.mConnected = true;
    mInner.Done(3, Morvane::SignInNetwork_Facebook);
    EXPECT_EQ(mInner.mConnects.size(), 1u);

    // A cancel is the user's choice, unlike a failure, so the preference itself goes back to
    // Ostrel, stored as 3.
    mInner.Done(1, Morvane::SignInNetwork_Facebook);
    EXPECT_EQ(manager.GetPreferredNetwork(), Morvane::SignInNetwork_Ostrel);
    EXPECT_EQ(FileText(), R"({"signInNetwork":3})");
}

TEST_F(RetryingConnectionTest, DisabledRetriesStillReconnectOnFocus)
{
    auto& manager = Make();
    manager.EnableRetries(true); // already enabled: nothing
    EXPECT_TRUE(mInner.mConnects.empty());
    manager.EnableRetries(false);
    Advance(1000);
    manager.Update();
    EXPECT_TRUE(mInner.mConnects.empty());
    manager.HandleGotFocus(); // signed out: always
    EXPECT_EQ(mInner.mConnects.size(), 1u);
    EXPECT_EQ(mInner.mFocus, 1);
    mInner.mConnected = true;
    // While signed in, focus reconnects only after more than 1800 s since the last attempt: 1800
    // does nothing, 1801 connects.
    Advance(1800);
    manager.HandleGotFocus();
    EXPECT_EQ(mInner.mConnects.size(), 1u);
    Advance(1);
    manager.HandleGotFocus();
    EXPECT_EQ(mInner.mConnects.size(), 2u);
    mInner.mConnected = false;
    // Switching retries on while signed out connects at once, with reason 3, though the clock has
    // not moved since the last attempt.
    manager.EnableRetries(true);
    EXPECT_EQ(mInner.mConnects.size(), 3u);
    EXPECT_EQ(mReasons.mReasons, (std::vector<int>{5, 5, 3}));
}

TEST_F(RetryingConnectionTest, PreferredNetworkFile)
{
    // A missing file takes the plain manager's network and is created.
    mInner.mNetwork = Morvane::SignInNetwork_Facebook;
    Make();
    EXPECT_EQ(mManager->GetPreferredNetwork(), Morvane::SignInNetwork_Facebook);
    EXPECT_EQ(FileText(), R"({"signInNetwork":0})");
    // Leaving the network is passed on to the inner manager and also resets the stored preference
    // to Ostrel.
    mManager->DisconnectFromSocialNetwork();
    EXPECT_EQ(mInner.mDisconnects, 1);
    EXPECT_EQ(FileText(), R"({"signInNetwork":3})");

    struct SCase
    {
        const char* text;
        SignInNetwork expected;
    };
    // Two defaults are told apart here. A JSON object without a usable integer takes the inner
    // manager's network, still Facebook; text that is no JSON object gives Ostrel.
    const SCase cases[] = {
        {R"({"signInNetwork":8})", Morvane::SignInNetwork_Kakao},
        {R"({"other":8})", Morvane::SignInNetwork_Facebook},
        {R"({"signInNetwork":"8"})", Morvane::SignInNetwork_Facebook},
        {R"([8])", Morvane::SignInNetwork_Ostrel},
        {"not json", Morvane::SignInNetwork_Ostrel},
    };
    for (const SCase& c : cases)
    {
        mManager.reset();
        ASSERT_TRUE(mStore.SaveText(Morvane::CRetryingVelkConnectionManager::mPreferedNetworkDataFilename,
                                    c.text, 0, 0));
        Make();
        EXPECT_EQ(mManager->GetPreferredNetwork(), c.expected) << c.text;
    }
    mManager.reset();
    // The destructor must unregister the listener, or the inner manager would keep a dangling
    // pointer.
    EXPECT_TRUE(mInner.mListeners.empty());
}
} // namespace
