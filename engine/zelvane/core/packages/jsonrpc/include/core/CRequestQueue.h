#pragma once

#include "core/CString.h"
#include "core/HttpInterfaces.h"

#include <deque>

class CFile;

namespace Http
{
class CRequestQueue
{
public:
    struct SEntry
    {
        CRequest* mRequest = nullptr; // owned by whoever holds the entry
        CString mFilePath;            // empty: the answer is kept in memory
        CFile* mFile = nullptr;       // the download's target, opened at the first byte
        int mRequestId = -1;
        ERequestPriority mPriority = ERequestPriority_Normal;
        IResponseListener* mListener = nullptr;
    };

    CRequestQueue() = default;
    ~CRequestQueue(); // deletes the requests still queued
    CRequestQueue(const CRequestQueue&) = delete;
    CRequestQueue& operator=(const CRequestQueue&) = delete;

    // Gives the entry the next id (0, 1, 2, ...) and puts it behind the last entry of a priority
    // greater than or equal to its own. Answers the id.
    int Push(SEntry entry);
    // Takes the first entry; false when the queue is empty.
    bool Pop(SEntry& entry);
    bool IsEmpty() const { return mEntries.empty(); }
    int GetSize() const { return static_cast<int>(mEntries.size()); }

    // Clears the listener of every entry that has it (all entries for null), or of the entry
    // with the id.
    void ClearListener(IResponseListener* listener);
    void ClearListener(int requestId);

private:
    std::deque<SEntry> mEntries;
    int mNextId = 0;
};
} // namespace Http
