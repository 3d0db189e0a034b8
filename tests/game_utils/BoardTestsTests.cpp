/*
 * Pins down the answers of the board helpers in GameUtils on grids filled by hand. Table rows are
 * written one at a time into a fresh StrategyGrids and put to the stopper, mud and egg-prize
 * checks; the board's limits and the diamond colours are then tested directly. The last test needs
 * more than a grid: it injects a DataModelManager holding one room with one rule, asks for colours
 * and removes the manager again, so that no model is left behind for later tests.
 */
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/StrategyGrids.h"
#include "gametest/Levels.h"
#include "utils/GameUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game::DataModel;

// Stands for "nothing here" in the colour, blocker, power-up and gate columns alike. A power-up of
// -1 must count as empty too, which is why the third and fourth rows expect the same answers.
constexpr int kNone = 0xFFFFFF;

struct CellCase
{
    Pair cell;
    int colour;
    int blocker;
    int powerUp;
    int gate;
    bool stopper;
    bool mud;
    bool prize;
};

TEST(GameUtilsTest, BoardCellTests)
{
    // The three answers are independent: blocker 3 stops and refuses mud yet takes a prize,
    // blockers 5 and 9 only refuse mud, and an empty cell takes mud but no prize.
    const CellCase cases[] = {
        {{-1, 3}, DIAMOND_RED, kNone, kNone, kNone, true, false, false},
        {{9, 0}, DIAMOND_RED, kNone, kNone, kNone, true, false, false},
        {{4, 4}, DIAMOND_RED, kNone, -1, kNone, false, true, true},
        {{4, 4}, DIAMOND_RED, kNone, kNone, kNone, false, true, true},
        {{4, 4}, DIAMOND_RED, kNone, POWERUP_DYNAMITE, kNone, false, true, false},
        {{4, 4}, DIAMOND_PINK, 0, kNone, kNone, false, true, true},
        {{4, 4}, DIAMOND_BLUE, 10, kNone, kNone, false, true, true},
        {{4, 4}, DIAMOND_BLUE, 9, kNone, kNone, false, false, true},
        {{4, 4}, DIAMOND_BLUE, 1, kNone, kNone, false, true, true},
        {{4, 4}, DIAMOND_BLUE, 2, kNone, kNone, false, true, true},
        {{4, 4}, DIAMOND_BLUE, 5, kNone, kNone, false, false, true},
        {{4, 4}, DIAMOND_BLUE, 3, kNone, kNone, true, false, true},
        {{4, 4}, kNone, 11, kNone, kNone, true, false, false},
        {{4, 4}, kNone, 12, kNone, kNone, true, false, false},
        {{4, 0}, DIAMOND_PINK, kNone, kNone, 0, false, false, true},  // the start gate
        {{4, 0}, DIAMOND_PINK, kNone, kNone, 1, false, true, true},   // an exit gate
        {{4, 4}, DIAMOND_TOTEM, kNone, kNone, kNone, true, false, false},
        {{4, 4}, DIAMOND_GOLD_TOTEM, kNone, kNone, kNone, true, false, false},
        {{4, 4}, DIAMOND_MYSTERY_EGG, kNone, kNone, kNone, false, false, false},
        {{4, 4}, kNone, kNone, kNone, kNone, false, true, false},
    };
    for (const CellCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell.x << "," << c.cell.y << " colour " << c.colour
                                        << " blocker " << c.blocker << " power-up " << c.powerUp << " gate " << c.gate);
        StrategyGrids grids;
        // The rows at {-1, 3} and {9, 0} have no cell to fill, so their colour is never written
        // and the position alone must decide the answers.
        if (GameUtils::IsPosInsideBoard(c.cell))
        {
            grids.Cell(c.cell).colour = c.colour;
            grids.Cell(c.cell).powerUp = c.powerUp;
            grids.Cell(c.cell).gateType = c.gate;
            grids.Static(c.cell).blockerType = c.blocker;
        }
        EXPECT_EQ(GameUtils::IsAStopperBlocker(grids, c.cell), c.stopper);
        EXPECT_EQ(GameUtils::CanCreateMud(grids, c.cell), c.mud);
        EXPECT_EQ(GameUtils::CanPlaceMysteryEggPrize(PRISE_SCORE, grids, c.cell.x, c.cell.y), c.prize);
        // Without a prize to place the answer is no on every row, even where the line above
        // expects yes.
        EXPECT_FALSE(GameUtils::CanPlaceMysteryEggPrize(PRISE_NONE, grids, c.cell.x, c.cell.y));
    }
}

TEST(GameUtilsTest, BoardPositionsAndDiamonds)
{
    EXPECT_TRUE(GameUtils::IsPosInsideBoard(8, 8));
    EXPECT_TRUE(GameUtils::IsPosInsideBoard(Pair{0, 0}));
    EXPECT_FALSE(GameUtils::IsPosInsideBoard(9, 0));
    EXPECT_FALSE(GameUtils::IsPosInsideBoard(-1, 4));
    EXPECT_FALSE(GameUtils::IsPosInsideBoard(Pair{0, 9}));
    EXPECT_TRUE(GameUtils::IsADiamond(DIAMOND_RED));
    for (EDiamondColor colour : {DIAMOND_TOTEM, DIAMOND_GOLD_TOTEM, DIAMOND_MYSTERY_EGG, DIAMOND_NONE})
    {
        EXPECT_FALSE(GameUtils::IsADiamond(colour)) << colour;
    }
}

TEST(GameUtilsTest, DiamondColourComesFromTheRoomsRule)
{
    using Engine::Common::Singleton;
    ItemsRandomManager items;
    // Has to stay ahead of the Inject below, because it checks the answer while this test has not
    // yet supplied a model.
    EXPECT_EQ(GameUtils::GetRandomDiamondColor(0, 0, 4, 4, items), DIAMOND_NONE); // no level model

    ASSERT_TRUE(Singleton<DataModelManager*>::Inject(new DataModelManager()));
    RoomParameters& room = DataModelManager::Get()->GetLevelDefinition().mRooms.emplace_back();
    // The rule names a single fixed colour, so one exact answer can be expected from a random pick
    // although its percentage is 10.
    const std::string rules = R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5, "fixedColors": [{"color": 3, "percentage": 10}]}])";
    GameTest::LoadRules(room.mRoomRules, rules);

    EXPECT_EQ(GameUtils::GetRandomDiamondColor(0, 0, 4, 4, items), DIAMOND_YELLOW);
    EXPECT_EQ(GameUtils::GetRandomDiamondColor(2, 2, 4, 4, items), DIAMOND_NONE); // no such room
    // The checks since the Inject are EXPECTs, which do not leave the test, so the manager is
    // removed even when one of them fails.
    Singleton<DataModelManager*>::DestroySingleton();
}
} // namespace
