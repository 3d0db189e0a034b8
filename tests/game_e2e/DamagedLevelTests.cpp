// A level file that cannot be read, as a player meets it: the game reads its resources from a copy
// of the packaged ones in which the player's current level is cut short. Play on the title screen
// asks the map for the level, the level model reports the damage, and the game goes back to the
// title screen instead of leaving the player on an empty map; play asks again and gets the same
// answer, and nothing the player has is touched.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace LM = Game::Messages::LevelManager;
namespace GB = Game::Messages::GameBoard;

constexpr int kLevel = 37;

using E2E::Joined;

// A resource folder at root that links to every packaged resource but the level file, which is
// written there in its stead; empty when the folder could not be made.
std::string BundleWithLevel(const TestSupport::CTempFolder& folder, const std::string& levelFile,
                            const std::string& text)
{
    namespace fs = std::filesystem;
    const fs::path packaged = fs::path(ZV_SOURCE_ROOT) / "res";
    const fs::path bundle = fs::path(folder.Path()) / "res";
    std::error_code error;
    fs::create_directories(bundle / "level-data", error);
    for (const fs::directory_entry& entry : fs::directory_iterator(packaged, error))
    {
        if (entry.path().filename() != "level-data")
        {
            fs::create_directory_symlink(entry.path(), bundle / entry.path().filename(), error);
        }
        if (error)
        {
            return {};
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(packaged / "level-data", error))
    {
        if (entry.path().filename() != levelFile)
        {
            fs::create_symlink(entry.path(), bundle / "level-data" / entry.path().filename(), error);
        }
        if (error)
        {
            return {};
        }
    }
    folder.Write("res/level-data/" + levelFile, text);
    return bundle.string() + "/";
}
} // namespace

TEST(PlayingTheGame, ADamagedLevelFileIsReportedAndTheGameGoesBackToTheTitle)
{
    TestSupport::CTempFolder folder("e2e_damaged_level");
    const std::string progress = folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    char name[32];
    std::snprintf(name, sizeof(name), "%03d.json", kLevel);
    const std::string whole =
        TestSupport::CTempFolder::Read(std::string(ZV_SOURCE_ROOT) + "/res/level-data/" + name);
    ASSERT_GT(whole.size(), 100u);
    const std::string damaged = whole.substr(0, whole.size() / 2);
    const std::string bundle = BundleWithLevel(folder, name, damaged);
    ASSERT_FALSE(bundle.empty());

    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<LM::StartLevel>("StartLevel")
        .Watch<GB::BoardInitialized>("BoardInitialized");
    player.BundleRoot(bundle);
    const std::string report = "Level " + std::to_string(kLevel) + " could not be loaded: back to the title screen";
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .TapCurrentLevel()
        .TapPlay()
        .WaitForLog("level " + std::to_string(kLevel) +
                    " of the level data: the JSON text is damaged or cut short")
        .WaitForLog(report)
        .WaitUntil("the title screen shows again", run.Announced<SD::WillAppear>(SCENE_MAIN_SCREEN, 2))
        .WaitFrames(60)
        .Screenshot("damaged_level_back_on_the_title")
        // Play again: the same report, and the title screen once more.
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .TapCurrentLevel()
        .TapPlay()
        .WaitForLog(report)
        .WaitUntil("the title screen shows a third time", run.Announced<SD::WillAppear>(SCENE_MAIN_SCREEN, 3))
        .WaitFrames(10)
        .Do("no level started",
            [&run](E2E::CScriptedPlayer&)
            {
                EXPECT_EQ(run.Messages().Count<LM::StartLevel>(), 0);
                EXPECT_EQ(run.Messages().Count<GB::BoardInitialized>(), 0);
            });
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
    EXPECT_EQ(TestSupport::CTempFolder::Read(progress), E2E::ProgressBefore(kLevel));
    EXPECT_EQ(TestSupport::CTempFolder::Read(bundle + "level-data/" + name), damaged);
}
