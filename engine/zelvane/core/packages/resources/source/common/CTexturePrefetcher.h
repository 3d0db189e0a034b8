#pragma once

#include "core/CImageLoader.h"
#include "core/CStringId.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// Decodes image files on a few worker threads ahead of the texture manager, which takes each decoded
// image on the main thread when it needs it and uploads it there. Only located paths reach the
// workers: they read and decode files, and touch neither GL nor the locator. Jobs run in the order
// they were added, so images come ready in the order a load asks for them, and only a few images
// (one more than the workers) are decoded ahead at a time, so that memory holds no more than those.
class CTexturePrefetcher
{
public:
    // Reads and decodes the file at path (resolution as the texture manager passes it); never null.
    using Decode = std::unique_ptr<CImageLoader> (*)(const char* path, int resolution);

    // No workers when the machine has one core: then Add does nothing.
    explicit CTexturePrefetcher(Decode decode);
    // Withdraws what is waiting, waits for what is decoding and frees everything.
    ~CTexturePrefetcher();

    CTexturePrefetcher(const CTexturePrefetcher&) = delete;
    CTexturePrefetcher& operator=(const CTexturePrefetcher&) = delete;

    // Whether an image for the id waits, decodes or is decoded.
    bool Contains(const CStringId& id) const;
    // Queues the decode of path for the id (nothing when the id is already there or there are no
    // workers); the workers start with the first job.
    void Add(const CStringId& id, const char* path, int resolution);
    // The decoded image of the id when it was queued for the same path and resolution, waiting while
    // it decodes; null when it was not queued, was queued differently, or no worker started on it
    // yet (then it is withdrawn and the caller decodes it itself, which is as quick).
    std::unique_ptr<CImageLoader> Take(const CStringId& id, const char* path, int resolution);
    // Frees every image nobody took, withdrawing the waiting ones and waiting for those decoding.
    void Drop();
    // Images added and not yet taken or dropped.
    int GetCount() const;

    // The number of workers a machine with that many cores gets (0 reported counts as one core).
    static int WorkerCount(unsigned int cores);

private:
    struct SJob
    {
        std::string path;
        int resolution = 0;
        std::unique_ptr<CImageLoader> image;
        bool started = false;
        bool done = false;
    };

    void Work();
    // Removes the job of the id, waiting while a worker decodes it; the lock is held.
    std::unique_ptr<SJob> Remove(std::unique_lock<std::mutex>& lock, const CStringId& id);

    Decode mDecode;
    int mWorkerCount;
    // Jobs started and not yet taken or dropped, and how many of those may exist.
    int mAhead = 0;
    int mMaxAhead;
    mutable std::mutex mMutex;
    std::condition_variable mWork;
    std::condition_variable mDone;
    std::unordered_map<unsigned int, std::unique_ptr<SJob>> mJobs;
    std::deque<unsigned int> mQueue;
    std::vector<std::thread> mWorkers;
    bool mStopping = false;
};
