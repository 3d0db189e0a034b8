/*
 * Checks the local notification service from a schedule request through its file to the host
 * notification centre. The fixture gives a test its own temporary folder, and the tests look at
 * the service's list, the text of local-notifications.dat and the requests held by the host
 * centre. That centre is shared by the whole process, so it is reset on both sides of a test.
 * Building another service on the same folder shows what a reload yields.
 */
#include "core/CLocalNotificationSystem.h"
#include "core/CLogCapture.h"
#include "core/CTime.h"
#include "platform/CHostNotificationCentre.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class LocalNotificationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With an empty folder path the file would land in the working directory, so the test
        // stops here.
        ASSERT_FALSE(mFolder.Path().empty());
        CHostNotificationCentre::Get().Reset();
    }
    void TearDown() override { CHostNotificationCentre::Get().Reset(); }

    std::string FilePath() const { return mFolder.Path() + "local-notifications.dat"; }
    // Read gives "<missing>" for an absent file, which lets a test tell it from an empty one.
    std::string FileText() const { return TestSupport::CTempFolder::Read(FilePath()); }

    TestSupport::CTempFolder mFolder{"notifications"};
};

// Spells a null text as "<null>" so the case table can expect one; a null title in that table
// means no check at all.
const char* Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "<null>";
}
} // namespace

TEST_F(LocalNotificationTest, FreshInstallNumbersFromOneAndReloadsItsFile)
{
    // Taken before scheduling, so a stored time can only be equal to or later than this plus the
    // delay in seconds.
    const long long before = CTime::GetSecsSince1970();
    {
        CLocalNotificationSystem system(mFolder.Path().c_str());
        EXPECT_EQ(system.GetNotificationCount(), 0);
        system.ScheduleNotification(60, "Lives", "Your lives are full");
        system.ScheduleNotification(3600, "Come back", "A new episode");
        ASSERT_EQ(system.GetNotificationCount(), 2);
        EXPECT_EQ(system.GetNotification(0).mId, 1);
        EXPECT_EQ(system.GetNotification(1).mId, 2);
        EXPECT_GE(system.GetNotification(1).mTime, before + 3600);
        // This is the last id given out, not the one to come: two requests got 1 and 2, and the
        // third, after a reload, gets 3.
        EXPECT_EQ(system.GetNextNotificationId(), 2);
    }
    const std::string text = FileText();
    // Start and end of the file are compared separately because the times between them depend on
    // the clock; rfind from position 0 matches at the very start only.
    EXPECT_EQ(text.rfind("{\"nextNotificationId\":2,\"scheduledNotifications\":[{\"title\":\"Lives\","
                         "\"body\":\"Your lives are full\",\"time\":",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(",\"id\":2}]}"), std::string::npos) << text;

    // The platform got both, with the title as action and badge number 1.
    const auto& scheduled = CHostNotificationCentre::Get().GetScheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[1].alertAction, "Come back");
    EXPECT_EQ(scheduled[1].alertBody, "A new episode");
    EXPECT_EQ(scheduled[1].badgeNumber, 1);
    EXPECT_FALSE(scheduled[1].repeats);

    // A later run keeps counting.
    CLocalNotificationSystem again(mFolder.Path().c_str());
    ASSERT_EQ(again.GetNotificationCount(), 2);
    EXPECT_STREQ(again.GetNotification(0).mBody.mText, "Your lives are full");
    again.ScheduleNotification(10, "Third", "Body");
    EXPECT_EQ(again.GetNotification(2).mId, 3);
}

TEST_F(LocalNotificationTest, CancelAllEmptiesTheFileAndThePlatform)
{
    CLocalNotificationSystem system(mFolder.Path().c_str());
    system.ScheduleNotification(60, "A", "a");
    system.ScheduleNotification(60, "B", "b");
    system.CancelAllNotifications();
    EXPECT_EQ(system.GetNotificationCount(), 0);
    // Cancelling sets the counter back as well, so the request that follows gets id 1 again.
    EXPECT_EQ(FileText(), "{\"nextNotificationId\":0,\"scheduledNotifications\":[]}");
    EXPECT_TRUE(CHostNotificationCentre::Get().GetScheduledLocalNotifications().empty());
    system.ScheduleNotification(60, "C", "c");
    EXPECT_EQ(system.GetNotification(0).mId, 1);
}

