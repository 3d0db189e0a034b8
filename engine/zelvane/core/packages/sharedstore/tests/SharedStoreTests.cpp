/*
 * Drives the shared key-value store through CCrossVelkAppShareManager and checks both the values
 * it returns and the JSON file it leaves on disk. The fixture points the user data folder at a
 * temporary folder and sets a service name before each test, and TearDown undoes both because they
 * are static settings that outlive the fixture. The last test also opens CSharedKeyValueStore
 * directly, to see bad service names refused.
 */
#include "core/CCrossVelkAppShareManager.h"
#include "core/CLogCapture.h"
#include "core/CSharedKeyValueStore.h"
#include "core/CString.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace
{
class SharedStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here ends SetUp and gtest skips the test body, so no test runs against a
        // folder other than the temporary one.
        ASSERT_FALSE(mFolder.Path().empty());
        CPlatformFolders::SetUserDataFolder(mFolder.Path().c_str());
        CCrossVelkAppShareManager::SetSharedServiceName("com.example.test");
    }
    void TearDown() override
    {
        CCrossVelkAppShareManager::SetSharedServiceName(nullptr);
        CPlatformFolders::ResetToDefaults();
    }

    // Joined without a separator, so the folder's path must end with '/'.
    std::string StorePath() const { return mFolder.Path() + "com.example.test/shared-values.json"; }

    // If stat fails, info stays zeroed and the result is 0, which matches none of the expected
    // modes. The mask drops the file-type bits.
    static int Mode(const std::string& path)
    {
        struct stat info = {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return static_cast<int>(info.st_mode & 0777);
    }

    TestSupport::CTempFolder mFolder{"sharedstore"};
};
} // namespace

TEST_F(SharedStoreTest, AbsentKeyIsNullAndValuesRoundTrip)
{
    CCrossVelkAppShareManager store;
    // Starts with text so that a null afterwards proves GetValue cleared it.
    CString out("stale");
    store.GetValue("account", out);
    EXPECT_EQ(out.mText, nullptr); // null, not empty

    store.SetValue("account", "{\"user\":42}");
    store.SetValue("empty", "");
    // Overwrites the first value; the two escaped bytes are one UTF-8 character, so non-ASCII text
    // must survive the file too.
    store.SetValue("account", "replaced \xC3\xA9");
    store.GetValue("account", out);
    EXPECT_STREQ(out.mText, "replaced \xC3\xA9");
    store.GetValue("empty", out);
    ASSERT_NE(out.mText, nullptr);
    EXPECT_STREQ(out.mText, "");
    store.GetValue("other", out);
    EXPECT_EQ(out.mText, nullptr);
}

TEST_F(SharedStoreTest, FileIsPrivateAndValuesAreNeverLogged)
{
    CLogCapture log;
    {
        CCrossVelkAppShareManager store;
        store.SetValue("token", "secret-value-123");
    }
    EXPECT_EQ(Mode(StorePath()), 0600);
    EXPECT_EQ(Mode(mFolder.Path() + "com.example.test"), 0700);
    // Pins the exact bytes of the format: member order, version and no white space.
    EXPECT_EQ(TestSupport::CTempFolder::Read(StorePath()),
              "{\"version\":1,\"values\":{\"token\":\"secret-value-123\"}}");

    // Still 0600 after the file was loosened and rewritten.
    chmod(StorePath().c_str(), 0644);
    CCrossVelkAppShareManager store;
    store.SetValue("token", "secret-value-456");
    EXPECT_EQ(Mode(StorePath()), 0600);
    // The common prefix catches either of the two values written above.
    EXPECT_FALSE(log.Contains("secret-value"));
}

TEST_F(SharedStoreTest, AnotherApplicationOfTheSameServiceSeesTheValue)
{
    CCrossVelkAppShareManager first;
    CCrossVelkAppShareManager second; // another application opening the same service name
    first.SetValue("shared", "from the first");
    CString out;
    second.GetValue("shared", out);
    EXPECT_STREQ(out.mText, "from the first");
    second.SetValue("other", "from the second");
    first.GetValue("shared", out);
    EXPECT_STREQ(out.mText, "from the first"); // the second's write kept the first's key
    // The first manager has to notice a key written after its own last write.
    first.GetValue("other", out);
    EXPECT_STREQ(out.mText, "from the second");

    // A different service name is a different store.
    CCrossVelkAppShareManager::SetSharedServiceName("com.example.elsewhere");
    CCrossVelkAppShareManager elsewhere;
    elsewhere.GetValue("shared", out);
    EXPECT_EQ(out.mText, nullptr);
}

TEST_F(SharedStoreTest, DamagedFileOrBadServiceNameReadsNullAndNeverCrashes)
{
    // The two closing braces are missing, so "a" must read as null although its own pair is
    // complete.
    mFolder.Write("com.example.test/shared-values.json", "{\"version\":1,\"values\":{\"a\":\"b\"");
    CCrossVelkAppShareManager store;
    CString out;
    store.GetValue("a", out);
    EXPECT_EQ(out.mText, nullptr);
    store.SetValue("a", "fresh"); // the damaged file is set aside, the store goes on
    store.GetValue("a", out);
    EXPECT_STREQ(out.mText, "fresh");
    EXPECT_EQ(TestSupport::CTempFolder::Read(StorePath() + ".damaged"), "{\"version\":1,\"values\":{\"a\":\"b\"");
    EXPECT_EQ(Mode(StorePath()), 0600);

    // Well-formed this time, but a number is not a text and reads as null.
    mFolder.Write("com.example.test/shared-values.json", "{\"version\":1,\"values\":{\"n\":5,\"o\":{}}}");
    store.GetValue("n", out);
    EXPECT_EQ(out.mText, nullptr);

    // The service name becomes a folder name, so a slash or a leading dot must keep the store from
    // opening.
    for (const char* name : {"../escape", ".hidden", "a/b"})
    {
        CSharedKeyValueStore bad(name);
        EXPECT_FALSE(bad.IsOpen()) << name;
        EXPECT_FALSE(bad.Set("k", "v")) << name;
        EXPECT_FALSE(bad.Get("k", out)) << name;
    }
}
