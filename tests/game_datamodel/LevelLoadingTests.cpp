/*
 * Loads levels through DataModelManager from each of its sources and uses the level id to tell
 * which one answered. The sources are an in-memory level-data service, an A/B-test folder on disk
 * and, in debug builds, a testing file that replaces both. Each test gets its own folder, locator,
 * service and manager, while the debug parameters are global and are destroyed after it. The tests
 * also fix what a failed level load leaves behind, which is no level and the id -1, and how level
 * headers are placed and looked up.
 */
#include "Orvask/Backend/ILevelDataServiceProxy.h"
#include "core/CLogCapture.h"
#include "core/CMultiPathFileLocator.h"
#include "datamodel/DataModelManager.h"
#include "debug/DebugParameters.h"
#include "gametest/Levels.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using namespace Game::DataModel;

// Everything but the id is the same in each text, so the id read back after a load shows where the
// text came from.
std::string MinimalLevel(int id)
{
    GameTest::LevelText level;
    level.id = std::to_string(id);
    level.orbType = "\"dynamite\"";
    level.gameMode = "{\"type\": \"rescue\", \"objectRequirements\": 3}";
    level.defaultRoom = GameTest::RoomText{.begin = true}.Text();
    return level.Text();
}

// The level-data service of the backend facade, holding texts by level.
class LevelTexts : public Orvask::Backend::ILevelDataServiceProxy
{
public:
    // An unknown level leaves the text as it was; the manager then fails the load and logs "no
    // level text".
    void GetLevelData(int level, CString& text) override
    {
        const auto found = levels.find(level);
        if (found != levels.end())
        {
            text = found->second.c_str();
        }
    }
    void GetLevelHeaders(CString&) override {}

    std::map<int, std::string> levels;
};

class LevelLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        locator.AddPath((folder.Path() + "/").c_str());
        manager.SetLevelDataService(&service);
    }
    // Left alive, a testing file set by one test would also be served in the next.
    void TearDown() override { Game::DebugParameters::Destroy(); }

    // Debug parameters from a file with one member.
    void SetTestingFile(const std::string& name)
    {
        // The name goes into the JSON unescaped, so the caller has to escape it: one backslash in
        // the name takes two in the JSON and four in a C++ literal.
        ASSERT_FALSE(folder.Write("debug-parameters.json", "{\"load_level_data_from_file\": \"" + name + "\"}").empty());
        Game::DebugParameters::Create(&locator);
    }

    TestSupport::CTempFolder folder{"levelloading"};
    // The manager is given the addresses of the locator and the service, so both are declared
    // before it and destroyed after it.
    CMultiPathFileLocator locator;
    LevelTexts service;
    DataModelManager manager{&locator};
};

TEST_F(LevelLoadingTest, ServiceAndABTestSources)
{
    service.levels[12] = MinimalLevel(12);
    service.levels[13] = MinimalLevel(13);
    // The id 1012 differs from the service's 12, so the two sources of level 12 can be told apart.
    // The file name pads the level to three digits.
    ASSERT_FALSE(folder.Write("res_output/level-data/abts/level_qxm_1744/012.json", MinimalLevel(1012)).empty());

    EXPECT_TRUE(manager.LoadLevelData(12));
    EXPECT_EQ(manager.GetLevelDefinition().mId, 12) << "outside the test group the service serves";
    EXPECT_TRUE(manager.IsLevelLoaded());
    EXPECT_EQ(manager.GetGameMode().mType, GAMEMODE_RESCUE);

    manager.SetLevelsABTestGroupQuery([] { return true; });
    EXPECT_TRUE(manager.LoadLevelData(12));
    EXPECT_EQ(manager.GetLevelDefinition().mId, 1012);
    EXPECT_TRUE(manager.LoadLevelData(13));
    EXPECT_EQ(manager.GetLevelDefinition().mId, 13) << "without an A/B file the service serves";

    // An A/B file that is there but empty is that level's failure; the service does not stand in.
    service.levels[15] = MinimalLevel(15);
    ASSERT_FALSE(folder.Write("res_output/level-data/abts/level_qxm_1744/015.json", "").empty());
    {
        CLogCapture log;
        EXPECT_FALSE(manager.LoadLevelData(15));
        EXPECT_EQ(manager.GetLevelDefinition().mId, -1);
        EXPECT_TRUE(log.Contains("015.json: no JSON document"));
    }

    CLogCapture log;
    EXPECT_FALSE(manager.LoadLevelData(14));
    EXPECT_FALSE(manager.IsLevelLoaded());
    EXPECT_EQ(manager.GetLevelDefinition().mId, -1) << "a failed load leaves no level in place";
    EXPECT_TRUE(log.Contains("level 14 of the level data: no level text"));
}

