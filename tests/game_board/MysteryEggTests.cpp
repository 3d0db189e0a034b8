/*
 * Takes mystery eggs through their whole life on a hand-filled board and checks both the grids and
 * the messages that come out. Marking selects the eggs that break, Solve gives each a destination
 * and announces it, CreateDragon and DoUpdate time the dragon, and MysteryEggProcessed pays the
 * prize. The manager works on the fixture's grids and removal grid, so a test prepares cells first
 * and reads the results back from the same arrays. Messages sent to the application reach the
 * collectors through Deliver, which must run before they are inspected.
 */
#include "BoardTestHost.h"

#include "Common/Singleton.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "datamodel/EntitiesTypes.h"
#include "entities/cell/BlockerHelper.h"
#include "entities/gameboard_strategy/MysteryEggManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "messagesdefinitions/GameBoardMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace
{
using namespace Game::DataModel;
namespace Messages = Game::Messages::GameBoard;
using Engine::Common::Singleton;
using Engine::Framework::EntityManager;
using Engine::Framework::IEntity;

// The dragons the entity manager made, each with the set-up it received on its own manager.
struct Dragon
{
    IEntity entity;
    std::vector<Messages::SetupMysteryEggDragon> setups;

    void OnSetup(unsigned long, const Messages::SetupMysteryEggDragon& message) { setups.push_back(message); }
};
// Held by pointer because the message handler keeps the address of its Dragon: growth of the
// vector moves the pointers, not the objects.
std::vector<std::unique_ptr<Dragon>> gDragons;

IEntity MakeDragon(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters&)
{
    auto dragon = std::make_unique<Dragon>();
    dragon->entity = IEntity::Create(scope, parent);
    // The handler is registered before the entity is returned, so a set-up message sent right
    // after creation finds its receiver.
    dragon->entity.GetMessageManager().RegisterHandler<Dragon, Messages::SetupMysteryEggDragon>(dragon.get(),
                                                                                                &Dragon::OnSetup);
    gDragons.push_back(std::move(dragon));
    return gDragons.back()->entity;
}

// A board of empty cells, each with the object of an empty cell, over a running application with
// an entity manager that knows the dragon.
class MysteryEggTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is global and outlives each fixture, so leftovers of an earlier test would
        // spoil the dragon counts.
        gDragons.clear();
        Singleton<Engine::Framework::IFrameLogicComponentManager*>::Inject(
            new Engine::Framework::LogicComponentManager());
        Singleton<Engine::Framework::IFrameEntityManager*>::Inject(new EntityManager());
        // The manager under test gets its dragons through this functor, which is how a test can
        // get hold of them.
        EntityManager::Get()->RegisterEntityCreationFunctor(
            Game::Entities::GetRegistrationId(Game::Entities::MysteryEggDragon), &MakeDragon);
        for (auto& column : grids.cellStaticData)
        {
            for (ECellStaticData& cell : column)
            {
                // The object matters as well as the type: an egg above a cell without one breaks,
                // so skipping this loop would make every egg on the board break.
                cell.blocker = BlockerHelper::CreateBlocker(BLOCKER_NONE);
            }
        }
    }
    void TearDown() override
    {
        // The dragons hold entity handles, so they go while the entity manager still exists; the
        // two singletons then go in the reverse order of their injection.
        gDragons.clear();
        Singleton<Engine::Framework::IFrameEntityManager*>::DestroySingleton();
        Singleton<Engine::Framework::IFrameLogicComponentManager*>::DestroySingleton();
    }

    // Leaves eggHit alone, so a new egg starts unmarked, and leaves the ground under it as it was.
    void Egg(int x, int y, EMysteryEggPrise prize)
    {
        grids.cellData[x][y].colour = DIAMOND_MYSTERY_EGG;
        grids.cellData[x][y].mysteryEggPrise = prize;
    }
    // Sets the type and the object together so that the two agree, whichever of them is read.
    void Ground(int x, int y, EBlockerType type)
    {
        grids.cellStaticData[x][y].blockerType = type;
        grids.cellStaticData[x][y].blocker = BlockerHelper::CreateBlocker(type);
    }
    // Without a power-up the diamond is free, which means a board prize may land on it; with one
    // it is passed over.
    void Diamond(int x, int y, int powerUp = POWERUP_NONE)
    {
        grids.cellData[x][y].colour = DIAMOND_GREEN;
        grids.cellData[x][y].powerUp = powerUp;
    }

    // Declared before the collectors because they take it in their initialisers; members are
    // destroyed in reverse, so it also outlives them.
    BoardTest::TestApplication application;
    BoardTest::MessageCollector<Messages::MysteryEggCrashed> crashed{application};
    BoardTest::MessageCollector<Messages::MysteryEggCrashedFinished> finished{application};
    BoardTest::MessageCollector<Messages::GameStateUpdate> states{application};
    BoardTest::MessageCollector<Messages::ChangeCellItemState> itemChanges{application};
    BoardTest::MessageCollector<Messages::OrbStateUpdate> orb{application};
    BoardTest::MessageCollector<Messages::BonusCollectedAnimationComplete> bonuses{application};
    SRemoveCellData removeGrid[Game::kBoardSize][Game::kBoardSize];
    StrategyGrids grids;
    // Works directly on removeGrid, which therefore has to be declared earlier. The 7 is the scope
    // id its dragons are created with, as the lifecycle test checks.
    MysteryEggManager eggs{removeGrid, 7};
};

