/*
 * Checks the draws behind new board items: colours, power-ups, mystery eggs and frozen jewels.
 * Each test loads JSON rules into two rooms of a fresh level model, draws through one
 * ItemsRandomManager and compares the outcome with the rules. Tests on shares seed std::rand and
 * accept a tolerance, while chances of 0 or 100 percent are checked exactly. The last test
 * attaches a recorder, records a board with its drawn colours, then switches to playback and
 * expects the recorded values in place of fresh draws.
 */
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"
#include "entities/gameboard_strategy/ItemsRandomManager.h"
#include "entities/gameboard_strategy/RecorderManager.h"
#include "gametest/Levels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace
{
using namespace Game::DataModel;
using Engine::Common::Singleton;

using GameTest::LoadRules;

// A level model with rooms (0, 0) and (0, 1), the second a treasure room, both with the same rules.
class ItemsRandomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The model is a process-wide singleton, so each test injects its own and TearDown
        // destroys it. Rules and used colours therefore cannot carry over into the next test.
        ASSERT_TRUE(Singleton<DataModelManager*>::Inject(new DataModelManager()));
        LevelDefinition& level = DataModelManager::Get()->GetLevelDefinition();
        for (int column = 0; column < 2; ++column)
        {
            RoomParameters& room = level.mRooms.emplace_back();
            room.mRow = 0;
            room.mColumn = column;
            room.mIsTreasureRoom = column == 1;
        }
    }
    void TearDown() override { Singleton<DataModelManager*>::DestroySingleton(); }

    // The column doubles as the index, because SetUp appends the rooms in column order and both
    // lie in row 0.
    RoomParameters& Room(int column) { return DataModelManager::Get()->GetLevelDefinition().mRooms[static_cast<size_t>(column)]; }
    void SetRules(const std::string& rules)
    {
        // Both rooms get the same rules, so a different result in room (0, 1) can only come from
        // its treasure-room flag.
        LoadRules(Room(0).mRoomRules, rules);
        LoadRules(Room(1).mRoomRules, rules);
    }
    const DiamondColorRule* ColourRule(int column) { return Room(column).GetOwnRule<DiamondColorRule>(); }

    // How often each colour comes out of `draws` draws in room 0.
    std::map<int, int> ColourCounts(int draws)
    {
        // A colour that never comes up has no entry, so the size of the map is the number of
        // distinct colours drawn. DIAMOND_NONE would count as one of them.
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i)
        {
            ++counts[items.GetRandomDiamondColour(0, 0, Room(0), ColourRule(0))];
        }
        return counts;
    }

    ItemsRandomManager items;
};

TEST_F(ItemsRandomTest, FixedColoursSplitByTheirPercentages)
{
    SetRules(R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5,
                  "fixedColors": [{"color": 1, "percentage": 50}, {"color": 3, "percentage": 50}]}])");
    std::srand(1234);
    const std::map<int, int> counts = ColourCounts(20000);
    ASSERT_EQ(counts.size(), 2u);
    // The draw 0 to 99 picks the first entry for 0 to 50 (51 values) and the second for 51 to 99.
    EXPECT_NEAR(counts.at(1) / 20000.0, 0.51, 0.015);
    // The tolerance of 0.015 is 300 of the 20000 draws, about four standard deviations for a share
    // near one half.
    EXPECT_NEAR(counts.at(3) / 20000.0, 0.49, 0.015);
}

TEST_F(ItemsRandomTest, SingleFixedColourAlwaysWins)
{
    // Even a share of 0 must not leave a draw without a colour when the list has a single entry.
    SetRules(R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5,
                  "fixedColors": [{"color": 4, "percentage": 0}]}])");
    std::srand(5);
    EXPECT_EQ(ColourCounts(200), (std::map<int, int>{{DIAMOND_RED, 200}}));
}

