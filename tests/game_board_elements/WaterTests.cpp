#include "ElementScreen.h"

#include "entities/cell/ICellEntity.h"
#include "entities/gameboard_strategy/WaterManager.h"
#include "entities/water_controller/IWaterControllerEntity.h"
#include "entities/water_controller/component/WaterControllerComponentRender.h"
#include "testsupport/MessageRecorder.h"

#include <cstdlib>
#include <optional>

namespace ElementTest
{
namespace
{
using Render = WaterControllerComponentRender;

// The board's part for the water: what the drops report to the board goes back to the water, and the
// layer switches are kept and handed to the cell layer when there is one.
struct BoardRelay
{
    BoardRelay(const IEntity& board, const IEntity& waterEntity) : water(waterEntity)
    {
        Engine::Framework::IMessageManager manager = board.GetMessageManager();
        handlers.RegisterHandler<BoardRelay, GameBoard::WaterDropFinished>(manager, this,
                                                                           &BoardRelay::OnDrop);
        handlers.RegisterHandler<BoardRelay, GameBoard::SwitchCellLayers>(manager, this,
                                                                          &BoardRelay::OnLayers);
    }
    void OnDrop(unsigned long, const GameBoard::WaterDropFinished& message)
    {
        water.GetMessageManager().EmitMessage(0, message);
    }
    void OnLayers(unsigned long, const GameBoard::SwitchCellLayers& message)
    {
        layers.push_back(message);
        if (cells.IsAlive())
        {
            cells.GetMessageManager().EmitMessage(0, message);
        }
    }

    IEntity water;
    IEntity cells;
    std::vector<GameBoard::SwitchCellLayers> layers;
    Engine::Framework::MessageHandlersContainer handlers;
};

// Every sub-cell of the cell, each flowing in from the sub-cell on its left.
std::vector<WaterPair> WholeCell(int column, int row, int n = 5)
{
    std::vector<WaterPair> pairs;
    for (int x = 0; x < n; ++x)
    {
        for (int y = 0; y < n; ++y)
        {
            const int toX = column * n + x;
            const int toY = row * n + y;
            pairs.push_back(WaterPair{toX - 1, toY, toX, toY, 0.0f});
        }
    }
    return pairs;
}

GameBoard::WaterWaveUpdate Wave(std::vector<WaterPair> pairs)
{
    GameBoard::WaterWaveUpdate wave;
    for (const WaterPair& pair : pairs)
    {
        wave.wave.push_back(pair);
    }
    return wave;
}

class WaterScreen : public ElementScreen
{
protected:
    const char* TuningJson() const override { return R"({"water_movement_time": "0.5"})"; }

    void SetUp() override
    {
        ElementScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        factory->RegisterEntity(Game::Entities::WaterController, &IWaterControllerEntity::Create, false, 0);
        // The board geometry the board view would publish.
        GameBoardComponentLogic::m_Dimensions[0] = kOriginX;
        GameBoardComponentLogic::m_Dimensions[1] = kOriginY;
        GameBoardComponentLogic::m_Dimensions[2] = kCellWidth;
        GameBoardComponentLogic::m_Dimensions[3] = kCellHeight;
        recorder = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
        recorder->Watch<GameBoard::CellStartingToFlood>("CellStartingToFlood");
        recorder->Watch<GameBoard::CellTotallyFlooded>("CellTotallyFlooded");
        recorder->Watch<GameBoard::WaterFinishedMoving>("WaterFinishedMoving");
        recorder->Watch<GameBoard::WaterSpawnBubble>("WaterSpawnBubble");
    }
    void TearDown() override
    {
        relay.reset();
        recorder.reset();
        for (IEntity* entity : {&water, &board})
        {
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
            *entity = IEntity();
        }
        if (cellLayer.IsAlive())
        {
            cellLayer.Destroy();
        }
        cellLayer = IEntity();
        ElementScreen::TearDown();
        Engine::Framework::Application::SetLowPhysicalMemoryAnswerForTests(std::nullopt);
        for (float& dimension : GameBoardComponentLogic::m_Dimensions)
        {
            dimension = 0.0f;
        }
    }

