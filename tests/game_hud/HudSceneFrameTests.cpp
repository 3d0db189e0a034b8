// The HUD drawn during a level, in both orientations, with every named object of both layouts.
#include "HudHost.h"

#include <cstdio>
#include <string>

namespace
{
using namespace HudTest;

// The checks are EXPECT, not ASSERT, so one run reports every missing object of a layout instead
// of stopping at the first.
void ExpectEveryObject(const Render::Layout& layout, int orientation)
{
    // Both layouts go through the same lines, so the trace tells which one a failure belongs to;
    // orientation 0 is portrait and any other value reads as landscape.
    SCOPED_TRACE(orientation == 0 ? "portrait" : "landscape");
    EXPECT_TRUE(layout.root && layout.settingsMenu && layout.score && layout.moves && layout.emptyBar &&
                layout.orbPlace);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(layout.boosterPlaces[i] && layout.goalIcon[i] && layout.goalNumber[i] && layout.goalAchieved[i])
            << i;
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(layout.starSticks[i] && layout.segments[i] && layout.starsOff[i] && layout.starsOn[i]) << i;
        // Each lit star has its own appearance object.
        EXPECT_TRUE(layout.starsAppear[i] && layout.starsAppear[i] != layout.starsOn[i]) << i;
    }
}


class HudFrame : public HudScene
{
protected:
    bool WithRealButtons() const override { return true; }

    // Needs a loaded scene, so the tests call it only after Load has succeeded. The boosters are
    // in the store before the level message goes out.
    void PlayLevel()
    {
        // The player holds two line blasts and a colour bomb; extra moves are unlocked, dynamite not.
        for (int slot = 0; slot < 4; ++slot)
        {
            BrantisBackend::Model::GameBooster booster;
            booster.mGameBoosterId = Game::BoosterConstants::BOOSTERS_INGAME[slot];
            // Slots 0 to 3 get the amounts 2, 0, 1 and 0. Only slot 1 has the unlocked flag, so
            // one empty slot is unlocked and the other, slot 3, is not.
            booster.mAmount = slot == 0 ? 2 : slot == 2 ? 1 : 0;
            booster.mUnlocked = slot == 1;
            store->boosters.push_back(booster);
        }
        Send(Level(Game::DataModel::GAMEMODE_COLLECT, 18, 12));
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAME_HUD});
        Send(Game::Messages::ShowGameHUD{true}, 40);
        Send(GB::BoardReadyToPlay{true});
        Send(State(14, 2350, 5));
        // These five messages follow a state that already carries 5. The landscape test expects a
        // shown count of 5, so the two must not add up to 10.
        for (int i = 0; i < 5; ++i)
        {
            Send(GB::BonusCollectedAnimationComplete{6, 1});
        }
        // Gives whatever the messages started time to play before the tests read the state and
        // save the picture.
        Frames(240);
    }
};

TEST_F(HudFrame, LandscapeDuringALevel)
{
    Screen(1024, 768);
    ASSERT_TRUE(Load());
    // Both layouts are checked although only the landscape one is in use at this screen size.
    ExpectEveryObject(render->GetLayout(0), 0);
    ExpectEveryObject(render->GetLayout(1), 1);
    EXPECT_TRUE(render->IsLandscapeLayout());
    PlayLevel();
    EXPECT_EQ(render->GetShownState().collected, 5);
    // The 2350 points sent by PlayLevel are expected to light the first two stars and leave the
    // third dark.
    EXPECT_TRUE(render->IsStarLit(0));
    EXPECT_TRUE(render->IsStarLit(1));
    EXPECT_FALSE(render->IsStarLit(2));
    Save("hud_landscape");
}

TEST_F(HudFrame, PortraitDuringALevel)
{
    Screen(768, 1024);
    ASSERT_TRUE(Load());
    EXPECT_FALSE(render->IsLandscapeLayout());
    PlayLevel();
    Save("hud_portrait");
}
} // namespace

