// The cell layer over the game's own cell scene, clips and particle effects: what each switch of a
// cell's blocker shows, starts and reports.

#include "BoardScreen.h"

#include "entities/blockers/BlockerBase.h"
#include "entities/cell/ICellEntity.h"
#include "entities/cell/component/CellComponentRender.h"
#include "factories/EffectsManager.h"

namespace
{
using namespace Game::Messages;
using Engine::Framework::IEntity;
using Engine::Common::StringId;

template <typename M> struct Counted
{
    explicit Counted(Engine::Framework::IMessageManager manager)
    {
        handlers.RegisterHandler<Counted, M>(manager, this, &Counted::On);
    }
    void On(unsigned long, const M& message) { messages.push_back(message); }
    std::vector<M> messages;
    Engine::Framework::MessageHandlersContainer handlers;
};

class CellLayerTest : public BoardViewTest::Screen
{
protected:
    bool UsesGameArt() const override { return true; }
    bool UsesGameClips() const override { return true; }

    void SetUp() override
    {
        Screen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        Engine::Common::Singleton<EffectsManager*>::Inject(new EffectsManager());
        finished = std::make_unique<Counted<GameBoard::CellsDestructionFinished>>(App().GetMessageManager());
        created = std::make_unique<Counted<GameBoard::CellBlockerCreated>>(App().GetMessageManager());
        cells = ICellEntity::Create(4, IEntity(), Engine::Common::GenericParameters());
        Tick();
        layer = GameAssets::FindComponent<CellComponentRender>(cells);
        ASSERT_NE(layer, nullptr);
    }
    void TearDown() override
    {
        finished.reset();
        created.reset();
        if (cells.IsAlive())
        {
            cells.Destroy();
        }
        cells = IEntity();
        Screen::TearDown();
        Engine::Common::Singleton<EffectsManager*>::DestroySingleton();
    }
    template <typename M> void ToCells(const M& message, int frames = 1)
    {
        cells.GetMessageManager().EmitMessage(0, message);
        Ticks(frames);
    }
    bool Shown(const Pair& cell, const char* name) const
    {
        const auto object = layer->GetCell(cell).GetRenderObject(StringId(name)).lock();
        return object && object->IsVisible();
    }