    // The water under a stand-in board, its drop pool filled as at the start of a round.
    void MakeWater()
    {
        board = IEntity::Create(3, IEntity());
        water = factory->CreateGameEntity(3, Game::Entities::WaterController, board);
        ASSERT_TRUE(water.IsAlive());
        relay = std::make_unique<BoardRelay>(board, water);
        Tick();
        render = FindComponent<Render>(water);
        ASSERT_NE(render, nullptr);
        Send(GameRound::StartGameRound{}, 0);
    }
    bool Flag(const StringId& name) const
    {
        const bool* value = water.GetData()->Get<bool>(name);
        return value != nullptr && *value;
    }
    int LentRenderables() const
    {
        int lent = 0;
        for (const Engine::Framework::IRenderable& renderable : render->GetPool())
        {
            lent += renderable.IsEnabled() ? 1 : 0;
        }
        return lent;
    }
    const WaterCell& Cell(int column, int row) const { return render->GetCell(column, row); }
    int Flooded(int column, int row) const
    {
        int count = 0;
        for (const auto& message : recorder->All<GameBoard::CellTotallyFlooded>())
        {
            count += message.cell == Pair{column, row} ? 1 : 0;
        }
        return count;
    }

    IEntity board;
    IEntity water;
    IEntity cellLayer;
    Render* render = nullptr;
    std::unique_ptr<BoardRelay> relay;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
};

TEST_F(WaterScreen, AWaveFillsItsCellsWhichSwitchToWaterOnceEveryExpectedDropHasArrived)
{
    MakeWater();
    ASSERT_EQ(render->GetSubCells(), 5);
    EXPECT_EQ(render->GetPool().size(), 600u);
    EXPECT_EQ(render->GetPoolCount(), 600u);
    EXPECT_TRUE(Flag(Render::kIsWaterFinished));
    EXPECT_TRUE(Flag(Render::kIsDryWaterFinished));

    // Two watch entries for one cell answer the first two pairs that reach it; one for a dry cell waits.
    Send(GameBoard::CallWhenFlooded{2, 3, 1}, 0);
    Send(GameBoard::CallWhenFlooded{2, 3, 2}, 0);
    Send(GameBoard::CallWhenFlooded{7, 7, 0}, 0);
    std::vector<WaterPair> pairs = WholeCell(2, 3);
    const std::vector<WaterPair> few = WholeCell(4, 4);
    pairs.insert(pairs.end(), few.begin(), few.begin() + 3);
    // A target off the board starts nothing.
    pairs.push_back(WaterPair{44, 10, 45, 10, 0.0f});
    Send(Wave(pairs), 0);
    EXPECT_FALSE(Flag(Render::kIsWaterFinished));

    // Nothing flows before the movement time.
    const int before = TicksUntil([&] { return Cell(2, 3).GetTotalWaterDrops() != 0; }, 200, 0.01f);
    EXPECT_NEAR(before * 0.01f, 0.5f, 0.021f);
    EXPECT_EQ(Cell(2, 3).GetTotalWaterDrops(), 25u);
    EXPECT_EQ(Cell(4, 4).GetTotalWaterDrops(), 3u);
    EXPECT_EQ(LentRenderables(), 28);
    // Only the renderables a drop has taken hold the drop's sprites.
    EXPECT_FALSE(render->GetPool()[0].GetRenderObject(StringId("water_drop_darker")).expired());
    EXPECT_FALSE(render->GetPool()[0].GetRenderObject(StringId("scume_water_drop")).expired());
    EXPECT_TRUE(render->GetPool()[599].GetRenderObject(StringId("water_drop_darker")).expired());
    Tick(0.0f);
    ASSERT_EQ(recorder->Count<GameBoard::CellStartingToFlood>(), 2);
    EXPECT_EQ(recorder->All<GameBoard::CellStartingToFlood>()[0].type, 1);
    EXPECT_EQ(recorder->All<GameBoard::CellStartingToFlood>()[1].type, 2);
    EXPECT_EQ(render->GetFloodWatchSize(), 1u);
    // The water is still moving while the drops flow, before any of them has arrived.
    EXPECT_EQ(recorder->Count<GameBoard::WaterFinishedMoving>(), 0);

    TicksUntil([&] { return recorder->Count<GameBoard::WaterFinishedMoving>() != 0; }, 200, 0.01f);
    ASSERT_EQ(recorder->Count<GameBoard::WaterFinishedMoving>(), 1);
    EXPECT_TRUE(Flag(Render::kIsWaterFinished));
    // Both cells were switched to water, each reported once, before the water was reported at rest.
    EXPECT_TRUE(Cell(2, 3).IsActivated());
    EXPECT_TRUE(Cell(4, 4).IsActivated());
    EXPECT_EQ(Flooded(2, 3), 1);
    EXPECT_EQ(Flooded(4, 4), 1);
    ASSERT_EQ(relay->layers.size(), 2u);
    for (const auto& layers : relay->layers)
    {
        EXPECT_EQ(layers.blocker, 0xFFFFFF);
        EXPECT_TRUE(layers.showWater);
        EXPECT_FALSE(layers.removeWater);
        EXPECT_FALSE(layers.withParticles);
    }

    // The drops die away and give their renderables back; the cells stay water.
    Ticks(40);
    EXPECT_EQ(LentRenderables(), 0);
    EXPECT_TRUE(render->GetRenderables().empty());
    EXPECT_EQ(Cell(2, 3).GetTotalWaterDrops(), 0u);
    // Water that reaches an activated cell starts no drop; the cell is not reported again.
    Send(Wave(WholeCell(4, 4)), 0);
    TicksUntil([&] { return recorder->Count<GameBoard::WaterFinishedMoving>() == 2; }, 200, 0.01f);
    EXPECT_EQ(recorder->Count<GameBoard::WaterFinishedMoving>(), 2);
    EXPECT_EQ(Flooded(4, 4), 1);
    EXPECT_EQ(LentRenderables(), 0);
}

// Two pairs of a wave aimed at one sub-cell (from two neighbours) start one drop, counted once: the
// cell floods when its drops have arrived and the water is reported at rest, never waiting for a
// second drop the one sub-cell cannot send.
TEST_F(WaterScreen, TwoPairsAimedAtOneSubCellStartOneDropAndTheCellStillFloods)
{
    MakeWater();
    const std::vector<WaterPair> cell = WholeCell(3, 3);
    std::vector<WaterPair> pairs(cell.begin(), cell.begin() + 4);
    pairs.push_back(WaterPair{pairs[0].toX, pairs[0].toY - 1, pairs[0].toX, pairs[0].toY, 0.0f});
    Send(Wave(pairs), 0);
    TicksUntil([&] { return Cell(3, 3).GetTotalWaterDrops() != 0; }, 200, 0.01f);
    EXPECT_EQ(Cell(3, 3).GetTotalWaterDrops(), 4u);
    EXPECT_EQ(LentRenderables(), 4) << "the refused pair lends no renderable";
    TicksUntil([&] { return recorder->Count<GameBoard::WaterFinishedMoving>() != 0; }, 300, 0.01f);
    EXPECT_EQ(recorder->Count<GameBoard::WaterFinishedMoving>(), 1);
    EXPECT_TRUE(Cell(3, 3).IsActivated());
    EXPECT_EQ(Flooded(3, 3), 1);
    EXPECT_TRUE(Flag(Render::kIsWaterFinished));
}

TEST_F(WaterScreen, WavesStartAfterTheMovementTimeOneWaveLifeApartAndANewWaveRestartsTheWait)
{
    MakeWater();
    const float dt = 0.005f;
    Send(Wave(WholeCell(0, 0)), 0);
    Send(Wave(WholeCell(1, 0)), 0);
    Send(Wave(WholeCell(2, 0)), 0);
    const int first = TicksUntil([&] { return Cell(0, 0).GetTotalWaterDrops() != 0; }, 400, dt);
    const int second = TicksUntil([&] { return Cell(1, 0).GetTotalWaterDrops() != 0; }, 400, dt);
    EXPECT_NEAR(first * dt, 0.5f, 0.011f);
    EXPECT_NEAR(second * dt, WaterDrop::WATER_DROP_LIFE_TIME, 0.011f);
    EXPECT_EQ(Cell(2, 0).GetTotalWaterDrops(), 0u);
    // A wave that arrives while waves are pending makes the rest wait the movement time again.
    Send(Wave(WholeCell(3, 0)), 0);
    const int third = TicksUntil([&] { return Cell(2, 0).GetTotalWaterDrops() != 0; }, 400, dt);
    // The wave timer still runs out after the wait.
    EXPECT_NEAR(third * dt, 0.5f + WaterDrop::WATER_DROP_LIFE_TIME, 0.011f);
    TicksUntil([&] { return recorder->Count<GameBoard::WaterFinishedMoving>() != 0; }, 400, 0.01f);
    EXPECT_EQ(recorder->Count<GameBoard::WaterFinishedMoving>(), 1);
    for (int column = 0; column < 4; ++column)
    {
        EXPECT_EQ(Flooded(column, 0), 1) << column;
    }
}

TEST_F(WaterScreen, DryingWaitsForTheLastWaveAndAppliesOneListPerFrame)
{
    MakeWater();
    Send(Wave(WholeCell(5, 5)), 0);
    TicksUntil([&] { return Cell(5, 5).IsActivated(); }, 200, 0.01f);
    ASSERT_TRUE(Cell(5, 5).IsActivated());
    Ticks(40);
    relay->layers.clear();

    Send(Wave(WholeCell(6, 5)), 0);
    GameBoard::DryWaterUpdate first;
    first.cells.push_back(Pair{5, 5});
    first.cells.push_back(Pair{12, -1}); // off the board: nothing to dry
    GameBoard::DryWaterUpdate second;
    second.cells.push_back(Pair{6, 5});
    Send(first, 0);
    Send(second, 0);
    EXPECT_FALSE(Flag(Render::kIsDryWaterFinished));
    // The wave is still waiting: nothing dries.
    Ticks(10);
    EXPECT_TRUE(relay->layers.empty());
    EXPECT_EQ(render->GetPendingDries(), 2u);
    TicksUntil([&] { return render->GetPendingDries() != 2u; }, 200, 0.01f);
    EXPECT_EQ(render->GetPendingWaves(), 0u);
    EXPECT_EQ(render->GetPendingDries(), 1u);
    EXPECT_FALSE(Cell(5, 5).IsActivated());
    EXPECT_FALSE(Flag(Render::kIsDryWaterFinished));
    Tick(0.01f);
    EXPECT_EQ(render->GetPendingDries(), 0u);
    EXPECT_TRUE(Flag(Render::kIsDryWaterFinished));
    Tick(0.01f);
    ASSERT_EQ(relay->layers.size(), 2u);
    EXPECT_EQ(relay->layers[0].cell, (Pair{5, 5}));
    EXPECT_FALSE(relay->layers[0].showWater);
    EXPECT_TRUE(relay->layers[0].removeWater);
    EXPECT_EQ(relay->layers[1].cell, (Pair{6, 5}));
}

TEST_F(WaterScreen, AResetMidFloodDropsTheSequenceAndTheCellsCanFloodAgain)
{
    MakeWater();
    Send(Wave(WholeCell(1, 1)), 0);
    Send(Wave(WholeCell(1, 2)), 0);
    TicksUntil([&] { return Cell(1, 1).GetTotalWaterDrops() != 0; }, 200, 0.01f);
    ASSERT_GT(LentRenderables(), 0);
    SendTo(water, Water::ResetWater{}, 0);
    // Nothing moves any more: both flags are set and the dropped sequence is never reported.
    EXPECT_TRUE(Flag(Render::kIsWaterFinished));
    EXPECT_TRUE(Flag(Render::kIsDryWaterFinished));
    EXPECT_EQ(render->GetPendingWaves(), 0u);
    EXPECT_EQ(LentRenderables(), 0);
    Ticks(60);
    EXPECT_EQ(recorder->Count<GameBoard::WaterFinishedMoving>(), 0);
    EXPECT_EQ(Flooded(1, 1), 0);
    EXPECT_EQ(Cell(1, 1).GetTotalWaterDrops(), 0u);

    Send(Wave(WholeCell(1, 1)), 0);
    TicksUntil([&] { return recorder->Count<GameBoard::WaterFinishedMoving>() != 0; }, 200, 0.01f);
    EXPECT_EQ(recorder->Count<GameBoard::WaterFinishedMoving>(), 1);
    EXPECT_EQ(Flooded(1, 1), 1);
    // A cell reset clears its water; it floods and is reported again.
    SendTo(water, Water::ResetWaterCell{Pair{1, 1}}, 0);
    SendTo(water, Water::ResetWaterCell{Pair{9, 0}}, 0);
    EXPECT_FALSE(Cell(1, 1).IsActivated());
    Send(Wave(WholeCell(1, 1)), 0);
    TicksUntil([&] { return recorder->Count<GameBoard::WaterFinishedMoving>() == 2; }, 200, 0.01f);
    EXPECT_EQ(Flooded(1, 1), 2);
}

TEST_F(WaterScreen, GoingToTheMapWhileDropsFlowStopsThemBeforeThePoolGoes)
{
    MakeWater();
    Send(Wave(WholeCell(1, 1)), 0);
    TicksUntil([&] { return Cell(1, 1).GetTotalWaterDrops() != 0; }, 200, 0.01f);
    ASSERT_GT(LentRenderables(), 0);
    Send(SceneDirector::ChangeScene{SCENE_LOAD_VOYRA_MAP, {}}, 0);
    EXPECT_TRUE(render->GetPool().empty());
    // The drops no longer hold destroyed renderables: further frames touch nothing of the old pool.
    Ticks(30);
    // The next round lends from a new pool.
    Send(GameRound::StartGameRound{}, 0);
    EXPECT_FALSE(render->GetPool().empty());
    Send(Wave(WholeCell(2, 2)), 0);
    TicksUntil([&] { return Cell(2, 2).GetTotalWaterDrops() != 0; }, 200, 0.01f);
    EXPECT_GT(LentRenderables(), 0);
}

TEST_F(WaterScreen, ACellExpectingEveryDropActivatesOnlyWhenAllHaveArrived)
{
    MakeWater();
    SendTo(water, Water::ResetTotalWaterDrops{Pair{3, 3}}, 0);
    SendTo(water, Water::ResetTotalWaterDrops{Pair{-1, 3}}, 0);
    EXPECT_EQ(Cell(3, 3).GetTotalWaterDrops(), 25u);
    // The finish report carries the target sub-cell: (17, 19) lies in cell (3, 3).
    for (int i = 0; i < 24; ++i)
    {
        SendTo(water, GameBoard::WaterDropFinished{Pair{17, 19}}, 0);
    }
    SendTo(water, GameBoard::WaterDropFinished{Pair{50, 19}}, 0);
    Ticks(3);
    EXPECT_EQ(Cell(3, 3).GetTotalWaterDropsFinished(), 24u);
    EXPECT_FALSE(Cell(3, 3).IsActivated());
    SendTo(water, GameBoard::WaterDropFinished{Pair{15, 15}}, 0);
    Ticks(2);
    EXPECT_TRUE(Cell(3, 3).IsActivated());
    EXPECT_EQ(Flooded(3, 3), 1);
}

TEST_F(WaterScreen, DropScalesFollowTheSubCellCount)
{
    for (const bool lowMemory : {false, true})
    {
        SCOPED_TRACE(lowMemory);
        Engine::Framework::Application::SetLowPhysicalMemoryAnswerForTests(lowMemory);
        MakeWater();
        const int n = lowMemory ? 3 : 5;
        ASSERT_EQ(render->GetSubCells(), n);
        Send(Wave(WholeCell(4, 4, n)), 0);
        TicksUntil([&] { return Cell(4, 4).GetTotalWaterDrops() != 0; }, 200, 0.01f);
        ASSERT_EQ(Cell(4, 4).GetDrops().size(), static_cast<std::size_t>(n * n));
        int small = 0;
        for (const WaterDrop& drop : Cell(4, 4).GetDrops())
        {
            EXPECT_FLOAT_EQ(drop.GetDropScale(), lowMemory ? 0.65f : 0.5f);
            // The scum starts large with 100 frames or small with 3; it may have shrunk once since.
            const bool isSmall = drop.GetScumCountdown() < 3;
            small += isSmall ? 1 : 0;
            const float start = isSmall ? (lowMemory ? 0.25f : 0.15f) : (lowMemory ? 0.6f : 0.42f);
            EXPECT_GE(drop.GetScumScale(), start - 0.1f - 1e-5f);
            EXPECT_LE(drop.GetScumScale(), start + 1e-5f);
        }
        EXPECT_LT(small, n * n);
        relay.reset();
        water.Destroy();
        board.Destroy();
        water = IEntity();
        board = IEntity();
        Ticks(1);
    }
}

TEST_F(WaterScreen, AShortScumIsHiddenOnItsFourthDrawing)
{
    MakeWater();
    Engine::Framework::IRenderable renderable = render->GetNewRenderable();
    WaterDrop drop;
    drop.Initialize(nullptr);
    // Seeds until the drop draws the short scum of 3 frames.
    for (unsigned int seed = 1; seed < 200 && drop.GetScumCountdown() != 3; ++seed)
    {
        std::srand(seed);
        drop.Create(CVector3f(0, 0, 10), CVector3f(10, 0, 10), Pair{0, 0}, Pair{1, 0}, renderable);
    }
    ASSERT_EQ(drop.GetScumCountdown(), 3);
    const SharedPtr<IRenderObject> scum = renderable.GetRenderObject(StringId("scume_water_drop")).lock();
    ASSERT_TRUE(scum);
    for (int drawing = 1; drawing <= 3; ++drawing)
    {
        drop.RenderScumeWaterDrop(0.8f);
        EXPECT_TRUE(scum->IsVisible()) << drawing;
    }
    drop.RenderScumeWaterDrop(0.8f);
    EXPECT_FALSE(scum->IsVisible());
    drop.Destroy();
    EXPECT_FALSE(renderable.IsEnabled());
}

TEST_F(WaterScreen, BubblesHangUnderTheHolderAndGoWhenTheScrollEnds)
{
    MakeWater();
    Send(GameBoard::WaterSpawnBubble{0, Pair{4, 4}, Math::CVector2f(300.0f, 300.0f),
                                     Math::CVector2f(15.0f, 0.0f)},
         0);
    ASSERT_TRUE(render->GetParticlesHolder().IsAlive());
    const auto* drops = EffectsManager::Get()->GetParticleEffects(StringId(Render::WATER_DROP_PARTICLE_NAME));
    ASSERT_NE(drops, nullptr);
    EXPECT_EQ(drops->GetSize(), 1u);
    // More than 30 bubbles: the oldest go first.
    for (int i = 0; i < 40; ++i)
    {
        Send(GameBoard::WaterSpawnBubble{0, Pair{4, 4}, Math::CVector2f(300.0f, 300.0f),
                                         Math::CVector2f(0, 15)},
             0);
    }
    EXPECT_EQ(drops->GetSize(), 30u);
    // A sparkle needs a free cell: at most one per cell.
    EXPECT_LE(EffectsManager::Get()->GetParticleEffects(StringId(Render::WATER_STARS_PARTICLE_NAME)) ==
                      nullptr
                  ? 0u
                  : EffectsManager::Get()
                        ->GetParticleEffects(StringId(Render::WATER_STARS_PARTICLE_NAME))
                        ->GetSize(),
              1u);
    Send(GameBoardScroller::FinishedScroll{}, 0);
    EXPECT_FALSE(render->GetParticlesHolder().IsAlive());
    Send(GameBoard::WaterSpawnBubble{0, Pair{4, 4}, Math::CVector2f(300.0f, 300.0f),
                                     Math::CVector2f(15.0f, 0.0f)},
         0);
    EXPECT_TRUE(render->GetParticlesHolder().IsAlive());
    // Going to the map empties the drop pool.
    Send(SceneDirector::ChangeScene{SCENE_LOAD_VOYRA_MAP, {}}, 0);
    EXPECT_TRUE(render->GetPool().empty());
    EXPECT_EQ(render->GetPoolCount(), 0u);
}

TEST_F(WaterScreen, ASparkleSitsWhereWetNeighboursMeetAndNeverOffTheBoard)
{
    MakeWater();
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            SendTo(water, Water::ResetTotalWaterDrops{Pair{column, row}}, 0);
        }
    }
    const float w = GameBoardComponentLogic::CellWidth();
    const float h = GameBoardComponentLogic::CellHeight();
    const float x = GameBoardComponentLogic::OriginX() + 8.5f * w;
    const float y = GameBoardComponentLogic::OriginY() + 8.5f * h;
    bool corner = false;
    bool centre = false;
    std::srand(3);
    for (int i = 0; i < 300; ++i)
    {
        const Math::CVector2f at = render->GetBestParticlePosition(Pair{8, 8});
        // The bottom-right cell's only corner with three wet neighbours is its upper left.
        EXPECT_FALSE(at.x > x + 1.0f || at.y > y + 1.0f) << at.x << "," << at.y;
        corner = corner || (std::abs(at.x - (x - w / 2)) < 0.01f && std::abs(at.y - (y - h / 2)) < 0.01f);
        centre = centre || (std::abs(at.x - x) < 0.01f && std::abs(at.y - y) < 0.01f);
    }
    EXPECT_TRUE(corner);
    EXPECT_TRUE(centre);
}

