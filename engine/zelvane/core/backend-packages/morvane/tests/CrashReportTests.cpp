// The crash report's reader over report files in the temporary folder, and its sending to the
// fake backend's client-health service.

#include "BackendTestUtil.h"
#include "RecordingTracking.h"
#include "core/IFileSystem.h"
#include "morvane/CrashReports.h"
#include "testsupport/FakeClientServices.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

using namespace Morvane;

namespace
{
class CFolderFileSystem : public IFileSystem
{
public:
    explicit CFolderFileSystem(std::string folder) : mFolder(std::move(folder)) {}
    const char* GetHomeDirectory() override { return mFolder.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mFolder.c_str(); }
    const char* GetCacheDirectory() override { return mFolder.c_str(); }
    std::string ReportPath() const { return mFolder + "crashreport.txt"; }
    void WriteReport(const std::string& contents) const
    {
        // The temporary stream closes at the end of this statement, so the report is complete
        // before a reader opens it. Binary mode keeps the size exact for Missing().
        std::ofstream(ReportPath(), std::ios::binary) << contents;
    }
    bool HasReport() const { return std::filesystem::exists(ReportPath()); }

private:
    std::string mFolder;
};

std::string Text(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// Expected in mOther when a file has no header or only a backtrace; a file with a game version but
// no [other] leaves mOther empty.
std::string Missing(size_t size)
{
    return "Crash report missing info. Potentially corrupted. File size = " + std::to_string(size);
}
} // namespace

TEST(CrashReportReader, SectionsAndTheirEdges)
{
    TestSupport::CTempFolder folder{"crashreport"};
    CFolderFileSystem files(folder.Path());
    SCrashInfo info;
    // A marker to show that a missing file leaves the struct as it was.
    info.mOther = "untouched";
    EXPECT_FALSE(GetCrashInfo(info, &files)) << "no file";
    EXPECT_EQ(Text(info.mOther), "untouched");

    const std::string onlyBacktrace = "[backtrace]\n#0 main\n#1 start\n";
    const std::string full = "preamble\n[gameVersion]\n1.2.3\n[osVersion]\nLinux 6\n\n[timestamp]\n  123xyz\n"
                             "[other]\nSIGSEGV\n[unknown]\n[zvVersion]\n9.9\n[backtrace]\n#0 f\n";
    // The version fields lose one line end, so a text followed by two keeps one, while backtrace
    // and other keep theirs. The timestamp skips blanks and stops at the first letter: "  123xyz"
    // gives 123 and "abc" gives 0. A header that is not recognised stays part of the section's
    // text, as does one without a line end, and a repeated section keeps its last text.
    const struct
    {
        std::string contents;
        std::string game, os, backtrace, other;
        long long timestamp;
    } cases[] = {
        {"no header here\n", "", "", "", Missing(15), 0},
        {onlyBacktrace, "", "", "#0 main\n#1 start\n", Missing(onlyBacktrace.size()), 0},
        {full, "1.2.3", "Linux 6\n", "#0 f\n", "SIGSEGV\n[unknown]\n", 123},
        {"[gameVersion]\n1.2.3\n[timestamp]\nabc\n", "1.2.3", "", "", "", 0},
        {"[other]\ntext\n[backtrace]", "", "", "", "text\n[backtrace]", 0},
        {"[other]\nfirst\n[other]\nsecond\n", "", "", "", "second\n", 0},
        {"[other]\n" + std::string(300, 'x') + "\n", "", "", "", std::string(300, 'x') + "\n", 0},
    };
    for (const auto& c : cases)
    {
        files.WriteReport(c.contents);
        SCrashInfo got;
        ASSERT_TRUE(GetCrashInfo(got, &files)) << c.contents;
        EXPECT_EQ(Text(got.mGameVersion), c.game) << c.contents;
        EXPECT_EQ(Text(got.mOsVersion), c.os) << c.contents;
        EXPECT_EQ(Text(got.mBacktrace), c.backtrace) << c.contents;
        EXPECT_EQ(Text(got.mOther), c.other) << c.contents;
        EXPECT_EQ(got.mTimestamp, c.timestamp) << c.contents;
    }
    RemoveCrashInfo(&files);
    EXPECT_FALSE(files.HasReport());
    // A second removal, with no file left, must do nothing.
    RemoveCrashInfo(&files);
}

namespace
{
class CCrashSenderTest : public BackendTest::CBackendTest
{
protected:
    CCrashSenderTest()
    {
        mHealth.Install(mBackend);
        mDeviceData.mDevice = &mDevice;
    }
    TestSupport::CFakeBackend mBackend{mServer};
    TestSupport::CFakeClientHealthService mHealth;
    CFolderFileSystem mFiles{mFolder.Path()};
    ClientServicesTest::CProviders mProviders;
    ClientServicesTest::CDevice mDevice;
    SVelkAppDeviceData mDeviceData;
    AppClientHealthTracking mApi{mInit};
    // Declared last because it is built from the members above, which therefore exist before it
    // and are destroyed after it.
    CCrashInfoSender mCrashSender{mRpc, mDeviceData, mProviders, mProviders, mProviders, mApi, mFiles};
};
} // namespace

TEST_F(CCrashSenderTest, ReportIsSentAndDeletedOnlyOnceTheBackendTookIt)
{
    mCrashSender.SendCrashReportIfAvailable();
    Pump();
    EXPECT_TRUE(mServer.Requests().empty()) << "no report, nothing sent";

    mFiles.WriteReport("[gameVersion]\n1.2.3\n[osVersion]\n14\n[timestamp]\n1699999999\n[other]\nboom\n"
                       "[backtrace]\n#0 a\n");
    mHealth.failing = true;
    mCrashSender.SendCrashReportIfAvailable();
    // A failed send still reaches the fake service, so one request is awaited before looking at
    // the file. The report stays for the next attempt.
    PumpRequests(1);
    EXPECT_TRUE(mFiles.HasReport()) << "a failed send keeps the report";

    mHealth.failing = false;
    mCrashSender.SendCrashReportIfAvailable();
    EXPECT_TRUE(PumpUntil([&] { return !mFiles.HasReport(); }));
    std::vector<std::vector<std::string>> reports;
    // Copied inside Locked, so the checks below work on a list that the fake does not touch.
    mBackend.Locked([&] { reports = mHealth.reports; });
    ASSERT_EQ(reports.size(), 2u);
    // Index 1 is the second attempt, as the failed one was recorded too. Each argument is JSON
    // text: numbers are bare, strings keep their quotes, and a line end appears as an escape.
    EXPECT_EQ(reports[1], (std::vector<std::string>{"2", "77", "1699999999", "\"inst-1\"", "\"Phone 9\"", "\"1.2.3\"",
                                                    "\"14\"", "\"boom\\n\"", "\"#0 a\\n\""}));
}
