/*
 * Builds level documents from text, loads them into LevelDefinition and checks the resulting
 * model: cells, counters, doors, prizes and the log lines for damaged input. A test takes the
 * valid LevelParts, replaces single members with raw JSON, joins them with Level() and passes the
 * text to Load(). A load counts as good only if the reader returns true and no problem was logged,
 * and a failed one may still leave values in the model. Lock counts and egg prizes are drawn with
 * std::rand, so tests that need exact draws seed it first.
 */
#include "core/CLogCapture.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/LevelJson.h"
#include "gametest/Levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace
{
using namespace Game::DataModel;

using Document = GameTest::JsonDocument;

std::string Room(int row, int column, bool begin, const std::string& matrix = "[]", const std::string& extra = "[]",
                 const std::string& rules = "[]", const std::string& columnRules = "[]")
{
    return GameTest::RoomText{.row = row,
                              .column = column,
                              .begin = begin,
                              .usedColors = "[0, 1, 2]",
                              .rules = rules,
                              .columnRules = columnRules,
                              .matrix = matrix,
                              .extra = extra}
        .Text();
}

// The lock's min and max are both 4, so its random draw can only give 4. Left, right and down have
// the distinct counts 1, 2 and 3, and none is given for up, so a count asked through GATE_TOP is
// 0. Row and column are in tenths of a room: room (1, 2) sits at row 10, column 20, and a door
// halfway between two rooms has a coordinate ending in 5.
std::string Door(int row, int column, int position)
{
    return "{\"row\": " + std::to_string(row) + ", \"column\": " + std::to_string(column) +
           ", \"positionInRoom\": " + std::to_string(position) +
           ", \"isEntrance\": false, \"numberOfAccessibleObjectsToLeft\": 1, \"numberOfAccessibleObjectsToRight\": 2,"
           " \"numberOfAccessibleObjectsToDown\": 3, \"colorLocked\": {\"min\": 4, \"max\": 4, \"diamondIndex\": 2}}";
}

// The level these tests vary: level 7, a collect level with explosions and frozen jewels.
struct LevelParts : GameTest::LevelText
{
    // The members are JSON fragments, not values: numbers are plain text and strings carry their
    // own quotes. This lets a test write a value of the wrong type.
    LevelParts()
    {
        id = "7";
        version = "2";
        initialMoves = "25";
        randomVariableSeed = "3";
        orbType = "\"colorBomb\"";
        diamondsToFillOrb = "80";
        gameMode = "{\"type\": \"collect\", \"objectRequirements\": 5}";
        existences = "{\"hasExplode\": true, \"hasIndestructibleBigRock\": false, \"hasToken\": false,"
                     " \"hasDestructibleBigRock\": false, \"hasFrozenJewel\": true, \"hasDoorActivator\": false,"
                     " \"hasPassingBigRock\": false, \"hasColoredExit\": false, \"hasMultiClearRock\": false}";
        starLevelDef = "{\"oneStarScore\": 100, \"twoStarScore\": 200, \"threeStarScore\": 300}";
        defaultRoom = Room(0, 0, false);
        rooms = "[" + Room(0, 0, true) + "]";
    }
};

std::string Level(const LevelParts& parts)
{
    return parts.Text();
}

// Loads a document the way the level loader does: every logged problem fails the load.
bool Load(LevelDefinition& level, const std::string& text)
{
    Document document(text);
    // Has to be open before the read, because it counts the problems logged and its name starts
    // their paths. The reader's own result does not stand for the whole outcome, since reading
    // goes on after a refused cell value.
    LevelJson::ScopedDocument name("test.json");
    const bool read = level.LoadFromJSONObject(document.Level());
    return read && name.GetFailureCount() == 0;
}

TEST(LevelDefinitionTest, ReadsAWholeLevel)
{
    LevelDefinition level;
    EXPECT_EQ(level.mId, -1);
    EXPECT_EQ(level.mDiamondsToFillOrb, 100);
    LevelParts parts;
    parts.rooms = std::string("[") + Room(0, 0, false) + ", " + Room(1, 0, true) + "]";
    ASSERT_TRUE(Load(level, Level(parts)));
    EXPECT_EQ(level.mId, 7);
    EXPECT_EQ(level.mInitialMoves, 25);
    EXPECT_EQ(level.mDiamondsToFillOrb, 80);
    EXPECT_EQ(level.mGameMode.mType, GAMEMODE_COLLECT);
    EXPECT_EQ(level.mGameMode.mObjectRequirement, 5);
    EXPECT_TRUE(level.mExistences.mHasExplode && level.mExistences.mHasFrozenJewel);
    EXPECT_EQ(level.mStarLevelDefinition.mThreeStarScore, 300);
    EXPECT_EQ(level.GetOrbBooster(), Game::BoosterConstants::BOOSTER_COLOR_BOMB);
    EXPECT_EQ(level.GetRoomCount(), 2);
    EXPECT_EQ(level.mRoomRows, 2);
    int index = -1;
    ASSERT_TRUE(level.ExistBeginRoom(&index));
    // The begin room is the second in the list, so its index is 1; its grid row 1 also makes two
    // room rows.
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(level.GetConstRoomParameters(0).IsUsedColor(DIAMOND_GREEN));
    EXPECT_FALSE(level.GetConstRoomParameters(0).IsUsedColor(DIAMOND_RED));

    // An orb text that matches no booster is not a failure: the load succeeds and the level has no
    // orb booster. An unknown game mode, in contrast, fails the load.
    parts.orbType = "\"ColorBomb\"";
    EXPECT_TRUE(Load(level, Level(parts)));
    EXPECT_EQ(level.GetOrbBooster(), Game::BoosterConstants::BOOSTER_NONE);
}

TEST(LevelDefinitionTest, BoardMatrixCells)
{
    const int none = Game::kNone;
    // A cell lists up to five values, the item first and the power-up fourth; missing or null ones
    // stay unset and a sixth is ignored. Some stored numbers are translated: items 7 and 9 both
    // become kBoardItemEmpty, and power-up 17 reads as none without failing the load, unlike the
    // 12 and 16 of the next test.
    const struct
    {
        const char* cell;
        BoardMatrixElement expected;
    } cases[] = {
        {"[3]", {3, none, none, none, false}},
        {"[7, 1]", {kBoardItemEmpty, 1, none, none, false}},
        {"[4, 1, 0, 17]", {DIAMOND_MYSTERY_EGG, 1, 0, none, false}},
        {"[2, 1, 1, 3, 1, 99]", {2, 1, 1, 3, true}},
        {"[2, 1, 1, 3, 0]", {2, 1, 1, 3, false}},
        {"[1, null, null, null, 1]", {1, none, none, none, true}},
        {"[]", {none, none, none, none, false}},
        // 9 is the stored value of a cell without an item; treasure codes other than 0..3 set nothing.
        {"[9, 20]", {kBoardItemEmpty, 20, none, none, false}},
        {"[1, 20, 7]", {1, 20, 7, none, false}},
        {"[3, 1, -2, 8, 1]", {3, 1, -2, POWERUP_DYNAMITE, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cell);
        LevelDefinition level;
        LevelParts parts;
        parts.rooms = std::string("[") + Room(0, 0, true, std::string("[") + c.cell + "]") + "]";
        ASSERT_TRUE(Load(level, Level(parts)));
        const RoomParameters& room = level.GetConstRoomParameters(0);
        EXPECT_EQ(room.GetBoardMatrixElement(0, 0), c.expected);
        EXPECT_EQ(room.GetBoardMatrixElement(1, 0), (BoardMatrixElement{})) << "every other cell stays unset";
    }
}

TEST(LevelDefinitionTest, AValueOutsideItsTableIsRefusedAndTheRestOfTheCellKept)
{
    const int none = Game::kNone;
    // A refused value costs only itself. In the first case item 8 is left unset while 20, 1, 3 and
    // the flag of the same cell are kept, yet the load as a whole fails.
    const struct
    {
        const char* cell;
        const char* logged;
        BoardMatrixElement expected;
    } cases[] = {
        {"[8, 20, 1, 3, 1]", "boardMatrix[0].item: 8 is outside 0..7", {none, 20, 1, 3, true}},
        {"[-1, 5]", "boardMatrix[0].item: -1 is outside 0..7", {none, 5, none, none, false}},
        {"[2, 20, 0, 12]", "boardMatrix[0].power-up: 12 is outside 0..8", {2, 20, 0, none, false}},
        {"[7, 14, 2, 16]", "boardMatrix[0].power-up: 16 is outside 0..8", {kBoardItemEmpty, 14, 2, none, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cell);
        CLogCapture log;
        LevelDefinition level;
        LevelParts parts;
        parts.rooms = std::string("[") + Room(0, 0, true, std::string("[") + c.cell + ", [4, 20]]") + "]";
        EXPECT_FALSE(Load(level, Level(parts)));
        EXPECT_TRUE(log.Contains(c.logged));
        const RoomParameters& room = level.GetConstRoomParameters(0);
        EXPECT_EQ(room.GetBoardMatrixElement(0, 0), c.expected);
        EXPECT_EQ(room.GetBoardMatrixElement(1, 0), (BoardMatrixElement{4, 20, none, none, false})) << "its neighbour";
    }
}

TEST(LevelDefinitionTest, BoardMatrixListsRowsOfTheLevelsColumns)
{
    // The file lists the board row by row; the model is indexed [column][row].
    const struct
    {
        const char* columns;
        int k;
        int column;
        int row;
    } cases[] = {{"9", 1, 1, 0}, {"9", 10, 1, 1}, {"9", 80, 8, 8}, {"3", 3, 0, 1}, {"3", 5, 2, 1}};
    // Element k lies at column k % columns and row k / columns: with 9 columns element 10 is (1,
    // 1), with 3 columns element 5 is (2, 1). The width is the level's own, not the board's fixed
    // 9.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.columns) + " columns, element " + std::to_string(c.k));
        std::string matrix = "[";
        for (int k = 0; k <= c.k; ++k)
        {
            // Empty lists fill the places before element k, since they count as positions too.
            matrix += std::string(k > 0 ? ", " : "") + (k == c.k ? "[4]" : "[]");
        }
        matrix += "]";
        LevelDefinition level;
        LevelParts parts;
        parts.columns = c.columns;
        parts.rooms = std::string("[") + Room(0, 0, true, matrix) + "]";
        ASSERT_TRUE(Load(level, Level(parts))) << matrix;
        EXPECT_EQ(level.GetConstRoomParameters(0).GetBoardMatrixElement(c.column, c.row).mItem, 4);
    }
}

TEST(LevelDefinitionTest, MatrixCountersAddUpPerCell)
{
    // Each of these cells adds to one counter at most. A second value of 12 counts as a door
    // activator; item 5 counts as a totem although its second value is 1; item 1 with a second
    // value of 1, or none, counts as destructible ground. Item 6 adds to no counter.
    const struct
    {
        const char* cell;
        int activators;
        int totems;
        int destructible;
    } cases[] = {{"[1, 12]", 1, 0, 0}, {"[5, 1]", 0, 1, 0}, {"[1, 1]", 0, 0, 1},
                 {"[1]", 0, 0, 1},     {"[1, 3]", 0, 0, 0}, {"[6, 1]", 0, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cell);
        LevelDefinition level;
        LevelParts parts;
        parts.rooms = std::string("[") + Room(0, 0, true, std::string("[") + c.cell + "]") + "]";
        ASSERT_TRUE(Load(level, Level(parts)));
        const RoomParameters& room = level.GetConstRoomParameters(0);
        EXPECT_EQ(room.mDoorActivatorCount, c.activators);
        EXPECT_EQ(room.mTotemCount, c.totems);
        EXPECT_EQ(room.mDestructibleGroundCount, c.destructible);
    }
    // A room with door activators and totems is locked by the activators.
    LevelDefinition level;
    LevelParts parts;
    parts.rooms = std::string("[") + Room(0, 0, true, "[[1, 12], [5, 1]]") + "]";
    ASSERT_TRUE(Load(level, Level(parts)));
    // With both kinds present, the activators decide and give 0. The default room has neither and
    // gives kNone.
    EXPECT_EQ(level.GetConstRoomParameters(0).GetDoorLockedReason(), 0);
    EXPECT_EQ(level.mDefaultRoom.GetDoorLockedReason(), Game::kNone);
}

TEST(LevelDefinitionTest, DamagedDocumentsFailWithTheKeyInTheLog)
{
    // Each entry carries one kind of damage and the log text to expect. Path, list index and key
    // are part of that text, so rewording a message breaks its case. Columns of 0 must be caught
    // before cells are placed, since a cell's row comes from dividing by them, and the huge door
    // row is the largest signed 64-bit integer, which adding anything would overflow.
    const struct
    {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"columns 0", [] { LevelParts p; p.columns = "0"; p.rooms = "[" + Room(0, 0, true, "[[1]]") + "]"; return Level(p); }(),
         "test.json: level.roomsParameters[0].boardMatrix: the level's \"columns\" must lie in 1..9"},
        {"columns 10", [] { LevelParts p; p.columns = "10"; return Level(p); }(), "\"columns\" must lie in 1..9"},
        {"a number as text", [] { LevelParts p; p.initialMoves = "\"25\""; return Level(p); }(),
         "test.json: level.initialMoves: not a number"},
        {"an unknown game mode", [] { LevelParts p; p.gameMode = "{\"type\": \"race\", \"objectRequirements\": 1}"; return Level(p); }(),
         "level.gameMode.type: not a game mode"},
        {"no game mode", [] { LevelParts p; std::string t = Level(p); const std::string m = "\"gameMode\": " + p.gameMode + ", "; return t.replace(t.find(m), m.size(), ""); }(),
         "test.json: level.gameMode: missing"},
        {"a game mode that is no object", [] { LevelParts p; p.gameMode = "\"collect\""; return Level(p); }(),
         "test.json: level.gameMode: not an object"},
        {"no rooms", [] { LevelParts p; p.rooms = "{}"; return Level(p); }(), "level.roomsParameters: not an array"},
        {"an unknown item", [] { LevelParts p; p.rooms = "[" + Room(0, 0, true, "[[8, 1]]") + "]"; return Level(p); }(),
         "level.roomsParameters[0].boardMatrix[0].item: 8 is outside 0..7"},
        {"an unknown power-up", [] { LevelParts p; p.rooms = "[" + Room(0, 0, true, "[[1, 1, null, 12]]") + "]"; return Level(p); }(),
         "boardMatrix[0].power-up: 12 is outside 0..8"},
        {"a colour beyond the colours", [] { LevelParts p; p.doors = "[{\"row\": 0, \"column\": 5, \"positionInRoom\": 1, \"isEntrance\": false, \"numberOfAccessibleObjectsToLeft\": 0, \"numberOfAccessibleObjectsToRight\": 0, \"numberOfAccessibleObjectsToDown\": 0, \"colorLocked\": {\"min\": 1, \"max\": 2, \"diamondIndex\": 40}}]"; return Level(p); }(),
         "level.doorsParameters[0].colorLocked.diamondIndex: 40 is outside 0..7"},
        {"a door beyond the room's edge", [] { LevelParts p; p.rooms = "[" + Room(0, 0, true) + ", " + Room(1, 0, false) + "]"; p.doors = "[" + Door(5, 0, 9) + "]"; return Level(p); }(),
         "level.doorsParameters[0].positionInRoom: not a cell of the room's edge (0..8)"},
        {"a door far off the room grid", [] { LevelParts p; p.doors = "[" + Door(0, 5, 1) + "]"; p.doors.replace(p.doors.find("\"row\": 0"), 8, "\"row\": 9223372036854775807"); return Level(p); }(),
         "level.doorsParameters[0].row: not a room-grid coordinate"},
        {"a cell that is no array", [] { LevelParts p; p.rooms = "[" + Room(0, 0, true, "[[1], 5]") + "]"; return Level(p); }(),
         "level.roomsParameters[0].boardMatrix[1]: a cell is not an array"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLogCapture log;
        LevelDefinition level;
        EXPECT_FALSE(Load(level, c.text));
        // On a mismatch the first logged message is printed, but an empty log has no first line to
        // read.
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].message);
    }

    // A cell beyond the 9 by 9 board fails the load and writes nothing outside the matrix.
    std::string matrix = "[";
    // Makes 82 cells for 81 places: element 81 would be row 9, column 0. Each [1] counts as
    // destructible ground, so the count of 81 shows that the last cell was not counted.
    for (int k = 0; k < 82; ++k)
    {
        matrix += k == 0 ? "[1]" : ", [1]";
    }
    matrix += "]";
    LevelParts parts;
    parts.rooms = std::string("[") + Room(0, 0, true, matrix) + "]";
    CLogCapture log;
    LevelDefinition level;
    EXPECT_FALSE(Load(level, Level(parts)));
    EXPECT_TRUE(log.Contains("boardMatrix[81]: the cell lies outside the 9 by 9 board"));
    EXPECT_EQ(level.GetConstRoomParameters(0).mDestructibleGroundCount, 81);
}