TEST_F(WaterScreen, ARoomFloodingFromItsStartGate)
{
    MakeWater();
    // The game's cell layer draws the cells and switches them to water.
    cellLayer = ICellEntity::Create(3, board, Engine::Common::GenericParameters());
    relay->cells = cellLayer;
    Tick();
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            const Pair cell{column, row};
            SendTo(cellLayer, GameBoard::SetupCellLayers{cell, Game::kNone, -1}, 0);
            const CVector3f centre(kOriginX + (static_cast<float>(column) + 0.5f) * kCellWidth,
                                   kOriginY + (static_cast<float>(row) + 0.5f) * kCellHeight, 20.0f);
            SendTo(cellLayer, GameBoard::SetCellPosition{cell, centre, CVector3f(1.0f, 1.0f, 1.0f)}, 0);
        }
    }
    Tick();

    // The rules' flood of the lower left of the room from the start gate's cell (0, 4).
    WaterManager rules;
    rules.Initialise(5);
    for (int column = 0; column < 6; ++column)
    {
        for (int row = 4; row < 9; ++row)
        {
            rules.MarkAsReadyToFlood(column, row);
        }
    }
    rules.MarkAsInitialToFlood(0, 4);
    Engine::Common::Vector<Pair> seeds;
    rules.GetAllFloodedCellsWhichCanBeExpanded(seeds);
    Engine::Common::Vector<Engine::Common::Vector<WaterPair>> waves;
    rules.FloodGrid(seeds, waves);
    ASSERT_GT(waves.size(), 20u);
    for (const auto& wave : waves)
    {
        GameBoard::WaterWaveUpdate message;
        message.wave = wave;
        Send(message, 0);
    }
    // Half way through the waves: the first cells stand in water, drops flow at the front.
    const float halfway = 0.5f + static_cast<float>(waves.size()) * WaterDrop::WATER_DROP_LIFE_TIME * 0.6f;
    for (float t = 0.0f; t < halfway; t += 1.0f / 60.0f)
    {
        Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(Cell(0, 4).IsActivated());
    EXPECT_FALSE(Cell(5, 8).IsActivated());
    EXPECT_GT(LentRenderables(), 0);
    EXPECT_FALSE(Flag(Render::kIsWaterFinished));
    SaveFrame("water_flooding_room.png");

    TicksUntil([&] { return Flag(Render::kIsWaterFinished); }, 600);
    Tick();
    for (int column = 0; column < 6; ++column)
    {
        for (int row = 4; row < 9; ++row)
        {
            EXPECT_EQ(Flooded(column, row), 1) << column << "," << row;
        }
    }
    EXPECT_EQ(recorder->Count<GameBoard::CellTotallyFlooded>(), 30);
}
} // namespace
} // namespace ElementTest
