/*
 * Drives the push relay from JSON payloads and token texts at the application delegate to a
 * listener that records what reaches it. The delegate is shared by the whole process and holds the
 * callback and an undelivered notification, so the fixture resets it and the host centre before
 * and after a test. What a listener sees depends on order: the tests send notifications before a
 * service is enabled, while it is enabled and after it is gone.
 */
#include "core/AppDelegate.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CLogCapture.h"
#include "core/CPushNotificationSystem.h"
#include "platform/CHostNotificationCentre.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct SReceived
{
    std::string message, trackingType, payload; // "<null>" for null strings
};

// Gives null its own spelling, so a missing text and an empty one do not compare equal.
std::string Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "<null>";
}

// Copies what it is given into strings, so the records can be checked after the callback has
// returned.
class CRecordingListener : public IPushNotificationSystemCallback
{
public:
    void OnDeviceIdRegistered(const char* deviceId) override { tokens.push_back(deviceId); }
    void OnPushNotificationReceived(const SPushNotification& n) override
    {
        received.push_back({Text(n.mMessage), Text(n.mTrackingType), Text(n.mPayload)});
    }
    std::vector<std::string> tokens;
    std::vector<SReceived> received;
};

// Dispatches a payload given as JSON text.
void Dispatch(const char* json)
{
    Json::CJsonParser parser;
    // A failed ASSERT_TRUE leaves this helper only: the unreadable payload is not dispatched, but
    // the calling test goes on.
    ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(json),
                                        static_cast<int>(std::strlen(json))))
        << json;
    AppDelegate::Get().dispatchPushNotifications(parser.GetRoot());
}

class PushNotificationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppDelegate::Get().Reset();
        CHostNotificationCentre::Get().Reset();
    }
    void TearDown() override
    {
        AppDelegate::Get().Reset();
        CHostNotificationCentre::Get().Reset();
    }
};
} // namespace

TEST_F(PushNotificationTest, PayloadVariants)
{
    // An alert is either the text itself or a dictionary with a body. A missing or wrongly typed
    // "tt" gives an empty tracking type, while a missing or wrongly typed "pl" gives a null
    // payload. A notification with neither message nor payload text is not relayed:
    // {"aps":{"alert":{"body":3}}} yields nothing, but an alert without a body still goes through
    // when "pl" is a string.
    struct SCase
    {
        const char* payload;
        bool relayed;
        SReceived expected;
    } cases[] = {
        {R"({"aps":{"alert":"Your lives are full"}})", true, {"Your lives are full", "", "<null>"}},
        {R"({"aps":{"alert":{"body":"From a dictionary"}},"tt":"daily","pl":"{\"a\":1}"})", true,
         {"From a dictionary", "daily", "{\"a\":1}"}},
        {R"({"aps":{"alert":{"title":"no body"}},"pl":"payload"})", true, {"<null>", "", "payload"}},
        {R"({"aps":{"alert":"text"},"tt":5,"pl":7})", true, {"text", "", "<null>"}},
        {R"({"pl":42})", false, {}},
        {R"({"aps":"not a dictionary","tt":"x"})", false, {}},
        {R"({"aps":{"alert":{"body":3}}})", false, {}},
        {R"([1,2])", false, {}},
    };
    CRecordingListener listener;
    CPushNotificationSystem push(&listener);
    push.EnableForPush(SPushConfig());
    for (const SCase& c : cases)
    {
        // The service stays enabled across the cases, so the list is emptied to make the count
        // cover this payload alone.
        listener.received.clear();
        Dispatch(c.payload);
        ASSERT_EQ(listener.received.size(), c.relayed ? 1u : 0u) << c.payload;
        if (c.relayed)
        {
            EXPECT_EQ(listener.received[0].message, c.expected.message) << c.payload;
            EXPECT_EQ(listener.received[0].trackingType, c.expected.trackingType) << c.payload;
            EXPECT_EQ(listener.received[0].payload, c.expected.payload) << c.payload;
        }
    }
}