    IEntity cells;
    CellComponentRender* layer = nullptr;
    std::unique_ptr<Counted<GameBoard::CellsDestructionFinished>> finished;
    std::unique_ptr<Counted<GameBoard::CellBlockerCreated>> created;
};


TEST_F(CellLayerTest, BlockerObjectNamesFollowTheLook)
{
    EXPECT_STREQ(CellComponentRender::BlockerObjectName(BLOCKER_EARTH, false, false).GetText(), "earth");
    EXPECT_STREQ(CellComponentRender::BlockerObjectName(BLOCKER_EARTH, true, false).GetText(), "earth_collect");
    EXPECT_STREQ(CellComponentRender::BlockerObjectName(BLOCKER_LAVA, true, true).GetText(), "lava_treasure");
    EXPECT_EQ(CellComponentRender::BlockerObjectName(Game::kNone, false, false).GetSize(), 0);
}

// Set up: the blocker in its look, the ground; a wall shows neither; water shows neither blocker
// nor ground.
TEST_F(CellLayerTest, SetupShowsTheBlockerInItsLookWaterAndWalls)
{
    ToCells(GameBoard::SetupCellLayers{{1, 1}, BLOCKER_EARTH, -1, false, true, false, false, 0});
    EXPECT_TRUE(Shown({1, 1}, "earth_collect"));
    EXPECT_FALSE(Shown({1, 1}, "earth"));
    EXPECT_TRUE(Shown({1, 1}, "empty"));
    ToCells(GameBoard::SetupCellLayers{{2, 2}, BLOCKER_EDGE_CLOSED, -1, false, false, false, false, 0});
    EXPECT_TRUE(Shown({2, 2}, "big_rock_undestroyable"));
    EXPECT_FALSE(Shown({2, 2}, "empty"));
    ToCells(GameBoard::SetupCellLayers{{3, 3}, BLOCKER_EARTH, -1, true, false, false, false, 0});
    EXPECT_TRUE(Shown({3, 3}, "water_round"));
    EXPECT_FALSE(Shown({3, 3}, "earth"));
    EXPECT_FALSE(Shown({3, 3}, "empty"));
}

// A blocker that breaks starts its destruction with its particles once; replacing a blocker by
// lava hides it at once; a blocker without particles starts none.
TEST_F(CellLayerTest, ABreakingBlockerStartsItsDestructionAndParticles)
{
    const Pair cell{4, 4};
    ToCells(GameBoard::SetupCellLayers{cell, BLOCKER_EARTH, -1, false, false, false, false, 0});
    finished->messages.clear();
    ToCells(GameBoard::SwitchCellLayers{cell, Game::kNone, true, false, false});
    EXPECT_TRUE(layer->IsDestructionPending(cell));
    ASSERT_EQ(layer->GetPendingDestructions().size(), 1u);
    EXPECT_EQ(layer->GetPendingDestructions()[0].column, 4);
    EXPECT_TRUE(layer->GetParticleEffect(cell).IsAlive());
    EXPECT_TRUE(finished->messages.empty()); // a destruction is still pending
    // Another cell switched from nothing to nothing starts nothing; the destruction still pends.
    ToCells(GameBoard::SwitchCellLayers{{0, 8}, Game::kNone, true, false, false});
    EXPECT_EQ(layer->GetPendingDestructions().size(), 1u);
    EXPECT_TRUE(finished->messages.empty());
}

// The cell clips the layer waits for play once: a second after a blocker breaks, lava sets or
// water dries, the layer has reported the end and hidden what went away.
TEST_F(CellLayerTest, BreakingSettingAndDryingEndAndReport)
{
    const Pair breaking{4, 4};
    ToCells(GameBoard::SetupCellLayers{breaking, BLOCKER_EARTH, -1, false, false, false, false, 0});
    finished->messages.clear();
    ToCells(GameBoard::SwitchCellLayers{breaking, Game::kNone, true, false, false}, 60);
    EXPECT_FALSE(layer->IsDestructionPending(breaking));
    EXPECT_TRUE(layer->GetPendingDestructions().empty());
    EXPECT_FALSE(Shown(breaking, "earth"));
    EXPECT_EQ(finished->messages.size(), 1u);

    const Pair lava{2, 6};
    ToCells(GameBoard::SetupCellLayers{lava, BLOCKER_LAVA, -1, false, false, false, false, 0});
    created->messages.clear();
    ToCells(GameBoard::SwitchCellLayers{lava, BLOCKER_LAVA_SOLID, false, false, false}, 60);
    EXPECT_EQ(created->messages.size(), 1u);
    for (const GameBoard::CellBlockerCreated& set : created->messages)
    {
        EXPECT_TRUE((Pair{set.column, set.row} == lava));
        EXPECT_EQ(set.blocker, BLOCKER_LAVA_SOLID);
    }
    EXPECT_FALSE(layer->IsLavaSolidifying(lava));

    const Pair wet{6, 2};
    ToCells(GameBoard::SetupCellLayers{wet, Game::kNone, -1, true, false, false, false, 0});
    ToCells(GameBoard::SwitchCellLayers{wet, Game::kNone, false, false, true});
    EXPECT_EQ(layer->GetDryingWater().size(), 1u);
    Ticks(60);
    EXPECT_TRUE(layer->GetDryingWater().empty());
    EXPECT_FALSE(Shown(wet, "water_square"));
    EXPECT_FALSE(Shown(wet, "water_round"));
    EXPECT_TRUE(Shown(wet, "empty"));
}


TEST_F(CellLayerTest, LavaReplacesAtOnceAndQuietBlockersStartNoParticles)
{
    ToCells(GameBoard::SetupCellLayers{{0, 0}, BLOCKER_EARTH, -1, false, false, false, false, 0});
    ToCells(GameBoard::SwitchCellLayers{{0, 0}, BLOCKER_LAVA, true, false, false});
    EXPECT_FALSE(Shown({0, 0}, "earth"));
    EXPECT_TRUE(Shown({0, 0}, "lava"));
    EXPECT_TRUE(layer->GetPendingDestructions().empty());
    ToCells(GameBoard::SetupCellLayers{{5, 5}, BLOCKER_FREEZER, -1, false, false, false, false, 0});
    ToCells(GameBoard::SwitchCellLayers{{5, 5}, Game::kNone, true, false, false});
    EXPECT_FALSE(layer->GetParticleEffect({5, 5}).IsAlive());
}

} // namespace

