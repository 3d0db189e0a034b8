// Bonus overlays and the booster selector on a real board: the board view over a level's room with
// the rules engine, the game's cells, items and bonus entities, drawn off-screen with the game's
// art. The overlays' set-up is checked on their render components; the pictures are saved under
// build/<preset>/frames/game_bonuses/ for a person to look at.

#include "BoardScreen.h"

#include "core/CFileData.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/GameTypes.h"
#include "entities/bonus/BonusEntities.h"
#include "entities/bonus/component/BonusComponentLogic.h"
#include "entities/bonus/component/BonusComponentRender.h"
#include "entities/cell/ICellEntity.h"
#include "entities/cell_item/ICellItemEntity.h"
#include "entities/gameboard/IBonusPool.h"
#include "entities/gameboard_strategy/IGameBoardStrategyEntity.h"
#include "factories/EffectsManager.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "scenes/SceneStates.h"
#include "testsupport/MessageRecorder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
using namespace Game::Messages;
using Engine::Framework::IEntity;
using Math::CVector3f;

template <typename C> C* FindComponent(const IEntity& entity)
{
    if (!entity.IsAlive())
    {
        return nullptr;
    }
    for (const Engine::Framework::IComponent& component : entity.GetImplementation()->GetComponents())
    {
        if (auto* found = dynamic_cast<C*>(component.GetImplementation()))
        {
            return found;
        }
    }
    return nullptr;
}

class BonusScreenTest : public BoardViewTest::Screen
{
protected:
    bool UsesGameArt() const override { return true; }
    bool UsesGameClips() const override { return true; }
    virtual bool PlaysRoom() const { return true; }

    void SetUp() override
    {
        Screen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        std::srand(5);
        PlaceViewports({Game::ViewPorts::kHUDViewPort});
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::Inject(new Game::DataModel::DataModelManager());
        Engine::Common::Singleton<EffectsManager*>::Inject(new EffectsManager());
        factory->RegisterEntity(Game::Entities::Cell, &ICellEntity::Create, false, 0);
        factory->RegisterEntity(Game::Entities::CellItem, &ICellItemEntity::Create, true,
                                EntitiesFactory::GetPoolSize(Game::Entities::CellItem));
        BonusEntities::RegisterEntities(*factory);
        recorder = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
        recorder->Watch<Tutorial::TryReactiveScoreReached>("TryReactiveScoreReached");
        if (PlaysRoom())
        {
            PlayRoom();
        }
    }
    void TearDown() override
    {
        recorder.reset();
        if (strategy.IsAlive())
        {
            strategy.Destroy();
        }
        strategy = IEntity();
        for (IEntity& entity : made)
        {
            if (entity.IsAlive())
            {
                entity.Destroy();
            }
        }
        made.clear();
        Screen::TearDown();
        IBonusPool::SetCreator(nullptr);
        Engine::Common::Singleton<EffectsManager*>::DestroySingleton();
        Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton();
    }

    // A level's room on the board, its items walked in and at rest.
    void PlayRoom()
    {
        strategy = OpenLevel(ZV_SOURCE_ROOT "/tests/game_board_view/data/walled-room.json");
        ASSERT_FALSE(HasFailure());
        // The room's depth banner plays and hands its entity back to the pool.
        WalkIn(strategy, 150);
        ASSERT_FALSE(HasFatalFailure());
        for (int slot = 0; slot < IBonusPool::kSize; ++slot)
        {
            ASSERT_FALSE(logic->GetBonusPool().At(slot).IsEnabled()) << "slot " << slot;
        }
    }

    // The pool's busy entity showing a bonus of the kind in the cell (the room's own start uses
    // some of the pool too); an empty handle when none does.
    IEntity Bonus(int kind, Pair cell, int overlayAbove = -1) const
    {
        for (int slot = 0; slot < IBonusPool::kSize; ++slot)
        {
            const IEntity entity = logic->GetBonusPool().At(slot);
            const BonusComponentLogic* bonus = Logic(entity);
            if (entity.IsEnabled() && bonus != nullptr && bonus->GetKind() == kind && bonus->GetCell() == cell &&
                bonus->GetOverlay() > overlayAbove)
            {
                return entity;
            }
        }
        return IEntity();
    }
    static BonusComponentRender* Render(const IEntity& entity)
    {
        return FindComponent<BonusComponentRender>(entity);
    }
    static BonusComponentLogic* Logic(const IEntity& entity)
    {
        return FindComponent<BonusComponentLogic>(entity);
    }

