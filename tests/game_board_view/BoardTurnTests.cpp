// The destruction, lava, blocker-action, fall and shuffle steps of the board view, played against
// stand-in cells, items and effects that note every message the board sends them.

#include "BoardViewHarness.h"

#include "datamodel/BoosterConstants.h"
#include "entities/blockers/BlockerBase.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace Game::Messages;
namespace Kinds = Game::Entities;
using BoardViewTest::StandInLog;

GameBoard::SDestroyCellData Hit(Pair cell, int flags, float delay = 0.0f, int colour = 1)
{
    GameBoard::SDestroyCellData record;
    record.hitFlags = flags;
    record.cell = cell;
    record.delay = delay;
    record.colour = colour;
    return record;
}

CellItem::CellItemUpdateData Record(int column, int row, std::vector<Pair> path = {}, int colour = 1)
{
    CellItem::CellItemUpdateData record;
    record.column = column;
    record.row = row;
    record.colour = colour;
    record.path.assign(path.begin(), path.end());
    return record;
}

class BoardTurnTest : public BoardViewTest::Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        recorder->Watch<GameBoard::DiamondsEndedMoving>("DiamondsEndedMoving");
        recorder->Watch<GameBoard::BoardEndedUpdating>("BoardEndedUpdating");
        recorder->Watch<GameBoard::DrawBonus>("DrawBonus");
        recorder->Watch<GameBoard::LavaCellCooledDown>("LavaCellCooledDown");
        recorder->Watch<GameBoard::CoolDownFinished>("CoolDownFinished");
        recorder->Watch<GameBoard::CellStateChangeFinished>("CellStateChangeFinished");
        recorder->Watch<GameBoard::ShowHUDShuffle>("ShowHUDShuffle");
        recorder->Watch<GameBoard::ShuffleFinished>("ShuffleFinished");
        Send(GameBoard::InitializeBoard());
        ASSERT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
    }

    // Items dropped onto the cells without a walk, and the turn played to its end.
    void PlaceItems(const std::vector<Pair>& cells, int colour = 1)
    {
        CellItem::NewCellItems items;
        for (const Pair& cell : cells)
        {
            items.items.push_back(Record(cell.x, cell.y, {}, colour));
        }
        Send(items);
        Send(CellItem::CellsUpdate{});
        RunToIdle();
        StandInLog::Get().received.clear();
    }
    void RunToIdle(int limit = 400, float dt = 1.0f / 60.0f)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            Frame(dt);
            if (logic->GetBoardState() == GameBoardComponentLogic::Idle && frame > 0)
            {
                return;
            }
        }
    }
    template <typename M> std::vector<M> OfCell() const { return ReceivedBy<M>(Kinds::Cell); }
    unsigned long ItemId(int column, int row) const { return logic->GetItemSlot(column, row).item.GetId(); }
};

