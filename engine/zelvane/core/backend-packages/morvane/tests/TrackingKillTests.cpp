// The tracking log under a writer that is killed at random moments of its appends: afterwards the
// log opens, and every record whose append had returned reaches the fake backend.

#include "BackendTestUtil.h"
#include "testsupport/FakeBackendServices.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
constexpr int kParallel = 6; // writers killed side by side, each on its own log
// Under the thread checker every writer takes long to start, and the kills check no threads: fewer.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZV_KILLS_UNDER_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(ZV_KILLS_UNDER_TSAN)
constexpr int kKills = 60;
#else
constexpr int kKills = 300; // in all
#endif
constexpr int kTimed = 16;   // records of the run that sets the range of the kill moments
constexpr int kPerRun = 400; // records a writer appends at most, so that the logs stay small

struct SWriter
{
    pid_t pid = -1;
    int output = -1; // the read end of the writer's standard output
};

SWriter StartWriter(const std::string& log, int run, int count)
{
    SWriter writer;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return writer;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string runText = std::to_string(run);
    const std::string countText = std::to_string(count);
    char* argv[] = {const_cast<char*>(ZV_TRACKING_WRITER), const_cast<char*>(log.c_str()),
                    const_cast<char*>(runText.c_str()), const_cast<char*>(countText.c_str()), nullptr};
    if (posix_spawn(&writer.pid, ZV_TRACKING_WRITER, &actions, nullptr, argv, environ) != 0)
        writer.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    writer.output = pipeEnds[0];
    return writer;
}

// Waits for the writer's first line, "r": its log is open and its appends start.
bool WaitReady(int fd)
{
    char c = 0;
    while (read(fd, &c, 1) == 1)
        if (c == '\n')
            return true;
    return false;
}

// The record numbers the writer reported as stored after its first line: whole lines only.
std::vector<int> ReadConfirmed(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof(buffer))) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(fd);
    std::vector<int> numbers;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        numbers.push_back(std::stoi(text.substr(start, end - start)));
        start = end + 1;
    }
    return numbers;
}

class TrackingKillTest : public BackendTest::CBackendTest
{
protected:
    TestSupport::CFakeBackend mBackend{mServer};
};

TEST_F(TrackingKillTest, EveryRecordWhoseAppendReturnedSurvivesKillsAtRandomMomentsAndIsDelivered)
{
    TestSupport::AddTrackingServices(mBackend);
    std::vector<std::string> logs;
    for (int i = 0; i < kParallel; ++i)
        logs.push_back(mFolder.Path() + "log" + std::to_string(i));

    // The appends of one whole run on an existing log set the range of the kill moments.
    long long runMicros = 0;
    for (int pass = 0; pass < 2; ++pass)
    {
        SWriter timed = StartWriter(mFolder.Path() + "timing", pass, kTimed);
        ASSERT_GT(timed.pid, 0);
        ASSERT_TRUE(WaitReady(timed.output));
        const auto timedStart = std::chrono::steady_clock::now();
        ReadConfirmed(timed.output);
        runMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                          timedStart)
                        .count();
        int status = 0;
        ASSERT_EQ(waitpid(timed.pid, &status, 0), timed.pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::mt19937 random(20261228);
    std::uniform_int_distribution<long long> moment(0, runMicros);
    std::vector<std::set<std::string>> confirmed(kParallel);
    int kills = 0;
    int status = 0;
    // Writers that end before their kill moment are not counted: batches go on until enough kills
    // (on a loaded machine a writer often ends first, so the bound is generous).
    for (int batch = 0; kills < kKills && batch < 16 * kKills / kParallel; ++batch)
    {
        std::vector<SWriter> writers;
        for (size_t i = 0; i < logs.size(); ++i)
        {
            writers.push_back(StartWriter(logs[i], batch * kParallel + static_cast<int>(i), kPerRun));
            ASSERT_GT(writers.back().pid, 0) << "could not start the writer";
        }
        // Each writer is killed at its own moment after its appends started.
        std::vector<std::pair<std::chrono::steady_clock::time_point, size_t>> order;
        for (size_t i = 0; i < writers.size(); ++i)
        {
            ASSERT_TRUE(WaitReady(writers[i].output));
            order.emplace_back(std::chrono::steady_clock::now() + std::chrono::microseconds(moment(random)),
                               i);
        }
        std::sort(order.begin(), order.end());
        for (const auto& [at, i] : order)
        {
            std::this_thread::sleep_until(at);
            ::kill(writers[i].pid, SIGKILL); // may have ended already
        }
        for (size_t i = 0; i < writers.size(); ++i)
        {
            const std::vector<int> numbers = ReadConfirmed(writers[i].output);
            ASSERT_EQ(waitpid(writers[i].pid, &status, 0), writers[i].pid);
            kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;
            const int run = batch * kParallel + static_cast<int>(i);
            for (int n : numbers)
            {
                char tag[32];
                snprintf(tag, sizeof(tag), "w%d-%d-", run, n);
                confirmed[i].insert(tag);
            }
        }
    }
    EXPECT_GE(kills, kKills);

    // Each log opens and sends everything; every confirmed record is among what arrived.
    for (size_t i = 0; i < logs.size(); ++i)
    {
        SCOPED_TRACE(logs[i]);
        std::unique_ptr<Morvane::CTrackingLog> log(
            Morvane::CTrackingLogFactory::Open(logs[i].c_str(), Morvane::ITrackingLog::EMode_OpenOrCreate));
        ASSERT_TRUE(log->IsOpen());
        EXPECT_GT(log->GetBundleCount(), 0);
        const size_t before = mBackend.Delivered().size();
        {
            Morvane::CTracker tracker(*mSender, mRpc, *log, mClock);
            // A bundle whose answer came too late on a busy machine is postponed; the clock is moved
            // past the longest wait so that it goes again, as it would later in the game.
            for (int round = 0; round < 10; ++round)
            {
                for (int sending = 0; sending < 1000 && tracker.PublishTracking() > 0; ++sending)
                    ASSERT_TRUE(PumpUntil([&] { return tracker.GetBundleInFlight() < 0; }));
                bool allFree = true;
                for (int b = 0; b < log->GetBundleCount(); ++b)
                    allFree = allFree && log->GetBundleMeta(b).mState == Morvane::CTrackingLog::EState_Free;
                if (allFree)
                    break;
                mClock.mMs += 3601 * 1000LL;
                mClock.mSecs += 3601;
            }
        }
        for (int b = 0; b < log->GetBundleCount(); ++b)
            EXPECT_EQ(log->GetBundleMeta(b).mState, Morvane::CTrackingLog::EState_Free) << "bundle " << b;
        log->Close();
        std::set<std::string> arrived;
        const std::vector<TestSupport::SRpcCall> delivered = mBackend.Delivered();
        for (size_t c = before; c < delivered.size(); ++c)
        {
            const std::string tag = delivered[c].Params().at(0);
            // "\"w<run>-<n>-xxx\"": the tag up to the dash after the record number.
            const size_t second = tag.find('-', tag.find('-') + 1);
            arrived.insert(tag.substr(1, second));
        }
        size_t missing = 0;
        for (const std::string& tag : confirmed[i])
            missing += arrived.count(tag) == 0 ? 1 : 0;
        EXPECT_EQ(missing, 0u) << "of " << confirmed[i].size() << " confirmed records";
        EXPECT_GE(arrived.size(), confirmed[i].size());
        EXPECT_GT(confirmed[i].size(), static_cast<size_t>(kKills / kParallel))
            << "the writers stored records";
    }
}
} // namespace
