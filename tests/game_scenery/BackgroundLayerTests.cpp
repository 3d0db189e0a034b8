#include "SceneryScreen.h"

#include "core/CRand.h"
#include "entities/background_layer/component/BackgroundLayerComponentLogic.h"
#include "entities/background_layer/component/BackgroundLayerComponentRender.h"

namespace SceneryTest
{
namespace
{
using Logic = BackgroundLayerComponentLogic;
using Render = BackgroundLayerComponentRender;

bool Same(const CColorf& a, const CColorf& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class BackgroundScreen : public SceneryScreen
{
protected:
    void SetupEpisode(int episode)
    {
        if (!background.IsAlive())
        {
            background = Make(Game::Entities::BackgroundLayer);
            logic = FindComponent<Logic>(background);
            render = FindComponent<Render>(background);
        }
        ASSERT_NE(logic, nullptr);
        ASSERT_NE(render, nullptr);
        SendTo(background, GameBoard::SetupBackgroundLayers{episode});
    }
    // The end of a scroll as the scroller and the board scene report it.
    void ScrollStopped(bool ignored, float x, float y)
    {
        Send(GameBoardScroller::FinishedScroll{ignored, x, y}, 0);
        Send(GameBoard::BoardScrollStopped{});
    }

    IEntity background;
    Logic* logic = nullptr;
    Render* render = nullptr;
};

// At 1024 by 768 a page is nine bands, y = 0 to 1008, scaled to the 768 of the target's width; the
// page's sprite is flipped upright at the base offset that centres it on the screen. Episode 4 has
// no top page; episode 3 draws one into the other target, one page up, and keeps none of its bands.
TEST_F(BackgroundScreen, APageAt1024x768IsNineBandsAndOnlyTheFirstEpisodesHaveATopPage)
{
    SetupEpisode(4);
    ASSERT_EQ(logic->GetLayers().size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
    {
        EXPECT_FLOAT_EQ(logic->GetBandPosition(i).y, 126.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(logic->GetBandPosition(i).x, 0.0f);
    }
    EXPECT_FLOAT_EQ(logic->GetBandScale().x, 1.5f);
    EXPECT_FLOAT_EQ(logic->GetBandScale().y, 1.0f);
    EXPECT_EQ(logic->GetPrerenderedCount(), 9u);
    EXPECT_EQ(logic->GetTargetIndex(), 1);
    EXPECT_EQ(logic->GetRenderCount(1), 1);
    EXPECT_EQ(logic->GetLastRenderedBands(1), 9u);
    EXPECT_EQ(logic->GetRenderCount(0), 0) << "no top page for episode 4";
    EXPECT_FLOAT_EQ(logic->GetTileOffset(), 0.75f);
    EXPECT_FLOAT_EQ(render->GetBaseOffset().y, -128.0f);
    const SharedPtr<IRenderObject> page = render->GetObject(1);
    ASSERT_TRUE(page && render->GetObject(0));
    EXPECT_FLOAT_EQ(page->GetScale().x, 1.0f);
    EXPECT_FLOAT_EQ(page->GetScale().y, -1.0f);
    EXPECT_FLOAT_EQ(page->GetLocalPosition().y, -128.0f);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_FALSE(render->GetObject(0)->IsVisible());
    Ticks(2);
    SaveFrame("background_page_episode4.png");

    SetupEpisode(3);
    EXPECT_EQ(logic->GetRenderCount(0), 1);
    EXPECT_EQ(logic->GetLastRenderedBands(0), 3u) << "the top page's three bands";
    EXPECT_EQ(logic->GetLayers().size(), 9u) << "the top page keeps none of its bands";
    EXPECT_TRUE(render->GetObject(0)->IsVisible());
    EXPECT_FLOAT_EQ(render->GetObject(0)->GetLocalPosition().y, -128.0f - 1024.0f);
}

// The palettes by episode, the darker fourth colour, and episodes out of range clamped to 1..19.
TEST_F(BackgroundScreen, PalettesFollowTheEpisodeAndOutOfRangeEpisodesAreClamped)
{
    struct Case
    {
        int episode;
        int shown;
        unsigned char rgb[3][3];
    };
    const Case cases[] = {{7, 7, {{225, 92, 79}, {217, 57, 42}, {189, 43, 30}}},
                          {19, 19, {{67, 99, 121}, {26, 68, 87}, {52, 123, 162}}},
                          {0, 1, {{188, 140, 46}, {165, 105, 30}, {141, 75, 22}}},
                          {25, 19, {{67, 99, 121}, {26, 68, 87}, {52, 123, 162}}}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.episode);
        SetupEpisode(test.episode);
        EXPECT_EQ(logic->GetEpisode(), test.shown);
        for (int i = 0; i < 3; ++i)
        {
            const CColorf& colour = logic->GetPalette(i);
            EXPECT_FLOAT_EQ(colour.r, test.rgb[i][0] / 255.0f);
            EXPECT_FLOAT_EQ(colour.g, test.rgb[i][1] / 255.0f);
            EXPECT_FLOAT_EQ(colour.b, test.rgb[i][2] / 255.0f);
            EXPECT_FLOAT_EQ(colour.a, 1.0f);
        }
        EXPECT_FLOAT_EQ(logic->GetPalette(3).r, logic->GetPalette(2).r - 0.1f);
        EXPECT_FLOAT_EQ(logic->GetPalette(3).a, 2.0f);
        EXPECT_EQ(logic->GetLayers().size(), 9u);
    }
}

// Over many draws: a page opens with at most one plain band, each tile band is followed by two or
// three plain ones (unless the page ends), a tile band changes the colour (its third colour differs
// from its first) and the plain bands after it carry that colour; the band textures follow the
// episode's tile set.
TEST_F(BackgroundScreen, BandsAlternateTileAndPlainRunsAndTileBandsChangeTheColour)
{
    for (unsigned int seed = 1; seed <= 12; ++seed)
    {
        for (int episode : {1, 5, 13})
        {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " episode " << episode);
            CRand::Seed(seed);
            SetupEpisode(episode);
            const std::vector<Logic::LayerData>& bands = logic->GetLayers();
            ASSERT_EQ(bands.size(), 9u);
            std::size_t firstTile = 0;
            while (firstTile < bands.size() && !bands[firstTile].isTile)
            {
                ++firstTile;
            }
            EXPECT_LE(firstTile, 1u);
            const int tileSet = Logic::EPISODE_BACKGROUND_TILE_SET[episode - 1];
            CColorf previous = logic->GetPalette(1);
            int plainSince = -1;
            for (std::size_t i = 0; i < bands.size(); ++i)
            {
                const Logic::LayerData& band = bands[i];
                EXPECT_TRUE(Same(band.colour1, previous)) << "band " << i;
                if (band.isTile)
                {
                    EXPECT_FALSE(Same(band.colour3, band.colour1)) << "band " << i;
                    EXPECT_TRUE(Same(band.colour2, logic->GetPalette(3)));
                    EXPECT_GE(band.tileVariant, tileSet / 4 + 1);
                    EXPECT_LE(band.tileVariant, tileSet / 4 + 2);
                    if (plainSince >= 0)
                    {
                        EXPECT_TRUE(plainSince == 2 || plainSince == 3) << "band " << i;
                    }
                    plainSince = 0;
                }
                else
                {
                    EXPECT_EQ(band.tileVariant, 0);
                    EXPECT_TRUE(Same(band.colour3, band.colour1));
                    plainSince = plainSince >= 0 ? plainSince + 1 : plainSince;
                    EXPECT_LE(plainSince, 3);
                }
                previous = band.colour3;
            }
        }
    }
    EXPECT_EQ(Logic::BandTexture(0, 0), "tex/ingame/layer1.png");
    EXPECT_EQ(Logic::BandTexture(3, 2), "tex/ingame/layer3.png");
    EXPECT_EQ(Logic::BandTexture(5, 0), "tex/ingame/layer5.png");
    EXPECT_EQ(Logic::BandTexture(7, 3), "tex/ingame/layer8.png");
}

// The opening scroll's stop (its flag set) moves no band but swaps the sprites; a page to the right
// repeats the bands beside the current one, and its stop moves both pages back by the distance,
// draws the bands again into the new target and puts its sprite at the base offset.
TEST_F(BackgroundScreen, ARoomToTheRightAddsAPageBesideAndTheStopSwapsThePages)
{
    SetupEpisode(4);
    ScrollStopped(true, 0.0f, -500.0f);
    EXPECT_FLOAT_EQ(logic->GetBandPosition(0).y, 0.0f) << "an ignored scroll moves nothing";
    EXPECT_EQ(render->GetCurrentIndex(), 1);
    EXPECT_EQ(logic->GetRenderCount(1), 1);

    Send(GameBoard::StartBoardToBoardScrollTransition{2});
    ASSERT_EQ(logic->GetLayers().size(), 18u);
    EXPECT_EQ(logic->GetPrerenderedCount(), 9u);
    EXPECT_EQ(logic->GetTargetIndex(), 0);
    EXPECT_EQ(logic->GetLastRenderedBands(0), 9u);
    for (std::size_t i = 0; i < 9; ++i)
    {
        const Logic::LayerData& old = logic->GetLayers()[i];
        const Logic::LayerData& beside = logic->GetLayers()[9 + i];
        EXPECT_EQ(beside.isTile, old.isTile);
        EXPECT_TRUE(Same(beside.colour1, old.colour1) && Same(beside.colour3, old.colour3));
        EXPECT_FLOAT_EQ(logic->GetBandPosition(9 + i).y, logic->GetBandPosition(i).y);
    }
    const SharedPtr<IRenderObject> next = render->GetObject(0);
    EXPECT_TRUE(next->IsVisible());
    EXPECT_FLOAT_EQ(next->GetLocalPosition().x, 1024.0f);
    EXPECT_FLOAT_EQ(next->GetLocalPosition().y, -128.0f);

    ScrollStopped(false, 1024.0f, 0.0f);
    EXPECT_FLOAT_EQ(logic->GetBandPosition(0).x, -768.0f) << "the old page moves back by the distance";
    EXPECT_FLOAT_EQ(logic->GetBandPosition(9).x, 0.0f);
    EXPECT_EQ(logic->GetLayers().size(), 18u) << "a page to the left stays within bounds";
    EXPECT_EQ(logic->GetPrerenderedCount(), 18u);
    EXPECT_EQ(logic->GetRenderCount(0), 2);
    EXPECT_EQ(render->GetCurrentIndex(), 0);
    EXPECT_FALSE(render->GetObject(1)->IsVisible());
    EXPECT_FLOAT_EQ(next->GetLocalPosition().x, 0.0f);
}

// A page below continues the band sequence: its first band repeats the last one a page higher; the
// stop drops the bands that went out of bounds.
TEST_F(BackgroundScreen, ARoomBelowContinuesTheBandsAndTheStopDropsThoseOutOfBounds)
{
    SetupEpisode(4);
    ScrollStopped(true, 0.0f, 0.0f);
    const Logic::LayerData last = logic->GetLayers()[8];
    Send(GameBoard::StartBoardToBoardScrollTransition{1});
    ASSERT_EQ(logic->GetLayers().size(), 18u);
    const Logic::LayerData& first = logic->GetLayers()[9];
    EXPECT_EQ(first.isTile, last.isTile);
    EXPECT_EQ(first.tileVariant, last.tileVariant);
    EXPECT_TRUE(Same(first.colour3, last.colour3));
    EXPECT_FLOAT_EQ(logic->GetBandPosition(9).y, 1008.0f - 1024.0f);
    EXPECT_TRUE(Same(logic->GetLayers()[10].colour1, first.colour3));
    EXPECT_FLOAT_EQ(render->GetObject(0)->GetLocalPosition().y, -128.0f + 1024.0f);

    ScrollStopped(false, 0.0f, 1024.0f);
    // The old page is a page up now: only its last band (y -16) is still within bounds.
    ASSERT_EQ(logic->GetLayers().size(), 10u);
    EXPECT_FLOAT_EQ(logic->GetBandPosition(0).y, -16.0f);
    EXPECT_FLOAT_EQ(logic->GetBandPosition(1).y, -16.0f);
    EXPECT_FLOAT_EQ(logic->GetBandPosition(9).y, 992.0f);
}

// A lost graphics context redraws the targets from the bands that exist: after set-up the page only
// (the top page of episodes 1 to 3 has no bands left), during a transition both pages, each into its
// own target.
TEST_F(BackgroundScreen, RecreatingThePrerenderedTexturesRedrawsOnlyTheBandsThatExist)
{
    SetupEpisode(3);
    EXPECT_EQ(logic->GetRenderCount(0), 1);
    EXPECT_EQ(logic->GetRenderCount(1), 1);
    Send(Engine::Framework::Messages::RecreatePrerenderedTextures{});
    EXPECT_EQ(logic->GetRenderCount(0), 1) << "the top page is not drawn again";
    EXPECT_EQ(logic->GetRenderCount(1), 2);
    EXPECT_EQ(logic->GetLastRenderedBands(1), 9u);
    EXPECT_EQ(logic->GetLoadedTileGroup(), 0);

    ScrollStopped(true, 0.0f, 0.0f);
    Send(GameBoard::StartBoardToBoardScrollTransition{3});
    EXPECT_EQ(logic->GetRenderCount(0), 2);
    Send(Engine::Framework::Messages::RecreatePrerenderedTextures{});
    EXPECT_EQ(logic->GetRenderCount(1), 3) << "the current page into its target";
    EXPECT_EQ(logic->GetLastRenderedBands(1), 9u);
    EXPECT_EQ(logic->GetRenderCount(0), 3) << "the next page into the new target";
    EXPECT_EQ(logic->GetLastRenderedBands(0), 9u);
}
} // namespace
} // namespace SceneryTest