// A cell holds only the blocker looks it has needed, yet an animation played on the whole cell
// reaches every look that has it, shown or not, as it would in a cell with all its looks.
TEST_F(CellLayerTest, LooksLoadWhenNeededAndWholeCellAnimationsReachThemAll)
{
    const Pair cell{5, 5};
    Engine::Framework::Renderable* renderable = layer->GetCell(cell).GetRenderable();
    ASSERT_NE(renderable, nullptr);
    const int bare = renderable->GetNumRenderObjects();
    EXPECT_GT(renderable->GetNumDeferredObjects(), 0);
    EXPECT_TRUE(layer->GetCell(cell).GetRenderObject(StringId("earth")).expired());

    ToCells(GameBoard::SetupCellLayers{cell, BLOCKER_EARTH, -1, false, true, false, false, 0});
    EXPECT_TRUE(Shown(cell, "earth_collect"));
    EXPECT_TRUE(layer->GetCell(cell).GetRenderObject(StringId("earth")).expired());
    EXPECT_GT(renderable->GetNumRenderObjects(), bare);

    ToCells(GameBoard::PlayCellAnimation{cell, StringId("CollectAnim")});
    for (const char* look : {"earth_collect", "multiclear_rock_collect", "toys_2_collect"})
    {
        const auto object = layer->GetCell(cell).GetRenderObject(StringId(look)).lock();
        ASSERT_NE(object, nullptr) << look;
        EXPECT_TRUE(object->IsPlaying(StringId("CollectAnim"))) << look;
    }
    EXPECT_FALSE(Shown(cell, "multiclear_rock_collect"));
    // Looks without the animation stay out; another cell has loaded nothing.
    EXPECT_TRUE(layer->GetCell(cell).GetRenderObject(StringId("earth_treasure")).expired());
    EXPECT_EQ(layer->GetCell({0, 0}).GetRenderable()->GetNumRenderObjects(), bare);
}

// A mud bomb's hit plays "ApplyHit" over the whole layer: the hit bomb and every other bomb shown
// shake; a cell that never showed a bomb loads nothing for it.
TEST_F(CellLayerTest, AMudBombHitPlaysOnEveryCellsRenderable)
{
    const Pair hit{2, 2};
    const Pair other{6, 6};
    ToCells(GameBoard::SetupCellLayers{hit, BLOCKER_MUD_BOMB, -1, false, false, false, false, 4});
    ToCells(GameBoard::SetupCellLayers{other, BLOCKER_MUD_BOMB, -1, false, false, false, false, 4});
    const auto playing = [&](const Pair& cell)
    {
        const auto bomb = layer->GetCell(cell).GetRenderObject(StringId("mud_bomb")).lock();
        return bomb && bomb->IsPlaying(StringId("ApplyHit"));
    };
    // The count shown at the set-up plays the hit too; it ends first.
    for (int i = 0; i < 600 && (playing(hit) || playing(other)); ++i)
    {
        Ticks(1);
    }
    ASSERT_FALSE(playing(hit));
    ASSERT_FALSE(playing(other));
    const int bare = layer->GetCell({0, 0}).GetRenderable()->GetNumRenderObjects();
    App().GetMessageManager().EmitMessage(0, GameBoard::ApplyHitToBlocker{hit, BLOCKER_MUD_BOMB, 3});
    Ticks(1);
    EXPECT_TRUE(playing(hit));
    EXPECT_TRUE(playing(other)) << "every cell's renderable plays the hit";
    EXPECT_EQ(layer->GetCell({0, 0}).GetRenderable()->GetNumRenderObjects(), bare);
}
