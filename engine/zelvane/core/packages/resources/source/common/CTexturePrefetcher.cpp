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
    if (mDecode == nullptr || mWorkerCount == 0)
    {
        return;
    }
#if defined(__GLIBC__)
    // Image-sized buffers are mapped and unmapped as they come and go. Otherwise the C library
    // raises its mapping threshold at the first such free, and later images made on the workers
    // stay in the workers' own heaps once freed (over 10 MB at start-up).
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
    // The workers start now, so that they wait ready when the first step's images are added (a
    // job no worker started yet when its image is asked for is decoded by the caller).
    mWorkers.reserve(static_cast<size_t>(mWorkerCount));
    for (int i = 0; i < mWorkerCount; ++i)
    {
        mWorkers.emplace_back(&CTexturePrefetcher::Work, this);
    }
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
    mDiscarded.clear();
}

unsigned int CTexturePrefetcher::NewBatch()
{
    std::lock_guard<std::mutex> lock(mMutex);
    ++mLastBatch;
    if (mLastBatch == 0)
    {
        mLastBatch = 1;
    }
    return mLastBatch;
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

void CTexturePrefetcher::Add(unsigned int batch, const CStringId& id, const char* path, int resolution,
                             int conversion)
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
        job->batch = batch;
        job->path = path;
        job->resolution = resolution;
        job->conversion = conversion;
        mJobs.emplace(id.GetId(), std::move(job));
        mBatches[batch].queue.push_back(id.GetId());
    }
    mWork.notify_one();
}

CTexturePrefetcher::SBatch* CTexturePrefetcher::NextBatch()
{
    for (auto batch = mBatches.rbegin(); batch != mBatches.rend(); ++batch)
    {
        if (!batch->second.queue.empty() && batch->second.ahead < mMaxAhead)
        {
            return &batch->second;
        }
    }
    return nullptr;
}

std::unique_ptr<CTexturePrefetcher::SJob> CTexturePrefetcher::Remove(std::unique_lock<std::mutex>& lock,
                                                                     const CStringId& id)
{
    std::vector<std::unique_ptr<SJob>> removed;
    RemoveJobs(lock, [&id](unsigned int key, const SJob&) { return key == id.GetId(); }, removed);
    return removed.empty() ? nullptr : std::move(removed.front());
}

template <typename Pick>
void CTexturePrefetcher::RemoveJobs(std::unique_lock<std::mutex>& lock, Pick pick,
                                    std::vector<std::unique_ptr<SJob>>& removed)
{
    // Withdraw the picked jobs no worker started, then wait for the picked ones that decode.
    for (auto& [key, job] : mJobs)
    {
        if (!job->started && pick(key, *job))
        {
            std::deque<unsigned int>& queue = mBatches[job->batch].queue;
            queue.erase(std::remove(queue.begin(), queue.end(), key), queue.end());
        }
    }
    mDone.wait(lock,
               [this, &pick]
               {
                   return std::all_of(mJobs.begin(), mJobs.end(), [&pick](const auto& entry)
                                      { return !pick(entry.first, *entry.second) || !entry.second->started ||
                                               entry.second->done; });
               });
    bool freed = false;
    for (auto entry = mJobs.begin(); entry != mJobs.end();)
    {
        if (!pick(entry->first, *entry->second))
        {
            ++entry;
            continue;
        }
        const auto batch = mBatches.find(entry->second->batch);
        if (entry->second->started && batch != mBatches.end())
        {
            --batch->second.ahead;
            freed = true;
        }
        removed.push_back(std::move(entry->second));
        entry = mJobs.erase(entry);
    }
    // A batch without jobs goes.
    for (auto batch = mBatches.begin(); batch != mBatches.end();)
    {
        batch = batch->second.queue.empty() && batch->second.ahead == 0 ? mBatches.erase(batch) : std::next(batch);
    }
    if (freed)
    {
        mWork.notify_all();
    }
}

std::unique_ptr<CImageLoader> CTexturePrefetcher::Take(const CStringId& id, const char* path, int resolution,
                                                       int conversion)
{
    std::unique_ptr<SJob> job;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        job = Remove(lock, id);
    }
    if (job == nullptr || !job->done || path == nullptr || job->path != path || job->resolution != resolution ||
        job->conversion != conversion)
    {
        return nullptr;
    }
    return std::move(job->image);
}

void CTexturePrefetcher::Discard(std::unique_ptr<CImageLoader> image)
{
    if (image == nullptr)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mWorkers.empty() && !mStopping)
        {
            mDiscarded.push_back(std::move(image));
        }
    }
    if (image == nullptr)
    {
        mWork.notify_one();
    }
    // Without workers the image is freed here, outside the lock.
}

void CTexturePrefetcher::Drop(unsigned int batch)
{
    std::vector<std::unique_ptr<SJob>> dropped;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        RemoveJobs(lock, [batch](unsigned int, const SJob& job) { return job.batch == batch; }, dropped);
    }
    // The images are freed outside the lock.
    dropped.clear();
}

void CTexturePrefetcher::Drop()
{
    std::vector<std::unique_ptr<SJob>> dropped;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        RemoveJobs(lock, [](unsigned int, const SJob&) { return true; }, dropped);
    }
    dropped.clear();
}

void CTexturePrefetcher::Work()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;)
    {
        SBatch* batch = nullptr;
        mWork.wait(lock,
                   [this, &batch]
                   {
                       if (mStopping || !mDiscarded.empty())
                       {
                           return true;
                       }
                       batch = NextBatch();
                       return batch != nullptr;
                   });
        if (mStopping)
        {
            return;
        }
        if (!mDiscarded.empty())
        {
            std::unique_ptr<CImageLoader> image = std::move(mDiscarded.back());
            mDiscarded.pop_back();
            lock.unlock();
            image.reset();
            lock.lock();
            continue;
        }
        const unsigned int key = batch->queue.front();
        batch->queue.pop_front();
        ++batch->ahead;
        SJob* job = mJobs.at(key).get();
        job->started = true;
        const std::string path = job->path;
        const int resolution = job->resolution;
        const int conversion = job->conversion;
        lock.unlock();
        std::unique_ptr<CImageLoader> image = mDecode(path.c_str(), resolution, conversion);
        lock.lock();
        // The job stays in the map while it decodes: removals wait for it.
        job->image = std::move(image);
        job->done = true;
        mDone.notify_all();
    }
}