// A destroyed item breaks and leaves a sparkle; a frozen one only loses its ice and stays; a layer
// change switches the cell with particles and holds the lava until the cell reports its destruction.
TEST_F(BoardTurnTest, DestructionFlagsDecideTheItemTheSparkleAndTheLayer)
{
    PlaceItems({{0, 8}, {1, 8}, {2, 8}, {3, 8}});
    const unsigned long frozenItem = ItemId(1, 8);
    GameBoard::DestroyCellsData removal;
    removal.cells.push_back(Hit({0, 8}, 1));
    removal.cells.push_back(Hit({1, 8}, 4));
    GameBoard::SDestroyCellData layer = Hit({2, 8}, 1 | 2);
    layer.blocker = BLOCKER_EARTH;
    layer.bigItemRoot = true;
    removal.cells.push_back(layer);
    removal.cells.push_back(Hit({9, 2}, 1)); // off the board: dropped
    removal.cells.push_back(Hit({3, 8}, 1, 0.0f, Game::kNone)); // a colourless power-up: a sparkle too
    Send(removal);
    GameBoard::DestroyCellsDataLava lava;
    lava.cells.push_back(Hit({5, 5}, 8));
    Send(lava);
    Frame();
    Frame();

    const auto animations = ReceivedBy<CellItem::PlayCellItemDestroyAnimation>(Kinds::CellItem);
    ASSERT_EQ(animations.size(), 4u);
    EXPECT_FALSE(animations[0].frozen);
    EXPECT_TRUE(animations[0].destroy);
    EXPECT_TRUE(animations[1].frozen);
    EXPECT_FALSE(animations[1].destroy);
    EXPECT_FALSE(logic->GetItemSlot(0, 8).item.IsAlive());
    EXPECT_EQ(ItemId(1, 8), frozenItem);
    const auto sparkles = ReceivedBy<GameBoard::SetupCellItemSparkle>(Kinds::Sparkle);
    ASSERT_EQ(sparkles.size(), 3u); // none for the frozen item
    EXPECT_EQ(sparkles[0].kind, 0);
    EXPECT_EQ(sparkles[1].kind, 1); // the big item's sparkle
    EXPECT_EQ(sparkles[2].colour, Game::kNone); // the sparkle itself has no look for it
    const auto switches = OfCell<GameBoard::SwitchCellLayers>();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].cell, (Pair{2, 8}));
    EXPECT_EQ(switches[0].blocker, BLOCKER_EARTH);
    EXPECT_TRUE(switches[0].withParticles);
    EXPECT_TRUE(logic->IsCellsDestructionInProgress());

    // The lava waits for the cell's destruction report.
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::ExpandingLava);
    EXPECT_EQ(OfCell<GameBoard::SwitchCellLayers>().size(), 1u);
    Send(GameBoard::CellsDestructionFinished{});
    Frame();
    ASSERT_EQ(OfCell<GameBoard::SwitchCellLayers>().size(), 2u);
    EXPECT_FALSE(OfCell<GameBoard::SwitchCellLayers>().back().withParticles);
    RunToIdle();
    EXPECT_EQ(logic->GetBoardState(), GameBoardComponentLogic::Idle);
}

// Bonuses of kinds 3 and 4 wait for their blocker and hold the lava back by 0.7 s; the others go at
// once when due and wait otherwise.
TEST_F(BoardTurnTest, BonusesGoAtOnceWaitForTheirBlockerOrForTheirDelay)
{
    GameBoard::DestroyCellsData removal;
    GameBoard::SDestroyCellData record = Hit({3, 3}, 2);
    record.bonuses.push_back(GameBoard::DrawBonus{1, 0, {3, 3}, 100, 0.0f});
    record.bonuses.push_back(GameBoard::DrawBonus{3, 0, {3, 3}, 1, 0.0f});
    record.bonuses.push_back(GameBoard::DrawBonus{2, 0, {3, 3}, 1, 0.5f});
    removal.cells.push_back(record);
    Send(removal);
    Frame();
    Frame();
    EXPECT_EQ(recorder->Count<GameBoard::DrawBonus>(), 1);
    EXPECT_EQ(logic->GetPendingBonuses(), 1u);
    EXPECT_FLOAT_EQ(logic->GetLavaDelay(), 0.7f);
}

struct BoosterCase
{
    int booster;
    int cells;
    int explosions; // colour-bomb or dynamite explosions
    int minRays;
    int maxRays;
};

class BoardBoosterEffectTest : public BoardTurnTest, public ::testing::WithParamInterface<BoosterCase>
{
};

// A colour bomb sends a ray to every other cell while fewer than ten remain (and to about 39 % of the
// cells before that) and explodes on its own cell; dynamite explodes only on its own cell.
TEST_P(BoardBoosterEffectTest, StartsItsEffects)
{
    const BoosterCase& c = GetParam();
    std::srand(7);
    GameBoard::DestroyCellsData removal;
    removal.effectPowerUp = c.booster;
    removal.effectOrigin = Pair{0, 0};
    for (int i = 0; i < c.cells; ++i)
    {
        removal.cells.push_back(Hit({i % 9, i / 9}, 2, static_cast<float>(i) * 0.001f));
    }
    Send(removal);
    RunToIdle();
    const int rays = static_cast<int>(ReceivedBy<GameBoard::SetupColorBombRayEffect>(Kinds::ColorBombRayEffect).size());
    EXPECT_GE(rays, c.minRays);
    EXPECT_LE(rays, c.maxRays);
    const int explosions =
        static_cast<int>(ReceivedBy<GameBoard::SetupAutoDestructibleExplosion>(Kinds::AutoDestructibleExplosion).size() +
                         ReceivedBy<GameBoard::SetupDynamiteExplosion>(Kinds::DynamiteExplosion).size());
    EXPECT_EQ(explosions, c.explosions);
}