TEST_F(ItemsRandomTest, ColoursInUseAreIntroducedOnceAndKept)
{
    SetRules(R"([{"type": "DiamondColorRule", "fixed": false, "colors": 3, "fixedColors": []}])");
    for (unsigned int seed : {1u, 2u, 3u, 99u})
    {
        // The room remembers its colours between draws. Without this clear, the second seed would
        // go on with the colours of the first, and nothing new would be introduced.
        Room(0).mUsedColors.clear();
        std::srand(seed);
        // A single draw already fills the whole list of used colours: with "colors" at 3, the list
        // holds three entries right after it.
        const EDiamondColor first = items.GetRandomDiamondColour(0, 0, Room(0), ColourRule(0));
        const std::set<int> used(Room(0).mUsedColors.begin(), Room(0).mUsedColors.end());
        ASSERT_EQ(Room(0).mUsedColors.size(), 3u) << seed;
        // The set drops duplicates, so a size of 3 here as well proves that the three entries
        // differ.
        ASSERT_EQ(used.size(), 3u) << seed;
        EXPECT_LT(*used.rbegin(), 5) << seed;
        EXPECT_TRUE(used.count(first)) << seed;

        const std::map<int, int> counts = ColourCounts(9000);
        EXPECT_EQ(Room(0).mUsedColors.size(), 3u) << seed;
        ASSERT_EQ(counts.size(), 3u) << seed;
        for (const auto& [colour, count] : counts)
        {
            EXPECT_TRUE(used.count(colour)) << seed;
            EXPECT_NEAR(count / 9000.0, 1.0 / 3.0, 0.03) << seed;
        }
    }
    // Asking for more colours than there are diamonds stops at five.
    SetRules(R"([{"type": "DiamondColorRule", "fixed": false, "colors": 9, "fixedColors": []}])");
    // Loading new rules replaces only mRoomRules, so the three colours of the last seed have to be
    // removed by hand.
    Room(0).mUsedColors.clear();
    std::srand(8);
    EXPECT_EQ(ColourCounts(2000).size(), 5u);
    EXPECT_EQ(Room(0).mUsedColors.size(), 5u);
}

TEST_F(ItemsRandomTest, ColourWithoutRuleOrCandidatesIsNone)
{
    SetRules(R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5, "fixedColors": []}])");
    // The rule passed in decides, not the room: the room has a colour rule here, yet a null
    // argument gives no colour.
    EXPECT_EQ(items.GetRandomDiamondColour(0, 0, Room(0), nullptr), DIAMOND_NONE);
    EXPECT_EQ(items.GetRandomDiamondColour(0, 0, Room(0), ColourRule(0)), DIAMOND_NONE); // empty fixed list
    SetRules(R"([{"type": "DiamondColorRule", "fixed": false, "colors": 0, "fixedColors": []}])");
    EXPECT_EQ(items.GetRandomDiamondColour(0, 0, Room(0), ColourRule(0)), DIAMOND_NONE); // no colour in use
}

TEST_F(ItemsRandomTest, PowerUpsEggsAndFrozenJewelsByChanceButNeverInTreasureRooms)
{
    // The mystery-egg rule is read from the power-up rule's object: its prize types (14, a colour
    // prize) are the egg's shares, the power-up types the power-up's.
    SetRules(R"([{"type": "PowerUpRule", "percentage": 100, "powerUpRuleParams": [{"type": 7, "percentage": 30},
                  {"type": 2, "percentage": 20}, {"type": 14, "percentage": 50}]},
                 {"type": "FrozenJewelRule", "percentage": 100}])");
    std::srand(77);
    std::map<int, int> powerUps;
    int frozen = 0;
    int eggs = 0;
    for (int i = 0; i < 10000; ++i)
    {
        ++powerUps[items.GetRandomPowerUp(0, 0, 0, 0)];
        frozen += items.GetRandomFrozenJewel(0, 0, 0, 0) ? 1 : 0;
        // The last argument alternates, and the eggs of both settings are counted together.
        eggs += items.GetRandomMysteryEgg(0, 0, 0, 0, i % 2 == 0) != PRISE_NONE ? 1 : 0;
        // The treasure room and a missing room give nothing.
        EXPECT_EQ(items.GetRandomPowerUp(0, 0, 0, 1), POWERUP_NONE);
        // The overload with two arguments takes only the room, here the treasure room, and no
        // cell.
        EXPECT_EQ(items.GetRandomPowerUp(0, 1), POWERUP_NONE);
        EXPECT_FALSE(items.GetRandomFrozenJewel(0, 0, 0, 1));
        EXPECT_EQ(items.GetRandomMysteryEgg(0, 0, 0, 1, true), PRISE_NONE);
        // There is no room (3, 3) in the model.
        EXPECT_EQ(items.GetRandomPowerUp(0, 0, 3, 3), POWERUP_NONE);
    }
    // The shares add up to 50, so half of the attempts choose nothing.
    EXPECT_NEAR(powerUps[POWERUP_COLOR_BOMB] / 10000.0, 0.3, 0.02);
    EXPECT_NEAR(powerUps[POWERUP_LINE_BLAST_LEFT] / 10000.0, 0.2, 0.02);
    EXPECT_NEAR(powerUps[POWERUP_NONE] / 10000.0, 0.5, 0.02);
    EXPECT_EQ(frozen, 10000);
    EXPECT_NEAR(eggs / 10000.0, 0.5, 0.02);

    // The rule's own percentage comes before the shares: type 7 has a share of 100, but a rule at
    // 0 still never gives a power-up.
    SetRules(R"([{"type": "PowerUpRule", "percentage": 0, "powerUpRuleParams": [{"type": 7, "percentage": 100}]},
                 {"type": "FrozenJewelRule", "percentage": 0}])");
    for (int i = 0; i < 1000; ++i)
    {
        EXPECT_EQ(items.GetRandomPowerUp(0, 0), POWERUP_NONE);
        EXPECT_FALSE(items.GetRandomFrozenJewel(0, 0, 0, 0));
    }
}

