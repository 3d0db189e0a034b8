#pragma once

// What the game's tests share for levels: a parsed JSON text, rule lists loaded from JSON, and the
// text of a whole level file built from its parts, each part with a value that loads.

#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "datamodel/objects/LevelJson.h"
#include "datamodel/objects/rules/Rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace GameTest
{
// A parsed JSON text; the tree lives as long as the document.
struct JsonDocument
{
    explicit JsonDocument(const std::string& text)
    {
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    }
    const Json::CJsonNode* Root() const { return parser.GetRoot(); }
    const Json::CJsonNode* Level() const { return Game::DataModel::LevelJson::Member(Root(), "level"); }

    Json::CJsonParser parser;
};

// Loads a JSON list of rules into a rule list; the test fails when the list does not load.
inline void LoadRules(Game::DataModel::Rules& rules, const std::string& text)
{
    JsonDocument document(text);
    ASSERT_TRUE(rules.LoadFromJSONObject(document.Root())) << text;
}

// The elements as a JSON array.
inline std::string Array(const std::vector<std::string>& elements)
{
    std::string out = "[";
    for (const std::string& element : elements)
    {
        if (out.size() > 1)
        {
            out += ", ";
        }
        out += element;
    }
    out += "]";
    return out;
}

// A room of a level file with every key a room needs; JSON values as text.
struct RoomText
{
    int row = 0;
    int column = 0;
    bool begin = false;
    bool treasure = false;
    std::string usedColors = "[]";
    std::string rules = "[]";
    std::string columnRules = "[]";
    std::string matrix = "[]";
    std::string extra = "[]";

    std::string Text() const
    {
        // Appended piece by piece: g++ warns falsely about long chains of string additions.
        std::string out = "{\"row\": ";
        out += std::to_string(row);
        out += ", \"column\": ";
        out += std::to_string(column);
        out += ", \"isBeginRoom\": ";
        out += begin ? "true" : "false";
        out += ", \"isTreasureRoom\": ";
        out += treasure ? "true" : "false";
        for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"usedColors", &usedColors},
                                         {"roomRules", &rules},
                                         {"columnRules", &columnRules},
                                         {"boardMatrix", &matrix},
                                         {"boardMatrixExtraParameters", &extra}})
        {
            out += ", \"";
            out += key;
            out += "\": ";
            out += *value;
        }
        out += "}";
        return out;
    }
};

// A level file with every key of "level"; JSON values as text, the rooms and doors as whole arrays.
// By default a score level of one begin room (0, 0) without rules, items or doors.
struct LevelText
{
    std::string id = "1";
    std::string version = "1";
    std::string columns = "9";
    std::string rows = "9";
    std::string initialMoves = "20";
    std::string randomVariableSeed = "0";
    std::string orbType = "\"fourWayLB\"";
    std::string diamondsToFillOrb = "100";
    std::string gameMode = "{\"type\": \"reachTargetScore\", \"objectRequirements\": 0}";
    std::string existences =
        "{\"hasExplode\": false, \"hasIndestructibleBigRock\": false, \"hasToken\": false,"
        " \"hasDestructibleBigRock\": false, \"hasFrozenJewel\": false, \"hasDoorActivator\": false,"
        " \"hasPassingBigRock\": false, \"hasColoredExit\": false, \"hasMultiClearRock\": false}";
    std::string starLevelDef = "{\"oneStarScore\": 1, \"twoStarScore\": 2, \"threeStarScore\": 3}";
    std::string defaultRoom = RoomText{}.Text();
    std::string rooms = Array({RoomText{.begin = true}.Text()});
    std::string doors = "[]";

    std::string Text() const
    {
        std::string out = "{\"level\": {";
        bool first = true;
        for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"id", &id},
                                         {"version", &version},
                                         {"columns", &columns},
                                         {"rows", &rows},
                                         {"initialMoves", &initialMoves},
                                         {"randomVariableSeed", &randomVariableSeed},
                                         {"orbType", &orbType},
                                         {"diamondsToFillOrb", &diamondsToFillOrb},
                                         {"gameMode", &gameMode},
                                         {"existences", &existences},
                                         {"starLevelDef", &starLevelDef},
                                         {"defaultRoomParameters", &defaultRoom},
                                         {"roomsParameters", &rooms},
                                         {"doorsParameters", &doors}})
        {
            out += first ? "\"" : ", \"";
            out += key;
            out += "\": ";
            out += *value;
            first = false;
        }
        out += "}}";
        return out;
    }
};
} // namespace GameTest