TEST_F(PushNotificationTest, ANotificationBeforeEnableIsKeptAndDeliveredOnce)
{
    CLogCapture log;
    Dispatch(R"({"aps":{"alert":"older"}})");
    Dispatch(R"({"aps":{"alert":"launched the game"},"tt":"t1"})");
    EXPECT_TRUE(log.Contains("Push Notification callback is null, storing locally."));

    // Declared before the service, so it is destroyed after it and the service never holds a
    // dangling listener.
    CRecordingListener listener;
    CPushNotificationSystem push(&listener);
    EXPECT_TRUE(listener.received.empty()); // silent until enabled
    // The kept notification is handed over during this call, so the listener can be checked right
    // after it.
    push.EnableForPush(SPushConfig());
    ASSERT_EQ(listener.received.size(), 1u); // only the newest was kept
    EXPECT_EQ(listener.received[0].message, "launched the game");
    EXPECT_EQ(listener.received[0].trackingType, "t1");
    EXPECT_TRUE(log.Contains("Unhandled Push Notification found, calling callback."));

    // Delivered once: a second service does not get it again.
    CRecordingListener second;
    CPushNotificationSystem other(&second);
    other.EnableForPush(SPushConfig());
    EXPECT_TRUE(second.received.empty());
}

TEST_F(PushNotificationTest, DestroyingTheServiceKeepsNotificationsAgain)
{
    // One listener serves both services, so anything relayed after the first was destroyed would
    // show up in it.
    CRecordingListener listener;
    {
        CPushNotificationSystem push(&listener);
        push.EnableForPush(SPushConfig());
    }
    // The first service took its callback out of the delegate when it was destroyed, so this
    // notification is kept as if none had been enabled.
    Dispatch(R"({"aps":{"alert":"while nobody listens"}})");
    EXPECT_TRUE(listener.received.empty());
    CPushNotificationSystem again(&listener);
    again.EnableForPush(SPushConfig());
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_EQ(listener.received[0].message, "while nobody listens");
}

TEST_F(PushNotificationTest, TokenIsHexDigitsAndOnlyReachesAnEnabledService)
{
    CRecordingListener listener;
    CPushNotificationSystem push(&listener);
    AppDelegate::Get().didRegisterForRemoteNotificationsWithDeviceToken("<0a1b2c3d 4e5f6071>");
    EXPECT_EQ(push.GetDeviceId(), nullptr); // before EnableForPush: lost
    EXPECT_TRUE(listener.tokens.empty());

    push.EnableForPush(SPushConfig());
    AppDelegate::Get().didRegisterForRemoteNotificationsWithDeviceToken("<0a1b2c3d 4e5f6071>");
    ASSERT_EQ(listener.tokens.size(), 1u);
    // The angle brackets and the space of the description are dropped, which leaves 16 digits in
    // their order.
    EXPECT_EQ(listener.tokens[0], "0a1b2c3d4e5f6071");
    EXPECT_STREQ(push.GetDeviceId(), "0a1b2c3d4e5f6071");
    EXPECT_TRUE(push.IsPushSupported());
}

TEST_F(PushNotificationTest, ThisHostYieldsNoTokenAndSaysSoOnce)
{
    CLogCapture log;
    CRecordingListener listener;
    CPushNotificationSystem push(&listener);
    push.EnableForPush(SPushConfig());
    // Enabling twice must not log the failure twice; the loop below counts a single line.
    push.EnableForPush(SPushConfig());
    EXPECT_TRUE(listener.tokens.empty());
    EXPECT_EQ(push.GetDeviceId(), nullptr);
    EXPECT_FALSE(push.IsPushEnabled());
    // The settings are in place although no token came, so non-zero types alone do not make
    // IsPushEnabled true.
    EXPECT_EQ(CHostNotificationCentre::Get().GetCurrentSettingsTypes(), 7);
    int failures = 0;
    for (const CLogCapture::SLine& line : log.Lines())
    {
        // Only the beginning of the line is matched, since the error text after it may vary.
        failures += line.message.find("Failed to get token, error: ") == 0 ? 1 : 0;
    }
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains("User settings: "));
}