TEST(LevelDefinitionTest, ALoadStartsFromAFreshModel)
{
    LevelDefinition level;
    LevelParts parts;
    parts.defaultRoom = Room(0, 0, false, "[[1, 12]]");
    parts.rooms = std::string("[") + Room(0, 0, true) + ", " + Room(1, 0, false) + "]";
    ASSERT_TRUE(Load(level, Level(parts)));
    // The second load goes into the same object: were the default room not reset, its activator
    // count would go from 1 to 2.
    ASSERT_TRUE(Load(level, Level(parts)));
    EXPECT_EQ(level.mDefaultRoom.mDoorActivatorCount, 1) << "the default room's counts do not add up across loads";

    // A failed load is not rolled back: the id that was read stays, while the rest is that of a
    // fresh model and not of the level loaded before.
    EXPECT_FALSE(Load(level, "{\"level\": {\"id\": 9}}"));
    EXPECT_EQ(level.mId, 9);
    EXPECT_EQ(level.GetRoomCount(), 0) << "nothing of the level before stays";
    EXPECT_EQ(level.mDefaultRoom.mDoorActivatorCount, 0);
    EXPECT_EQ(level.mInitialMoves, 0);

    LevelParts empty;
    // An empty list is valid, unlike one of the wrong type. It gives no room and no begin room but
    // still one room row, and ExistBeginRoom accepts null when the index is not wanted.
    empty.rooms = "[]";
    EXPECT_TRUE(Load(level, Level(empty)));
    EXPECT_EQ(level.GetRoomCount(), 0);
    EXPECT_EQ(level.mRoomRows, 1);
    EXPECT_FALSE(level.ExistBeginRoom(nullptr));

    LevelParts noRequirement;
    noRequirement.gameMode = "{\"type\": \"totem\"}";
    EXPECT_FALSE(Load(level, Level(noRequirement)));
    EXPECT_EQ(level.mGameMode.mType, GAMEMODE_TOTEM);
}