TEST_F(ItemsRandomTest, ChanceFollowsThePercentage)
{
    SetRules(R"([{"type": "FrozenJewelRule", "percentage": 25}])");
    std::srand(3);
    int frozen = 0;
    for (int i = 0; i < 20000; ++i)
    {
        frozen += items.GetRandomFrozenJewel(0, 0, 0, 0) ? 1 : 0;
    }
    // A chance of 25 percent means about 5000 hits, and the tolerance allows 300 either way.
    EXPECT_NEAR(frozen / 20000.0, 0.25, 0.015);
}

TEST_F(ItemsRandomTest, PlaybackHandsOutTheRecordedBoard)
{
    // Drawn live, these rules would give a colour bomb and a frozen jewel every time, so any other
    // result below must come from the record.
    SetRules(R"([{"type": "DiamondColorRule", "fixed": true, "colors": 5, "fixedColors": [{"color": 2, "percentage": 10}]},
                 {"type": "PowerUpRule", "percentage": 100, "powerUpRuleParams": [{"type": 7, "percentage": 100}]},
                 {"type": "FrozenJewelRule", "percentage": 100}])");
    RecorderManager recorder;
    recorder.Initialise(nullptr);
    // The manager is a fixture member and outlives this local recorder, so it must not draw again
    // once the test body has ended.
    items.Initialize({0, 0}, &recorder);
    EXPECT_TRUE(items.IsInitialized());

    StrategyGrids first;
    // The two grids differ in the same cell, so the values played back show which of them was
    // read: the second.
    first.cellData[3][4].powerUp = POWERUP_DYNAMITE;
    first.cellData[3][4].mysteryEggPrise = PRISE_SCORE;
    recorder.AddRecord(first, {0, 0}, 5);
    // Colours drawn while recording go into the record.
    EXPECT_EQ(items.GetRandomDiamondColour(0, 0, Room(0), ColourRule(0)), DIAMOND_GREEN);
    EXPECT_EQ(items.GetRandomDiamondColour(0, 0, Room(0), ColourRule(0)), DIAMOND_GREEN);
    StrategyGrids second;
    second.cellData[3][4].powerUp = POWERUP_LINE_BLAST_X4;
    second.cellData[3][4].mysteryEggPrise = PRISE_ORB;
    recorder.AddRecord(second, {0, 0}, 6);

    recorder.StartPlaying();
    ASSERT_EQ(recorder.Play(), 0);
    // The colours were drawn for cell (0, 0) but are asked for at (7, 7): they are handed out in
    // the order drawn, whatever the cell.
    EXPECT_EQ(items.GetRandomDiamondColour(7, 7, Room(0), ColourRule(0)), DIAMOND_GREEN);
    EXPECT_EQ(items.GetRandomDiamondColour(7, 7, Room(0), ColourRule(0)), DIAMOND_GREEN);
    EXPECT_EQ(items.GetRandomDiamondColour(7, 7, Room(0), ColourRule(0)), DIAMOND_NONE); // used up
    EXPECT_EQ(items.GetRandomPowerUp(3, 4, 0, 0), POWERUP_LINE_BLAST_X4);
    EXPECT_EQ(items.GetRandomMysteryEgg(3, 4, 0, 0, false), PRISE_ORB);
    // The recorded cell was not frozen, which overrides the rule's 100 percent.
    EXPECT_FALSE(items.GetRandomFrozenJewel(3, 4, 0, 0));
    EXPECT_EQ(items.GetRandomPowerUp(0, 0), POWERUP_COLOR_BOMB); // the room draw does not replay
}
} // namespace
