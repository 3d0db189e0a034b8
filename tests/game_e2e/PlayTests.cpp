// The game as a person plays it: the real application in the platform shell, touched through the
// shell's input path, watched through its messages, log and screenshots.

#include "ScriptedPlayer.h"

#include "application/QRAApplication.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// The application the shell hosts is the game's own.
Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

namespace
{
// The game opens the sound output; the runs use OpenAL's silent driver.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);

using E2E::Joined;

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

TEST(ComparingPictures, APixelDiffersWhenOneChannelIsOffByMoreThanTheTolerance)
{
    const std::vector<unsigned char> a = {10, 10, 10, 255, 200, 0, 0, 255};
    const std::vector<unsigned char> b = {50, 10, 10, 255, 200, 0, 41, 255};
    std::vector<unsigned char> diff;
    const E2E::SImageDiff result = E2E::CompareImages(a, b, 2, 1, 40, &diff);
    EXPECT_TRUE(result.sameSize);
    EXPECT_EQ(result.differing, 1);
    EXPECT_EQ(result.total, 2);
    ASSERT_EQ(diff.size(), 8u);
    EXPECT_EQ(diff[0], 16);  // the same pixel, dimmed
    EXPECT_EQ(diff[4], 255); // the differing one, red
    EXPECT_FALSE(E2E::CompareImages(a, {1, 2, 3}, 2, 1, 40, nullptr).sameSize);
}

// A first start: the loading screen, then the title screen with its play button.
TEST(PlayingTheGame, FirstStartReachesTheTitleScreen)
{
    TestSupport::CTempFolder folder("e2e_first_start");
    E2E::CScriptedPlayer player(folder.Path() + "state");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .WaitUntil("the play button shows", [](E2E::CScriptedPlayer& p) { return p.FindOnScreen("btn_play1_layout").has_value(); })
        .WaitFrames(90)
        .Screenshot("title_screen");
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
}

// A progress file that cannot be read is reported and kept aside, and the game starts from level 1.
TEST(PlayingTheGame, ADamagedProgressFileIsReportedKeptAndTheGameGoesOn)
{
    TestSupport::CTempFolder folder("e2e_damaged_state");
    const std::string state = folder.Path() + "state";
    std::filesystem::create_directories(state + "/home");
    const std::string damaged = "{\"version\": 1, \"levels\": [[1, 5";
    {
        std::ofstream file(state + "/home/progress.json", std::ios::binary);
        file << damaged;
        ASSERT_TRUE(file.good());
    }
    E2E::CScriptedPlayer player(state);
    player.WaitForLog("progress.json: no progress list").WaitForScene("SCENE_MAIN_SCREEN").WaitFrames(30);
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
    EXPECT_EQ(ReadText(state + "/home/progress.json.damaged"), damaged);
}