TEST_F(MysteryEggTest, EggsBreakOnTheBottomRowAndOnBlockersThatBreakThem)
{
    struct Case
    {
        int below; // the blocker under the egg in row 3; -1 for a cell without an object
        bool breaks;
    };
    // The index of a case is also its column: case 3, the open edge, has its egg at (3, 3) and its
    // blocker at (3, 4).
    const Case cases[] = {
        {BLOCKER_BIG_ROCK_UNDESTROYABLE, true}, {BLOCKER_DOOR_ACTIVATOR, true}, {BLOCKER_RESCUE_OBJECT, true},
        {BLOCKER_EDGE_OPEN, true},              {BLOCKER_EDGE_CLOSED, true},    {-1, true},
        {BLOCKER_NONE, false},                  {BLOCKER_EARTH, false},         {BLOCKER_BIG_ROCK_DESTROYABLE, false},
    };
    for (int x = 0; x < 9; ++x)
    {
        Egg(x, 3, PRISE_SCORE);
        if (cases[x].below < 0)
        {
            grids.cellStaticData[x][4].blocker.reset();
        }
        else
        {
            Ground(x, 4, static_cast<EBlockerType>(cases[x].below));
        }
    }
    Egg(7, 8, PRISE_SCORE); // the bottom row breaks whatever lies there
    Egg(8, 8, PRISE_SCORE);
    grids.cellData[8][8].eggHit = 1; // already marked: left alone
    Diamond(0, 0);                   // not an egg
    // Column 3 holds an egg that breaks, so these values show that marking adds its flag to those
    // already there and keeps the hit count.
    removeGrid[3][3].hitFlags = HIT_ITEM;
    removeGrid[3][3].hits = 2;

    // With true the result goes to the removal grid and the cells stay unmarked; with false, as
    // further down, it goes to eggHit.
    eggs.MarkMysteryEggsForDestruction(grids, true);
    for (int x = 0; x < 9; ++x)
    {
        const SRemoveCellData& removal = removeGrid[x][3];
        EXPECT_EQ(removal.removeType, cases[x].breaks ? REMOVE_MYSTERY_EGG : REMOVE_NONE) << x;
        EXPECT_EQ(removal.hitFlags & HIT_MYSTERY_EGG, cases[x].breaks ? HIT_MYSTERY_EGG : 0) << x;
        EXPECT_EQ(grids.cellData[x][3].eggHit, 0) << x; // a removal does not mark the cell
    }
    EXPECT_EQ(removeGrid[3][3].hitFlags, HIT_ITEM | HIT_MYSTERY_EGG);
    EXPECT_EQ(removeGrid[3][3].hits, 2);
    EXPECT_EQ(removeGrid[3][3].origin, ORIGIN_NONE);
    EXPECT_EQ(removeGrid[7][8].removeType, REMOVE_MYSTERY_EGG);
    EXPECT_EQ(removeGrid[8][8].removeType, REMOVE_NONE);
    EXPECT_EQ(removeGrid[0][0].removeType, REMOVE_NONE);

    // The first pass left every eggHit in row 3 at 0, so this one starts from the same eggs and
    // must choose the same ones.
    eggs.MarkMysteryEggsForDestruction(grids, false);
    for (int x = 0; x < 9; ++x)
    {
        EXPECT_EQ(grids.cellData[x][3].eggHit, cases[x].breaks ? 1 : 0) << x;
    }
    EXPECT_EQ(grids.cellData[7][8].eggHit, 1);
    EXPECT_EQ(grids.cellData[0][0].eggHit, 0);
}

