/*
 * Drives Episode::Persistence and Episode::Manager through a real file in a temporary folder, with
 * a clock and server settings that the test sets by hand. A test writes the file or fills
 * mSettings, moves mClock, calls Update and then reads the effect from the persistence, the file
 * or the count of refreshes. The manager sees later changes to the fixture's clock and settings at
 * its next Update, so time passes only when a test adds seconds.
 */
#include "BrantisBackend/Provider/ServerSettingsProvider.h"
#include "backend/Episode.h"
#include "morvane/TimeProvider.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace
{
class CClock : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return secs * 1000; }
    long long GetSecsSince1970() const override { return secs; }
    long long secs = 1700000000;
};

// Server settings the test fills; refreshed only when the test says so.
class CSettings : public BrantisBackend::Provider::IServerSettingsProvider
{
public:
    void Refresh() override { ++refreshes; }
    bool IsRefreshed() const override { return refreshed; }
    // Gives the default in three cases: before the settings are refreshed, for an unknown key and
    // for an empty stored value.
    void GetValue(const char* key, const char* defaultValue, CString& out) const override
    {
        const auto found = values.find(key);
        out = refreshed && found != values.end() && !found->second.empty() ? found->second.c_str() : defaultValue;
    }
    void AddListener(IListener*) override {}
    void RemoveListener(IListener*) override {}

    bool refreshed = false;
    // Refresh only counts and leaves refreshed false, so a manager keeps seeing settings that have
    // not arrived.
    int refreshes = 0;
    std::map<std::string, std::string> values;
};

class EpisodeManagerTest : public ::testing::Test
{
protected:
    // Joined without a separator, so Path() has to end in one.
    std::string FilePath() const { return mHome.Path() + Episode::Persistence::kFileName; }
    // The temporary stream truncates the file and closes at the end of the statement, so a
    // Persistence made on the next line reads the complete text.
    void WriteFile(const std::string& text) const { std::ofstream(FilePath(), std::ios::binary) << text; }
    std::string ReadFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestSupport::CTempFolder mHome{"episodes"};
    CSettings mSettings;
    CClock mClock;
};

TEST_F(EpisodeManagerTest, TheStoredEpisodeNeverFallsBelowTheDefaultAndAnUnreadableFileIsKept)
{
    EXPECT_EQ(Episode::Persistence(mHome.Path().c_str(), 18).GetLastUnlockedEpisode(), 18); // no file

    WriteFile(R"({"version":1,"lastUnlockedEpisode":17})");
    EXPECT_EQ(Episode::Persistence(mHome.Path().c_str(), 18).GetLastUnlockedEpisode(), 18);
    WriteFile(R"({"version":1,"lastUnlockedEpisode":19})");
    EXPECT_EQ(Episode::Persistence(mHome.Path().c_str(), 18).GetLastUnlockedEpisode(), 19);
    // A number in quotes is not taken as 19; the default 18 stands.
    WriteFile(R"({"version":1,"lastUnlockedEpisode":"19"})");
    EXPECT_EQ(Episode::Persistence(mHome.Path().c_str(), 18).GetLastUnlockedEpisode(), 18);

    // Cut off inside a key, so the text does not parse: the default is used and the same bytes
    // must turn up in the ".damaged" file.
    WriteFile(R"({"version":1,"lastUnl)");
    Episode::Persistence damaged(mHome.Path().c_str(), 18);
    EXPECT_EQ(damaged.GetLastUnlockedEpisode(), 18);
    EXPECT_EQ(ReadFile(FilePath() + ".damaged"), R"({"version":1,"lastUnl)");
}

TEST_F(EpisodeManagerTest, ASettingInRangeIsStoredAndCountsFromTheNextStart)
{
    Episode::Persistence persistence(mHome.Path().c_str(), 18);
    // 18 is the default episode and 19 the highest one a setting may unlock.
    Episode::Manager manager(persistence, mSettings, mClock, EPlatform_Android, 18, 19);
    EXPECT_EQ(manager.GetNumLevels(), 330);
    EXPECT_FALSE(manager.IsNewEpisodeAvailable());

    mSettings.refreshed = true;
    mSettings.values["mobile.last-unlocked-episode.ios"] = "19"; // another platform's setting
    manager.Update();
    EXPECT_EQ(persistence.GetLastUnlockedEpisode(), 18);

    // Out of range or lower: ignored; in range: stored at once, effective after a restart.
    for (const char* ignored : {"20", "17", "", "soon"})
    {
        mSettings.values["mobile.last-unlocked-episode.android"] = ignored;
        // One second past the 1800 s wait, so each value is really looked at and refused for
        // itself, not skipped because the check was not due.
        mClock.secs += 1801;
        manager.Update();
        EXPECT_EQ(persistence.GetLastUnlockedEpisode(), 18) << ignored;
    }
    mSettings.values["mobile.last-unlocked-episode.android"] = "19";
    // Counted from the check that refused "soon".
    mClock.secs += 1800; // not yet: at most 1800 s since the last check
    manager.Update();
    EXPECT_EQ(persistence.GetLastUnlockedEpisode(), 18);
    mClock.secs += 1;
    manager.Update();
    EXPECT_EQ(persistence.GetLastUnlockedEpisode(), 19);
    EXPECT_EQ(ReadFile(FilePath()), R"({"version":1,"lastUnlockedEpisode":19})");
    // The running manager keeps the episode it started with: 330 levels for 18, though 19 is
    // already on disk.
    EXPECT_EQ(manager.GetNumLevels(), 330);
    EXPECT_FALSE(manager.IsNewEpisodeAvailable());

    // Reading the same file again stands for a restart: 19 now counts and brings 20 more levels,
    // 350.
    Episode::Persistence restarted(mHome.Path().c_str(), 18);
    Episode::Manager next(restarted, mSettings, mClock, EPlatform_Ios, 18, 19);
    EXPECT_EQ(next.GetNumLevels(), 350);
    EXPECT_TRUE(next.IsNewEpisodeAvailable());
}

TEST_F(EpisodeManagerTest, SettingsNeverRefreshedAreAskedForThreeFramesThenEveryHalfHour)
{
    Episode::Persistence persistence(mHome.Path().c_str(), 18);
    Episode::Manager manager(persistence, mSettings, mClock, EPlatform_Linux, 18, 19);
    for (int frame = 0; frame < 10; ++frame)
    {
        manager.Update();
    }
    EXPECT_EQ(mSettings.refreshes, 3);
    mClock.secs += 1800;
    manager.Update();
    EXPECT_EQ(mSettings.refreshes, 3);
    // 1801 s after the last round a new one opens, again with three requests: 3 + 3 = 6.
    mClock.secs += 1;
    for (int frame = 0; frame < 10; ++frame)
    {
        manager.Update();
    }
    EXPECT_EQ(mSettings.refreshes, 6);

    // A clock set back waits as well.
    mClock.secs -= 100000;
    manager.Update();
    EXPECT_EQ(mSettings.refreshes, 6);
}

TEST_F(EpisodeManagerTest, AHomePathThatDoesNotFitIsRefusedAndNothingIsWritten)
{
    // The 520 added characters make the path too long to be held, which leaves GetPath() empty.
    const std::string longHome = mHome.Path() + std::string(520, 'x') + "/";
    Episode::Persistence persistence(longHome.c_str(), 18);
    EXPECT_TRUE(persistence.GetPath().empty());
    persistence.SetLastUnlockedEpisode(19); // kept for this run, never written
    EXPECT_EQ(persistence.GetLastUnlockedEpisode(), 19);
}
} // namespace
