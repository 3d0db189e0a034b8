#include "CTexturePrefetcher.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
// Decoding is bound by memory and zlib; past a few threads the main thread's own loading is the
// limit.
constexpr int kMaxWorkers = 4;
#if defined(__GLIBC__)
// The C library's default threshold for allocations it maps on their own.
constexpr int kMapThreshold = 128 * 1024;
#endif
} // namespace

int CTexturePrefetcher::WorkerCount(unsigned int cores)
{
    // One core stays with the main thread, which loads and uploads meanwhile.
    return std::clamp(static_cast<int>(cores) - 1, 0, kMaxWorkers);
}

CTexturePrefetcher::CTexturePrefetcher(Decode decode)
    : mDecode(decode), mWorkerCount(WorkerCount(std::thread::hardware_concurrency())), mMaxAhead(mWorkerCount + 1)
{
}

CTexturePrefetcher::~CTexturePrefetcher()
{
    Drop();
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mWork.notify_all();
    for (std::thread& worker : mWorkers)
    {
        worker.join();
    }
}

bool CTexturePrefetcher::Contains(const CStringId& id) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.find(id.GetId()) != mJobs.end();
}

int CTexturePrefetcher::GetCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mJobs.size());
}

void CTexturePrefetcher::Add(const CStringId& id, const char* path, int resolution)
{
    if (mWorkerCount == 0 || path == nullptr || mDecode == nullptr)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mJobs.find(id.GetId()) != mJobs.end())
        {
            return;
        }
        auto job = std::make_unique<SJob>();
        job->path = path;
        job->resolution = resolution;
        mJobs.emplace(id.GetId(), std::move(job));
        mQueue.push_back(id.GetId());
    }
    if (mWorkers.empty())
    {
#if defined(__GLIBC__)
        // Image-sized buffers are mapped and unmapped as they come and go. Otherwise the C library
        // raises its mapping threshold at the first such free, and later images made on the
        // workers stay in the workers' own heaps once freed (over 10 MB at start-up).
        mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
        mWorkers.reserve(static_cast<size_t>(mWorkerCount));
        for (int i = 0; i < mWorkerCount; ++i)
        {
            mWorkers.emplace_back(&CTexturePrefetcher::Work, this);
        }
    }
    mWork.notify_one();
}

std::unique_ptr<CTexturePrefetcher::SJob> CTexturePrefetcher::Remove(std::unique_lock<std::mutex>& lock,
                                                                     const CStringId& id)
{
    auto found = mJobs.find(id.GetId());
    if (found == mJobs.end())
    {
        return nullptr;
    }
    SJob* job = found->second.get();
    if (!job->started)
    {
        mQueue.erase(std::remove(mQueue.begin(), mQueue.end(), id.GetId()), mQueue.end());
    }
    mDone.wait(lock, [job] { return !job->started || job->done; });
    if (job->started)
    {
        --mAhead;
        mWork.notify_one();
    }
    std::unique_ptr<SJob> owned = std::move(found->second);
    mJobs.erase(found);
    return owned;
}

std::unique_ptr<CImageLoader> CTexturePrefetcher::Take(const CStringId& id, const char* path, int resolution)
{
    std::unique_ptr<SJob> job;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        job = Remove(lock, id);
    }
    if (job == nullptr || !job->done || path == nullptr || job->path != path || job->resolution != resolution)
    {
        return nullptr;
    }
    return std::move(job->image);
}

void CTexturePrefetcher::Drop()
{
    std::vector<std::unique_ptr<SJob>> dropped;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mQueue.clear();
        mDone.wait(lock, [this] {
            return std::all_of(mJobs.begin(), mJobs.end(),
                               [](const auto& entry) { return !entry.second->started || entry.second->done; });
        });
        for (auto& entry : mJobs)
        {
            dropped.push_back(std::move(entry.second));
        }
        mJobs.clear();
        mAhead = 0;
    }
    // The images are freed outside the lock.
    dropped.clear();
}

void CTexturePrefetcher::Work()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;)
    {
        mWork.wait(lock, [this] { return mStopping || (!mQueue.empty() && mAhead < mMaxAhead); });
        if (mStopping)
        {
            return;
        }
        SJob* job = mJobs.at(mQueue.front()).get();
        mQueue.pop_front();
        job->started = true;
        ++mAhead;
        const std::string path = job->path;
        const int resolution = job->resolution;
        lock.unlock();
        std::unique_ptr<CImageLoader> image = mDecode(path.c_str(), resolution);
        lock.lock();
        job->image = std::move(image);
        job->done = true;
        mDone.notify_all();
    }
}