// An egg goes from marked to crushing, its dragon waits for the view's report and then one second
// of frame time, and the arrival applies the prize once; the finished message follows the last egg.
TEST_F(MysteryEggTest, TheLifecycleOfTwoEggsFromBreakingToTheirPrizes)
{
    BoardTest::RecordedSounds sounds({"egg_fall"});
    Egg(2, 8, PRISE_SCORE);
    Egg(4, 8, PRISE_COLOR);
    Diamond(6, 6);
    Diamond(6, 7, POWERUP_DYNAMITE); // holds a power-up: no destination
    eggs.MarkMysteryEggsForDestruction(grids, false);
    // Solve turns marked eggs into crushing ones. The score prize goes to the HUD and keeps -1 for
    // its cell, while the colour prize needs a free diamond, and (6, 6) is the single one here.
    eggs.Solve(grids);
    eggs.Solve(grids); // eggs already crushing are left alone
    application.Deliver();

    ASSERT_EQ(crashed.messages.size(), 2u);
    EXPECT_EQ(crashed.senders[0], 0u);
    const Messages::MysteryEggCrashed& score = crashed.messages[0];
    EXPECT_EQ(std::vector<int>({score.prize, score.eggColumn, score.eggRow, score.destinationColumn,
                                score.destinationRow, score.hudAnchor}),
              std::vector<int>({PRISE_SCORE, 2, 8, -1, -1, MysteryEggManager::kHudScore}));
    const Messages::MysteryEggCrashed& bomb = crashed.messages[1];
    EXPECT_EQ(std::vector<int>({bomb.prize, bomb.eggColumn, bomb.eggRow, bomb.destinationColumn, bomb.destinationRow,
                                bomb.hudAnchor}),
              std::vector<int>({PRISE_COLOR, 4, 8, 6, 6, 0xFFFFFF}));
    // The board prize is on its diamond at once.
    EXPECT_EQ(grids.cellData[6][6].powerUp, POWERUP_COLOR_BOMB);

    // Frame time counts only once the view reports the dragon ready.
    eggs.DoUpdate(5.0f);
    // Five seconds have passed, far more than the countdown, yet neither egg has been reported
    // ready.
    EXPECT_TRUE(gDragons.empty());
    eggs.CreateDragon({4, 8});
    eggs.CreateDragon({3, 3}); // no such egg
    EXPECT_EQ(sounds.Played(), std::vector<std::string>({"egg_fall"}));
    // The steps 0.5, 0.375 and 0.125 are exact in binary, so they add up to 1.0 without rounding:
    // 0.875 makes no dragon yet, and the last step reaches the limit exactly.
    eggs.DoUpdate(0.5f);
    // A repeated report plays the sound again and leaves the countdown running.
    eggs.CreateDragon({4, 8});
    EXPECT_EQ(sounds.Played(), std::vector<std::string>({"egg_fall", "egg_fall"}));
    eggs.DoUpdate(0.375f);
    EXPECT_TRUE(gDragons.empty());
    eggs.DoUpdate(0.125f); // one second in all
    ASSERT_EQ(gDragons.size(), 1u);
    EXPECT_EQ(gDragons[0]->entity.GetScopeId(), 7u);
    Engine::Framework::IMessageManager own = gDragons[0]->entity.GetMessageManager();
    // The set-up arrives on the dragon's own message manager, so that one is pumped here. The
    // limit of four passes keeps the test from hanging if messages go on arriving.
    for (int pass = 0; pass < 4 && own.HasPendingMessages(); ++pass)
    {
        own.Update();
    }
    ASSERT_EQ(gDragons[0]->setups.size(), 1u);
    const Messages::SetupMysteryEggDragon& setup = gDragons[0]->setups[0];
    // The destination is still green: the bomb was added as a power-up and did not change the
    // diamond's colour.
    EXPECT_EQ(std::vector<int>({setup.prize, setup.destinationColour, setup.eggColumn, setup.eggRow,
                                setup.destinationColumn, setup.destinationRow, setup.hudAnchor}),
              std::vector<int>({PRISE_COLOR, DIAMOND_GREEN, 4, 8, 6, 6, 0xFFFFFF}));
    ASSERT_EQ(eggs.GetPendingDragons().size(), 1u); // the score egg's dragon is not ready yet
    EXPECT_EQ(eggs.GetPendingDragons()[0].eggColumn, 2);

    SGameState state;
    state.score = 100;
    // Clears the egg's cell and reports the diamond at (6, 6) with its bomb. The cell {1, 1}
    // matters for the score prize, whose state message carries it.
    eggs.MysteryEggProcessed(PRISE_COLOR, {4, 8}, {6, 6}, state, {1, 1}, grids);
    application.Deliver();
    EXPECT_EQ(grids.cellData[4][8].colour, DIAMOND_NONE);
    EXPECT_EQ(grids.cellData[4][8].mysteryEggPrise, PRISE_NONE);
    EXPECT_EQ(grids.cellData[4][8].eggHit, 0);
    ASSERT_EQ(itemChanges.messages.size(), 1u);
    EXPECT_EQ(itemChanges.messages[0].column, 6);
    EXPECT_EQ(itemChanges.messages[0].row, 6);
    EXPECT_EQ(itemChanges.messages[0].colour, DIAMOND_GREEN);
    EXPECT_EQ(itemChanges.messages[0].powerUp, POWERUP_COLOR_BOMB);
    EXPECT_TRUE(finished.messages.empty()); // the score egg is still breaking

    eggs.MysteryEggProcessed(PRISE_SCORE, {2, 8}, {-1, -1}, state, {1, 1}, grids);
    // A repeated arrival gives no second prize and no second finished message.
    eggs.MysteryEggProcessed(PRISE_SCORE, {2, 8}, {-1, -1}, state, {1, 1}, grids);
    application.Deliver();
    // The score prize is worth 2000: 100 + 2000 = 2100. Paying the repeated arrival too would give
    // 4100.
    EXPECT_EQ(state.score, 2100);
    ASSERT_EQ(states.messages.size(), 1u);
    EXPECT_EQ(states.messages[0].state.score, 2100);
    EXPECT_EQ(states.messages[0].cell, (Pair{1, 1}));
    EXPECT_EQ(finished.messages.size(), 1u);
    EXPECT_TRUE(eggs.GetCrushingEggs().empty());
}