TEST_F(LocalNotificationTest, LoadingKeepsOnlyFutureRecordsAndNeverRewrites)
{
    // Far enough ahead to stay in the future while the cases run.
    const std::string future = std::to_string(CTime::GetSecsSince1970() + 100000);
    // What survives depends on the damage. A next id of the wrong type or beyond an int reads as 0
    // and a wrongly typed title as null, yet the record stays. A time that is not an integer drops
    // its record, and broken JSON drops everything, even the complete first record in "cut short".
    // With no record left the next id is 0 too: "past only" says 7 in the file and gives 0.
    struct SCase
    {
        const char* name;
        std::string text;
        int count;
        int nextId;
        const char* title; // of the first record kept
    } cases[] = {
        {"past only", R"({"nextNotificationId":7,"scheduledNotifications":[{"title":"a","body":"b","time":1000,"id":7}]})",
         0, 0, nullptr},
        {"past and future",
         R"({"nextNotificationId":9,"scheduledNotifications":[{"title":"old","time":5,"id":8},{"title":"new","body":"b","time":)" +
             future + R"(,"id":9}]})",
         1, 9, "new"},
        {"wrong types", R"({"nextNotificationId":"x","scheduledNotifications":[{"title":3,"body":[],"time":)" + future +
                            R"(,"id":"9"}]})",
         1, 0, "<null>"},
        {"id beyond an int", R"({"nextNotificationId":99999999999,"scheduledNotifications":[{"time":)" + future + "}]}",
         1, 0, "<null>"},
        {"no JSON", "not json at all", 0, 0, nullptr},
        {"cut short", R"({"nextNotificationId":3,"scheduledNotifications":[{"title":"a","body":"b","time":)" + future +
                          R"(,"id":3},{"title":"c")",
         0, 0, nullptr},
        {"array root", "[1,2,3]", 0, 0, nullptr},
        {"list not an array", R"({"nextNotificationId":4,"scheduledNotifications":{"time":1}})", 0, 0, nullptr},
        {"time not an integer", R"({"nextNotificationId":4,"scheduledNotifications":[{"time":"soon"}]})", 0, 0, nullptr},
        {"empty", "", 0, 0, nullptr},
    };
    for (const SCase& c : cases)
    {
        mFolder.Write("local-notifications.dat", c.text);
        CLocalNotificationSystem system(mFolder.Path().c_str());
        EXPECT_EQ(system.GetNotificationCount(), c.count) << c.name;
        EXPECT_EQ(system.GetNextNotificationId(), c.nextId) << c.name;
        if (c.title != nullptr && system.GetNotificationCount() > 0)
        {
            EXPECT_STREQ(Text(system.GetNotification(0).mTitle), c.title) << c.name;
        }
        // Loading leaves the file's bytes as they were, even when it dropped records.
        EXPECT_EQ(FileText(), c.text) << c.name;
    }

    // A missing file: nothing loaded, and nothing written.
    std::remove(FilePath().c_str());
    CLocalNotificationSystem system(mFolder.Path().c_str());
    EXPECT_EQ(system.GetNotificationCount(), 0);
    EXPECT_EQ(FileText(), "<missing>");
}

TEST_F(LocalNotificationTest, AFailedWriteIsLoggedAndTheScheduleGoesOn)
{
    CLogCapture log;
    // The folder does not exist, so the write fails, but the list and the host centre must still
    // get the request.
    const std::string missing = mFolder.Path() + "no/such/folder/";
    CLocalNotificationSystem system(missing.c_str());
    system.ScheduleNotification(5, "A", "a");
    EXPECT_TRUE(log.Contains("Could not write " + missing + "local-notifications.dat"));
    EXPECT_EQ(system.GetNotificationCount(), 1);
    EXPECT_EQ(CHostNotificationCentre::Get().GetScheduledLocalNotifications().size(), 1u);
}

TEST(LocalNotificationPathTest, PathIsCutTo1023Bytes)
{
    // The folder alone is longer than 1023 bytes, so the kept path is its first 1023 characters
    // and nothing of the file name remains.
    const std::string base(1100, 'd');
    CLocalNotificationSystem system(base.c_str());
    EXPECT_EQ(std::string(system.GetFilePath()), base.substr(0, 1023));
}
