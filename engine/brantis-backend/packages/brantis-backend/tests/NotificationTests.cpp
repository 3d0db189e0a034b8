/*
 * Checks how local notifications are scheduled and stored, and how push tokens and push messages
 * become backend calls. The local tests run a manager against a recording scheduler, a temporary
 * folder and a settable clock, then compare the scheduled entries and the state file. The push
 * tests raise events on a listener proxy; the service and manager behind it turn them into RPC
 * calls that the fake backend records. Backend records pile up within a test, so checks there
 * count from a starting size or look at the last call.
 */
#include "BackendTestUtil.h"
#include "BrantisBackend/Manager/LocalNotificationManager.h"
#include "BrantisBackend/Manager/PushNotificationManager.h"
#include "BrantisBackend/Service/PushNotificationService.h"
#include "morvane/CSDPersistenceManager.h"
#include "testsupport/FakeBackendServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace BrantisBackend;
using Model::Notification;

// Flattens each request into one string, such as "1800 T/lives", so that order, delay and text are
// compared in a single check.
class CScheduler : public Manager::ILocalNotificationScheduler
{
public:
    void ScheduleNotification(unsigned int delay, const char* title, const char* body) override
    {
        scheduled.push_back(std::to_string(delay) + " " + title + "/" + body);
    }
    void CancelAllNotifications() override { ++cancels; }
    std::vector<std::string> scheduled;
    int cancels = 0;
};

// Leaves internalType and timeInSeconds at their defaults, which appear as 0 and -1 in the state
// file.
Notification Make(Model::ENotificationType type, int seconds, const char* title, const char* body)
{
    Notification n;
    n.notificationType = type;
    n.secondsFromNow = seconds;
    n.title = title;
    n.body = body;
    return n;
}