TEST_F(MysteryEggTest, OrbAndMovesPrizesGoToTheHud)
{
    Egg(0, 8, PRISE_ORB);
    Egg(1, 8, PRISE_EXTRA_MOVES);
    eggs.MarkMysteryEggsForDestruction(grids, false);
    eggs.Solve(grids);
    SGameState state;
    state.itemsDestroyedByGroups = 12;
    state.movesLeft = 3;
    // No dragon was made for either egg: an arrival is paid for an egg that is crushing, whether
    // or not its countdown ran.
    eggs.MysteryEggProcessed(PRISE_ORB, {0, 8}, {-1, -1}, state, {-1, -1}, grids);
    eggs.MysteryEggProcessed(PRISE_EXTRA_MOVES, {1, 8}, {-1, -1}, state, {-1, -1}, grids);
    application.Deliver();

    ASSERT_EQ(crashed.messages.size(), 2u);
    EXPECT_EQ(crashed.messages[0].hudAnchor, MysteryEggManager::kHudOrb);
    EXPECT_EQ(crashed.messages[1].hudAnchor, MysteryEggManager::kHudMoves);
    // The orb prize adds 30 to the counter, 12 + 30 = 42, and the orb message carries the new
    // total.
    EXPECT_EQ(state.itemsDestroyedByGroups, 42);
    ASSERT_EQ(orb.messages.size(), 1u);
    EXPECT_EQ(orb.messages[0].orbValue, 42);
    EXPECT_FALSE(orb.messages[0].withSparkle);
    EXPECT_EQ(state.movesLeft, 5u);
    // The single state message comes from the moves prize, 3 + 2 = 5; the orb prize reports
    // through its own message instead.
    ASSERT_EQ(states.messages.size(), 1u);
    EXPECT_EQ(states.messages[0].state.movesLeft, 5u);
    ASSERT_EQ(bonuses.messages.size(), 1u);
    EXPECT_EQ(bonuses.messages[0].kind, 9);
    EXPECT_EQ(bonuses.messages[0].value, 2);
    EXPECT_EQ(finished.messages.size(), 1u);
}

