// The start-level popup in the running game: the title's play, the level map, a tap on the current
// level, then the popup over the map in landscape and, after the window turns to 768x1024, in
// portrait with its other root. Its play button leads to the board and the level's start banner.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace LM = Game::Messages::LevelManager;
namespace SL = Game::Messages::StartLevelPopup;

constexpr int kLevel = 37; // past the tutorials, so nothing but the popup covers the map
} // namespace

TEST(StartLevelPopupJourney, TappedOnTheMapItShowsInLandscapeAndInPortraitAndPlayLeadsToTheBoard)
{
    TestSupport::CTempFolder folder("e2e_start_level_popup");
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<SL::SetLevel>("SetLevel")
        .Watch<LM::StartLevel>("StartLevel");
    const auto shows = [](const char* object)
    { return [object](E2E::CScriptedPlayer& p) { return p.FindOnScreen(object).has_value(); }; };
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .WaitFrames(60)
        .TapCurrentLevel()
        .WaitUntil("the popup appears", run.Appeared(SCENE_LAUNCH_POPUP_START_LEVEL))
        .WaitUntil("its play button shows", shows("play_btn_group"))
        .WaitFrames(60)
        .Do("the level it shows",
            [&run](E2E::CScriptedPlayer& p)
            {
                ASSERT_GE(run.Messages().Count<SL::SetLevel>(), 1);
                EXPECT_EQ(run.Messages().Last<SL::SetLevel>().level, kLevel);
                EXPECT_FALSE(p.FindOnScreen("PortraitScene").has_value());
                E2E::SaveFrame(p, "start_level_popup_landscape");
            })
        .Resize(768, 1024)
        .WaitUntil("the portrait root shows", shows("PortraitScene"))
        .WaitFrames(60)
        .Screenshot("start_level_popup_portrait")
        .TapPlay()
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the level's start banner", run.Appeared(SCENE_LAUNCH_SWIPE_START_LEVEL))
        .Do("the level started once",
            [&run](E2E::CScriptedPlayer&)
            {
                ASSERT_EQ(run.Messages().Count<LM::StartLevel>(), 1);
                EXPECT_EQ(run.Messages().Last<LM::StartLevel>().level, kLevel);
                EXPECT_EQ(run.Announcements<SD::WillDisappear>(SCENE_LAUNCH_POPUP_START_LEVEL), 1);
            });
    EXPECT_TRUE(player.Run()) << run.Report();
}