INSTANTIATE_TEST_SUITE_P(Boosters, BoardBoosterEffectTest,
                         ::testing::Values(BoosterCase{Game::BoosterConstants::BOOSTER_COLOR_BOMB, 8, 1, 7, 7},
                                           // 20 cells drawn by chance, the last 9 always.
                                           BoosterCase{Game::BoosterConstants::BOOSTER_COLOR_BOMB, 30, 1, 10, 28},
                                           BoosterCase{Game::BoosterConstants::BOOSTER_DYNAMITE, 12, 1, 0, 0},
                                           BoosterCase{Game::kNone, 5, 0, 0, 0}));

// The mud bombs' cells take no ray: their kind cannot carry the colour bomb's effect.
TEST_F(BoardTurnTest, AColourBombSendsNoRayToAMudBomb)
{
    GameBoard::DestroyCellsData removal;
    removal.effectPowerUp = Game::BoosterConstants::BOOSTER_COLOR_BOMB;
    removal.effectOrigin = Pair{0, 0};
    removal.cells.push_back(Hit({0, 0}, 1));
    GameBoard::SDestroyCellData bomb = Hit({4, 4}, 2);
    bomb.blocker = BLOCKER_MUD_BOMB;
    removal.cells.push_back(bomb);
    Send(removal);
    RunToIdle();
    EXPECT_EQ(ReceivedBy<GameBoard::SetupColorBombRayEffect>(Kinds::ColorBombRayEffect).size(), 0u);
}