TEST_F(MysteryEggTest, ABoardPrizeWithoutAFreeDiamondWaitsForOne)
{
    Egg(0, 8, PRISE_LEFT);
    Egg(1, 8, PRISE_UP);
    Diamond(5, 5);
    eggs.MarkMysteryEggsForDestruction(grids, false);
    eggs.Solve(grids);
    // The first egg took the only free diamond; the second stays marked without a destination.
    EXPECT_EQ(grids.cellData[5][5].powerUp, POWERUP_LINE_BLAST_LEFT);
    // An egg without a destination does not enter the crushing list. Its mark survives, so a later
    // Solve can try again.
    EXPECT_EQ(eggs.GetCrushingEggs().size(), 1u);
    EXPECT_EQ(grids.cellData[1][8].eggHit, 1);

    // The diamond at (5, 5) now holds a power-up and is no longer free, so the waiting egg needs
    // this new one.
    Diamond(2, 2);
    eggs.Solve(grids);
    EXPECT_EQ(grids.cellData[2][2].powerUp, POWERUP_LINE_BLAST_UP);
    EXPECT_EQ(eggs.GetCrushingEggs().size(), 2u);
    application.Deliver();
    EXPECT_EQ(crashed.messages.size(), 2u);

    // A prize outside the table has no destination at all; Reset drops the eggs in progress.
    Pair cell{-1, -1};
    int hud = 0xFFFFFF;
    EXPECT_FALSE(eggs.CalculateMysteryEggPrizeDestination(PRISE_NONE, cell, hud, grids));
    eggs.Reset();
    EXPECT_TRUE(eggs.GetCrushingEggs().empty());
    EXPECT_TRUE(eggs.GetPendingDragons().empty());
}

TEST_F(MysteryEggTest, TheDestinationIsUniformOverTheFreeDiamonds)
{
    Diamond(0, 0);
    Diamond(3, 4);
    Diamond(8, 8);
    Diamond(4, 4, POWERUP_COLOR_BOMB);
    // A fixed seed keeps the draws the same from run to run, so the tolerance below cannot fail by
    // chance now and then.
    std::srand(99);
    std::map<int, int> counts;
    constexpr int kDraws = 9000;
    for (int i = 0; i < kDraws; ++i)
    {
        Pair cell{-1, -1};
        int hud = 0xFFFFFF;
        // The call chooses a cell without placing the prize; otherwise the three free diamonds
        // would be used up after three draws.
        ASSERT_TRUE(eggs.CalculateMysteryEggPrizeDestination(PRISE_HORIZONTAL, cell, hud, grids));
        EXPECT_EQ(hud, 0xFFFFFF);
        // Packs the cell into one key: (0, 0) gives 0, (3, 4) gives 31 and (8, 8) gives 80.
        ++counts[cell.x * 9 + cell.y];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [cell, count] : counts)
    {
        // About 3000 draws are expected for each cell. The tolerance of 0.02 allows 180 either
        // way, roughly four standard deviations of 45.
        EXPECT_NEAR(count / static_cast<double>(kDraws), 1.0 / 3.0, 0.02) << cell;
    }
}
} // namespace
