// The level map as a returning player meets it, offline: the title's play shows the map focused on
// the current level with its marker and the HUD above it; the level tapped on the map opens its
// start, is played (won through the level manager's debug cheat) and the map then draws the stars,
// flies the particles to the next level, walks the avatar there and opens that level's start by
// itself. The map's camera is driven by a finger (drags and double taps) and its zoom never leaves
// its limits. The cheats exist in debug builds only, and so do these runs.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "SceneGraph/SceneManager.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "platform/CHostEvents.h"
#include "scenes/QXMapScroller/QXMapScroller.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef NDEBUG
namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace LM = Game::Messages::LevelManager;
namespace VM = Game::Messages::VoyraMap;
namespace SL = Game::Messages::StartLevelPopup;

constexpr int kLevel = 31; // the first level without a tutorial

using E2E::Joined;

// The map scene's scroller, found among the loaded scenes' components.
const QXMapScroller* MapScroller()
{
    Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
    if (!scenes.IsAlive())
    {
        return nullptr;
    }
    for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
    {
        for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
        {
            if (const auto* found = dynamic_cast<const QXMapScroller*>(component.GetImplementation()))
            {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename M> void Send(E2E::CScriptedPlayer& player)
{
    player.App()->GetMessageManager().EmitMessage(0, M{});
}
} // namespace

TEST(LevelMapJourney, TheCurrentLevelTappedWonAndTheAvatarWalksOnToTheNextLevelsStart)
{
    TestSupport::CTempFolder folder("e2e_map_journey");
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    run.Watch<SD::WillAppear>("WillAppear")
        .Watch<SD::WillDisappear>("WillDisappear")
        .Watch<SD::PopupOpened>("PopupOpened")
        .Watch<LM::StartLevel>("StartLevel")
        .Watch<SL::SetLevel>("SetLevel")
        .Watch<Orvask::AvatarAnimationFinishedMessage>("AvatarAnimationFinished")
        .Watch<VM::EndOfVoyraLevel>("EndOfVoyraLevel");
    // The particles fly on the map entity's own messages.
    auto onMap = std::make_shared<std::unique_ptr<TestSupport::MessageRecorder>>();
    player.OnStop([onMap](E2E::CScriptedPlayer&) {
        if (*onMap)
        {
            (*onMap)->StopWatching();
        }
    });
    // Where the avatar stands against the levels on the screen when its walk ends.
    auto avatarAtEnd = std::make_shared<std::optional<Math::CVector2i>>();
    auto nextAtEnd = std::make_shared<std::optional<Math::CVector2i>>();
    const auto onScreen = [](const std::optional<Math::CVector2i>& at)
    { return at.has_value() && at->x >= 0 && at->x < 1024 && at->y >= 0 && at->y < 768; };
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Tap("btn_play1_layout")
        .WaitForScene("SCENE_VOYRA_MAP")
        .WaitUntil("the marker shows", [](E2E::CScriptedPlayer& p) { return p.FindOnScreen("you_are_here").has_value(); })
        .WaitFrames(90)
        .Do("nothing starts by itself",
            [&run, onMap, onScreen](E2E::CScriptedPlayer& p)
            {
                EXPECT_EQ(run.Messages().Count<LM::StartLevel>(), 0);
                EXPECT_TRUE(p.FindOnScreen("text_num_lifes").has_value());
                EXPECT_TRUE(onScreen(p.FindOnScreen("prop_level_l31")));
                // The avatar stands beside the current level, not where the map made it.
                const auto avatar = p.FindOnScreen("fb_background");
                const auto level = p.FindOnScreen("prop_level_l31");
                ASSERT_TRUE(avatar.has_value() && level.has_value());
                EXPECT_LT(std::abs(avatar->x - level->x) + std::abs(avatar->y - level->y), 200);
                const QXMapScroller* scroller = MapScroller();
                ASSERT_NE(scroller, nullptr);
                *onMap = std::make_unique<TestSupport::MessageRecorder>(scroller->GetOwnerEntity().GetMessageManager());
                (*onMap)->Watch<VM::ParticlesToLevel>("ParticlesToLevel");
            })
        .Do("save the map", [](E2E::CScriptedPlayer& p) { E2E::SaveFrame(p, "voyramap_returning_player"); })
        .TapCurrentLevel()
        .WaitUntil("the level's start opens", run.Appeared(SCENE_LAUNCH_POPUP_START_LEVEL))
        .Do("the start shows the level",
            [&run](E2E::CScriptedPlayer&)
            {
                ASSERT_GE(run.Messages().Count<SL::SetLevel>(), 1);
                const SL::SetLevel shown = run.Messages().Last<SL::SetLevel>();
                EXPECT_EQ(shown.level, kLevel);
                EXPECT_TRUE(shown.isCurrentLevel);
                EXPECT_EQ(shown.stars, 0);
            })
        .TapPlay()
        .WaitForScene("SCENE_GAMEBOARD")
        .WaitUntil("the start banner has gone", run.Disappeared(SCENE_LAUNCH_SWIPE_START_LEVEL))
        .Do("win", [](E2E::CScriptedPlayer& p) { Send<Game::Messages::Settings::CheatWin>(p); })
        .TapContinue(1800)
        .WaitUntil("the win popup closes", run.Disappeared(SCENE_LAUNCH_POPUP_WIN), 1800)
        .WaitUntil("the avatar's walk ends", run.Sent<Orvask::AvatarAnimationFinishedMessage>(), 1800)
        .Do("where the walk ended",
            [avatarAtEnd, nextAtEnd](E2E::CScriptedPlayer& p)
            {
                *avatarAtEnd = p.FindOnScreen("fb_background");
                *nextAtEnd = p.FindOnScreen("prop_level_l32");
            })
        .WaitUntil("the next level's start opens by itself",
                   run.Announced<SD::WillAppear>(SCENE_LAUNCH_POPUP_START_LEVEL, 2), 1800)
        .WaitFrames(30)
        .Do("the avatar walked on to the next level",
            [&run, onMap, avatarAtEnd, nextAtEnd, onScreen](E2E::CScriptedPlayer&)
            {
                ASSERT_TRUE(*onMap);
                const auto& particles = (*onMap)->All<VM::ParticlesToLevel>();
                ASSERT_EQ(particles.size(), 1u);
                EXPECT_EQ(particles[0].level, kLevel + 1);
                EXPECT_EQ(run.Messages().Count<Orvask::AvatarAnimationFinishedMessage>(), 1);
                // The map's camera followed the walk: the next level and the avatar beside it.
                EXPECT_TRUE(onScreen(*nextAtEnd));
                ASSERT_TRUE(avatarAtEnd->has_value() && nextAtEnd->has_value());
                EXPECT_LT(std::abs((*avatarAtEnd)->x - (*nextAtEnd)->x) + std::abs((*avatarAtEnd)->y - (*nextAtEnd)->y),
                          200);
                const SL::SetLevel shown = run.Messages().Last<SL::SetLevel>();
                EXPECT_EQ(shown.level, kLevel + 1);
                EXPECT_TRUE(shown.isCurrentLevel);
            })
        .Do("save the next start", [](E2E::CScriptedPlayer& p) { E2E::SaveFrame(p, "voyramap_next_level_start"); });
    EXPECT_TRUE(player.Run()) << run.Report();
}

TEST(LevelMapJourney, DragsAndDoubleTapsKeepTheZoomWithinItsLimits)
{
    TestSupport::CTempFolder folder("e2e_map_zoom");
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    E2E::CScriptedPlayer player(folder.Path() + "state");
    auto outside = std::make_shared<int>(0);
    auto zooms = std::make_shared<std::vector<float>>();
    player.EveryFrame(
        [outside](E2E::CScriptedPlayer&)
        {
            const QXMapScroller* scroller = MapScroller();
            if (scroller == nullptr || !scroller->IsActive())
            {
                return;
            }
            const SZoomData& zoom = scroller->GetZoomData();
            if (zoom.currentZoom < zoom.zoomMin - 1e-3f || zoom.currentZoom > zoom.zoomSpringMax + 1e-3f)
            {
                ++*outside;
            }
        });
    auto limits = std::make_shared<SZoomData>();
    const auto note = [zooms, limits](E2E::CScriptedPlayer&)
    {
        if (const QXMapScroller* scroller = MapScroller())
        {
            zooms->push_back(scroller->GetZoom());
            *limits = scroller->GetZoomData();
        }
    };
    const auto drag = [](int fromY, int toY)
    {
        return [fromY, toY, step = std::make_shared<int>(0)](E2E::CScriptedPlayer&)
        {
            const int frames = 20;
            if (*step == 0)
            {
                CHostEvents::PushMouseButton(true, 512, fromY);
            }
            else if (*step < frames)
            {
                CHostEvents::PushMouseMotion(512, fromY + (toY - fromY) * *step / frames);
            }
            else
            {
                CHostEvents::PushMouseButton(false, 512, toY);
            }
            ++*step;
            return *step > frames;
        };
    };
    player.WaitForScene("SCENE_MAIN_SCREEN").Tap("btn_play1_layout").WaitForScene("SCENE_VOYRA_MAP").WaitFrames(90);
    // Drags up the map, past its top and back down past its bottom.
    for (int stroke = 0; stroke < 6; ++stroke)
    {
        player.WaitUntil("drag", drag(stroke < 3 ? 150 : 650, stroke < 3 ? 650 : 150)).WaitFrames(10);
    }
    player.WaitFrames(90)
        .Do("note the zoom", note)
        .TapAt(512, 420)
        .WaitFrames(2)
        .TapAt(512, 420)
        .WaitFrames(60)
        .Do("note the zoom", note)
        .TapAt(512, 420)
        .WaitFrames(2)
        .TapAt(512, 420)
        .WaitFrames(60)
        .Do("note the zoom", note);
    ASSERT_TRUE(player.Run()) << Joined(player.Failures());
    EXPECT_EQ(*outside, 0);
    ASSERT_EQ(zooms->size(), 3u);
    // At rest at the fitted minimum; a double tap zooms in to the maximum, another back out. The
    // elastic limit is 2.2.
    EXPECT_NEAR((*zooms)[0], limits->zoomMin, 1e-3f);
    EXPECT_NEAR((*zooms)[1], limits->zoomMax, 1e-3f);
    EXPECT_GE((*zooms)[2], limits->zoomMin - 1e-3f);
    EXPECT_LE((*zooms)[2], limits->zoomMax + 1e-3f);
    EXPECT_LE(limits->zoomSpringMax, 2.2f + 1e-3f);
}
#endif
