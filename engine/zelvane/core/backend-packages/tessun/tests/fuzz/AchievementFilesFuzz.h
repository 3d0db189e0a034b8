#pragma once

// One of the achievement manager's three files over arbitrary bytes, the other two absent: the
// manager reads them at Initialize, counts three game events, starts every timed achievement and
// sends its increases, and the backend fails every call, which merges the increases back. Afterwards
// every unconfirmed count belongs to a defined task and stays within its target, and the file the
// manager wrote reads back as it was written.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/IFileSystem.h"
#include "tessun/achievement/AchievementManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace AchievementFilesFuzz
{
class CHost : public IFileSystem, public Tessun::IAchievementSettings
{
public:
    explicit CHost(std::string home) : mHome(std::move(home)) {}
    const char* GetHomeDirectory() override { return mHome.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mHome.c_str(); }
    const char* GetCacheDirectory() override { return mHome.c_str(); }
    bool CanSynchronize() override { return true; }
    std::string mHome;
};

inline void Place(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
        std::abort();
    std::remove((path + ".damaged").c_str());
}

inline int Run(const uint8_t* data, size_t size, const char* name)
{
    if (size > 1u << 16)
        return 0;
    const std::string home = TestSupport::CFuzzFolder::Get().Path();
    OfflineHost::SHost host(home);
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.identity.mUser = 1001;
    const char* const names[] = {Tessun::CAchievementManager::mFilenameAchievements,
                                 Tessun::CAchievementManager::mFilenameSync,
                                 Tessun::CAchievementManager::mFilenameCache};
    for (const char* file : names)
    {
        const std::string path = home + file + ".1001";
        if (std::string(file) == name)
            Place(path, data, size);
        else
            std::remove(path.c_str());
    }
    CHost files(home);
    Tessun::CAchievementPersistence persistence(&files, host.identity);
    Tessun::CAchievementManager manager(host.rpc, host.init, host.identity, host.identity, files, persistence, nullptr);
    manager.Initialize();
    for (int trigger = 1; trigger <= 3; ++trigger)
        Tessun::CGameTriggerEvents::GameTriggerReported.Emit(trigger);
    for (const Tessun::CAchievement& achievement : manager.GetAchievements())
        manager.StartAchievement(achievement.GetId());
    const int saved = manager.GetUnconfirmedIncreases().GetSize();
    manager.SaveAndSync();
    sender.AnswerAll(nullptr, 0);

    // The failed batch is merged back: only defined tasks, each within its target.
    if (!manager.GetIncreasesInFlight().IsEmpty())
        __builtin_trap();
    for (const Tessun::CAchievementData& record : manager.GetUnconfirmedIncreases())
    {
        const Tessun::CAchievement* achievement = manager.GetAchievement(record.GetId());
        if (achievement == nullptr)
            __builtin_trap();
        for (const Tessun::STaskData& task : record.GetAllTaskData())
        {
            const Tessun::SAchievementTask* definition = achievement->GetTask(task.trigger);
            if (definition == nullptr || task.count > definition->amount)
                __builtin_trap();
        }
    }
    // What the manager wrote, and what it holds written again, read back whole.
    CVector<Tessun::CAchievementData> unconfirmed;
    persistence.LoadAchievementDatas(Tessun::CAchievementManager::mFilenameSync, unconfirmed);
    if (unconfirmed.GetSize() != saved)
        __builtin_trap();
    persistence.SaveAchievements(Tessun::CAchievementManager::mFilenameAchievements, manager.GetAchievements());
    CVector<Tessun::CAchievement> definitions;
    persistence.LoadAchievements(Tessun::CAchievementManager::mFilenameAchievements, definitions);
    persistence.SaveUserAchievementDatas(Tessun::CAchievementManager::mFilenameCache,
                                         manager.GetUserAchievementDatas());
    Tessun::UserAchievementDatas users;
    persistence.LoadUserAchievementDatas(Tessun::CAchievementManager::mFilenameCache, users);
    if (definitions.GetSize() != manager.GetAchievements().GetSize() ||
        users.GetSize() != manager.GetUserAchievementDatas().GetSize())
        __builtin_trap();
    return 0;
}
} // namespace AchievementFilesFuzz