class LocalNotificationTest : public ::testing::Test
{
protected:
    // A missing file gives an empty string, because the stream fails to open and nothing is
    // copied; tests use that to show that nothing was written.
    std::string StateFile() const
    {
        // The plain copy the persistence manager keeps in debug mode (the file itself is scrambled).
        std::ifstream in(mFolder.Path() + "OBS-localnotifications-service-state.dat.0.debug");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestSupport::CTempFolder mFolder{"notifications"};
    // The true turns on debug mode, without which StateFile would have no plain copy to read. The
    // folder is declared first because its path is needed here.
    Morvane::CSDPersistenceManager mPersistence{mFolder.Path().c_str(), true};
    BackendTest::CClock mClock;
    CScheduler mPlatform;
};

TEST_F(LocalNotificationTest, ARegisteredNotificationKeepsTheTimeFixedAtTheFirstFocusLoss)
{
    // Kept apart because the clock is moved later while the due time stays relative to this
    // moment.
    const long long t = mClock.mSecs;
    {
        Manager::LocalNotificationManager manager(mPlatform, mPersistence, mClock);
        manager.RegisterNotification(Make(Model::ENotificationType_Collaboration, 432000, "T", "unlocked"));
        // Registering saves at once; the time is still -1 because no focus loss has fixed it.
        EXPECT_EQ(StateFile(), "{\"version\":1,\"notifications\":[{\"notificationType\":2,\"internalType\":0,"
                               "\"secondsFromNow\":432000,\"timeInSeconds\":-1,\"title\":\"T\",\"body\":\"unlocked\"}]}");
        manager.ScheduleRegisteredNotifications();
        mClock.mSecs += 100;
        manager.ScheduleRegisteredNotifications();
        // The first call fixes the due time at t + 432000. The second comes 100 seconds later and
        // schedules the remainder, 432000 - 100 = 431900, not the full delay again.
        EXPECT_EQ(mPlatform.scheduled, (std::vector<std::string>{"432000 T/unlocked", "431900 T/unlocked"}));
        manager.CancelAllNotifications();
        EXPECT_EQ(mPlatform.cancels, 1);
        EXPECT_EQ(manager.GetRegisteredNotifications().GetSize(), 1); // cancelling keeps them registered
    }
    // The file holds the absolute due time, so the remaining delay can be worked out after a
    // restart.
    EXPECT_NE(StateFile().find("\"timeInSeconds\":" + std::to_string(t + 432000)), std::string::npos);

    // Read back by a new manager; once the time has passed the next focus loss drops it and saves.
    Manager::LocalNotificationManager again(mPlatform, mPersistence, mClock);
    ASSERT_EQ(again.GetRegisteredNotifications().GetSize(), 1);
    EXPECT_EQ(again.GetRegisteredNotifications()[0].timeInSeconds, t + 432000);
    mPlatform.scheduled.clear();
    // One second past the due time, so no delay is left to schedule.
    mClock.mSecs = t + 432001;
    again.ScheduleRegisteredNotifications();
    EXPECT_TRUE(mPlatform.scheduled.empty());
    EXPECT_EQ(StateFile(), "{\"version\":1,\"notifications\":[]}");
}

TEST_F(LocalNotificationTest, CancellingATypeLeavesTheOthersAndScheduledOnesAreNeverWritten)
{
    Manager::LocalNotificationManager manager(mPlatform, mPersistence, mClock);
    // Goes straight to the platform without being registered, so the state file is not even
    // created.
    manager.ScheduleNotification(Make(Model::ENotificationType_Lives, 1800, "T", "lives"));
    EXPECT_EQ(mPlatform.scheduled, std::vector<std::string>{"1800 T/lives"});
    EXPECT_EQ(StateFile(), "");
    manager.RegisterNotification(Make(Model::ENotificationType_Lives, 60, "T", "one"));
    manager.RegisterNotification(Make(Model::ENotificationType_Collaboration, 70, "T", "two"));
    manager.RegisterNotification(Make(Model::ENotificationType_Collaboration, 80, "T", "three"));
    // The key is the type together with the internal type. Make leaves the latter at 0, so this
    // one call removes both "two" and "three".
    manager.CancelNotificationsOfType(Model::ENotificationType_Collaboration, 0);
    manager.CancelNotificationsOfType(Model::ENotificationType_Collaboration, 5); // absent key: saved anyway
    const CVector<Notification> left = manager.GetRegisteredNotifications();
    ASSERT_EQ(left.GetSize(), 1);
    EXPECT_STREQ(left[0].body.mText, "one");
    // The word is the body of the directly scheduled notification; it must stay out of the file
    // even after later saves.
    EXPECT_EQ(StateFile().find("lives"), std::string::npos);
    EXPECT_EQ(StateFile().find("two"), std::string::npos);
}

TEST_F(LocalNotificationTest, ADamagedOrMistypedStateFileGivesDefaultsAndIsSetAside)
{
    const char* kName = Manager::LocalNotificationManager::kLocalNotificationsFilename;
    // The text breaks off inside a key, so it cannot be parsed as JSON.
    ASSERT_TRUE(mPersistence.SaveText(kName, "{\"notifications\":[{\"notif", 0, 0));
    Manager::LocalNotificationManager damaged(mPlatform, mPersistence, mClock);
    EXPECT_EQ(damaged.GetRegisteredNotifications().GetSize(), 0);
    CString aside;
    // The set-aside copy must match the broken text exactly, so nothing is lost when the manager
    // starts from defaults.
    ASSERT_TRUE(mPersistence.LoadText(Manager::LocalNotificationManager::kDamagedFilename, aside, 0));
    EXPECT_STREQ(aside.mText, "{\"notifications\":[{\"notif");

    {
        // Valid JSON with wrong value types: text where a number belongs, a number where text
        // belongs, and a value too large for a signed 32-bit field.
        const char* text = "{\"version\":1,\"notifications\":[{\"notificationType\":\"x\",\"secondsFromNow\":4294967295,"
               "\"title\":7},{\"notificationType\":1,\"internalType\":2}]}";
        ASSERT_TRUE(mPersistence.SaveText(kName, text, 0, 0));
    }
    Manager::LocalNotificationManager mistyped(mPlatform, mPersistence, mClock);
    const CVector<Notification> read = mistyped.GetRegisteredNotifications();
    // Bad fields do not cost the entry: both are kept, and the second is read correctly after the
    // faulty first.
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0].notificationType, 0);
    // 4294967295 has all 32 low bits set, which read as a signed int is -1.
    EXPECT_EQ(read[0].secondsFromNow, -1); // the low 32 bits
    // The key is absent from the file, and a missing time reads as 0, unlike the -1 of a freshly
    // made notification.
    EXPECT_EQ(read[0].timeInSeconds, 0);
    EXPECT_STREQ(read[0].title.mText, "");
    EXPECT_EQ(read[1].internalType, 2);
}