    void Save(const std::string& name)
    {
        Ticks(1);
        SaveFrame(name);
    }
    SRgba At(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return SRgba{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    IEntity strategy;
    std::vector<IEntity> made;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
};

// Several kinds at once: two score texts sized by their scores, a large treasure with its score far
// above it, a collectable on the board's layer, the treasure-room and score-reached overlays. Each
// shows its own object only, the treasure its particles, the score reached tells the tutorial; the
// score texts go back to the pool when their fade ends.
TEST_F(BonusScreenTest, OverlaysOfSeveralKindsShowOverTheBoard)
{
    Post(GameBoard::DrawBonus{0, 0, {1, 1}, 120, 0.0f});
    Post(GameBoard::DrawBonus{0, 0, {4, 2}, 5050, 0.0f});
    Post(GameBoard::DrawBonus{3, 6, {6, 6}, 900, 0.0f});
    Post(GameBoard::DrawBonus{4, 7, {2, 6}, 1, 0.0f});
    Post(GameBoard::DrawBonus{8, 0, {4, 5}, 2, 0.0f});
    Post(GameBoard::DrawBonus{10, 0, {7, 3}, 0, 0.0f});
    Ticks(12, 1.0f / 60.0f);

    const IEntity smallScore = Bonus(0, {1, 1});
    const IEntity largeScore = Bonus(0, {4, 2});
    BonusComponentRender* small = Render(smallScore);
    BonusComponentRender* large = Render(largeScore);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    ASSERT_TRUE(small->GetText() && small->GetTextRoot());
    EXPECT_TRUE(small->GetText()->IsVisible());
    EXPECT_EQ(small->GetOverlay(), 0);
    EXPECT_NEAR(smallScore.GetScale().x, small->GetTextBaseScale().x * (1.0f + 20.0f * 2.0f / 9900.0f), 1e-4f);
    EXPECT_NEAR(largeScore.GetScale().x, large->GetTextBaseScale().x * 2.0f, 1e-4f);

    BonusComponentRender* treasure = Render(Bonus(3, {6, 6}));
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->GetOverlay(), 5);
    ASSERT_TRUE(treasure->GetOverlayObject(5));
    EXPECT_TRUE(treasure->GetOverlayObject(5)->IsVisible());
    // The other treasures are not shown (nor loaded).
    EXPECT_FALSE(treasure->GetOverlayObject(3) && treasure->GetOverlayObject(3)->IsVisible());
    const CVector<CParticleEffectHandle>* sparkles =
        EffectsManager::Get()->GetParticleEffects(Engine::Common::StringId("BonusTreasure"));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->GetSize(), 1);
    EXPECT_EQ(treasure->GetViewPort(), Game::ViewPorts::kHUDViewPort);
    const IEntity treasureScore = Bonus(0, {6, 6});
    ASSERT_NE(Render(treasureScore), nullptr);
    EXPECT_EQ(Render(treasureScore)->GetOverlay(), 1);
    EXPECT_NEAR(treasureScore.GetPosition().z, 382.0f, 1e-3f);

    BonusComponentRender* collectable = Render(Bonus(4, {2, 6}));
    ASSERT_NE(collectable, nullptr);
    const int collectableOverlay = collectable->GetOverlay();
    EXPECT_GE(collectableOverlay, 6);
    EXPECT_LE(collectableOverlay, 8);
    EXPECT_EQ(collectable->GetViewPort(), Game::ViewPorts::kGameViewPort);
    ASSERT_NE(Render(Bonus(8, {4, 5})), nullptr);
    EXPECT_TRUE(Render(Bonus(8, {4, 5}))->GetOverlayObject(13)->IsVisible());
    ASSERT_NE(Render(Bonus(10, {7, 3})), nullptr);
    EXPECT_TRUE(Render(Bonus(10, {7, 3}))->GetOverlayObject(15)->IsVisible());
    EXPECT_EQ(recorder->Count<Tutorial::TryReactiveScoreReached>(), 1);

    Save("bonus_overlays.png");
    // The larger score's text draws white-outlined over the board near its cell.
    const CVector3f at = largeScore.GetPosition();
    bool bright = false;
    for (int dy = -20; dy <= 20 && !bright; ++dy)
    {
        for (int dx = -40; dx <= 40 && !bright; ++dx)
        {
            const SRgba p = At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            bright = p.r > 230 && p.g > 230 && p.b > 230;
        }
    }
    EXPECT_TRUE(bright) << "no score text near (" << at.x << ", " << at.y << ")";

