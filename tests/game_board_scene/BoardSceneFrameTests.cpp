// The board scene and the booster-apply popup as the engine loads and draws them over the game's
// real resources: the scene manager creates each scene from its creation function, and the frames
// are rendered offscreen and saved under <build>/frames/game_board_scene/.
#include "BoardSceneHost.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "SceneGraph/SceneManager.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/gameboard/BoosterApplyPopupScene.h"
#include "scenes/gameboard/GameBoardScene.h"
#include "scenes/QXMapScroller/QXGameBoardScroller.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace GB = Game::Messages::GameBoard;

class BoardSceneFrame : public BoardSceneTest::HostTest
{
protected:
    BoardSceneFrame() : HostTest("board_scene_frames") {}

    std::string Save(const char* name) { return SaveFrame(std::string(name) + ".png"); }
};

TEST_F(BoardSceneFrame, LevelStartOfAnEarlyLevelFindsEveryObjectAndShowsNoRoomChange)
{
    auto* logic = Load<GameBoardSceneComponentLogic>("GameBoardScene", &GameBoardScene::Create);
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(logic->GetMissingObjects().empty());
    Game::Messages::SetupGameRules rules;
    rules.level = 12;
    Send(rules);
    Send(Game::Messages::PopulateGrid{});
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAMEBOARD}, 3);
    EXPECT_TRUE(logic->IsHeroEntranceRunning());
    const std::string png = Save("gamescene_level_start");
    // The camera waits over the entrance surface, two surface heights above the board, for the
    // scroll down: the grass shows in the upper half over the earth's clear colour; the second
    // landscape of a room change and the replay curtain draw nothing at a level start.
    auto* scroller = Find<QXGameBoardScroller>();
    ASSERT_NE(scroller, nullptr);
    EXPECT_FLOAT_EQ(scroller->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(scroller->GetPosition().y, -512.0f);
    for (int y : {8, 500, 700})
    {
        const SRgba c = target->Pixel(512, y);
        EXPECT_TRUE(std::abs(c.r - 140) < 6 && std::abs(c.g - 92) < 6 && std::abs(c.b - 41) < 6)
            << "at y " << y << " (see " << png << ")";
    }
    const SRgba grass = target->Pixel(512, 160);
    EXPECT_TRUE(grass.g > grass.r && grass.g > grass.b) << png;
}