TEST_F(LevelLoadingTest, DamagedTextsFailAndLeaveNoLevel)
{
    // A good load comes first, so that the first failing text has a level to remove.
    ASSERT_TRUE(manager.LoadFromJSONString(MinimalLevel(5).c_str()));
    const std::string whole = MinimalLevel(6);
    const struct
    {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"an empty object", "{}", "level: missing"},
        {"a lone brace", "{", "damaged or cut short"},
        {"a brace closed by a bracket", "{\"level\": {]}", "damaged or cut short"},
        {"a cut file", whole.substr(0, whole.size() / 2), "damaged or cut short"},
        {"an empty text", "", "no JSON document"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLogCapture log;
        EXPECT_FALSE(manager.LoadFromJSONString(c.text.c_str()));
        EXPECT_FALSE(manager.IsLevelLoaded());
        EXPECT_EQ(manager.GetLevelDefinition().mId, -1);
        EXPECT_EQ(manager.GetLevelDefinition().GetRoomCount(), 0);
        EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_FALSE(manager.LoadFromJSONString(nullptr));
}

#ifndef NDEBUG
TEST_F(LevelLoadingTest, TestingFileStandsInForEveryLevel)
{
    ASSERT_FALSE(folder.Write("res_output/testinglevels/try.json", MinimalLevel(77)).empty());
    service.levels[3] = MinimalLevel(3);
    SetTestingFile("try.json");
    // Level 3 exists in the service, levels 1 and 200 in no source; all three must give the
    // testing file's id 77.
    for (int level : {1, 3, 200})
    {
        EXPECT_TRUE(manager.LoadLevelData(level));
        EXPECT_EQ(manager.GetLevelDefinition().mId, 77);
    }

    SetTestingFile("missing.json");
    CLogCapture log;
    EXPECT_FALSE(manager.LoadLevelData(3)) << "no other source is tried";
    EXPECT_TRUE(log.Contains("res_output/testinglevels/missing.json: missing or empty"));
}

TEST_F(LevelLoadingTest, TestingFileNeverLeavesItsFolder)
{
    // Seen from res_output/testinglevels, "../../secret.json" leads to this real file. Following
    // the name would load id 66, so the failure below comes from the name itself and not from a
    // missing file.
    ASSERT_FALSE(folder.Write("secret.json", MinimalLevel(66)).empty());
    service.levels[3] = MinimalLevel(3);
    for (const char* name : {"../../secret.json", "sub/try.json", "/etc/passwd", "..", "a\\\\b.json"})
    {
        SCOPED_TRACE(name);
        SetTestingFile(name);
        CLogCapture log;
        EXPECT_FALSE(manager.LoadLevelData(3));
        EXPECT_TRUE(log.Contains("is refused"));
    }
    EXPECT_TRUE(DataModelManager::IsSafeTestingFileName("level.json"));
    EXPECT_FALSE(DataModelManager::IsSafeTestingFileName(""));
}
#endif

TEST_F(LevelLoadingTest, HeadersArePlacedByTheirIds)
{
    EXPECT_EQ(manager.GetLevelHeader(0).mId, -1) << "before any load a fresh header";
    EXPECT_TRUE(manager.LoadAllLevelHeaders(
        R"({"levelHeaders": [{"id": 2, "levelHeader": {"gameData": {"type": "collect", "objectRequirements": 4}}},
                             {"id": 1, "levelHeader": {"gameData": {"type": "reachTargetScore", "objectRequirements": 0}}}]})"));
    ASSERT_EQ(manager.GetLevelHeaderCount(), 2);
    // A header is stored at its id minus 1, not in list order: the text gives id 2 first, and it
    // ends up at index 1.
    EXPECT_EQ(manager.GetLevelHeader(0).mId, 1);
    EXPECT_EQ(manager.GetLevelHeader(0).mGameMode.mType, GAMEMODE_SCORE);
    EXPECT_EQ(manager.GetLevelHeader(1).mId, 2);
    EXPECT_EQ(manager.GetLevelHeader(1).mGameMode.mType, GAMEMODE_COLLECT);
    EXPECT_EQ(manager.GetLevelHeader(1).mGameMode.mObjectRequirement, 4);
    // An index outside the list gives the first header; 2 is the first index past the end here.
    for (int outside : {-3, 2, 1000})
    {
        EXPECT_EQ(manager.GetLevelHeader(outside).mId, 1) << outside;
    }

    // Ids have to fit the list, so an id of 5 among two entries fails the load.
    const struct
    {
        const char* what;
        const char* text;
    } failing[] = {
        {"an id beyond the list",
         R"({"levelHeaders": [{"id": 5, "levelHeader": {"gameData": {"type": "collect", "objectRequirements": 1}}}, {"id": 1, "levelHeader": {"gameData": {"type": "totem", "objectRequirements": 1}}}]})"},
        {"no id", R"({"levelHeaders": [{"levelHeader": {"gameData": {"type": "collect", "objectRequirements": 1}}}]})"},
        {"an unknown mode", R"({"levelHeaders": [{"id": 1, "levelHeader": {"gameData": {"type": "race", "objectRequirements": 1}}}]})"},
        {"no list", "{}"},
        {"a damaged text", "{\"levelHeaders\": ["},
    };
    for (const auto& f : failing)
    {
        SCOPED_TRACE(f.what);
        EXPECT_FALSE(manager.LoadAllLevelHeaders(f.text));
        // Even a failed load leaves at least one header, which GetLevelHeader needs for its answer
        // to an index out of range.
        EXPECT_GE(manager.GetLevelHeaderCount(), 1);
    }
    EXPECT_FALSE(manager.LoadAllLevelHeaders(nullptr));
    EXPECT_GE(manager.GetLevelHeaderCount(), 1);
}
} // namespace