TEST(LevelDefinitionTest, AColourLockDrawsItsCountWithinItsBoundsWhateverTheirSpan)
{
    LevelParts parts;
    parts.rooms = std::string("[") + Room(0, 2, true) + ", " + Room(1, 2, false) + "]";
    parts.doors = "[" + Door(5, 20, 4) + "]";
    const std::string narrow = "\"min\": 4, \"max\": 4";
    // The span is 4000000000, more than a 32-bit int can hold, so max minus min has to be computed
    // in a wider type.
    parts.doors.replace(parts.doors.find(narrow), narrow.size(), "\"min\": -2000000000, \"max\": 2000000000");
    std::srand(7);
    LevelDefinition level;
    ASSERT_TRUE(Load(level, Level(parts)));
    const int count = level.GetRoomDoorParameters(0).mColorLocked.mRequiredCount;
    EXPECT_GE(count, -2000000000);
    EXPECT_LT(count, 2000000000);

    // The count runs from min toward max, never reaching max, whichever of the two is larger.
    const struct
    {
        const char* lock;
        int lowest;
        int highest;
    } spans[] = {{R"({"min": 2, "max": 6})", 2, 5}, {R"({"min": 10, "max": 5})", 6, 10}, {R"({"min": 3, "max": 3})", 3, 3},
                 {R"({"max": 4})", 0, 3},           {R"({"min": 4})", 1, 4}};
    // The count is min plus a truncated fraction of max minus min. From 10 toward 5 the offsets
    // run from 0 to -4, giving 10 down to 6. A missing bound counts as 0, so a lone max of 4 gives
    // 0 to 3 and a lone min of 4 gives 4 down to 1.
    for (const auto& span : spans)
    {
        SCOPED_TRACE(span.lock);
        Document document(span.lock);
        int lowest = 1 << 30;
        int highest = -(1 << 30);
        // There are at most five possible counts per span, so 400 draws are practically certain to
        // reach both ends.
        for (int draw = 0; draw < 400; ++draw)
        {
            DoorColorLockedBlocker lock;
            ASSERT_TRUE(lock.LoadFromJSONObject(document.Root()));
            lowest = std::min(lowest, lock.mRequiredCount);
            highest = std::max(highest, lock.mRequiredCount);
        }
        EXPECT_EQ(lowest, span.lowest);
        EXPECT_EQ(highest, span.highest);
    }
}