TEST_F(BoardSceneFrame, BoosterApplyPopupReportsTheChoice)
{
    app->Watch<Game::Messages::ChoiceOnBoosterApplyPopup>("Choice");
    app->Watch<GB::BoosterActivated>("BoosterActivated");
    app->Watch<Game::Messages::LockSettingsExit>("LockSettingsExit");
    app->Watch<GB::BonusPositionMessage>("BonusPositionMessage");
    auto* popup = Load<BoosterApplyPopupComponentLogic>("BoosterApplyPopup", &BoosterApplyPopupScene::Create);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetYesButton(0).IsAlive());
    ASSERT_TRUE(popup->GetNoButton(1).IsAlive());
    EXPECT_TRUE(popup->IsLandscape());

    // An unknown booster of none does not open it.
    Send(GB::ShowBoosterConfirmationPopup{true, 0xFFFFFF});
    EXPECT_EQ(popup->GetState(), BoosterApplyPopupComponentLogic::STATE_IDLE);

    const int booster = Game::BoosterConstants::kBoosterCatalogue[0].booster;
    Send(GB::ShowBoosterConfirmationPopup{true, booster}, 4);
    EXPECT_TRUE(app->Last<Game::Messages::LockSettingsExit>().locked);
    EXPECT_GE(app->Count<GB::BonusPositionMessage>(), 1);
    EXPECT_EQ(app->Last<GB::BonusPositionMessage>().kind, 16);
    Save("popup_booster_apply");

    // A release from a stranger is ignored; the no button refuses and switches the booster off.
    const unsigned long no = popup->GetNoButton(1).GetId();
    Engine::Framework::IEntity owner = popup->GetYesButton(1).GetParent();
    owner.GetMessageManager().EmitMessage(12345, Orvask::Messages::ButtonReleasedMessage{no});
    host->Frame();
    EXPECT_EQ(app->Count<Game::Messages::ChoiceOnBoosterApplyPopup>(), 0);
    owner.GetMessageManager().EmitMessage(no, Orvask::Messages::ButtonReleasedMessage{no});
    host->Frame();
    ASSERT_EQ(app->Count<Game::Messages::ChoiceOnBoosterApplyPopup>(), 1);
    EXPECT_FALSE(app->Last<Game::Messages::ChoiceOnBoosterApplyPopup>().accepted);
    EXPECT_TRUE(app->Last<Game::Messages::ChoiceOnBoosterApplyPopup>().countsAsConfirmation);
    ASSERT_EQ(app->Count<GB::BoosterActivated>(), 1);
    EXPECT_FALSE(app->Last<GB::BoosterActivated>().active);
    EXPECT_TRUE(app->Last<GB::BoosterActivated>().fromOrb);
    EXPECT_FALSE(app->Last<Game::Messages::LockSettingsExit>().locked);
    // While it disappears, input is refused.
    Send(Game::Messages::Settings::GoBackButton{});
    EXPECT_EQ(app->Count<Game::Messages::ChoiceOnBoosterApplyPopup>(), 1);
    for (int i = 0; i < 60; ++i)
    {
        host->Frame();
    }

    // Opened again, the yes button accepts and sends only the choice.
    Send(GB::ShowBoosterConfirmationPopup{false, booster});
    const unsigned long yes = popup->GetYesButton(1).GetId();
    owner.GetMessageManager().EmitMessage(yes, Orvask::Messages::ButtonReleasedMessage{yes});
    host->Frame();
    ASSERT_EQ(app->Count<Game::Messages::ChoiceOnBoosterApplyPopup>(), 2);
    EXPECT_TRUE(app->Last<Game::Messages::ChoiceOnBoosterApplyPopup>().accepted);
    EXPECT_EQ(app->Count<GB::BoosterActivated>(), 1);

    // The position is answered once per request for anchor 16 only.
    const int before = app->Count<GB::BonusPositionMessage>();
    Send(GB::NeedHudPosition{77, 16});
    Send(GB::NeedHudPosition{77, 3});
    EXPECT_EQ(app->Count<GB::BonusPositionMessage>(), before + 1);
    EXPECT_EQ(app->Last<GB::BonusPositionMessage>().receiverId, 77);
}
TEST_F(BoardSceneFrame, ADoorSlidesTheViewOneScreenOverInTheDoorsDirection)
{
    app->Watch<Game::Messages::GameBoardScroller::StartScroll>("StartScroll");
    app->Watch<GB::BoardScrollStopped>("BoardScrollStopped");
    app->Watch<GB::AddRoomExtraMoves>("AddRoomExtraMoves");
    app->Watch<GB::BoardReadyToPlay>("BoardReadyToPlay");
    auto* logic = Load<GameBoardSceneComponentLogic>("GameBoardScene", &GameBoardScene::Create);
    ASSERT_NE(logic, nullptr);
    EXPECT_FLOAT_EQ(logic->GetRoomScrollDistance(), 1024.0f);
    Game::Messages::SetupGameRules rules;
    rules.level = 41;
    Send(rules);
    Send(Game::Messages::PopulateGrid{});
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAMEBOARD}, 62);
    ASSERT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_PLAYING);
    EXPECT_EQ(app->Count<GB::AddRoomExtraMoves>(), 1);

    Send(GB::StrategyGameState{1, 2, 0, 0}, 62); // a door on the right, then the 1 s end-of-round wait
    ASSERT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_FINISHED);
    Send(Game::Messages::ContinuePlayingNextRoom{}, 2);
    EXPECT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_STARTING);
    // The level flow sets up the next room; the new board and the display-only board then report
    // once each, and the second report scrolls.
    Send(Game::Messages::SetupGameRules{rules});
    Send(Game::Messages::PopulateGrid{});
    Send(GB::BoardInitialized{});
    EXPECT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_STARTING);
    Send(GB::BoardInitialized{});
    ASSERT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_ROOM_SCROLL_PENDING);
    EXPECT_FLOAT_EQ(logic->GetRoomScrollVector().x, 1024.0f);
    EXPECT_FLOAT_EQ(logic->GetRoomScrollVector().y, 0.0f);
    EXPECT_FLOAT_EQ(logic->GetRoomScrollVector().z, 10.0f);
    // The room-scroll wait is 2 s.
    for (int i = 0; i < 110; ++i)
    {
        host->Frame();
    }
    EXPECT_EQ(app->Count<Game::Messages::GameBoardScroller::StartScroll>(), 0);
    for (int i = 0; i < 20; ++i)
    {
        host->Frame();
    }
    ASSERT_EQ(app->Count<Game::Messages::GameBoardScroller::StartScroll>(), 1);
    EXPECT_FLOAT_EQ(app->Last<Game::Messages::GameBoardScroller::StartScroll>().target.x, 1024.0f);
    EXPECT_FLOAT_EQ(app->Last<Game::Messages::GameBoardScroller::StartScroll>().target.y, 0.0f);
    Save("gamescene_room_change");
    // At 0.8 of the scroll the board's entry starts, and play resumes 1 s later.
    const int ready = app->Count<GB::BoardReadyToPlay>();
    Send(Game::Messages::GameBoardScroller::ScrollNotification{0.8f}, 62);
    EXPECT_EQ(logic->GetState(), GameBoardSceneComponentLogic::STATE_PLAYING);
    EXPECT_EQ(app->Count<GB::BoardReadyToPlay>(), ready + 1);
    EXPECT_EQ(app->Count<GB::AddRoomExtraMoves>(), 2);
}
} // namespace

