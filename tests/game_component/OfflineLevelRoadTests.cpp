#include "GameFlowHarness.h"

#include "core/CLogCapture.h"
#include "core/IFileLocator.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "standins/OfflineServices.h"
#include "testsupport/CTempFolder.h"

namespace
{
using namespace Game::Messages;

// Finds names under the source tree's resources.
class ResourceLocator : public IFileLocator
{
public:
    bool Locate(const char* name, char* out, unsigned long outSize) override
    {
        const std::string path = std::string(ZV_SOURCE_ROOT "/res/") + (name != nullptr ? name : "");
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr)
        {
            return false;
        }
        std::fclose(file);
        if (path.size() >= outSize)
        {
            return false;
        }
        path.copy(out, path.size());
        out[path.size()] = 0;
        return true;
    }
};

// The level road over the offline services, as the running game has them until the backend comes.
class OfflineLevelRoadTest : public GameFlowTest::Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        Model().SetLevelDataService(&services.LevelData());
        recorder->Watch<SetupGameRules>("SetupGameRules");
        recorder->Watch<PopulateGrid>("PopulateGrid");
        recorder->Watch<GameRound::StartGameRound>("StartGameRound");
        recorder->Watch<GameRound::EndGameRound>("EndGameRound");
        recorder->Watch<SceneDirector::OpenPopup>("OpenPopup");
    }
    void Start(int level)
    {
        const int stars[3] = {1, 2, 3};
        Send(LevelManager::StartLevel(level, stars, true, CVector<BoostersToUse>()));
    }

    TestSupport::CTempFolder folder{"offline_road"};
    ResourceLocator locator;
    Standins::OfflineServices services{&locator, folder.Path()};
};

TEST_F(OfflineLevelRoadTest, APackagedLevelIsPlayedAndAMissingOneIsNot)
{
    ASSERT_TRUE(Model().LoadLevelData(1));
    Start(1);
    const std::vector<std::string> started = {"SetupGameRules", "OpenPopup", "PopulateGrid", "StartGameRound"};
    EXPECT_EQ(recorder->Order(), started);

    // The next level's file is missing: the load fails, names the file, and the start is ignored.
    recorder->Clear();
    const int missing = GameUtils::GetNumLevels() + 1;
    CLogCapture log;
    EXPECT_FALSE(Model().LoadLevelData(missing));
    char name[64];
    std::snprintf(name, sizeof(name), Standins::OfflineLevelDataService::kLevelFormat, missing);
    EXPECT_TRUE(log.Contains(name));
    Start(missing);
    Start(1); // the level before is not kept either
    EXPECT_TRUE(recorder->Order().empty());

    // Winning goes through the unlimited lives; the offline store has no booster to use up.
    ASSERT_TRUE(Model().LoadLevelData(1));
    Start(1);
    recorder->Clear();
    CheckTargetEndOfGame won;
    won.result = END_CHECK_WON;
    won.score = 2500;
    Send(won);
    ASSERT_EQ(recorder->Count<GameRound::EndGameRound>(), 1);
    EXPECT_FALSE(recorder->All<GameRound::EndGameRound>()[0].failed);
}
} // namespace