TEST(LevelDefinitionTest, AnEggPrizeAndALockCountAreDrawnInSinglePrecision)
{
    // Seed 1 draws 1804289383 and then 846930886. The prize takes the first through single
    // precision (1804289408) modulo 100, so 8: the first prize. The lock takes
    // trunc(100 x 846930886 / 2^31) = 39, where a modulo of the span would give 86.
    std::srand(1);
    // The order matters: the prize takes the first draw and the lock the second. Without the
    // rounding to single precision the prize would be drawn as 1804289383 modulo 100, so 83, which
    // lies past the first weight of 50 and would not give the first prize.
    Document prize(R"({"horizontal": 50, "verical": 50})");
    BoardMatrixExtraParameters extra;
    extra.LoadMysteryEggExtraParameters(prize.Root());
    EXPECT_EQ(extra.mMysteryEggPrise, PRISE_HORIZONTAL);
    Document span(R"({"min": 0, "max": 100})");
    DoorColorLockedBlocker lock;
    ASSERT_TRUE(lock.LoadFromJSONObject(span.Root()));
    EXPECT_EQ(lock.mRequiredCount, 39);
}

TEST(LevelDefinitionTest, DoorsJoinRoomsOnTheirSides)
{
    LevelDefinition level;
    LevelParts parts;
    parts.rooms = std::string("[") + Room(0, 2, true) + ", " + Room(1, 2, false) + ", " + Room(1, 3, false) + "]";
    // Door 0 lies halfway between room rows 0 and 1 in room column 2, door 1 halfway between room
    // columns 2 and 3 in room row 1. Door 2 sits exactly on room (1, 2) and so has no second room.
    parts.doors = "[" + Door(5, 20, 4) + ", " + Door(10, 25, 6) + ", " + Door(10, 20, 1) + "]";
    ASSERT_TRUE(Load(level, Level(parts)));

    const DoorParameters& between = level.GetRoomDoorParameters(0);
    int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
    between.FillWithConnectedRooms(row1, column1, row2, column2);
    EXPECT_EQ((std::vector<int>{row1, column1, row2, column2}), (std::vector<int>{0, 2, 1, 2}));
    // One door is described from both rooms: at the bottom, row 8, for the upper room and at the
    // top, row 0, for the lower one. Its position 4 is a column; for the sideways door the
    // position 6 is a row.
    EXPECT_EQ(between.GetLocalization(0, 2), GATE_BOTTOM);
    EXPECT_EQ(between.GetColumn(0, 2), 4);
    EXPECT_EQ(between.GetRow(0, 2), 8);
    EXPECT_EQ(between.GetLocalization(1, 2), GATE_TOP);
    EXPECT_EQ(between.GetRow(1, 2), 0);
    EXPECT_EQ(between.mColorLocked.mRequiredCount, 4);
    EXPECT_EQ(between.mColorLocked.mDiamondIndex, 2);
    EXPECT_EQ(between.GetNumberOfAccessibleObjectsGoingByDoor(GATE_BOTTOM), 3);
    EXPECT_EQ(between.GetNumberOfAccessibleObjectsGoingByDoor(GATE_TOP), 0);

    const DoorParameters& sideways = level.GetRoomDoorParameters(1);
    EXPECT_EQ(sideways.GetLocalization(1, 2), GATE_RIGHT);
    EXPECT_EQ(sideways.GetLocalization(1, 3), GATE_LEFT);
    EXPECT_EQ(sideways.GetRow(1, 3), 6);
    EXPECT_EQ(sideways.GetColumn(1, 3), 0);

    const DoorParameters& lone = level.GetRoomDoorParameters(2);
    lone.FillWithConnectedRooms(row1, column1, row2, column2);
    // Without a second room the door reports -1 for it and has no side, though it still appears in
    // the door list of room (1, 2) below.
    EXPECT_EQ(row2, -1);
    EXPECT_EQ(column2, -1);
    EXPECT_EQ(lone.GetLocalization(1, 2), GATE_NONE);

    // Door indices: room (0, 2) has door 0; room (1, 2) doors 0, 1 and 2; room (1, 3) door 1.
    EXPECT_EQ(level.GetConstRoomParameters(0).mDoorIndices, (std::vector<int>{0}));
    EXPECT_EQ(level.GetConstRoomParameters(1).mDoorIndices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(level.GetConstRoomParameters(2).mDoorIndices, (std::vector<int>{1}));
    // The argument is a place in the room's own list, not a door number of the level. This room
    // lists one door, so 1 is past its end.
    EXPECT_EQ(level.GetConstRoomParameters(0).GetDoorParametersIndex(-1), -1);
    EXPECT_EQ(level.GetConstRoomParameters(0).GetDoorParametersIndex(1), -1);

    DoorParameters found;
    // The room is given by its grid row and column, and the side picks among its doors. A side
    // without a door, or a room that is not in the level, gives false.
    EXPECT_TRUE(level.FillDoorParametersGivenADoorLocalizationOfARoom(1, 2, GATE_TOP, found));
    EXPECT_EQ(found.mPositionInRoom, 4);
    EXPECT_TRUE(level.FillDoorParametersGivenADoorLocalizationOfARoom(1, 2, GATE_RIGHT, found));
    EXPECT_EQ(found.mPositionInRoom, 6);
    EXPECT_FALSE(level.FillDoorParametersGivenADoorLocalizationOfARoom(1, 2, GATE_LEFT, found));
    EXPECT_FALSE(level.FillDoorParametersGivenADoorLocalizationOfARoom(5, 5, GATE_TOP, found));
}

TEST(LevelDefinitionTest, ExtraCellParametersAndMysteryEggPrizes)
{
    LevelDefinition level;
    LevelParts parts;
    parts.rooms = "[" +
                  Room(0, 0, true, "[]",
                       "[{\"col\": 2, \"row\": 3, \"params\": {\"nbToys\": 4, \"nbIndestructible\": 6, \"horizontal\": 100}},"
                       " {\"col\": 2, \"row\": 3, \"params\": {\"nbToys\": 9}}]") +
                  "]";
    ASSERT_TRUE(Load(level, Level(parts)));
    const RoomParameters& room = level.GetConstRoomParameters(0);
    EXPECT_EQ(room.GetNumberOfToysInCell(2, 3), 4) << "the first record of the cell counts";
    EXPECT_EQ(room.GetNumMudBombMovementsBeforeExplode(2, 3), 6);
    // The only weight is 100, so any draw from 0 to 99 falls under it and no seed is needed.
    EXPECT_EQ(room.GetMysteryEggPrise(2, 3), PRISE_HORIZONTAL);
    // Cells are addressed by column, then row, so (3, 2) is a different cell without a record.
    EXPECT_EQ(room.GetNumberOfToysInCell(3, 2), 0);
    EXPECT_EQ(room.GetMysteryEggPrise(0, 0), PRISE_NONE);

    // With every weight 0 a draw of 0 gives the first prize, any other draw none.
    int first = 0;
    int none = 0;
    // A draw of 0 comes up about once in a hundred, so some 20 of the 2000 loads give the first
    // prize. The limits below leave wide room for chance, and the sum rules out any other prize.
    for (int draw = 0; draw < 2000; ++draw)
    {
        Document document("{\"extraMoves\": 0}");
        BoardMatrixExtraParameters extra;
        extra.LoadMysteryEggExtraParameters(document.Root());
        first += extra.mMysteryEggPrise == PRISE_HORIZONTAL ? 1 : 0;
        none += extra.mMysteryEggPrise == PRISE_NONE ? 1 : 0;
    }
    EXPECT_EQ(first + none, 2000);
    EXPECT_GT(none, 1900);
    EXPECT_GT(first, 0);

    // Without a "params" node there is nothing to draw from: the prize stays and no draw is taken.
    BoardMatrixExtraParameters kept;
    kept.mMysteryEggPrise = PRISE_SCORE;
    // Seeding twice with 11 replays the same sequence. If the load took a draw, the last
    // std::rand() would return the second number instead of the first.
    std::srand(11);
    const int next = std::rand();
    std::srand(11);
    kept.LoadMysteryEggExtraParameters(nullptr);
    EXPECT_EQ(kept.mMysteryEggPrise, PRISE_SCORE);
    EXPECT_EQ(std::rand(), next);
}
} // namespace
