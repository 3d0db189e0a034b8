// The HUD's texts, its shown counters catching up through delayed events, and the re-layout after a
// screen change or an appear animation.
#include "Common/NumberFormat.h"
#include "HudHost.h"

namespace
{
using namespace HudTest;
using Mode = Game::DataModel::EGameModeType;

class HudEvents : public HudScene
{
protected:
    void SetUp() override
    {
        HudScene::SetUp();
        ASSERT_TRUE(Load());
        // Shown, so that its animations play.
        Send(Game::Messages::ShowGameHUD{true}, 40);
    }
    void TearDown() override
    {
        Engine::Common::SetThousandSeparatorLocale("", "");
        HudScene::TearDown();
    }
};

// The test host's device locale is en_US, which groups with a comma; the blank of the other
// locales is the number format's own case.
TEST_F(HudEvents, ScoreAndTargetShowTheDevicesThousandsSeparatorInBothLayouts)
{
    const struct
    {
        const char* country;
        const char* language;
        const char* score;
        const char* target;
    } cases[] = {{"us", "en", "1,234,567", "25,000"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.score);
        Engine::Common::SetThousandSeparatorLocale(c.country, c.language);
        Game::Messages::InitializeHUD init = Level(Game::DataModel::GAMEMODE_SCORE, 7, 0, 25000);
        init.state.score = 1234567;
        Send(init);
        for (const Render::Layout* layout : {&Portrait(), &Landscape()})
        {
            EXPECT_EQ(Text(layout->score), c.score);
            EXPECT_EQ(Text(layout->moves), "7");
            EXPECT_EQ(Text(layout->goalNumber[Game::DataModel::GAMEMODE_SCORE]), c.target);
        }
    }
}

TEST_F(HudEvents, ExtraMovesRiseWhenTheirBonusLandsAfterTheDelay)
{
    Send(Level(Game::DataModel::GAMEMODE_COLLECT, 4));
    Send(State(9, 0));
    EXPECT_EQ(render->GetShownState().movesLeft, 4u) << "moves rise only through events";
    EXPECT_EQ(render->GetReceivedState().movesLeft, 9u);
    Send(GB::BonusCollectedAnimationComplete{9, 5}, 0);
    host->Frame(0.03f);
    EXPECT_EQ(render->GetShownState().movesLeft, 4u);
    host->Frame(0.03f);
    host->Frame(0.0f);
    EXPECT_EQ(render->GetShownState().movesLeft, 9u);
    EXPECT_EQ(Text(Portrait().moves), "9");
    EXPECT_EQ(Text(Landscape().moves), "9");
    EXPECT_TRUE(Playing(Landscape().moves, "OnMovesIncrease"));
    EXPECT_FALSE(Playing(Landscape().moves, "OnMovesAlert")) << "9 moves start no alert";
    EXPECT_EQ(render->GetQueuedEventCount(), 0u);
}

TEST_F(HudEvents, TheLastMoveFallsAtOnceAlertsAndThenBlinks)
{
    Send(Level(Game::DataModel::GAMEMODE_COLLECT, 1));
    Send(State(0, 120));
    EXPECT_EQ(render->GetShownState().movesLeft, 0u);
    EXPECT_EQ(render->GetShownState().score, 120) << "the score follows at once";
    Frames(1);
    EXPECT_TRUE(Playing(Landscape().moves, "OnMovesAlert"));
    Frames(40);
    EXPECT_FALSE(Playing(Landscape().moves, "OnMovesAlert"));
    EXPECT_TRUE(Playing(Landscape().moves, "OnMovesBlink_0"));
    EXPECT_TRUE(Playing(Portrait().moves, "OnMovesBlink_0"));
    // A new level stops the blink.
    Send(Level(Game::DataModel::GAMEMODE_COLLECT, 20), 2);
    EXPECT_FALSE(Playing(Landscape().moves, "OnMovesBlink_0"));
}

TEST_F(HudEvents, BonusKindsBecomeTheirEventsAndTheCountersStopAtTheReceivedOnes)
{
    Send(Level(Game::DataModel::GAMEMODE_COLLECT, 20, 12));
    Send(State(20, 1000, 1));
    EXPECT_EQ(render->GetShownState().collected, 0);
    // Two collectables in one frame: both due together, the count stops at the received 1.
    Send(GB::BonusCollectedAnimationComplete{6, 1}, 0);
    Send(GB::BonusCollectedAnimationComplete{7, 1}, 0);
    Frames(1);
    EXPECT_EQ(render->GetQueuedEventCount(), 2u);
    Frames(4);
    EXPECT_EQ(render->GetShownState().collected, 1);
    EXPECT_EQ(render->GetQueuedEventCount(), 0u);
    // A score bonus of kind 0 counts at once; an unknown kind changes nothing.
    Send(GB::BonusCollectedAnimationComplete{0, 500});
    EXPECT_EQ(render->GetReceivedState().score, 1500);
    EXPECT_EQ(render->GetShownState().score, 1500);
    Send(GB::BonusCollectedAnimationComplete{12, 9});
    Send(GB::BonusCollectedAnimationComplete{1, 9});
    EXPECT_EQ(render->GetQueuedEventCount(), 0u);
    EXPECT_EQ(render->GetEventPool().GetInUseCount(), 0);
}

TEST_F(HudEvents, TreasureScoresQueueTheirValuesPerSizeAndPendingIsReportedUntilDone)
{
    Send(Level(Game::DataModel::GAMEMODE_SCORE, 20));
    Send(State(20, 0));
    // The rules' state already holds the treasure; the HUD shows it at once with the state.
    GB::GameStateUpdate treasure = State(20, 300);
    Send(treasure);
    EXPECT_EQ(render->GetShownState().score, 300);
    app->Clear();
    Send(GB::BonusCollectedAnimationComplete{3, 50}, 0);
    Send(GB::BonusCollectedAnimationComplete{5, 250}, 0);
    Frames(6);
    EXPECT_EQ(render->GetQueuedEventCount(), 0u);
    ASSERT_GE(app->Count<GB::HUDPendingUpdate>(), 2);
    const auto& pending = app->All<GB::HUDPendingUpdate>();
    for (std::size_t i = 0; i + 1 < pending.size(); ++i)
    {
        EXPECT_TRUE(pending[i].pending) << i;
    }
    EXPECT_FALSE(pending.back().pending) << "false once, in the frame the queue empties";
    const int reports = app->Count<GB::HUDPendingUpdate>();
    Frames(3);
    EXPECT_EQ(app->Count<GB::HUDPendingUpdate>(), reports) << "nothing is reported while nothing waits";
}

TEST_F(HudEvents, SeventeenWaitingEventsGrowThePoolByOneAndANewLevelDropsThem)
{
    Send(Level(Game::DataModel::GAMEMODE_RESCUE, 20, 40));
    Send(State(20, 0, 40));
    EXPECT_EQ(render->GetEventPool().GetSlotCount(), 16);
    for (int i = 0; i < 17; ++i)
    {
        Send(GB::BonusCollectedAnimationComplete{10, 1}, 0);
    }
    Frames(1);
    EXPECT_EQ(render->GetQueuedEventCount(), 17u);
    EXPECT_EQ(render->GetEventPool().GetSlotCount(), 17);
    Send(Level(Game::DataModel::GAMEMODE_RESCUE, 20, 40));
    EXPECT_EQ(render->GetQueuedEventCount(), 0u);
    EXPECT_EQ(render->GetEventPool().GetInUseCount(), 0);
    EXPECT_EQ(render->GetEventPool().GetSlotCount(), 17) << "the pool keeps its size";
    Frames(5);
    EXPECT_EQ(render->GetShownState().collected, 0) << "a level never receives another level's bonuses";
}

TEST_F(HudEvents, AScreenChangeRelaysOutAfterACountdownOfTwoAndAnAppearAnimationAfterThree)
{
    Send(Level(Game::DataModel::GAMEMODE_SCORE, 20));
    Frames(5);
    EXPECT_TRUE(render->IsLandscapeLayout());
    // The message arrives after the update of the frame it is sent in; the next updates count the
    // countdown down to 0 and the one at 0 re-lays out.
    const auto relayoutFrame = [&](auto emit) {
        app->Clear();
        emit();
        for (int frame = 0; frame < 10; ++frame)
        {
            host->Frame();
            if (app->Count<GB::UpdateSettingsMenuPosition>() > 0)
            {
                return frame;
            }
        }
        return -1;
    };
    const int afterResize = relayoutFrame([] {
        Engine::Framework::ApplicationUtils::EmitMessage(
            0, Engine::Framework::Messages::SystemScreenSizeChange{Math::CVector2i(768, 1024), Math::CVector2i(768, 1024)});
    });
    EXPECT_FALSE(render->IsLandscapeLayout()) << "the flag changes at once";
    EXPECT_EQ(afterResize, 3);
    EXPECT_FALSE(render->IsRelayoutPending());
    const int afterAppear = relayoutFrame([this] {
        Engine::Framework::Messages::RenderAnimationFinishedMessage finished;
        finished.animation = Engine::Common::StringId("OnBoostersAppear");
        hud.GetMessageManager().EmitMessage(0, finished);
    });
    EXPECT_EQ(afterAppear, 4);
    EXPECT_FALSE(render->IsMoving());
}

TEST_F(HudEvents, TheShuffleNoticeShowsFadesAndIsHiddenByANewLevel)
{
    const Render::Object shuffle = FindShuffle();
    ASSERT_TRUE(shuffle);
    Send(GB::ShowHUDShuffle{Math::CVector3f(0.0f, 0.0f, 0.0f), true}, 2);
    EXPECT_TRUE(render->IsShuffleShown());
    EXPECT_TRUE(shuffle->IsVisible());
    Send(Level(Game::DataModel::GAMEMODE_SCORE, 20));
    EXPECT_FALSE(shuffle->IsVisible());
    Send(GB::ShowHUDShuffle{Math::CVector3f(0.0f, 0.0f, 0.0f), true}, 2);
    Send(GB::ShuffleFinished{}, 1);
    EXPECT_FALSE(render->IsShuffleShown());
    EXPECT_TRUE(shuffle->IsVisible()) << "visible while it fades";
    Frames(40);
    EXPECT_FALSE(shuffle->IsVisible()) << "hidden when FadeOut ends";
}
TEST_F(HudEvents, LandingBonusesStartSparksInTwoSlotsAndBumpTheGoalCounter)
{
    // Counter bumps wait "delay_hud_sparks" (0.2 s) after the last one, and the level's start
    // counts as one.
    Send(Level(Game::DataModel::GAMEMODE_COLLECT, 20, 12), 15);
    EXPECT_FALSE(render->GetEffect(0).IsAlive() || render->GetEffect(1).IsAlive());
    SendToHud(GB::BonusStateFinished{9}, 1); // extra moves: sparks at the moves
    EXPECT_TRUE(render->GetEffect(0).IsAlive());
    EXPECT_FALSE(render->GetEffect(1).IsAlive());
    SendToHud(GB::BonusStateFinished{3}, 1); // a treasure: sparks at the score, in the second slot
    EXPECT_TRUE(render->GetEffect(1).IsAlive());
    SendToHud(GB::BonusStateFinished{6}, 2); // a collectable: the counter bumps and the icon glints
    EXPECT_TRUE(Playing(Landscape().goalNumber[Game::DataModel::GAMEMODE_COLLECT], "OnIncrementObjects"));
    EXPECT_TRUE(Playing(Portrait().goalIcon[Game::DataModel::GAMEMODE_COLLECT], "OnBonusCollected"));
    EXPECT_FALSE(Playing(Portrait().goalNumber[Game::DataModel::GAMEMODE_COLLECT], "OnIncrementObjects"))
        << "the bump plays in the current layout only";
    SendToHud(GB::BonusStateFinished{14}, 1); // no effect of its own
    // A new level ends both effects.
    Send(Level(Game::DataModel::GAMEMODE_COLLECT, 20, 12));
    EXPECT_FALSE(render->GetEffect(0).IsAlive() || render->GetEffect(1).IsAlive());
}
} // namespace
