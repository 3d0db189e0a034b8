/*
 * Tests the open-URL relay, the launch URL builder and the opening of URLs in other programs. The
 * relay tests feed URLs to the shared application delegate and look at what a recording listener
 * received. The opener tests replace the platform's opener with a shell script that writes its
 * arguments to a file, then poll for that file. Delegate and opener settings outlive a single
 * test, so tests reset them around their own use.
 */
#include "core/AppDelegate.h"
#include "core/CApplicationLauncher.h"
#include "core/CLogCapture.h"
#include "core/COpenUrlSystem.h"
#include "core/CUrlLauncher.h"
#include "core/IOpenUrlSystemCallback.h"
#include "platform/CHostUrlOpener.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
// Copies each URL into its own string, so the tests can compare it after the call has returned.
class CRecordingListener : public IOpenUrlSystemCallback
{
public:
    void OnOpenUrl(const char* url) override { urls.emplace_back(url); }
    std::vector<std::string> urls;
};

// Builds a parameter list from literal pairs. CString copies the text, so the pointers need to
// last only for the call.
CVector<CApplicationLauncher::SParameter> Parameters(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    CVector<CApplicationLauncher::SParameter> parameters;
    for (const auto& pair : pairs)
    {
        CApplicationLauncher::SParameter parameter;
        parameter.mKey = pair.first;
        parameter.mValue = pair.second;
        parameters.PushBack(parameter);
    }
    return parameters;
}

// An opener program that writes its argument count and arguments, one a line, to a file.
class OpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        mRecord = mFolder.Path() + "arguments";
        // The script writes to a temporary name and renames it when done, so a reader polling for
        // the final name never sees half-written output. The count comes first: a URL split in two
        // would start the record with 2.
        const std::string script = mFolder.Write(
            "opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + mRecord + ".tmp' && mv '" + mRecord + ".tmp' '" +
                          mRecord + "'\n");
        // The script is started as a program, so it needs execute permission.
        ASSERT_EQ(chmod(script.c_str(), 0755), 0);
        CHostUrlOpener::SetOpenerProgram(script.c_str());
        CHostUrlOpener::SetInstalledSchemes({"otherapp"});
    }
    void TearDown() override
    {
        CHostUrlOpener::SetOpenerProgram(nullptr);
        CHostUrlOpener::SetInstalledSchemes({});
    }

    // What the opener was started with (waits for it to finish writing).
    std::string Recorded() const
    {
        // The opener runs as a separate process, so its record may appear late: 500 tries of 10 ms
        // wait about five seconds at most.
        for (int i = 0; i < 500; ++i)
        {
            const std::string text = TestSupport::CTempFolder::Read(mRecord);
            if (text != "<missing>")
            {
                return text;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "<never started>";
    }

    TestSupport::CTempFolder mFolder{"urls"};
    std::string mRecord;
};
} // namespace

TEST(OpenUrlSystemTest, UrlsBeforeTheListenerAreKeptNewestOnlyAndDeliveredOnInstall)
{
    // Drops any URL the shared delegate still keeps from an earlier test.
    AppDelegate::Get().Reset();
    EXPECT_TRUE(AppDelegate::Get().handleUrl("quarrox://old"));
    EXPECT_TRUE(AppDelegate::Get().handleUrl("quarrox://newest"));
    CRecordingListener listener;
    {
        COpenUrlSystem system(&listener);
        // Checked straight after construction: delivery happens inside the constructor, and the
        // older URL has been replaced.
        EXPECT_EQ(listener.urls, std::vector<std::string>{"quarrox://newest"});
        AppDelegate::Get().handleUrl("quarrox://live");
        EXPECT_EQ(listener.urls.back(), "quarrox://live");
    }
    // Uninstalled with the system: kept again.
    AppDelegate::Get().handleUrl("quarrox://later");
    // Still newest and live; the third URL waits in the delegate until the next system is
    // constructed.
    EXPECT_EQ(listener.urls.size(), 2u);
    COpenUrlSystem again(&listener);
    EXPECT_EQ(listener.urls.back(), "quarrox://later");
    COpenUrlSystem silent(nullptr); // no listener: nothing is passed, nothing breaks
    AppDelegate::Get().handleUrl("quarrox://nobody");
    AppDelegate::Get().Reset();
}