// Three cooling lava cells: one sound, three reports, one end; a cooling that stops reporting is
// ended by the watchdog, which reports the missing cells first, so that the board can still report
// that it has come to rest.
TEST_F(BoardTurnTest, LavaCoolsDownCountingEachSolidifiedCellWithAWatchdog)
{
    BoardTest::RecordedSounds sounds({"LavaCoolDown"});
    Send(GameBoard::CoolDownLava{{Pair{1, 1}, Pair{1, 2}, Pair{1, 3}}, Pair{1, 1}});
    Frame();
    EXPECT_EQ(sounds.Played(), std::vector<std::string>{"LavaCoolDown"});
    EXPECT_EQ(logic->GetLavaCellsCooling(), 3);
    const auto switches = OfCell<GameBoard::SwitchCellLayers>();
    ASSERT_EQ(switches.size(), 3u);
    EXPECT_EQ(switches[2].blocker, BLOCKER_LAVA_SOLID);
    Send(GameBoard::CellBlockerCreated{1, 1, BLOCKER_EARTH}); // not lava: ignored
    for (int row = 1; row <= 3; ++row)
    {
        Send(GameBoard::CellBlockerCreated{1, row, BLOCKER_LAVA_SOLID});
    }
    Send(GameBoard::CellBlockerCreated{1, 3, BLOCKER_LAVA_SOLID}); // one too many: ignored
    EXPECT_EQ(recorder->Count<GameBoard::LavaCellCooledDown>(), 3);
    EXPECT_EQ(recorder->Count<GameBoard::CoolDownFinished>(), 1);
    EXPECT_EQ(sounds.Played().size(), 1u);

    SetWater(true, true);
    Send(GameBoard::DestroyCellsData{{Hit({4, 4}, 1)}, Game::kNone, 0, Pair{0, 0}}); // a turn to report
    Send(GameBoard::CoolDownLava{{Pair{2, 2}}, Pair{2, 2}});
    RunToIdle();
    Frame();
    EXPECT_EQ(recorder->Count<GameBoard::BoardEndedUpdating>(), 0); // the lava still cools
    for (int frame = 0; frame < 4; ++frame)
    {
        Frame(1.0f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::CoolDownFinished>(), 2);
    EXPECT_EQ(recorder->Count<GameBoard::LavaCellCooledDown>(), 4) << "the silent cell is reported by the watchdog";
    EXPECT_EQ(recorder->Count<GameBoard::BoardEndedUpdating>(), 1);
}

// Cells that go on reporting keep the cooling alive past the watchdog's time: the end comes with the
// last cell's own report, never before it.
TEST_F(BoardTurnTest, ALongCoolingThatStillReportsIsNotEndedEarly)
{
    Send(GameBoard::CoolDownLava{{Pair{1, 1}, Pair{1, 2}, Pair{1, 3}}, Pair{1, 1}});
    Frame();
    ASSERT_EQ(logic->GetLavaCellsCooling(), 3);
    for (int row = 1; row <= 3; ++row)
    {
        for (int frame = 0; frame < 5; ++frame)
        {
            Frame(0.5f);
        }
        EXPECT_EQ(recorder->Count<GameBoard::CoolDownFinished>(), 0) << row;
        Send(GameBoard::CellBlockerCreated{1, row, BLOCKER_LAVA_SOLID});
    }
    EXPECT_EQ(recorder->Count<GameBoard::LavaCellCooledDown>(), 3);
    EXPECT_EQ(recorder->Count<GameBoard::CoolDownFinished>(), 1);
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame(0.5f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::CoolDownFinished>(), 1);
    EXPECT_EQ(recorder->Count<GameBoard::LavaCellCooledDown>(), 3);
}

// Toys are shown as the falls begin whatever their delay; the other actions wait for their delay
// and for the water, and the last one handled reports the end of the changes.
TEST_F(BoardTurnTest, BlockerActionsFollowTheirKind)
{
    BoardTest::RecordedSounds sounds({"explosion", "ninjaexplosion"});
    PlaceItems({{4, 4}});
    const unsigned long bombed = ItemId(4, 4);
    GameBoard::ChangeCellStateMessagesMessage actions;
    GameBoard::ChangeCellState toy;
    toy.sourceBlocker = BLOCKER_TOYS_1;
    toy.delay = 5.0f;
    toy.target = Pair{2, 2};
    toy.source = Pair{7, 7};
    actions.changes.push_back(toy);
    GameBoard::ChangeCellState bomb;
    bomb.sourceBlocker = BLOCKER_MUD_BOMB;
    bomb.newBlocker = BLOCKER_MUD_BOMB_EXPLOSION;
    bomb.source = Pair{4, 4};
    bomb.target = Pair{4, 4};
    bomb.delay = 0.1f;
    bomb.dried = true;
    bomb.colour = 3; // the colour of the item it breaks, for its sparkle
    actions.changes.push_back(bomb);
    GameBoard::ChangeCellState freezer;
    freezer.sourceBlocker = BLOCKER_FREEZER;
    freezer.newBlocker = BLOCKER_FREEZER_EXPLOSION;
    freezer.source = Pair{4, 4};
    freezer.target = Pair{5, 4}; // no item: one is made, frozen
    freezer.colour = 2;
    freezer.frozen = true;
    freezer.delay = 0.2f;
    actions.changes.push_back(freezer);
    Send(actions);
    SetWater(false, true);
    Send(CellItem::CellsUpdate{});
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame();
    }
    // Falling ran: the toy is shown; the water holds the others.
    ASSERT_EQ(OfCell<GameBoard::ChangeCellState>().size(), 1u);
    EXPECT_EQ(OfCell<GameBoard::ChangeCellState>()[0].sourceBlocker, BLOCKER_TOYS_1);
    EXPECT_EQ(logic->GetQueuedBlockerActions(), 2u);
    EXPECT_EQ(recorder->Count<GameBoard::CellStateChangeFinished>(), 0);
    SetWater(true, true);
    RunToIdle();
    EXPECT_EQ(logic->GetQueuedBlockerActions(), 0u);
    EXPECT_EQ(recorder->Count<GameBoard::CellStateChangeFinished>(), 1);
    EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"explosion"}));
    // The bomb: its item breaks with a sparkle, the water of the cell goes, a ray (none: source is
    // the target) and an explosion.
    EXPECT_FALSE(logic->GetItemSlot(4, 4).item.IsAlive());
    EXPECT_EQ(StandInLog::Get().All<CellItem::PlayCellItemDestroyAnimation>(bombed).size(), 1u);
    EXPECT_EQ(ReceivedBy<GameBoard::SetupCellItemSparkle>(Kinds::Sparkle).size(), 1u);
    EXPECT_EQ(ReceivedBy<Water::ResetWaterCell>(Kinds::WaterController).size(), 1u);
    EXPECT_EQ(ReceivedBy<GameBoard::SetupColorBombRayEffect>(Kinds::ColorBombRayEffect).size(), 0u);
    EXPECT_EQ(ReceivedBy<GameBoard::SetupAutoDestructibleExplosion>(Kinds::AutoDestructibleExplosion).size(), 1u);
    const auto switches = OfCell<GameBoard::SwitchCellLayers>();
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_TRUE(switches[0].removeWater);
    EXPECT_EQ(switches[1].blocker, BLOCKER_FREEZER_EXPLOSION);
    // The freezer's new item, shown frozen in place.
    ASSERT_TRUE(logic->GetItemSlot(5, 4).item.IsAlive());
    const auto setups = StandInLog::Get().All<CellItem::SetupCellItem>(ItemId(5, 4));
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_TRUE(setups[0].frozen);
    EXPECT_TRUE(setups[0].visible);
    EXPECT_EQ(setups[0].colour, 2);
}