TEST_F(LocalNotificationTest, StoredValuesAtTheEndsOfTheirRangesAreHeldThere)
{
    // A time beyond the platform's longest delay is scheduled at that delay instead of wrapping into
    // a near one; the largest internal type keys its own notifications.
    const char* kName = Manager::LocalNotificationManager::kLocalNotificationsFilename;
    // Now plus 2^32 + 100: cut down to 32 bits, the delay would come out as 100 seconds.
    const std::string beyond = std::to_string(mClock.mSecs + 4294967296LL + 100);
    const std::string soon = std::to_string(mClock.mSecs + 10);
    const std::string text = "{\"notifications\":[{\"timeInSeconds\":" + beyond +
                             ",\"title\":\"A\",\"body\":\"a\"},{\"timeInSeconds\":9223372036854775807,"
                             "\"title\":\"B\",\"body\":\"b\"},{\"notificationType\":1,\"internalType\":2147483647,"
                             "\"timeInSeconds\":" + soon + ",\"title\":\"C\",\"body\":\"c\"}]}";
    ASSERT_TRUE(mPersistence.SaveText(kName, text.c_str(), 0, 0));
    Manager::LocalNotificationManager manager(mPlatform, mPersistence, mClock);
    manager.ScheduleRegisteredNotifications();
    // A and B are both held at 4294967295, the largest unsigned 32-bit value; C is within range
    // and keeps its 10 seconds.
    EXPECT_EQ(mPlatform.scheduled, (std::vector<std::string>{"4294967295 A/a", "4294967295 B/b", "10 C/c"}));
    // Removes C alone; A and B stay registered although their delays were cut to the limit.
    manager.CancelNotificationsOfType(Model::ENotificationType_Lives, 2147483647);
    EXPECT_EQ(manager.GetRegisteredNotifications().GetSize(), 2);
}

// A push system the test drives: it keeps the configuration and hands out what the test sets.
class CScriptedPushSystem : public IPushNotificationSystem
{
public:
    // Keeps just the sender id, one entry per call, so repeated initialization shows up as extra
    // entries.
    void EnableForPush(const SPushConfig& config) override
    {
        senderIds.push_back(config.mSenderId);
    }
    bool IsPushSupported() const override { return true; }
    bool IsPushEnabled() const override
    {
        ++enabledQueries;
        return true;
    }
    // Offers no token, so the tokens in these tests come from the events raised on the proxy.
    const char* GetDeviceId() const override { return nullptr; }
    std::vector<std::string> senderIds;
    // Mutable because the query that counts itself is const.
    mutable int enabledQueries = 0;
};

// One object serves both provider interfaces, which is why the tests pass it twice. Its values
// return as the first and third parameters of the token call.
class CIds : public Morvane::ISignInSourceProvider, public Morvane::IInstallIdProvider
{
public:
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(4); }
    const char* GetInstallId() const override { return "install-1"; }
};

class PushNotificationTest : public BackendTest::CTrackingTest
{
protected:
    // The id is 2^40 + 1; if it were cut to 32 bits on its way to the backend, it would arrive as
    // 1.
    PushNotificationTest() { TestSupport::AddTrackingServices(mBackend); mUser.mId = 1099511627777LL; }

    ListenerProxy::PushNotificationListenerProxy mProxy;
    CScriptedPushSystem mPush;
    CIds mIds;
};

