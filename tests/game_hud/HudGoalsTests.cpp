// The goal window of the four game modes and the star bar's filling, lighting and star bonuses.
#include "HudHost.h"

#include <cmath>

namespace
{
using namespace HudTest;
using Mode = Game::DataModel::EGameModeType;
// One frame of test time. Expected times below are compared with tolerances of a few such frames,
// because a change can only be seen once a whole frame has run.
constexpr float kDt = 1.0f / 60.0f;

class HudGoals : public HudScene
{
protected:
    // The scene must be loaded before the first message is sent. The 40 frames, about 0.67 s, let
    // the HUD's show animations run before a test looks at anything.
    void SetUp() override
    {
        HudScene::SetUp();
        ASSERT_TRUE(Load());
        Send(Game::Messages::ShowGameHUD{true}, 40);
    }

    // Seconds of frames until the count of DrawBonus reaches n (-1 when it does not within limit).
    float SecondsUntilStars(int n, float limit)
    {
        // The count runs from the last app->Clear(), but the time starts at 0 in each call. A
        // caller that waits for n = 1, 2 and 3 in turn therefore has to add the results up.
        for (float t = 0.0f; t < limit; t += kDt)
        {
            host->Frame(kDt);
            if (app->Count<GB::DrawBonus>() >= n)
            {
                // The frame just run counts too, so a star found in the first frame gives 1/60 s
                // and not 0.
                return t + kDt;
            }
        }
        return -1.0f;
    }
};

TEST_F(HudGoals, EachModeShowsOnlyItsGoalWithItsCountAndTheTickWhenReached)
{
    const struct
    {
        Mode mode;
        int collected;    // shown at the start
        int score;        // shown at the start
        const char* text; // the mode's number before the goal is reached
    } cases[] = {{Game::DataModel::GAMEMODE_SCORE, 0, 0, "25,000"},
                 {Game::DataModel::GAMEMODE_COLLECT, 5, 0, "5/12"},
                 {Game::DataModel::GAMEMODE_RESCUE, 0, 0, "0/12"},
                 {Game::DataModel::GAMEMODE_TOTEM, 11, 0, "11/12"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The score mode shows the target of 25000, the other modes show collected/required, so 5
        // of 12 reads "5/12".
        Game::Messages::InitializeHUD init = Level(c.mode, 20, 12, 25000);
        init.state.collected = c.collected;
        Send(init);
        for (const Render::Layout* layout : {&Portrait(), &Landscape()})
        {
            for (int m = 0; m < 4; ++m)
            {
                // The mode's enum value is also its index into the layout's goal arrays, so
                // exactly one of the four entries may be visible.
                EXPECT_EQ(Visible(layout->goalIcon[m]), m == c.mode) << m;
                EXPECT_EQ(Visible(layout->goalNumber[m]), m == c.mode) << m;
                EXPECT_FALSE(Visible(layout->goalAchieved[m])) << m;
            }
            EXPECT_EQ(Text(layout->goalNumber[c.mode]), c.text);
        }
        // Reaching the goal: the score in the score mode, twelve objects in the others.
        Send(State(20, c.mode == Game::DataModel::GAMEMODE_SCORE ? 25000 : 100, 12));
        // The received state already holds 12 objects, and each bonus raises the shown count by
        // one up to that limit. The totem case starts at 11 and gets twelve bonuses, yet stops at
        // 12. With 0 frames per send, all twelve wait for the same next frame.
        for (int i = 0; i < 12; ++i)
        {
            Send(GB::BonusCollectedAnimationComplete{c.mode == Game::DataModel::GAMEMODE_RESCUE ? 10 : 6, 1}, 0);
        }
        // Six frames are 0.1 s, enough for the short delay after which a landed bonus is counted.
        Frames(6);
        for (const Render::Layout* layout : {&Portrait(), &Landscape()})
        {
            EXPECT_TRUE(Visible(layout->goalAchieved[c.mode]));
            // The score mode's number stays; the others' numbers give way to the tick.
            EXPECT_EQ(Visible(layout->goalNumber[c.mode]), c.mode == Game::DataModel::GAMEMODE_SCORE);
        }
        // The hidden number is not rewritten when the goal is reached: the collect mode still
        // holds "5/12" behind its tick.
        EXPECT_EQ(Text(Landscape().goalNumber[c.mode]), c.mode == Game::DataModel::GAMEMODE_SCORE ? "25,000" : c.text);
        EXPECT_TRUE(Playing(Landscape().goalAchieved[c.mode], "OnAchieved"));
        Frames(30);
    }
}

TEST_F(HudGoals, TheTickPlaysOnceALevelAndAgainInTheNextLevel)
{
    // Both rounds run in the same loaded scene, so the second one passes only if the level message
    // makes the tick ready to play again.
    for (int level = 0; level < 2; ++level)
    {
        SCOPED_TRACE(level);
        Send(Level(Game::DataModel::GAMEMODE_COLLECT, 20, 2));
        Send(State(20, 0, 2));
        // One message can carry several objects: the value 2 meets the whole requirement at once.
        Send(GB::BonusCollectedAnimationComplete{6, 2}, 6);
        EXPECT_TRUE(Playing(Landscape().goalAchieved[1], "OnAchieved"));
        Frames(40);
        EXPECT_FALSE(Playing(Landscape().goalAchieved[1], "OnAchieved"));
        // A later update keeps the tick but does not play it again.
        Send(State(19, 10, 2), 2);
        EXPECT_TRUE(Visible(Landscape().goalAchieved[1]));
        EXPECT_FALSE(Playing(Landscape().goalAchieved[1], "OnAchieved"));
    }
}

TEST_F(HudGoals, StarsSitAtTheirScoresAndTheBarFillsAtItsPace)
{
    Send(Level(Game::DataModel::GAMEMODE_SCORE));
    // Each star sits at its share of the third star's score, scaled to 0.9 of the bar: 1000 / 3000
    // * 0.9 = 0.3.
    EXPECT_FLOAT_EQ(render->GetStarPosition(0), 0.3f);
    EXPECT_FLOAT_EQ(render->GetStarPosition(1), 0.6f);
    EXPECT_FLOAT_EQ(render->GetStarPosition(2), 0.9f);
    for (int o = 0; o < 2; ++o)
    {
        const Render::Layout& layout = render->GetLayout(o);
        const float x0 = layout.emptyBar->GetLocalPosition().x;
        const CAABB3D bar = layout.emptyBar->GetWorldBounds();
        // The landscape bar runs along the world's y axis, so its length is read there, while the
        // stars are still placed along local x.
        const float length = o == 1 ? bar.max.y - bar.min.y : bar.max.x - bar.min.x;
        for (int k = 0; k < 3; ++k)
        {
            // The bar's local position is its middle, so half the length is taken off first. With
            // x0 = 0 and a length of 100, the first star is expected at -50 + 30 = -20.
            const float expected = x0 - length / 2 + length * render->GetStarPosition(k);
            EXPECT_NEAR(layout.starsOff[k]->GetLocalPosition().x, expected, 0.01f) << o << k;
            EXPECT_NEAR(layout.starSticks[k]->GetLocalPosition().x, expected, 0.01f) << o << k;
        }
    }
    // 1500 of 3000: the target is 0.5, reached at 0.4 a second in 1.25 s; the first star lights
    // once the drawn fill passes 0.3, so with a shown fill above 1/3.
    app->Clear();
    // Sent without frames, so that the single frame below is the only one run before the target is
    // read.
    Send(State(20, 1500), 0);
    host->Frame(kDt);
    EXPECT_FLOAT_EQ(render->GetTargetFill(), 0.5f);
    const float lit = SecondsUntilStars(1, 2.0f);
    EXPECT_NEAR(lit, 1.0f / 3.0f / 0.4f, 2 * kDt);
    EXPECT_GT(render->GetShownFill(), 1.0f / 3.0f);
    // Runs on to about 1.2 s, where the fill is near 0.48 and must still be below its target. The
    // eight frames after that pass the 1.25 s mark, and the fill has to stop at exactly 0.5.
    for (float t = lit; t < 1.2f; t += kDt)
    {
        host->Frame(kDt);
    }
    EXPECT_LT(render->GetShownFill(), 0.5f);
    Frames(8);
    EXPECT_FLOAT_EQ(render->GetShownFill(), 0.5f);
    // The second star needs a shown fill above 2/3, so half a bar brings one star bonus only.
    EXPECT_EQ(app->Count<GB::DrawBonus>(), 1);
    // The bar never shrinks.
    Send(State(20, 100), 5);
    EXPECT_FLOAT_EQ(render->GetShownFill(), 0.5f);
}

TEST_F(HudGoals, AJumpPastTheThirdStarLightsTheStarsInTurnWithOneStarBonusEach)
{
    Send(Level(Game::DataModel::GAMEMODE_SCORE));
    // Gives the HUD the cell (6, 3), which the star bonuses are expected to start from.
    Send(GB::RemovePattern{-1, 2, 6, 3, {}});
    app->Clear();
    // One point above the third star's score, since a star needs more than its own score. At 0.4 a
    // second the stars are due at shown fills of 1/3, 2/3 and 1, so after 0.83, 1.67 and 2.5 s.
    Send(State(20, 3001), 0);
    const float first = SecondsUntilStars(1, 4.0f);
    const float second = first + SecondsUntilStars(2, 4.0f);
    const float third = second + SecondsUntilStars(3, 4.0f);
    EXPECT_NEAR(first, 0.83f, 0.05f);
    EXPECT_NEAR(second, 1.67f, 0.05f);
    EXPECT_NEAR(third, 2.5f, 0.05f);
    for (const GB::DrawBonus& bonus : app->All<GB::DrawBonus>())
    {
        EXPECT_EQ(bonus.kind, 12);
        EXPECT_EQ(bonus.value, 0xFFFFFF);
        EXPECT_EQ(bonus.cell, (Pair{6, 3})) << "from the last tapped cell";
    }
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_TRUE(render->IsStarLit(k));
        EXPECT_TRUE(Visible(Portrait().starsOn[k]) && !Visible(Portrait().starsOff[k])) << k;
        EXPECT_FALSE(Visible(Landscape().starsAppear[k])) << "shown when the star's bonus lands";
    }
    Frames(60);
    EXPECT_EQ(app->Count<GB::DrawBonus>(), 3);
    // Past the third star the yellow segment grows on, up to 0.99 of the bar at 1.1 times the score.
    Send(State(20, 9000), 150);
    // 9000 of 3000 would be a fill of 3, but it is capped at 1.1.
    EXPECT_FLOAT_EQ(render->GetShownFill(), 1.1f);
    const CAABB3D bar = Portrait().emptyBar->GetWorldBounds();
    const float length = bar.max.x - bar.min.x;
    // The third segment starts at the second star, 0.6, and ends at 1.1 * 0.9 = 0.99, so it is
    // 0.39 of the bar long.
    EXPECT_NEAR(Portrait().segments[2]->GetScale().x, length * (0.99f - 0.6f), 0.01f);
}

TEST_F(HudGoals, AScoreOfExactlyAStarsScoreDoesNotLightIt)
{
    const struct
    {
        int score;
        int lit;
    } cases[] = {{1000, 0}, {1001, 1}, {3000, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.score);
        // The level message puts out the stars of the case before, so each case counts from none.
        Send(Level(Game::DataModel::GAMEMODE_SCORE));
        // 300 frames are 5 s, twice the 2.5 s the bar needs to reach a fill of 1, so a star that
        // is still dark stays dark because of its score and not for lack of time.
        Send(State(20, c.score), 300);
        int lit = 0;
        for (int k = 0; k < 3; ++k)
        {
            lit += render->IsStarLit(k) ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit);
    }
}

TEST_F(HudGoals, WithoutAThreeStarScoreTheBarStaysEmpty)
{
    Game::Messages::InitializeHUD init = Level(Game::DataModel::GAMEMODE_SCORE);
    // The fill and the star positions are shares of the third star's score. With 0 there, a plain
    // division would give infinity or NaN, hence the checks for exact zeros and finite positions.
    init.starScores[0] = init.starScores[1] = init.starScores[2] = 0;
    Send(init);
    app->Clear();
    Send(State(20, 5000), 60);
    EXPECT_EQ(render->GetTargetFill(), 0.0f);
    EXPECT_EQ(render->GetShownFill(), 0.0f);
    EXPECT_EQ(app->Count<GB::DrawBonus>(), 0);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_TRUE(std::isfinite(render->GetStarPosition(k)));
        EXPECT_TRUE(std::isfinite(Portrait().starsOff[k]->GetLocalPosition().x));
    }
}

TEST_F(HudGoals, StarBonusesShowTheStarsInOrderAndAFourthIsIgnored)
{
    Send(Level(Game::DataModel::GAMEMODE_SCORE));
    for (int k = 0; k < 4; ++k)
    {
        SendToHud(GB::BonusStateFinished{17}, 2);
        // The index goes 0, 1, 2 and then stays at 2 for the fourth bonus, as there are only three
        // stars.
        const int shown = std::min(k, 2);
        EXPECT_EQ(render->GetStarIndex(), shown);
        EXPECT_TRUE(Visible(Portrait().starsAppear[shown]) && Visible(Landscape().starsAppear[shown]));
        if (shown + 1 < 3)
        {
            EXPECT_FALSE(Visible(Landscape().starsAppear[shown + 1]));
        }
    }
    EXPECT_TRUE(render->GetEffect(0).IsAlive() || render->GetEffect(1).IsAlive()) << "the star sparks";
    // A new level starts again at the first star.
    Send(Level(Game::DataModel::GAMEMODE_SCORE));
    // -1 means that no star has been shown in this level yet.
    EXPECT_EQ(render->GetStarIndex(), -1);
}
} // namespace