// Three new items in one column start stacked above the board, each walking the extra rows first.
TEST_F(BoardTurnTest, NewItemsOfAColumnStackAboveTheBoard)
{
    CellItem::NewCellItems items;
    items.items.push_back(Record(3, 2, {{0, 3}}));
    items.items.push_back(Record(3, 1, {{0, 2}}));
    items.items.push_back(Record(3, 0, {{0, 1}}));
    items.items.push_back(Record(6, 0, {{0, 1}}));
    Send(items);
    Send(CellItem::CellsUpdate{});
    Frame();
    while (logic->GetBoardState() != GameBoardComponentLogic::Idle)
    {
        Frame();
    }
    const float cellHeight = GameBoardComponentLogic::CellHeight();
    const float origin = GameBoardComponentLogic::OriginY();
    const std::vector<std::pair<Pair, std::vector<Pair>>> expected = {
        {{3, 2}, {{0, 3}}}, {{3, 1}, {{0, 1}, {0, 2}}}, {{3, 0}, {{0, 2}, {0, 1}}}, {{6, 0}, {{0, 1}}}};
    int steps = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const Pair cell = expected[i].first;
        const Engine::Framework::IEntity item = logic->GetItemSlot(cell.x, cell.y).item;
        ASSERT_TRUE(item.IsAlive()) << i;
        const auto falls = StandInLog::Get().All<CellItem::CellItemUpdateData>(item.GetId());
        ASSERT_EQ(falls.size(), 1u) << i;
        EXPECT_TRUE(falls[0].leading);
        EXPECT_EQ(std::vector<Pair>(falls[0].path.begin(), falls[0].path.end()), expected[i].second) << i;
        const int k = i < 3 ? static_cast<int>(i) : 0;
        EXPECT_FLOAT_EQ(item.GetPosition().y, origin + cellHeight * (static_cast<float>(-1 - k) + 0.5f)) << i;
        const auto setup = StandInLog::Get().All<CellItem::SetupCellItem>(item.GetId());
        ASSERT_EQ(setup.size(), 1u);
        EXPECT_EQ(setup[0].cell, (Pair{cell.x, -k}));
        EXPECT_FALSE(setup[0].visible);
        steps += static_cast<int>(falls[0].path.size());
    }
    EXPECT_EQ(logic->GetMovingItems(), steps);
}

