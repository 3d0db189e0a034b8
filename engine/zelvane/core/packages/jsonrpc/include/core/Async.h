#pragma once

#include <pthread.h>

namespace Async
{
// Work run by a thread.
class IJob
{
public:
    virtual ~IJob() = default;
    virtual void Process() = 0;
};

class IThread
{
public:
    virtual ~IThread() = default;
    // Waits until the thread's job has returned.
    virtual void Join() = 0;
};

// One POSIX thread running one job. A thread that was never joined is detached when the object
// goes, so its resources are released when it ends.
class CThreadPosix : public IThread
{
public:
    explicit CThreadPosix(IJob& job);
    ~CThreadPosix() override;
    CThreadPosix(const CThreadPosix&) = delete;
    CThreadPosix& operator=(const CThreadPosix&) = delete;

    void Join() override;
    // False when the system refused to start the thread.
    bool IsStarted() const { return mStarted; }

private:
    static void* Run(void* job);

    pthread_t mThread{};
    bool mStarted = false;
    bool mJoined = false;
};

class CThreadFactory
{
public:
    // A new thread (the caller owns it) that starts at once, with default attributes, and runs
    // job.Process() once; null when the system refused to start one.
    static IThread* CreateThread(IJob& job);
};
} // namespace Async
