#pragma once

// The kill loop of the crash-consistency tests: writer processes (a program taking <folder>
// <start> [once], see CrashWriterMain.h) started side by side, each on a folder of its own, and
// killed at random moments of a pass over their files, a thousand times in all; after every batch
// the check looks at each folder.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace CrashTest
{
// Starts the writer on folder from write number start; -1 when it could not be started.
inline pid_t StartWriter(const char* writer, const std::string& folder, int start, bool once)
{
    const std::string startText = std::to_string(start);
    char* argv[] = {const_cast<char*>(writer), const_cast<char*>(folder.c_str()), const_cast<char*>(startText.c_str()),
                    const_cast<char*>(once ? "once" : nullptr), nullptr};
    pid_t child = -1;
    return posix_spawn(&child, writer, nullptr, nullptr, argv, environ) == 0 ? child : -1;
}

// Kills writers on the folders (which hold their first content already) at least kills times;
// check(folder, batch) after every batch. The number of kills.
inline int KillAtRandom(const char* writer, const std::vector<std::string>& folders, int kills, unsigned seed,
                        const std::function<void(const std::string&, int)>& check)
{
    // A writer's start-up and one pass over its files set the range of the kill moments.
    const auto once = std::chrono::steady_clock::now();
    const pid_t timed = StartWriter(writer, folders[0], 0, true);
    EXPECT_GT(timed, 0) << "could not start " << writer;
    int status = 0;
    if (timed <= 0 || waitpid(timed, &status, 0) != timed || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        ADD_FAILURE() << "one pass of " << writer << " failed";
        return 0;
    }
    const long long passMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - once).count();

    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, passMicros);
    const int parallel = static_cast<int>(folders.size());
    int killed = 0;
    for (int batch = 0; batch * parallel < kills; ++batch)
    {
        std::vector<std::pair<long long, pid_t>> children;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < parallel; ++i)
        {
            const pid_t child = StartWriter(writer, folders[static_cast<size_t>(i)], batch * parallel + i, false);
            if (child <= 0)
            {
                ADD_FAILURE() << "could not start " << writer;
                return killed;
            }
            children.emplace_back(moment(random), child);
        }
        std::sort(children.begin(), children.end());
        for (const auto& [at, child] : children)
        {
            std::this_thread::sleep_until(start + std::chrono::microseconds(at));
            EXPECT_EQ(::kill(child, SIGKILL), 0);
        }
        for (const auto& [at, child] : children)
        {
            EXPECT_EQ(waitpid(child, &status, 0), child);
            killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;
        }
        for (const std::string& folder : folders)
            check(folder, batch);
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure())
            return killed;
    }
    return killed;
}
} // namespace CrashTest
