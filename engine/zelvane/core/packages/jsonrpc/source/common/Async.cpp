/*
 * Runs an IJob's Process on a POSIX thread. CreateThread returns a started thread that the caller
 * owns, or null if it could not start; the job must outlive the thread, which the destructor
 * detaches unless Join ran.
 */
#include "core/Async.h"

namespace Async
{
CThreadPosix::CThreadPosix(IJob& job)
{
    mStarted = pthread_create(&mThread, nullptr, &CThreadPosix::Run, &job) == 0;
}

CThreadPosix::~CThreadPosix()
{
    if (mStarted && !mJoined)
    {
        pthread_detach(mThread);
    }
}

void CThreadPosix::Join()
{
    if (mStarted && !mJoined)
    {
        pthread_join(mThread, nullptr);
        mJoined = true;
    }
}

void* CThreadPosix::Run(void* job)
{
    static_cast<IJob*>(job)->Process();
    return nullptr;
}

IThread* CThreadFactory::CreateThread(IJob& job)
{
    CThreadPosix* thread = new CThreadPosix(job);
    if (!thread->IsStarted())
    {
        delete thread;
        return nullptr;
    }
    return thread;
}
} // namespace Async