    // On the HUD's answer the collectable's intro plays and moves it to the HUD's layer; the score
    // texts' fades end and hand their entities back.
    const unsigned long requester = Logic(Bonus(4, {2, 6}))->GetId();
    Send(GameBoard::BonusPositionMessage{static_cast<int>(requester), 4, CVector3f(900.0f, 40.0f, 0.0f)}, 30);
    Ticks(60, 1.0f / 60.0f);
    EXPECT_EQ(collectable->GetViewPort(), Game::ViewPorts::kHUDViewPort);
    EXPECT_FALSE(smallScore.IsEnabled());
    EXPECT_FALSE(largeScore.IsEnabled());
    EXPECT_EQ(small->GetOverlay(), Game::kNone);
}

// A score text whose sub-kind shows no number keeps its text hidden but still fades and goes back;
// a screen-size change re-centres a few-moves overlay but leaves a treasure room where it is.
TEST_F(BonusScreenTest, HiddenScoresStillFadeAndOnlyCentredOverlaysFollowTheScreen)
{
    Post(GameBoard::DrawBonus{0, 2, {3, 3}, 70, 0.0f});
    Post(GameBoard::DrawBonus{9, 0, {1, 1}, 0, 0.0f});
    Post(GameBoard::DrawBonus{8, 0, {7, 7}, 0, 0.0f});
    Ticks(3, 1.0f / 60.0f);
    const IEntity hiddenScore = Bonus(0, {3, 3});
    const IEntity fewMoves = Bonus(9, {1, 1});
    const IEntity treasureRoom = Bonus(8, {7, 7});
    ASSERT_TRUE(fewMoves.IsAlive() && treasureRoom.IsAlive());
    BonusComponentRender* hidden = Render(hiddenScore);
    ASSERT_NE(hidden, nullptr);
    ASSERT_TRUE(hidden->GetText());
    EXPECT_FALSE(hidden->GetText()->IsVisible());

    const CVector3f room = treasureRoom.GetPosition();
    Engine::Framework::Messages::SystemScreenSizeChange change;
    change.gameSize = Math::CVector2i(800, 600);
    change.screenSize = Math::CVector2i(800, 600);
    Send(change, 1);
    EXPECT_EQ(fewMoves.GetPosition().x, 400.0f);
    EXPECT_EQ(fewMoves.GetPosition().y, 300.0f);
    EXPECT_EQ(treasureRoom.GetPosition(), room);
    Ticks(150, 1.0f / 60.0f);
    EXPECT_FALSE(hiddenScore.IsEnabled());
}

// A pooled bonus loads an overlay the first time it shows it: the end-of-level moves overlay then
// shows at the scale its scene gives it. A treasure is loaded by its intro, which its logic plays on
// it before the bonus is set up.
TEST_F(BonusScreenTest, AnOverlayIsLoadedTheFirstTimeItShows)
{
    for (int slot = 0; slot < IBonusPool::kSize; ++slot)
    {
        const BonusComponentRender* render = Render(logic->GetBonusPool().At(slot));
        ASSERT_NE(render, nullptr);
        if (Logic(logic->GetBonusPool().At(slot))->GetOverlay() != 11)
        {
            EXPECT_FALSE(render->GetOverlayObject(11)) << "slot " << slot;
        }
        EXPECT_FALSE(render->GetOverlayObject(5)) << "slot " << slot;
    }
    Post(GameBoard::DrawBonus{2, 0, {4, 4}, 0, 0.0f});
    Ticks(3, 1.0f / 60.0f);
    BonusComponentRender* endOfLevel = Render(Bonus(2, {4, 4}));
    ASSERT_NE(endOfLevel, nullptr);
    EXPECT_EQ(endOfLevel->GetOverlay(), 11);
    ASSERT_TRUE(endOfLevel->GetOverlayObject(11));
    EXPECT_TRUE(endOfLevel->GetOverlayObject(11)->IsVisible());
    EXPECT_GT(endOfLevel->GetEndOfLevelBaseScale().x, 0.0f);
    EXPECT_EQ(endOfLevel->GetEndOfLevelBaseScale(), endOfLevel->GetOverlayObject(11)->GetScale());

    // The treasure's intro plays on the treasure it loads: its end hands the bonus back.
    Post(GameBoard::DrawBonus{3, 6, {6, 6}, 900, 0.0f});
    Ticks(3, 1.0f / 60.0f);
    const IEntity treasure = Bonus(3, {6, 6});
    ASSERT_TRUE(treasure.IsAlive());
    ASSERT_TRUE(Render(treasure)->GetOverlayObject(5));
    EXPECT_TRUE(Render(treasure)->GetOverlayObject(5)->IsVisible());
    Ticks(300, 1.0f / 60.0f);
    EXPECT_FALSE(treasure.IsEnabled());
}