// Moves and new items queued together start on two frames, the moves first; the conversions go in
// the frame that finds both queues empty. Items whose cell is destroyed or crushed do not move.
TEST_F(BoardTurnTest, MovesThenNewItemsThenConversions)
{
    PlaceItems({{0, 5}, {1, 5}});
    const unsigned long moving = ItemId(0, 5);
    const Engine::Framework::IEntity crushed = logic->GetItemSlot(1, 5).item;
    CellItem::CellsUpdate moves;
    moves.moves.push_back(Record(0, 5, {{0, 2}, {0, 1}}));
    CellItem::CellItemUpdateData overrun = Record(1, 5);
    overrun.overrun = true;
    moves.moves.push_back(overrun);
    CellItem::NewCellItems items;
    items.items.push_back(Record(0, 5, {{0, 6}}));
    // A removal elsewhere, so that the turn runs its whole order and the crushing step is reached.
    Send(GameBoard::DestroyCellsData{{Hit({7, 7}, 2)}, Game::kNone, 0, Pair{0, 0}});
    Send(GameBoard::ConvertCellItemToPowerUp{Pair{0, 8}, 7});
    Send(moves);
    Send(items);
    EXPECT_EQ(logic->GetCrushedItems(), 1u);
    Frame(); // Idle -> Falling passes through the phases before it
    while (logic->GetBoardState() != GameBoardComponentLogic::Falling)
    {
        Frame();
    }
    Frame();
    EXPECT_EQ(StandInLog::Get().All<CellItem::CellItemUpdateData>(moving).size(), 1u);
    EXPECT_EQ(ItemId(0, 8), moving);
    EXPECT_FALSE(logic->GetItemSlot(0, 5).item.IsAlive());
    EXPECT_FALSE(logic->GetItemSlot(1, 5).item.IsAlive()); // the crushed item left the grid
    EXPECT_EQ(ReceivedBy<GameBoard::ConvertCellItemToPowerUp>(Kinds::CellItem).size(), 0u);
    Frame();
    EXPECT_TRUE(logic->GetItemSlot(0, 5).item.IsAlive());
    ASSERT_EQ(StandInLog::Get().All<GameBoard::ConvertCellItemToPowerUp>(moving).size(), 1u);
    EXPECT_EQ(logic->GetMovingItems(), 2 + 1);

    // The rules remove the crushed item when they are done with it.
    Send(GameBoard::DestroyInstantCellItem{1, 5, false});
    EXPECT_EQ(logic->GetCrushedItems(), 0u);
    EXPECT_FALSE(crushed.IsEnabled()); // back in its pool
    Send(GameBoard::DestroyInstantCellItem{1, 5, false}); // none left: nothing
}

// Only crushed records still make a batch and start the falls.
TEST_F(BoardTurnTest, ACrushedOnlyUpdateStartsTheFalls)
{
    PlaceItems({{2, 2}});
    CellItem::CellsUpdate moves;
    CellItem::CellItemUpdateData overrun = Record(2, 2);
    overrun.overrun = true;
    moves.moves.push_back(overrun);
    Send(moves);
    EXPECT_TRUE(logic->IsPending(GameBoardComponentLogic::Falling));
}

// A refill comes as falls, new items, then the second pass's falls, which move the new items on: the
// batches play one a frame in that order, so each starts from the cells the one before filled.
TEST_F(BoardTurnTest, TheFallBatchesPlayInTheOrderTheRulesSentThem)
{
    PlaceItems({{0, 0}});
    const unsigned long first = ItemId(0, 0);
    CellItem::CellsUpdate fall;
    fall.moves.push_back(Record(0, 0, {{0, 1}}));
    Send(fall);
    CellItem::NewCellItems dropped;
    dropped.items.push_back(Record(0, 0, {{0, 1}}, 3));
    Send(dropped);
    CellItem::CellsUpdate second;
    second.moves.push_back(Record(0, 1, {{0, 1}}));
    second.moves.push_back(Record(0, 0, {{0, 1}}));
    Send(second);
    RunToIdle();
    EXPECT_EQ(ItemId(0, 2), first);
    ASSERT_TRUE(logic->GetItemSlot(0, 1).item.IsAlive()) << "the new item moved on with the second pass";
    EXPECT_NE(ItemId(0, 1), first);
    EXPECT_FALSE(logic->GetItemSlot(0, 0).item.IsAlive());
    // Every step handed out is walked by a live item: 1 + 1 for the first item, 1 + 1 for the new one.
    EXPECT_EQ(ReceivedBy<CellItem::CellItemUpdateData>(Kinds::CellItem).size(), 4u);
}