namespace
{
// The object's drawn extent on the HUD's layer.
Engine::Framework::ScreenRect Extent(const Render::Object& object)
{
    return object->GetScreenRect(Game::ViewPorts::kHUDViewPort, false);
}

// The margin shrinks the outer rectangle on all four sides, and touching the shrunken edge still
// counts as inside. With an outer width of 0 to 100 and a margin of 4, the inner one may span 4 to
// 96.
bool Inside(const Engine::Framework::ScreenRect& inner, const Engine::Framework::ScreenRect& outer, float margin)
{
    return inner.left >= outer.left + margin && inner.right <= outer.right - margin && inner.top >= outer.top + margin &&
           inner.bottom <= outer.bottom - margin;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: 0 to 10
// beside 10 to 20 gives false.
bool Overlap(const Engine::Framework::ScreenRect& a, const Engine::Framework::ScreenRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Coordinates are rounded to whole units, so a failure by a fraction can print numbers that seem
// to fit.
std::string Describe(const Engine::Framework::ScreenRect& r)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%.0f, %.0f)-(%.0f, %.0f)", r.left, r.top, r.right, r.bottom);
    return text;
}

struct SHudSize
{
    int width;
    int height;
};

class HudTextsFit : public HudScene, public ::testing::WithParamInterface<SHudSize>
{
};

// The longest texts a level shows, at the sizes the game is played at: the score-mode goal of
// 100,000 reached (so its tick shows beside it), a seven-digit score and a two-digit moves counter
// stay inside their panels, and the tick keeps off the target's digits.
TEST_P(HudTextsFit, LongTextsStayInTheirPanelsAndTheTickKeepsOffTheDigits)
{
    const SHudSize size = GetParam();
    Screen(size.width, size.height);
    ASSERT_TRUE(Load());
    Send(Level(Game::DataModel::GAMEMODE_SCORE, 99, 0, 100000));
    Send(Game::Messages::ShowGameHUD{true}, 40);
    Send(State(88, 1234567), 60);
    // Must pick the layout the screen size puts in use; a square size would count as portrait
    // here.
    const Render::Layout& layout = size.width > size.height ? Landscape() : Portrait();
    // A name that is not found is caught by the ASSERT below, before Extent dereferences the
    // object.
    const auto child = [&layout](const char* name)
    { return layout.root->GetChildObject(Engine::Common::StringId(name)).lock(); };
    const auto goal = child("goals_box");
    const auto scoreFrame = child("score_frame");
    const auto movesCircle = child("moves_circle");
    ASSERT_TRUE(goal && scoreFrame && movesCircle);
    EXPECT_EQ(Text(layout.goalNumber[0]), "100,000");
    EXPECT_EQ(Text(layout.score), "1,234,567");
    EXPECT_TRUE(Visible(layout.goalAchieved[0]));
    EXPECT_TRUE(Inside(Extent(layout.goalNumber[0]), Extent(goal), 4.0f))
        << Describe(Extent(layout.goalNumber[0])) << " in " << Describe(Extent(goal));
    EXPECT_TRUE(Inside(Extent(layout.goalAchieved[0]), Extent(goal), 4.0f));
    EXPECT_TRUE(Inside(Extent(layout.goalIcon[0]), Extent(goal), 4.0f));
    EXPECT_FALSE(Overlap(Extent(layout.goalAchieved[0]), Extent(layout.goalNumber[0])))
        << Describe(Extent(layout.goalAchieved[0])) << " over " << Describe(Extent(layout.goalNumber[0]));
    EXPECT_TRUE(Inside(Extent(layout.score), Extent(scoreFrame), 4.0f))
        << Describe(Extent(layout.score)) << " in " << Describe(Extent(scoreFrame));
    EXPECT_TRUE(Inside(Extent(layout.moves), Extent(movesCircle), 4.0f));
    // The size is part of the name, for example hud_long_texts_1280x720, so the runs do not
    // overwrite each other's picture.
    char name[64];
    std::snprintf(name, sizeof(name), "hud_long_texts_%dx%d", size.width, size.height);
    Save(name);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudTextsFit,
                         ::testing::Values(SHudSize{1024, 768}, SHudSize{1280, 800}, SHudSize{1280, 720},
                                           SHudSize{768, 1024}),
                         [](const ::testing::TestParamInfo<SHudSize>& info)
                         { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });
} // namespace