// The dynamite chosen on a cell: its three by three selector over the cell and a blue preview
// carrying the dynamite; the picture is saved. Switched off, both go; the four-way line blast then
// shows the plain selector with its arrows and no preview, saved too.
TEST_F(BonusScreenTest, TheBoosterSelectorShowsOverItsCell)
{
    using namespace Game::DataModel;
    const Pair cell{4, 4};
    Post(GameBoard::HighlightAndOverlayBooster{cell, POWERUP_DYNAMITE, DIAMOND_RED, false, true, false, true});
    Ticks(20, 1.0f / 60.0f);
    ASSERT_TRUE(logic->GetSelector().IsAlive());
    ASSERT_TRUE(logic->GetPreviewItem().IsAlive());
    Save("selector_dynamite.png");
    // The selector's orange rim between the chosen cell and its neighbour to the right's far edge.
    const CVector3f centre = GameBoardComponentLogic::CellCentre(cell.x, cell.y, 0.0f);
    bool orange = false;
    const int x = static_cast<int>(centre.x + 1.45f * GameBoardComponentLogic::CellWidth());
    for (int y = static_cast<int>(centre.y) - 30; y <= static_cast<int>(centre.y) + 30 && !orange; ++y)
    {
        const SRgba p = At(x, y);
        orange = p.r > 200 && p.g > 100 && p.g < 200 && p.b < 120;
    }
    EXPECT_TRUE(orange);

    Send(GameBoard::HighlightAndOverlayBooster{cell, POWERUP_DYNAMITE, DIAMOND_RED, false, false, false, true}, 2);
    EXPECT_FALSE(logic->GetSelector().IsAlive());
    Send(GameBoard::HighlightAndOverlayBooster{cell, POWERUP_LINE_BLAST_X4, DIAMOND_GREEN, false, true, false, true},
         0);
    Ticks(20, 1.0f / 60.0f);
    ASSERT_TRUE(logic->GetSelector().IsAlive());
    EXPECT_FALSE(logic->GetPreviewItem().IsAlive());
    // The selector and the arrows: two render components.
    EXPECT_EQ(logic->GetSelector().GetImplementation()->GetComponents().size(), 2u);
    Save("selector_lineblast.png");
}

class BonusSceneTest : public BonusScreenTest
{
protected:
    bool PlaysRoom() const override { return false; }
};

// A bonus scene without its score text shows no text: a score bonus over it neither breaks nor
// stays busy, it goes back to the pool at once; its other overlays still show.
TEST_F(BonusSceneTest, ASceneWithoutItsScoreTextShowsNoTextAndGoesBack)
{
    folder.Write("scenes/entities/bonus/bonus_without_text.xml",
                 std::string("<Scene><SceneObjects><SceneObject name=\"bonus\">"
                             "<SceneObject name=\"BonusText\"><Translation x=\"0\" y=\"0\" z=\"1\"/></SceneObject>"
                             "<SceneObject name=\"treasure_room\"><Translation x=\"0\" y=\"0\" z=\"1\"/>"
                             "<Sprite filename=\"tex/ingame/bonus_star.png\" vertexColors=\"true\"><Pivot anchor=\"center\"/>"
                             "<Size width=\"32\" height=\"32\"/></Sprite>"
                             "<Animation animationData=\"bonuses_overlay_show\" name=\"PlayTreasureRoom\" loopCount=\"0\"/>"
                             "</SceneObject>"
                             "</SceneObject></SceneObjects></Scene>"));
    IEntity entity = IEntity::Create(3, IEntity());
    Engine::Framework::IComponent logicComponent = Engine::Framework::IComponentLogic::Create<BonusComponentLogic>(3);
    entity.AddComponent(logicComponent);
    Engine::Framework::IComponent render =
        BonusComponentRender::Create(3, "scenes/entities/bonus/bonus_without_text.xml");
    entity.AddComponent(render);
    made.push_back(entity);
    Ticks(2);
    BonusComponentRender* bonus = Render(entity);
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(bonus->GetTextRoot());
    EXPECT_FALSE(bonus->GetText());

    entity.GetMessageManager().EmitMessage(0, GameBoard::BonusMessage{0, 0, CVector3f(300.0f, 300.0f, 82.0f), 50, {1, 1}});
    Ticks(2);
    EXPECT_FALSE(entity.IsEnabled());

    entity.Enable();
    entity.GetMessageManager().EmitMessage(0, GameBoard::BonusMessage{8, 0, CVector3f(500.0f, 380.0f, 0.0f), 1, {4, 4}});
    Ticks(2);
    EXPECT_TRUE(entity.IsEnabled());
    ASSERT_TRUE(bonus->GetOverlayObject(13));
    EXPECT_TRUE(bonus->GetOverlayObject(13)->IsVisible());
}
} // namespace