namespace
{
namespace Scroller = Game::Messages::GameBoardScroller;

TEST_F(BoardSceneFrame, TheScrollerSlidesBothCamerasLinearlyAndFinishesBeforeTheLastPoints)
{
    app->Watch<Scroller::ScrollNotification>("ScrollNotification");
    app->Watch<Scroller::FinishedScroll>("FinishedScroll");
    ASSERT_NE(Load<GameBoardSceneComponentLogic>("GameBoardScene", &GameBoardScene::Create), nullptr);
    auto* scroller = Find<QXGameBoardScroller>();
    ASSERT_NE(scroller, nullptr);
    EXPECT_FLOAT_EQ(scroller->GetConfiguredDuration(), 0.7f);
    auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    const auto camera = [render](const Engine::Common::StringId& viewport)
    { return render->GetCameraTranslation(viewport); };

    // Not shown: a scroll never runs, and the next appearance clears it.
    Send(Scroller::StartScroll{Math::CVector2f(1024.0f, 0.0f), 80, 75, true, false}, 60);
    EXPECT_EQ(app->Count<Scroller::FinishedScroll>(), 0);
    EXPECT_EQ(app->Count<Scroller::ScrollNotification>(), 0);
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAMEBOARD}, 2);
    EXPECT_FALSE(scroller->IsScrolling());
    Send(Scroller::ResetScroll{false}, 2);

    // A room scroll to the right with the board's entry and flood points: 0.7 s in frames of 0.1 s
    // (the seventh reaches it), linear, the cameras a frame behind until the last.
    app->Clear();
    Post(Scroller::StartScroll{Math::CVector2f(1024.0f, 0.0f), 80, 75, true, false});
    host->Frame(0.0f);
    ASSERT_TRUE(scroller->IsScrolling());
    for (int i = 1; i <= 6; ++i)
    {
        host->Frame(0.1f);
        EXPECT_NEAR(scroller->GetPosition().x, 1024.0f * static_cast<float>(i) / 7.0f, 0.05f) << i;
        EXPECT_NEAR(camera(Game::ViewPorts::kGameViewPort).x, 1024.0f * static_cast<float>(i - 1) / 7.0f, 0.05f);
    }
    EXPECT_EQ(app->Count<Scroller::FinishedScroll>(), 0);
    host->Frame(0.1f + 1e-4f);
    // The last update puts both cameras at the end at once.
    for (const auto& viewport : {Game::ViewPorts::kGameViewPort, Game::ViewPorts::kBackgroundViewportLayer})
    {
        EXPECT_FLOAT_EQ(camera(viewport).x, 1024.0f);
        EXPECT_FLOAT_EQ(camera(viewport).y, 0.0f);
    }
    host->Frame(0.0f); // delivers what it sent; the board scene answers FinishedScroll with a reset
    ASSERT_EQ(app->Count<Scroller::FinishedScroll>(), 1);
    EXPECT_FALSE(scroller->IsScrolling());
    EXPECT_FALSE(app->Last<Scroller::FinishedScroll>().flag);
    EXPECT_FLOAT_EQ(app->Last<Scroller::FinishedScroll>().x, 1024.0f);
    EXPECT_FLOAT_EQ(app->Last<Scroller::FinishedScroll>().y, 0.0f);
    // The two points and the forty steps, each once (0.75 and 0.8 are steps too, so they come
    // twice); on the last update FinishedScroll goes first, then the points not reached yet.
    const auto& notes = app->All<Scroller::ScrollNotification>();
    ASSERT_EQ(notes.size(), 42u);
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(), [](const auto& n) { return n.fraction == 0.75f; }), 2);
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(), [](const auto& n) { return n.fraction == 0.8f; }), 2);
    const std::vector<std::string>& order = app->Order();
    const auto finished = std::find(order.begin(), order.end(), "FinishedScroll");
    ASSERT_NE(finished, order.end());
    const auto late = std::count(finished, order.end(), "ScrollNotification");
    EXPECT_GT(late, 0);
    // Those are the ones above 6/7 of the scroll (the step 35/40 = 0.875 among them).
    for (auto it = notes.end() - late; it != notes.end(); ++it)
    {
        EXPECT_GT(it->fraction, 6.0f / 7.0f);
    }

    // A reset puts the scroll back at the origin and ends a scroll under way without a report; a
    // set position is where the next scroll starts.
    Send(Scroller::ResetScroll{false});
    EXPECT_FLOAT_EQ(camera(Game::ViewPorts::kGameViewPort).x, 0.0f);
    Send(Scroller::SetScroll{0, -300}, 2);
    EXPECT_FLOAT_EQ(camera(Game::ViewPorts::kGameViewPort).y, -300.0f);
    Send(Scroller::StartScroll{Math::CVector2f(0.0f, 300.0f), 0, 0, false, true}, 10);
    Send(Scroller::ResetScroll{true}, 120);
    EXPECT_EQ(app->Count<Scroller::FinishedScroll>(), 1);
    EXPECT_FLOAT_EQ(camera(Game::ViewPorts::kGameViewPort).y, 0.0f);
}
} // namespace
