// The backend services' state files under a process that is killed at random moments of its
// writes: afterwards every file reads whole, the services started on it set nothing aside, and
// the values are those of one of the writes.

#include "ServiceStateWriter.h"
#include "testsupport/KillLoop.h"

#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{
constexpr int kKills = 1000;
constexpr int kParallel = 8;

const char* const kFiles[] = {BrantisBackend::Service::LifeService::kSentLivesStateFilename,
                              BrantisBackend::Manager::LocalNotificationManager::kLocalNotificationsFilename,
                              BrantisBackend::Provider::LevelData::LevelDataProviderPersistentState::kStateFilename};

void CheckWhole(const std::string& folder, int kill)
{
    Morvane::CSDPersistenceManager persistence(folder.c_str(), false);
    for (const char* name : kFiles)
    {
        CString text;
        ASSERT_TRUE(persistence.LoadText(name, text, 0)) << "kill " << kill << ": " << name;
        Json::CJsonParser parser;
        const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser);
        ASSERT_TRUE(root != nullptr && root->IsType(Json::CJsonNode::TYPE_OBJECT))
            << "kill " << kill << ": torn " << name;
    }
    {
        // A start of the game on the files: they read as what was written.
        ServiceStateCrash::CWriter game(folder);
        const CVector<BrantisBackend::Model::Notification> registered =
            game.mLives.notifications.GetRegisteredNotifications();
        ASSERT_LE(registered.GetSize(), 1) << "kill " << kill;
        if (registered.GetSize() == 1)
        {
            const std::string body = registered[0].body.mText;
            ASSERT_EQ(body.rfind("round ", 0), 0u) << "kill " << kill;
            ASSERT_EQ(body, ServiceStateCrash::Body(std::atoll(body.c_str() + 6))) << "kill " << kill;
        }
        ASSERT_TRUE(game.mService->AreUnlimitedLivesActive()) << "kill " << kill;
        const int version = game.mLevelData.GetDownloadedFileVersion();
        ASSERT_EQ(game.mLevelData.GetDownloadedFilename(), ServiceStateCrash::Archive(version)) << "kill " << kill;
    }
    for (const char* name : kFiles)
        ASSERT_FALSE(persistence.Exists((std::string(name) + ".damaged").c_str(), 0))
            << "kill " << kill << ": " << name << " was met damaged";
}

TEST(ServiceStateKillTest, FilesAreWholeAfterAThousandKillsAtRandomPointsOfTheirWrites)
{
    TestSupport::CTempFolder folder("service_state_kill");
    std::vector<std::string> paths;
    // Every file gets its first content before any process is killed.
    for (int i = 0; i < kParallel; ++i)
    {
        paths.push_back(folder.Path() + "w" + std::to_string(i) + "/");
        ASSERT_EQ(::mkdir(paths.back().c_str(), 0700), 0);
        ServiceStateCrash::CWriter writer(paths.back());
        for (int round = 0; round < 2; ++round)
            for (int step = 0; step < ServiceStateCrash::CWriter::kSteps; ++step)
                writer.Step(step, round);
    }
    for (const std::string& path : paths)
        CheckWhole(path, -1);
    const int kills = CrashTest::KillAtRandom(ZV_SERVICE_STATE_WRITER, paths, kKills, 20261229,
                                              [](const std::string& path, int batch) { CheckWhole(path, batch); });
    EXPECT_GE(kills, kKills);
}
} // namespace