TEST(ApplicationLauncherTest, LaunchUrls)
{
    // Each space becomes three characters, so this value escapes to 3000 and would show any cut at
    // a fixed buffer size.
    const std::string longValue(1000, ' ');
    std::string longEscaped;
    for (int i = 0; i < 1000; ++i)
    {
        longEscaped += "%20";
    }
    // Both spellings of the scheme must give a single colon. An "=" inside a key becomes %3D, so
    // it cannot pass for the separator, and the two UTF-8 bytes C3 A9 are escaped one by one. An
    // empty key and value still leave "&=".
    struct SCase
    {
        const char* scheme;
        CVector<CApplicationLauncher::SParameter> parameters;
        std::string url;
    } cases[] = {
        {"otherapp", Parameters({}), "otherapp://?"},
        {"otherapp:", Parameters({}), "otherapp://?"},
        {"otherapp", Parameters({{"user", "42"}, {"name", "a b&c"}}), "otherapp://?user=42&name=a%20b%26c"},
        {"otherapp:", Parameters({{"k=", "\xC3\xA9"}}), "otherapp://?k%3D=%C3%A9"},
        {"otherapp", Parameters({{"long", longValue.c_str()}, {"", ""}}), "otherapp://?long=" + longEscaped + "&="},
    };
    for (const SCase& c : cases)
    {
        CString url;
        ASSERT_TRUE(CApplicationLauncher::BuildLaunchUrl(c.parameters, c.scheme, url)) << c.url;
        EXPECT_EQ(std::string(url.mText), c.url);
    }
    // Starts with text, so the null pointer below proves that failure clears it.
    CString url("x");
    EXPECT_FALSE(CApplicationLauncher::BuildLaunchUrl(Parameters({}), nullptr, url));
    EXPECT_EQ(url.mText, nullptr);
    EXPECT_FALSE(CApplicationLauncher::Launch("id", Parameters({}), nullptr));
}

TEST_F(OpenerTest, OpenUrlStartsTheOpenerWithTheUrlAsOneArgument)
{
    EXPECT_TRUE(CUrlLauncher::OpenUrl("https://example.com/a?q=x&y=1"));
    EXPECT_EQ(Recorded(), "1\nhttps://example.com/a?q=x&y=1\n");
}

TEST_F(OpenerTest, ShellCharactersReachTheOpenerLiterally)
{
    // Not a valid URL, so refused; the literal argument case uses characters a URL may carry.
    EXPECT_FALSE(CUrlLauncher::OpenUrl("https://example.com/a?q=$(touch x); rm"));
    // A shell would run $(id) and end the command at the semicolon; getting the same text back as
    // one argument shows that none interprets it.
    EXPECT_TRUE(CUrlLauncher::OpenUrl("https://example.com/a?q=$(id)&r='x';rm"));
    EXPECT_EQ(Recorded(), "1\nhttps://example.com/a?q=$(id)&r='x';rm\n");
}

TEST_F(OpenerTest, WhatIsNotOpened)
{
    CLogCapture log;
    EXPECT_FALSE(CUrlLauncher::OpenUrl(nullptr));
    EXPECT_FALSE(CUrlLauncher::OpenUrl("not a url"));
    EXPECT_FALSE(CUrlLauncher::OpenUrl("-flag"));
    EXPECT_FALSE(CUrlLauncher::OpenUrl("unknownapp://x")); // no application for that scheme
    // No record exists, so none of the four refused calls above started the script.
    EXPECT_EQ(TestSupport::CTempFolder::Read(mRecord), "<missing>");

    // The https scheme passes the earlier checks, so this failure comes from starting the program,
    // and it is logged.
    CHostUrlOpener::SetOpenerProgram("no-such-opener-program");
    EXPECT_FALSE(CUrlLauncher::OpenUrl("https://example.com/"));
    EXPECT_TRUE(log.Contains("No no-such-opener-program on this machine"));
}

TEST_F(OpenerTest, InstalledApplicationsComeFromTheSetting)
{
    EXPECT_FALSE(CApplicationInstalled::IsAppInstalled(nullptr));
    EXPECT_TRUE(CApplicationInstalled::IsAppInstalled("otherapp:"));
    // The text is cut at the first colon to "OtherApp", which matches the setting whatever its
    // case.
    EXPECT_TRUE(CApplicationInstalled::IsAppInstalled("OtherApp://"));
    EXPECT_FALSE(CApplicationInstalled::IsAppInstalled("thirdapp:"));
    // Web schemes are not in the installed list, although OpenUrl accepts https in the tests
    // above.
    EXPECT_FALSE(CApplicationInstalled::IsAppInstalled("http:"));

    // The URL itself is built here; opening it is what fails, because the scheme has no
    // application.
    EXPECT_FALSE(CApplicationLauncher::Launch("id", Parameters({{"a", "1"}}), "thirdapp"));
    EXPECT_TRUE(CApplicationLauncher::Launch("id", Parameters({{"a", "b c"}}), "otherapp:"));
    EXPECT_EQ(Recorded(), "1\notherapp://?a=b%20c\n");
}
