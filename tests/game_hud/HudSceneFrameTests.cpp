// The HUD drawn during a level, in both orientations, with every named object of both layouts.
#include "HudHost.h"

namespace
{
using namespace HudTest;

void ExpectEveryObject(const Render::Layout& layout, int orientation)
{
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

    void PlayLevel()
    {
        // The player holds two line blasts and a colour bomb; extra moves are unlocked, dynamite not.
        for (int slot = 0; slot < 4; ++slot)
        {
            BrantisBackend::Model::GameBooster booster;
            booster.mGameBoosterId = Game::BoosterConstants::BOOSTERS_INGAME[slot];
            booster.mAmount = slot == 0 ? 2 : slot == 2 ? 1 : 0;
            booster.mUnlocked = slot == 1;
            store->boosters.push_back(booster);
        }
        Send(Level(Game::DataModel::GAMEMODE_COLLECT, 18, 12));
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAME_HUD});
        Send(Game::Messages::ShowGameHUD{true}, 40);
        Send(GB::BoardReadyToPlay{true});
        Send(State(14, 2350, 5));
        for (int i = 0; i < 5; ++i)
        {
            Send(GB::BonusCollectedAnimationComplete{6, 1});
        }
        Frames(240);
    }
};

TEST_F(HudFrame, LandscapeDuringALevel)
{
    Screen(1024, 768);
    ASSERT_TRUE(Load());
    ExpectEveryObject(render->GetLayout(0), 0);
    ExpectEveryObject(render->GetLayout(1), 1);
    EXPECT_TRUE(render->IsLandscapeLayout());
    PlayLevel();
    EXPECT_EQ(render->GetShownState().collected, 5);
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
