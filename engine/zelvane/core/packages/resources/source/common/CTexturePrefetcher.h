#pragma once

#include "core/CImageLoader.h"
#include "core/CStringId.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// Decodes image files on a few worker threads ahead of the texture manager, which takes each decoded
// image on the main thread when it needs it and uploads it there. Only located paths reach the
// workers: they read and decode files, and touch neither GL nor the locator. Jobs are added in
// batches, one per loading step that asks: a batch's jobs run in the order they were added, so
// images come ready in the order a load asks for them, and a newer batch goes before the waiting
// jobs of older ones (a step asked for early waits behind the steps that load now). Only a few
// images of each batch (one more than the workers) are decoded ahead at a time, so that memory
// holds no more than those. The workers also free the images the main thread is done with, whose
// large buffers take a while to give back.
class CTexturePrefetcher
{
public:
    // Reads, decodes and converts the file at path (resolution and conversion as the texture
    // manager passes them); never null.
    using Decode = std::unique_ptr<CImageLoader> (*)(const char* path, int resolution, int conversion);

    // Starts the workers; none when the machine has one core: then Add does nothing.
    explicit CTexturePrefetcher(Decode decode);
    // Withdraws what is waiting, waits for what is decoding and frees everything, also the images
    // given to Discard.
    ~CTexturePrefetcher();

    CTexturePrefetcher(const CTexturePrefetcher&) = delete;
    CTexturePrefetcher& operator=(const CTexturePrefetcher&) = delete;

    // A new batch, newer than every batch before it (never 0).
    unsigned int NewBatch();
    // Whether an image for the id waits, decodes or is decoded.
    bool Contains(const CStringId& id) const;
    // Queues the decode of path for the id in the batch (nothing when the id is already there, in
    // any batch, or there are no workers).
    void Add(unsigned int batch, const CStringId& id, const char* path, int resolution, int conversion);
    // The decoded image of the id when it was queued for the same path, resolution and conversion,
    // waiting while it decodes; null when it was not queued, was queued differently, or no worker
    // started on it yet (then it is withdrawn and the caller decodes it itself, which is as quick).
    std::unique_ptr<CImageLoader> Take(const CStringId& id, const char* path, int resolution, int conversion);
    // Frees the image on a worker, before the next decode; at once when no worker runs.
    void Discard(std::unique_ptr<CImageLoader> image);
    // Frees every image of the batch nobody took, withdrawing the waiting ones and waiting for those
    // decoding; the other batches keep theirs.
    void Drop(unsigned int batch);
    // Drop for every batch.
    void Drop();
    // Images added and not yet taken or dropped.
    int GetCount() const;

    // The number of workers a machine with that many cores gets (0 reported counts as one core).
    static int WorkerCount(unsigned int cores);

private:
    struct SJob
    {
        unsigned int batch = 0;
        std::string path;
        int resolution = 0;
        int conversion = 0;
        std::unique_ptr<CImageLoader> image;
        bool started = false;
        bool done = false;
    };
    // A batch's jobs not yet started, in order, and how many of its jobs are started and not yet
    // taken or dropped.
    struct SBatch
    {
        std::deque<unsigned int> queue;
        int ahead = 0;
    };

    void Work();
    // The newest batch with a job to start within its share of decoded images ahead, or null.
    SBatch* NextBatch();
    // Removes the job of the id, waiting while a worker decodes it; the lock is held.
    std::unique_ptr<SJob> Remove(std::unique_lock<std::mutex>& lock, const CStringId& id);
    // Removes the jobs the predicate picks, waiting for those decoding; the lock is held.
    template <typename Pick>
    void RemoveJobs(std::unique_lock<std::mutex>& lock, Pick pick, std::vector<std::unique_ptr<SJob>>& removed);

    Decode mDecode;
    int mWorkerCount;
    // How many jobs of one batch may be started and not yet taken or dropped.
    int mMaxAhead;
    unsigned int mLastBatch = 0;
    mutable std::mutex mMutex;
    std::condition_variable mWork;
    std::condition_variable mDone;
    std::unordered_map<unsigned int, std::unique_ptr<SJob>> mJobs;
    // By batch, oldest first; a batch stays while it has jobs.
    std::map<unsigned int, SBatch> mBatches;
    std::vector<std::unique_ptr<CImageLoader>> mDiscarded;
    std::vector<std::thread> mWorkers;
    bool mStopping = false;
};
