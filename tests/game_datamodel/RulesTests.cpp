/*
 * Checks how a level's rule lists are read from JSON and how a rule is then looked up for a place
 * in the level. The first two tests feed hand-written arrays straight to a rule list and compare
 * the kinds, order and parameters that come out. The last builds a whole level text from parts,
 * loads it, and queries it by room and column. In that level each colour rule carries a different
 * colour count, so the count in an answer tells which list it came from.
 */
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/LevelJson.h"
#include "datamodel/objects/rules/Rules.h"
#include "gametest/Levels.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Game::DataModel;

using Document = GameTest::JsonDocument;

TEST(RulesTest, RuleListsByKind)
{
    // The result and the kept rules are independent. An entry of a known kind that lacks a member
    // it needs is dropped while the load still succeeds; an entry with no type makes the load
    // fail, yet the good entries on both sides of it stay. "MysteryEggRule" is refused as a
    // written type: that kind arises from power-up parameters, so the first case gets two rules
    // out of one entry.
    const struct
    {
        const char* list;
        bool result;
        std::vector<ERuleType> kinds;
    } cases[] = {
        {R"([{"type": "PowerUpRule", "percentage": 10, "powerUpRuleParams": [{"type": 2, "percentage": 60}, {"type": 14, "percentage": 40}]}])",
         true, {RULE_POWER_UP, RULE_MYSTERY_EGG}},
        {R"([{"type": "MysteryEggRule", "percentage": 5}])", false, {}},
        {R"([{"type": "FrozenJewelRule"}])", true, {}},
        {R"([{"type": "FrozenJewelRule", "percentage": 5}, {"percentage": 5}, {"type": "DiamondColorRule", "colors": 4, "fixedColors": []}])",
         false, {RULE_FROZEN_JEWEL, RULE_DIAMOND_COLOR}},
        {R"([{"type": "DiamondColorRule", "colors": 4}])", true, {}},
        {R"([{"type": "DiamondColorRule", "colors": 4, "fixedColors": [{"color": 1}]}])", true, {}},
        {R"({"type": "FrozenJewelRule", "percentage": 5})", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        Document document(c.list);
        Rules rules;
        EXPECT_EQ(rules.LoadFromJSONObject(document.Root()), c.result);
        // Collected even when the load returned false, since the failing cases also state which
        // rules remain. The vectors compare by order as well as content.
        std::vector<ERuleType> kinds;
        for (int i = 0; i < rules.GetSize(); ++i)
        {
            kinds.push_back(rules.GetRule(i)->GetType());
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST(RulesTest, PowerUpParametersSplitBetweenPowerUpsAndPrizes)
{
    // Of the ten parameters, types 2 and -3 go to the power-up rule, and 14, 8, 18 and 17 to the
    // egg rule in that order. The other four vanish: 19 stands for no prize, one has no type, and
    // "2" and null are not numbers.
    Document document(R"([{"type": "PowerUpRule", "percentage": 10, "powerUpRuleParams": [
        {"type": 2, "percentage": 60, "isManual": true}, {"type": 14, "percentage": 40}, {"type": -3, "percentage": 1},
        {"type": 8, "percentage": 2}, {"type": 18, "percentage": 3}, {"type": 19, "percentage": 4}, {"percentage": 5},
        {"type": "2", "percentage": 7}, {"type": null, "percentage": 8}, {"type": 17, "percentage": 6}]}])");
    Rules rules;
    ASSERT_TRUE(rules.LoadFromJSONObject(document.Root()));
    ASSERT_EQ(rules.GetSize(), 2);
    // The casts are unchecked and rest on the order shown by the first test: the power-up rule
    // comes first, then the egg rule split off from it. Both carry the percentage of the one entry
    // they came from.
    const auto* powerUps = static_cast<const PowerUpRule*>(rules.GetRule(0));
    const auto* eggs = static_cast<const MysteryEggRule*>(rules.GetRule(1));
    EXPECT_EQ(powerUps->mPercentage, 10);
    EXPECT_EQ(eggs->mPercentage, 10);
    ASSERT_EQ(powerUps->GetParameterCount(), 2) << "an entry whose type is not a number is dropped";
    EXPECT_EQ(powerUps->GetParameter(0).type, POWERUP_LINE_BLAST_LEFT);
    EXPECT_TRUE(powerUps->GetParameter(0).manual);
    EXPECT_EQ(powerUps->GetParameter(1).type, -3);
    ASSERT_EQ(eggs->GetParameterCount(), 4);
    EXPECT_EQ(eggs->GetParameter(0).prize, PRISE_COLOR);
    EXPECT_EQ(eggs->GetParameter(0).percentage, 40);
    EXPECT_EQ(eggs->GetParameter(1).prize, PRISE_UP);
    EXPECT_EQ(eggs->GetParameter(2).prize, PRISE_ORB);
    EXPECT_GE(eggs->GetParameter(3).prize, PRISE_HORIZONTAL) << "type 17 draws a prize";
    EXPECT_LE(eggs->GetParameter(3).prize, PRISE_EXTRA_MOVES);

    // Type 17 is left out because its prize is drawn, so no fixed value can be expected. 7 and 19
    // lie just outside the range 8 to 18 and give no prize.
    const int table[][2] = {{8, PRISE_UP},         {9, PRISE_DOWN},    {10, PRISE_LEFT},  {11, PRISE_RIGHT},
                            {12, PRISE_HORIZONTAL}, {13, PRISE_VERTICAL}, {14, PRISE_COLOR}, {15, PRISE_EXTRA_MOVES},
                            {16, PRISE_SCORE},      {18, PRISE_ORB},    {7, PRISE_NONE},   {19, PRISE_NONE}};
    for (const auto& row : table)
    {
        EXPECT_EQ(GetMysteryEggPriseFromParameterType(row[0]), row[1]) << row[0];
    }
}

TEST(RulesTest, LookupGoesColumnThenRoomThenDefaultRoom)
{
    // Room (0, 0): a column rule for column 3 with colour rule A and its own colour rule B; room
    // (1, 0) has none; the default room has colour rule C. Two column rules for column 5: the first
    // one without a colour rule, the second with D.
    auto colourRule = [](int colours) {
        return "{\"type\": \"DiamondColorRule\", \"colors\": " + std::to_string(colours) + ", \"fixedColors\": []}";
    };
    // Varies the row alone; the column keeps its default, and the lookups below use column 0.
    auto room = [](int row, const std::string& rules, const std::string& columnRules) {
        return GameTest::RoomText{.row = row, .rules = rules, .columnRules = columnRules}.Text();
    };
    const std::string columnRules = "[{\"columnNumber\": 3, \"rules\": [" + colourRule(1) + "]},"
                                    " {\"columnNumber\": 5, \"rules\": [{\"type\": \"FrozenJewelRule\", \"percentage\": 1}]},"
                                    " {\"columnNumber\": 5, \"rules\": [" + colourRule(4) + "]}]";
    GameTest::LevelText parts;
    parts.gameMode = "{\"type\": \"collect\", \"objectRequirements\": 1}";
    parts.defaultRoom = room(0, std::string("[") + colourRule(3) + "]", "[]");
    parts.rooms = GameTest::Array({room(0, std::string("[") + colourRule(2) + "]", columnRules), room(1, "[]", "[]")});
    const std::string text = parts.Text();
    Document document(text);
    LevelJson::ScopedDocument name("rules.json");
    LevelDefinition level;
    ASSERT_TRUE(level.LoadFromJSONObject(LevelJson::Member(document.Root(), "level")));
    ASSERT_EQ(name.GetFailureCount(), 0);

    // Traced in order: column 3 has its own colour rule (1); column 4 has no column rule, so the
    // room answers (2); column 5 passes over its first entry, which has no colour rule, to the
    // second (4); room row 1 has empty lists and row 7 has no room, so both end at the default
    // room (3).
    const struct
    {
        int row;
        int columnNumber;
        int colours;
    } lookups[] = {{0, 3, 1}, {0, 4, 2}, {0, 5, 4}, {1, 3, 3}, {7, 3, 3}};
    for (const auto& l : lookups)
    {
        const DiamondColorRule* rule = level.GetRoomRules<DiamondColorRule>(l.row, 0, l.columnNumber);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->mColors, l.colours) << "room row " << l.row << ", column " << l.columnNumber;
    }
    EXPECT_EQ(level.GetRoomRules<DiamondColorRule>(0, 0)->mColors, 2) << "the two-argument form skips column rules";
    EXPECT_EQ(level.GetRoomRules<FrozenJewelRule>(0, 0, 5)->mPercentage, 1);
    // Column 4 has no column rule, and neither the room nor the default room holds this kind, so
    // the search ends in null.
    EXPECT_EQ(level.GetRoomRules<FrozenJewelRule>(0, 0, 4), nullptr);
    EXPECT_EQ(level.GetRoomRules<PowerUpRule>(1, 0), nullptr);
}
} // namespace