TEST(BoardSpiralTest, NumbersRunFromTheTopRightCornerInwards)
{
    struct Case
    {
        Pair cell;
        int number;
    };
    for (const Case& c : {Case{{8, 0}, 0}, Case{{0, 0}, 8}, Case{{0, 8}, 16}, Case{{8, 8}, 24}, Case{{8, 1}, 31},
                          Case{{7, 1}, 32}, Case{{4, 4}, 80}})
    {
        EXPECT_EQ(GameBoardComponentLogic::SpiralNumber(c.cell.x, c.cell.y), c.number) << c.cell.x << "," << c.cell.y;
    }
    std::set<int> all;
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 9; ++row)
        {
            all.insert(GameBoardComponentLogic::SpiralNumber(column, row));
        }
    }
    EXPECT_EQ(all.size(), 81u);
}

// The shuffle sends every item but the totems its spiral start, recolours them at the midpoint and
// ends after 3.5 + 3 seconds.
TEST_F(BoardTurnTest, TheShuffleRunsItsTwoHalvesAndLeavesTotemsInPlace)
{
    PlaceItems({{0, 0}, {4, 4}, {8, 8}});
    for (const Pair cell : {Pair{0, 0}, Pair{4, 4}, Pair{8, 8}})
    {
        // Where the items would have landed: the stand-ins do not walk.
        Engine::Framework::IEntity item = logic->GetItemSlot(cell.x, cell.y).item;
        item.SetPosition(logic->GetItemSlot(cell.x, cell.y).position);
    }
    GameBoard::ShuffleBoard shuffle;
    shuffle.colours[0 * 9 + 0] = 3;
    shuffle.colours[4 * 9 + 4] = 2;
    shuffle.colours[8 * 9 + 8] = Game::DataModel::DIAMOND_TOTEM;
    shuffle.powerUps[0] = 7;
    Send(shuffle);
    ASSERT_EQ(recorder->Count<GameBoard::ShowHUDShuffle>(), 1);
    EXPECT_TRUE(recorder->Last<GameBoard::ShowHUDShuffle>().animate);
    const auto starts = ReceivedBy<GameBoard::StartShuffle>(Kinds::CellItem);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].cellIndex, 8);
    EXPECT_GT(starts[0].distance, 0.0f);
    EXPECT_EQ(starts[1].cellIndex, 80);
    EXPECT_EQ(starts[1].distance, 0.0f);
    EXPECT_EQ(logic->GetShufflePhase(), 1);
    for (int frame = 0; frame < 34; ++frame)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(ReceivedBy<CellItem::ChangeCellItemType>(Kinds::CellItem).size(), 0u);
    Frame(0.1f);
    Frame(0.1f);
    const auto looks = ReceivedBy<CellItem::ChangeCellItemType>(Kinds::CellItem);
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].colour, 3);
    EXPECT_EQ(looks[0].powerUp, 7);
    EXPECT_EQ(ReceivedBy<GameBoard::EndShuffle>(Kinds::CellItem).size(), 2u);
    EXPECT_EQ(logic->GetShufflePhase(), 2);
    for (int frame = 0; frame < 29; ++frame)
    {
        Frame(0.1f);
    }
    EXPECT_EQ(recorder->Count<GameBoard::ShuffleFinished>(), 0);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(recorder->Count<GameBoard::ShuffleFinished>(), 1);
    EXPECT_EQ(logic->GetShufflePhase(), 0);
}

// A line blast goes to its entity with the end cell of each ray.
TEST_F(BoardTurnTest, ALineBlastGetsTheEndOfEachRay)
{
    GameBoard::LineblastExploded blast;
    blast.origin = Pair{4, 4};
    blast.powerUp = 6;
    blast.rays.push_back(LineblastDestructionData{3, 1, 0});
    blast.rays.push_back(LineblastDestructionData{4, 0, -1});
    Send(blast);
    const auto setups = ReceivedBy<GameBoard::SetupLineblast>(Kinds::Lineblast);
    ASSERT_EQ(setups.size(), 1u);
    ASSERT_EQ(setups[0].rays.size(), 2u);
    EXPECT_EQ(setups[0].rays[0].endColumn, 7);
    EXPECT_EQ(setups[0].rays[1].endRow, 0);
    blast.origin = Pair{9, 0};
    Send(blast);
    EXPECT_EQ(ReceivedBy<GameBoard::SetupLineblast>(Kinds::Lineblast).size(), 1u);
}
} // namespace
