// The game services' state files under a process that is killed at random moments of its writes:
// afterwards every file reads whole, the managers started on it set nothing aside, and the values
// are those of one of the writes.

#include "GameStateWriter.h"
#include "testsupport/KillLoop.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "morvane/StateFiles.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{
using GameStateCrash::kUser;

constexpr int kKills = 1000;
constexpr int kParallel = 8;

const char* const kFiles[] = {"level-progression.dat", "pending-syncronizations.dat", "lifedto.dat", "boosters.dat",
                              "collaboration-containers.dat", "collaboration-pending-syncronizations.dat",
                              "deferral-locks.dat"};

void CheckWhole(const std::string& folder, int kill)
{
    Morvane::CSDPersistenceManager persistence(folder.c_str(), false);
    for (const char* name : kFiles)
    {
        CString text;
        ASSERT_TRUE(persistence.LoadText(name, text, kUser)) << "kill " << kill << ": " << name;
        Json::CJsonParser parser;
        ASSERT_NE(Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser), nullptr)
            << "kill " << kill << ": torn " << name;
    }
    {
        // A start of the game on the files: they read as what was written.
        GameStateCrash::CWriter game(folder);
        const Tessun::CStarLevel* level = game.mStarLevels->GetLevel(1);
        ASSERT_TRUE(level != nullptr && level->score >= 1000) << "kill " << kill;
        const int lives = game.mLives->GetLives();
        ASSERT_TRUE(lives >= GameStateCrash::kMaxLives - 1 && lives <= GameStateCrash::kMaxLives)
            << "kill " << kill << ": " << lives << " lives";
        const Tessun::AppBoosterDto* booster = game.mBoosters->GetBooster(static_cast<Morvane::ItemType>(9154));
        ASSERT_TRUE(booster != nullptr && booster->GetAmount() >= 1) << "kill " << kill;
        const Tessun::CCollaborationContainer* container = game.mCollaborations->GetCollaborationContainer(12);
        ASSERT_TRUE(container != nullptr && container->slots.GetSize() == 3) << "kill " << kill;
        const Tessun::CDeferral* deferral = game.mDeferrals->GetDeferral(1);
        ASSERT_TRUE(deferral != nullptr && deferral->startTime >= 1600000000) << "kill " << kill;
    }
    for (const char* name : kFiles)
        ASSERT_FALSE(persistence.Exists((std::string(name) + ".damaged").c_str(), kUser))
            << "kill " << kill << ": " << name << " was met damaged";
}

TEST(GameStateKillTest, FilesAreWholeAfterAThousandKillsAtRandomPointsOfTheirWrites)
{
    TestSupport::CTempFolder folder("game_state_kill");
    std::vector<std::string> paths;
    // Every file gets its first content before any process is killed.
    for (int i = 0; i < kParallel; ++i)
    {
        paths.push_back(folder.Path() + "w" + std::to_string(i) + "/");
        ASSERT_EQ(::mkdir(paths.back().c_str(), 0700), 0);
        GameStateCrash::CWriter writer(paths.back());
        for (int round = 0; round < 2; ++round)
            for (int step = 0; step < GameStateCrash::CWriter::kSteps; ++step)
                writer.Step(step, round);
    }
    for (const std::string& path : paths)
        CheckWhole(path, -1);
    const int kills = CrashTest::KillAtRandom(ZV_GAME_STATE_WRITER, paths, kKills, 20261228,
                                              [](const std::string& path, int batch) { CheckWhole(path, batch); });
    EXPECT_GE(kills, kKills);
}
} // namespace