TEST_F(PushNotificationTest, TheTokenAndEachPushMessageReachTheBackendWithTheirParameters)
{
    for (EPlatform platform : {EPlatform_Android, EPlatform_Ios, EPlatform_Linux})
    {
        SCOPED_TRACE(platform);
        Manager::PushNotificationManager manager(platform, mPush, mIds, mUser, mIds, mRpc, mInit, "de");
        // Built after the manager it refers to, and so destroyed before it. The test does not add
        // the service to the proxy itself, yet events raised there must reach it.
        Service::PushNotificationService service(manager, mIds, mUser, mProxy, platform, mRpc, mInit);
        // The push system outlives each pass, so the ids of the previous platform are dropped
        // first.
        mPush.senderIds.clear();
        service.InitializePushNotifications("0123456789012345678901234567890123456789");
        service.InitializePushNotifications("second");
        // Of the 40 characters passed in, the first 31 arrive, and the second call does not enable
        // push again.
        EXPECT_EQ(mPush.senderIds, std::vector<std::string>{"0123456789012345678901234567890"});
        EXPECT_EQ(manager.IsDialogChoicePending(), platform == EPlatform_Ios);

        // The backend keeps the calls of earlier passes, so this pass is measured from here.
        const size_t before = mBackend.Calls().size();
        mProxy.OnDeviceIdRegistered(nullptr); // no token: nothing is sent
        mProxy.OnDeviceIdRegistered("tok-ab12");
        EXPECT_FALSE(manager.IsDialogChoicePending()); // read once, with focus
        SPushNotification message;
        message.mTrackingType = "tt-lives";
        mProxy.OnPushNotificationReceived(message);
        Drain();
        ASSERT_TRUE(PumpUntil([&] { return mBackend.Calls().size() >= before + 2; }));
        // Holds the token calls of all passes so far; the last one belongs to this platform.
        const std::vector<TestSupport::SRpcCall> tokens = mBackend.Calls("AppApi.updatePushToken");
        ASSERT_FALSE(tokens.empty());
        // Parameters are compared as JSON text, so strings carry their quotes and numbers do not.
        // The order is source, user id, install id, token, language.
        EXPECT_EQ(tokens.back().Params(), (std::vector<std::string>{"4", "1099511627777", "\"install-1\"",
                                                                   "\"tok-ab12\"", "\"de\""}));
        const std::vector<TestSupport::SRpcCall> tracked = mBackend.Calls("AppApi.trackPushMessageProcessed");
        ASSERT_FALSE(tracked.empty());
        // Android reports "gcm"; iOS and Linux both report "ios".
        EXPECT_EQ(tracked.back().Params(),
                  (std::vector<std::string>{"4", "1099511627777", platform == EPlatform_Android ? "\"gcm\"" : "\"ios\"",
                                            "\"tt-lives\""}));
        // Exactly two new calls, one token and one tracked message, which also shows that the null
        // token sent nothing.
        EXPECT_EQ(mBackend.Calls().size(), before + 2);
    }
}

TEST_F(PushNotificationTest, TheDialogChoiceIsReadOnFocusAndTheServiceLeavesTheProxy)
{
    Manager::PushNotificationManager manager(EPlatform_Ios, mPush, mIds, mUser, mIds, mRpc, mInit, "en");
    {
        Service::PushNotificationService service(manager, mIds, mUser, mProxy, EPlatform_Ios, mRpc, mInit);
        service.InitializePushNotifications("s");
        // Focus is taken away before the token arrives, so the token alone must not settle the
        // choice.
        service.ProcessAppLostFocus();
        mProxy.OnDeviceIdRegistered("tok");
        EXPECT_TRUE(manager.IsDialogChoicePending()); // no focus: not read yet
        service.ProcessAppGotFocus();
        EXPECT_FALSE(manager.IsDialogChoicePending());
        // The push system is asked once in the whole sequence, on the return of focus.
        EXPECT_EQ(mPush.enabledQueries, 1);
    }
    // The proxy outlives the service, so an event raised now would reach a destroyed object if the
    // service had stayed registered.
    mProxy.OnDeviceIdRegistered("after"); // the service has left: nobody sends it
    PumpRequests(1);
    const std::vector<TestSupport::SRpcCall> tokens = mBackend.Calls("AppApi.updatePushToken");
    ASSERT_EQ(tokens.size(), 1u);
    // Index 3 is the token; the one call recorded is from the time the service was alive.
    EXPECT_EQ(tokens[0].Params()[3], "\"tok\"");
}
} // namespace
